// The market basket request and controller against the fake server: the exact path and body, the
// analysis under "analysis" or as the data itself, answers without an analysis, a bundle's rate
// sent as a real number or a count that does not read (the analysis' own unreadable text), 401
// and 500, one run at a time, the earlier analysis kept through a failed reload, no request
// without a store, and the search, rows and page description over a loaded analysis. The machine
// five hours behind UTC, the company on +08:00.
#include "screens/admin/market_basket/market_basket_api.h"
#include "screens/admin/market_basket/market_basket_controller.h"

#include "app/helpers/app_clock.h"
#include "app/interceptor/api/api_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kBasketPath = "/admin/5/analytics/market-basket/analyze";

QStringList basketToasts() {
  QStringList texts;
  for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
  return texts;
}

Json basketProduct(const char* id, const char* name) {
  return Json{{"product_id", id}, {"name", name}, {"thumbnail_url", nullptr}};
}

// An analysis of `transactions` orders: five bundles, the second and fifth holding milk.
Json basketAnalysis(int transactions = 120) {
  Json bundles = Json::array({
      Json{{"products", Json::array({basketProduct("1", "Bread"), basketProduct("2", "Butter")})},
           {"buy_rate", 30}, {"potential_revenue", "1500.50"}},
      Json{{"products", Json::array({basketProduct("3", "Fresh milk 1L"), basketProduct("4", "Cereal")})},
           {"buy_rate", 25}, {"potential_revenue", 900}},
      Json{{"products", Json::array({basketProduct("5", "Eggs"), basketProduct("6", "Ham")})}, {"buy_rate", 20}},
      Json{{"products", Json::array({basketProduct("7", "Coffee"), basketProduct("8", "Sugar")})}, {"buy_rate", 10}},
      Json{{"products", Json::array({basketProduct("9", "Cookies"), basketProduct("10", "Milk powder")})},
           {"buy_rate", 5}},
  });
  return Json{{"total_transactions", transactions}, {"unique_products", 48}, {"avg_basket_size", "2.75"},
              {"rules", Json::array()}, {"suggested_bundles", bundles}};
}

QList<qint64> basketRanks(const QList<MarketBasketBundleRow>& rows) {
  QList<qint64> ranks;
  for (const MarketBasketBundleRow& row : rows) ranks << row.rank;
  return ranks;
}

}  // namespace

class TstMarketBasketData : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*_env, 5);
    // 16:30 UTC on 31 December is already 1 January 00:30 for the company (+08:00); the machine
    // (UTC-5) is still on 31 December.
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 12, 31), QTime(16, 30), Qt::UTC));
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    _context.reset();
    _clock.reset();
    _env.reset();
    _server.reset();
    Toaster::clearHistory();
  }

  // ---- The request ----------------------------------------------------------------------------

  // The store goes into the path as one segment; the body is exactly {"year", "month"}; no toast on
  // success.
  void requestPathAndBody_data() {
    QTest::addColumn<QString>("storeId");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("plain id") << "5" << kBasketPath;
    QTest::newRow("id with a slash and a blank") << "s 1/x" << QByteArray("/admin/s%201%2Fx/analytics/market-basket/analyze");
  }
  void requestPathAndBody() {
    QFETCH(QString, storeId);
    QFETCH(QByteArray, path);
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", storeId.toStdString()}, {"name", "Main"}}), false);
    _server->on("POST", path).reply(200, Json{{"data", Json{{"analysis", basketAnalysis()}}}});
    auto outcome = awaitTask(MarketBasketApi::analyze(_context.get(), 2025, 12));
    QVERIFY(outcome.finished && !outcome.error);
    QVERIFY(outcome.value && outcome.value->has_value());
    QCOMPARE(_server->requests().size(), 1);
    QCOMPARE(_server->lastRequest().method, QByteArray("POST"));
    QCOMPARE(_server->lastRequest().path, path);
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"year":2025,"month":12})"));
    QVERIFY(basketToasts().isEmpty());
  }

  void replies_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qint64>("transactions");  // -1: no analysis
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QStringList>("toasts");
    const QByteArray analysis = QByteArray::fromStdString(basketAnalysis(120).dump());
    QTest::newRow("under analysis") << 200 << "{\"data\":{\"analysis\":" + analysis + "}}" << qint64(120) << false
                                    << QStringList{};
    QTest::newRow("analysis null: the data itself")
        << 200 << QByteArray(R"({"data":{"analysis":null,"total_transactions":7}})") << qint64(7) << false << QStringList{};
    QTest::newRow("analysis missing: the data itself") << 200 << "{\"data\":" + analysis + "}" << qint64(120) << false
                                                       << QStringList{};
    QTest::newRow("data a list") << 200 << QByteArray(R"({"data":[{"total_transactions":7}]})") << qint64(-1) << false
                                 << QStringList{};
    QTest::newRow("analysis a text") << 200 << QByteArray(R"({"data":{"analysis":"none yet"}})") << qint64(-1) << false
                                     << QStringList{};
    const QStringList unreadable{MarketBasketApi::kUnreadableReply};
    QTest::newRow("buy rate a real number")
        << 200 << QByteArray(R"({"data":{"analysis":{"suggested_bundles":[{"products":[],"buy_rate":42.0}]}}})") << qint64(-1)
        << true << unreadable;
    QTest::newRow("count as text") << 200 << QByteArray(R"({"data":{"total_transactions":"12"}})") << qint64(-1) << true
                                   << unreadable;
    QTest::newRow("count NaN") << 200 << QByteArray(R"({"data":{"total_transactions":"NaN"}})") << qint64(-1) << true
                               << unreadable;
    QTest::newRow("401") << 401 << QByteArray(R"({"message":"Unauthenticated."})") << qint64(-1) << false
                         << QStringList{api_messages::kSessionExpired};
    QTest::newRow("500") << 500 << QByteArray(R"({"message":"Analysis service down"})") << qint64(-1) << true
                         << QStringList{"Analysis service down"};
  }
  // What each answer gives: an analysis, none, or a failure; the toasts are the request's only.
  void replies() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(qint64, transactions);
    QFETCH(bool, fails);
    QFETCH(QStringList, toasts);
    _server->on("POST", kBasketPath).replyRaw(status, body, "application/json");
    auto outcome = awaitTask(MarketBasketApi::analyze(_context.get(), 2026, 1));
    QVERIFY(outcome.finished);
    QCOMPARE(bool(outcome.error), fails);
    if (!fails) {
      QVERIFY(outcome.value);
      QCOMPARE(outcome.value->has_value(), transactions >= 0);
      if (transactions >= 0) QCOMPARE((*outcome.value)->totalTransactions, transactions);
    }
    if (status == 500) QCOMPARE(thrownMessage(outcome.error), QStringLiteral("Analysis service down"));
    QCOMPARE(basketToasts(), toasts);
  }

  // Without a selected store nothing is sent (no "/admin//…") and the result is none.
  void noStoreNoRequest() {
    _env->auth().clearSelectedStore();
    auto outcome = awaitTask(MarketBasketApi::analyze(_context.get(), 2026, 1));
    QVERIFY(outcome.finished && !outcome.error);
    QVERIFY(outcome.value && !outcome.value->has_value());
    QVERIFY(_server->requests().isEmpty());

    MarketBasketController controller;
    QVERIFY(awaitTask(controller.init(_context.get())).finished);
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(!controller.analysis());
    QCOMPARE(controller.error(), std::optional<QString>(MarketBasketController::kNoAnalysis));
  }

  // ---- The controller -------------------------------------------------------------------------

  // `init` starts from the company's month (January 2026 while the machine is in December) and
  // asks for it once; the analysis lands without an error and the flag ends false.
  void initAsksTheCompanyMonth() {
    _server->on("POST", kBasketPath).reply(200, Json{{"data", Json{{"analysis", basketAnalysis()}}}});
    MarketBasketController controller;
    QVERIFY(awaitTask(controller.analyze()).finished);  // no context yet: nothing
    QVERIFY(_server->requests().isEmpty());
    QSignalSpy loading(&controller, &MarketBasketController::isLoadingChanged);
    QVERIFY(awaitTask(controller.init(_context.get())).finished);
    QCOMPARE(controller.selectedMonth(), QDate(2026, 1, 1));
    QCOMPARE(_server->requests().size(), 1);
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"year":2026,"month":1})"));
    QVERIFY(controller.analysis());
    QCOMPARE(controller.analysis()->totalTransactions, qint64(120));
    QCOMPARE(controller.analysis()->avgBasketSize, 2.75);
    QVERIFY(!controller.error());
    QVERIFY(!controller.isLoading());
    QCOMPARE(loading.count(), 2);
    QVERIFY(basketToasts().isEmpty());
  }

  // While a run is in progress, further runs and a month change send nothing; the month stays
  // chosen. The earlier analysis stays visible during the run.
  void oneRunAtATime() {
    _server->on("POST", kBasketPath).reply(200, Json{{"data", basketAnalysis(120)}});
    MarketBasketController controller;
    QVERIFY(awaitTask(controller.init(_context.get())).finished);
    _server->on("POST", kBasketPath).reply(200, Json{{"data", basketAnalysis(80)}}).delay(std::chrono::milliseconds(400));
    auto first = controller.analyze();
    QVERIFY(controller.isLoading());
    QVERIFY(_server->waitForRequests(2));
    QVERIFY(awaitTask(controller.analyze()).finished);
    QVERIFY(awaitTask(controller.selectMonth(QDate(2025, 11, 1))).finished);
    QCOMPARE(controller.selectedMonth(), QDate(2025, 11, 1));
    QVERIFY(controller.isLoading());
    QCOMPARE(controller.analysis()->totalTransactions, qint64(120));
    QVERIFY(awaitTask(std::move(first)).finished);
    QVERIFY(!controller.isLoading());
    QCOMPARE(controller.analysis()->totalTransactions, qint64(80));
    QTest::qWait(50);
    QCOMPARE(_server->requests().size(), 2);
  }

  void failedReload_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("toasts");
    QTest::newRow("500") << 500 << QByteArray(R"({"message":"Analysis service down"})")
                         << QStringList{"Analysis service down"};
    QTest::newRow("bundle not an object") << 200 << QByteArray(R"({"data":{"suggested_bundles":[7]}})")
                                          << QStringList{MarketBasketApi::kUnreadableReply};
  }
  // A failed reload for another month: the error text, the earlier month's analysis still there,
  // the new month chosen; a decoding failure toasts the analysis' own text.
  void failedReload() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, toasts);
    _server->on("POST", kBasketPath).reply(200, Json{{"data", basketAnalysis(120)}});
    MarketBasketController controller;
    QVERIFY(awaitTask(controller.init(_context.get())).finished);
    _server->on("POST", kBasketPath).replyRaw(status, body, "application/json");
    QVERIFY(awaitTask(controller.selectMonth(QDate(2025, 12, 1))).finished);
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"year":2025,"month":12})"));
    QCOMPARE(controller.error(), std::optional<QString>(MarketBasketController::kLoadFailed));
    QVERIFY(controller.analysis());
    QCOMPARE(controller.analysis()->totalTransactions, qint64(120));
    QCOMPARE(controller.selectedMonth(), QDate(2025, 12, 1));
    QVERIFY(!controller.isLoading());
    QCOMPARE(basketToasts(), toasts);

    // The next good run clears the error.
    _server->on("POST", kBasketPath).reply(200, Json{{"data", basketAnalysis(60)}});
    QVERIFY(awaitTask(controller.analyze()).finished);
    QVERIFY(!controller.error());
    QCOMPARE(controller.analysis()->totalTransactions, qint64(60));
  }

  // A successful answer without an analysis, or a 401, replaces the earlier one with none.
  void noAnalysisClearsTheEarlier_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("data a list") << 200 << QByteArray(R"({"data":[]})");
    QTest::newRow("401") << 401 << QByteArray(R"({"message":"Unauthenticated."})");
  }
  void noAnalysisClearsTheEarlier() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    _server->on("POST", kBasketPath).reply(200, Json{{"data", basketAnalysis()}});
    MarketBasketController controller;
    QVERIFY(awaitTask(controller.init(_context.get())).finished);
    _server->on("POST", kBasketPath).replyRaw(status, body, "application/json");
    QVERIFY(awaitTask(controller.analyze()).finished);
    QVERIFY(!controller.analysis());
    QCOMPARE(controller.error(), std::optional<QString>(MarketBasketController::kNoAnalysis));
    QVERIFY(controller.rows().empty());
  }

  // The page closing during a run: the answer arriving later touches nothing.
  void controllerGoneDuringRun() {
    _server->on("POST", kBasketPath).reply(200, Json{{"data", basketAnalysis()}}).delay(std::chrono::milliseconds(200));
    auto controller = std::make_unique<MarketBasketController>();
    auto running = controller->init(_context.get());
    QVERIFY(_server->waitForRequests(1));
    controller.reset();
    QVERIFY(awaitTask(std::move(running)).finished);
  }

  // The search is trimmed and matched against product names only; filtered rows keep their ranks;
  // the page description counts the rows (limit 20 without any).
  void searchRowsAndPage() {
    _server->on("POST", kBasketPath).reply(200, Json{{"data", basketAnalysis(120)}});
    MarketBasketController controller;
    QVERIFY(awaitTask(controller.init(_context.get())).finished);
    QCOMPARE(basketRanks(controller.rows()), (QList<qint64>{1, 2, 3, 4, 5}));
    QCOMPARE(controller.rows()[1].buyerCount, qint64(30));
    QCOMPARE(controller.rows()[0].estimatedRevenue, 1500.5);

    QSignalSpy keyword(&controller, &MarketBasketController::searchKeywordChanged);
    controller.setSearchKeyword(QStringLiteral("  Milk "));
    QCOMPARE(controller.searchKeyword(), QStringLiteral("Milk"));
    QCOMPARE(basketRanks(controller.rows()), (QList<qint64>{2, 5}));
    PaginationResponse<MarketBasketBundleRow> page = controller.pagination();
    QCOMPARE(page.data->size(), 2);
    QCOMPARE(page.total, qint64(2));
    QCOMPARE(page.limit, qint64(2));
    QCOMPARE(page.page, qint64(1));
    QCOMPARE(page.lastPage, qint64(1));
    QVERIFY(!page.hasNextPage && !page.hasPreviousPage);
    const PaginationPayload payload = controller.paginationPayload();
    QCOMPARE(payload.page, qint64(1));
    QCOMPARE(payload.limit, qint64(2));
    QCOMPARE(payload.sortBy, QStringLiteral("created_at"));
    QCOMPARE(payload.orderBy, QStringLiteral("ASC"));

    controller.setSearchKeyword(QStringLiteral("tea"));
    QVERIFY(controller.rows().empty());
    QCOMPARE(controller.pagination().total, qint64(0));
    QCOMPARE(controller.pagination().limit, qint64(20));
    QCOMPARE(controller.paginationPayload().limit, qint64(20));

    controller.clearSearch();
    QVERIFY(controller.searchKeyword().isEmpty());
    QCOMPARE(controller.rows().size(), qsizetype(5));
    QCOMPARE(keyword.count(), 3);
    // Only names are searched, never the server's request: the search sent nothing.
    QCOMPARE(_server->requests().size(), 1);
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<QObject> _context;
};

TAVORO_TEST_MAIN(TstMarketBasketData)
#include "tst_market_basket_data.moc"
