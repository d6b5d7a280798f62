#include "screens/admin/settings/product_setup/product_setup_api.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_request.h"
#include "shared/models/json_rules.h"

namespace tavoro {

// A create's successful answer without its record.
class ProductSetupRecordMissing : public ApiException {
 public:
  ProductSetupRecordMissing() : ApiException(ProductSetupApi::kNoRecordReturned) {}
};

namespace {

const ProductSetupKindInfo kProductSetupKinds[] = {
    {QStringLiteral("/brands"), "brand", QStringLiteral("Brand restored"), QStringLiteral("Failed to restore brand"),
     QStringLiteral("Brand deleted permanently")},
    {QStringLiteral("/categories"), "category", QStringLiteral("Category restored"),
     QStringLiteral("Failed to restore category"), QStringLiteral("Category deleted permanently")},
    {QStringLiteral("/variant-types"), "variant_type", QStringLiteral("Variant type restored"),
     QStringLiteral("Failed to restore variant type"), QStringLiteral("Variant type deleted permanently")},
    {QStringLiteral("/units"), "unit", QStringLiteral("Unit restored"), QStringLiteral("Failed to restore unit"),
     QStringLiteral("Unit deleted permanently")},
    {QStringLiteral("/unit-conversions"), "unit_conversion", QStringLiteral("Unit conversion restored"),
     QStringLiteral("Failed to restore unit conversion"), QStringLiteral("Unit conversion deleted permanently")},
};

template <typename T>
QString productSetupKindPath() {
  return ProductSetupApi::basePath() + productSetupKindInfo(ProductSetupKindOf<T>::kind).path;
}

template <typename T>
QString productSetupRecordPath(const QString& id, const QString& tail = QString()) {
  return productSetupKindPath<T>() + u'/' + pathSegment(id) + tail;
}

// data[key] when data is an object holding it, else data itself; a record must be an object.
template <typename T>
T productSetupRecordOf(const ApiResponse& response) {
  const Json* record = &response.data;
  if (response.data.is_object()) {
    if (const Json* inner = fieldValue(response.data, productSetupKindInfo(ProductSetupKindOf<T>::kind).replyKey)) {
      record = inner;
    }
  }
  if (!record->is_object()) throw JsonTypeError(QStringLiteral("The record is not an object"));
  return T::fromJson(*record);
}

// After a 401 the client gives no reply: no record came back.
template <typename T>
T productSetupRequired(std::optional<T> value) {
  if (!value) throw ApiException(QStringLiteral("Session expired. Please log in again."));
  return std::move(*value);
}

template <typename T>
QCoro::Task<T> productSetupRecordCall(QPointer<QObject> context, ApiRequest<T> request) {
  request.onSuccess = [](const ApiResponse& r) { return productSetupRecordOf<T>(r); };
  co_return productSetupRequired(co_await request.execute(context));
}

}  // namespace

const ProductSetupKindInfo& productSetupKindInfo(ProductSetupKind kind) {
  return kProductSetupKinds[int(kind)];
}

namespace {
QString productSetupOptionalIdText(const std::optional<qint64>& id) {
  return id ? QString::number(*id) : QString();
}
}  // namespace

QString productSetupIdText(const Brand& record) { return productSetupOptionalIdText(record.id); }
QString productSetupIdText(const Category& record) { return productSetupOptionalIdText(record.id); }
QString productSetupIdText(const VariantType& record) { return record.id.toText(); }
QString productSetupIdText(const Unit& record) { return record.id.toText(); }
QString productSetupIdText(const UnitConversion& record) { return record.id.toText(); }

Json ProductSetupApi::searchPayload(const QString& keyword, qint64 page, qint64 limit, const QString& orderBy,
                                    bool showArchived, const std::optional<QString>& sortBy) {
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = limit;
  body["sort_by"] = (sortBy ? *sortBy : QStringLiteral("created_at")).toStdString();
  body["order_by"] = (sortBy ? orderBy : QStringLiteral("DESC")).toStdString();
  body["filters"] = Json{{"is_deleted", showArchived}};
  return body;
}

template <typename T>
QCoro::Task<PaginationResponse<T>> ProductSetupApi::search(QPointer<QObject> context, QString keyword, qint64 page,
                                                           qint64 limit, QString orderBy, bool showArchived,
                                                           std::optional<QString> sortBy) {
  ApiRequest<PaginationResponse<T>> request;
  request.post(productSetupKindPath<T>() + QStringLiteral("/search"));
  request.payload = searchPayload(keyword, page, limit, orderBy, showArchived, sortBy);
  request.onSuccess = [](const ApiResponse& r) {
    if (!r.data.is_object()) throw JsonTypeError(QStringLiteral("The page is not an object"));
    return PaginationResponse<T>::fromJson(r.data, [](const Json& item) { return T::fromJson(item); });
  };
  co_return productSetupRequired(co_await request.execute(context));
}

template <typename T>
QCoro::Task<T> ProductSetupApi::create(QPointer<QObject> context, Json body) {
  ApiRequest<T> request;
  request.post(productSetupKindPath<T>());
  request.payload = std::move(body);
  request.onSuccess = [](const ApiResponse& r) {
    const Json* record = &r.data;
    if (r.data.is_object()) {
      if (const Json* inner = fieldValue(r.data, productSetupKindInfo(ProductSetupKindOf<T>::kind).replyKey)) {
        record = inner;
      }
    }
    if (!record->is_object() || isAbsent(*record, "id")) throw ProductSetupRecordMissing();
    return T::fromJson(*record);
  };
  std::optional<T> created;
  try {
    created = co_await request.execute(context);
  } catch (const ProductSetupRecordMissing& error) {
    if (context) request.showError(error.message());
    throw ApiException(error.message());
  }
  co_return productSetupRequired(std::move(created));
}

template <typename T>
QCoro::Task<T> ProductSetupApi::update(QPointer<QObject> context, QString id, Json body) {
  ApiRequest<T> request;
  request.put(productSetupRecordPath<T>(id));
  request.payload = std::move(body);
  co_return co_await productSetupRecordCall(context, std::move(request));
}

template <typename T>
QCoro::Task<bool> ProductSetupApi::archive(QPointer<QObject> context, QString id) {
  ApiRequest<bool> request;
  request.del(productSetupRecordPath<T>(id));
  request.onSuccess = [](const ApiResponse&) { return true; };
  const std::optional<bool> done = co_await request.execute(context);
  co_return done.value_or(false);
}

template <typename T>
QCoro::Task<T> ProductSetupApi::restore(QPointer<QObject> context, QString id) {
  ApiRequest<T> request;
  request.patch(productSetupRecordPath<T>(id, QStringLiteral("/restore")));
  co_return co_await productSetupRecordCall(context, std::move(request));
}

template <typename T>
QCoro::Task<bool> ProductSetupApi::permanentlyDelete(QPointer<QObject> context, QString id) {
  ApiRequest<bool> request;
  request.del(productSetupRecordPath<T>(id, QStringLiteral("/hard")));
  request.onSuccess = [](const ApiResponse&) { return true; };
  request.onError = [](const ApiResponse&) { return false; };
  const std::optional<bool> done = co_await request.execute(context);
  co_return done.value_or(false);
}

QCoro::Task<PaginationResponse<Unit>> ProductSetupApi::searchUnits(QPointer<QObject> context, QString keyword,
                                                                  qint64 page, qint64 limit, QString orderBy,
                                                                  bool showArchived, std::optional<QString> sortBy) {
  co_return co_await search<Unit>(context, keyword, page, limit, orderBy, showArchived, sortBy);
}

QCoro::Task<VariantType> ProductSetupApi::setVariantTypeAsDefault(QPointer<QObject> context, QString id) {
  ApiRequest<VariantType> request;
  request.patch(productSetupRecordPath<VariantType>(id, QStringLiteral("/set-default")));
  co_return co_await productSetupRecordCall(context, std::move(request));
}

QCoro::Task<UnitConversion> ProductSetupApi::applyUnitConversionToAll(QPointer<QObject> context, QString id) {
  ApiRequest<UnitConversion> request;
  request.patch(productSetupRecordPath<UnitConversion>(id, QStringLiteral("/apply-to-all")));
  co_return co_await productSetupRecordCall(context, std::move(request));
}

QCoro::Task<UnitConversion> ProductSetupApi::removeUnitConversionFromAll(QPointer<QObject> context, QString id) {
  ApiRequest<UnitConversion> request;
  request.patch(productSetupRecordPath<UnitConversion>(id, QStringLiteral("/remove-from-all")));
  co_return co_await productSetupRecordCall(context, std::move(request));
}

#define TAVORO_PRODUCT_SETUP_KIND(T)                                                                               \
  template QCoro::Task<PaginationResponse<T>> ProductSetupApi::search<T>(QPointer<QObject>, QString, qint64,       \
                                                                         qint64, QString, bool,                    \
                                                                         std::optional<QString>);                  \
  template QCoro::Task<T> ProductSetupApi::create<T>(QPointer<QObject>, Json);                                     \
  template QCoro::Task<T> ProductSetupApi::update<T>(QPointer<QObject>, QString, Json);                            \
  template QCoro::Task<bool> ProductSetupApi::archive<T>(QPointer<QObject>, QString);                              \
  template QCoro::Task<T> ProductSetupApi::restore<T>(QPointer<QObject>, QString);                                 \
  template QCoro::Task<bool> ProductSetupApi::permanentlyDelete<T>(QPointer<QObject>, QString);

TAVORO_PRODUCT_SETUP_KIND(Brand)
TAVORO_PRODUCT_SETUP_KIND(Category)
TAVORO_PRODUCT_SETUP_KIND(VariantType)
TAVORO_PRODUCT_SETUP_KIND(Unit)
TAVORO_PRODUCT_SETUP_KIND(UnitConversion)
#undef TAVORO_PRODUCT_SETUP_KIND

}  // namespace tavoro
