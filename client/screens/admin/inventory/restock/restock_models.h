#pragma once
// One line of a restock (`RestockItem`, immutable: changes make a new line), the unit values a
// line carries, and the two request bodies a restock is sent as: the stock-in of the lines, or the
// receipt items of a purchase order.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// The unit values of a line change; a value left out keeps the line's own.
struct RestockLineUnits {
  std::optional<Id> unitId;
  std::optional<Id> baseUnitId;
  std::optional<QString> unitLabel;
  std::optional<QString> baseUnitLabel;
  std::optional<VariantUnits> variantUnits;
};

struct RestockItem {
  Variant variant;
  double quantity = 0;   // as entered, in the chosen unit
  double costPrice = 0;  // of one chosen unit; 0 when none
  Id unitId;             // none: the base unit
  Id baseUnitId;
  std::optional<QString> unitLabel;
  std::optional<QString> baseUnitLabel;
  VariantUnits variantUnits;
  QStringList serialNumbers;

  // The line's key: the variant id's digits ("7" for 7, 7.0 and "7"); empty without an id.
  QString variantId() const;
  // The trimmed product name, else "Unnamed product".
  QString productName() const;
  // The trimmed variant name, else the trimmed SKU, else "Variant".
  QString variantLineLabel() const;
  int serialCount() const { return int(serialNumbers.size()); }

  // The quantity in the base unit, through the line's units (unchanged without a chosen unit or
  // a conversion linking the two).
  double baseQuantity() const;
  // Whether the chosen unit converts: the base quantity differs from the entered one.
  bool isInOtherUnit() const;
  // Serials count base units: the base quantity rounded halves away from zero when above 0, else 0.
  qint64 expectedSerialCount() const;
  bool hasCompleteSerials() const;
  // No serials, or complete ones.
  bool hasValidSerials() const;
  // Some serials, and not complete.
  bool hasMismatchedSerials() const;
  // The cost of one base unit: the cost × quantity ÷ base quantity when both are above 0 and
  // differ, else the cost.
  double baseCostPrice() const;

  RestockItem copyWith(double newQuantity, std::optional<double> newCostPrice = std::nullopt,
                       const RestockLineUnits& units = {},
                       std::optional<QStringList> newSerials = std::nullopt) const;
};

// An id sent in a stock operation body: an integer as it is, another finite number truncated, a
// text read as a whole number ("7", "7.0"); none otherwise.
std::optional<qint64> stockOperationBodyId(const Id& id);
// A number as a body sends it: whole values as integers (2, not 2.0).
Json stockOperationNumberJson(double value);

struct RestockStockInFields {
  Id supplierId;
  QString referenceCode;
  QString notes;
  bool serializedInventory = false;
};

// The stock-in body, keys in order: "items" ("variant_id", "quantity", "stock_quantity",
// "unit_id" with a unit, "cost_price" per base unit when above 0 (a cost divided down to one base
// unit keeps its full value: a box of 1,000 at 4.00 sends 0.004),
// "serial_numbers" with serial tracking and serials), "supplier_id" when set, "reference_code"
// and "notes" trimmed when not empty. The name is never sent. Throws ApiException("Invalid
// variant ID" / "Invalid unit ID" / "Invalid supplier ID") for an id that reads as no integer.
Json restockStockInBody(const QList<RestockItem>& lines, const RestockStockInFields& fields);

// One purchase-order line a restock line reports against.
struct RestockOrderLineRef {
  Id id;                      // as received from the server
  double remainingQuantity = 0;
  double costPrice = 0;

  bool operator==(const RestockOrderLineRef& other) const {
    return id == other.id && remainingQuantity == other.remainingQuantity && costPrice == other.costPrice;
  }
};

// The cost a line of these order lines starts with: the one line's cost, or for several lines of
// one variant their remaining value over their remaining quantity (kept in full).
double restockOrderLinesCost(const QList<RestockOrderLineRef>& orderLines);

// The receipt items: per line with a quantity above 0 and an order line, one item per order line
// ("purchase_order_item_id" as received, "quantity" as entered, "cost_price" as the shortest
// decimal text of the cost, "120.0" for 120). A line standing for several order lines of one
// variant gives each its remaining quantity in order, the last one what is left over, and each its
// own cost unless the line's cost was changed. Other lines are skipped.
Json restockReceiptItems(const QList<RestockItem>& lines, const QHash<QString, QList<RestockOrderLineRef>>& orderLines);

}  // namespace tavoro
