/*
 * Turns each customer operation into one REST call and its JSON reply into a model. A method picks
 * a target, which carries the check on its ids, adds a body where needed and a reader for the
 * reply, then awaits the call. The ending sets what a 401 means: with `require` the call fails, as
 * for search pages and order changes, while with `answer` the caller gets an empty or fallback
 * value. Small helpers hold the shared endings, so that calls of one kind treat a missing result
 * alike. The class's methods take their arguments by value, because a coroutine can outlive the
 * caller's variables.
 */
#include "screens/admin/customers/customers_api.h"

#include <utility>

#include "app/interceptor/api/api_resource.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/models/json_rules.h"
#include "shared/models/order_change_reply.h"
#include "shared/models/order_payments_reply.h"

namespace tavoro {

namespace {

// Built once, on first use, and shared by the calls below. Its path has no id in it, which is why
// one instance can serve every customer.
const ApiResource& customers() {
  static const ApiResource resource(ApiScope::platform(), QStringLiteral("/customers"),
                                    {QStringLiteral("CustomersApi"), CustomersApi::kUnreadableReply, QString(),
                                     CustomersApi::kNoCustomerSelected});
  return resource;
}

// One customer's orders: the customer's id and then the order's must be there.
ApiTarget customerOrder(const QString& customerId, const QString& orderId, const QString& suffix = QString()) {
  // A failed customer target is returned as it is, before the order is looked at, so with both ids
  // missing the caller hears about the customer.
  if (ApiTarget customer = customers().item(customerId); !customer) return customer;
  // Built anew for each call because the customer's id is part of its path. It carries its own
  // text for a missing order.
  const ApiResource orders(ApiScope::platform(),
                           QStringLiteral("/customers/") + pathSegment(customerId) + QStringLiteral("/orders"),
                           {QStringLiteral("CustomersApi"), CustomersApi::kUnreadableReply, QString(),
                            CustomersApi::kNoOrderSelected});
  return orders.item(orderId, suffix);
}

// A page of a search; a 401 produced no page, which must not read as an empty one.
template <typename T>
QCoro::Task<PaginationResponse<T>> customersPage(QPointer<QObject> context, ApiTarget target, Json body,
                                                 ToastOptions toasts) {
  // `toasts` comes from the caller because the searches differ in it; the reader and the `require`
  // ending are the same for all of them.
  co_return co_await customers()
      .post<PaginationResponse<T>>(std::move(target), toasts)
      .body(std::move(body))
      .reader(readPage<T>)
      .require(std::move(context));
}

// A record taken only from its wrapping key; none when that is no object (or after a 401).
std::optional<Customer> readCustomer(const ApiResponse& response) { return readUnder<Customer>(response, "customer"); }

// The shared ending of creating, reading and patching a customer. The call is taken by value, so
// it lives in this coroutine's frame until the reply has been read.
QCoro::Task<std::optional<Customer>> customerCall(ApiCall<std::optional<Customer>> call, QPointer<QObject> context) {
  co_return co_await call.reader(readCustomer).answer(std::move(context));
}

// A change on an order, answered by the updated order; a 401 produced none, so it fails.
QCoro::Task<Order> customersOrderChange(ApiCall<Order> call, QPointer<QObject> context) {
  co_return co_await call.reader([](const ApiResponse& response) { return CustomersApi::_orderFrom(response.data); })
      .require(std::move(context));
}

}  // namespace

// Customer "7" gives "/admin/customers/7". This prefix differs from the "/customers" that the
// resource above uses, so the two are not interchangeable.
QString CustomersApi::_customerPath(const QString& customerId) {
  return QStringLiteral("/admin/customers/") + pathSegment(customerId);
}

// Builds on `_customerPath`: customer "7" and order "12" give "/admin/customers/7/orders/12".
QString CustomersApi::_customerOrderPath(const QString& customerId, const QString& orderId) {
  return _customerPath(customerId) + QStringLiteral("/orders/") + pathSegment(orderId);
}

// The one place that reads an order out of a change's reply; payments, voids and refunds all come
// through it by way of `customersOrderChange`.
Order CustomersApi::_orderFrom(const Json& data) { return changedOrderFromReply(data); }

QCoro::Task<PaginationResponse<Customer>> CustomersApi::searchCustomers(QPointer<QObject> context, Json body) {
  // A search over all customers has no id to check, so its target comes from `at` and not from
  // `item`.
  co_return co_await customersPage<Customer>(std::move(context), customers().at(QStringLiteral("/search")),
                                             std::move(body), kErrorToastOnly);
}

QCoro::Task<std::optional<Customer>> CustomersApi::createCustomer(QPointer<QObject> context, QString name,
                                                                  QString email, QString phone, QString address,
                                                                  QString note) {
  Json body = Json::object();
  // Name and email are sent even when blank, so a caller that requires them must check beforehand.
  body["name"] = name.trimmed().toStdString();
  body["email"] = email.trimmed().toStdString();
  const std::pair<const char*, const QString*> extras[] = {{"phone", &phone}, {"address", &address}, {"note", &note}};
  // An optional text that is blank after trimming is left out of the body altogether: a phone of "
  // " sends no "phone" key, while a note of " VIP " is sent as "VIP".
  for (const auto& [key, text] : extras)
    if (!text->trimmed().isEmpty()) body[key] = text->trimmed().toStdString();
  co_return co_await customerCall(customers().post<std::optional<Customer>>(customers().at()).body(std::move(body)),
                                  std::move(context));
}

QCoro::Task<std::optional<Customer>> CustomersApi::getCustomerById(QPointer<QObject> context, QString customerId) {
  co_return co_await customerCall(customers().get<std::optional<Customer>>(customers().item(customerId)),
                                  std::move(context));
}

QCoro::Task<std::optional<Customer>> CustomersApi::patchCustomer(QPointer<QObject> context, QString customerId,
                                                                 Json body) {
  // The body goes out unchanged, so the caller decides which fields it names. The result is the
  // customer in the reply, or none when the reply has no such object.
  co_return co_await customerCall(
      customers().patch<std::optional<Customer>>(customers().item(customerId)).body(std::move(body)),
      std::move(context));
}

QCoro::Task<PaginationResponse<Order>> CustomersApi::searchCustomerOrders(QPointer<QObject> context,
                                                                          QString customerId, Json body) {
  // The customer's id is checked while the target is made; the body carries only paging, keyword
  // and sort, so the path alone ties the search to this customer.
  co_return co_await customersPage<Order>(std::move(context),
                                          customers().item(customerId, QStringLiteral("/orders/search")),
                                          std::move(body), kErrorToastOnly);
}

QCoro::Task<PaginationResponse<MemberSubscription>> CustomersApi::searchCustomerSubscriptions(
    QPointer<QObject> context, QString customerId, Json body) {
  // Passes `kNoToasts`, as the attendance search does, whereas the orders search passes
  // `kErrorToastOnly`. The failure still reaches the caller, and the details page shows it as the
  // list's error text.
  co_return co_await customersPage<MemberSubscription>(
      std::move(context), customers().item(customerId, QStringLiteral("/subscriptions/search")), std::move(body),
      kNoToasts);
}

QCoro::Task<PaginationResponse<MemberAttendance>> CustomersApi::searchCustomerAttendance(QPointer<QObject> context,
                                                                                         QString customerId,
                                                                                         Json body) {
  co_return co_await customersPage<MemberAttendance>(
      std::move(context), customers().item(customerId, QStringLiteral("/attendance/search")), std::move(body),
      kNoToasts);
}

QCoro::Task<std::optional<CustomerReportStats>> CustomersApi::getCustomerReport(QPointer<QObject> context,
                                                                                 QString customerId, int year,
                                                                                 std::optional<int> month) {
  // The GET's payload is its query, written in decimal: "year=2026&month=3".
  Json query = Json::object();
  query["year"] = year;
  // Without a month the key is left out, and the query is just "year=2026", which asks for the
  // whole year.
  if (month) query["month"] = *month;
  co_return co_await customers()
      .get<std::optional<CustomerReportStats>>(customers().item(customerId, QStringLiteral("/report")))
      .body(std::move(query))
      .reader([](const ApiResponse& response) -> std::optional<CustomerReportStats> {
        const Json* report = objectIfMapValue(response.data, "report");
        // With no report object in the reply the result is none, so the caller can tell it from a
        // real report whose figures are all zero.
        if (!report) return std::nullopt;
        return CustomerReportStats::fromReportJson(*report);
      })
      .answer(std::move(context));
}

// The reply's content is not looked at: reaching the reader already means true. False is the
// fallback for a call that brought no reply to read, such as after a 401, and the details
// controller then skips reading the customer again.
QCoro::Task<bool> CustomersApi::resendMemberQr(QPointer<QObject> context, QString customerId) {
  co_return co_await customers()
      .post<bool>(customers().item(customerId, QStringLiteral("/resend-qr")))
      .reader([](const ApiResponse&) { return true; })
      .answer(std::move(context), false);
}

QCoro::Task<std::optional<Order>> CustomersApi::getCustomerOrder(QPointer<QObject> context, QString customerId,
                                                                 QString orderId) {
  // Ends in `answer`, so the caller must handle an empty result; the order changes below return a
  // plain `Order` and fail instead.
  co_return co_await customers()
      .get<std::optional<Order>>(customerOrder(customerId, orderId))
      .reader([](const ApiResponse& response) { return readUnder<Order>(response, "order"); })
      .answer(std::move(context));
}

QCoro::Task<QList<OrderPayment>> CustomersApi::getCustomerOrderPayments(QPointer<QObject> context,
                                                                        QString customerId, QString orderId) {
  // The same order target as above with "/payments" added, so a missing customer or order id is
  // caught in the same way. It too ends in `answer`, so a 401 does not fail here as it would for a
  // search page.
  co_return co_await customers()
      .get<QList<OrderPayment>>(customerOrder(customerId, orderId, QStringLiteral("/payments")))
      .reader([](const ApiResponse& response) { return orderPaymentsFromReply(response.data); })
      .answer(std::move(context));
}

QCoro::Task<Order> CustomersApi::addCustomerOrderPayment(QPointer<QObject> context, QString customerId,
                                                         QString orderId, double amount, QString paymentMethod,
                                                         std::optional<QString> referenceNumber,
                                                         std::optional<QString> notes) {
  Json body = Json::object();
  // The amount goes through `roundToCents` first, because a `double` built from sums can carry
  // stray digits beyond the cents.
  body["amount"] = checkout_rules::roundToCents(amount);
  body["payment_method"] = paymentMethod.toStdString();
  // What counts is whether a value was given, not whether it has text: an empty but present
  // reference number is sent as "", unlike the optional texts in `createCustomer`. Nothing is
  // trimmed here either.
  if (referenceNumber) body["reference_number"] = referenceNumber->toStdString();
  if (notes) body["notes"] = notes->toStdString();
  auto call = customers().post<Order>(customerOrder(customerId, orderId, QStringLiteral("/payments")));
  // `createsOrPays` marks the call as one that records a payment. Marking as paid carries the mark
  // too; deleting a payment, voiding and refunding do not.
  co_return co_await customersOrderChange(call.body(std::move(body)).createsOrPays(), std::move(context));
}

QCoro::Task<Order> CustomersApi::deleteCustomerOrderPayment(QPointer<QObject> context, QString customerId,
                                                            QString orderId, QString paymentId) {
  ApiTarget target = customerOrder(customerId, orderId);
  // The payments path is built only once both outer ids have passed. Otherwise the failed target
  // is kept and handed to the call below, so that its own reason is the one reported.
  if (target) {
    const ApiResource payments(ApiScope::platform(),
                               QStringLiteral("/customers/") + pathSegment(customerId) + QStringLiteral("/orders/") +
                                   pathSegment(orderId) + QStringLiteral("/payments"),
                               {QStringLiteral("CustomersApi"), kUnreadableReply, QString(), kNoOrderSelected});
    // The payment's id is checked last. Customer "7" and order "12" give the base path
    // "/customers/7/orders/12/payments", to which this adds the payment.
    target = payments.item(paymentId);
  }
  co_return co_await customersOrderChange(customers().del<Order>(std::move(target)), std::move(context));
}

QCoro::Task<Order> CustomersApi::markCustomerOrderAsPaid(QPointer<QObject> context, QString customerId,
                                                         QString orderId) {
  // Marking as paid records the rest of the balance as a payment.
  co_return co_await customersOrderChange(
      customers().post<Order>(customerOrder(customerId, orderId, QStringLiteral("/mark-as-paid"))).createsOrPays(),
      std::move(context));
}

// Sends no body, since the path names the order and the action. The returned order is the state
// after the change and should replace the copy the caller holds.
QCoro::Task<Order> CustomersApi::voidCustomerOrder(QPointer<QObject> context, QString customerId, QString orderId) {
  co_return co_await customersOrderChange(
      customers().post<Order>(customerOrder(customerId, orderId, QStringLiteral("/void"))), std::move(context));
}

// No amount is sent, so this call cannot ask for a partial refund; what the refund did has to be
// read from the returned order.
QCoro::Task<Order> CustomersApi::refundCustomerOrder(QPointer<QObject> context, QString customerId, QString orderId) {
  co_return co_await customersOrderChange(
      customers().post<Order>(customerOrder(customerId, orderId, QStringLiteral("/refund"))), std::move(context));
}

}  // namespace tavoro
