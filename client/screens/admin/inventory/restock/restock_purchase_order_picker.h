#pragma once
// Picks the purchase order a restock is booked in against and loads it: a right-hand panel with
// desktop chrome, a bottom sheet otherwise. Until orders can be searched from here the picker
// lists none and says so; closing it gives none.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/restock/restock_purchase_order.h"

namespace tavoro {

class RestockPurchaseOrderPicker {
 public:
  // The loaded order when there is something left to receive on it, else none.
  static QCoro::Task<std::optional<RestockPurchaseOrderDetails>> pick(QWidget* context);
};

}  // namespace tavoro
