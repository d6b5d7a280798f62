#pragma once
// How a member subscription's status reads in the list and on the subscription's page, and the
// texts both show for a subscription's customer and plan.
#include <QString>

#include <optional>

#include "app/config/status_palette.h"
#include "shared/models/booking_models.h"

namespace tavoro {

struct SubscriptionStatusInfo {
  QString label;
  StatusTone tone = StatusTone::neutral;

  // Trimmed; "Unknown" when empty, else the palette's label ("past_due" -> "Past Due"); the tone
  // follows the trimmed word (neutral for an empty or unlisted one).
  static SubscriptionStatusInfo fromRaw(const std::optional<QString>& raw);
};

// The customer's name trimmed; "Unknown customer" without a customer or with a blank name.
QString subscriptionCustomerName(const MemberSubscription& subscription);
// The plan's display name; "Unknown plan" without a plan.
QString subscriptionPlanName(const MemberSubscription& subscription);

}  // namespace tavoro
