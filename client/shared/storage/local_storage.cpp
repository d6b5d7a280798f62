#include "shared/storage/local_storage.h"

#include "app/storage/credential_store.h"
#include "app/storage/preferences.h"
#include "shared/models/json.h"

namespace tavoro {

std::optional<Json> parseStoredJson(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  Json value = Json::parse(text->toStdString(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

QString toStoredJson(const Json& value) {
  return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString storedJsonText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_null()) return QStringLiteral("null");
  return toStoredJson(value);
}

LocalStorage& LocalStorage::instance() {
  static LocalStorage storage;
  return storage;
}

QCoro::Task<void> LocalStorage::setUserAuth(QString token, User user) {
  co_await CredentialStore::instance().write(CredentialStore::sessionKey(), token);
  Preferences::setText(kUser, toStoredJson(user.toJson()));
}

bool LocalStorage::setUserDetails(const Json& user) {
  return Preferences::setText(kUser, toStoredJson(user));
}

std::optional<Json> LocalStorage::getUserDetails() const {
  const auto text = Preferences::text(kUser);
  if (!text) return std::nullopt;
  if (auto value = parseStoredJson(text)) return value;
  return Json(text->toStdString());
}

QCoro::Task<std::optional<QString>> LocalStorage::getAccessToken() {
  auto token = co_await CredentialStore::instance().read(CredentialStore::sessionKey());
  if (token) co_return token;
  const auto legacy = Preferences::text(kLegacyAccessToken);
  if (!legacy) co_return std::nullopt;
  co_await CredentialStore::instance().write(CredentialStore::sessionKey(), *legacy);
  Preferences::remove(kLegacyAccessToken);
  co_return legacy;
}

void LocalStorage::setPackageModules(const QStringList& modules) {
  Json list = Json::array();
  for (const QString& m : modules) list.push_back(m.toStdString());
  Preferences::setText(kPackageModules, toStoredJson(list));
}

QStringList LocalStorage::getPackageModules() const {
  QStringList modules;
  const auto value = parseStoredJson(Preferences::text(kPackageModules));
  if (!value || !value->is_array()) return modules;
  for (const Json& element : *value) modules << storedJsonText(element);
  return modules;
}

void LocalStorage::setModuleLabels(const QMap<QString, QString>& labels) {
  Json map = Json::object();
  for (auto it = labels.cbegin(); it != labels.cend(); ++it)
    map[it.key().toStdString()] = it.value().toStdString();
  Preferences::setText(kModuleLabels, toStoredJson(map));
}

QMap<QString, QString> LocalStorage::getModuleLabels() const {
  QMap<QString, QString> labels;
  const auto value = parseStoredJson(Preferences::text(kModuleLabels));
  if (!value || !value->is_object()) return labels;
  for (auto it = value->begin(); it != value->end(); ++it)
    labels.insert(QString::fromStdString(it.key()), storedJsonText(it.value()));
  return labels;
}

void LocalStorage::setSelectedStore(const Store& store) {
  Preferences::setText(kSelectedStore, toStoredJson(store.toJson()));
}

std::optional<Store> LocalStorage::getSelectedStore() const {
  const auto value = parseStoredJson(Preferences::text(kSelectedStore));
  if (!value || !value->is_object()) return std::nullopt;
  try {
    return Store::fromJson(*value);
  } catch (const std::exception&) {
    return std::nullopt;  // a stored record that no longer decodes is no selection
  }
}

void LocalStorage::removeSelectedStore() { Preferences::remove(kSelectedStore); }

bool LocalStorage::isStoreProductsSetupSnoozed(const QString& storeId) const {
  if (storeId.trimmed().isEmpty()) return false;
  return Preferences::flag(kSnoozedPrefix + storeId);
}

void LocalStorage::setStoreProductsSetupSnoozed(const QString& storeId) {
  if (storeId.trimmed().isEmpty()) return;
  Preferences::setFlag(kSnoozedPrefix + storeId, true);
}

QCoro::Task<void> LocalStorage::clear() {
  Preferences::remove(kUser);
  co_await CredentialStore::instance().remove(CredentialStore::sessionKey());
  if (Preferences::contains(kLegacyAccessToken)) Preferences::remove(kLegacyAccessToken);
  Preferences::remove(kPackageModules);
  Preferences::remove(kSelectedStore);
  Preferences::remove(kModuleLabels);
}

}  // namespace tavoro
