/*
 * Sends the inventory requests of the selected store and decodes the replies into typed records,
 * pages, counts or plain success flags. The common path is to build a target from an id, attach a
 * JSON body, choose a reader for the reply and end with answer(), whose task the caller awaits.
 * Paged searches go through inventorySearch or variantSearch instead, and several single-record
 * reads through inventoryRead. Nothing is kept between calls but constants and the two resources,
 * so no call here relies on an earlier one. Some calls normalise a variant id first, while others
 * send it as given.
 */
#include "screens/admin/inventory/inventory_api.h"

#include <cmath>
#include <limits>

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

const QString kInventoryUnreadableReply =
    QStringLiteral("The inventory answer could not be read. Please try again.");

// Built on the first call and kept for the rest of the program, so returning a reference is fine.
// The texts given here go with the resource, and products() and the other collections are derived
// from it as children.
const ApiResource& inventory() {
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/inventory"),
                                    {QStringLiteral("InventoryApi"), kInventoryUnreadableReply,
                                     InventoryApi::kNoStoreSelected, QStringLiteral("No product selected")});
  return resource;
}

const ApiResource& products() {
  static const ApiResource resource = inventory().child(QStringLiteral("/products"));
  return resource;
}

// "products/<number><suffix>", refused (quietly, where the call is quiet) for an id that
// normalises to none.
ApiTarget normalisedVariant(const Id& variantId, const QString& suffix = QString()) {
  // Id text "12.7" with suffix "/movements" is cut to 12 and gives products/12/movements. When
  // nothing usable is left, an empty text goes to item(), which makes the target a refused one.
  const auto id = InventoryApi::_asVariantId(variantId);
  return products().item(id ? QString::number(*id) : QString(), suffix);
}

// "products/<id as given><suffix>".
ApiTarget rawVariant(const Id& variantId, const QString& suffix = QString()) {
  return products().item(variantId.toText(), suffix);
}

// "products/<id as given>/units/<unit id><suffix>".
ApiTarget variantUnit(const Id& variantId, const Id& unitId, const QString& suffix = QString()) {
  // A blank unit id has to be caught here, since item() only sees the variant id. Otherwise a
  // price change for variant 5 would go to a path with an empty unit segment, "5/units//price".
  if (unitId.toText().trimmed().isEmpty()) return products().item(QString());
  return rawVariant(variantId, QStringLiteral("/units/") + pathSegment(unitId.toText()) + suffix);
}

// A created record (under `key`, else bare when `bareToo`) that has an id; anything less fails
// with the inventory's own text.
template <typename T>
std::optional<T> readCreatedRecord(const ApiResponse& response, std::string_view key, bool bareToo) {
  // With bareToo false the record must sit under the key: for "unit", {"unit":{"id":7}} is
  // accepted and {"id":7} is not. The object test comes first so that a list or a null reply ends
  // in the same RecordMissing as an absent key.
  const Json* record = bareToo ? recordOf(response.data, key)
                               : (response.data.is_object() ? fieldValue(response.data, key) : nullptr);
  if (!record || !record->is_object() || isAbsent(*record, "id")) throw RecordMissing(InventoryApi::kNoRecordReturned);
  return T::fromJson(*record);
}

template <typename T>
std::function<QList<T>(const ApiResponse&)> objectsUnder(std::string key) {
  // The key is copied into the lambda because the reader runs after this function has returned.
  return [key](const ApiResponse& response) {
    QList<T> items;
    for (const Json* element : listObjectElements(response.data, key)) items.append(T::fromJson(*element));
    return items;
  };
}

// Reader for calls where reaching the reader is itself the success; the reply's content is
// ignored.
const auto accepted = [](const ApiResponse&) { return true; };

// A page under the inventory; a missing store fails it without a toast.
template <typename T>
QCoro::Task<PaginationResponse<T>> inventorySearch(QPointer<QObject> context, QString suffix, Json body) {
  return inventory().page<T>(inventory().at(suffix), std::move(body), std::move(context),
                                         ApiRefusal::thrown);
}

// A variant's page; an id that normalises to none sends nothing and gives the empty page (a
// missing store still fails).
template <typename T>
QCoro::Task<PaginationResponse<T>> variantSearch(QPointer<QObject> context, Id variantId, QString suffix, Json body) {
  ApiTarget target = normalisedVariant(variantId, suffix);
  // An empty target alone does not tell a bad id from a missing store. inventory().at() needs no
  // id, so if it is usable the id is at fault: "abc" with a store selected gives the empty page.
  // Without a store the test fails and the request below is left to raise the refusal.
  if (!target && inventory().at()) co_return InventoryApi::emptyPage<T>();
  // The call is made in its own statement: no temporary lives across the suspension.
  QCoro::Task<PaginationResponse<T>> page =
      inventory().page<T>(std::move(target), std::move(body), std::move(context), ApiRefusal::thrown);
  co_return co_await std::move(page);
}

// A record read, error toast only: the data's `key` (or the data itself); none without a store
// or an id.
template <typename T>
QCoro::Task<std::optional<T>> inventoryRead(QPointer<QObject> context, QString collection, Id id, const char* key) {
  // A null key becomes an empty string, since a std::string must not be built from a null pointer.
  // The copy also gives the reader its own text to hold until the reply arrives.
  const std::string unwrap = key ? key : "";
  const ApiResource records = inventory().child(collection);
  return records.get<std::optional<T>>(records.item(id.toText()))
      .reader([unwrap](const ApiResponse& response) { return readRecord<T>(response, unwrap); })
      .answer(std::move(context));
}

}  // namespace

// ---- Rules ------------------------------------------------------------------------------------

QString InventoryApi::_inventoryPath(const QString& storeId, const QString& tail) {
  // The tail takes no leading slash, unlike the suffixes used elsewhere here: store "7" and tail
  // "movements" give "/admin/7/inventory/movements". Only the store id goes through pathSegment,
  // so the tail may hold several segments.
  return QStringLiteral("/admin/") + pathSegment(storeId) + QStringLiteral("/inventory/") + tail;
}

// Brings an id to a whole number, by its JSON kind. Text is cut at the first point and must then
// be above zero: "12.9" gives 12, while "abc", "0" and "-3" give none. Numeric ids skip that test
// for a positive value, so zero is refused only when it comes as text.
std::optional<qint64> InventoryApi::_asVariantId(const Id& value) {
  if (value.isNone()) return std::nullopt;
  const Json raw = value.toJson();
  if (raw.is_number_integer()) {
    // is_number_integer() is also true for unsigned values, so these need their own branch.
    // 9223372036854775808 is one above the qint64 maximum and would turn negative in the cast; it
    // gives none instead.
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

// Finds the variant in a reply that may or may not be wrapped: {"product":{"id":5}} gives the
// inner object, {"id":5} is returned as it stands, and a list or null gives none.
std::optional<Json> InventoryApi::_variantFromResponseResult(const Json& result) {
  if (!result.is_object()) return std::nullopt;
  // These keys are tested before "product" because a variant can hold a nested product of its own:
  // {"sku":"A1","product":{...}} must come back whole. Presence is enough, even with a null value,
  // so a wrapper carrying one of these keys would be taken for the variant.
  for (const char* key : {"price", "availability", "total_quantity", "sku", "bar_code", "status"}) {
    if (result.contains(key)) return result;
  }
  if (const Json* product = objectIfMapValue(result, "product")) return *product;
  return result;
}

// Reads how many records the server says it made, falling back to the number sent. With 5 sent, a
// "created" of 3 or "3" gives 3, and a missing or unreadable one gives 5. The fallback therefore
// assumes that everything sent was created.
qint64 InventoryApi::_createdCount(const Json& data, qint64 sent) {
  const Json* created = fieldValue(data, "created");
  if (!created) return sent;
  // Floats are handled apart because the text form of 3.0 need not parse as an integer.
  if (created->is_number_float()) return truncateToInteger(created->get<double>()).value_or(sent);
  // An integer, or a text holding one.
  return integerParse(textForm(*created)).value_or(sent);
}


// ---- Paged searches ---------------------------------------------------------------------------

QCoro::Task<PaginationResponse<Variant>> InventoryApi::searchProducts(QPointer<QObject> context, Json body) {
  // This search and the six after it differ only in record type and path. The caller's body is
  // sent unchanged, so paging, sorting and filters are the caller's to fill in.
  return inventorySearch<Variant>(context, QStringLiteral("/products/search"), std::move(body));
}

QCoro::Task<PaginationResponse<FastMovingItem>> InventoryApi::searchFastMoving(QPointer<QObject> context,
                                                                               Json body) {
  return inventorySearch<FastMovingItem>(context, QStringLiteral("/fast-moving/search"), std::move(body));
}

// Variances live under the stock-count path, the same collection that resolveVariance posts to.
QCoro::Task<PaginationResponse<VarianceItem>> InventoryApi::searchVariance(QPointer<QObject> context,
                                                                           Json body) {
  return inventorySearch<VarianceItem>(context, QStringLiteral("/stock-count/variance/search"), std::move(body));
}

QCoro::Task<PaginationResponse<InventoryMovementListItem>> InventoryApi::searchMovements(
    QPointer<QObject> context, Json body) {
  return inventorySearch<InventoryMovementListItem>(context, QStringLiteral("/movements/search"), std::move(body));
}

QCoro::Task<PaginationResponse<TransferListItem>> InventoryApi::searchTransfers(QPointer<QObject> context,
                                                                                Json body) {
  return inventorySearch<TransferListItem>(context, QStringLiteral("/transfers/search"), std::move(body));
}

QCoro::Task<PaginationResponse<StockCountListItem>> InventoryApi::searchStockCounts(QPointer<QObject> context,
                                                                                    Json body) {
  return inventorySearch<StockCountListItem>(context, QStringLiteral("/stock-count/search"), std::move(body));
}

QCoro::Task<PaginationResponse<GoodsReceiptListItem>> InventoryApi::searchGoodsReceipts(
    QPointer<QObject> context, Json body) {
  return inventorySearch<GoodsReceiptListItem>(context, QStringLiteral("/goods-receipts/search"), std::move(body));
}

// The three searches within one variant share variantSearch, so an unusable variant id shows up as
// an empty page and not as an error. A caller that must tell the two apart has to check the id
// itself.
QCoro::Task<PaginationResponse<InventoryMovementListItem>> InventoryApi::searchVariantMovements(
    QPointer<QObject> context, Id variantId, Json body) {
  return variantSearch<InventoryMovementListItem>(context, std::move(variantId), QStringLiteral("/movements"),
                                                  std::move(body));
}

QCoro::Task<PaginationResponse<StockSerialNumberEntry>> InventoryApi::searchVariantSerialNumbers(
    QPointer<QObject> context, Id variantId, Json body) {
  return variantSearch<StockSerialNumberEntry>(context, std::move(variantId), QStringLiteral("/serial-numbers"),
                                               std::move(body));
}

QCoro::Task<PaginationResponse<ProductStockEntry>> InventoryApi::searchVariantStocks(QPointer<QObject> context,
                                                                                     Id variantId, Json body) {
  return variantSearch<ProductStockEntry>(context, std::move(variantId), QStringLiteral("/stocks"), std::move(body));
}

// ---- Record reads -----------------------------------------------------------------------------

QCoro::Task<std::optional<Variant>> InventoryApi::getProductVariantById(QPointer<QObject> context,
                                                                         Id variantId) {
  using Result = std::optional<Variant>;
  // Silent: the caller shows the failure in its own place, a reply that does not decode among
  // them. A variant the server does not have is not there, and an ended session (told by the
  // session expiry) has none; any other failure fails the read.
  return products()
      .get<Result>(normalisedVariant(variantId), kNoToasts)
      .onError([](const ApiResponse& response) -> Result {
        // These two statuses become an empty result, so a caller cannot tell them apart. Every
        // other error that reaches this callback is thrown with the server's message.
        if (response.statusCode == 404 || response.statusCode == 401) return std::nullopt;
        throw ApiException(response.message);
      })
      .reader([](const ApiResponse& response) -> Result {
        // A reply that is not an object also counts as no variant, while an object goes through
        // the unwrapping shared with patchVariant.
        const auto variant = _variantFromResponseResult(response.data);
        if (!variant) return std::nullopt;
        return Variant::fromJson(*variant);
      })
      .answer(std::move(context));
}

QCoro::Task<std::optional<GoodsReceiptDetail>> InventoryApi::getGoodsReceiptById(QPointer<QObject> context,
                                                                                 Id receiptId) {
  // The null key means the record is the reply's data itself, as for stock counts. Movements and
  // transfers name a key instead.
  return inventoryRead<GoodsReceiptDetail>(context, QStringLiteral("/goods-receipts"), std::move(receiptId), nullptr);
}

QCoro::Task<std::optional<InventoryMovementDetail>> InventoryApi::getMovementById(QPointer<QObject> context,
                                                                                  Id movementId) {
  return inventoryRead<InventoryMovementDetail>(context, QStringLiteral("/movements"), std::move(movementId),
                                                "movement");
}

QCoro::Task<std::optional<StockCountDetail>> InventoryApi::getStockCountById(QPointer<QObject> context,
                                                                             Id stockCountId) {
  return inventoryRead<StockCountDetail>(context, QStringLiteral("/stock-count"), std::move(stockCountId), nullptr);
}

QCoro::Task<std::optional<TransferDetail>> InventoryApi::getTransferById(QPointer<QObject> context,
                                                                         Id transferId) {
  return inventoryRead<TransferDetail>(context, QStringLiteral("/transfers"), std::move(transferId), "transfer");
}

QCoro::Task<std::optional<MovementReferenceDocument>> InventoryApi::getMovementReferenceDocument(
    QPointer<QObject> context, Id movementId) {
  const ApiResource movements = inventory().child(QStringLiteral("/movements"));
  // Asks for a path below the movement, such as 8/reference for movement 8. With kNoToasts a
  // failure raises no message on screen, so the caller has to show whatever is needed.
  return movements
      .get<std::optional<MovementReferenceDocument>>(movements.item(movementId.toText(), QStringLiteral("/reference")),
                                                     kNoToasts)
      .reader([](const ApiResponse& response) {
        return readUnder<MovementReferenceDocument>(response, "reference_document");
      })
      .answer(std::move(context));
}

// ---- Lookups ----------------------------------------------------------------------------------

QCoro::Task<QList<InventoryCategoryOption>> InventoryApi::getCategories(QPointer<QObject> context) {
  // The search takes an empty object as its body, so no keyword, filter or page limit is sent and
  // the list holds what the server returns by default. getBrands works the same way with its own
  // key.
  return inventory()
      .post<QList<InventoryCategoryOption>>(inventory().at(QStringLiteral("/categories/search")), kErrorToastOnly)
      .body(Json::object())
      .reader(objectsUnder<InventoryCategoryOption>("categories"))
      .answer(std::move(context));
}

QCoro::Task<QList<InventoryBrandOption>> InventoryApi::getBrands(QPointer<QObject> context) {
  return inventory()
      .post<QList<InventoryBrandOption>>(inventory().at(QStringLiteral("/brands/search")), kErrorToastOnly)
      .body(Json::object())
      .reader(objectsUnder<InventoryBrandOption>("brands"))
      .answer(std::move(context));
}

// Asks for one fixed page of 100 units sorted by name and returns only its rows. With 130 units
// the last 30 are not in the list, and the page's other fields are dropped here.
QCoro::Task<QList<InventoryUnitOption>> InventoryApi::searchUnits(QPointer<QObject> context) {
  Json body = Json{{"keyword", ""}, {"page", 1},          {"limit", 100},
                   {"sort_by", "name"}, {"order_by", "ASC"}, {"filters", Json::object()}};
  QCoro::Task<PaginationResponse<InventoryUnitOption>> call =
      inventory()
          .post<PaginationResponse<InventoryUnitOption>>(inventory().at(QStringLiteral("/units/search")),
                                                         kErrorToastOnly)
          .body(std::move(body))
          .reader(readPage<InventoryUnitOption>)
          .answer(std::move(context));
  // The task is built in its own statement and then awaited, as in variantSearch, so the
  // temporaries of the call chain are gone before the suspension.
  const PaginationResponse<InventoryUnitOption> page = co_await std::move(call);
  // A page without rows gives an empty list, so callers need no separate check for missing data.
  co_return page.data.value_or(QList<InventoryUnitOption>());
}

// ---- Variant writes and units -----------------------------------------------------------------

QCoro::Task<std::optional<Variant>> InventoryApi::patchVariant(QPointer<QObject> context, Id variantId,
                                                               Json changes) {
  using Result = std::optional<Variant>;
  return products()
      .patch<Result>(normalisedVariant(variantId), kErrorToastOnly)
      .body(std::move(changes))
      .reader([](const ApiResponse& response) -> Result {
        // The "variant" wrapper must be tried first. The shared unwrapping knows only "product",
        // so it would return {"variant":{...}} whole and the wrapper would be decoded as if it
        // were the variant.
        if (const Json* variant = objectIfMapValue(response.data, "variant")) return Variant::fromJson(*variant);
        if (auto unwrapped = _variantFromResponseResult(response.data)) return Variant::fromJson(*unwrapped);
        return std::nullopt;
      })
      .answer(std::move(context));
}

QCoro::Task<ProductImage> InventoryApi::uploadVariantImage(QPointer<QObject> context, Id variantId,
                                                           QByteArray fileBytes, QString fileName) {
  // The flag is the text "true", not a JSON boolean, because it travels as a form field beside the
  // file. It is fixed, so each upload through this method asks to be the thumbnail.
  Json fields = Json{{"is_thumbnail", "true"}};
  return products()
      .upload<ProductImage>(rawVariant(variantId, QStringLiteral("/images")))
      .file(fileBytes, fileName, QStringLiteral("image"))
      .body(std::move(fields))
      .reader([](const ApiResponse& response) {
        const Json* image = objectIfMapValue(response.data, "image");
        // The result type has no empty value, so a reply without an image has to throw. For the
        // same reason the call ends in require() with ApiRefusal::thrown and not in answer().
        if (!image) throw JsonTypeError(QStringLiteral("The upload reply has no image"));
        return ProductImage::fromJson(*image);
      })
      .require(std::move(context), ApiRefusal::thrown);
}

QCoro::Task<PaginationResponse<VariantUnit>> InventoryApi::searchVariantUnits(QPointer<QObject> context,
                                                                              Id variantId, Json body) {
  // The variant id is sent as given here, so this does not go through variantSearch. The empty
  // page passed to answer() is the fallback result.
  return products()
      .post<PaginationResponse<VariantUnit>>(rawVariant(variantId, QStringLiteral("/units/search")), kErrorToastOnly)
      .body(std::move(body))
      .reader(readPage<VariantUnit>)
      .answer(std::move(context), emptyPage<VariantUnit>());
}

// The new unit must come back under "unit" and carry an id; a bare record is refused here, while
// createUnit accepts one. The conversion id is sent in its JSON form, not as text.
QCoro::Task<std::optional<VariantUnit>> InventoryApi::createVariantUnit(QPointer<QObject> context,
                                                                        Id variantId, Id unitConversionId) {
  Json body = Json{{"unit_conversion_id", unitConversionId.toJson()}};
  return products()
      .post<std::optional<VariantUnit>>(rawVariant(variantId, QStringLiteral("/units")))
      .body(std::move(body))
      .reader([](const ApiResponse& response) { return readCreatedRecord<VariantUnit>(response, "unit", false); })
      .answer(std::move(context));
}

// Variant 5 and unit 9 give a PATCH on 5/units/9/price. The prices object is sent untouched, so
// its keys must already be the ones the server expects.
QCoro::Task<std::optional<VariantUnit>> InventoryApi::updateVariantUnitPrice(QPointer<QObject> context,
                                                                             Id variantId, Id variantUnitId,
                                                                             Json prices) {
  return products()
      .patch<std::optional<VariantUnit>>(variantUnit(variantId, variantUnitId, QStringLiteral("/price")),
                                         kErrorToastOnly)
      .body(std::move(prices))
      .reader([](const ApiResponse& response) { return readUnder<VariantUnit>(response, "unit"); })
      .answer(std::move(context));
}

// Any reply that reaches the reader counts as deleted, whatever it contains; false is the
// fallback.
QCoro::Task<bool> InventoryApi::deleteVariantUnit(QPointer<QObject> context, Id variantId, Id variantUnitId) {
  return products()
      .del<bool>(variantUnit(variantId, variantUnitId), kErrorToastOnly)
      .reader(accepted)
      .answer(std::move(context), false);
}

// No body is attached: the path, such as 5/units/9/default, says all there is to change. The
// reply's "unit" is decoded as it is after a price change.
QCoro::Task<std::optional<VariantUnit>> InventoryApi::setDefaultVariantUnit(QPointer<QObject> context,
                                                                            Id variantId, Id variantUnitId) {
  return products()
      .patch<std::optional<VariantUnit>>(variantUnit(variantId, variantUnitId, QStringLiteral("/default")),
                                         kErrorToastOnly)
      .reader([](const ApiResponse& response) { return readUnder<VariantUnit>(response, "unit"); })
      .answer(std::move(context));
}

// ---- Company units ----------------------------------------------------------------------------

QCoro::Task<std::optional<InventoryUnitOption>> InventoryApi::createUnit(QPointer<QObject> context,
                                                                         QString abbreviation, QString name) {
  Json body = Json::object();
  // The abbreviation comes before the name in the parameters, and since both are QString a swapped
  // call still compiles. The name is sent even when trimming leaves it empty.
  body["name"] = name.trimmed().toStdString();
  // A blank abbreviation is left out of the body instead of being sent as an empty text; " kg " is
  // sent as "kg".
  if (!abbreviation.trimmed().isEmpty()) body["abbreviation"] = abbreviation.trimmed().toStdString();
  return inventory()
      .post<std::optional<InventoryUnitOption>>(inventory().at(QStringLiteral("/units")))
      .body(std::move(body))
      .reader([](const ApiResponse& response) { return readCreatedRecord<InventoryUnitOption>(response, "unit", true); })
      .answer(std::move(context));
}

QCoro::Task<PaginationResponse<InventoryUnitConversionOption>> InventoryApi::searchUnitConversions(
    QPointer<QObject> context, QString query) {
  // Built apart from the awaited call: literals in an awaited expression do not fit the frame.
  Json body = Json{{"keyword", query.toStdString()},
                   {"page", 1},
                   {"limit", 20},
                   {"sort_by", "created_at"},
                   {"order_by", "DESC"},
                   {"filters", Json::object()}};
  // The body is fixed to the first 20 conversions, newest first by created_at, so typing a
  // narrower keyword is the way to reach older ones. The keyword is not trimmed.
  return inventorySearch<InventoryUnitConversionOption>(context, QStringLiteral("/unit-conversions/search"),
                                                                    std::move(body));
}

// ---- Serial numbers, variances, performers, receipts ------------------------------------------

QCoro::Task<std::optional<qint64>> InventoryApi::addVariantSerialNumbers(QPointer<QObject> context,
                                                                         Id variantId, QStringList serialNumbers,
                                                                         Id stockId) {
  // Starting from an array makes an empty list go out as [] and not as null. Serials are sent in
  // the given order, with blanks and duplicates kept.
  Json serials = Json::array();
  for (const QString& serial : serialNumbers) serials.push_back(serial.toStdString());
  Json body = Json::object();
  body["serial_numbers"] = std::move(serials);
  // Without a stock the key is omitted altogether; no null is sent in its place.
  if (!stockId.isNone()) body["stock_id"] = stockId.toJson();
  // Counted from the list as given and captured by value, since the reader runs later. It is the
  // answer when the reply has no usable "created" number.
  const qint64 sent = serialNumbers.size();
  return products()
      .post<std::optional<qint64>>(normalisedVariant(variantId, QStringLiteral("/serial-numbers/add")),
                                   kErrorToastOnly)
      .body(std::move(body))
      .reader([sent](const ApiResponse& response) -> std::optional<qint64> {
        return _createdCount(response.data, sent);
      })
      .answer(std::move(context));
}

QCoro::Task<bool> InventoryApi::resolveVariance(QPointer<QObject> context, Id varianceId, qint64 countedQuantity,
                                                qint64 expectedQuantity, QString notes, QString reason) {
  Json body = Json::object();
  // Both quantities are sent even when zero. The parameters run counted, then expected, and notes,
  // then reason; each pair shares a type, so a swapped call compiles without complaint.
  body["expected_quantity"] = expectedQuantity;
  body["counted_quantity"] = countedQuantity;
  // Blank reason and notes are omitted, so the body holds these keys only when there is text in
  // them.
  if (!reason.trimmed().isEmpty()) body["reason"] = reason.trimmed().toStdString();
  if (!notes.trimmed().isEmpty()) body["notes"] = notes.trimmed().toStdString();
  const ApiResource variances = inventory().child(QStringLiteral("/stock-count/variance"));
  return variances.post<bool>(variances.item(varianceId.toText(), QStringLiteral("/resolve")))
      .body(std::move(body))
      .reader(accepted)
      .answer(std::move(context), false);
}

QCoro::Task<QList<InventoryUserRef>> InventoryApi::searchMovementPerformers(QPointer<QObject> context) {
  // Asks for a single page of up to 200 users who are not deleted; users beyond that are not
  // fetched.
  Json body = Json{{"page", 1}, {"limit", 200}, {"filters", Json{{"is_deleted", false}}}};
  return inventory()
      .post<QList<InventoryUserRef>>(inventory().at(QStringLiteral("/users/search")), kErrorToastOnly)
      .body(std::move(body))
      .reader([](const ApiResponse& response) {
        QList<InventoryUserRef> users;
        for (const Json* entry : listObjectElements(response.data, "data")) {
          InventoryUserRef user = InventoryUserRef::fromJson(*entry);
          // Entries without an id are dropped, so each returned user can be referred to by id. The
          // test comes before the move, which may leave the local record emptied.
          if (!user.id.isNone()) users.append(std::move(user));
        }
        return users;
      })
      .answer(std::move(context));
}

// Turns a request for a receipt's expense into a plain yes or no. An error reply, the fallback and
// an exception while waiting all give false, so the result alone does not tell the caller why it
// failed.
QCoro::Task<bool> InventoryApi::createGoodsReceiptExpense(QPointer<QObject> context, Id receiptId) {
  const ApiResource receipts = inventory().child(QStringLiteral("/goods-receipts"));
  QCoro::Task<bool> call = receipts.post<bool>(receipts.item(receiptId.toText(), QStringLiteral("/expense")))
                               .body(Json::object())
                               .reader(accepted)
                               .onError([](const ApiResponse&) { return false; })
                               .answer(std::move(context), false);
  try {
    co_return co_await std::move(call);
  } catch (...) {
    // The exception ends here and leaves only a log line. Its text has to be taken inside the
    // handler, while it is still the current exception.
    Debug::dLog(QStringLiteral("InventoryApi: expense failed — ") + errorText(std::current_exception()));
  }
  co_return false;
}

}  // namespace tavoro
