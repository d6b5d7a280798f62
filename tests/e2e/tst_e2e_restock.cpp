// Receiving stock in the real bundle, signed in as an admin of store 5 with purchase orders. At
// 1366 × 768: "Actions" → "Restock" → "Manual Entry" → variant 16 through the add row's popover
// → Qty 2, Box through "Receive In", Cost 120 → "Save" → "Proceed": one stock-in with the exact
// body, then the inventory list's page-1 search, and the page is gone. Then "Choose from Purchase
// Orders": the search {"keyword": ""}, the pick, the order's read, its banner and "Receive", one
// quantity lowered and the receipt with the exact items. At 390 × 844 the same start from the
// floating menu, "Add an item", the line sheet and the bottom "Save". Screenshots of each step.
#include "e2e_restock_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// The 400 ms pause lets the screen settle before the grab. The name becomes part of the file name:
// "manual-desktop" is stored as restock-manual-desktop.png in the shots folder. A grab never
// decides the test, because its result is not read here.
void e2eRestockShot(RunningApp& app, const char* name) {
  QTest::qWait(400);
  app.grab(E2eServers::shots() + QStringLiteral("/restock-") + QLatin1String(name) + QStringLiteral(".png"));
}

// Replaces a field's text: select all, then type.
bool e2eRestockRetype(RunningApp& app, const char* name, const QString& text) {
  // A reply without "ok" counts as a failure, and then nothing is typed. Without the selection the
  // new text could join the old one, for example 2 typed into a field that holds 1.
  return app.keys("Ctrl+A", name).value("ok", false) && app.type(name, text);
}

// Opens a grid cell by its key and enters the text.
bool e2eRestockCell(RunningApp& app, const char* key, const QString& text) {
  // The key names a row and a column: in this test "16::1" takes the quantity of variant 16 and
  // "16::3" its cost. The editor appears only after the click, hence the wait, and Return commits
  // the text.
  if (!app.clickItem("editable_table_view", key) || !app.wait("editable_table_editor", 5000)) return false;
  return e2eRestockRetype(app, "editable_table_editor", text) && app.keys("Return", "editable_table_editor").value("ok", false);
}

// The stocks list's searches (the restock's own catalogue goes out while its page is open).
qsizetype e2eRestockProductSearches(FakeBackend& backend) { return backend.requestsTo("POST", kE2eRestockProducts).size(); }

bool e2eRestockOpenDesktop(RunningApp& app) {
  // The click goes to the label inside the button, and the menu entry has to be awaited because it
  // exists only once the menu is open.
  if (!app.clickWithin("inventory_actions_button", "action_dropdown_label")) return false;
  return app.wait("action_menu_item_Restock") && app.click("action_menu_item_Restock");
}

}  // namespace

// One long test walks through three receipts in the same running app. The backend's record of
// requests is not cleared between them, so the expected counts build up and the parts cannot be
// reordered without changing them.
class TstE2eRestock : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // Qt Test runs this once before the tests and skips them if it fails, so _backend is set
    // whenever a test body runs.
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, Json::array({"pos", "orders", "products", "inventory", "purchase_orders"}));
    routeInventory(*_backend, 5);
    routeRestock(*_backend);
  }

  void receivingStock() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("restock"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    // The width selects the layout: the sidebar and the "Actions" button are used at 1366, the
    // floating menu at 390.
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("sidebar_item:/pos/inventory"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/inventory"));
    QVERIFY2(app.wait("inventory_actions_button"), app.names().dump().c_str());
    QTest::qWait(500);

    // Manual entry.
    QVERIFY2(e2eRestockOpenDesktop(app), app.lastError());
    QVERIFY2(app.wait("restock_entry_purchaseOrder"), app.names().dump().c_str());
    e2eRestockShot(app, "choice-desktop");
    QVERIFY(app.click("restock_entry_manual"));
    QVERIFY2(app.wait("restock_items_table"), app.names().dump().c_str());
    QVERIFY2(app.wait("restock_add_field_cell"), app.names().dump().c_str());
    QTest::qWait(500);
    QVERIFY(app.click("restock_add_field_cell"));
    QVERIFY2(app.wait("edit_in_place_dropdown_search"), app.names().dump().c_str());
    QVERIFY(app.type("edit_in_place_dropdown_search", QStringLiteral("1.5")));
    // The inventory list and the add row search through the same path, so any recorded request
    // with this keyword will do, instead of the last one or a count.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (const Json& r : _backend->requestsTo("POST", kE2eRestockProducts))
            if (r["body"].value("keyword", std::string()) == "1.5") return true;
          return false;
        }(),
        5000);
    // A recorded request does not mean that its rows are on screen yet. Clicking at once could
    // pick row 0 of the results shown before the search.
    QTest::qWait(600);
    QVERIFY2(app.click("edit_in_place_dropdown_row_0"), app.lastError());
    // The 16 in the name proves that the picked row was variant 16.
    QVERIFY2(app.wait("restock_unit_16_cell"), app.names().dump().c_str());
    QTest::qWait(300);
    QVERIFY2(e2eRestockCell(app, "16::1", QStringLiteral("2")), app.lastError());
    QTest::qWait(300);
    QVERIFY(app.click("restock_unit_16_cell"));
    QVERIFY2(app.wait("edit_in_place_dropdown_rows"), app.names().dump().c_str());
    QCOMPARE(app.text("edit_in_place_popover_title"), QStringLiteral("Receive In"));
    QTest::qWait(300);
    QVERIFY2(app.click("edit_in_place_dropdown_row_1"), app.lastError());  // the second: Box
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_in_place_dropdown_rows"), 5000);
    QVERIFY2(e2eRestockCell(app, "16::3", QStringLiteral("120")), app.lastError());
    // The cost is typed after Box was chosen, so it is per Box: 2 × 120 = 240.
    QTRY_VERIFY_WITH_TIMEOUT(app.text("restock_grand_total") == QStringLiteral("₱ 240.00"), 5000);
    e2eRestockShot(app, "manual-desktop");
    QCOMPARE(app.text("restock_save_action"), QStringLiteral("Save"));
    QVERIFY(app.click("restock_save_action"));
    QVERIFY2(app.wait("form_submit"), app.names().dump().c_str());
    // Only the start of the sentence is checked; the rest of the restock's name is left open.
    QVERIFY(app.hasText(QStringLiteral("Submit 1 item(s) as \"Restock ")));
    // Taken as late as possible, just before "Proceed", so that the add row's own searches are
    // already in the count and a higher number means a new search.
    const qsizetype searchesBefore = e2eRestockProductSearches(*_backend);
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eRestockStockIn).size(), 1, 10000);
    // The quantity stays in the chosen unit while stock and cost are converted to the base unit: 2
    // Box give 24 in stock, so a Box holds 12, and 120 / 12 = 10. The body is compared as text, so
    // the order of the keys counts too.
    QCOMPARE(QString::fromStdString(_backend->requestsTo("POST", kE2eRestockStockIn).first()["body"].dump()),
             QStringLiteral(R"({"items":[{"variant_id":16,"quantity":2,"stock_quantity":24,"unit_id":2,"cost_price":10}]})"));
    // The open list searches page 1 again, and the page has gone.
    QTRY_VERIFY_WITH_TIMEOUT(e2eRestockProductSearches(*_backend) > searchesBefore, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eRestockProducts).last()["body"]["page"], Json(1));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("restock_screen"), 10000);
    QVERIFY(app.isVisible("inventory_desktop_view"));

    // Against purchase order 55.
    QTest::qWait(500);
    QVERIFY2(e2eRestockOpenDesktop(app), app.lastError());
    QVERIFY2(app.wait("restock_entry_purchaseOrder"), app.names().dump().c_str());
    QVERIFY(app.click("restock_entry_purchaseOrder"));
    QVERIFY2(app.wait("picker_list"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eRestockOrders).size(), 1, 5000);
    QCOMPARE(QString::fromStdString(_backend->requestsTo("POST", kE2eRestockOrders).first()["body"].dump()),
             QStringLiteral(R"({"keyword":""})"));
    QTest::qWait(400);
    e2eRestockShot(app, "order-picker-desktop");
    QVERIFY2(app.clickItem("picker_list", "picker_row_0"), app.lastError());
    QVERIFY2(app.wait("restock_order_banner"), app.names().dump().c_str());
    // No retry here: the order must already have been read, exactly once, when its banner shows.
    QCOMPARE(_backend->requestsTo("GET", kE2eRestockOrder).size(), 1);
    QCOMPARE(app.text("restock_order_banner_title"), QStringLiteral("Receiving PO-55"));
    QCOMPARE(app.text("restock_save_action"), QStringLiteral("Receive"));
    // The lines come from the order, so no add row is offered.
    QVERIFY(!app.isVisible("restock_add_field_cell"));
    QTest::qWait(300);
    e2eRestockShot(app, "receiving-desktop");
    QVERIFY2(e2eRestockCell(app, "15::1", QStringLiteral("5")), app.lastError());
    // The lowered line gives 5 × 120 = 600 and the untouched one 5 × 60 = 300.
    QTRY_VERIFY_WITH_TIMEOUT(app.text("restock_grand_total") == QStringLiteral("₱ 900.00"), 5000);
    QVERIFY(app.click("restock_save_action"));
    QVERIFY2(app.wait("form_submit"), app.names().dump().c_str());
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eRestockReceive).size(), 1, 10000);
    // Both lines are sent although only one was edited. They are identified by the order's item
    // ids, not by variant, and the costs are strings here, unlike in the manual stock-in.
    QCOMPARE(QString::fromStdString(_backend->requestsTo("PATCH", kE2eRestockReceive).first()["body"].dump()),
             QStringLiteral(R"({"items":[{"purchase_order_item_id":701,"quantity":5,"cost_price":"120.0"},)"
                            R"({"purchase_order_item_id":702,"quantity":5,"cost_price":"60.0"}]})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("restock_screen"), 10000);

    // Phone width: the floating menu, "Add an item", the line sheet, the bottom button.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("inventory_actions_fab"), app.names().dump().c_str());
    QVERIFY(app.click("inventory_actions_fab"));
    QVERIFY2(app.wait("inventory_action_restock"), app.names().dump().c_str());
    QVERIFY(app.click("inventory_action_restock"));
    QVERIFY2(app.wait("restock_entry_manual"), app.names().dump().c_str());
    e2eRestockShot(app, "choice-phone");
    QVERIFY(app.click("restock_entry_manual"));
    QVERIFY2(app.wait("restock_add_row"), app.names().dump().c_str());
    QVERIFY(app.isVisible("submit_restock_button"));
    QVERIFY(!app.isEnabled("submit_restock_button") || app.text("submit_restock_button") == QStringLiteral("Save"));
    QTest::qWait(300);
    QVERIFY(app.click("restock_add_row"));
    QVERIFY2(app.wait("picker_list"), app.names().dump().c_str());
    QTest::qWait(600);
    QVERIFY2(app.clickItem("picker_list", "picker_row_0"), app.lastError());
    QVERIFY2(app.wait("item_sheet_submit"), app.names().dump().c_str());
    // The fields are filled only once the sheet can be submitted.
    QTRY_VERIFY_WITH_TIMEOUT(app.isEnabled("item_sheet_submit"), 10000);
    QVERIFY2(e2eRestockRetype(app, "item_qty_field", QStringLiteral("3")), app.lastError());
    QVERIFY2(e2eRestockRetype(app, "item_cost_field", QStringLiteral("50")), app.lastError());
    e2eRestockShot(app, "line-sheet-phone");
    QVERIFY(app.click("item_sheet_submit"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("item_sheet_submit"), 5000);
    // 3 × 50 = 150.
    QTRY_VERIFY_WITH_TIMEOUT(app.text("restock_grand_total") == QStringLiteral("₱ 150.00"), 5000);
    e2eRestockShot(app, "manual-phone");
    QVERIFY(app.click("submit_restock_button"));
    QVERIFY2(app.wait("form_submit"), app.names().dump().c_str());
    QVERIFY(app.click("form_submit"));
    // The desktop's stock-in is still on record, so this one is the second and its body is read
    // with last().
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eRestockStockIn).size(), 2, 10000);
    // The unit was left as it was, so nothing is converted: 3 stays 3 in stock and the cost stays
    // 50.
    QCOMPARE(QString::fromStdString(_backend->requestsTo("POST", kE2eRestockStockIn).last()["body"].dump()),
             QStringLiteral(R"({"items":[{"variant_id":15,"quantity":3,"stock_quantity":3,"unit_id":1,"cost_price":50}]})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("restock_screen"), 10000);
    // A nonzero exit code fails the test, so trouble during shutdown is noticed as well.
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  // Borrowed from _servers, which owns the backend and must outlive this pointer.
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eRestock)
#include "tst_e2e_restock.moc"
