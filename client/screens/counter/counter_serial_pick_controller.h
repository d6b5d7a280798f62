// The serial picker's requests: the serial numbers of a cart line's variant that match the typed
// keyword (the first 20), sent with the picker as their context.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "shared/models/json_id.h"
#include "shared/models/stock_models.h"

namespace tavoro {

class CounterSerialPickController : public QObject {
  Q_OBJECT
 public:
  // `picker` is the parent and the requests' context.
  explicit CounterSerialPickController(QObject* picker) : QObject(picker) {}

  // A failure propagates.
  QCoro::Task<PaginationResponse<StockSerialNumberEntry>> searchSerials(const Id& variantId,
                                                                         const QString& keyword) const;
};

}  // namespace tavoro
