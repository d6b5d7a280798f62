/*
 * Decodes orders, their line items and payments from server JSON, writes orders and items back as
 * flat objects, and derives the names a line is shown under. Item names are settled once, during
 * decoding, from the flat keys first and nested records second; the display methods then work on
 * those fields alone. A JsonTypeError from an item, customer or cashier is not caught in
 * Order::fromJson, so one unreadable item fails the whole order. The two reply readers at the end
 * find the order inside a response and differ in the exception they raise.
 */
#include "shared/models/order_models.h"

#include "app/interceptor/api/api_response.h"
#include "shared/models/order_change_reply.h"

#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/model_json.h"
#include "shared/models/model_text.h"

namespace tavoro {

using namespace model_json;

namespace {


Json decimal(const std::optional<double>& value) { return value ? Json(*value) : Json(); }

// The trimmed text form of a present value; none when absent or blank. An object or list has no
// name to show (its JSON text is never a display name).
std::optional<QString> candidate(const Json* value) {
  if (!value || value->is_structured()) return std::nullopt;
  const QString text = textForm(*value).trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

std::optional<QString> candidate(const Json& record, std::string_view key) {
  return candidate(fieldValue(record, key));
}

// Accepts nullptr so that callers can chain lookups into nested records that may not be there.
std::optional<QString> candidateIn(const Json* object, std::string_view key) {
  return object ? candidate(*object, key) : std::nullopt;
}

// Position in the list is the priority. The arguments are all built before the call, so later
// sources are read even when an earlier one wins.
std::optional<QString> firstOf(std::initializer_list<std::optional<QString>> candidates) {
  for (const auto& c : candidates)
    if (c) return c;
  return std::nullopt;
}

// Unlike strictFlag, this never fails the record: whatever is not recognised is false. Numbers
// count only when equal to 1, so 1.0 is true and 2 is false. Texts are compared exactly, without
// trimming or case folding, so "True" and " 1" are false.
bool completionFlag(const Json& json, std::string_view key) {
  const Json* value = fieldValue(json, key);
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_number()) return value->get<double>() == 1.0;
  if (value->is_string()) {
    const QString text = textForm(*value);
    return text == u"1" || text == u"true";
  }
  return false;
}

// The text after the first " · " when the text before it names the product; else unchanged.
QString withoutProductPrefix(const QString& name, const QString& product) {
  static const QString separator = QStringLiteral(" \u00B7 ");
  const qsizetype at = name.indexOf(separator);
  // An empty prefix is contained in every product name, so at must be at least 1. The match
  // ignores case and needs only part of the product name: with product "Cola Classic", the name
  // "cola · 330 ml" gives "330 ml", while "Large · Red" stays whole.
  if (at >= 1 && product.toLower().contains(name.left(at).toLower()))
    return name.mid(at + separator.size()).trimmed();
  return name;
}

}  // namespace

// ---- OrderItem --------------------------------------------------------------------------------

OrderItem OrderItem::fromJson(const Json& json) {
  // This must be a named local: it holds the nesting level until the function returns, whereas an
  // unnamed temporary would be destroyed at once.
  RecordScope scope(json, "OrderItem");
  OrderItem i;
  i.id = readId(json, "id");
  i.orderId = readId(json, "order_id");
  i.productId = readId(json, "product_id");
  i.variantId = readId(json, "variant_id");
  i.stockId = readId(json, "stock_id");
  const Json* serialRef = objectIfMapValue(json, "serial_number_ref");
  // The flat key wins whenever it is present and not null; the id inside the nested record is read
  // only in its absence. With neither, serialNumberId keeps its default.
  if (!isAbsent(json, "serial_number_id"))
    i.serialNumberId = readId(json, "serial_number_id");
  else if (serialRef)
    i.serialNumberId = readId(*serialRef, "id");
  i.sku = strictText(json, "sku");
  i.name = strictText(json, "name");
  i.description = strictText(json, "description");

  // Nested records the server may send in place of the flat keys; a "product" or "brand" inside
  // them must be an object when present.
  const Json* itemProduct = objectIfMapValue(json, "item_product");
  const Json* itemVariant = objectIfMapValue(json, "item_variant");
  const Json* variantProduct = itemVariant ? strictObjectValue(*itemVariant, "product") : nullptr;
  const Json* productBrand = itemProduct ? strictObjectValue(*itemProduct, "brand") : nullptr;
  const Json* variantBrand = variantProduct ? strictObjectValue(*variantProduct, "brand") : nullptr;
  const Json* unit = objectIfMapValue(json, "unit");

  // Has to be settled before the variant, because the comparison below needs the final product
  // name.
  i.productName = firstOf({candidate(json, "product_name"), candidateIn(itemProduct, "name"),
                           candidateIn(variantProduct, "name")});
  // When the product name is known, a different item name is taken to describe the variant.
  // Product "T-Shirt" with name "Red / L" and no other variant source gives variant "Red / L".
  // Without a product name the item name serves as the title instead, so it is not offered here.
  std::optional<QString> nameDiffering;
  if (i.productName && i.name) {
    const QString trimmed = i.name->trimmed();
    if (!trimmed.isEmpty() && trimmed != *i.productName) nameDiffering = trimmed;
  }
  i.variant = firstOf({candidate(json, "variant"), candidateIn(itemVariant, "name"), nameDiffering});
  i.brand = firstOf({candidate(json, "brand"), candidateIn(productBrand, "name"),
                     candidateIn(variantBrand, "name")});
  // The abbreviation comes before the full name, so a nested unit gives its short form when it has
  // one.
  i.unitName = firstOf({candidate(json, "unit_name"), candidateIn(unit, "abbreviation"),
                        candidateIn(unit, "name")});
  i.serialNumber = firstOf({candidate(json, "serial_number"), candidateIn(serialRef, "serial_number")});

  // Absence decides, not the amount: a price of zero is kept, and unit_price is read only when
  // price is missing or null.
  i.price = isAbsent(json, "price") ? strictDecimalText(json, "unit_price") : strictDecimalText(json, "price");
  // Quantities arrive as decimals and lose their fraction, so "2.75" becomes 2. A value such as
  // "1e30" does not fit in 64 bits; it fails the record, since leaving the field empty would make
  // it look like an absent quantity.
  if (auto quantity = strictDecimalText(json, "quantity")) {
    i.quantity = truncateToInteger(*quantity);
    if (!i.quantity) throw JsonTypeError(QStringLiteral("Field \"quantity\": out of range"));
  }
  i.total = strictDecimalText(json, "total");
  i.isDeleted = strictFlag(json, "is_deleted").value_or(false);
  i.isReturned = strictFlag(json, "is_returned").value_or(false);
  i.isCompleted = completionFlag(json, "is_completed");
  i.createdAt = strictDate(json, "created_at");
  i.updatedAt = strictDate(json, "updated_at");
  return i;
}

// Resolved names go out under the flat keys, which fromJson consults first, so brand, unit and
// serial number survive without the nested records they may have come from. A price taken from
// unit_price is written as "price".
Json OrderItem::toJson() const {
  Json out = Json::object();
  out["id"] = id.toJson();
  out["order_id"] = orderId.toJson();
  out["product_id"] = productId.toJson();
  out["variant_id"] = variantId.toJson();
  out["stock_id"] = stockId.toJson();
  out["serial_number_id"] = serialNumberId.toJson();
  out["sku"] = text(sku);
  out["name"] = text(name);
  out["description"] = text(description);
  out["variant"] = text(variant);
  out["product_name"] = text(productName);
  out["brand"] = text(brand);
  out["unit_name"] = text(unitName);
  out["serial_number"] = text(serialNumber);
  out["price"] = decimal(price);
  out["quantity"] = integer(quantity);
  out["total"] = decimal(total);
  out["is_deleted"] = isDeleted;
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

// The first field that is not blank after trimming becomes the title; the em dash stands in when
// all three are blank, so the result is never empty.
QString OrderItem::displayName() const {
  for (const auto* text : {&productName, &name, &variant})
    if (*text && !(*text)->trimmed().isEmpty()) return (*text)->trimmed();
  return emDash;
}

std::optional<QString> OrderItem::displayVariant() const {
  const QString title = displayName();
  // The variant equals the title when displayName had to fall back to it, or when it repeats the
  // product name; showing it again would add nothing.
  const QString ownVariant = variant.value_or(QString()).trimmed();
  if (!ownVariant.isEmpty() && ownVariant != title) return ownVariant;
  if (!productName) return std::nullopt;
  // Reached when the variant is blank or repeats the title. With product and variant both "Cola"
  // and the name "Cola · 330 ml", the prefix is cut and "330 ml" is returned. A remainder that
  // only repeats the product or title is dropped.
  const QString stripped = withoutProductPrefix(name.value_or(QString()).trimmed(), *productName);
  if (!stripped.isEmpty() && stripped != *productName && stripped != title) return stripped;
  return std::nullopt;
}

QString OrderItem::fullDisplayName() const {
  const QString title = displayName();
  return catalogDisplayName(brand, title, displayVariant(), title);
}

QString OrderItem::unitLabel() const { return shortUnitLabel(unitName); }

// ---- OrderPayment -----------------------------------------------------------------------------

OrderPayment OrderPayment::fromJson(const Json& json) {
  RecordScope scope(json, "OrderPayment");
  OrderPayment p;
  p.id = readId(json, "id");
  p.orderId = anyText(json, "order_id");
  // An absent amount reads as 0, but one that is present and unreadable fails the payment. The
  // other fields here fall back instead.
  p.amount = numberOrZero(json, "amount");
  p.paymentMethod = nonEmptyText(json, "payment_method");
  p.referenceNumber = nonEmptyText(json, "reference_number");
  p.notes = nonEmptyText(json, "notes");
  // The choice of key depends on presence only: a paid_at that is present but does not parse
  // leaves paidAt empty, and created_at is not tried.
  p.paidAt = localDate(json, isAbsent(json, "paid_at") ? "created_at" : "paid_at", true);
  if (const Json* by = objectIfMapValue(json, "created_by")) {
    auto part = [by](std::string_view key) {
      const Json* value = fieldValue(*by, key);
      return value ? textForm(*value) : QString();
    };
    // Trimming removes the joining space when one part is missing, so "Ana" alone stays "Ana".
    // With both missing the result is empty and createdBy stays unset.
    const QString full = (part("first_name") + u' ' + part("last_name")).trimmed();
    if (!full.isEmpty()) p.createdBy = full;
  }
  return p;
}

// ---- Order ------------------------------------------------------------------------------------

Order Order::fromJson(const Json& json) {
  RecordScope scope(json, "Order");
  Order o;
  o.id = readId(json, "id");
  o.reference = strictText(json, "reference");
  o.customerId = strictText(json, "customer_id");
  o.cashierId = strictText(json, "cashier_id");
  o.storeId = readId(json, "store_id");
  o.amount = strictDecimalText(json, "amount");
  o.discount = strictDecimalText(json, "discount");
  o.tax = strictDecimalText(json, "tax");
  o.shippingFee = strictDecimalText(json, "shipping_fee");
  o.subTotal = strictDecimalText(json, "sub_total");
  o.total = strictDecimalText(json, "total");
  o.paymentReceived = strictDecimalText(json, "payment_received");
  o.changeAmount = strictDecimalText(json, "change_amount");
  o.transactionType = strictText(json, "transaction_type");
  o.paymentMethod = strictText(json, "payment_method");
  o.paymentReference = strictText(json, "payment_reference");
  o.status = strictText(json, "status");
  o.currency = strictText(json, "currency");
  o.notes = strictText(json, "notes");
  o.isDeleted = strictFlag(json, "is_deleted").value_or(false);
  o.discountSource = strictText(json, "discount_source");
  o.discountCode = strictText(json, "discount_code");
  o.discountType = strictText(json, "discount_type");
  o.discountRate = strictDecimalText(json, "discount_rate");
  o.isPreOrder = strictFlag(json, "is_pre_order").value_or(false);
  o.paymentStatus = strictText(json, "payment_status");
  // A time without a zone is read as UTC here, whereas OrderItem reads its own as local time.
  o.createdAt = apiTimestamp(json, "created_at");
  o.updatedAt = apiTimestamp(json, "updated_at");
  o.customer = strictObject<Customer>(json, "customer");
  o.cashier = strictObject<User>(json, "cashier");
  // An absent key leaves items as none, which stays distinct from an empty list. An element that
  // is not an object fails the order.
  o.items = strictList<OrderItem>(json, "items");
  return o;
}

Json Order::toJson() const {
  Json out = Json::object();
  out["id"] = id.toJson();
  out["reference"] = text(reference);
  out["customer_id"] = text(customerId);
  out["cashier_id"] = text(cashierId);
  out["store_id"] = storeId.toJson();
  out["amount"] = decimal(amount);
  out["discount"] = decimal(discount);
  out["tax"] = decimal(tax);
  out["shipping_fee"] = decimal(shippingFee);
  out["sub_total"] = decimal(subTotal);
  out["total"] = decimal(total);
  out["payment_received"] = decimal(paymentReceived);
  out["change_amount"] = decimal(changeAmount);
  out["transaction_type"] = text(transactionType);
  out["payment_method"] = text(paymentMethod);
  out["payment_reference"] = text(paymentReference);
  out["status"] = text(status);
  out["currency"] = text(currency);
  out["notes"] = text(notes);
  out["is_deleted"] = isDeleted;
  out["discount_source"] = text(discountSource);
  out["discount_type"] = text(discountType);
  out["discount_rate"] = decimal(discountRate);
  out["is_pre_order"] = isPreOrder;
  out["payment_status"] = text(paymentStatus);
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

// Only the customer record is replaced; customerId is not derived from it and keeps its value.
Order Order::copyWith(const Customer& newCustomer) const {
  Order copy = *this;
  copy.customer = newCustomer;
  return copy;
}

Order orderFromReply(const Json& data) {
  const Json* order = &data;
  // fieldValue gives nullptr for a null member, so {"order": null, "id": 5} is read as the order
  // itself. A member that is not null wins even when it is no object, and then fails the check
  // below.
  if (data.is_object())
    if (const Json* wrapped = fieldValue(data, "order")) order = wrapped;
  if (!order->is_object()) throw JsonTypeError(QStringLiteral("The order is not an object"));
  Order read = Order::fromJson(*order);
  if (read.id.isNone()) throw JsonTypeError(QStringLiteral("The order has no id"));
  return read;
}

Order changedOrderFromReply(const Json& data) {
  const Json* order = &data;
  if (data.is_object())
    if (const Json* wrapped = fieldValue(data, "order")) order = wrapped;
  // Shape and id are checked before decoding, so an answer without a usable order never reaches
  // Order::fromJson.
  if (!order->is_object() || readId(*order, "id").isNone()) throw RecordMissing(QString());
  try {
    return Order::fromJson(*order);
  } catch (const JsonTypeError&) {
    // Translating the type error gives callers one exception for both an absent and an unreadable
    // order; other exceptions pass through unchanged.
    throw RecordMissing(QString());
  }
}

}  // namespace tavoro
