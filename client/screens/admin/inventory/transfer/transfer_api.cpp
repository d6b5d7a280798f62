#include "screens/admin/inventory/transfer/transfer_api.h"

#include "app/interceptor/api/api_request.h"
#include "app/pagination/pagination.h"
#include "screens/admin/inventory/inventory_api.h"
#include "screens/admin/inventory/restock/restock_models.h"
#include "screens/admin/inventory/stock_operation_api.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

QCoro::Task<QList<InventoryStorageOption>> TransferApi::getStorages(QPointer<QObject> context) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return QList<InventoryStorageOption>();
  ApiRequest<QList<InventoryStorageOption>> request;
  request.post(InventoryApi::_inventoryPath(*storeId, QStringLiteral("storages/search")));
  request.payload = Json{{"page", 1}, {"limit", 200}};
  request.toastOptions = ToastOptions{false, false};
  request.onSuccess = [](const ApiResponse& response) {
    if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The storages page is not an object"));
    const auto page = PaginationResponse<InventoryStorageOption>::fromJson(
        response.data, [](const Json& item) { return InventoryStorageOption::fromJson(item); });
    return page.data.value_or(QList<InventoryStorageOption>());
  };
  // An unreadable answer fails with the reading error; the transfer page's start reports it.
  const std::optional<QList<InventoryStorageOption>> storages = co_await request.execute(std::move(context));
  co_return storages.value_or(QList<InventoryStorageOption>());
}

QCoro::Task<void> TransferApi::transfer(QPointer<QObject> context, Json body) {
  co_await postStockOperation(std::move(context), QStringLiteral("products/transfer"), std::move(body));
}

Json TransferApi::transferBody(const InventoryStorageOption& destination, const QList<TransferItem>& lines,
                               const QString& notes) {
  Json items = Json::array();
  for (const TransferItem& line : lines) {
    const std::optional<qint64> variantId = stockOperationBodyId(line.variant.id);
    if (!variantId) throw ApiException(QStringLiteral("Invalid variant ID"));
    Json item = Json::object();
    item["variant_id"] = *variantId;
    item["quantity"] = stockOperationNumberJson(line.quantity);
    item["stock_quantity"] = stockOperationNumberJson(line.baseQuantity());
    if (!line.unitId.isNone()) {
      const std::optional<qint64> unitId = stockOperationBodyId(line.unitId);
      if (!unitId) throw ApiException(QStringLiteral("Invalid unit ID"));
      item["unit_id"] = *unitId;
    }
    putStockNotes(item, line.notes);
    items.push_back(std::move(item));
  }
  Json body = Json::object();
  body["to_storage_id"] = destination.id.toText().toStdString();
  body["items"] = std::move(items);
  putStockNotes(body, notes);
  return body;
}

}  // namespace tavoro
