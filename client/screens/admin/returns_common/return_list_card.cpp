/*
 * Turns a return's prepared texts and numbers into the data of one list card, leaving out the
 * parts that hold the blank marker.
 */
#include "screens/admin/returns_common/return_list_card.h"

#include <QStringList>

#include "screens/admin/returns_common/return_rules.h"

namespace tavoro {

CatalogListItemCardData returnListCardData(const ReturnListCardParts& parts) {
  CatalogListItemCardData card;
  card.title = parts.code;
  card.titleMaxLines = 1;
  card.titleChip = CatalogListItemCardChip{StatusPalette::formatLabel(parts.statusLabel), parts.statusTone};
  if (parts.partyName != kReturnBlank) card.subtitle = parts.partyName;
  QStringList line;
  // The marker is tested before the prefix is added, so a missing reference drops the prefix too:
  // "Order 15 · date · 2 items" becomes "date · 2 items".
  if (parts.sourceReference != kReturnBlank) line << parts.sourcePrefix + parts.sourceReference;
  line << parts.dateText << formatCustomerReturnItemCount(parts.itemCount);
  card.secondSubtitle = line.join(QStringLiteral(" \u00b7 "));
  card.amount = formatCustomerReturnAmount(parts.total);
  card.leadingIcon = AppIcon::assignmentReturn;
  return card;
}

}  // namespace tavoro
