/*
 * Runs one goods receipt search and turns the reply into picker rows: `fetch` awaits the API,
 * makes an option of each receipt and passes it to `rowOf`.
 */
#include "screens/admin/supplier_returns/select_return_receipt_controller.h"

#include "screens/admin/supplier_returns/supplier_returns_api.h"

namespace tavoro {

SelectReturnReceiptController::SelectReturnReceiptController(QObject* parent)
    : ReturnSourcePickerController(QStringLiteral("Could not search goods receipts"), parent) {}

ReturnSourceRow SelectReturnReceiptController::rowOf(const SupplierReturnReceiptOption& option) {
  // Filled by position, so the order must follow the members of `ReturnSourceRow`; the whole
  // option goes along last, behind the values taken from it.
  return {option.label, option.subtitle, option.status, option.total, option};
}

QCoro::Task<QList<ReturnSourceRow>> SelectReturnReceiptController::fetch(Json body) {
  // The picker owns the controller and is the request's context.
  const PaginationResponse<SupplierReturnReceipt> page =
      co_await SupplierReturnsApi::searchGoodsReceipts(parent(), std::move(body));
  QList<ReturnSourceRow> rows;
  // A reply without data counts as an empty list and gives no rows.
  for (const SupplierReturnReceipt& receipt : page.data.value_or(QList<SupplierReturnReceipt>())) {
    if (receipt.id.isNone()) continue;  // a record without an id cannot be chosen
    rows.append(rowOf(SupplierReturnReceiptOption::fromReceipt(receipt)));
  }
  co_return rows;
}

}  // namespace tavoro
