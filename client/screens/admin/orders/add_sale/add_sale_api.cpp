#include "screens/admin/orders/add_sale/add_sale_api.h"

#include "app/interceptor/api/api_resource.h"
#include "app/services/user_messages.h"
#include "screens/admin/orders/orders_api.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/models/json_rules.h"
#include "shared/models/model_json.h"

namespace tavoro {

namespace {

const ApiResource& addSale() {
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/orders"),
                                    {QStringLiteral("AddSaleApi"), AddSaleApi::kUnreadableReply,
                                     AddSaleApi::kNoStoreSelected, QString()});
  return resource;
}

// The record under `key` when the data holds it, else the data itself; decoded when an object
// (an empty one too).
template <typename T>
std::optional<T> addSaleCreatedRecord(const Json& data, std::string_view key) {
  const Json* record = &data;
  if (data.is_object())
    if (const Json* wrapped = fieldValue(data, key)) record = wrapped;
  if (!record->is_object()) return std::nullopt;
  return T::fromJson(*record);
}

// A creation refused before it is sent: the refusal is said (while the caller lives) and the
// call answers none.
template <typename T>
QCoro::Task<std::optional<T>> addSaleCreate(ApiTarget target, ApiCall<T> call, QPointer<QObject> context) {
  if (!target) {
    if (context) UserMessages::error(target.refusal);
    co_return std::nullopt;
  }
  co_return co_await call.run(std::move(context));
}

}  // namespace

std::optional<QString> AddSaleApi::_path(const QString& suffix) { return addSale().at(suffix).path; }

QCoro::Task<QList<Variant>> AddSaleApi::searchCatalog(QPointer<QObject> context, QString keyword, int page) {
  Json body = Json::object();
  body["keyword"] = model_json::text(keyword);
  body["page"] = page;
  body["limit"] = pageSize;
  body["sort_by"] = "name";
  body["order_by"] = "ASC";
  // A 401 gives no page: the picker must not read it as an empty catalogue.
  auto result = co_await addSale().page<Variant>(addSale().at(QStringLiteral("/products/search")), std::move(body),
                                                 std::move(context));
  co_return result.data.value_or(QList<Variant>());
}

QCoro::Task<QList<Customer>> AddSaleApi::searchCustomers(QPointer<QObject> context, QString keyword) {
  // The same search as the change of an order's customer.
  co_return co_await OrdersApi::searchCustomers(std::move(context), std::move(keyword));
}

QCoro::Task<std::optional<Customer>> AddSaleApi::createCustomer(QPointer<QObject> context, Json body) {
  using Answer = std::optional<Customer>;
  const ApiTarget target = addSale().at(QStringLiteral("/customers"));
  auto answer = co_await addSaleCreate(target,
                                       addSale().post<Answer>(target).body(std::move(body)).reader(
                                           [](const ApiResponse& response) {
                                             return addSaleCreatedRecord<Customer>(response.data, "customer");
                                           }),
                                       std::move(context));
  co_return answer ? *answer : std::nullopt;
}

QCoro::Task<std::optional<Order>> AddSaleApi::createOrder(QPointer<QObject> context, Id customerId,
                                                          QList<AddSaleLine> items, QString paymentMethod,
                                                          QString reference, double amountPaid) {
  const ApiTarget target = addSale().at();
  // Books a sale: an accepted answer without the order (or with one that does not read) fails as
  // RecordMissing.
  co_return co_await addSaleCreate(target,
                                   addSale()
                                       .post<Order>(target)
                                       .body(orderBody(customerId, items, paymentMethod, reference, amountPaid))
                                       .reader([](const ApiResponse& response) {
                                         auto order = addSaleCreatedRecord<Order>(response.data, "order");
                                         if (!order || order->id.isNone()) throw RecordMissing(QString());
                                         return std::move(*order);
                                       })
                                       .createsOrPays(kSaleUnreadable),
                                   std::move(context));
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
