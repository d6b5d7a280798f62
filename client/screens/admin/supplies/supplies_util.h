#pragma once
// The supplies list's pure rules: how filter ids are compared, what the list request carries,
// and the texts of a supply row (the phone card, the desktop product cell). The availability keys
// and the filter id resolution are the inventory module's (the same rules on the same words).
#include <QString>

#include <optional>

#include "shared/models/json.h"
#include "shared/models/json_id.h"

namespace tavoro {
struct UnitOption;
struct Variant;
}

namespace tavoro::supplies {

// A unit's label in pickers: its trimmed name, else its trimmed abbreviation, else "Unnamed unit".
QString supplyUnitLabel(const UnitOption& unit);

// Both ids resolve to positive integers: equal integers. Otherwise both present with the same
// text form. Anything else does not match (a row without a brand never matches a chosen one).
bool suppliesIdsMatch(const Id& a, const Id& b);

// The availability the list request sends for a chosen one: the option's label for a known key
// ("LOW_STOCK" → "Low Stock"), the normalised key otherwise; none without a choice.
std::optional<QString> suppliesAvailabilityFilterValue(const std::optional<QString>& selected);

// A variant passes the on-device filters: no brand chosen or the product's brand id matches it,
// and its availability (else its status) gives the chosen availability key.
bool suppliesRowPasses(const Variant& variant, const Id& brandId, const std::optional<QString>& availability);

// What one page request of the list is built from.
struct SuppliesListQuery {
  QString keyword;
  qint64 page = 1;
  qint64 limit = 20;
  std::optional<QString> sortKey;
  bool sortAscending = false;
  Id categoryId;
  std::optional<QString> availability;  // a key such as "LOW_STOCK"
  std::optional<QString> status;
  std::optional<QString> letter;
};

// {"keyword", "page", "limit", "sort_by", "order_by", ["availability"], "filters"} in this order;
// "filters" holds "category_id" (a positive integer only), "availability", "status" or else
// "exclude_status" "Archived", and "name_starts_with". The brand is never sent.
Json suppliesPageBody(const SuppliesListQuery& query);

// True when the trimmed name is empty or "default" in any case.
bool isGenericSupplyVariantName(const std::optional<QString>& name);

// The card's title: the product's name, else the variant's, else "Variant".
QString supplyDisplayName(const Variant& variant);
// The card's first detail line: the brand's trimmed name; else the variant's trimmed name when it
// is not generic and differs from the title; else the trimmed SKU; else none.
std::optional<QString> supplyCardDetailLine(const Variant& variant);
// The card's second detail line: the category's trimmed name, else none.
std::optional<QString> supplyCardCategoryLine(const Variant& variant);

// The desktop product cell: the product's trimmed name, else the variant's, else "Unnamed
// product"; the variant's name under it only when both names are there.
QString supplyProductCellTitle(const Variant& variant);
std::optional<QString> supplyProductCellSubtitle(const Variant& variant);

// The availability a row shows: its availability, else its status.
std::optional<QString> supplyAvailabilityOrStatus(const Variant& variant);

}  // namespace tavoro::supplies
