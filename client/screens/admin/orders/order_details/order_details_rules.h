#pragma once
// What the order page shows and offers, as pure functions of the order, the role and the store's
// modules: the title, the action list, the confirmations, and the texts of the compact Details
// tab's rows.
#include <QList>
#include <QString>

#include <optional>

#include "shared/models/order_models.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

// The order's reference when not blank, else the route's, else "Order Details".
QString orderDetailsDisplayReference(const std::optional<Order>& order, const std::optional<QString>& routeReference);

// One action the page offers.
struct OrderDetailsAction {
  QString label;
  AppIcon icon = AppIcon::none;
  QString key;  // "mark_paid", "create_invoice", "void", "refund"
  bool primary = false;
  bool destructive = false;
  bool busy = false;

  friend bool operator==(const OrderDetailsAction&, const OrderDetailsAction&) = default;
};

// What the action list is made of: the controller's rules and the signed-in user's rights.
struct OrderDetailsActionInput {
  bool readOnly = false;  // a production role
  bool voided = false;    // status voided or refunded
  bool canMarkAsPaid = false;
  bool mayInvoice = false;  // the role may use invoices and the store has them
  bool hasCustomer = false;  // the order carries a customer with an id
  QString actionType;      // "void", "refund" or "none"
  bool creatingInvoice = false;
};

// In the order they are offered; none for a read-only page or a voided or refunded order.
QList<OrderDetailsAction> orderDetailsActions(const OrderDetailsActionInput& input);

// The confirmation of an action and the cashier's name are the order page's
// (`orderActionConfirmation`, `orderCashierText`).
// "2 pcs × ₱150.00": the quantity (1 when missing), the unit label when there is one, and the
// unit price (0 when missing).
QString orderItemQuantityLine(const OrderItem& item);

}  // namespace tavoro
