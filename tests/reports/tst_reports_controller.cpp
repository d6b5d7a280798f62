// The reports controller against the fake server: the first load's six requests, tab switches and
// re-selection, the period rules (equal periods, the inventory tab's two period requests), the
// store reset, a failed load keeping the figures, and an older slower load (or one whose store
// was replaced) being dropped. The
// clock stands at 28 February 2025 20:00 UTC: March for the company (+08:00), while the machine
// (TZ five hours behind UTC) is still on 28 February.
#include "screens/admin/reports/reports_controller.h"

#include "app/helpers/app_clock.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <chrono>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace reports_controller_test {

const QByteArray kReportsStore5 = "/admin/5/reports";

const char* const kSalesPaths[] = {"/sales-summary/stats", "/sales-summary/daily-sales",
                                   "/sales-summary/payment-method-breakdown", "/sales-summary/discount-summary",
                                   "/sales-summary/top-products", "/sales-summary/sold-by-category"};

// The asked "start_date", or "" without one.
std::string reportsStartAsked(const RecordedRequest& request) {
  for (const auto& [key, value] : request.queryItems())
    if (key == QLatin1String("start_date")) return value.toStdString();
  return {};
}

// A figure telling which period an answer is for: month * 100 + day of the start, 0 without one.
int reportsStartMarker(const RecordedRequest& request) {
  const QDate start = QDate::fromString(QString::fromStdString(reportsStartAsked(request)), Qt::ISODate);
  return start.isValid() ? start.month() * 100 + start.day() : 0;
}

using ReportsHandler = std::function<Json(const RecordedRequest&)>;

// Every report route of `base`; the stats and the period lists carry the asked start.
void routeReportsFor(FakeRestServer& server, const QByteArray& base) {
  const auto route = [&server, &base](const char* path, ReportsHandler data) {
    server.on("GET", base + path).respond([data](const RecordedRequest& request) {
      return std::pair<int, Json>(200, Json{{"data", data(request)}});
    });
  };
  route("/sales-summary/stats", [](const RecordedRequest& r) {
    return Json{{"total_sales", Json{{"total", reportsStartMarker(r)}}}};
  });
  route("/sales-summary/daily-sales", [](const RecordedRequest& r) {
    return Json{{"sales", Json::array({Json{{"label", reportsStartAsked(r)}, {"total", 10}}})}};
  });
  route("/sales-summary/payment-method-breakdown", [](const RecordedRequest&) {
    return Json{{"payment_methods", Json::array({Json{{"payment_method", "Cash"}, {"orders", 2}}})}};
  });
  route("/sales-summary/discount-summary", [](const RecordedRequest&) { return Json{{"total_discount", 4}}; });
  route("/sales-summary/top-products", [](const RecordedRequest&) {
    return Json{{"products", Json::array({Json{{"product_name", "Rice"}}})}};
  });
  route("/sales-summary/sold-by-category", [](const RecordedRequest&) {
    return Json{{"categories", Json::array({Json{{"category_name", "Grains"}}})}};
  });
  route("/inventory-report/stats", [](const RecordedRequest&) { return Json{{"total_items", 40}}; });
  route("/inventory-report/stock-in-vs-out", [](const RecordedRequest& r) {
    return Json::array({Json{{"date", reportsStartAsked(r)}, {"stock_in", 3}, {"stock_out", 1}}});
  });
  route("/inventory-report/top-fast-moving", [](const RecordedRequest& r) {
    return Json::array({Json{{"rank", 1}, {"product_name", reportsStartAsked(r)}}});
  });
  route("/inventory-report/inventory-by-category", [](const RecordedRequest&) {
    return Json::array({Json{{"category_name", "Grains"}, {"total_items", 12}}});
  });
  route("/financial-report/stats", [](const RecordedRequest& r) {
    return Json{{"total_revenue", reportsStartMarker(r)}};
  });
  route("/financial-report/revenue-vs-expenses", [](const RecordedRequest& r) {
    return Json::array({Json{{"label", reportsStartAsked(r)}, {"revenue", 5}}});
  });
  route("/financial-report/expense-breakdown", [](const RecordedRequest&) {
    return Json::array({Json{{"category", "Rent"}, {"amount", 9}}});
  });
  route("/financial-report/revenue-streams", [](const RecordedRequest&) {
    return Json::array({Json{{"source", "Sales"}, {"amount", 9}}});
  });
}

// The requests since the last clear as path below `base` + "?" + query, sorted (a set goes out
// together, so its order on the wire is not fixed).
QStringList reportsAsked(const FakeRestServer& server, const QByteArray& base = kReportsStore5) {
  QStringList asked;
  for (const RecordedRequest& request : server.requests()) {
    QString line = QString::fromLatin1(request.path.startsWith(base) ? request.path.mid(base.size()) : request.path);
    if (!request.query.isEmpty()) line += QLatin1Char('?') + QString::fromLatin1(request.query);
    asked << line;
  }
  std::sort(asked.begin(), asked.end());
  return asked;
}

// The report answers the server has sent (the app's socket also asks it, for other paths).
int reportsAnswered(const QSignalSpy& answered) {
  int count = 0;
  for (const QList<QVariant>& answer : answered)
    if (answer.at(1).toByteArray().startsWith("/admin/")) ++count;
  return count;
}

// A route answering 500 with the server's message.
void reportsFail(FakeRestServer& server, const QByteArray& path) {
  server.on("GET", path).respond([](const RecordedRequest&) {
    return std::pair<int, Json>(500, Json{{"message", "Reports are down"}});
  });
}

QStringList reportsSorted(QStringList lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

class TstReportsController : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 2, 28), QTime(20, 0), Qt::UTC));
    _context = std::make_unique<QObject>();
    routeReportsFor(*_server, kReportsStore5);
    signInStoreAdmin(*_env, 5);
    _controller = std::make_unique<ReportsController>();
  }
  void cleanup() {
    _controller.reset();
    _context.reset();
    _clock.reset();
    _env.reset();
    _server.reset();
  }

  // Opening asks the company's month with "weekly", the six requests out before any answer; the
  // figures land, the flag goes up and down once and the store is noted.
  void initLoadsTheSalesSummary() {
    for (const char* path : kSalesPaths) _server->on("GET", kReportsStore5 + path).delay(400ms);
    QSignalSpy loading(_controller.get(), &ReportsController::isLoadingChanged);
    _controller->init(_context.get());
    QVERIFY(_controller->isLoading());
    QVERIFY(_server->waitForRequests(6, 300ms));
    QVERIFY(_controller->isLoading());
    QTRY_VERIFY(!_controller->isLoading());
    const QString march = QStringLiteral("start_date=2025-03-01&end_date=2025-03-31");
    QCOMPARE(reportsAsked(*_server), reportsSorted({
                                         "/sales-summary/stats?" + march,
                                         "/sales-summary/daily-sales?" + march + "&granularity=weekly",
                                         "/sales-summary/payment-method-breakdown?" + march,
                                         "/sales-summary/discount-summary?" + march,
                                         "/sales-summary/top-products?" + march + "&limit=5",
                                         "/sales-summary/sold-by-category?" + march + "&limit=5",
                                     }));
    QCOMPARE(loading.count(), 2);
    QCOMPARE(_controller->salesStats()->totalSales, 301.0);
    QCOMPARE(_controller->dailySales().front().label, QStringLiteral("2025-03-01"));
    QCOMPARE(_controller->paymentMethods().size(), size_t(1));
    QCOMPARE(_controller->discountSummary()->totalDiscount, 4.0);
    QCOMPARE(_controller->soldItems().size(), size_t(1));
    QCOMPARE(_controller->soldCategories().size(), size_t(1));
    QCOMPARE(_controller->lastLoadedStoreId(), std::optional<QString>("5"));
    QVERIFY(!_controller->error());
  }

  // Another tab always loads (even one loaded before); the active tab again loads nothing. The
  // inventory overview and by-category are all time to the machine's date, its period sections
  // and the financial tab on the period.
  void tabSwitches() {
    loadFirst();
    const QString march = QStringLiteral("start_date=2025-03-01&end_date=2025-03-31");
    const QString allTime = QStringLiteral("start_date=2000-01-01&end_date=2025-02-28");
    QSignalSpy tabs(_controller.get(), &ReportsController::activeTabChanged);

    _controller->setTab(ReportsTab::inventory);
    QTRY_VERIFY(!_controller->isLoading());
    QCOMPARE(reportsAsked(*_server), reportsSorted({
                                         "/inventory-report/stats?" + allTime,
                                         "/inventory-report/stock-in-vs-out?" + march,
                                         "/inventory-report/top-fast-moving?" + march + "&limit=5",
                                         "/inventory-report/inventory-by-category?" + allTime + "&limit=5",
                                     }));
    QCOMPARE(_controller->inventoryStats()->totalItems, qint64(40));
    QCOMPARE(_controller->stockMovement().front().date, QStringLiteral("2025-03-01"));
    QCOMPARE(_controller->fastMoving().size(), size_t(1));
    QCOMPARE(_controller->inventoryByCategory().front().totalItems, qint64(12));

    _server->clearRequests();
    _controller->setTab(ReportsTab::inventory);
    QTest::qWait(50);
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(!_controller->isLoading());

    _controller->setTab(ReportsTab::financial);
    QTRY_VERIFY(!_controller->isLoading());
    QCOMPARE(reportsAsked(*_server), reportsSorted({
                                         "/financial-report/stats?" + march,
                                         "/financial-report/revenue-vs-expenses?" + march + "&granularity=weekly",
                                         "/financial-report/expense-breakdown?" + march,
                                         "/financial-report/revenue-streams?" + march,
                                     }));
    QCOMPARE(_controller->financialStats()->totalRevenue, 301.0);
    QCOMPARE(_controller->revenueVsExpenses().size(), size_t(1));
    QCOMPARE(_controller->expenseBreakdown().size(), size_t(1));
    QCOMPARE(_controller->revenueStreams().size(), size_t(1));

    _server->clearRequests();
    _controller->setTab(ReportsTab::salesSummary);
    QTRY_VERIFY(!_controller->isLoading());
    QCOMPARE(_server->requests().size(), 6);
    QCOMPARE(tabs.count(), 3);
  }

  // A period equal by days loads nothing. "All Time" sends no dates on the sales tab and
  // 2000-01-01 to the machine's date on the financial tab, both "yearly". On the inventory tab a
  // period asks only the two period sections: the overview stays, the full-load flag never rises.
  void periods() {
    loadFirst();
    QSignalSpy periods(_controller.get(), &ReportsController::periodChanged);
    _controller->setPeriod(AppDateRange(QDate(2025, 3, 1), QDate(2025, 3, 31)));
    QTest::qWait(50);
    QCOMPARE(periods.count(), 0);
    QVERIFY(_server->requests().isEmpty());

    _controller->setPeriod(AppDateRange());
    QCOMPARE(periods.count(), 1);
    QTRY_VERIFY(!_controller->isLoading());
    QCOMPARE(reportsAsked(*_server), reportsSorted({
                                         "/sales-summary/stats",
                                         "/sales-summary/daily-sales?granularity=yearly",
                                         "/sales-summary/payment-method-breakdown",
                                         "/sales-summary/discount-summary",
                                         "/sales-summary/top-products?limit=5",
                                         "/sales-summary/sold-by-category?limit=5",
                                     }));
    QCOMPARE(_controller->salesStats()->totalSales, 0.0);

    _server->clearRequests();
    _controller->setTab(ReportsTab::financial);
    QTRY_VERIFY(!_controller->isLoading());
    QVERIFY(reportsAsked(*_server).contains(
        "/financial-report/revenue-vs-expenses?start_date=2000-01-01&end_date=2025-02-28&granularity=yearly"));

    _controller->setTab(ReportsTab::inventory);
    QTRY_VERIFY(!_controller->isLoading());
    _server->clearRequests();
    QSignalSpy loading(_controller.get(), &ReportsController::isLoadingChanged);
    QSignalSpy periodLoading(_controller.get(), &ReportsController::isLoadingInventoryPeriodChanged);
    QSignalSpy overview(_controller.get(), &ReportsController::inventoryStatsChanged);
    _controller->setPeriod(AppDateRange(QDate(2025, 1, 5), QDate(2025, 1, 9)));
    QVERIFY(_controller->isLoadingInventoryPeriod());
    QTRY_VERIFY(!_controller->isLoadingInventoryPeriod());
    const QString days = QStringLiteral("start_date=2025-01-05&end_date=2025-01-09");
    QCOMPARE(reportsAsked(*_server), reportsSorted({
                                         "/inventory-report/stock-in-vs-out?" + days,
                                         "/inventory-report/top-fast-moving?" + days + "&limit=5",
                                     }));
    QCOMPARE(_controller->stockMovement().front().date, QStringLiteral("2025-01-05"));
    QCOMPARE(_controller->fastMoving().front().productName, QStringLiteral("2025-01-05"));
    QCOMPARE(_controller->inventoryStats()->totalItems, qint64(40));
    QCOMPARE(_controller->inventoryByCategory().size(), size_t(1));
    QCOMPARE(loading.count(), 0);
    QCOMPARE(periodLoading.count(), 2);
    QCOMPARE(overview.count(), 0);
  }

  // A reload with the same answers announces nothing (the views keep their cards); an answer that
  // differs announces that value alone. The full inventory load and the period sections alike.
  void onlyChangedValuesAreAnnounced() {
    loadFirst();
    using Signal = void (ReportsController::*)();
    const QList<Signal> sales{&ReportsController::salesStatsChanged, &ReportsController::dailySalesChanged,
                              &ReportsController::paymentMethodsChanged, &ReportsController::discountSummaryChanged,
                              &ReportsController::soldItemsChanged, &ReportsController::soldCategoriesChanged};
    const auto spies = [this](const QList<Signal>& signals_) {
      std::vector<std::unique_ptr<QSignalSpy>> made;
      for (Signal signal : signals_) made.push_back(std::make_unique<QSignalSpy>(_controller.get(), signal));
      return made;
    };
    const auto counts = [](const std::vector<std::unique_ptr<QSignalSpy>>& made) {
      QList<int> list;
      for (const auto& spy : made) list << int(spy->count());
      return list;
    };
    auto same = spies(sales);
    QVERIFY(awaitTask(_controller->loadSalesSummary()).finished);
    QCOMPARE(counts(same), QList<int>({0, 0, 0, 0, 0, 0}));

    _server->on("GET", kReportsStore5 + "/sales-summary/discount-summary").respond([](const RecordedRequest&) {
      return std::pair<int, Json>(200, Json{{"data", Json{{"total_discount", 7}}}});
    });
    auto changed = spies(sales);
    QVERIFY(awaitTask(_controller->loadSalesSummary()).finished);
    QCOMPARE(counts(changed), QList<int>({0, 0, 0, 1, 0, 0}));
    QCOMPARE(_controller->discountSummary()->totalDiscount, 7.0);

    const QList<Signal> inventory{&ReportsController::inventoryStatsChanged, &ReportsController::stockMovementChanged,
                                  &ReportsController::fastMovingChanged, &ReportsController::inventoryByCategoryChanged};
    _controller->setTab(ReportsTab::inventory);
    QTRY_VERIFY(!_controller->isLoading());
    auto again = spies(inventory);
    QVERIFY(awaitTask(_controller->loadInventoryReport()).finished);
    QVERIFY(awaitTask(_controller->loadInventoryPeriodSections()).finished);
    QCOMPARE(counts(again), QList<int>({0, 0, 0, 0}));
    // Another period: the period lists carry the asked start, so both change; the rest not.
    _controller->setPeriod(AppDateRange(QDate(2025, 1, 5), QDate(2025, 1, 9)));
    QTRY_VERIFY(!_controller->isLoadingInventoryPeriod());
    QCOMPARE(counts(again), QList<int>({0, 1, 1, 0}));
  }

  // Another store clears every figure at once and the same tab reloads on it; a loader called
  // directly does not clear.
  void storeReset() {
    loadFirst();
    routeReportsFor(*_server, "/admin/7/reports");
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "North"}}), false);
    _controller->setTab(ReportsTab::salesSummary);
    QVERIFY(!_controller->salesStats());
    QVERIFY(_controller->dailySales().empty());
    QVERIFY(_controller->soldItems().empty());
    QCOMPARE(_controller->lastLoadedStoreId(), std::optional<QString>("5"));
    QTRY_VERIFY(!_controller->isLoading());
    QCOMPARE(_server->requests().size(), 6);
    for (const RecordedRequest& request : _server->requests()) QVERIFY(request.path.startsWith("/admin/7/reports/"));
    QCOMPARE(_server->hits("GET", "/admin/7/reports/sales-summary/stats"), 1);
    QVERIFY(_controller->salesStats());
    QCOMPARE(_controller->lastLoadedStoreId(), std::optional<QString>("7"));

    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 9}, {"name", "South"}}), false);
    _server->on("GET", "/admin/9/reports/sales-summary/stats").delay(200ms);
    auto direct = _controller->loadSalesSummary();
    QVERIFY(_controller->salesStats());
    QVERIFY(awaitTask(std::move(direct)).finished);
  }

  // A failed reload keeps the earlier figures under the new period and sets the tab's text; the
  // next good load clears it. A failed period-section reload empties both lists, without a text.
  void failedLoads() {
    loadFirst();
    reportsFail(*_server, kReportsStore5 + "/sales-summary/top-products");
    QSignalSpy stats(_controller.get(), &ReportsController::salesStatsChanged);
    const AppDateRange january(QDate(2025, 1, 1), QDate(2025, 1, 31));
    _controller->setPeriod(january);
    QTRY_VERIFY(!_controller->isLoading());
    QCOMPARE(_controller->error(), std::optional<QString>(ReportsController::kSalesFailed));
    QCOMPARE(_controller->period(), january);
    QCOMPARE(_controller->salesStats()->totalSales, 301.0);
    QCOMPARE(_controller->dailySales().front().label, QStringLiteral("2025-03-01"));
    QCOMPARE(stats.count(), 0);

    routeReportsFor(*_server, kReportsStore5);
    QVERIFY(awaitTask(_controller->loadSalesSummary()).finished);
    QVERIFY(!_controller->error());
    QCOMPARE(_controller->salesStats()->totalSales, 101.0);

    _controller->setTab(ReportsTab::inventory);
    QTRY_VERIFY(!_controller->isLoading());
    QVERIFY(!_controller->stockMovement().empty());
    reportsFail(*_server, kReportsStore5 + "/inventory-report/stock-in-vs-out");
    _controller->setPeriod(AppDateRange(QDate(2025, 2, 1), QDate(2025, 2, 10)));
    QTRY_VERIFY(!_controller->isLoadingInventoryPeriod());
    QVERIFY(_controller->stockMovement().empty());
    QVERIFY(_controller->fastMoving().empty());
    QVERIFY(!_controller->error());
    QCOMPARE(_controller->inventoryStats()->totalItems, qint64(40));

    reportsFail(*_server, kReportsStore5 + "/financial-report/stats");
    _controller->setTab(ReportsTab::financial);
    QTRY_VERIFY(!_controller->isLoading());
    QCOMPARE(_controller->error(), std::optional<QString>(ReportsController::kFinancialFailed));
    QVERIFY(!_controller->financialStats());
  }

  // An older, slower load answering after a newer one of the same tab writes nothing: the period
  // shown keeps its own figures, and the flag ended with the newer load.
  void staleLoadDropped() {
    loadFirst();
    // One slow answer holds the older load (the client has six connections to a server: the
    // newer set goes out as the older's quick answers free them).
    _server->on("GET", kReportsStore5 + "/sales-summary/stats").delay(600ms);
    QSignalSpy answered(_server.get(), &FakeRestServer::answered);
    _controller->setPeriod(AppDateRange(QDate(2025, 1, 1), QDate(2025, 1, 31)));
    QVERIFY(_server->waitForRequests(6));
    _server->on("GET", kReportsStore5 + "/sales-summary/stats").delay(0ms);
    const AppDateRange february(QDate(2025, 2, 1), QDate(2025, 2, 10));
    _controller->setPeriod(february);
    QTRY_COMPARE(_controller->salesStats()->totalSales, 201.0);
    QVERIFY(!_controller->isLoading());
    QTRY_COMPARE_WITH_TIMEOUT(reportsAnswered(answered), 12, 3000);
    QTest::qWait(200);
    QCOMPARE(_controller->salesStats()->totalSales, 201.0);
    QCOMPARE(_controller->dailySales().front().label, QStringLiteral("2025-02-01"));
    QVERIFY(!_controller->isLoading());
  }

  // The inventory period sections: an older slow reload is dropped, and so is a full inventory load
  // whose period was replaced by a reload started after it (its overview is still stored).
  void staleInventorySectionsDropped() {
    loadFirst();
    _controller->setTab(ReportsTab::inventory);
    QTRY_VERIFY(!_controller->isLoading());
    _server->clearRequests();
    QSignalSpy answered(_server.get(), &FakeRestServer::answered);
    _server->on("GET", kReportsStore5 + "/inventory-report/stock-in-vs-out").delay(500ms);
    _controller->setPeriod(AppDateRange(QDate(2025, 1, 1), QDate(2025, 1, 31)));
    QVERIFY(_server->waitForRequests(2));
    _server->on("GET", kReportsStore5 + "/inventory-report/stock-in-vs-out").delay(0ms);
    _controller->setPeriod(AppDateRange(QDate(2025, 2, 1), QDate(2025, 2, 10)));
    QTRY_COMPARE(reportsAnswered(answered), 3);
    QTRY_VERIFY(!_controller->isLoadingInventoryPeriod());
    QTRY_COMPARE_WITH_TIMEOUT(reportsAnswered(answered), 4, 3000);
    QTest::qWait(200);
    QCOMPARE(_controller->stockMovement().front().date, QStringLiteral("2025-02-01"));
    QVERIFY(!_controller->isLoadingInventoryPeriod());

    // A refresh of the whole tab, slow, then a period reload: the reload's sections stay.
    _server->clearRequests();
    _server->on("GET", kReportsStore5 + "/inventory-report/stock-in-vs-out").delay(500ms);
    auto refresh = _controller->loadInventoryReport();
    QVERIFY(_server->waitForRequests(4));
    _server->on("GET", kReportsStore5 + "/inventory-report/stock-in-vs-out").delay(0ms);
    _controller->setPeriod(AppDateRange(QDate(2025, 2, 3), QDate(2025, 2, 10)));
    QVERIFY(awaitTask(std::move(refresh)).finished);
    QTRY_VERIFY(!_controller->isLoadingInventoryPeriod());
    QCOMPARE(_controller->stockMovement().front().date, QStringLiteral("2025-02-03"));
    QCOMPARE(_controller->fastMoving().front().productName, QStringLiteral("2025-02-03"));
    QVERIFY(!_controller->isLoading());
  }

  // A load whose store is replaced while it runs stores nothing: its answers are the other
  // store's. The flag still ends.
  void storeChangedMidLoad() {
    loadFirst();
    _server->on("GET", kReportsStore5 + "/sales-summary/stats").delay(300ms);
    QSignalSpy stats(_controller.get(), &ReportsController::salesStatsChanged);
    auto running = _controller->loadSalesSummary();
    QVERIFY(_server->waitForRequests(6));
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "North"}}), false);
    QVERIFY(awaitTask(std::move(running)).finished);
    QCOMPARE(stats.count(), 0);
    QVERIFY(!_controller->isLoading());
    QVERIFY(!_controller->error());
    QCOMPARE(_controller->lastLoadedStoreId(), std::optional<QString>("5"));
  }

  // The controller going away mid-load ends the load without touching it.
  void controllerGoneMidLoad() {
    _controller->init(_context.get());
    _server->on("GET", kReportsStore5 + "/sales-summary/stats").delay(150ms);
    auto running = _controller->loadSalesSummary();
    _controller.reset();
    QVERIFY(awaitTask(std::move(running)).finished);
  }

 private:
  // init's load of the sales summary, then the recorded requests cleared.
  void loadFirst() {
    _controller->init(_context.get());
    QVERIFY(_server->waitForRequests(6));
    QTRY_VERIFY(!_controller->isLoading());
    QCOMPARE(_controller->salesStats()->totalSales, 301.0);
    _server->clearRequests();
  }

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<QObject> _context;
  std::unique_ptr<ReportsController> _controller;
};

}  // namespace reports_controller_test

TAVORO_TEST_MAIN(reports_controller_test::TstReportsController)
#include "tst_reports_controller.moc"
