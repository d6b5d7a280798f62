#include "screens/admin/purchase_orders/purchase_orders_api.h"

#include <utility>

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/readable_request.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

constexpr ToastOptions kPurchaseOrdersErrorOnly{true, false};
constexpr ToastOptions kPurchaseOrdersSilent{false, false};

// Where a call goes (first), or why it cannot go anywhere (second). A plain pair: the coroutine
// frames that hold it belong to the class, whose linkage an unnamed type would narrow.
using PurchaseOrderTarget = std::pair<std::optional<QString>, QString>;

PurchaseOrderTarget collectionTarget(const QString& suffix) {
  if (auto path = PurchaseOrdersApi::_base(suffix)) return {std::move(path), QString()};
  return {std::nullopt, PurchaseOrdersApi::kNoStoreSelected};
}

// "/<id>" + suffix; a blank id is refused rather than sent to the collection path.
PurchaseOrderTarget orderTarget(const QString& id, const QString& suffix = QString()) {
  PurchaseOrderTarget target = collectionTarget(QStringLiteral("/") + pathSegment(id) + suffix);
  if (target.first && id.trimmed().isEmpty()) return {std::nullopt, PurchaseOrdersApi::kNoPurchaseOrderSelected};
  return target;
}

template <typename T>
ApiRequest<T> purchaseOrderRequest(ToastOptions toasts = kPurchaseOrdersErrorOnly) {
  ApiRequest<T> request;
  request.toastOptions = toasts;
  return request;
}

// A reply that does not decode fails the call with kUnreadableReply instead of passing for empty.
template <typename T>
QCoro::Task<std::optional<T>> runPurchaseOrdersRequest(ApiRequest<T> request, QPointer<QObject> context) {
  co_return co_await executeReadable(std::move(request), std::move(context), QStringLiteral("PurchaseOrdersApi"),
                                     PurchaseOrdersApi::kUnreadableReply);
}

// A body the caller left null goes out as the empty object.
Json objectBody(Json body) { return body.is_null() ? Json::object() : std::move(body); }

std::optional<PurchaseOrder> _readOrder(const ApiResponse& response) {
  if (const Json* order = objectIfMapValue(response.data, "purchase_order")) return PurchaseOrder::fromJson(*order);
  return std::nullopt;
}

std::optional<ReplenishmentSuggestion> _readSuggestion(const ApiResponse& response) {
  if (const Json* suggestion = objectIfMapValue(response.data, "suggestion"))
    return ReplenishmentSuggestion::fromJson(*suggestion);
  return std::nullopt;
}

template <typename T>
PaginationResponse<T> readPage(const ApiResponse& response) {
  if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The purchase order page is not an object"));
  return PaginationResponse<T>::fromJson(response.data, [](const Json& item) { return T::fromJson(item); });
}

// Runs a call answered by one order: none when the reply lacks it, or after a 401.
QCoro::Task<std::optional<PurchaseOrder>> orderCall(ApiRequest<std::optional<PurchaseOrder>> request,
                                                    QPointer<QObject> context) {
  request.onSuccess = _readOrder;
  auto result = co_await runPurchaseOrdersRequest(std::move(request), std::move(context));
  co_return result ? std::move(*result) : std::nullopt;
}

// A write: accepted unless the call ended without an answer (a 401).
QCoro::Task<PurchaseOrderWrite> writeCall(ApiRequest<std::optional<PurchaseOrder>> request,
                                          QPointer<QObject> context) {
  request.onSuccess = _readOrder;
  auto result = co_await runPurchaseOrdersRequest(std::move(request), std::move(context));
  if (!result) co_return PurchaseOrderWrite{};
  co_return PurchaseOrderWrite{true, std::move(*result)};
}

QCoro::Task<std::optional<ReplenishmentSuggestion>> suggestionCall(
    ApiRequest<std::optional<ReplenishmentSuggestion>> request, QPointer<QObject> context) {
  request.onSuccess = _readSuggestion;
  auto result = co_await runPurchaseOrdersRequest(std::move(request), std::move(context));
  co_return result ? std::move(*result) : std::nullopt;
}

// Runs a call whose answer is only its success: false after a 401.
QCoro::Task<bool> flagCall(ApiRequest<bool> request, QPointer<QObject> context) {
  request.onSuccess = [](const ApiResponse&) { return true; };
  auto result = co_await runPurchaseOrdersRequest(std::move(request), std::move(context));
  co_return result.value_or(false);
}

}  // namespace

std::optional<QString> PurchaseOrdersApi::_base(const QString& suffix) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId || storeId->trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/admin/") + pathSegment(*storeId) + QStringLiteral("/purchase-orders") + suffix;
}

QCoro::Task<PaginationResponse<PurchaseOrder>> PurchaseOrdersApi::search(QPointer<QObject> context, Json body) {
  const PurchaseOrderTarget target = collectionTarget(QStringLiteral("/search"));
  auto request = purchaseOrderRequest<PaginationResponse<PurchaseOrder>>();
  if (!target.first) refuseRequest(request, context, target.second);
  request.post(*target.first);
  request.payload = objectBody(std::move(body));
  request.onSuccess = readPage<PurchaseOrder>;
  auto page = co_await runPurchaseOrdersRequest(std::move(request), context);
  // A 401 produced no page: the list keeps what it shows.
  if (!page) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*page);
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrdersApi::getById(QPointer<QObject> context, QString id) {
  const PurchaseOrderTarget target = orderTarget(id);
  if (!target.first) co_return std::nullopt;
  auto request = purchaseOrderRequest<std::optional<PurchaseOrder>>();
  request.get(*target.first);
  co_return co_await orderCall(std::move(request), std::move(context));
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrdersApi::create(QPointer<QObject> context, Json body) {
  co_return (co_await createWrite(std::move(context), std::move(body))).order;
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrdersApi::update(QPointer<QObject> context, QString id,
                                                                    Json body) {
  co_return (co_await updateWrite(std::move(context), std::move(id), std::move(body))).order;
}

QCoro::Task<PurchaseOrderWrite> PurchaseOrdersApi::createWrite(QPointer<QObject> context, Json body) {
  const PurchaseOrderTarget target = collectionTarget(QString());
  auto request = purchaseOrderRequest<std::optional<PurchaseOrder>>();
  if (!target.first) refuseRequest(request, context, target.second);
  request.post(*target.first);
  request.payload = objectBody(std::move(body));
  // Sent at most once; a 2xx without the order fails as RecordMissing (it was made all the
  // same), no answer at all as OutcomeUnknown.
  request.createsOrPays = true;
  request.recordUnreadable = kCreatedUnreadable;
  request.onSuccess = [](const ApiResponse& response) -> std::optional<PurchaseOrder> {
    std::optional<PurchaseOrder> order = _readOrder(response);
    if (!order) throw RecordMissing(kCreatedUnreadable);
    return order;
  };
  auto result = co_await runPurchaseOrdersRequest(std::move(request), std::move(context));
  if (!result) co_return PurchaseOrderWrite{};
  co_return PurchaseOrderWrite{true, std::move(*result)};
}

QCoro::Task<PurchaseOrderWrite> PurchaseOrdersApi::updateWrite(QPointer<QObject> context, QString id, Json body) {
  const PurchaseOrderTarget target = orderTarget(id);
  auto request = purchaseOrderRequest<std::optional<PurchaseOrder>>();
  if (!target.first) refuseRequest(request, context, target.second);
  request.put(*target.first);
  request.payload = objectBody(std::move(body));
  co_return co_await writeCall(std::move(request), std::move(context));
}

QCoro::Task<bool> PurchaseOrdersApi::remove(QPointer<QObject> context, QString id) {
  const PurchaseOrderTarget target = orderTarget(id);
  auto request = purchaseOrderRequest<bool>();
  if (!target.first) refuseRequest(request, context, target.second);
  request.del(*target.first);
  co_return co_await flagCall(std::move(request), std::move(context));
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrdersApi::_patch(QPointer<QObject> context, QString id,
                                                                    QString action) {
  const PurchaseOrderTarget target = orderTarget(id, QStringLiteral("/") + action);
  auto request = purchaseOrderRequest<std::optional<PurchaseOrder>>();
  if (!target.first) refuseRequest(request, context, target.second);
  request.patch(*target.first);  // no payload: the PATCH goes out without a body
  co_return co_await orderCall(std::move(request), std::move(context));
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrdersApi::approve(QPointer<QObject> context, QString id) {
  co_return co_await _patch(std::move(context), std::move(id), QStringLiteral("approve"));
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrdersApi::markOrdered(QPointer<QObject> context, QString id) {
  co_return co_await _patch(std::move(context), std::move(id), QStringLiteral("order"));
}

QCoro::Task<bool> PurchaseOrdersApi::receive(QPointer<QObject> context, QString id, Json items) {
  const PurchaseOrderTarget target = orderTarget(id, QStringLiteral("/receive"));
  auto request = purchaseOrderRequest<bool>();
  if (!target.first) refuseRequest(request, context, target.second);
  request.patch(*target.first);
  // A receipt books stock: sent at most once, and an answer that never came is OutcomeUnknown.
  request.createsOrPays = true;
  Json body = Json::object();
  body["items"] = std::move(items);
  request.payload = std::move(body);
  co_return co_await flagCall(std::move(request), std::move(context));
}

QCoro::Task<QList<PurchaseOrderOption>> PurchaseOrdersApi::_searchOptions(QPointer<QObject> context, QString kind,
                                                                          QString keyword) {
  const auto path = _base(QStringLiteral("/") + kind + QStringLiteral("/search"));
  if (!path) co_return QList<PurchaseOrderOption>{};
  auto request = purchaseOrderRequest<QList<PurchaseOrderOption>>();
  request.post(*path);
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = 1;
  body["limit"] = 50;
  request.payload = std::move(body);
  request.onSuccess = [](const ApiResponse& response) {
    return readPage<PurchaseOrderOption>(response).data.value_or(QList<PurchaseOrderOption>{});
  };
  auto result = co_await runPurchaseOrdersRequest(std::move(request), std::move(context));
  co_return result.value_or(QList<PurchaseOrderOption>{});
}

QCoro::Task<QList<PurchaseOrderOption>> PurchaseOrdersApi::searchVariants(QPointer<QObject> context,
                                                                          QString keyword) {
  co_return co_await _searchOptions(std::move(context), QStringLiteral("variants"), std::move(keyword));
}

QCoro::Task<QList<PurchaseOrderOption>> PurchaseOrdersApi::searchSuppliers(QPointer<QObject> context,
                                                                           QString keyword) {
  co_return co_await _searchOptions(std::move(context), QStringLiteral("suppliers"), std::move(keyword));
}

QCoro::Task<std::optional<ReplenishmentSuggestion>> PurchaseOrdersApi::suggest(QPointer<QObject> context,
                                                                               Json body) {
  const PurchaseOrderTarget target = collectionTarget(QStringLiteral("/suggestions"));
  auto request = purchaseOrderRequest<std::optional<ReplenishmentSuggestion>>();
  if (!target.first) refuseRequest(request, context, target.second);
  request.post(*target.first);
  request.payload = objectBody(std::move(body));
  co_return co_await suggestionCall(std::move(request), std::move(context));
}

QCoro::Task<std::optional<ReplenishmentSuggestion>> PurchaseOrdersApi::suggestion(QPointer<QObject> context,
                                                                                  QString id) {
  const PurchaseOrderTarget target = collectionTarget(QStringLiteral("/suggestions/") + pathSegment(id));
  // The assistant polls silently: no toast on success or failure.
  auto request = purchaseOrderRequest<std::optional<ReplenishmentSuggestion>>(kPurchaseOrdersSilent);
  if (!target.first) refuseRequest(request, context, target.second);
  request.get(*target.first);
  co_return co_await suggestionCall(std::move(request), std::move(context));
}

}  // namespace tavoro
