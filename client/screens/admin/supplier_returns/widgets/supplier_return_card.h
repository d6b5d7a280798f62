#pragma once
// The phone list's card of one supplier return, painted by the shared catalogue card (no widget
// per card): the common return card with "Receipt " before the goods receipt's reference. The
// whole card is one tap target, which opens the quick view.
#include "screens/admin/supplier_returns/supplier_return_models.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

class SupplierReturnCard {
 public:
  static CatalogListItemCardData data(const SupplierReturn& record);
};

}  // namespace tavoro
