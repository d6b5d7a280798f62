#pragma once
// The store's purchase orders over REST, under "/admin/<store>/purchase-orders": the list search,
// one order, create, update, delete, approve, mark as ordered, receive, the variant and supplier
// searches of the order form, and the assistant's restock suggestion (ask, poll). Ids go into
// paths percent-encoded (`pathSegment`); bodies keep the caller's key order. No state.
//
// Toasts: every call turns the success toast off and leaves the error toast on (the pages show
// their own success toasts), except `suggestion`, which shows neither (the assistant polls it).
//
// Results: a reply whose data lacks its object ("purchase_order", "suggestion") gives none, no
// toast, but for a create, which fails with RecordMissing (kCreatedUnreadable, toasted): it was
// made, so it must not be sent again. After a 401 (the session path, toasted once) the optional results are none, the flags
// false and the option lists empty; `search` fails (no page came back). Any other failure throws
// ApiException with the message; a page that is not an object, or a suggestion plan whose lines
// are not a list of objects, fails as unreadable (kUnreadableReply, toasted). Without a selected
// store nothing is sent: the option searches answer the empty list, `getById` none, and every
// other call fails with "No store selected", toasted as its error. A blank order id is refused
// the same way (`getById` none, the rest kNoPurchaseOrderSelected): it would address the
// collection.
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/purchase_orders/purchase_order_models.h"
#include "shared/models/json.h"

namespace tavoro {

// What a create or an update came to: `accepted` once the server took it (a 2xx), with the order
// when its reply held one; not accepted after a 401. Every other failure throws.
struct PurchaseOrderWrite {
  bool accepted = false;
  std::optional<PurchaseOrder> order;
};

class PurchaseOrdersApi {
 public:
  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");
  static inline const QString kNoPurchaseOrderSelected = QStringLiteral("No purchase order selected");
  static inline const QString kUnreadableReply =
      QStringLiteral("The purchase order answer could not be read. Please try again.");
  // A create the server took whose answer held no order.
  static inline const QString kCreatedUnreadable =
      QStringLiteral("The purchase order was created, but the server's answer could not be read.");

  // "/admin/<store>/purchase-orders" + suffix; none without a selected store.
  static std::optional<QString> _base(const QString& suffix = QString());

  // POST "/search" with the caller's body unchanged; the page of orders.
  static QCoro::Task<PaginationResponse<PurchaseOrder>> search(QPointer<QObject> context, Json body);
  // GET "/<id>".
  static QCoro::Task<std::optional<PurchaseOrder>> getById(QPointer<QObject> context, QString id);
  // POST the collection path with the caller's body {"supplier_id", "expected_delivery_at",
  // "notes", "items"}.
  static QCoro::Task<std::optional<PurchaseOrder>> create(QPointer<QObject> context, Json body);
  // PUT "/<id>" with the caller's body.
  static QCoro::Task<std::optional<PurchaseOrder>> update(QPointer<QObject> context, QString id, Json body);
  // The same two, telling an accepted write without its order from a 401. The create goes out at
  // most once: taken without the order in its answer it fails with RecordMissing
  // (kCreatedUnreadable, toasted), sent without an answer back with OutcomeUnknown.
  static QCoro::Task<PurchaseOrderWrite> createWrite(QPointer<QObject> context, Json body);
  static QCoro::Task<PurchaseOrderWrite> updateWrite(QPointer<QObject> context, QString id, Json body);
  // DELETE "/<id>", no body; true once it succeeded.
  static QCoro::Task<bool> remove(QPointer<QObject> context, QString id);
  // PATCH "/<id>/approve" and "/<id>/order", no body.
  static QCoro::Task<std::optional<PurchaseOrder>> approve(QPointer<QObject> context, QString id);
  static QCoro::Task<std::optional<PurchaseOrder>> markOrdered(QPointer<QObject> context, QString id);
  // PATCH "/<id>/receive" {"items": items}; true once it succeeded. Sent at most once: without an
  // answer back it fails with OutcomeUnknown.
  static QCoro::Task<bool> receive(QPointer<QObject> context, QString id, Json items);
  // POST "/variants/search" and "/suppliers/search" {"keyword", "page": 1, "limit": 50}; the
  // page's rows.
  static QCoro::Task<QList<PurchaseOrderOption>> searchVariants(QPointer<QObject> context, QString keyword);
  static QCoro::Task<QList<PurchaseOrderOption>> searchSuppliers(QPointer<QObject> context, QString keyword);
  // POST "/suggestions" with the assistant's body (possibly {}).
  static QCoro::Task<std::optional<ReplenishmentSuggestion>> suggest(QPointer<QObject> context, Json body);
  // GET "/suggestions/<id>", silent.
  static QCoro::Task<std::optional<ReplenishmentSuggestion>> suggestion(QPointer<QObject> context, QString id);

 private:
  static QCoro::Task<std::optional<PurchaseOrder>> _patch(QPointer<QObject> context, QString id, QString action);
  static QCoro::Task<QList<PurchaseOrderOption>> _searchOptions(QPointer<QObject> context, QString kind,
                                                                QString keyword);
};

}  // namespace tavoro
