/*
 * Decodes goods receipts for supplier returns from JSON and reduces orders and receipts to small
 * options with an id, label, subtitle, status and total. `SupplierReturnReceipt::fromJson` builds
 * the nested supplier, purchase order and items through their own `fromJson`, then fills a missing
 * purchase order id from the nested object, as items do with their variant. The display methods
 * work on the decoded records and treat blank text as missing.
 */
#include "screens/admin/returns_common/return_sources.h"

#include "screens/admin/returns_common/return_rules.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/order_models.h"

namespace tavoro {

namespace {

// The trimmed text when not blank, else none.
std::optional<QString> sourceFilled(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return std::nullopt;
  return text->trimmed();
}

}  // namespace

SupplierReturnReceiptSupplier SupplierReturnReceiptSupplier::fromJson(const Json& json) {
  SupplierReturnReceiptSupplier supplier;
  supplier.id = readId(json, "id");
  supplier.name = anyText(json, "name");
  return supplier;
}

SupplierReturnReceiptPurchaseOrder SupplierReturnReceiptPurchaseOrder::fromJson(const Json& json) {
  SupplierReturnReceiptPurchaseOrder order;
  order.id = readId(json, "id");
  order.reference = readReturnReference(json);
  return order;
}

SupplierReturnReceiptVariant SupplierReturnReceiptVariant::fromJson(const Json& json) {
  SupplierReturnReceiptVariant variant;
  variant.id = readId(json, "id");
  variant.name = anyText(json, "name");
  variant.sku = anyText(json, "sku");
  // Without a product object the product's name and id keep their defaults, and the item has no
  // product id to borrow.
  if (const Json* product = objectIfMapValue(json, "product")) {
    variant.productName = anyText(*product, "name");
    variant.productId = readId(*product, "id");
  }
  return variant;
}

// The variant is decoded before the ids because they fall back on it. A line holding just a
// variant with id 5 and a product with id 9 gets `variantId` 5 and `productId` 9; ids sent on the
// line itself win.
SupplierReturnReceiptItem SupplierReturnReceiptItem::fromJson(const Json& json) {
  SupplierReturnReceiptItem item;
  item.id = readId(json, "id");
  item.variant = objectIfMap<SupplierReturnReceiptVariant>(json, "variant");
  item.variantId = readId(json, "variant_id");
  if (item.variantId.isNone() && item.variant) item.variantId = item.variant->id;
  item.productId = readId(json, "product_id");
  if (item.productId.isNone() && item.variant) item.productId = item.variant->productId;
  item.serialNumberId = readId(json, "serial_number_id");
  item.serialNumber = anyText(json, "serial_number");
  item.quantity = readReturnAmount(json, "quantity");
  // With none of the keys below, the whole quantity counts as returnable.
  item.returnableQuantity = item.quantity;
  bool returnableSent = false;
  // The first key present decides, even when its value is 0. With a quantity of 5, no
  // "remaining_returnable_quantity" and a "returnable_quantity" of 2, the result is 2 and
  // "remaining_quantity" isn't read.
  for (const char* key : {"remaining_returnable_quantity", "returnable_quantity", "remaining_quantity"}) {
    if (isAbsent(json, key)) continue;
    item.returnableQuantity = readReturnAmount(json, key);
    returnableSent = true;
    break;
  }
  item.costPrice = readReturnAmount(json, "cost_price");
  item.total = readReturnAmount(json, "total");
  // A remainder of 0 marks the line as returned only if it was sent. A line with quantity 0 and no
  // such key also has 0 returnable, yet isn't marked.
  item.isReturned = trueOnlyFlag(json, "is_returned") || (returnableSent && item.returnableQuantity <= 0);
  item.availableSerialCount = intTextOrZero(json, "available_serial_count");
  return item;
}

QString SupplierReturnReceiptItem::displayName() const {
  if (variant) {
    if (auto product = sourceFilled(variant->productName)) return *product;
    if (auto name = sourceFilled(variant->name)) return *name;
  }
  return QStringLiteral("Item");
}

// Gives the variant's name only beside a different product name; otherwise the SKU. Product
// "Shirt" with variant "Red" gives "Red". If both are "Shirt", or the product has no name,
// `displayName` already shows the variant's name, so the SKU is given instead.
std::optional<QString> SupplierReturnReceiptItem::displayVariant() const {
  if (!variant) return std::nullopt;
  const auto name = sourceFilled(variant->name);
  const auto product = sourceFilled(variant->productName);
  if (name && product && *name != *product) return name;
  return sourceFilled(variant->sku);
}

bool SupplierReturnReceiptItem::hasSerial() const {
  return !serialNumberId.isNone() || sourceFilled(serialNumber).has_value();
}

// Also true for a line that names no serial itself while serials are available for it.
bool SupplierReturnReceiptItem::requiresSerial() const { return hasSerial() || availableSerialCount > 0; }

SupplierReturnReceipt SupplierReturnReceipt::fromJson(const Json& json) {
  SupplierReturnReceipt receipt;
  receipt.id = readId(json, "id");
  receipt.reference = readReturnReference(json);
  receipt.status = anyText(json, "status");
  receipt.supplierId = readId(json, "supplier_id");
  receipt.purchaseOrder = objectIfMap<SupplierReturnReceiptPurchaseOrder>(json, "purchase_order");
  receipt.purchaseOrderId = readId(json, "purchase_order_id");
  if (receipt.purchaseOrderId.isNone() && receipt.purchaseOrder) receipt.purchaseOrderId = receipt.purchaseOrder->id;
  receipt.storageId = readId(json, "storage_id");
  // Kept optional so that a missing total stays distinct from 0, on into the option made from the
  // receipt.
  receipt.total = readReturnOptionalAmount(json, "total");
  // Presence decides, not readability: a "received_at" that is sent but can't be read gives none,
  // and "receipt_date" isn't tried.
  receipt.receivedAt = isAbsent(json, "received_at") ? readReturnDate(json, "receipt_date")
                                                     : readReturnDate(json, "received_at");
  receipt.createdAt = readReturnDate(json, "created_at");
  receipt.notes = anyText(json, "notes");
  receipt.supplier = objectIfMap<SupplierReturnReceiptSupplier>(json, "supplier");
  receipt.items = listOfObjects<SupplierReturnReceiptItem>(json, "items");
  return receipt;
}

QString SupplierReturnReceipt::referenceDisplay() const {
  return sourceFilled(reference).value_or(QStringLiteral("Receipt"));
}

// Trims the subtitle but not the label: "A1" with " Ann " gives "A1 · Ann", and with a blank
// subtitle just "A1".
QString returnSourceDisplayLabel(const QString& label, const std::optional<QString>& subtitle) {
  if (auto filled = sourceFilled(subtitle)) return label + QStringLiteral(" · ") + *filled;
  return label;
}

CustomerReturnOrderOption CustomerReturnOrderOption::fromOrder(const Order& order) {
  CustomerReturnOrderOption option;
  option.id = order.id;
  option.label = sourceFilled(order.reference).value_or(QStringLiteral("Order"));
  // The name is copied as sent, blank or not; without a customer the subtitle stays none.
  if (order.customer) option.subtitle = order.customer->name;
  option.status = order.status;
  option.total = order.total;
  return option;
}

SupplierReturnReceiptOption SupplierReturnReceiptOption::fromReceipt(const SupplierReturnReceipt& receipt) {
  SupplierReturnReceiptOption option;
  option.id = receipt.id;
  // Uses the receipt's own display text, so a blank reference reads "Receipt" here too.
  option.label = receipt.referenceDisplay();
  if (receipt.supplier) option.subtitle = receipt.supplier->name;
  option.status = receipt.status;
  option.total = receipt.total;
  return option;
}

}  // namespace tavoro
