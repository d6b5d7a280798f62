// The dashboard page against the fake server, in shown windows of 1366 × 768 and 390 × 844: the
// title chain and the greeting, the actions and floating button of each role, the body and the
// first load of each role after the first frame, the refresh action and the pull, the filter's
// two presentations (picking, applying once, a year-only role, dismissing), and the page as the
// router's "/dashboard" with "Go To POS" and the "POS" button opening the counter.
#include "screens/admin/dashboard/dashboard_screen.h"
#include "screens/admin/dashboard/widgets/dashboard_admin_body.h"
#include "screens/admin/dashboard/widgets/dashboard_filter.h"
#include "screens/admin/dashboard/widgets/dashboard_staff_bodies.h"
#include "screens/admin/dashboard/widgets/dashboard_super_admin_body.h"

#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "auth_test_env.h"
#include "chart_label_checks.h"
#include "dashboard_panel_fixture.h"
#include "overlay_test_window.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_notification_button.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "screens/admin/charts/dashboard_charts.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/filters/filter_chip.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Both sides of the tests use this prefix: the routes are registered below it, and
// screenPathsAsked cuts its length off each recorded path. "/admin/dashboard/admin/stats" is
// therefore compared as "/admin/stats".
const QByteArray kScreenDashboardBase = "/admin/dashboard";
const QSize kScreenDesktop(1366, 768);
const QSize kScreenPhone(390, 844);

// Every answer of the role loaders (figures of 0, each answer holding one of its members);
// `slow` holds the administrator's and the manager's statistics back, so that a load can be
// watched while it runs.
void routeScreenDashboard(FakeRestServer& server, std::chrono::milliseconds slow = std::chrono::milliseconds(0)) {
  // One body serves the administrator's, the manager's and the cashier's statistics. The tests
  // look at requests, titles and controls, so a single figure of 0 is enough.
  const Json sales{{"today_sales", Json{{"total", 0}}}};
  // With a delay on this answer alone the whole load stays open: the controller keeps reporting
  // isLoading until the held statistics arrive, even though the other answers come at once.
  server.on("GET", kScreenDashboardBase + "/admin/stats").reply(200, Json{{"data", sales}}).delay(slow);
  server.on("GET", kScreenDashboardBase + "/manager/stats").reply(200, Json{{"data", sales}}).delay(slow);
  // Each pair is a path and the one member its answer holds, an empty array. A test that needs
  // real rows registers its own answer for the same path after calling this function, as
  // monthLabelsKeepApart does.
  for (const auto& [path, member] :
       {std::pair{"/admin/top-products", "products"}, std::pair{"/admin/pre-orders", "orders"},
        std::pair{"/admin/unpaid-orders", "orders"}, std::pair{"/admin/sales-by-payment-method", "payment_methods"},
        std::pair{"/admin/revenue-profit-months", "months"}, std::pair{"/admin/monthly-sales", "monthly_sales"},
        std::pair{"/cashier/sales-by-payment-method", "payment_methods"}})
    server.on("GET", kScreenDashboardBase + path).reply(200, Json{{"data", Json{{member, Json::array()}}}});
  server.on("GET", kScreenDashboardBase + "/cashier/stats").reply(200, Json{{"data", sales}});
  server.on("GET", kScreenDashboardBase + "/inventory-clerk/stats")
      .reply(200, Json{{"data", Json{{"categories", Json{{"count", 0}}}}}});
  server.on("GET", kScreenDashboardBase + "/super-admin/stats").reply(200, Json{{"data", Json{{"saas", Json::object()}}}});
}

// The paths asked below the dashboard base, sorted (a load's set goes out together).
QStringList screenPathsAsked(const FakeRestServer& server) {
  // Requests of one load may be recorded in any order, so the list is sorted before it is
  // returned. The expected lists in firstLoadByRole_data must be written in the same alphabetical
  // order to compare equal.
  QStringList paths;
  for (const RecordedRequest& request : server.requests())
    paths << QString::fromLatin1(request.path.mid(kScreenDashboardBase.size()));
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Counts the statistics requests whose query begins with `query`. It is a prefix match on the raw
// text, so the order of the parameters matters, while parameters after the given ones are ignored.
// Both the path and the query must match for a request to add 1.
int screenStatsQueries(const FakeRestServer& server, const QByteArray& query) {
  int count = 0;
  for (const RecordedRequest& request : server.requests())
    count += request.path.endsWith("/stats") && request.query.startsWith(query);
  return count;
}

// Ana of a company created in 2023 (three years to pick in 2025), with `extra` merged over her.
User screenUser(const QString& role, const Json& extra = Json::object()) {
  Json json{{"id", 17},
            {"email", "ana@example.com"},
            {"first_name", "Ana"},
            {"company_id", 3},
            {"company", Json{{"id", 3}, {"name", "Acme Foods"}, {"created_at", "2023-05-01T00:00:00Z"}}},
            {"role", Json{{"id", 1}, {"name", role.toStdString()}}}};
  // The merge works on top-level members: a given "company" or "store" replaces the whole object
  // rather than being blended into it. A null erases the member, so {"company": null} yields a
  // user without a company object, while company_id stays 3.
  for (auto it = extra.begin(); it != extra.end(); ++it) {
    if (it.value().is_null()) json.erase(it.key());
    else json[it.key()] = it.value();
  }
  // Building the user through fromJson, not by setting fields, lets a row leave a member out
  // entirely, which differs from giving it a blank text.
  return User::fromJson(json);
}

// A shown window of `size` holding the page.
struct ScreenWindow {
  // The window owns the page through Qt's parent link, so `screen` is a plain pointer that dangles
  // once this struct is gone. Destroying the struct is how a test leaves the page.
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  DashboardScreen* screen = nullptr;

  explicit ScreenWindow(QSize size) {
    auto* layout = new QVBoxLayout(window.get());
    // Without margins the page gets the full size asked for. Default margins would make the phone
    // page narrower than 390 and could shift what the layout decides by width.
    layout->setContentsMargins(0, 0, 0, 0);
    screen = new DashboardScreen(window.get());
    layout->addWidget(screen);
    window->resize(size);
    window->show();
    window->activateWindow();
  }

  // Looks up a widget by type but passes over one whose overlay is already closing, since such a
  // widget can still exist as a child for a while. A widget outside any overlay counts as found.
  // `!find<T>()` therefore means "closed or closing", not "deleted".
  template <typename T>
  T* find() const {
    const QList<T*> found = window->findChildren<T*>();
    for (T* widget : found)
      if (!OverlayRoute::of(widget) || !OverlayRoute::of(widget)->isClosing()) return widget;
    return nullptr;
  }
};

// Waits until at least `requests` requests have been recorded since the test began and the
// controller is idle. Both conditions are needed: before the first load starts the controller is
// idle too, and all requests may be out while answers are still pending. The count is cumulative,
// so a second load of 6 is awaited with 12. Surplus requests pass here; callers that care compare
// the exact size afterwards.
bool screenLoaded(DashboardScreen* screen, const FakeRestServer& server, int requests) {
  return QTest::qWaitFor([&] { return server.requests().size() >= requests && !screen->controller()->isLoading(); },
                         5000);
}

// Returns "-" when the title has no subtitle label at all, which the data rows use for "none" and
// which an empty label would not match.
QString screenSubtitle(DashboardScreen* screen) {
  ElidedLabel* label = screen->title()->subtitleLabel();
  return label ? label->text() : QStringLiteral("-");
}

}  // namespace

// Qt Test calls init and cleanup around each test function and each data row, so request counts
// start from zero every time. The routes are registered by the tests themselves, because some need
// slow answers or rows of their own.
class TstDashboardScreen : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The server has to exist first because its address becomes the API base, and the base is set
    // before the environment that signs users in is built.
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // 20:00 UTC on 28 February is 1 March 04:00 for the company (+08:00).
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 2, 28), QTime(20, 0), Qt::UTC));
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
  }
  void cleanup() {
    // The page goes first, while the server, the clock and the signed-in state it works with still
    // exist. Pending events are then settled before the rest is torn down in the reverse order of
    // init.
    _window.reset();
    settle();
    _timings.reset();
    _clock.reset();
    _env.reset();
    _server.reset();
    Toaster::clearHistory();
  }

  // ---- Title and greeting -----------------------------------------------------------------

  void titleAndGreeting_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("user");      // JSON merged over Ana; null removes a member
    QTest::addColumn<QString>("store");     // the selected store's name; "-": no store, "~": one without a name
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");  // "-": none
    QTest::addColumn<QString>("greeting");
    // The spaces around the first name and the store name must not reach the page: "  Ana  "
    // greets as "Ana" and " Main Branch " titles as "Main Branch". The month is March because the
    // fixed clock is read in the company's time; read in UTC it would still be February.
    QTest::newRow("admin: store, month and year") << "admin" << R"({"first_name": "  Ana  "})" << " Main Branch "
                                                  << "Main Branch" << "March 2025" << "Good Day Ana!";
    // With no store selected, the title falls back to the store in the user's own record, and a
    // missing first name becomes "there".
    QTest::newRow("manager: own store, no first name")
        << "manager" << R"({"first_name": null, "store": {"id": 9, "name": "Own Shop"}})" << "-" << "Own Shop"
        << "March 2025" << "Good Day there!";
    // A selected store without a name and no store on the user lead to the company's name. The
    // blank first name is treated like a missing one, and a cashier sees the full day instead of
    // the month.
    QTest::newRow("cashier: company, today, blank name")
        << "cashier" << R"({"first_name": "   "})" << "~" << "Acme Foods" << "March 1, 2025" << "Good Day there!";
    // With no store and no company the end of the title chain is reached, the fixed text
    // "Dashboard".
    QTest::newRow("clerk: nothing named") << "inventory clerk" << R"({"company": null})" << "-" << "Dashboard" << "-"
                                          << "Good Day Ana!";
    // A name of spaces is still a name to the title chain: it stops there, trims to an empty title
    // and does not go on to "Own Shop". This is what separates a blank store name from the absent
    // one in the cashier's row.
    QTest::newRow("operator: a blank store name is the title")
        << "super admin" << R"({"store": {"id": 9, "name": "Own Shop"}})" << "   " << "" << "-" << "Good Day Ana!";
    QTest::newRow("production head: the year alone") << "production head" << "{}" << "Main Branch" << "Main Branch"
                                                     << "2025" << "Good Day Ana!";
  }
  void titleAndGreeting() {
    QFETCH(QString, role);
    QFETCH(QString, user);
    QFETCH(QString, store);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(QString, greeting);
    routeScreenDashboard(*_server);
    std::optional<QString> storeName;
    // "~" gives an optional holding a null text, which signIn turns into a store without a name.
    // "-" leaves the optional empty and is passed on separately as `withoutStore`, so that no
    // store is selected at all.
    if (store == QLatin1String("~")) storeName = QString();
    else if (store != QLatin1String("-")) storeName = store;
    signIn(screenUser(role, Json::parse(user.toStdString())), {}, storeName, store == QLatin1String("-"));
    // The load is not awaited, so title and greeting have to be right from the signed-in user, the
    // store and the clock alone.
    DashboardScreen* screen = openScreen(kScreenDesktop);
    QVERIFY(screen);
    QCOMPARE(screen->title()->titleLabel()->text(), title);
    QCOMPARE(screenSubtitle(screen), subtitle);
    QCOMPARE(screen->greeting()->text(), greeting);
  }

  // ---- Chrome by role and window size -----------------------------------------------------

  void chromeByRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("modules");  // the store's modules (none listed: all of them)
    QTest::addColumn<QSize>("size");
    // What shows, by objectName: "dashboard_go_to_pos", "dashboard_filter_button", "dashboard_refresh",
    // "dashboard_notifications", "dashboard_zelka", "dashboard_pos_fab", "dashboard_breadcrumb".
    QTest::addColumn<QStringList>("shown");
    const QStringList pos{QStringLiteral("pos")};
    QTest::newRow("cashier, desktop") << "cashier" << pos << kScreenDesktop
                                      << QStringList{"dashboard_go_to_pos", "dashboard_refresh", "dashboard_breadcrumb"};
    // On the phone the cashier's three desktop controls give way to the floating button alone.
    QTest::newRow("cashier, phone") << "cashier" << pos << kScreenPhone << QStringList{"dashboard_pos_fab"};
    QTest::newRow("admin with the assistant, desktop")
        << "admin" << QStringList{"pos", "ai_analyst"} << kScreenDesktop
        << QStringList{"dashboard_go_to_pos", "dashboard_filter_button", "dashboard_refresh", "dashboard_notifications",
                       "dashboard_zelka", "dashboard_breadcrumb"};
    // The assistant button needs the "ai_analyst" module, just as "Go To POS" needs "pos"; the
    // other administrator rows leave one or both out to show the difference.
    QTest::newRow("admin without pos, desktop")
        << "admin" << QStringList{"inventory"} << kScreenDesktop
        << QStringList{"dashboard_filter_button", "dashboard_refresh", "dashboard_notifications", "dashboard_breadcrumb"};
    // Refresh and breadcrumb drop out on the phone even for an administrator, and without the
    // "pos" module there is no floating button either.
    QTest::newRow("admin without pos, phone") << "admin" << QStringList{"inventory"} << kScreenPhone
                                              << QStringList{"dashboard_filter_button", "dashboard_notifications"};
    QTest::newRow("manager, phone") << "manager" << pos << kScreenPhone
                                    << QStringList{"dashboard_filter_button", "dashboard_notifications", "dashboard_pos_fab"};
    QTest::newRow("inventory clerk, desktop")
        << "inventory clerk" << pos << kScreenDesktop
        << QStringList{"dashboard_refresh", "dashboard_notifications", "dashboard_breadcrumb"};
    QTest::newRow("operator, desktop") << "super admin" << pos << kScreenDesktop
                                       << QStringList{"dashboard_refresh", "dashboard_breadcrumb"};
    // This user's store has both modules, yet neither the counter nor the assistant button is
    // expected: the role decides as well as the modules. Notifications are missing for the same
    // reason.
    QTest::newRow("production head, desktop")
        << "production head" << QStringList{"pos", "ai_analyst"} << kScreenDesktop
        << QStringList{"dashboard_filter_button", "dashboard_refresh", "dashboard_breadcrumb"};
  }
  // Each control shows exactly where its role and the window call for it; the app bar keeps the
  // order Go To POS, filter, refresh, notifications, assistant.
  void chromeByRole() {
    QFETCH(QString, role);
    QFETCH(QStringList, modules);
    QFETCH(QSize, size);
    QFETCH(QStringList, shown);
    routeScreenDashboard(*_server);
    signIn(screenUser(role), modules);
    DashboardScreen* screen = openScreen(size);
    QVERIFY(screen);
    // A slot can exist as a widget while rendering nothing, so being there, or even being visible,
    // is not enough to count as shown.
    const auto slotShows = [](ChromeSlot* slot) { return slot && slot->rendersContent() && slot->isVisible(); };
    // The pointers are tested first because a control may not have been created for a role. The
    // slots go through slotShows, which makes the same check.
    QMap<QString, bool> shows{
        {"dashboard_go_to_pos", screen->goToPosButton() && screen->goToPosButton()->isVisible()},
        {"dashboard_filter_button", screen->filterButton() && screen->filterButton()->isVisible()},
        {"dashboard_refresh", slotShows(screen->refreshAction())},
        {"dashboard_notifications", slotShows(screen->notificationButton())},
        {"dashboard_zelka", slotShows(screen->zelkaButton())},
        {"dashboard_pos_fab", screen->posFab() && screen->posFab()->isVisible()},
        {"dashboard_breadcrumb", screen->breadcrumb()->isVisible()}};
    QStringList actual;
    for (auto it = shows.cbegin(); it != shows.cend(); ++it)
      if (it.value()) actual << it.key();
    QStringList expected = shown;
    // QMap iterates in key order, so `actual` comes out sorted already. Sorting the expected names
    // lets the rows list them in the order they appear on the page.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(actual, expected);
    // Found by their names, once each.
    for (const QString& name : shown) QCOMPARE(_window->window->findChildren<QWidget*>(name).size(), 1);

    QList<QWidget*> order{screen->goToPosButton(), screen->filterButton(), screen->refreshAction(),
                          screen->notificationButton(), screen->zelkaButton()};
    // Starting at -1 lets the first action sit at x = 0. From there each position must be strictly
    // greater, so two actions on the same spot fail as well as two in the wrong order.
    int lastX = -1;
    for (QWidget* action : order) {
      // Absent, hidden or zero-width actions are left out of the comparison; a slot that takes no
      // room has no position that means anything.
      if (!action || !action->isVisible() || action->width() == 0) continue;
      const int x = action->mapTo(screen->appBar(), QPoint(0, 0)).x();
      QVERIFY2(x > lastX, qPrintable(action->objectName()));
      lastX = x;
    }
    if (screen->posFab() && screen->posFab()->isVisible()) QCOMPARE(screen->posFab()->label(), QStringLiteral("POS"));
    if (screen->goToPosButton()) QCOMPARE(screen->goToPosButton()->label(), QStringLiteral("Go To POS"));
  }

  // ---- The body and the first load ---------------------------------------------------------

  void firstLoadByRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("paths");
    // Listed alphabetically to match screenPathsAsked. "/admin/pre-orders" has a route but is in
    // no role's list, so a first load that asked for it would fail the comparison.
    const QStringList admin{"/admin/monthly-sales", "/admin/revenue-profit-months", "/admin/sales-by-payment-method",
                            "/admin/stats", "/admin/top-products", "/admin/unpaid-orders"};
    QTest::newRow("admin") << "admin" << "tavoro::DashboardAdminBody" << admin;
    QTest::newRow("production staff") << "production staff" << "tavoro::DashboardAdminBody" << admin;
    // The role name is capitalised here on purpose of the case: it must still select the manager's
    // body and the manager's own statistics path.
    QTest::newRow("manager") << "Manager" << "tavoro::DashboardManagerBody"
                             << QStringList{"/admin/monthly-sales", "/admin/sales-by-payment-method", "/admin/top-products",
                                            "/admin/unpaid-orders", "/manager/stats"};
    QTest::newRow("cashier") << "cashier" << "tavoro::DashboardCashierBody"
                             << QStringList{"/cashier/sales-by-payment-method", "/cashier/stats"};
    QTest::newRow("inventory clerk") << "inventory clerk" << "tavoro::DashboardInventoryClerkBody"
                                     << QStringList{"/inventory-clerk/stats"};
    QTest::newRow("operator") << "super admin" << "tavoro::DashboardSuperAdminBody" << QStringList{"/super-admin/stats"};
  }
  // The role's body sits under the greeting; nothing is asked while the page is being built, and
  // the role's set goes out once after the first frame.
  void firstLoadByRole() {
    QFETCH(QString, role);
    QFETCH(QString, body);
    QFETCH(QStringList, paths);
    routeScreenDashboard(*_server);
    signIn(screenUser(role), {QStringLiteral("pos")});
    // The window is built directly instead of through openScreen, which waits for exposure and
    // runs the event loop meanwhile. The next check needs the moment before any event has been
    // handled.
    _window = std::make_unique<ScreenWindow>(kScreenDesktop);
    DashboardScreen* screen = _window->screen;
    QVERIFY(!screen->controller()->isLoading());
    // The class name comes from the meta object and includes the namespace, so the rows spell out
    // "tavoro::". A renamed body class has to be renamed there too.
    QCOMPARE(QString::fromLatin1(screen->roleBody()->metaObject()->className()), body);
    // Greeting and body must share one parent, and the next check makes that parent the scroll
    // area's content, so that both scroll together.
    QCOMPARE(screen->roleBody()->parentWidget(), screen->greeting()->parentWidget());
    QCOMPARE(screen->scrollArea()->widget(), screen->greeting()->parentWidget());
    QVERIFY(screenLoaded(screen, *_server, int(paths.size())));
    // The short wait gives a second, unwanted load time to show up; screenLoaded alone would
    // return as soon as the first is complete.
    QTest::qWait(50);
    QCOMPARE(screenPathsAsked(*_server), paths);
    QCOMPARE(Locator::instance().find<DashboardController>(), screen->controller());
  }

  // Leaving the page removes its controller from the registry.
  void controllerLivesWithThePage() {
    routeScreenDashboard(*_server);
    signIn(screenUser(QStringLiteral("cashier")));
    QVERIFY(openScreen(kScreenDesktop));
    QVERIFY(Locator::instance().find<DashboardController>());
    // Destroying the window destroys the page inside it. The first load is not awaited, so it may
    // still be under way when the page goes.
    _window.reset();
    QVERIFY(!Locator::instance().find<DashboardController>());
  }

  // ---- Reloads -------------------------------------------------------------------------------

  // The refresh action reloads once however often it is pressed while its load runs; the filter
  // button is disabled meanwhile. A pull reloads once more.
  void refreshAndPull() {
    // The 300 ms on the statistics keep each load open long enough for the checks of isLoading and
    // of the disabled filter button to see it.
    routeScreenDashboard(*_server, std::chrono::milliseconds(300));
    signIn(screenUser(QStringLiteral("admin")));
    DashboardScreen* screen = openScreen(kScreenDesktop);
    QVERIFY(screen);
    // Polled rather than checked once, because the first load starts only after the first frame.
    QTRY_VERIFY(screen->controller()->isLoading());
    QVERIFY(!screen->filterButton()->isEnabled());
    QVERIFY(screenLoaded(screen, *_server, 6));
    QVERIFY(screen->filterButton()->isEnabled());

    QTest::mouseClick(screen->refreshAction()->button(), Qt::LeftButton);
    // Checked without returning to the event loop: the click itself has to start the load and
    // disable the filter.
    QVERIFY(screen->controller()->isLoading());
    QVERIFY(!screen->filterButton()->isEnabled());
    // This press falls into the running load and must add nothing. An administrator's load is 6
    // requests, so the total is 6 + 6 = 12; a second reload would bring it to 18.
    QTest::mouseClick(screen->refreshAction()->button(), Qt::LeftButton);
    QVERIFY(screenLoaded(screen, *_server, 12));
    QTest::qWait(100);
    QCOMPARE(_server->requests().size(), 12);
    QVERIFY(screen->filterButton()->isEnabled());

    // The pull is a third load, taking the total from 12 to 18. The indicator has to appear for it
    // and go away again once the load is over.
    pullPanelDown(screen->scrollArea());
    QTRY_VERIFY(screen->pullToRefresh()->isRefreshing());
    QVERIFY(screenLoaded(screen, *_server, 18));
    QTRY_VERIFY(!screen->pullToRefresh()->isRefreshing());
    QTest::qWait(100);
    QCOMPARE(_server->requests().size(), 18);
  }

  // ---- The filter ------------------------------------------------------------------------------

  // Desktop: the side panel "Filter Dashboard", 420 wide, with the company's years and the twelve
  // months, the dashboard's year and month highlighted. "Apply Filters" is enabled only while the
  // pick differs; applying writes the year and month (the title follows), closes the panel and
  // reloads once with them, however often it is pressed.
  void sidebarAppliesOnce() {
    routeScreenDashboard(*_server, std::chrono::milliseconds(200));
    signIn(screenUser(QStringLiteral("admin")));
    DashboardScreen* screen = openScreen(kScreenDesktop);
    QVERIFY(screen);
    QVERIFY(screenLoaded(screen, *_server, 6));
    QTest::mouseClick(screen->filterButton(), Qt::LeftButton);
    // The lookup is polled because the panel may need a turn of the event loop to appear. The
    // lookup after it then fetches the pointer for the checks below.
    QTRY_VERIFY(_window->find<DashboardFilterSidebar>());
    DashboardFilterSidebar* sidebar = _window->find<DashboardFilterSidebar>();
    QVERIFY(!_window->find<DashboardFilterSheet>());
    auto* panel = _window->find<AppRightSidebarPanel>();
    QVERIFY(panel);
    QCOMPARE(panel->options().title, std::optional<QString>(QStringLiteral("Filter Dashboard")));
    QCOMPARE(panel->panelWidth(), 420.0);
    QCOMPARE(panel->options().minWidth, 360.0);

    QStringList years;
    // The range runs from the year the company was created to the current year of the fixed clock:
    // 2023, 2024, 2025, in rising order.
    for (FilterChoiceChip* chip : sidebar->form()->yearChips()) years << chip->objectName();
    QCOMPARE(years, (QStringList{"dashboard_filter_year_2023", "dashboard_filter_year_2024", "dashboard_filter_year_2025"}));
    QCOMPARE(sidebar->form()->monthChips().size(), 12);
    // The list counts from 0 and the object names from 1, so index 6 is the chip
    // "dashboard_filter_month_7", July.
    QCOMPARE(sidebar->form()->monthChips().at(6)->text(), QStringLiteral("July"));
    const auto chip = [sidebar](const QString& name) { return sidebar->findChild<FilterChoiceChip*>(name); };
    QVERIFY(chip("dashboard_filter_year_2025")->isSelected());
    QVERIFY(chip("dashboard_filter_month_3")->isSelected());
    QVERIFY(!chip("dashboard_filter_month_5")->isSelected());
    PrimaryButton* apply = sidebar->applyButton();
    QCOMPARE(apply->objectName(), QStringLiteral("dashboard_filter_apply"));
    QCOMPARE(apply->label(), QStringLiteral("Apply Filters"));
    // Nothing has been picked yet, so the pick equals the dashboard's March 2025 and there is
    // nothing to apply.
    QVERIFY(!apply->isEnabled());

    // A month picked and then the shown one again: no change.
    QTest::mouseClick(chip("dashboard_filter_month_5"), Qt::LeftButton);
    QVERIFY(chip("dashboard_filter_month_5")->isSelected());
    QVERIFY(!chip("dashboard_filter_month_3")->isSelected());
    QVERIFY(apply->isEnabled());
    QTest::mouseClick(chip("dashboard_filter_month_3"), Qt::LeftButton);
    // The button follows a comparison with the dashboard's current year and month, not whether a
    // chip was touched: 3, then 5, then 3 again is no change.
    QVERIFY(!apply->isEnabled());
    // Nothing reaches the controller before applying.
    QTest::mouseClick(chip("dashboard_filter_year_2024"), Qt::LeftButton);
    QTest::mouseClick(chip("dashboard_filter_month_7"), Qt::LeftButton);
    QVERIFY(apply->isEnabled());
    // The picks live in the form until they are applied. The controller and the title still say
    // March 2025 although July 2024 is selected.
    QCOMPARE(screen->controller()->selectedYear(), 2025);
    QCOMPARE(screenSubtitle(screen), QStringLiteral("March 2025"));

    // Applying closes the panel, which may delete it at any point from here on. The QPointer turns
    // null in that case, so the checks on the running state are skipped instead of reading a
    // deleted widget.
    QPointer<DashboardFilterSidebar> alive(sidebar);
    QTest::mouseClick(apply, Qt::LeftButton);
    // These values are read right after the click, without waiting: the pick is written and the
    // load started before the answers arrive, and the title does not wait for them.
    QCOMPARE(screen->controller()->selectedYear(), 2024);
    QCOMPARE(screen->controller()->selectedMonth(), 7);
    QCOMPARE(screenSubtitle(screen), QStringLiteral("July 2024"));
    QVERIFY(screen->controller()->isLoading());
    QVERIFY(!screen->filterButton()->isEnabled());
    // A second apply while the first runs does nothing.
    if (alive) {
      QVERIFY(alive->isApplying());
      QVERIFY(alive->footer()->isBusy());
      QVERIFY(!alive->footer()->secondaryButton()->isEnabled());
      // The busy footer is bypassed by calling the apply routine itself, so this tests the guard
      // inside it and not just the disabled button. It runs detached because the test does not
      // wait for its result.
      runDetached(alive->_applyFilters(), QStringLiteral("second apply"));
    }
    QTRY_VERIFY(!_window->find<DashboardFilterSidebar>());
    QVERIFY(screenLoaded(screen, *_server, 12));
    QTest::qWait(100);
    QCOMPARE(_server->requests().size(), 12);
    // The total of 12 shows that there was one reload; this shows that it carried the new pick.
    // The store_id is the 5 that signIn selects.
    QCOMPARE(screenStatsQueries(*_server, "year=2024&month=7&store_id=5"), 1);
    QCOMPARE(screenSubtitle(screen), QStringLiteral("July 2024"));
  }

  // Phone: the sheet, its form within 55 % of the height, one full-width "Apply Filters" and no
  // cancel. Applying closes it and reloads the manager's set once with the new month.
  void sheetAppliesOnce() {
    routeScreenDashboard(*_server);
    signIn(screenUser(QStringLiteral("manager")), {QStringLiteral("pos")});
    DashboardScreen* screen = openScreen(kScreenPhone);
    QVERIFY(screen);
    // The manager's set has 5 requests, without the revenue and profit months the administrator
    // gets, so one reload brings the total to 10.
    QVERIFY(screenLoaded(screen, *_server, 5));
    QTest::mouseClick(screen->filterButton(), Qt::LeftButton);
    QTRY_VERIFY(_window->find<DashboardFilterSheet>());
    DashboardFilterSheet* sheet = _window->find<DashboardFilterSheet>();
    QVERIFY(!_window->find<DashboardFilterSidebar>());
    QVERIFY(!sheet->findChild<QWidget*>(QStringLiteral("dashboard_filter_cancel")));
    QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("dashboard_filter_title"))->text(),
             QStringLiteral("Filter Dashboard"));
    // 55 % of 844 is 464.2, cut to 464. The limit is on the form alone, so the title and the
    // button have room beside it however many chips there are.
    QVERIFY(sheet->form()->maximumHeight() <= int(kScreenPhone.height() * 0.55));
    PrimaryButton* apply = sheet->applyButton();
    QCOMPARE(apply->objectName(), QStringLiteral("dashboard_filter_apply"));
    QVERIFY(!apply->isEnabled());
    // Up to 40 pixels may go to the margins at the sides. Polled because the width is final only
    // after the sheet has been laid out.
    QTRY_VERIFY(apply->width() >= sheet->width() - 40);

    // Future months of the current year can be picked.
    sheet->findChild<FilterChoiceChip*>(QStringLiteral("dashboard_filter_month_12"))->click();
    QVERIFY(apply->isEnabled());
    sheet->findChild<FilterChoiceChip*>(QStringLiteral("dashboard_filter_year_2024"))->click();
    sheet->findChild<FilterChoiceChip*>(QStringLiteral("dashboard_filter_month_7"))->click();
    // The two clicks follow each other with no event loop turn between them, so the second arrives
    // before the sheet can have gone. It must not start another load.
    apply->click();
    apply->click();
    QCOMPARE(screenSubtitle(screen), QStringLiteral("July 2024"));
    QTRY_VERIFY(!_window->find<DashboardFilterSheet>());
    QVERIFY(screenLoaded(screen, *_server, 10));
    QTest::qWait(100);
    QCOMPARE(_server->requests().size(), 10);
    QCOMPARE(screenStatsQueries(*_server, "year=2024&month=7&store_id=5"), 0);  // the manager's stats carry no query
    // Since the statistics show nothing of the pick, the monthly sales request is used to prove
    // it. The first load asked for another year and month, so exactly one match is the reload.
    int monthly = 0;
    for (const RecordedRequest& request : _server->requests())
      monthly += request.path.endsWith("/monthly-sales") && request.query.startsWith("year=2024&month=7");
    QCOMPARE(monthly, 1);
  }

  // A role that gets the filter without the month filter sees only the years; a new year enables
  // "Apply Filters" and applying writes only the year.
  void yearOnlyRole() {
    routeScreenDashboard(*_server);
    signIn(screenUser(QStringLiteral("production head")));
    DashboardScreen* screen = openScreen(kScreenDesktop);
    QVERIFY(screen);
    QVERIFY(screenLoaded(screen, *_server, 6));
    // The flag on the controller and the missing month section checked below have to agree: the
    // form builds no month chips for such a role.
    QVERIFY(!screen->controller()->showMonthFilter());
    QTest::mouseClick(screen->filterButton(), Qt::LeftButton);
    QTRY_VERIFY(_window->find<DashboardFilterSidebar>());
    DashboardFilterSidebar* sidebar = _window->find<DashboardFilterSidebar>();
    QVERIFY(sidebar->form()->monthChips().isEmpty());
    QVERIFY(!sidebar->findChild<QWidget*>(QStringLiteral("dashboard_filter_section_month")));
    QVERIFY(!sidebar->applyButton()->isEnabled());
    sidebar->findChild<FilterChoiceChip*>(QStringLiteral("dashboard_filter_year_2023"))->click();
    QVERIFY(sidebar->applyButton()->isEnabled());
    sidebar->applyButton()->click();
    QTRY_VERIFY(!_window->find<DashboardFilterSidebar>());
    QCOMPARE(screen->controller()->selectedYear(), 2023);
    // The month stays at the clock's 3 although it was never offered. It is still sent, which is
    // why the query below reads year=2023&month=3, while the subtitle shows the year alone.
    QCOMPARE(screen->controller()->selectedMonth(), 3);
    QCOMPARE(screenSubtitle(screen), QStringLiteral("2023"));
    QVERIFY(screenLoaded(screen, *_server, 12));
    QCOMPARE(screenStatsQueries(*_server, "year=2023&month=3&store_id=5"), 1);
  }

  void dismissKeepsTheDashboard_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("cancel");  // the side panel's "Cancel", else Escape
    QTest::newRow("side panel, Cancel") << kScreenDesktop << true;
    QTest::newRow("side panel, Escape") << kScreenDesktop << false;
    // The sheet has no cancel button, so Escape is the one way tested on the phone.
    QTest::newRow("sheet, Escape") << kScreenPhone << false;
  }
  // Closing the filter any way but "Apply Filters" leaves the year, the month and the figures.
  void dismissKeepsTheDashboard() {
    QFETCH(QSize, size);
    QFETCH(bool, cancel);
    routeScreenDashboard(*_server);
    signIn(screenUser(QStringLiteral("admin")));
    DashboardScreen* screen = openScreen(size);
    QVERIFY(screen);
    QVERIFY(screenLoaded(screen, *_server, 6));
    QTest::mouseClick(screen->filterButton(), Qt::LeftButton);
    // Both presentations are found through their shared type, so the same steps serve the side
    // panel and the sheet.
    QTRY_VERIFY(_window->find<DashboardFilterPresentation>());
    DashboardFilterPresentation* filter = _window->find<DashboardFilterPresentation>();
    // A real change is picked first, January 2023 against March 2025, so that the dismissal has
    // something to discard.
    filter->findChild<FilterChoiceChip*>(QStringLiteral("dashboard_filter_year_2023"))->click();
    filter->findChild<FilterChoiceChip*>(QStringLiteral("dashboard_filter_month_1"))->click();
    if (cancel) {
      auto* button = filter->findChild<QAbstractButton*>(QStringLiteral("dashboard_filter_cancel"));
      QVERIFY(button);
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      // Escape is sent to the overlay's route directly, which makes the test independent of which
      // widget has the keyboard focus.
      OverlayRoute::of(filter)->escape();
    }
    QTRY_VERIFY(!_window->find<DashboardFilterPresentation>());
    // Gives a reload started by mistake time to reach the server before the count is compared with
    // the first load's 6.
    QTest::qWait(100);
    QCOMPARE(screen->controller()->selectedYear(), 2025);
    QCOMPARE(screen->controller()->selectedMonth(), 3);
    QCOMPARE(screenSubtitle(screen), QStringLiteral("March 2025"));
    QCOMPARE(_server->requests().size(), 6);
  }

  // ---- Charts ----------------------------------------------------------------------------------

  void monthLabelsKeepApart_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1366 x 768") << kScreenDesktop;
    QTest::newRow("default window") << QSize(1280, 720);
    QTest::newRow("phone") << kScreenPhone;
  }
  // The administrator's year by month names in the app's shell: neither "Monthly Sales" nor
  // "Revenue vs Net Profit" paints a label into another ("AugustSeptemberOctober").
  void monthLabelsKeepApart() {
    QFETCH(QSize, size);
    routeScreenDashboard(*_server);
    // Full month names are the hard case: twelve of them, up to the nine letters of "September",
    // have to fit next to each other even at a width of 390.
    const QStringList months{"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
    // The rows give every month a value above zero: sales climb from 12000 to 12000 + 750 * 11 =
    // 20250 and net profit from 2000 to 2990, so both charts have something to draw in each month.
    Json sales = Json::array(), revenue = Json::array();
    for (int i = 0; i < 12; ++i) {
      sales.push_back(Json{{"month_name", months[i].toStdString()}, {"total", 12000.0 + 750 * i}});
      revenue.push_back(
          Json{{"month_name", months[i].toStdString()}, {"revenue", 12000.0 + 750 * i}, {"net_profit", 2000.0 + 90 * i}});
    }
    // Registered after routeScreenDashboard, whose answer for this path is an empty array. The
    // check for 12 categories below depends on this one being served.
    _server->on("GET", kScreenDashboardBase + "/admin/monthly-sales")
        .reply(200, Json{{"data", Json{{"monthly_sales", sales}}}});
    _server->on("GET", kScreenDashboardBase + "/admin/revenue-profit-months")
        .reply(200, Json{{"data", Json{{"year", 2025}, {"months", revenue}}}});
    signIn(screenUser(QStringLiteral("admin")), {QStringLiteral("pos")});
    // The page is opened through the router so that the charts get the width the app's shell
    // leaves them, not the whole window. The router is local and gone before cleanup resets the
    // environment it refers to.
    AppRouter router(_env->auth());
    QWidget* root = router.rootNavigator();
    root->resize(size);
    root->show();
    QVERIFY(QTest::qWaitForWindowExposed(root));
    router.go(QStringLiteral("/dashboard"));
    DashboardBarChart* sold = nullptr;
    DashboardAreaChart* earned = nullptr;
    // The assignments sit inside the condition so that each retry looks both charts up again. They
    // may appear only once the answers are in.
    QTRY_VERIFY((sold = root->findChild<DashboardBarChart*>(QStringLiteral("dashboard_monthly_sales_chart"))) &&
                (earned = root->findChild<DashboardAreaChart*>(QStringLiteral("dashboard_revenue_chart"))));
    QTRY_VERIFY(sold->isVisible() && earned->isVisible());
    // The charts are visible by now but may still have layout to do, and labels measured too early
    // would not be where they end up.
    settle();
    // Guards the label check: a chart that received no months would have no labels to collide and
    // would pass without proving anything.
    QCOMPARE(sold->categoryTexts().size(), 12);
    // Both charts go through the same check as ChartView. An empty text means no fault, and
    // otherwise the text names the collision in the failure message.
    for (const ChartView* chart : std::initializer_list<const ChartView*>{sold, earned}) {
      const QString fault = chartLabelFault(*chart);
      QVERIFY2(fault.isEmpty(), qPrintable(chart->objectName() + QStringLiteral(": ") + fault));
    }
  }

  // ---- The router's page ---------------------------------------------------------------------

  // "/dashboard" is this page (no placeholder); "Go To POS" on a desktop window and the "POS"
  // button on a phone-sized one push the counter over it.
  void openedByTheRouter() {
    routeScreenDashboard(*_server);
    signIn(screenUser(QStringLiteral("cashier")), {QStringLiteral("pos")});
    AppRouter router(_env->auth());
    QWidget* root = router.rootNavigator();
    root->resize(kScreenDesktop);
    root->show();
    QVERIFY(QTest::qWaitForWindowExposed(root));
    router.go(QStringLiteral("/dashboard"));
    QTRY_VERIFY(root->findChild<DashboardScreen*>());
    DashboardScreen* screen = root->findChild<DashboardScreen*>();
    QTRY_VERIFY(screen->goToPosButton()->isVisible());
    QTest::mouseClick(screen->goToPosButton(), Qt::LeftButton);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/counter"));
    // The counter was pushed over the dashboard, so popping it brings the same page back. `screen`
    // stays in use below and relies on that.
    router.pop();
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/dashboard"));

    // The live page is resized rather than opened again, so this also checks that the controls
    // change over when the window crosses to phone size.
    root->resize(kScreenPhone);
    QTRY_VERIFY(screen->posFab()->isVisible());
    QVERIFY(!screen->goToPosButton()->isVisible());
    QVERIFY(!screen->breadcrumb()->isVisible());
    QTest::mouseClick(screen->posFab(), Qt::LeftButton);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/counter"));
    router.pop();
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/dashboard"));
  }

 private:
  // Signs `user` in with the selected store 5 named `storeName` (a null text: no name), or none.
  void signIn(const User& user, const QStringList& modules = {},
              std::optional<QString> storeName = QStringLiteral("Main Branch"), bool withoutStore = false) {
    _env->auth().login(QStringLiteral("token"), false, modules, {}, user);
    // Returning here leaves no store selected, the case in which the title has to come from the
    // user's own store, the company or the fixed text.
    if (withoutStore) return;
    // The id 5 is what the filter tests expect as store_id=5 in the queries.
    Json store{{"id", 5}};
    // Only a null text or an empty optional leaves the name out. A text of spaces is passed on as
    // it is, which the operator's row of titleAndGreeting needs.
    if (storeName && !storeName->isNull()) store["name"] = storeName->toStdString();
    _env->auth().setSelectedStore(Store::fromJson(store), false);
  }

  // Replaces any earlier window and returns null when the new one is not exposed in time. Callers
  // check the result with QVERIFY, which cannot be used in here because it returns without a
  // value.
  DashboardScreen* openScreen(QSize size) {
    _window = std::make_unique<ScreenWindow>(size);
    if (!QTest::qWaitForWindowExposed(_window->window.get())) return nullptr;
    return _window->screen;
  }

  // Members are destroyed in reverse order, so this order also puts the window first and the
  // server last, as cleanup does.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<ScreenWindow> _window;
};

// The moc file is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
TAVORO_TEST_MAIN(TstDashboardScreen)
#include "tst_dashboard_screen.moc"
