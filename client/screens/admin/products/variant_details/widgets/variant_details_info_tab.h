#pragma once
// The product variant page's "Details" tab, the shared `VariantInfoTab` configured for products:
// a "Details" card (name, SKU, bar code, description, base unit and one option row per active
// variant type, the status chip), a "Pricing" card (price, installment, wholesale with the store's
// setting, the read-only cost) and the timestamps; with desktop chrome the picture card (280 px,
// with its delete button). Admins and managers edit every field but the cost in place, one key per
// PATCH; while the variant loads a sample card shimmers.
#include <QWidget>

#include "screens/admin/variant_page/widgets/variant_info_tab.h"
#include "shared/models/catalog_models.h"

namespace tavoro {

class VariantDetailsController;

VariantInfoTab* createVariantDetailsInfoTab(VariantDetailsController* controller, QWidget* parent = nullptr);

}  // namespace tavoro
