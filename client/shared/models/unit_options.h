#pragma once
// A unit of measure and a company unit conversion as the products and supplies lookups list them:
// ids as received, texts in their text form, missing keys stay none.
#include <QString>

#include <optional>

#include "shared/models/json.h"
#include "shared/models/json_id.h"

namespace tavoro {

// "is_default" is not kept.
struct UnitOption {
  Id id;
  std::optional<QString> name;
  std::optional<QString> abbreviation;

  static UnitOption fromJson(const Json& json);
  // The trimmed name, else the trimmed abbreviation, else "Unnamed unit".
  QString displayLabel() const;
};

// One `unit` is worth `conversionQuantity` of `conversionUnit`. The two readers differ only in a
// "conversion_quantity" whose text is not a number: `fromJson` fails the record (JsonTypeError),
// `fromJsonLenient` leaves the quantity none.
struct UnitConversionOption {
  Id id;
  std::optional<double> conversionQuantity;
  std::optional<UnitOption> unit;
  std::optional<UnitOption> conversionUnit;

  static UnitConversionOption fromJson(const Json& json);
  static UnitConversionOption fromJsonLenient(const Json& json);
  // The id's text before its first "." ("12.0" gives "12"); empty without an id.
  QString idKey() const;
};

}  // namespace tavoro
