/*
 * Fetches the storages a transfer can go to, turns the prepared lines into the request body and
 * sends it. transferBody does no network work and throws on the first id it cannot use, so a
 * caller that builds the body first sends nothing for a bad line. The sending itself is left to
 * postStockOperation, which the transfer shares with the other stock operations.
 */
#include "screens/admin/inventory/transfer/transfer_api.h"

#include "app/interceptor/api/api_resource.h"
#include "screens/admin/inventory/inventory_api.h"
#include "screens/admin/inventory/restock/restock_models.h"
#include "screens/admin/inventory/stock_operation_api.h"
#include "shared/models/json_rules.h"

namespace tavoro {

QCoro::Task<QList<InventoryStorageOption>> TransferApi::getStorages(QPointer<QObject> context) {
  static const ApiResource storages(ApiScope::selectedStore(), QStringLiteral("/inventory/storages"),
                                    {QStringLiteral("TransferApi"), QString(), InventoryApi::kNoStoreSelected, QString()});
  // Only this first page is requested, so storages beyond the first 200 are not offered.
  Json body = Json{{"page", 1}, {"limit", 200}};
  // An unreadable answer fails with the reading error; the transfer page's start reports it.
  QCoro::Task<PaginationResponse<InventoryStorageOption>> call =
      storages.post<PaginationResponse<InventoryStorageOption>>(storages.at(QStringLiteral("/search")), kNoToasts)
          .body(std::move(body))
          .reader([](const ApiResponse& response) {
            // An answer that is no object is turned into an error here, so it cannot pass for a
            // store without storages.
            if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The storages page is not an object"));
            return readPage<InventoryStorageOption>(response);
          })
          .answer(std::move(context));
  const PaginationResponse<InventoryStorageOption> page = co_await std::move(call);
  co_return page.data.value_or(QList<InventoryStorageOption>());
}

QCoro::Task<void> TransferApi::transfer(QPointer<QObject> context, Json body) {
  co_await postStockOperation(std::move(context), QStringLiteral("products/transfer"), std::move(body));
}

Json TransferApi::transferBody(const InventoryStorageOption& destination, const QList<TransferItem>& lines,
                               const QString& notes) {
  Json items = Json::array();
  // One bad id rejects the whole body; lines are never skipped, so a transfer cannot go out with
  // fewer items than the user sees.
  for (const TransferItem& line : lines) {
    const std::optional<qint64> variantId = stockOperationBodyId(line.variant.id);
    if (!variantId) throw ApiException(QStringLiteral("Invalid variant ID"));
    Json item = Json::object();
    item["variant_id"] = *variantId;
    item["quantity"] = stockOperationNumberJson(line.quantity);
    item["stock_quantity"] = stockOperationNumberJson(line.baseQuantity());
    // No unit is valid and just omits the key, whereas a unit id that is present but unreadable is
    // an error.
    if (!line.unitId.isNone()) {
      const std::optional<qint64> unitId = stockOperationBodyId(line.unitId);
      if (!unitId) throw ApiException(QStringLiteral("Invalid unit ID"));
      item["unit_id"] = *unitId;
    }
    putStockNotes(item, line.notes);
    items.push_back(std::move(item));
  }
  Json body = Json::object();
  // The destination id goes out as text, unlike the integer ids of the items.
  body["to_storage_id"] = destination.id.toText().toStdString();
  body["items"] = std::move(items);
  putStockNotes(body, notes);
  return body;
}

}  // namespace tavoro
