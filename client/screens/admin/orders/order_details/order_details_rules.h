#pragma once
// What the order page shows and offers, as pure functions of the order, the role and the store's
// modules: the title, the action list, the confirmations, and the texts of the compact Details
// tab's rows.
#include <QList>
#include <QString>

#include <optional>

#include "screens/admin/order_page/order_action_rules.h"
#include "shared/models/order_models.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

// The order's reference when not blank, else the route's, else "Order Details".
QString orderDetailsDisplayReference(const std::optional<Order>& order, const std::optional<QString>& routeReference);

// The actions offered are the order page's `orderActions`.

// The confirmation of an action and the cashier's name are the order page's
// (`orderActionConfirmation`, `orderCashierText`).
// "2 pcs × ₱150.00": the quantity (1 when missing), the unit label when there is one, and the
// unit price (0 when missing).
QString orderItemQuantityLine(const OrderItem& item);

}  // namespace tavoro
