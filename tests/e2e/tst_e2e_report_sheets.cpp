// The reports' drill-down sheets in the real bundle, on the "report_sheets" demo page, signed in
// to store 1, prints captured (TAVORO_PRINTING_CAPTURE). At 1366 × 768 the items sheet opens in
// the side panel for This Month and asks page 1 of 30; "Print list" with a second page still to
// come asks the whole list once (limit = the total) and hands one "dialog" job named "Items Sold
// — This Month" to the print service; scrolled to its end, the list asks page 2. At 390 × 844 the
// fast movers open in the full-height sheet. Screenshots.
#include "e2e_reports_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eSheetItemsPath = "/admin/1/reports/sales-summary/top-products";
constexpr const char* kE2eSheetFastPath = "/admin/1/reports/inventory-report/top-fast-moving";

// 30 rows of a list of 45 on two pages (the same rows answer either page). The builders' figures
// fall by row; past their first rows they would turn negative, so those read as their size.
Json e2eSheetPage(Json page) {
  for (Json& row : page["data"])
    for (auto field = row.begin(); field != row.end(); ++field)
      if (field->is_number() && field->get<double>() < 0) *field = -field->get<double>();
  page["total"] = 45;
  page["page"] = 1;
  page["limit"] = 30;
  page["total_pages"] = 2;
  return envelope(page);
}

}  // namespace

class TstE2eReportSheets : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    _backend->route("GET", kE2eSheetItemsPath, 200, e2eSheetPage(reportsItemsSold(30)));
    _backend->route("GET", kE2eSheetFastPath, 200, e2eSheetPage(reportsFastMoving(30)));
    QVERIFY(_capture.isValid());
    qputenv("TAVORO_PRINTING_CAPTURE", _capture.path().toUtf8());
  }

  void sheetsPageAndPrint() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("report-sheets"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.openDemo("report_sheets"), app.lastError());
    QVERIFY2(app.wait("demo_open_items_sold"), app.names().dump().c_str());

    // Page 1 of 30 for This Month.
    QVERIFY(app.click("demo_open_items_sold"));
    QVERIFY2(app.wait("items_sold_list"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(queries(kE2eSheetItemsPath).size(), 1, 10000);
    QVERIFY2(queries(kE2eSheetItemsPath).first().endsWith(QStringLiteral("&page=1&limit=30")),
             qPrintable(queries(kE2eSheetItemsPath).first()));
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("items_sold_list", 0).isEmpty(), 5000);
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/report-sheets-1-items.png"));

    // "Print list" with page 2 to come: the whole list once, then the print dialog's job.
    QVERIFY(app.click("items_sold_print"));
    QTRY_COMPARE_WITH_TIMEOUT(queries(kE2eSheetItemsPath).size(), 2, 5000);
    QVERIFY2(queries(kE2eSheetItemsPath).last().contains(QStringLiteral("limit=45")),
             qPrintable(queries(kE2eSheetItemsPath).last()));
    QTRY_COMPARE_WITH_TIMEOUT(e2eCapturedJobs(_capture.path()).size(), 1, 10000);
    const Json job = e2eCapturedJobs(_capture.path()).first();
    QCOMPARE(job.value("jobName", std::string()), std::string("Items Sold — This Month"));
    QCOMPARE(job.value("op", std::string()), std::string("dialog"));

    // Scrolled to its end, the list asks page 2.
    const Json scrolled = app.scrollToEnd("items_sold_list");
    QVERIFY2(scrolled.value("ok", false), scrolled.dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(queries(kE2eSheetItemsPath).size(), 3, 5000);
    QVERIFY2(queries(kE2eSheetItemsPath).last().endsWith(QStringLiteral("&page=2&limit=30")),
             qPrintable(queries(kE2eSheetItemsPath).last()));
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("items_sold_list"), 5000);

    // A phone: the fast movers in the full-height sheet.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("demo_open_fast_moving"), app.names().dump().c_str());
    QVERIFY(app.click("demo_open_fast_moving"));
    QVERIFY2(app.wait("fast_moving_list"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("fast_moving_list", 0).isEmpty(), 5000);
    QTest::qWait(800);
    app.grab(E2eServers::shots() + QStringLiteral("/report-sheets-2-fast-phone.png"));
    QCOMPARE(app.quit(), 0);
  }

 private:
  QStringList queries(const char* path) {
    QStringList asked;
    for (const Json& request : _backend->requestsTo("GET", path))
      asked << QString::fromStdString(request["query"].get<std::string>());
    return asked;
  }

  E2eServers _servers;
  FakeBackend* _backend = nullptr;
  QTemporaryDir _capture;
};

TAVORO_TEST_MAIN(TstE2eReportSheets)
#include "tst_e2e_report_sheets.moc"
