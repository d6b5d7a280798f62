/*
 * Reads purchase orders, picker rows and restock suggestions from the server's JSON, and derives
 * names, counts and allowed actions from them. Each fromJson builds its record from the small po
 * helpers, which look up a key and pass the value to _asText, _asNum, _asInt or _asLocalDate;
 * nested objects and lists are read by their own fromJson. Amounts are strict: one that is present
 * but unreadable throws, which ends the reading of the whole enclosing record. Counts and texts
 * are lenient and fall back to 0, none or an empty text. The status rules compare trimmed
 * lower-case words, so spelling in the JSON may vary in case.
 */
#include "screens/admin/purchase_orders/purchase_order_models.h"

#include <cmath>
#include <limits>

#include "shared/helpers/format_helper.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/json.h"

namespace tavoro {

namespace {

// Kept in lower case because they are compared with the result of _normalized; a capital letter
// here would match no status.
const QString kNormalizedDraft = QStringLiteral("draft");
const QString kNormalizedPending = QStringLiteral("pending");
const QString kNormalizedApproved = QStringLiteral("approved");
const QString kNormalizedOrdered = QStringLiteral("ordered");
const QString kNormalizedPartiallyReceived = QStringLiteral("partially received");

QString poText(const Json& json, std::string_view key) { return _asText(fieldValue(json, key)); }

// Optional text: blank or missing is none, never "".
std::optional<QString> poOptionalText(const Json& json, std::string_view key) {
  // The text arrives trimmed, so one made of spaces is already empty here.
  QString text = poText(json, key);
  if (text.isEmpty()) return std::nullopt;
  return text;
}

// Throws JsonTypeError for an unreadable amount, unlike poCount, which takes a text that is no
// number as 0.
double poNumber(const Json& json, std::string_view key) { return _asNum(fieldValue(json, key)).toDouble(); }

qint64 poCount(const Json& json, std::string_view key) { return _asInt(fieldValue(json, key)).value_or(0); }

std::optional<QDateTime> poDate(const Json& json, std::string_view key) {
  return _asLocalDate(fieldValue(json, key));
}

// Keeps the order of the JSON list. An entry whose fromJson throws ends the whole list, not just
// that entry.
template <typename T>
QList<T> poList(const Json& json, std::string_view key) {
  QList<T> out;
  for (const Json* entry : listObjectElements(json, key)) out.append(T::fromJson(*entry));
  return out;
}

}  // namespace

// ---- Status words and display -----------------------------------------------------------------

QStringList purchaseOrderStatusWords() {
  return {kPurchaseOrderDraft,   kPurchaseOrderPending,           kPurchaseOrderApproved, kPurchaseOrderOrdered,
          kPurchaseOrderPartiallyReceived, kPurchaseOrderReceived, kPurchaseOrderCancelled};
}

QString _normalized(const QString& status) { return status.trimmed().toLower(); }

// This and the three rules below allow an action for listed words alone, so an empty or unknown
// status allows nothing.
bool canApprovePurchaseOrder(const QString& status) {
  const QString word = _normalized(status);
  return word == kNormalizedDraft || word == kNormalizedPending;
}

bool canOrderPurchaseOrder(const QString& status) { return _normalized(status) == kNormalizedApproved; }

bool canReceivePurchaseOrder(const QString& status) {
  // A partly received order stays open for receiving, so that its remaining units can be booked by
  // a later receipt.
  const QString word = _normalized(status);
  return word == kNormalizedOrdered || word == kNormalizedPartiallyReceived;
}

bool canEditPurchaseOrder(const QString& status) { return _normalized(status) == kNormalizedDraft; }

QString formatPurchaseOrderAmount(double amount) {
  // An infinite or NaN amount is shown as zero instead of reaching the currency formatter.
  return FormatHelper::currency(std::isfinite(amount) ? amount : 0.0);
}

QString purchaseOrderItemCountText(qint64 count) {
  // Negative counts are shown as "0 items" too.
  if (count < 1) return QStringLiteral("0 items");
  if (count == 1) return QStringLiteral("1 item");
  return QStringLiteral("%1 items").arg(count);
}

// ---- Readers ----------------------------------------------------------------------------------

QString _asText(const Json* value) {
  if (!value || value->is_null()) return QString();
  return textForm(*value).trimmed();
}

// Keeps integers and real numbers apart, because the receive form writes a cost back in the form
// it had: 15 stays "15" and does not become "15.0".
JsonNumber _asNum(const Json* value) {
  if (!value || value->is_null()) return JsonNumber();
  if (value->is_number_integer()) {
    // The library's is_number_integer is also true for unsigned values, so they are told apart
    // inside this branch.
    if (value->is_number_unsigned()) {
      const auto unsignedValue = value->get<std::uint64_t>();
      // A value above the qint64 maximum would turn negative in the cast below, so it is kept as a
      // double, at reduced precision.
      if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        return JsonNumber(static_cast<double>(unsignedValue));
      return JsonNumber(static_cast<qint64>(unsignedValue));
    }
    return JsonNumber(static_cast<qint64>(value->get<std::int64_t>()));
  }
  if (value->is_number_float()) {
    const double number = value->get<double>();
    // A float that is not finite leaves this branch without a result and reaches the throw at the
    // end.
    if (std::isfinite(number)) return JsonNumber(number);
  } else if (auto parsed = numberParse(textForm(*value).trimmed())) {
    // decimalParse takes digits only ("inf" and "nan" do not parse) and refuses what overflows.
    return *parsed;
  }
  // An amount that is there but cannot be read fails the record; it is never taken for 0.
  throw JsonTypeError(QStringLiteral("Expected a number, got %1").arg(QLatin1String(value->type_name())));
}

std::optional<qint64> _asInt(const Json* value) {
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_number_integer()) {
    // The JSON parser stores non-negative integers as unsigned, so ordinary counts take this path.
    // A double holds them exactly up to 2^53.
    if (value->is_number_unsigned()) return truncateToInteger(static_cast<double>(value->get<std::uint64_t>()));
    return static_cast<qint64>(value->get<std::int64_t>());
  }
  if (value->is_number_float()) return truncateToInteger(value->get<double>());
  const QString text = textForm(*value).trimmed();
  // Tried before the decimal reading so that a long run of digits does not pass through a double
  // and lose precision.
  if (auto integer = integerParse(text)) return integer;
  if (auto decimal = decimalParse(text)) return truncateToInteger(*decimal);
  return std::nullopt;
}

std::optional<QDateTime> _asLocalDate(const Json* value) {
  std::optional<QDateTime> date = _asDate(value);
  // Timestamps are moved to the machine's time zone here, once, so the dates in the models are
  // local; none stays none.
  if (date) return date->toLocalTime();
  return date;
}

// ---- Order and its parts ----------------------------------------------------------------------

PurchaseOrderRef PurchaseOrderRef::fromJson(const Json& json) {
  // Used for both the storage and the supplier of an order.
  PurchaseOrderRef ref;
  ref.id = readId(json, "id");
  ref.name = poText(json, "name");
  ref.email = poOptionalText(json, "email");
  ref.phone = poOptionalText(json, "phone");
  return ref;
}

PurchaseOrderUser PurchaseOrderUser::fromJson(const Json& json) {
  PurchaseOrderUser user;
  user.id = readId(json, "id");
  user.firstName = poText(json, "first_name");
  user.lastName = poText(json, "last_name");
  return user;
}

// When one of the names is empty, trimming removes the joining space; when both are, the result is
// empty.
QString PurchaseOrderUser::fullName() const { return (firstName + u' ' + lastName).trimmed(); }

PurchaseOrderReceipt PurchaseOrderReceipt::fromJson(const Json& json) {
  PurchaseOrderReceipt receipt;
  receipt.id = readId(json, "id");
  receipt.reference = poText(json, "reference");
  receipt.status = poText(json, "status");
  // The key is picked before the value is read: created_at stands in when received_at is absent,
  // not when it is present with a value that gives no date.
  receipt.receivedAt = poDate(json, isAbsent(json, "received_at") ? "created_at" : "received_at");
  receipt.receivedBy = objectIfMap<PurchaseOrderUser>(json, "received_by");
  return receipt;
}

PurchaseOrderItem PurchaseOrderItem::fromJson(const Json& json) {
  PurchaseOrderItem item;
  // Variant, product and brand are nested in each other, so a missing outer object leaves the
  // inner pointers null and the names below at their defaults.
  const Json* variant = objectIfMapValue(json, "variant");
  const Json* product = variant ? objectIfMapValue(*variant, "product") : nullptr;
  const Json* brand = product ? objectIfMapValue(*product, "brand") : nullptr;
  item.id = readId(json, "id");
  item.variantId = readId(json, "variant_id");
  // The line's own variant_id wins; the id of the nested variant fills in when there is none.
  if (item.variantId.isNone() && variant) item.variantId = readId(*variant, "id");
  item.orderedQuantity = poCount(json, "ordered_quantity");
  item.receivedQuantity = poCount(json, "received_quantity");
  // Kept beside the plain double so that an untouched cost can be sent back with its integer or
  // real form intact.
  item.costPriceAsSent = _asNum(fieldValue(json, "cost_price"));
  item.costPrice = item.costPriceAsSent.toDouble();
  item.total = poNumber(json, "total");
  item.notes = poOptionalText(json, "notes");
  if (variant) {
    item.variantName = poText(*variant, "name");
    item.sku = poText(*variant, "sku");
  }
  if (product) item.productName = poText(*product, "name");
  if (brand) item.brandName = poText(*brand, "name");
  return item;
}

QString PurchaseOrderItem::displayName() const {
  // Without a product name the variant name moves into the product's place and its own place is
  // left empty, so it is not given twice.
  const bool hasProduct = !productName.isEmpty();
  return catalogDisplayName(brandName, hasProduct ? productName : variantName,
                            hasProduct ? variantName : QString(), QStringLiteral("Item"));
}

qint64 PurchaseOrderItem::outstandingQuantity() const {
  // An over-received line, such as 12 received of 10 ordered, has 0 outstanding and not -2.
  // ReceiveFormState relies on this for the upper bound of its stepper.
  return std::max<qint64>(0, orderedQuantity - receivedQuantity);
}

PurchaseOrder PurchaseOrder::fromJson(const Json& json) {
  PurchaseOrder order;
  order.id = readId(json, "id");
  order.reference = poText(json, "reference");
  order.status = poText(json, "status");
  order.subtotal = poNumber(json, "subtotal");
  order.total = poNumber(json, "total");
  order.storage = objectIfMap<PurchaseOrderRef>(json, "storage");
  order.supplier = objectIfMap<PurchaseOrderRef>(json, "supplier");
  order.createdBy = objectIfMap<PurchaseOrderUser>(json, "created_by");
  order.approvedBy = objectIfMap<PurchaseOrderUser>(json, "approved_by");
  order.orderedAt = poDate(json, "ordered_at");
  order.expectedDeliveryAt = poDate(json, "expected_delivery_at");
  order.approvedAt = poDate(json, "approved_at");
  order.createdAt = poDate(json, "created_at");
  // Left as none when the server gives no count, and used by itemCount when the order came without
  // its lines.
  order.serverItemCount = _asInt(fieldValue(json, "item_count"));
  order.notes = poOptionalText(json, "notes");
  order.items = poList<PurchaseOrderItem>(json, "items");
  order.goodsReceipts = poList<PurchaseOrderReceipt>(json, "goods_receipts");
  return order;
}

qint64 PurchaseOrder::itemCount() const {
  // Counts lines, not units. Lines that were read take precedence over the server's number.
  if (!items.isEmpty()) return items.size();
  return serverItemCount.value_or(0);
}

QString PurchaseOrder::supplierName() const {
  if (supplier && !supplier->name.isEmpty()) return supplier->name;
  return QStringLiteral("—");
}

QList<PurchaseOrderItem> PurchaseOrder::outstandingItems() const {
  // Takes the lines whose outstandingQuantity is above 0, in order. The receive form is built from
  // this list, so each of its lines has at least one unit left to receive.
  QList<PurchaseOrderItem> outstanding;
  for (const PurchaseOrderItem& item : items)
    if (item.orderedQuantity - item.receivedQuantity > 0) outstanding.append(item);
  return outstanding;
}

qint64 PurchaseOrder::totalOrderedQuantity() const {
  qint64 sum = 0;
  for (const PurchaseOrderItem& item : items) sum += item.orderedQuantity;
  return sum;
}

qint64 PurchaseOrder::totalReceivedQuantity() const {
  // Over-received units are counted as they are, so this sum can exceed totalOrderedQuantity.
  qint64 sum = 0;
  for (const PurchaseOrderItem& item : items) sum += item.receivedQuantity;
  return sum;
}

// ---- Picker rows ------------------------------------------------------------------------------

PurchaseOrderOption PurchaseOrderOption::fromJson(const Json& json) {
  PurchaseOrderOption option;
  option.id = readId(json, "id");

  const Json* product = objectIfMapValue(json, "product");
  const Json* brand = product ? objectIfMapValue(*product, "brand") : nullptr;
  const QString productName = product ? poText(*product, "name") : QString();
  const QString ownName = poText(json, "name");
  // The same naming rule as PurchaseOrderItem::displayName, except that the fallback is empty, so
  // that the id can be used below.
  const bool hasProduct = !productName.isEmpty();
  option.name = catalogDisplayName(brand ? poText(*brand, "name") : QString(), hasProduct ? productName : ownName,
                                   hasProduct ? ownName : QString(), QString());
  if (option.name.isEmpty()) option.name = QStringLiteral("#") + option.id.toText();

  option.sku = poOptionalText(json, "sku");
  // The last cost is tried first. A cost of 0 or less counts as not known: with last_cost_price 0
  // and cost_price 45 the option takes 45. When neither is above 0, lastCost keeps its default.
  for (std::string_view key : {std::string_view("last_cost_price"), std::string_view("cost_price")}) {
    const Json* value = fieldValue(json, key);
    if (!value) continue;
    const double cost = _asNum(value).toDouble();
    if (cost > 0) {
      option.lastCost = cost;
      break;
    }
  }
  // Images without a url are passed over, so the thumbnail is the first one that has an address.
  for (const Json* image : listObjectElements(json, "images")) {
    const QString url = poText(*image, "url");
    if (!url.isEmpty()) {
      option.thumbnailUrl = url;
      break;
    }
  }
  // Set only when the key is there, so a missing stock figure is not turned into a quantity.
  if (!isAbsent(json, "total_quantity")) option.totalQuantity = poNumber(json, "total_quantity");
  option.availability = poOptionalText(json, "availability");
  if (const Json* unit = objectIfMapValue(json, "base_unit")) {
    const QString abbreviation = poText(*unit, "abbreviation");
    // The unit's full name stands in for a blank abbreviation, and an empty label leaves the field
    // at its default.
    const QString label = shortUnitLabel(abbreviation.isEmpty() ? poText(*unit, "name") : abbreviation);
    if (!label.isEmpty()) option.unitAbbreviation = label;
  }
  return option;
}

// ---- Restock suggestion -----------------------------------------------------------------------

ReplenishmentLine ReplenishmentLine::fromJson(const Json& json) {
  ReplenishmentLine line;
  // Read as a plain number, with 0 when missing, whereas supplier_id below goes through readId.
  line.variantId = poCount(json, "variant_id");
  line.variantName = poText(json, "variant_name");
  line.productName = poText(json, "product_name");
  line.brandName = poOptionalText(json, "brand_name");
  line.sku = poOptionalText(json, "sku");
  line.supplierId = readId(json, "supplier_id");
  line.supplierName = poOptionalText(json, "supplier_name");
  line.soldQuantity = poNumber(json, "sold_quantity");
  line.dailyVelocity = poNumber(json, "daily_velocity");
  line.onHand = poNumber(json, "on_hand");
  line.incoming = poNumber(json, "incoming");
  line.reorderPoint = poNumber(json, "reorder_point");
  line.suggestedQuantity = poCount(json, "suggested_quantity");
  line.costPrice = poNumber(json, "cost_price");
  line.reason = poText(json, "reason");
  return line;
}

QString ReplenishmentLine::displayName() const {
  // With no variant name the fallback is the number, for example "#42" for variant 42.
  const QString fallback =
      variantName.isEmpty() ? QStringLiteral("#") + QString::number(variantId) : variantName;
  return catalogDisplayName(brandName, productName, variantName, fallback);
}

ReplenishmentPlan ReplenishmentPlan::fromJson(const Json& json) {
  ReplenishmentPlan plan;
  // No list leaves the plan without lines. One line with an unreadable amount throws and fails the
  // whole plan.
  if (auto lines = strictListElements(json, "lines"))
    for (const Json* entry : *lines) plan.lines.append(ReplenishmentLine::fromJson(*entry));
  // These three stay optional, so a value the server left out can be told from a 0.
  plan.lookbackDays = _asInt(fieldValue(json, "lookback_days"));
  plan.coverageDays = _asInt(fieldValue(json, "coverage_days"));
  plan.consideredCount = _asInt(fieldValue(json, "considered_count"));
  plan.analyzedBy = poText(json, "analyzed_by");
  return plan;
}

ReplenishmentSuggestion ReplenishmentSuggestion::fromJson(const Json& json) {
  ReplenishmentSuggestion suggestion;
  suggestion.id = poText(json, "id");
  suggestion.status = poText(json, "status");
  suggestion.plan = objectIfMap<ReplenishmentPlan>(json, "plan");
  suggestion.error = poOptionalText(json, "error");
  // Goes through text, so the id may come as a JSON number or a string; text that is no integer
  // gives none.
  suggestion.purchaseOrderId = integerParse(poText(json, "purchase_order_id"));
  return suggestion;
}

}  // namespace tavoro
