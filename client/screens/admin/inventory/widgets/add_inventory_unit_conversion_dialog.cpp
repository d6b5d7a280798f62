/*
 * Passes the shared pick dialog its object names, its button text and the controller method that
 * runs the search, and moves the excluded keys into it; there is no logic here, so how picking
 * behaves is decided in the base class.
 */
#include "screens/admin/inventory/widgets/add_inventory_unit_conversion_dialog.h"

#include "screens/admin/inventory/inventory_controller.h"

namespace tavoro {

AddInventoryUnitConversionDialog::AddInventoryUnitConversionDialog(QSet<QString> excludedKeys, QWidget* parent)
    : UnitConversionPickDialog({.objectName = QStringLiteral("add_inventory_unit_conversion_dialog"),
                                .actionLabel = QStringLiteral("Add Unit"),
                                .introPixelSize = 14,
                                .introObjectName = QStringLiteral("unit_conversion_intro"),
                                .pickerIdentifier = QStringLiteral("unit_conversion_picker")},
                               &InventoryController::searchUnitConversions, std::move(excludedKeys), parent) {}

}  // namespace tavoro
