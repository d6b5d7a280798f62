#pragma once
// What the views of one customer order show and offer, as pure functions: the header's texts, the
// actions the order allows (the same list for the header and the Details tab's buttons), the
// question asked before each, the texts of the compact Details cards, and the sample order the
// loading skeleton draws.
#include <QList>
#include <QString>

#include <optional>

#include "screens/admin/order_page/order_action_rules.h"
#include "shared/models/order_models.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

enum class CustomerOrderActionKind { markAsPaid, voidOrder, refundOrder };

// The actions offered are the order page's `orderActions` (a customer's order makes no invoice);
// the kind an action's key runs.
CustomerOrderActionKind customerOrderActionKind(const QString& key);

// The warning dialog's texts (the order page's `orderActionConfirmation` for the kind's key); the
// balance is the one at the moment of the tap.
OrderActionConfirmation customerOrderConfirmation(CustomerOrderActionKind kind, double balanceDue);

// The reference trimmed, else "Order Details".
QString customerOrderDetailTitle(const std::optional<Order>& order);
// The creation time as date and time in company time; none without one.
std::optional<QString> customerOrderDetailSubtitle(const std::optional<Order>& order);
// The trimmed status; empty without one (no pill then).
QString customerOrderDetailStatus(const std::optional<Order>& order);

// The compact Details cards' texts.
QString customerOrderDateText(const Order& order);           // "N/A" without a creation time
QString customerOrderPaymentText(const Order& order);        // the method, "—" when blank
std::optional<QString> customerOrderReferenceText(const Order& order);  // none when blank
// "x" + quantity (1 when missing), a blank and the short unit label when there is one, then " · "
// and the unit price as money (0 when missing).
QString customerOrderLineQuantityText(const OrderItem& item);
// The line's total when present, else quantity × unit price.
double customerOrderLineAmount(const OrderItem& item);
// "sub_total", else "amount", else 0.
double customerOrderSubtotal(const Order& order);

// The order the loading skeleton draws: "OR-2026-00000", 1 January 2026, "Cash" / "000000", "Paid",
// zero amounts and three "Placeholder product name" lines. Made once.
const Order& customerOrderPlaceholder();

}  // namespace tavoro
