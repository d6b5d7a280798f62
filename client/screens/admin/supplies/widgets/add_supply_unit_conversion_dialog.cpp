/*
 * Sets only the texts, object names and search function of the shared pick dialog; the picking
 * itself is left to the base class.
 */
#include "screens/admin/supplies/widgets/add_supply_unit_conversion_dialog.h"

namespace tavoro::supplies {

// Takes the key set by value and moves it on, so the dialog does not depend on the caller's set
// staying alive.
AddSupplyUnitConversionDialog::AddSupplyUnitConversionDialog(QSet<QString> excludedKeys, QWidget* parent)
    : UnitConversionPickDialog({.objectName = QStringLiteral("add_supply_unit_conversion_dialog"),
                                .actionLabel = QStringLiteral("Add Unit"),
                                .introPixelSize = 13,
                                .introObjectName = QStringLiteral("supply_unit_conversion_intro"),
                                .pickerIdentifier = QStringLiteral("supply_unit_conversion_picker")},
                               &SuppliesController::fetchUnitConversions, std::move(excludedKeys), parent) {}

}  // namespace tavoro::supplies
