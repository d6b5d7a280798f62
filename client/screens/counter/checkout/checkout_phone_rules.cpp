/*
 * Builds the phone checkout's row texts and decides when change shows and when the payment sheet
 * closes, from the arguments alone. The discount row falls back on discountMoney for a kind other
 * than percentage.
 */
#include "screens/counter/checkout/checkout_phone_rules.h"

#include <cmath>

#include "shared/helpers/checkout_rules.h"

namespace tavoro::checkout_phone {

QString money(double amount) { return QStringLiteral("₱") + checkout_rules::twoDecimals(amount); }

QString discountMoney(double amount) { return QStringLiteral("-₱") + checkout_rules::twoDecimals(amount); }

// Only the presence of selectedEmail is tested, so a blank address must arrive as none, the way
// CheckoutController::selectedCustomerEmail returns it.
RowTexts customerRow(bool hasPlanItems, const std::optional<Customer>& selected,
                     const std::optional<QString>& selectedEmail) {
  std::optional<QString> name;
  if (selected && selected->name && !selected->name->trimmed().isEmpty()) name = selected->name->trimmed();
  if (!hasPlanItems) return {QStringLiteral("Customer"), name.value_or(QStringLiteral("Walk-in")), std::nullopt};
  RowTexts row{QStringLiteral("Customer *"), name.value_or(QStringLiteral("Select customer")), std::nullopt};
  if (!selected) row.subtitle = QStringLiteral("Required for membership plans");
  else if (!selectedEmail) row.subtitle = QStringLiteral("No email on file — QR can be sent later");
  return row;
}

QString discountRowValue(const QString& kind, double value, double amount) {
  if (!(value > 0)) return QStringLiteral("None");
  if (kind == checkout_rules::kPercentage) {
    // The percentage is rounded for display only: 12.5 reads "13% off", while the amount in
    // brackets is the one passed in, not worked out again here.
    return QString::number(std::llround(value)) + QStringLiteral("% off (₱") + checkout_rules::twoDecimals(amount) +
           QStringLiteral(")");
  }
  return discountMoney(amount);
}

bool showsChange(bool isCredit, double amountPaid, double total) {
  // An exact payment counts too, so 500 paid on 500 returns true.
  return !isCredit && amountPaid > 0 && !(amountPaid < total);
}

bool closesPaymentSheet(const QString& code) {
  return code == checkout_rules::kCash || code == checkout_rules::kOther;
}

}  // namespace tavoro::checkout_phone
