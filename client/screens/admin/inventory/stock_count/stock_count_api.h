#pragma once
// The stock count page's one request: the count of the selected store.
#include <QList>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/stock_count/stock_count_models.h"
#include "shared/models/json.h"

namespace tavoro {

class StockCountApi {
 public:
  // POST "/admin/<store>/inventory/stock-count" with the body, success toast only.
  static QCoro::Task<void> createCount(QPointer<QObject> context, Json body);

  // The count body: the trimmed "name", "items" ("variant_id" as a positive integer,
  // "counted_quantity" rounded half away from zero to an integer, 0 when none, trimmed "notes"
  // when not blank) and the trimmed "notes" when not blank. Fails with "Invalid variant ID" for a
  // variant id that is no positive integer.
  static Json countBody(const QString& name, const QList<StockCountItem>& lines, const QString& notes);
};

}  // namespace tavoro
