/*
 * Turns edited restock lines into the JSON items and bodies of a request. Unit conversion goes
 * through one helper, so a line's base quantity, expected serial count and base cost follow the
 * same choice of units. The stock-in body takes its converted values from those methods and throws
 * on an id that does not read as an integer. The receipt items instead use the quantity and cost
 * as entered, and split a line over the order lines stored under its variant key. No state is kept
 * between calls.
 */
#include "screens/admin/inventory/restock/restock_models.h"

#include "app/interceptor/api/api_response.h"
#include "screens/admin/inventory/stock_operation_rules.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavoro {

namespace {

QString restockTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// The base quantity of `quantity` in the line's chosen unit.
double restockToBase(const RestockItem& line, double quantity) {
  // The line's own base unit wins over the variant's, and a label without an id is enough for
  // that. The quantity is a parameter so that callers can pass 1.0 and get the factor of the
  // chosen unit, whatever the line's own quantity is.
  OptionalUnitRef base;
  if (!line.baseUnitId.isNone() || line.baseUnitLabel) {
    base = StockUnitRef::ofId(line.baseUnitId, line.baseUnitLabel);
  } else if (line.variant.baseUnit) {
    base = StockUnitRef::fromUnit(*line.variant.baseUnit);
  }
  // The id falls back on its own: a line with a base label but no base id still takes the id from
  // the variant's unit.
  const Id baseId = line.baseUnitId.isNone() ? line.variant.unitId : line.baseUnitId;
  OptionalUnitRef chosen;
  // The id alone decides whether a unit is chosen; a `unitLabel` without `unitId` leaves `chosen`
  // empty.
  if (!line.unitId.isNone()) chosen = StockUnitRef::ofId(line.unitId, line.unitLabel);
  return convertStockInQuantityToBase(base, baseId, chosen, line.unitId, line.variantUnits, quantity);
}

[[noreturn]] void restockInvalidId(const char* what) {
  throw ApiException(QStringLiteral("Invalid %1 ID").arg(QLatin1String(what)));
}

// Throws rather than returning none, so a caller cannot send a body with an id that could not be
// read. `what` becomes the word in the message, as in "Invalid unit ID".
qint64 restockRequiredId(const Id& id, const char* what) {
  const std::optional<qint64> value = stockOperationBodyId(id);
  if (!value) restockInvalidId(what);
  return *value;
}

}  // namespace

// ---- The line -------------------------------------------------------------------------------------

QString RestockItem::variantId() const { return stockOperationVariantKey(variant.id); }

QString RestockItem::productName() const {
  const QString name = variant.product ? restockTrimmed(variant.product->name) : QString();
  return name.isEmpty() ? QStringLiteral("Unnamed product") : name;
}

QString RestockItem::variantLineLabel() const {
  if (const QString name = restockTrimmed(variant.name); !name.isEmpty()) return name;
  if (const QString sku = restockTrimmed(variant.sku); !sku.isEmpty()) return sku;
  return QStringLiteral("Variant");
}

double RestockItem::baseQuantity() const { return restockToBase(*this, quantity); }

// Judged by the factor of one unit and not by the entered quantity, so the answer also holds at
// quantity 0. A box of 12 has factor 12 and converts; a factor of 1, give or take rounding noise,
// does not. A zero, negative or non-finite factor counts as no conversion, which keeps
// baseCostPrice() from dividing by it.
bool RestockItem::isInOtherUnit() const {
  if (unitId.isNone()) return false;
  const double factor = restockToBase(*this, 1.0);
  return std::isfinite(factor) && factor > 0 && std::abs(factor - 1.0) > 1e-12;
}

qint64 RestockItem::expectedSerialCount() const {
  const double base = baseQuantity();
  return base > 0 ? roundHalfAwayFromZero(base) : 0;
}

// A base quantity of 0.4 rounds to 0 expected serials; without the check on `expected`, an empty
// serial list would count as complete there.
bool RestockItem::hasCompleteSerials() const {
  const qint64 expected = expectedSerialCount();
  return baseQuantity() > 0 && expected > 0 && serialCount() == expected;
}

bool RestockItem::hasValidSerials() const { return serialNumbers.isEmpty() || hasCompleteSerials(); }

bool RestockItem::hasMismatchedSerials() const { return !serialNumbers.isEmpty() && !hasCompleteSerials(); }

double RestockItem::baseCostPrice() const {
  if (!isInOtherUnit()) return costPrice;
  // Per base unit: the cost of one chosen unit over the base units it holds (120 a box of 12
  // gives 10), also for a line whose quantity is 0.
  return costPrice / restockToBase(*this, 1.0);
}

// The quantity is replaced on every call, so pass the current one to keep it. An optional that is
// present is written even when it holds a none id: passing `Id()` as `unitId` goes back to the
// base unit, while leaving it out keeps the unit. Serials are not trimmed to a new quantity, so a
// copy can turn from complete to mismatched.
RestockItem RestockItem::copyWith(double newQuantity, std::optional<double> newCostPrice, const RestockLineUnits& units,
                                  std::optional<QStringList> newSerials) const {
  RestockItem next = *this;
  next.quantity = newQuantity;
  if (newCostPrice) next.costPrice = *newCostPrice;
  if (units.unitId) next.unitId = *units.unitId;
  if (units.baseUnitId) next.baseUnitId = *units.baseUnitId;
  if (units.unitLabel) next.unitLabel = *units.unitLabel;
  if (units.baseUnitLabel) next.baseUnitLabel = *units.baseUnitLabel;
  if (units.variantUnits) next.variantUnits = *units.variantUnits;
  if (newSerials) next.serialNumbers = *newSerials;
  return next;
}

// ---- Bodies ---------------------------------------------------------------------------------------

std::optional<qint64> stockOperationBodyId(const Id& id) {
  if (id.isNone()) return std::nullopt;
  const Json raw = id.toJson();
  // Tested before is_number_integer(), which is true for unsigned values as well; reading a value
  // above the signed range as int64 would wrap to a negative id.
  if (raw.is_number_unsigned()) {
    const auto value = raw.get<std::uint64_t>();
    if (value > std::uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
    return qint64(value);
  }
  if (raw.is_number_integer()) return raw.get<std::int64_t>();
  // A JSON number is cut, so 7.9 gives 7, while the text "7.9" further down gives none.
  if (raw.is_number_float()) {
    const double value = raw.get<double>();
    return std::isfinite(value) ? truncateToInteger(value) : std::nullopt;
  }
  if (!raw.is_string()) return std::nullopt;
  const QString text = id.toText().trimmed();
  // Integer parsing comes first because a double cannot hold every whole number above 2^53, and a
  // long id could lose its last digits.
  if (const std::optional<qint64> whole = integerParse(text)) return whole;
  // "7.0" is a whole number too; "7.5", "Infinity" or "abc" are not.
  if (const std::optional<double> number = decimalParse(text);
      number && std::isfinite(*number) && std::trunc(*number) == *number) {
    return truncateToInteger(*number);
  }
  return std::nullopt;
}

Json stockOperationNumberJson(double value) {
  // The bound lies just below 2^53, where whole doubles are still exact, and far inside qint64, so
  // the cast cannot overflow. 24.0 goes out as 24, and 2.5 stays 2.5.
  if (std::isfinite(value) && std::trunc(value) == value && std::abs(value) < 9e15) return qint64(value);
  return value;
}

Json restockStockInBody(const QList<RestockItem>& lines, const RestockStockInFields& fields) {
  Json items = Json::array();
  for (const RestockItem& line : lines) {
    Json item = Json::object();
    item["variant_id"] = restockRequiredId(line.variant.id, "variant");
    // The entered and the converted quantity travel side by side: 2 boxes of 12 send "quantity" 2
    // and "stock_quantity" 24.
    item["quantity"] = stockOperationNumberJson(line.quantity);
    item["stock_quantity"] = stockOperationNumberJson(line.baseQuantity());
    if (!line.unitId.isNone()) item["unit_id"] = restockRequiredId(line.unitId, "unit");
    // The cost as typed; the cost of one base unit is a quotient and goes out unrounded too
    // (8.333333333333334 for a box of 12 at 100).
    if (line.costPrice > 0) {
      const double cost = line.baseCostPrice();
      // Checked again after the division, since a tiny cost over a large factor can underflow to
      // 0. The key is then left out, as for a line without a cost.
      if (std::isfinite(cost) && cost > 0) item["cost_price"] = stockOperationNumberJson(cost);
    }
    if (fields.serializedInventory && !line.serialNumbers.isEmpty()) {
      Json serials = Json::array();
      for (const QString& serial : line.serialNumbers) serials.push_back(serial.toStdString());
      item["serial_numbers"] = std::move(serials);
    }
    items.push_back(std::move(item));
  }
  Json body = Json::object();
  body["items"] = std::move(items);
  if (!fields.supplierId.isNone()) body["supplier_id"] = restockRequiredId(fields.supplierId, "supplier");
  if (const QString reference = fields.referenceCode.trimmed(); !reference.isEmpty()) {
    body["reference_code"] = reference.toStdString();
  }
  if (const QString notes = fields.notes.trimmed(); !notes.isEmpty()) body["notes"] = notes.toStdString();
  return body;
}

double restockOrderLinesCost(const QList<RestockOrderLineRef>& orderLines) {
  if (orderLines.isEmpty()) return 0;
  const double first = orderLines.first().costPrice;
  // Equal costs are returned untouched: a weighted average could differ in the last digits, and
  // restockReceiptItems() compares this result exactly.
  if (std::all_of(orderLines.begin(), orderLines.end(), [first](const RestockOrderLineRef& ref) { return ref.costPrice == first; })) {
    return first;
  }
  double quantity = 0;
  double value = 0;
  for (const RestockOrderLineRef& orderLine : orderLines) {
    quantity += orderLine.remainingQuantity;
    value += orderLine.remainingQuantity * orderLine.costPrice;
  }
  // 3 left at 10 and 1 left at 20 give 50 / 4 = 12.5. With nothing left in total, the first cost
  // stands in and the division by zero is avoided.
  return quantity > 0 ? value / quantity : first;
}

namespace {

void restockPutReceiptItem(Json& items, const Id& orderLineId, double quantity, double cost) {
  Json item = Json::object();
  item["purchase_order_item_id"] = orderLineId.toJson();
  item["quantity"] = stockOperationNumberJson(quantity);
  item["cost_price"] = decimalTextForm(cost).toStdString();
  items.push_back(std::move(item));
}

}  // namespace

Json restockReceiptItems(const QList<RestockItem>& lines, const QHash<QString, QList<RestockOrderLineRef>>& orderLines) {
  Json items = Json::array();
  for (const RestockItem& line : lines) {
    // The map must be keyed by the same text as variantId(), or the line is skipped as having no
    // order line.
    const auto found = orderLines.constFind(line.variantId());
    if (!(line.quantity > 0) || found == orderLines.constEnd() || found->isEmpty()) continue;
    const QList<RestockOrderLineRef>& refs = *found;
    // A single order line takes the whole entered quantity, even above what remains on it, and the
    // line's own cost.
    if (refs.size() == 1) {
      restockPutReceiptItem(items, refs.first().id, line.quantity, line.costPrice);
      continue;
    }
    // An exact comparison: the line's cost counts as unchanged only if it equals the computed
    // starting cost to the last digit. A rounded copy of it would read as changed and replace the
    // separate costs of the order lines.
    const bool costChanged = line.costPrice != restockOrderLinesCost(refs);
    double left = line.quantity;
    for (qsizetype i = 0; i < refs.size() && left > 0; ++i) {
      const RestockOrderLineRef& ref = refs.at(i);
      const bool last = i + 1 == refs.size();
      // With 3 and 5 remaining, a quantity of 10 is split into 3 and 7, since the last line also
      // takes the excess; a quantity of 2 goes to the first line and ends the loop. The lower
      // bound of 0 stops a negative remainder from adding to `left`.
      const double share = last ? left : std::min(left, std::max(0.0, ref.remainingQuantity));
      if (!(share > 0)) continue;
      restockPutReceiptItem(items, ref.id, share, costChanged ? line.costPrice : ref.costPrice);
      left -= share;
    }
  }
  return items;
}

}  // namespace tavoro
