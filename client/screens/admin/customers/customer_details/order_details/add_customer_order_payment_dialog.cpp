/*
 * Opens the payment form the orders share for one customer order, forwarding both arguments
 * unchanged and returning that form's own task, so the caller awaits its result directly.
 */
#include "screens/admin/customers/customer_details/order_details/add_customer_order_payment_dialog.h"

#include "screens/admin/customers/customer_details/order_details/customer_order_details_controller.h"
#include "screens/admin/order_page/record_payment_dialog.h"

namespace tavoro {

QCoro::Task<std::optional<bool>> AddCustomerOrderPaymentDialog::show(QWidget* context,
                                                                     CustomerOrderDetailsController* controller) {
  return RecordPaymentDialog::show(context, controller);
}

}  // namespace tavoro
