// The dashboard's cards and short lists in the real bundle, on the "dashboard_panels" demo page at
// 1366 × 768: a tap on the tappable stat card reports it and one on the inert card does nothing;
// the order row without an id stays put, the one with an id opens that order's page through the
// app's router (the order page, which reads that order and shows its reference). The drill-down panels open
// from the page's buttons: at 1366 × 768 as side panels with their GETs, the week's day row opening
// that day's orders over the week; at 390 × 844 as a sheet that a drag down closes. The low-stock
// panel asks its next page once scrolled to the end; a month of the year opens that month's profit;
// an unpaid order closes its panel and opens the order's page.
#include "e2e_dashboard_replies.h"
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::e2e;

class TstE2eDashboardPanels : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    routeStoreFiveSignIn(*_servers.backend, Json::array({"pos", "orders", "products"}));
    routeDashboard(*_servers.backend);
  }

  void cardsReportTapsAndAnOrderRowOpensItsPage() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("dashboard_panels"));
    const QByteArray failed = openDemoPage(app, 1366, 768, "demo_order_with_id");
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY(app.hasText(QStringLiteral("Store Overview")));
    QVERIFY(app.hasText(QStringLiteral("Unpaid Orders")));
    QVERIFY(app.hasText(QStringLiteral("Payment Methods")));
    QVERIFY(app.hasText(QStringLiteral("Top Products")));
    app.grab(E2eServers::shots() + QStringLiteral("/dashboard-panels-1.png"));

    QCOMPARE(app.text("demo_status"), QStringLiteral("none"));
    QVERIFY(app.click("demo_stat_inert"));
    QTest::qWait(50);
    QCOMPARE(app.text("demo_status"), QStringLiteral("none"));
    QVERIFY(app.click("demo_stat_tappable"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("demo_status"), QStringLiteral("Today's Sales"), 5000);

    // Without an id the row is inert: the demo page stays over the shell (a move of the router
    // would close it) and no order page opens beneath it.
    const auto orderPageShown = [&app] {
      return app.isVisible("order_details_screen") && app.location().startsWith(QStringLiteral("/pos/orders/"));
    };
    QVERIFY(app.click("demo_order_without_id"));
    QTest::qWait(300);
    QVERIFY(app.isVisible("dashboard_panels_demo"));
    QVERIFY(!orderPageShown());

    QVERIFY(app.click("demo_order_with_id"));
    QTRY_VERIFY_WITH_TIMEOUT(orderPageShown(), 10000);
    QCOMPARE(app.location(), QStringLiteral("/pos/orders/1042?reference=ORD-1042"));
    QVERIFY(openedOrder(app, "/admin/5/orders/1042", "ORD-1042"));
    QVERIFY(!app.isVisible("dashboard_panels_demo"));
    app.grab(E2eServers::shots() + QStringLiteral("/dashboard-panels-2-order.png"));
    QCOMPARE(app.quit(), 0);
  }

  void panelsOpenAsSidePanelsAndADayOpensItsOrders() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("dashboard_panels"));
    const QByteArray failed = openDemoPage(app, 1366, 768, "demo_open_today_orders");
    QVERIFY2(failed.isEmpty(), failed.constData());
    const qsizetype todayBefore = _servers.backend->requestsTo("GET", kDashboardTodayOrdersPath).size();
    const qsizetype weekBefore = _servers.backend->requestsTo("GET", kDashboardWeekSalesPath).size();

    QVERIFY(app.click("demo_open_today_orders"));
    QVERIFY2(app.wait("today_orders_list"), app.names().dump().c_str());
    QList<Json> today = _servers.backend->requestsTo("GET", kDashboardTodayOrdersPath);
    QCOMPARE(today.size(), todayBefore + 1);
    QCOMPARE(QString::fromStdString(today.first()["query"].get<std::string>()), QStringLiteral("store_id=5&limit=100"));
    app.grab(E2eServers::shots() + QStringLiteral("/dashboard-panels-3-today.png"));
    QVERIFY(app.click("app_right_sidebar_close"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("today_orders_list"), 5000);

    QVERIFY(app.click("demo_open_week_sales"));
    QVERIFY2(app.wait("week_sales_list"), app.names().dump().c_str());
    QCOMPARE(_servers.backend->requestsTo("GET", kDashboardWeekSalesPath).size(), weekBefore + 1);
    // The third day of the fixture's week, 10 March 2025, a Monday with orders.
    QVERIFY2(app.clickItem("week_sales_list", "week_sales_row_2"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_servers.backend->requestsTo("GET", kDashboardTodayOrdersPath).size(), todayBefore + 2, 5000);
    today = _servers.backend->requestsTo("GET", kDashboardTodayOrdersPath);
    QCOMPARE(QString::fromStdString(today.last()["query"].get<std::string>()),
             QStringLiteral("store_id=5&limit=100&date=2025-03-10"));
    QVERIFY2(app.wait("today_orders_list"), app.names().dump().c_str());
    QVERIFY(app.isVisible("week_sales_list"));
    QTest::qWait(400);  // the stacked panel slides in
    app.grab(E2eServers::shots() + QStringLiteral("/dashboard-panels-4-day.png"));
    QCOMPARE(app.quit(), 0);
  }

  void stockPagesOnAndAMonthOpensItsProfit() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("dashboard_panels"));
    const QByteArray failed = openDemoPage(app, 1366, 768, "demo_open_low_stock");
    QVERIFY2(failed.isEmpty(), failed.constData());
    const auto queries = [this](const char* path) {
      QStringList asked;
      for (const Json& request : _servers.backend->requestsTo("GET", path))
        asked << QString::fromStdString(request["query"].get<std::string>());
      return asked;
    };
    const QStringList stockBefore = queries(kDashboardLowStockPath);

    // 100 of the fixture's 250 variants, then the second page once at the end.
    QVERIFY(app.click("demo_open_low_stock"));
    QVERIFY2(app.wait("low_stock_list"), app.names().dump().c_str());
    QCOMPARE(queries(kDashboardLowStockPath).mid(stockBefore.size()),
             QStringList{QStringLiteral("store_id=5&limit=100&page=1")});
    const Json scrolled = app.scrollToEnd("low_stock_list");
    QVERIFY2(scrolled.value("ok", false), scrolled.dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(queries(kDashboardLowStockPath).size(), stockBefore.size() + 2, 5000);
    QTest::qWait(300);
    QCOMPARE(queries(kDashboardLowStockPath).mid(stockBefore.size()),
             (QStringList{QStringLiteral("store_id=5&limit=100&page=1"), QStringLiteral("store_id=5&limit=100&page=2")}));
    app.grab(E2eServers::shots() + QStringLiteral("/dashboard-panels-6-low-stock.png"));
    QVERIFY(app.click("app_right_sidebar_close"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("low_stock_list"), 5000);

    // March of the fixture's 2025 opens March's statement over the year.
    const qsizetype profitBefore = queries(kDashboardMonthProfitPath).size();
    QVERIFY(app.click("demo_open_overall_sales"));
    QVERIFY2(app.wait("overall_sales_list"), app.names().dump().c_str());
    QVERIFY2(app.clickItem("overall_sales_list", "overall_sales_row_2"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(queries(kDashboardMonthProfitPath).size(), profitBefore + 1, 5000);
    QCOMPARE(queries(kDashboardMonthProfitPath).last(), QStringLiteral("year=2025&month=3&store_id=5"));
    QVERIFY2(app.wait("month_profit_statement"), app.names().dump().c_str());
    QCOMPARE(app.text("month_profit_heading"), QStringLiteral("March 2025"));
    QVERIFY(app.isVisible("overall_sales_list"));
    QTest::qWait(400);  // the stacked panel slides in
    app.grab(E2eServers::shots() + QStringLiteral("/dashboard-panels-7-month-profit.png"));
    QCOMPARE(app.quit(), 0);
  }

  void unpaidOrderClosesItsPanelAndOpensTheOrder() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("dashboard_panels"));
    const QByteArray failed = openDemoPage(app, 1366, 768, "demo_open_unpaid_orders");
    QVERIFY2(failed.isEmpty(), failed.constData());

    QVERIFY(app.click("demo_open_unpaid_orders"));
    QVERIFY2(app.wait("unpaid_orders_list"), app.names().dump().c_str());
    QCOMPARE(QString::fromStdString(
                 _servers.backend->requestsTo("GET", kDashboardUnpaidOrdersPath).last()["query"].get<std::string>()),
             QStringLiteral("store_id=5&limit=100"));
    QVERIFY2(app.clickItem("unpaid_orders_list", "unpaid_orders_row_0"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(app.isVisible("order_details_screen"), 10000);
    QCOMPARE(app.location(), QStringLiteral("/pos/orders/5000?reference=ORD-2025-1000"));
    QVERIFY(openedOrder(app, "/admin/5/orders/5000", "ORD-2025-1000"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("unpaid_orders_list"), 5000);
    app.grab(E2eServers::shots() + QStringLiteral("/dashboard-panels-8-unpaid-order.png"));
    QCOMPARE(app.quit(), 0);
  }

  void panelOpensAsASheetThatADragDownCloses() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("dashboard_panels"));
    const QByteArray failed = openDemoPage(app, 390, 844, "demo_open_today_orders");
    QVERIFY2(failed.isEmpty(), failed.constData());

    QVERIFY(app.click("demo_open_today_orders"));
    QVERIFY2(app.wait("today_orders_list"), app.names().dump().c_str());
    QVERIFY(app.isVisible("dashboard_panel_sheet"));
    QCOMPARE(app.text("dashboard_panel_title"), QStringLiteral("Today's Sales"));
    app.grab(E2eServers::shots() + QStringLiteral("/dashboard-panels-5-sheet.png"));
    QVERIFY2(app.drag("today_orders_list", 0, 400), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("dashboard_panel_sheet"), 5000);
    QVERIFY(app.isVisible("demo_open_today_orders"));
    QCOMPARE(app.quit(), 0);
  }

 private:
  // Signs in, sizes the window and opens the demo page until `shown` is there: empty, or what
  // went wrong.
  static QByteArray openDemoPage(RunningApp& app, int width, int height, const char* shown) {
    if (!app.connectDriver()) return "no driver: " + app.output().toUtf8();
    if (!signInToShell(app)) return "not signed in: " + QByteArray::fromStdString(app.names().dump());
    if (!app.resize(width, height) || !app.openDemo("dashboard_panels")) return "no demo page: " + app.lastError();
    if (!app.wait(shown)) return QByteArray(shown) + " not shown: " + QByteArray::fromStdString(app.names().dump());
    return {};
  }

  // The order page has read that order (the backend knows none, so its title stays the route's
  // reference).
  bool openedOrder(RunningApp& app, const char* path, const char* reference) {
    for (int attempt = 0; attempt < 50 && _servers.backend->requestsTo("GET", path).isEmpty(); ++attempt) QTest::qWait(100);
    return !_servers.backend->requestsTo("GET", path).isEmpty() &&
           app.textWithin("order_details_title", "app_bar_title_text") == QLatin1String(reference);
  }

  static constexpr const char* kDashboardTodayOrdersPath = "/admin/dashboard/admin/today-orders";
  static constexpr const char* kDashboardWeekSalesPath = "/admin/dashboard/admin/week-sales";
  static constexpr const char* kDashboardLowStockPath = "/admin/dashboard/admin/low-stock";
  static constexpr const char* kDashboardMonthProfitPath = "/admin/dashboard/admin/month-profit";
  static constexpr const char* kDashboardUnpaidOrdersPath = "/admin/dashboard/admin/unpaid-orders-list";
  E2eServers _servers;
};

TAVORO_TEST_MAIN(TstE2eDashboardPanels)
#include "tst_e2e_dashboard_panels.moc"
