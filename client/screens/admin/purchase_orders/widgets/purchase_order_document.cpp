#include "screens/admin/purchase_orders/widgets/purchase_order_document.h"

namespace tavoro {

// Stand-in until the document lands: an empty page.
PurchaseOrderDocument::PurchaseOrderDocument(PurchaseOrder order, QWidget* parent)
    : QWidget(parent), _order(std::move(order)) {
  setObjectName(QStringLiteral("purchase_order_document"));
}

}  // namespace tavoro
