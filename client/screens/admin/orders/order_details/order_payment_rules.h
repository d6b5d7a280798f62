// The discount form's rules without state: the discount kinds and reasons, the discount preview's
// figures and the discount value's checks; a percentage is sent as entered. The payment form's
// rules, which it reads numbers with, are the order page's (payment_rules.h).
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "screens/admin/order_page/payment_rules.h"
#include "shared/models/order_models.h"

namespace tavoro::order_payment {

enum class DiscountKind { percentage, fixed };

inline const QList<DiscountKind> kDiscountKinds{DiscountKind::percentage, DiscountKind::fixed};
// "Percentage" / "Fixed amount".
QString discountKindLabel(DiscountKind kind);
// What "discount_type" carries: the checkout's words ("Percentage" / "Fixed").
QString discountKindWord(DiscountKind kind);

struct DiscountReason {
  QString value;  // sent as "discount_source"
  QString label;
};
inline const QString kManualReason = QStringLiteral("Manual");
// The seven reasons, in the order they are offered.
const QList<DiscountReason>& discountReasons();
// The label of a reason value; the value itself when it is not one of the seven.
QString discountReasonLabel(const QString& value);
// The reason whose value equals the source exactly (case counts), else "Manual".
QString reasonForSource(const std::optional<QString>& source);

// Two decimals, without a trailing ".00" (10 → "10", 12.5 → "12.50").
QString trimZeros(double value);

// The money taken off: 0 for no number or a value not above 0; a percentage of the sub-total or
// the amount itself, rounded to cents.
double computedDiscount(DiscountKind kind, const QString& valueText, double subTotal);
// sub-total − discount + tax + shipping, never below 0.
double newTotal(double subTotal, double discount, double tax, double shippingFee);

// In this order: "Enter a discount, or 0 to remove it" (blank); "Enter a number that is 0 or more"
// (no number, or below 0); "A percentage cannot be more than 100%"; "The most you can take off is "
// + the most as currency (the computed discount above it by a cent or more); none when valid.
std::optional<QString> validateDiscountValue(const QString& text, DiscountKind kind, double subTotal,
                                             double maxDiscount);
// The value sent for an entered number: a fixed amount rounded to cents, a percentage as entered.
double discountValueToSend(DiscountKind kind, double entered);

// How the discount form opens for an order: a rate above 0 as a percentage, else a discount above
// 0 as a fixed amount (each without trailing ".00"), else an empty percentage; the order's reason.
struct DiscountStart {
  DiscountKind kind = DiscountKind::percentage;
  QString valueText;
  QString reason = kManualReason;
  bool hasDiscount = false;  // the order's "discount" is above 0: "Edit Discount"
};
DiscountStart discountStart(const Order& order);

}  // namespace tavoro::order_payment
