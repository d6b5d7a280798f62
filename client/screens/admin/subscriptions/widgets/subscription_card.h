#pragma once
// The phone list's card of one member subscription, painted by the shared catalogue card (no
// widget per card): the auto-renew tile, the customer's name with the status pill after it, the
// plan's name below and "Expires <date>" in the primary colour at the bottom.
#include "shared/models/booking_models.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

class SubscriptionCard {
 public:
  // The customer's name as sent ("Unknown customer" only without a customer or a name).
  static QString title(const MemberSubscription& subscription);
  static CatalogListItemCardData data(const MemberSubscription& subscription);
};

}  // namespace tavoro
