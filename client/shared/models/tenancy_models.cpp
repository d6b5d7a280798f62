/*
 * Converts roles, companies, storages, stores, users and storage categories between JSON and
 * structs. Each fromJson opens a RecordScope, reads the fields by key and decodes nested records
 * through their own fromJson, so one User can pull in a whole tree of company, store and storage.
 * The toJson side is narrower: User and StorageCategory write their nested records, but Company
 * leaves out its owner and Store its company and storage. A decoded record written back can
 * therefore carry less than was read.
 */
#include "shared/models/tenancy_models.h"

#include "shared/models/model_json.h"

namespace tavoro {

using namespace model_json;

// ---- Role -------------------------------------------------------------------------------------

Role Role::fromJson(const Json& json) {
  // Must stay a named local: it lives until the function returns and so spans every read below,
  // while an unnamed temporary would end on this line.
  RecordScope scope(json, "Role");
  Role r;
  r.id = readId(json, "id");
  r.name = strictText(json, "name");
  return r;
}

Json Role::toJson() const {
  Json out = Json::object();
  // Ids write themselves through Id::toJson, while optional texts go through the text helper, so
  // the two kinds are not interchangeable here.
  out["id"] = id.toJson();
  out["name"] = text(name);
  return out;
}

// ---- CompanyOwner -----------------------------------------------------------------------------

CompanyOwner CompanyOwner::fromJson(const Json& json) {
  RecordScope scope(json, "CompanyOwner");
  CompanyOwner o;
  o.id = readId(json, "id");
  o.code = strictText(json, "code");
  o.username = strictText(json, "username");
  o.email = strictText(json, "email");
  o.phone = strictText(json, "phone");
  o.firstName = strictText(json, "first_name");
  o.lastName = strictText(json, "last_name");
  o.status = strictText(json, "status");
  // Read with the strict date rule, unlike the lenient one used for serial numbers and payment
  // methods.
  o.createdAt = strictDate(json, "created_at");
  return o;
}

// ---- Company ----------------------------------------------------------------------------------

Company Company::fromJson(const Json& json) {
  RecordScope scope(json, "Company");
  Company c;
  // The two automation flags live one level down in company_settings. Falling back to an empty
  // object lets them be read the same way when that object is missing, and both then come out
  // false.
  const Json& settings = strictObjectOrEmpty(json, "company_settings");
  c.autoCompleteTransfer = trueOnlyFlag(settings, "auto_complete_transfer");
  c.autoUpdateInventoryOnStockCount = trueOnlyFlag(settings, "auto_update_inventory_on_stock_count");
  c.id = readId(json, "id");
  c.categoryId = readId(json, "category_id");
  c.domain = strictText(json, "domain");
  c.name = strictText(json, "name");
  c.logo = strictText(json, "logo");
  c.coverPhoto = strictText(json, "cover_photo");
  c.email = strictText(json, "email");
  c.phone = strictText(json, "phone");
  c.address = strictText(json, "address");
  c.facebook = strictText(json, "facebook");
  c.twitter = strictText(json, "twitter");
  c.instagram = strictText(json, "instagram");
  c.youtube = strictText(json, "youtube");
  c.linkedin = strictText(json, "linkedin");
  c.currency = strictText(json, "currency");
  c.timezone = strictText(json, "timezone");
  c.colorTheme = strictText(json, "color_theme");
  c.status = strictText(json, "status");
  c.isDeleted = strictFlag(json, "is_deleted");
  // The owner is kept in memory only; toJson does not write it, so it is lost if a company is
  // saved and decoded again.
  c.owner = strictObject<CompanyOwner>(json, "owner");
  c.createdAt = strictDate(json, "created_at");
  c.updatedAt = strictDate(json, "updated_at");
  return c;
}

Json Company::toJson() const {
  Json out = Json::object();
  out["id"] = id.toJson();
  out["category_id"] = categoryId.toJson();
  out["domain"] = text(domain);
  out["name"] = text(name);
  out["logo"] = text(logo);
  out["cover_photo"] = text(coverPhoto);
  out["email"] = text(email);
  out["phone"] = text(phone);
  out["address"] = text(address);
  out["currency"] = text(currency);
  out["timezone"] = text(timezone);
  out["color_theme"] = text(colorTheme);
  out["status"] = text(status);
  // is_deleted goes through the flag helper, while the two settings below are plain bools assigned
  // directly.
  out["is_deleted"] = flag(isDeleted);
  out["facebook"] = text(facebook);
  out["twitter"] = text(twitter);
  out["instagram"] = text(instagram);
  out["youtube"] = text(youtube);
  out["linkedin"] = text(linkedin);
  // Rebuilds the nesting that fromJson expects. The object is written even when both flags are
  // false, and writing the flags at the top level would make them read back as false.
  Json settings = Json::object();
  settings["auto_complete_transfer"] = autoCompleteTransfer;
  settings["auto_update_inventory_on_stock_count"] = autoUpdateInventoryOnStockCount;
  // The move hands the finished object over without copying it; settings must not be used after
  // this line.
  out["company_settings"] = std::move(settings);
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

// ---- Storage ----------------------------------------------------------------------------------

Storage Storage::fromJson(const Json& json) {
  RecordScope scope(json, "Storage");
  Storage s;
  s.id = readId(json, "id");
  s.name = strictText(json, "name");
  s.address = strictText(json, "address");
  s.isDeleted = strictFlag(json, "is_deleted");
  s.companyId = readId(json, "company_id");
  s.createdAt = strictDate(json, "created_at");
  s.updatedAt = strictDate(json, "updated_at");
  // Decoded only so that a wrong shape fails the record.
  strictObject<User>(json, "iclerk");
  strictObject<Company>(json, "company");
  // A Store decodes its own storage, which comes back to this function, so the recursion goes as
  // deep as the payload nests and ends where a record has no further nested one.
  strictObject<Store>(json, "store");
  strictList<User>(json, "users");
  return s;
}

// Writes just the fields the struct keeps. The clerk, company, store and users checked while
// decoding are not stored, so they cannot appear here.
Json Storage::toJson() const {
  Json out = Json::object();
  out["id"] = id.toJson();
  out["name"] = text(name);
  out["address"] = text(address);
  out["is_deleted"] = flag(isDeleted);
  out["company_id"] = companyId.toJson();
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

// ---- Store ------------------------------------------------------------------------------------

Store Store::fromJson(const Json& json) {
  RecordScope scope(json, "Store");
  Store s;
  s.id = readId(json, "id");
  s.name = strictText(json, "name");
  s.address = strictText(json, "address");
  s.companyId = readId(json, "company_id");
  s.storageId = readId(json, "storage_id");
  s.type = strictText(json, "type");
  s.status = strictText(json, "status");
  // Ends up as a plain bool, so a missing flag and a false one look the same afterwards and toJson
  // writes false for both.
  s.productSetup = trueOnlyFlag(json, "product_setup");
  // The two image fields use anyText, whereas the same fields on Company use strictText; a value
  // one record accepts may not suit the other.
  s.logo = anyText(json, "logo");
  s.coverPhoto = anyText(json, "cover_photo");
  s.createdAt = strictDate(json, "created_at");
  s.updatedAt = strictDate(json, "updated_at");
  // The nested company and the company_id above are read independently, and nothing here checks
  // that they agree.
  s.company = strictObject<Company>(json, "company");
  s.storage = strictObject<Storage>(json, "storage");
  return s;
}

Json Store::toJson() const {
  Json out = Json::object();
  out["id"] = id.toJson();
  out["name"] = text(name);
  out["address"] = text(address);
  out["company_id"] = companyId.toJson();
  out["storage_id"] = storageId.toJson();
  out["type"] = text(type);
  out["status"] = text(status);
  // Assigned directly because productSetup is a plain bool with no missing state to convert.
  out["product_setup"] = productSetup;
  out["logo"] = text(logo);
  out["cover_photo"] = text(coverPhoto);
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

// Returns a changed copy and leaves this store as it was. Everything else is carried over,
// including the nested company and storage that a trip through toJson would drop.
Store Store::copyWith(bool newProductSetup) const {
  Store copy = *this;
  copy.productSetup = newProductSetup;
  return copy;
}

// ---- User -------------------------------------------------------------------------------------

User User::fromJson(const Json& json) {
  RecordScope scope(json, "User");
  User u;
  u.id = readId(json, "id");
  u.username = strictText(json, "username");
  u.email = strictText(json, "email");
  u.phone = strictText(json, "phone");
  u.firstName = strictText(json, "first_name");
  u.lastName = strictText(json, "last_name");
  u.picture = strictText(json, "picture");
  u.status = strictText(json, "status");
  u.isDeleted = strictFlag(json, "is_deleted");
  // The ids are read on their own, not taken from the nested records below, so a payload with a
  // role_id but no role object still yields a usable id.
  u.roleId = readId(json, "role_id");
  u.companyId = readId(json, "company_id");
  u.storeId = readId(json, "store_id");
  u.storageId = readId(json, "storage_id");
  u.emailVerifiedAt = strictDate(json, "email_verified_at");
  u.role = strictObject<Role>(json, "role");
  u.company = strictObject<Company>(json, "company");
  // This store may bring its own company and storage, separate copies from the user's company and
  // storage, so changing one does not update the other.
  u.store = strictObject<Store>(json, "store");
  u.storage = strictObject<Storage>(json, "storage");
  u.createdAt = strictDate(json, "created_at");
  u.updatedAt = strictDate(json, "updated_at");
  return u;
}

Json User::toJson() const {
  Json out = Json::object();
  out["id"] = id.toJson();
  out["username"] = text(username);
  out["email"] = text(email);
  out["phone"] = text(phone);
  out["first_name"] = text(firstName);
  out["last_name"] = text(lastName);
  out["picture"] = text(picture);
  out["status"] = text(status);
  out["is_deleted"] = flag(isDeleted);
  out["role_id"] = roleId.toJson();
  out["company_id"] = companyId.toJson();
  out["store_id"] = storeId.toJson();
  out["storage_id"] = storageId.toJson();
  out["email_verified_at"] = date(emailVerifiedAt);
  out["role"] = nested(role);
  out["company"] = nested(company);
  // The nested store is written as a Store writes itself, with company_id and storage_id but no
  // company or storage objects. The user's own company and storage are written beside it.
  out["store"] = nested(store);
  out["storage"] = nested(storage);
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

// Joins whichever names are present. "First" and "Last" give "First Last"; a last name alone gives
// "Last" with no leading space, since the space is added only after a non-empty first name. With
// neither, the result is empty.
QString User::getFullName() const {
  QString name = firstName.value_or(QString());
  if (lastName) {
    if (!name.isEmpty()) name += u' ';
    name += *lastName;
  }
  return name;
}

// ---- StorageCategory --------------------------------------------------------------------------

StorageCategory StorageCategory::fromJson(const Json& json) {
  RecordScope scope(json, "StorageCategory");
  StorageCategory s;
  s.id = readId(json, "id");
  s.storageId = readId(json, "storage_id");
  s.categoryId = readId(json, "category_id");
  s.createdAt = strictDate(json, "created_at");
  s.updatedAt = strictDate(json, "updated_at");
  // The link is identified by storage_id and category_id; the category object is extra detail that
  // may be absent.
  s.category = strictObject<Category>(json, "category");
  return s;
}

Json StorageCategory::toJson() const {
  Json out = Json::object();
  out["id"] = id.toJson();
  out["storage_id"] = storageId.toJson();
  out["category_id"] = categoryId.toJson();
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  // Unlike Store, this record writes its nested object back, so the category survives a round
  // trip.
  out["category"] = nested(category);
  return out;
}

}  // namespace tavoro
