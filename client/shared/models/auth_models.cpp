/*
 * Reads the sign-in answer and its related records from JSON and writes all but
 * StoreModulesContext back. Required fields pass requireKey before a strict reader is
 * dereferenced, and nested records go through their own fromJson and toJson. StoreModulesContext
 * instead merges the server's module lists and per-module switches into one sorted list of keys.
 */
#include "shared/models/auth_models.h"

#include <QSet>

#include "shared/models/model_json.h"

namespace tavoro {

using namespace model_json;

namespace {

// A required strict text: absent fails the record like a wrong type.
QString requiredText(const Json& json, std::string_view key, const char* model) {
  // Has to come first: strictText returns an optional that the next line dereferences without a
  // test.
  requireKey(json, key, model);
  return *strictText(json, key);
}

// The text form of each element of a strict list, repeats dropped, first-seen order.
QStringList distinctKeys(const Json& json, std::string_view key) {
  QStringList out;
  QSet<QString> seen;
  // A missing list counts as empty. The set answers the repeat test while the list keeps the
  // order, so "b", "a", "b" gives "b", "a".
  for (const QString& value : strictTextList(json, key).value_or(QStringList())) {
    if (seen.contains(value)) continue;
    seen.insert(value);
    out.append(value);
  }
  return out;
}

}  // namespace

// ---- Resource, Permission ---------------------------------------------------------------------

Resource Resource::fromJson(const Json& json) {
  RecordScope scope(json, "Resource");
  Resource r;
  r.name = requiredText(json, "name", "Resource");
  return r;
}

Json Resource::toJson() const {
  Json out = Json::object();
  out["name"] = text(name);
  return out;
}

Permission Permission::fromJson(const Json& json) {
  RecordScope scope(json, "Permission");
  Permission p;
  requireKey(json, "id", "Permission");
  p.id = *strictInt(json, "id");
  p.action = requiredText(json, "action", "Permission");
  p.actionKey = requiredText(json, "action_key", "Permission");
  // The one field of this record read without requireKey, so it may stay empty.
  p.conditions = strictText(json, "conditions");
  p.description = requiredText(json, "description", "Permission");
  requireKey(json, "resource", "Permission");
  p.resource = *strictObject<Resource>(json, "resource");
  return p;
}

Json Permission::toJson() const {
  Json out = Json::object();
  // qint64 and std::int64_t can be different C++ types of the same width; the cast settles which
  // one the JSON value is built from.
  out["id"] = static_cast<std::int64_t>(id);
  out["action"] = text(action);
  out["action_key"] = text(actionKey);
  out["conditions"] = text(conditions);
  out["description"] = text(description);
  out["resource"] = resource.toJson();
  return out;
}

// ---- AuthStoreOption --------------------------------------------------------------------------

AuthStoreOption AuthStoreOption::fromJson(const Json& json) {
  RecordScope scope(json, "AuthStoreOption");
  AuthStoreOption o;
  o.id = readId(json, "id");
  o.name = anyText(json, "name");
  o.address = anyText(json, "address");
  o.type = anyText(json, "type");
  o.status = anyText(json, "status");
  o.companyId = readId(json, "company_id");
  o.storageId = readId(json, "storage_id");
  o.productSetup = trueOnlyFlag(json, "product_setup");
  o.effectiveModules = strictTextList(json, "effective_modules").value_or(QStringList());
  // Two functions named textMap are visible here: this one reads a map from a key, the model_json
  // one used in toJson writes a map out. The qualifier picks between them.
  o.moduleLabels = tavoro::textMap(json, "module_labels");
  return o;
}

Json AuthStoreOption::toJson() const {
  Json out = Json::object();
  out["id"] = id.toJson();
  out["name"] = text(name);
  out["address"] = text(address);
  out["type"] = text(type);
  out["status"] = text(status);
  out["company_id"] = companyId.toJson();
  out["storage_id"] = storageId.toJson();
  out["product_setup"] = productSetup;
  out["effective_modules"] = model_json::textList(effectiveModules);
  out["module_labels"] = model_json::textMap(moduleLabels);
  return out;
}

QString AuthStoreOption::displayLabel() const {
  // A missing name becomes an empty text, so missing and blank names end in the same fallback; "
  // Main " gives "Main".
  const QString trimmed = name.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? QStringLiteral("Unnamed Store") : trimmed;
}

// Carries over the fields listed here; effectiveModules and moduleLabels are not passed on, so a
// caller that needs them must keep the option itself.
Store AuthStoreOption::toStore() const {
  Store store;
  store.id = id;
  store.name = name;
  store.address = address;
  store.companyId = companyId;
  store.storageId = storageId;
  store.type = type;
  store.status = status;
  store.productSetup = productSetup;
  return store;
}

// ---- Auth -------------------------------------------------------------------------------------

Auth Auth::fromJson(const Json& json) {
  RecordScope scope(json, "Auth");
  Auth a;
  requireKey(json, "user", "Auth");
  a.user = *strictObject<User>(json, "user");
  a.token = requiredText(json, "token", "Auth");
  requireKey(json, "permissions", "Auth");
  a.permissions = *strictList<Permission>(json, "permissions");
  a.packageModules = strictTextList(json, "package_modules").value_or(QStringList());
  // "stores" may be absent, but a value of another type fails the record here, before the elements
  // are read.
  requireListOrAbsent(json, "stores");
  a.stores = listOfObjects<AuthStoreOption>(json, "stores");
  return a;
}

Json Auth::toJson() const {
  Json out = Json::object();
  out["user"] = user.toJson();
  out["token"] = text(token);
  out["permissions"] = list(permissions);
  out["package_modules"] = model_json::textList(packageModules);
  out["stores"] = list(stores);
  return out;
}

// ---- StoreModulesContext ----------------------------------------------------------------------

StoreModulesContext StoreModulesContext::fromJson(const Json& json) {
  RecordScope scope(json, "StoreModulesContext");
  const QStringList packageKeys = distinctKeys(json, "package_modules");

  // Later rows for the same key replace earlier ones.
  QMap<QString, bool> overrides;
  for (const Json* row : listObjectElements(json, "modules")) {
    const auto key = anyText(*row, "module_key");
    if (!key || key->isEmpty()) continue;
    // Rows without a usable key were skipped above. A stored false takes a package module out
    // below.
    overrides.insert(*key, trueOnlyFlag(*row, "is_enabled"));
  }

  // The effective keys go in untested; the switches apply to package keys alone, and a package key
  // without a row counts as enabled. With effective "sales", package "pos" and "stock", and a row
  // turning "pos" off, the result is "sales", "stock".
  QStringList combined = distinctKeys(json, "effective_modules");
  for (const QString& key : packageKeys)
    if (overrides.value(key, true)) combined.append(key);
  // A key can come from both lists, so repeats are dropped again after the merge. Sorting makes
  // the result independent of the server's order.
  combined.removeDuplicates();
  combined.sort();

  StoreModulesContext context;
  context.modules = combined;
  context.moduleLabels = tavoro::textMap(json, "module_labels");
  return context;
}

// ---- QuickLoginAccount ------------------------------------------------------------------------

QuickLoginAccount QuickLoginAccount::fromJson(const Json& json) {
  RecordScope scope(json, "QuickLoginAccount");
  QuickLoginAccount a;
  a.userId = textOr(json, "user_id", QString());
  a.email = textOr(json, "email", QString());
  a.displayName = textOr(json, "display_name", QString());
  a.picture = anyText(json, "picture");
  a.companyName = anyText(json, "company_name");
  a.roleName = anyText(json, "role_name");
  a.password = textOr(json, "password", QString());
  return a;
}

// Reading this output back gives an account with an empty password, so whoever restores an account
// has to fill the password in separately.
Json QuickLoginAccount::toJson() const {
  Json out = Json::object();
  out["user_id"] = text(userId);
  out["email"] = text(email);
  out["display_name"] = text(displayName);
  out["picture"] = text(picture);
  out["company_name"] = text(companyName);
  out["role_name"] = text(roleName);
  return out;
}

}  // namespace tavoro
