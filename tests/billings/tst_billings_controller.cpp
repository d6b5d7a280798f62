// The invoice list controller against the fake server: the search body over mixes of sort,
// filters, keyword and the load's own filters; both filters in one reload; a changed invoice put
// into its row without a request.
#include "screens/admin/billings/billings_controller.h"

#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 5 is the store id that init() selects, so the two must change together.
const QByteArray kBillingsListPath = "/admin/5/billings/search";

// Wraps the rows in an inner "data" beside the page counters. It describes a single full page
// whatever the rows: with kBillingsListRows, total is 2, last_page is 1 and no next page is
// offered.
Json billingsListReply(const Json& rows) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

// b1 starts with a balance of 100 and no payment status, so a test that puts a paid invoice in its
// place can see both values change; b2 is the neighbour that has to stay as it was.
const Json kBillingsListRows = Json::array({
    Json{{"id", "b1"}, {"invoice_number", "INV-1"}, {"total", 100}, {"balance", 100}},
    Json{{"id", "b2"}, {"invoice_number", "INV-2"}, {"total", 50}, {"paid", 50}, {"payment_status", "Paid"}},
});

// Parsing and dumping again removes the literal's spaces and line breaks, so a body written over
// two lines still equals a recorded request dumped the same way.
QByteArray billingsListJson(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

using BillingsListStep = std::function<QCoro::Task<void>(BillingsController&, QObject*)>;

}  // namespace

// Lets QTest carry the step lists as a data column through QVariant. The macro has to stand at
// global scope, after the alias and before the first addColumn or QFETCH that names the type.
Q_DECLARE_METATYPE(QList<BillingsListStep>)

class TstBillingsController : public QObject {
  Q_OBJECT

 private slots:
  // QTest runs this before each test function and again before each data row, so the hit counts
  // and the recorded requests start from nothing every time. The server comes first because its
  // address is needed for the API base.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    _context = std::make_unique<QObject>();
    // The reply is fixed: the fake does not filter or sort, so a filtered search also gets both
    // rows.
    _server->on("POST", kBillingsListPath).reply(200, billingsListReply(kBillingsListRows));
  }
  // Tears down in the reverse order of init(), with the server outliving the objects that were set
  // up against it.
  void cleanup() {
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // The body of the last request after the steps, each on a fresh controller.
  void searchBodyFollowsSortAndFilters_data() {
    QTest::addColumn<QList<BillingsListStep>>("steps");
    QTest::addColumn<QByteArray>("body");
    // Passing nullopt means the load brings no filters of its own; the body still has to carry
    // "filters" as an empty object.
    const BillingsListStep refresh = [](BillingsController& c, QObject* o) { return c.load(o, std::nullopt, true); };
    QTest::newRow("default order, filters sent empty")
        << QList<BillingsListStep>{refresh}
        << billingsListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"invoice_date","order_by":"DESC","filters":{}})");
    QTest::newRow("Date ascending")
        << QList<BillingsListStep>{[](BillingsController& c, QObject* o) { return c.applySort(o, "invoice_date", true); }}
        << billingsListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"invoice_date","order_by":"ASC","filters":{}})");
    QTest::newRow("Total descending")
        << QList<BillingsListStep>{[](BillingsController& c, QObject* o) { return c.applySort(o, "total", false); }}
        << billingsListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"total","order_by":"DESC","filters":{}})");
    // The first step sends its own request sorted by invoice_number. Only the second request is
    // compared, so the row shows that nothing of the earlier sort is left.
    QTest::newRow("cleared sort is the default again")
        << QList<BillingsListStep>{[](BillingsController& c, QObject* o) { return c.applySort(o, "invoice_number", true); },
                                   [](BillingsController& c, QObject* o) { return c.clearSort(o); }}
        << billingsListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"invoice_date","order_by":"DESC","filters":{}})");
    QTest::newRow("only the payment filter")
        << QList<BillingsListStep>{[](BillingsController& c, QObject* o) { return c.applyPaymentStatus(o, "Overdue"); }}
        << billingsListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"invoice_date","order_by":"DESC",
                               "filters":{"payment_status":"Overdue"}})");
    // Three requests go out and the third is compared. customer_id is given only to the first
    // load, so finding c9 in the last body shows that the controller keeps a load's filters
    // through later filter changes and searches.
    QTest::newRow("the load's filters first, then status and payment, with a keyword")
        << QList<BillingsListStep>{[](BillingsController& c, QObject* o) {
                                     // Staging sends nothing by itself, so it has to come before
                                     // the load that is to carry it.
                                     c.setStatusFilter(QStringLiteral("Issued"));
                                     return c.load(o, Json{{"customer_id", "c9"}}, true);
                                   },
                                   [](BillingsController& c, QObject* o) { return c.applyPaymentStatus(o, "Partially Paid"); },
                                   [](BillingsController& c, QObject* o) { return c.search(o, "INV"); }}
        << billingsListJson(R"({"keyword":"INV","page":1,"limit":20,"sort_by":"invoice_date","order_by":"DESC",
                               "filters":{"customer_id":"c9","status":"Issued","payment_status":"Partially Paid"}})");
    // "status" appears here both as a filter (Draft) and as a sort column. Clearing must empty
    // "filters" yet leave sort_by at status, ascending.
    QTest::newRow("clearFilters drops both and keeps the sort")
        << QList<BillingsListStep>{[](BillingsController& c, QObject* o) {
                                     c.setStatusFilter(QStringLiteral("Draft"));
                                     return c.applyPaymentStatus(o, "Unpaid");
                                   },
                                   [](BillingsController& c, QObject* o) { return c.applySort(o, "status", true); },
                                   [](BillingsController& c, QObject* o) { return c.clearFilters(o); }}
        << billingsListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"status","order_by":"ASC","filters":{}})");
  }
  void searchBodyFollowsSortAndFilters() {
    QFETCH(QList<BillingsListStep>, steps);
    QFETCH(QByteArray, body);
    BillingsController controller;
    // Each step is awaited before the next starts, so the requests are recorded in step order and
    // the last one belongs to the last step.
    for (const BillingsListStep& step : steps) QVERIFY(awaitTask(step(controller, _context.get())).finished);
    const QList<RecordedRequest> requests = _server->requests();
    // Guards the last() calls below, which must not run on an empty list.
    QVERIFY(!requests.isEmpty());
    QCOMPARE(requests.last().path, kBillingsListPath);
    QCOMPARE(QByteArray::fromStdString(requests.last().json().dump()), body);
    QCOMPARE(controller.items().size(), 2);
  }

  // The status staged, then the payment status: one request carries both.
  void bothFiltersReloadOnce() {
    BillingsController controller;
    QVERIFY(awaitTask(controller.load(_context.get(), std::nullopt, true)).finished);
    controller.setStatusFilter(QStringLiteral("Issued"));
    // Still the one hit from the first load: staging the status has not sent a request.
    QCOMPARE(_server->hits("POST", kBillingsListPath), 1);
    QVERIFY(awaitTask(controller.applyPaymentStatus(_context.get(), QStringLiteral("Paid"))).finished);
    QCOMPARE(_server->hits("POST", kBillingsListPath), 2);
    QCOMPARE(QByteArray::fromStdString(_server->requests().last().json()["filters"].dump()),
             billingsListJson(R"({"status":"Issued","payment_status":"Paid"})"));
  }

  // The row with the same id becomes the given invoice, announced as one replaced row; an
  // unknown id or an invoice without id changes nothing. No request either way.
  void syncBillingReplacesItsRowOnly() {
    BillingsController controller;
    QVERIFY(awaitTask(controller.load(_context.get(), std::nullopt, true)).finished);
    // The spies are attached after the first load, so the signals of that load are not counted and
    // the expected reset count is 0.
    QSignalSpy replaced(&controller, &PaginatedListControllerBase::itemReplaced);
    QSignalSpy reset(&controller, &PaginatedListControllerBase::itemsReset);

    Billing paid = Billing::fromJson(Json{{"id", "b1"}, {"invoice_number", "INV-1"}, {"total", 100}, {"paid", 100},
                                          {"balance", 0}, {"status", "Issued"}, {"payment_status", "Paid"}});
    QVERIFY(controller.syncBilling(paid));
    QCOMPARE(replaced.size(), 1);
    // The signal's argument is the row index, and b1 is row 0.
    QCOMPARE(replaced.first().first().value<qsizetype>(), qsizetype(0));
    QCOMPARE(controller.items().at(0).paymentStatus, QStringLiteral("Paid"));
    QCOMPARE(controller.items().at(0).balance, 0.0);
    QCOMPARE(controller.items().at(1).invoiceNumber, std::optional<QString>(QStringLiteral("INV-2")));

    // b9 is not in the list, and the invoice after it has no id at all. Both calls must return
    // false and leave the replaced count at the 1 from the successful call.
    QVERIFY(!controller.syncBilling(Billing::fromJson(Json{{"id", "b9"}, {"total", 1}})));
    QVERIFY(!controller.syncBilling(Billing::fromJson(Json{{"total", 1}})));
    QCOMPARE(replaced.size(), 1);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(controller.items().size(), 2);
    // The single hit is the load at the top of the test.
    QCOMPARE(_server->hits("POST", kBillingsListPath), 1);
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
};

TAVORO_TEST_MAIN(TstBillingsController)
#include "tst_billings_controller.moc"
