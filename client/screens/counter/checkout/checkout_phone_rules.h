// The phone checkout's texts and decisions without state: its money ("₱" and two decimals), the
// customer and discount rows of its settings card, when the bottom bar shows the change, and
// which payment methods close the payment sheet at once.
#pragma once

#include <QString>

#include <optional>

#include "shared/models/customer_models.h"

namespace tavoro::checkout_phone {

// "₱" and exactly two decimals, no grouping ("₱1250.50").
QString money(double amount);
// A discount amount: "-₱" and two decimals.
QString discountMoney(double amount);

struct RowTexts {
  QString label;
  QString value;
  std::optional<QString> subtitle;
};

// The customer row. Without plan lines: "Customer", the name or "Walk-in". With plan lines:
// "Customer *", the name or "Select customer", and "Required for membership plans" while none is
// chosen or "No email on file — QR can be sent later" for a chosen customer without e-mail. A
// customer without a (trimmed) name shows as none in the value.
RowTexts customerRow(bool hasPlanItems, const std::optional<Customer>& selected,
                     const std::optional<QString>& selectedEmail);
// The discount row's value: "12% off (₱24.80)" for a Percentage (the value rounded to a whole
// number), "-₱50.00" for a Fixed discount, "None" when the value is not above 0.
QString discountRowValue(const QString& kind, double value, double amount);
// The bottom bar's "Change" line: off credit, with an amount above 0 that is not below the total.
bool showsChange(bool isCredit, double amountPaid, double total);
// Tapping "Cash" or "Other" closes the payment sheet; any other method keeps it open.
bool closesPaymentSheet(const QString& code);

}  // namespace tavoro::checkout_phone
