/*
 * Turns one service into a plain card value: data() fills the card, calling subtitle() for the
 * grey line, and neither keeps state between calls.
 */
#include "screens/admin/services/widgets/service_card.h"

#include "app/config/colors_config.h"

namespace tavoro {

QString ServiceCard::subtitle(const Product& service) {
  QStringList parts;
  const QString code = service.code.value_or(QString()).trimmed();
  if (!code.isEmpty()) parts << code;
  const QString category = service.category ? service.category->name.value_or(QString()).trimmed() : QString();
  if (!category.isEmpty()) parts << category;
  if (!service.showInCounter) parts << QStringLiteral("Hidden from counter");
  // Blank parts were dropped before the join, so no stray separator appears: code "S1", no
  // category and showInCounter false give "S1 · Hidden from counter".
  return parts.join(QStringLiteral(" \u00b7 "));
}

CatalogListItemCardData ServiceCard::data(const Product& service, bool membershipFeatures) {
  CatalogListItemCardData card;
  card.title = service.name.value_or(QString()).trimmed();
  if (membershipFeatures && service.isMembership.value_or(false))
    card.leadingTitleChip = CatalogListItemCardChip{QStringLiteral("Member"), StatusTone::success};
  const ProductStatus status = ProductStatus::fromLabel(service.status);
  card.titleChip = CatalogListItemCardChip{status.label(), status.tone()};
  const QString line = subtitle(service);
  // An empty line leaves the card's subtitle unset instead of setting an empty string.
  if (!line.isEmpty()) card.subtitle = line;
  card.amount = service.getPriceRange();
  card.amountColor = ColorsConfig::dynamicPrimary();
  card.imageUrl = service.completeThumbnailUrl();
  // Reads the title, so it must stay after the trimmed name is stored.
  card.imageSeed = card.title;
  card.leadingIcon = AppIcon::inventory2;
  return card;
}

}  // namespace tavoro
