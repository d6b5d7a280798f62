// The reports page in the real bundle, signed in as an administrator of store 5 with the
// "reports" module. At 1366 × 768: the sidebar entry loads the sales summary (six requests, the
// daily sales of This Month by week); hovering the trend chart moves its bubble, off it the peak's
// comes back; "View all" on Items Sold asks the sheet's first page; "Inventory" asks its four
// requests; "All Time" in the period picker there asks only the two period sections, whose cards
// turn to spinners meanwhile; the "Financial" tab, a load that fails before any figures (the
// error view, "Retry" brings the figures). At 390 × 844 the calendar button opens the period
// sheet, and a pull down the tab loads it once more. Screenshots of the tabs and the loading and
// error states.
#include "e2e_dashboard_replies.h"
#include "e2e_reports_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QLocale>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eReportsBase = "/admin/5/reports";

QString e2eReportsPath(const char* section) { return QString::fromLatin1(kE2eReportsBase) + QLatin1String(section); }

// The sales trend's first peak as its bubble reads it: the label, then the total in pesos.
QString e2eReportsPeakText() {
  const Json sales = reportsDailySales()["sales"];
  Json peak = sales.front();
  for (const Json& point : sales)
    if (point["total"].get<double>() > peak["total"].get<double>()) peak = point;
  return QString::fromStdString(peak["label"].get<std::string>()) + QStringLiteral("\n\u20B1 ") +
         QLocale(QLocale::English).toString(peak["total"].get<double>(), 'f', 2);
}

}  // namespace

class TstE2eReports : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, kModules);
    routeDashboard(*_backend);
    routeReports(*_backend, "5");
    // The first figures come late: the skeleton shows meanwhile.
    _backend->route("GET", e2eReportsPath("/sales-summary/stats").toUtf8().constData(), 200,
                    envelope(reportsSalesSummaryStats()), 1500);
  }

  void reportsRoad() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("reports"));
    const QByteArray failed = signInAfreshToStoreFive(app, *_backend, "admin", kModules);
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The sidebar's entry: the sales summary's six requests, This Month's sales by week.
    QVERIFY2(app.wait("sidebar_item:/pos/reports"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/reports"));
    QVERIFY2(app.wait("reports_screen"), app.names().dump().c_str());
    QVERIFY2(app.wait("reports_sales_tab_skeleton"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/reports-0-loading.png"));
    QTRY_COMPARE_WITH_TIMEOUT(sectionRequests("/sales-summary/"), 6, 10000);
    const QStringList daily = queries("/sales-summary/daily-sales");
    QCOMPARE(daily.size(), 1);
    QVERIFY2(daily.first().endsWith(QStringLiteral("&granularity=weekly")), qPrintable(daily.first()));
    QVERIFY2(app.wait("reports_sales_overview"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("Total Sales")));
    QCOMPARE(app.text("active_filter_chip_0"), QStringLiteral("Period: This Month"));
    _backend->route("GET", e2eReportsPath("/sales-summary/stats").toUtf8().constData(), 200,
                    envelope(reportsSalesSummaryStats()));
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/reports-1-sales.png"));

    // The trend's bubble: the peak's at rest, the hovered point's over the plot, the peak's again
    // once the pointer leaves.
    const QString peak = e2eReportsPeakText();
    QTRY_COMPARE_WITH_TIMEOUT(app.description("reports_sales_trend_chart"), peak, 5000);
    QVERIFY2(app.hover("reports_sales_trend_chart", 90, 120), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(app.description("reports_sales_trend_chart") != peak, 5000);
    QVERIFY2(app.description("reports_sales_trend_chart").startsWith(QStringLiteral("Mar ")),
             qPrintable(app.description("reports_sales_trend_chart")));
    QVERIFY2(app.hover("reports_title", 2, 2), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(app.description("reports_sales_trend_chart"), peak, 5000);

    // "View all" on Items Sold: the sheet's first page of the period.
    QVERIFY(app.click("reports_items_sold_view_all"));
    QVERIFY2(app.wait("items_sold_list"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(queries("/sales-summary/top-products").size(), 2, 5000);
    QVERIFY2(queries("/sales-summary/top-products").last().endsWith(QStringLiteral("&page=1&limit=30")),
             qPrintable(queries("/sales-summary/top-products").last()));
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("items_sold_list"), 5000);

    // "Inventory": its four requests.
    QVERIFY(app.clickWithin("reports_tab_bar", "tab_1"));
    QTRY_COMPARE_WITH_TIMEOUT(sectionRequests("/inventory-report/"), 4, 10000);
    QVERIFY2(app.wait("reports_inventory_overview"), app.names().dump().c_str());
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/reports-2-inventory.png"));

    // "All Time": only the two period sections, their cards spinning until they answer.
    const QString movement = e2eReportsPath("/inventory-report/stock-in-vs-out");
    const QString fastMoving = e2eReportsPath("/inventory-report/top-fast-moving");
    _backend->route("GET", movement.toUtf8().constData(), 200, envelope(reportsStockInVsOut()), 1500);
    _backend->route("GET", fastMoving.toUtf8().constData(), 200, envelope(reportsFastMoving()), 1500);
    QVERIFY(app.click("reports_period_picker"));
    QVERIFY2(app.wait("date_range_panel"), app.names().dump().c_str());
    QVERIFY(app.click(QStringLiteral("date_range_preset_%1").arg(int(7)).toUtf8().constData()));
    if (app.isVisible("date_range_apply")) QVERIFY(app.click("date_range_apply"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("active_filter_chip_0"), QStringLiteral("Period: All Time"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(app.isVisible("reports_period_spinner"), 5000);
    QVERIFY(app.isVisible("reports_inventory_overview"));
    app.grab(E2eServers::shots() + QStringLiteral("/reports-3-inventory-period-loading.png"));
    QTRY_COMPARE_WITH_TIMEOUT(sectionRequests("/inventory-report/"), 6, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("reports_period_spinner"), 5000);
    QTest::qWait(1000);
    QCOMPARE(sectionRequests("/inventory-report/"), 6);
    QCOMPARE(queries("/inventory-report/stats").size(), 1);
    QCOMPARE(queries("/inventory-report/inventory-by-category").size(), 1);
    _backend->route("GET", movement.toUtf8().constData(), 200, envelope(reportsStockInVsOut()));
    _backend->route("GET", fastMoving.toUtf8().constData(), 200, envelope(reportsFastMoving()));

    // "Financial", its first load failing: the error view; "Retry" brings the figures.
    const QString financialStats = e2eReportsPath("/financial-report/stats");
    _backend->route("GET", financialStats.toUtf8().constData(), 500, Json{{"message", "Report service down"}});
    QVERIFY(app.clickWithin("reports_tab_bar", "tab_2"));
    QVERIFY2(app.wait("reports_financial_tab_error"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("Failed to load financial report")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/reports-4-financial-error.png"));
    if (app.isVisible("toastClose")) app.click("toastClose");
    _backend->route("GET", financialStats.toUtf8().constData(), 200, envelope(reportsFinancialStats()));
    QVERIFY(app.clickWithin("reports_financial_tab_error", "details_retry"));
    QVERIFY2(app.wait("reports_financial_overview"), app.names().dump().c_str());
    QCOMPARE(queries("/financial-report/stats").size(), 2);
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/reports-5-financial.png"));

    // A phone: the calendar button opens the period sheet; a pull down the tab loads it again.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("reports_period_button"), app.names().dump().c_str());
    QVERIFY(!app.isVisible("reports_period_picker"));
    QVERIFY(app.click("reports_period_button"));
    QVERIFY2(app.wait("date_range_panel"), app.names().dump().c_str());
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/reports-6-phone-period-sheet.png"));
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("date_range_panel"), 5000);
    const int before = sectionRequests("/financial-report/");
    QVERIFY(app.drag("reports_financial_tab_scroll", 0, 180));
    QTRY_COMPARE_WITH_TIMEOUT(sectionRequests("/financial-report/"), before + 4, 5000);
    QTest::qWait(800);
    app.grab(E2eServers::shots() + QStringLiteral("/reports-7-phone-financial.png"));

    QCOMPARE(app.quit(), 0);
  }

 private:
  // The queries asked of one section ("/sales-summary/daily-sales").
  QStringList queries(const char* section) {
    QStringList asked;
    for (const Json& request : _backend->requestsTo("GET", e2eReportsPath(section).toUtf8().constData()))
      asked << QString::fromStdString(request["query"].get<std::string>());
    return asked;
  }
  // Every request under a tab's part of the path ("/inventory-report/").
  int sectionRequests(const char* part) {
    const std::string prefix = kE2eReportsBase + std::string(part);
    int count = 0;
    for (const Json& request : _backend->requests())
      if (request.value("method", std::string()) == "GET" &&
          request.value("path", std::string()).rfind(prefix, 0) == 0)
        ++count;
    return count;
  }

  inline static const Json kModules = Json::array({"pos", "orders", "products", "inventory", "reports"});
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eReports)
#include "tst_e2e_reports.moc"
