#include "screens/admin/supplier_returns/supplier_return_details_screen.h"

namespace tavoro {

// Stand-in until the page lands: pushes nothing.
QCoro::Task<std::optional<bool>> SupplierReturnDetailsScreen::push(QPointer<QWidget>, SupplierReturn) {
  co_return std::nullopt;
}

}  // namespace tavoro
