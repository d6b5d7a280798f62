// Links the form until the phone line list lands; removed with its merge.
#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_lines_list.h"

namespace tavoro {

PurchaseOrderLinesList::PurchaseOrderLinesList(PurchaseOrderFormController*, QWidget* parent) : QWidget(parent) {}

}  // namespace tavoro
