#pragma once
// Prints a purchase order: builds its A4 PDF and hands it to the system's print dialog through
// the printing client (PrintingClient::current). Failures end in the toast "Could not open the
// print sheet." (when the calling view still exists) and never reach the caller.
#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/admin/purchase_orders/purchase_order_models.h"

namespace tavoro {

class PurchaseOrderPrint {
 public:
  PurchaseOrderPrint() = delete;

  // Completes when the print dialog has been dealt with (or the failure toasted).
  static QCoro::Task<void> show(QPointer<QWidget> view, PurchaseOrder order);
  // The finished PDF, with the selected store's name and address. Throws when the PDF theme
  // failed to load or the writer fails.
  static QCoro::Task<QByteArray> _build(PurchaseOrder order);
};

}  // namespace tavoro
