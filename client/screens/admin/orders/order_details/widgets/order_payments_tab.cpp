/*
 * Configures the shared payments tab for a store order and opens the payment behind a chosen row.
 * The callbacks share a guarded pointer to the controller and read it when called, so the discount
 * label and busy state follow the current order. Opening leads from the row's id to the
 * controller's payment, then to a sidebar or a page.
 */
#include "screens/admin/orders/order_details/widgets/order_payments_tab.h"

#include <QPointer>

#include "app/helpers/detached_task.h"
#include "screens/admin/orders/order_details/order_details_controller.h"
#include "screens/admin/orders/order_details/widgets/apply_order_discount_dialog.h"
#include "screens/admin/orders/order_details/widgets/order_payment_details.h"
#include "widgets/shared/kit_context.h"

namespace tavoro {

OrderPaymentsTab* storeOrderPaymentsTab(OrderDetailsController* controller, QColor textColor, QColor secondaryColor,
                                        QWidget* parent) {
  // Each lambda below copies this QPointer. A captured raw pointer would dangle if the controller
  // were destroyed before the tab.
  QPointer<OrderDetailsController> live{controller};
  OrderPaymentsTabOptions o;
  o.tabName = QStringLiteral("order_payments_tab");
  o.compactName = QStringLiteral("order_payments_compact");
  o.compactAccessibleName = QStringLiteral("Payments");
  o.desktopName = QStringLiteral("order_payments_desktop");
  o.tableName = QStringLiteral("order_payments_table");
  o.tableHeaderAccessibleName = QStringLiteral("Payment columns");
  OrderBalanceCardNames names;
  names.card = QStringLiteral("order_payments_balance_card");
  names.caption = QStringLiteral("order_payments_balance_label");
  names.balance = QStringLiteral("order_payments_balance_due");
  names.bar = QStringLiteral("order_payments_progress");
  names.total = QStringLiteral("order_payments_total");
  names.paid = QStringLiteral("order_payments_paid");
  names.pill = QStringLiteral("order_payments_status_pill");
  // Both layouts get the same object names, so a lookup by name works in either.
  o.desktopBalance = names;
  o.compactBalance = names;
  o.look = PaymentCardLook::storeOrder();
  o.emptyText = QStringLiteral("No payments recorded on this order yet.");
  o.emptyName = QStringLiteral("order_payments_empty");
  o.errorHolderName = QStringLiteral("order_payments_error");
  o.loadingName = QStringLiteral("order_payments_loading");
  o.addName = QStringLiteral("add_payment_button");
  o.toolbarAddName = QStringLiteral("add_payment_toolbar_button");
  o.toolbarRadius = 14;
  o.busyTurns = true;
  OrderPaymentsTabButton discount;
  discount.compactName = QStringLiteral("order_discount_button");
  discount.toolbarName = QStringLiteral("order_discount_toolbar_button");
  discount.icon = AppIcon::localOffer;
  discount.label = [live] {
    // A missing discount counts as 0: none or 0 gives "Add Discount", 50 gives "Edit Discount".
    // Without a controller or a loaded order the label is also "Add Discount".
    const bool has = live && live->order() && live->order()->discount.value_or(0) > 0;
    return has ? QStringLiteral("Edit Discount") : QStringLiteral("Add Discount");
  };
  discount.offered = [live] { return live && live->canDiscount(); };
  discount.busy = [live] { return live && live->isApplyingDiscount(); };
  discount.open = [live](QWidget* context) { return ApplyOrderDiscountDialog::show(context, live.data()); };
  o.second = discount;
  o.methodWidth = 160;
  o.methodWeight = 600;
  o.recordedBy = true;
  o.notesWidth = 220;
  o.amountWeight = 600;
  // The row carries its id as text, so payment ids are compared in text form. If no payment
  // matches, for instance because it has left the controller's list, nothing opens.
  o.open = [live](QWidget* context, const OrderPaymentRow& row) {
    if (!live) return;
    for (const OrderPayment& payment : live->payments())
      if (payment.id.toText() == row.card.id) {
        // The payment is passed by value, so the detached task keeps its own copy even if the list
        // is replaced while the view is open.
        runDetached(openOrderPayment(context, live.data(), payment), QStringLiteral("opening an order payment"));
        return;
      }
  };
  o.text = std::move(textColor);
  o.secondary = std::move(secondaryColor);
  return new OrderPaymentsTab(controller, std::move(o), parent);
}

QCoro::Task<void> openOrderPayment(QWidget* context, OrderDetailsController* controller, OrderPayment payment) {
  QPointer<OrderDetailsController> live{controller};
  if (!context || !live) co_return;
  // The choice is made once, at opening; a later change of the window does not move an open
  // payment from one form to the other.
  if (kit::hasDesktopChrome(context)) co_await OrderPaymentDetailsSidebar::show(context, live.data(), std::move(payment));
  else co_await OrderPaymentDetailsScreen::show(context, live.data(), std::move(payment));
}

}  // namespace tavoro
