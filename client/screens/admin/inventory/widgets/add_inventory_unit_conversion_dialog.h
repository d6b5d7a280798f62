// The inventory variant page picker of a company unit conversion ("Add Unit"): the shared
// `UnitConversionPickDialog` over `InventoryController::searchUnitConversions`, leaving out the
// conversions whose id key is among the variant's.
#pragma once

#include "screens/admin/inventory/inventory_option_models.h"
#include "widgets/shared/dialog/unit_conversion_pick_dialog.h"

#include <QSet>

namespace tavoro {

class AddInventoryUnitConversionDialog
    : public UnitConversionPickDialog<AddInventoryUnitConversionDialog, InventoryUnitConversionOption> {
  Q_OBJECT
 public:
  explicit AddInventoryUnitConversionDialog(QSet<QString> excludedKeys, QWidget* parent = nullptr);
};

}  // namespace tavoro
