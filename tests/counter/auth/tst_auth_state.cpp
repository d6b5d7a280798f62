// The sign-in state end to end: restore, sign-in paths, store entry, sign-out, session expiry,
// and the session services' requests, against the fake REST server and a Socket.IO peer.
#include <QSignalSpy>
#include <QtTest>

#include "api_test_env.h"
#include "app/interceptor/api/api_interceptor.h"
#include "app/services/socket_service.h"
#include "screens/admin/inventory/stock_count/stock_count_draft_storage.h"
#include "shared/states/sign_out_wipes.h"
#include "auth_test_env.h"
#include "await_task.h"
#include "fake_rest_server.h"
#include "screens/counter/counter_controller.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/services/session_api.h"
#include "shared/storage/local_storage.h"
#include "socketio_peer.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

Json storeJson(int id, const char* name) { return Json{{"id", id}, {"name", name}}; }

// The name follows from the id, so option 9 is called "Store 9". The modules and labels are the
// store's own and are what entering it is expected to apply.
AuthStoreOption option(int id, QStringList modules, QMap<QString, QString> labels = {}) {
  AuthStoreOption o;
  o.id = Id::ofInteger(id);
  o.name = QStringLiteral("Store %1").arg(id);
  o.effectiveModules = modules;
  o.moduleLabels = labels;
  return o;
}

// The token is the same for each sign-in made here, and signInWithOneOptionEntersThatStore looks
// for it in the credential store. The package modules are a starting value that an option's own
// modules replace on store entry.
Auth authFor(User user, std::vector<AuthStoreOption> stores, QStringList modules = {"pos"}) {
  Auth auth;
  auth.user = std::move(user);
  auth.token = QStringLiteral("tok-1");
  auth.packageModules = modules;
  auth.stores = std::move(stores);
  return auth;
}

// The id is taken by value so that the coroutine frame owns it; a reference could outlive the
// caller's temporary once the task is suspended.
QCoro::Task<void> saveOneDraft(QString storeId) {
  StockCountDraftStorage drafts;
  StockCountDraftRecord draft;
  draft.storeId = storeId;
  draft.name = QStringLiteral("Count");
  co_await drafts.saveDraft(draft, {});
}

// Together with saveOneDraft this makes the draft wipe visible: plant a draft, enter a store or
// sign out, then ask whether it is still there.
QCoro::Task<bool> hasDraft(QString storeId) {
  StockCountDraftStorage drafts;
  const auto draft = co_await drafts.getDraft(storeId);
  co_return draft.has_value();
}

using Change = AuthState::Change;
using Changes = AuthState::Changes;

// A spy keeps one argument list per emission, and the flags are its first argument. The index must
// exist, so the tests compare the count before calling this.
Changes changesAt(const QSignalSpy& spy, int index) { return spy.at(index).at(0).value<Changes>(); }

// The co_return after the throw is never reached but makes this a coroutine. The exception is then
// held in the task and surfaces when it is awaited; without it the call itself would throw.
QCoro::Task<void> refusingCounter() {
  throw std::runtime_error("the counter would not let go");
  co_return;
}

// The result is an optional inside awaitTask's own optional. Callers unwrap the outer one with
// value() and compare the inner one, which is empty when no token is stored.
QCoro::Task<std::optional<QString>> storedToken() {
  co_return co_await LocalStorage::instance().getAccessToken();
}

}  // namespace

class TstAuthState : public QObject {
  Q_OBJECT

 private slots:
  // Each test gets a fresh server and environment. The server has to run first because its URL
  // becomes the API base, and the base is set before the environment is built.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
  }
  void cleanup() {
    // A failed check leaves its test function at once, so endSession may not reach its own
    // clearing. Doing it here as well keeps a refusing handler out of the next test.
    CounterSession::clearStoreChangedHandler(this);
    // The environment goes first, so that whatever it tears down still finds the server running.
    _env.reset();
    _server.reset();
  }

  void restoreAdoptsUsersStoreAndSendsStoredToken() {
    // The token goes to the credential store, the user and modules to local storage. No selected
    // store is written, so store 7 can come only from the user record.
    QVERIFY(awaitTask(CredentialStore::instance().write(CredentialStore::sessionKey(), "tok-9")).finished);
    LocalStorage::instance().setUserDetails(userWith("cashier", storeJson(7, "Main")).toJson());
    LocalStorage::instance().setPackageModules({"pos", "products"});
    AuthState& auth = _env->auth();
    QVERIFY(auth.isRestoring());
    QSignalSpy changed(&auth, &AuthState::changed);
    QSignalSpy session(&auth, &AuthState::sessionChanged);
    QVERIFY(awaitTask(auth.restoreSession()).finished);
    QVERIFY(auth.isAuthenticated());
    QVERIFY(!auth.isRestoring());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(session.count(), 1);
    // A single sessionChanged carries the three flags together, so a listener sees the restored
    // user and store in one step, although the broader changed signal fires twice.
    QCOMPARE(changesAt(session, 0), Changes(Change::restoreFinished | Change::signedIn | Change::storeChanged));
    QCOMPARE(auth.selectedStore()->id.toText(), QStringLiteral("7"));
    // The store adopted from the user is also written back as the stored selection.
    QCOMPARE(LocalStorage::instance().getSelectedStore()->id.toText(), QStringLiteral("7"));
    QCOMPARE(auth.packageModules(), QStringList({"pos", "products"}));

    // The REST client reads the restored token.
    _server->on("GET", "/admin/stores/7/modules").reply(200, Json{{"data", Json::object()}});
    QVERIFY(awaitTask(StoreModulesApi::fetch(nullptr, "7")).finished);
    QCOMPARE(_server->lastRequest().header("Authorization"), QByteArray("Bearer tok-9"));
  }

  void restoreWithUnreadableUserSignsOut() {
    QVERIFY(awaitTask(CredentialStore::instance().write(CredentialStore::sessionKey(), "tok-9")).finished);
    // The raw text is written past setUserDetails, which takes JSON and so could not store a
    // broken record.
    Preferences::setText(LocalStorage::kUser, QStringLiteral("{not json"));
    AuthState& auth = _env->auth();
    QSignalSpy session(&auth, &AuthState::sessionChanged);
    QVERIFY(awaitTask(auth.restoreSession()).finished);
    QCOMPARE(session.count(), 1);
    // Restoring ends without a signedOut flag: nobody had been signed in yet, so listeners learn
    // only that the wait is over.
    QCOMPARE(changesAt(session, 0), Changes(Change::restoreFinished));
    QVERIFY(!auth.isAuthenticated());
    QVERIFY(!auth.isRestoring());
    QVERIFY(!auth.user());
    QVERIFY(!Locator::instance().isRegistered<SocketService>());
    QVERIFY(Preferences::contains(LocalStorage::kUser));  // stored keys are left alone
  }

  void socketConnectsOnRestoreAndClosesOnSignOut() {
    testing::SocketIoPeer peer({});
    QVERIFY2(peer.port() != 0, qPrintable(peer.errorText()));
    // The peer takes over as API base from the REST server that init set up, so the socket
    // connects to it.
    QVERIFY(useApiBase(peer.apiBase().toString()));
    QVERIFY(awaitTask(CredentialStore::instance().write(CredentialStore::sessionKey(), "tok-s")).finished);
    LocalStorage::instance().setUserDetails(userWith("cashier").toJson());
    AuthState& auth = _env->auth();
    QVERIFY(awaitTask(auth.restoreSession()).finished);
    // The connection is made by the event loop and may still be open to come when the restore task
    // finishes, so the count is polled for up to five seconds. The close after sign-out is awaited
    // the same way.
    QTRY_COMPARE_WITH_TIMEOUT(peer.connectedCount(), 1, 5000);
    const Json connection = peer.connections().back();
    QVERIFY(connection.dump().find("17") != std::string::npos);
    QCOMPARE(QString::fromStdString(connection.value("authorization", "")), QStringLiteral("Bearer tok-s"));
    QVERIFY(awaitTask(auth.signOut()).finished);
    QTRY_COMPARE_WITH_TIMEOUT(peer.connectedCount(), 0, 5000);
  }

  void signInWithOneOptionEntersThatStore() {
    // The draft belongs to store 4 while the sign-in enters store 9, so its absence afterwards
    // shows that store entry clears the drafts of other stores too.
    QVERIFY(awaitTask(saveOneDraft("4")).finished);
    // Leasing a real controller puts the store-changed handler in place, as the next check
    // confirms. Entering a store has to go through that handler and release the controller.
    auto counter = Locator::instance().lease(std::make_unique<CounterController>());
    QVERIFY(CounterSession::hasStoreChangedHandler());
    AuthState& auth = _env->auth();
    QSignalSpy changed(&auth, &AuthState::changed);
    const auto outcome = awaitTask(auth.applySignIn(
        nullptr, authFor(userWith("admin"), {option(9, {"products", "pos"}, {{"pos", "Till"}})})));
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(auth.selectedStore()->id.toText(), QStringLiteral("9"));
    QCOMPARE(LocalStorage::instance().getSelectedStore()->id.toText(), QStringLiteral("9"));
    // These are the option's modules in the option's order, not the plain "pos" list that authFor
    // put in the package.
    QCOMPARE(auth.packageModules(), QStringList({"products", "pos"}));
    QCOMPARE(auth.moduleLabel("pos", "POS"), QStringLiteral("Till"));
    QCOMPARE(LocalStorage::instance().getModuleLabels().value("pos"), QStringLiteral("Till"));
    QVERIFY(!Locator::instance().isRegistered<CounterController>());  // the counter was told
    // An optional holding false means the lookup ran and found no draft. An empty optional would
    // mean the task produced no answer, and the check would fail.
    QCOMPARE(awaitTask(hasDraft("4")).value, std::optional<bool>(false));
    QCOMPARE(awaitTask(storedToken()).value.value(), std::optional<QString>("tok-1"));
  }

  void unusableDraftDatabaseBlocksNeitherStoreEntryNorSignOut() {
    // The databases folder would have to live inside a plain file.
    QFile blocker(_env->folder.filePath("not-a-folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The database folder now points at an ordinary file, so no database can be created under it
    // and draft work fails in both steps below.
    AppDatabase::resetForTesting(blocker.fileName());
    AuthState& auth = _env->auth();
    const auto entry = awaitTask(auth.applySignIn(nullptr, authFor(userWith("admin"), {option(9, {"pos"})})));
    QVERIFY(entry.finished && !entry.error);
    QCOMPARE(auth.selectedStore()->id.toText(), QStringLiteral("9"));
    QVERIFY(Preferences::contains(LocalStorage::kSelectedStore));
    const auto out = awaitTask(auth.signOut());
    // Finishing is not enough: the draft failure must also stay out of the outcome, or callers
    // would take the sign-out as failed.
    QVERIFY(out.finished && !out.error);
    QVERIFY(!auth.isAuthenticated());
    QVERIFY(!Preferences::contains(LocalStorage::kUser));
  }

  // The wipes features register run in order at sign-out; one that fails stops neither the others
  // nor the sign-out.
  void aFailingWipeLeavesTheOthersToRun() {
    // Both variables are static because the wipes are registered for good and can run after this
    // function has returned. The flag keeps them idle during other sign-outs in the process.
    static bool armed = false;
    static QStringList ran;
    SignOutWipes::add(QStringLiteral("test: refusing"), []() -> QCoro::Task<void> {
      if (armed) {
        ran << QStringLiteral("refusing");
        throw std::runtime_error("the file would not go");
      }
      co_return;
    });
    // This one is registered after the refusing wipe, so its entry in the list shows that the run
    // went on past the exception.
    SignOutWipes::add(QStringLiteral("test: counted"), []() -> QCoro::Task<void> {
      if (armed) ran << QStringLiteral("counted");
      co_return;
    });
    QCOMPARE(SignOutWipes::names().first(), QStringLiteral("stock-count drafts"));
    AuthState& auth = _env->auth();
    QVERIFY(!awaitTask(auth.applySignIn(nullptr, authFor(userWith("admin"), {option(9, {"pos"})}))).error);
    QVERIFY(awaitTask(saveOneDraft("9")).finished);
    armed = true;
    const auto out = awaitTask(auth.signOut());
    // Disarmed before the checks, since a failing check returns at once and would leave the wipes
    // armed for later tests.
    armed = false;
    QVERIFY(out.finished && !out.error);
    // The exact list proves both the order of registration and that neither wipe ran twice.
    QCOMPARE(ran, QStringList({"refusing", "counted"}));
    QVERIFY(!auth.isAuthenticated());
    QCOMPARE(awaitTask(hasDraft("9")).value, std::optional<bool>(false));
  }

  void storeRoleWithSeveralOptionsGoesToSelection() {
    // A selection left from earlier is planted so the test can see it removed. Otherwise the user
    // would reach the selection step with store 2 still in storage.
    LocalStorage::instance().setSelectedStore(Store::fromJson(storeJson(2, "Old")));
    AuthState& auth = _env->auth();
    const auto outcome = awaitTask(auth.applySignIn(
        nullptr, authFor(userWith("manager", storeJson(5, "Own")), {option(5, {}), option(6, {})})));
    QVERIFY(outcome.finished && !outcome.error);
    QVERIFY(auth.isAuthenticated());
    // The user's own store 5 is among the two options, yet it is not entered by itself: with more
    // than one option the choice is left open.
    QVERIFY(!auth.selectedStore());
    QVERIFY(!LocalStorage::instance().getSelectedStore());
    QCOMPARE(auth.accessibleStoreCount(), 2);
    QVERIFY(_server->requests().isEmpty());
  }

  // With no options, the user's own store is entered. There is then no option to supply modules or
  // labels, so they are read from the server.
  void ownStoreWithoutOptionFetchesItsModules() {
    _server->on("GET", "/admin/stores/5/modules")
        .reply(200, Json{{"data", Json{{"effective_modules", Json::array({"pos", "kitchen"})},
                                       {"module_labels", Json{{"kitchen", "Bar"}}}}}});
    AuthState& auth = _env->auth();
    QObject screen;
    const auto outcome = awaitTask(
        auth.applySignIn(&screen, authFor(userWith("cashier", storeJson(5, "Own")), {})));
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(auth.selectedStore()->id.toText(), QStringLiteral("5"));
    int moduleReads = 0;
    // Only the modules path is counted, by adding each comparison as 0 or 1, so other requests
    // made during sign-in do not disturb the result.
    for (const auto& request : _server->requests()) moduleReads += request.path == "/admin/stores/5/modules";
    QCOMPARE(moduleReads, 1);
    QVERIFY(auth.packageModules().contains("kitchen"));
    QCOMPARE(auth.moduleLabel("kitchen", "Kitchen"), QStringLiteral("Bar"));
    QCOMPARE(LocalStorage::instance().getPackageModules(), auth.packageModules());
  }

  void failedSignInLeavesNothingStored() {
    // The credential store keeps the secret but then reports a failure: the sign-in has
    // stored something when it fails.
    useMemoryCredentials().failWrites();
    AuthState& auth = _env->auth();
    const auto outcome = awaitTask(auth.applySignIn(
        nullptr, authFor(userWith("cashier", storeJson(5, "Own")), {option(5, {"pos"})})));
    QVERIFY(outcome.finished);
    QVERIFY(outcome.error);
    QVERIFY(!auth.isAuthenticated());
    QVERIFY(!auth.user());
    // The failing write had already kept the secret, so an empty result here means the sign-in
    // removed it again.
    QCOMPARE(awaitTask(storedToken()).value.value(), std::optional<QString>());
    QVERIFY(!Preferences::contains(LocalStorage::kUser));
    QVERIFY(!Preferences::contains(LocalStorage::kPackageModules));
    QVERIFY(!Preferences::contains(LocalStorage::kSelectedStore));
  }

  void signOutClearsSessionAndKeepsDevicePreferences() {
    AuthState& auth = _env->auth();
    QVERIFY(!awaitTask(auth.applySignIn(nullptr, authFor(userWith("admin"), {option(9, {"pos"})}))).error);
    QVERIFY(awaitTask(saveOneDraft("9")).finished);
    // This and the quick-login list are settings of the device, not of the session. They are
    // planted so the last two checks can show that sign-out removes chosen keys and does not empty
    // the whole storage.
    LocalStorage::instance().setStoreProductsSetupSnoozed("9");
    Preferences::setText(QStringLiteral("quick_login_accounts"), QStringLiteral("[]"));
    auto counter = Locator::instance().lease(std::make_unique<CounterController>());
    QSignalSpy changed(&auth, &AuthState::changed);

    auto first = awaitTask(auth.signOut());
    QVERIFY(first.finished && !first.error);
    // Clearing user, store, modules and options is announced once, so listeners do not see the
    // steps in between.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!auth.isAuthenticated() && !auth.selectedStore() && auth.packageModules().isEmpty());
    QVERIFY(auth.storeOptions().isEmpty());
    QCOMPARE(auth.accessibleStoreCount(), 0);
    QVERIFY(!auth.isSigningOut());
    for (const QString& key : {LocalStorage::kUser, LocalStorage::kPackageModules,
                               LocalStorage::kSelectedStore, LocalStorage::kModuleLabels}) {
      QVERIFY2(!Preferences::contains(key), qPrintable(key));
    }
    QCOMPARE(awaitTask(storedToken()).value.value(), std::optional<QString>());
    QCOMPARE(awaitTask(hasDraft("9")).value, std::optional<bool>(false));
    QVERIFY(!Locator::instance().isRegistered<CounterController>());
    QVERIFY(LocalStorage::instance().isStoreProductsSetupSnoozed("9"));
    QVERIFY(Preferences::contains(QStringLiteral("quick_login_accounts")));
  }

  void secondSignOutWhileOneRunsReturnsAtOnce() {
    AuthState& auth = _env->auth();
    QVERIFY(!awaitTask(auth.applySignIn(nullptr, authFor(userWith("admin"), {option(9, {"pos"})}))).error);
    // Without the delay the first sign-out could finish before the second is asked for, and the
    // overlap would not be tested.
    useMemoryCredentials().delayRemoves(std::chrono::milliseconds(50));  // answers later
    QSignalSpy changed(&auth, &AuthState::changed);
    // A QCoro task starts running when it is called and not when it is awaited, so the signing-out
    // flag is already set on the next line.
    auto first = auth.signOut();  // suspended in its storage steps
    QVERIFY(auth.isSigningOut());
    auto second = awaitTask(auth.signOut());
    QVERIFY(second.finished);
    // The first task is awaited too, so that it ends while the environment still exists. It is
    // moved because a task cannot be copied.
    QVERIFY(awaitTask(std::move(first)).finished);
    // The second call returned without doing the work again, so the two calls give one
    // notification.
    QCOMPARE(changed.count(), 1);
  }

  void burstOf401sSignsOutOnce() {
    AuthState& auth = _env->auth();
    QVERIFY(!awaitTask(auth.applySignIn(nullptr, authFor(userWith("admin"), {option(9, {"pos"})}))).error);
    _server->on("GET", "/orders").reply(401, Json{{"message", "Unauthenticated"}});
    QSignalSpy changed(&auth, &AuthState::changed);
    // The three requests are started before one of them is awaited, so they are under way together
    // and their 401 answers arrive as a burst.
    auto a = ApiInterceptor::instance().get("/orders");
    auto b = ApiInterceptor::instance().get("/orders");
    auto c = ApiInterceptor::instance().get("/orders");
    QVERIFY(awaitTask(std::move(a)).finished);
    QVERIFY(awaitTask(std::move(b)).finished);
    QVERIFY(awaitTask(std::move(c)).finished);
    // The expiry may still be running when the requests have returned, so its end is polled before
    // the state is checked.
    QTRY_VERIFY(!ApiInterceptor::isSessionExpiring());
    QVERIFY(!auth.isAuthenticated());
    QCOMPARE(changed.count(), 1);
    QVERIFY(!Preferences::contains(LocalStorage::kUser));
  }

  void storeScopedCallsNeedAStoreAndEncodeIds() {
    AuthState& auth = _env->auth();
    // An id made of spaces counts as no store: the call gives an empty result, and the request
    // check below shows that nothing was sent.
    QVERIFY(!awaitTask(StoreModulesApi::fetch(nullptr, "  ")).value.value().has_value());
    // With no store selected the payment methods fall back to a single "Cash" entry instead of an
    // empty list.
    const auto methods = awaitTask(StoreBootstrapApi::getStorePaymentMethods(nullptr)).value.value();
    QCOMPARE(methods.size(), 1);
    QCOMPARE(methods.first().code, QStringLiteral("Cash"));
    QVERIFY(awaitTask(StoreBootstrapApi::getCounterSettings(nullptr)).finished);
    QVERIFY(_server->requests().isEmpty());

    // In the path the slash becomes %2F and the space %20, so the id stays one segment. Left as it
    // is, "a/b c" would split into two.
    auth.setSelectedStore(Store::fromJson(Json{{"id", "a/b c"}}), false);
    _server->on("GET", "/admin/a%2Fb%20c/counter/settings")
        .reply(200, Json{{"data", Json{{"top_app_bar", "none"}, {"show_brand_in_item_name", false},
                                       {"payment_methods", Json::array({Json{{"code", ""}}})}}}});
    const auto settings = awaitTask(StoreBootstrapApi::getCounterSettings(nullptr)).value.value();
    QCOMPARE(settings.topAppBar, CounterTopAppBar::none);
    // Reading the settings also updates the global brand setting used for item names.
    QVERIFY(!showBrandInItemName());
    const auto fallback = awaitTask(StoreBootstrapApi::getStorePaymentMethods(nullptr)).value.value();
    // The server's list has one method, but its code is empty. Such an entry does not count, so
    // the fallback applies here as well.
    QCOMPARE(fallback.first().code, QStringLiteral("Cash"));
    QCOMPARE(_server->requests().size(), 2);
    // The setting belongs to the process and not to the environment, so it is put back for the
    // tests that follow.
    setShowBrandInItemName(true);
  }

  void failedModuleReadKeepsModules() {
    AuthState& auth = _env->auth();
    QVERIFY(!awaitTask(auth.applySignIn(nullptr, authFor(userWith("admin"), {option(9, {"pos"})}))).error);
    _server->on("GET", "/admin/stores/9/modules").reply(500, Json{{"message", "boom"}});
    // Message recording is switched on and emptied first, so the empty history at the end shows
    // that this failed read itself told the user nothing.
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    QObject screen;
    QVERIFY(awaitTask(auth.applyStoreModules(&screen)).finished);
    // The failed read leaves the modules from sign-in in place; replacing them with an empty list
    // would take the store's screens away over one server error.
    QCOMPARE(auth.packageModules(), QStringList({"pos"}));
    QVERIFY(Toaster::history().isEmpty());
  }

  // Each notification says what moved since the one before; changes that move nobody elsewhere
  // (counts, the counter flag, the same store again) say nothing.
  void sessionChangedSaysWhatMoved() {
    AuthState& auth = _env->auth();
    // Restoring first uses up the restoreFinished flag, which would otherwise be part of the
    // sign-in's notification.
    QVERIFY(awaitTask(auth.restoreSession()).finished);
    QSignalSpy session(&auth, &AuthState::sessionChanged);
    QSignalSpy changed(&auth, &AuthState::changed);

    QVERIFY(!awaitTask(auth.applySignIn(nullptr, authFor(userWith("admin"), {option(9, {"pos"})}))).error);
    QCOMPARE(session.count(), 1);
    QCOMPARE(changesAt(session, 0), Changes(Change::signedIn | Change::storeChanged));

    auth.setAccessibleStoreCount(4);
    auth.setAutoCompleteZeroStockOrder(true);
    QVERIFY(!awaitTask(auth.enterStoreFromOption(option(9, {"pos", "orders"}), nullptr)).error);
    // The four are the sign-in, the store count, the counter flag and the second entry into store
    // 9. That entry brings new modules but the same store, so sessionChanged stays at one.
    QCOMPARE(changed.count(), 4);
    QCOMPARE(session.count(), 1);

    QVERIFY(!awaitTask(auth.enterStoreFromOption(option(10, {"pos"}), nullptr)).error);
    QCOMPARE(session.count(), 2);
    QCOMPARE(changesAt(session, 1), Changes(Change::storeChanged));
    QCOMPARE(LocalStorage::instance().getSelectedStore()->id.toText(), QStringLiteral("10"));

    QVERIFY(!awaitTask(auth.signOut()).error);
    QCOMPARE(session.count(), 3);
    // Signing out also gives up store 10, so both flags arrive in the same notification.
    QCOMPARE(changesAt(session, 2), Changes(Change::signedOut | Change::storeChanged));
  }

  void setSelectedStorePersistsIt() {
    AuthState& auth = _env->auth();
    QSignalSpy changed(&auth, &AuthState::changed);
    auth.setAutoCompleteZeroStockOrder(true);
    // The second argument false holds back the changed signal, as the count below shows. The store
    // is still saved, and the counter flag set just before is reset with it.
    auth.setSelectedStore(Store::fromJson(storeJson(3, "North")), false);
    QCOMPARE(LocalStorage::instance().getSelectedStore()->id.toText(), QStringLiteral("3"));
    QVERIFY(!auth.autoCompleteZeroStockOrder());
    QCOMPARE(changed.count(), 1);  // the counter flag only
    auth.setSelectedStore(Store::fromJson(storeJson(4, "South")));
    QCOMPARE(LocalStorage::instance().getSelectedStore()->name, std::optional<QString>("South"));
    // Without the second argument the same call does notify, which brings the count from 1 to 2.
    QCOMPARE(changed.count(), 2);
  }

  // The one way out: on the user's request the server is told first, whatever it answers; on
  // expiry it is not asked again. Either way the session ends and nothing is thrown.
  void endSession_data() {
    // The last column is the number of logout requests expected. On expiry it is 0, so the status
    // 200 in that row is never served.
    QTest::addColumn<bool>("userRequest");
    QTest::addColumn<int>("logoutStatus");
    QTest::addColumn<bool>("counterRefuses");
    QTest::addColumn<int>("logoutCalls");
    QTest::newRow("request, server agrees") << true << 200 << false << 1;
    QTest::newRow("request, server fails") << true << 500 << false << 1;
    QTest::newRow("expiry") << false << 200 << false << 0;
    QTest::newRow("request, the counter will not let go") << true << 200 << true << 1;
  }
  void endSession() {
    QFETCH(bool, userRequest);
    QFETCH(int, logoutStatus);
    QFETCH(bool, counterRefuses);
    QFETCH(int, logoutCalls);
    AuthState& auth = _env->auth();
    QVERIFY(!awaitTask(auth.applySignIn(nullptr, authFor(userWith("admin"), {option(9, {"pos"})}))).error);
    // The sign-in may have sent requests of its own. They are dropped so that the total below
    // counts what endSession sends.
    _server->clearRequests();
    _server->on("POST", "/auth/logout").reply(logoutStatus, Json{{"message", "Server error"}});
    // The handler is installed after the sign-in, because store entry calls it too; here only the
    // sign-out should meet the refusal.
    if (counterRefuses) CounterSession::setStoreChangedHandler(&refusingCounter, this);
    QSignalSpy session(&auth, &AuthState::sessionChanged);

    const auto outcome = awaitTask(auth.endSession(userRequest ? AuthState::SignOutReason::userRequest
                                                               : AuthState::SignOutReason::sessionExpired));
    // Removed before the checks, which may return early.
    CounterSession::clearStoreChangedHandler(this);
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.error);
    QCOMPARE(_server->requests().size(), logoutCalls);
    // The last request is looked at only when one was expected, as on expiry the list is empty.
    if (logoutCalls) QCOMPARE(_server->lastRequest().path, QByteArray("/auth/logout"));
    QVERIFY(!auth.isAuthenticated());
    QVERIFY(!auth.isSigningOut());
    QVERIFY(!Preferences::contains(LocalStorage::kUser));
    QCOMPARE(awaitTask(storedToken()).value.value(), std::optional<QString>());
    // Listeners learn that the session ended, also when the counter refused to leave.
    QCOMPARE(session.count(), 1);
    QVERIFY(changesAt(session, 0).testFlag(Change::signedOut));
  }

  void counterFlagsAndLabels() {
    AuthState& auth = _env->auth();
    QSignalSpy changed(&auth, &AuthState::changed);
    // A negative count is raised to 0. That equals the value already held, so no signal follows.
    auth.setAccessibleStoreCount(-3);
    QCOMPARE(auth.accessibleStoreCount(), 0);
    QCOMPARE(changed.count(), 0);
    auth.setAccessibleStoreCount(2);
    QCOMPARE(changed.count(), 1);
    // With no label stored for the module, the caller's fallback text is returned.
    QCOMPARE(auth.moduleLabel("pos", "POS"), QStringLiteral("POS"));
  }

 private:
  // Declared before the environment because members are destroyed in reverse order, which gives
  // the same teardown order as cleanup.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
};

TAVORO_TEST_GUILESS_MAIN(TstAuthState)
#include "tst_auth_state.moc"
