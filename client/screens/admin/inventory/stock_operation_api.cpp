/*
 * Sends one stock operation body to a path under the selected store and finishes normally only
 * when the request is accepted.
 */
#include "screens/admin/inventory/stock_operation_api.h"

#include "app/interceptor/api/api_resource.h"
#include "screens/admin/inventory/inventory_api.h"

namespace tavoro {

QCoro::Task<void> postStockOperation(QPointer<QObject> context, QString tail, Json body) {
  static const ApiResource inventory(ApiScope::selectedStore(), QStringLiteral("/inventory/"),
                                     {QStringLiteral("StockOperation"), QString(), InventoryApi::kNoStoreSelected, QString()});
  // The reader ignores the payload: acceptance alone yields true, and the caller receives no
  // value.
  co_await inventory.post<bool>(inventory.at(tail), ToastOptions{false, true})
      .body(std::move(body))
      .reader([](const ApiResponse&) { return true; })
      .require(std::move(context), ApiRefusal::thrown);
}

}  // namespace tavoro
