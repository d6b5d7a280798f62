/*
 * Runs the read, the field save and the delete of one supplier as coroutines that publish their
 * results through `stateChanged`. Each works on the held `_supplier`, which `load` fills first:
 * until then `patch` and `remove` end without a request. The controller may be destroyed while a
 * request is awaited, so members are touched afterwards only once `self` is found still set.
 */
#include "screens/admin/suppliers/supplier_details/supplier_details_controller.h"

#include "app/helpers/error_text.h"
#include "screens/admin/suppliers/suppliers_api.h"

namespace tavoro {

namespace {

// Blank text becomes no value: "  " gives nullopt, " Ann " gives "Ann".
std::optional<QString> supplierDetailsValue(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

}  // namespace

SupplierDetailsController::SupplierDetailsController(QString supplierId, QObject* parent)
    : QObject(parent), _supplierId(std::move(supplierId)) {}

QCoro::Task<void> SupplierDetailsController::load(QPointer<QObject> context) {
  QPointer<SupplierDetailsController> self{this};
  _loading = true;
  emit stateChanged();
  std::optional<SupplierDetail> read;
  try {
    const QString id = _supplierId;
    read = co_await SuppliersApi::getById(context, id);
  } catch (...) {
    // The REST client has shown the error; the page says the supplier was not found.
    logCaught(QStringLiteral("SupplierDetailsController::load"));
  }
  if (!self) co_return;
  // After a failed read `read` is still empty, so a supplier held from an earlier load is dropped
  // too.
  _supplier = std::move(read);
  _loading = false;
  emit stateChanged();
}

QCoro::Task<void> SupplierDetailsController::patch(QPointer<QObject> context, QString key, QString text) {
  QPointer<SupplierDetailsController> self{this};
  if (!_supplier) co_return;
  // This reference points into `_supplier`, which may be replaced during the await; the fields are
  // therefore copied out before it.
  const SupplierDetail& held = *_supplier;
  const std::optional<QString> value = supplierDetailsValue(text);
  std::optional<QString> name = held.name;
  std::optional<QString> email = held.email;
  std::optional<QString> phone = held.phone;
  std::optional<QString> address = held.address;
  if (key == QLatin1String("name")) name = value;
  else if (key == QLatin1String("email")) email = value;
  else if (key == QLatin1String("phone")) phone = value;
  else if (key == QLatin1String("address")) address = value;
  else co_return;
  const QString id = _supplierId;
  const QString sentName = name.value_or(QString());
  // A failure goes on to the editor, which stays open with the text.
  std::optional<SupplierDetail> updated = co_await SuppliersApi::update(context, id, sentName, email, phone, address);
  // An empty answer keeps the held record and leaves the changed flag as it was.
  if (!self || !updated) co_return;
  _supplier = std::move(updated);
  _changed = true;
  emit stateChanged();
}

QCoro::Task<bool> SupplierDetailsController::remove(QPointer<QObject> context) {
  QPointer<SupplierDetailsController> self{this};
  if (_deleting || !_supplier) co_return false;
  // Set before the first suspension, so a second call made during the request returns at the check
  // above.
  _deleting = true;
  emit stateChanged();
  bool deleted = false;
  try {
    const QString id = _supplierId;
    deleted = co_await SuppliersApi::remove(context, id);
  } catch (...) {
    // The REST client has shown the error; the page stays.
    logCaught(QStringLiteral("SupplierDetailsController::remove"));
  }
  // With the controller gone, the caller still learns the outcome from the local `deleted`.
  if (!self) co_return deleted;
  _deleting = false;
  emit stateChanged();
  co_return deleted;
}

}  // namespace tavoro
