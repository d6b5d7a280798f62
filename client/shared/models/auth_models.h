#pragma once
// The sign-in answer, the stores offered at sign-in, a store's modules and quick-login accounts.
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"
#include "shared/models/tenancy_models.h"

namespace tavoro {

struct Resource {
  QString name;  // required

  static Resource fromJson(const Json& json);
  Json toJson() const;
};

// One permission granted at sign-in.
struct Permission {
  qint64 id = 0;  // required
  QString action;
  QString actionKey;
  std::optional<QString> conditions;
  QString description;
  Resource resource;

  static Permission fromJson(const Json& json);
  Json toJson() const;
};

// One store offered at sign-in or in the store selection list.
struct AuthStoreOption {
  Id id;
  std::optional<QString> name;
  std::optional<QString> address;
  std::optional<QString> type;
  std::optional<QString> status;
  Id companyId;
  Id storageId;
  bool productSetup = false;
  QStringList effectiveModules;               // module keys in force for this store
  QMap<QString, QString> moduleLabels;        // the company's module names by key

  static AuthStoreOption fromJson(const Json& json);
  Json toJson() const;
  // The trimmed name, or "Unnamed Store" when it is blank.
  QString displayLabel() const;
  Store toStore() const;
};

// The sign-in response body.
struct Auth {
  User user;
  QString token;
  std::vector<Permission> permissions;
  QStringList packageModules;
  std::vector<AuthStoreOption> stores;

  static Auth fromJson(const Json& json);
  Json toJson() const;
};

// One store's modules: the enabled keys (sorted, no repeats) and the company's labels.
struct StoreModulesContext {
  QStringList modules;
  QMap<QString, QString> moduleLabels;

  static StoreModulesContext fromJson(const Json& json);
};

// An account offered for one-tap sign-in. The password lives in memory and in the credential
// store only; toJson never writes it.
struct QuickLoginAccount {
  QString userId;
  QString email;
  QString displayName;
  std::optional<QString> picture;
  std::optional<QString> companyName;
  std::optional<QString> roleName;
  QString password;

  static QuickLoginAccount fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace tavoro
