#pragma once
// The small option records the inventory lookups decode and its pickers and filters show, and the
// five stock availability choices with the rules that turn a chosen or received availability into
// its key, the label the server is sent, and the client-side match of a variant.
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

struct Variant;

// Ids of the category, brand, storage and supplier options: an integer as sent; a value whose
// text form is an integer becomes that integer (the text "7"); any other value stays as sent (the
// number 7.5, the text "7.0").
Id inventoryOptionId(const Json& record);

struct InventoryCategoryOption {
  Id id;
  std::optional<QString> name;

  static InventoryCategoryOption fromJson(const Json& json);
  // Trimmed name, else "Unnamed category".
  QString displayLabel() const;
};

struct InventoryBrandOption {
  Id id;
  std::optional<QString> name;

  static InventoryBrandOption fromJson(const Json& json);
  // Trimmed name, else "Unnamed brand".
  QString displayLabel() const;
};

struct InventoryStorageOption {
  Id id;
  std::optional<QString> name;

  static InventoryStorageOption fromJson(const Json& json);
  // Trimmed name, else "Unnamed storage".
  QString displayLabel() const;
};

struct InventorySupplierOption {
  Id id;
  QString name;  // empty when not sent

  static InventorySupplierOption fromJson(const Json& json);
  // Trimmed name, else "Unnamed supplier".
  QString displayLabel() const;
};

// A company unit of measure offered in pickers. The id is kept as received.
struct InventoryUnitOption {
  Id id;
  std::optional<QString> name;
  std::optional<QString> abbreviation;
  bool isDefault = false;  // only when "is_default" is exactly true

  static InventoryUnitOption fromJson(const Json& json);
  // Trimmed name, else trimmed abbreviation, else "Unnamed unit".
  QString displayLabel() const;
};

// A company unit conversion: one `unit` is worth `conversionQuantity` of `conversionUnit`.
struct InventoryUnitConversionOption {
  Id id;  // as received
  std::optional<double> conversionQuantity;  // parsed from the value's text form
  std::optional<InventoryUnitOption> unit;
  std::optional<InventoryUnitOption> conversionUnit;

  static InventoryUnitConversionOption fromJson(const Json& json);
  // The id's text up to its first "." ("12.0" gives "12"); empty without an id.
  QString idKey() const;
};

// One of the five availability choices: the label is shown and sent, the value is the key.
struct InventoryAvailabilityOption {
  QString label;
  QString value;
  QColor colour;
};

// "In Stock", "Low Stock", "Out of Stock", "Pre-order", "Back-order", in this order.
const QList<InventoryAvailabilityOption>& inventoryAvailabilityOptions();

// Trimmed, upper-cased, every run of blanks or hyphens made one "_"; empty for none.
QString normalizeInventoryAvailabilityKey(const std::optional<QString>& value);
// The availability key of a chosen or received value: the joined spellings ("INSTOCK",
// "LOWSTOCK", ...) map to the five keys, other texts stay normalised; none for empty.
std::optional<QString> inventoryAvailabilityKey(const std::optional<QString>& value);
// What the stock search sends for a chosen availability: the option's label for a known key, the
// key itself otherwise; none without a choice.
std::optional<QString> inventoryAvailabilityFilterValue(const std::optional<QString>& selected);
// True without a choice; otherwise the variant's availability key (its status's key when it has
// no availability) must equal the choice's.
bool inventoryMatchesAvailability(const Variant& variant, const std::optional<QString>& selected);

}  // namespace tavoro
