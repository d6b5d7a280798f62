#pragma once
// Picks the purchase order a restock is booked in against and loads it: the asynchronous search
// picker over the store's orders (a right-hand panel with desktop chrome, a bottom sheet
// otherwise; a tap picks at once), then the order itself. An order with nothing left to receive
// is refused with a toast; lines that cannot be received are announced and the rest go on.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/restock/restock_purchase_order.h"

namespace tavoro {

class RestockPurchaseOrderPicker {
 public:
  // The loaded order when there is something left to receive on it, else none. A failed load
  // fails with the server's message (already toasted).
  static QCoro::Task<std::optional<RestockPurchaseOrderDetails>> pick(QWidget* context);

  // "Nothing left to receive on " + the reference + ".".
  static QString nothingLeftText(const QString& reference);
  // N + " line"/" lines" + " on " + the reference + " could not be matched to your catalog.".
  static QString unmatchedText(qint64 count, const QString& reference);
};

}  // namespace tavoro
