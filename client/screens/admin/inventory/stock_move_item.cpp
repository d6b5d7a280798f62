/*
 * Works out a stock line's available stock, its quantity in the base unit, its changed copies and
 * the errors for a typed quantity. Both quantity checks end in the same comparison with the
 * available stock; the sheet's check is given its conversion as a function, while the cell's
 * converts through a copy of the line.
 */
#include "screens/admin/inventory/stock_move_item.h"

#include <cmath>

#include "shared/models/json.h"
#include "screens/admin/inventory/stock_operation_rules.h"
#include "shared/models/json_rules.h"

namespace tavoro {

void putStockNotes(Json& object, const std::optional<QString>& notes) {
  const QString trimmed = notes.value_or(QString()).trimmed();
  if (!trimmed.isEmpty()) object["notes"] = trimmed.toStdString();
}

double stockAvailableQuantity(const Variant& variant) {
  const double available = variant.totalQuantity.value_or(0) - variant.totalReservedQuantity.value_or(0);
  // Oversold stock counts as none: 5 in total with 8 reserved gives -3, returned as 0. NaN and
  // infinity also become 0.
  return std::isfinite(available) && available > 0 ? available : 0;
}

double stockMoveBaseQuantity(const Variant& variant, double quantity, const Id& unitId,
                             const std::optional<QString>& unitLabel, const Id& baseUnitId,
                             const std::optional<QString>& baseUnitLabel, const VariantUnits& variantUnits) {
  OptionalUnitRef base;
  // The line's own base unit comes first, then the variant's record. The id is resolved separately
  // below, so it can fall back to `variant.unitId` even when no record exists.
  if (!baseUnitId.isNone()) base = StockUnitRef::ofId(baseUnitId, baseUnitLabel);
  else if (variant.baseUnit) base = StockUnitRef::fromUnit(*variant.baseUnit);
  const Id baseId = baseUnitId.isNone() ? variant.unitId : baseUnitId;
  OptionalUnitRef chosen;
  if (!unitId.isNone()) chosen = StockUnitRef::ofId(unitId, unitLabel);
  return convertStockInQuantityToBase(base, baseId, chosen, unitId, variantUnits, quantity);
}

namespace {

// Within a rounding step of the conversion, a quantity equal to the available stock passes.
bool stockMoveExceeds(double baseQuantity, double available) { return baseQuantity > available + 1e-9; }

const QString kStockMoveExceeds = QStringLiteral("Exceeds available stock");

}  // namespace

std::optional<QString> stockMoveSheetQtyError(const QString& text, const std::function<double(double)>& toBase,
                                              double available) {
  const std::optional<double> quantity = decimalParse(text.trimmed());
  // Written as a negated comparison so that NaN fails as well as zero and negative numbers.
  if (!quantity || !(*quantity > 0)) return QStringLiteral("Enter valid qty");
  // An empty `toBase` means the quantity is compared as it is. The tolerance lets
  // 0.30000000000000004, the sum of 0.1 and 0.2, pass against 0.3.
  if (stockMoveExceeds(toBase ? toBase(*quantity) : *quantity, available)) return kStockMoveExceeds;
  return std::nullopt;
}

std::optional<QString> stockMoveCellQtyError(const QString& text, const StockMoveItem& line) {
  const std::optional<double> quantity = decimalParse(text.trimmed());
  if (!quantity) return QStringLiteral("Enter a number");
  if (!(*quantity > 0)) return QStringLiteral("Must be > 0");
  // The copy keeps the line's units and conversions and changes just the number. On a line in
  // boxes of 12 with 20 available, typing 2 is compared as 24 and refused.
  if (stockMoveExceeds(line.copyWith(*quantity).baseQuantity(), stockAvailableQuantity(line.variant))) {
    return kStockMoveExceeds;
  }
  return std::nullopt;
}

QString StockMoveItem::variantId() const { return stockOperationVariantKey(variant.id); }

QString StockMoveItem::productName() const {
  const QString name = variant.product ? variant.product->name.value_or(QString()).trimmed() : QString();
  return name.isEmpty() ? QStringLiteral("Unnamed product") : name;
}

double StockMoveItem::baseQuantity() const {
  return stockMoveBaseQuantity(variant, quantity, unitId, unitLabel, baseUnitId, baseUnitLabel, variantUnits);
}

StockMoveItem StockMoveItem::copyWith(double newQuantity, const StockMoveChanges& changes) const {
  StockMoveItem next = *this;
  next.quantity = newQuantity;
  if (changes.clearNotes) next.notes.reset();
  else if (changes.notes) next.notes = changes.notes;
  // An empty optional means "leave as it is", so a label can be replaced here but not cleared.
  // Pass a new id together with its label, because an id alone keeps the old label.
  if (changes.unitId) next.unitId = *changes.unitId;
  if (changes.baseUnitId) next.baseUnitId = *changes.baseUnitId;
  if (changes.unitLabel) next.unitLabel = changes.unitLabel;
  if (changes.baseUnitLabel) next.baseUnitLabel = changes.baseUnitLabel;
  if (changes.variantUnits) next.variantUnits = *changes.variantUnits;
  return next;
}

}  // namespace tavoro
