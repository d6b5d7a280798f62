// The inventory record pages in the real bundle, signed in to store 5 at 420 × 860 and opened by
// location: movement 41 asks for that movement and shows its three quantity tiles and three cards;
// a movement the backend does not know shows its error toast and then "Movement not found"; stock
// count 3 asks for that count and paints its two lines. Screenshots of the pages.
#include "e2e_inventory_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// These are the backend's paths, not the page locations given to app.go(). Each serves both to set
// the route and to count the requests, so the two uses cannot drift apart.
constexpr const char* kE2eMovementPath = "/admin/5/inventory/movements/41";
constexpr const char* kE2eUnknownMovementPath = "/admin/5/inventory/movements/999";
constexpr const char* kE2eStockCountPath = "/admin/5/inventory/stock-count/3";

// The quantities agree with each other: 10 before plus 5 moved in gives 15 after. The storage
// name, the creator's joined first and last name and the reference "GR-7" are the texts the test
// looks for on the page.
Json e2eMovement() {
  return Json{{"movement",
               Json{{"id", 41},
                    {"movement_type", "stock_in"},
                    {"quantity", 5},
                    {"quantity_before", 10},
                    {"quantity_after", 15},
                    {"notes", "Delivery from Acme"},
                    {"created_at", "2025-03-01T04:30:00Z"},
                    {"variant", Json{{"id", 15}, {"sku", "SKU-15"}, {"name", "330 ml"},
                                     {"product", Json{{"id", 115}, {"name", "Cola"}}}}},
                    {"storage", Json{{"id", 2}, {"name", "Back room"}}},
                    {"created_by", Json{{"id", 3}, {"first_name", "Ana"}, {"last_name", "Cruz"}}},
                    {"reference", Json{{"type", "Goods Receipt"}, {"reference", "GR-7"}, {"status", "received"}}}}}};
}

// The two lines differ on purpose. The first has a variant and product name and a count two below
// the system's 12; the second has equal quantities and a variant with nothing but an id, so its
// row must fall back to a default name.
Json e2eStockCount() {
  const Json lines = Json::array(
      {Json{{"id", 1}, {"system_quantity", 12}, {"counted_quantity", 10},
            {"variant", Json{{"id", 15}, {"name", "330 ml"}, {"sku", "SKU-15"}, {"product", Json{{"id", 115}, {"name", "Cola"}}}}}},
       Json{{"id", 2}, {"system_quantity", 4}, {"counted_quantity", 4}, {"variant", Json{{"id", 16}}}}});
  return Json{{"stock_count", Json{{"id", 3}, {"code", "SC-3"}, {"status", "completed"}, {"items", lines}}}};
}

}  // namespace

class TstE2eInventoryRecords : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    // A borrowed pointer into _servers, which keeps ownership; it is taken only after start() has
    // succeeded.
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, Json::array({"pos", "orders", "products", "inventory"}));
    routeInventory(*_backend, 5);
    _backend->route("GET", kE2eMovementPath, 200, envelope(e2eMovement()));
    // The message here is worded differently from the page's own "Movement not found", so the test
    // can tell the toast from the page text.
    _backend->route("GET", kE2eUnknownMovementPath, 404, Json{{"message", "Movement does not exist"}});
    _backend->route("GET", kE2eStockCountPath, 200, envelope(e2eStockCount()));
  }

  void recordPagesByLocation() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("inventory-records"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(420, 860), app.lastError());

    QVERIFY2(app.go("/pos/inventory/movements/41"), app.lastError());
    QVERIFY2(app.wait("movement_details_screen"), app.names().dump().c_str());
    // Polls for up to 10 s until exactly one read has arrived, as the request goes out some time
    // after the page is opened.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eMovementPath).size(), 1, 10000);
    QVERIFY2(app.wait("movement_qty_tiles"), app.names().dump().c_str());
    // Each card gets 3 s, and its name is the failure message, so a failed run says which card is
    // missing.
    for (const char* card : {"movement_product_card", "movement_info_card", "movement_audit_card"}) {
      QVERIFY2(app.wait(card, 3000), card);
    }
    // Waiting for one text from the reply is enough: the two checks after it look at once, for
    // values that came in the same reply.
    QVERIFY(app.waitForText(QStringLiteral("Back room")));
    QVERIFY(app.hasText(QStringLiteral("Ana Cruz")));
    QVERIFY(app.hasText(QStringLiteral("GR-7")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/inventory-records-1-movement.png"));

    QVERIFY2(app.go("/pos/inventory/movements/999"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eUnknownMovementPath).size(), 1, 10000);
    // The toast is looked for before the page's own text, and it carries the message from the 404
    // reply.
    QVERIFY2(app.waitForText(QStringLiteral("Movement does not exist")), app.names().dump().c_str());
    QVERIFY2(app.wait("movement_not_found"), app.names().dump().c_str());
    QVERIFY(app.hasText(QStringLiteral("Movement not found")));
    QTest::qWait(600);  // the page's slide
    app.grab(E2eServers::shots() + QStringLiteral("/inventory-records-2-movement-not-found.png"));

    // The page location says "stock-counts" while the backend path says "stock-count"; the read is
    // counted under the latter.
    QVERIFY2(app.go("/pos/inventory/stock-counts/3"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eStockCountPath).size(), 1, 10000);
    QVERIFY2(app.wait("stock_count_overview"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("SC-3")));
    // The count's lines are painted rows of one list view.
    QCOMPARE(app.rowTexts("stock_count_lines", 0), QStringList{QStringLiteral("Cola (330 ml)")});
    // The second line's variant has no name and no product, so the row shows the bare word
    // "Product" instead of an empty title or a name in the "Cola (330 ml)" form.
    QCOMPARE(app.rowTexts("stock_count_lines", 1), QStringList{QStringLiteral("Product")});
    QTest::qWait(600);
    app.grab(E2eServers::shots() + QStringLiteral("/inventory-records-3-stock-count.png"));
    // Checked again at the end: opening the other two pages must not have made the app read
    // movement 41 a second time.
    QCOMPARE(_backend->requestsTo("GET", kE2eMovementPath).size(), 1);
  }

 private:
  // Holds the servers and the app bundle for the whole run. The app is a local of the test method,
  // so it is gone before these are destroyed.
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eInventoryRecords)
#include "tst_e2e_inventory_records.moc"
