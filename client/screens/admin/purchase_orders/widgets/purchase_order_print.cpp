#include "screens/admin/purchase_orders/widgets/purchase_order_print.h"

#include "widgets/shared/toaster.h"

namespace tavoro {

// Stand-in until the print lands: nothing to print yet.
QCoro::Task<void> PurchaseOrderPrint::show(QPointer<QWidget> view, PurchaseOrder) {
  if (view) Toaster::error(QStringLiteral("Could not open the print sheet."));
  co_return;
}

QCoro::Task<QByteArray> PurchaseOrderPrint::_build(PurchaseOrder) { co_return QByteArray(); }

}  // namespace tavoro
