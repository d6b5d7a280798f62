#pragma once
// Recording a past sale from a photographed receipt, over REST under "/admin/<store>/orders": the
// upload of the receipt (the reading arrives later on the socket, "restock_scan:result"), the
// decoding of that reading, the catalogue and customer searches of the review, a new customer and
// the order itself.
//
// Without a selected store nothing is sent: the upload is rejected after "No store selected", the
// catalogue search throws after it, the customer search answers empty and the two creations answer
// none after it. Ids travel as the server gave them; path parts are percent-encoded; each line's unit
// price goes out as typed and the amount paid rounded to cents. An answer that does not decode is
// toasted (`kUnreadableReply`) and thrown, never read as an empty one.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/document_scan/document_scan_requests.h"
#include "shared/models/customer_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/order_models.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// One line of the order as the review sends it.
struct AddSaleLine {
  Id variantId;
  double quantity = 0;
  double price = 0;  // sent as it is
};

// `requestScan` (POST "/sale-documents/scan", `timings().scanUploadTimeout`, error toast only,
// never throws, "request_id" as text) and `documentFrom` come from `DocumentScanApi`.
class AddSaleApi : public DocumentScanApi<AddSaleApi> {
 public:
  static constexpr int pageSize = 20;
  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");
  static inline const QString kUnreadableReply = QStringLiteral("The server's answer could not be read.");
  static inline const QString kSaleUnreadable =
      QStringLiteral("The sale was recorded, but the server's answer could not be read.");
  static QString modulePath() { return QStringLiteral("/orders/sale-documents"); }

  // "/admin/<store>/orders" + suffix; none without a selected store.
  static std::optional<QString> _path(const QString& suffix = QString());

  // POST "/products/search" {"keyword" unchanged, "page", "limit" 20, "sort_by" "name",
  // "order_by" "ASC"}: the page's variants (none in the page: empty). Error toast; throws on a
  // failure, after a 401 and without a store.
  static QCoro::Task<QList<Variant>> searchCatalog(QPointer<QObject> context, QString keyword, int page);
  // POST "/customers/search" {"keyword" trimmed, "page" 1, "limit" 20} (`OrdersApi::searchCustomers`,
  // the same search): the object entries of the answer's "data" list; no "data", a 401 or no
  // store is empty. A "data" that is not a list is unreadable (toasted, thrown); other failures
  // throw.
  static QCoro::Task<QList<Customer>> searchCustomers(QPointer<QObject> context, QString keyword);
  // POST "/customers" with the caller's body; both toasts. The "customer" member or the data
  // itself when an object; none otherwise, after a 401 and without a store. Other failures throw.
  static QCoro::Task<std::optional<Customer>> createCustomer(QPointer<QObject> context, Json body);
  // POST "" with `orderBody`; both toasts. The "order" member or the data itself when an object
  // with an id; none after a 401 and without a store. Sent at most once: an accepted answer
  // without a readable order fails with RecordMissing (`kSaleUnreadable`: the sale is booked), one
  // that never came back with OutcomeUnknown ("may have been recorded"); both toasted. Other
  // failures throw.
  static QCoro::Task<std::optional<Order>> createOrder(QPointer<QObject> context, Id customerId,
                                                       QList<AddSaleLine> items, QString paymentMethod,
                                                       QString reference, double amountPaid);

  // {"items": [{"variant_id", "quantity", "price" (as it is)}], "payment_method",
  // "amount_paid" (rounded to cents), "customer_id" (only with a customer), "payment_reference"
  // (trimmed, only when not blank)}.
  static Json orderBody(const Id& customerId, const QList<AddSaleLine>& items, const QString& paymentMethod,
                        const QString& reference, double amountPaid);
};

}  // namespace tavoro
