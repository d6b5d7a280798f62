/*
 * Derives what an order page offers and says from plain values, with no widgets and no state of
 * its own. The action key ties the steps together: orderActions puts it on an action, and
 * orderActionConfirmation later matches the same string to find the question. A key changed in one
 * place must therefore change in the other.
 */
#include "screens/admin/order_page/order_action_rules.h"

#include "shared/helpers/format_helper.h"

namespace tavoro {

QList<OrderAction> orderActions(const OrderActionInput& input) {
  if (!input.hasOrder || input.readOnly || input.voided) return {};
  QList<OrderAction> actions;
  if (input.canMarkAsPaid)
    actions << OrderAction{QStringLiteral("mark_paid"), QStringLiteral("Mark as Paid"), AppIcon::payments, true, false,
                           input.markingPaid};
  if (input.mayInvoice && input.hasCustomer)
    actions << OrderAction{QStringLiteral("create_invoice"), QStringLiteral("Create Invoice"), AppIcon::receiptLong, false,
                           false, input.creatingInvoice};
  // The two branches exclude each other, so they can share one busy flag. An action type other
  // than these two, such as "none", adds nothing.
  if (input.actionType == QLatin1String("void"))
    actions << OrderAction{QStringLiteral("void"), QStringLiteral("Void Order"), AppIcon::cancel, false, true,
                           input.voidingOrRefunding};
  else if (input.actionType == QLatin1String("refund"))
    actions << OrderAction{QStringLiteral("refund"), QStringLiteral("Refund Order"), AppIcon::undo, false, true,
                           input.voidingOrRefunding};
  return actions;
}

std::optional<OrderActionConfirmation> orderActionConfirmation(const QString& key, double balanceDue) {
  if (key == QLatin1String("mark_paid")) {
    return OrderActionConfirmation{
        QStringLiteral("Mark as Paid"),
        balanceDue > 0 ? QStringLiteral("Record a payment of ") + FormatHelper::currency(balanceDue) +
                             QStringLiteral(" for the remaining balance and mark this order as paid?")
                       : QStringLiteral("Mark this order as fully paid?")};
  }
  if (key == QLatin1String("void"))
    return OrderActionConfirmation{QStringLiteral("Void Order"), QStringLiteral("Void this order? This cannot be undone.")};
  if (key == QLatin1String("refund"))
    return OrderActionConfirmation{QStringLiteral("Refund Order"), QStringLiteral("Refund this order? This cannot be undone.")};
  // "create_invoice" ends up here as well, so that action has no question to ask.
  return std::nullopt;
}

QString orderCashierText(const Order& order) {
  if (!order.cashier) return QStringLiteral("\u2014");
  const User& cashier = *order.cashier;
  // With only a last name "Lee" the joined text is " Lee" and trims to "Lee". With neither name
  // the lone space trims to nothing, and the username is tried next.
  const QString name =
      (cashier.firstName.value_or(QString()) + QLatin1Char(' ') + cashier.lastName.value_or(QString())).trimmed();
  if (!name.isEmpty()) return name;
  const QString username = cashier.username.value_or(QString()).trimmed();
  return username.isEmpty() ? QStringLiteral("\u2014") : username;
}

}  // namespace tavoro
