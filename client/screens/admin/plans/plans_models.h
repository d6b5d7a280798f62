#pragma once
// The plan vocabulary the plan screens share: the linkable service products, the billing
// interval and session-limit choices with their labels, and the length that goes with an
// interval. The plans themselves are `MembershipPlan` (shared/models/booking_models.h).
#include <QString>
#include <QStringList>

#include <optional>

#include "shared/models/json.h"

namespace tavoro {

// A service product a plan can be linked to; values kept in their text form.
struct ServiceProductOption {
  QString id;  // empty when missing or null
  std::optional<QString> name;
  std::optional<QString> code;
  std::optional<QString> variantName;

  static ServiceProductOption fromJson(const Json& json);
  // The name as stored, " — " + the trimmed variant name when there is one, then " (" + the
  // trimmed code + ")" when there is one: "Yoga — Morning (SV-01)".
  QString displayLabel() const;
};

// "monthly", "yearly", "weekly", "one_time", in the order the forms offer them.
QStringList billingIntervalOptions();
// weekly 7, monthly 30, yearly 365; one_time and anything else none (open-ended).
std::optional<qint64> billingIntervalDurationDays(const QString& interval);
// "unlimited", "limited".
QStringList sessionLimitOptions();
// Each "_"-separated piece with its first character upper-cased, joined by spaces: "One Time".
QString formatBillingInterval(const QString& value);
// "Limited" for exactly "limited", else "Unlimited".
QString formatSessionLimit(const QString& value);

}  // namespace tavoro
