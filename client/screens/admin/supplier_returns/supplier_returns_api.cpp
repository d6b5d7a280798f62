#include "screens/admin/supplier_returns/supplier_returns_api.h"

#include <utility>

#include "screens/admin/returns_common/returns_api_core.h"

namespace tavoro {

namespace {

const QString kSupplierReturnsCaller = QStringLiteral("SupplierReturnsApi");

// The module path + prefix + the id's segment + suffix; none without a store or an id.
std::optional<QString> supplierReturnsIdPath(const QString& prefix, const Id& id, const QString& suffix = QString()) {
  const auto segment = ReturnsApiCore::idSegment(id);
  if (!segment) return std::nullopt;
  return SupplierReturnsApi::_base(prefix + *segment + suffix);
}

// Why a call with an id cannot go out: no store comes first, then the missing id.
QString supplierReturnsRefusal(const QString& noId) {
  return SupplierReturnsApi::_base() ? noId : ReturnsApiCore::kNoStoreSelected;
}

}  // namespace

std::optional<QString> SupplierReturnsApi::_base(const QString& suffix) {
  return ReturnsApiCore::modulePath(QStringLiteral("/supplier-returns"), suffix);
}

QCoro::Task<PaginationResponse<SupplierReturn>> SupplierReturnsApi::search(QPointer<QObject> context, Json body) {
  co_return co_await ReturnsApiCore::page<SupplierReturn>(_base(QStringLiteral("/search")), std::move(context),
                                                          std::move(body), kSupplierReturnsCaller);
}

QCoro::Task<std::optional<SupplierReturn>> SupplierReturnsApi::getById(QPointer<QObject> context, Id id) {
  co_return co_await ReturnsApiCore::read<SupplierReturn>(supplierReturnsIdPath(QString(), id), "supplier_return",
                                                          std::move(context), kSupplierReturnsCaller);
}

QCoro::Task<std::optional<SupplierReturn>> SupplierReturnsApi::createReturn(QPointer<QObject> context, Json body) {
  co_return (co_await createReturnWrite(std::move(context), std::move(body))).record;
}

QCoro::Task<ReturnWrite<SupplierReturn>> SupplierReturnsApi::createReturnWrite(QPointer<QObject> context, Json body) {
  co_return co_await ReturnsApiCore::create<SupplierReturn>(_base(), "supplier_return", std::move(context), std::move(body),
                                                        kSupplierReturnsCaller);
}

QCoro::Task<std::optional<SupplierReturn>> SupplierReturnsApi::updateStatus(QPointer<QObject> context, Id id,
                                                                            QString status) {
  Json body = Json::object();
  body["status"] = status.toStdString();
  co_return co_await ReturnsApiCore::write<SupplierReturn>(
      supplierReturnsIdPath(QString(), id, QStringLiteral("/status")), true, "supplier_return", std::move(context),
      std::move(body), ReturnsApiCore::kBothToasts, kSupplierReturnsCaller,
      supplierReturnsRefusal(ReturnsApiCore::kNoReturnSelected));
}

QCoro::Task<PaginationResponse<SupplierReturnReceipt>> SupplierReturnsApi::searchGoodsReceipts(
    QPointer<QObject> context, Json body) {
  co_return co_await ReturnsApiCore::page<SupplierReturnReceipt>(
      _base(QStringLiteral("/goods-receipts/search")), std::move(context), std::move(body), kSupplierReturnsCaller);
}

QCoro::Task<std::optional<SupplierReturnReceipt>> SupplierReturnsApi::getGoodsReceiptById(QPointer<QObject> context,
                                                                                          Id receiptId) {
  co_return co_await ReturnsApiCore::read<SupplierReturnReceipt>(
      supplierReturnsIdPath(QStringLiteral("/goods-receipts"), receiptId), "goods_receipt", std::move(context),
      kSupplierReturnsCaller);
}

QCoro::Task<PaginationResponse<StockSerialNumberEntry>> SupplierReturnsApi::searchGoodsReceiptItemSerialNumbers(
    QPointer<QObject> context, Id goodsReceiptItemId, Json body) {
  // Without a line id the path would name no line: the search fails instead of posting.
  co_return co_await ReturnsApiCore::page<StockSerialNumberEntry>(
      supplierReturnsIdPath(QStringLiteral("/goods-receipt-items"), goodsReceiptItemId,
                            QStringLiteral("/serial-numbers")),
      std::move(context), std::move(body), kSupplierReturnsCaller, supplierReturnsRefusal(kNoReceiptLineSelected));
}

}  // namespace tavoro
