// The supplier list controller against the fake server: the search body over sorts, keywords
// and filters, as the server recorded it.
#include "screens/admin/suppliers/suppliers/suppliers_controller.h"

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

// The 5 is the id of the store that init() selects. The fake reply and the hit count both use this
// path, so the two ids must change together.
const QByteArray kSupCtrlPath = "/admin/5/suppliers/search";

// Parsing and dumping again drops the line breaks and indents of the raw literals, so the expected
// text can be compared byte for byte with a dumped request. Key order still counts, since the dump
// keeps the order in which keys were written.
QByteArray supCtrlJson(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

using SupCtrlStep = std::function<QCoro::Task<void>(SuppliersController&, QObject*)>;

}  // namespace

// Lets addColumn and QFETCH carry the step list in a QVariant. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(QList<SupCtrlStep>)

class TstSuppliersController : public QObject {
  Q_OBJECT

 private slots:
  // QTest runs this before each data row as well as each test, so hit counts start at zero every
  // time. The server comes first because its URL is the API base.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    _context = std::make_unique<QObject>();
    _server->on("POST", kSupCtrlPath).reply(200, onePageReply(Json::array({Json{{"id", 1}, {"name", "Acme"}}})));
  }
  // Takes things down in the reverse order of init(), so the server outlives the auth environment
  // and the context.
  void cleanup() {
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // The body of the last request after the steps, each case on a fresh controller.
  void searchBodyFollowsSortAndFilters_data() {
    QTest::addColumn<QList<SupCtrlStep>>("steps");
    QTest::addColumn<QByteArray>("body");
    using C = SuppliersController;
    QTest::newRow("nothing chosen: by name A to Z, live suppliers")
        << QList<SupCtrlStep>{[](C& c, QObject* o) { return c.load(o, std::nullopt, true); }}
        << supCtrlJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC",
                          "filters":{"is_deleted":false}})");
    QTest::newRow("Phone Z to A")
        << QList<SupCtrlStep>{[](C& c, QObject* o) { return c.applySort(o, "phone", false); }}
        << supCtrlJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"phone","order_by":"DESC",
                          "filters":{"is_deleted":false}})");
    // Two requests go out and only the second body is compared: it must still carry the address
    // sort chosen by the first step.
    QTest::newRow("Address A to Z with a keyword")
        << QList<SupCtrlStep>{[](C& c, QObject* o) { return c.applySort(o, "address", true); },
                              [](C& c, QObject* o) { return c.search(o, "acme"); }}
        << supCtrlJson(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"address","order_by":"ASC",
                          "filters":{"is_deleted":false}})");
    QTest::newRow("a cleared sort is name A to Z again")
        << QList<SupCtrlStep>{[](C& c, QObject* o) { return c.applySort(o, "phone", false); },
                              [](C& c, QObject* o) { return c.clearSort(o); }}
        << supCtrlJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC",
                          "filters":{"is_deleted":false}})");
    // The given true replaces the default false, while is_deleted keeps its place ahead of the
    // added store_id.
    QTest::newRow("given filters laid over the default")
        << QList<SupCtrlStep>{[](C& c, QObject* o) {
             return c.load(o, Json{{"store_id", 5}, {"is_deleted", true}}, true);
           }}
        << supCtrlJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC",
                          "filters":{"is_deleted":true,"store_id":5}})");
    QTest::newRow("a new page size")
        << QList<SupCtrlStep>{[](C& c, QObject* o) { return c.changeLimit(o, 50); }}
        << supCtrlJson(R"({"keyword":"","page":1,"limit":50,"sort_by":"name","order_by":"ASC",
                          "filters":{"is_deleted":false}})");
  }
  void searchBodyFollowsSortAndFilters() {
    QFETCH(QList<SupCtrlStep>, steps);
    QFETCH(QByteArray, body);
    SuppliersController controller;
    // Each step is awaited before the next starts, so the last recorded request belongs to the
    // last step.
    for (const SupCtrlStep& step : steps) QVERIFY(awaitTask(step(controller, _context.get())).finished);
    // One request per step: a two-step row must give 2 hits, so a step that sent nothing or
    // searched twice fails here.
    QCOMPARE(_server->hits("POST", kSupCtrlPath), int(steps.size()));
    QCOMPARE(QByteArray::fromStdString(_server->requests().last().json().dump()), body);
    // Also holds after two steps, each answered with the same supplier: the second reply replaces
    // the rows instead of adding to them.
    QCOMPARE(controller.items().size(), 1);
    QCOMPARE(controller.items().at(0).name, std::optional<QString>(QStringLiteral("Acme")));
  }

  // A failed page keeps the rows it had and shows the server's message.
  void failedPageKeepsTheRows() {
    SuppliersController controller;
    QVERIFY(awaitTask(controller.load(_context.get(), std::nullopt, true)).finished);
    // Set only after the first load has finished, so there is a row to keep when the search gets
    // the 500.
    _server->on("POST", kSupCtrlPath).reply(500, Json{{"message", "Down"}});
    QVERIFY(awaitTask(controller.search(_context.get(), QStringLiteral("x"))).finished);
    QCOMPARE(controller.items().size(), 1);
    QCOMPARE(controller.errorMessage(), std::optional<QString>(QStringLiteral("Down")));
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
};

TAVORO_TEST_MAIN(TstSuppliersController)
#include "tst_suppliers_controller.moc"
