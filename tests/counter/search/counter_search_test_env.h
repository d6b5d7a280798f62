// A signed-in process with store 4 selected, preferences in a temporary file, the REST client
// pointed at a fake server, and a counter controller with a view context.
#pragma once

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "api_test_env.h"
#include "shared/services/locator_setup.h"
#include "app/storage/app_database.h"
#include "app/storage/preferences.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "memory_credentials.h"
#include "screens/counter/counter_controller.h"
#include "shared/models/json.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"

namespace tavoro::test {

// Member order matters: members are destroyed in reverse, so the controller goes before the view
// object it was given, and the server and the temporary folder outlive both.
struct CounterSearchEnv {
  QTemporaryDir folder;
  FakeRestServer server;
  QObject view;
  std::unique_ptr<CounterController> counter;

  // Pass false to stay signed in with no store selected, for the paths that depend on one.
  explicit CounterSearchEnv(bool withStore = true) {
    Preferences::setPathForTesting(folder.filePath(QStringLiteral("prefs.ini")));
    useMemoryCredentials();
    // Storage is pointed at the temporary folder before the services are set up and the user signs
    // in, so a test starts from empty data.
    AppDatabase::resetForTesting(folder.path());
    AppDatabase::ensureInitialized();
    Locator::instance().reset();
    setupLocator();
    if (!useApiBase(server.apiUrl())) qFatal("API_URL is fixed at build time");
    AuthState& auth = Locator::instance().get<AuthState>();
    const User user = User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"company_id", 3},
                                          {"role", Json{{"id", 1}, {"name", "admin"}}}});
    auth.login("t", false, {"products"}, {}, user);
    if (withStore) auth.setSelectedStore(Store::fromJson(Json{{"id", 4}}), false);
    // Built last, so that the services, the login and the store are already in place when its
    // constructor runs.
    counter = std::make_unique<CounterController>();
    counter->setViewContext(&view);
  }
  ~CounterSearchEnv() {
    // The controller is dropped while the locator still holds its services.
    counter.reset();
    Locator::instance().reset();
    Preferences::setPathForTesting({});
  }
};

// A page of products as the server sends it.
inline Json counterSearchProductPage(const QStringList& names) {
  Json items = Json::array();
  // Ids follow the order of the names: the second name becomes product 2 with variant 102. The
  // reply claims a single page however many names are passed.
  int id = 1;
  for (const QString& name : names) {
    items.push_back(Json{{"id", id}, {"name", name.toStdString()},
                         {"variants", Json::array({Json{{"id", 100 + id}, {"name", "Default"}}})}});
    ++id;
  }
  return Json{{"data", Json{{"data", items}, {"total", names.size()}, {"page", 1}, {"last_page", 1},
                            {"limit", 8}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

}  // namespace tavoro::test
