#include "screens/admin/orders/order_details/order_details_rules.h"

#include "shared/helpers/format_helper.h"

namespace tavoro {

QString orderDetailsDisplayReference(const std::optional<Order>& order, const std::optional<QString>& routeReference) {
  const QString own = order ? order->reference.value_or(QString()).trimmed() : QString();
  if (!own.isEmpty()) return own;
  const QString route = routeReference.value_or(QString()).trimmed();
  return route.isEmpty() ? QStringLiteral("Order Details") : route;
}

QList<OrderDetailsAction> orderDetailsActions(const OrderDetailsActionInput& input) {
  if (input.readOnly || input.voided) return {};
  QList<OrderDetailsAction> actions;
  if (input.canMarkAsPaid)
    actions << OrderDetailsAction{QStringLiteral("Mark as Paid"), AppIcon::payments, QStringLiteral("mark_paid"), true};
  if (input.mayInvoice && input.hasCustomer)
    actions << OrderDetailsAction{QStringLiteral("Create Invoice"), AppIcon::receiptLong, QStringLiteral("create_invoice"),
                                  false, false, input.creatingInvoice};
  if (input.actionType == QLatin1String("void"))
    actions << OrderDetailsAction{QStringLiteral("Void Order"), AppIcon::cancel, QStringLiteral("void"), false, true};
  else if (input.actionType == QLatin1String("refund"))
    actions << OrderDetailsAction{QStringLiteral("Refund Order"), AppIcon::undo, QStringLiteral("refund"), false, true};
  return actions;
}

QString orderItemQuantityLine(const OrderItem& item) {
  QString line = QString::number(item.quantity.value_or(1));
  const QString unit = item.unitLabel();
  if (!unit.isEmpty()) line += QLatin1Char(' ') + unit;
  return line + QStringLiteral(" \u00d7 ") + FormatHelper::currency(item.price.value_or(0));
}

}  // namespace tavoro
