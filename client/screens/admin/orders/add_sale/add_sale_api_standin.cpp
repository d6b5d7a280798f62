// Stand-in of add_sale_api.cpp for this branch only, so that the review builds and its tests run
// against the fake server before the requests' own file joins it; it follows the header's comments
// and is to be deleted when add_sale_api.cpp is merged.
#include "screens/admin/orders/add_sale/add_sale_api.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_request.h"
#include "app/pagination/pagination.h"
#include "app/services/user_messages.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

constexpr ToastOptions kStandinErrorOnly{true, false};
constexpr ToastOptions kStandinBothToasts{true, true};

// The record of a create's answer: the "key" member when present, else the data itself; an object
// decodes, anything else is none.
template <typename T>
std::optional<T> standinRecord(const Json& data, const char* key) {
  // A pointer avoids copying the JSON. With key "customer", {"customer": {...}} decodes the inner
  // object, while {"id": 7} or a null "customer" decodes the whole data.
  const Json* record = &data;
  if (data.is_object()) {
    if (const Json* member = fieldValue(data, key); member && !member->is_null()) record = member;
  }
  // A member that is present but no object gives none and does not fall back to the data around
  // it: {"order": "x"} has no record.
  if (!record->is_object()) return std::nullopt;
  return T::fromJson(*record);
}

}  // namespace

std::optional<QString> AddSaleApi::_path(const QString& suffix) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  // A blank store id counts as no store; otherwise the path would hold an empty segment.
  if (!storeId || storeId->trimmed().isEmpty()) return std::nullopt;
  // The id is encoded as one path segment, but the suffix is appended as it stands, so it must
  // bring its own leading slash and be ready for a URL.
  return QStringLiteral("/admin/") + pathSegment(*storeId) + QStringLiteral("/orders") + suffix;
}

QCoro::Task<QList<Variant>> AddSaleApi::searchCatalog(QPointer<QObject> context, QString keyword, int page) {
  const std::optional<QString> path = _path(QStringLiteral("/products/search"));
  if (!path) {
    // The message needs a living caller, but the throw below does not depend on it, so a missing
    // store never looks like an empty page.
    if (context) UserMessages::error(DocumentScanRequests::noStoreMessage);
    throw ApiException(DocumentScanRequests::noStoreMessage);
  }
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = pageSize;
  body["sort_by"] = "name";
  body["order_by"] = "ASC";
  ApiRequest<PaginationResponse<Variant>> request;
  request.post(*path);
  request.payload = std::move(body);
  request.toastOptions = kStandinErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return PaginationResponse<Variant>::fromJson(response.data, [](const Json& item) { return Variant::fromJson(item); });
  };
  const std::optional<PaginationResponse<Variant>> answer = co_await request.execute(context);
  // No answer is raised as an error, to keep it apart from a page that came without a list, which
  // the next line turns into an empty result.
  if (!answer) throw ApiException(QStringLiteral("Session expired. Please log in again."));
  co_return answer->data.value_or(QList<Variant>());
}

QCoro::Task<QList<Customer>> AddSaleApi::searchCustomers(QPointer<QObject> context, QString keyword) {
  const std::optional<QString> path = _path(QStringLiteral("/customers/search"));
  // Ends quietly: no message and no exception, just no matches.
  if (!path) co_return QList<Customer>();
  ApiRequest<QList<Customer>> request;
  request.post(*path);
  // The keyword is trimmed, so " ann " searches for "ann". The page is fixed at 1, so matches past
  // the first `pageSize` are reached by a narrower keyword.
  request.payload = Json{{"keyword", keyword.trimmed().toStdString()}, {"page", 1}, {"limit", pageSize}};
  request.toastOptions = kStandinErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    QList<Customer> customers;
    const Json* list = response.data.is_object() ? fieldValue(response.data, "data") : nullptr;
    if (!list || !list->is_array()) return customers;
    // Entries that are no objects are skipped one by one: [{...}, 5, null] gives one customer and
    // does not fail the whole search.
    for (const Json& entry : *list)
      if (entry.is_object()) customers.append(Customer::fromJson(entry));
    return customers;
  };
  co_return (co_await request.execute(context)).value_or(QList<Customer>());
}

QCoro::Task<std::optional<Customer>> AddSaleApi::createCustomer(QPointer<QObject> context, Json body) {
  const std::optional<QString> path = _path(QStringLiteral("/customers"));
  if (!path) co_return std::nullopt;
  ApiRequest<std::optional<Customer>> request;
  request.post(*path);
  // The caller's body is moved in without being checked or completed here.
  request.payload = std::move(body);
  request.toastOptions = kStandinBothToasts;
  request.onSuccess = [](const ApiResponse& response) { return standinRecord<Customer>(response.data, "customer"); };
  // There are two layers of optional: the outer is empty when the request gave no answer, the
  // inner when the answer held no record. `value_or` folds both into one none.
  co_return (co_await request.execute(context)).value_or(std::nullopt);
}

QCoro::Task<std::optional<Order>> AddSaleApi::createOrder(QPointer<QObject> context, Id customerId,
                                                          QList<AddSaleLine> items, QString paymentMethod,
                                                          QString reference, double amountPaid) {
  const std::optional<QString> path = _path();
  if (!path) co_return std::nullopt;
  ApiRequest<std::optional<Order>> request;
  request.post(*path);
  // The arguments are taken by value and so live in the coroutine's frame; the body is complete
  // before the request is awaited.
  request.payload = orderBody(customerId, items, paymentMethod, reference, amountPaid);
  request.toastOptions = kStandinBothToasts;
  request.onSuccess = [](const ApiResponse& response) { return standinRecord<Order>(response.data, "order"); };
  co_return (co_await request.execute(context)).value_or(std::nullopt);
}

// Builds the body without sending anything or reading the selected store, so the same arguments
// give the same JSON.
Json AddSaleApi::orderBody(const Id& customerId, const QList<AddSaleLine>& items, const QString& paymentMethod,
                           const QString& reference, double amountPaid) {
  // Created as an array at once, so an order without lines sends "items" as [] and not as null.
  Json lines = Json::array();
  for (const AddSaleLine& item : items) {
    lines.push_back(Json{{"variant_id", item.variantId.toJson()},
                         {"quantity", item.quantity},
                         {"price", checkout_rules::roundToCents(item.price)}});
  }
  Json body = Json::object();
  body["items"] = std::move(lines);
  body["payment_method"] = paymentMethod.toStdString();
  // The amount goes out in whole cents, so a computed 19.999999 is sent as 20.
  body["amount_paid"] = checkout_rules::roundToCents(amountPaid);
  // Without a customer the key is left out altogether rather than sent as null.
  if (!customerId.isNone()) body["customer_id"] = customerId.toJson();
  // A reference of spaces leaves the key out, and " R-7 " is sent as "R-7".
  if (const QString trimmed = reference.trimmed(); !trimmed.isEmpty()) body["payment_reference"] = trimmed.toStdString();
  return body;
}

}  // namespace tavoro
