// What a screen reader finds at the till, in the real bundle signed in as Ana of store 1: the
// counter at 1366 × 768 with the server's active cart of two lines, then its desktop checkout.
// Every control a user acts on has a human name: none is unnamed, named by its object name or
// by an automation identifier.
#include "e2e_screen_reader.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "counter_fixtures.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

class TstE2eAccessibilityCounter : public QObject {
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
    backend.route("PUT", "/admin/1/counter/carts/active", 200, test::counterCartReply(cart));
  }

  void counterAndCheckoutNameEveryControl() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("accessibility-counter"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    // The same audit over the accessibility bus, as a screen reader reads the app; every page is
    // read before the run fails, so that one run lists all that is missing.
    BusTree bus(app.processId());
    QVERIFY2(bus.waitForApp(), qPrintable(bus.error()));
    bool onBus = true;
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.go("/counter"));
    QTRY_VERIFY_WITH_TIMEOUT(!_servers.backend->requestsTo("GET", "/admin/1/counter/carts/c1").isEmpty(), 10000);
    QVERIFY2(app.wait("cart_checkout_button"), app.names().dump().c_str());
    QTest::qWait(500);
    QVERIFY(app.everyControlNamed("the counter with a cart"));
    onBus = everyControlNamedOnBus(bus, "the counter with a cart") && onBus;

    QVERIFY(app.click("cart_checkout_button"));
    QVERIFY2(app.wait("checkout_screen_desktop"), app.names().dump().c_str());
    QVERIFY2(app.wait("place_order_button"), app.names().dump().c_str());
    QTest::qWait(500);
    QVERIFY(app.everyControlNamed("the desktop checkout"));
    onBus = everyControlNamedOnBus(bus, "the desktop checkout") && onBus;
    QVERIFY2(onBus, "controls without a human name over the accessibility bus (listed above)");
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
};

TAVORO_TEST_MAIN(TstE2eAccessibilityCounter)
#include "tst_e2e_accessibility_counter.moc"
