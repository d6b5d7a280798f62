// The inventory page of a cashier in the real bundle at 1366 × 768: Ana signs in as a cashier of
// store 5 (her own store; the sign-in offers no store list, so she enters it without a store
// page), opens "/pos/inventory" from the sidebar and sees the stocks table with no tab bar, and
// the one "Stock Count" button (no "Actions" menu, since the counter does not let cashiers
// restock); the button opens the stock-count page. A run of its own: the admin run of the
// inventory page leaves its session in the credential store.
#include "e2e_inventory_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eCashierProducts = "/admin/5/inventory/products/search";
constexpr const char* kE2eCashierSettings = "/admin/5/counter/settings";
constexpr const char* kE2eCashierModules = "/admin/stores/5/modules";

// Ana as a cashier whose own store is store 5, as the server sends a cashier.
Json e2eCashierOfStoreFive() {
  Json cashier = user();
  cashier["role"] = Json{{"id", 4}, {"name", "cashier"}};
  cashier["store_id"] = 5;
  cashier["store"] = Json{{"id", 5}, {"name", "Rice Depot"}, {"company_id", 3}, {"product_setup", true}};
  return cashier;
}

}  // namespace

class TstE2eInventoryCashier : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, Json::array({"pos", "orders", "products", "inventory"}));
    _backend->route("POST", "/auth/login", 200,
                    envelope(Json{{"user", e2eCashierOfStoreFive()}, {"token", "tok-cashier"},
                                  {"permissions", Json::array()},
                                  {"package_modules", Json::array({"pos", "orders", "products", "inventory"})}}));
    _backend->route("GET", kE2eCashierSettings, 200,
                    envelope(Json{{"counter_setting", Json{{"allow_cashier_restock", false}}}}));
    routeInventory(*_backend, 5);
  }

  void cashierSeesNoTabsAndOnlyStockCount() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("inventory-cashier"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    // No store page: her own store is entered with the sign-in and its modules are read.
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QCOMPARE(_backend->requestsTo("POST", "/admin/store-selection/stores").size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo("GET", kE2eCashierModules).empty(), 5000);
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("sidebar_item:/pos/inventory"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/inventory"));
    QVERIFY2(app.wait("inventory_desktop_view"), app.names().dump().c_str());

    // The stocks of store 5 arrive; the page has no tab bar and one operation button.
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo("POST", kE2eCashierProducts).empty(), 10000);
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
    QVERIFY2(app.wait("inventory_stock_count_button"), app.names().dump().c_str());
    QCOMPARE(app.text("inventory_stock_count_button"), QStringLiteral("Stock Count"));
    QVERIFY(!app.isVisible("tab_strip"));
    QVERIFY(!app.isVisible("tab_0"));
    QVERIFY(!app.isVisible("inventory_actions_button"));
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/inventory-cashier-desktop.png"));

    QVERIFY(app.click("inventory_stock_count_button"));
    QVERIFY2(app.wait("stock_count_screen"), app.names().dump().c_str());
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eInventoryCashier)
#include "tst_e2e_inventory_cashier.moc"
