#pragma once
// The "Payments" tab of the store's order page: the shared `OrderPaymentsTab` over the page's
// `OrderDetailsController`, with the store order's names and texts.
//
// With desktop chrome: the "Balance" card (three columns) over an unpaged table of the payments
// ("Date", "Method", "Recorded By", "Notes", "Amount") whose toolbar holds the discount and "Add
// Payment" buttons. Otherwise one scrolling column: the "Balance" card with its status pill and
// progress bar, the two buttons and the payment cards, with a turning ring while the first read
// runs. A table row or card opens the payment (order_payment_details.h). The discount button says
// "Edit Discount" once the order has one, "Add Discount" before.
#include <QColor>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/admin/order_page/order_payments_tab.h"
#include "shared/models/order_models.h"

namespace tavoro {

class OrderDetailsController;

OrderPaymentsTab* storeOrderPaymentsTab(OrderDetailsController* controller, QColor textColor, QColor secondaryColor,
                                        QWidget* parent = nullptr);

// The payment in a sidebar with desktop chrome, else on a page of its own.
QCoro::Task<void> openOrderPayment(QWidget* context, OrderDetailsController* controller, OrderPayment payment);

}  // namespace tavoro
