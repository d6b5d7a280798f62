// "Select AirPrint Printer": the system printers a scan found, as a centred dialog. Shows the
// available ones, default printers first; a row press picks that printer, the close mark,
// "Cancel" or a press outside picks none. It only shows the list it is given.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/settings/receipt_printer/receipt_setting_rules.h"

namespace tavoro {

class PrinterPickDialog : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Select AirPrint Printer");

  explicit PrinterPickDialog(QList<DiscoveredSystemPrinter> printers, QWidget* parent = nullptr);

  // The rows shown: the available printers, default ones first (otherwise in the given order).
  static QList<DiscoveredSystemPrinter> shownPrinters(QList<DiscoveredSystemPrinter> printers);
  const QList<DiscoveredSystemPrinter>& printers() const { return _printers; }

  // Opens the dialog over `context`'s window and gives the printer picked, or none.
  static QCoro::Task<std::optional<DiscoveredSystemPrinter>> pick(QPointer<QWidget> context,
                                                                  QList<DiscoveredSystemPrinter> printers);

 private:
  QList<DiscoveredSystemPrinter> _printers;
};

}  // namespace tavoro
