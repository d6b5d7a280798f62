#include "screens/admin/orders/add_sale/add_sale_api.h"

#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/readable_request.h"
#include "app/pagination/pagination.h"
#include "app/services/user_messages.h"
#include "screens/admin/orders/orders_api.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/models/json_rules.h"
#include "shared/models/model_json.h"

namespace tavoro {

namespace {

constexpr ToastOptions kAddSaleErrorOnly{true, false};
constexpr ToastOptions kAddSaleBothToasts{true, true};

// Said to the user while the caller lives; nothing is sent.
void addSaleWithoutStore(const QPointer<QObject>& context) {
  if (context) UserMessages::error(AddSaleApi::kNoStoreSelected);
}

// Runs the request; an answer that does not decode fails the call with its own toast.
template <typename T>
QCoro::Task<std::optional<T>> runAddSaleRequest(ApiRequest<T> request, QPointer<QObject> context) {
  return executeReadable(std::move(request), std::move(context), QStringLiteral("AddSaleApi"),
                         AddSaleApi::kUnreadableReply);
}

// The record under `key` when the data holds it, else the data itself; decoded when an object.
template <typename T>
std::optional<T> addSaleCreatedRecord(const Json& data, std::string_view key) {
  const Json* record = &data;
  if (data.is_object())
    if (const Json* wrapped = fieldValue(data, key)) record = wrapped;
  if (!record->is_object()) return std::nullopt;
  return T::fromJson(*record);
}

// POST `path` with `body` and both toasts: the created record, none without one and after a 401.
template <typename T>
QCoro::Task<std::optional<T>> addSaleCreate(QPointer<QObject> context, QString path, Json body, const char* key) {
  using Answer = std::optional<T>;
  ApiRequest<Answer> request;
  request.post(path);
  request.payload = std::move(body);
  request.toastOptions = kAddSaleBothToasts;
  request.onSuccess = [key](const ApiResponse& response) { return addSaleCreatedRecord<T>(response.data, key); };
  const std::optional<Answer> answer = co_await runAddSaleRequest(std::move(request), std::move(context));
  co_return answer ? *answer : std::nullopt;
}

}  // namespace

std::optional<QString> AddSaleApi::_path(const QString& suffix) { return OrdersApi::_ordersPath(suffix); }

QCoro::Task<QList<Variant>> AddSaleApi::searchCatalog(QPointer<QObject> context, QString keyword, int page) {
  const std::optional<QString> path = _path(QStringLiteral("/products/search"));
  if (!path) {
    addSaleWithoutStore(context);
    throw ApiException(kNoStoreSelected);
  }
  Json body = Json::object();
  body["keyword"] = model_json::text(keyword);
  body["page"] = page;
  body["limit"] = pageSize;
  body["sort_by"] = "name";
  body["order_by"] = "ASC";
  ApiRequest<PaginationResponse<Variant>> request;
  request.post(*path);
  request.payload = std::move(body);
  request.toastOptions = kAddSaleErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The catalogue page is not an object"));
    return PaginationResponse<Variant>::fromJson(response.data, [](const Json& item) { return Variant::fromJson(item); });
  };
  std::optional<PaginationResponse<Variant>> result = co_await runAddSaleRequest(std::move(request), context);
  // A 401 gave no page: the picker must not read it as an empty catalogue.
  if (!result) throw ApiException(api_messages::kSessionExpired);
  co_return result->data.value_or(QList<Variant>());
}

QCoro::Task<QList<Customer>> AddSaleApi::searchCustomers(QPointer<QObject> context, QString keyword) {
  // The same search as the change of an order's customer.
  co_return co_await OrdersApi::searchCustomers(std::move(context), std::move(keyword));
}

QCoro::Task<std::optional<Customer>> AddSaleApi::createCustomer(QPointer<QObject> context, Json body) {
  const std::optional<QString> path = _path(QStringLiteral("/customers"));
  if (!path) {
    addSaleWithoutStore(context);
    co_return std::nullopt;
  }
  co_return co_await addSaleCreate<Customer>(std::move(context), *path, std::move(body), "customer");
}

QCoro::Task<std::optional<Order>> AddSaleApi::createOrder(QPointer<QObject> context, Id customerId,
                                                          QList<AddSaleLine> items, QString paymentMethod,
                                                          QString reference, double amountPaid) {
  const std::optional<QString> path = _path();
  if (!path) {
    addSaleWithoutStore(context);
    co_return std::nullopt;
  }
  ApiRequest<Order> request;
  request.post(*path);
  request.payload = orderBody(customerId, items, paymentMethod, reference, amountPaid);
  request.toastOptions = kAddSaleBothToasts;
  // Books a sale: sent at most once; no answer back fails as OutcomeUnknown, an accepted answer
  // without the order (or with one that does not read) as RecordMissing.
  request.createsOrPays = true;
  request.recordUnreadable = kSaleUnreadable;
  request.onSuccess = [](const ApiResponse& response) {
    std::optional<Order> order = addSaleCreatedRecord<Order>(response.data, "order");
    if (!order || order->id.isNone()) throw RecordMissing(QString());
    return std::move(*order);
  };
  co_return co_await runAddSaleRequest(std::move(request), std::move(context));
}

Json AddSaleApi::orderBody(const Id& customerId, const QList<AddSaleLine>& items, const QString& paymentMethod,
                           const QString& reference, double amountPaid) {
  Json lines = Json::array();
  for (const AddSaleLine& item : items) {
    Json line = Json::object();
    line["variant_id"] = item.variantId.toJson();
    line["quantity"] = item.quantity;
    line["price"] = item.price;  // a unit price goes as typed; the amount paid to cents
    lines.push_back(std::move(line));
  }
  Json body = Json::object();
  body["items"] = std::move(lines);
  body["payment_method"] = model_json::text(paymentMethod);
  body["amount_paid"] = checkout_rules::roundToCents(amountPaid);
  if (!customerId.isNone()) body["customer_id"] = customerId.toJson();
  DocumentScanRequests::putText(body, "payment_reference", reference);
  return body;
}

}  // namespace tavoro
