#pragma once
// The Payments tab of a customer order's detail views: the shared `OrderPaymentsTab` over the
// view's `CustomerOrderDetailsController`, with the customer order's names and texts.
//
// One scrolling column on every size: the "Balance" card (an outlined compact pill at its top
// right, the caption, the balance due, an 8 px bar of the paid share, full at a total of 0, then
// "Order Total" and "Paid"); "Add Payment" (44 px, "add_payment_button") only while the order
// takes a payment, disabled while one is recorded; the painted payment cards, or "No payments
// recorded on this order yet." (a failed load shows its error with "Retry" instead, until a load
// succeeds). A card's remove button asks "Remove payment?" with the payment's amount and method
// first; only "Proceed" removes it.
#include <QColor>
#include <QWidget>

#include "screens/admin/order_page/order_payments_tab.h"

namespace tavoro {

class CustomerOrderDetailsController;

OrderPaymentsTab* customerOrderPaymentsTab(CustomerOrderDetailsController* controller, QColor textColor,
                                           QColor secondaryColor, QWidget* parent = nullptr);

}  // namespace tavoro
