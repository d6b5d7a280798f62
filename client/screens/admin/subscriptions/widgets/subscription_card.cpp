/*
 * Maps one subscription to the plain data the shared catalogue card paints, holding no state, so
 * the result depends on the subscription and the current colours.
 */
#include "screens/admin/subscriptions/widgets/subscription_card.h"

#include "app/config/colors_config.h"
#include "screens/admin/subscriptions/subscriptions_models.h"
#include "shared/helpers/format_helper.h"

namespace tavoro {

QString SubscriptionCard::title(const MemberSubscription& subscription) {
  // Tests only that a name is present: a name of "" is returned as it is and does not become
  // "Unknown customer".
  if (!subscription.customer || !subscription.customer->name) return QStringLiteral("Unknown customer");
  return *subscription.customer->name;
}

CatalogListItemCardData SubscriptionCard::data(const MemberSubscription& subscription) {
  CatalogListItemCardData card;
  card.title = title(subscription);
  card.titleMaxLines = 1;
  // One lookup gives both label and tone, so the pill's text and colour stay matched.
  const SubscriptionStatusInfo status = SubscriptionStatusInfo::fromRaw(subscription.status);
  card.titleChip = CatalogListItemCardChip{status.label, status.tone};
  card.subtitle = subscriptionPlanName(subscription);
  card.amount = QStringLiteral("Expires ") + FormatHelper::dateMedium(subscription.expiresAt);
  card.leadingIcon = AppIcon::autorenew;
  card.amountColor = ColorsConfig::dynamicPrimary();
  return card;
}

}  // namespace tavoro
