#include "screens/admin/orders/orders_api.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/readable_request.h"
#include "app/services/user_messages.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/models/json_rules.h"
#include "shared/models/order_change_reply.h"
#include "shared/models/order_payments_reply.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

constexpr ToastOptions kOrdersErrorOnly{true, false};
constexpr ToastOptions kOrdersBothToasts{true, true};

// "/<id>" percent-encoded.
QString orderSegment(const QString& id) { return QStringLiteral("/") + pathSegment(id); }

// The store is missing: said to the user (while the caller lives) and thrown.
[[noreturn]] void throwOrdersWithoutStore(const QPointer<QObject>& context) {
  if (context) UserMessages::error(OrdersApi::kNoStoreSelected);
  throw ApiException(OrdersApi::kNoStoreSelected);
}

// Runs the request; a reply that does not decode fails the call with its own toast.
template <typename T>
QCoro::Task<std::optional<T>> runOrdersRequest(ApiRequest<T> request, QPointer<QObject> context) {
  return executeReadable(std::move(request), std::move(context), QStringLiteral("OrdersApi"),
                         OrdersApi::kUnreadableReply);
}

// A call answered by the whole order; a 401 (no order came back) fails with `unauthorized`.
QCoro::Task<Order> orderReplyCall(QPointer<QObject> context, ApiRequest<Order> request, QString unauthorized) {
  if (!request.onSuccess)
    request.onSuccess = [](const ApiResponse& response) { return OrdersApi::unwrapOrder(response.data); };
  std::optional<Order> order = co_await runOrdersRequest(std::move(request), context);
  if (!order) throw ApiException(unauthorized);
  co_return std::move(*order);
}

// A change of the order: an accepted answer without the changed order fails with RecordMissing
// (toasted by the REST client), never as a blank order.
QCoro::Task<Order> orderChangeCall(QPointer<QObject> context, ApiRequest<Order> request) {
  request.onSuccess = [](const ApiResponse& response) { return changedOrderFromReply(response.data); };
  co_return co_await orderReplyCall(std::move(context), std::move(request), api_messages::kSessionExpired);
}

// The action requests that carry no body of their own: POST "{}" (the REST client's default).
QCoro::Task<Order> orderPostAction(QPointer<QObject> context, QString id, QString action) {
  const auto path = OrdersApi::_ordersPath(orderSegment(id) + action);
  if (!path) throwOrdersWithoutStore(context);
  ApiRequest<Order> request;
  request.post(*path);
  request.toastOptions = kOrdersBothToasts;
  // Marking as paid records the rest of the balance as a payment.
  request.createsOrPays = action == QLatin1String("/mark-as-paid");
  co_return co_await orderChangeCall(context, std::move(request));
}

QList<Customer> readOrderCustomers(const Json& data) {
  if (!data.is_object()) throw JsonTypeError(QStringLiteral("The customers page is not an object"));
  const Json* list = fieldValue(data, "data");
  QList<Customer> customers;
  if (!list) return customers;
  if (!list->is_array()) throw JsonTypeError(QStringLiteral("The customers are not a list"));
  for (const Json& entry : *list)
    if (entry.is_object()) customers.append(Customer::fromJson(entry));
  return customers;
}

}  // namespace

std::optional<QString> OrdersApi::_ordersPath(const QString& suffix) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId || storeId->trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/admin/") + pathSegment(*storeId) + QStringLiteral("/orders") + suffix;
}

Order OrdersApi::unwrapOrder(const Json& data) { return orderFromReply(data); }

QCoro::Task<PaginationResponse<Order>> OrdersApi::searchAllOrders(QPointer<QObject> context, Json body) {
  const auto path = _ordersPath(QStringLiteral("/search"));
  if (!path) throwOrdersWithoutStore(context);
  ApiRequest<PaginationResponse<Order>> request;
  request.post(*path);
  request.payload = std::move(body);
  request.toastOptions = kOrdersErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return PaginationResponse<Order>::fromJson(response.data, [](const Json& item) { return Order::fromJson(item); });
  };
  auto page = co_await runOrdersRequest(std::move(request), context);
  // A 401 produced no page: the list must not read it as an empty one.
  if (!page) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*page);
}

QCoro::Task<Order> OrdersApi::getOrderById(QPointer<QObject> context, QString id) {
  const auto path = _ordersPath(orderSegment(id));
  if (!path) throwOrdersWithoutStore(context);
  ApiRequest<Order> request;
  request.get(*path);
  request.toastOptions = kOrdersErrorOnly;
  co_return co_await orderReplyCall(context, std::move(request), kOrderNotFetched);
}

QCoro::Task<QList<OrderPayment>> OrdersApi::getPayments(QPointer<QObject> context, QString id) {
  const auto path = _ordersPath(orderSegment(id) + QStringLiteral("/payments"));
  if (!path) co_return QList<OrderPayment>{};
  ApiRequest<QList<OrderPayment>> request;
  request.get(*path);
  request.toastOptions = kOrdersErrorOnly;
  request.onSuccess = [](const ApiResponse& response) { return orderPaymentsFromReply(response.data); };
  auto payments = co_await runOrdersRequest(std::move(request), context);
  co_return payments.value_or(QList<OrderPayment>{});
}

QCoro::Task<Order> OrdersApi::addPayment(QPointer<QObject> context, QString id, double amount, QString paymentMethod,
                                         std::optional<QString> referenceNumber, std::optional<QString> notes) {
  const auto path = _ordersPath(orderSegment(id) + QStringLiteral("/payments"));
  if (!path) throwOrdersWithoutStore(context);
  Json body = Json::object();
  body["amount"] = checkout_rules::roundToCents(amount);
  body["payment_method"] = paymentMethod.toStdString();
  if (referenceNumber) body["reference_number"] = referenceNumber->toStdString();
  if (notes) body["notes"] = notes->toStdString();
  ApiRequest<Order> request;
  request.post(*path);
  request.payload = std::move(body);
  request.toastOptions = kOrdersBothToasts;
  request.createsOrPays = true;
  co_return co_await orderChangeCall(context, std::move(request));
}

QCoro::Task<Order> OrdersApi::deletePayment(QPointer<QObject> context, QString id, QString paymentId) {
  const auto path = _ordersPath(orderSegment(id) + QStringLiteral("/payments") + orderSegment(paymentId));
  if (!path) throwOrdersWithoutStore(context);
  ApiRequest<Order> request;
  request.del(*path);
  request.toastOptions = kOrdersBothToasts;
  co_return co_await orderChangeCall(context, std::move(request));
}

QCoro::Task<Order> OrdersApi::applyDiscount(QPointer<QObject> context, QString id, QString discountType, double value,
                                            std::optional<QString> discountSource) {
  const auto path = _ordersPath(orderSegment(id) + QStringLiteral("/discount"));
  if (!path) throwOrdersWithoutStore(context);
  Json body = Json::object();
  body["discount_type"] = discountType.toStdString();
  body["value"] = value;
  if (discountSource) body["discount_source"] = discountSource->toStdString();
  ApiRequest<Order> request;
  request.post(*path);
  request.payload = std::move(body);
  request.toastOptions = kOrdersBothToasts;
  co_return co_await orderChangeCall(context, std::move(request));
}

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
  const auto path = _ordersPath(orderSegment(id) + QStringLiteral("/customer"));
  if (!path) co_return std::nullopt;
  Json body = Json::object();
  // The picked customer's id as text; none (a walk-in) as null.
  body["customer_id"] = customerId.isNone() ? Json() : Json(customerId.toText().toStdString());
  ApiRequest<Order> request;
  request.patch(*path);
  request.payload = std::move(body);
  request.toastOptions = kOrdersBothToasts;
  request.onSuccess = [](const ApiResponse& response) { return changedOrderFromReply(response.data); };
  co_return co_await runOrdersRequest(std::move(request), context);
}

QCoro::Task<QList<Customer>> OrdersApi::searchCustomers(QPointer<QObject> context, QString query) {
  const auto path = _ordersPath(QStringLiteral("/customers/search"));
  if (!path) co_return QList<Customer>{};
  Json body = Json::object();
  body["keyword"] = query.trimmed().toStdString();
  body["page"] = 1;
  body["limit"] = 20;
  ApiRequest<QList<Customer>> request;
  request.post(*path);
  request.payload = std::move(body);
  request.toastOptions = kOrdersErrorOnly;
  request.onSuccess = [](const ApiResponse& response) { return readOrderCustomers(response.data); };
  auto customers = co_await runOrdersRequest(std::move(request), context);
  co_return customers.value_or(QList<Customer>{});
}

QCoro::Task<std::optional<QString>> OrdersApi::createBillingFromOrder(QPointer<QObject> context, QString id) {
  const auto path = _ordersPath(orderSegment(id) + QStringLiteral("/billing"));
  if (!path) co_return std::nullopt;
  Json body = Json::object();
  body["issue"] = true;
  ApiRequest<std::optional<QString>> request;
  request.post(*path);
  request.payload = std::move(body);
  request.toastOptions = kOrdersBothToasts;
  // Makes an invoice: sent at most once; no answer back fails as OutcomeUnknown.
  request.createsOrPays = true;
  request.recordUnreadable = kInvoiceUnreadable;
  request.onSuccess = [](const ApiResponse& response) -> std::optional<QString> {
    const Json* billing = response.data.is_object() ? objectIfMapValue(response.data, "billing") : nullptr;
    const Json* invoiceId = billing ? fieldValue(*billing, "id") : nullptr;
    const QString id = invoiceId ? textForm(*invoiceId) : QString();
    // Accepted, but the answer does not name the invoice made: it exists all the same.
    if (id.isEmpty()) throw RecordMissing(QString());
    return id;
  };
  auto invoice = co_await runOrdersRequest(std::move(request), context);
  co_return invoice ? *invoice : std::nullopt;
}

}  // namespace tavoro
