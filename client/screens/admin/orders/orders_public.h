#pragma once
// What other features take from orders: the payment form shared by the pages that record payments
// against a balance (customer orders, invoices), and the host interface those pages answer.
#include "screens/admin/orders/record_payment.h"
#include "screens/admin/orders/order_details/widgets/record_payment_dialog.h"
