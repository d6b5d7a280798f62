/*
 * Shows an order's status as a pill, either as a widget or straight onto a painter, with the same
 * label formatting and regular size in both, so a measured, a painted and a widget pill agree.
 */
#include "screens/admin/orders/widgets/order_status_badge.h"

#include <QFontMetrics>

namespace tavoro {

OrderStatusBadge::OrderStatusBadge(const QString& label, StatusTone tone, QWidget* parent)
    : StatusPill(StatusPalette::formatLabel(label), tone, StatusPillSize::regular, false, std::nullopt, parent) {
  setObjectName(QStringLiteral("order_status_badge"));
}

OrderStatusBadge* OrderStatusBadge::forOrder(const Order& order, QWidget* parent) {
  const OrderStatusInfo info = OrderStatusInfo::fromRaw(order.status);
  return new OrderStatusBadge(info.label, info.tone, parent);
}

QSize OrderStatusBadge::sizeFor(const QString& label) {
  // Measures the formatted text, not the raw word: "partially_paid" is sized as "Partially Paid",
  // which is what `paint` draws into the box.
  const QFontMetrics metrics(labelFontFor(StatusPillSize::regular));
  const QMargins pad = paddingFor(StatusPillSize::regular);
  return {metrics.horizontalAdvance(StatusPalette::formatLabel(label)) + pad.left() + pad.right(),
          metrics.height() + pad.top() + pad.bottom()};
}

void OrderStatusBadge::paint(QPainter& painter, const QRect& box, const QString& label, StatusTone tone) {
  paintPill(painter, box, StatusPalette::formatLabel(label), StatusPalette::foreground(tone),
            StatusPalette::background(tone), std::nullopt, labelFontFor(StatusPillSize::regular),
            paddingFor(StatusPillSize::regular));
}

}  // namespace tavoro
