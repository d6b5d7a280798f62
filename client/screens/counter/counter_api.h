#pragma once
// The counter's REST calls, one per endpoint under "/admin/<store>/counter/". The store is the
// one selected when the call starts; without it no request goes out and each operation gives its
// empty result (a customer or an order fails with "No store selected"). Ids go into paths
// percent-encoded. A reply that does not decode is an error (toasted where the call toasts
// errors), never an empty result.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/interceptor/api/api_response.h"
#include "app/pagination/pagination.h"
#include "screens/counter/counter_models.h"
#include "shared/models/customer_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/order_models.h"
#include "shared/models/stock_models.h"

namespace tavoro {

// The product a scanned code names, and the variant of it the code belongs to.
struct CounterScanResult {
  Product product;
  Variant variant;
};

// A scan the server could not look up: no answer (a transport failure or a time-out) or a 5xx.
// Its message is the REST client's: the time-out text for a time-out, else the text for a server
// that is not responding. Unlike an unknown code, the code may well exist.
class CounterScanUnavailable : public ApiException {
 public:
  using ApiException::ApiException;
};

// What a hold gives back: the cart now held and, when the server started one, the new active
// cart.
struct CounterHoldResult {
  SavedCartDetail held;
  std::optional<SavedCartDetail> active;
};

// A call refused before any request went out ("No store selected"): unlike a failed request,
// nothing has been shown for it yet.
class CounterCallNotSent : public ApiException {
 public:
  using ApiException::ApiException;
};

// A successful answer without the record it should carry (shown by calls that toast errors).
class CounterRecordMissing : public ApiException {
 public:
  using ApiException::ApiException;
};

class CounterApi {
 public:
  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");
  // An accepted sale whose answer carries no order with an id (or one that cannot be read): the
  // sale is done, only its receipt is missing.
  static inline const QString kSaleRecordedUnread =
      QStringLiteral("The sale was recorded, but its receipt could not be read. You can find it under Orders.");
  static inline const QString kNoCustomerReturned = QStringLiteral("The server did not return the new customer.");

  // No items, total 0, page 1, last page 1, limit 10, no next or previous page.
  template <typename T>
  static PaginationResponse<T> emptyPage() {
    PaginationResponse<T> page;
    page.data = QList<T>();
    page.page = 1;
    page.lastPage = 1;
    page.limit = 10;
    return page;
  }

  // GET "categories" (error toast only); every entry must be an object.
  static QCoro::Task<QList<CounterCategoryOption>> getCategories(QPointer<QObject> context);
  // GET "brands" (error toast only); every entry must be an object.
  static QCoro::Task<QList<CounterBrandOption>> getBrands(QPointer<QObject> context);
  // POST "products/search" with the caller's body.
  static QCoro::Task<PaginationResponse<Product>> searchProducts(QPointer<QObject> context, Json body);
  // POST "products/scan" {"code": code}, silent: a refusal (404 and the other 4xx), a reply
  // without a product or whose variant_id names none of the product's variants gives none; a
  // server that did not answer or failed throws `CounterScanUnavailable`; a reply that does not
  // decode fails with the unreadable-answer error.
  static QCoro::Task<std::optional<CounterScanResult>> scanProduct(QPointer<QObject> context,
                                                                   QString code);
  // POST "membership-plans/search" (error toast only).
  static QCoro::Task<PaginationResponse<MembershipPlan>> searchMembershipPlans(
      QPointer<QObject> context, Json body);
  // POST "products/<id>/serial-numbers", silent. The id is used when it is an integer, else its
  // text before the first "." (so "15.0" is 15); no usable id or one below 1 gives the empty page
  // unsent. The body's "filters" get "variant_id" beside the caller's entries.
  static QCoro::Task<PaginationResponse<StockSerialNumberEntry>> searchVariantSerialNumbers(
      QPointer<QObject> context, Id variantId, Json body);
  // The id the serial search uses; none when it is unusable or below 1.
  static std::optional<qint64> serialSearchVariantId(const Id& variantId);
  // The serial search body: a copy of `body` whose "filters" hold its entries and "variant_id".
  static Json serialSearchBody(const Json& body, qint64 variantId);

  // GET "carts", silent; entries that are not objects are skipped.
  static QCoro::Task<QList<SavedCartSummary>> listCarts(QPointer<QObject> context);
  // GET "carts/<id>", silent.
  static QCoro::Task<std::optional<SavedCartDetail>> getCart(QPointer<QObject> context, QString cartId);
  // PUT "carts/active" with the active-cart body, silent.
  static QCoro::Task<std::optional<SavedCartDetail>> upsertActiveCart(QPointer<QObject> context,
                                                                      Json body);
  // DELETE "carts/active", silent; true on success.
  static QCoro::Task<bool> clearActiveCart(QPointer<QObject> context);
  // POST "carts/<id>/hold" {} (error toast only). A reply with a "held" object is a success;
  // "active" is none when the reply has no active cart object.
  static QCoro::Task<std::optional<CounterHoldResult>> holdCart(QPointer<QObject> context,
                                                                QString cartId);
  // POST "carts/<id>/resume" (error toast only).
  static QCoro::Task<std::optional<SavedCartDetail>> resumeCart(QPointer<QObject> context,
                                                                QString cartId);
  // DELETE "carts/<id>" (error toast only); true on success.
  static QCoro::Task<bool> deleteCart(QPointer<QObject> context, QString cartId);

  // POST "customers/search".
  static QCoro::Task<PaginationResponse<Customer>> searchCustomers(QPointer<QObject> context, Json body);
  // POST "customers", silent; reads data "customer", else data itself. Without a store it throws
  // `CounterCallNotSent`; an answer without a customer that has an id fails with
  // `kNoCustomerReturned`.
  static QCoro::Task<Customer> createCustomer(QPointer<QObject> context, Json body);
  // POST "orders" with the sale body (error toast only); reads data "order", else data itself.
  // Without a store it throws `CounterCallNotSent`. An accepted answer without an order that has
  // an id, or whose order cannot be read, throws RecordMissing with `kSaleRecordedUnread` after
  // its toast; a sale sent without an answer back throws OutcomeUnknown ("may have been
  // recorded"). It is never sent twice by the network layer.
  static QCoro::Task<Order> createOrder(QPointer<QObject> context, Json body);
};

}  // namespace tavoro
