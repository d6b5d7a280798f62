#pragma once
// What the store's order and a customer's order say of their actions and people alike: the
// actions an order offers, the question an action asks first, and the cashier as shown.
#include <QList>
#include <QString>

#include <optional>

#include "shared/models/order_models.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

// One action a page offers on its order.
struct OrderAction {
  QString key;  // "mark_paid", "create_invoice", "void", "refund"
  QString label;
  AppIcon icon = AppIcon::none;
  bool primary = false;      // filled
  bool destructive = false;  // outlined in red
  bool busy = false;         // its change runs

  friend bool operator==(const OrderAction&, const OrderAction&) = default;
};

// What the action list is made of: the page's controller and the signed-in user's rights.
struct OrderActionInput {
  bool hasOrder = false;
  bool voided = false;  // voided or refunded
  bool canMarkAsPaid = false;
  QString actionType;  // "void", "refund" or "none"
  bool markingPaid = false;
  bool voidingOrRefunding = false;
  bool readOnly = false;     // a production role
  bool mayInvoice = false;   // the page offers invoices, the role may use them and the store has them
  bool hasCustomer = false;  // the order carries a customer with an id
  bool creatingInvoice = false;
};

// Nothing without an order, for a read-only role or on a voided or refunded order; else in this
// order: "Mark as Paid" when allowed, "Create Invoice" when invoices may be made for the order's
// customer, then "Void Order" or "Refund Order" by the action type (never both).
QList<OrderAction> orderActions(const OrderActionInput& input);

struct OrderActionConfirmation {
  QString title;
  QString message;
};
// The warning dialog's texts for "mark_paid" (with the balance due at the moment of the tap),
// "void" and "refund"; none for any other key.
std::optional<OrderActionConfirmation> orderActionConfirmation(const QString& key, double balanceDue);

// First and last name trimmed, else the trimmed username, else "—" (also without a cashier).
QString orderCashierText(const Order& order);

}  // namespace tavoro
