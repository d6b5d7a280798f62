/*
 * Turns the text typed into the discount form and an order's stored figures into labels, preview
 * amounts, error texts and the value to send. No function keeps state beyond a fixed list of
 * reasons. The preview and the validation both go through computedDiscount, so the amount shown is
 * the amount checked against the maximum.
 */
#include "screens/admin/orders/order_details/order_payment_rules.h"

#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/format_helper.h"

#include <algorithm>
#include <cmath>

namespace tavoro::order_payment {

QString discountKindLabel(DiscountKind kind) {
  return kind == DiscountKind::percentage ? QStringLiteral("Percentage") : QStringLiteral("Fixed amount");
}

QString discountKindWord(DiscountKind kind) {
  return kind == DiscountKind::percentage ? checkout_rules::kPercentage : checkout_rules::kFixed;
}

// Built on the first call and returned by reference, so the lookups below walk one shared list.
const QList<DiscountReason>& discountReasons() {
  static const QList<DiscountReason> reasons{
      {kManualReason, QStringLiteral("Manual")},
      {QStringLiteral("Senior"), QStringLiteral("Senior citizen")},
      {QStringLiteral("Student"), QStringLiteral("Student")},
      {QStringLiteral("Military"), QStringLiteral("Military")},
      {QStringLiteral("Loyalty"), QStringLiteral("Loyalty")},
      {QStringLiteral("Promotion"), QStringLiteral("Promotion")},
      {QStringLiteral("Coupon"), QStringLiteral("Coupon")},
  };
  return reasons;
}

QString discountReasonLabel(const QString& value) {
  for (const DiscountReason& reason : discountReasons())
    if (reason.value == value) return reason.label;
  return value;
}

QString reasonForSource(const std::optional<QString>& source) {
  if (source) {
    for (const DiscountReason& reason : discountReasons())
      if (reason.value == *source) return reason.value;
  }
  return kManualReason;
}

// A fraction is kept in full: "12.50" does not end in ".00", so it stays as it is.
QString trimZeros(double value) {
  const QString text = checkout_rules::twoDecimals(value);
  return text.endsWith(QLatin1String(".00")) ? text.chopped(3) : text;
}

double computedDiscount(DiscountKind kind, const QString& valueText, double subTotal) {
  const double value = parseNumber(valueText).value_or(0);
  // Written as a negated test so that NaN, which fails every comparison, also gives 0.
  if (!(value > 0)) return 0;
  // 15 percent of 80 is 80 * 15 / 100 = 12; a fixed 15 stays 15 whatever the sub-total.
  const double raw = kind == DiscountKind::percentage ? subTotal * value / 100.0 : value;
  return checkout_rules::roundToCents(raw);
}

double newTotal(double subTotal, double discount, double tax, double shippingFee) {
  return std::max(0.0, subTotal - discount + tax + shippingFee);
}

std::optional<QString> validateDiscountValue(const QString& text, DiscountKind kind, double subTotal,
                                             double maxDiscount) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Enter a discount, or 0 to remove it");
  const std::optional<double> value = parseNumber(text);
  if (!value || *value < 0) return QStringLiteral("Enter a number that is 0 or more");
  if (kind == DiscountKind::percentage && *value > 100) return QStringLiteral("A percentage cannot be more than 100%");
  // Compared in cents, so that floating-point noise does not refuse a discount equal to the
  // maximum.
  if (cents(computedDiscount(kind, text, subTotal)) > cents(maxDiscount))
    return QStringLiteral("The most you can take off is ") + FormatHelper::currency(maxDiscount);
  return std::nullopt;
}

double discountValueToSend(DiscountKind kind, double entered) {
  const double value = kind == DiscountKind::fixed ? checkout_rules::roundToCents(entered) : entered;
  // Minus zero equals 0, so it passes the "below 0" check and can arrive here.
  return value == 0 ? 0.0 : value;  // never "-0"
}

DiscountStart discountStart(const Order& order) {
  DiscountStart start;
  const double rate = order.discountRate.value_or(0);
  const double discount = order.discount.value_or(0);
  // The rate wins when both are set: rate 10 with discount 5 opens as "10" percent, not as 5 taken
  // off.
  if (rate > 0) {
    start.kind = DiscountKind::percentage;
    start.valueText = trimZeros(rate);
  } else if (discount > 0) {
    start.kind = DiscountKind::fixed;
    start.valueText = trimZeros(discount);
  }
  start.reason = reasonForSource(order.discountSource);
  // Looks at the amount alone, so a rate without an amount fills the field but does not count as
  // an existing discount.
  start.hasDiscount = discount > 0;
  return start;
}

}  // namespace tavoro::order_payment
