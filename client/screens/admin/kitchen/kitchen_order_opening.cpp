/*
 * Picks the sheet or the sidebar for an order and awaits it until it closes; both get the same
 * arguments.
 */
#include "screens/admin/kitchen/kitchen_order_opening.h"

#include "screens/admin/kitchen/widgets/kitchen_order_detail_sheet.h"
#include "screens/admin/kitchen/widgets/kitchen_order_detail_sidebar.h"

namespace tavoro {

QCoro::Task<void> kitchenOpenOrder(QPointer<QWidget> context, Order order, KitchenOrderView view, bool readOnly,
                                   std::function<void(const Order&)> onUpdate) {
  // A context widget already destroyed opens nothing, and `onUpdate` is then never called.
  if (!context) co_return;
  if (view == KitchenOrderView::sheet)
    co_await KitchenOrderDetailSheet::show(context.data(), std::move(order), std::move(onUpdate), readOnly);
  else
    co_await KitchenOrderDetailSidebar::show(context.data(), std::move(order), std::move(onUpdate), readOnly);
}

}  // namespace tavoro
