/*
 * Turns variants and filter choices into the values used by the list request, the on-device filter
 * and the row texts. The functions keep no state between calls. The row texts go through
 * `suppliesNonBlank`, so a field of spaces behaves like a missing one and the next fallback is
 * tried. `suppliesPageBody` leaves the brand out of the request, and `suppliesRowPasses` is the
 * check that applies it to rows already received.
 */
#include "screens/admin/supplies/supplies_util.h"

#include "screens/admin/inventory/inventory_option_models.h"
#include "screens/admin/inventory/inventory_util.h"
#include "screens/admin/supplies/supplies_api.h"
#include "shared/models/variant_models.h"

namespace tavoro::supplies {

namespace {

std::optional<QString> suppliesNonBlank(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

std::optional<QString> suppliesProductName(const Variant& variant) {
  return variant.product ? suppliesNonBlank(variant.product->name) : std::nullopt;
}

}  // namespace

QString supplyUnitLabel(const UnitOption& unit) { return unit.displayLabel(); }

bool suppliesIdsMatch(const Id& a, const Id& b) {
  const std::optional<qint64> left = inventoryTryResolveId(a);
  const std::optional<qint64> right = inventoryTryResolveId(b);
  // If only one side resolves to an integer, the ids fall through to the text comparison and match
  // only when their texts are identical.
  if (left && right) return *left == *right;
  return !a.isNone() && !b.isNone() && a.toText() == b.toText();
}

std::optional<QString> suppliesAvailabilityFilterValue(const std::optional<QString>& selected) {
  const std::optional<QString> key = inventoryAvailabilityKey(selected);
  if (!key) return std::nullopt;
  for (const InventoryAvailabilityOption& option : availabilityOptions())
    if (option.value == *key) return option.label;
  return key;
}

bool suppliesRowPasses(const Variant& variant, const Id& brandId, const std::optional<QString>& availability) {
  if (!brandId.isNone()) {
    const std::optional<qint64> rowId =
        variant.product && variant.product->brand ? variant.product->brand->id : std::nullopt;
    // A missing brand becomes an empty `Id`, so that the comparison below rejects the row instead
    // of needing a case of its own.
    const Id rowBrand = rowId ? Id::ofInteger(*rowId) : Id();
    if (!suppliesIdsMatch(rowBrand, brandId)) return false;
  }
  return inventoryMatchesAvailability(variant, availability);
}

Json suppliesPageBody(const SuppliesListQuery& query) {
  Json body = Json::object();
  body["keyword"] = query.keyword.trimmed().toStdString();
  body["page"] = query.page;
  body["limit"] = query.limit;
  body["sort_by"] = query.sortKey ? query.sortKey->toStdString() : std::string("product_name");
  // The direction counts only together with a sort key. A default query has no key and
  // `sortAscending` false, yet gives "product_name" with "ASC"; the key "name" with false gives
  // "DESC".
  body["order_by"] = !query.sortKey || query.sortAscending ? "ASC" : "DESC";
  Json filters = Json::object();
  // A category id that does not resolve is left out, so the request is then not narrowed by
  // category at all.
  if (const std::optional<qint64> category = inventoryTryResolveId(query.categoryId)) filters["category_id"] = *category;
  if (const std::optional<QString> availability = suppliesAvailabilityFilterValue(query.availability)) {
    // The same label is sent twice, at the top level and inside "filters".
    body["availability"] = availability->toStdString();
    filters["availability"] = availability->toStdString();
  }
  if (const std::optional<QString> status = suppliesNonBlank(query.status)) filters["status"] = status->toStdString();
  else filters["exclude_status"] = "Archived";
  if (const std::optional<QString> letter = suppliesNonBlank(query.letter))
    filters["name_starts_with"] = letter->toStdString();
  body["filters"] = std::move(filters);
  return body;
}

bool isGenericSupplyVariantName(const std::optional<QString>& name) {
  const QString trimmed = name ? name->trimmed() : QString();
  return trimmed.isEmpty() || trimmed.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0;
}

QString supplyDisplayName(const Variant& variant) {
  if (const std::optional<QString> product = suppliesProductName(variant)) return *product;
  if (const std::optional<QString> name = suppliesNonBlank(variant.name)) return *name;
  return QStringLiteral("Variant");
}

std::optional<QString> supplyCardDetailLine(const Variant& variant) {
  if (variant.product && variant.product->brand) {
    if (const std::optional<QString> brand = suppliesNonBlank(variant.product->brand->name)) return brand;
  }
  const std::optional<QString> name = suppliesNonBlank(variant.name);
  // Without a product name the title is already the variant's name, and the comparison keeps it
  // from showing twice. Product "Cups" with variant "Large" gives "Large" here; without the
  // product name the title is "Large" and the SKU is used.
  if (name && !isGenericSupplyVariantName(name) && *name != supplyDisplayName(variant)) return name;
  return suppliesNonBlank(variant.sku);
}

std::optional<QString> supplyCardCategoryLine(const Variant& variant) {
  if (!variant.product || !variant.product->category) return std::nullopt;
  return suppliesNonBlank(variant.product->category->name);
}

QString supplyProductCellTitle(const Variant& variant) {
  if (const std::optional<QString> product = suppliesProductName(variant)) return *product;
  return suppliesNonBlank(variant.name).value_or(QStringLiteral("Unnamed product"));
}

std::optional<QString> supplyProductCellSubtitle(const Variant& variant) {
  // With no product name the cell's title already falls back to the variant's name, so a subtitle
  // would repeat it.
  if (!suppliesProductName(variant)) return std::nullopt;
  return suppliesNonBlank(variant.name);
}

std::optional<QString> supplyAvailabilityOrStatus(const Variant& variant) {
  // Trimming only decides which field wins: the chosen one is returned as stored, and the status
  // may itself be absent or blank.
  return suppliesNonBlank(variant.availability) ? variant.availability : variant.status;
}

}  // namespace tavoro::supplies
