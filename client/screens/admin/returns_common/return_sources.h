#pragma once
// What a return is made from: the goods receipts of supplier returns as the returns endpoints
// send them, and the compact options through which a chosen sales order or receipt passes from
// a picker to a draft. Read-only values; decoding never fails on odd values.
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

struct Order;

struct SupplierReturnReceiptSupplier {
  Id id;
  std::optional<QString> name;

  static SupplierReturnReceiptSupplier fromJson(const Json& json);
};

struct SupplierReturnReceiptPurchaseOrder {
  Id id;
  std::optional<QString> reference;  // "reference", else "code"

  static SupplierReturnReceiptPurchaseOrder fromJson(const Json& json);
};

struct SupplierReturnReceiptVariant {
  Id id;
  std::optional<QString> name;
  std::optional<QString> sku;
  std::optional<QString> productName;  // of the nested "product" object
  Id productId;                        // of the nested "product" object

  static SupplierReturnReceiptVariant fromJson(const Json& json);
};

struct SupplierReturnReceiptItem {
  Id id;
  Id variantId;  // "variant_id", else the variant's id
  Id productId;  // "product_id", else the variant's product id
  Id serialNumberId;
  std::optional<QString> serialNumber;
  double quantity = 0;  // received
  // The first present of "remaining_returnable_quantity", "returnable_quantity" and
  // "remaining_quantity"; the received quantity when none is present.
  double returnableQuantity = 0;
  double costPrice = 0;
  double total = 0;
  // JSON true in "is_returned", or a returnable key present with nothing left to return.
  bool isReturned = false;
  // Plain whole-number text only ("3.0" reads 0).
  qint64 availableSerialCount = 0;
  std::optional<SupplierReturnReceiptVariant> variant;

  static SupplierReturnReceiptItem fromJson(const Json& json);

  // The product name, else the variant name, trimmed; "Item" when both are blank.
  QString displayName() const;
  // The variant name when it differs from a product name (both not blank), else the sku; none
  // when neither applies.
  std::optional<QString> displayVariant() const;
  bool hasSerial() const;
  bool requiresSerial() const;
};

struct SupplierReturnReceipt {
  Id id;
  std::optional<QString> reference;  // "reference", else "code"
  std::optional<QString> status;
  Id supplierId;
  Id purchaseOrderId;  // "purchase_order_id", else the nested purchase order's id
  Id storageId;
  std::optional<double> total;
  std::optional<QDateTime> receivedAt;  // "received_at", else "receipt_date"
  std::optional<QDateTime> createdAt;
  std::optional<QString> notes;
  std::optional<SupplierReturnReceiptSupplier> supplier;
  std::optional<SupplierReturnReceiptPurchaseOrder> purchaseOrder;
  std::vector<SupplierReturnReceiptItem> items;

  static SupplierReturnReceipt fromJson(const Json& json);

  // The trimmed reference, or "Receipt" when none or blank.
  QString referenceDisplay() const;
};

// "label · subtitle" when the trimmed subtitle is not blank, else the label.
QString returnSourceDisplayLabel(const QString& label, const std::optional<QString>& subtitle);

struct CustomerReturnOrderOption {
  Id id;
  QString label;  // the order's trimmed reference, else "Order"
  std::optional<QString> subtitle;  // the customer's name
  std::optional<QString> status;
  std::optional<double> total;

  static CustomerReturnOrderOption fromOrder(const Order& order);
  QString displayLabel() const { return returnSourceDisplayLabel(label, subtitle); }
};

struct SupplierReturnReceiptOption {
  Id id;
  QString label;  // the receipt's referenceDisplay
  std::optional<QString> subtitle;  // the supplier's name
  std::optional<QString> status;
  std::optional<double> total;

  static SupplierReturnReceiptOption fromReceipt(const SupplierReturnReceipt& receipt);
  QString displayLabel() const { return returnSourceDisplayLabel(label, subtitle); }
};

}  // namespace tavoro
