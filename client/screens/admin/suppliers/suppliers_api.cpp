#include "screens/admin/suppliers/suppliers_api.h"

#include <utility>

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/readable_request.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

// Reads show only their error toast; writes keep both, so the server's message shows on success.
constexpr ToastOptions kSuppliersReadToasts{true, false};
constexpr ToastOptions kSuppliersWriteToasts{true, true};

// Where a call goes (first), or why it cannot go anywhere (second).
using SupplierTarget = std::pair<std::optional<QString>, QString>;

SupplierTarget supplierCollection(const QString& suffix) {
  if (auto path = SuppliersApi::_supplierPath(suffix)) return {std::move(path), QString()};
  return {std::nullopt, SuppliersApi::kNoStoreSelected};
}

SupplierTarget supplierTarget(const QString& id) {
  SupplierTarget target = supplierCollection(QStringLiteral("/") + pathSegment(id));
  if (target.first && id.trimmed().isEmpty()) return {std::nullopt, SuppliersApi::kNoSupplierSelected};
  return target;
}

std::optional<QString> goodsReceiptsSearchPath() {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId || storeId->trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/admin/") + pathSegment(*storeId) + QStringLiteral("/inventory/goods-receipts/search");
}

template <typename T>
ApiRequest<T> supplierRequest(ToastOptions toasts) {
  ApiRequest<T> request;
  request.toastOptions = toasts;
  return request;
}

// Nothing was sent: the refusal is the call's error toast and its failure.
template <typename T>
[[noreturn]] void refuseSupplierCall(const ApiRequest<T>& request, const QPointer<QObject>& context,
                                     const QString& refusal) {
  if (context) request.showError(refusal);
  throw ApiException(refusal);
}

template <typename T>
QCoro::Task<std::optional<T>> runSupplierRequest(ApiRequest<T> request, QPointer<QObject> context) {
  co_return co_await executeReadable(std::move(request), std::move(context), QStringLiteral("SuppliersApi"),
                                     SuppliersApi::kUnreadableReply);
}

Json supplierObjectBody(Json body) { return body.is_null() ? Json::object() : std::move(body); }

// The supplier of a reply: its data object (bare or under "supplier"); none when the data holds
// no supplier (not an object, or an empty one).
std::optional<SupplierDetail> readSupplier(const ApiResponse& response) {
  if (!response.data.is_object()) return std::nullopt;
  const Json* inner = objectIfMapValue(response.data, "supplier");
  if ((inner ? *inner : response.data).empty()) return std::nullopt;
  return SupplierDetail::fromJson(response.data);
}

template <typename T>
PaginationResponse<T> readSupplierPage(const ApiResponse& response) {
  if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The supplier page is not an object"));
  return PaginationResponse<T>::fromJson(response.data, [](const Json& item) { return T::fromJson(item); });
}

template <typename T>
QCoro::Task<PaginationResponse<T>> pageCall(std::optional<QString> path, QPointer<QObject> context, Json body) {
  auto request = supplierRequest<PaginationResponse<T>>(kSuppliersReadToasts);
  if (!path) refuseSupplierCall(request, context, SuppliersApi::kNoStoreSelected);
  request.post(*path);
  request.payload = supplierObjectBody(std::move(body));
  request.onSuccess = readSupplierPage<T>;
  auto page = co_await runSupplierRequest(std::move(request), context);
  // A 401 brought no page: the list keeps what it shows.
  if (!page) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*page);
}

// A write answered by the supplier: what the reply holds, else `accepted` when the server took
// it; none after a 401.
QCoro::Task<std::optional<SupplierDetail>> supplierWrite(ApiRequest<std::optional<SupplierDetail>> request,
                                                         QPointer<QObject> context,
                                                         std::optional<SupplierDetail> accepted) {
  request.onSuccess = [accepted](const ApiResponse& response) -> std::optional<SupplierDetail> {
    if (auto supplier = readSupplier(response)) return supplier;
    return accepted;
  };
  auto result = co_await runSupplierRequest(std::move(request), std::move(context));
  co_return result ? std::move(*result) : std::nullopt;
}

Json trimmedOrNull(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return nullptr;
  return text->trimmed().toStdString();
}

}  // namespace

std::optional<QString> SuppliersApi::_supplierPath(const QString& suffix) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId || storeId->trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/admin/") + pathSegment(*storeId) + QStringLiteral("/suppliers") + suffix;
}

QCoro::Task<PaginationResponse<SupplierListItem>> SuppliersApi::search(QPointer<QObject> context, Json body) {
  co_return co_await pageCall<SupplierListItem>(_supplierPath(QStringLiteral("/search")), std::move(context),
                                                std::move(body));
}

QCoro::Task<std::optional<SupplierDetail>> SuppliersApi::getById(QPointer<QObject> context, QString id) {
  const SupplierTarget target = supplierTarget(id);
  if (!target.first) co_return std::nullopt;
  auto request = supplierRequest<std::optional<SupplierDetail>>(kSuppliersReadToasts);
  request.get(*target.first);
  request.onSuccess = readSupplier;
  auto result = co_await runSupplierRequest(std::move(request), std::move(context));
  co_return result ? std::move(*result) : std::nullopt;
}

QCoro::Task<std::optional<SupplierDetail>> SuppliersApi::create(QPointer<QObject> context, QString name,
                                                                QString email, QString phone, QString address) {
  const SupplierTarget target = supplierCollection(QString());
  auto request = supplierRequest<std::optional<SupplierDetail>>(kSuppliersWriteToasts);
  if (!target.first) refuseSupplierCall(request, context, target.second);
  Json body = Json::object();
  body["name"] = name.trimmed().toStdString();
  SupplierDetail entered;
  entered.name = name.trimmed();
  const std::pair<const char*, QString> optionals[] = {{"email", email}, {"phone", phone}, {"address", address}};
  for (const auto& [key, text] : optionals) {
    if (text.trimmed().isEmpty()) continue;
    body[key] = text.trimmed().toStdString();
  }
  if (!email.trimmed().isEmpty()) entered.email = email.trimmed();
  if (!phone.trimmed().isEmpty()) entered.phone = phone.trimmed();
  if (!address.trimmed().isEmpty()) entered.address = address.trimmed();
  request.post(*target.first);
  request.payload = std::move(body);
  // The server took the supplier even when its reply does not echo it: the caller gets what was
  // entered (without an id), so the form closes and a second save cannot add it twice.
  co_return co_await supplierWrite(std::move(request), std::move(context), std::move(entered));
}

QCoro::Task<std::optional<SupplierDetail>> SuppliersApi::update(QPointer<QObject> context, QString id, QString name,
                                                                std::optional<QString> email,
                                                                std::optional<QString> phone,
                                                                std::optional<QString> address) {
  const SupplierTarget target = supplierTarget(id);
  auto request = supplierRequest<std::optional<SupplierDetail>>(kSuppliersWriteToasts);
  if (!target.first) refuseSupplierCall(request, context, target.second);
  Json body = Json::object();
  body["name"] = name.trimmed().toStdString();
  body["email"] = trimmedOrNull(email);
  body["phone"] = trimmedOrNull(phone);
  body["address"] = trimmedOrNull(address);
  request.put(*target.first);
  request.payload = std::move(body);
  co_return co_await supplierWrite(std::move(request), std::move(context), std::nullopt);
}

QCoro::Task<bool> SuppliersApi::remove(QPointer<QObject> context, QString id) {
  const SupplierTarget target = supplierTarget(id);
  auto request = supplierRequest<bool>(kSuppliersWriteToasts);
  if (!target.first) refuseSupplierCall(request, context, target.second);
  request.del(*target.first);
  request.onSuccess = [](const ApiResponse&) { return true; };
  auto result = co_await runSupplierRequest(std::move(request), std::move(context));
  co_return result.value_or(false);
}

QCoro::Task<PaginationResponse<SupplierGoodsReceipt>> SuppliersApi::searchGoodsReceipts(QPointer<QObject> context,
                                                                                        Json body) {
  co_return co_await pageCall<SupplierGoodsReceipt>(goodsReceiptsSearchPath(), std::move(context), std::move(body));
}

}  // namespace tavoro
