#include "screens/admin/orders/widgets/order_status_badge.h"

namespace tavoro {

OrderStatusBadge::OrderStatusBadge(const QString& label, StatusTone tone, QWidget* parent)
    : StatusPill(StatusPalette::formatLabel(label), tone, StatusPillSize::regular, false, std::nullopt, parent) {
  setObjectName(QStringLiteral("order_status_badge"));
}

OrderStatusBadge* OrderStatusBadge::forOrder(const Order& order, QWidget* parent) {
  const OrderStatusInfo info = OrderStatusInfo::fromRaw(order.status);
  return new OrderStatusBadge(info.label, info.tone, parent);
}

}  // namespace tavoro
