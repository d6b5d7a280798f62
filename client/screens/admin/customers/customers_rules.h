#pragma once
// The customer register's pure rules: the years its report offers, and the reversal a customer's
// order still allows by its age and whether it was already reversed. Days are company calendar
// days (shared/helpers/order_rules.h).
#include <QList>
#include <QString>

#include "shared/models/customer_models.h"
#include "shared/models/order_models.h"

namespace tavoro {

// The first year any report covers; no year before it is offered.
inline constexpr int kCustomerReportFirstYear = 2026;

// The company's current year (TextHelper::companyNow) down to kCustomerReportFirstYear, newest
// first; just that first year while the company's year is earlier.
QList<int> customerReportYearOptions();

// "void" on the company day the order was created, "refund" from the next day through the 7th
// after it, "none" later, for an order dated after today, without a creation time or without an
// order. The status is not read.
QString customerOrderActionType(const Order* order);

// A member: the member flag ("is_member") is set or the customer holds an active subscription.
bool customerIsMember(const Customer& customer);

// False without an order; else whether its status, trimmed, reads "voided" or "refunded" in any
// letter case ("void" does not).
bool customerOrderIsVoidedOrRefunded(const Order* order);

}  // namespace tavoro
