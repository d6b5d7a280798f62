/*
 * Turns inventory JSON into plain structs and derives the labels, totals and chips shown from
 * them. Each fromJson opens a RecordScope for its record, then reads it field by field, passing
 * nested records to their own decoders through the local template helpers. Several detail decoders
 * first step into an optional wrapper object, and two of them fill missing totals from their
 * lines, which must therefore be decoded first. The display methods work on decoded fields and
 * replace missing ones with fallback text.
 */
#include "shared/models/inventory_models.h"

#include <QRegularExpression>

#include <cmath>

#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/stock_unit_helper.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/model_text.h"

namespace tavoro {

namespace {


// Rules of this file.

// Number or zero, rounded half away from zero; a value beyond the 64-bit range reads as 0.
qint64 roundedQuantity(const Json& json, std::string_view key) {
  // Rounding has to come before the conversion, which would otherwise cut 2.7 down to 2; with it,
  // 2.5 becomes 3 and -2.5 becomes -3.
  return truncateToInteger(std::round(numberOrZero(json, key))).value_or(0);
}

// The object under the key decoded as a reference, an empty reference when absent; any other
// value fails the record.
template <typename T>
T referenceObject(const Json& json, std::string_view key) {
  // Callers get a plain T either way, so they must look at its fields to tell whether the object
  // was sent.
  if (const Json* value = strictObjectValue(json, key)) return T::fromJson(*value);
  return T{};
}

// The text form of the "name" of a nested object; none when absent; a non-object fails.
std::optional<QString> nameOfObject(const Json& json, std::string_view key) {
  if (const Json* value = strictObjectValue(json, key)) return anyText(*value, "name");
  return std::nullopt;
}

// A list that must be a list when present; its object elements decoded, others skipped.
template <typename T>
std::vector<T> objectList(const Json& json, std::string_view key) {
  requireListOrAbsent(json, key);
  return listOfObjects<T>(json, key);
}

// Keeps a missing number apart from a zero: an absent key gives none, while a present value goes
// through numberOrZero and so always ends up as a number.
std::optional<double> numberWhenPresent(const Json& json, std::string_view key) {
  if (isAbsent(json, key)) return std::nullopt;
  return numberOrZero(json, key);
}

// The inner object under the wrapper key when it is one, else the record itself.
const Json& wrapped(const Json& json, std::string_view key) {
  // No copy is made, so the record passed in must outlive the result. This lets a detail decoder
  // accept both {"transfer": {...}} and the bare transfer.
  if (const Json* inner = objectIfMapValue(json, key)) return *inner;
  return json;
}

// The first key that is present, else the last one (read as absent).
std::string_view presentKey(const Json& json, std::string_view first, std::string_view second) {
  // The choice rests on isAbsent alone, and the second key is returned unchecked, so whatever
  // reads it must cope with a missing value. The returned view shares the caller's characters; the
  // calls here pass string literals, which outlive it.
  return isAbsent(json, first) ? second : first;
}

// Parts between "_" (empty ones dropped), each capitalised, joined by spaces.
QString underscoreWords(const QString& text) {
  // "SALES__return" gives "Sales Return": the double underscore leaves no gap, and letters after
  // the first are lowered. Spaces do not split, so "goods receipt" becomes "Goods receipt".
  QStringList parts;
  for (const QString& part : text.split(u'_', Qt::SkipEmptyParts))
    parts.append(part.left(1).toUpper() + part.mid(1).toLower());
  return parts.join(u' ');
}

QString movementTypeLabel(const std::optional<QString>& type) {
  if (isBlank(type)) return QStringLiteral("Movement");
  // Trimming has to come first, because a leading space would be taken as the first character and
  // the word after it would stay uncapitalised.
  return underscoreWords(type->trimmed());
}

// An absent store may arrive as an empty reference rather than as none, so the name decides as
// well; both cases give none.
std::optional<QString> trimmedStoreName(const std::optional<InventoryStorageRef>& store) {
  if (!store || isBlank(store->name)) return std::nullopt;
  return store->name->trimmed();
}

// Two usable names give "Main → Annex". When one name is missing the other stands alone, and when
// both are missing the label is "Transfer".
QString routeLabelOf(const std::optional<InventoryStorageRef>& from,
                     const std::optional<InventoryStorageRef>& to) {
  const std::optional<QString> fromName =
      from && from->name ? std::optional<QString>(from->name->trimmed()) : std::nullopt;
  const std::optional<QString> toName =
      to && to->name ? std::optional<QString>(to->name->trimmed()) : std::nullopt;
  if (fromName && toName && !fromName->isEmpty() && !toName->isEmpty())
    return *fromName + QStringLiteral(" \u2192 ") + *toName;
  if (fromName) return *fromName;
  if (toName) return *toName;
  return QStringLiteral("Transfer");
}

// Tries the product name, then the variant name, then builds a title from the id: prefix "Movement
// #" with id 42 gives "Movement #42". The prefix is read as Latin-1, so it must stay within that
// range.
QString titleOf(const InventoryVariantRef& variant, const char* prefix, const Id& id) {
  if (!isBlank(variant.productName)) return *variant.productName;
  if (variant.name) return *variant.name;
  return QLatin1String(prefix) + id.toText();
}

}  // namespace

// ---- References -------------------------------------------------------------------------------

InventoryUserRef InventoryUserRef::fromJson(const Json& json) {
  RecordScope scope(json, "InventoryUserRef");
  InventoryUserRef r;
  r.id = readId(json, "id");
  r.firstName = anyText(json, "first_name");
  r.lastName = anyText(json, "last_name");
  return r;
}

// Blank parts are left out before joining, so a last name alone has no space in front of it; with
// neither part the result is the dash.
QString InventoryUserRef::fullName() const {
  QStringList parts;
  if (!isBlank(firstName)) parts.append(firstName->trimmed());
  if (!isBlank(lastName)) parts.append(lastName->trimmed());
  return parts.isEmpty() ? emDash : parts.join(u' ');
}

InventoryVariantRef InventoryVariantRef::fromJson(const Json& json) {
  RecordScope scope(json, "InventoryVariantRef");
  InventoryVariantRef r;
  r.id = readId(json, "id");
  r.sku = anyText(json, "sku");
  r.name = anyText(json, "name");
  // Accepts a nested product object or a flat product_name. Once the nested object exists it alone
  // supplies the name, and product_name is not consulted.
  const Json* product = objectIfMapValue(json, "product");
  r.productName = product ? anyText(*product, "name") : anyText(json, "product_name");
  // A nested brand or category is looked for only inside the product. Without one, the flat keys
  // of the variant are used, even when a product object is present: brand_name first, then brand,
  // which is then read as the name itself.
  const Json* brand = product ? objectIfMapValue(*product, "brand") : nullptr;
  r.brandName = brand ? anyText(*brand, "name") : anyText(json, presentKey(json, "brand_name", "brand"));
  const Json* category = product ? objectIfMapValue(*product, "category") : nullptr;
  r.categoryName =
      category ? anyText(*category, "name") : anyText(json, presentKey(json, "category_name", "category"));
  return r;
}

// Joins the trimmed brand and category with a middle dot. One blank part leaves the other without
// a separator, and two blank parts give none rather than empty text.
std::optional<QString> InventoryVariantRef::brandCategoryLine() const {
  QStringList parts;
  if (!isBlank(brandName)) parts.append(brandName->trimmed());
  if (!isBlank(categoryName)) parts.append(categoryName->trimmed());
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" \u00B7 "));
}

InventoryStorageRef InventoryStorageRef::fromJson(const Json& json) {
  RecordScope scope(json, "InventoryStorageRef");
  InventoryStorageRef r;
  r.id = readId(json, "id");
  r.name = anyText(json, "name");
  return r;
}

// ---- Movements --------------------------------------------------------------------------------

InventoryMovementListItem InventoryMovementListItem::fromJson(const Json& json) {
  RecordScope scope(json, "InventoryMovementListItem");
  InventoryMovementListItem m;
  // A shared, constant empty object takes the place of a missing reference, so the reads below
  // need no null test and simply find their keys absent.
  static const Json none = Json::object();
  const Json* ref = objectIfMapValue(json, "reference");
  const Json& reference = ref ? *ref : none;
  m.id = readId(json, "id");
  m.movementType = anyText(json, "movement_type");
  m.quantity = roundedQuantity(json, "quantity");
  m.quantityBefore = roundedQuantity(json, "quantity_before");
  m.quantityAfter = roundedQuantity(json, "quantity_after");
  // The flat keys win over the nested object: with reference_type "Sales Order", a different
  // reference.type is ignored. Type and id are chosen separately, so one may come from each place.
  m.referenceType = isAbsent(json, "reference_type") ? anyText(reference, "type") : anyText(json, "reference_type");
  m.referenceId = isAbsent(json, "reference_id") ? readId(reference, "id") : readId(json, "reference_id");
  m.reference = anyText(reference, "reference");
  m.referenceStatus = anyText(reference, "status");
  m.createdAt = lenientDate(json, "created_at");
  m.variant = referenceObject<InventoryVariantRef>(json, "variant");
  m.createdBy = referenceObject<InventoryUserRef>(json, "created_by");
  return m;
}

QString InventoryMovementListItem::displayTitle() const { return titleOf(variant, "Movement #", id); }

// Prefers the document's own reference text. When that is blank, id 42 gives "#42", and an id
// without visible text gives none instead of a lone "#".
std::optional<QString> InventoryMovementListItem::referenceLabel() const {
  if (!isBlank(reference)) return reference->trimmed();
  const QString idText = referenceId.toText().trimmed();
  if (!idText.isEmpty()) return u'#' + idText;
  return std::nullopt;
}

QString InventoryMovementListItem::typeLabel() const { return movementTypeLabel(movementType); }

bool InventoryMovementListItem::hasReferenceDocument() const {
  // Matching is exact and case-sensitive after trimming: " Sales Order " qualifies, "sales order"
  // does not. A new kind of document must be added here in the very wording that referenceType
  // carries.
  static const QStringList kinds{"Sales Order",   "Sales Return",   "Purchase Order", "Purchase Return",
                                 "Goods Receipt", "Transfer Order", "Stock Count"};
  // An id without visible text counts as no document. The type is tested here as well because the
  // next line dereferences it.
  if (referenceId.isNone() || referenceId.toText().trimmed().isEmpty() || !referenceType) return false;
  return kinds.contains(referenceType->trimmed());
}

InventoryMovementDetail InventoryMovementDetail::fromJson(const Json& json) {
  RecordScope scope(json, "InventoryMovementDetail");
  InventoryMovementDetail m;
  // The nested object is the only source of type, text and status here; the flat reference_type
  // that the list item prefers is not read.
  const Json& reference = strictObjectOrEmpty(json, "reference");
  m.id = readId(json, "id");
  m.movementType = anyText(json, "movement_type");
  m.quantity = roundedQuantity(json, "quantity");
  m.quantityBefore = roundedQuantity(json, "quantity_before");
  m.quantityAfter = roundedQuantity(json, "quantity_after");
  m.notes = anyText(json, "notes");
  m.createdAt = lenientDate(json, "created_at");
  m.variant = referenceObject<InventoryVariantRef>(json, "variant");
  m.storage = referenceObject<InventoryStorageRef>(json, "storage");
  m.store = referenceObject<InventoryStorageRef>(json, "store");
  m.createdBy = referenceObject<InventoryUserRef>(json, "created_by");
  m.referenceType = anyText(reference, "type");
  m.reference = anyText(reference, "reference");
  m.referenceStatus = anyText(reference, "status");
  return m;
}

QString InventoryMovementDetail::typeLabel() const { return movementTypeLabel(movementType); }

std::optional<QString> InventoryMovementDetail::storeName() const { return trimmedStoreName(store); }

// ---- Reference documents ----------------------------------------------------------------------

MovementReferenceField MovementReferenceField::fromJson(const Json& json) {
  RecordScope scope(json, "MovementReferenceField");
  MovementReferenceField f;
  f.label = textOr(json, "label", QString());
  f.value = anyText(json, "value");
  f.isDate = trueOnlyFlag(json, "is_date");
  return f;
}

bool MovementReferenceField::hasValue() const { return !isBlank(value); }

MovementReferenceTotal MovementReferenceTotal::fromJson(const Json& json) {
  RecordScope scope(json, "MovementReferenceTotal");
  MovementReferenceTotal t;
  t.label = textOr(json, "label", QString());
  // A total without a value reads as 0, so a missing amount cannot be told from a real zero,
  // unlike the line prices below, which may be none.
  t.value = numberOrZero(json, "value");
  t.isCurrency = trueOnlyFlag(json, "is_currency");
  return t;
}

MovementReferenceLine MovementReferenceLine::fromJson(const Json& json) {
  RecordScope scope(json, "MovementReferenceLine");
  MovementReferenceLine l;
  l.name = anyText(json, "name");
  l.sku = anyText(json, "sku");
  l.quantity = numberOrZero(json, "quantity");
  l.quantityLabel = textOr(json, "quantity_label", QStringLiteral("Qty"));
  l.extras = objectList<MovementReferenceField>(json, "extras");
  // Kept as none when the key is absent, so that a line without prices differs from one priced at
  // 0.
  l.unitPrice = numberWhenPresent(json, "unit_price");
  l.total = numberWhenPresent(json, "total");
  return l;
}

QString MovementReferenceLine::displayName() const {
  return isBlank(name) ? QStringLiteral("Item") : name->trimmed();
}

QString MovementReferenceLine::quantityDisplay() const { return inventoryQtyLabel(quantity); }

MovementReferenceDocument MovementReferenceDocument::fromJson(const Json& json) {
  RecordScope scope(json, "MovementReferenceDocument");
  MovementReferenceDocument d;
  // displayReference falls back to this type when the reference is blank, so the default word is
  // also what a document with neither of them shows.
  d.type = textOr(json, "type", QStringLiteral("Reference"));
  d.id = anyText(json, "id");
  d.reference = anyText(json, "reference");
  d.title = anyText(json, "title");
  d.status = anyText(json, "status");
  d.date = lenientDate(json, "date");
  d.notes = anyText(json, "notes");
  d.hasAmounts = trueOnlyFlag(json, "has_amounts");
  d.fields = objectList<MovementReferenceField>(json, "fields");
  d.totals = objectList<MovementReferenceTotal>(json, "totals");
  d.items = objectList<MovementReferenceLine>(json, "items");
  return d;
}

QString MovementReferenceDocument::displayReference() const {
  return isBlank(reference) ? type : reference->trimmed();
}

// ---- Goods receipts and suppliers -------------------------------------------------------------

GoodsReceiptListItem GoodsReceiptListItem::fromJson(const Json& json) {
  RecordScope scope(json, "GoodsReceiptListItem");
  GoodsReceiptListItem g;
  g.id = readId(json, "id");
  g.code = anyText(json, presentKey(json, "code", "reference"));
  g.referenceCode = anyText(json, "reference_code");
  g.supplierName = nameOfObject(json, "supplier");
  g.totalItems = roundedQuantity(json, "total_items");
  g.totalQuantity = roundedQuantity(json, "total_quantity");
  g.subTotal = numberOrNone(json, "sub_total");
  g.discountAmount = numberOrNone(json, "discount_amount");
  g.total = numberOrNone(json, "total");
  g.receivedAt = lenientDate(json, "received_at");
  g.receivedBy = referenceObject<InventoryUserRef>(json, "received_by");
  g.hasExpense = trueOnlyFlag(json, "has_expense");
  return g;
}

GoodsReceiptLineItem GoodsReceiptLineItem::fromJson(const Json& json) {
  RecordScope scope(json, "GoodsReceiptLineItem");
  GoodsReceiptLineItem l;
  l.id = readId(json, "id");
  l.variant = referenceObject<InventoryVariantRef>(json, "variant");
  l.quantity = roundedQuantity(json, "quantity");
  // cost_price is preferred over unit_cost. A line with no cost keeps none, which itemsSubTotal
  // later counts as 0.
  l.unitCost = numberOrNone(json, presentKey(json, "cost_price", "unit_cost"));
  // InventoryVariantRef does not read the unit, so the raw variant object is searched a second
  // time for its base_unit. Without that object, unitLabel keeps its initial value.
  if (const Json* variant = objectIfMapValue(json, "variant")) {
    if (const Json* unit = objectIfMapValue(*variant, "base_unit")) {
      const Json* abbreviation = fieldValue(*unit, "abbreviation");
      // Trimming before the test makes a blank abbreviation count as missing: abbreviation " "
      // with name "Box" gives "Box". If the name is missing too, the label is set to empty text.
      const QString shortText = abbreviation ? textForm(*abbreviation).trimmed() : QString();
      if (!shortText.isEmpty()) {
        l.unitLabel = shortText;
      } else {
        const Json* name = fieldValue(*unit, "name");
        l.unitLabel = name ? textForm(*name).trimmed() : QString();
      }
    }
  }
  l.batchId = anyText(json, "batch_id");
  l.notes = anyText(json, "notes");
  return l;
}

GoodsReceiptDetail GoodsReceiptDetail::fromJson(const Json& outer) {
  RecordScope scope(outer, "GoodsReceiptDetail");
  // The scope covers the outer record, but every read below must use this inner one, since a
  // wrapped payload has its fields there.
  const Json& json = wrapped(outer, "goods_receipt");
  GoodsReceiptDetail g;
  g.id = readId(json, "id");
  g.code = anyText(json, presentKey(json, "code", "reference"));
  g.referenceCode = anyText(json, "reference_code");
  g.supplierName = nameOfObject(json, "supplier");
  g.notes = anyText(json, "notes");
  g.totalItems = roundedQuantity(json, "total_items");
  g.totalQuantity = roundedQuantity(json, "total_quantity");
  // The three amounts stay none when missing, unlike the counts above, which become 0.
  // displaySubTotal and displayTotal compute a figure only for a missing one, so a zero put here
  // would be shown as the real amount.
  g.subTotal = numberOrNone(json, "sub_total");
  g.discountAmount = numberOrNone(json, "discount_amount");
  g.total = numberOrNone(json, "total");
  g.receivedAt = lenientDate(json, "received_at");
  g.receivedBy = referenceObject<InventoryUserRef>(json, "received_by");
  g.items = objectList<GoodsReceiptLineItem>(json, "items");
  g.hasExpense = trueOnlyFlag(json, "has_expense");
  return g;
}

// Three pieces at 10.50 and two with no cost give 31.50. Quantities were rounded to whole numbers
// when decoded, so a sent 2.5 is multiplied as 3.
double GoodsReceiptDetail::itemsSubTotal() const {
  double sum = 0;
  for (const auto& line : items) sum += double(line.quantity) * line.unitCost.value_or(0);
  return sum;
}

double GoodsReceiptDetail::displaySubTotal() const { return subTotal ? *subTotal : itemsSubTotal(); }

// A sent total is returned as it is, without taking the discount off again. Otherwise a subtotal
// of 100 and a discount of 15 give 85; the subtotal itself may be the sum of the lines, and a
// missing discount counts as 0.
double GoodsReceiptDetail::displayTotal() const {
  if (total) return *total;
  return displaySubTotal() - discountAmount.value_or(0);
}

SupplierDetail SupplierDetail::fromJson(const Json& outer) {
  RecordScope scope(outer, "SupplierDetail");
  const Json& json = wrapped(outer, "supplier");
  SupplierDetail s;
  s.id = readId(json, "id");
  s.name = anyText(json, "name");
  s.email = anyText(json, "email");
  s.phone = anyText(json, "phone");
  s.address = anyText(json, "address");
  s.storeName = nameOfObject(json, "store");
  s.isDeleted = trueOnlyFlag(json, "is_deleted");
  s.createdAt = lenientDate(json, "created_at");
  s.updatedAt = lenientDate(json, "updated_at");
  return s;
}

// ---- Stock counts and variances ---------------------------------------------------------------

StockCountListItem StockCountListItem::fromJson(const Json& json) {
  RecordScope scope(json, "StockCountListItem");
  StockCountListItem c;
  c.id = readId(json, "id");
  c.code = anyText(json, presentKey(json, "code", "reference"));
  c.status = anyText(json, "status");
  c.productClassification = anyText(json, "product_classification");
  c.totalItems = intTextOrZero(json, "total_items");
  // The detail decoder reads the same two keys but can sum its lines when both are missing. A list
  // row has no lines, so here the second key goes to the reader even when absent.
  c.totalVariance = intTextOrZero(json, presentKey(json, "total_variance", "variance_items"));
  c.startedAt = lenientDate(json, "started_at");
  c.completedAt = lenientDate(json, "completed_at");
  c.createdBy = referenceObject<InventoryUserRef>(json, "created_by");
  return c;
}

StockCountLineItem StockCountLineItem::fromJson(const Json& json) {
  RecordScope scope(json, "StockCountLineItem");
  StockCountLineItem l;
  l.id = readId(json, "id");
  l.variant = referenceObject<InventoryVariantRef>(json, "variant");
  l.systemQuantity = roundedQuantity(json, presentKey(json, "system_quantity", "expected_quantity"));
  l.countedQuantity = roundedQuantity(json, "counted_quantity");
  // A sent variance wins. Otherwise it is counted minus system, so 8 counted against 10 expected
  // gives -2 and a shortage is negative. Both quantities must already be set at this point.
  const std::string_view varianceKey = presentKey(json, "variance", "difference");
  l.variance = isAbsent(json, varianceKey) ? l.countedQuantity - l.systemQuantity
                                           : roundedQuantity(json, varianceKey);
  l.notes = anyText(json, "notes");
  return l;
}

StockCountDetail StockCountDetail::fromJson(const Json& outer) {
  RecordScope scope(outer, "StockCountDetail");
  const Json& json = wrapped(outer, "stock_count");
  StockCountDetail c;
  c.id = readId(json, "id");
  c.code = anyText(json, presentKey(json, "code", "reference"));
  c.name = anyText(json, "name");
  c.status = anyText(json, "status");
  c.notes = anyText(json, "notes");
  // Must be decoded before the totals, which fall back to the number of lines and to the sum of
  // their variances.
  c.items = objectList<StockCountLineItem>(json, "items");
  c.totalItems = isAbsent(json, "total_items") ? qint64(c.items.size()) : roundedQuantity(json, "total_items");
  const std::string_view varianceKey = presentKey(json, "total_variance", "variance_items");
  // Signed variances offset one another: lines of -2 and 5 give 3, not 7. The loop adds to the
  // member, so it relies on totalVariance starting at 0.
  if (isAbsent(json, varianceKey)) {
    for (const auto& line : c.items) c.totalVariance += line.variance;
  } else {
    c.totalVariance = roundedQuantity(json, varianceKey);
  }
  c.startedAt = lenientDate(json, "started_at");
  c.completedAt = lenientDate(json, "completed_at");
  c.storage = referenceObject<InventoryStorageRef>(json, "storage");
  c.store = referenceObject<InventoryStorageRef>(json, "store");
  c.createdBy = referenceObject<InventoryUserRef>(json, "created_by");
  return c;
}

std::optional<QString> StockCountDetail::storeName() const { return trimmedStoreName(store); }

VarianceItem VarianceItem::fromJson(const Json& json) {
  RecordScope scope(json, "VarianceItem");
  VarianceItem v;
  v.id = readId(json, "id");
  v.inventoryId = readId(json, "inventory_id");
  v.variantId = readId(json, "variant_id");
  v.expectedQuantity = roundedQuantity(json, "expected_quantity");
  v.countedQuantity = roundedQuantity(json, "counted_quantity");
  // Read as sent, not worked out from the two quantities as StockCountLineItem does when its
  // variance is missing.
  v.difference = roundedQuantity(json, "difference");
  v.stockCountReference = anyText(json, "stock_count_reference");
  v.stockCountName = anyText(json, "stock_count_name");
  v.variant = referenceObject<InventoryVariantRef>(json, "variant");
  return v;
}

QString VarianceItem::displayTitle() const { return titleOf(variant, "Variance #", id); }

// ---- Transfers --------------------------------------------------------------------------------

TransferListItem TransferListItem::fromJson(const Json& json) {
  RecordScope scope(json, "TransferListItem");
  TransferListItem t;
  t.id = readId(json, "id");
  t.reference = anyText(json, "reference");
  t.status = anyText(json, "status");
  t.productClassification = anyText(json, "product_classification");
  t.totalItems = intTextOrZero(json, "total_items");
  t.totalQuantity = numberOrZero(json, "total_quantity");
  t.requestedAt = lenientDate(json, "requested_at");
  t.createdAt = lenientDate(json, "created_at");
  t.fromStorage = referenceObject<InventoryStorageRef>(json, "from_storage");
  t.toStorage = referenceObject<InventoryStorageRef>(json, "to_storage");
  t.requestedBy = referenceObject<InventoryUserRef>(json, "requested_by");
  return t;
}

QString TransferListItem::routeLabel() const { return routeLabelOf(fromStorage, toStorage); }

TransferLineItem TransferLineItem::fromJson(const Json& json) {
  RecordScope scope(json, "TransferLineItem");
  TransferLineItem l;
  l.id = readId(json, "id");
  l.variant = referenceObject<InventoryVariantRef>(json, "variant");
  // Transfer quantities are read without the rounding that stock counts and receipts apply, so
  // they must not be passed through roundedQuantity if fractions are to survive.
  l.requestedQuantity = numberOrZero(json, "requested_quantity");
  l.shippedQuantity = numberOrZero(json, "shipped_quantity");
  l.receivedQuantity = numberOrZero(json, "received_quantity");
  l.notes = anyText(json, "notes");
  return l;
}

TransferDetail TransferDetail::fromJson(const Json& outer) {
  RecordScope scope(outer, "TransferDetail");
  const Json& json = wrapped(outer, "transfer");
  TransferDetail t;
  t.id = readId(json, "id");
  t.reference = anyText(json, "reference");
  t.status = anyText(json, "status");
  t.notes = anyText(json, "notes");
  t.items = objectList<TransferLineItem>(json, "items");
  t.totalItems = isAbsent(json, "total_items") ? qint64(t.items.size()) : roundedQuantity(json, "total_items");
  // The fallback adds what was requested, not what was shipped or received: lines requesting 5 and
  // 3 give 8 even if only 6 were shipped. It needs the decoded items and a totalQuantity that
  // starts at 0.
  if (isAbsent(json, "total_quantity")) {
    for (const auto& line : t.items) t.totalQuantity += line.requestedQuantity;
  } else {
    t.totalQuantity = numberOrZero(json, "total_quantity");
  }
  t.requestedAt = lenientDate(json, "requested_at");
  t.createdAt = lenientDate(json, "created_at");
  t.fromStorage = referenceObject<InventoryStorageRef>(json, "from_storage");
  t.toStorage = referenceObject<InventoryStorageRef>(json, "to_storage");
  t.requestedBy = referenceObject<InventoryUserRef>(json, "requested_by");
  // A transfer may lack these people; each missing one becomes an empty reference, whose fullName
  // is the dash.
  t.approvedBy = referenceObject<InventoryUserRef>(json, "approved_by");
  t.shippedBy = referenceObject<InventoryUserRef>(json, "shipped_by");
  t.receivedBy = referenceObject<InventoryUserRef>(json, "received_by");
  return t;
}

QString TransferDetail::routeLabel() const { return routeLabelOf(fromStorage, toStorage); }

// ---- Stock lists ------------------------------------------------------------------------------

FastMovingItem FastMovingItem::fromJson(const Json& json) {
  RecordScope scope(json, "FastMovingItem");
  FastMovingItem f;
  // A record without variant_id has its plain id taken as the variant's id.
  f.variantId = readId(json, presentKey(json, "variant_id", "id"));
  f.productId = readId(json, "product_id");
  f.rank = roundedQuantity(json, "rank");
  f.productName = anyText(json, "product_name");
  f.variantName = anyText(json, "variant_name");
  f.sku = anyText(json, presentKey(json, "sku", "variant_sku"));
  f.brandName = anyText(json, presentKey(json, "brand_name", "brand"));
  f.category = anyText(json, "category");
  f.thumbnailUrl = anyText(json, "thumbnail_url");
  f.availability = anyText(json, "availability");
  f.availableQuantity = roundedQuantity(json, "available_quantity");
  f.totalOut = numberOrZero(json, "total_out");
  // Falls back to the raw total, which therefore has to be read first.
  f.totalOutDisplay = isAbsent(json, "total_out_display") ? f.totalOut : numberOrZero(json, "total_out_display");
  f.unitId = readId(json, "unit_id");
  f.unitName = anyText(json, "unit_name");
  f.unitAbbreviation = anyText(json, "unit_abbreviation");
  f.stockIn = roundedQuantity(json, "stock_in");
  f.stockOut = roundedQuantity(json, "stock_out");
  return f;
}

// A blank abbreviation gives way to the unit name, which is passed on even when missing, so
// unitAbbreviationLabel settles that case. The result may be empty, and totalOutWithUnit tests for
// it.
QString FastMovingItem::totalOutUnitLabel() const {
  if (!isBlank(unitAbbreviation)) return unitAbbreviationLabel(unitAbbreviation->trimmed());
  return unitAbbreviationLabel(unitName);
}

QString FastMovingItem::totalOutDisplayLabel() const { return inventoryQtyLabel(totalOutDisplay); }

// The space is added only with a unit: a quantity of 12 with the label "pcs" gives "12 pcs", and
// with an empty label just "12".
QString FastMovingItem::totalOutWithUnit() const {
  const QString unit = totalOutUnitLabel();
  return unit.isEmpty() ? totalOutDisplayLabel() : totalOutDisplayLabel() + u' ' + unit;
}

CriticalStockItem CriticalStockItem::fromJson(const Json& json) {
  RecordScope scope(json, "CriticalStockItem");
  CriticalStockItem c;
  // The last four numbers come from this nested object, not from the record itself; when it is
  // absent they are looked up in an empty object.
  const Json& metrics = strictObjectOrEmpty(json, "metrics");
  c.variantId = intOrNone(json, "variant_id");
  c.productId = anyText(json, "product_id");
  c.name = textOr(json, "name", QStringLiteral("Product"));
  c.sku = anyText(json, "sku");
  const std::optional<QString> severity = anyText(json, "severity");
  // The words must match exactly, including case. A missing or unknown word equals none of the
  // three, so the severity keeps the default set by the struct.
  if (severity == QStringLiteral("out_of_stock")) c.severity = CriticalStockSeverity::outOfStock;
  else if (severity == QStringLiteral("critical")) c.severity = CriticalStockSeverity::critical;
  else if (severity == QStringLiteral("at_risk")) c.severity = CriticalStockSeverity::atRisk;
  c.riskScore = numberOrNone(json, "risk_score");
  c.reason = textOr(json, "reason", QString());
  c.supplierName = anyText(json, "supplier_name");
  c.available = numberOrNone(metrics, "available");
  c.daysCover = numberOrNone(metrics, "days_cover");
  c.adv = numberOrNone(metrics, "adv");
  c.leadTimeDays = numberOrNone(metrics, "lead_time_days");
  return c;
}

// ---- Texts and chips --------------------------------------------------------------------------

QString inventoryStatusLabel(const std::optional<QString>& word) {
  if (isBlank(word)) return QStringLiteral("Unknown");
  return underscoreWords(*word);
}

QString inventoryFormatMoney(const std::optional<double>& amount) {
  // A missing amount shows the dash while a true zero shows "₱0.00", so the two remain distinct.
  // Amounts have two decimals and no thousands separators: 1234.5 gives "₱1234.50".
  if (!amount) return emDash;
  return QStringLiteral("\u20B1") + QString::number(*amount, 'f', 2);
}

QString inventoryQtyLabel(double quantity) {
  const double rounded = std::round(quantity);
  // Whole quantities leave here without decimals. The 'f' format matters because the default one
  // would switch to an exponent for large values, such as 1.5e+06 for 1500000.
  if (quantity == rounded) return QString::number(rounded, 'f', 0);
  // Runs on text that always has two decimals, so it can remove only zeros after the point and
  // then the point itself: 2.5 goes from "2.50" to "2.5", and 10.001 from "10.00" to "10". The
  // pattern is static so that it is built only once.
  static const QRegularExpression trailingZeros(QStringLiteral("\\.?0+$"));
  return QString::number(quantity, 'f', 2).remove(trailingZeros);
}

InventoryChip inventoryStatusChip(const std::optional<QString>& word) {
  // A default QColor is invalid, so a status chip carries no colour of its own, unlike a
  // classification chip.
  return InventoryChip{InventoryChip::Kind::status, inventoryStatusLabel(word), QColor()};
}

std::optional<InventoryChip> inventoryClassificationChip(const std::optional<QString>& word) {
  if (isBlank(word)) return std::nullopt;
  const QString trimmed = word->trimmed();
  const QString lower = trimmed.toLower();
  QString text = trimmed;
  // Matching is by substring and ignores case, so "Consumables" becomes "Consumable" and
  // "product_for_sale" becomes "For Sale". The order decides when a text contains both; one that
  // contains neither is shown trimmed, in its own spelling.
  if (lower.contains(u"consumable")) text = QStringLiteral("Consumable");
  else if (lower.contains(u"for sale") || lower.contains(u"for_sale")) text = QStringLiteral("For Sale");
  // The colour follows the final label, so it must be chosen after the mapping above. An
  // unrecognised classification shares its colour with "For Sale".
  const QColor color = text == u"Consumable" ? QColor::fromRgba(0xFF9C27B0) : QColor::fromRgba(0xFF00897B);
  return InventoryChip{InventoryChip::Kind::classification, text, color};
}

std::vector<InventoryChip> inventoryListTrailingChips(const std::optional<QString>& status,
                                                      const std::optional<QString>& classification,
                                                      bool hasSuppliesModule) {
  std::vector<InventoryChip> chips;
  // Without the supplies module the classification is ignored, even if the record has one. When
  // both chips are present, classification comes before status.
  if (hasSuppliesModule)
    if (auto chip = inventoryClassificationChip(classification)) chips.push_back(*chip);
  // The blank test is needed because inventoryStatusChip would otherwise add a chip reading
  // "Unknown".
  if (!isBlank(status)) chips.push_back(inventoryStatusChip(status));
  return chips;
}

std::vector<InventoryChip> inventoryListTrailingChips(const std::optional<QString>& status,
                                                      const std::optional<QString>& classification) {
  // The module state is asked for on every call rather than stored; a caller that already knows
  // the answer can pass it to the other overload.
  return inventoryListTrailingChips(status, classification, PackageModuleHelper::hasSuppliesModule());
}

}  // namespace tavoro
