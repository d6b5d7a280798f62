// Links the form until the line table lands; removed with its merge.
#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_lines_table.h"

namespace tavoro {

PurchaseOrderLinesTable::PurchaseOrderLinesTable(PurchaseOrderFormController*, QWidget* parent) : QWidget(parent) {}

}  // namespace tavoro
