/*
 * Sets up the shared unit conversion picker for the variant page through constructor arguments
 * alone: the names and texts it shows, the controller's `unitConversionOptions` as the source of
 * the choices, and the excluded keys, moved on to the base class.
 */
#include "screens/admin/products/variant_details/widgets/add_variant_unit_conversion_dialog.h"

#include "screens/admin/products/variant_details/variant_details_controller.h"

namespace tavoro {

AddVariantUnitConversionDialog::AddVariantUnitConversionDialog(QSet<QString> excludedKeys, QWidget* parent)
    : UnitConversionPickDialog({.objectName = QStringLiteral("add_variant_unit_conversion_dialog"),
                                .actionLabel = QStringLiteral("Add Unit Conversion"),
                                .introPixelSize = 14,
                                .introObjectName = QStringLiteral("unit_conversion_intro"),
                                .pickerIdentifier = QStringLiteral("unit_conversion_picker")},
                               &VariantDetailsController::unitConversionOptions, std::move(excludedKeys), parent) {}

}  // namespace tavoro
