#include "screens/admin/warranties/warranties_api.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

constexpr ToastOptions kWarrantiesErrorOnly{true, false};
constexpr ToastOptions kWarrantiesBothToasts{true, true};

// "<base>/<collection>/<id><tail>" with the id percent-encoded; none without a store or an id.
std::optional<QString> warrantyPath(const QString& collection, const Id& id, const QString& tail = QString()) {
  const auto base = WarrantiesApi::_base();
  const QString text = id.toText();
  if (!base || text.trimmed().isEmpty()) return std::nullopt;
  return *base + QLatin1Char('/') + collection + QLatin1Char('/') + pathSegment(text) + tail;
}

// "<base>/<tail>"; none without a store.
std::optional<QString> warrantyPath(const QString& tail) {
  const auto base = WarrantiesApi::_base();
  if (!base) return std::nullopt;
  return *base + QLatin1Char('/') + tail;
}

// A create: sent at most once; an accepted answer without the record (an object with an id)
// under `key` fails with RecordMissing (`unreadable`), one that never came back with
// OutcomeUnknown, both toasted. None only on a 401.
template <typename T>
QCoro::Task<std::optional<T>> createRecord(QPointer<QObject> context, std::optional<QString> path, Json body,
                                           std::string_view key, QString unreadable) {
  if (!path) co_return std::nullopt;
  ApiRequest<std::optional<T>> request;
  request.post(*path);
  request.payload = std::move(body);
  request.toastOptions = kWarrantiesBothToasts;
  request.createsOrPays = true;
  request.recordUnreadable = unreadable;
  request.onSuccess = [key](const ApiResponse& response) -> std::optional<T> {
    const Json* record = objectIfMapValue(response.data, key);
    if (!record || isAbsent(*record, "id")) throw RecordMissing(QString());
    return T::fromJson(*record);
  };
  const std::optional<std::optional<T>> result = co_await request.execute(std::move(context));
  co_return result ? *result : std::nullopt;
}

// The record under `key` when the answer and that value are objects.
template <typename T>
std::optional<T> wrappedRecord(const Json& data, std::string_view key) {
  if (!data.is_object()) return std::nullopt;
  const Json* value = fieldValue(data, key);
  if (!value || !value->is_object()) return std::nullopt;
  return T::fromJson(*value);
}

// Runs a request answering one record under `key`; none on a 401.
template <typename T>
QCoro::Task<std::optional<T>> recordCall(QPointer<QObject> context, ApiRequest<std::optional<T>> request,
                                         std::string_view key, ToastOptions toasts) {
  request.toastOptions = toasts;
  request.onSuccess = [key](const ApiResponse& response) { return wrappedRecord<T>(response.data, key); };
  const std::optional<std::optional<T>> result = co_await request.execute(std::move(context));
  co_return result ? *result : std::nullopt;
}

template <typename T>
QCoro::Task<std::optional<T>> readRecord(QPointer<QObject> context, std::optional<QString> path, std::string_view key) {
  if (!path) co_return std::nullopt;
  ApiRequest<std::optional<T>> request;
  request.get(*path);
  co_return co_await recordCall<T>(std::move(context), std::move(request), key, kWarrantiesErrorOnly);
}

// POST (or PATCH) a body; the record under `key` of the answer.
template <typename T>
QCoro::Task<std::optional<T>> writeRecord(QPointer<QObject> context, std::optional<QString> path, bool patch,
                                          Json body, std::string_view key) {
  if (!path) co_return std::nullopt;
  ApiRequest<std::optional<T>> request;
  if (patch) {
    request.patch(*path);
  } else {
    request.post(*path);
  }
  request.payload = std::move(body);
  co_return co_await recordCall<T>(std::move(context), std::move(request), key, kWarrantiesBothToasts);
}

// A page search; the page must be an object whose items are all objects. A 401 gave no page,
// which the caller must not take for an empty one.
template <typename T>
QCoro::Task<PaginationResponse<T>> pageCall(QPointer<QObject> context, std::optional<QString> path, Json body) {
  if (!path) throw ApiException(WarrantiesApi::kNoStoreSelected);
  ApiRequest<PaginationResponse<T>> request;
  request.post(*path);
  request.payload = std::move(body);
  request.toastOptions = kWarrantiesErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The search's answer holds no page"));
    return PaginationResponse<T>::fromJson(response.data, [](const Json& item) {
      if (!item.is_object()) throw JsonTypeError(QStringLiteral("A search result is not a record"));
      return T::fromJson(item);
    });
  };
  auto page = co_await request.execute(std::move(context));
  if (!page) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*page);
}

// DELETE with no body; true once the server accepted, false after a 401 or without a path.
QCoro::Task<bool> deleteCall(QPointer<QObject> context, std::optional<QString> path) {
  if (!path) co_return false;
  ApiRequest<bool> request;
  request.del(*path);
  request.toastOptions = kWarrantiesBothToasts;
  request.onSuccess = [](const ApiResponse&) { return true; };
  const std::optional<bool> deleted = co_await request.execute(std::move(context));
  co_return deleted.value_or(false);
}

const QString kPolicies = QStringLiteral("policies");
const QString kRegistrations = QStringLiteral("registrations");
const QString kClaims = QStringLiteral("claims");

}  // namespace

std::optional<QString> WarrantiesApi::_base() {
  const QString storeId = StoreBootstrapApi::_storeId().value_or(QString());
  if (storeId.trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/admin/") + pathSegment(storeId) + QStringLiteral("/warranties");
}

// ---- Policies ------------------------------------------------------------------------------------

QCoro::Task<PaginationResponse<WarrantyPolicy>> WarrantiesApi::searchPolicies(QPointer<QObject> context, Json body) {
  co_return co_await pageCall<WarrantyPolicy>(std::move(context), warrantyPath(QStringLiteral("policies/search")),
                                              std::move(body));
}

QCoro::Task<std::optional<WarrantyPolicy>> WarrantiesApi::getPolicyById(QPointer<QObject> context, Id id) {
  co_return co_await readRecord<WarrantyPolicy>(std::move(context), warrantyPath(kPolicies, id), "policy");
}

QCoro::Task<std::optional<WarrantyPolicy>> WarrantiesApi::createPolicy(QPointer<QObject> context, Json body) {
  co_return co_await createRecord<WarrantyPolicy>(std::move(context), warrantyPath(kPolicies), std::move(body),
                                                  "policy", kPolicyUnreadable);
}

QCoro::Task<std::optional<WarrantyPolicy>> WarrantiesApi::updatePolicy(QPointer<QObject> context, Id id, Json body) {
  co_return co_await writeRecord<WarrantyPolicy>(std::move(context), warrantyPath(kPolicies, id), true,
                                                 std::move(body), "policy");
}

QCoro::Task<bool> WarrantiesApi::deletePolicy(QPointer<QObject> context, Id id) {
  co_return co_await deleteCall(std::move(context), warrantyPath(kPolicies, id));
}

// ---- Warranty items ------------------------------------------------------------------------------

QCoro::Task<PaginationResponse<WarrantyRegistration>> WarrantiesApi::searchRegistrations(QPointer<QObject> context,
                                                                                         Json body) {
  co_return co_await pageCall<WarrantyRegistration>(
      std::move(context), warrantyPath(QStringLiteral("registrations/search")), std::move(body));
}

QCoro::Task<std::optional<WarrantyRegistration>> WarrantiesApi::getRegistrationById(QPointer<QObject> context, Id id) {
  co_return co_await readRecord<WarrantyRegistration>(std::move(context), warrantyPath(kRegistrations, id),
                                                      "registration");
}

QCoro::Task<std::optional<WarrantyRegistration>> WarrantiesApi::createRegistration(QPointer<QObject> context,
                                                                                   Json body) {
  co_return co_await createRecord<WarrantyRegistration>(std::move(context), warrantyPath(kRegistrations),
                                                        std::move(body), "registration", kRegistrationUnreadable);
}

QCoro::Task<bool> WarrantiesApi::createRegistrations(QPointer<QObject> context, std::vector<Json> bodies) {
  if (bodies.empty()) co_return true;
  const auto path = warrantyPath(QStringLiteral("registrations/bulk"));
  if (!path) co_return false;
  Json list = Json::array();
  for (Json& body : bodies) list.push_back(std::move(body));
  ApiRequest<bool> request;
  request.post(*path);
  request.payload = Json{{"registrations", std::move(list)}};
  request.toastOptions = kWarrantiesErrorOnly;
  request.createsOrPays = true;
  request.onSuccess = [](const ApiResponse&) { return true; };
  const std::optional<bool> created = co_await request.execute(std::move(context));
  co_return created.value_or(false);
}

QCoro::Task<std::optional<WarrantyRegistration>> WarrantiesApi::updateRegistration(QPointer<QObject> context, Id id,
                                                                                   Json body) {
  co_return co_await writeRecord<WarrantyRegistration>(std::move(context), warrantyPath(kRegistrations, id), true,
                                                       std::move(body), "registration");
}

QCoro::Task<bool> WarrantiesApi::deleteRegistration(QPointer<QObject> context, Id id) {
  co_return co_await deleteCall(std::move(context), warrantyPath(kRegistrations, id));
}

// ---- Claims --------------------------------------------------------------------------------------

QCoro::Task<PaginationResponse<WarrantyClaim>> WarrantiesApi::searchClaims(QPointer<QObject> context, Json body) {
  co_return co_await pageCall<WarrantyClaim>(std::move(context), warrantyPath(QStringLiteral("claims/search")),
                                             std::move(body));
}

QCoro::Task<std::optional<WarrantyClaim>> WarrantiesApi::getClaimById(QPointer<QObject> context, Id id) {
  co_return co_await readRecord<WarrantyClaim>(std::move(context), warrantyPath(kClaims, id), "claim");
}

QCoro::Task<std::optional<WarrantyClaim>> WarrantiesApi::createClaim(QPointer<QObject> context, Json body) {
  co_return co_await createRecord<WarrantyClaim>(std::move(context), warrantyPath(kClaims), std::move(body), "claim",
                                                 kClaimUnreadable);
}

QCoro::Task<std::optional<WarrantyClaim>> WarrantiesApi::updateClaim(QPointer<QObject> context, Id id, Json body) {
  co_return co_await writeRecord<WarrantyClaim>(std::move(context), warrantyPath(kClaims, id), true, std::move(body),
                                                "claim");
}

QCoro::Task<std::optional<WarrantyClaim>> WarrantiesApi::updateClaimStatus(QPointer<QObject> context, Id id,
                                                                           QString status) {
  Json body = Json{{"status", status.toStdString()}};
  co_return co_await writeRecord<WarrantyClaim>(std::move(context), warrantyPath(kClaims, id, QStringLiteral("/status")),
                                                true, std::move(body), "claim");
}

QCoro::Task<bool> WarrantiesApi::deleteClaim(QPointer<QObject> context, Id id) {
  co_return co_await deleteCall(std::move(context), warrantyPath(kClaims, id));
}

QCoro::Task<QList<WarrantyClaimHistory>> WarrantiesApi::getClaimHistory(QPointer<QObject> context, Id id) {
  const auto path = warrantyPath(kClaims, id, QStringLiteral("/history"));
  if (!path) co_return QList<WarrantyClaimHistory>{};
  ApiRequest<QList<WarrantyClaimHistory>> request;
  request.get(*path);
  request.toastOptions = kWarrantiesErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    QList<WarrantyClaimHistory> entries;
    const Json* list = response.data.is_object() ? fieldValue(response.data, "histories") : nullptr;
    if (!list || !list->is_array()) return entries;
    for (const Json& entry : *list) {
      if (entry.is_object()) entries.append(WarrantyClaimHistory::fromJson(entry));
    }
    return entries;
  };
  auto entries = co_await request.execute(std::move(context));
  co_return entries.value_or(QList<WarrantyClaimHistory>{});
}

QCoro::Task<std::optional<WarrantyClaimHistory>> WarrantiesApi::addClaimHistory(QPointer<QObject> context, Id id,
                                                                                Json body) {
  const auto path = warrantyPath(kClaims, id, QStringLiteral("/history"));
  if (!path) co_return std::nullopt;
  ApiRequest<std::optional<WarrantyClaimHistory>> request;
  request.post(*path);
  request.payload = std::move(body);
  request.toastOptions = kWarrantiesBothToasts;
  request.createsOrPays = true;
  request.recordUnreadable = kNoteUnreadable;
  request.onSuccess = [](const ApiResponse& response) -> std::optional<WarrantyClaimHistory> {
    if (auto entry = wrappedRecord<WarrantyClaimHistory>(response.data, "history")) return entry;
    const Json* entryId = response.data.is_object() ? fieldValue(response.data, "id") : nullptr;
    if (!entryId || entryId->is_null()) throw RecordMissing(QString());
    return WarrantyClaimHistory::fromJson(response.data);
  };
  const std::optional<std::optional<WarrantyClaimHistory>> entry = co_await request.execute(std::move(context));
  co_return entry ? *entry : std::nullopt;
}

// ---- Lookups -------------------------------------------------------------------------------------

QCoro::Task<PaginationResponse<Order>> WarrantiesApi::searchOrders(QPointer<QObject> context, Json body) {
  co_return co_await pageCall<Order>(std::move(context), warrantyPath(QStringLiteral("orders/search")),
                                     std::move(body));
}

QCoro::Task<std::optional<Order>> WarrantiesApi::getOrderById(QPointer<QObject> context, QString orderId) {
  co_return co_await readRecord<Order>(std::move(context), warrantyPath(QStringLiteral("orders"), Id::ofText(orderId)),
                                       "order");
}

Json WarrantiesApi::customersSearchBody(const QString& keyword) {
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = 1;
  body["limit"] = 20;
  body["sort_by"] = "name";
  body["order_by"] = "ASC";
  return body;
}

QCoro::Task<QList<WarrantyRegistrationCustomer>> WarrantiesApi::searchCustomers(QPointer<QObject> context,
                                                                                QString keyword) {
  const auto path = warrantyPath(QStringLiteral("customers/search"));
  if (!path) co_return QList<WarrantyRegistrationCustomer>{};
  ApiRequest<QList<WarrantyRegistrationCustomer>> request;
  request.post(*path);
  request.payload = customersSearchBody(keyword);
  request.toastOptions = kWarrantiesErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    QList<WarrantyRegistrationCustomer> customers;
    if (!response.data.is_object()) return customers;
    const Json* list = fieldValue(response.data, "data");
    if (!list) return customers;
    if (!list->is_array()) throw JsonTypeError(QStringLiteral("The customer search's \"data\" is not a list"));
    for (const Json& entry : *list) {
      if (entry.is_object()) customers.append(WarrantyRegistrationCustomer::fromJson(entry));
    }
    return customers;
  };
  auto customers = co_await request.execute(std::move(context));
  co_return customers.value_or(QList<WarrantyRegistrationCustomer>{});
}

}  // namespace tavoro
