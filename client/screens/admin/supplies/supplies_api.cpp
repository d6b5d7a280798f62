/*
 * Builds the requests of the supplies module and turns their replies into typed records. Two
 * shared resources, the module root and its "/products" child, give the calls their paths; helpers
 * in the unnamed namespaces shape the recurring calls (pages, lookups, set-up lists, creates), and
 * the `SuppliesApi` methods mostly add a suffix, a body and a reader. The reader decodes the reply
 * and may throw when its shape is unusable; the last step of a chain (`answer`, `run` or
 * `require`) settles what the caller gets when there is no result. Nothing is remembered between
 * calls except the static resources and the option list.
 */
#include "screens/admin/supplies/supplies_api.h"

#include "app/interceptor/api/api_resource.h"
#include "screens/admin/inventory/inventory_option_models.h"
#include "shared/helpers/unit_conversion_option_rules.h"
#include "shared/models/json_rules.h"

namespace tavoro::supplies {

namespace {

const QString kSuppliesUnreadableReply = QStringLiteral("The supplies answer could not be read. Please try again.");

// Built on the first call, not at program start, so the text constants it takes are read only when
// a request needs them. C++ runs the initialisation of such a static once, even with several
// threads calling.
const ApiResource& supplies() {
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/supplies"),
                                    {QStringLiteral("SuppliesApi"), kSuppliesUnreadableReply,
                                     SuppliesApi::kNoStoreSelected, QStringLiteral("No supply selected")});
  return resource;
}

// Derived from `supplies()`, so the first call here also builds the parent. Paths made from it are
// the module's paths with "/products" in front.
const ApiResource& products() {
  static const ApiResource resource = supplies().child(QStringLiteral("/products"));
  return resource;
}

// "products/<id as given><suffix>".
ApiTarget rawVariant(const QString& variantId, const QString& suffix = QString()) {
  // The id is not normalised here: "15.0" goes in as "15.0", where `getProductVariantById` and
  // `variantSearch` turn it into "15" first.
  return products().item(variantId, suffix);
}

// "products/<id as given>/units/<unit id><suffix>".
ApiTarget variantUnit(const QString& variantId, const Id& unitId, const QString& suffix = QString()) {
  // A blank unit id would leave "/units/" with no unit behind it, so the target becomes that of an
  // empty item, the same one `getProductVariantById` uses for an id without a number.
  if (unitId.toText().trimmed().isEmpty()) return products().item(QString());
  // Only the unit id passes through `pathSegment`; the suffix is joined afterwards and keeps its
  // slash as a separator. Variant "15", unit 7 and "/default" give "products/15/units/7/default".
  return rawVariant(variantId, QStringLiteral("/units/") + pathSegment(unitId.toText()) + suffix);
}

// The created record: an object with an id, else the call fails with the module's own text.
const Json& suppliesCreatedRecord(const Json* record) {
  // The order matters: the pointer is tested before it is read, and the record is known to be an
  // object before "id" is looked up. Callers may therefore pass null for "no such field". The
  // reference returned points into the reply, so it must be used while the reply is alive.
  if (!record || !record->is_object() || isAbsent(*record, "id")) throw RecordMissing(SuppliesApi::kNoRecordReturned);
  return *record;
}

// Reader for calls whose reply body is of no interest: once the reader is reached the answer is
// true, whatever the data holds.
const auto accepted = [](const ApiResponse&) { return true; };

// A page under the module; a missing store fails it without a toast.
template <typename T>
QCoro::Task<PaginationResponse<T>> suppliesSearch(QPointer<QObject> context, ApiTarget target, Json body) {
  return supplies().page<T>(std::move(target), std::move(body), std::move(context), ApiRefusal::thrown);
}

// Asks for the first page only, at most 100 records by name; no lookup here requests a second
// page. The empty `Json::object()` is sent as "{}", not as null.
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
QCoro::Task<QList<T>> suppliesLookup(QPointer<QObject> context, QString suffix, Json body) {
  return supplies()
      .post<QList<T>>(supplies().at(suffix), kErrorToastOnly)
      .body(std::move(body))
      .reader([](const ApiResponse& response) {
        QList<T> items;
        // The entries are read straight away, with no check of the reply's shape in front, unlike
        // `suppliesSetupList`.
        for (const Json* element : listObjectElements(response.data, "data")) items.append(T::fromJson(*element));
        return items;
      })
      .answer(std::move(context));
}

// A set-up search's named list, map entries only; empty on a 401. An answer that is no object, or
// whose list is no list, does not decode (it is no empty list).
template <typename T>
QCoro::Task<QList<T>> suppliesSetupList(QPointer<QObject> context, QString suffix, std::string key) {
  // The call is made in its own statement: no temporary lives across the suspension.
  QCoro::Task<std::optional<QList<T>>> call =
      supplies()
          .post<QList<T>>(supplies().at(suffix), kErrorToastOnly)
          .body(Json::object())
          .reader([key](const ApiResponse& response) {
            // Both checks run before the loop, so a misshapen reply fails instead of passing for a
            // store without brands or categories.
            if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The list answer is not an object"));
            requireListOrAbsent(response.data, key);
            QList<T> list;
            for (const Json* element : listObjectElements(response.data, key)) list.append(T::fromJson(*element));
            return list;
          })
          .run(std::move(context), ApiRefusal::thrown);
  // None here is the ended session, which becomes an empty list. A missing store does not get this
  // far: `ApiRefusal::thrown` makes the await throw.
  const std::optional<QList<T>> items = co_await std::move(call);
  co_return items.value_or(QList<T>());
}

// A created record from data[key], else from the data itself; it must have an id.
template <typename T>
QCoro::Task<T> suppliesCreate(QPointer<QObject> context, QString suffix, Json body, std::string key) {
  // This function is no coroutine: it returns the task before the reply arrives. The reader must
  // hold its own copy of `key`, since a reference to the parameter would dangle by then.
  return supplies()
      .post<T>(supplies().at(suffix))
      .body(std::move(body))
      .reader([key](const ApiResponse& response) {
        // With the key "brand", {"brand": {"id": 3}} reads the inner record and {"id": 3} reads
        // the data itself. Once an inner map exists there is no falling back: {"brand": {}} fails
        // for want of an id, even if the outer object has one.
        if (const Json* inner = objectIfMapValue(response.data, key)) return T::fromJson(suppliesCreatedRecord(inner));
        // Null is let through on purpose of the next step: it fails there with
        // `kNoRecordReturned`, while a list or a plain value fails here as a reply that does not
        // decode.
        if (!response.data.is_null() && !response.data.is_object()) {
          throw JsonTypeError(QStringLiteral("The created record is not an object"));
        }
        return T::fromJson(suppliesCreatedRecord(&response.data));
      })
      .require(std::move(context), ApiRefusal::thrown);
}

}  // namespace

// ---- Options ------------------------------------------------------------------------------------

const QList<InventoryAvailabilityOption>& availabilityOptions() {
  // Built once and handed out by reference, so callers share one list and need no copy of it.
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
  // The slash is added here, so `path` comes without one: "brands/search" gives
  // "/admin/<store>/supplies/brands/search".
  return supplies().at(QStringLiteral("/") + path).path;
}

// The text is cut at the point, not rounded: "15.9" gives 15 as well. "0" and "-3" parse but fail
// the test for being above 0.
std::optional<qint64> SuppliesApi::_asVariantId(const QString& variantId) {
  const qsizetype point = variantId.indexOf(u'.');
  const std::optional<qint64> parsed = integerParse(point < 0 ? variantId : variantId.left(point));
  if (!parsed || *parsed <= 0) return std::nullopt;
  return parsed;
}

// Variant fields at the top win over a nested map: {"sku": "A", "product": {...}} is returned
// whole, {"product": {...}} gives the inner map. The presence of a key is enough, even with a null
// value. The result is a copy and does not depend on the reply staying alive.
std::optional<Json> SuppliesApi::_variantMapOf(const Json& data) {
  if (!data.is_object()) return std::nullopt;
  for (const char* key : {"price", "availability", "total_quantity", "sku", "bar_code", "status"})
    if (data.contains(key)) return data;
  if (const Json* product = objectIfMapValue(data, "product")) return *product;
  return data;
}

// Filled in by hand so that it reads as page 1 of 1 with no neighbours, and paging controls have
// consistent numbers to work with.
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
  return suppliesSearch<Variant>(context, products().at(QStringLiteral("/search")), std::move(body));
}

// Optional fields are left out of the body, not sent as empty or null: a description of "  " adds
// no key, and neither does an id that is none.
QCoro::Task<bool> SuppliesApi::createSupply(QPointer<QObject> context, QString name, QString description, Id categoryId,
                                            Id brandId, Id unitId) {
  Json body = Json::object();
  body["name"] = name.trimmed().toStdString();
  if (!description.trimmed().isEmpty()) body["description"] = description.trimmed().toStdString();
  if (!categoryId.isNone()) body["category_id"] = categoryId.toJson();
  if (!brandId.isNone()) body["brand_id"] = brandId.toJson();
  if (!unitId.isNone()) body["unit_id"] = unitId.toJson();
  return products().post<bool>(products().at()).body(std::move(body)).reader(accepted).answer(std::move(context), false);
}

QCoro::Task<std::optional<Variant>> SuppliesApi::getProductVariantById(QPointer<QObject> context, QString variantId) {
  using Result = std::optional<Variant>;
  // "15.0" requests item "15". An id without a usable number becomes the empty item, so the raw
  // text never gets into the path.
  const std::optional<qint64> number = _asVariantId(variantId);
  // Silent: the caller shows the failure in its own place, a reply that does not decode among
  // them. A variant the server does not have is not there, and an ended session (told by the
  // session expiry) has none; any other failure fails the read.
  return products()
      .get<Result>(products().item(number ? QString::number(*number) : QString()), kNoToasts)
      .onError([](const ApiResponse& response) -> Result {
        if (response.statusCode == 404 || response.statusCode == 401) return std::nullopt;
        throw ApiException(response.message);
      })
      .reader([](const ApiResponse& response) -> Result {
        // None only when the data is no object; an empty object still goes on to
        // `Variant::fromJson`.
        const std::optional<Json> map = _variantMapOf(response.data);
        if (!map) return std::nullopt;
        return Variant::fromJson(*map);
      })
      .answer(std::move(context));
}

QCoro::Task<std::optional<Variant>> SuppliesApi::patchVariant(QPointer<QObject> context, QString variantId, Json body) {
  // Two levels of "none" become one here: nothing saved, and saved without a variant in the reply.
  // A caller that must tell them apart uses `patchVariantSaved`.
  const std::optional<SuppliesVariantSave> saved = co_await patchVariantSaved(context, variantId, std::move(body));
  co_return saved ? saved->variant : std::nullopt;
}

QCoro::Task<std::optional<SuppliesVariantSave>> SuppliesApi::patchVariantSaved(QPointer<QObject> context,
                                                                              QString variantId, Json body) {
  return products()
      .patch<SuppliesVariantSave>(rawVariant(variantId), kErrorToastOnly)
      .body(std::move(body))
      .reader([](const ApiResponse& response) {
        // A missing "variant" leaves the inner field empty but still yields a
        // `SuppliesVariantSave`, which is what marks the save as done.
        return SuppliesVariantSave{objectIfMap<Variant>(response.data, "variant")};
      })
      .run(std::move(context), ApiRefusal::quiet);
}

QCoro::Task<ProductImage> SuppliesApi::uploadVariantImage(QPointer<QObject> context, QString variantId, QByteArray bytes,
                                                          QString fileName) {
  // The flag is the text "true", not a JSON boolean, and goes with each image sent through this
  // method.
  Json fields = Json{{"is_thumbnail", "true"}};
  return products()
      .upload<ProductImage>(rawVariant(variantId, QStringLiteral("/images")))
      .file(bytes, fileName, QStringLiteral("image"))
      .body(std::move(fields))
      .reader([](const ApiResponse& response) {
        // The caller gets an image or an exception, so a reply without an "image" map cannot be
        // returned as an empty result.
        const Json* image = objectIfMapValue(response.data, "image");
        if (!image) throw JsonTypeError(QStringLiteral("The upload's answer holds no image"));
        return ProductImage::fromJson(*image);
      })
      .require(std::move(context), ApiRefusal::thrown);
}

// ---- One variant's lists and units ----------------------------------------------------------------

namespace {

// Sets only the rows and leaves the paging fields as `PaginationResponse` starts them, unlike
// `emptyUnitsPage`.
template <typename T>
PaginationResponse<T> suppliesEmptyPage() {
  PaginationResponse<T> page;
  page.data = QList<T>();
  return page;
}

// A variant's page: an id without a variant number has no rows to show, an empty page without a
// request (before the store is asked for).
template <typename T>
QCoro::Task<PaginationResponse<T>> variantSearch(QPointer<QObject> context, QString variantId, QString suffix, Json body) {
  // The parameters are taken by value because this is a coroutine: they must outlive the caller's
  // own variables while the request is pending.
  const std::optional<qint64> number = SuppliesApi::_asVariantId(variantId);
  if (!number) co_return suppliesEmptyPage<T>();
  QCoro::Task<PaginationResponse<T>> page =
      suppliesSearch<T>(context, products().item(QString::number(*number), suffix), std::move(body));
  co_return co_await std::move(page);
}

}  // namespace

// Only an id without a number gives the empty page. With a usable id, a missing store still fails
// through `suppliesSearch`.
QCoro::Task<PaginationResponse<ProductStockEntry>> SuppliesApi::searchVariantStocks(QPointer<QObject> context,
                                                                                    QString variantId, Json body) {
  return variantSearch<ProductStockEntry>(context, std::move(variantId), QStringLiteral("/stocks"), std::move(body));
}

QCoro::Task<PaginationResponse<InventoryMovementListItem>> SuppliesApi::searchVariantMovements(
    QPointer<QObject> context, QString variantId, Json body) {
  return variantSearch<InventoryMovementListItem>(context, std::move(variantId), QStringLiteral("/movements"),
                                                  std::move(body));
}

// Differs from the stocks and movements searches in two ways: the id goes into the path as given,
// and a missing store gives the empty page instead of an exception.
QCoro::Task<PaginationResponse<VariantUnit>> SuppliesApi::searchVariantUnits(QPointer<QObject> context,
                                                                             QString variantId, Json body) {
  return products()
      .post<PaginationResponse<VariantUnit>>(rawVariant(variantId, QStringLiteral("/units/search")), kErrorToastOnly)
      .body(std::move(body))
      .reader(readPage<VariantUnit>)
      .answer(std::move(context), emptyUnitsPage());
}

QCoro::Task<std::optional<VariantUnit>> SuppliesApi::createVariantUnit(QPointer<QObject> context, QString variantId,
                                                                       Id unitConversionId) {
  Json body = Json{{"unit_conversion_id", unitConversionId.toJson()}};
  return products()
      .post<std::optional<VariantUnit>>(rawVariant(variantId, QStringLiteral("/units")))
      .body(std::move(body))
      .reader([](const ApiResponse& response) -> std::optional<VariantUnit> {
        // Data that is no object yields a null pointer, which `suppliesCreatedRecord` turns into
        // the failure. There is no fallback to the data itself as in `suppliesCreate`: {"unit":
        // {"id": 4}} is accepted, {"id": 4} is not.
        const Json* unit = response.data.is_object() ? fieldValue(response.data, "unit") : nullptr;
        return VariantUnit::fromJson(suppliesCreatedRecord(unit));
      })
      .answer(std::move(context));
}

// A blank `unitId` does not reach the "/units/" path, because `variantUnit` swaps in the empty
// item.
QCoro::Task<bool> SuppliesApi::deleteVariantUnit(QPointer<QObject> context, QString variantId, Id unitId) {
  return products()
      .del<bool>(variantUnit(variantId, unitId), kErrorToastOnly)
      .reader(accepted)
      .answer(std::move(context), false);
}

// The PATCH carries no body: the path alone names the unit that becomes the default.
QCoro::Task<std::optional<VariantUnit>> SuppliesApi::setDefaultVariantUnit(QPointer<QObject> context, QString variantId,
                                                                           Id unitId) {
  return products()
      .patch<std::optional<VariantUnit>>(variantUnit(variantId, unitId, QStringLiteral("/default")), kErrorToastOnly)
      .reader([](const ApiResponse& response) { return readUnder<VariantUnit>(response, "unit"); })
      .answer(std::move(context));
}

// ---- Set-up data ----------------------------------------------------------------------------------

QCoro::Task<QList<InventoryBrandOption>> SuppliesApi::getBrands(QPointer<QObject> context) {
  // The last argument is the name of the list inside the reply and has to match it; it is
  // independent of the path.
  return suppliesSetupList<InventoryBrandOption>(context, QStringLiteral("/brands/search"), "brands");
}

QCoro::Task<QList<InventoryCategoryOption>> SuppliesApi::getCategories(QPointer<QObject> context) {
  return suppliesSetupList<InventoryCategoryOption>(context, QStringLiteral("/categories/search"),
                                                                "categories");
}

QCoro::Task<QList<InventoryBrandOption>> SuppliesApi::lookupBrands(QPointer<QObject> context, QString keyword) {
  return suppliesLookup<InventoryBrandOption>(context, QStringLiteral("/brands/lookup"),
                                                          suppliesLookupBody(keyword));
}

QCoro::Task<QList<InventoryCategoryOption>> SuppliesApi::lookupCategories(QPointer<QObject> context) {
  // The keyword is fixed, so this gives a narrower list than `getCategories`, which sends an empty
  // body.
  return suppliesLookup<InventoryCategoryOption>(context, QStringLiteral("/categories/lookup"),
                                                             suppliesLookupBody(QStringLiteral("Ingredients")));
}

// Although the path ends in "/search", it is read like the lookups: one request for up to 100
// units by name, with the entries under "data".
QCoro::Task<QList<UnitOption>> SuppliesApi::searchUnits(QPointer<QObject> context, QString keyword) {
  return suppliesLookup<UnitOption>(context, QStringLiteral("/units/search"), suppliesLookupBody(keyword));
}

QCoro::Task<PaginationResponse<UnitConversionOption>> SuppliesApi::searchUnitConversions(QPointer<QObject> context,
                                                                                              QString keyword) {
  // Has its own body because the order differs from the lookups: newest first, and 20 instead of
  // 100.
  Json body{{"keyword", keyword.toStdString()}, {"page", 1},          {"limit", 20},
            {"sort_by", "created_at"},          {"order_by", "DESC"}, {"filters", Json::object()}};
  return supplies()
      .post<PaginationResponse<UnitConversionOption>>(supplies().at(QStringLiteral("/unit-conversions/search")),
                                                      kErrorToastOnly)
      .body(std::move(body))
      // A conversion whose quantity is no number is kept without one here.
      .reader([](const ApiResponse& response) {
        return PaginationResponse<UnitConversionOption>::fromJson(response.data, &UnitConversionOption::fromJsonLenient);
      })
      .require(std::move(context), ApiRefusal::thrown);
}

// The body goes out as the caller made it; unlike `createSupply`, nothing is trimmed or left out
// here. "brand" is where the new record is looked for first.
QCoro::Task<InventoryBrandOption> SuppliesApi::createBrand(QPointer<QObject> context, Json body) {
  return suppliesCreate<InventoryBrandOption>(context, QStringLiteral("/setup/brands"), std::move(body), "brand");
}

QCoro::Task<InventoryCategoryOption> SuppliesApi::createCategory(QPointer<QObject> context, Json body) {
  return suppliesCreate<InventoryCategoryOption>(context, QStringLiteral("/setup/categories"), std::move(body),
                                                             "category");
}

QCoro::Task<UnitOption> SuppliesApi::createUnit(QPointer<QObject> context, Json body) {
  return suppliesCreate<UnitOption>(context, QStringLiteral("/setup/units"), std::move(body), "unit");
}

// The id may be held as a number or as text, and both are sent as a JSON integer: 15 is taken
// directly, "15" is parsed. An id that is none matches neither branch and ends at the early
// return. There is no test for being above 0 as in `_asVariantId`.
QCoro::Task<bool> SuppliesApi::linkCategoryToStoreStorage(QPointer<QObject> context, Id categoryId) {
  const Json raw = categoryId.toJson();
  std::optional<qint64> id;
  if (raw.is_number_integer()) id = raw.get<std::int64_t>();
  else if (!categoryId.isNone()) id = integerParse(categoryId.toText());
  if (!id) co_return false;
  Json body = Json{{"category_id", *id}};
  QCoro::Task<std::optional<bool>> call = supplies()
                                             .post<bool>(supplies().at(QStringLiteral("/storage-categories")), kErrorToastOnly)
                                             .body(std::move(body))
                                             .reader(accepted)
                                             .run(std::move(context), ApiRefusal::thrown);
  // Only the ended session arrives here as none and becomes false; a missing store throws out of
  // the await, so callers must handle both.
  const std::optional<bool> linked = co_await std::move(call);
  co_return linked.value_or(false);
}

}  // namespace tavoro::supplies
