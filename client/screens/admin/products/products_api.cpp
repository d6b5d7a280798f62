#include "screens/admin/products/products_api.h"

#include <algorithm>

#include "app/helpers/debug.h"
#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "locator.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"
#include "shared/states/auth_state.h"

namespace tavoro {

// A create's successful answer without its record.
class ProductsRecordMissing : public ApiException {
 public:
  ProductsRecordMissing() : ApiException(ProductsApi::kNoRecordReturned) {}
};

namespace {

const QString kProductsUnreadableReply =
    QStringLiteral("The products answer could not be read. Please try again.");

constexpr ToastOptions kProductsErrorOnly{true, false};
constexpr ToastOptions kProductsBothToasts{true, true};
constexpr ToastOptions kProductsSilent{false, false};

// The selected store's storage id as text; none without a store or with a blank id.
std::optional<QString> productsSelectedStorageId() {
  AuthState* auth = Locator::instance().find<AuthState>();
  if (!auth || !auth->selectedStore()) return std::nullopt;
  const QString id = auth->selectedStore()->storageId.toText();
  if (id.trimmed().isEmpty()) return std::nullopt;
  return id;
}

// "/admin/<store>/products" followed by the pieces, each id percent-encoded as one segment.
QString productsPath(const QString& storeId, const QString& tail = QString()) {
  return QStringLiteral("/admin/") + pathSegment(storeId) + QStringLiteral("/products") + tail;
}

QString productsSegment(const Id& id) { return QStringLiteral("/") + pathSegment(id.toText()); }

QString productPath(const QString& storeId, const Id& productId, const QString& tail = QString()) {
  return productsPath(storeId, productsSegment(productId) + tail);
}

QString variantPath(const QString& storeId, const Id& productId, const Id& variantId,
                    const QString& tail = QString()) {
  return productPath(storeId, productId, QStringLiteral("/variants") + productsSegment(variantId) + tail);
}

std::string productsText(const QString& text) { return text.toStdString(); }

Json productsIdList(const QList<Id>& ids) {
  Json list = Json::array();
  for (const Id& id : ids) list.push_back(id.toJson());
  return list;
}

Json productsTextList(const QStringList& texts) {
  Json list = Json::array();
  for (const QString& text : texts) list.push_back(productsText(text));
  return list;
}

// The created record: an object with an id, else the call fails.
const Json& productsCreatedRecord(const Json* record) {
  if (!record || !record->is_object() || isAbsent(*record, "id")) throw ProductsRecordMissing();
  return *record;
}

// Runs the request; a reply that does not decode, or a create's reply without its record, fails
// the call with an error (toasted when the request toasts errors and its screen still exists)
// instead of giving an empty result.
template <typename T>
QCoro::Task<std::optional<T>> runProductsRequest(ApiRequest<T> request, QPointer<QObject> context) {
  try {
    co_return co_await request.execute(context);
  } catch (const JsonTypeError& error) {
    Debug::dLog(QStringLiteral("ProductsApi: unreadable reply — ") + error.message());
    if (context) request.showError(kProductsUnreadableReply);
    throw ApiException(kProductsUnreadableReply);
  } catch (const ProductsRecordMissing& error) {
    if (context) request.showError(error.message());
    throw ApiException(error.message());
  }
}

// A required result: only a 401 ends such a call without one.
template <typename T>
T productsRequired(std::optional<T> result) {
  if (!result) throw ApiException(api_messages::kSessionExpired);
  return std::move(*result);
}

template <typename T>
PaginationResponse<T> productsPageOf(const Json& data) {
  return PaginationResponse<T>::fromJson(data, [](const Json& item) { return T::fromJson(item); });
}

template <typename T>
std::function<PaginationResponse<T>(const ApiResponse&)> productsPageReader() {
  return [](const ApiResponse& response) { return productsPageOf<T>(response.data); };
}

// data[key] decoded when it is an object, else none.
template <typename T>
std::function<std::optional<T>(const ApiResponse&)> productsObjectReader(std::string_view key) {
  return [key](const ApiResponse& response) { return objectIfMap<T>(response.data, key); };
}

// data[key]: a list or absent; its object elements decoded, others skipped.
template <typename T>
QList<T> productsListOf(const Json& data, std::string_view key) {
  requireListOrAbsent(data, key);
  QList<T> out;
  for (const Json* element : listObjectElements(data, key)) out.append(T::fromJson(*element));
  return out;
}

// The items of a lookup page (its first page only).
template <typename T>
QList<T> productsPageItems(const Json& data) {
  return productsPageOf<T>(data).data.value_or(QList<T>());
}

// A one-object call: data[key] as T, none on a 401 or when the key holds no object.
template <typename T>
QCoro::Task<std::optional<T>> productsObjectCall(QPointer<QObject> context, ApiRequest<std::optional<T>> request,
                                                 std::string_view key, ToastOptions toasts) {
  request.toastOptions = toasts;
  request.onSuccess = productsObjectReader<T>(key);
  auto result = co_await runProductsRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

// A create: data[key] as T; none only on a 401. A success without the record fails the call.
template <typename T>
QCoro::Task<std::optional<T>> productsCreateCall(QPointer<QObject> context, ApiRequest<std::optional<T>> request,
                                                 std::string_view key, ToastOptions toasts) {
  request.toastOptions = toasts;
  request.onSuccess = [key](const ApiResponse& response) -> std::optional<T> {
    const Json* record = response.data.is_object() ? fieldValue(response.data, key) : nullptr;
    return T::fromJson(productsCreatedRecord(record));
  };
  auto result = co_await runProductsRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

// A delete: true on success, false on a 401.
QCoro::Task<bool> productsDeleteCall(QPointer<QObject> context, QString path, ToastOptions toasts) {
  ApiRequest<bool> request;
  request.del(path);
  request.toastOptions = toasts;
  request.onSuccess = [](const ApiResponse&) { return true; };
  auto result = co_await runProductsRequest(std::move(request), context);
  co_return result.value_or(false);
}

// A page search with the caller's body.
template <typename T>
QCoro::Task<std::optional<PaginationResponse<T>>> productsPageCall(QPointer<QObject> context, QString path,
                                                                   Json body) {
  ApiRequest<PaginationResponse<T>> request;
  request.post(path);
  request.payload = std::move(body);
  request.toastOptions = kProductsErrorOnly;
  request.onSuccess = productsPageReader<T>();
  co_return co_await runProductsRequest(std::move(request), context);
}

// A lookup: the items of the first page.
template <typename T>
QCoro::Task<QList<T>> productsLookupCall(QPointer<QObject> context, QString path, Json body) {
  ApiRequest<QList<T>> request;
  request.post(path);
  request.payload = std::move(body);
  request.toastOptions = kProductsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) { return productsPageItems<T>(response.data); };
  auto result = co_await runProductsRequest(std::move(request), context);
  co_return result.value_or(QList<T>());
}

// A quick add: data[key] when present, else data itself; it must be an object.
template <typename T>
QCoro::Task<T> productsQuickAdd(QPointer<QObject> context, QString tail, std::string_view key, Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) throw ApiException(ProductsApi::kNoStoreSelected);
  ApiRequest<T> request;
  request.post(productsPath(*storeId, tail));
  request.payload = std::move(body);
  request.toastOptions = kProductsBothToasts;
  request.onSuccess = [key](const ApiResponse& response) {
    const Json* chosen = response.data.is_object() ? fieldValue(response.data, key) : nullptr;
    if (!chosen) chosen = &response.data;
    return T::fromJson(productsCreatedRecord(chosen));
  };
  co_return productsRequired(co_await runProductsRequest(std::move(request), context));
}

// {"keyword", "page": 1, "limit", "sort_by", "order_by", "filters"} in this order.
Json productsListBody(const Json& keyword, int limit, const char* sortBy, const char* orderBy,
                      Json filters = Json::object()) {
  Json body = Json::object();
  body["keyword"] = keyword;
  body["page"] = 1;
  body["limit"] = limit;
  body["sort_by"] = sortBy;
  body["order_by"] = orderBy;
  body["filters"] = std::move(filters);
  return body;
}

}  // namespace

Json ProductsApi::lookupBody(const QString& keyword) {
  return productsListBody(productsText(keyword), 100, "name", "ASC");
}

std::optional<qint64> ProductsApi::copiedCount(const Json& data) {
  const Json* copied = fieldValue(data, "copied");
  if (!copied) {
    if (const Json* result = objectIfMapValue(data, "result")) copied = fieldValue(*result, "copied");
  }
  if (!copied) return std::nullopt;
  if (copied->is_number_integer()) {
    if (copied->is_number_unsigned() && copied->get<std::uint64_t>() > std::uint64_t(INT64_MAX)) {
      return std::nullopt;
    }
    return copied->get<std::int64_t>();
  }
  return integerParse(textForm(*copied));
}

QList<ProductCategoryOption> ProductsApi::storageCategoryOptions(const QList<StorageCategory>& rows) {
  QList<ProductCategoryOption> options;
  for (const StorageCategory& row : rows) {
    if (row.category) {
      options.append({row.category->id ? Id::ofInteger(*row.category->id) : Id(), row.category->name});
    } else if (!row.categoryId.isNone()) {
      options.append({row.categoryId, std::nullopt});
    }
  }
  std::stable_sort(options.begin(), options.end(), [](const ProductCategoryOption& a, const ProductCategoryOption& b) {
    return a.name.value_or(QString()).toLower() < b.name.value_or(QString()).toLower();
  });
  return options;
}

// ---- Products ---------------------------------------------------------------------------------

QCoro::Task<PaginationResponse<Product>> ProductsApi::searchProducts(QPointer<QObject> context, Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) throw ApiException(kNoStoreSelected);
  co_return productsRequired(
      co_await productsPageCall<Product>(context, productsPath(*storeId, QStringLiteral("/search")), std::move(body)));
}

QCoro::Task<std::optional<Product>> ProductsApi::getProductById(QPointer<QObject> context, Id productId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  ApiRequest<std::optional<Product>> request;
  request.get(productPath(*storeId, productId));
  co_return co_await productsObjectCall<Product>(context, std::move(request), "product", kProductsErrorOnly);
}

QCoro::Task<std::optional<Product>> ProductsApi::createProduct(QPointer<QObject> context, Id brandId, Id categoryId,
                                                               std::optional<QString> description, QString name) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  Json body = Json::object();
  body["name"] = productsText(name.trimmed());
  body["category_id"] = categoryId.toJson();
  body["brand_id"] = brandId.toJson();
  body["classification"] = "For Sale";
  if (description && !description->trimmed().isEmpty()) body["description"] = productsText(description->trimmed());
  ApiRequest<std::optional<Product>> request;
  request.post(productsPath(*storeId));
  request.payload = std::move(body);
  co_return co_await productsCreateCall<Product>(context, std::move(request), "product", kProductsBothToasts);
}

QCoro::Task<std::optional<Product>> ProductsApi::patchProduct(QPointer<QObject> context, Id productId, Json fields) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  ApiRequest<std::optional<Product>> request;
  request.patch(productPath(*storeId, productId));
  request.payload = std::move(fields);
  co_return co_await productsObjectCall<Product>(context, std::move(request), "product", kProductsErrorOnly);
}

QCoro::Task<std::optional<Product>> ProductsApi::updateProductStatus(QPointer<QObject> context, Id productId,
                                                                     QString status) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  ApiRequest<std::optional<Product>> request;
  request.patch(productPath(*storeId, productId, QStringLiteral("/status")));
  request.payload = Json{{"status", productsText(status)}};
  co_return co_await productsObjectCall<Product>(context, std::move(request), "product", kProductsErrorOnly);
}

QCoro::Task<std::optional<Product>> ProductsApi::duplicateProduct(QPointer<QObject> context, Id productId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  ApiRequest<std::optional<Product>> request;
  request.post(productPath(*storeId, productId, QStringLiteral("/duplicate")));
  request.payload = Json::object();
  co_return co_await productsCreateCall<Product>(context, std::move(request), "product", kProductsErrorOnly);
}

QCoro::Task<std::optional<qint64>> ProductsApi::copyProducts(QPointer<QObject> context,
                                                             QList<Id> destinationStorageIds, bool excludePricing,
                                                             bool isAll, QList<Id> productIds) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  Json body = Json::object();
  body["is_all"] = isAll;
  body["destination_storage_ids"] = productsIdList(destinationStorageIds);
  if (!isAll) body["product_ids"] = productsIdList(productIds);
  body["exclude_pricing"] = excludePricing;
  ApiRequest<std::optional<qint64>> request;
  request.post(productsPath(*storeId, QStringLiteral("/copy")));
  request.payload = std::move(body);
  request.toastOptions = kProductsBothToasts;
  request.onSuccess = [](const ApiResponse& response) { return copiedCount(response.data); };
  auto result = co_await runProductsRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

// ---- Variants and product variant types -------------------------------------------------------

QCoro::Task<PaginationResponse<Variant>> ProductsApi::searchVariants(QPointer<QObject> context, Id productId,
                                                                     Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) throw ApiException(kNoStoreSelected);
  co_return productsRequired(co_await productsPageCall<Variant>(
      context, productPath(*storeId, productId, QStringLiteral("/variants/search")), std::move(body)));
}

QCoro::Task<std::optional<Variant>> ProductsApi::getProductVariant(QPointer<QObject> context, Id productId,
                                                                   Id variantId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  ApiRequest<std::optional<Variant>> request;
  request.get(variantPath(*storeId, productId, variantId));
  co_return co_await productsObjectCall<Variant>(context, std::move(request), "variant", kProductsErrorOnly);
}

QCoro::Task<std::optional<Variant>> ProductsApi::patchVariant(QPointer<QObject> context, Id productId, Id variantId,
                                                              Json fields) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  ApiRequest<std::optional<Variant>> request;
  request.patch(variantPath(*storeId, productId, variantId));
  request.payload = std::move(fields);
  co_return co_await productsObjectCall<Variant>(context, std::move(request), "variant", kProductsErrorOnly);
}

QCoro::Task<std::optional<Variant>> ProductsApi::updateVariantStatus(QPointer<QObject> context, Id productId,
                                                                     Id variantId, QString status) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  ApiRequest<std::optional<Variant>> request;
  request.patch(variantPath(*storeId, productId, variantId, QStringLiteral("/status")));
  request.payload = Json{{"status", productsText(status)}};
  co_return co_await productsObjectCall<Variant>(context, std::move(request), "variant", kProductsErrorOnly);
}

QCoro::Task<QList<Variant>> ProductsApi::createProductVariants(QPointer<QObject> context, Id productId,
                                                               QList<Json> variants,
                                                               std::optional<bool> autoGenerateSku,
                                                               std::optional<bool> activateProduct) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId || variants.isEmpty()) co_return QList<Variant>();
  Json body = Json::object();
  Json list = Json::array();
  for (Json& variant : variants) list.push_back(std::move(variant));
  body["variants"] = std::move(list);
  if (autoGenerateSku) body["auto_generate_sku"] = *autoGenerateSku;
  if (activateProduct) body["activate_product"] = *activateProduct;
  ApiRequest<QList<Variant>> request;
  request.post(productPath(*storeId, productId, QStringLiteral("/variants")));
  request.payload = std::move(body);
  request.toastOptions = kProductsBothToasts;
  request.onSuccess = [](const ApiResponse& response) { return productsListOf<Variant>(response.data, "variants"); };
  auto result = co_await runProductsRequest(std::move(request), context);
  co_return result.value_or(QList<Variant>());
}

QCoro::Task<PaginationResponse<ProductVariantType>> ProductsApi::searchVariantTypes(QPointer<QObject> context,
                                                                                    Id productId, Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) throw ApiException(kNoStoreSelected);
  co_return productsRequired(co_await productsPageCall<ProductVariantType>(
      context, productPath(*storeId, productId, QStringLiteral("/variant-types/search")), std::move(body)));
}

QCoro::Task<std::optional<ProductVariantType>> ProductsApi::createProductVariantType(QPointer<QObject> context,
                                                                                     Id productId,
                                                                                     QStringList options,
                                                                                     Id variantTypeId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  Json body = Json::object();
  body["variant_type_id"] = variantTypeId.toJson();
  body["options"] = productsTextList(options);
  ApiRequest<std::optional<ProductVariantType>> request;
  request.post(productPath(*storeId, productId, QStringLiteral("/variant-types")));
  request.payload = std::move(body);
  co_return co_await productsCreateCall<ProductVariantType>(context, std::move(request), "variant_type",
                                                            kProductsBothToasts);
}

QCoro::Task<std::optional<ProductVariantType>> ProductsApi::updateProductVariantType(QPointer<QObject> context,
                                                                                     Id productId,
                                                                                     Id productVariantTypeId,
                                                                                     QStringList options) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  ApiRequest<std::optional<ProductVariantType>> request;
  request.put(productPath(*storeId, productId, QStringLiteral("/variant-types") + productsSegment(productVariantTypeId)));
  request.payload = Json{{"options", productsTextList(options)}};
  co_return co_await productsObjectCall<ProductVariantType>(context, std::move(request), "variant_type",
                                                            kProductsBothToasts);
}

QCoro::Task<bool> ProductsApi::deleteProductVariantType(QPointer<QObject> context, Id productId,
                                                        Id productVariantTypeId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return false;
  co_return co_await productsDeleteCall(
      context, productPath(*storeId, productId, QStringLiteral("/variant-types") + productsSegment(productVariantTypeId)),
      kProductsBothToasts);
}

// ---- Specification and images -----------------------------------------------------------------

QCoro::Task<QList<ProductMetadata>> ProductsApi::getSpecification(QPointer<QObject> context, Id productId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return QList<ProductMetadata>();
  ApiRequest<QList<ProductMetadata>> request;
  request.get(productPath(*storeId, productId, QStringLiteral("/specification")));
  request.toastOptions = kProductsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return productsListOf<ProductMetadata>(response.data, "metadata");
  };
  auto result = co_await runProductsRequest(std::move(request), context);
  co_return result.value_or(QList<ProductMetadata>());
}

QCoro::Task<std::optional<ProductMetadata>> ProductsApi::createProductSpec(QPointer<QObject> context, Id productId,
                                                                           QString name, QString value) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  ApiRequest<std::optional<ProductMetadata>> request;
  request.post(productPath(*storeId, productId, QStringLiteral("/specification")));
  request.payload = Json{{"name", productsText(name.trimmed())}, {"value", productsText(value.trimmed())}};
  co_return co_await productsCreateCall<ProductMetadata>(context, std::move(request), "metadata", kProductsBothToasts);
}

QCoro::Task<std::optional<ProductMetadata>> ProductsApi::updateProductSpec(QPointer<QObject> context, Id productId,
                                                                           Id specId, QString name, QString value) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  ApiRequest<std::optional<ProductMetadata>> request;
  request.put(productPath(*storeId, productId, QStringLiteral("/specification") + productsSegment(specId)));
  request.payload = Json{{"name", productsText(name.trimmed())}, {"value", productsText(value.trimmed())}};
  co_return co_await productsObjectCall<ProductMetadata>(context, std::move(request), "metadata", kProductsErrorOnly);
}

QCoro::Task<bool> ProductsApi::deleteProductSpec(QPointer<QObject> context, Id productId, Id specId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return false;
  co_return co_await productsDeleteCall(
      context, productPath(*storeId, productId, QStringLiteral("/specification") + productsSegment(specId)),
      kProductsErrorOnly);
}

QCoro::Task<PaginationResponse<ProductImage>> ProductsApi::searchImages(QPointer<QObject> context, Id productId,
                                                                        Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) throw ApiException(kNoStoreSelected);
  co_return productsRequired(co_await productsPageCall<ProductImage>(
      context, productPath(*storeId, productId, QStringLiteral("/images/search")), std::move(body)));
}

QCoro::Task<ProductImage> ProductsApi::uploadProductImage(QPointer<QObject> context, Id productId, QByteArray bytes,
                                                          QString fileName, Id variantId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) throw ApiException(kNoStoreSelected);
  Json fields = Json::object();
  fields["is_thumbnail"] = "true";
  if (!variantId.isNone()) fields["variant_id"] = productsText(variantId.toText());
  ApiRequest<ProductImage> request;
  request.uploadWithBytes(productPath(*storeId, productId, QStringLiteral("/images")));
  request.fileBytes(bytes, fileName, QStringLiteral("image"));
  request.payload = std::move(fields);
  request.toastOptions = kProductsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    const Json* image = objectIfMapValue(response.data, "image");
    if (!image) throw JsonTypeError(QStringLiteral("The upload's answer holds no image"));
    return ProductImage::fromJson(*image);
  };
  co_return productsRequired(co_await runProductsRequest(std::move(request), context));
}

QCoro::Task<bool> ProductsApi::deleteProductImage(QPointer<QObject> context, Id productId, Id imageId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return false;
  co_return co_await productsDeleteCall(
      context, productPath(*storeId, productId, QStringLiteral("/images") + productsSegment(imageId)),
      kProductsBothToasts);
}

// ---- Variant units and ingredients ------------------------------------------------------------

QCoro::Task<PaginationResponse<VariantUnit>> ProductsApi::searchVariantUnits(QPointer<QObject> context,
                                                                             Id productId, Id variantId, Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return emptyPage<VariantUnit>();
  auto page = co_await productsPageCall<VariantUnit>(
      context, variantPath(*storeId, productId, variantId, QStringLiteral("/units/search")), std::move(body));
  co_return page ? std::move(*page) : emptyPage<VariantUnit>();
}

QCoro::Task<std::optional<VariantUnit>> ProductsApi::createVariantUnit(QPointer<QObject> context, Id productId,
                                                                       Id variantId, Id unitConversionId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  ApiRequest<std::optional<VariantUnit>> request;
  request.post(variantPath(*storeId, productId, variantId, QStringLiteral("/units")));
  request.payload = Json{{"unit_conversion_id", unitConversionId.toJson()}};
  co_return co_await productsCreateCall<VariantUnit>(context, std::move(request), "unit", kProductsBothToasts);
}

QCoro::Task<bool> ProductsApi::deleteVariantUnit(QPointer<QObject> context, Id productId, Id variantId,
                                                 Id variantUnitId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return false;
  co_return co_await productsDeleteCall(
      context, variantPath(*storeId, productId, variantId, QStringLiteral("/units") + productsSegment(variantUnitId)),
      kProductsErrorOnly);
}

QCoro::Task<PaginationResponse<UnitConversionOption>> ProductsApi::searchUnitConversions(
    QPointer<QObject> context, QString keyword) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) throw ApiException(kNoStoreSelected);
  co_return productsRequired(co_await productsPageCall<UnitConversionOption>(
      context, productsPath(*storeId, QStringLiteral("/unit-conversions/search")),
      productsListBody(productsText(keyword), 20, "created_at", "DESC")));
}

QCoro::Task<PaginationResponse<VariantIngredient>> ProductsApi::searchVariantIngredients(QPointer<QObject> context,
                                                                                         Id productId, Id variantId,
                                                                                         Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return emptyPage<VariantIngredient>();
  auto page = co_await productsPageCall<VariantIngredient>(
      context, variantPath(*storeId, productId, variantId, QStringLiteral("/ingredients/search")), std::move(body));
  co_return page ? std::move(*page) : emptyPage<VariantIngredient>();
}

QCoro::Task<std::optional<VariantIngredient>> ProductsApi::createVariantIngredient(QPointer<QObject> context,
                                                                                   Id productId, Id variantId,
                                                                                   Id ingredientVariantId, Id unitId,
                                                                                   double quantity) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  Json body = Json::object();
  body["ingredient_variant_id"] = ingredientVariantId.toJson();
  body["quantity"] = quantity;
  if (!unitId.isNone()) body["unit_id"] = unitId.toJson();
  ApiRequest<std::optional<VariantIngredient>> request;
  request.post(variantPath(*storeId, productId, variantId, QStringLiteral("/ingredients")));
  request.payload = std::move(body);
  co_return co_await productsCreateCall<VariantIngredient>(context, std::move(request), "ingredient",
                                                           kProductsBothToasts);
}

QCoro::Task<bool> ProductsApi::deleteVariantIngredient(QPointer<QObject> context, Id productId, Id variantId,
                                                       Id ingredientId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return false;
  co_return co_await productsDeleteCall(
      context,
      variantPath(*storeId, productId, variantId, QStringLiteral("/ingredients") + productsSegment(ingredientId)),
      kProductsErrorOnly);
}

QCoro::Task<QList<Variant>> ProductsApi::searchSupplyVariantsForIngredients(QPointer<QObject> context,
                                                                            QString keyword) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return QList<Variant>();
  Json filters = Json::object();
  filters["status"] = "Active";
  Json body = productsListBody(productsText(keyword.trimmed()), 30, "product_name", "ASC", std::move(filters));
  co_return co_await productsLookupCall<Variant>(context, productsPath(*storeId, QStringLiteral("/ingredients/search")),
                                                 std::move(body));
}

QCoro::Task<PaginationResponse<VariantUnit>> ProductsApi::searchIngredientUnits(QPointer<QObject> context,
                                                                                Id ingredientVariantId, Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return emptyPage<VariantUnit>();
  auto page = co_await productsPageCall<VariantUnit>(
      context,
      productsPath(*storeId, QStringLiteral("/ingredients") + productsSegment(ingredientVariantId) +
                                 QStringLiteral("/units/search")),
      std::move(body));
  co_return page ? std::move(*page) : emptyPage<VariantUnit>();
}

// ---- Marketplace listing ----------------------------------------------------------------------

QCoro::Task<OrvelHobbyListResult> ProductsApi::listOrvelHobbies(QPointer<QObject> context) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return OrvelHobbyListResult();
  ApiRequest<OrvelHobbyListResult> request;
  request.get(productsPath(*storeId, QStringLiteral("/orvel-hobbies")));
  request.toastOptions = kProductsSilent;
  request.onSuccess = [](const ApiResponse& response) {
    OrvelHobbyListResult result;
    if (!response.data.is_object()) return result;
    const Json* linked = fieldValue(response.data, "linked");
    result.linked = linked && linked->is_boolean() && linked->get<bool>();
    for (const Json* hobby : listObjectElements(response.data, "hobbies")) {
      result.hobbies.append(OrvelHobby::fromJson(*hobby));
    }
    return result;
  };
  auto result = co_await runProductsRequest(std::move(request), context);
  co_return result.value_or(OrvelHobbyListResult());
}

QCoro::Task<std::optional<Product>> ProductsApi::patchProductOrvelListing(QPointer<QObject> context, Id productId,
                                                                          OrvelListingPatch patch) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  Json body = Json::object();
  if (patch.listInOrvel) body["list_in_orvel"] = *patch.listInOrvel;
  if (patch.hobbyKey) body["orvel_hobby_key"] = productsText(*patch.hobbyKey);
  if (patch.condition) body["orvel_condition"] = productsText(*patch.condition);
  ApiRequest<std::optional<Product>> request;
  request.patch(productPath(*storeId, productId, QStringLiteral("/orvel-listing")));
  request.payload = std::move(body);
  co_return co_await productsObjectCall<Product>(context, std::move(request), "product", kProductsErrorOnly);
}

// ---- Lookups ----------------------------------------------------------------------------------

QCoro::Task<QList<ProductCategoryOption>> ProductsApi::getCategories(QPointer<QObject> context) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return QList<ProductCategoryOption>();
  ApiRequest<QList<ProductCategoryOption>> request;
  request.get(productsPath(*storeId, QStringLiteral("/categories")));
  request.toastOptions = kProductsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return productsListOf<ProductCategoryOption>(response.data, "categories");
  };
  auto result = co_await runProductsRequest(std::move(request), context);
  co_return result.value_or(QList<ProductCategoryOption>());
}

QCoro::Task<QList<ProductBrandOption>> ProductsApi::getBrands(QPointer<QObject> context) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return QList<ProductBrandOption>();
  ApiRequest<QList<ProductBrandOption>> request;
  request.post(productsPath(*storeId, QStringLiteral("/brands/by-store")));
  request.payload = Json::object();
  request.toastOptions = kProductsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return productsListOf<ProductBrandOption>(response.data, "brands");
  };
  auto result = co_await runProductsRequest(std::move(request), context);
  co_return result.value_or(QList<ProductBrandOption>());
}

QCoro::Task<QList<ProductCategoryOption>> ProductsApi::searchCategoriesLookup(QPointer<QObject> context,
                                                                              QString keyword) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return QList<ProductCategoryOption>();
  co_return co_await productsLookupCall<ProductCategoryOption>(
      context, productsPath(*storeId, QStringLiteral("/categories/search")), lookupBody(keyword));
}

QCoro::Task<QList<ProductBrandOption>> ProductsApi::searchBrandsLookup(QPointer<QObject> context, QString keyword) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return QList<ProductBrandOption>();
  co_return co_await productsLookupCall<ProductBrandOption>(
      context, productsPath(*storeId, QStringLiteral("/brands/search")), lookupBody(keyword));
}

QCoro::Task<QList<UnitOption>> ProductsApi::searchUnitsLookup(QPointer<QObject> context, QString keyword) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return QList<UnitOption>();
  co_return co_await productsLookupCall<UnitOption>(
      context, productsPath(*storeId, QStringLiteral("/units/search")), lookupBody(keyword));
}

QCoro::Task<QList<ProductVariantTypeOption>> ProductsApi::searchVariantTypesLookup(QPointer<QObject> context) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return QList<ProductVariantTypeOption>();
  co_return co_await productsLookupCall<ProductVariantTypeOption>(
      context, productsPath(*storeId, QStringLiteral("/variant-types/search")), lookupBody(QString()));
}

QCoro::Task<QList<ProductStockLocationOption>> ProductsApi::searchStockLocationsLookup(QPointer<QObject> context,
                                                                                       QString keyword) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return QList<ProductStockLocationOption>();
  co_return co_await productsLookupCall<ProductStockLocationOption>(
      context, productsPath(*storeId, QStringLiteral("/stock-locations/search")), lookupBody(keyword));
}

QCoro::Task<PaginationResponse<ProductStorageOption>> ProductsApi::searchStorages(QPointer<QObject> context) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return emptyPage<ProductStorageOption>();
  auto page = co_await productsPageCall<ProductStorageOption>(
      context, productsPath(*storeId, QStringLiteral("/storages/search")), lookupBody(QString()));
  co_return page ? std::move(*page) : emptyPage<ProductStorageOption>();
}

QCoro::Task<QList<ProductCategoryOption>> ProductsApi::searchStorageCategories(QPointer<QObject> context,
                                                                               QString keyword, int limit) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId || !productsSelectedStorageId()) co_return QList<ProductCategoryOption>();
  ApiRequest<QList<ProductCategoryOption>> request;
  request.post(productsPath(*storeId, QStringLiteral("/storage-categories/search")));
  request.payload = productsListBody(productsText(keyword), limit, "created_at", "DESC");
  request.toastOptions = kProductsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return storageCategoryOptions(productsPageItems<StorageCategory>(response.data));
  };
  auto result = co_await runProductsRequest(std::move(request), context);
  co_return result.value_or(QList<ProductCategoryOption>());
}

QCoro::Task<QList<ProductCategoryOption>> ProductsApi::searchCategoriesForStore(QPointer<QObject> context,
                                                                                QString keyword) {
  QList<ProductCategoryOption> own = co_await searchStorageCategories(context, keyword, 100);
  if (!own.isEmpty()) co_return own;
  if (!keyword.trimmed().isEmpty()) {
    if (!context) co_return QList<ProductCategoryOption>();
    // The store has categories of its own and none matches: say so rather than offer others.
    const QList<ProductCategoryOption> any = co_await searchStorageCategories(context, QString(), 1);
    if (!any.isEmpty()) co_return QList<ProductCategoryOption>();
  }
  if (!context) co_return QList<ProductCategoryOption>();
  co_return co_await searchCategoriesLookup(context, keyword);
}

QCoro::Task<bool> ProductsApi::linkCategoryToStoreStorage(QPointer<QObject> context, Id categoryId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId || !productsSelectedStorageId()) co_return false;
  std::optional<qint64> whole;
  if (categoryId.isInteger()) {
    const Json raw = categoryId.toJson();
    if (raw.is_number_integer() && !raw.is_number_unsigned()) whole = raw.get<std::int64_t>();
  }
  if (!whole) whole = integerParse(categoryId.toText());
  if (!whole) co_return false;
  ApiRequest<bool> request;
  request.post(productsPath(*storeId, QStringLiteral("/storage-categories")));
  request.payload = Json{{"category_id", static_cast<std::int64_t>(*whole)}};
  request.toastOptions = kProductsErrorOnly;
  request.onSuccess = [](const ApiResponse&) { return true; };
  auto result = co_await runProductsRequest(std::move(request), context);
  co_return result.value_or(false);
}

// ---- Quick adds -------------------------------------------------------------------------------

QCoro::Task<ProductCategoryOption> ProductsApi::createCategory(QPointer<QObject> context, Json body) {
  co_return co_await productsQuickAdd<ProductCategoryOption>(context, QStringLiteral("/setup/categories"), "category",
                                                             std::move(body));
}

QCoro::Task<ProductBrandOption> ProductsApi::createBrand(QPointer<QObject> context, Json body) {
  co_return co_await productsQuickAdd<ProductBrandOption>(context, QStringLiteral("/setup/brands"), "brand",
                                                          std::move(body));
}

QCoro::Task<UnitOption> ProductsApi::createUnit(QPointer<QObject> context, Json body) {
  co_return co_await productsQuickAdd<UnitOption>(context, QStringLiteral("/setup/units"), "unit",
                                                         std::move(body));
}

QCoro::Task<ProductVariantTypeOption> ProductsApi::createVariantType(QPointer<QObject> context, Json body) {
  co_return co_await productsQuickAdd<ProductVariantTypeOption>(context, QStringLiteral("/setup/variant-types"),
                                                                "variant_type", std::move(body));
}

QCoro::Task<ProductStockLocationOption> ProductsApi::createStockLocation(QPointer<QObject> context, Json body) {
  co_return co_await productsQuickAdd<ProductStockLocationOption>(context, QStringLiteral("/stock-locations"),
                                                                  "stock_location", std::move(body));
}

}  // namespace tavoro
