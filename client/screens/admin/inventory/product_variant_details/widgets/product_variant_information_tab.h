// The inventory variant's "Details" tab, the shared `VariantInfoTab` over a
// `ProductVariantDetailsController`: a skeleton of the cards while the variant loads, the read's
// failure, "Variant not found" when none came, else the "Details" card (with the status pill),
// "Pricing" ("Wholesale" only with the store's wholesale prices, "Stock Cost" only with
// `canViewStockCost`) and "Stock" (quantities in base units). With `canManage` the name, codes and
// prices are edited in place, one key per PATCH through `patchField` (blank codes and optional
// prices are sent as null). With `showImageCard` (the page with desktop chrome) the picture card
// comes first. The variant page and the inventory sidebar both host it.
#pragma once

#include "screens/admin/variant_page/widgets/variant_info_tab.h"

namespace tavoro {

class ProductVariantDetailsController;

struct ProductVariantInformationTabOptions {
  bool canViewStockCost = false;
  bool canManage = false;
  bool showImageCard = false;
  // The tab scrolls its cards itself and pulls to refresh (the page); a host that scrolls the tab
  // as a whole (the sidebar) leaves it off.
  bool scrollable = false;
};

VariantInfoTab* createProductVariantInformationTab(ProductVariantDetailsController* controller,
                                                   ProductVariantInformationTabOptions options,
                                                   QWidget* parent = nullptr);

}  // namespace tavoro
