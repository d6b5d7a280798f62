#pragma once
// A supplier return: goods from a goods receipt sent back to the supplier, moved through its
// approval statuses. Read-only values made from replies; decoding never fails. Texts are kept
// untrimmed; the display values trim them and show "—" for blanks.
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "screens/admin/returns_common/return_rules.h"
#include "screens/admin/returns_common/return_status.h"
#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

struct SupplierReturnItem {
  Id id;
  std::optional<QString> productName;
  std::optional<QString> serialNumber;
  double quantity = 0;
  double costPrice = 0;
  double total = 0;
  std::optional<QString> condition;
  std::optional<QString> reason;
  std::optional<QString> notes;
  Id goodsReceiptItemId;

  static SupplierReturnItem fromJson(const Json& json);
  // The trimmed product name, "Item" when blank.
  QString nameDisplay() const;
};

struct SupplierReturnSupplier : ReturnPartyFields<SupplierReturnSupplier> {};

struct SupplierReturnGoodsReceipt {
  Id id;
  std::optional<QString> reference;  // "reference", else "code"
  std::optional<QString> status;     // the receipt's own word, shown as sent

  static SupplierReturnGoodsReceipt fromJson(const Json& json);
};

struct SupplierReturnPurchaseOrder {
  Id id;
  std::optional<QString> reference;  // "reference", else "code"

  static SupplierReturnPurchaseOrder fromJson(const Json& json);
};

struct SupplierReturnCreatedBy : ReturnCreatedByFields<SupplierReturnCreatedBy> {};

struct SupplierReturn {
  Id id;
  std::optional<QString> code;
  std::optional<QString> status;
  Id supplierId;
  Id purchaseOrderId;
  Id goodsReceiptId;
  std::optional<QDateTime> returnDate;
  std::optional<QString> reason;
  double subtotal = 0;
  double total = 0;
  std::optional<QString> notes;
  qint64 itemCount = 0;
  std::vector<SupplierReturnItem> items;
  std::optional<SupplierReturnSupplier> supplier;
  std::optional<SupplierReturnGoodsReceipt> goodsReceipt;
  std::optional<SupplierReturnPurchaseOrder> purchaseOrder;
  std::optional<SupplierReturnCreatedBy> createdBy;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  static SupplierReturn fromJson(const Json& json);

  QString codeDisplay() const;
  QString supplierDisplayName() const;
  QString receiptDisplayReference() const;
  QString purchaseOrderDisplayReference() const;
};

}  // namespace tavoro
