#pragma once
// One line of a transfer or a withdrawal: the variant, the quantity as entered in the chosen
// unit, the chosen and base units as the line knows them, the variant's units for the
// conversion, and optional notes. Lines are immutable; `copyWith` makes the changed copy.
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// Puts "notes" = the trimmed text into the object when it is not blank.
void putStockNotes(Json& object, const std::optional<QString>& notes);

// Total quantity less reserved quantity (each 0 when missing), never below 0.
double stockAvailableQuantity(const Variant& variant);

// The quantity in the base unit: from the chosen unit (its id and label) to the base unit (the
// line's id and label, else the variant's base unit record; the line's base unit id, else the
// variant's) through the given conversions. Unchanged without a chosen unit or a conversion
// that links the two.
double stockMoveBaseQuantity(const Variant& variant, double quantity, const Id& unitId,
                             const std::optional<QString>& unitLabel, const Id& baseUnitId,
                             const std::optional<QString>& baseUnitLabel, const VariantUnits& variantUnits);

struct StockMoveItem;

// The values `StockMoveItem::copyWith` changes; a value left none stays as it is.
struct StockMoveChanges {
  std::optional<QString> notes;
  bool clearNotes = false;  // wins over `notes`
  std::optional<Id> unitId;
  std::optional<Id> baseUnitId;
  std::optional<QString> unitLabel;
  std::optional<QString> baseUnitLabel;
  std::optional<VariantUnits> variantUnits;
};

// The line sheets' quantity rule: "Enter valid qty" unless the trimmed text is a number above 0,
// then "Exceeds available stock" when that quantity in the base unit (`toBase`) is above the
// available stock (equal passes); none when valid.
std::optional<QString> stockMoveSheetQtyError(const QString& text, const std::function<double(double)>& toBase,
                                              double available);
// The desktop Qty cell's rule, in the line's own unit: "Enter a number", "Must be > 0", then
// "Exceeds available stock" as in the sheets.
std::optional<QString> stockMoveCellQtyError(const QString& text, const StockMoveItem& line);

struct StockMoveItem {
  Variant variant;
  double quantity = 0;  // as entered, in the chosen unit
  std::optional<QString> notes;
  Id unitId;  // none: the base unit
  Id baseUnitId;
  std::optional<QString> unitLabel;
  std::optional<QString> baseUnitLabel;
  VariantUnits variantUnits;

  // The line key (`stockOperationVariantKey` of the variant id).
  QString variantId() const;
  // The trimmed product name, else "Unnamed product".
  QString productName() const;
  // The quantity in the variant's base unit ("stock_quantity").
  double baseQuantity() const;
  StockMoveItem copyWith(double newQuantity, const StockMoveChanges& changes = {}) const;
};

using TransferItem = StockMoveItem;
using WithdrawItem = StockMoveItem;

}  // namespace tavoro
