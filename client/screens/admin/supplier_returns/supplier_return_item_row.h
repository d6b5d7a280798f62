#pragma once
// One line of a supplier return's items card: the product, "Qty …", the cost price, the
// condition and the serial number, and the line total.
#include "screens/admin/returns_common/return_details_body.h"
#include "screens/admin/supplier_returns/supplier_return_models.h"

namespace tavoro {

class SupplierReturnItemRow : public ReturnItemRow {
  Q_OBJECT
 public:
  SupplierReturnItemRow(const SupplierReturnItem& item, ReturnDetailsColors colors, QWidget* parent = nullptr);

  // The muted line's parts, in order.
  static QStringList partsOf(const SupplierReturnItem& item);
};

}  // namespace tavoro
