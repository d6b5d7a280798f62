/*
 * Computes what a variant's stock page shows from plain model values, without widgets or stored
 * state. Small helpers at the top settle "the answer's value or the current one" and id
 * comparison, and the merge functions build on them. The unit functions form a chain: the base
 * unit is resolved first, then its id, and both feed the default display unit and the list of
 * choices. Lists to be changed are taken by value and returned, so the caller must store the
 * result.
 */
#include "screens/admin/inventory/variant_stock_details_rules.h"

#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/helpers/inventory_view_rules.h"
#include "shared/helpers/variant_details_view_rules.h"
#include "shared/helpers/variant_units_ingredients_rules.h"

#include <algorithm>
#include <cmath>

namespace tavoro {

namespace {

QString stockRulesTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// Keeps the text before the first dot, so ids written "12" and "12.0" give the same key "12". An
// absent part gives an empty key, which callers must not treat as a match.
QString stockRulesIdKey(const Id& id) { return id.toText().section(QLatin1Char('.'), 0, 0).trimmed(); }

template <typename T>
std::optional<T> stockRulesOr(const std::optional<T>& answer, const std::optional<T>& current) {
  // Tests presence, not content: an answer holding an empty string or 0 still wins over the
  // current value.
  return answer ? answer : current;
}

Id stockRulesIdOr(const Id& answer, const Id& current) { return answer.isNone() ? current : answer; }

}  // namespace

QString variantStockTabTitle(ProductVariantDetailsTab tab) {
  switch (tab) {
    case ProductVariantDetailsTab::details: return QStringLiteral("Details");
    case ProductVariantDetailsTab::prices: return QStringLiteral("Prices");
    case ProductVariantDetailsTab::stocks: return QStringLiteral("Stocks");
    case ProductVariantDetailsTab::serialNumbers: return QStringLiteral("Serial Number");
    case ProductVariantDetailsTab::movements: return QStringLiteral("Movements");
    case ProductVariantDetailsTab::units: return QStringLiteral("Units");
    // Ingredients is not among the tabs `variantStockTabKeys` builds, so it falls through to an
    // empty title.
    case ProductVariantDetailsTab::ingredients: break;
  }
  return QString();
}

// The order here is the order on screen, and selections are kept as indexes into this list, so an
// optional tab shifts those after it.
QList<ProductVariantDetailsTab> variantStockTabKeys(bool showPrices, bool showSerialNumbers) {
  using Tab = ProductVariantDetailsTab;
  QList<Tab> keys{Tab::details};
  if (showPrices) keys << Tab::prices;
  keys << Tab::stocks;
  if (showSerialNumbers) keys << Tab::serialNumbers;
  keys << Tab::movements << Tab::units;
  return keys;
}

QStringList variantStockTabTitles(const QList<ProductVariantDetailsTab>& keys) {
  QStringList titles;
  for (ProductVariantDetailsTab key : keys) titles << variantStockTabTitle(key);
  return titles;
}

// Follows the tab itself, not its position. With Details, Prices, Stocks and index 2, dropping
// Prices moves the selection to 1, where Stocks now is. Had Prices been selected, the result would
// be 0.
int variantStockTabIndexAfterSync(const QList<ProductVariantDetailsTab>& oldKeys, int oldIndex,
                                  const QList<ProductVariantDetailsTab>& newKeys) {
  // Must come before the final clamp, whose upper bound would be -1 for an empty list.
  if (newKeys.isEmpty()) return 0;
  int index = 0;
  if (!oldKeys.isEmpty()) {
    const ProductVariantDetailsTab selected = oldKeys.at(std::clamp(oldIndex, 0, int(oldKeys.size()) - 1));
    // `indexOf` gives -1 for a tab that has gone, and the maximum turns that into 0.
    index = std::max(0, int(newKeys.indexOf(selected)));
  }
  return std::clamp(index, 0, int(newKeys.size()) - 1);
}

Variant mergePatchedVariant(const Variant& answer, const std::optional<Variant>& current) {
  if (!current) return answer;
  const Variant& c = *current;
  // Starts from a blank variant, so a field added to the model is lost in the merge until it gets
  // a line here.
  Variant v;
  // Always the answer's: an edit that clears one of these leaves it empty.
  v.barCode = answer.barCode;
  v.upcEan = answer.upcEan;
  v.sku = answer.sku;
  v.description = answer.description;
  v.wholesalePrice = answer.wholesalePrice;
  v.installmentPrice = answer.installmentPrice;
  // An empty image list counts as "not sent", so an answer cannot remove the last image through
  // this merge.
  v.images = answer.images.empty() ? c.images : answer.images;
  // Taken from the current variant even when the answer carries another value.
  v.alreadyAdded = c.alreadyAdded;
  v.id = stockRulesIdOr(answer.id, c.id);
  v.companyId = stockRulesIdOr(answer.companyId, c.companyId);
  v.storageId = stockRulesIdOr(answer.storageId, c.storageId);
  v.productId = stockRulesIdOr(answer.productId, c.productId);
  v.unitId = stockRulesIdOr(answer.unitId, c.unitId);
  v.stockLocationId = stockRulesIdOr(answer.stockLocationId, c.stockLocationId);
  v.qrCode = stockRulesOr(answer.qrCode, c.qrCode);
  v.price = stockRulesOr(answer.price, c.price);
  v.costPrice = stockRulesOr(answer.costPrice, c.costPrice);
  v.minCostPrice = stockRulesOr(answer.minCostPrice, c.minCostPrice);
  v.maxCostPrice = stockRulesOr(answer.maxCostPrice, c.maxCostPrice);
  v.lastCostPrice = stockRulesOr(answer.lastCostPrice, c.lastCostPrice);
  v.totalStockCost = stockRulesOr(answer.totalStockCost, c.totalStockCost);
  v.name = stockRulesOr(answer.name, c.name);
  v.status = stockRulesOr(answer.status, c.status);
  v.availability = stockRulesOr(answer.availability, c.availability);
  v.isDeleted = stockRulesOr(answer.isDeleted, c.isDeleted);
  v.createdAt = stockRulesOr(answer.createdAt, c.createdAt);
  v.updatedAt = stockRulesOr(answer.updatedAt, c.updatedAt);
  v.thumbnailUrl = stockRulesOr(answer.thumbnailUrl, c.thumbnailUrl);
  v.baseUnit = stockRulesOr(answer.baseUnit, c.baseUnit);
  v.options = stockRulesOr(answer.options, c.options);
  v.product = stockRulesOr(answer.product, c.product);
  // The unit list is replaced as a whole when the answer has one; single units are not merged
  // here.
  v.variantUnits = stockRulesOr(answer.variantUnits, c.variantUnits);
  v.totalQuantity = stockRulesOr(answer.totalQuantity, c.totalQuantity);
  v.totalReservedQuantity = stockRulesOr(answer.totalReservedQuantity, c.totalReservedQuantity);
  return v;
}

// Compares ids with their own equality, not with the cut text key that `variantUnitsWithDefault`
// uses.
QList<VariantUnit> variantUnitsWithPriceAnswer(QList<VariantUnit> units, const Id& unitId, const VariantUnit& answer) {
  for (VariantUnit& unit : units) {
    if (!(unit.id == unitId)) continue;
    VariantUnit merged;
    // The default flag and the unit price come from the answer even when empty, so clearing a
    // price takes effect. The fields after them fall back to the old unit.
    merged.isDefault = answer.isDefault;
    merged.unitPrice = answer.unitPrice;
    merged.id = stockRulesIdOr(answer.id, unit.id);
    merged.productVariantId = stockRulesIdOr(answer.productVariantId, unit.productVariantId);
    merged.unitConversionId = stockRulesIdOr(answer.unitConversionId, unit.unitConversionId);
    merged.createdAt = stockRulesOr(answer.createdAt, unit.createdAt);
    merged.updatedAt = stockRulesOr(answer.updatedAt, unit.updatedAt);
    merged.unitConversion = stockRulesOr(answer.unitConversion, unit.unitConversion);
    unit = std::move(merged);
    // Stops at the first match; a later unit with the same id would stay as it was.
    break;
  }
  return units;
}

QList<VariantUnit> variantUnitsWithDefault(QList<VariantUnit> units, const Id& unitId) {
  const QString key = stockRulesIdKey(unitId);
  // Writes the flag on every unit, which clears the previous default in the same pass. An empty
  // key clears them all, as otherwise units without an id would match it.
  for (VariantUnit& unit : units) unit.isDefault = !key.isEmpty() && stockRulesIdKey(unit.id) == key;
  return units;
}

QString variantStockTitle(const std::optional<Variant>& variant) {
  if (!variant) return kVariantDetailsFallbackTitle;
  // The SKU is used only when the name is absent. A name that is present but blank skips the SKU
  // and goes on to the product name.
  const QString own = (variant->name ? *variant->name : variant->sku.value_or(QString())).trimmed();
  if (!own.isEmpty()) return own;
  const QString product = variant->product ? stockRulesTrimmed(variant->product->name) : QString();
  return product.isEmpty() ? kVariantDetailsFallbackTitle : product;
}

std::optional<QString> variantStockSubtitle(const std::optional<Variant>& variant, const QString& title) {
  if (!variant || !variant->product) return std::nullopt;
  const QString product = stockRulesTrimmed(variant->product->name);
  // Compares with the title, so when `variantStockTitle` has already fallen back to the product
  // name it is not shown twice.
  if (product.isEmpty() || product == title) return std::nullopt;
  return product;
}

VariantUnits variantUnitsVector(const QList<VariantUnit>& units) { return VariantUnits(units.begin(), units.end()); }

// The variant's own base unit wins over anything the loaded units suggest; the result can still be
// empty when neither source names one.
OptionalUnitRef variantStockBaseUnit(const std::optional<Variant>& variant, const QList<VariantUnit>& units) {
  if (variant && variant->baseUnit) return StockUnitRef::fromUnit(*variant->baseUnit);
  return resolveStockDisplayUnit(variantUnitsVector(units));
}

// Tries the cheapest source first: the id on the variant, then the id inside its base unit, then
// the unit resolved from the list. Returns a none id when no unit is found.
Id variantStockBaseUnitId(const std::optional<Variant>& variant, const QList<VariantUnit>& units) {
  if (variant && !variant->unitId.isNone()) return variant->unitId;
  if (variant && variant->baseUnit && !variant->baseUnit->id.isNone()) return variant->baseUnit->id;
  const OptionalUnitRef base = variantStockBaseUnit(variant, units);
  return base ? base->id : Id();
}

OptionalUnitRef variantStockDefaultDisplayUnit(const std::optional<Variant>& variant, const QList<VariantUnit>& units) {
  QList<VariantUnit> considered = units;
  // The variant's own units stand in only for the list of candidates. The base unit and its id are
  // still resolved from `units`, even when that is empty.
  if (considered.isEmpty() && variant && variant->variantUnits)
    considered = QList<VariantUnit>(variant->variantUnits->begin(), variant->variantUnits->end());
  return resolvePreferredStockDisplayUnit(variantStockBaseUnit(variant, units), variantStockBaseUnitId(variant, units),
                                          variantUnitsVector(considered));
}

std::vector<StockUnitRef> variantStockDisplayUnitOptions(const std::optional<Variant>& variant,
                                                         const QList<VariantUnit>& units) {
  // Uses the loaded units alone, without the fallback to the variant's own units that the default
  // display unit has.
  return buildStockInUnitOptions({}, variantStockBaseUnit(variant, units), variantStockBaseUnitId(variant, units),
                                 variantUnitsVector(units));
}

qint64 variantStockTotalQuantity(const QList<ProductStockEntry>& lots) {
  qint64 total = 0;
  // Counts what a lot held at its fullest known size: lots with quantity 4 of initial 10 and
  // quantity 7 of initial 5 add 10 and 7, giving 17.
  for (const ProductStockEntry& lot : lots) total += variantStockLotInitialQuantity(lot);
  return total;
}

qint64 variantStockMissingSerials(const QList<ProductStockEntry>& lots) {
  qint64 missing = 0;
  for (const ProductStockEntry& lot : lots) missing += lot.serialRoom();
  return missing;
}

QString serialCoverageMissingText(qint64 missing) {
  // Only exactly 1 is singular, so 0 reads "0 units without a serial number".
  return QString::number(missing) + (missing == 1 ? QStringLiteral(" unit") : QStringLiteral(" units")) +
         QStringLiteral(" without a serial number");
}

QString serialCoverageRecordedText(qint64 recorded, qint64 total) {
  return QString::number(recorded) + QStringLiteral(" of ") + QString::number(total) + QStringLiteral(" recorded");
}

QString serialNumbersAddedText(qint64 created) {
  return QString::number(created) + QStringLiteral(" serial number") + (created == 1 ? QString() : QStringLiteral("s")) +
         QStringLiteral(" added");
}

// A blank name counts as missing, so the abbreviation is tried before the fixed text.
QString variantPriceBaseUnitLabel(const std::optional<Variant>& variant) {
  if (variant && variant->baseUnit) {
    const QString name = stockRulesTrimmed(variant->baseUnit->name);
    if (!name.isEmpty()) return name;
    const QString abbreviation = stockRulesTrimmed(variant->baseUnit->abbreviation);
    if (!abbreviation.isEmpty()) return abbreviation;
  }
  return QStringLiteral("Base unit");
}

QString variantPriceUnitLabel(const VariantUnit& unit) {
  const std::optional<UnitConversion>& conversion = unit.unitConversion;
  const QString name = variantUnitDisplayName(conversion ? conversion->unit : std::nullopt);
  if (!conversion || !conversion->conversionQuantity) return name;
  const QString target = variantUnitDisplayName(conversion->conversionUnit);
  // "-" is the display name treated as "no name" here; without this check a label could end in
  // something like "(12 -)".
  if (target == QLatin1String("-")) return name;
  return name + QStringLiteral(" (") + formatInventoryQty(*conversion->conversionQuantity) + QLatin1Char(' ') + target +
         QLatin1Char(')');
}

// The base row is added even without a variant, so the list is never empty and its first row is
// the base unit. That row's `unitId` is left at its default, which is how `isBaseUnit` recognises
// it.
QList<VariantPriceRow> variantPriceRows(const std::optional<Variant>& variant, const QList<VariantUnit>& units) {
  QList<VariantPriceRow> rows;
  VariantPriceRow base;
  base.label = variantPriceBaseUnitLabel(variant);
  base.badge = QStringLiteral("Base unit");
  if (variant) {
    base.retail = variant->price;
    base.wholesale = variant->wholesalePrice;
    base.installment = variant->installmentPrice;
  }
  rows << base;
  for (const VariantUnit& unit : units) {
    VariantPriceRow row;
    row.label = variantPriceUnitLabel(unit);
    if (unit.isDefault) row.badge = QStringLiteral("Default");
    row.unitId = unit.id;
    // A unit without a price record keeps its row, with all three prices absent.
    if (unit.unitPrice) {
      row.retail = unit.unitPrice->price;
      row.wholesale = unit.unitPrice->wholesalePrice;
      row.installment = unit.unitPrice->installmentPrice;
    }
    rows << row;
  }
  return rows;
}

QString variantUnitPriceStartText(const std::optional<double>& amount) {
  if (!amount) return QString();
  // 12.0 starts as "12", while 12.5 goes on to `priceText`. The finite check is needed because
  // infinity equals its own floor and cannot be converted to an integer.
  if (std::isfinite(*amount) && *amount == std::floor(*amount)) return QString::number(qint64(*amount));
  // Every decimal the stored price holds, so a price left alone goes back as stored.
  return checkout_rules::priceText(*amount);
}

// An empty result means the text is valid; a value is the message to show. Zero passes, since only
// amounts below 0 are refused.
std::optional<QString> validateUnitOptionalPrice(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  const std::optional<double> value = parseVariantPrice(trimmed);
  if (!value) return QStringLiteral("Enter a valid number");
  if (*value < 0) return QStringLiteral("Price cannot be negative");
  return std::nullopt;
}

// Adds just the required check, so number and sign errors read the same for all three prices.
std::optional<QString> validateUnitRetailPrice(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Retail price is required");
  return validateUnitOptionalPrice(text);
}

QString variantStockDisplayUnitText(const OptionalUnitRef& unit) {
  if (!unit) return QStringLiteral("Stock lots");
  return QStringLiteral("Showing in ") + unit->displayLabel();
}

// Gives none instead of an empty string when both parts are blank, so the caller can leave out the
// line altogether.
std::optional<QString> variantStockLotCodeSubtitle(const ProductStockEntry& lot) {
  QStringList parts;
  const QString supplier = lot.supplier ? stockRulesTrimmed(lot.supplier->name) : QString();
  if (!supplier.isEmpty()) parts << supplier;
  const QString batch = stockRulesTrimmed(lot.batchId);
  if (!batch.isEmpty()) parts << QStringLiteral("Batch ") + batch;
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" · "));
}

std::optional<QString> variantStockLotCardSubtitle(const ProductStockEntry& lot) {
  QStringList parts;
  const QString supplier = lot.supplier ? stockRulesTrimmed(lot.supplier->name) : QString();
  if (!supplier.isEmpty()) parts << supplier;
  // Here the creation time takes the place of the batch that the table's subtitle shows.
  if (lot.createdAt) parts << FormatHelper::dateTimeDetail(lot.createdAt);
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" · "));
}

// The larger value wins, so a lot whose quantity has grown past its initial figure never shows an
// initial quantity below what it holds.
qint64 variantStockLotInitialQuantity(const ProductStockEntry& lot) { return std::max(lot.quantity, lot.initialQuantity); }

// Not clamped: quantity 3 with 5 reserved gives -2.
qint64 variantStockLotAvailable(const ProductStockEntry& lot) { return lot.quantity - lot.reservedQuantity; }

bool variantStockAnyExpires(const QList<ProductStockEntry>& lots) {
  return std::any_of(lots.begin(), lots.end(), [](const ProductStockEntry& lot) { return lot.expiryDate.has_value(); });
}

QString variantMovementSignedQuantity(qint64 quantity) { return inventorySignedCount(quantity); }

}  // namespace tavoro
