/*
 * Decodes stock lots and serial number entries from JSON and derives a few figures from them. Lot
 * quantities pass through wholeQuantity, which separates a missing value from one that cannot be
 * held, and serialRoom and soldQuantity then work on the decoded whole numbers. A serial entry
 * carries a reduced copy of its lot, which restockGroupKey uses to decide which entries belong
 * together.
 */
#include "shared/models/stock_models.h"

#include <algorithm>

#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// Whole quantity: strict decimal text truncated toward zero; too large to hold fails too.
std::optional<qint64> wholeQuantity(const Json& json, std::string_view key) {
  // No value comes back as nullopt, leaving the caller to choose the fallback. Text of "7.9" gives
  // 7 and "-7.9" gives -7.
  const std::optional<double> value = strictDecimalText(json, key);
  if (!value) return std::nullopt;
  if (auto whole = truncateToInteger(*value)) return whole;
  // The key's length is passed along because a string_view need not end in a null character.
  throw JsonTypeError(QStringLiteral("%1 is out of range").arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
}

}  // namespace

ProductStockRef ProductStockRef::fromJson(const Json& json) {
  RecordScope scope(json, "ProductStockRef");
  ProductStockRef r;
  r.id = readId(json, "id");
  r.name = strictText(json, "name");
  return r;
}

ProductStockEntry ProductStockEntry::fromJson(const Json& json) {
  RecordScope scope(json, "ProductStockEntry");
  ProductStockEntry e;
  e.id = readId(json, "id");
  e.code = anyText(json, "code");
  // A missing count becomes 0, whereas the reorder, minimum and maximum levels below stay empty,
  // so "no level set" differs from a level of 0.
  e.quantity = wholeQuantity(json, "quantity").value_or(0);
  e.initialQuantity = wholeQuantity(json, "initial_quantity").value_or(0);
  e.serialCount = wholeQuantity(json, "serial_count").value_or(0);
  e.reservedQuantity = wholeQuantity(json, "reserved_quantity").value_or(0);
  e.costPrice = strictDecimalText(json, "cost_price");
  e.batchId = strictText(json, "batch_id");
  e.expiryDate = strictDate(json, "expiry_date");
  e.reorderPoint = wholeQuantity(json, "reorder_point");
  e.minQuantity = wholeQuantity(json, "min_quantity");
  e.maxQuantity = wholeQuantity(json, "max_quantity");
  e.createdAt = strictDate(json, "created_at");
  const Json* storage = strictObjectValue(json, "storage");
  const Json* store = strictObjectValue(json, "store");
  // The lot's own store wins; the one inside storage is looked up only when the lot names none.
  if (!store && storage) store = strictObjectValue(*storage, "store");
  if (store) e.store = ProductStockRef::fromJson(*store);
  e.supplier = strictObject<ProductStockRef>(json, "supplier");
  return e;
}

qint64 ProductStockEntry::serialRoom() const {
  // The larger quantity is the capacity, so a lot topped up past its initial size gains room. With
  // quantity 12, initial 10 and 4 serials the room is 8; with 15 serials the result is 0, not -3.
  const qint64 room = std::max(quantity, initialQuantity) - serialCount;
  return room < 1 ? 0 : room;
}

qint64 ProductStockEntry::soldQuantity() const {
  // Initial 10 with 7 left gives 3. When the quantity is above the initial one the difference is
  // 0.
  const qint64 sold = std::max(quantity, initialQuantity) - quantity;
  return sold < 1 ? 0 : sold;
}

std::optional<QString> ProductStockEntry::storeName() const {
  if (!store || !store->name) return std::nullopt;
  const QString name = store->name->trimmed();
  // A name of only spaces counts as no name, so callers never receive a blank one.
  return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

StockSerialStockRef StockSerialStockRef::fromJson(const Json& json) {
  RecordScope scope(json, "StockSerialStockRef");
  StockSerialStockRef r;
  r.id = readId(json, "id");
  r.code = anyText(json, "code");
  r.createdAt = lenientDate(json, "created_at");
  // Unlike the full lot, this reads the store only through storage and keeps just its name.
  if (const Json* storage = strictObjectValue(json, "storage"))
    if (const Json* store = strictObjectValue(*storage, "store")) r.storeName = anyText(*store, "name");
  if (const Json* supplier = strictObjectValue(json, "supplier"))
    r.supplierName = anyText(*supplier, "name");
  return r;
}

StockSerialNumberEntry StockSerialNumberEntry::fromJson(const Json& json) {
  RecordScope scope(json, "StockSerialNumberEntry");
  StockSerialNumberEntry e;
  e.id = readId(json, "id");
  e.serialNumber = anyText(json, "serial_number");
  e.status = anyText(json, "status");
  e.notes = anyText(json, "notes");
  e.createdAt = lenientDate(json, "created_at");
  e.stock = objectIfMap<StockSerialStockRef>(json, "stock");
  return e;
}

QString StockSerialNumberEntry::restockGroupKey() const {
  // The prefixes keep the kinds of key apart: lot id 12 gives "id:12" while a lot with code "12"
  // gives "code:12", so they never merge.
  if (stock && !stock->id.isNone()) return QStringLiteral("id:") + stock->id.toText();
  if (stock) {
    const QString code = stock->code.value_or(QString()).trimmed();
    if (!code.isEmpty()) return QStringLiteral("code:") + code;
  }
  // Reached with no lot, or with a lot that has neither id nor usable code. The entry's own id
  // then puts it in a group of its own instead of pooling all such entries.
  if (!id.isNone()) return QStringLiteral("orphan:") + id.toText();
  return QStringLiteral("orphan:") + serialNumber.value_or(QString());
}

}  // namespace tavoro
