// The counter in the real bundle, signed in as a cashier of store 1, against the fake backend and
// the Socket.IO peer: the page's reads, a tile into the cart and its one debounced PUT, scanned
// codes (one, then two while the first lookup is held back), a typed search, the server's
// "cart:updated", hold and resume, the phone page at 800 × 900 with the same cart, and checkout.
#include "counter_fixtures.h"
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eCounterSettings = "/admin/1/counter/settings";
constexpr const char* kE2eCounterCategories = "/admin/1/counter/categories";
constexpr const char* kE2eCounterBrands = "/admin/1/counter/brands";
constexpr const char* kE2eCounterCarts = "/admin/1/counter/carts";
constexpr const char* kE2eCounterSearch = "/admin/1/counter/products/search";
constexpr const char* kE2eCounterScan = "/admin/1/counter/products/scan";
constexpr const char* kE2eCounterActive = "/admin/1/counter/carts/active";
constexpr const char* kE2eCounterHold = "/admin/1/counter/carts/cart-1/hold";
constexpr const char* kE2eCounterResume = "/admin/1/counter/carts/cart-1/resume";

// Ana signed in as a cashier (the shared road signs her in as an admin).
Json e2eCounterCashier() {
  Json cashier = user();
  cashier["role"] = Json{{"id", 4}, {"name", "cashier"}};
  return cashier;
}

// The variant ids of a PUT "carts/active" body, in order.
QList<qint64> e2eCounterPutVariants(const Json& request) {
  QList<qint64> ids;
  for (const Json& item : request["body"]["items"]) ids << item.value("variant_id", qint64(0));
  return ids;
}

// The catalogue searches (limit 20), not the suggestion searches (limit 8).
QList<Json> e2eCounterCatalogSearches(FakeBackend& backend) {
  QList<Json> found;
  for (const Json& request : backend.requestsTo("POST", kE2eCounterSearch)) {
    if (request["body"].value("limit", 0) == 20) found << request["body"];
  }
  return found;
}

// Waits until no request reached the backend for `quietMs` (a busy machine sends late), then
// answers how many went to the route.
qsizetype e2eCounterSettledCount(FakeBackend& backend, const char* method, const char* path, int quietMs = 1200) {
  qsizetype all = backend.requests().size();
  QElapsedTimer quiet;
  quiet.start();
  while (quiet.elapsed() < quietMs) {
    QTest::qWait(100);
    const qsizetype now = backend.requests().size();
    if (now != all) {
      all = now;
      quiet.restart();
    }
  }
  return backend.requestsTo(method, path).size();
}

}  // namespace

class TstE2eCounter : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    // A cashier's sign-in names the stores she works in; with one, she enters it at once.
    _backend->route("POST", "/auth/login", 200,
                    envelope(Json{{"user", e2eCounterCashier()}, {"token", "tok-counter"},
                                  {"permissions", Json::array()}, {"stores", Json::array({store(1, "Main Branch")})},
                                  {"package_modules", Json::array({"pos", "orders", "products"})}}));
    _backend->route("GET", kE2eCounterSettings, 200, test::counterSettingsReply());
    _backend->route("GET", kE2eCounterCategories, 200, test::counterCategoriesReply({"Drinks", "Snacks"}));
    _backend->route("GET", kE2eCounterBrands, 200, test::counterBrandsReply({"Acme"}));
    _backend->route("GET", kE2eCounterCarts, 200, test::counterCartListReply(Json::array()));
    _backend->route("POST", kE2eCounterSearch, 200, test::counterProductPageReply(1, 1, 20, 1));
    _backend->route("PUT", kE2eCounterActive, 200,
                    test::counterCartReply(test::counterCartJson("cart-1", {}, false, "Active", 17)));
    // Codes: C1 → product 5 (variant 501), C2 → product 6 (variant 601, held back), C3 → product 7
    // (variant 702).
    _backend->routeWhen("POST", kE2eCounterScan, Json{{"code", "C1"}}, 200, test::counterScanReply(5, 501));
    _backend->routeWhen("POST", kE2eCounterScan, Json{{"code", "C2"}}, 200, test::counterScanReply(6, 601), 1500);
    _backend->routeWhen("POST", kE2eCounterScan, Json{{"code", "C3"}}, 200, test::counterScanReply(7, 702));
  }

  void cashierSellsAtTheCounter() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("counter"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo("GET", "/admin/stores/1/modules").isEmpty(), 10000);

    // "/counter": the settings, the chips, the carts and the first catalogue page.
    QVERIFY2(app.go("/counter"), app.lastError());
    QVERIFY2(app.wait("counter_screen_desktop"), app.names().dump().c_str());
    QTRY_VERIFY2_WITH_TIMEOUT(!e2eCounterCatalogSearches(*_backend).isEmpty(), _backend->requests().dump().c_str(),
                              10000);
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo("GET", kE2eCounterCarts).isEmpty(), 10000);
    for (const char* path : {kE2eCounterSettings, kE2eCounterCategories, kE2eCounterBrands})
      QVERIFY2(!_backend->requestsTo("GET", path).isEmpty(), path);
    const Json firstPage{{"keyword", ""}, {"page", 1}, {"limit", 20}, {"sort_by", "name"}, {"order_by", "ASC"}};
    QVERIFY2(e2eCounterCatalogSearches(*_backend).first() == firstPage,
             e2eCounterCatalogSearches(*_backend).first().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());  // answered once the page's slide is over
    app.grab(E2eServers::shots() + QStringLiteral("/counter-1-desktop-wide.png"));

    // A tile into the cart: one PUT, after the 400 ms quiet.
    QElapsedTimer sinceTap;
    sinceTap.start();
    // A one-variant product is listed as its variant's card.
    QVERIFY2(app.clickItem("counter_catalog", "counter_variant_101"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PUT", kE2eCounterActive).size(), 1, 10000);
    QVERIFY2(sinceTap.elapsed() >= 350, QByteArray::number(sinceTap.elapsed()).constData());
    QCOMPARE(e2eCounterSettledCount(*_backend, "PUT", kE2eCounterActive), 1);
    QCOMPARE(e2eCounterPutVariants(_backend->requestsTo("PUT", kE2eCounterActive).last()), QList<qint64>{101});

    // The store scans (item_scanner, no stored mode: barcode): a code and Return looks it up,
    // the line goes in and one PUT follows.
    QVERIFY2(app.type("counter_search_input", QStringLiteral("C1")), app.lastError());
    QVERIFY(app.command(Json{{"cmd", "key"}, {"name", "counter_search_input"}, {"key", "Return"}}).value("ok", false));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCounterScan).size(), 1, 10000);
    QVERIFY(_backend->requestsTo("POST", kE2eCounterScan).first()["body"] == (Json{{"code", "C1"}}));
    QCOMPARE(app.text("counter_search_input"), QString());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PUT", kE2eCounterActive).size(), 2, 10000);
    QCOMPARE(e2eCounterSettledCount(*_backend, "PUT", kE2eCounterActive), 2);
    QCOMPARE(e2eCounterPutVariants(_backend->requestsTo("PUT", kE2eCounterActive).last()), (QList<qint64>{101, 501}));

    // Two codes while the first lookup is held back: both come in, in order.
    QVERIFY(app.type("counter_search_input", QStringLiteral("C2")));
    QVERIFY(app.command(Json{{"cmd", "key"}, {"name", "counter_search_input"}, {"key", "Return"}}).value("ok", false));
    QVERIFY(app.type("counter_search_input", QStringLiteral("C3")));
    QVERIFY(app.command(Json{{"cmd", "key"}, {"name", "counter_search_input"}, {"key", "Return"}}).value("ok", false));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCounterScan).size(), 3, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(e2eCounterPutVariants(_backend->requestsTo("PUT", kE2eCounterActive).last()) ==
                                 (QList<qint64>{101, 501, 601, 702}),
                             15000);
    e2eCounterSettledCount(*_backend, "PUT", kE2eCounterActive);
    QVERIFY(_backend->requestsTo("POST", kE2eCounterScan)[1]["body"] == (Json{{"code", "C2"}}));
    QVERIFY(_backend->requestsTo("POST", kE2eCounterScan)[2]["body"] == (Json{{"code", "C3"}}));

    // Back to typing searches through the mode menu; Ctrl+F takes the field, "tea" and Return
    // search the catalogue.
    QVERIFY(app.click("counter_input_mode"));
    QVERIFY2(app.wait("counter_input_mode_menu", 5000), app.names().dump().c_str());
    QVERIFY2(app.keys("Up, Return", "counter_input_mode_menu").value("ok", false), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("counter_input_mode_menu"), 5000);
    // Escape leaves the field; Ctrl+F brings the focus back.
    QVERIFY2(app.keys("Escape", "counter_search_input").value("ok", false), app.lastError());
    const Json focus = app.keys("Ctrl+F");
    QCOMPARE(QString::fromStdString(focus.value("focus", std::string())), QStringLiteral("counter_search_input"));
    QVERIFY(app.type("counter_search_input", QStringLiteral("tea")));
    QVERIFY(app.command(Json{{"cmd", "key"}, {"name", "counter_search_input"}, {"key", "Return"}}).value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(e2eCounterCatalogSearches(*_backend).last().value("keyword", std::string()) == "tea",
                             10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eCounterScan).size(), 3);

    // The server's cart: variant 101 at quantity 3 replaces the lines (₱ 10 each).
    e2eCounterSettledCount(*_backend, "PUT", kE2eCounterActive);  // nothing unsent: the event applies
    const Json remote = test::counterCartJson("cart-1", {{.variantId = 101, .quantity = 3}}, false, "Active", 17);
    _servers.peer->emitPayload(QStringLiteral("cart:updated"), Json{{"store_id", 1}, {"cart", remote}});
    QTRY_COMPARE_WITH_TIMEOUT(app.text("cart_subtotal"), QStringLiteral("₱ 30.00"), 10000);
    app.grab(E2eServers::shots() + QStringLiteral("/counter-2-desktop-wide-light.png"));
    // The looks, light and dark, wide and narrow (a desktop taller than wide); the theme switch
    // sits in the wide top bar.
    for (const char* theme : {"light", "dark"}) {
      if (QByteArray(theme) == "dark") {
        QVERIFY(app.click("counter_theme_toggle"));
        QTest::qWait(300);
        app.grab(E2eServers::shots() + QStringLiteral("/counter-2-desktop-wide-dark.png"));
      }
      QVERIFY2(app.resize(1150, 1250), app.lastError());
      QVERIFY2(app.wait("counter_cart_button"), app.names().dump().c_str());
      app.grab(E2eServers::shots() + QStringLiteral("/counter-2-desktop-narrow-%1.png").arg(QLatin1String(theme)));
      QVERIFY2(app.resize(1366, 768), app.lastError());
      QVERIFY2(app.wait("counter_theme_toggle"), app.names().dump().c_str());
    }
    QVERIFY(app.click("counter_theme_toggle"));
    QCOMPARE(app.text("cart_subtotal"), QStringLiteral("₱ 30.00"));

    // Hold: POST "carts/cart-1/hold" {}, then the list has the held cart (the badge's 1).
    _backend->route("POST", kE2eCounterHold, 200,
                    test::counterHoldReply(test::counterCartSummaryJson("cart-1", "Pending", 3, 17),
                                           test::counterCartJson("cart-2", {}, false, "Active", 17)));
    _backend->route("GET", kE2eCounterCarts, 200,
                    test::counterCartListReply(Json::array({test::counterCartSummaryJson("cart-1", "Pending", 3, 17),
                                                            test::counterCartSummaryJson("cart-2", "Active", 0, 17)})));
    const qsizetype cartReads = _backend->requestsTo("GET", kE2eCounterCarts).size();
    QVERIFY(app.click("cart_hold_button"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCounterHold).size(), 1, 10000);
    QVERIFY(_backend->requestsTo("POST", kE2eCounterHold).first()["body"] == Json::object());
    QTRY_VERIFY_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eCounterCarts).size() > cartReads, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(app.isVisible("cart_empty"), 10000);
    app.grab(E2eServers::shots() + QStringLiteral("/counter-3-desktop-held.png"));

    // Resume it from the saved carts.
    _backend->route("POST", kE2eCounterResume, 200, test::counterCartReply(remote));
    QVERIFY(app.click("counter_saved_carts_button"));
    QVERIFY2(app.wait("saved_cart_resume_cart-1"), app.names().dump().c_str());
    QVERIFY(app.click("saved_cart_resume_cart-1"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCounterResume).size(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(app.text("cart_subtotal"), QStringLiteral("₱ 30.00"), 10000);

    // The phone page at 800 × 900 has the same cart in its drawer; checkout opens from there.
    QVERIFY2(app.resize(800, 900), app.lastError());
    QVERIFY2(app.wait("counter_screen_phone"), app.names().dump().c_str());
    QVERIFY(app.click("counter_cart_button"));
    QVERIFY2(app.wait("counter_cart_sheet"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(app.text("cart_subtotal"), QStringLiteral("₱ 30.00"), 10000);
    QVERIFY2(app.resize(800, 900), app.lastError());  // answered once the drawer's slide is over
    app.grab(E2eServers::shots() + QStringLiteral("/counter-4-phone-drawer.png"));
    QVERIFY(app.click("cart_checkout_button"));
    // The checkout page, or its placeholder at "/pos/checkout".
    const auto checkoutShown = [&app] {
      if (app.isVisible("placeholder_page_location"))
        return app.text("placeholder_page_location").contains(QStringLiteral("/pos/checkout"));
      for (const Json& name : app.names()) {
        if (name.is_string() && QString::fromStdString(name.get<std::string>()).startsWith(QStringLiteral("checkout")))
          return true;
      }
      return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(checkoutShown(), 10000);
    app.grab(E2eServers::shots() + QStringLiteral("/counter-5-checkout.png"));
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eCounter)
#include "tst_e2e_counter.moc"
