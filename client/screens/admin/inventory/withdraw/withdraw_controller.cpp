/*
 * Adds a required reason to the shared stock move state and submits it all as one request.
 */
#include "screens/admin/inventory/withdraw/withdraw_controller.h"

#include "app/interceptor/api/api_response.h"
#include "screens/admin/inventory/withdraw/withdraw_api.h"

namespace tavoro {

WithdrawController::WithdrawController(QObject* parent)
    : StockMoveController(StockOperationTraits::withdrawal(), parent) {}

void WithdrawController::updateReason(const QString& reason) {
  _reason = reason;
  _emitChanged();
}

QCoro::Task<void> WithdrawController::submit(QPointer<QObject> context) {
  if (isSubmitting()) co_return;
  if (_reason.trimmed().isEmpty()) throw ApiException(QStringLiteral("Reason is required"));
  if (lines().isEmpty()) throw ApiException(QStringLiteral("Please add at least one item"));
  Json body = WithdrawApi::stockOutBody(_reason, lines(), notes());
  // QCoro tasks start eagerly, so the post begins while this argument is evaluated; every check
  // and the body must therefore come before it.
  co_await _runSubmit(WithdrawApi::stockOut(std::move(context), std::move(body)));
}

}  // namespace tavoro
