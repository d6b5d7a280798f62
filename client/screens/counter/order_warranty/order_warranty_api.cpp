#include "screens/counter/order_warranty/order_warranty_api.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/api_response.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

constexpr ToastOptions kOrderWarrantyErrorOnly{true, false};
const QString kOrderWarrantyNoStore = QStringLiteral("No store selected");
const QString kOrderWarrantyUnreadable = QStringLiteral("The warranty policies could not be read.");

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

std::optional<QString> OrderWarrantyApi::_base() {
  const std::optional<QString> id = StoreBootstrapApi::_storeId();
  if (!id) return std::nullopt;
  return QStringLiteral("/admin/") + pathSegment(*id) + QStringLiteral("/counter/warranties");
}

Json OrderWarrantyApi::policySearchBody() {
  return Json{{"keyword", ""},     {"page", 1},       {"limit", 100},
              {"sort_by", "name"}, {"order_by", "ASC"}, {"filters", Json{{"status", "Active"}}}};
}

QCoro::Task<QList<OrderWarrantyPolicy>> OrderWarrantyApi::searchActivePolicies(QPointer<QObject> context) {
  const auto base = _base();
  if (!base) co_return QList<OrderWarrantyPolicy>();
  ApiRequest<QList<OrderWarrantyPolicy>> request;
  request.post(*base + QStringLiteral("/policies/search"));
  request.toastOptions = kOrderWarrantyErrorOnly;
  request.payload = policySearchBody();
  request.onSuccess = &orderWarrantyPoliciesOf;
  try {
    const auto result = co_await request.execute(context);
    co_return result.value_or(QList<OrderWarrantyPolicy>());
  } catch (const JsonTypeError&) {
    // An unreadable list is an error the user sees, never an empty offer.
    if (context) request.showError(kOrderWarrantyUnreadable);
    throw ApiException(kOrderWarrantyUnreadable);
  }
}

QCoro::Task<bool> OrderWarrantyApi::createRegistrations(QPointer<QObject> context, Json records) {
  if (!records.is_array() || records.empty()) co_return true;
  const auto base = _base();
  if (!base) throw ApiException(kOrderWarrantyNoStore);
  ApiRequest<bool> request;
  request.post(*base + QStringLiteral("/registrations"));
  request.toastOptions = kOrderWarrantyErrorOnly;
  request.payload = Json{{"registrations", std::move(records)}};
  request.onSuccess = [](const ApiResponse&) { return true; };
  const auto result = co_await request.execute(context);
  co_return result.value_or(false);
}

}  // namespace tavoro
