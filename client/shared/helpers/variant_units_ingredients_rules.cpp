/*
 * Supplies the texts, filters and checks for a variant's unit conversion rows and ingredient rows.
 * Unit labels come from one helper that returns empty when nothing is known; display functions
 * turn that into "-", while the other callers test for it. Filtering builds a lower-cased text per
 * row and looks for the query in it. The unit choices rest on sameIngredientUnit, which decides
 * which side of a conversion is already the base.
 */
#include "shared/helpers/variant_units_ingredients_rules.h"

#include <QLocale>
#include <QSet>

#include <cmath>

namespace tavoro {

namespace {

QString unitsRulesTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// Trimmed name, else trimmed abbreviation; empty when neither.
QString unitsRulesLabel(const Unit& unit) {
  const QString name = unitsRulesTrimmed(unit.name);
  return name.isEmpty() ? unitsRulesTrimmed(unit.abbreviation) : name;
}

}  // namespace

QString variantUnitDisplayName(const std::optional<Unit>& unit) {
  if (!unit) return QStringLiteral("-");
  const QString label = unitsRulesLabel(*unit);
  return label.isEmpty() ? QStringLiteral("-") : label;
}

QString variantUnitQuantityText(const VariantUnit& row) { return variantUnitQuantityText(row, QStringLiteral("-")); }

QString variantUnitQuantityText(const VariantUnit& row, const QString& none) {
  if (!row.unitConversion || !row.unitConversion->conversionQuantity) return none;
  return QString::number(*row.unitConversion->conversionQuantity, 'f', 2);
}

QString plainNumberText(double value) {
  // These cases come first because QString::number writes "nan" and "inf", which hold neither "."
  // nor "e" and would leave as "nan.0" and "inf.0".
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
  // Exponent forms stay untouched: ".0" after an exponent, as in "1e+06.0", would no longer read
  // back as a number.
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
  return text;
}

QString variantUnitSearchText(const VariantUnit& row) {
  const std::optional<UnitConversion>& conversion = row.unitConversion;
  const QString unit = variantUnitDisplayName(conversion ? conversion->unit : std::nullopt);
  const QString conversionUnit = variantUnitDisplayName(conversion ? conversion->conversionUnit : std::nullopt);
  const QString quantity =
      conversion && conversion->conversionQuantity ? plainNumberText(*conversion->conversionQuantity) : QString();
  // A quantity of 12 goes in as "12.0", so both "12" and "12.0" find the row. Lower-casing here
  // pairs with the lower-cased query in unitsRulesFilter; contains itself respects case.
  return (unit + QLatin1Char(' ') + conversionUnit + QLatin1Char(' ') + quantity).toLower();
}

namespace {

QList<VariantUnit> unitsRulesFilter(const QList<VariantUnit>& rows, const QString& query, bool defaultMarked) {
  const QString q = query.trimmed().toLower();
  if (q.isEmpty()) return rows;
  QList<VariantUnit> kept;
  for (const VariantUnit& row : rows)
    if ((defaultMarked ? markedVariantUnitSearchText(row) : variantUnitSearchText(row)).contains(q)) kept.append(row);
  return kept;
}

}  // namespace

QString markedVariantUnitSearchText(const VariantUnit& row) {
  // The added word must be lower case too, since it joins the text after lower-casing.
  return variantUnitSearchText(row) + (row.isDefault ? QStringLiteral(" default") : QString());
}

QList<VariantUnit> filterVariantUnits(const QList<VariantUnit>& rows, const QString& query) {
  return unitsRulesFilter(rows, query, false);
}

QList<VariantUnit> filterMarkedVariantUnits(const QList<VariantUnit>& rows, const QString& query) {
  return unitsRulesFilter(rows, query, true);
}

QString variantUnitsEmptyText(const std::optional<QString>& error, const QString& query) {
  if (error) return *error;
  if (!query.trimmed().isEmpty()) return QStringLiteral("No unit conversions match your search.");
  return QStringLiteral("No unit conversions found.");
}

QString ingredientQuantityText(const std::optional<double>& quantity) {
  if (!quantity) return QStringLiteral("-");
  const double value = *quantity;
  // Only an exactly whole value loses its decimals: 3.0 gives "3", while 2.999 rounds to "3.00".
  if (std::isfinite(value) && value == std::trunc(value)) return QString::number(value, 'f', 0);
  return QString::number(value, 'f', 2);
}

QString ingredientUnitText(const VariantIngredient& row) {
  const QString label = row.unitLabel();
  return label.isEmpty() ? QStringLiteral("-") : label;
}

std::optional<QString> ingredientSkuLine(const VariantIngredient& row) {
  const QString sku = row.ingredientVariant ? unitsRulesTrimmed(row.ingredientVariant->sku) : QString();
  if (sku.isEmpty()) return std::nullopt;
  return sku;
}

std::optional<QString> ingredientSupplySecondLine(const Variant& supply) {
  // Takes the label that can be empty, not variantUnitDisplayName: its "-" would count as a unit
  // and the SKU-only line could never appear.
  const QString unit = supply.baseUnit ? unitsRulesLabel(*supply.baseUnit) : QString();
  const QString sku = unitsRulesTrimmed(supply.sku);
  if (!unit.isEmpty() && !sku.isEmpty()) return unit + QStringLiteral(" · SKU: ") + sku;
  if (!unit.isEmpty()) return unit;
  if (!sku.isEmpty()) return QStringLiteral("SKU: ") + sku;
  return std::nullopt;
}

std::optional<double> parseIngredientQuantity(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  // NaN fails every comparison, so `value <= 0` alone would let it through.
  if (!ok || !std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

bool sameIngredientUnit(const std::optional<Unit>& base, const std::optional<Unit>& unit) {
  if (!base || !unit) return false;
  // Different ids do not settle the matter; the words below still decide, so two records of one
  // unit under separate ids can match.
  if (!base->id.isNone() && !unit->id.isNone() && base->id.toText() == unit->id.toText()) return true;
  // Names and abbreviations share one set, so a name can match the other unit's abbreviation: base
  // "Piece"/"pc" equals a unit named "PC".
  QSet<QString> baseWords;
  for (const auto& word : {base->name, base->abbreviation}) {
    const QString w = unitsRulesTrimmed(word).toLower();
    if (!w.isEmpty()) baseWords.insert(w);
  }
  for (const auto& word : {unit->name, unit->abbreviation}) {
    const QString w = unitsRulesTrimmed(word).toLower();
    if (!w.isEmpty() && baseWords.contains(w)) return true;
  }
  return false;
}

QList<IngredientUnitChoice> buildIngredientUnitChoices(const std::optional<Unit>& base,
                                                       const QList<VariantUnit>& units) {
  QList<IngredientUnitChoice> choices;
  QSet<QString> seen;
  const auto add = [&choices, &seen](const std::optional<Unit>& unit, bool isBase) {
    if (!unit || unit->id.isNone()) return;
    const QString key = unit->id.toText();
    if (seen.contains(key)) return;
    const QString label = unitsRulesLabel(*unit);
    if (label.isEmpty()) return;
    // The id is marked as seen only once a label is found, so a record without one does not block
    // a later, labelled record with the same id.
    seen.insert(key);
    choices.append(IngredientUnitChoice{unit->id, label, isBase});
  };
  // The base goes in first so that it claims its id; a conversion side with that id is then
  // skipped and cannot replace the isBase entry.
  add(base, true);
  for (const VariantUnit& entry : units) {
    const std::optional<UnitConversion>& conversion = entry.unitConversion;
    // Written as a negated "greater than" so that a NaN quantity is skipped as well.
    if (!conversion || !conversion->conversionQuantity || !(*conversion->conversionQuantity > 0)) continue;
    if (!conversion->unit || !conversion->conversionUnit) continue;
    // With base pcs, "Box → pcs" offers Box, "pcs → Pack" offers Pack, and "Case → Box" offers
    // both. Without a base nothing matches, so both sides of each usable conversion are offered.
    if (sameIngredientUnit(base, conversion->conversionUnit)) {
      add(conversion->unit, false);
    } else if (sameIngredientUnit(base, conversion->unit)) {
      add(conversion->conversionUnit, false);
    } else {
      add(conversion->unit, false);
      add(conversion->conversionUnit, false);
    }
  }
  return choices;
}

}  // namespace tavoro
