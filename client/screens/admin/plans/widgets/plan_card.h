#pragma once
// The phone list's card of one plan, painted by the list's delegate: the plan picture (initials of
// the display name and the inventory placeholder without one), the display name ("Unnamed plan"
// when blank) with the status chip, the meta line (code · billing · "N benefits"), the price in
// the primary colour and "N subscribers" at the right end when there are any.
#include "shared/models/booking_models.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

class PlanCard {
 public:
  static CatalogListItemCardData data(const MembershipPlan& plan);
  // The trimmed code (when not blank), the billing label and "N benefits" (item count above 0),
  // joined with " · ".
  static QString metaLine(const MembershipPlan& plan);
  // The status of the plan's label (blank or missing reads Inactive) in its tone.
  static CatalogListItemCardChip _statusChip(const MembershipPlan& plan);
};

}  // namespace tavoro
