// What a screen reader finds in the back office, in the real bundle signed in as Ana of store 5
// at 1366 × 768: the products list with three products, the inventory's stocks, the orders table
// and the kitchen's orders; then the orders as cards at 390 × 844, and order 42's page (its
// cards and customer picker, its payments with both buttons) there and back at 1366 × 768 (the
// document, the payments table, both forms and one payment's panel). Every control a user acts on has a human name: none is
// unnamed, named by its object name or by an automation identifier.
#include "e2e_inventory_replies.h"
#include "e2e_order_details_replies.h"
#include "e2e_inventory_tab_replies.h"
#include "e2e_screen_reader.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// Walks one running app through the back office and audits the names of the controls on each view
// it reaches. `initTestCase` routes the replies built here and in the shared headers before the
// app starts, then the single test signs in and moves from view to view. Each stop follows the
// same order: navigate, wait for the view and, where needed, its rows, pause, audit. Audit results
// gather in one flag that is checked at the end, whereas a failed navigation step ends the test at
// once, since later views depend on it.
Json e2eA11yProduct(int id, const char* name, const char* status) {
  return Json{{"id", id}, {"name", name}, {"status", status}, {"code", "P-" + std::to_string(id)},
              {"brand", Json{{"id", 3}, {"name", "Acme"}}}, {"category", Json{{"id", 2}, {"name", "Grains"}}}};
}

// A null `customer` makes an order without a customer. The creation time is taken from the clock,
// one hour before the call, so the order's age does not grow with the date of the run.
Json e2eA11yOrder(int id, const char* customer, const char* status) {
  Json order{{"id", id},
             {"reference", "SO-" + std::to_string(id)},
             {"total", 250.5},
             {"status", status},
             {"payment_method", "Cash"},
             {"items", Json::array({Json{{"product_name", "Jasmine Rice 5kg"}, {"quantity", 2}}})},
             {"created_at", QDateTime::currentDateTimeUtc().addSecs(-3600).toString(Qt::ISODate).toStdString()}};
  // The key is added only when there is a name, because building a JSON string from a null pointer
  // is not allowed; order 2045 takes this path.
  if (customer) order["customer"] = Json{{"id", id}, {"name", customer}};
  return order;
}

}  // namespace

class TstE2eAccessibilityBackOffice : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the test functions, so every answer is in place when the app
  // makes its first request.
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    FakeBackend& backend = *_servers.backend;
    routeInventoryTwoStoreSignIn(backend);
    routeInventory(backend, 5);
    backend.route("GET", "/admin/5/products/categories", 200,
                  envelope(Json{{"categories", Json::array({Json{{"id", 2}, {"name", "Grains"}}})}}));
    backend.route("POST", "/admin/5/products/brands/by-store", 200,
                  envelope(Json{{"brands", Json::array({Json{{"id", 3}, {"name", "Acme"}}})}}));
    const Json rows = Json::array({e2eA11yProduct(9, "Jasmine Rice", "Active"), e2eA11yProduct(12, "Brown Rice", ""),
                                   e2eA11yProduct(14, "Rice Flour", "Coming Soon")});
    const Json orders = Json::array({e2eA11yOrder(2046, "Maria Santos", "Paid"), e2eA11yOrder(2045, nullptr, "Unpaid")});
    // Both orders fit on the single page described here; "total" follows the array, so adding an
    // order keeps the count right.
    backend.route("POST", "/admin/5/orders/search", 200,
                  envelope(Json{{"data", orders}, {"total", orders.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                                {"has_next_page", false}, {"has_previous_page", false}}));
    backend.route("POST", "/admin/5/products/search", 200,
                  envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                                {"has_next_page", false}, {"has_previous_page", false}}));
    // Order 42 with a discount and a deposit: every control of both tabs shows.
    backend.route("GET", kE2eOrder42, 200, e2eOrderReply(e2eOrder42Discounted()));
    backend.route("GET", kE2eOrder42Payments, 200, e2eOrder42PaymentsReply(Json::array({e2eOrder42Deposit()})));
  }

  void backOfficeListsNameEveryControl() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("accessibility-back-office"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    // Each view is audited inside the program and over the accessibility bus, as a screen reader
    // reads the app; every view is read before the run fails, so that one run lists all.
    BusTree bus(app.processId());
    // The bus reader finds the app by its process id, so the app has to be running before this
    // wait.
    QVERIFY2(bus.waitForApp(), qPrintable(bus.error()));
    bool named = true;
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("sidebar_item:/pos/products"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/products"));
    QVERIFY2(app.wait("products_desktop_view"), app.names().dump().c_str());
    // A recorded request shows only that the app asked, not that the rows are drawn; the pause
    // after it leaves time for that.
    QTRY_VERIFY_WITH_TIMEOUT(!_servers.backend->requestsTo("POST", "/admin/5/products/search").isEmpty(), 10000);
    QTest::qWait(800);
    // The audit stands left of `&&` so that it runs even when `named` is already false; with the
    // operands swapped, the first unnamed control would skip all later audits.
    named = everyControlNamedBothWays(app, bus, "the products list") && named;

    QVERIFY(app.click("sidebar_item:/pos/inventory"));
    QVERIFY2(app.wait("inventory_desktop_view"), app.names().dump().c_str());
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
    QTest::qWait(500);
    named = everyControlNamedBothWays(app, bus, "the inventory") && named;

    QVERIFY(app.click("sidebar_item:/pos/orders"));
    QVERIFY2(app.wait("orders_desktop_view"), app.names().dump().c_str());
    // Row 1 is the second row, counted from 0, so both routed orders have arrived by the time it
    // has text.
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("datatable_body", 1).isEmpty(), 10000);
    QTest::qWait(500);
    named = everyControlNamedBothWays(app, bus, "the orders table") && named;

    QVERIFY(app.go("/kitchen/orders"));
    QVERIFY2(app.wait("kitchen_orders_list"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("kitchen_orders_list", 2).isEmpty(), 10000);
    QTest::qWait(500);
    named = everyControlNamedBothWays(app, bus, "the kitchen's orders") && named;

    QVERIFY(app.go("/pos/orders"));
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("orders_list"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("orders_list", 2).isEmpty(), 10000);
    QTest::qWait(500);
    named = everyControlNamedBothWays(app, bus, "the orders cards") && named;

    QVERIFY(app.go("/pos/orders/42?reference=SO-42"));
    QVERIFY2(app.wait("order_customer_field"), app.names().dump().c_str());
    QTest::qWait(500);
    named = everyControlNamedBothWays(app, bus, "the order's compact details") && named;
    QVERIFY(app.clickWithin("order_details_tabs", "tab_1"));
    QVERIFY2(app.wait("order_payments_list"), app.names().dump().c_str());
    QVERIFY2(app.wait("order_discount_button"), app.names().dump().c_str());
    QTest::qWait(500);
    named = everyControlNamedBothWays(app, bus, "the order's compact payments") && named;
    // The payments tab is not clicked again: the wait below expects the wider layout to show the
    // same tab, now as a table.
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("order_payments_table"), app.names().dump().c_str());
    // Order 42 is routed with one deposit, so row 0 is the row to wait for, and it is the one
    // clicked later to open the panel.
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("datatable_body", 0).isEmpty(), 10000);
    QTest::qWait(500);
    named = everyControlNamedBothWays(app, bus, "the order's payments table") && named;
    QVERIFY(app.click("add_payment_toolbar_button"));
    QVERIFY2(app.wait("record_payment_dialog"), app.names().dump().c_str());
    QTest::qWait(500);
    named = everyControlNamedBothWays(app, bus, "the payment form") && named;
    // Leaves the form by its secondary button, so no payment has to be routed as a write.
    QVERIFY(app.click("dialog_secondary"));
    // Both forms name this button "dialog_secondary", so the first has to be gone before the
    // second opens, or a later click could meet the wrong one.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("record_payment_dialog"), 5000);
    QVERIFY(app.click("order_discount_toolbar_button"));
    QVERIFY2(app.wait("apply_discount_dialog"), app.names().dump().c_str());
    QTest::qWait(500);
    named = everyControlNamedBothWays(app, bus, "the discount form") && named;
    QVERIFY(app.click("dialog_secondary"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("apply_discount_dialog"), 5000);
    QVERIFY2(app.clickItem("datatable_body", "datatable_row_0"), app.lastError());
    QVERIFY2(app.wait("order_payment_details_sidebar"), app.names().dump().c_str());
    QTest::qWait(500);
    named = everyControlNamedBothWays(app, bus, "one payment's panel") && named;
    // A reply without "ok" counts as a failed key press.
    QVERIFY(app.keys("Escape").value("ok", false));
    // The panel has to close before the walk goes on to the other tab.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("order_payment_details_sidebar"), 5000);
    QVERIFY(app.clickWithin("order_details_tabs", "tab_0"));
    QVERIFY2(app.wait("order_details_document"), app.names().dump().c_str());
    QTest::qWait(500);
    named = everyControlNamedBothWays(app, bus, "the order's document") && named;
    // The only check of the gathered flag; each audit above has run by now, whatever the earlier
    // ones found.
    QVERIFY2(named, "controls without a human name (listed above)");
    QCOMPARE(app.quit(), 0);
  }

 private:
  // A member, so the backend and the bundle outlive `initTestCase` and serve the app throughout
  // the test.
  E2eServers _servers;
};

TAVORO_TEST_MAIN(TstE2eAccessibilityBackOffice)
#include "tst_e2e_accessibility_back_office.moc"
