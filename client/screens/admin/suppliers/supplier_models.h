#pragma once
// The supplier list's rows and the goods receipts received from one supplier, as the server
// sends them. Read-only values made from replies; decoding fails only on an amount that is there
// but cannot be read ("NaN", "abc"). The full supplier record
// of the single-supplier calls is the shared `SupplierDetail`.
#include <QDateTime>
#include <QString>
#include <optional>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

// One row of the supplier list. Texts are kept untrimmed (none when absent or null); the pages
// trim them and replace blanks when they show them.
struct SupplierListItem {
  Id id;
  std::optional<QString> name;
  std::optional<QString> email;
  std::optional<QString> phone;
  std::optional<QString> address;
  std::optional<QString> storeName;  // the nested store's "name" in text form

  static SupplierListItem fromJson(const Json& json);
};

// One goods receipt of a supplier, as its purchases tab shows it.
struct SupplierGoodsReceipt {
  Id id;
  QString reference;  // "reference_code", else "reference", else "#" + id; never empty
  QString status;
  double total = 0;
  qint64 itemCount = 0;  // "item_count", else "total_items"
  std::optional<QString> receivedBy;
  std::optional<QDateTime> receivedAt;  // device local time
  std::optional<QDateTime> createdAt;   // device local time
  std::optional<QString> purchaseOrderReference;

  static SupplierGoodsReceipt fromJson(const Json& json);

  // "1 item", else "<n> items" (also for 0).
  QString itemCountLabel() const;
  // The received (else created) day as "MMM d, y" and the receiver, joined by " · "; "" with neither.
  QString subtitle() const;
};

}  // namespace tavoro
