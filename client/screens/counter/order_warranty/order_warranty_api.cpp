/*
 * Sends the two warranty requests and turns their replies into plain values. Both go through one
 * shared resource that supplies the path and the error texts. The policy search reads its reply
 * with orderWarrantyPoliciesOf(), while registering ignores the reply's content and reports only
 * acceptance.
 */
#include "screens/counter/order_warranty/order_warranty_api.h"

#include "app/interceptor/api/api_resource.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

const QString kOrderWarrantyNoStore = QStringLiteral("No store selected");
const QString kOrderWarrantyUnreadable = QStringLiteral("The warranty policies could not be read.");

// An unreadable list is an error the user sees, never an empty offer.
const ApiResource& orderWarranties() {
  // Built on first use rather than during static initialisation, then shared by later calls.
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/counter/warranties"),
                                    {QStringLiteral("OrderWarrantyApi"), kOrderWarrantyUnreadable,
                                     kOrderWarrantyNoStore, QString()});
  return resource;
}

// For example, {"data": [{...}, 5]} gives one policy, {} gives none and {"data": 5} throws.
QList<OrderWarrantyPolicy> orderWarrantyPoliciesOf(const ApiResponse& response) {
  QList<OrderWarrantyPolicy> policies;
  if (!response.data.is_object()) return policies;
  const Json* list = fieldValue(response.data, "data");
  if (!list) return policies;
  if (!list->is_array()) throw JsonTypeError(kOrderWarrantyUnreadable);
  for (const Json& element : *list) {
    if (element.is_object()) policies.append(OrderWarrantyPolicy::fromJson(element));
  }
  return policies;
}

}  // namespace

// Asks the resource each time, so the path follows the store selected at that moment.
std::optional<QString> OrderWarrantyApi::_base() { return orderWarranties().at().path; }

Json OrderWarrantyApi::policySearchBody() {
  // Only page 1 is requested, so active policies beyond the first 100 by name are not offered.
  return Json{{"keyword", ""},     {"page", 1},       {"limit", 100},
              {"sort_by", "name"}, {"order_by", "ASC"}, {"filters", Json{{"status", "Active"}}}};
}

QCoro::Task<QList<OrderWarrantyPolicy>> OrderWarrantyApi::searchActivePolicies(QPointer<QObject> context) {
  co_return co_await orderWarranties()
      .post<QList<OrderWarrantyPolicy>>(orderWarranties().at(QStringLiteral("/policies/search")), kErrorToastOnly)
      .body(policySearchBody())
      .reader(orderWarrantyPoliciesOf)
      .answer(std::move(context));
}

QCoro::Task<bool> OrderWarrantyApi::createRegistrations(QPointer<QObject> context, Json records) {
  // A value that is not an array is treated like an empty list: nothing is sent and the result is
  // true.
  if (!records.is_array() || records.empty()) co_return true;
  Json body = Json::object();
  body["registrations"] = std::move(records);
  auto created = co_await orderWarranties()
                     .post<bool>(orderWarranties().at(QStringLiteral("/registrations")), kErrorToastOnly)
                     .body(std::move(body))
                     .reader([](const ApiResponse&) { return true; })
                     .run(std::move(context), ApiRefusal::thrown);
  // A run that ends without a value counts as not registered.
  co_return created.value_or(false);
}

}  // namespace tavoro
