#include "screens/admin/customer_returns/customer_returns_api.h"

#include <utility>

#include "screens/admin/returns_common/returns_api_core.h"

namespace tavoro {

namespace {

const QString kCustomerReturnsCaller = QStringLiteral("CustomerReturnsApi");

// The module path + the id's segment + rest; none without a store or an id.
std::optional<QString> customerReturnsIdPath(const QString& prefix, const Id& id) {
  const auto segment = ReturnsApiCore::idSegment(id);
  if (!segment) return std::nullopt;
  return CustomerReturnsApi::_base(prefix + *segment);
}

}  // namespace

std::optional<QString> CustomerReturnsApi::_base(const QString& suffix) {
  return ReturnsApiCore::modulePath(QStringLiteral("/customer-returns"), suffix);
}

QCoro::Task<PaginationResponse<CustomerReturn>> CustomerReturnsApi::search(QPointer<QObject> context, Json body) {
  co_return co_await ReturnsApiCore::page<CustomerReturn>(_base(QStringLiteral("/search")), std::move(context),
                                                          std::move(body), kCustomerReturnsCaller);
}

QCoro::Task<std::optional<CustomerReturn>> CustomerReturnsApi::getById(QPointer<QObject> context, Id id) {
  co_return co_await ReturnsApiCore::read<CustomerReturn>(customerReturnsIdPath(QString(), id), "customer_return",
                                                          std::move(context), kCustomerReturnsCaller);
}

QCoro::Task<std::optional<CustomerReturn>> CustomerReturnsApi::createReturn(QPointer<QObject> context, Json body) {
  co_return (co_await createReturnWrite(std::move(context), std::move(body))).record;
}

QCoro::Task<ReturnWrite<CustomerReturn>> CustomerReturnsApi::createReturnWrite(QPointer<QObject> context, Json body) {
  co_return co_await ReturnsApiCore::create<CustomerReturn>(_base(), "customer_return", std::move(context), std::move(body),
                                                        kCustomerReturnsCaller);
}

QCoro::Task<PaginationResponse<Order>> CustomerReturnsApi::searchOrders(QPointer<QObject> context, Json body) {
  co_return co_await ReturnsApiCore::page<Order>(_base(QStringLiteral("/orders/search")), std::move(context),
                                                 std::move(body), kCustomerReturnsCaller);
}

QCoro::Task<std::optional<Order>> CustomerReturnsApi::getOrderById(QPointer<QObject> context, Id orderId) {
  co_return co_await ReturnsApiCore::read<Order>(customerReturnsIdPath(QStringLiteral("/orders"), orderId), "order",
                                                 std::move(context), kCustomerReturnsCaller);
}

}  // namespace tavoro
