#pragma once
// The transfer page's requests, under "/admin/<store>/inventory/": the storages a transfer can go
// to and the transfer itself. No request goes out without a selected store.
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/inventory_option_models.h"
#include "screens/admin/inventory/stock_move_item.h"
#include "shared/models/json.h"

namespace tavoro {

class TransferApi {
 public:
  // POST "storages/search" {"page": 1, "limit": 200}, no toasts: the page's "data" (empty when
  // absent). Without a store: empty, nothing sent. A refused request or an unreadable answer
  // fails.
  static QCoro::Task<QList<InventoryStorageOption>> getStorages(QPointer<QObject> context);
  // POST "products/transfer" with the body, success toast only.
  static QCoro::Task<void> transfer(QPointer<QObject> context, Json body);

  // The transfer body: "to_storage_id" (the destination's id as text), "items" ("variant_id" as
  // an integer, "quantity" as entered, "stock_quantity" in the base unit, "unit_id" as an integer
  // when the line has a unit, trimmed "notes" when not blank) and the trimmed "notes" when not
  // blank. Fails with "Invalid variant ID" or "Invalid unit ID" for an id that does not read as
  // an integer.
  static Json transferBody(const InventoryStorageOption& destination, const QList<TransferItem>& lines,
                           const QString& notes);
};

}  // namespace tavoro
