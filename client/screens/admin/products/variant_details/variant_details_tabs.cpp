#include "screens/admin/products/variant_details/variant_details_tabs.h"

#include "screens/admin/products/variant_details/widgets/add_ingredient_dialog.h"
#include "screens/admin/products/variant_details/widgets/add_variant_unit_conversion_dialog.h"
#include "screens/admin/products/variant_details/widgets/variant_details_info_tab.h"
#include "screens/admin/products/variant_details/widgets/variant_ingredients_tab.h"
#include "screens/admin/products/variant_details/widgets/variant_unit_conversions_tab.h"

namespace tavoro {

QWidget* createVariantDetailsTab(VariantDetailsTab tab, VariantDetailsController* controller, QWidget* parent) {
  switch (tab) {
    case VariantDetailsTab::details:
      return new VariantDetailsInfoTab(controller, parent);
    case VariantDetailsTab::unitConversions:
      return new VariantUnitConversionsTab(controller, parent);
    case VariantDetailsTab::ingredients:
      return new VariantIngredientsTab(controller, parent);
  }
  return new QWidget(parent);
}

VariantDetailsController::UnitConversionPicker variantUnitConversionPicker() {
  return &AddVariantUnitConversionDialog::show;
}

VariantDetailsController::IngredientPicker variantIngredientPicker() { return &AddIngredientDialog::show; }

}  // namespace tavoro
