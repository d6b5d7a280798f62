/*
 * Turns order items and receipt items into draft lines, and draft lines into the JSON items of a
 * create request. The factories settle price, quantity bound and starting quantity once; the
 * payload methods then read only the line. Serials shape both ends: they fix the quantity of a
 * line, and a supplier line with several serials is sent as several items. The free functions hold
 * the rounding and clamping rules.
 */
#include "screens/admin/create_return/return_draft_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavoro {

namespace {

std::optional<QString> draftLineFilled(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// An absent id leaves the key out instead of sending null.
void draftLinePutId(Json& item, const char* key, const Id& id) {
  if (!id.isNone()) item[key] = id.toJson();
}

}  // namespace

// For 1.005 the product is just under 100.5, the text reads 100.500000, rounding gives 101 and the
// result is 1.01. Infinity and NaN come back unchanged.
double returnDraftCents(double value) {
  if (!std::isfinite(value)) return value;
  // Scaled through a six-decimal text, so 1.005 (stored just below it) still rounds up.
  const double scaled = QString::number(value * 100.0, 'f', 6).toDouble();
  return std::round(scaled) / 100.0;
}

bool returnDraftHasId(const Id& id) { return !id.isNone() && !id.toText().trimmed().isEmpty(); }

std::optional<double> returnDraftClampQuantity(double value, double bound) {
  if (std::isnan(value) || std::isnan(bound)) return std::nullopt;
  // Handled before the clamp, because std::clamp needs its lower limit not to exceed the upper
  // one. A bound of 0.5 gives 0.5 whatever was asked.
  if (bound < 1) return bound;
  return std::clamp(value, 1.0, bound);
}

// 2.4 gives 2, 2.5 gives 3, and 0.4 rounds to 0 but is lifted to 1. A remaining amount that is
// zero, negative or not finite also gives 1.
int returnDraftPickLimit(double remaining) {
  if (!std::isfinite(remaining) || remaining <= 0) return 1;
  const double upper = std::ceil(remaining);
  const double limit = std::min(std::max(std::round(remaining), 1.0), upper);
  // Capped first, since converting a double beyond the int range is undefined.
  return int(std::min(limit, double(std::numeric_limits<int>::max())));
}

// ---- customer ----

double CustomerReturnDraftLine::unitPriceOf(const OrderItem& item) {
  // A price of 0 does not end the search: with a total of 100 and a quantity of 3 the unit price
  // becomes 33.333…. Requiring a quantity of at least 1 also rules out division by zero.
  if (item.price && *item.price > 0) return *item.price;
  if (item.total && item.quantity && *item.quantity >= 1) return *item.total / double(*item.quantity);
  return item.price.value_or(0);
}

bool CustomerReturnDraftLine::itemCarriesSerial(const OrderItem& item) {
  return !item.serialNumberId.isNone() || draftLineFilled(item.serialNumber).has_value();
}

double CustomerReturnDraftLine::quantityBoundOf(const OrderItem& item) {
  return item.quantity ? double(*item.quantity) : 1.0;
}

CustomerReturnDraftLine CustomerReturnDraftLine::fromOrderItem(const OrderItem& item) {
  CustomerReturnDraftLine line;
  line.orderItemId = item.id;
  line.productId = item.productId;
  line.variantId = item.variantId;
  line.stockId = item.stockId;
  line.serialNumberId = item.serialNumberId;
  line.serialNumber = item.serialNumber;
  line.productName = item.displayName();
  line.variantLabel = item.displayVariant();
  line.maxQuantity = quantityBoundOf(item);
  line.unitPrice = unitPriceOf(item);
  // A line with a serial starts at one unit whatever its bound; others start at the full quantity.
  line.quantity = itemCarriesSerial(item) ? 1.0 : line.maxQuantity;
  return line;
}

bool CustomerReturnDraftLine::carriesSerial() const {
  return !serialNumberId.isNone() || draftLineFilled(serialNumber).has_value();
}

Json CustomerReturnDraftLine::toPayload() const {
  Json item = Json::object();
  item["order_item_id"] = orderItemId.toJson();
  draftLinePutId(item, "product_id", productId);
  draftLinePutId(item, "variant_id", variantId);
  draftLinePutId(item, "stock_id", stockId);
  draftLinePutId(item, "serial_number_id", serialNumberId);
  if (serialNumber) item["serial_number"] = serialNumber->toStdString();
  item["product_name"] = productName.toStdString();
  item["quantity"] = double(quantity);
  // The unit price at its full value (a price taken from a line total keeps every decimal), and
  // the total worked out from it: 2 of 3 units of a 100.00 line send 33.333… and 66.67.
  item["unit_price"] = unitPrice;
  item["total"] = returnDraftCents(unitPrice * quantity);
  if (const std::optional<QString> word = draftLineFilled(condition)) item["condition"] = word->toStdString();
  return item;
}

// ---- supplier ----

SupplierReturnDraftLine SupplierReturnDraftLine::fromReceiptItem(const SupplierReturnReceiptItem& item,
                                                                 const QList<SupplierReturnSerialSelection>& serials) {
  SupplierReturnDraftLine line;
  line.goodsReceiptItemId = item.id;
  line.productId = item.productId;
  line.variantId = item.variantId;
  line.isSerialized = item.requiresSerial();
  line.productName = item.displayName();
  line.variantLabel = item.displayVariant();
  line.maxQuantity = item.returnableQuantity > 0 ? item.returnableQuantity : item.quantity;
  line.costPrice = item.costPrice;
  line.serials = serials;
  // The item's own serial is used only when the caller passed none, so picked serials are not
  // mixed with it.
  if (line.serials.isEmpty() && item.hasSerial())
    line.serials.append({item.serialNumberId, item.serialNumber.value_or(QString()).trimmed()});
  // The serials must be in place before this, as their count sets the quantity; a serialized line
  // without any starts at 0.
  if (line.isSerialized) line.quantity = line.quantityForSerials(line.serials.size());
  // A bound between 0 and 1 is the line's only quantity.
  else line.quantity = line.maxQuantity > 0 ? line.maxQuantity : 1.0;
  return line;
}

// With maxQuantity 2, five serials give 2; with 0.5, one serial gives 1. The inner max keeps the
// upper limit from going below 0, which std::clamp requires.
double SupplierReturnDraftLine::quantityForSerials(qsizetype count) const {
  // A serial is one whole unit: a line with less than one unit left still returns its one serial
  // as quantity 1 (what its item sends), never a fraction no serial count can match.
  return std::clamp(double(count), 0.0, std::ceil(std::max(maxQuantity, 0.0)));
}

QList<Json> SupplierReturnDraftLine::toPayloadItems() const {
  const std::optional<QString> word = draftLineFilled(condition);
  QList<Json> items;
  // Three serials become three items of quantity 1, each with the cost of one unit as its total. A
  // serialized line without serials falls through to the single item below.
  if (isSerialized && !serials.isEmpty()) {
    for (const SupplierReturnSerialSelection& serial : serials) {
      Json item = Json::object();
      item["goods_receipt_item_id"] = goodsReceiptItemId.toJson();
      draftLinePutId(item, "product_id", productId);
      draftLinePutId(item, "variant_id", variantId);
      draftLinePutId(item, "serial_number_id", serial.serialNumberId);
      const QString text = serial.serialNumber.trimmed();
      if (!text.isEmpty()) item["serial_number"] = text.toStdString();
      item["product_name"] = productName.toStdString();
      item["quantity"] = 1;
      item["cost_price"] = costPrice;
      item["total"] = returnDraftCents(costPrice);
      if (word) item["condition"] = word->toStdString();
      items.append(std::move(item));
    }
    return items;
  }
  Json item = Json::object();
  item["goods_receipt_item_id"] = goodsReceiptItemId.toJson();
  draftLinePutId(item, "product_id", productId);
  draftLinePutId(item, "variant_id", variantId);
  item["product_name"] = productName.toStdString();
  item["quantity"] = double(quantity);
  item["cost_price"] = costPrice;
  item["total"] = returnDraftCents(costPrice * quantity);
  if (word) item["condition"] = word->toStdString();
  items.append(std::move(item));
  return items;
}

}  // namespace tavoro
