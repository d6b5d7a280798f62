/*
 * Configures the shared payments tab for an invoice: object names, texts, column sizes and two
 * callbacks, one opening the add form and one wording the removal question. The options are moved
 * into the new tab.
 */
#include "screens/admin/billings/billing_details/billing_payments_tab.h"

#include <QPointer>

#include "screens/admin/billings/billing_details/add_billing_payment_dialog.h"
#include "screens/admin/billings/billing_details/billing_details_controller.h"
#include "shared/helpers/format_helper.h"

namespace tavoro {

OrderPaymentsTab* billingPaymentsTab(BillingDetailsController* controller, QWidget* parent) {
  // The add callback is stored and runs later, possibly after the controller is destroyed. The
  // guarded pointer then yields null instead of a dangling address.
  QPointer<BillingDetailsController> live{controller};
  OrderPaymentsTabOptions o;
  o.tabName = QStringLiteral("billing_payments_tab");
  o.compactName = QStringLiteral("billing_payments_phone");
  o.desktopName = QStringLiteral("billing_payments_desktop");
  o.tableName = QStringLiteral("billing_payments_table");
  o.look = PaymentCardLook::invoice();
  o.emptyText = QStringLiteral("No payments applied to this invoice yet.");
  o.emptyName = QStringLiteral("billing_payments_empty");
  o.errorBlockName = QStringLiteral("billing_payments_error");
  o.addName = QStringLiteral("add_payment_button");
  o.addDescribed = true;
  o.addHeight = 44;
  o.toolbarAddName = QStringLiteral("billing_add_payment_toolbar_button");
  o.addForm = [live](QWidget* context) { return AddBillingPaymentDialog::show(context, live.data()); };
  o.methodWidth = 170;
  o.methodWeight = 400;
  o.notesWidth = 240;
  o.amountWeight = 700;
  o.amountNumeric = true;
  // Puts the formatted amount at the start of the sentence, so the question names the sum being
  // taken off the invoice.
  o.removeQuestion = [](const OrderPaymentRow& payment) {
    return FormatHelper::currency(payment.amount) + QStringLiteral(" will no longer be applied to this invoice.");
  };
  return new OrderPaymentsTab(controller, std::move(o), parent);
}

}  // namespace tavoro
