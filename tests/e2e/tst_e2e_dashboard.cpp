// The dashboard page in the real bundle against the fake backend's dashboard figures: the
// administrator lands on "/dashboard" and its six requests ask for the company's month; hovering
// the revenue chart names the hovered month; "Today's Sales" opens its side panel; the filter picks
// July 2024 and the six requests follow with the title; the refresh action and a pull each reload
// once. A cashier on a phone sees today's date and the "POS" button and asks for the company's
// today; the operator asks its statistics once, with no query. Each role is then photographed on
// the desktop and the phone, light and dark. Each start finds the earlier run's session expired and
// signs in afresh as its role.
#include "e2e_dashboard_replies.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QDateTime>
#include <QLocale>
#include <QSettings>
#include <QTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// The six requests of the administrator's board, the revenue months asking for January.
const char* const kE2eAdminBoardPaths[] = {
    "/admin/dashboard/admin/stats",           "/admin/dashboard/admin/top-products",
    "/admin/dashboard/admin/unpaid-orders",   "/admin/dashboard/admin/sales-by-payment-method",
    "/admin/dashboard/admin/revenue-profit-months", "/admin/dashboard/admin/monthly-sales"};

}  // namespace

class TstE2eDashboard : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    routeDashboard(*_servers.backend);
  }

  void adminBoardLoadsFiltersAndReloads() {
    expireEarlierSession();
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("dashboard"));
    const QByteArray failed = enterAs(app, "admin");
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("dashboard_card_today_sales"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("Good Day Ana!")));

    const QDate today = e2eCompanyToday();
    QVERIFY2(askedForPeriod(today.year(), today.month()), qPrintable(_lastQueries));
    const QString monthTitle = QLocale(QLocale::English).toString(today, QStringLiteral("MMMM yyyy"));
    QVERIFY(app.hasText(monthTitle));

    // The pinned chart describes its peak (March of the fixture); the pointer near its left end,
    // January.
    QVERIFY2(app.wait("dashboard_revenue_chart"), app.names().dump().c_str());
    QVERIFY2(app.description("dashboard_revenue_chart").startsWith(QStringLiteral("March")),
             qPrintable(app.description("dashboard_revenue_chart")));
    QVERIFY2(app.hover("dashboard_revenue_chart", 40, 120), app.lastError());
    QVERIFY2(app.description("dashboard_revenue_chart").startsWith(QStringLiteral("January")),
             qPrintable(app.description("dashboard_revenue_chart")));

    const qsizetype todayBefore = _servers.backend->requestsTo("GET", kTodayOrdersPath).size();
    QVERIFY(app.click("dashboard_card_today_sales"));
    QVERIFY2(app.wait("today_orders_list"), app.names().dump().c_str());
    const QList<Json> todayAsked = _servers.backend->requestsTo("GET", kTodayOrdersPath);
    QCOMPARE(todayAsked.size(), todayBefore + 1);
    QCOMPARE(queryOf(todayAsked.last()), QStringLiteral("store_id=1&limit=100"));
    QVERIFY(app.click("app_right_sidebar_close"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("today_orders_list"), 5000);

    // July 2024 through the filter's side panel: six requests for it, and the title follows.
    QVERIFY(app.click("dashboard_filter_button"));
    QVERIFY2(app.wait("dashboard_filter_sidebar"), app.names().dump().c_str());
    QVERIFY(app.click("dashboard_filter_year_2024"));
    QVERIFY(app.click("dashboard_filter_month_7"));
    QVERIFY(app.click("dashboard_filter_apply"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("dashboard_filter_sidebar"), 5000);
    QTRY_VERIFY2_WITH_TIMEOUT(askedForPeriod(2024, 7), qPrintable(_lastQueries), 5000);
    QVERIFY(app.waitForText(QStringLiteral("July 2024")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/dashboard-1-admin-july.png"));

    // The refresh action and a pull down the body reload once each.
    const qsizetype loads = statsLoads();
    QVERIFY(app.click("app_refresh_action"));
    QTRY_COMPARE_WITH_TIMEOUT(statsLoads(), loads + 1, 5000);
    QTest::qWait(400);
    QCOMPARE(statsLoads(), loads + 1);
    QVERIFY2(app.drag("dashboard_scroll", 0, 300), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(statsLoads(), loads + 2, 5000);
    QTest::qWait(400);
    QCOMPARE(statsLoads(), loads + 2);
    QCOMPARE(app.quit(), 0);
  }

  void cashierPhoneShowsTodayAndThePosButton() {
    expireEarlierSession();
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("dashboard"));
    const qsizetype before = _servers.backend->requestsTo("GET", kCashierStatsPath).size();
    const QByteArray failed = enterAs(app, "cashier");
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("dashboard_pos_fab"), app.names().dump().c_str());
    QVERIFY(!app.isVisible("dashboard_go_to_pos"));
    QVERIFY(!app.isVisible("dashboard_filter_button"));
    const QDate today = e2eCompanyToday();
    QVERIFY(app.waitForText(QLocale(QLocale::English).toString(today, QStringLiteral("MMMM d, yyyy"))));
    const QList<Json> asked = _servers.backend->requestsTo("GET", kCashierStatsPath);
    QVERIFY(asked.size() > before);
    QCOMPARE(queryOf(asked.last()), QStringLiteral("date=") + today.toString(Qt::ISODate));
    QCOMPARE(app.quit(), 0);
  }

  void operatorAsksItsStatsOnce() {
    expireEarlierSession();
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("dashboard"));
    const qsizetype before = _servers.backend->requestsTo("GET", kOperatorStatsPath).size();
    const QByteArray failed = enterAs(app, "super admin");
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(app.wait("dashboard_card_mrr"), app.names().dump().c_str());
    QTest::qWait(400);
    const QList<Json> asked = _servers.backend->requestsTo("GET", kOperatorStatsPath);
    QCOMPARE(asked.size(), before + 1);
    QCOMPARE(queryOf(asked.last()), QString());
    QVERIFY(!app.isVisible("dashboard_filter_button"));
    QCOMPARE(app.quit(), 0);
  }

  // Every role's board on the desktop and the phone, in the light and the dark theme.
  void looksPerRole_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void looksPerRole() {
    QFETCH(bool, dark);
    const QString preferences = E2eServers::preferencesFile();
    QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), dark);
    for (const char* role : {"admin", "manager", "cashier", "inventory clerk", "super admin"}) {
      expireEarlierSession();
      RunningApp app(_servers.bundle->program(), E2eServers::socketName("dashboard-looks"));
      const QByteArray failed = enterAs(app, role);
      QVERIFY2(failed.isEmpty(), failed.constData());
      // The earlier session's expiry notice is closed before the photographs.
      if (app.isVisible("toastClose")) QVERIFY(app.click("toastClose"));
      QTRY_VERIFY_WITH_TIMEOUT(!app.hasText(QStringLiteral("Session expired. Please log in again.")), 10000);
      for (const auto& [width, height, size] : {std::tuple{1366, 768, "desktop"}, std::tuple{390, 844, "phone"}}) {
        QVERIFY2(app.resize(width, height), app.lastError());
        QVERIFY2(app.wait("dashboard_role_body"), app.names().dump().c_str());
        QTest::qWait(900);
        app.grab(E2eServers::shots() + QStringLiteral("/dashboard-look-%1-%2-%3.png")
                                           .arg(QString::fromLatin1(role).replace(QLatin1Char(' '), QLatin1Char('-')),
                                                QLatin1String(size), dark ? QStringLiteral("dark") : QStringLiteral("light")));
      }
      QCOMPARE(app.quit(), 0);
    }
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
  }

 private:
  static constexpr const char* kTodayOrdersPath = "/admin/dashboard/admin/today-orders";
  static constexpr const char* kCashierStatsPath = "/admin/dashboard/cashier/stats";
  static constexpr const char* kOperatorStatsPath = "/admin/dashboard/super-admin/stats";
  static constexpr const char* kStoreModulesPath = "/admin/stores/1/modules";

  static QString queryOf(const Json& request) { return QString::fromStdString(request.value("query", "")); }

  qsizetype statsLoads() { return _servers.backend->requestsTo("GET", kE2eAdminBoardPaths[0]).size(); }

  // Whether the last request of each of the six asked for `year` and `month` (the revenue months
  // for January of it); the queries seen are kept for the failure message.
  bool askedForPeriod(int year, int month) {
    _lastQueries.clear();
    bool all = true;
    for (const char* path : kE2eAdminBoardPaths) {
      const QList<Json> asked = _servers.backend->requestsTo("GET", path);
      const QString query = asked.isEmpty() ? QStringLiteral("(none)") : queryOf(asked.last());
      const int wantedMonth = QByteArray(path).endsWith("revenue-profit-months") ? 1 : month;
      all = all && query.startsWith(QStringLiteral("year=%1&month=%2&store_id=1").arg(year).arg(wantedMonth));
      _lastQueries += QLatin1String(path) + QLatin1Char(' ') + query + QLatin1Char('\n');
    }
    return all;
  }

  // The next start finds the session of an earlier run expired (the store's modules and every
  // role's statistics are refused), so that it signs in afresh; a first start asks none of them.
  void expireEarlierSession() {
    for (const char* path : {kStoreModulesPath, "/admin/dashboard/admin/stats", "/admin/dashboard/manager/stats",
                             kCashierStatsPath, "/admin/dashboard/inventory-clerk/stats", kOperatorStatsPath})
      _servers.backend->route("GET", path, 401, Json{{"message", "Unauthenticated."}});
  }

  // Connects to the started app and signs Ana in as `role` once the sign-in page shows; empty, or
  // what went wrong.
  QByteArray enterAs(RunningApp& app, const char* role) {
    if (!app.connectDriver()) return "no driver: " + app.output().toUtf8();
    for (int attempt = 0; attempt < 80; ++attempt) {
      if (app.isVisible("welcome_screen") || app.isVisible("login_email")) break;
      QTest::qWait(250);
    }
    routeDashboardSignIn(*_servers.backend, role);  // the modules and statistics answer again
    routeDashboard(*_servers.backend);
    if (app.isVisible("welcome_screen") && !app.click("welcome_get_started")) return "no get started";
    if (!app.wait("login_email")) return "no sign-in form: " + QByteArray::fromStdString(app.names().dump());
    if (!app.type("login_email", QStringLiteral("ana@example.com")) ||
        !app.type("login_password", QStringLiteral("secret-pass")) || !app.click("login_submit"))
      return "the sign-in form did not take the account";
    if (app.wait("quick_login_save_no", 4000)) app.click("quick_login_save_no");
    for (int attempt = 0; attempt < 20 && !app.wait("pos_shell", 500); ++attempt) {
      if (app.wait("store_selection_list", 2000)) app.clickItem("store_selection_list", "store_tile_1");
    }
    if (!app.wait("dashboard_screen")) return "no dashboard: " + QByteArray::fromStdString(app.names().dump());
    return {};
  }

  E2eServers _servers;
  QString _lastQueries;
};

TAVORO_TEST_MAIN(TstE2eDashboard)
#include "tst_e2e_dashboard.moc"
