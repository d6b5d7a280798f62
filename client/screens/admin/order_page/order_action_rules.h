#pragma once
// What the store's order and a customer's order say of their actions and people alike: the
// question an action asks first, and the cashier as shown.
#include <QString>

#include <optional>

#include "shared/models/order_models.h"

namespace tavoro {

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
