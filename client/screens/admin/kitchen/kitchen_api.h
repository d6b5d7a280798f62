#pragma once
// The kitchen queue over REST, under "/admin/<store>/kitchen/": the two searches of the day's
// orders (pending and completed), one order, and completing one line or the whole order. Ids go
// into paths percent-encoded.
//
// Every call toasts its error; the two completes also show the server's message on success. A
// failure throws ApiException with the toasted message; so does a reply that cannot be read (a
// page that is not an object or whose rows do not decode, an order that is not an object or has
// no id), with kUnreadableReply, toasted once. A complete the server accepted whose answer holds
// no order it can read throws RecordMissing (toasted: done, but the answer could not be read). A call that ends without an order (a 401 signed the user out)
// fails with kOrderNotFetched; a search that ends without a page, with the session text. Without
// a selected store nothing goes out: every call fails with kNoStoreSelected (toasted); nor for a
// blank order or line id, which fails with kOrderNotFetched (toasted).
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "shared/models/json.h"
#include "shared/models/order_models.h"

namespace tavoro {

class KitchenApi {
 public:
  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");
  static inline const QString kOrderNotFetched = QStringLiteral("Failed to fetch order");
  static inline const QString kUnreadableReply =
      QStringLiteral("The kitchen answer could not be read. Please try again.");

  // "/admin/<store>/kitchen/" + piece; none without a selected store.
  static std::optional<QString> _kitchenPath(const QString& piece);

  // POST "orders/search/pending" / "orders/search/completed" with the body unchanged
  // (`kitchenSearchBody`).
  static QCoro::Task<PaginationResponse<Order>> searchPendingOrders(QPointer<QObject> context, Json body);
  static QCoro::Task<PaginationResponse<Order>> searchCompletedOrders(QPointer<QObject> context, Json body);
  // GET "orders/<id>".
  static QCoro::Task<Order> getOrderById(QPointer<QObject> context, QString orderId);
  // POST "orders/<id>/items/<item id>/complete" and "orders/<id>/complete", each with "{}".
  static QCoro::Task<Order> completeOrderItem(QPointer<QObject> context, QString orderId, QString itemId);
  static QCoro::Task<Order> completeOrder(QPointer<QObject> context, QString orderId);
};

}  // namespace tavoro
