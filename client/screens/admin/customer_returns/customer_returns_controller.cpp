/*
 * Hands the shared list's search straight to `CustomerReturnsApi::search`, moving the context and
 * the body into that single request.
 */
#include "screens/admin/customer_returns/customer_returns_controller.h"

#include <utility>

#include "screens/admin/customer_returns/customer_returns_api.h"

namespace tavoro {

QCoro::Task<CustomerReturnsController::Page> CustomerReturnsController::_search(QPointer<QObject> context, Json body) {
  return CustomerReturnsApi::search(std::move(context), std::move(body));
}

}  // namespace tavoro
