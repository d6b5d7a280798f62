/*
 * Turns a plan into the data of a phone list card, leaving out the meta line and the subscriber
 * count when there is nothing to show.
 */
#include "screens/admin/plans/widgets/plan_card.h"

#include "app/config/colors_config.h"

namespace tavoro {

QString PlanCard::metaLine(const MembershipPlan& plan) {
  QStringList parts;
  const QString code = plan.code.value_or(QString()).trimmed();
  if (!code.isEmpty()) parts << code;
  const QString billing = plan.billingLabel();
  if (!billing.isEmpty()) parts << billing;
  // Only itemCount is read, never the loaded items, so a plan without a count gets no benefits
  // part; a count of 3 adds "3 benefits".
  if (plan.itemCount.value_or(0) > 0) parts << QString::number(*plan.itemCount) + QStringLiteral(" benefits");
  return parts.join(QStringLiteral(" \u00b7 "));
}

CatalogListItemCardChip PlanCard::_statusChip(const MembershipPlan& plan) {
  const MembershipPlanStatus status = MembershipPlanStatus::fromLabel(plan.status);
  return CatalogListItemCardChip{status.label(), status.tone()};
}

CatalogListItemCardData PlanCard::data(const MembershipPlan& plan) {
  CatalogListItemCardData card;
  card.title = plan.displayName();
  const QString meta = metaLine(plan);
  if (!meta.isEmpty()) card.subtitle = meta;
  card.amount = plan.priceLabel();
  card.amountColor = ColorsConfig::dynamicPrimary();
  if (plan.activeSubscribers.value_or(0) > 0)
    card.meta = QString::number(*plan.activeSubscribers) + QStringLiteral(" subscribers");
  card.titleChip = _statusChip(plan);
  card.imageUrl = plan.completeThumbnailUrl();
  // The title must be set before this line, because the seed is copied from it.
  card.imageSeed = card.title;
  card.leadingIcon = AppIcon::inventory2;
  return card;
}

}  // namespace tavoro
