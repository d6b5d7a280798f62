#pragma once
// Screen-free rules of the variant page's Units and Ingredients tabs: the texts of a unit
// conversion row and its local search, the texts of an ingredient row, and the ingredient
// dialog's supply second line, quantity check and unit choices.
#include <QList>
#include <QString>

#include <optional>

#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// ---- Unit conversions ------------------------------------------------------------------------

// The unit's trimmed name, else its trimmed abbreviation, else "-" (also for no unit).
QString variantUnitDisplayName(const std::optional<Unit>& unit);
// The conversion quantity with two decimals (2.5 gives "2.50"), "-" without one.
QString variantUnitQuantityText(const VariantUnit& row);
// The same with `none` in place of "-".
QString variantUnitQuantityText(const VariantUnit& row, const QString& none);
// A number's plain text form: the shortest text that reads back the same, with ".0" on whole
// numbers (2.5 gives "2.5", 12 gives "12.0").
QString plainNumberText(double value);
// Unit name, conversion unit name and the plain quantity (empty without one), joined by single
// spaces and lower-cased.
QString variantUnitSearchText(const VariantUnit& row);
// The rows whose search text contains the trimmed, lower-cased query; every row for a blank one.
QList<VariantUnit> filterVariantUnits(const QList<VariantUnit>& rows, const QString& query);
// Where the default unit is marked: the default's search text ends in " default", and the
// filter reads that text.
QString markedVariantUnitSearchText(const VariantUnit& row);
QList<VariantUnit> filterMarkedVariantUnits(const QList<VariantUnit>& rows, const QString& query);
// The Units table without rows: the load error, else "No unit conversions match your search."
// for a query, else "No unit conversions found.".
QString variantUnitsEmptyText(const std::optional<QString>& error, const QString& query);

// ---- Ingredients -----------------------------------------------------------------------------

// "-" without a quantity; a whole number without decimals (3); any other with two (1.50).
QString ingredientQuantityText(const std::optional<double>& quantity);
// The supply's base unit name, else abbreviation, trimmed; "-" when both are empty.
QString ingredientUnitText(const VariantIngredient& row);
// The supply's trimmed SKU, none when blank.
std::optional<QString> ingredientSkuLine(const VariantIngredient& row);

// The supply picker's second line: base unit label + " · SKU: " + SKU, only the label,
// "SKU: " + SKU, or none.
std::optional<QString> ingredientSupplySecondLine(const Variant& supply);
// The trimmed text as a number greater than 0, else none.
std::optional<double> parseIngredientQuantity(const QString& text);

// One unit an ingredient quantity may be given in.
struct IngredientUnitChoice {
  Id id;
  QString label;  // trimmed name, else trimmed abbreviation
  bool isBase = false;

  bool operator==(const IngredientUnitChoice& other) const {
    return id.toText() == other.id.toText() && label == other.label && isBase == other.isBase;
  }
};

// Whether `unit` is the base unit `base`: never without a base; the same id as text when both have
// one; otherwise any shared name or abbreviation, trimmed and lower-cased, empty ones ignored.
bool sameIngredientUnit(const std::optional<Unit>& base, const std::optional<Unit>& unit);
// The base unit first, then per usable conversion (quantity above 0, both units present) the side
// that is not the base, or both sides (unit, then conversion unit) when neither is. A unit without
// id or label, or whose id text was added already, is skipped.
QList<IngredientUnitChoice> buildIngredientUnitChoices(const std::optional<Unit>& base,
                                                       const QList<VariantUnit>& units);

}  // namespace tavoro
