// A signed-in admin with store 4 selected and the given modules, preferences in a temporary
// file, the REST client pointed at a fake server, the user messages caught, and a counter
// controller that has not been started yet.
#pragma once

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "api_test_env.h"
#include "shared/services/locator_setup.h"
#include "app/services/user_messages.h"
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

// Builds the surroundings a counter controller needs and takes them down again. The constructor
// redirects storage, rebuilds the locator, signs in and only then creates the controller; a test
// registers its replies on the server, starts the controller and reads the recorded requests and
// toasts. The paths contain store 4, the one the constructor selects, so both must change
// together. Preferences, message sink and locator are shared by the whole process, so only one
// environment may live at a time.
inline const QByteArray kCatalogSettingsPath = "/admin/4/counter/settings";
inline const QByteArray kCatalogProductsPath = "/admin/4/counter/products/search";
inline const QByteArray kCatalogPlansPath = "/admin/4/counter/membership-plans/search";
inline const QByteArray kCatalogCategoriesPath = "/admin/4/counter/categories";
inline const QByteArray kCatalogBrandsPath = "/admin/4/counter/brands";

struct CounterCatalogEnv {
  // Members are destroyed in reverse order, so the directory is removed after the server and the
  // controller are gone.
  QTemporaryDir folder;
  FakeRestServer server;
  QObject view;
  QStringList toasts;
  std::unique_ptr<CounterController> counter;

  explicit CounterCatalogEnv(const QStringList& modules = {"products", "services", "membership_plans"}) {
    Preferences::setPathForTesting(folder.filePath(QStringLiteral("prefs.ini")));
    useMemoryCredentials();
    AppDatabase::resetForTesting(folder.path());
    AppDatabase::ensureInitialized();
    // Services left by an earlier test are dropped before new ones are registered; the sign-in
    // below must follow, or its state would be lost.
    Locator::instance().reset();
    setupLocator();
    // Going on would send the requests somewhere other than the fake server, so the whole run
    // stops.
    if (!useApiBase(server.apiUrl())) qFatal("API_URL is fixed at build time");
    AuthState& auth = Locator::instance().get<AuthState>();
    const User user = User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"company_id", 3},
                                          {"role", Json{{"id", 1}, {"name", "admin"}}}});
    auth.login("t", false, modules, {}, user);
    auth.setSelectedStore(Store::fromJson(Json{{"id", 4}}), false);
    // The sink captures this environment and must be disconnected before the toasts list dies.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { toasts << text; });
    counter = std::make_unique<CounterController>();
  }
  // The controller goes first, while the locator's services still exist; then the sink that points
  // into this object is cleared.
  ~CounterCatalogEnv() {
    counter.reset();
    UserMessages::connectSink({});
    Locator::instance().reset();
    Preferences::setPathForTesting({});
  }

  void settings(const Json& counterSetting) {
    server.on("GET", kCatalogSettingsPath).reply(200, Json{{"data", Json{{"counter_setting", counterSetting}}}});
  }
};

// A page of products named "<prefix> <n>", each with one variant.
inline Json catalogProductPage(const QString& prefix, int first, int count, bool hasNext) {
  Json items = Json::array();
  for (int id = first; id < first + count; ++id) {
    // Variant ids are the product's id plus 1000, so product 7 has variant 1007 and the two are
    // not mixed up.
    items.push_back(Json{{"id", id},
                         {"name", (prefix + QStringLiteral(" %1").arg(id)).toStdString()},
                         {"variants", Json::array({Json{{"id", 1000 + id}, {"name", "Default"}}})}});
  }
  // The total stays 100 whatever the count; only hasNext changes the paging fields.
  return Json{{"data", Json{{"data", items}, {"total", 100}, {"page", 1}, {"last_page", hasNext ? 2 : 1},
                            {"limit", 20}, {"has_next_page", hasNext}, {"has_previous_page", false}}}};
}

// Comparing the dumped text checks the order of the keys as well as their values.
inline QString catalogBodyText(const RecordedRequest& request) {
  return QString::fromStdString(request.json().dump());
}

inline QStringList catalogProductNames(const CounterController& c) {
  QStringList names;
  for (const Product& p : c.products()) names << p.name.value_or(QString());
  return names;
}

}  // namespace tavoro::test
