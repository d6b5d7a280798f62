#pragma once
// Stock is held in a variant's base unit. These helpers identify units, convert quantities
// between a chosen unit and the base unit through the variant's unit conversions (either
// direction, never chained), pick the unit a quantity is shown in, and build unit texts and
// the unit choices of stock forms. None of them fails on missing data.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "shared/models/json_id.h"

namespace tavoro {

struct Unit;
struct VariantUnit;

// A light reference to a unit of measure.
struct StockUnitRef {
  Id id;  // as received: integer, decimal number or text
  std::optional<QString> name;
  std::optional<QString> abbreviation;
  bool isDefault = false;

  static StockUnitRef fromUnit(const Unit& unit);
  static StockUnitRef ofId(const Id& id, const std::optional<QString>& name = std::nullopt);

  // The id as integer digits ("12.0" gives "12"); empty without an id.
  QString idKey() const;
  // Name, else abbreviation, else "Unnamed unit".
  QString displayLabel() const;
};

using OptionalUnitRef = std::optional<StockUnitRef>;
using VariantUnits = std::vector<VariantUnit>;

// A row of the unit conversions sheet of a stock quantity.
struct StockUnitQuantityEntry {
  QString label;
  QString quantityText;
  bool isBase = false;
};

QString shortUnitLabel(const std::optional<QString>& label);
QString unitAbbreviationLabel(const std::optional<QString>& label);
QString unitDisplayLabel(const OptionalUnitRef& unit);
QString unitAbbreviation(const OptionalUnitRef& unit);
QString unitFullName(const OptionalUnitRef& unit);
QString costPerUnitLabel(const OptionalUnitRef& unit);

QString formatStockQuantity(double quantity);
QString formatStockQuantity(qint64 quantity);
inline QString formatStockQuantity(int quantity) { return formatStockQuantity(qint64(quantity)); }
QString formatQuantityWithUnit(const OptionalUnitRef& unit, double quantity);
QString formatPreferredStockQuantity(const OptionalUnitRef& baseUnit, const Id& baseUnitId,
                                     const VariantUnits& units, double baseQuantity);

std::optional<qint64> resolveStockBaseUnitId(const VariantUnits& units, const Id& baseUnitId = Id());
OptionalUnitRef resolveStockDisplayUnit(const VariantUnits& units);
OptionalUnitRef resolvePreferredStockDisplayUnit(const OptionalUnitRef& baseUnit, const Id& baseUnitId,
                                                 const VariantUnits& units);

// A quantity entered in the chosen unit, in base units.
double convertStockInQuantityToBase(const OptionalUnitRef& baseUnit, const Id& baseUnitId,
                                    const OptionalUnitRef& chosenUnit, const Id& chosenUnitId,
                                    const VariantUnits& units, double quantity);
// A base quantity in the target unit.
double convertBaseQuantityToUnit(const OptionalUnitRef& baseUnit, const Id& baseUnitId,
                                 const OptionalUnitRef& targetUnit, const VariantUnits& units,
                                 double baseQuantity);

bool shouldShowStockUnitConversions(const VariantUnits& units);
std::vector<StockUnitQuantityEntry> getStockUnitQuantityEntries(const OptionalUnitRef& baseUnit,
                                                                const Id& baseUnitId,
                                                                const VariantUnits& units,
                                                                double baseQuantity);
QStringList collectStockInUnitIds(const OptionalUnitRef& baseUnit, const Id& baseUnitId,
                                  const VariantUnits& units);
std::vector<StockUnitRef> buildStockInUnitOptions(const std::vector<StockUnitRef>& companyUnits,
                                                  const OptionalUnitRef& baseUnit,
                                                  const Id& baseUnitId, const VariantUnits& units);

}  // namespace tavoro
