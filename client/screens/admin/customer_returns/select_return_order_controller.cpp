#include "screens/admin/customer_returns/select_return_order_controller.h"

#include "screens/admin/customer_returns/customer_returns_api.h"

namespace tavoro {

SelectReturnOrderController::SelectReturnOrderController(QObject* parent)
    : ReturnSourcePickerController(QStringLiteral("Could not search orders"), parent) {}

ReturnSourceRow SelectReturnOrderController::rowOf(const CustomerReturnOrderOption& option) {
  return {option.label, option.subtitle, option.status, option.total.value_or(0), option};
}

QCoro::Task<QList<ReturnSourceRow>> SelectReturnOrderController::fetch(Json body) {
  // The picker owns the controller and is the request's context.
  const PaginationResponse<Order> page = co_await CustomerReturnsApi::searchOrders(parent(), std::move(body));
  QList<ReturnSourceRow> rows;
  for (const Order& order : page.data.value_or(QList<Order>())) {
    if (order.id.isNone()) continue;  // a record without an id cannot be chosen
    rows.append(rowOf(CustomerReturnOrderOption::fromOrder(order)));
  }
  co_return rows;
}

}  // namespace tavoro
