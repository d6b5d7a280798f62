// The dashboard requests against the fake server: each operation's path and exact query text with
// and without a selected store, the cashier's date at the company's midnight, the toasts, a 401,
// a 500, and the answers without figures, of the wrong shape or with a figure that does not read
// failing with the unreadable text as their toast.
#include "screens/admin/dashboard/dashboard_api.h"

#include "app/helpers/app_clock.h"
#include "app/interceptor/api/api_messages.h"
#include "auth_test_env.h"
#include "e2e/e2e_dashboard_replies.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

#include <QTest>

#include <functional>
#include <vector>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// How a call ended: whether it threw (and its message), and whether it gave a result.
struct DashboardCallEnd {
  // Copied from the task's outcome. The tests check it before the error and the result, because a
  // call that did not finish has neither and would otherwise look like a quiet "none".
  bool finished = false;
  std::exception_ptr error;
  bool hasResult = false;
};

// Two overloads give both kinds of return value one meaning of "has a result": a single answer
// counts when the optional holds a model, a list when it has at least one element. An empty list
// therefore reads the same as no model.
template <typename T>
bool dashboardHasResult(const std::optional<T>& value) {
  return value.has_value();
}
template <typename T>
bool dashboardHasResult(const std::vector<T>& value) {
  return !value.empty();
}

// Drops the type of the call's value so that calls with different return types fit in one table.
// There are two layers: outcome.value says whether the task gave a value at all, and the value
// itself may still be an empty optional or list. Without an outer value, hasResult stays false.
template <typename T>
DashboardCallEnd dashboardCallEnd(TaskOutcome<T> outcome) {
  DashboardCallEnd end{outcome.finished, outcome.error, false};
  if (outcome.value) end.hasResult = dashboardHasResult(*outcome.value);
  return end;
}

// Wraps a call expression in a lambda, so the request is made when the case runs and not when the
// table is built. The selected store and the clock are thus read at run time, which lets paths()
// run one case with a store and again without. The expression must name its context object c, the
// lambda's parameter.
#define DASHBOARD_CALL(...) [](QObject* c) { return dashboardCallEnd(awaitTask(__VA_ARGS__)); }

struct DashboardCallCase {
  // Serves as the QTest row name and as the key for dashboardCase(), which returns the first
  // match, so it must be unique. A second case for the same operation needs a suffix, as in
  // "getAdminTodayOrders dated".
  const char* name;
  QByteArray path;        // below "/admin/dashboard"
  // Compared byte for byte, so the order of the parameters counts: the cashier's calls put date
  // before store_id, while the dated today-orders call puts it last, after limit.
  QByteArray queryStore;  // with store "s1"
  QByteArray queryNone;   // without a store
  // True for the calls that return a plain vector, not for every call with "List" in its name:
  // getAdminTopProductsList gives a model with an items member, so its flag is false.
  bool isList;
  std::function<DashboardCallEnd(QObject*)> run;
};

// Arguments a call leaves out still show up in the expected text: the calls given only a year send
// month=1, and the limits of 5, 10 and 100 come from the calls themselves. The cashier's
// date=2025-03-15 depends on the clock set in init().
std::vector<DashboardCallCase> dashboardCallCases() {
  return {
      {"getSuperAdminStats", "/super-admin/stats", "", "", false, DASHBOARD_CALL(DashboardApi::getSuperAdminStats(c))},
      {"getCashierStats", "/cashier/stats", "date=2025-03-15&store_id=s1", "date=2025-03-15", false,
       DASHBOARD_CALL(DashboardApi::getCashierStats(c))},
      {"getCashierPaymentMethods", "/cashier/sales-by-payment-method", "date=2025-03-15&store_id=s1",
       "date=2025-03-15", false, DASHBOARD_CALL(DashboardApi::getCashierPaymentMethods(c))},
      {"getInventoryClerkStats", "/inventory-clerk/stats", "", "", false,
       DASHBOARD_CALL(DashboardApi::getInventoryClerkStats(c))},
      {"getManagerStats", "/manager/stats", "", "", false, DASHBOARD_CALL(DashboardApi::getManagerStats(c))},
      {"getAdminStats", "/admin/stats", "year=2025&month=3&store_id=s1", "year=2025&month=3", false,
       DASHBOARD_CALL(DashboardApi::getAdminStats(c, 2025, 3))},
      {"getAdminTopProducts", "/admin/top-products", "year=2025&month=3&store_id=s1&limit=5",
       "year=2025&month=3&limit=5", true, DASHBOARD_CALL(DashboardApi::getAdminTopProducts(c, 2025, 3))},
      {"getAdminPreOrders", "/admin/pre-orders", "year=2025&month=3&store_id=s1&limit=5", "year=2025&month=3&limit=5",
       false, DASHBOARD_CALL(DashboardApi::getAdminPreOrders(c, 2025, 3))},
      {"getAdminUnpaidOrders", "/admin/unpaid-orders", "year=2025&month=3&store_id=s1&limit=10",
       "year=2025&month=3&limit=10", false, DASHBOARD_CALL(DashboardApi::getAdminUnpaidOrders(c, 2025, 3))},
      {"getAdminPaymentMethods", "/admin/sales-by-payment-method", "year=2025&month=3&store_id=s1",
       "year=2025&month=3", false, DASHBOARD_CALL(DashboardApi::getAdminPaymentMethods(c, 2025, 3))},
      {"getAdminRevenueProfitMonths", "/admin/revenue-profit-months", "year=2025&month=1&store_id=s1",
       "year=2025&month=1", false, DASHBOARD_CALL(DashboardApi::getAdminRevenueProfitMonths(c, 2025))},
      {"getAdminMonthlySales", "/admin/monthly-sales", "year=2025&month=3&store_id=s1", "year=2025&month=3", true,
       DASHBOARD_CALL(DashboardApi::getAdminMonthlySales(c, 2025, 3))},
      {"getAdminTodayOrders", "/admin/today-orders", "store_id=s1&limit=100", "limit=100", false,
       DASHBOARD_CALL(DashboardApi::getAdminTodayOrders(c))},
      {"getAdminTodayOrders dated", "/admin/today-orders", "store_id=s1&limit=100&date=2025-03-14",
       "limit=100&date=2025-03-14", false,
       DASHBOARD_CALL(DashboardApi::getAdminTodayOrders(c, QStringLiteral("2025-03-14")))},
      {"getAdminWeekSales", "/admin/week-sales", "store_id=s1", "", false,
       DASHBOARD_CALL(DashboardApi::getAdminWeekSales(c))},
      {"getAdminOverallSales", "/admin/overall-sales", "year=2025&month=1&store_id=s1", "year=2025&month=1", false,
       DASHBOARD_CALL(DashboardApi::getAdminOverallSales(c, 2025))},
      {"getAdminMonthProfit", "/admin/month-profit", "year=2025&month=3&store_id=s1", "year=2025&month=3", false,
       DASHBOARD_CALL(DashboardApi::getAdminMonthProfit(c, 2025, 3))},
      {"getAdminTopProductsList", "/admin/top-products-list", "year=2025&month=3&store_id=s1&limit=100",
       "year=2025&month=3&limit=100", false, DASHBOARD_CALL(DashboardApi::getAdminTopProductsList(c, 2025, 3))},
      {"getAdminUnpaidOrdersList", "/admin/unpaid-orders-list", "store_id=s1&limit=100", "limit=100", false,
       DASHBOARD_CALL(DashboardApi::getAdminUnpaidOrdersList(c))},
      {"getAdminMonthCustomers", "/admin/month-customers", "year=2025&month=3&store_id=s1&limit=100",
       "year=2025&month=3&limit=100", false, DASHBOARD_CALL(DashboardApi::getAdminMonthCustomers(c, 2025, 3))},
      {"getAdminLowStock", "/admin/low-stock", "store_id=s1&limit=100&page=2", "limit=100&page=2", false,
       DASHBOARD_CALL(DashboardApi::getAdminLowStock(c, 2))},
      {"getAdminOutOfStock", "/admin/out-of-stock", "store_id=s1&limit=100&page=1", "limit=100&page=1", false,
       DASHBOARD_CALL(DashboardApi::getAdminOutOfStock(c, 1))},
  };
}

const DashboardCallCase& dashboardCase(const QString& name) {
  // Static, so that the returned reference stays valid after the function returns.
  static const std::vector<DashboardCallCase> cases = dashboardCallCases();
  for (const DashboardCallCase& entry : cases)
    if (QLatin1String(entry.name) == name) return entry;
  // A mistyped name in a data row stops the whole run here instead of testing some other call. The
  // return after it only gives the function a value on every path.
  qFatal("no such dashboard call");
  return cases.front();
}

// The end-to-end backend's route call, served by this test's server.
struct DashboardTestBackend {
  FakeRestServer& server;
  void route(const char* method, const char* path, int status, const Json& body) {
    server.on(method, path).reply(status, body);
  }
};

// Gives the texts of the whole history, so comparing with a one-element list checks the wording
// and also that no second toast appeared.
QStringList dashboardToasts() {
  QStringList texts;
  for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
  return texts;
}

}  // namespace

// QtTest runs init() and cleanup() around every test function and every data row, so each starts
// with a fresh server without routes, store "s1" selected, a fixed clock and no toasts. Most tests
// register a reply, run a case from the table by name, then check how it ended, what the server
// received and which toasts were shown.
class TstDashboardApi : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The server comes first because the API base is taken from its address.
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // The id "s1" is what appears as store_id=s1 in the expected queries.
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", "s1"}, {"name", "Main Branch"}}), false);
    // 23:30 UTC on 14 March is already 15 March for the company (+08:00).
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 3, 14), QTime(23, 30), Qt::UTC));
    Toaster::receiveUserMessages();
    // The history is shared by all tests, and the toast checks compare all of it, so leftovers
    // from an earlier test would fail them.
    Toaster::clearHistory();
    _context = std::make_unique<QObject>();
  }
  // Tears down in the reverse order of init(), so the context object given to the calls goes while
  // the clock, the session and the server still exist. Resetting the clock here also ends the
  // override before the next init() builds its own; plain assignment there would create the new
  // one while the old was still alive.
  void cleanup() {
    _context.reset();
    _clock.reset();
    _env.reset();
    _server.reset();
    Toaster::clearHistory();
  }

  void paths_data() {
    QTest::addColumn<QString>("call");
    // Only the name goes into the data column, and the test looks the case up again, so the struct
    // never has to be a Qt meta type.
    for (const DashboardCallCase& entry : dashboardCallCases()) QTest::newRow(entry.name) << QString(entry.name);
  }
  // Each call's path and query text, with the store and without it; no toast on success, and an
  // answer without the call's own members or list decodes to defaults (a model, not none).
  void paths() {
    QFETCH(QString, call);
    const DashboardCallCase& entry = dashboardCase(call);
    const QByteArray path = "/admin/dashboard" + entry.path;
    _server->on("GET", path).reply(200, Json{{"data", Json{{"store_id", "s1"}}}});

    DashboardCallEnd end = entry.run(_context.get());
    QVERIFY(end.finished);
    QVERIFY(!end.error);
    // The reply holds no list and no figures of the call's own. A model call such as getAdminStats
    // still gives a model of defaults (true), while getAdminTopProducts gives an empty vector
    // (false).
    QCOMPARE(end.hasResult, !entry.isList);
    QCOMPARE(_server->lastRequest().path, path);
    QCOMPARE(_server->lastRequest().query, entry.queryStore);
    QVERIFY(_server->lastRequest().target.endsWith(entry.queryStore.isEmpty() ? path : path + "?" + entry.queryStore));

    _env->auth().clearSelectedStore();
    end = entry.run(_context.get());
    QVERIFY(end.finished && !end.error);
    QCOMPARE(_server->lastRequest().query, entry.queryNone);
    // No query, no "?".
    if (entry.queryNone.isEmpty()) QVERIFY(_server->lastRequest().target.endsWith(path));
    // Exactly one request for each of the two runs: nothing was repeated or answered without
    // asking the server.
    QCOMPARE(_server->requests().size(), 2);
    QVERIFY(dashboardToasts().isEmpty());
  }

  // An answer without any figures — no "data" at all, or an empty one — fails with the unreadable
  // text as its one toast, for a whole answer and for a list alike: never a dashboard of zeros.
  void answersWithoutFiguresFail_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("body");
    QTest::newRow("stats, message only") << "getAdminStats" << R"({"message":"OK"})";
    QTest::newRow("stats, empty data") << "getCashierStats" << R"({"success":true,"data":{}})";
    QTest::newRow("list, message only") << "getAdminTopProducts" << R"({"message":"OK"})";
  }
  void answersWithoutFiguresFail() {
    QFETCH(QString, call);
    QFETCH(QString, body);
    const DashboardCallCase& entry = dashboardCase(call);
    // Sent with status 200, so the failure can only come from reading the body.
    _server->on("GET", "/admin/dashboard" + entry.path).replyRaw(200, body.toUtf8(), "application/json");
    const DashboardCallEnd end = entry.run(_context.get());
    QVERIFY(end.finished);
    QCOMPARE(thrownMessage(end.error), DashboardApi::kUnreadableReply);
    QCOMPARE(dashboardToasts(), QStringList{DashboardApi::kUnreadableReply});
  }

  // A 401 gives none (or an empty list) after the one session-expired toast; a 500 fails with the
  // server's message as its toast.
  void failures() {
    _server->on("GET", "/admin/dashboard/admin/stats").reply(401, Json{{"message", "Unauthenticated."}});
    _server->on("GET", "/admin/dashboard/admin/monthly-sales").reply(401, Json{{"message", "Unauthenticated."}});
    auto expired = awaitTask(DashboardApi::getAdminStats(_context.get(), 2025, 3));
    QVERIFY(expired.finished && !expired.error);
    // The outer value is there because the task ended normally; the inner optional is empty. A
    // caller sees a 401 as "no answer", not as an exception.
    QVERIFY(expired.value && !expired.value->has_value());
    auto expiredList = awaitTask(DashboardApi::getAdminMonthlySales(_context.get(), 2025, 3));
    QVERIFY(expiredList.finished && !expiredList.error);
    QVERIFY(expiredList.value && expiredList.value->empty());
    // Checked after both calls, so it also shows that the second 401 added no toast of its own.
    QCOMPARE(dashboardToasts(), QStringList{api_messages::kSessionExpired});

    Toaster::clearHistory();
    _server->on("GET", "/admin/dashboard/manager/stats").reply(500, Json{{"message", "Figures are being rebuilt"}});
    auto failed = awaitTask(DashboardApi::getManagerStats(_context.get()));
    QVERIFY(failed.finished);
    QCOMPARE(thrownMessage(failed.error), QStringLiteral("Figures are being rebuilt"));
    QCOMPARE(dashboardToasts(), QStringList{QStringLiteral("Figures are being rebuilt")});
  }

  void malformed_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("body");
    QTest::newRow("data a list") << "getAdminStats" << R"({"data":[1,2]})";
    QTest::newRow("data a text") << "getSuperAdminStats" << R"({"data":"stats"})";
    QTest::newRow("list data not an object") << "getAdminTopProducts" << R"({"data":[{"name":"Rice"}]})";
    QTest::newRow("products not a list") << "getAdminTopProducts" << R"({"data":{"products":{"name":"Rice"}}})";
    QTest::newRow("products element not an object") << "getAdminTopProducts" << R"({"data":{"products":[1]}})";
    QTest::newRow("monthly sales not a list") << "getAdminMonthlySales" << R"({"data":{"monthly_sales":"Jan"}})";
    // The admin's counts must be JSON numbers, so the text "7" is refused here, although
    // cashierCountsAreLenient() shows the cashier's answer accepting it.
    QTest::newRow("strict count as text") << "getAdminStats" << R"({"data":{"pending_orders":{"count":"7"}}})";
    // One bad figure inside a list element fails the whole answer; the element is not skipped.
    QTest::newRow("strict total as text") << "getAdminPaymentMethods"
                                          << R"({"data":{"payment_methods":[{"total":"150"}]}})";
    QTest::newRow("strict revenue as text") << "getAdminTopProducts"
                                            << R"({"data":{"products":[{"revenue":"12.5"}]}})";
    QTest::newRow("nested not an object") << "getAdminTodayOrders" << R"({"data":{"orders":{"id":1}}})";
    // A figure that is there but does not read, under the strict and the lenient rules alike.
    QTest::newRow("strict total NaN") << "getAdminStats" << R"({"data":{"today_sales":{"total":"NaN"}}})";
    // Lenient reading accepts numbers written as text, but 1e309 is beyond the largest double
    // (about 1.8e308), so it has no finite value to show.
    QTest::newRow("lenient total 1e309") << "getCashierStats" << R"({"data":{"today_sales":{"total":"1e309"}}})";
    QTest::newRow("lenient count NaN") << "getCashierStats" << R"({"data":{"unpaid_orders":{"count":"NaN"}}})";
    QTest::newRow("operator figure NaN") << "getSuperAdminStats" << R"({"data":{"saas":{"mrr":"NaN"}}})";
    QTest::newRow("drill-down total 1e309") << "getAdminWeekSales" << R"({"data":{"total_amount":"1e309"}})";
  }
  // The call fails with the unreadable text as its one toast, never as zeros.
  void malformed() {
    QFETCH(QString, call);
    QFETCH(QString, body);
    const DashboardCallCase& entry = dashboardCase(call);
    _server->on("GET", "/admin/dashboard" + entry.path).replyRaw(200, body.toUtf8(), "application/json");
    const DashboardCallEnd end = entry.run(_context.get());
    QVERIFY(end.finished);
    QCOMPARE(thrownMessage(end.error), DashboardApi::kUnreadableReply);
    QCOMPARE(dashboardToasts(), QStringList{DashboardApi::kUnreadableReply});
  }

  // The end-to-end runs' answers decode for every call (their lists filled).
  void endToEndFixturesDecode() {
    DashboardTestBackend backend{*_server};
    e2e::routeDashboard(backend);
    for (const DashboardCallCase& entry : dashboardCallCases()) {
      const DashboardCallEnd end = entry.run(_context.get());
      // The loop is not split into data rows, so the case's name is passed as the message to tell
      // which call failed.
      QVERIFY2(end.finished && !end.error, entry.name);
      QVERIFY2(end.hasResult, entry.name);
    }
    auto top = awaitTask(DashboardApi::getAdminTopProductsList(_context.get(), 2025, 3));
    // The size equals the limit=100 this call sends. The two dereferences go through the outcome's
    // value and then the optional model; the loop above has already required a model from this
    // same call.
    QCOMPARE((*top.value)->items.size(), size_t(100));
    auto customers = awaitTask(DashboardApi::getAdminMonthCustomers(_context.get(), 2025, 3));
    QVERIFY((*customers.value)->isPurchased());
    QVERIFY(dashboardToasts().isEmpty());
  }

  // The cashier's day turns at the company's midnight (16:00 UTC), not the machine's.
  void cashierDayTurnsAtCompanyMidnight() {
    // A count of 0 that the server sends is a figure, so this answer is accepted, unlike an empty
    // "data".
    _server->on("GET", "/admin/dashboard/cashier/stats")
        .reply(200, Json{{"data", Json{{"unpaid_orders", Json{{"count", 0}}}}}});
    // With the company at +08:00, 15:59:59 UTC is 23:59:59 on 14 March and 16:00 UTC is 00:00 on
    // 15 March, so one second apart the query moves to the next date.
    for (const auto& [utc, date] : {std::pair{QTime(15, 59, 59), QByteArray("2025-03-14")},
                                    std::pair{QTime(16, 0), QByteArray("2025-03-15")}}) {
      // Lies over the override from init() and ends with each pass of the loop.
      ClockOverride clock(QDateTime(QDate(2025, 3, 14), utc, Qt::UTC));
      QVERIFY(awaitTask(DashboardApi::getCashierStats(_context.get())).finished);
      QCOMPARE(_server->lastRequest().query, "date=" + date + "&store_id=s1");
    }
  }

  // The same text count that fails the admin's answer decodes in the cashier's.
  void cashierCountsAreLenient() {
    _server->on("GET", "/admin/dashboard/cashier/stats")
        .reply(200, Json{{"data", Json{{"pending_orders", Json{{"count", "7"}}}}}});
    auto stats = awaitTask(DashboardApi::getCashierStats(_context.get()));
    QVERIFY(stats.finished && !stats.error);
    QCOMPARE((*stats.value)->pendingOrders.count, qint64(7));
  }

 private:
  // Declared in the order init() fills them, so if the object is destroyed without cleanup(), the
  // members still go in the same reverse order.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<QObject> _context;
};

// The moc file is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its generated code compiled in the same unit.
TAVORO_TEST_MAIN(TstDashboardApi)
#include "tst_dashboard_api.moc"
