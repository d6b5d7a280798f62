// The supply variant page picker of a company unit conversion ("Add Unit"): the shared
// `UnitConversionPickDialog` over the supplies controller's unit conversion search, leaving out the
// conversions the variant already has (by id key: the id's text before the first ".").
#pragma once

#include "screens/admin/supplies/supplies_controller.h"
#include "widgets/shared/dialog/unit_conversion_pick_dialog.h"

#include <QSet>

namespace tavoro::supplies {

class AddSupplyUnitConversionDialog
    : public UnitConversionPickDialog<AddSupplyUnitConversionDialog, UnitConversionOption> {
  Q_OBJECT
 public:
  explicit AddSupplyUnitConversionDialog(QSet<QString> excludedKeys, QWidget* parent = nullptr);
};

}  // namespace tavoro::supplies
