// The products' variant page picker of a company unit conversion ("Add Unit Conversion"): the
// shared `UnitConversionPickDialog` over the page controller's `unitConversionOptions`, leaving out the
// conversions whose id key (`variantDetailsExclusionKey`) is among the variant's. Its `show` fits
// `VariantDetailsController::UnitConversionPicker`.
#pragma once

#include "screens/admin/products/product_option_models.h"
#include "widgets/shared/dialog/unit_conversion_pick_dialog.h"

#include <QSet>

namespace tavoro {

class AddVariantUnitConversionDialog
    : public UnitConversionPickDialog<AddVariantUnitConversionDialog, UnitConversionOption> {
  Q_OBJECT
 public:
  explicit AddVariantUnitConversionDialog(QSet<QString> excludedKeys, QWidget* parent = nullptr);
};

}  // namespace tavoro
