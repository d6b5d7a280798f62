// The store selection page's controller against the fake server: where the list comes from,
// the automatic entry of a single store, entering a store, logout, and a failed entry that must
// leave the tiles usable.
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "app/helpers/detached_task.h"
#include "app/storage/app_database.h"
#include "app/storage/preferences.h"
#include "await_task.h"
#include "log_capture.h"
#include "login_test_env.h"
#include "screens/admin/store_selection/store_selection_controller.h"
#include "screens/admin/store_selection/store_selection_util.h"
#include "shared/services/session_api.h"
#include "shared/storage/local_storage.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

AuthStoreOption option(int id, QStringList modules = {}) {
  AuthStoreOption o;
  o.id = Id::ofInteger(id);
  o.name = QStringLiteral("Store %1").arg(id);
  o.effectiveModules = modules;
  return o;
}

Json page(int count, int total) {
  Json items = Json::array();
  for (int i = 1; i <= count; ++i) items.push_back(storeOptionJson(i, "Branch"));
  Json data = Json::object();
  data["data"] = items;
  data["total"] = total;
  data["page"] = 1;
  data["last_page"] = 1;
  data["limit"] = 100;
  data["has_next_page"] = false;
  data["has_previous_page"] = false;
  Json envelope = Json::object();
  envelope["data"] = data;
  return envelope;
}

Json modulesReply() {
  Json data = Json::object();
  data["package_modules"] = Json::array({"orders", "pos"});
  Json envelope = Json::object();
  envelope["data"] = data;
  return envelope;
}

QCoro::Task<void> failingCounterHandler() {
  throw std::runtime_error("counter would not let go");
  co_return;
}

}  // namespace

class TstStoreSelection : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _env = std::make_unique<LoginTestEnv>();
    QVERIFY(_env->pointed);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    _page = std::make_unique<StoreSelectionController>();
  }
  void cleanup() {
    disconnect(&_env->auth.auth(), nullptr, this, nullptr);
    CounterSession::clearStoreChangedHandler(this);
    _page.reset();
    _env.reset();
  }

  void tileTexts() {
    QCOMPARE(displayStoreSelectionValue(std::nullopt), QStringLiteral("No address"));
    QCOMPARE(displayStoreSelectionValue(QStringLiteral("  ")), QStringLiteral("No address"));
    QCOMPARE(displayStoreSelectionValue(QStringLiteral(" 12 Rizal St ")), QStringLiteral("12 Rizal St"));
    AuthStoreOption blank = option(1);
    blank.name = QStringLiteral("  ");
    QCOMPARE(blank.displayLabel(), QStringLiteral("Unnamed Store"));
  }

  void signInOptionsAreListedWithoutARequest() {
    signInAs("manager", {option(1), option(2)});
    QVERIFY(awaitTask(_page->loadStores(&_env->screen)).finished);
    QCOMPARE(_page->storeList().size(), 2);
    QVERIFY(!_page->loading());
    QVERIFY(!_page->loadError());
    QCOMPARE(_env->auth.auth().accessibleStoreCount(), 2);
    QVERIFY(_env->server->requests().isEmpty());
  }

  void requestedList() {
    signInAs("manager", {});
    _env->server->on("POST", "/admin/store-selection/stores").reply(200, page(100, 250));
    QVERIFY(awaitTask(_page->loadStores(&_env->screen)).finished);
    QCOMPARE(_env->server->requests().size(), 1);
    QCOMPARE(_env->server->lastRequest().body, QByteArray("{\"limit\":100}"));
    QCOMPARE(_page->storeList().size(), 100);
    QCOMPARE(_env->auth.auth().accessibleStoreCount(), 250);
    QVERIFY(!_page->loading());
    QVERIFY(Toaster::history().isEmpty());  // a page shows no success toast
  }

  void singleStoreIsEnteredAtOnce() {
    signInAs("manager", {});
    _env->server->on("POST", "/admin/store-selection/stores").reply(200, page(1, 1));
    _env->server->on("GET", "/admin/stores/1/modules").reply(200, modulesReply());
    QSignalSpy entered(_page.get(), &StoreSelectionController::storeEntered);
    QVERIFY(awaitTask(_page->loadStores(&_env->screen)).finished);
    QCOMPARE(entered.count(), 1);
    AuthState& auth = _env->auth.auth();
    QCOMPARE(auth.selectedStore()->id.toText(), QStringLiteral("1"));
    QCOMPARE(LocalStorage::instance().getSelectedStore()->id.toText(), QStringLiteral("1"));
    // An option the state does not know, without modules: they are fetched for the store.
    QCOMPARE(auth.packageModules(), QStringList({"orders", "pos"}));
    QVERIFY(_page->loading());  // the indicator stays until the router leaves the page
  }

  void loadFailures_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("toasts");
    QTest::newRow("server error") << 500 << QByteArray("{\"message\":\"Database down\"}")
                                  << "Exception: Database down" << 1;
    QTest::newRow("page that does not read") << 200 << QByteArray("{\"data\":{\"data\":[]}}") << "" << 0;
  }
  void loadFailures() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    QFETCH(int, toasts);
    signInAs("manager", {});
    _env->server->on("POST", "/admin/store-selection/stores").replyRaw(status, body, "application/json");
    QVERIFY(awaitTask(_page->loadStores(&_env->screen)).finished);
    QVERIFY(_page->loadError());
    if (!error.isEmpty()) QCOMPARE(*_page->loadError(), error);
    QVERIFY(!_page->loading());
    QCOMPARE(Toaster::history().size(), toasts);

    // "Retry" loads again and clears the error.
    _env->server->on("POST", "/admin/store-selection/stores").reply(200, page(3, 3));
    QVERIFY(awaitTask(_page->loadStores(&_env->screen)).finished);
    QVERIFY(!_page->loadError());
    QCOMPARE(_page->storeList().size(), 3);
  }

  void enteringAStore() {
    signInAs("admin", {option(1, {"pos", "orders"}), option(2)});
    QVERIFY(awaitTask(_page->loadStores(&_env->screen)).finished);
    AuthState& auth = _env->auth.auth();
    QSignalSpy notified(&auth, &AuthState::changed);
    QSignalSpy session(&auth, &AuthState::sessionChanged);
    QSignalSpy entered(_page.get(), &StoreSelectionController::storeEntered);

    TaskOutcome<void> first;
    auto running = captureTask(_page->selectStore(&_env->screen, _page->storeList().first()), &first);
    // A second tap on another tile while entering is ignored.
    QVERIFY(awaitTask(_page->selectStore(&_env->screen, _page->storeList().last())).finished);
    QTRY_VERIFY(first.finished);
    QVERIFY(!first.error);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(auth.selectedStore()->id.toText(), QStringLiteral("1"));
    QCOMPARE(auth.packageModules(), QStringList({"pos", "orders"}));
    QCOMPARE(LocalStorage::instance().getPackageModules(), QStringList({"pos", "orders"}));
    QCOMPARE(LocalStorage::instance().getSelectedStore()->id.toText(), QStringLiteral("1"));
    // One notification, once the store and its modules are in.
    QCOMPARE(notified.count(), 1);
    QCOMPARE(session.count(), 1);
    QCOMPARE(_page->selectingOption()->id.toText(), QStringLiteral("1"));
    QVERIFY(_env->server->requests().isEmpty());  // modules came with the option
  }

  void unusableDraftsDoNotBlockTheEntry() {
    QFile blocker(_env->auth.folder.filePath("not-a-folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppDatabase::resetForTesting(blocker.fileName());
    signInAs("admin", {option(1, {"pos"}), option(2, {"pos"})});
    QSignalSpy entered(_page.get(), &StoreSelectionController::storeEntered);
    QVERIFY(awaitTask(_page->selectStore(&_env->screen, option(2, {"pos"}))).finished);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(_env->auth.auth().selectedStore()->id.toText(), QStringLiteral("2"));
  }

  void failedEntryLeavesTheTilesUsable() {
    signInAs("admin", {option(1, {"pos"}), option(2, {"pos"})});
    QVERIFY(awaitTask(_page->loadStores(&_env->screen)).finished);
    CounterSession::setStoreChangedHandler(&failingCounterHandler, this);
    QSignalSpy entered(_page.get(), &StoreSelectionController::storeEntered);
    QVERIFY(awaitTask(_page->selectStore(&_env->screen, _page->storeList().first())).finished);
    QCOMPARE(entered.count(), 0);
    QVERIFY(!_page->selectingOption());
    QCOMPARE(Toaster::history().size(), 1);
    QCOMPARE(Toaster::history().first().message, QStringLiteral("counter would not let go"));

    CounterSession::clearStoreChangedHandler(this);
    QVERIFY(awaitTask(_page->selectStore(&_env->screen, _page->storeList().last())).finished);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(_env->auth.auth().selectedStore()->id.toText(), QStringLiteral("2"));
  }

  // The page can go away while it loads or enters a store (the router leaves it as soon as the
  // store is in): nothing crashes and nothing is logged as a problem.
  void pageDestroyedMidFlight_data() {
    QTest::addColumn<bool>("entering");
    QTest::newRow("during the list request") << false;
    QTest::newRow("as the store is entered") << true;
  }
  void pageDestroyedMidFlight() {
    QFETCH(bool, entering);
    // The socket of a signed-in user knocks at the fake REST server, which has no socket to offer.
    LogCapture log({QStringLiteral("tavoro.socket")});
    signInAs("manager", {});
    _env->server->on("POST", "/admin/store-selection/stores")
        .reply(200, page(entering ? 1 : 2, entering ? 1 : 2))
        .delay(std::chrono::milliseconds(entering ? 0 : 200));
    _env->server->on("GET", "/admin/stores/1/modules").reply(200, modulesReply());
    AuthState& auth = _env->auth.auth();
    connect(&auth, &AuthState::sessionChanged, this, [this] { _page.reset(); });
    runDetached(_page->loadStores(&_env->screen), QStringLiteral("loading the stores"));
    if (!entering) {
      QVERIFY(_env->server->waitForRequests(1));
      _page.reset();
    }
    QTRY_VERIFY(!_page);
    QTest::qWait(300);
    disconnect(&auth, &AuthState::sessionChanged, this, nullptr);
    QVERIFY2(log.problems().isEmpty(), qPrintable(log.problems().join(u'\n')));
    QCOMPARE(auth.selectedStore().has_value(), entering);
    if (entering) QCOMPARE(auth.packageModules(), QStringList({"orders", "pos"}));
  }

  void logoutSignsOutEvenWhenTheServerFails() {
    signInAs("admin", {option(1), option(2)});
    _env->server->on("POST", "/auth/logout").reply(500, messageReply("Server error"));
    QVERIFY(awaitTask(_page->logout()).finished);
    QCOMPARE(_env->server->lastRequest().path, QByteArray("/auth/logout"));
    QVERIFY(!_env->auth.auth().isAuthenticated());
    QVERIFY(!Preferences::contains(LocalStorage::kUser));
    QVERIFY(Toaster::history().isEmpty());
  }

 private:
  void signInAs(const char* role, std::vector<AuthStoreOption> stores) {
    Auth auth;
    auth.user = User::fromJson(userJson(role));
    auth.token = QStringLiteral("tok-1");
    auth.packageModules = {"pos"};
    auth.stores = std::move(stores);
    const auto outcome = awaitTask(_env->auth.auth().applySignIn(nullptr, auth));
    QVERIFY(outcome.finished && !outcome.error);
    _env->server->clearRequests();
  }

  std::unique_ptr<LoginTestEnv> _env;
  std::unique_ptr<StoreSelectionController> _page;
};

QTEST_MAIN(TstStoreSelection)
#include "tst_store_selection.moc"
