// The payment form's rules without state: reading an entered number, the amount's and the
// reference's checks. A payment is checked as entered against the balance with half a cent of
// slack and sent taken to cents (`checkout_rules::paymentToSend`), so the server never gets more
// than the balance or a float artefact.
#pragma once

#include <QString>

#include <optional>

namespace tavoro::order_payment {

// The trimmed text as a finite number (C locale, no grouping), or none.
std::optional<double> parseNumber(const QString& text);
// The amount in whole cents (rounded half away from zero).
qint64 cents(double value);

inline const QString kAmountAboveZero = QStringLiteral("Enter an amount greater than 0");
inline const QString kPaymentMethodRequired = QStringLiteral("Payment method is required");
inline const QString kAmountAboveBalance = QStringLiteral("Cannot exceed the balance due of ");

// The balance due with two decimals when it is above 0, else empty.
QString initialAmountText(double balanceDue);
// The amount sent for the text against the balance (`checkout_rules::paymentToSend`: taken to
// cents, the balance for an amount within half a cent over it); none when the text is no number
// or the amount is not above 0 once taken to cents.
std::optional<double> paymentAmount(const QString& text, double balanceDue);
// "Enter an amount greater than 0" when `paymentAmount` gives none; "Cannot exceed the balance due
// of " + the balance as currency when the amount as entered goes beyond a balance above 0 by more
// than half a cent (100.005 against 100 passes, 100.006 does not); none when valid.
std::optional<QString> validatePaymentAmount(const QString& text, double balanceDue);
// What a page's controller records for an amount as entered against the balance of the moment
// (which may have dropped since the form opened): the amount to send (`paymentAmount`'s), or none
// with `validatePaymentAmount`'s message, which the controller shows instead of sending.
struct PaymentToRecord {
  std::optional<double> amount;
  QString refusal;
};
PaymentToRecord paymentToRecord(double entered, double balanceDue);
// "Reference number is required for " + the method's label ("this method" without one) when the
// method requires one and the trimmed text is empty; none otherwise.
std::optional<QString> validateReference(const QString& text, bool required, const QString& methodLabel);

}  // namespace tavoro::order_payment
