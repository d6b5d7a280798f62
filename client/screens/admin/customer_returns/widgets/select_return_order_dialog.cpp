/*
 * Narrows the shared source picker to sales orders by giving it texts, a search controller and the
 * type of its result. `show` opens the picker through `open` and then waits for the route's value.
 */
#include "screens/admin/customer_returns/widgets/select_return_order_dialog.h"

#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

ReturnSourcePickerTexts orderPickerTexts() {
  return {.title = QStringLiteral("Select Order"),
          .help = QStringLiteral("Search by transaction number or order reference"),
          .hint = QStringLiteral("e.g. TXN-2026-…"),
          .emptyText = QStringLiteral("No orders found"),
          .name = QStringLiteral("select_return_order")};
}

}  // namespace

// The controller starts without a parent. Its `fetch` uses `parent()` as the request's context, so
// the picker must have adopted it before a search runs.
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
  // No route means nothing was opened; the caller sees the same none as for a closed picker.
  if (!route) co_return std::nullopt;
  co_return co_await awaitOverlayValue<CustomerReturnOrderOption>(route);
}

}  // namespace tavoro
