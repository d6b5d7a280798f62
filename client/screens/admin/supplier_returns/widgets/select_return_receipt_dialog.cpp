#include "screens/admin/supplier_returns/widgets/select_return_receipt_dialog.h"

namespace tavoro {

// Stand-in until the picker lands: nothing is chosen.
QCoro::Task<std::optional<SupplierReturnReceiptOption>> SelectReturnReceiptDialog::show(QPointer<QWidget>) {
  co_return std::nullopt;
}

}  // namespace tavoro
