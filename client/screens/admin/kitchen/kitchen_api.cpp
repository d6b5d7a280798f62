#include "screens/admin/kitchen/kitchen_api.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/readable_request.h"
#include "app/services/user_messages.h"
#include "shared/models/json_rules.h"
#include "shared/models/order_change_reply.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

constexpr ToastOptions kKitchenErrorOnly{true, false};
constexpr ToastOptions kKitchenBothToasts{true, true};

[[noreturn]] void throwKitchenWithoutStore(const QPointer<QObject>& context) {
  if (context) UserMessages::error(KitchenApi::kNoStoreSelected);
  throw ApiException(KitchenApi::kNoStoreSelected);
}

QString kitchenRequiredPath(const QPointer<QObject>& context, const QString& piece) {
  const std::optional<QString> path = KitchenApi::_kitchenPath(piece);
  if (!path) throwKitchenWithoutStore(context);
  return *path;
}

// Runs the request; a reply that does not decode fails the call with its own toast.
template <typename T>
QCoro::Task<std::optional<T>> runKitchenRequest(ApiRequest<T> request, QPointer<QObject> context) {
  return executeReadable(std::move(request), std::move(context), QStringLiteral("KitchenApi"),
                         KitchenApi::kUnreadableReply);
}

QCoro::Task<PaginationResponse<Order>> kitchenSearch(QPointer<QObject> context, QString piece, Json body) {
  ApiRequest<PaginationResponse<Order>> request;
  request.post(kitchenRequiredPath(context, piece));
  request.payload = std::move(body);
  request.toastOptions = kKitchenErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The kitchen page is not an object"));
    return PaginationResponse<Order>::fromJson(response.data, [](const Json& item) { return Order::fromJson(item); });
  };
  auto page = co_await runKitchenRequest(std::move(request), context);
  // A 401 produced no page: the queue must not read it as an empty one.
  if (!page) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*page);
}

QCoro::Task<Order> kitchenOrderCall(QPointer<QObject> context, ApiRequest<Order> request) {
  if (!request.onSuccess)
    request.onSuccess = [](const ApiResponse& response) { return orderFromReply(response.data); };
  std::optional<Order> order = co_await runKitchenRequest(std::move(request), context);
  if (!order) throw ApiException(KitchenApi::kOrderNotFetched);
  co_return std::move(*order);
}

// A complete the server accepted: an answer without the order (or one that cannot be read) fails
// with RecordMissing, toasted by the REST client, never as a blank order.
QCoro::Task<Order> kitchenCompleteCall(QPointer<QObject> context, ApiRequest<Order> request) {
  request.onSuccess = [](const ApiResponse& response) { return changedOrderFromReply(response.data); };
  co_return co_await kitchenOrderCall(std::move(context), std::move(request));
}

QString kitchenOrderPiece(const QString& orderId) { return QStringLiteral("orders/") + pathSegment(orderId); }

}  // namespace

std::optional<QString> KitchenApi::_kitchenPath(const QString& piece) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId || storeId->trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/admin/") + pathSegment(*storeId) + QStringLiteral("/kitchen/") + piece;
}

QCoro::Task<PaginationResponse<Order>> KitchenApi::searchPendingOrders(QPointer<QObject> context, Json body) {
  co_return co_await kitchenSearch(std::move(context), QStringLiteral("orders/search/pending"), std::move(body));
}

QCoro::Task<PaginationResponse<Order>> KitchenApi::searchCompletedOrders(QPointer<QObject> context, Json body) {
  co_return co_await kitchenSearch(std::move(context), QStringLiteral("orders/search/completed"), std::move(body));
}

QCoro::Task<Order> KitchenApi::getOrderById(QPointer<QObject> context, QString orderId) {
  ApiRequest<Order> request;
  request.get(kitchenRequiredPath(context, kitchenOrderPiece(orderId)));
  request.toastOptions = kKitchenErrorOnly;
  co_return co_await kitchenOrderCall(std::move(context), std::move(request));
}

QCoro::Task<Order> KitchenApi::completeOrderItem(QPointer<QObject> context, QString orderId, QString itemId) {
  ApiRequest<Order> request;
  // No payload: the REST client posts "{}".
  request.post(kitchenRequiredPath(context, kitchenOrderPiece(orderId) + QStringLiteral("/items/") + pathSegment(itemId) +
                                                QStringLiteral("/complete")));
  request.toastOptions = kKitchenBothToasts;
  co_return co_await kitchenCompleteCall(std::move(context), std::move(request));
}

QCoro::Task<Order> KitchenApi::completeOrder(QPointer<QObject> context, QString orderId) {
  ApiRequest<Order> request;
  request.post(kitchenRequiredPath(context, kitchenOrderPiece(orderId) + QStringLiteral("/complete")));
  request.toastOptions = kKitchenBothToasts;
  co_return co_await kitchenCompleteCall(std::move(context), std::move(request));
}

}  // namespace tavoro
