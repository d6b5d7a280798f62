/*
 * Decodes lookup records into picker options and reduces availability texts to a common key form.
 * The availability functions build on each other: the text is normalised, joined spellings are
 * mapped to a key, and that key then either selects the label to send or is compared with a
 * variant's own key. Because both the choice and the variant pass through the same steps,
 * differences of case, blanks and hyphens do not affect the match.
 */
#include "screens/admin/inventory/inventory_option_models.h"

#include <QRegularExpression>

#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/variant_models.h"

namespace tavoro {

namespace {

// Absent, empty and blank-only text all give the fallback, so "  " yields it while " Box " yields
// "Box". The fallback itself is returned untrimmed.
QString inventoryTrimmedOr(const std::optional<QString>& text, const QString& fallback) {
  const QString trimmed = text ? text->trimmed() : QString();
  return trimmed.isEmpty() ? fallback : trimmed;
}

std::optional<InventoryUnitOption> inventoryUnitOptionIn(const Json& json, std::string_view key) {
  return objectIfMap<InventoryUnitOption>(json, key);
}

}  // namespace

Id inventoryOptionId(const Json& record) {
  const Json* value = fieldValue(record, "id");
  if (!value) return Id();
  // Integers are taken directly; the text form is tried for the other kinds of value, and a failed
  // parse falls through to the value as sent.
  if (value->is_number_integer()) return Id::fromJson(*value);
  if (auto integer = integerParse(textForm(*value))) return Id::ofInteger(*integer);
  return Id::fromJson(*value);
}

InventoryCategoryOption InventoryCategoryOption::fromJson(const Json& json) {
  // The scope is a named local so that it lasts until the fields below have been read; an unnamed
  // temporary would end on this line.
  RecordScope scope(json, "InventoryCategoryOption");
  return {inventoryOptionId(json), anyText(json, "name")};
}

QString InventoryCategoryOption::displayLabel() const {
  return inventoryTrimmedOr(name, QStringLiteral("Unnamed category"));
}

InventoryBrandOption InventoryBrandOption::fromJson(const Json& json) {
  RecordScope scope(json, "InventoryBrandOption");
  return {inventoryOptionId(json), anyText(json, "name")};
}

QString InventoryBrandOption::displayLabel() const {
  return inventoryTrimmedOr(name, QStringLiteral("Unnamed brand"));
}

InventoryStorageOption InventoryStorageOption::fromJson(const Json& json) {
  RecordScope scope(json, "InventoryStorageOption");
  return {inventoryOptionId(json), anyText(json, "name")};
}

QString InventoryStorageOption::displayLabel() const {
  return inventoryTrimmedOr(name, QStringLiteral("Unnamed storage"));
}

InventorySupplierOption InventorySupplierOption::fromJson(const Json& json) {
  RecordScope scope(json, "InventorySupplierOption");
  return {inventoryOptionId(json), textOrEmpty(json, "name")};
}

QString InventorySupplierOption::displayLabel() const {
  return inventoryTrimmedOr(name, QStringLiteral("Unnamed supplier"));
}

InventoryUnitOption InventoryUnitOption::fromJson(const Json& json) {
  RecordScope scope(json, "InventoryUnitOption");
  InventoryUnitOption unit;
  // Units read their id without the integer conversion of inventoryOptionId, which is why this
  // decoder differs from the four above.
  unit.id = readId(json, "id");
  unit.name = anyText(json, "name");
  unit.abbreviation = anyText(json, "abbreviation");
  unit.isDefault = trueOnlyFlag(json, "is_default");
  return unit;
}

QString InventoryUnitOption::displayLabel() const {
  // The inner call supplies the fallback for the outer one: a blank name with the abbreviation "
  // kg " gives "kg".
  return inventoryTrimmedOr(name, inventoryTrimmedOr(abbreviation, QStringLiteral("Unnamed unit")));
}

InventoryUnitConversionOption InventoryUnitConversionOption::fromJson(const Json& json) {
  RecordScope scope(json, "InventoryUnitConversionOption");
  InventoryUnitConversionOption option;
  option.id = readId(json, "id");
  // A missing quantity leaves the optional empty, which stays distinct from a quantity of zero.
  if (const Json* quantity = fieldValue(json, "conversion_quantity")) {
    option.conversionQuantity = decimalParse(textForm(*quantity));
  }
  option.unit = inventoryUnitOptionIn(json, "unit");
  option.conversionUnit = inventoryUnitOptionIn(json, "conversion_unit");
  return option;
}

QString InventoryUnitConversionOption::idKey() const {
  const QString text = id.toText();
  const qsizetype point = text.indexOf(u'.');
  // Text without a point is returned whole. For "12.0" the point is at index 2, so the first two
  // characters remain.
  return point < 0 ? text : text.left(point);
}

// ---- Availability -----------------------------------------------------------------------------

const QList<InventoryAvailabilityOption>& inventoryAvailabilityOptions() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. The second field of each row must equal a key produced by inventoryAvailabilityKey, or
  // the label lookup misses it.
  static const QList<InventoryAvailabilityOption> options{
      {QStringLiteral("In Stock"), QStringLiteral("IN_STOCK"), QColor::fromRgba(0xFF4CAF50)},
      {QStringLiteral("Low Stock"), QStringLiteral("LOW_STOCK"), QColor::fromRgba(0xFFFFC107)},
      {QStringLiteral("Out of Stock"), QStringLiteral("OUT_OF_STOCK"), QColor::fromRgba(0xFFF44336)},
      {QStringLiteral("Pre-order"), QStringLiteral("PRE_ORDER"), QColor::fromRgba(0xFF2196F3)},
      {QStringLiteral("Back-order"), QStringLiteral("BACK_ORDER"), QColor::fromRgba(0xFF9C27B0)},
  };
  return options;
}

QString normalizeInventoryAvailabilityKey(const std::optional<QString>& value) {
  if (!value) return QString();
  static const QRegularExpression blanksOrHyphens(QStringLiteral("[\\s-]+"));
  // Trimming comes before the replacement, otherwise outer blanks would turn into leading or
  // trailing underscores. " pre - order " becomes "PRE - ORDER" and then "PRE_ORDER", since the
  // whole run " - " is replaced at once.
  QString key = value->trimmed().toUpper();
  key.replace(blanksOrHyphens, QStringLiteral("_"));
  return key;
}

std::optional<QString> inventoryAvailabilityKey(const std::optional<QString>& value) {
  const QString key = normalizeInventoryAvailabilityKey(value);
  if (key.isEmpty()) return std::nullopt;
  // A spelling without a separator gives the normaliser nothing to turn into "_", hence this
  // table: "InStock" becomes "INSTOCK" and is mapped to "IN_STOCK". "in-stock" is already
  // "IN_STOCK" after normalising and leaves through the final return.
  static const QList<std::pair<QString, QString>> joined{
      {QStringLiteral("INSTOCK"), QStringLiteral("IN_STOCK")},
      {QStringLiteral("LOWSTOCK"), QStringLiteral("LOW_STOCK")},
      {QStringLiteral("OUTOFSTOCK"), QStringLiteral("OUT_OF_STOCK")},
      {QStringLiteral("PREORDER"), QStringLiteral("PRE_ORDER")},
      {QStringLiteral("BACKORDER"), QStringLiteral("BACK_ORDER")},
  };
  for (const auto& [spelling, canonical] : joined) {
    if (key == spelling) return canonical;
  }
  return key;
}

std::optional<QString> inventoryAvailabilityFilterValue(const std::optional<QString>& selected) {
  const auto key = inventoryAvailabilityKey(selected);
  if (!key) return std::nullopt;
  // "instock" has the key "IN_STOCK" and is sent as "In Stock"; "on hold" matches no option and is
  // sent as "ON_HOLD".
  for (const InventoryAvailabilityOption& option : inventoryAvailabilityOptions()) {
    if (option.value == *key) return option.label;
  }
  return key;
}

bool inventoryMatchesAvailability(const Variant& variant, const std::optional<QString>& selected) {
  const auto wanted = inventoryAvailabilityKey(selected);
  if (!wanted) return true;
  auto key = inventoryAvailabilityKey(variant.availability);
  // The status stands in when the availability is absent or blank. An unrecognised availability
  // still counts as one and is compared as it is.
  if (!key) key = inventoryAvailabilityKey(variant.status);
  // Both sides are optionals and the wanted one is set here, so a variant with neither
  // availability nor status does not match.
  return key == wanted;
}

}  // namespace tavoro
