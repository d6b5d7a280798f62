#pragma once
// Customer returns over REST, under "/admin/<store>/customer-returns": the list search, one
// return, creating a return, and the returnable sales orders. Every call shows only its error
// toast (the create screen confirms a new return itself). Without a selected store nothing is
// sent: the single reads answer none, the searches and creation fail with "No store selected".
// A none or blank id is not sent either: the single reads answer none.
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/customer_returns/customer_return_models.h"
#include "screens/admin/returns_common/returns_api_core.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/order_models.h"

namespace tavoro {

class CustomerReturnsApi {
 public:
  CustomerReturnsApi() = delete;

  // "/admin/<store>/customer-returns" + suffix; none without a selected store.
  static std::optional<QString> _base(const QString& suffix = QString());

  // POST "/search" with the list's body.
  static QCoro::Task<PaginationResponse<CustomerReturn>> search(QPointer<QObject> context, Json body);
  // GET "/<id>"; the reply's "customer_return".
  static QCoro::Task<std::optional<CustomerReturn>> getById(QPointer<QObject> context, Id id);
  // POST the module path with the draft's body; the reply's "customer_return".
  static QCoro::Task<std::optional<CustomerReturn>> createReturn(QPointer<QObject> context, Json body);
  // The same POST, telling a 2xx whose reply holds no return (accepted, no record; the REST layer
  // toasts that it could not be read) from a 401. Sent at most once: without an answer back it
  // fails with OutcomeUnknown.
  static QCoro::Task<ReturnWrite<CustomerReturn>> createReturnWrite(QPointer<QObject> context, Json body);
  // POST "/orders/search" with the picker's body: the returnable sales orders.
  static QCoro::Task<PaginationResponse<Order>> searchOrders(QPointer<QObject> context, Json body);
  // GET "/orders/<id>"; the reply's "order".
  static QCoro::Task<std::optional<Order>> getOrderById(QPointer<QObject> context, Id orderId);
};

}  // namespace tavoro
