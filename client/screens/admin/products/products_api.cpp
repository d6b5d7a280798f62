/*
 * Sends the product requests of the selected store and decodes the replies into models. A public
 * method turns its ids into an ApiTarget, builds a JSON body where one is needed, and passes both
 * to a call whose reader picks the record, list or page out of the reply. The helpers differ in
 * how they treat a missing record or target: some give none, false or an empty page, others throw.
 * Methods share one ApiResource and keep no state between calls. The coroutines among them recheck
 * the selected store or the context where it matters.
 */
#include "screens/admin/products/products_api.h"

#include <algorithm>

#include "app/interceptor/api/api_resource.h"
#include "locator.h"
#include "shared/models/json_rules.h"
#include "shared/states/auth_state.h"

namespace tavoro {

namespace {

// Reader text for replies of this API, handed to the shared resource below, so it must be built
// before the first call to products().
const QString kProductsUnreadableReply =
    QStringLiteral("The products answer could not be read. Please try again.");

// The single resource that targets and calls in this file start from, so the path prefix and the
// error texts are set in one place.
const ApiResource& products() {
  // Built on the first call rather than at program start. The order in which constants of
  // different source files are initialised is not fixed, and this constructor reads texts that
  // belong to ProductsApi.
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/products"),
                                    {QStringLiteral("ProductsApi"), kProductsUnreadableReply,
                                     ProductsApi::kNoStoreSelected, QStringLiteral("No product selected")});
  return resource;
}

// The selected store's storage id as text; none without a store or with a blank id.
std::optional<QString> productsSelectedStorageId() {
  // The locator may hold no AuthState, and an AuthState may have no store. Both are tested before
  // the store is read, and both count as no storage.
  AuthState* auth = Locator::instance().find<AuthState>();
  if (!auth || !auth->selectedStore()) return std::nullopt;
  const QString id = auth->selectedStore()->storageId.toText();
  // Trimming serves only the blank test; the id is returned as it was stored. The callers here
  // test only whether there is an id and do not send it.
  if (id.trimmed().isEmpty()) return std::nullopt;
  return id;
}

// Tests the text form, so an id that holds only spaces counts as blank just like an empty one.
// Also used as the predicate of the check in productAt.
bool productsBlank(const Id& id) { return id.toText().trimmed().isEmpty(); }

// Adds the leading slash itself, so a collection such as "/units" is joined to it without a slash
// at its end.
QString productsSegment(const Id& id) { return QStringLiteral("/") + pathSegment(id.toText()); }

// "/products/<product id>" and `tail`, refused when the product id or one of the ids the tail
// holds is blank.
ApiTarget productAt(const Id& productId, const QString& tail = QString(), const QList<Id>& tailIds = {}) {
  // The tail is already plain text here, so a blank id inside it can no longer be seen. The ids
  // are therefore passed beside it, and one blank id makes the whole target the one for an empty
  // product id, which is refused, instead of a path with a blank segment.
  if (std::any_of(tailIds.begin(), tailIds.end(), productsBlank)) return products().item(QString());
  return products().item(productId.toText(), tail);
}

// "/products/<product id>/<collection>/<id>" and `tail`.
ApiTarget productChildAt(const Id& productId, const QString& collection, const Id& id,
                         const QString& tail = QString(), QList<Id> tailIds = {}) {
  // The list is this function's own copy, so the caller's stays as it was. The order of the ids
  // does not matter, since productAt only looks for blank ones.
  tailIds.append(id);
  // For product 12, collection "/variants", id 7 and tail "/units/3" the path becomes
  // "/products/12/variants/7/units/3". The collection needs its leading slash, and the tail too
  // unless it is empty.
  return productAt(productId, collection + productsSegment(id) + tail, tailIds);
}

// "/products/<product id>/variants/<variant id>" and `tail`.
ApiTarget variantAt(const Id& productId, const Id& variantId, const QString& tail = QString(),
                    const QList<Id>& tailIds = {}) {
  return productChildAt(productId, QStringLiteral("/variants"), variantId, tail, tailIds);
}

// JSON texts are UTF-8, which is what toStdString gives. A null QString becomes an empty text, not
// a JSON null.
std::string productsText(const QString& text) { return text.toStdString(); }

Json productsIdList(const QList<Id>& ids) {
  // Starting from an array keeps an empty input as [] in the body; a default Json would be sent as
  // null. Each id is added in its own JSON form, not turned into text.
  Json list = Json::array();
  for (const Id& id : ids) list.push_back(id.toJson());
  return list;
}

Json productsTextList(const QStringList& texts) {
  // An array from the start, so no options are sent as [] rather than null. The order of the texts
  // is kept.
  Json list = Json::array();
  for (const QString& text : texts) list.push_back(productsText(text));
  return list;
}

// A created record: data[key] (else the data itself when `bareToo`), an object with an id; else
// the call fails with the products' own text.
template <typename T>
T productsCreated(const ApiResponse& response, std::string_view key, bool bareToo) {
  // Data that is no object has no fields to search, so the key counts as missing and only the bare
  // form below can still supply a record.
  const Json* record = response.data.is_object() ? fieldValue(response.data, key) : nullptr;
  // The fallback is used only when the key was not found. If the key holds something else, such as
  // a number, the data itself is not tried and the next check throws.
  if (!record && bareToo) record = &response.data;
  // The tests run from left to right: the pointer first, then the object type, then the id inside
  // it. The id is required because a create without one gives the caller nothing to open or edit
  // afterwards.
  if (!record || !record->is_object() || isAbsent(*record, "id")) throw RecordMissing(ProductsApi::kNoRecordReturned);
  return T::fromJson(*record);
}

// data[key]: a list or absent; its object elements decoded, others skipped.
template <typename T>
std::function<QList<T>(const ApiResponse&)> productsListUnder(std::string key) {
  // The key is copied into the reader, which runs when the reply arrives, long after this function
  // and its parameter are gone.
  return [key](const ApiResponse& response) {
    // Checked before the loop so that a value of the wrong shape fails the call instead of passing
    // for an empty list.
    requireListOrAbsent(response.data, key);
    QList<T> out;
    for (const Json* element : listObjectElements(response.data, key)) out.append(T::fromJson(*element));
    return out;
  };
}

// The items of a lookup page (its first page only).
template <typename T>
QList<T> productsPageItems(const ApiResponse& response) {
  // A page without data gives an empty list. The paging details are dropped, so a caller cannot
  // tell from the result whether more pages exist.
  return readPage<T>(response).data.value_or(QList<T>());
}

// data[key] decoded when it is an object, else none; error toast only unless told.
template <typename T>
QCoro::Task<std::optional<T>> productsObjectCall(QPointer<QObject> context, ApiCall<std::optional<T>> call,
                                                 std::string key) {
  // Unlike productsCreateCall, a successful reply without the object is no failure here; the
  // caller gets none and must handle it.
  return call.reader([key](const ApiResponse& response) { return readUnder<T>(response, key); })
      .answer(std::move(context));
}

// A create: data[key] as T; none only on a 401. A success without the record fails the call.
template <typename T>
QCoro::Task<std::optional<T>> productsCreateCall(QPointer<QObject> context, ApiCall<std::optional<T>> call,
                                                 std::string key) {
  // The last argument forbids the bare form: the record must sit under its key. The return type is
  // spelled out because productsCreated gives a plain T while the call expects an optional.
  return call
      .reader([key](const ApiResponse& response) -> std::optional<T> { return productsCreated<T>(response, key, false); })
      .answer(std::move(context));
}

// A delete: true on success, false on a 401 or without its target.
QCoro::Task<bool> productsDeleteCall(QPointer<QObject> context, ApiTarget target, ToastOptions toasts) {
  // The reply's content is ignored, since success alone is the answer. The false passed to answer
  // is what the caller gets when there is no result to read.
  return products()
      .del<bool>(std::move(target), toasts)
      .reader([](const ApiResponse&) { return true; })
      .answer(std::move(context), false);
}

// A required page; a missing store (or id) fails it without a toast.
template <typename T>
QCoro::Task<PaginationResponse<T>> productsPage(QPointer<QObject> context, ApiTarget target, Json body) {
  // Refusals are thrown here, so a caller can tell a missing target from a search that found
  // nothing. Where the two may look the same, productsPageOrEmpty is used.
  return products().page<T>(std::move(target), std::move(body), std::move(context), ApiRefusal::thrown);
}

// A page that is empty without its target or after a 401.
template <typename T>
QCoro::Task<PaginationResponse<T>> productsPageOrEmpty(QPointer<QObject> context, ApiTarget target, Json body) {
  // The empty page is handed over as the fallback value, so callers can show the result without a
  // special case.
  return products()
      .post<PaginationResponse<T>>(std::move(target), kErrorToastOnly)
      .body(std::move(body))
      .reader(readPage<T>)
      .answer(std::move(context), ProductsApi::emptyPage<T>());
}

// A lookup: the items of the first page.
template <typename T>
QCoro::Task<QList<T>> productsLookupCall(QPointer<QObject> context, QString suffix, Json body) {
  // The target is built from a suffix alone, so lookups belong to the store and not to one
  // product.
  return products()
      .post<QList<T>>(products().at(suffix), kErrorToastOnly)
      .body(std::move(body))
      .reader(productsPageItems<T>)
      .answer(std::move(context));
}

// A quick add: data[key] when present, else data itself; it must be an object.
template <typename T>
QCoro::Task<T> productsQuickAdd(QPointer<QObject> context, QString suffix, std::string key, Json body) {
  // Uses require instead of answer because the result is a plain T: there is no empty value to
  // return, so a refusal has to be thrown. The true lets the record stand either under its key or
  // as the data itself.
  return products()
      .post<T>(products().at(suffix))
      .body(std::move(body))
      .reader([key](const ApiResponse& response) { return productsCreated<T>(response, key, true); })
      .require(std::move(context), ApiRefusal::thrown);
}

// {"keyword", "page": 1, "limit", "sort_by", "order_by", "filters"} in this order.
Json productsListBody(const Json& keyword, int limit, const char* sortBy, const char* orderBy,
                      Json filters = Json::object()) {
  // The page is fixed at 1, so the limit is the most a caller can get. Without filters an empty
  // object is sent, not null.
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

// Shared by the pickers: up to 100 entries by name from A to Z. An empty keyword is sent as "" and
// the field is not left out.
Json ProductsApi::lookupBody(const QString& keyword) {
  return productsListBody(productsText(keyword), 100, "name", "ASC");
}

// Accepts the count in two places, {"copied": 3} and {"result": {"copied": 3}}, and gives 3 for
// both. The outer one wins when both are there.
std::optional<qint64> ProductsApi::copiedCount(const Json& data) {
  const Json* copied = fieldValue(data, "copied");
  if (!copied) {
    if (const Json* result = objectIfMapValue(data, "result")) copied = fieldValue(*result, "copied");
  }
  if (!copied) return std::nullopt;
  if (copied->is_number_integer()) {
    // The integer test is true for unsigned numbers as well. A value such as 9223372036854775808,
    // one above the largest signed 64-bit number, would turn negative in the conversion below, so
    // it counts as no count.
    if (copied->is_number_unsigned() && copied->get<std::uint64_t>() > std::uint64_t(INT64_MAX)) {
      return std::nullopt;
    }
    return copied->get<std::int64_t>();
  }
  // Other kinds of value, such as a count sent as text, are parsed from their text form; what does
  // not parse gives none.
  return integerParse(textForm(*copied));
}

// Turns storage rows into picker options. A row with its category gives id and name, a row with
// only a category id gives an option without a name, and a row with neither is skipped.
QList<ProductCategoryOption> ProductsApi::storageCategoryOptions(const QList<StorageCategory>& rows) {
  QList<ProductCategoryOption> options;
  for (const StorageCategory& row : rows) {
    if (row.category) {
      // A category without an id is kept with an empty Id, so users of the list must be ready for
      // an option that names something but cannot be sent.
      options.append({row.category->id ? Id::ofInteger(*row.category->id) : Id(), row.category->name});
    } else if (!row.categoryId.isNone()) {
      options.append({row.categoryId, std::nullopt});
    }
  }
  // Letter case is ignored and a missing name counts as empty, so "Tea", no name, "bread" becomes
  // no name, "bread", "Tea". The sort is stable: names that are equal without case keep the order
  // of the reply.
  std::stable_sort(options.begin(), options.end(), [](const ProductCategoryOption& a, const ProductCategoryOption& b) {
    return a.name.value_or(QString()).toLower() < b.name.value_or(QString()).toLower();
  });
  return options;
}

// ---- Products ---------------------------------------------------------------------------------

QCoro::Task<PaginationResponse<Product>> ProductsApi::searchProducts(QPointer<QObject> context, Json body) {
  // The body is sent as the caller built it; keyword, paging and filters are up to the screen.
  return productsPage<Product>(context, products().at(QStringLiteral("/search")), std::move(body));
}

QCoro::Task<std::optional<Product>> ProductsApi::getProductById(QPointer<QObject> context, Id productId) {
  return productsObjectCall<Product>(
      context, products().get<std::optional<Product>>(productAt(productId)), "product");
}

// Brand and category have the same type and the brand comes first, so swapped arguments would
// compile and file the product wrongly.
QCoro::Task<std::optional<Product>> ProductsApi::createProduct(QPointer<QObject> context, Id brandId, Id categoryId,
                                                               std::optional<QString> description, QString name) {
  Json body = Json::object();
  body["name"] = productsText(name.trimmed());
  body["category_id"] = categoryId.toJson();
  body["brand_id"] = brandId.toJson();
  body["classification"] = "For Sale";
  // A blank description is left out of the body altogether, which differs from sending an empty
  // text. The name above is sent in either case.
  if (description && !description->trimmed().isEmpty()) body["description"] = productsText(description->trimmed());
  // at() without a suffix addresses the collection itself, so this posts to "/products".
  return productsCreateCall<Product>(
      context, products().post<std::optional<Product>>(products().at()).body(std::move(body)), "product");
}

// Sends just the fields it is given, so the caller decides what changes. The result is the product
// from the reply, or none when the reply holds no product object.
QCoro::Task<std::optional<Product>> ProductsApi::patchProduct(QPointer<QObject> context, Id productId, Json fields) {
  return productsObjectCall<Product>(
      context, products().patch<std::optional<Product>>(productAt(productId), kErrorToastOnly).body(std::move(fields)),
      "product");
}

QCoro::Task<std::optional<Product>> ProductsApi::updateProductStatus(QPointer<QObject> context, Id productId,
                                                                     QString status) {
  // A braced pair whose first part is a text makes a JSON object, here {"status": ...}, and not an
  // array. The status text goes out unchanged, so it must already be spelled as the server
  // expects.
  Json body = Json{{"status", productsText(status)}};
  return productsObjectCall<Product>(
      context,
      products()
          .patch<std::optional<Product>>(productAt(productId, QStringLiteral("/status")), kErrorToastOnly)
          .body(std::move(body)),
      "product");
}

// Goes through the create helper because the copy is a new record: a success without a product
// that has an id fails. The request carries an empty object as its body.
QCoro::Task<std::optional<Product>> ProductsApi::duplicateProduct(QPointer<QObject> context, Id productId) {
  return productsCreateCall<Product>(
      context,
      products()
          .post<std::optional<Product>>(productAt(productId, QStringLiteral("/duplicate")), kErrorToastOnly)
          .body(Json::object()),
      "product");
}

// A result of none can also follow a successful copy whose count could not be read, so it must not
// be taken as proof that nothing was copied.
QCoro::Task<std::optional<qint64>> ProductsApi::copyProducts(QPointer<QObject> context,
                                                             QList<Id> destinationStorageIds, bool excludePricing,
                                                             bool isAll, QList<Id> productIds) {
  Json body = Json::object();
  body["is_all"] = isAll;
  body["destination_storage_ids"] = productsIdList(destinationStorageIds);
  // With isAll set, the product ids are not sent even if the caller passed some, so the body never
  // holds both ways of choosing products.
  if (!isAll) body["product_ids"] = productsIdList(productIds);
  body["exclude_pricing"] = excludePricing;
  return products()
      .post<std::optional<qint64>>(products().at(QStringLiteral("/copy")))
      .body(std::move(body))
      .reader([](const ApiResponse& response) { return copiedCount(response.data); })
      .answer(std::move(context));
}

// ---- Variants and product variant types -------------------------------------------------------

QCoro::Task<PaginationResponse<Variant>> ProductsApi::searchVariants(QPointer<QObject> context, Id productId,
                                                                     Json body) {
  // Unlike the unit and ingredient searches further down, a refused target is thrown here and not
  // shown as an empty page.
  return productsPage<Variant>(context, productAt(productId, QStringLiteral("/variants/search")),
                                           std::move(body));
}

// Both ids go into the target, so a blank variant id is refused just like a blank product id.
// Without that check the path could point at the variants collection.
QCoro::Task<std::optional<Variant>> ProductsApi::getProductVariant(QPointer<QObject> context, Id productId,
                                                                   Id variantId) {
  return productsObjectCall<Variant>(
      context, products().get<std::optional<Variant>>(variantAt(productId, variantId)), "variant");
}

QCoro::Task<std::optional<Variant>> ProductsApi::patchVariant(QPointer<QObject> context, Id productId, Id variantId,
                                                              Json fields) {
  return productsObjectCall<Variant>(
      context,
      products().patch<std::optional<Variant>>(variantAt(productId, variantId), kErrorToastOnly).body(std::move(fields)),
      "variant");
}

// The status has its own path below the variant, apart from the general field patch in
// patchVariant.
QCoro::Task<std::optional<Variant>> ProductsApi::updateVariantStatus(QPointer<QObject> context, Id productId,
                                                                     Id variantId, QString status) {
  Json body = Json{{"status", productsText(status)}};
  return productsObjectCall<Variant>(
      context,
      products()
          .patch<std::optional<Variant>>(variantAt(productId, variantId, QStringLiteral("/status")), kErrorToastOnly)
          .body(std::move(body)),
      "variant");
}

QCoro::Task<QList<Variant>> ProductsApi::createProductVariants(QPointer<QObject> context, Id productId,
                                                               QList<Json> variants,
                                                               std::optional<bool> autoGenerateSku,
                                                               std::optional<bool> activateProduct) {
  // An empty list is answered at once with an empty list, and no request is made.
  if (variants.isEmpty()) co_return QList<Variant>();
  Json body = Json::object();
  Json list = Json::array();
  // The loop over a non-const QList first detaches it from data shared with the caller, so moving
  // the elements out empties only this coroutine's copy.
  for (Json& variant : variants) list.push_back(std::move(variant));
  body["variants"] = std::move(list);
  // Both flags have three states: unset leaves the field out and the choice to the server, while
  // false is sent as an explicit false.
  if (autoGenerateSku) body["auto_generate_sku"] = *autoGenerateSku;
  if (activateProduct) body["activate_product"] = *activateProduct;
  // The call is made in its own statement: no temporary lives across the suspension.
  QCoro::Task<QList<Variant>> call = products()
                                         .post<QList<Variant>>(productAt(productId, QStringLiteral("/variants")))
                                         .body(std::move(body))
                                         .reader(productsListUnder<Variant>("variants"))
                                         .answer(std::move(context));
  co_return co_await std::move(call);
}

QCoro::Task<PaginationResponse<ProductVariantType>> ProductsApi::searchVariantTypes(QPointer<QObject> context,
                                                                                    Id productId, Json body) {
  return productsPage<ProductVariantType>(
      context, productAt(productId, QStringLiteral("/variant-types/search")), std::move(body));
}

// The option texts are sent untrimmed and in the given order, so any tidying belongs to the
// caller. A reply without the new record fails the call.
QCoro::Task<std::optional<ProductVariantType>> ProductsApi::createProductVariantType(QPointer<QObject> context,
                                                                                     Id productId,
                                                                                     QStringList options,
                                                                                     Id variantTypeId) {
  Json body = Json::object();
  body["variant_type_id"] = variantTypeId.toJson();
  body["options"] = productsTextList(options);
  return productsCreateCall<ProductVariantType>(
      context,
      products()
          .post<std::optional<ProductVariantType>>(productAt(productId, QStringLiteral("/variant-types")))
          .body(std::move(body)),
      "variant_type");
}

// Takes the id of the product's own variant type record, not the variant type id that
// createProductVariantType sends. A reply without the record gives none and does not fail.
QCoro::Task<std::optional<ProductVariantType>> ProductsApi::updateProductVariantType(QPointer<QObject> context,
                                                                                     Id productId,
                                                                                     Id productVariantTypeId,
                                                                                     QStringList options) {
  Json body = Json{{"options", productsTextList(options)}};
  return productsObjectCall<ProductVariantType>(
      context,
      products()
          .put<std::optional<ProductVariantType>>(
              productChildAt(productId, QStringLiteral("/variant-types"), productVariantTypeId))
          .body(std::move(body)),
      "variant_type");
}

QCoro::Task<bool> ProductsApi::deleteProductVariantType(QPointer<QObject> context, Id productId,
                                                        Id productVariantTypeId) {
  // Asks for all toasts, so success is announced too, whereas deleteProductSpec shows errors only.
  return productsDeleteCall(
      context, productChildAt(productId, QStringLiteral("/variant-types"), productVariantTypeId), kAllToasts);
}

// ---- Specification and images -----------------------------------------------------------------

QCoro::Task<QList<ProductMetadata>> ProductsApi::getSpecification(QPointer<QObject> context, Id productId) {
  // The specification comes as one plain list, not in pages. A missing "metadata" field gives an
  // empty list, and entries that are no objects are skipped.
  return products()
      .get<QList<ProductMetadata>>(productAt(productId, QStringLiteral("/specification")))
      .reader(productsListUnder<ProductMetadata>("metadata"))
      .answer(std::move(context));
}

QCoro::Task<std::optional<ProductMetadata>> ProductsApi::createProductSpec(QPointer<QObject> context, Id productId,
                                                                           QString name, QString value) {
  // Two pairs that each start with a text make one object with the fields name and value. Both are
  // trimmed here, so callers can pass the input as typed.
  Json body = Json{{"name", productsText(name.trimmed())}, {"value", productsText(value.trimmed())}};
  return productsCreateCall<ProductMetadata>(
      context,
      products()
          .post<std::optional<ProductMetadata>>(productAt(productId, QStringLiteral("/specification")))
          .body(std::move(body)),
      "metadata");
}

// Both fields are sent even when only one was changed, so the caller must pass the current value
// of the other.
QCoro::Task<std::optional<ProductMetadata>> ProductsApi::updateProductSpec(QPointer<QObject> context, Id productId,
                                                                           Id specId, QString name, QString value) {
  Json body = Json{{"name", productsText(name.trimmed())}, {"value", productsText(value.trimmed())}};
  return productsObjectCall<ProductMetadata>(
      context,
      products()
          .put<std::optional<ProductMetadata>>(productChildAt(productId, QStringLiteral("/specification"), specId),
                                               kErrorToastOnly)
          .body(std::move(body)),
      "metadata");
}

QCoro::Task<bool> ProductsApi::deleteProductSpec(QPointer<QObject> context, Id productId, Id specId) {
  return productsDeleteCall(context, productChildAt(productId, QStringLiteral("/specification"), specId),
                                        kErrorToastOnly);
}

QCoro::Task<PaginationResponse<ProductImage>> ProductsApi::searchImages(QPointer<QObject> context, Id productId,
                                                                        Json body) {
  return productsPage<ProductImage>(context, productAt(productId, QStringLiteral("/images/search")),
                                                std::move(body));
}

// Returns a plain image, so there is no empty result: a refused target or a reply without an image
// arrives as an exception.
QCoro::Task<ProductImage> ProductsApi::uploadProductImage(QPointer<QObject> context, Id productId, QByteArray bytes,
                                                          QString fileName, Id variantId) {
  Json fields = Json::object();
  // The fields of an upload are sent as text, hence "true" in quotes and the variant id in its
  // text form, unlike the booleans and ids of the JSON bodies. Each upload asks to become the
  // thumbnail.
  fields["is_thumbnail"] = "true";
  if (!variantId.isNone()) fields["variant_id"] = productsText(variantId.toText());
  return products()
      .upload<ProductImage>(productAt(productId, QStringLiteral("/images")), kErrorToastOnly)
      .file(bytes, fileName, QStringLiteral("image"))
      .body(std::move(fields))
      .reader([](const ApiResponse& response) {
        // Only an object under "image" is asked for. An id is not checked, unlike in
        // productsCreated.
        const Json* image = objectIfMapValue(response.data, "image");
        if (!image) throw JsonTypeError(QStringLiteral("The upload's answer holds no image"));
        return ProductImage::fromJson(*image);
      })
      .require(std::move(context), ApiRefusal::thrown);
}

QCoro::Task<bool> ProductsApi::deleteProductImage(QPointer<QObject> context, Id productId, Id imageId) {
  return productsDeleteCall(context, productChildAt(productId, QStringLiteral("/images"), imageId),
                                        kAllToasts);
}

// ---- Variant units and ingredients ------------------------------------------------------------

QCoro::Task<PaginationResponse<VariantUnit>> ProductsApi::searchVariantUnits(QPointer<QObject> context,
                                                                             Id productId, Id variantId, Json body) {
  // Uses the empty-page variant, so a product or variant without an id yet yields a page with no
  // rows and not an exception.
  return productsPageOrEmpty<VariantUnit>(
      context, variantAt(productId, variantId, QStringLiteral("/units/search")), std::move(body));
}

QCoro::Task<std::optional<VariantUnit>> ProductsApi::createVariantUnit(QPointer<QObject> context, Id productId,
                                                                       Id variantId, Id unitConversionId) {
  Json body = Json{{"unit_conversion_id", unitConversionId.toJson()}};
  return productsCreateCall<VariantUnit>(
      context,
      products()
          .post<std::optional<VariantUnit>>(variantAt(productId, variantId, QStringLiteral("/units")))
          .body(std::move(body)),
      "unit");
}

QCoro::Task<bool> ProductsApi::deleteVariantUnit(QPointer<QObject> context, Id productId, Id variantId,
                                                 Id variantUnitId) {
  // The unit id is passed twice on purpose: once as text in the tail and once in the list of ids
  // to check. With the text alone a blank id would go unnoticed. For product 12, variant 7 and
  // unit 3 the path is "/products/12/variants/7/units/3".
  ApiTarget target =
      variantAt(productId, variantId, QStringLiteral("/units") + productsSegment(variantUnitId), {variantUnitId});
  return productsDeleteCall(context, std::move(target), kErrorToastOnly);
}

QCoro::Task<PaginationResponse<UnitConversionOption>> ProductsApi::searchUnitConversions(
    QPointer<QObject> context, QString keyword) {
  // Asks for the 20 newest matches, where the pickers that use lookupBody get up to 100 by name.
  return productsPage<UnitConversionOption>(
      context, products().at(QStringLiteral("/unit-conversions/search")),
      productsListBody(productsText(keyword), 20, "created_at", "DESC"));
}

QCoro::Task<PaginationResponse<VariantIngredient>> ProductsApi::searchVariantIngredients(QPointer<QObject> context,
                                                                                         Id productId, Id variantId,
                                                                                         Json body) {
  return productsPageOrEmpty<VariantIngredient>(
      context, variantAt(productId, variantId, QStringLiteral("/ingredients/search")), std::move(body));
}

// Four ids of one type follow each other: product, variant, ingredient variant, unit. The compiler
// cannot catch a swap, so check the order at each call.
QCoro::Task<std::optional<VariantIngredient>> ProductsApi::createVariantIngredient(QPointer<QObject> context,
                                                                                   Id productId, Id variantId,
                                                                                   Id ingredientVariantId, Id unitId,
                                                                                   double quantity) {
  Json body = Json::object();
  body["ingredient_variant_id"] = ingredientVariantId.toJson();
  body["quantity"] = quantity;
  // Without a unit the field is left out rather than sent as an empty id.
  if (!unitId.isNone()) body["unit_id"] = unitId.toJson();
  return productsCreateCall<VariantIngredient>(
      context,
      products()
          .post<std::optional<VariantIngredient>>(variantAt(productId, variantId, QStringLiteral("/ingredients")))
          .body(std::move(body)),
      "ingredient");
}

QCoro::Task<bool> ProductsApi::deleteVariantIngredient(QPointer<QObject> context, Id productId, Id variantId,
                                                       Id ingredientId) {
  // As with the variant units, the ingredient id is both written into the tail and listed for the
  // blank check.
  ApiTarget target =
      variantAt(productId, variantId, QStringLiteral("/ingredients") + productsSegment(ingredientId), {ingredientId});
  return productsDeleteCall(context, std::move(target), kErrorToastOnly);
}

QCoro::Task<QList<Variant>> ProductsApi::searchSupplyVariantsForIngredients(QPointer<QObject> context,
                                                                            QString keyword) {
  Json filters = Json::object();
  // Limits the offer to active entries. The same path segment "/ingredients/search" also exists
  // below a variant, where it lists that variant's ingredients; here it sits directly below
  // "/products".
  filters["status"] = "Active";
  Json body = productsListBody(productsText(keyword.trimmed()), 30, "product_name", "ASC", std::move(filters));
  return productsLookupCall<Variant>(context, QStringLiteral("/ingredients/search"), std::move(body));
}

QCoro::Task<PaginationResponse<VariantUnit>> ProductsApi::searchIngredientUnits(QPointer<QObject> context,
                                                                                Id ingredientVariantId, Json body) {
  // The ingredient variant is addressed without its product, as
  // "/products/ingredients/<id>/units/search", so productAt cannot build this path. item() gets
  // the id directly and handles a blank one.
  const ApiResource ingredients = products().child(QStringLiteral("/ingredients"));
  return productsPageOrEmpty<VariantUnit>(
      context, ingredients.item(ingredientVariantId.toText(), QStringLiteral("/units/search")), std::move(body));
}

// ---- Marketplace listing ----------------------------------------------------------------------

QCoro::Task<OrvelHobbyListResult> ProductsApi::listOrvelHobbies(QPointer<QObject> context) {
  // Asks for no toasts at all, so a failure is not announced to the user from here and the caller
  // has to deal with it.
  return products()
      .get<OrvelHobbyListResult>(products().at(QStringLiteral("/orvel-hobbies")), kNoToasts)
      .reader([](const ApiResponse& response) {
        OrvelHobbyListResult result;
        // Data that is no object gives the default result and is not treated as an error.
        if (!response.data.is_object()) return result;
        const Json* linked = fieldValue(response.data, "linked");
        // Only a JSON true counts as linked; a missing field, a number or the text "true" gives
        // false. Testing the type first matters because get<bool>() throws on other types.
        result.linked = linked && linked->is_boolean() && linked->get<bool>();
        for (const Json* hobby : listObjectElements(response.data, "hobbies")) {
          result.hobbies.append(OrvelHobby::fromJson(*hobby));
        }
        return result;
      })
      .answer(std::move(context));
}

QCoro::Task<std::optional<Product>> ProductsApi::patchProductOrvelListing(QPointer<QObject> context, Id productId,
                                                                          OrvelListingPatch patch) {
  Json body = Json::object();
  // Only the fields that were set are sent, so the rest of the listing is not mentioned. A text
  // that is set but empty is still sent as "", which differs from leaving it out.
  if (patch.listInOrvel) body["list_in_orvel"] = *patch.listInOrvel;
  if (patch.hobbyKey) body["orvel_hobby_key"] = productsText(*patch.hobbyKey);
  if (patch.condition) body["orvel_condition"] = productsText(*patch.condition);
  return productsObjectCall<Product>(
      context,
      products()
          .patch<std::optional<Product>>(productAt(productId, QStringLiteral("/orvel-listing")), kErrorToastOnly)
          .body(std::move(body)),
      "product");
}

// ---- Lookups ----------------------------------------------------------------------------------

QCoro::Task<QList<ProductCategoryOption>> ProductsApi::getCategories(QPointer<QObject> context) {
  return products()
      .get<QList<ProductCategoryOption>>(products().at(QStringLiteral("/categories")))
      .reader(productsListUnder<ProductCategoryOption>("categories"))
      .answer(std::move(context));
}

QCoro::Task<QList<ProductBrandOption>> ProductsApi::getBrands(QPointer<QObject> context) {
  // A search by POST that takes no criteria, hence the empty object. The reply is a plain list
  // under "brands", not a page.
  return products()
      .post<QList<ProductBrandOption>>(products().at(QStringLiteral("/brands/by-store")), kErrorToastOnly)
      .body(Json::object())
      .reader(productsListUnder<ProductBrandOption>("brands"))
      .answer(std::move(context));
}

QCoro::Task<QList<ProductCategoryOption>> ProductsApi::searchCategoriesLookup(QPointer<QObject> context,
                                                                              QString keyword) {
  return productsLookupCall<ProductCategoryOption>(context, QStringLiteral("/categories/search"),
                                                               lookupBody(keyword));
}

QCoro::Task<QList<ProductBrandOption>> ProductsApi::searchBrandsLookup(QPointer<QObject> context, QString keyword) {
  return productsLookupCall<ProductBrandOption>(context, QStringLiteral("/brands/search"),
                                                            lookupBody(keyword));
}

QCoro::Task<QList<UnitOption>> ProductsApi::searchUnitsLookup(QPointer<QObject> context, QString keyword) {
  return productsLookupCall<UnitOption>(context, QStringLiteral("/units/search"),
                                                           lookupBody(keyword));
}

QCoro::Task<QList<ProductVariantTypeOption>> ProductsApi::searchVariantTypesLookup(QPointer<QObject> context) {
  // Takes no keyword, so the picker gets the first 100 types by name and any narrowing has to
  // happen in the screen.
  return productsLookupCall<ProductVariantTypeOption>(context, QStringLiteral("/variant-types/search"),
                                                                  lookupBody(QString()));
}

QCoro::Task<QList<ProductStockLocationOption>> ProductsApi::searchStockLocationsLookup(QPointer<QObject> context,
                                                                                       QString keyword) {
  return productsLookupCall<ProductStockLocationOption>(context, QStringLiteral("/stock-locations/search"),
                                                                    lookupBody(keyword));
}

QCoro::Task<PaginationResponse<ProductStorageOption>> ProductsApi::searchStorages(QPointer<QObject> context) {
  // Returns the whole page with its paging details, unlike the lookups above, which return the
  // items alone.
  return productsPageOrEmpty<ProductStorageOption>(context, products().at(QStringLiteral("/storages/search")),
                                                               lookupBody(QString()));
}

QCoro::Task<QList<ProductCategoryOption>> ProductsApi::searchStorageCategories(QPointer<QObject> context,
                                                                               QString keyword, int limit) {
  // The storage id serves only as a gate here: without one the result is empty and no request is
  // made. The id is not part of the body.
  if (!productsSelectedStorageId()) co_return QList<ProductCategoryOption>();
  QCoro::Task<QList<ProductCategoryOption>> call =
      products()
          .post<QList<ProductCategoryOption>>(products().at(QStringLiteral("/storage-categories/search")),
                                              kErrorToastOnly)
          .body(productsListBody(productsText(keyword), limit, "created_at", "DESC"))
          .reader([](const ApiResponse& response) {
            return storageCategoryOptions(productsPageItems<StorageCategory>(response));
          })
          .answer(std::move(context));
  co_return co_await std::move(call);
}

// Prefers the store's own categories and falls back to the general lookup only when the store has
// none. If the store has only "Bread", the keyword "tea" gives an empty list; if it has no
// category, "tea" is looked up among the general ones.
QCoro::Task<QList<ProductCategoryOption>> ProductsApi::searchCategoriesForStore(QPointer<QObject> context,
                                                                                QString keyword) {
  QList<ProductCategoryOption> own = co_await searchStorageCategories(context, keyword, 100);
  if (!own.isEmpty()) co_return own;
  // With a blank keyword the first search was already unfiltered, so its empty result shows that
  // there is nothing to offer and a second search would add nothing.
  if (!keyword.trimmed().isEmpty()) {
    // The screen may have been destroyed while the search was awaited. QPointer then turns null,
    // and no further request is started for it.
    if (!context) co_return QList<ProductCategoryOption>();
    // The store has categories of its own and none matches: say so rather than offer others.
    const QList<ProductCategoryOption> any = co_await searchStorageCategories(context, QString(), 1);
    if (!any.isEmpty()) co_return QList<ProductCategoryOption>();
  }
  // Checked again because the search in the branch above is another wait during which the context
  // can go away.
  if (!context) co_return QList<ProductCategoryOption>();
  co_return co_await searchCategoriesLookup(context, keyword);
}

// Gives false without a request when no storage is selected or when the category id is not a whole
// number.
QCoro::Task<bool> ProductsApi::linkCategoryToStoreStorage(QPointer<QObject> context, Id categoryId) {
  if (!productsSelectedStorageId()) co_return false;
  std::optional<qint64> whole;
  if (categoryId.isInteger()) {
    const Json raw = categoryId.toJson();
    // Only signed integers are read directly. An unsigned one is left to the text parse below, so
    // a value too large for 64 signed bits is not wrapped into a negative id here.
    if (raw.is_number_integer() && !raw.is_number_unsigned()) whole = raw.get<std::int64_t>();
  }
  // Covers ids held as text as well: "42" is sent as the number 42, while "abc" gives no number
  // and ends the call with false.
  if (!whole) whole = integerParse(categoryId.toText());
  if (!whole) co_return false;
  // The cast names the JSON library's integer type, since qint64 and std::int64_t can be different
  // C++ types of the same size.
  Json body = Json{{"category_id", static_cast<std::int64_t>(*whole)}};
  QCoro::Task<bool> call = products()
                               .post<bool>(products().at(QStringLiteral("/storage-categories")), kErrorToastOnly)
                               .body(std::move(body))
                               .reader([](const ApiResponse&) { return true; })
                               .answer(std::move(context), false);
  co_return co_await std::move(call);
}

// ---- Quick adds -------------------------------------------------------------------------------

QCoro::Task<ProductCategoryOption> ProductsApi::createCategory(QPointer<QObject> context, Json body) {
  // The body comes ready from the caller. Both {"category": {...}} and the bare record are
  // accepted as the reply, but an object with an id is required.
  return productsQuickAdd<ProductCategoryOption>(context, QStringLiteral("/setup/categories"), "category",
                                                             std::move(body));
}

QCoro::Task<ProductBrandOption> ProductsApi::createBrand(QPointer<QObject> context, Json body) {
  return productsQuickAdd<ProductBrandOption>(context, QStringLiteral("/setup/brands"), "brand",
                                                          std::move(body));
}

QCoro::Task<UnitOption> ProductsApi::createUnit(QPointer<QObject> context, Json body) {
  return productsQuickAdd<UnitOption>(context, QStringLiteral("/setup/units"), "unit",
                                                         std::move(body));
}

QCoro::Task<ProductVariantTypeOption> ProductsApi::createVariantType(QPointer<QObject> context, Json body) {
  return productsQuickAdd<ProductVariantTypeOption>(context, QStringLiteral("/setup/variant-types"),
                                                                "variant_type", std::move(body));
}

QCoro::Task<ProductStockLocationOption> ProductsApi::createStockLocation(QPointer<QObject> context, Json body) {
  // Posts directly below the products path, without the "/setup" part that the other quick adds
  // use.
  return productsQuickAdd<ProductStockLocationOption>(context, QStringLiteral("/stock-locations"),
                                                                  "stock_location", std::move(body));
}

}  // namespace tavoro
