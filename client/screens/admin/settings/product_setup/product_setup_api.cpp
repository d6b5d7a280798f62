/*
 * Sends the REST calls for five kinds of reference data through one set of templates. The record
 * type selects a ProductSetupKind, which indexes a static table for the path and reply key, and
 * productSetupKind builds the resource from that. Calls then go through small helpers that either
 * read a record out of the reply or reduce the outcome to a bool. There is no state besides the
 * constant tables, so calls don't depend on one another. The templates are defined here and
 * instantiated at the end for the five record types.
 */
#include "screens/admin/settings/product_setup/product_setup_api.h"

#include "app/interceptor/api/api_resource.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// A blank id is refused before anything is sent; no call toasts the refusal.
const QString kProductSetupNoRecord = QStringLiteral("No record selected");

// Indexed by the numeric value of ProductSetupKind, so the rows must keep the enum's order: units
// is 3 and must be the fourth row. A row out of place would send one kind's calls to another
// kind's path.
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

// The kind's collection under "/admin/settings/product-setup".
template <typename T>
ApiResource productSetupKind() {
  // The path given here starts at "/settings", without the "/admin" that basePath() shows. For
  // Brand it is "/settings/product-setup/brands".
  return ApiResource(ApiScope::platform(),
                     QStringLiteral("/settings/product-setup") + productSetupKindInfo(ProductSetupKindOf<T>::kind).path,
                     {QStringLiteral("ProductSetupApi"), QString(), QString(), kProductSetupNoRecord});
}

// data[key] when data is an object holding it, else data itself.
template <typename T>
const Json& productSetupRecordJson(const ApiResponse& response) {
  // Accepts both reply shapes: {"brand": {...}} yields the inner object, while a bare {"id": 7,
  // ...} has no "brand" key and is returned whole. The result is a reference into the response, so
  // it must be used before the response goes away; the readers here finish with it inside their
  // own call.
  if (response.data.is_object()) {
    if (const Json* inner = fieldValue(response.data, productSetupKindInfo(ProductSetupKindOf<T>::kind).replyKey)) {
      return *inner;
    }
  }
  return response.data;
}

// A record must be an object.
template <typename T>
T productSetupRecordOf(const ApiResponse& response) {
  const Json& record = productSetupRecordJson<T>(response);
  // Checked before fromJson so that a reply holding, say, an array ends as an error and not as a
  // record built from nothing. Unlike the reader in create, this one doesn't ask for an id.
  if (!record.is_object()) throw JsonTypeError(QStringLiteral("The record is not an object"));
  return T::fromJson(record);
}

// A record-returning call: it throws on a failure, also after a 401 (no record came back).
template <typename T>
QCoro::Task<T> productSetupRecordCall(QPointer<QObject> context, ApiCall<T> call) {
  // Both parameters are taken by value, which keeps them in the coroutine's frame while the
  // request is pending.
  co_return co_await call.reader(productSetupRecordOf<T>).require(std::move(context), ApiRefusal::thrown);
}

// For calls whose reply body doesn't matter: the reader ignores it and answers true, so success
// with an empty body still counts. When run() comes back without a value the result is false; the
// refusal argument decides which failures are thrown instead.
QCoro::Task<bool> productSetupDone(QPointer<QObject> context, ApiCall<bool> call, ApiRefusal refusal) {
  const std::optional<bool> done =
      co_await call.reader([](const ApiResponse&) { return true; }).run(std::move(context), refusal);
  co_return done.value_or(false);
}

}  // namespace

// No range check: the kind must be one of the five enum values. The reference is to a static
// table, so callers may keep it across a co_await.
const ProductSetupKindInfo& productSetupKindInfo(ProductSetupKind kind) {
  return kProductSetupKinds[int(kind)];
}

namespace {
// An id of 42 becomes "42" and 0 becomes "0"; an empty string stands for no id at all.
QString productSetupOptionalIdText(const std::optional<qint64>& id) {
  return id ? QString::number(*id) : QString();
}
}  // namespace

// Overloads hide that brands and categories hold an optional number while the other three hold an
// id type with its own toText(). Generic code can thus compare ids of any kind as text.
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
  // The sort field and the direction fall back together. With no sortBy, an orderBy of "ASC" is
  // ignored and "DESC" is sent; with sortBy "name" the caller's "ASC" goes out as given.
  body["sort_by"] = (sortBy ? *sortBy : QStringLiteral("created_at")).toStdString();
  body["order_by"] = (sortBy ? orderBy : QStringLiteral("DESC")).toStdString();
  body["filters"] = Json{{"is_deleted", showArchived}};
  return body;
}

template <typename T>
QCoro::Task<PaginationResponse<T>> ProductSetupApi::search(QPointer<QObject> context, QString keyword, qint64 page,
                                                           qint64 limit, QString orderBy, bool showArchived,
                                                           std::optional<QString> sortBy) {
  // The resource is a local of the coroutine, so it stays alive until the awaited call has
  // finished.
  const ApiResource kind = productSetupKind<T>();
  co_return co_await kind.post<PaginationResponse<T>>(kind.at(QStringLiteral("/search")))
      .body(searchPayload(keyword, page, limit, orderBy, showArchived, sortBy))
      .reader([](const ApiResponse& r) {
        // The shape is tested on the data first, but readPage gets the whole response, not just
        // the data.
        if (!r.data.is_object()) throw JsonTypeError(QStringLiteral("The page is not an object"));
        return readPage<T>(r);
      })
      .require(std::move(context));
}

template <typename T>
QCoro::Task<T> ProductSetupApi::create(QPointer<QObject> context, Json body) {
  const ApiResource kind = productSetupKind<T>();
  // An answer without a record that has an id: as far as the client can tell nothing was
  // created (toasted by the REST client).
  co_return co_await kind.post<T>(kind.at())
      .body(std::move(body))
      .reader([](const ApiResponse& r) {
        const Json& record = productSetupRecordJson<T>(r);
        // This extra demand for an id is why create has its own reader and doesn't go through
        // productSetupRecordCall. The object test comes first, so the id is looked up in an object
        // only.
        if (!record.is_object() || isAbsent(record, "id")) throw RecordMissing(kNoRecordReturned);
        return T::fromJson(record);
      })
      .require(std::move(context));
}

template <typename T>
QCoro::Task<T> ProductSetupApi::update(QPointer<QObject> context, QString id, Json body) {
  const ApiResource kind = productSetupKind<T>();
  // PUT on the item's own path. The reply is read as the saved record, which the controller then
  // places in its list.
  co_return co_await productSetupRecordCall(context, kind.put<T>(kind.item(id)).body(std::move(body)));
}

template <typename T>
QCoro::Task<bool> ProductSetupApi::archive(QPointer<QObject> context, QString id) {
  const ApiResource kind = productSetupKind<T>();
  // A DELETE on the plain item path archives; the permanent delete below uses the same verb with
  // "/hard" added. Dropping or adding that suffix changes what happens to the record.
  co_return co_await productSetupDone(context, kind.del<bool>(kind.item(id)), ApiRefusal::thrown);
}

template <typename T>
QCoro::Task<T> ProductSetupApi::restore(QPointer<QObject> context, QString id) {
  const ApiResource kind = productSetupKind<T>();
  co_return co_await productSetupRecordCall(context, kind.patch<T>(kind.item(id, QStringLiteral("/restore"))));
}

template <typename T>
QCoro::Task<bool> ProductSetupApi::permanentlyDelete(QPointer<QObject> context, QString id) {
  const ApiResource kind = productSetupKind<T>();
  // Failures are turned into false here, through the error handler, the quiet refusal and the
  // value_or in productSetupDone. The controller's permanentlyDelete relies on this, as it has no
  // try block around the call.
  co_return co_await productSetupDone(
      context, kind.del<bool>(kind.item(id, QStringLiteral("/hard"))).onError([](const ApiResponse&) { return false; }),
      ApiRefusal::quiet);
}

QCoro::Task<PaginationResponse<Unit>> ProductSetupApi::searchUnits(QPointer<QObject> context, QString keyword,
                                                                  qint64 page, qint64 limit, QString orderBy,
                                                                  bool showArchived, std::optional<QString> sortBy) {
  // A plain function over the template, which lets the header give it defaults: a limit of 20 and
  // active units.
  co_return co_await search<Unit>(context, keyword, page, limit, orderBy, showArchived, sortBy);
}

QCoro::Task<VariantType> ProductSetupApi::setVariantTypeAsDefault(QPointer<QObject> context, QString id) {
  const ApiResource kind = productSetupKind<VariantType>();
  // The reply carries the one changed record. Clearing the mark on the former default row is left
  // to the controller's _applyDefaultVariantType.
  co_return co_await productSetupRecordCall(context, kind.patch<VariantType>(kind.item(id, QStringLiteral("/set-default"))));
}

QCoro::Task<UnitConversion> ProductSetupApi::applyUnitConversionToAll(QPointer<QObject> context, QString id) {
  const ApiResource kind = productSetupKind<UnitConversion>();
  co_return co_await productSetupRecordCall(context,
                                            kind.patch<UnitConversion>(kind.item(id, QStringLiteral("/apply-to-all"))));
}

QCoro::Task<UnitConversion> ProductSetupApi::removeUnitConversionFromAll(QPointer<QObject> context, QString id) {
  const ApiResource kind = productSetupKind<UnitConversion>();
  co_return co_await productSetupRecordCall(
      context, kind.patch<UnitConversion>(kind.item(id, QStringLiteral("/remove-from-all"))));
}

// The template bodies are in a .cpp, so other sources can link to them only through these
// instantiations. A new kind needs a line here as well as an enum value, a table row at the same
// position, a ProductSetupKindOf specialization and a productSetupIdText overload.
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
