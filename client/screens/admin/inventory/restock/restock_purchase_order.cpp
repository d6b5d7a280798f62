/*
 * Reads purchase orders from server JSON and works out what is still to be received on them. The
 * parsers look up each optional field through a helper that gives a null pointer when the record
 * is not an object, and pass that pointer on to a text, number or integer reader that accepts
 * null. A loaded order keeps all its parsed lines; the outstanding ones are filtered out afresh on
 * each call, so nothing has to be kept in step with `items`.
 */
#include "screens/admin/inventory/restock/restock_purchase_order.h"

#include "shared/helpers/product_naming_helper.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"

#include <cmath>

namespace tavoro {

namespace {

const Json* restockOrderField(const Json& record, std::string_view key) {
  return record.is_object() ? fieldValue(record, key) : nullptr;
}

// A supplier, product or brand sent as a text or a list is treated as absent, so the names inside
// it stay empty and the rest of the order is still read.
const Json* restockOrderObject(const Json& record, std::string_view key) {
  const Json* value = restockOrderField(record, key);
  return value && value->is_object() ? value : nullptr;
}

}  // namespace

QString restockOrderText(const Json* value) {
  // A JSON null counts as nothing, so a picker row whose "reference" is null gets the "#"
  // fallback.
  if (!value || value->is_null()) return QString();
  return textForm(*value).trimmed();
}

double restockOrderNumber(const Json* value) { return _asDouble(value); }

std::optional<qint64> restockOrderInteger(const Json* value) {
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_number_integer()) {
    // Reading an unsigned value above the signed range as int64 would wrap to a negative count, so
    // unsigned values take the route through a double instead.
    if (value->is_number_unsigned()) return truncateToInteger(double(value->get<std::uint64_t>()));
    return value->get<std::int64_t>();
  }
  if (value->is_number_float()) {
    const double number = value->get<double>();
    return std::isfinite(number) ? truncateToInteger(number) : std::nullopt;
  }
  const QString text = textForm(*value).trimmed();
  if (const std::optional<qint64> whole = integerParse(text)) return whole;
  // Looser than stockOperationBodyId(), which refuses a text with a fraction: here "12.9" gives
  // 12.
  if (const std::optional<double> number = decimalParse(text); number && std::isfinite(*number)) {
    return truncateToInteger(*number);
  }
  return std::nullopt;
}

// ---- The picker's row -----------------------------------------------------------------------------

RestockPurchaseOrder RestockPurchaseOrder::fromJson(const Json& json) {
  RestockPurchaseOrder order;
  order.id = Id::fromJson(json.value("id", Json()));
  order.reference = restockOrderText(restockOrderField(json, "reference"));
  // Needs the id read above. The "#" also means that a picker row's reference is never empty,
  // which the picker relies on when it names an order.
  if (order.reference.isEmpty()) order.reference = QStringLiteral("#") + order.id.toText();
  if (const Json* supplier = restockOrderObject(json, "supplier")) {
    order.supplierName = restockOrderText(restockOrderField(*supplier, "name"));
  }
  // A count that cannot be read becomes 0 and does not fail the row, which then says "0 items".
  order.outstandingItemCount = restockOrderInteger(restockOrderField(json, "outstanding_item_count")).value_or(0);
  order.total = restockOrderNumber(restockOrderField(json, "total"));
  return order;
}

QString RestockPurchaseOrder::subtitle() const {
  QStringList parts;
  if (!supplierName.isEmpty() && supplierName != QStringLiteral("\u2014")) parts << supplierName;
  parts << (outstandingItemCount == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(outstandingItemCount));
  return parts.join(QStringLiteral(" \u00b7 "));
}

// ---- The loaded order -----------------------------------------------------------------------------

RestockPurchaseOrderItem RestockPurchaseOrderItem::fromJson(const Json& json) {
  RestockPurchaseOrderItem item;
  item.id = Id::fromJson(json.value("id", Json()));
  const Json* variant = restockOrderObject(json, "variant");
  if (const Json* variantId = restockOrderField(json, "variant_id")) {
    item.variantId = Id::fromJson(*variantId);
  } else if (variant) {
    item.variantId = Id::fromJson(variant->value("id", Json()));
  }
  // Quantities are whole numbers here: 2.9 is cut to 2. An ordered quantity that cannot be read
  // becomes 0, which leaves nothing to receive unless the received quantity is negative.
  item.orderedQuantity = restockOrderInteger(restockOrderField(json, "ordered_quantity")).value_or(0);
  item.receivedQuantity = restockOrderInteger(restockOrderField(json, "received_quantity")).value_or(0);
  item.costPrice = restockOrderNumber(restockOrderField(json, "cost_price"));
  // Without a variant object the names stay empty and `item.variant` stays none, which keeps the
  // line out of outstandingItems(), even if "variant_id" was sent.
  if (variant) {
    item.variantName = restockOrderText(restockOrderField(*variant, "name"));
    if (const Json* product = restockOrderObject(*variant, "product")) {
      item.productName = restockOrderText(restockOrderField(*product, "name"));
      if (const Json* brand = restockOrderObject(*product, "brand")) {
        item.brandName = restockOrderText(restockOrderField(*brand, "name"));
      }
    }
    item.variant = Variant::fromJson(*variant);
  }
  return item;
}

qint64 RestockPurchaseOrderItem::remainingQuantity() const {
  // 10 ordered and 4 received leave 6; 10 ordered and 12 received leave 0, not -2, so a line
  // received in excess does not count as outstanding.
  return std::max<qint64>(0, orderedQuantity - receivedQuantity);
}

QString RestockPurchaseOrderItem::displayName() const {
  const QString fallback = variantName.isEmpty() ? QStringLiteral("Item") : variantName;
  // Empty names are passed on as absent, so the naming helper can tell a missing part from a text.
  const auto present = [](const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); };
  return catalogDisplayName(present(brandName), present(productName), present(variantName), fallback);
}

RestockPurchaseOrderDetails RestockPurchaseOrderDetails::fromJson(const Json& json) {
  RestockPurchaseOrderDetails order;
  order.id = Id::fromJson(json.value("id", Json()));
  order.reference = restockOrderText(restockOrderField(json, "reference"));
  if (const Json* supplier = restockOrderObject(json, "supplier")) {
    order.supplierId = Id::fromJson(supplier->value("id", Json()));
    order.supplierName = restockOrderText(restockOrderField(*supplier, "name"));
  }
  // A present "items" that is not a list of objects is an unreadable order, never an empty one.
  if (const std::optional<std::vector<const Json*>> items = strictListElements(json, "items")) {
    // The elements are pointers into `json`, so they are parsed here while it is alive and are not
    // stored.
    for (const Json* element : *items) order.items << RestockPurchaseOrderItem::fromJson(*element);
  }
  return order;
}

QList<RestockPurchaseOrderItem> RestockPurchaseOrderDetails::outstandingItems() const {
  QList<RestockPurchaseOrderItem> outstanding;
  for (const RestockPurchaseOrderItem& item : items) {
    // A RestockItem holds a Variant by value, so an order line without that record has nothing to
    // build a restock line from.
    if (item.remainingQuantity() > 0 && item.variant) outstanding << item;
  }
  return outstanding;
}

qint64 RestockPurchaseOrderDetails::unusableItemCount() const { return items.size() - outstandingItems().size(); }

}  // namespace tavoro
