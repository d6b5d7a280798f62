/*
 * Turns the server's JSON into invoices, lines, payments and customer choices, and turns an
 * invoice line back into JSON for sending. The decoders read each field through the small helpers
 * at the top, so a missing value becomes an empty optional, a zero or a default text instead of an
 * error. Billing::fromJson builds its lines through BillingItem::fromJson, while payments are
 * decoded separately.
 */
#include "screens/admin/billings/billing_models.h"

#include <cmath>

#include "shared/helpers/checkout_rules.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

const Json* billingField(const Json& json, std::string_view key) { return fieldValue(json, key); }

std::optional<QString> billingText(const Json& json, std::string_view key) {
  return _asTrimmed(billingField(json, key));
}

double billingNumber(const Json& json, std::string_view key) { return _asDouble(billingField(json, key)); }

// For moments in time only. A calendar date must not pass through here: midnight UTC on March 5
// becomes the evening of March 4 in a zone behind UTC.
std::optional<QDateTime> billingLocalDate(const Json* value) {
  auto date = _asDate(value);
  if (date) return date->toLocalTime();
  return date;
}

Id billingId(const Json& json, std::string_view key) { return readId(json, key); }

}  // namespace

BillingItem BillingItem::fromJson(const Json& json) {
  BillingItem item;
  item.id = billingId(json, "id");
  item.productId = billingText(json, "product_id");
  item.variantId = billingId(json, "variant_id");
  item.description = textOr(json, "description", QString());
  item.unitPrice = billingNumber(json, "unit_price");
  item.quantity = billingNumber(json, "quantity");
  item.discount = billingNumber(json, "discount");
  item.tax = billingNumber(json, "tax");
  item.subtotal = billingNumber(json, "subtotal");
  return item;
}

Json BillingItem::toPayload() const {
  Json line = Json::object();
  // An unset id leaves its key out altogether; it is not sent as null or as an empty text.
  if (productId) line["product_id"] = productId->toStdString();
  if (!variantId.isNone()) line["variant_id"] = variantId.toJson();
  line["description"] = description.toStdString();
  // Json(double) stays a decimal when written (10.0, not 10). The unit price goes as typed (or
  // as stored): never taken to cents; the discount and the tax are amounts, to cents.
  line["unit_price"] = static_cast<double>(unitPrice);
  line["quantity"] = static_cast<double>(quantity);
  line["discount"] = static_cast<double>(checkout_rules::roundToCents(discount));
  line["tax"] = static_cast<double>(checkout_rules::roundToCents(tax));
  return line;
}

BillingAllocation BillingAllocation::fromJson(const Json& json) {
  // Static, so the reference below can bind to it and a payment without a nested object still
  // reads as one with no fields.
  static const Json emptyPayment = Json::object();
  const Json* nested = objectIfMapValue(json, "payment");
  const Json& payment = nested ? *nested : emptyPayment;
  BillingAllocation allocation;
  allocation.id = billingId(json, "id");
  allocation.amount = billingNumber(json, "amount");
  allocation.paymentMethod = billingText(payment, "payment_method");
  allocation.referenceNumber = billingText(payment, "reference_number");
  allocation.notes = billingText(payment, "notes");
  const Json* paidAt = billingField(payment, "paid_at");
  // The choice depends on whether the field is there, not on whether it can be read: a "paid_at"
  // holding an unreadable date gives no date and does not fall back to "created_at".
  allocation.paidAt = billingLocalDate(paidAt ? paidAt : billingField(json, "created_at"));
  return allocation;
}

QString BillingAllocation::methodLabel() const {
  return paymentMethod && !paymentMethod->isEmpty() ? *paymentMethod : QStringLiteral("—");
}

BillingCustomerOption BillingCustomerOption::fromJson(const Json& json) {
  BillingCustomerOption option;
  option.id = textOr(json, "id", QString());
  // The default name is for display; the id stays empty when missing, so the two must not be taken
  // as a pair that identifies a customer.
  option.name = billingText(json, "name").value_or(QStringLiteral("Unnamed customer"));
  option.email = billingText(json, "email");
  return option;
}

Billing Billing::fromJson(const Json& json) {
  Billing billing;
  billing.id = billingText(json, "id");
  billing.invoiceNumber = billingText(json, "invoice_number");
  // Both dates stay as parsed, without the local-time step, so the calendar day cannot shift.
  billing.invoiceDate = _asDate(billingField(json, "invoice_date"));
  billing.dueDate = _asDate(billingField(json, "due_date"));
  billing.customerId = billingText(json, "customer_id");
  if (const Json* customer = objectIfMapValue(json, "customer")) billing.customerName = billingText(*customer, "name");
  billing.orderId = billingText(json, "order_id");
  if (const Json* order = objectIfMapValue(json, "order")) billing.orderReference = billingText(*order, "reference");
  billing.subtotal = billingNumber(json, "subtotal");
  billing.discount = billingNumber(json, "discount");
  billing.tax = billingNumber(json, "tax");
  billing.total = billingNumber(json, "total");
  billing.paid = billingNumber(json, "paid");
  billing.balance = billingNumber(json, "balance");
  // isDraft and isCancelled compare this text exactly, so an unknown word is kept and counts as
  // neither, while a missing one makes the invoice a draft.
  billing.status = billingText(json, "status").value_or(kBillingStatusDraft);
  billing.paymentStatus = billingText(json, "payment_status").value_or(kBillingPaymentUnpaid);
  billing.notes = billingText(json, "notes");
  // Elements that are not objects are skipped, so a line's position here can differ from its
  // position in the JSON.
  for (const Json* item : listObjectElements(json, "items")) billing.items.push_back(BillingItem::fromJson(*item));
  billing.createdAt = billingLocalDate(billingField(json, "created_at"));
  return billing;
}

QString Billing::displayNumber() const {
  return invoiceNumber && !invoiceNumber->isEmpty() ? *invoiceNumber : QStringLiteral("Draft invoice");
}

QString Billing::displayCustomer() const {
  return customerName && !customerName->isEmpty() ? *customerName : QStringLiteral("—");
}

// The choice is made before rounding: 3.0 gives "3", but 2.999 is not whole and gives "3.00". The
// 'f' format keeps large quantities free of exponents.
QString formatBillingQuantity(double quantity) {
  if (std::isfinite(quantity) && quantity == std::trunc(quantity)) return QString::number(quantity, 'f', 0);
  return QString::number(quantity, 'f', 2);
}

}  // namespace tavoro
