#pragma once
// The company's customer register over REST, under "/admin/customers" (company level: no store id
// in the path): the customer search, create, read and change; a customer's orders, subscriptions,
// attendance and report; the member QR e-mail; and a customer's order with its payments and the
// changes on it. Ids go into paths percent-encoded; bodies keep their key order; optional keys
// are left out, never sent as null.
//
// Toasts: the searches of customers and orders and every GET show only their error; the
// subscription and attendance searches show nothing (their callers show their own error text);
// the other calls show the error and, on success, the server's message.
//
// A failure throws ApiException with the server's (or the REST client's) message. A reply that
// cannot be read (a page that is not an object or whose rows do not decode, a report of the wrong
// shape, an order that is not an object, payments that are not a list) throws kUnreadableReply,
// toasted as the call's error: never an empty page, list or report. A change of an order whose
// accepted answer holds no order throws RecordMissing (toasted: it was done, its answer could not
// be read); a payment or mark as paid sent without an answer back throws OutcomeUnknown ("may
// have been recorded"). A 401 signs out (the REST
// client) and then: the reads of one record and the create and patch give none, the payments an
// empty list, resendMemberQr false; the searches and the order changes throw the session text.
// A blank customer, order or payment id sends nothing: the calls that give none after a 401 give
// it here too, the searches and the order changes throw kNoCustomerSelected or kNoOrderSelected,
// toasted when the call shows its error.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/customers/customers_models.h"
#include "shared/models/booking_models.h"
#include "shared/models/customer_models.h"
#include "shared/models/json.h"
#include "shared/models/order_models.h"

namespace tavoro {

class CustomersApi {
 public:
  static inline const QString kUnreadableReply =
      QStringLiteral("The customer answer could not be read. Please try again.");
  static inline const QString kNoCustomerSelected = QStringLiteral("No customer selected");
  static inline const QString kNoOrderSelected = QStringLiteral("No order selected");

  // "/admin/customers/<customer id>".
  static QString _customerPath(const QString& customerId);
  // "/admin/customers/<customer id>/orders/<order id>".
  static QString _customerOrderPath(const QString& customerId, const QString& orderId);
  // The order of a change's reply: the non-null "order" member of an object, else the data
  // itself. Without an order that has an id, or with one that cannot be read, RecordMissing: the
  // server made the change, and the order is read again rather than shown blank.
  static Order _orderFrom(const Json& data);

  // POST "/admin/customers/search" with the caller's body unchanged.
  static QCoro::Task<PaginationResponse<Customer>> searchCustomers(QPointer<QObject> context, Json body);
  // POST "/admin/customers" {"name", "email", "phone"?, "address"?, "note"?}: each text trimmed;
  // name and e-mail always sent, the others only when not blank. The reply's "customer".
  static QCoro::Task<std::optional<Customer>> createCustomer(QPointer<QObject> context, QString name, QString email,
                                                             QString phone = {}, QString address = {},
                                                             QString note = {});
  // GET "/<id>" and PATCH "/<id>" with the caller's body; the reply's "customer".
  static QCoro::Task<std::optional<Customer>> getCustomerById(QPointer<QObject> context, QString customerId);
  static QCoro::Task<std::optional<Customer>> patchCustomer(QPointer<QObject> context, QString customerId, Json body);

  // POST "/<id>/orders/search", "/<id>/subscriptions/search", "/<id>/attendance/search" with the
  // caller's body unchanged.
  static QCoro::Task<PaginationResponse<Order>> searchCustomerOrders(QPointer<QObject> context, QString customerId,
                                                                     Json body);
  static QCoro::Task<PaginationResponse<MemberSubscription>> searchCustomerSubscriptions(QPointer<QObject> context,
                                                                                         QString customerId, Json body);
  static QCoro::Task<PaginationResponse<MemberAttendance>> searchCustomerAttendance(QPointer<QObject> context,
                                                                                    QString customerId, Json body);
  // GET "/<id>/report?year=<year>", with "&month=<month>" only when a month is given; the reply's
  // "report".
  static QCoro::Task<std::optional<CustomerReportStats>> getCustomerReport(QPointer<QObject> context,
                                                                           QString customerId, int year,
                                                                           std::optional<int> month = std::nullopt);
  // POST "/<id>/resend-qr" with "{}"; true when it succeeded.
  static QCoro::Task<bool> resendMemberQr(QPointer<QObject> context, QString customerId);

  // GET the order path; the reply's "order".
  static QCoro::Task<std::optional<Order>> getCustomerOrder(QPointer<QObject> context, QString customerId,
                                                            QString orderId);
  // GET the order path + "/payments": a bare list or one under "payments" (none is an empty
  // list); entries that are not objects are skipped.
  static QCoro::Task<QList<OrderPayment>> getCustomerOrderPayments(QPointer<QObject> context, QString customerId,
                                                                   QString orderId);
  // POST the order path + "/payments" {"amount" (rounded to cents), "payment_method",
  // "reference_number"?, "notes"?}: the texts as given, the last two left out when not given.
  static QCoro::Task<Order> addCustomerOrderPayment(QPointer<QObject> context, QString customerId, QString orderId,
                                                    double amount, QString paymentMethod,
                                                    std::optional<QString> referenceNumber = std::nullopt,
                                                    std::optional<QString> notes = std::nullopt);
  // DELETE the order path + "/payments/<payment id>", no body.
  static QCoro::Task<Order> deleteCustomerOrderPayment(QPointer<QObject> context, QString customerId, QString orderId,
                                                       QString paymentId);
  // POST the order path + "/mark-as-paid", "/void", "/refund", each with "{}".
  static QCoro::Task<Order> markCustomerOrderAsPaid(QPointer<QObject> context, QString customerId, QString orderId);
  static QCoro::Task<Order> voidCustomerOrder(QPointer<QObject> context, QString customerId, QString orderId);
  static QCoro::Task<Order> refundCustomerOrder(QPointer<QObject> context, QString customerId, QString orderId);
};

}  // namespace tavoro
