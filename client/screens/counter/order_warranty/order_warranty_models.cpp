/*
 * Reads warranty policies out of JSON, words them for display, and builds the JSON records that
 * register chosen policies for an order. fromJson() pulls fields through a lookup that yields null
 * for anything absent, so a policy can be partly empty and the label methods cope with that.
 * orderWarrantyRecords() walks lines and their policies, taking each expiry from
 * orderWarrantyExpiry(). Nothing here keeps state between calls.
 */
#include "screens/counter/order_warranty/order_warranty_models.h"

#include "shared/helpers/warranty_rules.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

const QString kOrderWarrantyDateFormat = QStringLiteral("yyyy-MM-dd");

// A missing key and a value that is not an object both come back as null, so fromJson() needs no
// presence checks of its own.
Json orderWarrantyValue(const Json& json, std::string_view key) {
  const Json* value = json.is_object() ? fieldValue(json, key) : nullptr;
  return value ? *value : Json();
}

Json orderWarrantyTextOrNull(const std::optional<QString>& text) {
  return text ? Json(text->toStdString()) : Json();
}

// Null stays null instead of turning into text, so a policy without an id is sent as null.
Json orderWarrantyIdText(const Json& id) {
  return id.is_null() ? Json() : Json(textForm(id).toStdString());
}

Json orderWarrantyIdText(const Id& id) { return id.isNone() ? Json() : Json(id.toText().toStdString()); }

}  // namespace

OrderWarrantyPolicy OrderWarrantyPolicy::fromJson(const Json& json) {
  OrderWarrantyPolicy policy;
  policy.id = orderWarrantyValue(json, "id");
  policy.name = warrantyParseString(orderWarrantyValue(json, "name"));
  policy.durationValue = warrantyParseInt(orderWarrantyValue(json, "duration_value"));
  policy.durationUnit = warrantyParseString(orderWarrantyValue(json, "duration_unit"));
  policy.coverageType = warrantyParseString(orderWarrantyValue(json, "coverage_type"));
  const Json isDefault = orderWarrantyValue(json, "is_default");
  // Only a JSON true counts: 1 or "true" leaves the policy out of the defaults.
  policy.isDefault = isDefault.is_boolean() && isDefault.get<bool>();
  return policy;
}

QString OrderWarrantyPolicy::displayName() const { return warrantyPolicyDisplayName(name); }

QString OrderWarrantyPolicy::durationLabel() const {
  if (!durationValue && !durationUnit) return QString();
  if (!durationValue) return *durationUnit;
  if (!durationUnit) return QString::number(*durationValue);
  // The "s" is added for every value except exactly 1, zero included, so the unit has to arrive in
  // the singular: 6 and "Month" give "6 Months".
  return QString::number(*durationValue) + QLatin1Char(' ') + *durationUnit +
         (*durationValue == 1 ? QString() : QStringLiteral("s"));
}

std::optional<QString> OrderWarrantyPolicy::subtitle() const {
  QStringList parts;
  if (const QString duration = durationLabel(); !duration.isEmpty()) parts << duration;
  if (coverageType) parts << *coverageType;
  if (isDefault) parts << QStringLiteral("Default");
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" \u00B7 "));
}

bool OrderWarrantyPolicy::operator==(const OrderWarrantyPolicy& other) const {
  // The name decides only when both ids are null. With one null id the comparison below is false,
  // whatever the names say.
  if (id.is_null() && other.id.is_null()) return name == other.name;
  return id == other.id;
}

QDate orderWarrantyExpiry(const OrderWarrantyPolicy& policy, QDate start) {
  if (!policy.durationValue || *policy.durationValue < 1) return start;
  return warrantyAddDuration(start, *policy.durationValue, policy.durationUnit);
}

Json orderWarrantyRecords(const Order& order, const QList<OrderWarrantyCoverage>& coverage,
                          QDate registrationDate) {
  Json records = Json::array();
  const std::string day = registrationDate.toString(kOrderWarrantyDateFormat).toStdString();
  const Json customerId = orderWarrantyTextOrNull(order.customerId);
  const Json orderId = orderWarrantyIdText(order.id);
  for (const OrderWarrantyCoverage& entry : coverage) {
    // Trimmed first, so a serial of blanks counts as none and its key is left out below.
    const QString serial = entry.line.serialNumber.value_or(QString()).trimmed();
    // A line without policies adds no record: two lines with 2 and 0 policies give 2 records.
    for (const OrderWarrantyPolicy& policy : entry.policies) {
      Json record = Json::object();
      record["warranty_policy_id"] = orderWarrantyIdText(policy.id);
      record["customer_id"] = customerId;
      record["order_id"] = orderId;
      record["order_item_id"] = entry.line.id.toJson();
      record["product_id"] = orderWarrantyIdText(entry.line.productId);
      record["variant_id"] = entry.line.variantId.toJson();
      // The unit sold, as the warranty registration from the orders page sends it.
      if (!entry.line.serialNumberId.isNone()) record["serial_number_id"] = entry.line.serialNumberId.toJson();
      if (!serial.isEmpty()) record["serial_number"] = serial.toStdString();
      record["product_name"] = entry.line.displayName().toStdString();
      record["coverage_type"] = orderWarrantyTextOrNull(policy.coverageType);
      record["purchase_date"] = day;
      record["starts_at"] = day;
      // A policy without a usable duration expires on the day it starts, so all three dates are
      // then equal.
      record["expires_at"] =
          orderWarrantyExpiry(policy, registrationDate).toString(kOrderWarrantyDateFormat).toStdString();
      record["status"] = "Active";
      records.push_back(std::move(record));
    }
  }
  return records;
}

}  // namespace tavoro
