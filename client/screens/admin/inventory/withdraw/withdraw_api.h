#pragma once
// The withdrawal page's one request: stock taken out of the selected store's storage.
#include <QList>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/stock_move_item.h"
#include "shared/models/json.h"

namespace tavoro {

class WithdrawApi {
 public:
  // POST "/admin/<store>/inventory/products/stock-out" with the body, success toast only.
  static QCoro::Task<void> stockOut(QPointer<QObject> context, Json body);

  // The stock-out body: the trimmed "reason", "items" ("variant_id" as an integer, the base-unit
  // quantity as "quantity", trimmed "notes" when not blank) and the trimmed "notes" when not
  // blank. The entered quantity and the chosen unit are not sent. Fails with "Invalid variant ID"
  // for an id that does not read as an integer.
  static Json stockOutBody(const QString& reason, const QList<WithdrawItem>& lines, const QString& notes);
};

}  // namespace tavoro
