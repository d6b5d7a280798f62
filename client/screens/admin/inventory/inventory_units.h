#pragma once
// The units a stock-operation line may be entered in: the variant's base unit first, then the
// units its unit conversions name, each once; with the variant's units kept for conversions.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/inventory_option_models.h"
#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

struct StockUnitOptions {
  std::vector<StockUnitRef> options;
  VariantUnits variantUnits;
  OptionalUnitRef baseUnit;
  // Set when the load failed: the failed call's text (the call has toasted it). A failed load has
  // no options and is no answer to keep: asking again may succeed.
  std::optional<QString> error;

  // No options, no variant units, no base unit.
  static const StockUnitOptions& empty();

  // More than one option: only then is there a unit to pick.
  bool hasChoice() const { return options.size() > 1; }
  // The option of that unit id (compared by the text before its first "."); else the base unit's
  // option; else the first option; none without options.
  OptionalUnitRef selectionFor(const Id& unitId) const;
};

// The options of a variant from the company units and the variant's own units. The base unit is
// the variant's own, else the conversion unit of its first unit conversion that has one, else the
// first default company unit.
StockUnitOptions buildStockUnitOptions(const QList<InventoryUnitOption>& companyUnits,
                                       const Variant& variant, const VariantUnits& variantUnits);

// Reads the company units and the variant's units (one page of 100) and builds the options. A
// failed request gives no options and its text as `error`; `context` gone meanwhile gives the
// empty value. It does not throw.
QCoro::Task<StockUnitOptions> loadStockUnitOptions(QPointer<QObject> context, Variant variant);

}  // namespace tavoro
