// The product list's rules that need no controller: the filter map and the list request body,
// the suggestion request and how its page becomes name suggestions, which search keywords are
// remembered, and the phone filter sheet's pending choices (when "Clear All" shows, when
// "Apply Filters" is enabled, how a status chip toggles).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "shared/filters/filter_definitions.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/product_models.h"

namespace tavoro {

// The five status labels in their order ("Draft", "Active", "Archived", "Discontinued",
// "Coming Soon").
QStringList productStatusLabels();

// The list's filter map, keys in this order: "category_id" and "brand_id" when set, then
// "status" when set, else "exclude_status": "Archived". Never empty.
Json productsApiFilters(const Id& categoryId, const Id& brandId, const std::optional<QString>& status);

// The list request: "keyword", "page", "limit", "sort_by" (the sort field, else "name"),
// "order_by" ("ASC" without a sort field, else by the direction) and "filters" only when the map
// is a non-empty object.
Json productsListRequestBody(const QString& keyword, qint64 page, qint64 limit,
                             const std::optional<QString>& sortBy, bool ascending,
                             const std::optional<Json>& filters);

// The phone search's suggestion request: the trimmed query, page 1 of 8 by name, no filters (so
// archived products are suggested too).
Json productSuggestionsRequestBody(const QString& query);

// The products' trimmed names in page order, blanks dropped, each text once (exact comparison).
QStringList productNameSuggestions(const QList<Product>& products);

// Whether a submitted keyword goes into the search history: not blank after trimming, and not a
// single Latin letter (either case). A single digit or any longer keyword counts.
bool productSearchTermIsRecorded(const QString& keyword);

// Both ids in text form, the way the list matches a product to a row.
bool sameProductIdText(const Product& a, const Product& b);

// The sort, brand, status and category a filter sheet edits.
struct ProductsSheetChoices {
  AppSortValue sort;
  Id brandId;
  std::optional<QString> status;
  Id categoryId;
};

// "Clear All" shows while a brand, status or category is chosen; a sort alone does not count.
bool productsSheetShowsClearAll(const ProductsSheetChoices& pending);

// "Apply Filters" is enabled while the pending choices differ from the list's: the sort key
// (blank counts as none), the direction when a key is chosen, or the brand, status or category.
bool productsSheetCanApply(const ProductsSheetChoices& pending, const ProductsSheetChoices& current);

// A status chip tapped: its label when it was not the chosen one, else none ("All" again).
std::optional<QString> productsSheetStatusAfterTap(const std::optional<QString>& chosen, const QString& tapped);

}  // namespace tavoro
