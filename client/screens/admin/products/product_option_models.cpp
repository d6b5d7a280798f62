/*
 * Decodes lookup records into small option values and gives each a label that is never blank, by
 * way of one shared trim-or-none helper. Categories and brands pass their id through an extra step
 * that turns numeric text into a number, while the other options read it directly. Blank names
 * survive decoding as they are and are replaced only when a label is asked for.
 */
#include "screens/admin/products/product_option_models.h"

#include "shared/helpers/unit_conversion_option_rules.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// Categories and brands: a whole number stays one, a text that parses as one becomes it, any
// other value is kept as sent.
Id productOptionWholeId(const Json& record) {
  // Callers compare ids, so both spellings of one id must end up equal: the text "7" is parsed and
  // stored through ofInteger as 7, the same id the number 7 gives. Without the parse, a text id
  // and a number id for the same record could fail to match.
  const Json* value = fieldValue(record, "id");
  if (!value) return Id();
  if (value->is_number_integer()) return Id::fromJson(*value);
  if (auto whole = integerParse(textForm(*value))) return Id::ofInteger(*whole);
  return Id::fromJson(*value);
}

// The trimmed text when it is not blank.
std::optional<QString> productOptionTrimmed(const std::optional<QString>& text) {
  // None and blank text both come out as none, which lets callers chain a fallback with a single
  // value_or.
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

QString productOptionLabel(const std::optional<QString>& name, const QString& fallback) {
  return productOptionTrimmed(name).value_or(fallback);
}

}  // namespace

ProductCategoryOption ProductCategoryOption::fromJson(const Json& json) {
  RecordScope scope(json, "ProductCategoryOption");
  return {productOptionWholeId(json), anyText(json, "name")};
}

QString ProductCategoryOption::displayLabel() const {
  return productOptionLabel(name, QStringLiteral("Unnamed category"));
}

ProductBrandOption ProductBrandOption::fromJson(const Json& json) {
  RecordScope scope(json, "ProductBrandOption");
  return {productOptionWholeId(json), anyText(json, "name")};
}

QString ProductBrandOption::displayLabel() const {
  return productOptionLabel(name, QStringLiteral("Unnamed brand"));
}

ProductStockLocationOption ProductStockLocationOption::fromJson(const Json& json) {
  RecordScope scope(json, "ProductStockLocationOption");
  return {readId(json, "id"), anyText(json, "name")};
}

QString ProductStockLocationOption::displayLabel() const {
  return productOptionLabel(name, QStringLiteral("Unnamed location"));
}

ProductStorageOption ProductStorageOption::fromJson(const Json& json) {
  RecordScope scope(json, "ProductStorageOption");
  // The braces fill the members in declaration order, so reordering the struct's fields would mix
  // up these values. The store pair starts empty and is set by one of the two branches below.
  ProductStorageOption option{readId(json, "id"), anyText(json, "name"), Id(), std::nullopt};
  // The two sources are not mixed. With a "store" object holding only an id of 3 and a flat
  // "store_name" of "Main", the store id is 3 and the store name stays none.
  if (const Json* store = objectIfMapValue(json, "store")) {
    option.storeId = readId(*store, "id");
    option.storeName = anyText(*store, "name");
  } else {
    option.storeId = readId(json, "store_id");
    option.storeName = anyText(json, "store_name");
  }
  return option;
}

QString ProductStorageOption::displayLabel() const {
  // The store's name comes before the storage's own; a blank store name such as "  " counts as
  // missing and lets the own name through.
  if (auto store = productOptionTrimmed(storeName)) return *store;
  return productOptionLabel(name, QStringLiteral("Unnamed storage"));
}

ProductVariantTypeOption ProductVariantTypeOption::fromJson(const Json& json) {
  RecordScope scope(json, "ProductVariantTypeOption");
  return {readId(json, "id"), anyText(json, "name")};
}

QString ProductVariantTypeOption::displayLabel() const {
  return productOptionLabel(name, QStringLiteral("Unnamed variant type"));
}

QString unitConversionLabel(const UnitConversionOption& option) { return unitConversionOptionLabel(option); }

// " 12 " is shown as "12" and "  " as the fallback, which is itself returned untrimmed.
QString displayProductValue(const std::optional<QString>& value, const QString& fallback) {
  return productOptionTrimmed(value).value_or(fallback);
}

}  // namespace tavoro
