#pragma once
// The system printers as the document printing service reports them: whether it can list them,
// the list, and its printer picker. Swappable like FilePicker (tests and the printing client set
// their own); without one set, listing is unavailable.
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

struct ListedPrinter {
  QString name;  // the service gives the URL when the printer has no name
  QString url;   // what a direct print takes
  std::optional<QString> model;
  std::optional<QString> location;
  bool isDefault = false;
  bool isAvailable = false;
};

class PrinterListing {
 public:
  virtual ~PrinterListing();
  // Whether `listPrinters` can give anything on this build.
  virtual bool canListPrinters() const = 0;
  // Fails with the service's error.
  virtual QCoro::Task<QList<ListedPrinter>> listPrinters() = 0;
  // The printer chosen in the service's picker shown at `anchor`; none when dismissed.
  virtual QCoro::Task<std::optional<ListedPrinter>> pickPrinter(QRect anchor) = 0;

  static PrinterListing& current();
  // Replaces it (null restores the unavailable listing); the caller keeps ownership.
  static void setCurrent(PrinterListing* listing);
};

}  // namespace tavoro
