/*
 * Turns each order operation into one request on a shared "/orders" resource: a target, an
 * optional JSON body, a reader for the reply and a closing call. The closing call fixes what the
 * caller sees when no result arrives: `require` throws, `answer` gives an empty list and `run`
 * gives an empty optional. The readers throw on replies of the wrong shape, so a malformed answer
 * does not pass as an empty record.
 */
#include "screens/admin/orders/orders_api.h"

#include <utility>

#include "app/interceptor/api/api_resource.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/models/json_rules.h"
#include "shared/models/order_change_reply.h"
#include "shared/models/order_payments_reply.h"

namespace tavoro {

namespace {

// Built on the first call, not at program start, so it does not depend on the initialisation order
// of the static strings it reads. Later calls share the one instance.
const ApiResource& orders() {
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/orders"),
                                    {QStringLiteral("OrdersApi"), OrdersApi::kUnreadableReply,
                                     OrdersApi::kNoStoreSelected, OrdersApi::kNoOrderSelected});
  return resource;
}

Order readOrder(const ApiResponse& response) { return OrdersApi::unwrapOrder(response.data); }
// A change of the order: an accepted answer without the changed order fails with RecordMissing
// (toasted by the REST client), never as a blank order.
Order readChangedOrder(const ApiResponse& response) { return changedOrderFromReply(response.data); }

// "/<id>/payments/<payment id>": both ids must be there.
ApiTarget paymentTarget(const QString& id, const QString& paymentId) {
  // A refused order id is returned at once as the target, so a blank order id is reported before
  // the payment id is looked at.
  if (ApiTarget order = orders().item(id); !order) return order;
  // The order id is encoded by hand because it sits in the middle of the path. Order 12 and
  // payment 7 give "/12/payments/7"; a slash inside an id cannot add a path level.
  return orders().child(QStringLiteral("/") + pathSegment(id) + QStringLiteral("/payments")).item(paymentId);
}

// The actions that carry no body of their own: POST "{}" (the REST client's default). Marking as
// paid records the rest of the balance as a payment.
QCoro::Task<Order> orderPostAction(QPointer<QObject> context, QString id, QString action) {
  auto call = orders().post<Order>(orders().item(id, action)).reader(readChangedOrder);
  // Only this action is marked as paying, so a lost answer is reported as an unknown outcome. The
  // text must match the suffix that markAsPaid() passes, slash included; otherwise the mark is
  // silently lost.
  if (action == QLatin1String("/mark-as-paid")) call.createsOrPays();
  co_return co_await call.require(std::move(context));
}

// A missing "data" field means no customers, while a "data" of another type throws. Entries that
// are not objects are skipped: a list of one customer object and the number 5 gives one customer.
QList<Customer> readOrderCustomers(const ApiResponse& response) {
  const Json& data = response.data;
  if (!data.is_object()) throw JsonTypeError(QStringLiteral("The customers page is not an object"));
  const Json* list = fieldValue(data, "data");
  QList<Customer> customers;
  if (!list) return customers;
  if (!list->is_array()) throw JsonTypeError(QStringLiteral("The customers are not a list"));
  for (const Json& entry : *list)
    if (entry.is_object()) customers.append(Customer::fromJson(entry));
  return customers;
}

// The text form of "billing"."id"; accepted without it, the invoice exists all the same.
std::optional<QString> readInvoiceId(const ApiResponse& response) {
  // Each step passes on a null pointer when its level is missing, so a reply that is no object,
  // has no "billing" or has no "id" ends in the same empty text.
  const Json* billing = response.data.is_object() ? objectIfMapValue(response.data, "billing") : nullptr;
  const Json* invoiceId = billing ? fieldValue(*billing, "id") : nullptr;
  const QString id = invoiceId ? textForm(*invoiceId) : QString();
  // Throws instead of returning none, because none already tells the caller that no invoice
  // request was answered, as after a 401 or without a store.
  if (id.isEmpty()) throw RecordMissing(QString());
  return id;
}

}  // namespace

std::optional<QString> OrdersApi::_ordersPath(const QString& suffix) { return orders().at(suffix).path; }

Order OrdersApi::unwrapOrder(const Json& data) { return orderFromReply(data); }

QCoro::Task<PaginationResponse<Order>> OrdersApi::searchAllOrders(QPointer<QObject> context, Json body) {
  co_return co_await orders().page<Order>(orders().at(QStringLiteral("/search")), std::move(body), std::move(context));
}

QCoro::Task<Order> OrdersApi::getOrderById(QPointer<QObject> context, QString id) {
  auto order = co_await orders().get<Order>(orders().item(id)).reader(readOrder).run(std::move(context));
  // A 401 brought no order.
  if (!order) throw ApiException(kOrderNotFetched);
  co_return std::move(*order);
}

// Because `answer` closes the call, an empty list does not prove that the order has no payments: a
// 401 or a missing store gives the same result.
QCoro::Task<QList<OrderPayment>> OrdersApi::getPayments(QPointer<QObject> context, QString id) {
  co_return co_await orders()
      .get<QList<OrderPayment>>(orders().item(id, QStringLiteral("/payments")))
      .reader([](const ApiResponse& response) { return orderPaymentsFromReply(response.data); })
      .answer(std::move(context));
}

// Marked with createsOrPays because the server may have recorded the payment even if its answer is
// lost; treating that as a plain failure would invite a second payment.
QCoro::Task<Order> OrdersApi::addPayment(QPointer<QObject> context, QString id, double amount, QString paymentMethod,
                                         std::optional<QString> referenceNumber, std::optional<QString> notes) {
  Json body = Json::object();
  // Rounding happens before sending, so 10.126 goes out as 10.13.
  body["amount"] = checkout_rules::roundToCents(amount);
  body["payment_method"] = paymentMethod.toStdString();
  // Only an absent optional leaves the key out; an empty string that is present is still sent. The
  // same holds for the notes.
  if (referenceNumber) body["reference_number"] = referenceNumber->toStdString();
  if (notes) body["notes"] = notes->toStdString();
  co_return co_await orders()
      .post<Order>(orders().item(id, QStringLiteral("/payments")))
      .body(std::move(body))
      .reader(readChangedOrder)
      .createsOrPays()
      .require(std::move(context));
}

QCoro::Task<Order> OrdersApi::deletePayment(QPointer<QObject> context, QString id, QString paymentId) {
  co_return co_await orders()
      .del<Order>(paymentTarget(id, paymentId))
      .reader(readChangedOrder)
      .require(std::move(context));
}

QCoro::Task<Order> OrdersApi::applyDiscount(QPointer<QObject> context, QString id, QString discountType, double value,
                                            std::optional<QString> discountSource) {
  Json body = Json::object();
  body["discount_type"] = discountType.toStdString();
  // Sent as given, without the rounding to cents that addPayment() applies.
  body["value"] = value;
  if (discountSource) body["discount_source"] = discountSource->toStdString();
  co_return co_await orders()
      .post<Order>(orders().item(id, QStringLiteral("/discount")))
      .body(std::move(body))
      .reader(readChangedOrder)
      .require(std::move(context));
}

// Not a coroutine itself: it hands back the helper's task, and the arguments are moved into that
// task's frame. The refund and mark-as-paid calls work the same way.
QCoro::Task<Order> OrdersApi::voidOrder(QPointer<QObject> context, QString id) {
  return orderPostAction(std::move(context), std::move(id), QStringLiteral("/void"));
}

QCoro::Task<Order> OrdersApi::refundOrder(QPointer<QObject> context, QString id) {
  return orderPostAction(std::move(context), std::move(id), QStringLiteral("/refund"));
}

QCoro::Task<Order> OrdersApi::markAsPaid(QPointer<QObject> context, QString id) {
  return orderPostAction(std::move(context), std::move(id), QStringLiteral("/mark-as-paid"));
}

QCoro::Task<std::optional<Order>> OrdersApi::changeCustomer(QPointer<QObject> context, QString id, Id customerId) {
  // The key is set in both cases, unlike the optional members of the other bodies, because null is
  // itself the instruction to make the order a walk-in.
  Json body = Json::object();
  // The picked customer's id as text; none (a walk-in) as null.
  body["customer_id"] = customerId.isNone() ? Json() : Json(customerId.toText().toStdString());
  co_return co_await orders()
      .patch<Order>(orders().item(id, QStringLiteral("/customer")))
      .body(std::move(body))
      .reader(readChangedOrder)
      .run(std::move(context), ApiRefusal::quiet);
}

QCoro::Task<QList<Customer>> OrdersApi::searchCustomers(QPointer<QObject> context, QString query) {
  Json body = Json::object();
  // A blank query is not stopped here; it goes out as an empty keyword.
  body["keyword"] = query.trimmed().toStdString();
  body["page"] = 1;
  // With the page fixed at 1, at most the first 20 matches are requested; reaching others takes a
  // narrower keyword.
  body["limit"] = 20;
  co_return co_await orders()
      .post<QList<Customer>>(orders().at(QStringLiteral("/customers/search")), kErrorToastOnly)
      .body(std::move(body))
      .reader(readOrderCustomers)
      .answer(std::move(context));
}

QCoro::Task<std::optional<QString>> OrdersApi::createBillingFromOrder(QPointer<QObject> context, QString id) {
  Json body = Json::object();
  body["issue"] = true;
  // The result is an optional inside an optional: the outer one is empty when the call brought no
  // answer to read, the inner one is what readInvoiceId() returned.
  auto invoice = co_await orders()
                     .post<std::optional<QString>>(orders().item(id, QStringLiteral("/billing")))
                     .body(std::move(body))
                     .reader(readInvoiceId)
                     .createsOrPays(kInvoiceUnreadable)
                     .run(std::move(context), ApiRefusal::quiet);
  // Flattens the two levels, so the caller tests only once for an id.
  co_return invoice ? *invoice : std::nullopt;
}

}  // namespace tavoro
