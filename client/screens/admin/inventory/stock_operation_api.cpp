#include "screens/admin/inventory/stock_operation_api.h"

#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "screens/admin/inventory/inventory_api.h"
#include "shared/services/session_api.h"

namespace tavoro {

QCoro::Task<void> postStockOperation(QPointer<QObject> context, QString tail, Json body) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId) throw ApiException(InventoryApi::kNoStoreSelected);
  ApiRequest<bool> request;
  request.post(InventoryApi::_inventoryPath(*storeId, tail));
  request.payload = std::move(body);
  request.toastOptions = ToastOptions{false, true};
  request.onSuccess = [](const ApiResponse&) { return true; };
  const std::optional<bool> accepted = co_await request.execute(std::move(context));
  if (!accepted) throw ApiException(api_messages::kSessionExpired);
}

}  // namespace tavoro
