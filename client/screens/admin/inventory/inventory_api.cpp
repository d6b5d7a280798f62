#include "screens/admin/inventory/inventory_api.h"

#include <cmath>
#include <limits>

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

// A create's successful answer without its record.
class InventoryRecordMissing : public ApiException {
 public:
  InventoryRecordMissing() : ApiException(InventoryApi::kNoRecordReturned) {}
};

namespace {

const QString kInventoryUnreadableReply =
    QStringLiteral("The inventory answer could not be read. Please try again.");

constexpr ToastOptions kInventoryErrorOnly{true, false};
constexpr ToastOptions kInventorySilent{false, false};
constexpr ToastOptions kInventoryBoth{true, true};

// Runs the request; a reply that does not decode, or a create's reply without its record, fails
// the call with an error (toasted when the request toasts errors and its screen still exists)
// instead of giving an empty result.
template <typename T>
QCoro::Task<std::optional<T>> runInventoryRequest(ApiRequest<T> request, QPointer<QObject> context) {
  try {
    co_return co_await request.execute(context);
  } catch (const JsonTypeError& error) {
    Debug::dLog(QStringLiteral("InventoryApi: unreadable reply — ") + error.message());
    if (context) request.showError(kInventoryUnreadableReply);
    throw ApiException(kInventoryUnreadableReply);
  } catch (const InventoryRecordMissing& error) {
    if (context) request.showError(error.message());
    throw ApiException(error.message());
  }
}

// The created record: an object with an id, else the call fails (toasted by the run above).
const Json& inventoryCreatedRecord(const Json* record) {
  if (!record || !record->is_object() || isAbsent(*record, "id")) throw InventoryRecordMissing();
  return *record;
}

// data "unit" of a create as a variant unit.
std::optional<VariantUnit> inventoryCreatedVariantUnitOf(const ApiResponse& response) {
  const Json* unit = response.data.is_object() ? fieldValue(response.data, "unit") : nullptr;
  return VariantUnit::fromJson(inventoryCreatedRecord(unit));
}

// Calls whose result has no empty form end without one only after a 401.
template <typename T>
T inventoryResultOrExpired(std::optional<T> result) {
  if (!result) throw ApiException(api_messages::kSessionExpired);
  return std::move(*result);
}

template <typename T>
std::function<PaginationResponse<T>(const ApiResponse&)> inventoryPageReader() {
  return [](const ApiResponse& response) {
    if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The page is not an object"));
    return PaginationResponse<T>::fromJson(response.data, [](const Json& item) { return T::fromJson(item); });
  };
}

// The "unit" object of the data as a variant unit, else none.
std::optional<VariantUnit> inventoryVariantUnitOf(const ApiResponse& response) {
  return objectIfMap<VariantUnit>(response.data, "unit");
}

// data[key] when data is an object holding it, else data itself.
const Json& inventoryRecordOf(const Json& data, std::string_view key) {
  if (data.is_object()) {
    if (const Json* inner = fieldValue(data, key)) return *inner;
  }
  return data;
}

template <typename T>
std::optional<T> inventoryObjectAs(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  return T::fromJson(value);
}

template <typename T>
QList<T> inventoryOptionList(const Json& data, std::string_view key) {
  QList<T> options;
  for (const Json* element : listObjectElements(data, key)) options.append(T::fromJson(*element));
  return options;
}

QString inventoryIdSegment(const Id& id) { return pathSegment(id.toText()); }

QString inventoryVariantTail(qint64 variantId, const QString& rest = QString()) {
  return QStringLiteral("products/") + QString::number(variantId) + rest;
}

QString inventoryRawVariantTail(const Id& variantId, const QString& rest = QString()) {
  return QStringLiteral("products/") + inventoryIdSegment(variantId) + rest;
}

template <typename T>
QCoro::Task<PaginationResponse<T>> inventorySearchAt(QPointer<QObject> context, QString path, Json body) {
  ApiRequest<PaginationResponse<T>> request;
  request.post(path);
  request.payload = std::move(body);
  request.toastOptions = kInventoryErrorOnly;
  request.onSuccess = inventoryPageReader<T>();
  co_return inventoryResultOrExpired(co_await runInventoryRequest(std::move(request), context));
}

}  // namespace

// ---- Rules ------------------------------------------------------------------------------------

QString InventoryApi::_inventoryPath(const QString& storeId, const QString& tail) {
  return QStringLiteral("/admin/") + pathSegment(storeId) + QStringLiteral("/inventory/") + tail;
}

std::optional<qint64> InventoryApi::_asVariantId(const Id& value) {
  if (value.isNone()) return std::nullopt;
  const Json raw = value.toJson();
  if (raw.is_number_integer()) {
    if (raw.is_number_unsigned()) {
      const auto unsignedValue = raw.get<std::uint64_t>();
      if (unsignedValue > std::uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
      return qint64(unsignedValue);
    }
    return raw.get<std::int64_t>();
  }
  if (raw.is_number_float()) return truncateToInteger(raw.get<double>());
  const QString text = value.toText();
  const qsizetype point = text.indexOf(u'.');
  const auto parsed = integerParse(point < 0 ? text : text.left(point));
  if (!parsed || *parsed <= 0) return std::nullopt;
  return parsed;
}

std::optional<Json> InventoryApi::_variantFromResponseResult(const Json& result) {
  if (!result.is_object()) return std::nullopt;
  for (const char* key : {"price", "availability", "total_quantity", "sku", "bar_code", "status"}) {
    if (result.contains(key)) return result;
  }
  if (const Json* product = objectIfMapValue(result, "product")) return *product;
  return result;
}

qint64 InventoryApi::_createdCount(const Json& data, qint64 sent) {
  const Json* created = fieldValue(data, "created");
  if (!created) return sent;
  if (created->is_number_float()) return truncateToInteger(created->get<double>()).value_or(sent);
  // An integer, or a text holding one.
  return integerParse(textForm(*created)).value_or(sent);
}

// ---- Paged searches ---------------------------------------------------------------------------

namespace {

template <typename T>
QCoro::Task<PaginationResponse<T>> inventorySearch(std::optional<QString> storeId, QPointer<QObject> context,
                                                   QString tail, Json body) {
  if (!storeId) throw ApiException(InventoryApi::kNoStoreSelected);
  co_return co_await inventorySearchAt<T>(context, InventoryApi::_inventoryPath(*storeId, tail), std::move(body));
}

// The variant searches send nothing for an id that normalises to none.
template <typename T>
QCoro::Task<PaginationResponse<T>> inventoryVariantSearch(std::optional<QString> storeId,
                                                          QPointer<QObject> context, Id variantId,
                                                          QString rest, Json body) {
  if (!storeId) throw ApiException(InventoryApi::kNoStoreSelected);
  const auto id = InventoryApi::_asVariantId(variantId);
  if (!id) co_return InventoryApi::emptyPage<T>();
  co_return co_await inventorySearchAt<T>(
      context, InventoryApi::_inventoryPath(*storeId, inventoryVariantTail(*id, rest)), std::move(body));
}

}  // namespace

QCoro::Task<PaginationResponse<Variant>> InventoryApi::searchProducts(QPointer<QObject> context, Json body) {
  return inventorySearch<Variant>(StoreBootstrapApi::_storeId(), context, QStringLiteral("products/search"), std::move(body));
}

QCoro::Task<PaginationResponse<FastMovingItem>> InventoryApi::searchFastMoving(QPointer<QObject> context,
                                                                               Json body) {
  return inventorySearch<FastMovingItem>(StoreBootstrapApi::_storeId(), context, QStringLiteral("fast-moving/search"),
                                         std::move(body));
}

QCoro::Task<PaginationResponse<VarianceItem>> InventoryApi::searchVariance(QPointer<QObject> context,
                                                                           Json body) {
  return inventorySearch<VarianceItem>(StoreBootstrapApi::_storeId(), context, QStringLiteral("stock-count/variance/search"),
                                       std::move(body));
}

QCoro::Task<PaginationResponse<InventoryMovementListItem>> InventoryApi::searchMovements(
    QPointer<QObject> context, Json body) {
  return inventorySearch<InventoryMovementListItem>(StoreBootstrapApi::_storeId(), context, QStringLiteral("movements/search"),
                                                    std::move(body));
}

QCoro::Task<PaginationResponse<TransferListItem>> InventoryApi::searchTransfers(QPointer<QObject> context,
                                                                                Json body) {
  return inventorySearch<TransferListItem>(StoreBootstrapApi::_storeId(), context, QStringLiteral("transfers/search"),
                                           std::move(body));
}

QCoro::Task<PaginationResponse<StockCountListItem>> InventoryApi::searchStockCounts(QPointer<QObject> context,
                                                                                    Json body) {
  return inventorySearch<StockCountListItem>(StoreBootstrapApi::_storeId(), context, QStringLiteral("stock-count/search"),
                                             std::move(body));
}

QCoro::Task<PaginationResponse<GoodsReceiptListItem>> InventoryApi::searchGoodsReceipts(
    QPointer<QObject> context, Json body) {
  return inventorySearch<GoodsReceiptListItem>(StoreBootstrapApi::_storeId(), context, QStringLiteral("goods-receipts/search"),
                                               std::move(body));
}

QCoro::Task<PaginationResponse<InventoryMovementListItem>> InventoryApi::searchVariantMovements(
    QPointer<QObject> context, Id variantId, Json body) {
  return inventoryVariantSearch<InventoryMovementListItem>(StoreBootstrapApi::_storeId(), context, std::move(variantId),
                                                           QStringLiteral("/movements"), std::move(body));
}

QCoro::Task<PaginationResponse<StockSerialNumberEntry>> InventoryApi::searchVariantSerialNumbers(
    QPointer<QObject> context, Id variantId, Json body) {
  return inventoryVariantSearch<StockSerialNumberEntry>(StoreBootstrapApi::_storeId(), context, std::move(variantId),
                                                        QStringLiteral("/serial-numbers"), std::move(body));
}

QCoro::Task<PaginationResponse<ProductStockEntry>> InventoryApi::searchVariantStocks(QPointer<QObject> context,
                                                                                     Id variantId, Json body) {
  return inventoryVariantSearch<ProductStockEntry>(StoreBootstrapApi::_storeId(), context, std::move(variantId),
                                                   QStringLiteral("/stocks"), std::move(body));
}

// ---- Record reads -----------------------------------------------------------------------------

QCoro::Task<std::optional<Variant>> InventoryApi::getProductVariantById(QPointer<QObject> context,
                                                                         Id variantId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  const auto id = _asVariantId(variantId);
  if (!storeId || !id) co_return std::nullopt;
  using Result = std::optional<Variant>;
  ApiRequest<Result> request;
  request.get(_inventoryPath(*storeId, inventoryVariantTail(*id)));
  request.toastOptions = kInventorySilent;
  // A variant the server does not have is not there, and an ended session (told by the session
  // expiry) has none; any other failure fails the read.
  request.onError = [](const ApiResponse& response) -> Result {
    if (response.statusCode == 404 || response.statusCode == 401) return std::nullopt;
    throw ApiException(response.message);
  };
  request.onSuccess = [](const ApiResponse& response) -> Result {
    const auto variant = _variantFromResponseResult(response.data);
    if (!variant) return std::nullopt;
    return Variant::fromJson(*variant);
  };
  // Silent: the caller shows the failure in its own place, a reply that does not decode among
  // them.
  auto result = co_await runInventoryRequest(std::move(request), context);
  if (result && *result) co_return **result;
  co_return std::nullopt;
}

namespace {

template <typename T>
QCoro::Task<std::optional<T>> inventoryRead(std::optional<QString> storeId, QPointer<QObject> context,
                                            QString tail, const char* unwrapKey, ToastOptions toasts) {
  if (!storeId) co_return std::nullopt;
  using Result = std::optional<T>;
  ApiRequest<Result> request;
  request.get(InventoryApi::_inventoryPath(*storeId, tail));
  request.toastOptions = toasts;
  const std::string key = unwrapKey ? unwrapKey : "";
  request.onSuccess = [key](const ApiResponse& response) -> Result {
    const Json& record = key.empty() ? response.data : inventoryRecordOf(response.data, key);
    return inventoryObjectAs<T>(record);
  };
  auto result = co_await runInventoryRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

}  // namespace

QCoro::Task<std::optional<GoodsReceiptDetail>> InventoryApi::getGoodsReceiptById(QPointer<QObject> context,
                                                                                 Id receiptId) {
  return inventoryRead<GoodsReceiptDetail>(StoreBootstrapApi::_storeId(), context,
                                           QStringLiteral("goods-receipts/") + inventoryIdSegment(receiptId),
                                           nullptr, kInventoryErrorOnly);
}

QCoro::Task<std::optional<InventoryMovementDetail>> InventoryApi::getMovementById(QPointer<QObject> context,
                                                                                  Id movementId) {
  return inventoryRead<InventoryMovementDetail>(
      StoreBootstrapApi::_storeId(), context, QStringLiteral("movements/") + inventoryIdSegment(movementId), "movement",
      kInventoryErrorOnly);
}

QCoro::Task<std::optional<StockCountDetail>> InventoryApi::getStockCountById(QPointer<QObject> context,
                                                                             Id stockCountId) {
  return inventoryRead<StockCountDetail>(StoreBootstrapApi::_storeId(), context,
                                         QStringLiteral("stock-count/") + inventoryIdSegment(stockCountId),
                                         nullptr, kInventoryErrorOnly);
}

QCoro::Task<std::optional<TransferDetail>> InventoryApi::getTransferById(QPointer<QObject> context,
                                                                         Id transferId) {
  return inventoryRead<TransferDetail>(StoreBootstrapApi::_storeId(), context,
                                       QStringLiteral("transfers/") + inventoryIdSegment(transferId), "transfer",
                                       kInventoryErrorOnly);
}

QCoro::Task<std::optional<MovementReferenceDocument>> InventoryApi::getMovementReferenceDocument(
    QPointer<QObject> context, Id movementId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  using Result = std::optional<MovementReferenceDocument>;
  ApiRequest<Result> request;
  request.get(_inventoryPath(*storeId, QStringLiteral("movements/") + inventoryIdSegment(movementId) +
                                           QStringLiteral("/reference")));
  request.toastOptions = kInventorySilent;
  request.onSuccess = [](const ApiResponse& response) -> Result {
    return objectIfMap<MovementReferenceDocument>(response.data, "reference_document");
  };
  auto result = co_await runInventoryRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

// ---- Lookups ----------------------------------------------------------------------------------

namespace {

template <typename T>
QCoro::Task<QList<T>> inventoryOptionsLookup(std::optional<QString> storeId, QPointer<QObject> context,
                                             QString tail, const char* listKey) {
  if (!storeId) co_return QList<T>();
  ApiRequest<QList<T>> request;
  request.post(InventoryApi::_inventoryPath(*storeId, tail));
  request.payload = Json::object();
  request.toastOptions = kInventoryErrorOnly;
  const std::string key = listKey;
  request.onSuccess = [key](const ApiResponse& response) { return inventoryOptionList<T>(response.data, key); };
  auto result = co_await runInventoryRequest(std::move(request), context);
  co_return result.value_or(QList<T>());
}

}  // namespace

QCoro::Task<QList<InventoryCategoryOption>> InventoryApi::getCategories(QPointer<QObject> context) {
  return inventoryOptionsLookup<InventoryCategoryOption>(StoreBootstrapApi::_storeId(), context, QStringLiteral("categories/search"),
                                                         "categories");
}

QCoro::Task<QList<InventoryBrandOption>> InventoryApi::getBrands(QPointer<QObject> context) {
  return inventoryOptionsLookup<InventoryBrandOption>(StoreBootstrapApi::_storeId(), context, QStringLiteral("brands/search"),
                                                      "brands");
}

QCoro::Task<QList<InventoryUnitOption>> InventoryApi::searchUnits(QPointer<QObject> context) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return QList<InventoryUnitOption>();
  ApiRequest<PaginationResponse<InventoryUnitOption>> request;
  request.post(_inventoryPath(*storeId, QStringLiteral("units/search")));
  request.payload = Json{{"keyword", ""}, {"page", 1},          {"limit", 100},
                         {"sort_by", "name"}, {"order_by", "ASC"}, {"filters", Json::object()}};
  request.toastOptions = kInventoryErrorOnly;
  request.onSuccess = inventoryPageReader<InventoryUnitOption>();
  auto page = co_await runInventoryRequest(std::move(request), context);
  if (!page || !page->data) co_return QList<InventoryUnitOption>();
  co_return *page->data;
}

// ---- Variant writes and units -----------------------------------------------------------------

QCoro::Task<std::optional<Variant>> InventoryApi::patchVariant(QPointer<QObject> context, Id variantId,
                                                               Json changes) {
  const auto storeId = StoreBootstrapApi::_storeId();
  const auto id = _asVariantId(variantId);
  if (!storeId || !id) co_return std::nullopt;
  using Result = std::optional<Variant>;
  ApiRequest<Result> request;
  request.patch(_inventoryPath(*storeId, inventoryVariantTail(*id)));
  request.payload = std::move(changes);
  request.toastOptions = kInventoryErrorOnly;
  request.onSuccess = [](const ApiResponse& response) -> Result {
    if (const Json* variant = objectIfMapValue(response.data, "variant")) return Variant::fromJson(*variant);
    if (auto unwrapped = _variantFromResponseResult(response.data)) return Variant::fromJson(*unwrapped);
    return std::nullopt;
  };
  auto result = co_await runInventoryRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

QCoro::Task<ProductImage> InventoryApi::uploadVariantImage(QPointer<QObject> context, Id variantId,
                                                           QByteArray fileBytes, QString fileName) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) throw ApiException(kNoStoreSelected);
  ApiRequest<ProductImage> request;
  request.uploadWithBytes(_inventoryPath(*storeId, inventoryRawVariantTail(variantId, QStringLiteral("/images"))));
  request.fileBytes(fileBytes, fileName, QStringLiteral("image"));
  request.payload = Json{{"is_thumbnail", "true"}};
  request.toastOptions = kInventoryBoth;
  request.onSuccess = [](const ApiResponse& response) {
    const Json* image = objectIfMapValue(response.data, "image");
    if (!image) throw JsonTypeError(QStringLiteral("The upload reply has no image"));
    return ProductImage::fromJson(*image);
  };
  co_return inventoryResultOrExpired(co_await runInventoryRequest(std::move(request), context));
}

QCoro::Task<PaginationResponse<VariantUnit>> InventoryApi::searchVariantUnits(QPointer<QObject> context,
                                                                              Id variantId, Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return emptyPage<VariantUnit>();
  ApiRequest<PaginationResponse<VariantUnit>> request;
  request.post(_inventoryPath(*storeId, inventoryRawVariantTail(variantId, QStringLiteral("/units/search"))));
  request.payload = std::move(body);
  request.toastOptions = kInventoryErrorOnly;
  request.onSuccess = inventoryPageReader<VariantUnit>();
  auto page = co_await runInventoryRequest(std::move(request), context);
  co_return page ? *page : emptyPage<VariantUnit>();
}

QCoro::Task<std::optional<VariantUnit>> InventoryApi::createVariantUnit(QPointer<QObject> context,
                                                                        Id variantId, Id unitConversionId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  using Result = std::optional<VariantUnit>;
  ApiRequest<Result> request;
  request.post(_inventoryPath(*storeId, inventoryRawVariantTail(variantId, QStringLiteral("/units"))));
  request.payload = Json{{"unit_conversion_id", unitConversionId.toJson()}};
  request.toastOptions = kInventoryBoth;
  request.onSuccess = inventoryCreatedVariantUnitOf;
  auto result = co_await runInventoryRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

QCoro::Task<std::optional<VariantUnit>> InventoryApi::updateVariantUnitPrice(QPointer<QObject> context,
                                                                             Id variantId, Id variantUnitId,
                                                                             Json prices) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  using Result = std::optional<VariantUnit>;
  ApiRequest<Result> request;
  request.patch(_inventoryPath(*storeId, inventoryRawVariantTail(variantId, QStringLiteral("/units/") +
                                                                                inventoryIdSegment(variantUnitId) +
                                                                                QStringLiteral("/price"))));
  request.payload = std::move(prices);
  request.toastOptions = kInventoryErrorOnly;
  request.onSuccess = inventoryVariantUnitOf;
  auto result = co_await runInventoryRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

QCoro::Task<bool> InventoryApi::deleteVariantUnit(QPointer<QObject> context, Id variantId, Id variantUnitId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return false;
  ApiRequest<bool> request;
  request.del(_inventoryPath(*storeId, inventoryRawVariantTail(variantId, QStringLiteral("/units/") +
                                                                              inventoryIdSegment(variantUnitId))));
  request.toastOptions = kInventoryErrorOnly;
  request.onSuccess = [](const ApiResponse&) { return true; };
  auto result = co_await request.execute(context);
  co_return result.value_or(false);
}

QCoro::Task<std::optional<VariantUnit>> InventoryApi::setDefaultVariantUnit(QPointer<QObject> context,
                                                                            Id variantId, Id variantUnitId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  using Result = std::optional<VariantUnit>;
  ApiRequest<Result> request;
  request.patch(_inventoryPath(*storeId, inventoryRawVariantTail(variantId, QStringLiteral("/units/") +
                                                                                inventoryIdSegment(variantUnitId) +
                                                                                QStringLiteral("/default"))));
  request.toastOptions = kInventoryErrorOnly;
  request.onSuccess = inventoryVariantUnitOf;
  auto result = co_await runInventoryRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

// ---- Company units ----------------------------------------------------------------------------

QCoro::Task<std::optional<InventoryUnitOption>> InventoryApi::createUnit(QPointer<QObject> context,
                                                                         QString abbreviation, QString name) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  Json body = Json::object();
  body["name"] = name.trimmed().toStdString();
  if (!abbreviation.trimmed().isEmpty()) body["abbreviation"] = abbreviation.trimmed().toStdString();
  using Result = std::optional<InventoryUnitOption>;
  ApiRequest<Result> request;
  request.post(_inventoryPath(*storeId, QStringLiteral("units")));
  request.payload = std::move(body);
  request.toastOptions = kInventoryBoth;
  request.onSuccess = [](const ApiResponse& response) -> Result {
    const Json* unit = response.data.is_object() ? &inventoryRecordOf(response.data, "unit") : nullptr;
    return InventoryUnitOption::fromJson(inventoryCreatedRecord(unit));
  };
  auto result = co_await runInventoryRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

QCoro::Task<PaginationResponse<InventoryUnitConversionOption>> InventoryApi::searchUnitConversions(
    QPointer<QObject> context, QString query) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) throw ApiException(kNoStoreSelected);
  // Built apart from the awaited call: literals in an awaited expression do not fit the frame.
  Json body = Json{{"keyword", query.toStdString()},
                   {"page", 1},
                   {"limit", 20},
                   {"sort_by", "created_at"},
                   {"order_by", "DESC"},
                   {"filters", Json::object()}};
  QString path = _inventoryPath(*storeId, QStringLiteral("unit-conversions/search"));
  co_return co_await inventorySearchAt<InventoryUnitConversionOption>(context, std::move(path), std::move(body));
}

// ---- Serial numbers, variances, performers, receipts ------------------------------------------

QCoro::Task<std::optional<qint64>> InventoryApi::addVariantSerialNumbers(QPointer<QObject> context,
                                                                         Id variantId, QStringList serialNumbers,
                                                                         Id stockId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  const auto id = _asVariantId(variantId);
  if (!storeId || !id) co_return std::nullopt;
  Json serials = Json::array();
  for (const QString& serial : serialNumbers) serials.push_back(serial.toStdString());
  Json body = Json::object();
  body["serial_numbers"] = std::move(serials);
  if (!stockId.isNone()) body["stock_id"] = stockId.toJson();
  const qint64 sent = serialNumbers.size();
  using Result = std::optional<qint64>;
  ApiRequest<Result> request;
  request.post(_inventoryPath(*storeId, inventoryVariantTail(*id, QStringLiteral("/serial-numbers/add"))));
  request.payload = std::move(body);
  request.toastOptions = kInventoryErrorOnly;
  request.onSuccess = [sent](const ApiResponse& response) -> Result {
    return _createdCount(response.data, sent);
  };
  auto result = co_await runInventoryRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

QCoro::Task<bool> InventoryApi::resolveVariance(QPointer<QObject> context, Id varianceId, qint64 countedQuantity,
                                                qint64 expectedQuantity, QString notes, QString reason) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return false;
  Json body = Json::object();
  body["expected_quantity"] = expectedQuantity;
  body["counted_quantity"] = countedQuantity;
  if (!reason.trimmed().isEmpty()) body["reason"] = reason.trimmed().toStdString();
  if (!notes.trimmed().isEmpty()) body["notes"] = notes.trimmed().toStdString();
  ApiRequest<bool> request;
  request.post(_inventoryPath(*storeId, QStringLiteral("stock-count/variance/") + inventoryIdSegment(varianceId) +
                                            QStringLiteral("/resolve")));
  request.payload = std::move(body);
  request.toastOptions = kInventoryBoth;
  request.onSuccess = [](const ApiResponse&) { return true; };
  auto result = co_await request.execute(context);
  co_return result.value_or(false);
}

QCoro::Task<QList<InventoryUserRef>> InventoryApi::searchMovementPerformers(QPointer<QObject> context) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return QList<InventoryUserRef>();
  ApiRequest<QList<InventoryUserRef>> request;
  request.post(_inventoryPath(*storeId, QStringLiteral("users/search")));
  request.payload = Json{{"page", 1}, {"limit", 200}, {"filters", Json{{"is_deleted", false}}}};
  request.toastOptions = kInventoryErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    QList<InventoryUserRef> users;
    for (const Json* entry : listObjectElements(response.data, "data")) {
      InventoryUserRef user = InventoryUserRef::fromJson(*entry);
      if (!user.id.isNone()) users.append(std::move(user));
    }
    return users;
  };
  auto result = co_await runInventoryRequest(std::move(request), context);
  co_return result.value_or(QList<InventoryUserRef>());
}

QCoro::Task<bool> InventoryApi::createGoodsReceiptExpense(QPointer<QObject> context, Id receiptId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return false;
  ApiRequest<bool> request;
  request.post(_inventoryPath(*storeId, QStringLiteral("goods-receipts/") + inventoryIdSegment(receiptId) +
                                            QStringLiteral("/expense")));
  request.payload = Json::object();
  request.toastOptions = kInventoryBoth;
  request.onSuccess = [](const ApiResponse&) { return true; };
  request.onError = [](const ApiResponse&) { return false; };
  try {
    auto result = co_await request.execute(context);
    co_return result.value_or(false);
  } catch (...) {
    Debug::dLog(QStringLiteral("InventoryApi: expense failed — ") + errorText(std::current_exception()));
  }
  co_return false;
}

}  // namespace tavoro
