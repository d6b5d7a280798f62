// A hand-written purchase order in the real bundle, signed in as an admin of store 5 with the
// "purchase_orders" module. At 1366 × 768: the list's "New Purchase Order" → "create_manual" → the
// supplier field searches the suppliers with the empty keyword and takes the first; the add row
// searches the variants and appends the first; Qty 3 and Cost 12.50 typed into the grid's cells;
// "Save" posts the exact body, toasts "Purchase Order created." and the list asks for page 1 again.
// At 390 × 844: "Add an item" → the picker → the "Edit Item" sheet (quantity and cost) → its Save →
// the bottom "Save" → the same kind of body. Screenshots.
#include "e2e_dashboard_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// Drives one desktop and one phone run of the same form against a fake backend with fixed replies,
// judging each run by the requests it causes and the texts it shows. The backend, its routes and
// its request log are set up once and shared, while each test starts its own app on its own socket
// name. The desktop test expects absolute request counts, so it has to see the log first; the
// phone test measures from counts it takes itself. Bodies are compared as exact text.
constexpr const char* kE2ePocSearch = "/admin/5/purchase-orders/search";
constexpr const char* kE2ePocCreate = "/admin/5/purchase-orders";
constexpr const char* kE2ePocSuppliers = "/admin/5/purchase-orders/suppliers/search";
constexpr const char* kE2ePocVariants = "/admin/5/purchase-orders/variants/search";
const Json kE2ePocModules = Json::array({"pos", "orders", "purchase_orders"});

// `total` is taken before the move because braced lists are evaluated left to right: by the time
// the "total" pair is built, `rows` has been moved from. Two suppliers give total 2 on page 1 of
// 1, with no next page to ask for.
Json e2ePocPage(Json rows) {
  const auto total = rows.size();
  return envelope(Json{{"data", std::move(rows)}, {"total", total}, {"page", 1}, {"last_page", 1}, {"limit", 50},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

std::string e2ePocBody(const Json& request) { return request["body"].dump(); }

// Opens a grid cell by its accessible text ("Qty: 1"), replaces its text and commits it.
bool e2ePocCell(RunningApp& app, const char* cell, const QString& text) {
  // The steps short-circuit, so a cell that isn't found or an editor that doesn't open within 5 s
  // returns false before any key is sent.
  if (!app.clickItem("editable_table_view", cell) || !app.wait("editable_table_editor", 5000)) return false;
  // Ctrl+A comes first so that the typed text replaces the old value: without it, "3" would be
  // added to the "1" already in the cell.
  return app.keys("Ctrl+A", "editable_table_editor").value("ok", false) && app.type("editable_table_editor", text) &&
         app.keys("Return", "editable_table_editor").value("ok", false);
}

}  // namespace

class TstE2ePurchaseOrderCreate : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before both tests. The routes stay as set here for the whole run, and must exist
  // before an app starts asking.
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, kE2ePocModules);
    routeDashboard(*_backend);
    // The list stays empty even after a save, so the tests can only count its searches, not look
    // for the new order in it.
    _backend->route("POST", kE2ePocSearch, 200, e2ePocPage(Json::array()));
    // Two suppliers let the tests differ: the desktop takes row 0 and must send supplier_id 3, the
    // phone takes row 1 and must send 4.
    _backend->route("POST", kE2ePocSuppliers, 200,
                    e2ePocPage(Json::array({Json{{"id", 3}, {"name", "Acme Trading"}},
                                            Json{{"id", 4}, {"name", "Northwind Supply"}}})));
    // The variant carries no cost, so both tests type one; its id 15 is what the saved line must
    // send as variant_id.
    _backend->route("POST", kE2ePocVariants, 200,
                    e2ePocPage(Json::array({Json{{"id", 15}, {"name", "500 ml"}, {"sku", "SW-500"},
                                                 {"product", Json{{"name", "Sparkling Water"}}},
                                                 {"total_quantity", 8}, {"availability", "Low stock"}}})));
    _backend->route("POST", kE2ePocCreate, 201,
                    Json{{"message", "Purchase order created."},
                         {"data", Json{{"purchase_order", Json{{"id", 77}, {"reference", "PO-77"}, {"status", "Draft"}}}}}});
  }

  void desktopGridAndSave() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("purchase_order_create"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.go("/pos/purchase-orders"));
    QVERIFY2(app.wait("purchase_orders_desktop_view"), app.names().dump().c_str());
    // The opening search arrives asynchronously, hence the retry. This 1 is also the base for the
    // 2 expected after the save.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2ePocSearch).size(), 1, 10000);

    QVERIFY(app.click("purchase_orders_create_button"));
    QVERIFY2(app.wait("create_manual"), app.names().dump().c_str());
    QVERIFY(app.click("create_manual"));
    QVERIFY2(app.wait("create_purchase_order_screen"), app.names().dump().c_str());

    // The supplier: the suppliers' search with the empty keyword, the first taken.
    QVERIFY2(app.clickWithin("purchase_order_supplier_field", "edit_in_place_value_tap"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2ePocSuppliers).size(), 1, 5000);
    QCOMPARE(e2ePocBody(_backend->requestsTo("POST", kE2ePocSuppliers).first()),
             std::string(R"({"keyword":"","page":1,"limit":50})"));
    // The supplier field and the add row use the same dropdown row names, so each click follows a
    // check that its own search went out.
    QVERIFY2(app.wait("edit_in_place_dropdown_row_0"), app.names().dump().c_str());
    QVERIFY(app.click("edit_in_place_dropdown_row_0"));
    QVERIFY(app.waitForText(QStringLiteral("Acme Trading")));

    // A line from the add row's variant search.
    QVERIFY(app.click("purchase_order_add_item"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2ePocVariants).size(), 1, 5000);
    QVERIFY2(app.wait("edit_in_place_dropdown_row_0"), app.names().dump().c_str());
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-order-create-1-variants.png"));
    QVERIFY(app.click("edit_in_place_dropdown_row_0"));
    // The new line starts with quantity 1. The next step depends on it, because it finds the cell
    // by the text "Qty: 1".
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("editable_table_view", 0).join(u'|').contains(QStringLiteral("1")), 5000);

    // Qty 3, Cost 12.50: the amount and the grand total follow.
    QVERIFY2(e2ePocCell(app, "Qty: 1", QStringLiteral("3")), app.lastError());
    QVERIFY2(e2ePocCell(app, "Cost", QStringLiteral("12.50")), app.lastError());
    // 3 × 12.50 = 37.50, so this text appears only once both cells have been committed.
    QVERIFY(app.waitForText(QStringLiteral("37.50")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-order-create-2-lines.png"));

    QVERIFY(app.click("create_purchase_order_save_action"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2ePocCreate).size(), 1, 5000);
    // The cost typed as 12.50 is sent as the string "12.5", without its trailing zero, and the
    // untouched date goes out as null rather than being left out.
    QCOMPARE(e2ePocBody(_backend->requestsTo("POST", kE2ePocCreate).first()),
             std::string(R"({"supplier_id":3,"expected_delivery_at":null,"notes":"","items":[{"variant_id":15,"ordered_quantity":3,"cost_price":"12.5"}]})"));
    QVERIFY(app.waitForText(QStringLiteral("Purchase Order created.")));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("create_purchase_order_screen"), 5000);
    // One search from opening the list and one after the save make 2.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2ePocSearch).size(), 2, 5000);
  }

  void phoneSheetAndBottomSave() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("purchase_order_create_phone"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY(app.go("/pos/purchase-orders"));
    QVERIFY2(app.wait("purchase_orders_phone_view"), app.names().dump().c_str());
    QVERIFY(app.tap("purchase_orders_create_fab"));
    QVERIFY2(app.wait("create_manual"), app.names().dump().c_str());
    QVERIFY(app.click("create_manual"));
    QVERIFY2(app.wait("create_purchase_order_screen"), app.names().dump().c_str());
    // The desktop test's create is still in the log, so this is 1 in a full run and 0 when the
    // test runs alone. The check after the save adds one to it.
    const qsizetype creates = _backend->requestsTo("POST", kE2ePocCreate).size();

    // The supplier through the picker sheet and its "Save".
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("choice_sheet"), 5000);
    QVERIFY2(app.tap("purchase_order_supplier_field"), app.lastError());
    // Choosing a supplier row isn't enough here: the picker stays until `picker_confirm`. The
    // variant picker further down needs no such step.
    QVERIFY2(app.clickItem("picker_list", "picker_row_1"), app.lastError());
    QVERIFY(app.click("picker_confirm"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("search_picker_sheet"), 5000);
    QVERIFY(app.waitForText(QStringLiteral("Northwind Supply")));

    // "Add an item" → the picker → the new line's sheet at once.
    const qsizetype variantSearches = _backend->requestsTo("POST", kE2ePocVariants).size();
    QVERIFY(app.tap("lines_add_item"));
    // Only growth is required, so the picker may search more than once.
    QTRY_VERIFY_WITH_TIMEOUT(_backend->requestsTo("POST", kE2ePocVariants).size() > variantSearches, 5000);
    // Suppliers and variants share the name `picker_list`, so the row's text has to show the
    // variant before row 0 is clicked.
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("picker_list", 0).join(u'|').contains(QStringLiteral("Sparkling Water")), 5000);
    QVERIFY2(app.clickItem("picker_list", "picker_row_0"), app.lastError());
    QVERIFY2(app.wait("edit_line_sheet"), app.names().dump().c_str());
    // The quantity is selected first because the line already holds one; the cost is typed
    // straight in.
    QVERIFY(app.keys("Ctrl+A", "line_quantity").value("ok", false));
    QVERIFY(app.type("line_quantity", QStringLiteral("4")));
    QVERIFY(app.type("line_cost", QStringLiteral("2.25")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-order-create-3-phone-sheet.png"));
    // Limits the click to the sheet, as `form_submit` is a name that other forms can carry too.
    QVERIFY(app.clickWithin("edit_line_sheet", "form_submit"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_line_sheet"), 5000);
    // 4 × 2.25 = 9.00, shown in the lines once the sheet has closed.
    QVERIFY(app.waitForText(QStringLiteral("9.00")));
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-order-create-4-phone-lines.png"));

    QVERIFY(app.click("create_purchase_order_save_button"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2ePocCreate).size(), creates + 1, 5000);
    // `last()` is this test's own create; in a full run `first()` would be the desktop's, with
    // supplier 3.
    QCOMPARE(e2ePocBody(_backend->requestsTo("POST", kE2ePocCreate).last()),
             std::string(R"({"supplier_id":4,"expected_delivery_at":null,"notes":"","items":[{"variant_id":15,"ordered_quantity":4,"cost_price":"2.25"}]})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("create_purchase_order_screen"), 5000);
  }

 private:
  // Owns the backend. `_backend` below only borrows it, and stays null if the servers fail to
  // start, in which case Qt Test runs neither test.
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

// The class with Q_OBJECT is defined in this .cpp, so the .moc include that follows has to stay.
TAVORO_TEST_MAIN(TstE2ePurchaseOrderCreate)
#include "tst_e2e_purchase_order_create.moc"
