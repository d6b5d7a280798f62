/*
 * Turns order data into two display texts, the page title and an item's quantity line, with a
 * fallback for each missing field.
 */
#include "screens/admin/orders/order_details/order_details_rules.h"

#include "shared/helpers/format_helper.h"

namespace tavoro {

QString orderDetailsDisplayReference(const std::optional<Order>& order, const std::optional<QString>& routeReference) {
  // Trimmed before the test, so a reference of only spaces gives way to the route's.
  const QString own = order ? order->reference.value_or(QString()).trimmed() : QString();
  if (!own.isEmpty()) return own;
  const QString route = routeReference.value_or(QString()).trimmed();
  return route.isEmpty() ? QStringLiteral("Order Details") : route;
}

QString orderItemQuantityLine(const OrderItem& item) {
  QString line = QString::number(item.quantity.value_or(1));
  const QString unit = item.unitLabel();
  if (!unit.isEmpty()) line += QLatin1Char(' ') + unit;
  return line + QStringLiteral(" \u00d7 ") + FormatHelper::currency(item.price.value_or(0));
}

}  // namespace tavoro
