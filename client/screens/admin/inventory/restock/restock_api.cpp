#include "screens/admin/inventory/restock/restock_api.h"

#include "app/helpers/debug.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "screens/admin/inventory/inventory_ops_search.h"
#include "screens/admin/inventory/stock_operation_rules.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

constexpr ToastOptions kRestockErrorOnly{true, false};
constexpr ToastOptions kRestockSuccessOnly{false, true};
constexpr ToastOptions kRestockSilent{false, false};

QString restockStorePath(const QString& storeId, const QString& tail) {
  return QStringLiteral("/admin/") + pathSegment(storeId) + tail;
}

// Runs an order request; an answer that does not decode fails with the unreadable-order text,
// toasted like the request's own errors.
template <typename T>
QCoro::Task<std::optional<T>> restockRunOrderRequest(ApiRequest<T> request, QPointer<QObject> context) {
  try {
    co_return co_await request.execute(context);
  } catch (const JsonTypeError& error) {
    Debug::dLog(QStringLiteral("RestockApi: unreadable purchase order answer — ") + error.message());
    if (context) request.showError(RestockApi::kUnreadableOrder);
    throw ApiException(RestockApi::kUnreadableOrder);
  }
}

}  // namespace

QCoro::Task<PaginationResponse<Variant>> RestockApi::fetchVariantPage(QPointer<QObject> context, QString keyword,
                                                                      qint64 page, Id categoryId,
                                                                      std::optional<QString> nameStartsWith) {
  if (!StoreBootstrapApi::_storeId()) co_return PaginationResponse<Variant>{};
  const std::optional<qint64> category = tryResolveStockOperationId(categoryId);
  Id sentCategory = category ? Id::ofInteger(*category) : Id();
  QString prefix = nameStartsWith.value_or(QString());
  // The call is made in its own statement: no temporary lives across the suspension.
  QCoro::Task<PaginationResponse<Variant>> request = fetchInventoryOpsVariantPage(
      std::move(context), std::move(keyword), catalogPageSize, page, std::move(sentCategory), std::move(prefix));
  co_return co_await std::move(request);
}


QString RestockApi::_ordersBase(const QString& storeId) {
  return restockStorePath(storeId, QStringLiteral("/inventory/restock-orders"));
}

QCoro::Task<QList<InventorySupplierOption>> RestockApi::getSuppliers(QPointer<QObject> context) {
  const std::optional<QString> store = StoreBootstrapApi::_storeId();
  if (!store) co_return QList<InventorySupplierOption>();
  ApiRequest<QList<InventorySupplierOption>> request;
  request.post(restockStorePath(*store, QStringLiteral("/inventory/suppliers/options")));
  request.payload = Json::object();
  request.toastOptions = kRestockSilent;
  request.onSuccess = [](const ApiResponse& response) {
    QList<InventorySupplierOption> options;
    const Json& data = response.data;
    const char* key = fieldValue(data, "suppliers") ? "suppliers" : "data";
    for (const Json* element : listObjectElements(data, key)) options << InventorySupplierOption::fromJson(*element);
    return options;
  };
  co_return (co_await request.execute(context)).value_or(QList<InventorySupplierOption>());
}

QCoro::Task<void> RestockApi::stockIn(QPointer<QObject> context, Json body) {
  const std::optional<QString> store = StoreBootstrapApi::_storeId();
  if (!store) throw ApiException(kNoStoreSelected);
  ApiRequest<bool> request;
  request.post(restockStorePath(*store, QStringLiteral("/inventory/products/stock-in")));
  request.payload = std::move(body);
  // Books stock: sent at most once; no answer back fails as OutcomeUnknown.
  request.createsOrPays = true;
  request.toastOptions = kRestockSuccessOnly;
  request.onSuccess = [](const ApiResponse&) { return true; };
  const std::optional<bool> accepted = co_await request.execute(context);
  // Only a 401 ends without an answer; the session is over.
  if (!accepted) throw ApiException(api_messages::kSessionExpired);
}

QCoro::Task<bool> RestockApi::receivePurchaseOrder(QPointer<QObject> context, Id orderId, Json items) {
  const std::optional<QString> store = StoreBootstrapApi::_storeId();
  if (!store) throw ApiException(kNoStoreSelected);
  ApiRequest<bool> request;
  request.patch(restockStorePath(*store, QStringLiteral("/purchase-orders/") + pathSegment(orderId.toText()) +
                                             QStringLiteral("/receive")));
  Json body = Json::object();
  body["items"] = std::move(items);
  request.payload = std::move(body);
  request.createsOrPays = true;
  // No toasts of its own: the page says a failure once, as it does for a stock-in.
  request.toastOptions = kRestockSilent;
  request.onSuccess = [](const ApiResponse&) { return true; };
  co_return (co_await request.execute(context)).value_or(false);
}

QCoro::Task<QList<RestockPurchaseOrder>> RestockApi::searchPurchaseOrders(QPointer<QObject> context, QString keyword) {
  const std::optional<QString> store = StoreBootstrapApi::_storeId();
  if (!store) co_return QList<RestockPurchaseOrder>();
  ApiRequest<QList<RestockPurchaseOrder>> request;
  request.post(_ordersBase(*store) + QStringLiteral("/search"));
  Json body = Json::object();
  body["keyword"] = keyword.trimmed().toStdString();
  request.payload = std::move(body);
  request.toastOptions = kRestockErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    QList<RestockPurchaseOrder> orders;
    requireListOrAbsent(response.data, "purchase_orders");
    for (const Json* element : listObjectElements(response.data, "purchase_orders")) {
      orders << RestockPurchaseOrder::fromJson(*element);
    }
    return orders;
  };
  co_return (co_await restockRunOrderRequest(std::move(request), context)).value_or(QList<RestockPurchaseOrder>());
}

QCoro::Task<std::optional<RestockPurchaseOrderDetails>> RestockApi::getPurchaseOrder(QPointer<QObject> context, Id id) {
  const std::optional<QString> store = StoreBootstrapApi::_storeId();
  if (!store) co_return std::nullopt;
  ApiRequest<std::optional<RestockPurchaseOrderDetails>> request;
  request.get(_ordersBase(*store) + QStringLiteral("/") + pathSegment(id.toText()));
  request.toastOptions = kRestockErrorOnly;
  request.onSuccess = [](const ApiResponse& response) -> std::optional<RestockPurchaseOrderDetails> {
    const Json* order = objectIfMapValue(response.data, "purchase_order");
    if (!order) return std::nullopt;
    return RestockPurchaseOrderDetails::fromJson(*order);
  };
  const auto reply = co_await restockRunOrderRequest(std::move(request), context);
  co_return reply ? *reply : std::nullopt;
}

}  // namespace tavoro
