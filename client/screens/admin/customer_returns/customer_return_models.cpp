/*
 * Decodes customer returns from JSON and gives their texts for display. `CustomerReturn::fromJson`
 * reads its own fields, then has the items and the nested customer, order and creator decoded by
 * their own types. Absent texts stay empty optionals in the record, and only the display methods
 * replace them.
 */
#include "screens/admin/customer_returns/customer_return_models.h"

#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

CustomerReturnItem CustomerReturnItem::fromJson(const Json& json) {
  CustomerReturnItem item;
  item.id = readId(json, "id");
  item.productName = readReturnText(json, "product_name");
  item.serialNumber = readReturnText(json, "serial_number");
  item.quantity = readReturnAmount(json, "quantity");
  // Stays optional, so a missing price can be told from zero; quantity and total are always plain
  // numbers.
  item.unitPrice = readReturnOptionalAmount(json, "unit_price");
  item.total = readReturnAmount(json, "total");
  item.condition = readReturnText(json, "condition");
  item.reason = readReturnText(json, "reason");
  item.notes = readReturnText(json, "notes");
  return item;
}

// A name of only spaces is treated like a missing one: "  Lamp " gives "Lamp", while "   " gives
// "Item".
QString CustomerReturnItem::nameDisplay() const {
  if (!productName || productName->trimmed().isEmpty()) return QStringLiteral("Item");
  return productName->trimmed();
}

CustomerReturnOrder CustomerReturnOrder::fromJson(const Json& json) {
  CustomerReturnOrder order;
  order.id = readId(json, "id");
  order.reference = readReturnText(json, "reference");
  order.status = readReturnText(json, "status");
  order.total = readReturnOptionalAmount(json, "total");
  return order;
}

CustomerReturn CustomerReturn::fromJson(const Json& json) {
  CustomerReturn record;
  record.id = readId(json, "id");
  record.code = readReturnText(json, "code");
  record.status = readReturnText(json, "status");
  record.customerId = readId(json, "customer_id");
  record.orderId = readId(json, "order_id");
  record.returnDate = readReturnDate(json, "return_date");
  record.reason = readReturnText(json, "reason");
  record.refundMethod = readReturnText(json, "refund_method");
  record.subtotal = readReturnAmount(json, "subtotal");
  record.total = readReturnAmount(json, "total");
  record.refundAmount = readReturnAmount(json, "refund_amount");
  record.notes = readReturnText(json, "notes");
  record.items = listOfObjects<CustomerReturnItem>(json, "items");
  // Must follow the reading of `items`, whose size is passed in.
  record.itemCount = readReturnItemCount(json, record.items.size());
  // The nested objects are optional and separate from `customerId` and `orderId`, so an id can be
  // present while its object is not.
  record.customer = objectIfMap<CustomerReturnCustomer>(json, "customer");
  record.order = objectIfMap<CustomerReturnOrder>(json, "order");
  record.createdBy = objectIfMap<CustomerReturnCreatedBy>(json, "created_by");
  record.createdAt = readReturnDate(json, "created_at");
  record.updatedAt = readReturnDate(json, "updated_at");
  return record;
}

QString CustomerReturn::codeDisplay() const { return displayCustomerReturnValue(code); }

QString CustomerReturn::customerDisplayName() const {
  // A missing customer and a customer without a name both become an empty optional, so they look
  // the same on screen.
  return displayCustomerReturnValue(customer ? customer->name : std::nullopt);
}

QString CustomerReturn::orderDisplayReference() const {
  return displayCustomerReturnValue(order ? order->reference : std::nullopt);
}

}  // namespace tavoro
