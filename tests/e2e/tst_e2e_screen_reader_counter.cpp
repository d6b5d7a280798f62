// The till as a screen reader reads it over the accessibility bus (what Orca reads), not through
// the toolkit inside the program: the real bundle signed in as Ana of store 1 at 1366 × 768 with
// the server's active cart of two lines. The cart line's painted controls are buttons on the bus
// and pressing "Increase quantity of …" through its action sends one cart PUT; with the keyboard
// on Checkout only Checkout says it has the focus; the checkout's lines are readable items.
#include "e2e_screen_reader.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "counter_fixtures.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kReaderCartActive = "/admin/1/counter/carts/active";

// Presses Tab until the focus is on `name` (at most `limit` times).
bool readerTabTo(RunningApp& app, const char* name, int limit = 40) {
  for (int i = 0; i < limit; ++i) {
    if (app.keys("Tab").value("focus", std::string()) == name) return true;
  }
  return false;
}

}  // namespace

class TstE2eScreenReaderCounter : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    FakeBackend& backend = *_servers.backend;
    routeOneStoreSignIn(backend);
    backend.route("GET", "/admin/1/counter/settings", 200, test::counterSettingsReply());
    backend.route("GET", "/admin/1/counter/categories", 200, test::counterCategoriesReply({"Grains", "Drinks"}));
    backend.route("GET", "/admin/1/counter/brands", 200, test::counterBrandsReply({"Acme"}));
    backend.route("POST", "/admin/1/counter/products/search", 200, test::counterProductPageReply(1, 1, 4));
    backend.route("GET", "/admin/1/counter/carts", 200,
                  test::counterCartListReply(Json::array({test::counterCartSummaryJson("c1", "Active", 3, 17)})));
    const Json cart = test::counterCartJson("c1", {{.variantId = 101, .quantity = 2}, {.variantId = 201, .quantity = 1}},
                                            false, "Active", 17);
    backend.route("GET", "/admin/1/counter/carts/c1", 200, test::counterCartReply(cart));
    backend.route("PUT", kReaderCartActive, 200, test::counterCartReply(cart));
  }

  void theCounterOverTheBus() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("screen-reader-counter"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.go("/counter"));
    QTRY_VERIFY_WITH_TIMEOUT(!_servers.backend->requestsTo("GET", "/admin/1/counter/carts/c1").isEmpty(), 10000);
    QVERIFY2(app.wait("cart_checkout_button"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("cart_line_list", 1).isEmpty(), 10000);
    QTest::qWait(500);

    BusTree bus(app.processId());
    QVERIFY2(bus.waitForApp(), qPrintable(bus.error()));
    dumpBusTree(bus, "the counter");

    // Every painted control of a line is a button of its own under the line.
    BusNode line;
    QVERIFY2(bus.find([](const BusNode& n) { return n.role == QLatin1String("list item") && n.childCount >= 3; }, &line),
             "no cart line with its controls on the bus");
    for (const char* control : {"Decrease quantity of ", "Increase quantity of ", "Remove "}) {
      BusNode found;
      QVERIFY2(bus.find(busNodeNamed("push button", QString::fromLatin1(control)), &found), control);
      QVERIFY2(found.actions.contains(QStringLiteral("Press")), qPrintable(found.actions.join(u',')));
      QVERIFY2(found.path.startsWith(line.path.section(QStringLiteral(" / "), 0, -2)), qPrintable(found.path));
    }

    // Pressed through the bus, "Increase quantity of …" of the first line sends one cart PUT with
    // that line one up.
    const qsizetype putsBefore = _servers.backend->requestsTo("PUT", kReaderCartActive).size();
    QVERIFY2(bus.doAction([](const BusNode& n) {
      return n.role == QLatin1String("push button") && n.name.startsWith(QLatin1String("Increase quantity of "));
    }, QStringLiteral("Press")), qPrintable(bus.error()));
    QTRY_COMPARE_WITH_TIMEOUT(_servers.backend->requestsTo("PUT", kReaderCartActive).size(), putsBefore + 1, 5000);
    QTest::qWait(1500);  // the cart's write debounce: nothing more follows
    const QList<Json> puts = _servers.backend->requestsTo("PUT", kReaderCartActive);
    QCOMPARE(puts.size(), putsBefore + 1);
    const Json items = puts.last()["body"]["items"];
    QVERIFY2(items.is_array() && items.size() == 2, items.dump().c_str());
    QCOMPARE(items[0].value("variant_id", qint64(0)), qint64(101));
    QCOMPARE(items[0].value("quantity", qint64(0)), qint64(3));

    // With the keyboard on Checkout, after passing the catalogue and the cart (each left with a
    // current item), only Checkout reports the focused state.
    QVERIFY(app.keys("Escape", "counter_search_input").value("ok", false));
    QVERIFY2(readerTabTo(app, "cart_checkout_button"), app.lastError());
    QTest::qWait(300);
    QStringList focused;
    for (const BusNode& node : bus.nodes())
      if (node.has("focused")) focused << node.role + QStringLiteral(" '") + node.name + QLatin1Char('\'');
    QCOMPARE(focused, QStringList{QStringLiteral("push button 'Checkout'")});
    QVERIFY(everyControlNamedOnBus(bus, "the counter with a cart"));

    // The desktop checkout's lines are items a screen reader reads.
    QVERIFY(app.click("cart_checkout_button"));
    QVERIFY2(app.wait("checkout_screen_desktop"), app.names().dump().c_str());
    QVERIFY2(app.wait("place_order_button"), app.names().dump().c_str());
    QTest::qWait(500);
    dumpBusTree(bus, "the checkout");
    BusNode orderItems;
    QVERIFY2(bus.find(busNodeNamed("list", QStringLiteral("Order items")), &orderItems), qPrintable(bus.error()));
    QCOMPARE(orderItems.childCount, 2);
    QVERIFY(everyControlNamedOnBus(bus, "the desktop checkout"));
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
};

TAVORO_TEST_MAIN(TstE2eScreenReaderCounter)
#include "tst_e2e_screen_reader_counter.moc"
