// A signed-in admin with store 4, preferences in a temporary file, the REST client on a fake
// server, a counter controller, and a shown 1366 × 768 window holding the search box above a
// plain field of the page.
#pragma once

#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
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
#include "screens/counter/widgets/counter_search_box.h"
#include "shared/models/json.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/toaster.h"

namespace tavoro::test {

// The 4 in both paths is the id of the store selected in the constructor; change them together.
inline const QByteArray kSearchBoxScanPath = "/admin/4/counter/products/scan";
inline const QByteArray kSearchBoxProductsPath = "/admin/4/counter/products/search";

// The constructor's order matters: storage and the service locator come first, then the server
// address, sign-in and store, and only then the controller and the box that use them. Much of this
// state is global, so it is reset on the way in and keep one environment alive at a time.
struct SearchBoxEnv {
  QTemporaryDir folder;
  FakeRestServer server;
  std::unique_ptr<CounterController> counter;
  std::unique_ptr<QWidget> window;
  // Owned by the window as its Qt child. A test may delete it early, and then sets this to null.
  CounterSearchBox* box = nullptr;
  QLineEdit* pageField = nullptr;

  // `storedMode` is written to the preferences before the box reads them.
  explicit SearchBoxEnv(const Json& counterSetting = Json::object(), std::optional<QString> storedMode = std::nullopt,
                        const QStringList& modules = {"products", "services"}) {
    Preferences::setPathForTesting(folder.filePath(QStringLiteral("prefs.ini")));
    // Without a stored mode the key stays absent, which lets a test tell a default from a
    // cashier's pick.
    if (storedMode) Preferences::setText(QStringLiteral("counter_input_mode"), *storedMode);
    useMemoryCredentials();
    AppDatabase::resetForTesting(folder.path());
    AppDatabase::ensureInitialized();
    Locator::instance().reset();
    setupLocator();
    // Stops the whole run, since requests would otherwise not go to the fake server.
    if (!useApiBase(server.apiUrl())) qFatal("API_URL is fixed at build time");
    AuthState& auth = Locator::instance().get<AuthState>();
    const User user = User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"company_id", 3},
                                          {"role", Json{{"id", 1}, {"name", "admin"}}}});
    auth.login("t", false, modules, {}, user);
    auth.setSelectedStore(Store::fromJson(Json{{"id", 4}}), false);
    // The toast history is shared by all tests in the process; toasts() must start empty.
    Toaster::clearHistory();
    // A general reply for product searches; tests add narrower routes, such as one for limit 8,
    // for the answers they check.
    server.on("POST", kSearchBoxProductsPath).reply(200, productPage({}));
    counter = std::make_unique<CounterController>();
    counter->setSettings(CounterSettings::fromJson(counterSetting));
    window = std::make_unique<QWidget>();
    counter->setViewContext(window.get());
    auto* layout = new QVBoxLayout(window.get());
    box = new CounterSearchBox(counter.get(), window.get());
    // The suggestions panel test expects this same width of the panel.
    box->setFixedWidth(440);
    layout->addWidget(box);
    pageField = new QLineEdit(window.get());
    pageField->setObjectName(QStringLiteral("pageField"));
    layout->addWidget(pageField);
    layout->addStretch(1);
    window->resize(1366, 768);
    window->show();
    window->activateWindow();
    // Only a warning, though the focus checks depend on an active window.
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("test window not active");
  }
  ~SearchBoxEnv() {
    // The window goes first because it deletes the box, which was given a plain pointer to the
    // controller. The folder and server are members, so they outlive this body.
    window.reset();
    counter.reset();
    Locator::instance().reset();
    Preferences::setPathForTesting({});
  }

  QStringList toasts() const {
    QStringList list;
    for (const Toaster::Toast& toast : Toaster::history()) list << toast.message;
    return list;
  }
  QStringList cartNames() const {
    QStringList names;
    // For scanReply's products the tests expect the variant's name here, such as "Red".
    for (const CartItem& line : counter->cartItems()) names << line.subtitle();
    return names;
  }

  // Always claims to be the last page, with the total taken from the items passed in.
  static Json productPage(const Json& items) {
    return Json{{"data", Json{{"data", items}, {"total", items.size()}, {"page", 1}, {"last_page", 1},
                              {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}}}};
  }
  // A scan reply naming variant `variantId` of a product holding it.
  static Json scanReply(int variantId, const char* variantName, const Json& extra = Json::object()) {
    Json variant{{"id", variantId}, {"name", variantName}, {"price", 10}};
    // Adds to or overwrites the variant's fields: a total of 5 with 5 reserved leaves none, which
    // makes it out of stock.
    variant.update(extra);
    return Json{{"data", Json{{"product", Json{{"id", 100 + variantId}, {"name", "Shirt"},
                                               {"product_variants", Json::array({variant})}}},
                              {"variant_id", variantId}}}};
  }
};

}  // namespace tavoro::test
