#pragma once
// The variant page's tab views by tab: the shared `VariantInfoTab` and `VariantUnitsTab` and
// `VariantIngredientsTab`. Each view takes the page's controller and reads everything else
// (rights, layout) itself.
#include <QWidget>

#include "screens/admin/products/variant_details/variant_details_controller.h"
#include "screens/admin/variant_page/widgets/variant_units_tab.h"

namespace tavoro {

QWidget* createVariantDetailsTab(VariantDetailsTab tab, VariantDetailsController* controller,
                                 QWidget* parent = nullptr);

// The Units tab over the page's controller: "Add Unit Conversion", no default unit, the bin on
// phones.
VariantUnitsTab* createVariantUnitsTab(VariantDetailsController* controller, QWidget* parent = nullptr);

// The dialogs the page's add buttons open: `AddVariantUnitConversionDialog::show` and
// `AddIngredientDialog::show`.
VariantDetailsController::UnitConversionPicker variantUnitConversionPicker();
VariantDetailsController::IngredientPicker variantIngredientPicker();

}  // namespace tavoro
