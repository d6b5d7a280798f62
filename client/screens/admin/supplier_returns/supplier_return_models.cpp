/*
 * Decodes supplier returns from JSON and gives the texts shown for them. Each `fromJson` starts
 * from a default value and fills it key by key through the shared readers, with items and nested
 * parts read by templates that take the struct's type. The display methods return a plain string
 * in every case, so the views need not test for a missing part.
 */
#include "screens/admin/supplier_returns/supplier_return_models.h"

#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

SupplierReturnItem SupplierReturnItem::fromJson(const Json& json) {
  SupplierReturnItem item;
  item.id = readId(json, "id");
  item.productName = readReturnText(json, "product_name");
  item.serialNumber = readReturnText(json, "serial_number");
  item.quantity = readReturnAmount(json, "quantity");
  item.costPrice = readReturnAmount(json, "cost_price");
  item.total = readReturnAmount(json, "total");
  item.condition = readReturnText(json, "condition");
  item.reason = readReturnText(json, "reason");
  item.notes = readReturnText(json, "notes");
  item.goodsReceiptItemId = readId(json, "goods_receipt_item_id");
  return item;
}

QString SupplierReturnItem::nameDisplay() const {
  // A name of " Oil " gives "Oil"; no name, "" or "  " gives "Item".
  if (!productName || productName->trimmed().isEmpty()) return QStringLiteral("Item");
  return productName->trimmed();
}

SupplierReturnGoodsReceipt SupplierReturnGoodsReceipt::fromJson(const Json& json) {
  SupplierReturnGoodsReceipt receipt;
  receipt.id = readId(json, "id");
  // Takes the whole object and not one key, because the text can come from either of two keys.
  receipt.reference = readReturnReference(json);
  receipt.status = readReturnText(json, "status");
  return receipt;
}

SupplierReturnPurchaseOrder SupplierReturnPurchaseOrder::fromJson(const Json& json) {
  SupplierReturnPurchaseOrder order;
  order.id = readId(json, "id");
  order.reference = readReturnReference(json);
  return order;
}

SupplierReturn SupplierReturn::fromJson(const Json& json) {
  SupplierReturn record;
  record.id = readId(json, "id");
  record.code = readReturnText(json, "code");
  record.status = readReturnText(json, "status");
  // The three ids are read apart from the nested objects below, so an id can be set while its
  // object is none, and the other way round.
  record.supplierId = readId(json, "supplier_id");
  record.purchaseOrderId = readId(json, "purchase_order_id");
  record.goodsReceiptId = readId(json, "goods_receipt_id");
  record.returnDate = readReturnDate(json, "return_date");
  record.reason = readReturnText(json, "reason");
  record.subtotal = readReturnAmount(json, "subtotal");
  record.total = readReturnAmount(json, "total");
  record.notes = readReturnText(json, "notes");
  record.items = listOfObjects<SupplierReturnItem>(json, "items");
  // Has to follow the line that fills `items`, as it passes on their number; placed earlier it
  // would pass 0.
  record.itemCount = readReturnItemCount(json, record.items.size());
  // Each nested part may stay none, so it must be tested before its members are read, as the
  // display methods below do.
  record.supplier = objectIfMap<SupplierReturnSupplier>(json, "supplier");
  record.goodsReceipt = objectIfMap<SupplierReturnGoodsReceipt>(json, "goods_receipt");
  record.purchaseOrder = objectIfMap<SupplierReturnPurchaseOrder>(json, "purchase_order");
  record.createdBy = objectIfMap<SupplierReturnCreatedBy>(json, "created_by");
  record.createdAt = readReturnDate(json, "created_at");
  record.updatedAt = readReturnDate(json, "updated_at");
  return record;
}

QString SupplierReturn::codeDisplay() const { return displayCustomerReturnValue(code); }

QString SupplierReturn::supplierDisplayName() const {
  // No supplier and a supplier without a name both end as none here, so one call covers the two
  // cases.
  return displayCustomerReturnValue(supplier ? supplier->name : std::nullopt);
}

QString SupplierReturn::receiptDisplayReference() const {
  // Looks only at the nested receipt: with `goodsReceiptId` set but no such object, the text is
  // still the "—" of a blank value.
  return displayCustomerReturnValue(goodsReceipt ? goodsReceipt->reference : std::nullopt);
}

QString SupplierReturn::purchaseOrderDisplayReference() const {
  return displayCustomerReturnValue(purchaseOrder ? purchaseOrder->reference : std::nullopt);
}

}  // namespace tavoro
