#pragma once
// The small id-and-label values that the product forms, pickers and filters list: decoded from
// the products lookups or built from a product's own category, brand, shelf or unit. Readers take
// only the keys named and never fail on missing ones: texts take the text form of the value (the
// number 42 reads "42"), absent ids and names stay none. Callers compare ids; no equality here.
#include <QString>

#include <optional>

#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/unit_options.h"

namespace tavoro {

// The two ways of adding a product.
enum class ProductEntryMode { manual, scanDocument };

// Categories and brands read their id whole: the number 7 and the text "7" both give the number
// 7; a text that is no whole number ("A7") stays text; an absent id stays none.
struct ProductCategoryOption {
  Id id;
  std::optional<QString> name;

  static ProductCategoryOption fromJson(const Json& json);
  // The trimmed name, else "Unnamed category".
  QString displayLabel() const;
};

struct ProductBrandOption {
  Id id;
  std::optional<QString> name;

  static ProductBrandOption fromJson(const Json& json);
  // The trimmed name, else "Unnamed brand".
  QString displayLabel() const;
};

// The other options keep their id as the server sent it.
// A shelf.
struct ProductStockLocationOption {
  Id id;
  std::optional<QString> name;

  static ProductStockLocationOption fromJson(const Json& json);
  // The trimmed name, else "Unnamed location".
  QString displayLabel() const;
};

// A copy destination. Store id and name come from the "store" object when there is one, else
// from the flat "store_id" and "store_name".
struct ProductStorageOption {
  Id id;
  std::optional<QString> name;
  Id storeId;
  std::optional<QString> storeName;

  static ProductStorageOption fromJson(const Json& json);
  // The trimmed store name, else the trimmed name, else "Unnamed storage".
  QString displayLabel() const;
};

// A company-wide variant type.
struct ProductVariantTypeOption {
  Id id;
  std::optional<QString> name;

  static ProductVariantTypeOption fromJson(const Json& json);
  // The trimmed name, else "Unnamed variant type".
  QString displayLabel() const;
};

// Units and unit conversions are the shared `UnitOption` and `UnitConversionOption`; the products
// lookups read conversions with `UnitConversionOption::fromJson`, so a "conversion_quantity" whose
// text is not a number fails the record (JsonTypeError).

// "Box → pcs (12.00)": each unit by its trimmed name, else trimmed abbreviation, else "-"; the
// quantity with two decimals, "0.00" without one.
QString unitConversionLabel(const UnitConversionOption& option);

// The trimmed value, or the fallback when it is none or blank.
QString displayProductValue(const std::optional<QString>& value,
                            const QString& fallback = QStringLiteral("-"));

}  // namespace tavoro
