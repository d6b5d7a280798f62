#include "screens/admin/kitchen/kitchen_order_opening.h"

#include <QtGlobal>

namespace tavoro {

QCoro::Task<void> kitchenOpenOrder(QPointer<QWidget> context, Order order, KitchenOrderView view, bool readOnly,
                                   std::function<void(const Order&)> onUpdate) {
  Q_UNUSED(onUpdate);
  if (!context) co_return;
  qInfo().noquote() << QStringLiteral("KitchenScreen: open order %1 in the %2%3")
                           .arg(order.id.toText(),
                                view == KitchenOrderView::sheet ? QStringLiteral("sheet") : QStringLiteral("sidebar"),
                                readOnly ? QStringLiteral(" (read only)") : QString());
  co_return;
}

}  // namespace tavoro
