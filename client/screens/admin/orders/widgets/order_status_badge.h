#pragma once
// The pill of an order's status: the word in its display form ("partially_paid" reads
// "Partially Paid") in the given tone, regular size, filled, semi-bold. Painted lists draw the same
// pill through `paint` and `sizeFor`.
#include "shared/helpers/order_rules.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

class OrderStatusBadge : public StatusPill {
 public:
  OrderStatusBadge(const QString& label, StatusTone tone, QWidget* parent = nullptr);
  // The label and tone of the order's "status" (OrderStatusInfo).
  static OrderStatusBadge* forOrder(const Order& order, QWidget* parent = nullptr);

  // The pill's size for a label, and the pill painted into `box`, as the widget shows it.
  static QSize sizeFor(const QString& label);
  static void paint(QPainter& painter, const QRect& box, const QString& label, StatusTone tone);
};

}  // namespace tavoro
