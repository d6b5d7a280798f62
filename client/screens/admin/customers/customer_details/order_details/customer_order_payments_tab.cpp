/*
 * Builds the shared payments tab for a customer order by filling its options with this screen's
 * object names, texts, card look and colours; the controller is passed straight on to the tab.
 */
#include "screens/admin/customers/customer_details/order_details/customer_order_payments_tab.h"


#include "screens/admin/customers/customer_details/order_details/customer_order_details_controller.h"
#include "shared/helpers/format_helper.h"

namespace tavoro {

OrderPaymentsTab* customerOrderPaymentsTab(CustomerOrderDetailsController* controller, QColor textColor,
                                           QColor secondaryColor, QWidget* parent) {
  OrderPaymentsTabOptions o;
  o.tabName = QStringLiteral("customer_order_payments_tab");
  o.compactName = QStringLiteral("customer_order_payments_scroll");
  OrderBalanceCardNames names;
  names.card = QStringLiteral("customer_order_payments_balance_card");
  names.caption = QStringLiteral("customer_order_payments_caption");
  names.balance = QStringLiteral("customer_order_payments_balance");
  names.bar = QStringLiteral("customer_order_payments_bar");
  names.total = QStringLiteral("customer_order_payments_total");
  names.paid = QStringLiteral("customer_order_payments_paid");
  names.pill = QStringLiteral("customer_order_payments_status_pill");
  o.compactBalance = names;
  o.look = PaymentCardLook::customerOrder();
  o.emptyText = QStringLiteral("No payments recorded on this order yet.");
  o.emptyName = QStringLiteral("customer_order_payments_empty");
  o.errorHolderName = QStringLiteral("customer_order_payments_error");
  o.addName = QStringLiteral("add_payment_button");
  o.addDescribed = true;
  o.addHeight = 44;
  // Builds the sentence at the time of asking, from the payment that is passed in: "₱150.00 taken
  // by GCash will be removed and the order's balance recalculated." The method is inserted as it
  // stands, without the dash the painted cards use for a blank one.
  o.removeQuestion = [](const OrderPaymentRow& payment) {
    return FormatHelper::currency(payment.amount) + QStringLiteral(" taken by ") + payment.method +
           QStringLiteral(" will be removed and the order's balance recalculated.");
  };
  o.text = std::move(textColor);
  o.secondary = std::move(secondaryColor);
  // The tab belongs to the parent; with the default null parent the caller must delete it or give
  // it one.
  return new OrderPaymentsTab(controller, std::move(o), parent);
}

}  // namespace tavoro
