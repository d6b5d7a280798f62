#pragma once
// The warranty rules shared by the counter's registration after a sale and the back office's
// warranties: the expiry date of a duration, the lenient readers of policy values, the day a
// sale's warranties start, which order lines can carry a warranty and the policy's shown name.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "shared/models/json_fwd.h"
#include "shared/models/order_models.h"

namespace tavoro {

// The last day covered by a warranty that starts on `start` and runs `count` units. The unit
// (none counts as "Day") is trimmed and lower-cased: one starting with "month" adds calendar
// months, one starting with "year" calendar years, keeping the start's day; a day past the end of
// the target month rolls over into the next (Jan 31 + 1 month in 2024 is Mar 2, Feb 29 + 1 year is
// Mar 1). Any other unit adds `count` days. Calendar dates, so no clock change shifts the result.
QDate warrantyAddDuration(QDate start, qint64 count, const std::optional<QString>& unit);

// The value's text trimmed; none for null or blank text.
std::optional<QString> warrantyParseString(const Json& value);
// An integer as it is; null gives none; anything else by an integer parse of its text form
// (" 12" and "12" give 12, "12.5" and 12.5 give none).
std::optional<qint64> warrantyParseInt(const Json& value);

// The day the sale's warranties start: the company's calendar date of the order's creation
// time, or of `now` when the order has none.
QDate orderWarrantyRegistrationDate(const Order& order, const QDateTime& now);

// The lines that can carry a warranty: neither deleted nor returned, in the order's line order.
std::vector<OrderItem> warrantyEligibleItems(const Order& order);

// The policy's name trimmed; "Policy" when missing or blank.
QString warrantyPolicyDisplayName(const std::optional<QString>& name);

}  // namespace tavoro
