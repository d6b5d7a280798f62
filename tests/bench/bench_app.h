// What every widget benchmark sets up before it measures: the app's preferences and database in a
// temporary folder, credentials in memory, the bundled fonts and the service registry; a signed-in
// administrator; and plain windows of a given size with one column layout.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include "shared/services/locator_setup.h"
#include "app/storage/app_database.h"
#include "app/storage/credential_store.h"
#include "app/storage/preferences.h"
#include "locator.h"
#include "shared/models/json.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/fonts/app_fonts.h"

namespace tavoro::bench {

// Call once after the QApplication exists; `folder` must outlive the run.
inline void setUpBenchApp(const QTemporaryDir& folder) {
  Preferences::setPathForTesting(folder.filePath(QStringLiteral("prefs.ini")));
  CredentialStore::instance().setBackend(makeMemoryBackend());
  AppDatabase::resetForTesting(folder.path());
  AppDatabase::ensureInitialized();
  AppFonts::load();
  setupLocator();
}

// Signs in an administrator (user 17) with the store "Main Branch" (`storeId`) selected.
inline AuthState& signInBenchAdmin(int storeId = 7) {
  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", storeId}, {"name", "Main Branch"}}), false);
  return auth;
}

inline QWidget* benchWindow(const char* title, QSize size, int margin = 0) {
  auto* window = new QWidget();
  window->setWindowTitle(QString::fromLatin1(title));
  window->resize(size);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(margin, margin, margin, margin);
  return window;
}

}  // namespace tavoro::bench
