#include "screens/admin/purchase_orders/purchase_order_details/receive_purchase_order_sheet.h"

#include "shared/models/json.h"

namespace tavoro {

// Stand-in until the form lands: closed without submitting.
QCoro::Task<std::optional<Json>> ReceivePurchaseOrderSheet::show(QPointer<QWidget>, PurchaseOrder) {
  co_return std::nullopt;
}

}  // namespace tavoro
