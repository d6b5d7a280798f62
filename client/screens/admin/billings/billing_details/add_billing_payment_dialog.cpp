/*
 * Binds the shared payment form to one invoice's controller. The form is filled by `build`, which
 * `show` hands to the modal as its factory; the amount check and the banner's slot both ask the
 * controller for its balance at the moment they run, so neither keeps a figure from when the form
 * opened.
 */
#include "screens/admin/billings/billing_details/add_billing_payment_dialog.h"

#include <QLabel>
#include <QPointer>

#include "screens/admin/billings/billing_details/billing_details_controller.h"
#include "screens/admin/order_page/payment_rules.h"
#include "screens/admin/order_page/record_payment_dialog.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/forms/form_input.h"

namespace tavoro {

std::optional<QString> billingPaymentAmountError(const QString& text, double balanceDue) {
  return order_payment::validatePaymentAmount(text, balanceDue);
}

RecordPaymentDialog* AddBillingPaymentDialog::build(BillingDetailsController* controller) {
  auto* dialog = new RecordPaymentDialog(controller);
  // Notes start on one line and grow with their text.
  dialog->notesField()->setMaxLines(0);
  // Guarded, because the validator lives in the form and may be called after the controller is
  // gone; the balance then counts as 0.
  QPointer<BillingDetailsController> live{controller};
  dialog->amountField()->setValidator([live](const QString& text) {
    return billingPaymentAmountError(text, live ? live->balanceDue() : 0);
  });
  if (controller) {
    QPointer<QLabel> banner{dialog->balanceLabel()};
    QObject::connect(controller, &BillingDetailsController::invoiceChanged, dialog, [live, banner] {
      if (live && banner) banner->setText(FormatHelper::currency(live->balanceDue()));
    });
  }
  return dialog;
}

QCoro::Task<std::optional<bool>> AddBillingPaymentDialog::show(QWidget* context, BillingDetailsController* controller) {
  return ResponsiveFormModal::show<bool>(context, [controller] { return build(controller); });
}

}  // namespace tavoro
