/*
 * Turns supplier return operations into REST requests and reads the typed replies. Three
 * resources, the module path and two children of it, supply the paths, while the shared returns
 * core does the common reading, creating and body handling. The searches pass their body through
 * objectBody and ask a resource for a page; the single reads name the key under which the reply
 * holds the record. Nothing is kept between calls beyond the cached resources.
 */
#include "screens/admin/supplier_returns/supplier_returns_api.h"

#include <utility>

namespace tavoro {

namespace {

// Built on the first call and kept for the life of the program. Being function-local, it is ready
// whenever the child resources ask for it, whatever the order of static initialisation.
const ApiResource& supplierReturns() {
  static const ApiResource resource =
      ReturnsApiCore::module(QStringLiteral("/supplier-returns"), QStringLiteral("SupplierReturnsApi"));
  return resource;
}

const ApiResource& goodsReceipts() {
  static const ApiResource resource = supplierReturns().child(QStringLiteral("/goods-receipts"));
  return resource;
}

const ApiResource& goodsReceiptItems() {
  static const ApiResource resource = supplierReturns().child(QStringLiteral("/goods-receipt-items"));
  return resource;
}

}  // namespace

std::optional<QString> SupplierReturnsApi::_base(const QString& suffix) { return supplierReturns().at(suffix).path; }

QCoro::Task<PaginationResponse<SupplierReturn>> SupplierReturnsApi::search(QPointer<QObject> context, Json body) {
  co_return co_await supplierReturns().page<SupplierReturn>(
      supplierReturns().at(QStringLiteral("/search")), ReturnsApiCore::objectBody(std::move(body)), std::move(context));
}

QCoro::Task<std::optional<SupplierReturn>> SupplierReturnsApi::getById(QPointer<QObject> context, Id id) {
  co_return co_await ReturnsApiCore::read<SupplierReturn>(supplierReturns(), supplierReturns().item(id.toText()),
                                                          "supplier_return", std::move(context));
}

// Keeps the record alone, so an accepted write whose reply held no return looks like any other
// empty answer here; a caller that must tell them apart needs createReturnWrite.
QCoro::Task<std::optional<SupplierReturn>> SupplierReturnsApi::createReturn(QPointer<QObject> context, Json body) {
  co_return (co_await createReturnWrite(std::move(context), std::move(body))).record;
}

QCoro::Task<ReturnWrite<SupplierReturn>> SupplierReturnsApi::createReturnWrite(QPointer<QObject> context, Json body) {
  co_return co_await ReturnsApiCore::create<SupplierReturn>(supplierReturns(), "supplier_return", std::move(context),
                                                            std::move(body));
}

QCoro::Task<std::optional<SupplierReturn>> SupplierReturnsApi::updateStatus(QPointer<QObject> context, Id id,
                                                                            QString status) {
  Json body = Json::object();
  body["status"] = status.toStdString();
  auto result =
      co_await supplierReturns()
          .patch<std::optional<SupplierReturn>>(supplierReturns().item(id.toText(), QStringLiteral("/status")))
          .body(std::move(body))
          .reader([](const ApiResponse& response) { return readUnder<SupplierReturn>(response, "supplier_return"); })
          .run(std::move(context));
  // There are two layers of optional: the outer one for the request, the inner one for the record
  // read from the reply. Both kinds of none collapse into one.
  co_return result ? std::move(*result) : std::nullopt;
}

QCoro::Task<PaginationResponse<SupplierReturnReceipt>> SupplierReturnsApi::searchGoodsReceipts(
    QPointer<QObject> context, Json body) {
  co_return co_await goodsReceipts().page<SupplierReturnReceipt>(
      goodsReceipts().at(QStringLiteral("/search")), ReturnsApiCore::objectBody(std::move(body)), std::move(context));
}

QCoro::Task<std::optional<SupplierReturnReceipt>> SupplierReturnsApi::getGoodsReceiptById(QPointer<QObject> context,
                                                                                          Id receiptId) {
  co_return co_await ReturnsApiCore::read<SupplierReturnReceipt>(
      goodsReceipts(), goodsReceipts().item(receiptId.toText()), "goods_receipt", std::move(context));
}

QCoro::Task<PaginationResponse<StockSerialNumberEntry>> SupplierReturnsApi::searchGoodsReceiptItemSerialNumbers(
    QPointer<QObject> context, Id goodsReceiptItemId, Json body) {
  // Without a line id the path would name no line: the search fails instead of posting.
  ApiTarget target = goodsReceiptItems().item(goodsReceiptItemId.toText(), QStringLiteral("/serial-numbers"));
  // The target is empty for a missing store as well as for a missing line id. A module path that
  // still resolves proves the store is there, so the id is at fault; without this second test the
  // line message would replace the one about the store.
  if (!target && goodsReceiptItems().at()) target.refusal = kNoReceiptLineSelected;
  co_return co_await goodsReceiptItems().page<StockSerialNumberEntry>(
      std::move(target), ReturnsApiCore::objectBody(std::move(body)), std::move(context));
}

}  // namespace tavoro
