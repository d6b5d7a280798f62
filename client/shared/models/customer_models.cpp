/*
 * Reads a customer with its linked records from JSON and writes a narrower set of fields back. The
 * customer decoder hands the nested profile to that type's own decoder, and the profile's text
 * builders then work on the decoded fields alone. Values that are read but not written, such as
 * the company, are lost when a customer goes out and comes back.
 */
#include "shared/models/customer_models.h"

#include "shared/models/model_json.h"

namespace tavoro {

using namespace model_json;

std::optional<CustomerOrvelProfile> CustomerOrvelProfile::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  RecordScope scope(json, "CustomerOrvelProfile");
  CustomerOrvelProfile p;
  p.username = nonEmptyText(json, "username");
  p.name = nonEmptyText(json, "name");
  p.avatarUrl = nonEmptyText(json, "avatar_url");
  p.city = nonEmptyText(json, "city");
  p.province = nonEmptyText(json, "province");
  p.joinedAt = apiTimestamp(json, "joined_at");
  return p;
}

std::optional<QString> CustomerOrvelProfile::handle() const {
  if (!username) return std::nullopt;
  // Only presence is tested, so this relies on the decoder reading the name with nonEmptyText; a
  // username set to empty text would give a bare "@".
  return u'@' + *username;
}

std::optional<QString> CustomerOrvelProfile::location() const {
  // Collecting the parts first keeps the separator between two of them: a city alone gives "Cebu",
  // without a trailing comma.
  QStringList parts;
  if (city) parts.append(*city);
  if (province) parts.append(*province);
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(", "));
}

Customer Customer::fromJson(const Json& json) {
  RecordScope scope(json, "Customer");
  Customer c;
  c.id = readId(json, "id");
  c.code = strictText(json, "code");
  c.name = strictText(json, "name");
  c.email = strictText(json, "email");
  c.phone = strictText(json, "phone");
  c.address = strictText(json, "address");
  c.note = strictText(json, "note");
  c.totalOrders = intOrNone(json, "total_orders");
  c.totalSpent = numberOrNone(json, "total_spent");
  c.activeSubscriptions = intOrNone(json, "active_subscriptions");
  c.isMember = textTrueOrNone(json, "is_member");
  c.memberQrEmailSent = textTrueOrNone(json, "member_qr_email_sent");
  c.isDeleted = strictFlag(json, "is_deleted");
  c.userId = readId(json, "user_id");
  c.companyId = readId(json, "company_id");
  c.createdAt = strictDate(json, "created_at");
  c.updatedAt = strictDate(json, "updated_at");
  c.company = strictObject<Company>(json, "company");
  c.user = strictObject<User>(json, "user");
  if (const Json* orvel = objectIfMapValue(json, "orvel")) c.orvel = CustomerOrvelProfile::fromJson(*orvel);
  return c;
}

Json Customer::toJson() const {
  Json out = Json::object();
  out["id"] = id.toJson();
  out["code"] = text(code);
  out["name"] = text(name);
  out["email"] = text(email);
  out["phone"] = text(phone);
  out["address"] = text(address);
  out["note"] = text(note);
  out["total_orders"] = integer(totalOrders);
  // The key is written even when there is no amount, with a default-constructed Json as its value.
  out["total_spent"] = totalSpent ? Json(*totalSpent) : Json();
  out["is_deleted"] = flag(isDeleted);
  out["user_id"] = userId.toJson();
  out["company_id"] = companyId.toJson();
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

}  // namespace tavoro
