#pragma once
// The phone list's card of one customer return, painted by the shared catalogue card (no widget
// per card): the common return card with "Order " before the order's reference, and beside the
// total the refund as money followed by " · " and the trimmed refund method when there is one.
// The whole card is one tap target, which opens the quick view.
#include "screens/admin/customer_returns/customer_return_models.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

class CustomerReturnCard {
 public:
  static CatalogListItemCardData data(const CustomerReturn& record);
  // The refund as money, then " · " and the trimmed method when it is not blank.
  static QString refundText(const CustomerReturn& record);
};

}  // namespace tavoro
