#pragma once
// The store's sales orders over REST, under "/admin/<store>/orders": the list search, one order
// and its payments, the actions on an order and the customer search of a change of customer.
// Ids go into paths percent-encoded; bodies keep their key order and send amounts as decimals;
// optional members are left out, never sent as null.
//
// Every call toasts its error; the actions also show the server's message on success (GET calls
// and pages never do). An action the server accepted whose answer holds no order with an id
// (or an invoice made without its id) throws RecordMissing (toasted: the change was made, its
// answer could not be read); a payment, a mark as paid or an invoice sent without an answer back
// throws OutcomeUnknown ("may have been recorded").
// A failure throws ApiException with the toasted message; so does a reply that cannot be read (an
// order that is not an object or has no id, a payment or customer list that is not a list), with
// kUnreadableReply. A 401 signs out (the REST client) and then: the search and the actions throw,
// getOrderById with kOrderNotFetched; payments and customers give an empty list; the customer
// change and the invoice give none.
//
// Without a selected store nothing goes out: payments and customers give an empty list, the
// customer change and the invoice none, and the others throw kNoStoreSelected (toasted). A blank
// order or payment id is refused the same way, with kNoOrderSelected.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "shared/models/customer_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/order_models.h"

namespace tavoro {

class OrdersApi {
 public:
  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");
  static inline const QString kNoOrderSelected = QStringLiteral("No order selected");
  static inline const QString kOrderNotFetched = QStringLiteral("Failed to fetch order or order is empty");
  static inline const QString kUnreadableReply =
      QStringLiteral("The order answer could not be read. Please try again.");
  static inline const QString kInvoiceUnreadable =
      QStringLiteral("The invoice was created, but the server's answer could not be read.");

  // "/admin/<store>/orders" + suffix; none without a selected store.
  static std::optional<QString> _ordersPath(const QString& suffix = QString());

  // POST "/search" with the caller's body unchanged.
  static QCoro::Task<PaginationResponse<Order>> searchAllOrders(QPointer<QObject> context, Json body);
  // GET "/<id>".
  static QCoro::Task<Order> getOrderById(QPointer<QObject> context, QString id);
  // GET "/<id>/payments": a bare list or one under "payments"; entries that are not objects are
  // skipped.
  static QCoro::Task<QList<OrderPayment>> getPayments(QPointer<QObject> context, QString id);
  // POST "/<id>/payments" {"amount" (rounded to cents), "payment_method", "reference_number"?,
  // "notes"?}.
  static QCoro::Task<Order> addPayment(QPointer<QObject> context, QString id, double amount, QString paymentMethod,
                                       std::optional<QString> referenceNumber = std::nullopt,
                                       std::optional<QString> notes = std::nullopt);
  // DELETE "/<id>/payments/<payment id>", no body.
  static QCoro::Task<Order> deletePayment(QPointer<QObject> context, QString id, QString paymentId);
  // POST "/<id>/discount" {"discount_type", "value", "discount_source"?}.
  static QCoro::Task<Order> applyDiscount(QPointer<QObject> context, QString id, QString discountType, double value,
                                          std::optional<QString> discountSource = std::nullopt);
  // POST "/<id>/void", "/<id>/refund", "/<id>/mark-as-paid", each with "{}".
  static QCoro::Task<Order> voidOrder(QPointer<QObject> context, QString id);
  static QCoro::Task<Order> refundOrder(QPointer<QObject> context, QString id);
  static QCoro::Task<Order> markAsPaid(QPointer<QObject> context, QString id);
  // PATCH "/<id>/customer" {"customer_id"}: the id as text, null for a walk-in.
  static QCoro::Task<std::optional<Order>> changeCustomer(QPointer<QObject> context, QString id, Id customerId);
  // POST "/customers/search" {"keyword" (trimmed), "page": 1, "limit": 20}; the page's "data".
  static QCoro::Task<QList<Customer>> searchCustomers(QPointer<QObject> context, QString query);
  // POST "/<id>/billing" {"issue": true}; the text form of "billing"."id". Sent at most once: an
  // accepted answer without that id fails with RecordMissing (`kInvoiceUnreadable`), one that
  // never came back with OutcomeUnknown; both toasted. None after a 401 and without a store.
  static QCoro::Task<std::optional<QString>> createBillingFromOrder(QPointer<QObject> context, QString id);

  // An order reply: the non-null "order" member of an object, else the data itself; it must be
  // an object with an id (JsonTypeError otherwise).
  static Order unwrapOrder(const Json& data);
};

}  // namespace tavoro
