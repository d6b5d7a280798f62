#include "screens/admin/customer_returns/customer_return_details_screen.h"

namespace tavoro {

// Stand-in until the page lands: pushes nothing.
QCoro::Task<void> CustomerReturnDetailsScreen::push(QPointer<QWidget>, CustomerReturn) { co_return; }

}  // namespace tavoro
