#pragma once
// The reads and the one action of the inventory record views (goods receipt, movement, stock
// count, transfer, a movement's reference document). The views ask here; each call answers as the
// inventory request it stands for (same toasts, same failures), with `context` as its owner.
#include "shared/models/inventory_models.h"
#include "shared/models/json_id.h"

#include <QObject>
#include <QPointer>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro::inventory_records {

QCoro::Task<std::optional<GoodsReceiptDetail>> fetchGoodsReceipt(QPointer<QObject> context, Id receiptId);
// Books the receipt as an expense: true when accepted, false on any failure (both toasts shown).
QCoro::Task<bool> createGoodsReceiptExpense(QPointer<QObject> context, Id receiptId);
QCoro::Task<std::optional<InventoryMovementDetail>> fetchMovement(QPointer<QObject> context, Id movementId);
QCoro::Task<std::optional<StockCountDetail>> fetchStockCount(QPointer<QObject> context, Id stockCountId);
QCoro::Task<std::optional<TransferDetail>> fetchTransfer(QPointer<QObject> context, Id transferId);
// No toast of its own.
QCoro::Task<std::optional<MovementReferenceDocument>> fetchMovementReferenceDocument(QPointer<QObject> context,
                                                                                  Id movementId);

}  // namespace tavoro::inventory_records
