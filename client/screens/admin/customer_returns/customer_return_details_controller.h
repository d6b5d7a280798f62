#pragma once
// What the customer return details ask of the server: the full return, read again.
#include <QPointer>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/customer_returns/customer_return_models.h"

namespace tavoro {

class CustomerReturnDetailsController {
 public:
  CustomerReturnDetailsController() = delete;

  // GET the return; none without a store, an id or the record in the reply. A failure throws
  // (its toast shown by the REST client).
  static QCoro::Task<std::optional<CustomerReturn>> load(QPointer<QObject> context, Id id);
};

}  // namespace tavoro
