#include "screens/admin/supplier_returns/supplier_return_details_sidebar.h"

namespace tavoro {

// Stand-in until the quick view lands: opens nothing.
QCoro::Task<std::optional<bool>> SupplierReturnDetailsSidebar::show(QPointer<QWidget>, SupplierReturn) {
  co_return std::nullopt;
}

}  // namespace tavoro
