#pragma once
// One purchase order drawn as a paper-like page: title, reference and the store, the status and
// dates, supplier and creator, the lines with ordered and received quantities, the totals and the
// notes. Read-only; it shows the order exactly as given and fetches nothing.
#include <QWidget>

#include "screens/admin/purchase_orders/purchase_order_models.h"

namespace tavoro {

class PurchaseOrderDocument : public QWidget {
  Q_OBJECT
 public:
  // The store lines come from the selected store of the session.
  explicit PurchaseOrderDocument(PurchaseOrder order, QWidget* parent = nullptr);

  const PurchaseOrder& order() const { return _order; }

 private:
  PurchaseOrder _order;
};

}  // namespace tavoro
