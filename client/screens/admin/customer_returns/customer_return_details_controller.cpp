/*
 * Fetches one customer return by id through the API class and hands its result, none included,
 * straight on.
 */
#include "screens/admin/customer_returns/customer_return_details_controller.h"

#include "screens/admin/customer_returns/customer_returns_api.h"

namespace tavoro {

QCoro::Task<std::optional<CustomerReturn>> CustomerReturnDetailsController::load(QPointer<QObject> context, Id id) {
  co_return co_await CustomerReturnsApi::getById(std::move(context), std::move(id));
}

}  // namespace tavoro
