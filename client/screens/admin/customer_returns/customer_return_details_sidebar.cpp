#include "screens/admin/customer_returns/customer_return_details_sidebar.h"

namespace tavoro {

// Stand-in until the quick view lands: opens nothing.
QCoro::Task<void> CustomerReturnDetailsSidebar::show(QPointer<QWidget>, CustomerReturn) { co_return; }

}  // namespace tavoro
