#include "screens/admin/customer_returns/widgets/select_return_order_dialog.h"

namespace tavoro {

// Stand-in until the picker lands: nothing is chosen.
QCoro::Task<std::optional<CustomerReturnOrderOption>> SelectReturnOrderDialog::show(QPointer<QWidget>) {
  co_return std::nullopt;
}

}  // namespace tavoro
