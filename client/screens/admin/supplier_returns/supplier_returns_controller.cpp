/*
 * Supplies the shared list controller with its pages by handing the request body unchanged to the
 * supplier returns search.
 */
#include "screens/admin/supplier_returns/supplier_returns_controller.h"

#include <utility>

#include "screens/admin/supplier_returns/supplier_returns_api.h"

namespace tavoro {

QCoro::Task<SupplierReturnsController::Page> SupplierReturnsController::_search(QPointer<QObject> context, Json body) {
  return SupplierReturnsApi::search(std::move(context), std::move(body));
}

}  // namespace tavoro
