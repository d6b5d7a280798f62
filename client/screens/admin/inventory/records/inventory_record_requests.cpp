/*
 * Passes each request of the record views on to its InventoryApi counterpart and returns that
 * call's task unchanged. No check, toast or retry is added here, so a change in how a request
 * behaves belongs in InventoryApi.
 */
#include "screens/admin/inventory/records/inventory_record_requests.h"

#include "screens/admin/inventory/inventory_api.h"

namespace tavoro::inventory_records {

// A plain function, not a coroutine: it moves its arguments on and returns the task at once, and
// the caller awaits the API's own task. The functions below work the same way.
QCoro::Task<std::optional<GoodsReceiptDetail>> fetchGoodsReceipt(QPointer<QObject> context, Id receiptId) {
  return InventoryApi::getGoodsReceiptById(std::move(context), std::move(receiptId));
}

QCoro::Task<bool> createGoodsReceiptExpense(QPointer<QObject> context, Id receiptId) {
  return InventoryApi::createGoodsReceiptExpense(std::move(context), std::move(receiptId));
}

QCoro::Task<std::optional<InventoryMovementDetail>> fetchMovement(QPointer<QObject> context, Id movementId) {
  return InventoryApi::getMovementById(std::move(context), std::move(movementId));
}

QCoro::Task<std::optional<StockCountDetail>> fetchStockCount(QPointer<QObject> context, Id stockCountId) {
  return InventoryApi::getStockCountById(std::move(context), std::move(stockCountId));
}

QCoro::Task<std::optional<TransferDetail>> fetchTransfer(QPointer<QObject> context, Id transferId) {
  return InventoryApi::getTransferById(std::move(context), std::move(transferId));
}

// Takes the id of the movement, not that of the document it refers to.
QCoro::Task<std::optional<MovementReferenceDocument>> fetchMovementReferenceDocument(QPointer<QObject> context,
                                                                                  Id movementId) {
  return InventoryApi::getMovementReferenceDocument(std::move(context), std::move(movementId));
}

}  // namespace tavoro::inventory_records
