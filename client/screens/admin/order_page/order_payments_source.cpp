/*
 * Maps an order payment to the row the Payments tab shows, and gives sources a default removal
 * that refuses.
 */
#include "screens/admin/order_page/order_payments_source.h"

namespace tavoro {

QCoro::Task<bool> OrderPaymentsSource::removePayment(Id) { co_return false; }

OrderPaymentRow orderPaymentRowOf(const OrderPayment& payment) {
  // Missing, empty and whitespace-only texts all become a dash; "  Ann " becomes "Ann".
  const auto orDash = [](const std::optional<QString>& text) {
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QStringLiteral("\u2014") : trimmed;
  };
  const QString reference = payment.referenceNumber.value_or(QString()).trimmed();
  return {payment.id,
          paymentCardOf(payment),
          paymentCardMethodText(payment.paymentMethod),
          reference.isEmpty() ? std::nullopt : std::optional<QString>(reference),
          orDash(payment.createdBy),
          orDash(payment.notes),
          payment.amount};
}

}  // namespace tavoro
