#include "screens/admin/supplies/supplies_api.h"

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "screens/admin/inventory/inventory_option_models.h"
#include "shared/helpers/unit_conversion_option_rules.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro::supplies {

// A create's successful answer without its record.
class SuppliesRecordMissing : public ApiException {
 public:
  SuppliesRecordMissing() : ApiException(SuppliesApi::kNoRecordReturned) {}
};

namespace {

const QString kSuppliesUnreadableReply = QStringLiteral("The supplies answer could not be read. Please try again.");

constexpr ToastOptions kSuppliesErrorOnly{true, false};
constexpr ToastOptions kSuppliesSilent{false, false};
constexpr ToastOptions kSuppliesBoth{true, true};

// The created record: an object with an id, else the call fails.
const Json& suppliesCreatedRecord(const Json* record) {
  if (!record || !record->is_object() || isAbsent(*record, "id")) throw SuppliesRecordMissing();
  return *record;
}

// Runs the request; a reply that does not decode, or a create's reply without its record, fails
// the call with its error toast instead of passing for an empty answer.
template <typename T>
QCoro::Task<std::optional<T>> runSuppliesRequest(ApiRequest<T> request, QPointer<QObject> context) {
  try {
    co_return co_await request.execute(context);
  } catch (const JsonTypeError& error) {
    Debug::dLog(QStringLiteral("SuppliesApi: unreadable reply — ") + error.message());
    if (context) request.showError(kSuppliesUnreadableReply);
    throw ApiException(kSuppliesUnreadableReply);
  } catch (const SuppliesRecordMissing& error) {
    if (context) request.showError(error.message());
    throw ApiException(error.message());
  }
}

// Results without an empty form: a 401 produced none, so the call fails.
template <typename T>
T suppliesRequired(std::optional<T> result) {
  if (!result) throw ApiException(api_messages::kSessionExpired);
  return std::move(*result);
}

// The path, or the call fails: for the calls that have no empty result.
QString suppliesPathOrThrow(const QString& path) {
  const std::optional<QString> full = SuppliesApi::_inventoryPath(path);
  if (!full) throw ApiException(SuppliesApi::kNoStoreSelected);
  return *full;
}

QString suppliesSegment(const QString& text) { return pathSegment(text); }

template <typename T>
QCoro::Task<PaginationResponse<T>> suppliesSearch(QPointer<QObject> context, QString path, Json body,
                                                  T (*read)(const Json&) = &T::fromJson) {
  ApiRequest<PaginationResponse<T>> request;
  request.post(suppliesPathOrThrow(path));
  request.payload = std::move(body);
  request.toastOptions = kSuppliesErrorOnly;
  request.onSuccess = [read](const ApiResponse& response) {
    if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The page is not an object"));
    return PaginationResponse<T>::fromJson(response.data, [read](const Json& item) { return read(item); });
  };
  co_return suppliesRequired(co_await runSuppliesRequest(std::move(request), context));
}

Json suppliesLookupBody(const QString& keyword) {
  return Json{{"keyword", keyword.toStdString()},
              {"page", 1},
              {"limit", 100},
              {"sort_by", "name"},
              {"order_by", "ASC"},
              {"filters", Json::object()}};
}

// A lookup page's items; empty on a 401 and without a store (no request then).
template <typename T>
QCoro::Task<QList<T>> suppliesLookup(QPointer<QObject> context, QString path, Json body) {
  const std::optional<QString> full = SuppliesApi::_inventoryPath(path);
  if (!full) co_return QList<T>();
  ApiRequest<QList<T>> request;
  request.post(*full);
  request.payload = std::move(body);
  request.toastOptions = kSuppliesErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    QList<T> items;
    for (const Json* element : listObjectElements(response.data, "data")) items.append(T::fromJson(*element));
    return items;
  };
  auto result = co_await runSuppliesRequest(std::move(request), context);
  co_return result.value_or(QList<T>());
}

// A set-up search's named list, map entries only; empty on a 401. An answer that is no object, or
// whose list is no list, does not decode (it is no empty list).
template <typename T>
QCoro::Task<QList<T>> suppliesSetupList(QPointer<QObject> context, QString path, std::string key) {
  ApiRequest<QList<T>> request;
  request.post(suppliesPathOrThrow(path));
  request.payload = Json::object();
  request.toastOptions = kSuppliesErrorOnly;
  request.onSuccess = [key](const ApiResponse& response) {
    if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The list answer is not an object"));
    requireListOrAbsent(response.data, key);
    QList<T> items;
    for (const Json* element : listObjectElements(response.data, key)) items.append(T::fromJson(*element));
    return items;
  };
  auto result = co_await runSuppliesRequest(std::move(request), context);
  co_return result.value_or(QList<T>());
}

// A created record from data[key], else from the data itself; it must have an id.
template <typename T>
QCoro::Task<T> suppliesCreate(QPointer<QObject> context, QString path, Json body, std::string key) {
  ApiRequest<T> request;
  request.post(suppliesPathOrThrow(path));
  request.payload = std::move(body);
  request.toastOptions = kSuppliesBoth;
  request.onSuccess = [key](const ApiResponse& response) {
    if (const Json* inner = objectIfMapValue(response.data, key)) return T::fromJson(suppliesCreatedRecord(inner));
    if (!response.data.is_null() && !response.data.is_object()) {
      throw JsonTypeError(QStringLiteral("The created record is not an object"));
    }
    return T::fromJson(suppliesCreatedRecord(&response.data));
  };
  co_return suppliesRequired(co_await runSuppliesRequest(std::move(request), context));
}

// data "unit" as a variant unit when it is a map; none on a 401 and without a store.
QCoro::Task<std::optional<VariantUnit>> suppliesUnitCall(QPointer<QObject> context, ApiRequest<std::optional<VariantUnit>> request,
                                                         ToastOptions toasts) {
  request.toastOptions = toasts;
  request.onSuccess = [](const ApiResponse& response) { return objectIfMap<VariantUnit>(response.data, "unit"); };
  auto result = co_await runSuppliesRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

}  // namespace

// ---- Options ------------------------------------------------------------------------------------

const QList<InventoryAvailabilityOption>& availabilityOptions() {
  static const QList<InventoryAvailabilityOption> options{
      {QStringLiteral("In Stock"), QStringLiteral("IN_STOCK"), QColor(0x4C, 0xAF, 0x50)},
      {QStringLiteral("Low Stock"), QStringLiteral("LOW_STOCK"), QColor(0xFF, 0xC1, 0x07)},
      {QStringLiteral("Out of Stock"), QStringLiteral("OUT_OF_STOCK"), QColor(0xF4, 0x43, 0x36)},
      {QStringLiteral("Pre-order"), QStringLiteral("PRE_ORDER"), QColor(0x21, 0x96, 0xF3)},
      {QStringLiteral("Back-order"), QStringLiteral("BACK_ORDER"), QColor(0x9C, 0x27, 0xB0)},
  };
  return options;
}

QString supplyUnitConversionLabel(const UnitConversionOption& option) { return unitConversionOptionLabel(option); }

// ---- Rules ----------------------------------------------------------------------------------------

std::optional<QString> SuppliesApi::_inventoryPath(const QString& path) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId || storeId->trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/admin/") + pathSegment(*storeId) + QStringLiteral("/supplies/") + path;
}

std::optional<qint64> SuppliesApi::_asVariantId(const QString& variantId) {
  const qsizetype point = variantId.indexOf(u'.');
  const std::optional<qint64> parsed = integerParse(point < 0 ? variantId : variantId.left(point));
  if (!parsed || *parsed <= 0) return std::nullopt;
  return parsed;
}

std::optional<Json> SuppliesApi::_variantMapOf(const Json& data) {
  if (!data.is_object()) return std::nullopt;
  for (const char* key : {"price", "availability", "total_quantity", "sku", "bar_code", "status"})
    if (data.contains(key)) return data;
  if (const Json* product = objectIfMapValue(data, "product")) return *product;
  return data;
}

PaginationResponse<VariantUnit> SuppliesApi::emptyUnitsPage() {
  PaginationResponse<VariantUnit> page;
  page.data = QList<VariantUnit>();
  page.total = 0;
  page.page = 1;
  page.lastPage = 1;
  page.limit = 10;
  page.hasNextPage = false;
  page.hasPreviousPage = false;
  return page;
}

// ---- Catalogue rows ----------------------------------------------------------------------------

QCoro::Task<PaginationResponse<Variant>> SuppliesApi::searchProducts(QPointer<QObject> context, Json body) {
  co_return co_await suppliesSearch<Variant>(context, QStringLiteral("products/search"), std::move(body));
}

QCoro::Task<bool> SuppliesApi::createSupply(QPointer<QObject> context, QString name, QString description, Id categoryId,
                                            Id brandId, Id unitId) {
  const std::optional<QString> path = _inventoryPath(QStringLiteral("products"));
  if (!path) co_return false;
  Json body = Json::object();
  body["name"] = name.trimmed().toStdString();
  if (!description.trimmed().isEmpty()) body["description"] = description.trimmed().toStdString();
  if (!categoryId.isNone()) body["category_id"] = categoryId.toJson();
  if (!brandId.isNone()) body["brand_id"] = brandId.toJson();
  if (!unitId.isNone()) body["unit_id"] = unitId.toJson();
  ApiRequest<bool> request;
  request.post(*path);
  request.payload = std::move(body);
  request.toastOptions = kSuppliesBoth;
  request.onSuccess = [](const ApiResponse&) { return true; };
  auto result = co_await runSuppliesRequest(std::move(request), context);
  co_return result.value_or(false);
}

QCoro::Task<std::optional<Variant>> SuppliesApi::getProductVariantById(QPointer<QObject> context, QString variantId) {
  const std::optional<qint64> number = _asVariantId(variantId);
  if (!number) co_return std::nullopt;
  const std::optional<QString> path = _inventoryPath(QStringLiteral("products/") + QString::number(*number));
  if (!path) co_return std::nullopt;
  using Result = std::optional<Variant>;
  ApiRequest<Result> request;
  request.get(*path);
  request.toastOptions = kSuppliesSilent;
  // A variant the server does not have is not there, and an ended session (told by the session
  // expiry) has none; any other failure fails the read.
  request.onError = [](const ApiResponse& response) -> Result {
    if (response.statusCode == 404 || response.statusCode == 401) return std::nullopt;
    throw ApiException(response.message);
  };
  request.onSuccess = [](const ApiResponse& response) -> Result {
    const std::optional<Json> map = _variantMapOf(response.data);
    if (!map) return std::nullopt;
    return Variant::fromJson(*map);
  };
  // Silent: the caller shows the failure in its own place, a reply that does not decode among
  // them.
  auto result = co_await runSuppliesRequest(std::move(request), context);
  if (result && *result) co_return **result;
  co_return std::nullopt;
}

QCoro::Task<std::optional<Variant>> SuppliesApi::patchVariant(QPointer<QObject> context, QString variantId, Json body) {
  const std::optional<SuppliesVariantSave> saved = co_await patchVariantSaved(context, variantId, std::move(body));
  co_return saved ? saved->variant : std::nullopt;
}

QCoro::Task<std::optional<SuppliesVariantSave>> SuppliesApi::patchVariantSaved(QPointer<QObject> context,
                                                                              QString variantId, Json body) {
  const std::optional<QString> path = _inventoryPath(QStringLiteral("products/") + suppliesSegment(variantId));
  if (!path) co_return std::nullopt;
  ApiRequest<SuppliesVariantSave> request;
  request.patch(*path);
  request.payload = std::move(body);
  request.toastOptions = kSuppliesErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return SuppliesVariantSave{objectIfMap<Variant>(response.data, "variant")};
  };
  co_return co_await runSuppliesRequest(std::move(request), context);
}

QCoro::Task<ProductImage> SuppliesApi::uploadVariantImage(QPointer<QObject> context, QString variantId, QByteArray bytes,
                                                          QString fileName) {
  ApiRequest<ProductImage> request;
  request.uploadWithBytes(suppliesPathOrThrow(QStringLiteral("products/") + suppliesSegment(variantId) + QStringLiteral("/images")));
  request.fileBytes(bytes, fileName, QStringLiteral("image"));
  request.payload = Json{{"is_thumbnail", "true"}};
  request.toastOptions = kSuppliesBoth;
  request.onSuccess = [](const ApiResponse& response) {
    const Json* image = objectIfMapValue(response.data, "image");
    if (!image) throw JsonTypeError(QStringLiteral("The upload's answer holds no image"));
    return ProductImage::fromJson(*image);
  };
  co_return suppliesRequired(co_await runSuppliesRequest(std::move(request), context));
}

// ---- One variant's lists and units ----------------------------------------------------------------

namespace {

// "products/<number>/<tail>"; none for an id without a number.
std::optional<QString> suppliesNumberedTail(const QString& variantId, const char* tail) {
  const std::optional<qint64> number = SuppliesApi::_asVariantId(variantId);
  if (!number) return std::nullopt;
  return QStringLiteral("products/") + QString::number(*number) + QLatin1String(tail);
}

template <typename T>
PaginationResponse<T> suppliesEmptyPage() {
  PaginationResponse<T> page;
  page.data = QList<T>();
  return page;
}

}  // namespace

// An id without a variant number has no rows to show: an empty page, without a request.
QCoro::Task<PaginationResponse<ProductStockEntry>> SuppliesApi::searchVariantStocks(QPointer<QObject> context,
                                                                                    QString variantId, Json body) {
  const std::optional<QString> tail = suppliesNumberedTail(variantId, "/stocks");
  if (!tail) co_return suppliesEmptyPage<ProductStockEntry>();
  co_return co_await suppliesSearch<ProductStockEntry>(context, *tail, std::move(body));
}

QCoro::Task<PaginationResponse<InventoryMovementListItem>> SuppliesApi::searchVariantMovements(
    QPointer<QObject> context, QString variantId, Json body) {
  const std::optional<QString> tail = suppliesNumberedTail(variantId, "/movements");
  if (!tail) co_return suppliesEmptyPage<InventoryMovementListItem>();
  co_return co_await suppliesSearch<InventoryMovementListItem>(context, *tail, std::move(body));
}

QCoro::Task<PaginationResponse<VariantUnit>> SuppliesApi::searchVariantUnits(QPointer<QObject> context,
                                                                             QString variantId, Json body) {
  const std::optional<QString> path =
      _inventoryPath(QStringLiteral("products/") + suppliesSegment(variantId) + QStringLiteral("/units/search"));
  if (!path) co_return emptyUnitsPage();
  ApiRequest<PaginationResponse<VariantUnit>> request;
  request.post(*path);
  request.payload = std::move(body);
  request.toastOptions = kSuppliesErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The page is not an object"));
    return PaginationResponse<VariantUnit>::fromJson(response.data,
                                                     [](const Json& item) { return VariantUnit::fromJson(item); });
  };
  auto page = co_await runSuppliesRequest(std::move(request), context);
  co_return page ? std::move(*page) : emptyUnitsPage();
}

QCoro::Task<std::optional<VariantUnit>> SuppliesApi::createVariantUnit(QPointer<QObject> context, QString variantId,
                                                                       Id unitConversionId) {
  const std::optional<QString> path =
      _inventoryPath(QStringLiteral("products/") + suppliesSegment(variantId) + QStringLiteral("/units"));
  if (!path) co_return std::nullopt;
  ApiRequest<std::optional<VariantUnit>> request;
  request.post(*path);
  request.payload = Json{{"unit_conversion_id", unitConversionId.toJson()}};
  request.toastOptions = kSuppliesBoth;
  request.onSuccess = [](const ApiResponse& response) -> std::optional<VariantUnit> {
    const Json* unit = response.data.is_object() ? fieldValue(response.data, "unit") : nullptr;
    return VariantUnit::fromJson(suppliesCreatedRecord(unit));
  };
  auto result = co_await runSuppliesRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

QCoro::Task<bool> SuppliesApi::deleteVariantUnit(QPointer<QObject> context, QString variantId, Id unitId) {
  const std::optional<QString> path = _inventoryPath(QStringLiteral("products/") + suppliesSegment(variantId) +
                                                     QStringLiteral("/units/") + suppliesSegment(unitId.toText()));
  if (!path) co_return false;
  ApiRequest<bool> request;
  request.del(*path);
  request.toastOptions = kSuppliesErrorOnly;
  request.onSuccess = [](const ApiResponse&) { return true; };
  auto result = co_await runSuppliesRequest(std::move(request), context);
  co_return result.value_or(false);
}

QCoro::Task<std::optional<VariantUnit>> SuppliesApi::setDefaultVariantUnit(QPointer<QObject> context, QString variantId,
                                                                           Id unitId) {
  const std::optional<QString> path =
      _inventoryPath(QStringLiteral("products/") + suppliesSegment(variantId) + QStringLiteral("/units/") +
                     suppliesSegment(unitId.toText()) + QStringLiteral("/default"));
  if (!path) co_return std::nullopt;
  ApiRequest<std::optional<VariantUnit>> request;
  request.patch(*path);
  co_return co_await suppliesUnitCall(context, std::move(request), kSuppliesErrorOnly);
}

// ---- Set-up data ----------------------------------------------------------------------------------

QCoro::Task<QList<InventoryBrandOption>> SuppliesApi::getBrands(QPointer<QObject> context) {
  co_return co_await suppliesSetupList<InventoryBrandOption>(context, QStringLiteral("brands/search"), "brands");
}

QCoro::Task<QList<InventoryCategoryOption>> SuppliesApi::getCategories(QPointer<QObject> context) {
  co_return co_await suppliesSetupList<InventoryCategoryOption>(context, QStringLiteral("categories/search"),
                                                                "categories");
}

QCoro::Task<QList<InventoryBrandOption>> SuppliesApi::lookupBrands(QPointer<QObject> context, QString keyword) {
  co_return co_await suppliesLookup<InventoryBrandOption>(context, QStringLiteral("brands/lookup"),
                                                          suppliesLookupBody(keyword));
}

QCoro::Task<QList<InventoryCategoryOption>> SuppliesApi::lookupCategories(QPointer<QObject> context) {
  co_return co_await suppliesLookup<InventoryCategoryOption>(context, QStringLiteral("categories/lookup"),
                                                             suppliesLookupBody(QStringLiteral("Ingredients")));
}

QCoro::Task<QList<UnitOption>> SuppliesApi::searchUnits(QPointer<QObject> context, QString keyword) {
  co_return co_await suppliesLookup<UnitOption>(context, QStringLiteral("units/search"), suppliesLookupBody(keyword));
}

QCoro::Task<PaginationResponse<UnitConversionOption>> SuppliesApi::searchUnitConversions(QPointer<QObject> context,
                                                                                              QString keyword) {
  Json body{{"keyword", keyword.toStdString()}, {"page", 1},          {"limit", 20},
            {"sort_by", "created_at"},          {"order_by", "DESC"}, {"filters", Json::object()}};
  co_return co_await suppliesSearch<UnitConversionOption>(context, QStringLiteral("unit-conversions/search"),
                                                          std::move(body), &UnitConversionOption::fromJsonLenient);
}

QCoro::Task<InventoryBrandOption> SuppliesApi::createBrand(QPointer<QObject> context, Json body) {
  co_return co_await suppliesCreate<InventoryBrandOption>(context, QStringLiteral("setup/brands"), std::move(body), "brand");
}

QCoro::Task<InventoryCategoryOption> SuppliesApi::createCategory(QPointer<QObject> context, Json body) {
  co_return co_await suppliesCreate<InventoryCategoryOption>(context, QStringLiteral("setup/categories"), std::move(body),
                                                             "category");
}

QCoro::Task<UnitOption> SuppliesApi::createUnit(QPointer<QObject> context, Json body) {
  co_return co_await suppliesCreate<UnitOption>(context, QStringLiteral("setup/units"), std::move(body), "unit");
}

QCoro::Task<bool> SuppliesApi::linkCategoryToStoreStorage(QPointer<QObject> context, Id categoryId) {
  const Json raw = categoryId.toJson();
  std::optional<qint64> id;
  if (raw.is_number_integer()) id = raw.get<std::int64_t>();
  else if (!categoryId.isNone()) id = integerParse(categoryId.toText());
  if (!id) co_return false;
  ApiRequest<bool> request;
  request.post(suppliesPathOrThrow(QStringLiteral("storage-categories")));
  request.payload = Json{{"category_id", *id}};
  request.toastOptions = kSuppliesErrorOnly;
  request.onSuccess = [](const ApiResponse&) { return true; };
  auto result = co_await runSuppliesRequest(std::move(request), context);
  co_return result.value_or(false);
}

}  // namespace tavoro::supplies
