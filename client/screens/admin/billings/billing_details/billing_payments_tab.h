#pragma once
// The Payments tab of an invoice's page: the shared `OrderPaymentsTab` over the page's
// `BillingDetailsController`, with the invoice's names and texts.
//
// With desktop chrome: one unpaged table of every payment ("Date", "Method" with the reference
// under it, "Notes", "Amount", a "Remove" row action) with "Add Payment" in its toolbar. Without:
// "Add Payment" (44 px) over the painted payment cards, or "No payments applied to this invoice
// yet.". A failed read of the payments shows its message and "Retry" on both faces, until a read
// succeeds. "Add Payment" shows only while the invoice takes a payment and is disabled while one
// is recorded. A removal asks "Remove payment?" with the amount first; only "Proceed" removes it.
#include <QWidget>

#include "screens/admin/order_page/order_payments_tab.h"

namespace tavoro {

class BillingDetailsController;

OrderPaymentsTab* billingPaymentsTab(BillingDetailsController* controller, QWidget* parent = nullptr);

}  // namespace tavoro
