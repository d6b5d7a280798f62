// The report requests against the fake server: every endpoint with its exact query text, a store
// id that needs percent-encoding, no store (no request at all), the list and page reading rules,
// a 401, a 500, the answers of the wrong shape failing without a toast of their own, and the
// end-to-end runs' answers decoding.
#include "screens/admin/reports/reports_api.h"

#include "app/interceptor/api/api_messages.h"
#include "auth_test_env.h"
#include "e2e/e2e_reports_replies.h"
#include "shared/models/json_rules.h"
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

using ReportsDay = std::optional<QDate>;

// How a call ended: what it threw, and the size of its result (1 for a value; a page's items).
struct ReportsCallEnd {
  // False when the awaited task did not come to an end. Tests check this first, since the other
  // fields mean little without it.
  bool finished = false;
  std::exception_ptr error;
  // Starts as true, so a call that threw or gave no value counts as empty. Tests of empty results
  // therefore check `error` too.
  bool isEmpty = true;  // none, no items, or an empty page (no items, total 0, one page)
  qint64 count = 0;
  // The -1 stays for calls without pages, matching what `reportsRequestedPage` returns for them,
  // so one comparison serves every kind of call.
  qint64 page = -1, total = -1, totalPages = -1;  // pages only
};

// Only presence counts, not content: statistics made of zeros give count 1 and are not empty.
template <typename T>
void reportsReadResult(ReportsCallEnd& end, const std::optional<T>& value) {
  end.isEmpty = !value;
  end.count = value ? 1 : 0;
}
template <typename T>
void reportsReadResult(ReportsCallEnd& end, const std::vector<T>& items) {
  end.isEmpty = items.empty();
  end.count = qint64(items.size());
}
// The unnamed template parameter limits this overload to types with a static `empty` that takes a
// page number. A result of some other shape fails to compile instead of being read as a page.
template <typename Page, typename = decltype(Page::empty(1))>
void reportsReadResult(ReportsCallEnd& end, const Page& page) {
  // An empty page has one page in total, not zero. The page number is left out of the test because
  // an empty page keeps the number that was asked for.
  end.isEmpty = page.data.empty() && page.total == 0 && page.totalPages == 1;
  end.count = qint64(page.data.size());
  end.page = page.page;
  end.total = page.total;
  end.totalPages = page.totalPages;
}

// Turns outcomes of any result type into one plain struct, which lets the calls share a table. The
// overload of `reportsReadResult` is chosen by the type of the value, and only when there is one.
template <typename T>
ReportsCallEnd reportsCallEnd(TaskOutcome<T> outcome) {
  ReportsCallEnd end{outcome.finished, outcome.error};
  if (outcome.value) reportsReadResult(end, *outcome.value);
  return end;
}

// Rethrowing is how the type behind an exception pointer can be examined. Null means nothing was
// thrown and gives false, as does an exception of another type.
bool reportsThrewTypeError(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const JsonTypeError&) {
    return true;
  } catch (...) {
    return false;
  }
}

// Wraps a call in a lambda with a common signature and waits for its task. The arguments must use
// the names c, s and e, which are the lambda's parameters. The macro is variadic so that the
// commas in a call do not split it.
#define REPORTS_CALL(...) \
  [](QObject* c, ReportsDay s, ReportsDay e) { return reportsCallEnd(awaitTask(__VA_ARGS__)); }

struct ReportsCall {
  // The key by which data rows and loops pick an entry, and the text printed when a check on it
  // fails.
  const char* name;
  // Two entries may share a path, as the weekly and yearly daily sales do; they then differ only
  // in the query.
  QByteArray subPath;  // below "/admin/<store>/reports"
  std::function<ReportsCallEnd(QObject*, ReportsDay, ReportsDay)> run;
};

// Every call with fixed arguments: the pages ask page 2 of 20, page 2 (of 30), and 20 on page 3.
const std::vector<ReportsCall>& reportsCalls() {
  // Built once and kept for the whole run, so the references handed out by `reportsCall` stay
  // valid.
  static const std::vector<ReportsCall> calls = {
      {"sales stats", "/sales-summary/stats", REPORTS_CALL(ReportsApi::getSalesSummaryStats(c, s, e))},
      {"daily sales weekly", "/sales-summary/daily-sales",
       REPORTS_CALL(ReportsApi::getSalesSummaryDailySales(c, s, e, QStringLiteral("weekly")))},
      {"daily sales yearly", "/sales-summary/daily-sales",
       REPORTS_CALL(ReportsApi::getSalesSummaryDailySales(c, s, e, QStringLiteral("yearly")))},
      {"payment methods", "/sales-summary/payment-method-breakdown",
       REPORTS_CALL(ReportsApi::getSalesPaymentMethodBreakdown(c, s, e))},
      {"discount summary", "/sales-summary/discount-summary", REPORTS_CALL(ReportsApi::getSalesDiscountSummary(c, s, e))},
      {"items sold", "/sales-summary/top-products", REPORTS_CALL(ReportsApi::getItemsSold(c, s, e))},
      {"sold by category", "/sales-summary/sold-by-category", REPORTS_CALL(ReportsApi::getSoldByCategory(c, s, e))},
      {"inventory stats", "/inventory-report/stats", REPORTS_CALL(ReportsApi::getInventoryStats(c, s, e))},
      {"stock in vs out", "/inventory-report/stock-in-vs-out", REPORTS_CALL(ReportsApi::getStockInVsOut(c, s, e))},
      {"fast moving", "/inventory-report/top-fast-moving", REPORTS_CALL(ReportsApi::getFastMovingProducts(c, s, e))},
      {"inventory by category", "/inventory-report/inventory-by-category",
       REPORTS_CALL(ReportsApi::getInventoryByCategory(c, s, e))},
      {"financial stats", "/financial-report/stats", REPORTS_CALL(ReportsApi::getFinancialStats(c, s, e))},
      {"revenue vs expenses monthly", "/financial-report/revenue-vs-expenses",
       REPORTS_CALL(ReportsApi::getRevenueVsExpenses(c, s, e, QStringLiteral("monthly")))},
      {"expense breakdown", "/financial-report/expense-breakdown", REPORTS_CALL(ReportsApi::getExpenseBreakdown(c, s, e))},
      {"revenue streams", "/financial-report/revenue-streams", REPORTS_CALL(ReportsApi::getRevenueStreams(c, s, e))},
      {"items sold page", "/sales-summary/top-products", REPORTS_CALL(ReportsApi::getItemsSoldPage(c, s, e, 2, 20))},
      {"sold by category page", "/sales-summary/sold-by-category",
       REPORTS_CALL(ReportsApi::getSoldByCategoryPage(c, s, e, 2))},
      {"fast moving page", "/inventory-report/top-fast-moving",
       REPORTS_CALL(ReportsApi::getFastMovingProductsPage(c, s, e, 20, 3))},
  };
  return calls;
}

const ReportsCall& reportsCall(const QString& name) {
  for (const ReportsCall& call : reportsCalls())
    if (QLatin1String(call.name) == name) return call;
  // A misspelt name in a data row stops the program here, so it cannot pass unnoticed. The return
  // below only gives the function a value on every path.
  qFatal("no such report call");
  return reportsCalls().front();
}

// The requested page of the paged calls (-1 for the others).
qint64 reportsRequestedPage(const QString& name) {
  // These numbers repeat the arguments in the table above and must change with them. Note the
  // order there: the fast-moving call takes the limit first, so its (20, 3) means page 3, while
  // (2, 20) for the items means page 2.
  if (name == QLatin1String("items sold page") || name == QLatin1String("sold by category page")) return 2;
  if (name == QLatin1String("fast moving page")) return 3;
  return -1;
}

const QDate kReportsMarch1(2025, 3, 1);
const QDate kReportsMarch31(2025, 3, 31);

// Data rows hold plain dates, with an invalid one standing for "not given". Here that becomes an
// empty optional, so the request leaves the parameter out.
ReportsDay reportsDayOrNone(QDate date) { return date.isValid() ? ReportsDay(date) : std::nullopt; }

// The end-to-end backend's route call, served by this test's server.
struct ReportsTestBackend {
  FakeRestServer& server;
  // Has the shape `routeReports` calls, and passes each route straight on to the fake server.
  void route(const char* method, const char* path, int status, const Json& body) {
    server.on(method, path).reply(status, body);
  }
};

// Keeps the order and any repeats of the history, so comparing with a list also checks how many
// toasts appeared.
QStringList reportsToasts() {
  QStringList texts;
  for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
  return texts;
}

}  // namespace

// Tests choose entries from the table of calls and run them against a server of their own. `init`
// and `cleanup` run around each test function and each data row, so requests and toasts do not
// carry over.
class TstReportsApi : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // A store is selected by default because the calls send nothing without one. Tests about the
    // store id replace or clear it themselves.
    selectStore("s1");
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    // The object handed to every call as its context. It lives as long as one test and is the
    // first thing `cleanup` removes.
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    _context.reset();
    _env.reset();
    _server.reset();
    Toaster::clearHistory();
  }

  void urls_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QDate>("start");  // invalid: not given
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QByteArray>("query");
    const QDate none;
    const QByteArray march = "start_date=2025-03-01&end_date=2025-03-31";
    // Adds two rows for a call. For "items sold" with "limit=5" the March row expects the two
    // dates, "&" and "limit=5"; the row without dates expects "limit=5" alone, with no leading
    // "&".
    const auto both = [&](const char* call, const QByteArray& extras) {
      QTest::addRow("%s, March", call) << call << kReportsMarch1 << kReportsMarch31
                                       << (extras.isEmpty() ? march : march + "&" + extras);
      QTest::addRow("%s, no dates", call) << call << none << none << extras;
    };
    // With no extras and no dates the expected query is empty, which is the case where the address
    // must not end in "?".
    both("sales stats", "");
    both("daily sales weekly", "granularity=weekly");
    both("payment methods", "");
    both("discount summary", "");
    both("items sold", "limit=5");
    both("sold by category", "limit=5");
    both("inventory stats", "");
    both("stock in vs out", "");
    both("fast moving", "limit=5");
    both("inventory by category", "limit=5");
    both("financial stats", "");
    both("revenue vs expenses monthly", "granularity=monthly");
    both("expense breakdown", "");
    both("revenue streams", "");
    both("items sold page", "page=2&limit=20");
    // The table's call passes only the page, so the 30 here checks the default page size.
    both("sold by category page", "page=2&limit=30");
    // The limit comes before the page here, the reverse of the two calls above. The query is
    // compared as text, so the difference counts.
    both("fast moving page", "limit=20&page=3");
    // The open range of the sales summary's chart.
    QTest::newRow("daily sales, all time") << "daily sales yearly" << none << none << QByteArray("granularity=yearly");
    // The inventory statistics' fixed range.
    QTest::newRow("inventory stats, fixed range")
        << "inventory stats" << QDate(2000, 1, 1) << QDate(2025, 3, 15)
        << QByteArray("start_date=2000-01-01&end_date=2025-03-15");
    // Each date is sent on its own when the other is missing; one bound does not need the other.
    QTest::newRow("start only") << "expense breakdown" << kReportsMarch1 << none << QByteArray("start_date=2025-03-01");
    QTest::newRow("end only, with extras") << "items sold page" << none << kReportsMarch31
                                           << QByteArray("end_date=2025-03-31&page=2&limit=20");
    // The range crosses a year, so a start and end sharing one year by mistake would show.
    QTest::newRow("new year's eve") << "sales stats" << QDate(2024, 12, 31) << QDate(2025, 1, 1)
                                    << QByteArray("start_date=2024-12-31&end_date=2025-01-01");
  }
  // The path and exact query text of each call (no "?" without a query); one request, no toast.
  void urls() {
    QFETCH(QString, call);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QByteArray, query);
    const ReportsCall& entry = reportsCall(call);
    const QByteArray path = "/admin/s1/reports" + entry.subPath;
    // An empty object is an answer every kind of call can read, so one reply serves all rows and
    // only the request is under test.
    _server->on("GET", path).reply(200, Json{{"data", Json::object()}});

    const ReportsCallEnd callEnd = entry.run(_context.get(), reportsDayOrNone(start), reportsDayOrNone(end));
    QVERIFY(callEnd.finished);
    QVERIFY(!callEnd.error);
    // Exactly one request, so a call that repeated itself or asked a second endpoint would fail.
    QCOMPARE(_server->requests().size(), 1);
    QCOMPARE(_server->lastRequest().method, QByteArray("GET"));
    QCOMPARE(_server->lastRequest().path, path);
    QCOMPARE(_server->lastRequest().query, query);
    // The separate path and query cannot show a stray "?" with nothing behind it. Checking the end
    // of the raw target does.
    QVERIFY(_server->lastRequest().target.endsWith(query.isEmpty() ? path : path + "?" + query));
    QVERIFY(reportsToasts().isEmpty());
  }

  // The store id is one percent-encoded path segment; a query value stays one value.
  void storeAndValuesEncoded() {
    // Each special character here would break an unencoded address: the slash would add a segment
    // and the question mark would begin the query.
    selectStore("north/1 ?");
    const QByteArray path = "/admin/north%2F1%20%3F/reports/sales-summary/daily-sales";
    _server->on("GET", path).reply(200, Json{{"data", Json::object()}});
    // The value contains "&limit=1" to see whether it can pass for a parameter of its own.
    auto daily = awaitTask(ReportsApi::getSalesSummaryDailySales(_context.get(), kReportsMarch1, kReportsMarch31,
                                                                 QStringLiteral("daily&limit=1")));
    QVERIFY(daily.finished && !daily.error);
    QCOMPARE(_server->lastRequest().path, path);
    QCOMPARE(_server->lastRequest().query,
             QByteArray("start_date=2025-03-01&end_date=2025-03-31&granularity=daily%26limit%3D1"));
    // Start, end and granularity make three. An unencoded "&" in the value would have made a
    // fourth.
    QCOMPARE(_server->lastRequest().queryItems().size(), 3);
  }

  // Without a store (or with a blank id) nothing is requested: none, empty lists, and the empty
  // page of the requested page; no toast.
  void noStoreNoRequest() {
    // The cast gives both elements the same type, without which the list's type could not be
    // deduced. Null means no selected store, the two spaces a store whose id is blank.
    for (const char* storeId : {static_cast<const char*>(nullptr), "  "}) {
      if (storeId)
        selectStore(storeId);
      else
        _env->auth().clearSelectedStore();
      // An empty path is how the request builder says there is no store to ask about.
      QCOMPARE(ReportsApi::_path(QStringLiteral("/sales-summary/stats"), kReportsMarch1, kReportsMarch31), QString());
      for (const ReportsCall& entry : reportsCalls()) {
        const ReportsCallEnd end = entry.run(_context.get(), kReportsMarch1, kReportsMarch31);
        QVERIFY2(end.finished && !end.error, entry.name);
        QVERIFY2(end.isEmpty, entry.name);
        // Paged calls still answer with the page they were asked for, for example 3 for the
        // fast-moving page; the others compare -1 with -1.
        QCOMPARE(end.page, reportsRequestedPage(QLatin1String(entry.name)));
      }
    }
    // Checked once after both rounds, so it covers every call in the table under both conditions.
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(reportsToasts().isEmpty());
  }

  void answers_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("body");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("total");  // pages only, else -1
    QTest::addColumn<qint64>("page");
    QTest::addColumn<qint64>("totalPages");
    // Short for "not a page", used in the three page columns of calls that return a value or a
    // list.
    const qint64 n = -1;
    QTest::newRow("keyed list") << "daily sales weekly"
                                << R"({"data":{"sales":[{"label":"Mar 1","total":5},{"label":"Mar 2"}]}})" << 2ll << n
                                << n << n;
    // A missing list is read as an empty one, not as an error; so is a list that is null, in the
    // next row.
    QTest::newRow("keyed list missing") << "payment methods" << R"({"data":{"total":0}})" << 0ll << n << n << n;
    QTest::newRow("keyed list null") << "sold by category" << R"({"data":{"categories":null}})" << 0ll << n << n << n;
    // Entries with missing fields still count: even the empty object at the end becomes a point,
    // giving three.
    QTest::newRow("data a list") << "stock in vs out"
                                 << R"({"data":[{"date":"2025-03-01","stock_in":4},{"date":"2025-03-02"},{}]})" << 3ll
                                 << n << n << n;
    QTest::newRow("list under data") << "expense breakdown" << R"({"data":{"data":[{"category":"Rent"}]}})" << 1ll
                                     << n << n << n;
    QTest::newRow("no list under data") << "revenue streams" << R"({"data":{"total":3}})" << 0ll << n << n << n;
    // An envelope without data reads as an empty object: a stats value of zeros, not none.
    QTest::newRow("stats without data") << "inventory stats" << R"({"success":true})" << 1ll << n << n << n;
    // The total of 12 and the 6 pages come from the answer; they are not worked out from the two
    // items it holds.
    QTest::newRow("page") << "items sold page"
                          << R"({"data":{"data":[{"name":"Rice"},{"name":"Oil"}],"total":12,"page":2,"total_pages":6}})"
                          << 2ll << 12ll << 2ll << 6ll;
    QTest::newRow("fast-moving page object")
        << "fast moving page" << R"({"data":{"data":[{"product_name":"Rice"}],"total":41,"page":3,"total_pages":3}})"
        << 1ll << 41ll << 3ll << 3ll;
    // A bare list is one page of it, on the requested page.
    QTest::newRow("fast-moving page bare list")
        << "fast moving page" << R"({"data":[{"product_name":"Rice"},{"product_name":"Oil"},{"product_name":"Salt"}]})"
        << 3ll << 3ll << 3ll << 1ll;
  }
  void answers() {
    QFETCH(QString, call);
    QFETCH(QString, body);
    QFETCH(qint64, count);
    QFETCH(qint64, total);
    QFETCH(qint64, page);
    QFETCH(qint64, totalPages);
    const ReportsCall& entry = reportsCall(call);
    // Sent as raw text, so the call has to parse exactly the bytes written in the row.
    _server->on("GET", "/admin/s1/reports" + entry.subPath).replyRaw(200, body.toUtf8(), "application/json");
    const ReportsCallEnd end = entry.run(_context.get(), kReportsMarch1, kReportsMarch31);
    QVERIFY(end.finished);
    QVERIFY(!end.error);
    QCOMPARE(end.count, count);
    QCOMPARE(end.total, total);
    QCOMPARE(end.page, page);
    QCOMPARE(end.totalPages, totalPages);
  }

  // A 401 gives every kind its empty result after the one session-expired toast; a 500 fails
  // with the server's message, which is the toast.
  void failures() {
    // One call for each kind of result: a value, a keyed list, a plain list and a page. All are
    // routed before the first is run.
    for (const char* call : {"sales stats", "daily sales weekly", "stock in vs out", "fast moving page"})
      _server->on("GET", "/admin/s1/reports" + reportsCall(call).subPath)
          .reply(401, Json{{"message", "Unauthenticated."}});
    for (const char* call : {"sales stats", "daily sales weekly", "stock in vs out", "fast moving page"}) {
      const ReportsCallEnd end = reportsCall(call).run(_context.get(), kReportsMarch1, kReportsMarch31);
      QVERIFY2(end.finished && !end.error, call);
      QVERIFY2(end.isEmpty, call);
      // The empty page after a 401 keeps the requested number, just as it does without a store.
      QCOMPARE(end.page, reportsRequestedPage(QLatin1String(call)));
    }
    // Four calls were refused but the user is told once. Compare the 500 answers below, where each
    // failing call has its own toast.
    QCOMPARE(reportsToasts(), QStringList{api_messages::kSessionExpired});

    // Removes the session toast, so that the list compared at the end holds only the server's
    // messages.
    Toaster::clearHistory();
    for (const char* call : {"financial stats", "items sold page"}) {
      _server->on("GET", "/admin/s1/reports" + reportsCall(call).subPath)
          .reply(500, Json{{"message", "Figures are being rebuilt"}});
      const ReportsCallEnd end = reportsCall(call).run(_context.get(), kReportsMarch1, kReportsMarch31);
      QVERIFY(end.finished);
      // The message reaches the caller as an exception too, so a screen can react to the failure
      // in addition to the toast.
      QCOMPARE(thrownMessage(end.error), QStringLiteral("Figures are being rebuilt"));
    }
    QCOMPARE(reportsToasts(), (QStringList{QStringLiteral("Figures are being rebuilt"),
                                           QStringLiteral("Figures are being rebuilt")}));
  }

  // The rows put a value of the wrong kind at different depths: the data itself, the list inside
  // it, a single element, and a field of an element.
  void malformed_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("body");
    QTest::newRow("stats data a list") << "sales stats" << R"({"data":[1]})";
    QTest::newRow("stats data a text") << "financial stats" << R"({"data":"stats"})";
    // A number written as text is refused and not converted, even when it would read cleanly as
    // 842.
    QTest::newRow("stats count as text") << "inventory stats" << R"({"data":{"total_items":"842"}})";
    QTest::newRow("stats figure as text") << "financial stats" << R"({"data":{"net_profit":"12.5"}})";
    QTest::newRow("stats figure NaN") << "sales stats" << R"({"data":{"total_sales":"NaN"}})";
    // Whether a bare list is accepted depends on the call. This one needs its list under a key,
    // while "stock in vs out" in `answers_data` takes either form.
    QTest::newRow("keyed list's data a list") << "daily sales weekly" << R"({"data":[{"label":"Mar 1"}]})";
    QTest::newRow("keyed list not a list") << "payment methods"
                                           << R"({"data":{"payment_methods":{"payment_method":"Cash"}}})";
    QTest::newRow("keyed element not an object") << "items sold" << R"({"data":{"products":[1]}})";
    QTest::newRow("discount items not a list") << "discount summary" << R"({"data":{"items":"none"}})";
    QTest::newRow("data entry not a list") << "stock in vs out" << R"({"data":{"data":{"date":"2025-03-01"}}})";
    QTest::newRow("data element not an object") << "expense breakdown" << R"({"data":[1]})";
    QTest::newRow("list's data a text") << "revenue streams" << R"({"data":"streams"})";
    QTest::newRow("point date a number") << "stock in vs out" << R"({"data":[{"date":20250301}]})";
    // The items page must be an object. The fast-moving page, by contrast, accepts a bare list, so
    // its rows below use a text and a bad element instead.
    QTest::newRow("page data a list") << "items sold page" << R"({"data":[{"name":"Rice"}]})";
    QTest::newRow("page items not a list") << "sold by category page" << R"({"data":{"data":{"rank":1}}})";
    QTest::newRow("fast-moving page data a text") << "fast moving page" << R"({"data":"none"})";
    // One bad element fails the whole answer; the readable first entry is not returned alone.
    QTest::newRow("fast-moving bare element not an object") << "fast moving page" << R"({"data":[{"rank":1},2]})";
  }
  // The call fails with the reports' own text, toasted once: never the decoding error's words.
  void malformed() {
    QFETCH(QString, call);
    QFETCH(QString, body);
    const ReportsCall& entry = reportsCall(call);
    _server->on("GET", "/admin/s1/reports" + entry.subPath).replyRaw(200, body.toUtf8(), "application/json");
    const ReportsCallEnd end = entry.run(_context.get(), kReportsMarch1, kReportsMarch31);
    QVERIFY(end.finished);
    // The decoding error must have been replaced before it reaches the caller. Checking the type
    // as well as the message catches one that was merely passed on.
    QVERIFY(!reportsThrewTypeError(end.error));
    QCOMPARE(thrownMessage(end.error), ReportsApi::kUnreadableReply);
    // A list of one entry: the toast appears, and appears only once.
    QCOMPARE(reportsToasts(), QStringList{ReportsApi::kUnreadableReply});
  }

  // The end-to-end runs' answers decode for every call, in the server's order.
  void endToEndAnswersDecode() {
    ReportsTestBackend backend{*_server};
    // Routed for "s1", the store selected in `init`; with another id the calls would ask for paths
    // that have no answer.
    e2e::routeReports(backend, "s1");
    for (const ReportsCall& entry : reportsCalls()) {
      const ReportsCallEnd end = entry.run(_context.get(), kReportsMarch1, kReportsMarch31);
      QVERIFY2(end.finished && !end.error, entry.name);
      // Guards against an answer whose keys do not match what the call reads. Such an answer would
      // decode without an error but come out empty.
      QVERIFY2(!end.isEmpty, entry.name);
    }
    auto daily = awaitTask(
        ReportsApi::getSalesSummaryDailySales(_context.get(), kReportsMarch1, kReportsMarch31, QStringLiteral("daily")));
    // The size together with the first and last label shows that no day was lost and that the
    // order was kept.
    QCOMPARE(daily.value->size(), size_t(31));
    QCOMPARE(daily.value->front().label, QStringLiteral("Mar 1"));
    QCOMPARE(daily.value->back().label, QStringLiteral("Mar 31"));
    auto items = awaitTask(ReportsApi::getItemsSold(_context.get(), kReportsMarch1, kReportsMarch31));
    QCOMPARE(items.value->size(), size_t(5));
    QCOMPARE(items.value->front().rank, qint64(1));
    auto fast = awaitTask(ReportsApi::getFastMovingProducts(_context.get(), kReportsMarch1, kReportsMarch31));
    QCOMPARE(fast.value->size(), size_t(5));
    auto stats = awaitTask(ReportsApi::getInventoryStats(_context.get(), kReportsMarch1, kReportsMarch31));
    // Two layers are opened here: the task's outcome, then the optional statistics inside it,
    // which are absent when there is no store.
    QCOMPARE((*stats.value)->totalItems, qint64(842));
    QVERIFY(reportsToasts().isEmpty());
  }

 private:
  // Builds the store the way an answer would, from JSON. The id must not be null; to have no
  // store, use `clearSelectedStore` as `noStoreNoRequest` does.
  void selectStore(const char* id) {
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", id}, {"name", "Main Branch"}}), false);
  }

  // Declared in the order `init` creates them, so destruction in reverse matches `cleanup`: the
  // context first, the server last.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
};

// The class with its slots is declared in this source file, which is why the generated moc file is
// included after it.
TAVORO_TEST_MAIN(TstReportsApi)
#include "tst_reports_api.moc"
