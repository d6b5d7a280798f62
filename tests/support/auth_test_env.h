// A clean process state for sign-in tests: preferences in a temporary INI file, secrets in
// memory, drafts in a temporary folder, an empty registry filled as at start-up.
#pragma once

#include <QTemporaryDir>

#include "shared/services/locator_setup.h"
#include "app/storage/app_database.h"
#include "app/storage/credential_store.h"
#include "app/storage/preferences.h"
#include "locator.h"
#include "memory_credentials.h"
#include "shared/models/json.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"

namespace tavoro::test {

struct AuthTestEnv {
  QTemporaryDir folder;

  AuthTestEnv() {
    Preferences::setPathForTesting(folder.filePath(QStringLiteral("prefs.ini")));
    useMemoryCredentials();
    AppDatabase::resetForTesting(folder.path());
    AppDatabase::ensureInitialized();
    Locator::instance().reset();
    setupLocator();
  }
  ~AuthTestEnv() { Locator::instance().reset(); }

  AuthState& auth() { return Locator::instance().get<AuthState>(); }
};

inline User userWith(const QString& role, std::optional<Json> store = std::nullopt) {
  Json json{{"id", 17}, {"email", "ana@example.com"}, {"company_id", 3},
            {"role", Json{{"id", 1}, {"name", role.toStdString()}}}};
  if (store) json["store"] = *store;
  return User::fromJson(json);
}

// Signs `env` in as an administrator with the store `storeId` ("Main Branch") selected.
inline void signInStoreAdmin(AuthTestEnv& env, int storeId = 5) {
  env.auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
  env.auth().setSelectedStore(Store::fromJson(Json{{"id", storeId}, {"name", "Main Branch"}}), false);
}

}  // namespace tavoro::test
