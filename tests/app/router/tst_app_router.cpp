// The router against the real sign-in state: start location, redirect rules, home routes, the
// navigation after sign-in changes and store entry with the set-up push, transitions, the shell's
// life, pushed results and sub-path encoding.
#include <QSignalSpy>
#include <QtTest>

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/my_app.h"
#include "app/router/route_table.h"
#include "router_test_env.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Drives the router with a real sign-in state and compares the locations and page stacks it ends
// up with. A typical test sets role, store and set-up condition through stateFor, builds its own
// router on that state, and then either navigates or changes the state, which the router listens
// to. Redirects can be read right after the call, while store entry and sign-in changes run as
// tasks that have to be awaited. settle runs the event loop and then delivers deferred deletes, so
// that a QPointer to a discarded page or shell has turned null before it is checked.
void settle(int ms = 0) {
  QTest::qWait(ms);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Looks through the whole stack, shell pages and root pages alike, so it also finds a page that is
// covered by another one.
int countOf(const AppRouter& router, const QString& pageType) {
  int count = 0;
  for (const PageRoute& route : router.pageRoutes()) count += route.pageType == pageType ? 1 : 0;
  return count;
}

}  // namespace

// The environment's constructor resets the static welcome flag and set-up deferral, so no test
// inherits them. Routers are locals of the test functions and are gone before cleanup destroys the
// state they refer to.
class TstAppRouter : public QObject {
  Q_OBJECT

  std::unique_ptr<RouterTestEnv> _env;

  // role: "" signed out, "restoring" the state before the start-up restore ended.
  AuthState& stateFor(const QString& role, bool hasStore, bool productSetup = true, QStringList modules = {"products"}) {
    // Returned before restoreSession has run; hasStore and the other arguments have no effect in
    // this case.
    if (role == QLatin1String("restoring")) return _env->auth();
    if (role.isEmpty()) return _env->restoredSignedOut();
    // The store gets id 4, the id that the deferral checks below compare with as the text "4".
    return _env->signedIn(role, hasStore ? std::optional<Json>(storeJson(4, productSetup)) : std::nullopt, modules);
  }

 private slots:
  void init() { _env = std::make_unique<RouterTestEnv>(); }
  // Destroying the environment may queue deletions; settling here keeps them from running in the
  // middle of the next test.
  void cleanup() {
    _env.reset();
    settle();
  }

  void startLocation_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("hasStore");
    QTest::addColumn<bool>("welcomeSeen");
    QTest::addColumn<QString>("start");
    QTest::newRow("signed out, first start") << "" << false << false << "/welcome";
    QTest::newRow("signed out, welcome seen") << "" << false << true << "/login";
    QTest::newRow("super admin without store") << "Super Admin" << false << false << "/dashboard";
    QTest::newRow("admin without store") << "admin" << false << false << "/store-selection";
    QTest::newRow("cashier with store") << "cashier" << true << false << "/dashboard";
    QTest::newRow("production head with store") << "production head" << true << false << "/kitchen";
    // A role that the home rules do not single out ends up on /pos, not on the dashboard.
    QTest::newRow("unknown role") << "Owner" << true << false << "/pos";
  }
  void startLocation() {
    QFETCH(QString, role);
    QFETCH(bool, hasStore);
    QFETCH(bool, welcomeSeen);
    QFETCH(QString, start);
    AuthState& auth = stateFor(role, hasStore);
    // Has to be set before the router is built, because the constructor already resolves and opens
    // the start page.
    WelcomeStorage::cachedSeen = welcomeSeen;
    AppRouter router(auth);
    QCOMPARE(router.startLocation(), start);
    QCOMPARE(router.currentLocation(), start);
  }

  // Start-up makes the root view first and the router's navigator inside it: the start page is
  // built in the tree it stays in, and the root view takes the navigator without moving it.
  void navigatorMadeInsideTheRootViewStaysThere() {
    AuthState& auth = stateFor("", false);
    WelcomeStorage::cachedSeen = true;
    MyApp root(auth, nullptr, {});
    AppRouter router(auth, {}, nullptr, &root);
    QWidget* navigator = router.rootNavigator();
    QCOMPARE(navigator->parentWidget(), &root);
    QVERIFY(router.rootStack()->top() && root.isAncestorOf(router.rootStack()->top()));

    // Counts parent changes as they happen. Comparing the parent at the end would miss a navigator
    // that was moved away and put back.
    struct ParentChanges : QObject {
      int count = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::ParentChange ? 1 : 0;
        // False lets the event continue to the navigator; the filter only watches.
        return false;
      }
    } changes;
    // Installed after the router was built, so the navigator's first parenting is not counted.
    navigator->installEventFilter(&changes);
    root.setRouter(navigator, [](AuthState&) {});
    QCOMPARE(changes.count, 0);
    QCOMPARE(root.routerView(), navigator);
    QCOMPARE(navigator->parentWidget(), &root);
  }

  void redirects_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("hasStore");
    QTest::addColumn<bool>("autoComplete");
    QTest::addColumn<bool>("productSetup");
    QTest::addColumn<bool>("welcomeSeen");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("lands");
    // The trailing defaults describe the usual case: auto-complete off, product set-up done,
    // welcome page not seen. A row names them only to deviate, as "signed out welcome seen" does
    // with false, true, true.
    const auto row = [](const char* name, const char* role, bool hasStore, const char* location, const char* lands,
                        bool autoComplete = false, bool productSetup = true, bool welcomeSeen = false) {
      QTest::newRow(name) << QString::fromUtf8(role) << hasStore << autoComplete << productSetup << welcomeSeen
                          << QString::fromUtf8(location) << QString::fromUtf8(lands);
    };
    // Until the restore has ended nobody is known to be signed in or out, so the rules leave the
    // location as it is.
    row("restoring leaves the kitchen alone", "restoring", false, "/kitchen", "/kitchen");
    row("restoring leaves orders alone", "restoring", false, "/pos/orders", "/pos/orders");
    row("signed out welcome stays", "", false, "/welcome", "/welcome");
    row("signed out welcome seen", "", false, "/welcome", "/login", false, true, true);
    row("signed out login stays", "", false, "/login", "/login");
    row("signed out orders", "", false, "/pos/orders", "/login");
    row("signed out store selection", "", false, "/store-selection", "/login");
    row("super admin login", "Super Admin", false, "/login", "/dashboard");
    row("super admin welcome", "super admin", true, "/welcome", "/dashboard");
    row("super admin store selection", "super admin", true, "/store-selection", "/dashboard");
    row("super admin kitchen", "super admin", false, "/kitchen", "/kitchen");
    row("super admin companies", "super admin", false, "/pos/companies/4", "/pos/companies/4");
    row("super admin set-up", "super admin", false, "/store-products-setup", "/store-products-setup");
    row("admin login with store", "admin", true, "/login", "/dashboard");
    row("manager login without store", "Manager", false, "/login", "/store-selection");
    row("manager orders without store", "manager", false, "/pos/orders", "/store-selection");
    row("production staff kitchen without store", "production staff", false, "/kitchen", "/store-selection");
    row("cashier orders without store", "cashier", false, "/pos/orders", "/pos/orders");
    // Two rules meet here. Hubs are closed to a cashier, but the missing store counts first and
    // leads to the store selection; with a store, as in the next row, the same location leads
    // home.
    row("cashier hubs without store", "cashier", false, "/pos/hubs", "/store-selection");
    row("cashier hubs with store", "cashier", true, "/pos/hubs", "/dashboard");
    row("clerk companies", "inventory clerk", true, "/pos/companies/4/users/2", "/dashboard");
    row("admin packages", "admin", true, "/pos/packages/create", "/dashboard");
    row("manager catalogue", "manager", true, "/pos/catalog/requests", "/dashboard");
    // A refused page leads to the home of the role, which is /pos for this one and not the
    // dashboard.
    row("owner catalogue product", "Owner", true, "/pos/catalog/products/5/edit", "/pos");
    row("admin checkout", "admin", true, "/pos/checkout", "/pos/checkout");
    // Opened through go, the set-up page has nothing beneath it, so once the set-up is done the
    // rule replaces it with the home page. Pushed over another page it stays, which has a test of
    // its own.
    row("set-up done, nothing to pop", "admin", true, "/store-products-setup", "/dashboard");
    row("set-up due", "admin", true, "/store-products-setup", "/store-products-setup", false, false);
    row("production head kitchen", "production head", true, "/kitchen/orders", "/kitchen/orders");
    // Auto-complete closes the kitchen even to the role whose home it is, so the dashboard takes
    // its place.
    row("production head kitchen auto-complete", "production head", true, "/kitchen/orders", "/dashboard", true);
    row("cashier kitchen auto-complete", "cashier", true, "/kitchen", "/dashboard", true);
    row("owner login", "Owner", true, "/login", "/pos");
    // The target of a forward goes through the rules as well: signed out, /settings ends at the
    // sign-in page.
    row("settings forward then rules", "", false, "/settings", "/login");
  }
  void redirects() {
    QFETCH(QString, role);
    QFETCH(bool, hasStore);
    QFETCH(bool, autoComplete);
    QFETCH(bool, productSetup);
    QFETCH(bool, welcomeSeen);
    QFETCH(QString, location);
    QFETCH(QString, lands);
    AuthState& auth = stateFor(role, hasStore, productSetup);
    if (autoComplete) auth.setAutoCompleteZeroStockOrder(true);
    WelcomeStorage::cachedSeen = welcomeSeen;
    AppRouter router(auth);
    // go applies the redirects before it returns, so the location can be compared at once.
    router.go(location);
    QCOMPARE(router.currentLocation(), lands);
  }

  // The two functions differ in a single row, the admin without a store: the initial route asks
  // for a store, while the post-store route takes it that one has just been chosen. "SUPER ADMIN"
  // shows that the case of the role does not matter.
  void homeRoutes_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("hasStore");
    QTest::addColumn<bool>("autoComplete");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("postStore");
    QTest::newRow("super admin") << "SUPER ADMIN" << false << false << "/dashboard" << "/dashboard";
    QTest::newRow("admin") << "admin" << true << false << "/dashboard" << "/dashboard";
    QTest::newRow("admin without store") << "admin" << false << false << "/store-selection" << "/dashboard";
    QTest::newRow("manager") << "Manager" << true << false << "/dashboard" << "/dashboard";
    QTest::newRow("cashier") << "cashier" << true << false << "/dashboard" << "/dashboard";
    QTest::newRow("inventory clerk") << "inventory clerk" << true << false << "/dashboard" << "/dashboard";
    QTest::newRow("production head") << "production head" << true << false << "/kitchen" << "/kitchen";
    QTest::newRow("production staff auto-complete") << "production staff" << true << true << "/dashboard" << "/dashboard";
    QTest::newRow("owner") << "Owner" << true << false << "/pos" << "/pos";
    QTest::newRow("no role") << "" << true << false << "/pos" << "/pos";
  }
  void homeRoutes() {
    QFETCH(QString, role);
    QFETCH(bool, hasStore);
    QFETCH(bool, autoComplete);
    QFETCH(QString, initial);
    QFETCH(QString, postStore);
    // Calls signedIn directly because stateFor reads an empty role as signed out, while the "no
    // role" row needs a signed-in user whose role is empty.
    AuthState& auth = _env->signedIn(role, hasStore ? std::optional<Json>(storeJson(4)) : std::nullopt);
    if (autoComplete) auth.setAutoCompleteZeroStockOrder(true);
    QCOMPARE(initialHomeRoute(auth), initial);
    QCOMPARE(postStoreHomeRoute(auth), postStore);
  }

  void navigateAfterAuthChange_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("hasStore");
    QTest::addColumn<bool>("setupDue");
    QTest::addColumn<bool>("deferred");
    QTest::addColumn<QString>("stack");
    QTest::addColumn<QString>("location");
    QTest::newRow("signed out") << "" << false << false << false << "LoginScreen" << "/login";
    QTest::newRow("super admin") << "super admin" << false << false << false << "DashboardScreen" << "/dashboard";
    QTest::newRow("admin without store") << "admin" << false << false << false << "StoreSelectionScreen"
                                         << "/store-selection";
    // The home page goes in first and the set-up page on top of it, so leaving the set-up has a
    // page to return to.
    QTest::newRow("admin, set-up due") << "admin" << true << true << false
                                       << "DashboardScreen > StoreProductsSetupScreen" << "/store-products-setup";
    QTest::newRow("admin, set-up deferred") << "admin" << true << true << true << "DashboardScreen" << "/dashboard";
    QTest::newRow("manager, set-up done") << "manager" << true << false << false << "DashboardScreen"
                                          << "/dashboard";
    // The set-up is due for this store, but it is not pushed for this role; the cashier row below
    // shows the same.
    QTest::newRow("production head") << "production head" << true << true << false << "KitchenScreen"
                                     << "/kitchen";
    QTest::newRow("production staff without store") << "production staff" << false << false << false
                                                    << "StoreSelectionScreen" << "/store-selection";
    QTest::newRow("cashier, set-up not for the role") << "cashier" << true << true << false << "DashboardScreen"
                                                      << "/dashboard";
    QTest::newRow("owner") << "Owner" << true << false << false << "PosHubScreen" << "/pos";
  }
  void navigateAfterAuthChange() {
    QFETCH(QString, role);
    QFETCH(bool, hasStore);
    QFETCH(bool, setupDue);
    QFETCH(bool, deferred);
    QFETCH(QString, stack);
    QFETCH(QString, location);
    // The column says that the set-up is due and the store says that it is done, hence the
    // negation.
    AuthState& auth = stateFor(role, hasStore, !setupDue);
    // The deferral counts for one store id, so it has to name the id that stateFor gives the
    // store.
    if (deferred) StoreProductsSetupGate::deferUntilNextEntry(QStringLiteral("4"));
    AppRouter router(auth);
    // Moves off the start page wherever the rules allow it, so that landing on the home page is
    // the work of navigateAfterAuthChange and not left over from construction.
    router.go(QStringLiteral("/pos/orders"));
    QVERIFY(awaitTask(router.navigateAfterAuthChange()).finished);
    QCOMPARE(stackText(router), stack);
    QCOMPARE(router.currentLocation(), location);
  }

  void twoStoreEntriesPushTheSetupOnce() {
    AuthState& auth = stateFor(QStringLiteral("admin"), true, false);
    AppRouter router(auth);
    // The store selection page and the root view both react to one store pick.
    TaskOutcome<void> first, second;
    // Neither task is awaited before the other starts, so the second entry begins while the first
    // may still be waiting for the home page. The outcomes are declared before the tasks that
    // write to them and so are destroyed later.
    auto a = captureTask(router.navigatePostStoreEntry(), &first);
    auto b = captureTask(router.navigatePostStoreEntry(), &second);
    QTRY_VERIFY(first.finished && second.finished);
    QCOMPARE(stackText(router), QStringLiteral("DashboardScreen > StoreProductsSetupScreen"));
    QVERIFY(router.isOnStoreProductsSetup());
    // A later entry finds it on top and leaves it.
    QVERIFY(awaitTask(router.navigatePostStoreEntry()).finished);
    // Counts in the whole stack, since a second copy beneath the top would not show in the
    // location.
    QCOMPARE(countOf(router, QStringLiteral("StoreProductsSetupScreen")), 1);
  }

  void setupPushGivesUpWhenHomeNeverShows() {
    AuthState& auth = stateFor(QStringLiteral("admin"), true, false);
    AppRouter router(auth);
    router.go(QStringLiteral("/pos/customers"));
    // Something moves the user on as soon as the home page shows.
    connect(&router, &AppRouter::locationChanged, &router, [&router](const QString& location) {
      // The connection is queued, so this go runs from the event loop and not in the middle of the
      // navigation that sent the signal. The go sends the signal again, but with another location,
      // so the condition ends the chain.
      if (location == QLatin1String("/dashboard")) router.go(QStringLiteral("/pos/orders"));
    }, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(awaitTask(router.navigatePostStoreEntry()).finished);
    // The push waits for the home page for 12 frames before it gives up; with a frame of 16 ms
    // that would be 192 ms. Only a lower bound is checked because timers may fire late.
    QVERIFY(clock.elapsed() >= 12 * timings().frame.count());
    // The user's own move wins: no set-up page is pushed over the orders after the wait has run
    // out.
    QCOMPARE(stackText(router), QStringLiteral("OrdersScreen"));
  }

  // Goes through the three situations in which the set-up can be left: on top of another page,
  // alone in the stack, and covered. The deferral is cleared between them, as otherwise the last
  // check could pass on the value set by the first.
  void leaveStoreProductsSetup() {
    AuthState& auth = stateFor(QStringLiteral("admin"), true, false);
    AppRouter router(auth);

    // Pushed over the home page: popped, and put off for this store.
    QVERIFY(awaitTask(router.navigatePostStoreEntry()).finished);
    router.leaveStoreProductsSetup();
    QCOMPARE(router.currentLocation(), QStringLiteral("/dashboard"));
    QCOMPARE(StoreProductsSetupGate::deferredStoreId(), std::optional<QString>(QStringLiteral("4")));
    // A new entry into the same store no longer pushes the set-up, because the deferral for id 4
    // is still in force.
    QVERIFY(awaitTask(router.navigatePostStoreEntry()).finished);
    QCOMPARE(stackText(router), QStringLiteral("DashboardScreen"));

    // Opened on its own (nothing beneath): goes home.
    StoreProductsSetupGate::deferUntilNextEntry(std::nullopt);
    // Unlike push, go rebuilds the stack, which leaves the set-up page with nothing beneath it.
    router.go(QStringLiteral("/store-products-setup"));
    QCOMPARE(stackText(router), QStringLiteral("StoreProductsSetupScreen"));
    router.leaveStoreProductsSetup();
    QCOMPARE(stackText(router), QStringLiteral("DashboardScreen"));

    // Another page on top: only the deferral.
    StoreProductsSetupGate::deferUntilNextEntry(std::nullopt);
    // The case before ended on the dashboard alone, so these two pushes give a stack of three with
    // the set-up in the middle.
    router.push(QStringLiteral("/store-products-setup"));
    router.push(QStringLiteral("/pos/checkout"));
    router.leaveStoreProductsSetup();
    QCOMPARE(stackText(router), QStringLiteral("DashboardScreen > StoreProductsSetupScreen > CheckoutScreen"));
    QCOMPARE(StoreProductsSetupGate::deferredStoreId(), std::optional<QString>(QStringLiteral("4")));
  }

  // The set-up is already done here, so the gate is closed from the start. The page stays because
  // it was pushed and can be popped; the same location reached through go would be redirected
  // home.
  void setupPushedOverHomeStaysWhenTheGateCloses() {
    AuthState& auth = stateFor(QStringLiteral("admin"), true, true);
    AppRouter router(auth);
    router.push(QStringLiteral("/store-products-setup"));
    QCOMPARE(stackText(router), QStringLiteral("DashboardScreen > StoreProductsSetupScreen"));
    auth.setAccessibleStoreCount(2);  // a notification: the rules run again
    QCOMPARE(router.currentLocation(), QStringLiteral("/store-products-setup"));
  }

  // The root view is the one listener that re-navigates, and only when the sign-in flag, the
  // store or the end of the restore changed; the router on its own only re-applies its rules.
  void sessionChangesReNavigateThroughTheRootView() {
    AuthState& auth = _env->restoredSignedOut();
    WelcomeStorage::cachedSeen = true;
    MyApp root(auth, nullptr, {});
    AppRouter router(auth, {}, nullptr, &root);
    int navigations = 0;
    // Only the root view calls this, so the counter measures its decisions and not the router's
    // own redirects. The callback cannot wait for the navigation, so the task is run detached.
    root.setRouter(router.rootNavigator(), [&router, &navigations](AuthState&) {
      ++navigations;
      runDetached(router.navigateAfterAuthChange(), QStringLiteral("navigation in a test"));
    });
    QCOMPARE(router.currentLocation(), QStringLiteral("/login"));

    // Sign-in notifies once after the store is entered.
    auth.login(QStringLiteral("t"), false, {QStringLiteral("products")}, {}, userWith(QStringLiteral("cashier")));
    // login was told not to notify and this call is, so two changes of state make one notification
    // and therefore one navigation.
    auth.setSelectedStore(Store::fromJson(storeJson(4)), true);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/dashboard"));
    QCOMPARE(navigations, 1);

    // A change that is neither the sign-in flag nor the store leaves the page alone.
    router.go(QStringLiteral("/pos/orders"));
    auth.setAccessibleStoreCount(3);
    auth.setAutoCompleteZeroStockOrder(true);
    // The navigation would run detached, so a wrongly started one needs time before its absence
    // can be checked.
    settle(50);
    QCOMPARE(router.currentLocation(), QStringLiteral("/pos/orders"));
    QCOMPARE(navigations, 1);

    // Another store: back home (no redirect rule would move the user from here).
    auth.setSelectedStore(Store::fromJson(storeJson(5)), true);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/dashboard"));
    QCOMPARE(navigations, 2);

    // Signing out lands on the sign-in page, whatever was shown.
    QSignalSpy moved(&router, &AppRouter::locationChanged);
    // /counter lies over the shell, so signing out has to clear the root pages as well as the
    // shell's own, and the shell with them.
    router.push(QStringLiteral("/counter"));
    QVERIFY(awaitTask(auth.signOut()).finished);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/login"));
    QCOMPARE(stackText(router), QStringLiteral("LoginScreen"));
    QVERIFY(!router.shell());
    // Looks at the last signal only, since the push above has sent one too.
    QCOMPARE(moved.last().first().toString(), QStringLiteral("/login"));
    QCOMPARE(navigations, 3);
  }

  // There is no root view in this test, so the router does this alone, and it does so before the
  // setter returns: neither comparison waits.
  void autoCompleteTurnedOnLeavesTheKitchen() {
    AuthState& auth = stateFor(QStringLiteral("production head"), true);
    AppRouter router(auth);
    QCOMPARE(router.currentLocation(), QStringLiteral("/kitchen"));
    auth.setAutoCompleteZeroStockOrder(true);
    QCOMPARE(router.currentLocation(), QStringLiteral("/dashboard"));
  }

  void storeKeyedPagesStartOverOnAnotherStore_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("rebuilt");
    QTest::newRow("dashboard") << "/dashboard" << true;
    QTest::newRow("reports") << "/pos/reports" << true;
    QTest::newRow("orders") << "/pos/orders" << false;
  }
  void storeKeyedPagesStartOverOnAnotherStore() {
    QFETCH(QString, location);
    QFETCH(bool, rebuilt);
    AuthState& auth = stateFor(QStringLiteral("admin"), true);
    AppRouter router(auth);
    router.go(location);
    // A QPointer turns null when the page is deleted. A plain pointer could not tell reuse from a
    // rebuild if the new page were given the old address.
    QPointer<QWidget> before = router.currentPage();
    auth.setSelectedStore(Store::fromJson(storeJson(9)), true);
    settle();
    QCOMPARE(router.currentLocation(), location);
    // The new page takes the place of the old one and is not stacked on top of it.
    QCOMPARE(router.shellNavigator()->count(), 1);
    // After a rebuild the old pointer is null and so differs from the current page; without one
    // both name the same widget.
    QCOMPARE(router.currentPage() != before.data(), rebuilt);
    QCOMPARE(before.isNull(), rebuilt);
  }

  void transitions_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("onShell");
    QTest::addColumn<int>("slideMs");
    // The tablet size still slides child pages, while the desktop size shows them at once. Pages
    // outside the shell, such as the counter, slide at the desktop size too.
    const QSize phone(390, 844), desktop(1366, 768), tablet(1000, 700);
    QTest::newRow("child page, phone") << phone << "/pos/orders/5" << true << 300;
    QTest::newRow("child page, tablet form factor") << tablet << "/pos/orders/5" << true << 300;
    QTest::newRow("child page, desktop chrome") << desktop << "/pos/orders/5" << true << 0;
    QTest::newRow("shell page, phone") << phone << "/pos/customers" << true << 0;
    QTest::newRow("counter, desktop chrome") << desktop << "/counter" << false << 300;
    QTest::newRow("checkout, phone") << phone << "/pos/checkout" << false << 300;
  }
  void transitions() {
    QFETCH(QSize, size);
    QFETCH(QString, location);
    QFETCH(bool, onShell);
    QFETCH(int, slideMs);
    AuthState& auth = stateFor(QStringLiteral("admin"), true);
    AppRouter router(auth);
    QWidget* root = router.rootNavigator();
    root->resize(size);
    root->show();
    // Leaves one page in the shell to push over and to come back to.
    router.go(QStringLiteral("/pos/orders"));

    router.push(location);
    // Child pages are pushed into the shell's navigator, counter and checkout into the root stack,
    // so the transition has to be read from the right one. A duration of 0 means that no animation
    // runs.
    PageStack* navigator = onShell ? router.shellNavigator() : router.rootStack();
    QWidget* entering = router.currentPage();
    QCOMPARE(navigator->runningTransitionMs(), slideMs);
    if (slideMs > 0) {
      // Read straight after the push, while the page is still on its way in; a wait here could
      // miss it.
      QVERIFY(entering->x() > 0);  // enters from the right
      QTRY_VERIFY(!navigator->isAnimating());
    }
    // Holds for both cases: after the slide, or at once without one, the page fills its navigator
    // from the origin.
    QCOMPARE(entering->pos(), QPoint(0, 0));
    QCOMPARE(entering->size(), navigator->size());

    // It leaves the way it came.
    router.pop();
    QCOMPARE(navigator->runningTransitionMs(), slideMs);
    // With no transition this passes at the first try, so the rows without a slide need no branch
    // of their own.
    QTRY_VERIFY(!navigator->isAnimating());
    QCOMPARE(router.currentLocation(), QStringLiteral("/pos/orders"));
    QVERIFY(router.currentPage()->isVisible());
  }

  void slideTakesThreeHundredMilliseconds() {
    AuthState& auth = stateFor(QStringLiteral("admin"), true);
    AppRouter router(auth);
    router.rootNavigator()->resize(390, 844);
    router.rootNavigator()->show();
    router.go(QStringLiteral("/pos/orders"));
    QElapsedTimer clock;
    clock.start();
    router.push(QStringLiteral("/pos/orders/5"));
    // Index 0 is the bottom of the shell's stack, the orders page that the pushed page slides
    // over.
    QWidget* below = router.shellNavigator()->page(0);
    // Half of the 300 ms, so the checks that follow fall in the middle of the slide.
    QTest::qWait(150);
    QVERIFY(router.shellNavigator()->isAnimating());
    QVERIFY(below->isVisible() && below->pos() == QPoint(0, 0));  // the page below stays still
    QTRY_VERIFY(!router.shellNavigator()->isAnimating());
    // Asks for 290 ms and not 300 to allow for coarse timers.
    QVERIFY(clock.elapsed() >= 290);
    // A page that is fully covered is hidden once the slide has ended, but not before.
    QVERIFY(!below->isVisible());
  }

  // The shell is built while the router goes from a root page into the shell, and reads where
  // the router is as it is built (the sidebar's current entry).
  void theShellBuiltOnTheWayInSeesItsLocation() {
    AuthState& auth = stateFor(QStringLiteral("admin"), true);
    AppRouter router(auth);
    QString seen;
    // A factory has to put the navigator it is given inside the shell and return the shell. This
    // one reads the location while it runs, so the router must have updated it before it builds
    // the shell.
    router.setShellFactory([&](QWidget* navigator) {
      seen = router.currentLocation();
      auto* shell = new QWidget();
      navigator->setParent(shell);
      return shell;
    });
    // Leaves the shell that the start on the dashboard brought, so that the next go has to build a
    // new one.
    router.go(QStringLiteral("/counter"));
    QVERIFY(!router.shell());
    router.go(QStringLiteral("/pos/customers/5"));
    QCOMPARE(seen, QStringLiteral("/pos/customers/5"));
  }

  void shellLivesWhileShellPagesShow() {
    AuthState& auth = stateFor(QStringLiteral("admin"), true);
    AppRouter router(auth);
    QWidget* seenNavigator = nullptr;
    router.setShellFactory([&seenNavigator](QWidget* navigator) {
      seenNavigator = navigator;
      auto* shell = new QWidget();
      shell->setObjectName(QStringLiteral("pos_shell"));
      navigator->setParent(shell);
      return shell;
    });
    router.go(QStringLiteral("/pos/customers/5"));
    // A QPointer, so that the later checks can tell a shell that was kept from one that was
    // deleted.
    QPointer<QWidget> shell = router.shell();
    QVERIFY(shell);
    QCOMPARE(shell->objectName(), QStringLiteral("pos_shell"));
    QCOMPARE(seenNavigator, router.shellNavigator());
    QVERIFY(shell->isAncestorOf(router.currentPage()));

    // Root pages cover it; it stays with its pages.
    router.push(QStringLiteral("/counter"));
    router.push(QStringLiteral("/pos/checkout"));
    // If covering the shell had scheduled its deletion, this would carry it out before the
    // comparison.
    settle();
    QCOMPARE(router.shell(), shell.data());
    // The text lists the shell's pages first and the root pages above them, although they are kept
    // in two stacks.
    QCOMPARE(stackText(router), QStringLiteral("CustomersScreen > CustomerDetailsScreen > CounterScreen > CheckoutScreen"));
    QVERIFY(!shell->isAncestorOf(router.currentPage()));
    router.pop();
    router.pop();
    settle();
    QCOMPARE(router.shell(), shell.data());
    QCOMPARE(router.currentLocation(), QStringLiteral("/pos/customers/5"));

    // Going to another shell location keeps it; the list beneath is the same page.
    QPointer<QWidget> list = router.shellNavigator()->page(0);
    router.go(QStringLiteral("/pos/customers/6"));
    settle();
    QCOMPARE(router.shell(), shell.data());
    // From customer 5 to customer 6 only the details page has to change; the list page beneath is
    // the same object, so its state survives.
    QCOMPARE(router.shellNavigator()->page(0), list.data());

    // Going to a location outside the shell discards it.
    router.go(QStringLiteral("/counter"));
    settle();
    QVERIFY(shell.isNull());
    QVERIFY(!router.shell());
    QCOMPARE(stackText(router), QStringLiteral("CounterScreen"));

    // A shell page pushed over a root page brings a new shell.
    router.push(QStringLiteral("/pos/orders/1"));
    QVERIFY(router.shell());
    QCOMPARE(stackText(router), QStringLiteral("CounterScreen > OrderDetailsScreen"));
    // This was the shell's only page, so the shell goes with it and the counter is left as the one
    // page, with nothing to pop.
    router.pop();
    settle();
    QVERIFY(!router.shell());
    QVERIFY(!router.canPop());
  }

  void shellFactorySetLateWrapsTheShownPages() {
    AuthState& auth = stateFor(QStringLiteral("admin"), true);
    AppRouter router(auth);  // starts on the dashboard, inside the default frame
    // The default frame is held through a QPointer because setting a factory replaces it.
    QPointer<QWidget> frame = router.shell();
    QCOMPARE(frame->objectName(), QStringLiteral("shell_frame"));
    QWidget* page = router.currentPage();
    PageStack* navigator = router.shellNavigator();
    router.setShellFactory([](QWidget* shellNavigator) {
      auto* shell = new QWidget();
      shell->setObjectName(QStringLiteral("pos_shell"));
      shellNavigator->setParent(shell);
      return shell;
    });
    settle();
    QVERIFY(frame.isNull());
    QCOMPARE(router.shell()->objectName(), QStringLiteral("pos_shell"));
    // Only the wrapper is exchanged: navigator and page are the same objects as before, so what
    // the user sees keeps its state.
    QCOMPARE(router.shellNavigator(), navigator);
    QCOMPARE(router.currentPage(), page);
    QVERIFY(router.rootNavigator()->isAncestorOf(page));
  }

  void goShowsTheParentPageBeneath() {
    AuthState& auth = stateFor(QStringLiteral("admin"), true);
    AppRouter router(auth);
    // One location gives three pages, one for each level: the list, supplier 4 and its form. The
    // name in the query reaches the details page in the middle as well.
    router.go(QStringLiteral("/pos/suppliers/4/edit?name=Acme"));
    QCOMPARE(stackText(router), QStringLiteral("SuppliersScreen > SupplierDetailsScreen > SupplierFormScreen"));
    QCOMPARE(router.pageRoutes().at(1).describe(), QStringLiteral("SupplierDetailsScreen(supplierId: \"4\", name: \"Acme\")"));
    QVERIFY(router.canPop());
    router.pop();
    // The parent's location comes without the query, although its page was given the name from it.
    QCOMPARE(router.currentLocation(), QStringLiteral("/pos/suppliers/4"));
    router.pop();
    QCOMPARE(router.currentLocation(), QStringLiteral("/pos/suppliers"));
    QVERIFY(!router.canPop());
    router.pop();  // nothing to pop: stays
    QCOMPARE(router.currentLocation(), QStringLiteral("/pos/suppliers"));
  }

  void pushedPagesHandBackTheirResultOnce() {
    AuthState& auth = stateFor(QStringLiteral("admin"), true);
    AppRouter router(auth);
    router.go(QStringLiteral("/pos/orders"));

    TaskOutcome<QVariant> popped;
    // pushPos starts from a widget of the current page. The push happens when the task starts, so
    // the location is compared without a wait, and the task stays open until the page is popped.
    auto a = captureTask(pushPos(router.currentPage(), QStringLiteral("/pos/orders/5")), &popped);
    QCOMPARE(router.currentLocation(), QStringLiteral("/pos/orders/5"));
    QVERIFY(!popped.finished);
    router.pop(QStringLiteral("saved"));
    QTRY_VERIFY(popped.finished);
    QCOMPARE(popped.value->toString(), QStringLiteral("saved"));

    // A pushed page that a go discards hands back nothing.
    TaskOutcome<QVariant> discarded;
    auto b = captureTask(router.pushForResult(QStringLiteral("/counter")), &discarded);
    router.go(QStringLiteral("/pos/customers"));
    QTRY_VERIFY(discarded.finished);
    // The task did finish and has a value; that value is an invalid QVariant, which is how a
    // caller sees a page that closed without a result.
    QVERIFY(!discarded.value->isValid());

    int calls = 0;
    router.push(QStringLiteral("/pos/customers/2"), {}, [&calls](const QVariant&) { ++calls; });
    // The 1 is the result handed back, not a number of pages. The go after it must not call the
    // callback a second time, so the count stays at 1.
    router.pop(1);
    router.go(QStringLiteral("/pos/orders"));
    QCOMPARE(calls, 1);
  }

  void locationChangedFollowsTheTopPage() {
    AuthState& auth = stateFor(QStringLiteral("admin"), true);
    AppRouter router(auth);
    QSignalSpy moved(&router, &AppRouter::locationChanged);
    router.go(QStringLiteral("/pos/orders"));
    router.go(QStringLiteral("/pos/orders"));
    router.push(QStringLiteral("/pos/orders/7?reference=R%201"));
    router.pop();
    // Four navigations give three signals: the second go to the same location changes nothing and
    // stays silent.
    QCOMPARE(moved.count(), 3);
    QCOMPARE(moved.at(0).first().toString(), QStringLiteral("/pos/orders"));
    // The signal carries the location with its query still encoded.
    QCOMPARE(moved.at(1).first().toString(), QStringLiteral("/pos/orders/7?reference=R%201"));
    QCOMPARE(moved.at(2).first().toString(), QStringLiteral("/pos/orders"));
    QCOMPARE(router.currentPath(), QStringLiteral("/pos/orders"));
  }

  void posSubPath_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("id");
    QTest::addColumn<SubPathQuery>("query");
    QTest::addColumn<QString>("location");
    // Only pairs with a value make it into the query: x is empty and is left out, just like a pair
    // without any value.
    QTest::newRow("space") << "/pos/orders" << "42"
                           << SubPathQuery{{"reference", QStringLiteral("A 1")}, {"x", QStringLiteral("")}}
                           << "/pos/orders/42?reference=A%201";
    // When no pair is left the question mark goes too.
    QTest::newRow("no value") << "/pos/products" << "7" << SubPathQuery{{"name", std::nullopt}} << "/pos/products/7";
    QTest::newRow("ampersand") << "/pos/customers" << "5"
                               << SubPathQuery{{"name", QStringLiteral("Ann & Bo")}, {"x", QStringLiteral("")},
                                               {"y", std::nullopt}}
                               << "/pos/customers/5?name=Ann%20%26%20Bo";
    // Equals and plus are encoded inside values, since a bare plus can be read back as a space.
    // The pairs keep the order they were given in and are not sorted by key.
    QTest::newRow("order kept, equals and plus") << "/pos/products" << "3"
                                                 << SubPathQuery{{"tab", QStringLiteral("a=b")},
                                                                 {"name", QStringLiteral("1+1")}}
                                                 << "/pos/products/3?tab=a%3Db&name=1%2B1";
    // An unencoded slash would split the id into two path segments, and the question mark would
    // start a query; as %2F and %3F the id stays one segment.
    QTest::newRow("id as one segment") << "/pos/orders" << "a/b?c" << SubPathQuery{} << "/pos/orders/a%2Fb%3Fc";
  }
  void posSubPath() {
    QFETCH(QString, base);
    QFETCH(QString, id);
    QFETCH(SubPathQuery, query);
    QFETCH(QString, location);
    // The namespace is needed because the test slot of the same name hides the free function
    // inside this class.
    QCOMPARE(tavoro::posSubPath(base, id, query), location);
  }

  void subPathRoundTripsToThePage() {
    AuthState& auth = stateFor(QStringLiteral("admin"), true);
    AppRouter router(auth);
    router.go(QStringLiteral("/pos/customers"));
    // The name has the characters that are likely to break: an ampersand that could end the value,
    // a plus that could become a space, and a percent sign that could be decoded twice. The page
    // has to receive it unchanged.
    router.push(tavoro::posSubPath(QStringLiteral("/pos/customers"), QStringLiteral("5"),
                                   {{"name", QStringLiteral("Ann & Bo + 1%")}}));
    QCOMPARE(stackText(router), QStringLiteral("CustomersScreen > CustomerDetailsScreen"));
    QCOMPARE(router.pageRoutes().last().describe(),
             QStringLiteral("CustomerDetailsScreen(customerId: \"5\", name: \"Ann & Bo + 1%\")"));
  }

  void routerInstalledOnce() {
    AppRouter& router = initAppRouter();
    QCOMPARE(AppRouter::instance(), &router);
    // The cast gives both sides the same pointer type, which QCOMPARE requires, and checks that
    // one router serves both access points.
    QCOMPARE(AppNavigation::instance(), static_cast<AppNavigation*>(&router));
    try {
      initAppRouter();
      QFAIL("a second router was built");
    } catch (const std::logic_error& error) {
      // The second call has to throw a std::logic_error, and the first router must still be the
      // installed one afterwards.
      QVERIFY(QString::fromUtf8(error.what()).contains(QLatin1String("appRouter")));
    }
    QCOMPARE(AppRouter::instance(), &router);
    // The test deletes the router itself. Its destructor has to clear the installed instance, as
    // otherwise a dangling pointer would be left for the tests that run later.
    delete &router;
    QVERIFY(!AppNavigation::instance());
  }
};

TAVORO_TEST_MAIN(TstAppRouter)
#include "tst_app_router.moc"
