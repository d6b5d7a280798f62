/*
 * Works out warranty dates, reads loosely typed policy values and selects the order lines
 * concerned. Month and year durations share one month count, while other units add days directly.
 */
#include "shared/helpers/warranty_rules.h"

#include "shared/helpers/text_helper.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// The first of the month `monthsAhead` months after (year, month), floor-divided across years.
QDate warrantyFirstOfMonth(int year, int month, qint64 monthsAhead) {
  // Months are counted from zero so that year ends need no special case: January 2024 plus 1 is
  // 24288 + 0 + 1 = 24289, which splits into 2024 and 1, February.
  const qint64 total = qint64(year) * 12 + (month - 1) + monthsAhead;
  qint64 y = total / 12;
  qint64 m = total % 12;
  // C++ division truncates toward zero, so a negative total leaves a negative remainder; this
  // moves it into 0–11 and takes the year back by one.
  if (m < 0) {
    m += 12;
    y -= 1;
  }
  return QDate(int(y), int(m) + 1, 1);
}

}  // namespace

QDate warrantyAddDuration(QDate start, qint64 count, const std::optional<QString>& unit) {
  if (!start.isValid()) return start;
  const QString word = unit.value_or(QStringLiteral("Day")).trimmed().toLower();
  if (word.startsWith(QLatin1String("month"))) {
    // Days are added to the first of the month because February 31 is no valid QDate, whereas
    // February 1, 2024 plus 30 days is March 2.
    return warrantyFirstOfMonth(start.year(), start.month(), count).addDays(start.day() - 1);
  }
  if (word.startsWith(QLatin1String("year"))) {
    return warrantyFirstOfMonth(start.year(), start.month(), count * 12).addDays(start.day() - 1);
  }
  return start.addDays(count);
}

std::optional<QString> warrantyParseString(const Json& value) {
  if (value.is_null()) return std::nullopt;
  const QString text = textForm(value).trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

std::optional<qint64> warrantyParseInt(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_number_integer()) {
    // An unsigned value above this limit does not fit in qint64 and would change its value when
    // converted.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX)) return std::nullopt;
    return value.get<qint64>();
  }
  return integerParse(textForm(value));
}

QDate orderWarrantyRegistrationDate(const Order& order, const QDateTime& now) {
  // At +08:00, a sale created at 20:00 UTC on March 1 starts its warranties on March 2.
  return TextHelper::toCompanyTime(order.createdAt.value_or(now)).date();
}

std::vector<OrderItem> warrantyEligibleItems(const Order& order) {
  std::vector<OrderItem> lines;
  if (!order.items) return lines;
  for (const OrderItem& line : *order.items) {
    if (!line.isDeleted && !line.isReturned) lines.push_back(line);
  }
  return lines;
}

QString warrantyPolicyDisplayName(const std::optional<QString>& name) {
  const QString text = name.value_or(QString()).trimmed();
  return text.isEmpty() ? QStringLiteral("Policy") : text;
}

}  // namespace tavoro
