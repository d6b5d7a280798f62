// Stand-in until the order picker lands: picks nothing.
#include "screens/admin/warranties/widgets/select_warranty_order_dialog.h"

namespace tavoro {

WarrantyOrderOption WarrantyOrderOption::fromOrder(const Order& order) {
  WarrantyOrderOption option;
  option.orderId = order.id;
  option.reference = QStringLiteral("Order");
  return option;
}

QCoro::Task<std::optional<WarrantyOrderOption>> SelectWarrantyOrderDialog::show(QWidget*) { co_return std::nullopt; }

}  // namespace tavoro
