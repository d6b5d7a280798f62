/*
 * Sends the requests for customer returns and for the orders they are made from. Two shared
 * resources hold the paths: searches ask one for a page of records, while single reads and
 * creation go through `ReturnsApiCore`, which is given the key of the record in the reply.
 */
#include "screens/admin/customer_returns/customer_returns_api.h"

#include <utility>

namespace tavoro {

namespace {

// Built on the first call and reused after that, so `returnOrders` can rely on its parent being
// ready whichever is called first.
const ApiResource& customerReturns() {
  static const ApiResource resource =
      ReturnsApiCore::module(QStringLiteral("/customer-returns"), QStringLiteral("CustomerReturnsApi"));
  return resource;
}

const ApiResource& returnOrders() {
  // A child of the returns resource, so these orders are asked for beneath its path.
  static const ApiResource resource = customerReturns().child(QStringLiteral("/orders"));
  return resource;
}

}  // namespace

std::optional<QString> CustomerReturnsApi::_base(const QString& suffix) { return customerReturns().at(suffix).path; }

QCoro::Task<PaginationResponse<CustomerReturn>> CustomerReturnsApi::search(QPointer<QObject> context, Json body) {
  co_return co_await customerReturns().page<CustomerReturn>(
      customerReturns().at(QStringLiteral("/search")), ReturnsApiCore::objectBody(std::move(body)), std::move(context));
}

QCoro::Task<std::optional<CustomerReturn>> CustomerReturnsApi::getById(QPointer<QObject> context, Id id) {
  // The key has to match the reply's own name for the object: "customer_return" here, "order" in
  // `getOrderById`.
  co_return co_await ReturnsApiCore::read<CustomerReturn>(customerReturns(), customerReturns().item(id.toText()),
                                                          "customer_return", std::move(context));
}

QCoro::Task<std::optional<CustomerReturn>> CustomerReturnsApi::createReturn(QPointer<QObject> context, Json body) {
  // Sends the same request as `createReturnWrite` but keeps only the record; callers that need the
  // rest of the write's result must use that method.
  co_return (co_await createReturnWrite(std::move(context), std::move(body))).record;
}

QCoro::Task<ReturnWrite<CustomerReturn>> CustomerReturnsApi::createReturnWrite(QPointer<QObject> context, Json body) {
  co_return co_await ReturnsApiCore::create<CustomerReturn>(customerReturns(), "customer_return", std::move(context),
                                                            std::move(body));
}

QCoro::Task<PaginationResponse<Order>> CustomerReturnsApi::searchOrders(QPointer<QObject> context, Json body) {
  co_return co_await returnOrders().page<Order>(returnOrders().at(QStringLiteral("/search")),
                                                ReturnsApiCore::objectBody(std::move(body)), std::move(context));
}

QCoro::Task<std::optional<Order>> CustomerReturnsApi::getOrderById(QPointer<QObject> context, Id orderId) {
  co_return co_await ReturnsApiCore::read<Order>(returnOrders(), returnOrders().item(orderId.toText()), "order",
                                                 std::move(context));
}

}  // namespace tavoro
