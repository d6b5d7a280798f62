// Both return list controllers against the fake server: the search body over mixes of keyword,
// sort, status and date range, as the server recorded it, the same table for each twin.
#include "screens/admin/customer_returns/customer_returns_controller.h"
#include "screens/admin/supplier_returns/supplier_returns_controller.h"

#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QTest>

#include <functional>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The operations a step runs, on either twin's controller.
struct RlcTarget {
  // The two controllers are separate classes, so each operation is held as a std::function; one
  // list of steps can then run on either.
  std::function<QCoro::Task<void>(QObject*)> load;
  std::function<QCoro::Task<void>(QObject*, std::optional<QString>)> applyStatus;
  std::function<QCoro::Task<void>(QObject*, AppDateRange)> applyDateRange;
  std::function<QCoro::Task<void>(QObject*)> clearFilters;
  std::function<QCoro::Task<void>(QObject*, QString)> search;
  std::function<QCoro::Task<void>(QObject*, QString, bool)> applySort;
  std::function<QCoro::Task<void>(QObject*)> clearSort;
};

// Holds references to the controller, so the controller must outlive the target and every task
// started through it.
template <typename C>
RlcTarget rlcTarget(C& c) {
  // These lambdas are not coroutines: each hands back the controller's own task, so no coroutine
  // frame depends on a lambda's captures.
  return {[&c](QObject* o) { return c.load(o, std::nullopt, true); },
          [&c](QObject* o, std::optional<QString> v) { return c.applyStatus(o, std::move(v)); },
          [&c](QObject* o, AppDateRange r) { return c.applyDateRange(o, std::move(r)); },
          [&c](QObject* o) { return c.clearFilters(o); },
          [&c](QObject* o, QString k) { return c.search(o, std::move(k)); },
          [&c](QObject* o, QString f, bool a) { return c.applySort(o, std::move(f), a); },
          [&c](QObject* o) { return c.clearSort(o); }};
}

using RlcStep = std::function<QCoro::Task<void>(RlcTarget&, QObject*)>;

// Parses and dumps the expected text the way the recorded body is dumped, so spaces and line
// breaks in the raw strings below do not count in the comparison.
QByteArray rlcJson(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

// A whole calendar month with both ends set, the form of range that does reach the body.
const AppDateRange kRlcMarch(QDate(2026, 3, 1), QDate(2026, 3, 31));

}  // namespace

// The step lists travel through QTest's table as a meta-type. The macro specializes a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<RlcStep>)

class TstReturnsListControllers : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs this before each data row as well as each plain test, so the server's request
  // count starts at zero for every row.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    Json user{{"id", 17}, {"company_id", 3},
              {"company", Json{{"id", 3}, {"name", "Tavoro"}, {"timezone", "America/Los_Angeles"}}},
              {"role", Json{{"id", 1}, {"name", "admin"}}}};
    _env->auth().login(QStringLiteral("token"), false, {}, {}, User::fromJson(user));
    // The store id becomes part of the request path: 5 here gives the "/admin/5/..." routes
    // answered below.
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    _context = std::make_unique<QObject>();
    // Both routes are answered whichever twin a row drives. The reply holds one row, which is why
    // the tests expect one item.
    for (const char* path : {"/admin/5/customer-returns/search", "/admin/5/supplier-returns/search"})
      _server->on("POST", path).reply(200, onePageReply(Json::array({Json{{"id", 1}, {"code", "R-1"}}})));
  }
  // Releases in the reverse order of init, so the server is still there while the objects that
  // were set up against it go away.
  void cleanup() {
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // The body of the last request after the steps, each case on a fresh controller of each twin.
  void searchBodyFollowsSortAndFilters_data() {
    QTest::addColumn<bool>("customer");
    QTest::addColumn<QList<RlcStep>>("steps");
    QTest::addColumn<QByteArray>("body");
    // The body with nothing chosen, shared by the rows whose steps must end up back at the
    // defaults.
    const char* fresh = R"({"keyword":"","page":1,"limit":20,"sort_by":"return_date","order_by":"DESC"})";
    for (bool customer : {true, false}) {
      const QByteArray twin = customer ? "customer: " : "supplier: ";
      // The joined name is a temporary, which is fine because newRow copies its tag. The prefix
      // keeps the tags of the two twins apart.
      auto row = [&twin](const char* name) -> QTestData& { return QTest::newRow((twin + name).constData()); };
      row("fresh: newest first by return date, no filters")
          << customer << QList<RlcStep>{[](RlcTarget& c, QObject* o) { return c.load(o); }} << rlcJson(fresh);
      // The spaces around the word test trimming: " Pending " has to arrive as "Pending".
      row("Pending") << customer
                     << QList<RlcStep>{[](RlcTarget& c, QObject* o) { return c.applyStatus(o, QStringLiteral(" Pending ")); }}
                     << rlcJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"return_date","order_by":"DESC",
                                    "filters":{"status":"Pending"}})");
      // Taking the status away must drop the whole "filters" object, not leave it empty or with a
      // null status.
      row("All after a status: no filters key")
          << customer
          << QList<RlcStep>{[](RlcTarget& c, QObject* o) { return c.applyStatus(o, QStringLiteral("Draft")); },
                            [](RlcTarget& c, QObject* o) { return c.applyStatus(o, std::nullopt); }}
          << rlcJson(fresh);
      row("a blank status is none")
          << customer << QList<RlcStep>{[](RlcTarget& c, QObject* o) { return c.applyStatus(o, QStringLiteral("  ")); }}
          << rlcJson(fresh);
      // Only the end, Mar 9, is set. Neither date may be sent, so the body equals the fresh one.
      row("a range with one end sends no dates")
          << customer
          << QList<RlcStep>{[](RlcTarget& c, QObject* o) { return c.applyDateRange(o, AppDateRange(std::nullopt, QDate(2026, 3, 9))); }}
          << rlcJson(fresh);
      // Four steps, one body: each step has to keep what the earlier ones set. The days go out as
      // plain dates with the last day itself as end_date, Mar 31 and not Apr 1.
      row("both ends as company days, with status, sort and keyword")
          << customer
          << QList<RlcStep>{[](RlcTarget& c, QObject* o) { return c.applyDateRange(o, kRlcMarch); },
                            [](RlcTarget& c, QObject* o) { return c.applyStatus(o, QStringLiteral("Completed")); },
                            [](RlcTarget& c, QObject* o) { return c.applySort(o, QStringLiteral("total"), false); },
                            [](RlcTarget& c, QObject* o) { return c.search(o, QStringLiteral("damaged")); }}
          << rlcJson(R"({"keyword":"damaged","page":1,"limit":20,"sort_by":"total","order_by":"DESC",
                         "filters":{"status":"Completed","start_date":"2026-03-01","end_date":"2026-03-31"}})");
      // The flag of applySort is "ascending": true gives "ASC" here, false gave "DESC" for the
      // total above.
      row("code ascending")
          << customer << QList<RlcStep>{[](RlcTarget& c, QObject* o) { return c.applySort(o, QStringLiteral("code"), true); }}
          << rlcJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"code","order_by":"ASC"})");
      row("a removed sort is newest first again")
          << customer
          << QList<RlcStep>{[](RlcTarget& c, QObject* o) { return c.applySort(o, QStringLiteral("status"), true); },
                            [](RlcTarget& c, QObject* o) { return c.clearSort(o); }}
          << rlcJson(fresh);
      // All five choices are made first, so the last body shows both sides: status and dates gone,
      // "R-" and code ascending still there.
      row("clearFilters keeps keyword and sort")
          << customer
          << QList<RlcStep>{[](RlcTarget& c, QObject* o) { return c.search(o, QStringLiteral("R-")); },
                            [](RlcTarget& c, QObject* o) { return c.applySort(o, QStringLiteral("code"), true); },
                            [](RlcTarget& c, QObject* o) { return c.applyStatus(o, QStringLiteral("Approved")); },
                            [](RlcTarget& c, QObject* o) { return c.applyDateRange(o, kRlcMarch); },
                            [](RlcTarget& c, QObject* o) { return c.clearFilters(o); }}
          << rlcJson(R"({"keyword":"R-","page":1,"limit":20,"sort_by":"code","order_by":"ASC"})");
    }
  }
  void searchBodyFollowsSortAndFilters() {
    QFETCH(bool, customer);
    QFETCH(QList<RlcStep>, steps);
    QFETCH(QByteArray, body);
    // Both are built but one is driven. They are declared before the target because its lambdas
    // refer to them.
    CustomerReturnsController customers;
    SupplierReturnsController suppliers;
    RlcTarget target = customer ? rlcTarget(customers) : rlcTarget(suppliers);
    const QByteArray path = customer ? "/admin/5/customer-returns/search" : "/admin/5/supplier-returns/search";
    // Each step is awaited to its end before the next starts, so requests cannot overlap and the
    // last one recorded belongs to the last step.
    for (const RlcStep& step : steps) QVERIFY(awaitTask(step(target, _context.get())).finished);
    // Every step sends exactly one search: the five steps of the clearFilters row must leave five
    // hits, with none skipped or doubled.
    QCOMPARE(_server->hits("POST", path), int(steps.size()));
    QCOMPARE(_server->requests().last().path, path);
    QCOMPARE(QByteArray::fromStdString(_server->requests().last().json().dump()), body);
    QCOMPARE(customer ? customers.items().size() : suppliers.items().size(), 1);
  }

  // The filter state as the pages read it; a failed page keeps the rows already shown.
  void filterStateAndFailedPage() {
    SupplierReturnsController controller;
    // Sets a status and a range first, so that the failing clear further down has something to
    // empty.
    QVERIFY(awaitTask(controller.applyStatus(_context.get(), QStringLiteral(" Approved "))).finished);
    QVERIFY(awaitTask(controller.applyDateRange(_context.get(), kRlcMarch)).finished);
    QCOMPARE(controller.status(), std::optional<QString>(QStringLiteral("Approved")));
    QCOMPARE(controller.dateRange(), kRlcMarch);
    QCOMPARE(controller.items().size(), 1);
    // From here on the same search answers 500, after two good replies have filled the list.
    _server->on("POST", "/admin/5/supplier-returns/search").reply(500, Json{{"message", "Server down"}});
    // How the task ends is not checked; the state it leaves behind is what matters.
    awaitTask(controller.clearFilters(_context.get()));
    // The filters are emptied even though the request for them failed, while the one row from the
    // last good reply stays.
    QCOMPARE(controller.status(), std::nullopt);
    QVERIFY(controller.dateRange().isEmpty());
    QCOMPARE(controller.items().size(), 1);
  }

 private:
  // Held by pointer so that init can rebuild them for each run and cleanup can choose the order in
  // which they go.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
};

TAVORO_TEST_MAIN(TstReturnsListControllers)
#include "tst_returns_list_controllers.moc"
