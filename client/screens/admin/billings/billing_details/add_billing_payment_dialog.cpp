#include "screens/admin/billings/billing_details/add_billing_payment_dialog.h"

#include <QLabel>
#include <QPointer>

#include "screens/admin/billings/billing_details/billing_details_controller.h"
#include "screens/admin/order_page/record_payment_dialog.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/forms/form_input.h"

namespace tavoro {

std::optional<QString> billingPaymentAmountError(const QString& text, double balanceDue) {
  bool ok = false;
  const QString trimmed = text.trimmed();
  const double entered = trimmed.toDouble(&ok);
  if (trimmed.isEmpty() || !ok || !checkout_rules::paymentToSend(entered, balanceDue))
    return QStringLiteral("Enter an amount greater than 0");
  // The amount as entered against the balance, half a cent of slack: never each side rounded.
  if (balanceDue > 0 && checkout_rules::beyondByMoreThanHalfCent(entered, balanceDue))
    return QStringLiteral("Cannot exceed the balance due of ") + FormatHelper::currency(balanceDue);
  return std::nullopt;
}

RecordPaymentDialog* AddBillingPaymentDialog::build(BillingDetailsController* controller) {
  auto* dialog = new RecordPaymentDialog(controller);
  // Notes start on one line and grow with their text.
  dialog->notesField()->setMaxLines(0);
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
