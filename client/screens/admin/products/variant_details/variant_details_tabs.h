#pragma once
// The variant page's tab views by tab. Details is `VariantDetailsInfoTab`; Units and Ingredients
// are plain placeholders until their tab widgets land. Each view takes the page's controller and
// reads everything else (rights, layout) itself.
#include <QWidget>

#include "screens/admin/products/variant_details/variant_details_controller.h"

namespace tavoro {

QWidget* createVariantDetailsTab(VariantDetailsTab tab, VariantDetailsController* controller,
                                 QWidget* parent = nullptr);

// The dialogs the page's add buttons open. Until the Units and Ingredients tabs land these answer
// none (nothing is added).
VariantDetailsController::UnitConversionPicker variantUnitConversionPicker();
VariantDetailsController::IngredientPicker variantIngredientPicker();

}  // namespace tavoro
