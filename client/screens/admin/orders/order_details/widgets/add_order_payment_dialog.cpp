/*
 * Passes the order page's controller to the shared payment dialog and returns that dialog's task
 * unchanged, so its result reaches the caller directly.
 */
#include "screens/admin/orders/order_details/widgets/add_order_payment_dialog.h"

#include "screens/admin/orders/order_details/order_details_controller.h"
#include "screens/admin/order_page/record_payment_dialog.h"

namespace tavoro {

QCoro::Task<std::optional<bool>> AddOrderPaymentDialog::show(QWidget* context, OrderDetailsController* controller) {
  return RecordPaymentDialog::show(context, controller);
}

}  // namespace tavoro
