#include "screens/admin/kitchen/kitchen_api.h"

#include "app/interceptor/api/api_resource.h"
#include "shared/models/order_change_reply.h"

namespace tavoro {

namespace {

const ApiResource& kitchen() {
  // A blank order or line id is refused as the order the call could not get.
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/kitchen"),
                                    {QStringLiteral("KitchenApi"), KitchenApi::kUnreadableReply,
                                     KitchenApi::kNoStoreSelected, KitchenApi::kOrderNotFetched});
  return resource;
}

const ApiResource& kitchenOrders() {
  static const ApiResource resource = kitchen().child(QStringLiteral("/orders"));
  return resource;
}

// "orders/<order id>/items/<line id>/complete"; either id blank is refused.
ApiTarget kitchenLineTarget(const QString& orderId, const QString& itemId) {
  const ApiTarget order = kitchenOrders().item(orderId);
  if (!order) return order;
  return kitchenOrders()
      .child(QStringLiteral("/") + pathSegment(orderId) + QStringLiteral("/items"))
      .item(itemId, QStringLiteral("/complete"));
}

// The page must be an object; its rows must decode.
PaginationResponse<Order> readKitchenPage(const ApiResponse& response) {
  if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The kitchen page is not an object"));
  return readPage<Order>(response);
}

Order readKitchenOrder(const ApiResponse& response) { return orderFromReply(response.data); }

// A complete the server accepted: an answer without the order (or one that cannot be read) fails
// with RecordMissing, toasted by the REST client, never as a blank order.
Order readCompletedOrder(const ApiResponse& response) { return changedOrderFromReply(response.data); }

QCoro::Task<PaginationResponse<Order>> kitchenSearch(QPointer<QObject> context, QString suffix, Json body) {
  // A 401 produced no page: the queue must not read it as an empty one.
  co_return co_await kitchenOrders()
      .post<PaginationResponse<Order>>(kitchenOrders().at(suffix), kErrorToastOnly)
      .body(std::move(body))
      .reader(readKitchenPage)
      .require(std::move(context));
}

// An order call that ends without an order (a 401) fails with kOrderNotFetched.
QCoro::Task<Order> kitchenOrderCall(ApiCall<Order> call, QPointer<QObject> context) {
  std::optional<Order> order = co_await call.run(std::move(context));
  if (!order) throw ApiException(KitchenApi::kOrderNotFetched);
  co_return std::move(*order);
}

}  // namespace

std::optional<QString> KitchenApi::_kitchenPath(const QString& piece) {
  return kitchen().at(QStringLiteral("/") + piece).path;
}

QCoro::Task<PaginationResponse<Order>> KitchenApi::searchPendingOrders(QPointer<QObject> context, Json body) {
  co_return co_await kitchenSearch(std::move(context), QStringLiteral("/search/pending"), std::move(body));
}

QCoro::Task<PaginationResponse<Order>> KitchenApi::searchCompletedOrders(QPointer<QObject> context, Json body) {
  co_return co_await kitchenSearch(std::move(context), QStringLiteral("/search/completed"), std::move(body));
}

QCoro::Task<Order> KitchenApi::getOrderById(QPointer<QObject> context, QString orderId) {
  co_return co_await kitchenOrderCall(
      kitchenOrders().get<Order>(kitchenOrders().item(orderId)).reader(readKitchenOrder), std::move(context));
}

// The two completes post no body: the REST client sends "{}".
QCoro::Task<Order> KitchenApi::completeOrderItem(QPointer<QObject> context, QString orderId, QString itemId) {
  co_return co_await kitchenOrderCall(
      kitchenOrders().post<Order>(kitchenLineTarget(orderId, itemId)).reader(readCompletedOrder), std::move(context));
}

QCoro::Task<Order> KitchenApi::completeOrder(QPointer<QObject> context, QString orderId) {
  co_return co_await kitchenOrderCall(
      kitchenOrders().post<Order>(kitchenOrders().item(orderId, QStringLiteral("/complete"))).reader(readCompletedOrder),
      std::move(context));
}

}  // namespace tavoro
