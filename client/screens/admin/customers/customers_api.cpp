#include "screens/admin/customers/customers_api.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/readable_request.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/models/json_rules.h"
#include "shared/models/order_change_reply.h"
#include "shared/models/order_payments_reply.h"

namespace tavoro {

namespace {

constexpr ToastOptions kCustomersErrorOnly{true, false};
constexpr ToastOptions kCustomersBothToasts{true, true};
constexpr ToastOptions kCustomersNoToasts{false, false};

const QString kCustomersRoot = QStringLiteral("/admin/customers");

// Runs the request; a reply that does not decode fails the call with its own toast.
template <typename T>
QCoro::Task<std::optional<T>> runCustomersRequest(ApiRequest<T> request, QPointer<QObject> context) {
  return executeReadable(std::move(request), std::move(context), QStringLiteral("CustomersApi"),
                         CustomersApi::kUnreadableReply);
}

// A page of a search; a 401 produced no page, which must not read as an empty one.
template <typename T>
QCoro::Task<PaginationResponse<T>> customersPage(QPointer<QObject> context, QString path, Json body,
                                                 ToastOptions toasts) {
  ApiRequest<PaginationResponse<T>> request;
  request.post(path);
  request.payload = std::move(body);
  request.toastOptions = toasts;
  request.onSuccess = [](const ApiResponse& response) {
    if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The customers page is not an object"));
    return PaginationResponse<T>::fromJson(response.data, [](const Json& item) { return T::fromJson(item); });
  };
  auto page = co_await runCustomersRequest(std::move(request), context);
  if (!page) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*page);
}

// A record taken only from its wrapping key; none when that is no object (or after a 401).
template <typename T>
QCoro::Task<std::optional<T>> customersEntity(QPointer<QObject> context, ApiRequest<std::optional<T>> request,
                                              const char* key, T (*decode)(const Json&)) {
  request.onSuccess = [key, decode](const ApiResponse& response) -> std::optional<T> {
    const Json* value = objectIfMapValue(response.data, key);
    if (!value) return std::nullopt;
    return decode(*value);
  };
  auto entity = co_await runCustomersRequest(std::move(request), context);
  co_return entity ? std::move(*entity) : std::nullopt;
}

// A change on an order, answered by the updated order; a 401 produced none, so it fails.
QCoro::Task<Order> customersOrderChange(QPointer<QObject> context, ApiRequest<Order> request) {
  request.toastOptions = kCustomersBothToasts;
  request.onSuccess = [](const ApiResponse& response) { return CustomersApi::_orderFrom(response.data); };
  std::optional<Order> order = co_await runCustomersRequest(std::move(request), context);
  if (!order) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*order);
}

QCoro::Task<Order> customersOrderPost(QPointer<QObject> context, QString path, bool pays = false) {
  ApiRequest<Order> request;
  request.post(path);  // no payload: the REST client posts "{}"
  request.createsOrPays = pays;
  co_return co_await customersOrderChange(std::move(context), std::move(request));
}

}  // namespace

QString CustomersApi::_customerPath(const QString& customerId) {
  return kCustomersRoot + QLatin1Char('/') + pathSegment(customerId);
}

QString CustomersApi::_customerOrderPath(const QString& customerId, const QString& orderId) {
  return _customerPath(customerId) + QStringLiteral("/orders/") + pathSegment(orderId);
}

Order CustomersApi::_orderFrom(const Json& data) { return changedOrderFromReply(data); }

QCoro::Task<PaginationResponse<Customer>> CustomersApi::searchCustomers(QPointer<QObject> context, Json body) {
  co_return co_await customersPage<Customer>(std::move(context), kCustomersRoot + QStringLiteral("/search"),
                                             std::move(body), kCustomersErrorOnly);
}

QCoro::Task<std::optional<Customer>> CustomersApi::createCustomer(QPointer<QObject> context, QString name,
                                                                  QString email, QString phone, QString address,
                                                                  QString note) {
  Json body = Json::object();
  body["name"] = name.trimmed().toStdString();
  body["email"] = email.trimmed().toStdString();
  const std::pair<const char*, const QString*> extras[] = {{"phone", &phone}, {"address", &address}, {"note", &note}};
  for (const auto& [key, text] : extras)
    if (!text->trimmed().isEmpty()) body[key] = text->trimmed().toStdString();
  ApiRequest<std::optional<Customer>> request;
  request.post(kCustomersRoot);
  request.payload = std::move(body);
  request.toastOptions = kCustomersBothToasts;
  co_return co_await customersEntity<Customer>(std::move(context), std::move(request), "customer", &Customer::fromJson);
}

QCoro::Task<std::optional<Customer>> CustomersApi::getCustomerById(QPointer<QObject> context, QString customerId) {
  ApiRequest<std::optional<Customer>> request;
  request.get(_customerPath(customerId));
  request.toastOptions = kCustomersErrorOnly;
  co_return co_await customersEntity<Customer>(std::move(context), std::move(request), "customer", &Customer::fromJson);
}

QCoro::Task<std::optional<Customer>> CustomersApi::patchCustomer(QPointer<QObject> context, QString customerId,
                                                                 Json body) {
  ApiRequest<std::optional<Customer>> request;
  request.patch(_customerPath(customerId));
  request.payload = std::move(body);
  request.toastOptions = kCustomersBothToasts;
  co_return co_await customersEntity<Customer>(std::move(context), std::move(request), "customer", &Customer::fromJson);
}

QCoro::Task<PaginationResponse<Order>> CustomersApi::searchCustomerOrders(QPointer<QObject> context,
                                                                          QString customerId, Json body) {
  co_return co_await customersPage<Order>(std::move(context), _customerPath(customerId) + QStringLiteral("/orders/search"),
                                          std::move(body), kCustomersErrorOnly);
}

QCoro::Task<PaginationResponse<MemberSubscription>> CustomersApi::searchCustomerSubscriptions(
    QPointer<QObject> context, QString customerId, Json body) {
  co_return co_await customersPage<MemberSubscription>(
      std::move(context), _customerPath(customerId) + QStringLiteral("/subscriptions/search"), std::move(body),
      kCustomersNoToasts);
}

QCoro::Task<PaginationResponse<MemberAttendance>> CustomersApi::searchCustomerAttendance(QPointer<QObject> context,
                                                                                         QString customerId,
                                                                                         Json body) {
  co_return co_await customersPage<MemberAttendance>(
      std::move(context), _customerPath(customerId) + QStringLiteral("/attendance/search"), std::move(body),
      kCustomersNoToasts);
}

QCoro::Task<std::optional<CustomerReportStats>> CustomersApi::getCustomerReport(QPointer<QObject> context,
                                                                                 QString customerId, int year,
                                                                                 std::optional<int> month) {
  // The GET's payload is its query, written in decimal: "year=2026&month=3".
  Json query = Json::object();
  query["year"] = year;
  if (month) query["month"] = *month;
  ApiRequest<std::optional<CustomerReportStats>> request;
  request.get(_customerPath(customerId) + QStringLiteral("/report"));
  request.payload = std::move(query);
  request.toastOptions = kCustomersErrorOnly;
  co_return co_await customersEntity<CustomerReportStats>(std::move(context), std::move(request), "report",
                                                          &CustomerReportStats::fromReportJson);
}

QCoro::Task<bool> CustomersApi::resendMemberQr(QPointer<QObject> context, QString customerId) {
  ApiRequest<bool> request;
  request.post(_customerPath(customerId) + QStringLiteral("/resend-qr"));
  request.toastOptions = kCustomersBothToasts;
  request.onSuccess = [](const ApiResponse&) { return true; };
  const std::optional<bool> sent = co_await runCustomersRequest(std::move(request), context);
  co_return sent.value_or(false);
}

QCoro::Task<std::optional<Order>> CustomersApi::getCustomerOrder(QPointer<QObject> context, QString customerId,
                                                                 QString orderId) {
  ApiRequest<std::optional<Order>> request;
  request.get(_customerOrderPath(customerId, orderId));
  request.toastOptions = kCustomersErrorOnly;
  co_return co_await customersEntity<Order>(std::move(context), std::move(request), "order", &Order::fromJson);
}

QCoro::Task<QList<OrderPayment>> CustomersApi::getCustomerOrderPayments(QPointer<QObject> context,
                                                                        QString customerId, QString orderId) {
  ApiRequest<QList<OrderPayment>> request;
  request.get(_customerOrderPath(customerId, orderId) + QStringLiteral("/payments"));
  request.toastOptions = kCustomersErrorOnly;
  request.onSuccess = [](const ApiResponse& response) { return orderPaymentsFromReply(response.data); };
  auto payments = co_await runCustomersRequest(std::move(request), context);
  co_return payments.value_or(QList<OrderPayment>{});
}

QCoro::Task<Order> CustomersApi::addCustomerOrderPayment(QPointer<QObject> context, QString customerId,
                                                         QString orderId, double amount, QString paymentMethod,
                                                         std::optional<QString> referenceNumber,
                                                         std::optional<QString> notes) {
  Json body = Json::object();
  body["amount"] = checkout_rules::roundToCents(amount);
  body["payment_method"] = paymentMethod.toStdString();
  if (referenceNumber) body["reference_number"] = referenceNumber->toStdString();
  if (notes) body["notes"] = notes->toStdString();
  ApiRequest<Order> request;
  request.post(_customerOrderPath(customerId, orderId) + QStringLiteral("/payments"));
  request.payload = std::move(body);
  request.createsOrPays = true;
  co_return co_await customersOrderChange(std::move(context), std::move(request));
}

QCoro::Task<Order> CustomersApi::deleteCustomerOrderPayment(QPointer<QObject> context, QString customerId,
                                                            QString orderId, QString paymentId) {
  ApiRequest<Order> request;
  request.del(_customerOrderPath(customerId, orderId) + QStringLiteral("/payments/") + pathSegment(paymentId));
  co_return co_await customersOrderChange(std::move(context), std::move(request));
}

QCoro::Task<Order> CustomersApi::markCustomerOrderAsPaid(QPointer<QObject> context, QString customerId,
                                                         QString orderId) {
  co_return co_await customersOrderPost(std::move(context),
                                        _customerOrderPath(customerId, orderId) + QStringLiteral("/mark-as-paid"),
                                        true);
}

QCoro::Task<Order> CustomersApi::voidCustomerOrder(QPointer<QObject> context, QString customerId, QString orderId) {
  co_return co_await customersOrderPost(std::move(context),
                                        _customerOrderPath(customerId, orderId) + QStringLiteral("/void"));
}

QCoro::Task<Order> CustomersApi::refundCustomerOrder(QPointer<QObject> context, QString customerId, QString orderId) {
  co_return co_await customersOrderPost(std::move(context),
                                        _customerOrderPath(customerId, orderId) + QStringLiteral("/refund"));
}

}  // namespace tavoro
