#pragma once
// The state of one supplier's page and its only way to the server: the supplier read by the
// route's id, the loading, deleting and changed flags, one field saved at a time (a PUT of all
// four fields) and the delete. The page owns it and shows what it holds.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/inventory_models.h"

namespace tavoro {

class SupplierDetailsController : public QObject {
  Q_OBJECT
 public:
  explicit SupplierDetailsController(QString supplierId, QObject* parent = nullptr);

  const QString& supplierId() const { return _supplierId; }
  const std::optional<SupplierDetail>& supplier() const { return _supplier; }
  bool isLoading() const { return _loading; }
  bool isDeleting() const { return _deleting; }
  // A field save went through since the page opened.
  bool hasChanged() const { return _changed; }

  // Reads the supplier; a failed read (already toasted) leaves none, as a read without one does.
  QCoro::Task<void> load(QPointer<QObject> context);
  // Saves `key` ("name", "email", "phone" or "address") as the trimmed `text` (blank: none) beside
  // the held values of the other three; the name goes as "" when there is none. The returned
  // record replaces the held one and sets the changed flag. Nothing without a supplier; a failure
  // reaches the caller (the editor stays open) and changes nothing.
  QCoro::Task<void> patch(QPointer<QObject> context, QString key, QString text);
  // Deletes the supplier; true once the server did. Nothing (false) while a delete runs or
  // without a supplier; a failure is toasted by the REST client and answers false.
  QCoro::Task<bool> remove(QPointer<QObject> context);

 signals:
  void stateChanged();

 private:
  QString _supplierId;
  std::optional<SupplierDetail> _supplier;
  bool _loading = true;
  bool _deleting = false;
  bool _changed = false;
};

}  // namespace tavoro
