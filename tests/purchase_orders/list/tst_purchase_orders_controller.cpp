// The purchase order list controller against the fake server: the search body over mixes of
// keyword, sort, status and date range, as the server recorded it.
#include "screens/admin/purchase_orders/purchase_orders_controller.h"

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

// The 5 is the id of the store that init() selects; the reply is registered and the hits are
// counted under this exact path, so the two must change together.
const QByteArray kPoListPath = "/admin/5/purchase-orders/search";

Json poListReply(const Json& rows) {
  return test::onePageReply(rows, 20);
}

// Parsing and dumping again drops the line breaks and spaces of the raw literals below, so an
// expected body can be compared byte for byte with a recorded one dumped the same way.
QByteArray poListJson(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

using PoListStep = std::function<QCoro::Task<void>(PurchaseOrdersController&, QObject*)>;

// Both ends are set, and both reach the body as given: start_date 2026-03-01 and end_date
// 2026-03-31.
const AppDateRange kPoMarch(QDate(2026, 3, 1), QDate(2026, 3, 31));

}  // namespace

// QtTest stores a data column by its meta type. The macro specialises a Qt template, so it has to
// stand outside the anonymous namespace.
Q_DECLARE_METATYPE(QList<PoListStep>)

class TstPurchaseOrdersController : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before every data row too, so each row starts with no recorded requests. The
  // API base is set to the new server's address before the signed-in environment is built.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    _context = std::make_unique<QObject>();
    // Every search gets this same single row, whatever its body asks for.
    _server->on("POST", kPoListPath)
        .reply(200, poListReply(Json::array({Json{{"id", 1}, {"reference", "PO-1"}, {"status", "Draft"}}})));
  }
  // Takes down in the reverse of init(), so the server outlives what was set up against it. Qt
  // Test calls this after a failed test as well.
  void cleanup() {
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // The body of the last request after the steps, each case on a fresh controller.
  void searchBodyFollowsSortAndFilters_data() {
    // The column names and types must match the QFETCH lines of the test function.
    QTest::addColumn<QList<PoListStep>>("steps");
    QTest::addColumn<QByteArray>("body");
    using C = PurchaseOrdersController;
    QTest::newRow("nothing chosen: newest first, no filters")
        << QList<PoListStep>{[](C& c, QObject* o) { return c.load(o, std::nullopt, true); }}
        << poListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})");
    QTest::newRow("Reference ascending")
        << QList<PoListStep>{[](C& c, QObject* o) { return c.applySort(o, "reference", true); }}
        << poListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"reference","order_by":"ASC"})");
    QTest::newRow("a cleared sort is the default again")
        << QList<PoListStep>{[](C& c, QObject* o) { return c.applySort(o, "reference", true); },
                             [](C& c, QObject* o) { return c.clearSort(o); }}
        << poListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})");
    QTest::newRow("status only, trimmed")
        << QList<PoListStep>{[](C& c, QObject* o) { return c.applyStatus(o, QStringLiteral("  Ordered ")); }}
        << poListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC",
                         "filters":{"status":"Ordered"}})");
    // Draft is applied first so that the blank has something to remove. The whole "filters" key
    // goes, not just its status.
    QTest::newRow("a blank status is none")
        << QList<PoListStep>{[](C& c, QObject* o) { return c.applyStatus(o, QStringLiteral("Draft")); },
                             [](C& c, QObject* o) { return c.applyStatus(o, QStringLiteral("   ")); }}
        << poListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})");
    QTest::newRow("a range with one end adds no dates")
        << QList<PoListStep>{[](C& c, QObject* o) { return c.applyDateRange(o, AppDateRange(QDate(2026, 3, 1), std::nullopt)); }}
        << poListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})");
    // Four steps send four requests, and the fourth carries what the earlier three chose; false as
    // the sort direction becomes DESC.
    QTest::newRow("status then the full range, with keyword and sort")
        << QList<PoListStep>{[](C& c, QObject* o) { return c.applyDateRange(o, kPoMarch); },
                             [](C& c, QObject* o) { return c.applyStatus(o, QStringLiteral("Partially Received")); },
                             [](C& c, QObject* o) { return c.applySort(o, "total", false); },
                             [](C& c, QObject* o) { return c.search(o, "acme"); }}
        << poListJson(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"total","order_by":"DESC",
                         "filters":{"status":"Partially Received","start_date":"2026-03-01","end_date":"2026-03-31"}})");
    // The supplier passed to load() and the status kept from the step before end up in one
    // "filters" object.
    QTest::newRow("the load's own filters come first")
        << QList<PoListStep>{[](C& c, QObject* o) { return c.applyStatus(o, QStringLiteral("Draft")); },
                             [](C& c, QObject* o) { return c.load(o, Json{{"supplier_id", 9}}, true); }}
        << poListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC",
                         "filters":{"supplier_id":9,"status":"Draft"}})");
    // Here "status" is also the sort column: it stays in sort_by while the status filter and both
    // dates go.
    QTest::newRow("clearFilters keeps keyword and sort")
        << QList<PoListStep>{[](C& c, QObject* o) { return c.search(o, "PO-"); },
                             [](C& c, QObject* o) { return c.applySort(o, "status", true); },
                             [](C& c, QObject* o) { return c.applyStatus(o, QStringLiteral("Approved")); },
                             [](C& c, QObject* o) { return c.applyDateRange(o, kPoMarch); },
                             [](C& c, QObject* o) { return c.clearFilters(o); }}
        << poListJson(R"({"keyword":"PO-","page":1,"limit":20,"sort_by":"status","order_by":"ASC"})");
  }
  void searchBodyFollowsSortAndFilters() {
    QFETCH(QList<PoListStep>, steps);
    QFETCH(QByteArray, body);
    PurchaseOrdersController controller;
    // Each step is awaited before the next starts, so the last recorded request belongs to the
    // last step.
    for (const PoListStep& step : steps) QVERIFY(awaitTask(step(controller, _context.get())).finished);
    // One request per step, no more and no fewer: the clearFilters row has five steps and must
    // count five, so clearing two filters sends one search.
    QCOMPARE(_server->hits("POST", kPoListPath), int(steps.size()));
    QCOMPARE(_server->requests().last().path, kPoListPath);
    QCOMPARE(QByteArray::fromStdString(_server->requests().last().json().dump()), body);
    // Each reply replaces the rows instead of adding to them: after five searches there is still
    // one item.
    QCOMPARE(controller.items().size(), 1);
  }

  // The filters' state as the pages read it; clearing leaves the empty range and no status.
  void filterStateReadsBack() {
    PurchaseOrdersController controller;
    QVERIFY(awaitTask(controller.applyStatus(_context.get(), QStringLiteral(" Received "))).finished);
    QVERIFY(awaitTask(controller.applyDateRange(_context.get(), kPoMarch)).finished);
    QCOMPARE(controller.statusFilter(), std::optional<QString>(QStringLiteral("Received")));
    QCOMPARE(controller.dateRange(), kPoMarch);
    QVERIFY(awaitTask(controller.clearFilters(_context.get())).finished);
    // A cleared status reads back as no value, not as an empty string.
    QCOMPARE(controller.statusFilter(), std::nullopt);
    QVERIFY(controller.dateRange().isEmpty());
    QCOMPARE(controller.page(), qint64(1));
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
};

TAVORO_TEST_MAIN(TstPurchaseOrdersController)
#include "tst_purchase_orders_controller.moc"
