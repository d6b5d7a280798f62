/*
 * Passes both requests straight on to `SupplierReturnsApi` and catches nothing, so a failure
 * reaches whoever awaits the task.
 */
#include "screens/admin/supplier_returns/supplier_return_details_controller.h"

#include "screens/admin/supplier_returns/supplier_returns_api.h"

namespace tavoro {

QCoro::Task<std::optional<SupplierReturn>> SupplierReturnDetailsController::load(QPointer<QObject> context, Id id) {
  co_return co_await SupplierReturnsApi::getById(std::move(context), std::move(id));
}

// The arguments are taken by value, so the coroutine holds its own copies while it is suspended,
// whatever happens to the caller's variables.
QCoro::Task<std::optional<SupplierReturn>> SupplierReturnDetailsController::updateStatus(QPointer<QObject> context,
                                                                                        Id id, QString status) {
  co_return co_await SupplierReturnsApi::updateStatus(std::move(context), std::move(id), std::move(status));
}

}  // namespace tavoro
