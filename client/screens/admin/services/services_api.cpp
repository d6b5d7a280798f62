#include "screens/admin/services/services_api.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

constexpr ToastOptions kServicesErrorOnly{true, false};
constexpr ToastOptions kServicesBothToasts{true, true};

// "/<id>" percent-encoded (with an optional tail); none for a missing or blank id.
std::optional<QString> serviceIdPath(const Id& id, const QString& tail = QString()) {
  const QString text = id.toText();
  if (text.trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/") + pathSegment(text) + tail;
}

// The answer's "product", else its "service", when it is an object.
std::optional<Product> serviceFromData(const Json& data) {
  if (!data.is_object()) return std::nullopt;
  const Json* value = fieldValue(data, "product");
  if (!value) value = fieldValue(data, "service");
  if (!value || !value->is_object()) return std::nullopt;
  return Product::fromJson(*value);
}

// Runs a request that answers one service; none on a 401.
QCoro::Task<std::optional<Product>> serviceCall(QPointer<QObject> context, ApiRequest<std::optional<Product>> request,
                                                ToastOptions toasts) {
  request.toastOptions = toasts;
  request.onSuccess = [](const ApiResponse& response) { return serviceFromData(response.data); };
  const std::optional<std::optional<Product>> result = co_await request.execute(std::move(context));
  co_return result ? *result : std::nullopt;
}

// Runs a page search; a 401 gave no page, which the caller must not take for an empty one.
template <typename T>
QCoro::Task<PaginationResponse<T>> servicesPageCall(QPointer<QObject> context, QString path, Json body) {
  ApiRequest<PaginationResponse<T>> request;
  request.post(path);
  request.payload = std::move(body);
  request.toastOptions = kServicesErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The search's answer holds no page"));
    return PaginationResponse<T>::fromJson(response.data, [](const Json& item) { return T::fromJson(item); });
  };
  auto page = co_await request.execute(std::move(context));
  if (!page) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*page);
}

}  // namespace

QString ServicesApi::_storeId() { return StoreBootstrapApi::_storeId().value_or(QString()); }

std::optional<QString> ServicesApi::_base() {
  const QString storeId = _storeId();
  if (storeId.trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/admin/") + pathSegment(storeId) + QStringLiteral("/services");
}

Json ServicesApi::categoriesLookupBody(const QString& keyword) {
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = 1;
  body["limit"] = 100;
  body["sort_by"] = "name";
  body["order_by"] = "ASC";
  body["filters"] = Json::object();
  return body;
}

QCoro::Task<PaginationResponse<Product>> ServicesApi::searchServices(QPointer<QObject> context, Json body) {
  const auto base = _base();
  if (!base) throw ApiException(kNoStoreSelected);
  const QString path = *base + QStringLiteral("/all/search");
  co_return co_await servicesPageCall<Product>(std::move(context), path, std::move(body));
}

QCoro::Task<QList<ServiceCategoryOption>> ServicesApi::searchCategoriesLookup(QPointer<QObject> context,
                                                                              QString keyword) {
  const auto base = _base();
  if (!base) co_return QList<ServiceCategoryOption>{};
  ApiRequest<QList<ServiceCategoryOption>> request;
  request.post(*base + QStringLiteral("/categories/search"));
  request.payload = categoriesLookupBody(keyword);
  request.toastOptions = kServicesErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    auto page = PaginationResponse<ServiceCategoryOption>::fromJson(
        response.data, [](const Json& item) { return ServiceCategoryOption::fromJson(item); });
    return page.data.value_or(QList<ServiceCategoryOption>{});
  };
  auto categories = co_await request.execute(std::move(context));
  co_return categories.value_or(QList<ServiceCategoryOption>{});
}

QCoro::Task<std::optional<Product>> ServicesApi::getServiceById(QPointer<QObject> context, Id serviceId) {
  const auto base = _base();
  const auto path = serviceIdPath(serviceId);
  if (!base || !path) co_return std::nullopt;
  ApiRequest<std::optional<Product>> request;
  request.get(*base + *path);
  co_return co_await serviceCall(std::move(context), std::move(request), kServicesErrorOnly);
}

QCoro::Task<std::optional<Product>> ServicesApi::patchService(QPointer<QObject> context, Id serviceId, Json changes) {
  const auto base = _base();
  const auto path = serviceIdPath(serviceId);
  if (!base || !path) co_return std::nullopt;
  ApiRequest<std::optional<Product>> request;
  request.patch(*base + *path);
  request.payload = std::move(changes);
  co_return co_await serviceCall(std::move(context), std::move(request), kServicesErrorOnly);
}

QCoro::Task<void> ServicesApi::patchServiceVariant(QPointer<QObject> context, Id serviceId, Id variantId,
                                                   double price) {
  const auto base = _base();
  const auto path = serviceIdPath(serviceId);
  const auto variant = serviceIdPath(variantId);
  if (!base || !path || !variant) co_return;
  ApiRequest<bool> request;
  request.patch(*base + *path + QStringLiteral("/variants") + *variant);
  request.payload = Json{{"price", price}};  // a price goes as typed
  request.toastOptions = kServicesErrorOnly;
  request.onSuccess = [](const ApiResponse&) { return true; };
  co_await request.execute(std::move(context));
}

QCoro::Task<std::optional<Product>> ServicesApi::updateServiceStatus(QPointer<QObject> context, Id serviceId,
                                                                     QString status) {
  const auto base = _base();
  const auto path = serviceIdPath(serviceId, QStringLiteral("/status"));
  if (!base || !path) co_return std::nullopt;
  ApiRequest<std::optional<Product>> request;
  request.patch(*base + *path);
  request.payload = Json{{"status", status.toStdString()}};
  co_return co_await serviceCall(std::move(context), std::move(request), kServicesErrorOnly);
}

QCoro::Task<std::optional<Product>> ServicesApi::createService(QPointer<QObject> context, QString name, double price,
                                                               QString description, QString variantName) {
  const auto base = _base();
  if (!base) co_return std::nullopt;
  Json body = Json::object();
  body["name"] = name.trimmed().toStdString();
  body["price"] = price;
  if (!description.trimmed().isEmpty()) body["description"] = description.trimmed().toStdString();
  if (!variantName.trimmed().isEmpty()) body["variant_name"] = variantName.trimmed().toStdString();
  ApiRequest<std::optional<Product>> request;
  request.post(*base);
  request.payload = std::move(body);
  request.toastOptions = kServicesBothToasts;
  request.createsOrPays = true;
  request.recordUnreadable = kCreatedUnreadable;
  request.onSuccess = [](const ApiResponse& response) -> std::optional<Product> {
    std::optional<Product> created = serviceFromData(response.data);
    if (!created || created->id.isNone()) throw RecordMissing(QString());
    return created;
  };
  const std::optional<std::optional<Product>> result = co_await request.execute(std::move(context));
  co_return result ? *result : std::nullopt;
}

QCoro::Task<ProductImage> ServicesApi::uploadServiceImage(QPointer<QObject> context, Id serviceId, QByteArray bytes,
                                                          QString fileName) {
  const auto base = _base();
  if (!base) throw ApiException(kNoStoreSelected);
  const auto path = serviceIdPath(serviceId, QStringLiteral("/images"));
  if (!path) throw ApiException(QStringLiteral("Service not found"));
  ApiRequest<ProductImage> request;
  request.uploadWithBytes(*base + *path);
  request.fileBytes(bytes, fileName, QStringLiteral("image"));
  request.payload = Json{{"is_thumbnail", "true"}};
  request.toastOptions = kServicesErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    const Json* image = objectIfMapValue(response.data, "image");
    if (!image) throw JsonTypeError(QStringLiteral("The upload's answer holds no image"));
    return ProductImage::fromJson(*image);
  };
  auto image = co_await request.execute(std::move(context));
  if (!image) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*image);
}

QCoro::Task<PaginationResponse<ProductImage>> ServicesApi::searchImages(QPointer<QObject> context, Id serviceId,
                                                                        Json body) {
  const auto base = _base();
  if (!base) throw ApiException(kNoStoreSelected);
  const auto path = serviceIdPath(serviceId, QStringLiteral("/images/search"));
  if (!path) throw ApiException(QStringLiteral("Service not found"));
  const QString full = *base + *path;
  co_return co_await servicesPageCall<ProductImage>(std::move(context), full, std::move(body));
}

}  // namespace tavoro
