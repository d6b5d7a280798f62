#include "screens/admin/subscriptions/subscriptions_models.h"

namespace tavoro {

SubscriptionStatusInfo SubscriptionStatusInfo::fromRaw(const std::optional<QString>& raw) {
  const QString trimmed = raw ? raw->trimmed() : QString();
  SubscriptionStatusInfo info;
  info.label = trimmed.isEmpty() ? QStringLiteral("Unknown") : StatusPalette::formatLabel(trimmed);
  info.tone = StatusPalette::fromLabel(trimmed);
  return info;
}

QString subscriptionCustomerName(const MemberSubscription& subscription) {
  const QString name = subscription.customer && subscription.customer->name ? subscription.customer->name->trimmed()
                                                                            : QString();
  return name.isEmpty() ? QStringLiteral("Unknown customer") : name;
}

QString subscriptionPlanName(const MemberSubscription& subscription) {
  return subscription.plan ? subscription.plan->displayName() : QStringLiteral("Unknown plan");
}

}  // namespace tavoro
