// What the desktop checkout shows, without state: its money texts ("PHP " and two decimals, no
// grouping), the customer picker's labels, hint and refusal, and which payment row the totals
// bar ends with.
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "shared/models/customer_models.h"
#include "shared/models/store_settings_models.h"

namespace tavoro::checkout_desktop {

inline const QString kEmailRequiredForPlans =
    QStringLiteral("Customer email is required so we can send the membership QR code.");
inline const QString kRequiredForPlans = QStringLiteral("Required for membership plans");
inline const QString kNoEmailOnFile =
    QStringLiteral("No email on file — the QR code can be sent later from their record.");
inline const QString kPosDisabled =
    QStringLiteral("POS transactions are disabled for this branch. Contact your administrator.");

// "PHP 1250.50".
QString money(double amount);
// "- PHP 24.80".
QString discountMoney(double amount);

// The trimmed name, else the trimmed e-mail, else the trimmed phone, else "Customer".
QString customerLabel(const Customer& customer);
// The trimmed e-mail when not empty.
std::optional<QString> customerEmail(const std::optional<Customer>& customer);
// The one hint under the picker: with plan lines, "Required for membership plans" without a
// customer, or the no-e-mail note for a selected customer without one; none otherwise.
std::optional<QString> customerHint(bool hasPlanLines, const std::optional<Customer>& selected);
// A pick is refused when plan lines are in the cart and the picked customer has no e-mail.
bool refusesCustomerPick(bool hasPlanLines, const std::optional<Customer>& picked);

// The label of the listed method with this code, else the code itself.
QString paymentMethodLabel(const QList<StorePaymentMethod>& methods, const QString& code);

// The totals bar's row under the total: "Unpaid (Credit)" on credit, else "Change" when an amount
// above 0 is paid that is not below the total, else none.
enum class TotalsPaymentRow { none, unpaidCredit, change };
TotalsPaymentRow totalsPaymentRow(bool isCredit, double amountPaid, double total);

}  // namespace tavoro::checkout_desktop
