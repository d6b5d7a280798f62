/*
 * Runs one delete at a time for a record view and builds the tag text that keeps two frames
 * showing the same record apart.
 */
#include "screens/admin/warranties/warranty_details_controller.h"

#include "app/helpers/error_text.h"

namespace tavoro {

QString WarrantyDetailsController::tagFor(const QString& prefix, const QString& id, const QObject* frame) {
  return prefix + id + QLatin1Char('-') + QString::number(reinterpret_cast<quintptr>(frame), 16);
}

QCoro::Task<bool> WarrantyDetailsController::deleteRecord(Id id, QString what,
                                                          std::function<QCoro::Task<bool>(QPointer<QObject>, Id)> request) {
  // The controller can be destroyed while the request runs, so members are touched after the await
  // only if this guard still holds.
  QPointer<WarrantyDetailsController> self{this};
  if (_deleting || id.isNone()) co_return false;
  _deleting = true;
  emit stateChanged();
  QPointer<QObject> context = _context;
  bool deleted = false;
  try {
    deleted = co_await request(context, id);
  } catch (...) {
    logCaught(what);
  }
  if (!self) co_return false;
  _deleting = false;
  emit stateChanged();
  co_return deleted;
}

}  // namespace tavoro
