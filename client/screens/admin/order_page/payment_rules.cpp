/*
 * Turns typed text into a payment amount or a refusal to show. `parseNumber` reads the text,
 * `paymentToRecord` weighs it against the balance, and `validatePaymentAmount` passes on just the
 * refusal.
 */
#include "screens/admin/order_page/payment_rules.h"

#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/format_helper.h"

#include <cmath>

namespace tavoro::order_payment {

std::optional<double> parseNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = trimmed.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Rounds instead of truncating: 19.99 * 100 is slightly below 1999 in binary and would otherwise
// lose a cent.
qint64 cents(double value) { return std::llround(value * 100.0); }

QString initialAmountText(double balanceDue) {
  return balanceDue > 0 ? checkout_rules::twoDecimals(balanceDue) : QString();
}

std::optional<double> paymentAmount(const QString& text, double balanceDue) {
  const std::optional<double> entered = parseNumber(text);
  if (!entered) return std::nullopt;
  return checkout_rules::paymentToSend(*entered, balanceDue);
}

PaymentToRecord paymentToRecord(double entered, double balanceDue) {
  const std::optional<double> sent = checkout_rules::paymentToSend(entered, balanceDue);
  if (!sent) return {std::nullopt, kAmountAboveZero};
  // The upper limit applies only while something is due.
  if (balanceDue > 0 && checkout_rules::beyondByMoreThanHalfCent(entered, balanceDue))
    return {std::nullopt, kAmountAboveBalance + FormatHelper::currency(balanceDue)};
  return {sent, QString()};
}

std::optional<QString> validatePaymentAmount(const QString& text, double balanceDue) {
  const std::optional<double> entered = parseNumber(text);
  if (!entered) return kAmountAboveZero;
  const PaymentToRecord payment = paymentToRecord(*entered, balanceDue);
  // An empty result means the text is valid, as form validators expect; the amount itself is
  // dropped.
  return payment.amount ? std::nullopt : std::optional<QString>(payment.refusal);
}

std::optional<QString> validateReference(const QString& text, bool required, const QString& methodLabel) {
  // A blank reference passes unless the method requires one.
  if (!required || !text.trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("Reference number is required for ") +
         (methodLabel.isEmpty() ? QStringLiteral("this method") : methodLabel);
}

}  // namespace tavoro::order_payment
