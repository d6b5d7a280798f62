#pragma once
// Screen-free rules of one variant's stock details page (the inventory's variant page and the
// inventory sidebar's details): its tab list, the merge of a field edit's answer and of a unit
// price answer, the page title, the base and display units of stock quantities, the serial
// coverage figures, the price rows, the units tab's search and empty texts, and the stock lot and
// movement texts.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "screens/admin/variant_page/variant_page_tabs.h"
#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/inventory_models.h"
#include "shared/models/json_id.h"
#include "shared/models/stock_models.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// The tabs of the variant pages; this page shows all but Ingredients.
using ProductVariantDetailsTab = VariantPageTab;

// "Details", "Prices", "Stocks", "Serial Number", "Movements", "Units".
QString variantStockTabTitle(ProductVariantDetailsTab tab);
// The tabs present: Details, Prices (only with units), Stocks, Serial Number (only with
// serialized inventory), Movements, Units.
QList<ProductVariantDetailsTab> variantStockTabKeys(bool showPrices, bool showSerialNumbers);
QStringList variantStockTabTitles(const QList<ProductVariantDetailsTab>& keys);
// The selection after the tab list changed from `oldKeys` to `newKeys`: the tab that was selected
// (index clamped to the old list) where it is now, else 0 (Details); clamped to the new list.
int variantStockTabIndexAfterSync(const QList<ProductVariantDetailsTab>& oldKeys, int oldIndex,
                                  const QList<ProductVariantDetailsTab>& newKeys);

// A field edit's answer over the variant shown: the codes, the description and the installment
// and wholesale prices always take the answer's value (an edit that clears one empties it); the
// images the answer's when it has any; the already-added flag stays; every other field is the
// answer's when it has one, else the current one. Without a current variant, the answer.
Variant mergePatchedVariant(const Variant& answer, const std::optional<Variant>& current);
// The first unit whose id equals `unitId` replaced by one with the answer's default flag and unit
// price, and the answer's id, variant id, conversion id, times and conversion where it has them
// (else the old unit's). Unchanged when no unit has that id.
QList<VariantUnit> variantUnitsWithPriceAnswer(QList<VariantUnit> units, const Id& unitId, const VariantUnit& answer);
// Every unit with its default flag set exactly when its id (text cut at the first ".") equals
// `unitId`'s; everything else kept.
QList<VariantUnit> variantUnitsWithDefault(QList<VariantUnit> units, const Id& unitId);

// The page title: the name (or, with no name at all, the SKU), trimmed, when not empty; without a
// variant "Variant Details"; else the trimmed product name when not empty; else "Variant Details".
QString variantStockTitle(const std::optional<Variant>& variant);
// The trimmed product name when not empty and not the title; else none.
std::optional<QString> variantStockSubtitle(const std::optional<Variant>& variant, const QString& title);

// The unit stock is kept in: the variant's base unit, else the conversion unit of the first unit
// whose conversion names one.
OptionalUnitRef variantStockBaseUnit(const std::optional<Variant>& variant, const QList<VariantUnit>& units);
// The variant's base unit id, else its base unit's id, else the base unit's (`variantStockBaseUnit`).
Id variantStockBaseUnitId(const std::optional<Variant>& variant, const QList<VariantUnit>& units);
// The unit stock starts out shown in: the default unit's side that is not the base unit (a
// variant kept in pieces whose default unit is a box of 12 shows boxes), else the base unit.
// `units` are the loaded ones; when empty, the variant's own "variant_units".
OptionalUnitRef variantStockDefaultDisplayUnit(const std::optional<Variant>& variant, const QList<VariantUnit>& units);
// The units stock can be shown in: the base unit, then both sides of each conversion, without
// repeats.
std::vector<StockUnitRef> variantStockDisplayUnitOptions(const std::optional<Variant>& variant,
                                                         const QList<VariantUnit>& units);
VariantUnits variantUnitsVector(const QList<VariantUnit>& units);

// Over loaded lots: the sum of max(quantity, initial quantity), and of `serialRoom`.
qint64 variantStockTotalQuantity(const QList<ProductStockEntry>& lots);
qint64 variantStockMissingSerials(const QList<ProductStockEntry>& lots);
// "1 unit without a serial number", "3 units without a serial number".
QString serialCoverageMissingText(qint64 missing);
// "4 of 10 recorded".
QString serialCoverageRecordedText(qint64 recorded, qint64 total);
// "1 serial number added", "3 serial numbers added".
QString serialNumbersAddedText(qint64 created);

// One row of the prices tab.
struct VariantPriceRow {
  QString label;
  std::optional<QString> badge;  // "Base unit", "Default"
  Id unitId;                     // none: the base-unit row
  std::optional<double> retail;
  std::optional<double> wholesale;
  std::optional<double> installment;

  bool isBaseUnit() const { return unitId.isNone(); }
};
// The base unit's name, else its abbreviation (trimmed), else "Base unit".
QString variantPriceBaseUnitLabel(const std::optional<Variant>& variant);
// The unit's name, and with a conversion quantity and a named conversion unit " (12 Piece)" or
// " (2.50 Piece)".
QString variantPriceUnitLabel(const VariantUnit& unit);
// The base-unit row with the variant's own prices, then one row per unit.
QList<VariantPriceRow> variantPriceRows(const std::optional<Variant>& variant, const QList<VariantUnit>& units);
// The form's starting text: empty for none, the integer digits when whole, else two decimals at
// least and every further one the price holds.
QString variantUnitPriceStartText(const std::optional<double>& amount);
// Blank passes; else "Enter a valid number" or "Price cannot be negative".
std::optional<QString> validateUnitOptionalPrice(const QString& text);
// Blank gives "Retail price is required"; else as the optional rule.
std::optional<QString> validateUnitRetailPrice(const QString& text);

// "Showing in " + the unit's label (name, else abbreviation, else "Unnamed unit"); "Stock lots"
// without a unit.
QString variantStockDisplayUnitText(const OptionalUnitRef& unit);
// The table's "Stock Code" second line: the trimmed supplier and "Batch " + the trimmed batch,
// each only when not blank, joined by " · "; none when both are blank.
std::optional<QString> variantStockLotCodeSubtitle(const ProductStockEntry& lot);
// The phone card's subtitle: the trimmed supplier and the creation time (`dateTimeDetail`),
// joined by " · "; none when both are missing.
std::optional<QString> variantStockLotCardSubtitle(const ProductStockEntry& lot);
// max(quantity, initial quantity).
qint64 variantStockLotInitialQuantity(const ProductStockEntry& lot);
// quantity minus reserved.
qint64 variantStockLotAvailable(const ProductStockEntry& lot);
// Whether any lot has an expiry date.
bool variantStockAnyExpires(const QList<ProductStockEntry>& lots);

// "+" before 0 and above, the minus sign otherwise.
QString variantMovementSignedQuantity(qint64 quantity);

}  // namespace tavoro
