#pragma once
// What the supplier return details ask of the server: the full return, read again, and a
// status change.
#include <QPointer>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/supplier_returns/supplier_return_models.h"

namespace tavoro {

class SupplierReturnDetailsController {
 public:
  SupplierReturnDetailsController() = delete;

  // GET the return; none without a store, an id or the record in the reply. A failure throws
  // (its toast shown by the REST client).
  static QCoro::Task<std::optional<SupplierReturn>> load(QPointer<QObject> context, Id id);
  // PATCH the status; the returned record, or none when the reply holds none. The server's
  // message shows on success, a failure's as an error, and the failure throws.
  static QCoro::Task<std::optional<SupplierReturn>> updateStatus(QPointer<QObject> context, Id id, QString status);
};

}  // namespace tavoro
