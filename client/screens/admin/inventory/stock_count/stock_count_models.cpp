/*
 * Gives one stock count line its labels and amounts, and carries it to a draft row and back. On
 * the way out, the variant is written as JSON text, cached on the line, and set beside plain
 * columns for the key, names and quantities. On the way back, that text is decoded, gaps in it are
 * filled from the columns, and only then is it parsed into a variant. System quantity is computed
 * from the variant each time, so a restored line takes it from the JSON and not from the row's
 * column.
 */
#include "screens/admin/inventory/stock_count/stock_count_models.h"

#include "screens/admin/inventory/stock_move_item.h"
#include "shared/helpers/product_naming_helper.h"
#include "screens/admin/inventory/stock_operation_rules.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/model_json.h"

namespace tavoro {

namespace {

QString countDraftTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// An absent key and an explicit null count the same, so either one lets the row's column fill the
// gap.
bool countDraftMissingOrNull(const Json& json, const char* key) {
  const auto found = json.find(key);
  return found == json.end() || found->is_null();
}

}  // namespace

QString StockCountItem::variantId() const { return stockOperationVariantKey(variant.id); }

double StockCountItem::systemQuantity() const { return stockAvailableQuantity(variant); }

QString StockCountItem::displayName() const { return variantDisplayName(&variant, QStringLiteral("-")); }

QString StockCountItem::variantLineLabel() const {
  if (variant.name) return variant.name->trimmed();
  if (variant.sku) return variant.sku->trimmed();
  return QStringLiteral("Unnamed Variant");
}

// Unlike variantLineLabel, a name that is blank after trimming is passed over here, so the result
// is never empty.
QString StockCountItem::productName() const {
  if (variant.product) {
    if (const QString name = countDraftTrimmed(variant.product->name); !name.isEmpty()) return name;
  }
  if (const QString name = countDraftTrimmed(variant.name); !name.isEmpty()) return name;
  return QStringLiteral("Variant");
}

StockCountItem StockCountItem::copyWith(const StockCountChanges& changes) const {
  StockCountItem next = *this;
  if (changes.variant) {
    next.variant = *changes.variant;
    // The cached text describes the old variant; kept, it would be saved with the new one.
    next.variantJsonCache.reset();
  }
  // The test is whether a value is present, not whether it is nonzero, so a count of 0 or an empty
  // note still replaces the current one.
  if (changes.countedQuantity) next.countedQuantity = changes.countedQuantity;
  if (changes.notes) next.notes = changes.notes;
  if (changes.isCounted) next.isCounted = *changes.isCounted;
  return next;
}

const QString& StockCountItem::draftVariantJson() const {
  if (!variantJsonCache) {
    // Copies taken after this point share the one string through the pointer; a copy taken earlier
    // has an empty cache and builds its own.
    variantJsonCache = std::make_shared<const QString>(QString::fromStdString(stockCountDraftVariantJson(variant).dump()));
  }
  return *variantJsonCache;
}

StockCountItem StockCountItem::quickCount(const Variant& variant) {
  StockCountItem line;
  line.variant = variant;
  // Needs the variant set first, as the system quantity is read from it; the line starts with a
  // variance of 0.
  line.countedQuantity = line.systemQuantity();
  line.isCounted = true;
  return line;
}

// An invalid date formats as empty text, leaving just the prefix.
QString stockCountDefaultName(const QDate& date) {
  return QStringLiteral("Stock Count ") + date.toString(QStringLiteral("yyyy-MM-dd"));
}

Json stockCountDraftVariantJson(const Variant& variant) {
  using namespace model_json;
  // The assignments below come after toJson so that their values win over the keys it wrote. A
  // missing price or total is stored as null, while a missing base unit or product leaves whatever
  // toJson gave.
  Json json = variant.toJson();
  json["price"] = variant.price ? Json(*variant.price) : Json();
  json["total_quantity"] = variant.totalQuantity ? Json(*variant.totalQuantity) : Json();
  json["total_reserved_quantity"] = variant.totalReservedQuantity ? Json(*variant.totalReservedQuantity) : Json();
  const QString picture = variant.completeThumbnailUrl();
  json["thumbnail_url"] = picture.isEmpty() ? text(variant.thumbnailUrl) : text(picture);
  if (variant.baseUnit) json["base_unit"] = variant.baseUnit->toJson();
  if (variant.product) {
    const VariantProduct& product = *variant.product;
    Json summary = Json::object();
    summary["id"] = product.id.toJson();
    summary["name"] = text(product.name);
    summary["code"] = text(product.code);
    if (product.category) summary["category"] = product.category->toJson();
    if (product.brand) summary["brand"] = product.brand->toJson();
    json["product"] = std::move(summary);
  }
  return json;
}

StockCountDraftItemRecord stockCountDraftRecord(const QString& storeId, const StockCountItem& line) {
  StockCountDraftItemRecord record;
  record.storeId = storeId;
  record.variantId = line.variantId();
  if (line.variant.product) record.productName = line.variant.product->name;
  record.variantName = line.variant.name;
  record.sku = line.variant.sku;
  record.systemQuantity = line.systemQuantity();
  record.countedQuantity = line.countedQuantity;
  record.notes = line.notes;
  // Set whatever the line's own flag says: a draft row stands for a counted line, and reading it
  // back sets the flag again without looking at the column.
  record.isCounted = true;
  record.variantJson = line.draftVariantJson();
  return record;
}

StockCountItem stockCountItemFromDraftRecord(const StockCountDraftItemRecord& record) {
  // Unreadable text comes back as an empty object, so the line can still be rebuilt from the row's
  // id and names.
  Json json = StockCountDraftStorage::decodeVariantJson(record.variantJson);
  if (countDraftMissingOrNull(json, "id") && !record.variantId.isEmpty()) {
    // The key may carry a part after a point, and only the part before it is the id: "42.7" gives
    // 42, and "42" has no point and is parsed whole. A key that is not an integer leaves the id
    // missing.
    const qsizetype point = record.variantId.indexOf(u'.');
    if (const auto id = integerParse(point < 0 ? record.variantId : record.variantId.left(point))) {
      json["id"] = *id;
    }
  }
  if (countDraftMissingOrNull(json, "product") && !countDraftTrimmed(record.productName).isEmpty()) {
    json["product"] = Json{{"name", record.productName->toStdString()}};
  }
  const auto name = json.find("name");
  // A name of another JSON type is not treated as blank; it is left for Variant::fromJson to
  // judge.
  const bool blankName = name == json.end() || name->is_null() ||
                         (name->is_string() && QString::fromStdString(name->get<std::string>()).trimmed().isEmpty());
  if (blankName && !countDraftTrimmed(record.variantName).isEmpty()) {
    json["name"] = record.variantName->toStdString();
  }
  StockCountItem line;
  line.variant = Variant::fromJson(json);
  line.countedQuantity = record.countedQuantity;
  line.notes = record.notes;
  line.isCounted = true;
  if (line.variantId().isEmpty()) throw JsonTypeError(QStringLiteral("The line has no variant id"));
  return line;
}

}  // namespace tavoro
