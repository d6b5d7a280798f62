#pragma once
// The receive form of an ordered purchase order: every line with something still outstanding,
// how many units arrived now and at what unit cost, checked against what is outstanding. It sends
// nothing itself: the order's page hands it the call that sends the lines.
#include <QPointer>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/purchase_orders/purchase_order_models.h"
#include "screens/admin/purchase_orders/purchase_order_details/receive_purchase_order_form.h"
#include "shared/models/json_fwd.h"

namespace tavoro {

class ReceivePurchaseOrderSheet {
 public:
  ReceivePurchaseOrderSheet() = delete;

  // Opens the form for `order` (a dialog 860 wide with desktop chrome, else a page). Completes with
  // the receive lines in line order (a JSON list of {"purchase_order_item_id", "quantity",
  // "cost_price"}), or none when the form was closed without submitting. With `receive`, the
  // lines go to it and the form closes only once it answers true.
  static QCoro::Task<std::optional<Json>> show(QPointer<QWidget> context, PurchaseOrder order,
                                               ReceiveLines receive = {});
};

}  // namespace tavoro
