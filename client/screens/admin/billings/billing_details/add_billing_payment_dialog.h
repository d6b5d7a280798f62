#pragma once
// The add-payment form of an invoice: the orders' shared payment form over the page's
// `BillingDetailsController` ("Add Payment", "Record Payment", the balance banner, amount, method,
// reference and notes; the store's methods after the first frame; the amount taken to cents as it
// is sent; the notes one line at first, growing with their text).
// The balance is the controller's of the moment: the banner follows the invoice while the form is
// open, and the amount as entered is checked against the balance of the moment it is checked,
// with half a cent of slack.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class BillingDetailsController;
class RecordPaymentDialog;

// The payment form's own amount rule (`order_payment::validatePaymentAmount`) against the balance
// given, which the invoice's form reads anew at each check: "Enter an amount greater than 0" for
// no number or an amount (taken to cents) not above 0;
// "Cannot exceed the balance due of " + the balance as currency when the amount goes beyond a
// balance above 0 by more than half a cent; none when valid.
std::optional<QString> billingPaymentAmountError(const QString& text, double balanceDue);

class AddBillingPaymentDialog {
 public:
  // The shared form, bound to the controller's live balance.
  static RecordPaymentDialog* build(BillingDetailsController* controller);
  // True once a payment was recorded; none when the form was closed without one.
  static QCoro::Task<std::optional<bool>> show(QWidget* context, BillingDetailsController* controller);
};

}  // namespace tavoro
