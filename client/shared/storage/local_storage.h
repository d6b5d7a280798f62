// The signed-in state kept across restarts: user, store modules and labels, the selected store,
// and the per-store snooze flags of the product set-up. The bearer token is kept in the
// credential store, never in the preferences.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

#include "shared/models/json_fwd.h"
#include "shared/models/tenancy_models.h"

namespace tavoro {

class LocalStorage {
 public:
  static LocalStorage& instance();

  QCoro::Task<void> setUserAuth(QString token, User user);
  bool setUserDetails(const Json& user);
  // The decoded "user"; a text that is no JSON comes back as a JSON string holding it.
  std::optional<Json> getUserDetails() const;
  // The session token, taking over one still stored under the old "access_token" key.
  QCoro::Task<std::optional<QString>> getAccessToken();

  void setPackageModules(const QStringList& modules);
  QStringList getPackageModules() const;
  void setModuleLabels(const QMap<QString, QString>& labels);
  QMap<QString, QString> getModuleLabels() const;
  void setSelectedStore(const Store& store);
  std::optional<Store> getSelectedStore() const;
  void removeSelectedStore();

  bool isStoreProductsSetupSnoozed(const QString& storeId) const;
  void setStoreProductsSetupSnoozed(const QString& storeId);

  // Forgets the signed-in state; snooze flags and everything of other stores stay.
  QCoro::Task<void> clear();

  static inline const QString kUser = QStringLiteral("user");
  static inline const QString kLegacyAccessToken = QStringLiteral("access_token");
  static inline const QString kPackageModules = QStringLiteral("package_modules");
  static inline const QString kSelectedStore = QStringLiteral("selected_store");
  static inline const QString kModuleLabels = QStringLiteral("module_labels");
  static inline const QString kSnoozedPrefix = QStringLiteral("store_products_setup_snoozed_");
};

// Parses stored JSON text; nothing for a missing key, an empty text or invalid JSON.
std::optional<Json> parseStoredJson(const std::optional<QString>& text);
QString toStoredJson(const Json& value);
// The text form of a JSON value for lists and maps of texts.
QString storedJsonText(const Json& value);

}  // namespace tavoro
