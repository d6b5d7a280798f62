// The variant page's add dialogs: attaching a unit conversion, and adding an ingredient with a
// supply picked (its own units offered) and a quantity typed.
#include "../gallery.h"

#include "screens/admin/products/variant_details/widgets/add_ingredient_dialog.h"
#include "screens/admin/products/variant_details/widgets/add_variant_unit_conversion_dialog.h"
#include "shared/models/json.h"
#include "widgets/shared/forms/form_input.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro::gallery {
namespace {

// Opens the variant page's two add dialogs over a plain backdrop page. Each section pairs the
// shared backdrop with a callback that opens one dialog; the ingredient callback then fills its
// dialog in a later event loop pass.
QWidget* galleryVariantDialogBackdrop(const Context&) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->addWidget(new QLabel(QStringLiteral("Variant page"), page));
  column->addStretch(1);
  return page;
}

void openGalleryVariantUnitConversionDialog(QWidget* page, const Context&) {
  AddVariantUnitConversionDialog::open(page, {QStringLiteral("7")});
}

void openGalleryIngredientDialog(QWidget* page, const Context&) {
  AddIngredientDialog::open(page, {});
  // Waits for the next event loop pass, so the dialog is looked up after open has returned. The
  // search starts at the window because the dialog need not be a child of the page.
  QTimer::singleShot(0, page, [page] {
    auto* dialog = page->window()->findChild<AddIngredientDialog*>();
    if (!dialog) return;
    const Json gram{{"id", 1}, {"name", "Gram"}, {"abbreviation", "g"}};
    // One sack is 25000 g, so the 1.5 typed below would be 37500 g in sacks. The gram object
    // serves as both base unit and conversion unit, which keeps their ids equal.
    const Json sack{{"id", 5}, {"name", "Sack"}};
    // Calls the supply handler directly, so the dialog gets its supply and units without a search
    // in the picker.
    dialog->_onSupplyChanged(Variant::fromJson(Json{
        {"id", 21},
        {"name", "All-purpose flour"},
        {"sku", "FL-25"},
        {"base_unit", gram},
        {"variant_units", Json::array({Json{{"id", 90},
                                            {"unit_conversion", Json{{"id", 90}, {"unit", sack}, {"conversion_unit", gram},
                                                                     {"conversion_quantity", 25000}}}}})}}));
    // Typed after the supply is set, so the quantity goes into a dialog that already has its
    // units.
    dialog->quantityInput()->setText(QStringLiteral("1.5"));
  });
}

[[maybe_unused]] const int kGalleryVariantUnitConversion =
    registerSection({QStringLiteral("Variant: add unit conversion dialog"), galleryVariantDialogBackdrop,
                     openGalleryVariantUnitConversionDialog});
[[maybe_unused]] const int kGalleryVariantIngredient = registerSection(
    {QStringLiteral("Variant: add ingredient dialog"), galleryVariantDialogBackdrop, openGalleryIngredientDialog});

}  // namespace
}  // namespace tavoro::gallery
