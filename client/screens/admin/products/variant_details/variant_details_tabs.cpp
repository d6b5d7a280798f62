/*
 * Maps each tab of the variant page to its view and supplies the dialogs behind the add actions.
 * The Units tab is a shared widget, so it is adapted here through a source of controller getters
 * and actions plus a set of display options.
 */
#include "screens/admin/products/variant_details/variant_details_tabs.h"

#include "screens/admin/products/variant_details/widgets/add_ingredient_dialog.h"
#include "screens/admin/products/variant_details/widgets/add_variant_unit_conversion_dialog.h"
#include "screens/admin/products/variant_details/widgets/variant_details_info_tab.h"
#include "screens/admin/products/variant_details/widgets/variant_ingredients_tab.h"
#include "screens/admin/variant_page/widgets/variant_details_tab_parts.h"

namespace tavoro {

QWidget* createVariantDetailsTab(VariantDetailsTab tab, VariantDetailsController* controller, QWidget* parent) {
  switch (tab) {
    case VariantDetailsTab::details:
      return createVariantDetailsInfoTab(controller, parent);
    case VariantDetailsTab::units:
      return createVariantUnitsTab(controller, parent);
    case VariantDetailsTab::ingredients:
      return new VariantIngredientsTab(controller, parent);
    // An unhandled tab value gets an empty widget, so the caller never receives null.
    default:
      break;
  }
  return new QWidget(parent);
}

// The source's callbacks keep the raw controller pointer, so the tab must be destroyed before the
// controller; the page's destructor keeps that order by deleting its frame first.
VariantUnitsTab* createVariantUnitsTab(VariantDetailsController* controller, QWidget* parent) {
  using C = VariantDetailsController;
  auto source = VariantUnitsSource::of(controller, &C::variantUnits, &C::isLoadingUnits,
                                       &C::unitsError, &C::isUpdatingUnits);
  source.canManage = &variantTabCanManage;
  // Passing true forces a new read even though the tab has already been loaded.
  source.reload = [controller] { return controller->loadUnitConversions(true); };
  source.add = [controller](QPointer<QWidget> context) {
    // The same picker serves the page's floating button, so both ways of adding open one dialog.
    return controller->pickAndAddUnitConversion(context, variantUnitConversionPicker());
  };
  source.remove = [controller](Id id) { return controller->deleteUnitConversion(id); };
  VariantUnitsTabOptions options;
  options.name = QStringLiteral("variant_units_tab");
  options.addText = QStringLiteral("Add Unit Conversion");
  options.addWidth = 200;
  options.noQuantity = QStringLiteral("-");
  options.phoneStretches = {3, 3, 2};
  options.phoneAction = VariantUnitsPhoneAction::deleteButton;
  options.dangerDelete = false;
  return new VariantUnitsTab(std::move(source), std::move(options), parent);
}

VariantDetailsController::UnitConversionPicker variantUnitConversionPicker() {
  return &AddVariantUnitConversionDialog::show;
}

VariantDetailsController::IngredientPicker variantIngredientPicker() { return &AddIngredientDialog::show; }

}  // namespace tavoro
