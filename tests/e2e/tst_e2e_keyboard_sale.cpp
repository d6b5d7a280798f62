// A whole sale with the keyboard alone, in the real bundle against the fake backend at 1366 × 768:
// only key events reach the window (Tab, Return, Down, =, Delete and typed text), no pointer. Ana
// signs in, picks the second of her two stores with Down and Enter, goes from the dashboard to the
// counter, scans two codes, raises the first line with + and removes the second with Delete, then
// checks out: the amount typed, Place Order and its confirmation by Enter. Exactly one order is
// posted, with the first product twice.
#include "e2e_dashboard_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "counter_fixtures.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kKeyboardOrders = "/admin/2/counter/orders";

}  // namespace

class TstE2eKeyboardSale : public QObject {
  Q_OBJECT

  // Presses Tab until the focus is on `name` (at most `limit` times); false when it never comes.
  bool tabTo(RunningApp& app, const char* name, int limit = 40) {
    for (int i = 0; i < limit; ++i) {
      if (app.keys("Tab").value("focus", std::string()) == name) return true;
    }
    return false;
  }
  // Whether the focus is on the widget `name` or inside it (a field's editor), without moving it.
  static bool focusIn(RunningApp& app, const char* name) {
    for (const Json& within : app.typeText(QString()).value("focusWithin", Json::array()))
      if (within == name) return true;
    return false;
  }

 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    FakeBackend& backend = *_servers.backend;
    routeOneStoreSignIn(backend);
    backend.route("POST", "/admin/store-selection/stores", 200,
                  envelope(Json{{"data", Json::array({store(1, "Main Branch"), store(2, "Harbor Branch")})},
                                {"total", 2}, {"page", 1}, {"last_page", 1}, {"limit", 100},
                                {"has_next_page", false}, {"has_previous_page", false}}));
    backend.route("GET", "/admin/stores/2/modules", 200,
                  envelope(Json{{"package_modules", Json::array({"pos", "orders", "products"})}}));
    routeDashboard(backend);
    backend.route("GET", "/admin/2/counter/settings", 200, test::counterSettingsReply());
    backend.route("GET", "/admin/2/counter/categories", 200, test::counterCategoriesReply({"Drinks"}));
    backend.route("GET", "/admin/2/counter/brands", 200, test::counterBrandsReply({"Acme"}));
    backend.route("GET", "/admin/2/counter/carts", 200, test::counterCartListReply(Json::array()));
    backend.route("POST", "/admin/2/counter/products/search", 200, test::counterProductPageReply(1, 1, 4));
    backend.route("PUT", "/admin/2/counter/carts/active", 200,
                  test::counterCartReply(test::counterCartJson("cart-2", {}, false, "Active", 17)));
    backend.route("DELETE", "/admin/2/counter/carts/active", 200, envelope(nullptr));
    backend.routeWhen("POST", "/admin/2/counter/products/scan", Json{{"code", "C5"}}, 200,
                      test::counterScanReply(5, 501));
    backend.routeWhen("POST", "/admin/2/counter/products/scan", Json{{"code", "C6"}}, 200,
                      test::counterScanReply(6, 601));
    backend.route("POST", kKeyboardOrders, 201,
                  envelope(Json{{"order", Json{{"id", 9100}, {"reference", "ORD-9100"}, {"status", "Completed"},
                                                {"total", 20.0}, {"created_at", "2024-03-10T08:00:00Z"}}}}));
  }

  void wholeSaleByKeyboard() {
    FakeBackend& backend = *_servers.backend;
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("keyboard-sale"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    // Welcome → sign-in: the caret starts in Email; Tab reaches the password; Enter signs in.
    QVERIFY2(app.wait("welcome_screen"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(tabTo(app, "welcome_get_started"));
    app.keys("Return");
    QVERIFY2(app.wait("login_screen"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(focusIn(app, "login_email"), 5000);
    app.typeText(QStringLiteral("ana@example.com"));
    for (int i = 0; i < 5 && !focusIn(app, "login_password"); ++i) app.keys("Tab");
    QVERIFY(focusIn(app, "login_password"));
    app.typeText(QStringLiteral("secret-pass"));
    app.keys("Return");
    if (app.wait("quick_login_save_no", 4000)) {
      QVERIFY(tabTo(app, "quick_login_save_no", 10));
      app.keys("Return");
    }

    // The store list has the focus with its first store current: Down + Enter picks the second.
    QVERIFY2(app.wait("store_selection_list"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(focusIn(app, "store_selection_list"), 5000);
    app.keys(QStringList{"Down", "Return"}.join(", ").toUtf8().constData());
    QVERIFY2(app.wait("pos_shell"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!backend.requestsTo("GET", "/admin/stores/2/modules").isEmpty(), 10000);

    // The dashboard's "Go To POS" by Tab and Enter; the counter opens with the caret in its search.
    QVERIFY2(app.wait("dashboard_go_to_pos"), app.names().dump().c_str());
    QVERIFY(tabTo(app, "dashboard_go_to_pos"));
    app.keys("Return");
    QVERIFY2(app.wait("counter_screen_desktop"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!backend.requestsTo("GET", "/admin/2/counter/carts").isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(focusIn(app, "counter_search_input"), 5000);

    // Two codes, each typed and entered.
    app.typeText(QStringLiteral("C5"));
    app.keys("Return");
    QTRY_COMPARE_WITH_TIMEOUT(backend.requestsTo("POST", "/admin/2/counter/products/scan").size(), 1, 5000);
    QTest::qWait(300);
    app.typeText(QStringLiteral("C6"));
    app.keys("Return");
    QTRY_COMPARE_WITH_TIMEOUT(backend.requestsTo("POST", "/admin/2/counter/products/scan").size(), 2, 5000);
    QTest::qWait(500);

    // Into the cart: + raises the first line, Down and Delete remove the second.
    QVERIFY(tabTo(app, "cart_line_list"));
    app.keys("=");
    app.keys(QStringList{"Down", "Delete"}.join(", ").toUtf8().constData());
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/keyboard-sale-1-cart.png"));

    // Checkout by Tab and Enter; the amount typed; Place Order and its confirmation by Enter.
    QVERIFY(tabTo(app, "cart_checkout_button"));
    app.keys("Return");
    QVERIFY2(app.wait("checkout_screen_desktop"), app.names().dump().c_str());
    QVERIFY2(app.wait("place_order_button"), app.names().dump().c_str());
    QTest::qWait(300);
    for (int i = 0; i < 10 && !focusIn(app, "amount_paid_field"); ++i) app.keys("Tab");
    QVERIFY(focusIn(app, "amount_paid_field"));
    app.typeText(QStringLiteral("20"));
    app.grab(E2eServers::shots() + QStringLiteral("/keyboard-sale-2-checkout.png"));
    QVERIFY(tabTo(app, "place_order_button"));
    app.keys("Return");
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    app.keys("Return");

    QTRY_COMPARE_WITH_TIMEOUT(backend.requestsTo("POST", kKeyboardOrders).size(), 1, 10000);
    const Json body = backend.requestsTo("POST", kKeyboardOrders).first()["body"];
    QCOMPARE(QString::fromStdString(body["items"].dump()), QStringLiteral(R"([{"variant_id":501,"quantity":2}])"));
    QCOMPARE(body.value("amount_paid", 0.0), 20.0);
    QTest::qWait(500);
    QCOMPARE(backend.requestsTo("POST", kKeyboardOrders).size(), 1);
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
};

TAVORO_TEST_MAIN(TstE2eKeyboardSale)
#include "tst_e2e_keyboard_sale.moc"
