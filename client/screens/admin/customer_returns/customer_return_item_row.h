#pragma once
// One line of a customer return's items card: the product, "Qty …", the condition and the serial
// number, and the line total.
#include "screens/admin/customer_returns/customer_return_models.h"
#include "screens/admin/returns_common/return_details_body.h"

namespace tavoro {

class CustomerReturnItemRow : public ReturnItemRow {
  Q_OBJECT
 public:
  CustomerReturnItemRow(const CustomerReturnItem& item, ReturnDetailsColors colors, QWidget* parent = nullptr);

  // The muted line's parts, in order.
  static QStringList partsOf(const CustomerReturnItem& item);
};

}  // namespace tavoro
