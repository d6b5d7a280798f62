#pragma once
// The supply variant page's "Details" tab, the shared `VariantInfoTab` configured for supplies: a
// "Details" card (name, supply, supply code, SKU, description, base unit, the status pill), a
// "Cost" card (the stock cost; not for cashiers) and a "Stock" card (availability, quantity,
// reserved, available); with desktop chrome the picture card too. Editors change the name, SKU,
// description and base unit in place, one key per PATCH; a save that did not go through keeps its
// editor open with the typed text. While the first read runs the placeholder's rows shimmer; a
// hidden tab builds when it shows.
#include <QWidget>

#include "screens/admin/variant_page/widgets/variant_info_tab.h"

namespace tavoro::supplies {

class ProductVariantDetailsController;

VariantInfoTab* createProductVariantInformationTab(ProductVariantDetailsController* controller,
                                                   QWidget* parent = nullptr);

}  // namespace tavoro::supplies
