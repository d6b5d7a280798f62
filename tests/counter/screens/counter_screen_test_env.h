// The counter page in a real window against the fake server: a signed-in cashier (Ana de la
// Cruz, store 4) with preferences in a temporary file; the catalogue, categories, brands, saved
// carts and the active cart answered from fixtures.
#pragma once

#include "api_test_env.h"
#include "shared/services/locator_setup.h"
#include "app/services/user_messages.h"
#include "app/storage/app_database.h"
#include "app/storage/preferences.h"
#include "counter_fixtures.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "memory_credentials.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/counter_screen.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/responsive_host.h"

#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace counter_screen_test {

// The 4 is the id of the store selected in CounterScreenEnv; change both together or requests will
// miss the replies.
inline const QByteArray kScreenBase = "/admin/4/counter/";

// The tail has no leading slash: "carts/active" becomes "/admin/4/counter/carts/active".
inline QByteArray screenPath(const char* tail) { return kScreenBase + tail; }

// Signed in as Ana de la Cruz (cashier) with store 4, preferences in a temporary file.
struct CounterScreenEnv {
  // Declared first, so it is destroyed last and the files in it outlive the server and the window.
  QTemporaryDir folder;
  FakeRestServer server;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  // Null until open(); afterwards the window owns it, so it is gone once the window is reset.
  QWidget* page = nullptr;

  explicit CounterScreenEnv(const Json& settings = Json::object(), int pendingCarts = 0) {
    // Storage and credentials are switched before setupLocator, so whatever that sets up already
    // finds the test ones.
    Preferences::setPathForTesting(folder.filePath(QStringLiteral("prefs.ini")));
    useMemoryCredentials();
    AppDatabase::resetForTesting(folder.path());
    AppDatabase::ensureInitialized();
    Locator::instance().reset();
    setupLocator();
    // Aborts the whole run, since the page would otherwise not talk to the fake server.
    if (!useApiBase(server.apiUrl())) qFatal("API_URL is fixed at build time");
    const User user = User::fromJson(Json{{"id", 17},
                                          {"username", "ana"},
                                          {"first_name", "Ana"},
                                          {"last_name", "de la Cruz"},
                                          {"company_id", 3},
                                          {"role", Json{{"id", 5}, {"name", "cashier"}}}});
    AuthState& auth = Locator::instance().get<AuthState>();
    auth.login("t", false, {"products"}, {}, user);
    auth.setSelectedStore(Store::fromJson(Json{{"id", 4}}), false);
    UserMessages::connectSink([](UserMessages::Kind, const QString&) {});

    server.on("GET", screenPath("settings")).reply(200, counterSettingsReply(settings));
    server.on("GET", screenPath("categories")).reply(200, counterCategoriesReply({"Drinks", "  "}));
    server.on("GET", screenPath("brands")).reply(200, counterBrandsReply({"Acme"}));
    // waitOpened counts 20 products, so this reply and that number must agree.
    server.on("POST", screenPath("products/search")).reply(200, counterProductPageReply(1, 1, 20));
    Json carts = Json::array();
    // Ids run h0, h1 and so on; with no pending carts the reply still holds an empty array, not
    // null.
    for (int i = 0; i < pendingCarts; ++i)
      carts.push_back(counterCartSummaryJson(QStringLiteral("h%1").arg(i), QStringLiteral("Pending"), 1, 17));
    server.on("GET", screenPath("carts")).reply(200, counterCartListReply(carts));
    server.on("PUT", screenPath("carts/active")).reply(200, counterCartReply(counterCartJson("c1", {})));

    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
  }
  ~CounterScreenEnv() {
    // The window goes first, so the page is torn down while the locator still holds its services.
    window.reset();
    UserMessages::connectSink({});
    Locator::instance().reset();
    Preferences::setPathForTesting({});
  }

  // A failing QVERIFY leaves only this helper, not the calling test, so callers go on to check
  // waitOpened().
  void open(QSize size) {
    page = buildCounterScreen(window.get());
    window->layout()->addWidget(page);
    window->resize(size);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }

  CounterController* counter() { return Locator::instance().find<CounterController>(); }
  ResponsiveHost* host() { return counterScreenHost(page); }
  // Waits until init has loaded the catalogue.
  bool waitOpened() {
    // The controller may not exist yet, hence the null check before its state is read. Gives false
    // after five seconds.
    return QTest::qWaitFor([this] { return counter() && counter()->products().size() == 20 && !counter()->isLoading(); },
                           5000);
  }
  void resize(QSize size) {
    window->resize(size);
    QTest::qWait(50);
  }
};

template <typename T>
inline T* named(QWidget* root, const char* name) {
  return root->findChild<T*>(QString::fromLatin1(name));
}

// Several widgets may share a name, so this takes the first one not hidden below root. isVisibleTo
// ignores whether root itself is shown.
inline QWidget* visibleNamed(QWidget* root, const char* name) {
  for (QWidget* w : root->findChildren<QWidget*>(QString::fromLatin1(name)))
    if (w->isVisibleTo(root)) return w;
  return nullptr;
}

}  // namespace counter_screen_test

using namespace counter_screen_test;
