// The inventory page in the real bundle, signed in as an admin with two stores (store 5 chosen,
// counter settings with bar codes and the letter rail): from the sidebar at 1366 × 768 its opening
// requests and the counts in the tab labels; the search waiting for both pauses; Availability in
// the filter popover; "Edit Price" and an in-place bar code from the stocks table; Movements with
// its performers and a Type filter; a resolved variance; a receipt's dialog; a withdraw that comes
// back with one reload. At 420 × 860 the cards, the search page keeping the store's history, the
// letter rail, the filter sheet and the floating action menu. Screenshots of both widths.
#include "e2e_inventory_replies.h"
#include "e2e_inventory_tab_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// The test matches requests by these exact strings, and several of them also register the replies
// in initTestCase(). The 5 is the store picked at sign-in, so another store means changing the
// paths, the routeInventory() call and the tile name together.
constexpr const char* kE2eInvProducts = "/admin/5/inventory/products/search";
constexpr const char* kE2eInvVariance = "/admin/5/inventory/stock-count/variance/search";
constexpr const char* kE2eInvMovements = "/admin/5/inventory/movements/search";
constexpr const char* kE2eInvUsers = "/admin/5/inventory/users/search";
constexpr const char* kE2eInvReceipts = "/admin/5/inventory/goods-receipts/search";
constexpr const char* kE2eInvReceipt = "/admin/5/inventory/goods-receipts/7";
constexpr const char* kE2eInvResolve = "/admin/5/inventory/stock-count/variance/12/resolve";
constexpr const char* kE2eInvVariant = "/admin/5/inventory/products/15";
constexpr const char* kE2eInvCategories = "/admin/5/inventory/categories/search";
constexpr const char* kE2eInvBrands = "/admin/5/inventory/brands/search";
constexpr const char* kE2eInvSettings = "/admin/5/counter/settings";

// The centre of a row menu's entry `index` (34 px entries below 8 px).
int e2eInvMenuY(int index) { return 8 + index * 34 + 17; }

// Page loads of the stocks tab (the label count asks for one row).
QList<Json> e2eInvStockPages(FakeBackend& backend) {
  // A request for a single row is taken as a label count and left out. A body with no "limit"
  // reads as 0 and is kept. The order of the log is preserved, so last() on the result is the
  // newest page load.
  QList<Json> pages;
  for (const Json& r : backend.requestsTo("POST", kE2eInvProducts))
    if (r["body"].value("limit", 0) != 1) pages << r;
  return pages;
}

// The match is on the whole keyword: a request for "ri" does not count towards "rice". A body
// without a "keyword" reads as empty, so passing "" counts the page loads sent with no search at
// all.
int e2eInvPagesWithKeyword(FakeBackend& backend, const char* keyword) {
  int count = 0;
  for (const Json& r : e2eInvStockPages(backend)) count += r["body"].value("keyword", std::string()) == keyword;
  return count;
}

// This sits outside the class because the class has a slot that is also named inventoryPage().
// Inside its methods that name would find the slot and hide the reply builder, so initTestCase()
// goes through this helper.
Json e2eInvPage(const Json& items) {
  return envelope(inventoryPage(items));
}

}  // namespace

// Qt Test runs the private slots: initTestCase() starts the servers and sets the replies, then one
// long scenario runs. The backend's request log grows through the whole scenario, so later steps
// compare either with a running total or with a count taken just before the action. Moving, adding
// or removing a step can change the totals expected further down.
class TstE2eInventoryScreen : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // A failed check returns from the slot at once, and Qt Test then skips the scenario, so
    // _backend is not used while it is still null.
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeInventoryTwoStoreSignIn(*_backend);
    routeInventory(*_backend, 5);
    // One row gives the "Variance (1)" that the tab label is checked for, and its difference is 7
    // - 10 = -3. Its variant 15 is the one the receipts and movements fixtures share in part and
    // the PATCH route names.
    _backend->route("POST", kE2eInvVariance, 200,
                    e2eInvPage(Json::array({Json{{"id", 12}, {"expected_quantity", 10}, {"counted_quantity", 7},
                                                 {"difference", -3},
                                                 {"variant", Json{{"id", 15}, {"sku", "SKU-15"}, {"name", "330 ml"},
                                                                  {"product", Json{{"id", 115}, {"name", "Cola"}}}}}}})));
    // The variance search keeps its single fixed reply after this succeeds, so the test judges the
    // resolve by the requests sent and not by the rows that come back.
    _backend->route("POST", kE2eInvResolve, 200, envelope(Json::object()));
    _backend->route("POST", kE2eInvUsers, 200,
                    envelope(Json{{"data", Json::array({Json{{"id", 3}, {"first_name", "Ana"}, {"last_name", "Cruz"}}})}}));
    _backend->route("POST", kE2eInvMovements, 200,
                    e2eInvPage(Json::array({Json{{"id", 41}, {"movement_type", "Stock In"}, {"quantity", 5},
                                                 {"created_at", "2025-03-01T04:30:00Z"},
                                                 {"variant", Json{{"id", 15}, {"sku", "SKU-15"}, {"name", "330 ml"},
                                                                  {"product", Json{{"id", 115}, {"name", "Cola"}}}}},
                                                 {"created_by", Json{{"id", 3}, {"first_name", "Ana"}, {"last_name", "Cruz"}}}}})));
    _backend->route("POST", kE2eInvReceipts, 200,
                    e2eInvPage(Json::array({Json{{"id", 7}, {"code", "GR-7"}, {"reference_code", "PO-3"},
                                                 {"supplier", Json{{"name", "Acme Supply"}}}, {"total_items", 2},
                                                 {"total_quantity", 12}, {"sub_total", 1200}, {"total", 1150}}})));
    // The 7 in this path is the id of the single row in the receipts reply above. The two must
    // agree, or opening that row asks for a path the test is not counting.
    _backend->route("GET", kE2eInvReceipt, 200,
                    envelope(Json{{"goods_receipt", Json{{"id", 7}, {"code", "GR-7"}, {"items", Json::array()}}}}));
    // The answer is the same for a price and for a bar code, so the test reads the PATCH bodies
    // rather than the updated row. The first stocks row has to be variant 15, because both edits
    // click that row and are counted on this path.
    _backend->route("PATCH", kE2eInvVariant, 200, envelope(Json{{"variant", inventoryVariant(15, "Cola", "330 ml", "IN_STOCK")}}));
  }

  void inventoryPage() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("inventory-screen"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("sidebar_item:/pos/inventory"), app.names().dump().c_str());
    // Signing in may already have read the counter settings, so that path is compared with a count
    // taken before the click. The other paths are compared with plain totals, which requires that
    // nothing asked for them earlier.
    const qsizetype settingsBefore = _backend->requestsTo("GET", kE2eInvSettings).size();
    QVERIFY(app.click("sidebar_item:/pos/inventory"));
    QVERIFY2(app.wait("inventory_desktop_view"), app.names().dump().c_str());

    // The opening requests: lookups, counter settings, the first stocks page and the two counts.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvVariance).size(), 1, 10000);
    // Two requests go to this path: one page load and one label count with a limit of 1. The check
    // of e2eInvStockPages() below separates them, as 2 requests less 1 count leaves 1 page. The
    // lookups in between are compared without waiting, so they must have been sent by the time
    // these two have arrived.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvProducts).size(), 2, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eInvCategories).size(), 1);
    QCOMPARE(_backend->requestsTo("POST", kE2eInvBrands).size(), 1);
    QCOMPARE(_backend->requestsTo("GET", kE2eInvSettings).size(), settingsBefore + 1);
    QCOMPARE(e2eInvStockPages(*_backend).size(), 1);
    QVERIFY(app.waitForText(QStringLiteral("All Items (2)")));
    QVERIFY(app.waitForText(QStringLiteral("Variance (1)")));
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/inventory-1-desktop-stocks.png"));

    // "rice" is searched once, about 800 ms after the last key.
    QVERIFY(app.type("datatable_search", QStringLiteral("rice")));
    // The clock starts when type() has returned, a little after the last key. That is why the
    // lower bound below is 700 ms and not the full 800.
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(e2eInvPagesWithKeyword(*_backend, "rice"), 1, 5000);
    QVERIFY2(clock.elapsed() >= 700, qPrintable(QString::number(clock.elapsed())));
    // QTRY_COMPARE stops at the first match, so this wait, longer than the search pause, gives a
    // repeated request time to show up before the count is checked again.
    QTest::qWait(1200);
    QCOMPARE(e2eInvPagesWithKeyword(*_backend, "rice"), 1);
    QVERIFY(app.keys("Ctrl+A", "datatable_search").value("ok", false));
    QVERIFY(app.keys("Backspace", "datatable_search").value("ok", false));
    // The first of the two is the opening page load, which had no keyword; the second is the load
    // caused by emptying the field.
    QTRY_COMPARE_WITH_TIMEOUT(e2eInvPagesWithKeyword(*_backend, ""), 2, 5000);

    // Availability in the popover reaches the request; only the low-stock row stays.
    QVERIFY(app.click("datatable_filter_button"));
    QVERIFY2(app.wait("datatable_filter_availability"), app.names().dump().c_str());
    QVERIFY(app.click("datatable_filter_availability"));
    QVERIFY2(app.clickItem("datatable_select_list", "datatable_select_option_Low Stock"), app.lastError());
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/inventory-2-desktop-popover.png"));
    // Taken after the option is chosen and before "Apply", so the single extra page load that
    // follows belongs to "Apply".
    const qsizetype beforeFilter = e2eInvStockPages(*_backend).size();
    QVERIFY(app.click("datatable_filter_apply"));
    QTRY_COMPARE_WITH_TIMEOUT(e2eInvStockPages(*_backend).size(), beforeFilter + 1, 5000);
    // Availability travels as a field of the body itself, beside "filters" and not inside it. The
    // movement type further down is sent the other way.
    QCOMPARE(e2eInvStockPages(*_backend).last()["body"].value("availability", std::string()), std::string("Low Stock"));
    QVERIFY(app.waitForText(QStringLiteral("Availability: Low Stock")));
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/inventory-2b-desktop-low-stock.png"));
    // "Clear" of the chips: back to "Active" only.
    const qsizetype beforeClear = e2eInvStockPages(*_backend).size();
    QVERIFY(app.click("active_filters_clear"));
    QTRY_COMPARE_WITH_TIMEOUT(e2eInvStockPages(*_backend).size(), beforeClear + 1, 5000);
    // Comparing the dumped text makes the check exact: a further key inside "filters", even an
    // empty one, would fail it.
    QCOMPARE(e2eInvStockPages(*_backend).last()["body"]["filters"].dump(), std::string(R"({"status":"Active"})"));

    // "Edit Price" from the first row's menu: one PATCH of that variant and the toast.
    QTest::qWait(300);
    // A height of 24 px falls in the first row. The last argument asks for the click that opens
    // the row menu; without it, the same row is used below for a plain click.
    QVERIFY(app.clickAt("datatable_body", 200, 24, true));
    QVERIFY2(app.wait("datatable_row_menu"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/inventory-3-desktop-row-menu.png"));
    // Entry 1 is the second in the menu, so the click lands at 8 + 34 + 17 = 59 px. A new entry
    // above "Edit Price" would need a new index here.
    QVERIFY(app.clickAt("datatable_row_menu", 90, e2eInvMenuY(1)));
    QVERIFY2(app.wait("price_retail_field"), app.names().dump().c_str());
    // Selecting the old text first makes the typed digits replace the price instead of being added
    // to it.
    QVERIFY(app.keys("Ctrl+A", "price_retail_field").value("ok", false));
    QVERIFY(app.type("price_retail_field", QStringLiteral("135")));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eInvVariant).size(), 1, 5000);
    // Reading the value as a double accepts both 135 and 135.0 in the JSON.
    QCOMPARE(_backend->requestsTo("PATCH", kE2eInvVariant).first()["body"].value("price", 0.0), 135.0);
    QVERIFY(app.waitForText(QStringLiteral("Price updated")));

    // The bar code edited in place: {"bar_code"} and no row opened.
    QTest::qWait(600);
    // At 400 px across, the click falls in the bar code cell of the first row. The position
    // depends on the column widths at 1366 px, so a change to the columns before it can move the
    // target.
    QVERIFY(app.clickAt("datatable_body", 400, 24));
    QVERIFY2(app.wait("edit_in_place_popover_input"), app.names().dump().c_str());
    QVERIFY(app.keys("Ctrl+A", "edit_in_place_popover_input").value("ok", false));
    QVERIFY(app.type("edit_in_place_popover_input", QStringLiteral("4809999")));
    QVERIFY(app.click("edit_in_place_popover_save"));
    // The running total is 2 because the price edit was the first PATCH on this path, which is
    // also why the bar code is read with last().
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eInvVariant).size(), 2, 5000);
    QCOMPARE(_backend->requestsTo("PATCH", kE2eInvVariant).last()["body"].dump(), std::string(R"({"bar_code":"4809999"})"));
    // The click must be used up by the cell. If it also counted as a click on the row, the app
    // would have left the table.
    QVERIFY(!app.isVisible("placeholder_page"));

    // Movements: the performers once, the tab's search, then a Type filter inside "filters".
    QVERIFY(app.click("tab_3"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvMovements).size(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvUsers).size(), 1, 5000);
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/inventory-4-desktop-movements.png"));
    QVERIFY(app.click("datatable_filter_button"));
    QVERIFY2(app.wait("datatable_filter_type"), app.names().dump().c_str());
    QVERIFY(app.click("datatable_filter_type"));
    QVERIFY2(app.clickItem("datatable_select_list", "datatable_select_option_Stock In"), app.lastError());
    QVERIFY(app.click("datatable_filter_apply"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvMovements).size(), 2, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eInvMovements).last()["body"]["filters"].dump(),
             std::string(R"({"movement_type":"Stock In"})"));
    // The performers were read once when the tab opened; applying a filter searches the movements
    // again but must not repeat that lookup.
    QCOMPARE(_backend->requestsTo("POST", kE2eInvUsers).size(), 1);

    // Variance: "Resolve" posts the counts, the row goes and the tab reloads.
    QVERIFY(app.click("tab_2"));
    // The label count at the start is already in the log, so 3 means at least two more requests
    // since then. The baseline is read after a further pause, so that a late request from opening
    // the tab is not taken for the reload after "Resolve".
    QTRY_VERIFY_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvVariance).size() >= 3, 5000);
    QTest::qWait(300);
    const qsizetype varianceBefore = _backend->requestsTo("POST", kE2eInvVariance).size();
    QVERIFY(app.clickAt("datatable_body", 200, 24));
    QVERIFY2(app.wait("variance_resolve_dialog"), app.names().dump().c_str());
    // The box is looked up inside the reason picker because its name belongs to a general select
    // control and says nothing about which field it serves.
    QVERIFY2(app.clickWithin("variance_reason_picker", "search_select_box"), app.lastError());
    QVERIFY2(app.wait("search_select_list"), app.names().dump().c_str());
    QVERIFY2(app.clickItem("search_select_list", "search_select_row_0"), app.lastError());
    // The list has to be gone before the submit click, or the click could land on the list instead
    // of the form.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("search_select_list"), 5000);
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvResolve).size(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvVariance).size() > varianceBefore, 5000);

    // A receipt row opens its dialog, which reads the receipt.
    QVERIFY(app.click("tab_6"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvReceipts).size(), 1, 5000);
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/inventory-5-desktop-receipts.png"));
    QVERIFY(app.clickAt("datatable_body", 100, 24));
    QVERIFY2(app.wait("goods_receipt_dialog"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eInvReceipt).size(), 1, 5000);
    QVERIFY(app.click("goods_receipt_dialog_close"));
    // Waiting for the dialog to close keeps it from covering the tab that is clicked next.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("goods_receipt_dialog"), 5000);

    // "Actions" → "Withdraw" → the operation page → back: exactly one reload of the tab.
    QVERIFY(app.click("tab_0"));
    QVERIFY2(app.wait("inventory_actions_button"), app.names().dump().c_str());
    QTest::qWait(500);
    QVERIFY2(app.clickWithin("inventory_actions_button", "action_dropdown_label"), app.lastError());
    QVERIFY2(app.wait("action_menu_item_Withdraw"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/inventory-6-desktop-actions.png"));
    QVERIFY(app.click("action_menu_item_Withdraw"));
    QVERIFY2(app.wait("withdraw_screen"), app.names().dump().c_str());
    QTest::qWait(800);  // the page's own catalogue query
    // Read once the withdraw page has settled, so that its own query is part of the baseline and
    // not mistaken for the reload on return.
    const qsizetype pagesBefore = e2eInvStockPages(*_backend).size();
    QVERIFY(app.go("/pos/inventory"));
    QVERIFY2(app.wait("inventory_desktop_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(e2eInvStockPages(*_backend).size(), pagesBefore + 1, 5000);
    // The check above passes as soon as one reload arrives. This wait and the second comparison
    // are what show that no other follows.
    QTest::qWait(1500);
    QCOMPARE(e2eInvStockPages(*_backend).size(), pagesBefore + 1);

    // The phone page: cards, the search page keeping the store's history, the letter rail, the
    // filter sheet and the floating action menu.
    QVERIFY2(app.resize(420, 860), app.lastError());
    // The running app is resized rather than started again, so the phone part carries on with the
    // same session and the same request log.
    QVERIFY2(app.wait("inventory_card_list"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("Status: Active")));
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/inventory-7-phone-cards.png"));
    QVERIFY2(app.wait("inventory_alphabet_rail"), app.names().dump().c_str());
    QVERIFY(app.click("inventory_filter_button"));
    QVERIFY2(app.wait("inventory_filter_sheet"), app.names().dump().c_str());
    QTest::qWait(600);
    app.grab(E2eServers::shots() + QStringLiteral("/inventory-8-phone-sheet.png"));
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("inventory_filter_sheet"), 5000);
    QVERIFY(app.click("inventory_search_button"));
    QVERIFY2(app.wait("keyword_search_field"), app.names().dump().c_str());
    QVERIFY(app.type("keyword_search_field", QStringLiteral("cola")));
    QVERIFY(app.keys("Return", "keyword_search_field").value("ok", false));
    // The earlier searches used "rice" and the empty text, so the total for "cola" starts at zero
    // and needs no baseline.
    QTRY_COMPARE_WITH_TIMEOUT(e2eInvPagesWithKeyword(*_backend, "cola"), 1, 5000);
    QVERIFY2(app.wait("inventory_search_field"), app.names().dump().c_str());
    QVERIFY(app.click("inventory_search_field"));
    // Opening the field again after one search must list that search as entry 0.
    QVERIFY2(app.wait("keyword_history_0"), app.names().dump().c_str());
    QVERIFY(app.hasText(QStringLiteral("cola")));
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("keyword_search_field"), 5000);
    QVERIFY(app.click("inventory_search_button"));  // the close mark while searching


    QVERIFY2(app.wait("inventory_actions_fab"), app.names().dump().c_str());
    QVERIFY(app.click("inventory_actions_fab"));
    QVERIFY2(app.wait("inventory_action_stock_count"), app.names().dump().c_str());
    QVERIFY(app.isVisible("inventory_action_transfer"));
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/inventory-9-phone-actions.png"));
    QVERIFY(app.click("inventory_action_stock_count"));
    QVERIFY2(app.wait("stock_count_screen"), app.names().dump().c_str());
    // The exit code is part of the test: an app that crashes while closing fails here even if the
    // steps before it passed.
    QCOMPARE(app.quit(), 0);
  }

 private:
  // The app is local to the scenario and is destroyed when that function returns, so the servers
  // it talks to outlive it.
  E2eServers _servers;
  // Borrowed from _servers, which keeps ownership; null until initTestCase() has started the
  // servers.
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eInventoryScreen)
#include "tst_e2e_inventory_screen.moc"
