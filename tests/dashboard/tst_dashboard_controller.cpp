// The dashboard controller against the fake server: the request set of each role's loader, the
// kitchen switch, a failing request keeping its own figures and its message while the others
// load, an older load that answers last being dropped, one figures signal per load, and the year
// options and month names.
#include "screens/admin/dashboard/dashboard_controller.h"

#include "app/helpers/app_clock.h"
#include "auth_test_env.h"
#include "locator.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(tavoro::Json)

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kDashboardBase = "/admin/dashboard";

// Every dashboard answer of the role loaders; figures that carry the asked month where the query
// has one, so that a test can tell which load an answer belongs to.
void routeDashboardLoaders(FakeRestServer& server) {
  const auto month = [](const RecordedRequest& request) {
    for (const auto& [key, value] : request.queryItems())
      if (key == QLatin1String("month")) return value.toInt();
    return 0;
  };
  server.on("GET", kDashboardBase + "/admin/stats").respond([month](const RecordedRequest& request) {
    return std::pair<int, Json>(200, Json{{"data", Json{{"today_sales", Json{{"total", month(request) * 100}}}}}});
  });
  server.on("GET", kDashboardBase + "/admin/top-products")
      .reply(200, Json{{"data", Json{{"products", Json::array({Json{{"name", "Rice"}, {"revenue", 50}}})}}}});
  server.on("GET", kDashboardBase + "/admin/pre-orders")
      .reply(200, Json{{"data", Json{{"pending_count", 2}, {"orders", Json::array()}}}});
  server.on("GET", kDashboardBase + "/admin/unpaid-orders")
      .reply(200, Json{{"data", Json{{"unpaid_count", 3}, {"orders", Json::array()}}}});
  server.on("GET", kDashboardBase + "/admin/sales-by-payment-method")
      .reply(200, Json{{"data", Json{{"total", 80}, {"payment_methods", Json::array()}}}});
  server.on("GET", kDashboardBase + "/admin/revenue-profit-months")
      .reply(200, Json{{"data", Json{{"year", 2025}, {"months", Json::array()}}}});
  server.on("GET", kDashboardBase + "/admin/monthly-sales")
      .reply(200, Json{{"data", Json{{"monthly_sales", Json::array({Json{{"month_name", "Jan"}, {"total", 10}}})}}}});
  server.on("GET", kDashboardBase + "/manager/stats")
      .reply(200, Json{{"data", Json{{"staff_on_duty", Json{{"count", 4}}}}}});
  server.on("GET", kDashboardBase + "/cashier/stats")
      .reply(200, Json{{"data", Json{{"pending_orders", Json{{"count", 1}}}}}});
  server.on("GET", kDashboardBase + "/cashier/sales-by-payment-method").reply(200, Json{{"data", Json{{"total", 5}}}});
  server.on("GET", kDashboardBase + "/inventory-clerk/stats")
      .reply(200, Json{{"data", Json{{"categories", Json{{"count", 9}}}}}});
  server.on("GET", kDashboardBase + "/super-admin/stats").reply(200, Json{{"data", Json{{"saas", Json{{"mrr", 7}}}}}});
}

// The paths asked, below the dashboard base, sorted (the set goes out together).
QStringList dashboardPathsAsked(const FakeRestServer& server) {
  QStringList paths;
  for (const RecordedRequest& request : server.requests())
    paths << QString::fromLatin1(request.path.mid(kDashboardBase.size()));
  std::sort(paths.begin(), paths.end());
  return paths;
}

User dashboardUserWithoutRole() {
  return User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"company_id", 3}});
}

User dashboardUserOfCompany(const Json& company) {
  return User::fromJson(Json{{"id", 17}, {"company_id", 3}, {"company", company},
                             {"role", Json{{"id", 1}, {"name", "admin"}}}});
}

QList<int> dashboardYears(int first, int last) {
  QList<int> years;
  for (int year = first; year <= last; ++year) years << year;
  return years;
}

}  // namespace

class TstDashboardController : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // 20:00 UTC on 28 February is 1 March 04:00 for the company (+08:00).
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 2, 28), QTime(20, 0), Qt::UTC));
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    _context = std::make_unique<QObject>();
    routeDashboardLoaders(*_server);
  }
  void cleanup() {
    _context.reset();
    _clock.reset();
    _env.reset();
    _server.reset();
    Toaster::clearHistory();
  }

  void signIn(const User& user, const QStringList& modules = {}) {
    _env->auth().login(QStringLiteral("token"), false, modules, {}, user);
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
  }

  // Starts with the company's year and month; the filter's month stays within 1 to 12.
  void startsOnTheCompanyMonth() {
    DashboardController controller;
    QCOMPARE(controller.selectedYear(), 2025);
    QCOMPARE(controller.selectedMonth(), 3);
    QVERIFY(!controller.isLoading());
    controller.setSelectedMonth(13);
    QCOMPARE(controller.selectedMonth(), 12);
  }

  void loaderSets_data() {
    QTest::addColumn<QString>("role");  // "-" for a user without a role
    QTest::addColumn<QStringList>("paths");
    const QStringList admin{"/admin/monthly-sales", "/admin/pre-orders", "/admin/revenue-profit-months",
                            "/admin/sales-by-payment-method", "/admin/stats", "/admin/top-products"};
    const QStringList manager{"/admin/monthly-sales", "/admin/pre-orders", "/admin/sales-by-payment-method",
                              "/admin/top-products", "/manager/stats"};
    QTest::newRow("admin") << "admin" << admin;
    QTest::newRow("production head") << "production head" << admin;
    QTest::newRow("no role") << "-" << admin;
    QTest::newRow("manager any case") << "MaNaGeR" << manager;
    QTest::newRow("cashier") << "cashier" << QStringList{"/cashier/sales-by-payment-method", "/cashier/stats"};
    QTest::newRow("inventory clerk") << "Inventory Clerk" << QStringList{"/inventory-clerk/stats"};
    QTest::newRow("super admin") << "SUPER ADMIN" << QStringList{"/super-admin/stats"};
  }
  // Each role's loader asks its set, once; the figures land and the flag ends false.
  void loaderSets() {
    QFETCH(QString, role);
    QFETCH(QStringList, paths);
    signIn(role == QLatin1String("-") ? dashboardUserWithoutRole() : userWith(role));
    auto lease = Locator::instance().lease(std::make_unique<DashboardController>());
    DashboardController& controller = Locator::instance().get<DashboardController>();
    QSignalSpy figures(&controller, &DashboardController::figuresChanged);
    QVERIFY(awaitTask(controller.load(_context.get())).finished);
    QCOMPARE(dashboardPathsAsked(*_server), paths);
    QVERIFY(!controller.isLoading());
    QCOMPARE(figures.count(), 1);
    QCOMPARE(controller.showMonthFilter(), role == QLatin1String("admin") || role == QLatin1String("MaNaGeR"));
    if (paths.contains("/admin/stats")) {
      QCOMPARE(controller.adminStats()->todaySales.total, 300.0);
      QCOMPARE(controller.topProducts().size(), size_t(1));
      QCOMPARE(controller.revenueProfitMonths()->year, qint64(2025));
      QVERIFY(!controller.managerStats().has_value());
    }
    if (paths.contains("/manager/stats")) {
      QCOMPARE(controller.managerStats()->staffOnDuty.count, qint64(4));
      QCOMPARE(controller.monthlySales().size(), size_t(1));
      QVERIFY(!controller.adminStats().has_value());
      QVERIFY(!controller.revenueProfitMonths().has_value());
    }
    if (paths.contains("/cashier/stats")) {
      QCOMPARE(controller.cashierStats()->pendingOrders.count, qint64(1));
      QCOMPARE(controller.cashierPaymentMethods()->total, 5.0);
    }
    if (paths.contains("/inventory-clerk/stats")) QCOMPARE(controller.inventoryClerkStats()->categories.count, qint64(9));
    if (paths.contains("/super-admin/stats")) QCOMPARE(controller.superAdminStats()->saas.mrr, 7.0);
    // The month asked is the selected one; the revenue months always January.
    for (const RecordedRequest& request : _server->requests()) {
      if (request.path.endsWith("/revenue-profit-months")) QCOMPARE(request.query, QByteArray("year=2025&month=1&store_id=5"));
      else if (request.path.startsWith(kDashboardBase + "/admin/")) QVERIFY(request.query.startsWith("year=2025&month=3&store_id=5"));
    }
  }

  // The six requests of the administrator's set are all out before the first answer comes back.
  void setGoesOutTogether() {
    signIn(userWith(QStringLiteral("admin")), {QStringLiteral("pos")});
    for (const char* path : {"/admin/stats", "/admin/top-products", "/admin/unpaid-orders",
                             "/admin/sales-by-payment-method", "/admin/revenue-profit-months", "/admin/monthly-sales"})
      _server->on("GET", kDashboardBase + path).delay(std::chrono::milliseconds(1500));
    DashboardController controller;
    auto running = controller.load(_context.get());
    QVERIFY(controller.isLoading());
    QVERIFY(_server->waitForRequests(6, std::chrono::milliseconds(1300)));
    QVERIFY(controller.isLoading());
    QVERIFY(awaitTask(std::move(running)).finished);
    QVERIFY(!controller.isLoading());
    QVERIFY(controller.unpaidOrders().has_value());
    QVERIFY(!controller.preOrders().has_value());
  }

  // A kitchen store gets pre-orders and no unpaid orders; once its counter completes zero-stock
  // orders itself, the next load gets unpaid orders and clears the pre-orders.
  void kitchenSwitch() {
    signIn(userWith(QStringLiteral("admin")), {QStringLiteral("pos"), QStringLiteral("kitchen")});
    DashboardController controller;
    QVERIFY(controller.showKitchenOrders());
    QVERIFY(awaitTask(controller.load(_context.get())).finished);
    QCOMPARE(controller.preOrders()->pendingCount, qint64(2));
    QVERIFY(!controller.unpaidOrders().has_value());

    _env->auth().setAutoCompleteZeroStockOrder(true);
    QVERIFY(!controller.showKitchenOrders());
    _server->clearRequests();
    QVERIFY(awaitTask(controller.load(_context.get())).finished);
    QCOMPARE(_server->hits("GET", kDashboardBase + "/admin/pre-orders"), 0);
    QCOMPARE(controller.unpaidOrders()->unpaidCount, qint64(3));
    QVERIFY(!controller.preOrders().has_value());
  }

  // One failing request of the admin set while the others answer late: the answers that came are
  // stored and announced once, the failed one's figures stay as the earlier load left them, its
  // message is the load's error (the one toast is the request's) until a load succeeds.
  void failingRequestKeepsItsFiguresAndTheRestLoad() {
    signIn(userWith(QStringLiteral("admin")));
    DashboardController controller;
    QVERIFY(awaitTask(controller.load(_context.get())).finished);
    QCOMPARE(controller.adminStats()->todaySales.total, 300.0);
    QVERIFY(!controller.loadError());

    for (const char* path : {"/admin/stats", "/admin/pre-orders", "/admin/sales-by-payment-method",
                             "/admin/revenue-profit-months", "/admin/monthly-sales"})
      _server->on("GET", kDashboardBase + path).delay(std::chrono::milliseconds(150));
    _server->on("GET", kDashboardBase + "/admin/top-products").reply(500, Json{{"message", "Top products are down"}});
    controller.setSelectedMonth(4);
    QSignalSpy figures(&controller, &DashboardController::figuresChanged);
    QSignalSpy stats(&controller, &DashboardController::adminStatsChanged);
    QSignalSpy top(&controller, &DashboardController::topProductsChanged);
    QVERIFY(awaitTask(controller.load(_context.get())).finished);
    QCOMPARE(figures.count(), 1);
    QCOMPARE(stats.count(), 1);
    QCOMPARE(top.count(), 0);
    QCOMPARE(controller.adminStats()->todaySales.total, 400.0);
    QCOMPARE(controller.topProducts().size(), size_t(1));
    QVERIFY(controller.preOrders().has_value());
    QCOMPARE(controller.loadError(), std::optional<QString>(QStringLiteral("Top products are down")));
    QVERIFY(!controller.isLoading());
    QStringList toasts;
    for (const Toaster::Toast& toast : Toaster::history()) toasts << toast.message;
    QCOMPARE(toasts, QStringList{QStringLiteral("Top products are down")});

    _server->on("GET", kDashboardBase + "/admin/top-products")
        .reply(200, Json{{"data", Json{{"products", Json::array()}}}});
    QVERIFY(awaitTask(controller.load(_context.get())).finished);
    QVERIFY(!controller.loadError());
    QVERIFY(controller.topProducts().empty());
  }

  // A slow older load that answers after a newer one is dropped; the newer one alone clears the
  // flag. Then the other way round: the newer load answers last and its figures stay.
  void staleLoadIsDropped() {
    signIn(userWith(QStringLiteral("cashier")));
    DashboardController controller;
    _server->on("GET", kDashboardBase + "/cashier/stats")
        .reply(200, Json{{"data", Json{{"pending_orders", Json{{"count", 1}}}}}})
        .delay(std::chrono::milliseconds(400));
    _server->on("GET", kDashboardBase + "/cashier/sales-by-payment-method").delay(std::chrono::milliseconds(400));
    QSignalSpy figures(&controller, &DashboardController::figuresChanged);
    auto older = controller.load(_context.get());
    QVERIFY(_server->waitForRequests(2));
    _server->on("GET", kDashboardBase + "/cashier/stats")
        .reply(200, Json{{"data", Json{{"pending_orders", Json{{"count", 2}}}}}})
        .delay(std::chrono::milliseconds(0));
    _server->on("GET", kDashboardBase + "/cashier/sales-by-payment-method").delay(std::chrono::milliseconds(0));
    QVERIFY(awaitTask(controller.load(_context.get())).finished);
    QVERIFY(!controller.isLoading());
    QCOMPARE(controller.cashierStats()->pendingOrders.count, qint64(2));
    QVERIFY(awaitTask(std::move(older)).finished);
    QCOMPARE(controller.cashierStats()->pendingOrders.count, qint64(2));
    QCOMPARE(figures.count(), 1);
    QVERIFY(!controller.isLoading());
  }

  // A load whose controller goes away mid-flight ends without touching it.
  void controllerGoneMidLoad() {
    signIn(userWith(QStringLiteral("admin")));
    auto controller = std::make_unique<DashboardController>();
    _server->on("GET", kDashboardBase + "/admin/stats").delay(std::chrono::milliseconds(150));
    auto running = controller->load(_context.get());
    controller.reset();
    QVERIFY(awaitTask(std::move(running)).finished);
  }

  // From the company's creation year (in company time) to the current one; five years without a
  // date; a future creation gives the current year alone.
  void yearOptions_data() {
    QTest::addColumn<Json>("company");
    QTest::addColumn<QList<int>>("years");
    QTest::newRow("this year") << Json{{"id", 3}, {"created_at", "2025-01-10T08:00:00Z"}} << QList<int>{2025};
    QTest::newRow("five years ago") << Json{{"id", 3}, {"created_at", "2020-06-01T00:00:00Z"}}
                                    << dashboardYears(2020, 2025);
    // 31 December 2019 at 20:00 UTC is already 2020 for the company.
    QTest::newRow("company new year") << Json{{"id", 3}, {"created_at", "2019-12-31T20:00:00Z"}}
                                      << dashboardYears(2020, 2025);
    QTest::newRow("without a date") << Json{{"id", 3}} << dashboardYears(2021, 2025);
    QTest::newRow("in the future") << Json{{"id", 3}, {"created_at", "2027-02-01T00:00:00Z"}} << QList<int>{2025};
  }
  void yearOptions() {
    QFETCH(Json, company);
    QFETCH(QList<int>, years);
    signIn(dashboardUserOfCompany(company));
    QCOMPARE(dashboardYearOptions(), years);
  }
  void yearOptionsWithoutUser() { QCOMPARE(dashboardYearOptions(), dashboardYears(2021, 2025)); }

  void monthLabels() {
    QCOMPARE(dashboardMonthLabel(1), QStringLiteral("January"));
    QCOMPARE(dashboardMonthLabel(12), QStringLiteral("December"));
    QCOMPARE(dashboardMonthLabel(13), QString());
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<QObject> _context;
};

TAVORO_TEST_MAIN(TstDashboardController)
#include "tst_dashboard_controller.moc"
