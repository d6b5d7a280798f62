/*
 * Reads the id, name and abbreviation of units, and conversions between two units, out of JSON for
 * the lookups. Both conversion readers run through one shared function and differ by a flag alone,
 * so a new field is added there once.
 */
#include "shared/models/unit_options.h"

#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

std::optional<QString> trimmedText(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

UnitConversionOption readConversion(const Json& json, bool strictQuantity) {
  RecordScope scope(json, "UnitConversionOption");
  UnitConversionOption option;
  option.id = readId(json, "id");
  if (const Json* quantity = fieldValue(json, "conversion_quantity")) {
    option.conversionQuantity = decimalParse(textForm(*quantity));
    // A record without the key never gets here and leaves the quantity none in both modes.
    if (!option.conversionQuantity && strictQuantity) {
      throw JsonTypeError(QStringLiteral("UnitConversionOption: \"conversion_quantity\" is no number"));
    }
  }
  option.unit = objectIfMap<UnitOption>(json, "unit");
  option.conversionUnit = objectIfMap<UnitOption>(json, "conversion_unit");
  return option;
}

}  // namespace

UnitOption UnitOption::fromJson(const Json& json) {
  RecordScope scope(json, "UnitOption");
  // Filled by position, so the order must match the members: name and abbreviation share a type,
  // and swapping them would still compile.
  return {readId(json, "id"), anyText(json, "name"), anyText(json, "abbreviation")};
}

QString UnitOption::displayLabel() const {
  if (auto trimmedName = trimmedText(name)) return *trimmedName;
  return trimmedText(abbreviation).value_or(QStringLiteral("Unnamed unit"));
}

UnitConversionOption UnitConversionOption::fromJson(const Json& json) { return readConversion(json, true); }

UnitConversionOption UnitConversionOption::fromJsonLenient(const Json& json) { return readConversion(json, false); }

QString UnitConversionOption::idKey() const {
  const QString text = id.toText();
  const qsizetype point = text.indexOf(u'.');
  // Without a point indexOf gives -1 and the whole text is the key.
  return point < 0 ? text : text.left(point);
}

}  // namespace tavoro
