#include "screens/admin/customer_returns/widgets/select_return_order_dialog.h"

#include "screens/admin/customer_returns/customer_returns_api.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

ReturnSourcePickerTexts orderPickerTexts() {
  return {.title = QStringLiteral("Select Order"),
          .help = QStringLiteral("Search by transaction number or order reference"),
          .hint = QStringLiteral("e.g. TXN-2026-…"),
          .emptyText = QStringLiteral("No orders found"),
          .errorText = QStringLiteral("Could not search orders"),
          .name = QStringLiteral("select_return_order")};
}

}  // namespace

SelectReturnOrderController::SelectReturnOrderController(QObject* parent)
    : ReturnSourcePickerController(orderPickerTexts().errorText, parent) {}

ReturnSourceRow SelectReturnOrderController::rowOf(const CustomerReturnOrderOption& option) {
  return {option.label, option.subtitle, option.status, option.total.value_or(0), option};
}

QCoro::Task<QList<ReturnSourceRow>> SelectReturnOrderController::fetch(Json body) {
  const PaginationResponse<Order> page = co_await CustomerReturnsApi::searchOrders(parent(), std::move(body));
  QList<ReturnSourceRow> rows;
  for (const Order& order : page.data.value_or(QList<Order>())) {
    if (order.id.isNone()) continue;  // a record without an id cannot be chosen
    rows.append(rowOf(CustomerReturnOrderOption::fromOrder(order)));
  }
  co_return rows;
}

SelectReturnOrderDialog::SelectReturnOrderDialog(SelectReturnOrderPresentation presentation, QWidget* parent)
    : ReturnSourcePicker(presentation, orderPickerTexts(), new SelectReturnOrderController(), parent) {}

OverlayRoute* SelectReturnOrderDialog::open(QWidget* context) {
  return ReturnSourcePicker::open(
      context, [](ReturnSourcePickerPresentation presentation) -> ReturnSourcePicker* {
        return new SelectReturnOrderDialog(presentation);
      },
      std::type_index(typeid(CustomerReturnOrderOption)));
}

QCoro::Task<std::optional<CustomerReturnOrderOption>> SelectReturnOrderDialog::show(QPointer<QWidget> context) {
  QPointer<OverlayRoute> route = open(context);
  if (!route) co_return std::nullopt;
  co_return co_await awaitOverlayValue<CustomerReturnOrderOption>(route);
}

}  // namespace tavoro
