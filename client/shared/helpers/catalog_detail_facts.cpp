/*
 * Turns product and variant records into the titles, label/value rows, stock texts and dialog
 * frame of read-only detail views. Optional texts pass through one trimming filter, so a blank
 * name, code or brand behaves like an absent one. Rows appear in the order they are pushed, and
 * option structs switch the conditional ones. The variant rows take the finished title as input,
 * because a name equal to it is left out. The stock functions share one base unit, base unit id
 * and available quantity, so the label and the conversion entries describe the same stock.
 */
#include "shared/helpers/catalog_detail_facts.h"

#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/models/product_models.h"
#include "shared/models/variant_models.h"

#include <algorithm>
#include <cmath>

namespace tavoro {

namespace {

// Stores the trimmed text, not the original: " A-12 " is listed as "A-12", and a value of spaces
// adds no row.
void addCatalogFactIfAny(CatalogDetailFields& facts, const QString& label, const std::optional<QString>& value) {
  if (const std::optional<QString> shown = detailNonEmpty(value)) facts.push_back({label, *shown});
}

std::optional<QString> brandNameOf(const std::optional<Brand>& brand) {
  return brand ? brand->name : std::nullopt;
}

std::optional<QString> categoryNameOf(const std::optional<Category>& category) {
  return category ? category->name : std::nullopt;
}

}  // namespace

std::optional<QString> detailNonEmpty(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// ---- products --------------------------------------------------------------------------------

QString productDetailsTitle(const Product& product) {
  return detailNonEmpty(product.name).value_or(QStringLiteral("Product details"));
}

std::optional<QString> productDetailsPictureUrl(const Product& product) {
  return detailNonEmpty(product.completeThumbnailUrl());
}

CatalogDetailFields productDetailFacts(const Product& product, ProductFactOptions options) {
  CatalogDetailFields facts;
  addCatalogFactIfAny(facts, QStringLiteral("Code"), product.code);
  addCatalogFactIfAny(facts, QStringLiteral("Brand"), brandNameOf(product.brand));
  addCatalogFactIfAny(facts, QStringLiteral("Category"), categoryNameOf(product.category));
  if (options.showPrice) facts.push_back({QStringLiteral("Price"), product.getPriceRange()});
  if (options.showWholesale) {
    // Presence is what counts for a variant: a wholesale price of 0 on a single variant is enough
    // to show the row.
    const bool anyWholesale =
        product.minWholesalePrice || product.maxWholesalePrice ||
        std::any_of(product.variants.begin(), product.variants.end(),
                    [](const Variant& v) { return v.wholesalePrice.has_value(); });
    if (anyWholesale) facts.push_back({QStringLiteral("Wholesale"), product.getPriceRange(true)});
  }
  if (options.showCost) {
    if (const std::optional<QString> cost = product.costPriceRangeDisplay()) {
      facts.push_back({QStringLiteral("Cost"), *cost});
    }
  }
  // The record's own count wins over the loaded list, which may hold fewer variants: a count of 12
  // with no variants loaded shows "12". The list size is used only when the count is absent, so a
  // given count of 0 hides the row even if variants are loaded.
  const qint64 count = product.variantsCount.value_or(qint64(product.variants.size()));
  if (count > 0) facts.push_back({QStringLiteral("Variants"), QString::number(count)});
  return facts;
}

// ---- variants --------------------------------------------------------------------------------

double variantAvailableQuantity(const Variant& variant) {
  // Reserving more than is in stock ends at 0: 5 in total with 8 reserved gives -3, which the
  // return turns into 0.
  const double available = variant.totalQuantity.value_or(0) - variant.totalReservedQuantity.value_or(0);
  // A NaN difference (broken figures) counts as nothing available, like a negative one.
  return available > 0 ? available : 0;
}

QString variantDetailsTitle(const Variant& variant, const std::optional<QString>& productName) {
  if (const std::optional<QString> given = detailNonEmpty(productName)) return *given;
  const std::optional<QString> p = detailNonEmpty(variant.product ? variant.product->name : std::nullopt);
  const std::optional<QString> v = detailNonEmpty(variant.name);
  // Both names are already trimmed here, and the comparison is case-sensitive: "Soap" and "Lemon"
  // give "Soap (Lemon)", "Soap" twice gives "Soap", but "Soap" and "soap" give "Soap (soap)".
  if (p && v && *p != *v) return *p + QStringLiteral(" (") + *v + QStringLiteral(")");
  if (p) return *p;
  if (v) return *v;
  return QStringLiteral("Variant details");
}

std::optional<QString> variantDetailsSubtitle(const Variant& variant) {
  if (const std::optional<QString> sku = detailNonEmpty(variant.sku)) return sku;
  return detailNonEmpty(variant.product ? variant.product->code : std::nullopt);
}

CatalogDetailFields variantDetailFacts(const Variant& variant, const QString& title, VariantFactOptions options) {
  CatalogDetailFields facts;
  // The name is compared with the whole title. Under the title "Soap (Lemon)" the row "Lemon"
  // still shows; it goes only when the title is exactly "Lemon".
  if (const std::optional<QString> name = detailNonEmpty(variant.name); name && *name != title) {
    facts.push_back({QStringLiteral("Variant"), *name});
  }
  const std::optional<VariantProduct>& product = variant.product;
  addCatalogFactIfAny(facts, QStringLiteral("Code"), product ? product->code : std::nullopt);
  addCatalogFactIfAny(facts, QStringLiteral("SKU"), variant.sku);
  addCatalogFactIfAny(facts, QStringLiteral("Barcode"), variant.barCode);
  addCatalogFactIfAny(facts, QStringLiteral("UPC/EAN"), variant.upcEan);
  addCatalogFactIfAny(facts, QStringLiteral("Brand"), product ? brandNameOf(product->brand) : std::nullopt);
  addCatalogFactIfAny(facts, QStringLiteral("Category"), product ? categoryNameOf(product->category) : std::nullopt);
  addCatalogFactIfAny(facts, QStringLiteral("Unit"), variant.baseUnit ? variant.baseUnit->name : std::nullopt);
  if (options.showOnHand) {
    // The row also shows for an empty stock, as a quantity of 0, because the available quantity is
    // a plain number and not an optional.
    facts.push_back({QStringLiteral("On hand"), formatInventoryQty(variantAvailableQuantity(variant))});
  }
  if (options.showPrice && variant.price) {
    facts.push_back({QStringLiteral("Price"), FormatHelper::currency(*variant.price)});
  }
  if (options.showWholesalePrice) {
    facts.push_back({QStringLiteral("Wholesale"), FormatHelper::currency(variant.wholesalePrice.value_or(0))});
  }
  if (options.showCostPrice) {
    // The range text is "-" when there is no cost to list, so the check below depends on that
    // exact text; a different placeholder there would show up as a Cost row.
    const QString cost = variant.stockCostRangeDisplay([](double amount) { return FormatHelper::currency(amount); });
    if (cost != QStringLiteral("-")) facts.push_back({QStringLiteral("Cost"), cost});
  }
  if (options.showStatus) addCatalogFactIfAny(facts, QStringLiteral("Status"), variant.status);
  if (options.showAvailability) addCatalogFactIfAny(facts, QStringLiteral("Availability"), variant.availability);
  return facts;
}

// ---- catalogue items -------------------------------------------------------------------------

CatalogDetailFields catalogItemShownFields(const CatalogDetailFields& fields) {
  CatalogDetailFields shown;
  for (const CatalogDetailField& field : fields) {
    // Trimming is only the test. The field is copied as it came, so " 5 kg " keeps its spaces.
    if (!field.value.trimmed().isEmpty()) shown.push_back(field);
  }
  return shown;
}

// ---- stock quantity --------------------------------------------------------------------------

namespace {

// Returns a reference to avoid copying the units. The shared empty list is static so that the
// reference outlives the call; otherwise the result points into the variant and is valid only as
// long as the variant is.
const VariantUnits& stockQtyUnitsOf(const Variant& variant) {
  static const VariantUnits none;
  return variant.variantUnits ? *variant.variantUnits : none;
}

}  // namespace

OptionalUnitRef stockQtyBaseUnit(const Variant& variant) {
  if (variant.baseUnit) return StockUnitRef::fromUnit(*variant.baseUnit);
  return resolveStockDisplayUnit(stockQtyUnitsOf(variant));
}

// The variant's own unit id comes first, even when the unit found by stockQtyBaseUnit has another
// id. A default Id is returned when neither source has one.
Id stockQtyBaseUnitId(const Variant& variant) {
  if (!variant.unitId.isNone()) return variant.unitId;
  const OptionalUnitRef base = stockQtyBaseUnit(variant);
  return base ? base->id : Id();
}

// Passes the same four inputs as stockQtyEntries. Change both together, or the label and the
// conversions sheet can disagree about the same variant.
QString stockQtyText(const Variant& variant) {
  return formatPreferredStockQuantity(stockQtyBaseUnit(variant), stockQtyBaseUnitId(variant),
                                      stockQtyUnitsOf(variant), variantAvailableQuantity(variant));
}

bool stockQtyCanOpenConversions(const Variant& variant) {
  return shouldShowStockUnitConversions(stockQtyUnitsOf(variant));
}

std::vector<StockUnitQuantityEntry> stockQtyEntries(const Variant& variant) {
  return getStockUnitQuantityEntries(stockQtyBaseUnit(variant), stockQtyBaseUnitId(variant),
                                     stockQtyUnitsOf(variant), variantAvailableQuantity(variant));
}

std::optional<QString> stockQtyConversionsSubtitle(const std::vector<StockUnitQuantityEntry>& entries) {
  for (const StockUnitQuantityEntry& entry : entries) {
    if (entry.isBase) return entry.quantityText;
  }
  return std::nullopt;
}

double stockQtyConversionsInitialSize(int entryCount) {
  return entryCount <= 6 ? 0.45 : 0.55;
}

// ---- the centred product dialog --------------------------------------------------------------

QRect productDetailsDialogRect(QSize window, int contentHeight) {
  // Example: a 1200 × 800 window is wider than 1100, so the right margin is 560 and the free area
  // is 600 × 720. The dialog gets the full 600 width; content 900 high is cut to 560, placing the
  // top at 40 + (720 - 560) / 2 = 120.
  constexpr int edge = 40;
  const int right = window.width() > 1100 ? 560 : edge;
  // The floors at 0 matter for tiny windows: a height of 60 would give -20, and std::clamp below
  // requires an upper bound that is not less than its lower bound of 0.
  const QRect free(edge, edge, std::max(0, window.width() - edge - right), std::max(0, window.height() - 2 * edge));
  const int width = std::min(productDialogMaxWidth, free.width());
  const int height = std::clamp(contentHeight, 0, std::min(productDialogMaxHeight, free.height()));
  return {free.x() + (free.width() - width) / 2, free.y() + (free.height() - height) / 2, width, height};
}

}  // namespace tavoro
