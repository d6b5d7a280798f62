// The suppliers in the real bundle, signed in as an admin of store 5 with the "suppliers" module.
// At 1366 × 768: the sidebar entry asks for page 1 by name, not deleted; "Add Supplier" with a
// name only posts {"name"} and asks for page 1 again; a row reads the supplier, an edited phone is
// a PUT of all four keys; "Purchases" searches the receipts with "supplier_id", a row opens the
// receipt's page and back asks for page 1 of the receipts again; back reloads the list; a delete
// through "Proceed" sends the DELETE and reloads the list. At 390 × 844: the keyword search, the
// sort chip and the add page. Screenshots.
#include "e2e_dashboard_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// The paths are fixed to store 5, supplier 7 and receipt 31. These ids must agree with the reply
// builders below and with the locations the tests expect.
constexpr const char* kE2eSuplSearch = "/admin/5/suppliers/search";
constexpr const char* kE2eSuplCreate = "/admin/5/suppliers";
// One path serves GET, PUT and DELETE; the routes and the request counts tell them apart by
// method.
constexpr const char* kE2eSuplOne = "/admin/5/suppliers/7";
constexpr const char* kE2eSuplReceipts = "/admin/5/inventory/goods-receipts/search";
constexpr const char* kE2eSuplReceipt = "/admin/5/inventory/goods-receipts/31";
const Json kE2eSuplModules = Json::array({"pos", "orders", "inventory", "suppliers"});

// The phone is the only field that differs between the GET and PUT replies. The routes are fixed,
// so a GET after the edit still answers with the old number.
Json e2eSuplSupplier(const char* phone) {
  return Json{{"id", 7},          {"name", "Acme Supply"},   {"email", "sales@acme.ph"},
              {"phone", phone},   {"address", "12 Rizal Ave"}, {"store", Json{{"id", 5}, {"name", "Main Branch"}}},
              {"is_deleted", false}, {"created_at", "2026-03-05T02:00:00Z"}};
}

// Always describes a single page, whatever the request asked for. A search for "acme" therefore
// gets the same rows back, which is why the tests check the request bodies and not a filtered
// result.
Json e2eSuplPage(const Json& rows) {
  return envelope(Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

// Supplier 7 must stay in the first row: the tests click that row, and only supplier 7 has
// details, update and delete routes. The second row leaves out email, address and store, so the
// list is also drawn with those fields missing.
Json e2eSuplRows() {
  return Json::array({Json{{"id", 7}, {"name", "Acme Supply"}, {"email", "sales@acme.ph"}, {"phone", "0917 555 0101"},
                           {"address", "12 Rizal Ave"}, {"store", Json{{"name", "Main Branch"}}}},
                      Json{{"id", 8}, {"name", "Beta Foods"}, {"phone", "0918 222 0202"}}});
}

// A list row uses other keys than the receipt's own page: "reference_code" and "item_count" here,
// "code" and "total_items" in e2eSuplReceipt. Both must keep id 31, which the row's click turns
// into the receipt's address.
Json e2eSuplReceipts() {
  return e2eSuplPage(Json::array({Json{{"id", 31}, {"reference_code", "GR-2026-0031"}, {"status", "Completed"},
                                      {"total", 1250.5}, {"item_count", 3}, {"received_at", "2026-03-05T02:00:00Z"},
                                      {"received_by", Json{{"first_name", "Ana"}, {"last_name", "Cruz"}}},
                                      {"purchase_order", Json{{"reference", "PO-2026-0001"}}}}}));
}

Json e2eSuplReceipt() {
  return envelope(Json{{"goods_receipt", Json{{"id", 31}, {"code", "GR-2026-0031"}, {"total_items", 3}, {"total", 1250.5},
                                              {"supplier", Json{{"id", 7}, {"name", "Acme Supply"}}},
                                              {"received_at", "2026-03-05T02:00:00Z"}, {"items", Json::array()}}}});
}

// Compares as text, so key order counts too. Callers use first() or last() to pick the request,
// which needs a non-empty list, so they wait for a count beforehand.
std::string e2eSuplBody(const Json& request) { return request["body"].dump(); }

// Shared by the first load and the reload after adding, which must ask for exactly the same thing.
// The empty keyword is sent as "" and not left out.
const char* kE2eSuplFirstBody =
    R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC","filters":{"is_deleted":false}})";

}  // namespace

// Qt Test runs the slots in the order they are declared, and both tests add to one request log.
// The first test counts from zero and so has to stay first; the second measures from baselines of
// its own.
class TstE2eSuppliers : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, kE2eSuplModules);
    // Entering a store lands on the dashboard, whose requests need answers before the test moves
    // on to the suppliers.
    routeDashboard(*_backend);
    _backend->route("POST", kE2eSuplSearch, 200, e2eSuplPage(e2eSuplRows()));
    // The new supplier gets id 9 but never appears in the fixed search reply, so adding is checked
    // by the POST and the reload, not by a new row.
    _backend->route("POST", kE2eSuplCreate, 201,
                    Json{{"message", "Supplier created"}, {"data", Json{{"id", 9}, {"name", "Cebu Traders"}}}});
    _backend->route("GET", kE2eSuplOne, 200, envelope(e2eSuplSupplier("0917 555 0101")));
    _backend->route("PUT", kE2eSuplOne, 200, Json{{"message", "Supplier updated"}, {"data", e2eSuplSupplier("0917 000 2222")}});
    _backend->route("DELETE", kE2eSuplOne, 200, Json{{"message", "Supplier deleted"}, {"data", Json::object()}});
    _backend->route("POST", kE2eSuplReceipts, 200, e2eSuplReceipts());
    _backend->route("GET", kE2eSuplReceipt, 200, e2eSuplReceipt());
  }

  // The supplier searches add up through the whole test: 1 on opening, 2 after adding, 3 on going
  // back after the edit, 4 after the delete. A new step that loads the list shifts every later
  // number.
  void addEditPurchasesAndDelete() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("suppliers"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The sidebar entry: page 1 by name, suppliers not deleted.
    QVERIFY2(app.wait("sidebar_item:/pos/suppliers"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/suppliers"));
    QVERIFY2(app.wait("suppliers_desktop_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSuplSearch).size(), 1, 10000);
    QCOMPARE(e2eSuplBody(_backend->requestsTo("POST", kE2eSuplSearch).first()), std::string(kE2eSuplFirstBody));
    // The request reaching the backend does not mean the rows are drawn yet, so the row text gets
    // a wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("datatable_body", 0).join(u'|').contains(QStringLiteral("Acme Supply")), 10000);
    app.grab(E2eServers::shots() + QStringLiteral("/suppliers-1-list.png"));

    // "Add Supplier" with a name only: {"name"}, then page 1 again.
    QVERIFY(app.click("suppliers_add_button"));
    QVERIFY2(app.wait("supplier_form_dialog"), app.names().dump().c_str());
    QVERIFY(app.type("supplier_name_field", QStringLiteral("Cebu Traders")));
    app.grab(E2eServers::shots() + QStringLiteral("/suppliers-2-add-dialog.png"));
    // The confirmation dialog also has a "form_submit", so the click names the dialog it belongs
    // to.
    QVERIFY(app.clickWithin("supplier_form_dialog", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSuplCreate).size(), 1, 10000);
    QCOMPARE(e2eSuplBody(_backend->requestsTo("POST", kE2eSuplCreate).first()), std::string(R"({"name":"Cebu Traders"})"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSuplSearch).size(), 2, 10000);
    QCOMPARE(e2eSuplBody(_backend->requestsTo("POST", kE2eSuplSearch).last()), std::string(kE2eSuplFirstBody));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("supplier_form_dialog"), 5000);

    // A row: the supplier read; the phone edited in place goes out with all four keys.
    QTest::qWait(400);
    // The point lies 24 px below the top of the table body, inside the first row. The location
    // check that follows proves that supplier 7 was hit, with the space in its name encoded as
    // %20.
    QVERIFY(app.clickAt("datatable_body", 150, 24));
    QVERIFY2(app.wait("supplier_details_screen"), app.names().dump().c_str());
    QCOMPARE(app.location(), QStringLiteral("/pos/suppliers/7?name=Acme%20Supply"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eSuplOne).size(), 1, 10000);
    QVERIFY2(app.wait("supplier_details_phone"), app.names().dump().c_str());
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/suppliers-3-details.png"));
    QVERIFY2(app.clickWithin("supplier_details_phone", "edit_in_place_value_tap"), app.lastError());
    QVERIFY2(app.wait("edit_in_place_popover_input"), app.names().dump().c_str());
    // Selects the old number so that typing replaces it. Any leftover digits would show up in the
    // exact PUT body checked below.
    QVERIFY(app.keys("Ctrl+A", "edit_in_place_popover_input").value("ok", false));
    QVERIFY(app.type("edit_in_place_popover_input", QStringLiteral("0917 000 2222")));
    QVERIFY(app.click("edit_in_place_popover_save"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PUT", kE2eSuplOne).size(), 1, 10000);
    // Only the phone was edited, yet the other three values go out as the GET delivered them. The
    // id, store and dates of the reply are not sent back.
    QCOMPARE(e2eSuplBody(_backend->requestsTo("PUT", kE2eSuplOne).first()),
             std::string(R"({"name":"Acme Supply","email":"sales@acme.ph","phone":"0917 000 2222","address":"12 Rizal Ave"})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_in_place_popover_input"), 5000);
    QVERIFY(app.waitForText(QStringLiteral("0917 000 2222")));

    // "Purchases": the receipts with "supplier_id"; a row opens the receipt, back reloads page 1.
    QVERIFY(app.clickWithin("supplier_details_tabs", "tab_1"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSuplReceipts).size(), 1, 10000);
    // Newest receipts first, with the supplier id sent as the number 7 inside the filters.
    QCOMPARE(e2eSuplBody(_backend->requestsTo("POST", kE2eSuplReceipts).first()),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"received_at","order_by":"DESC","filters":{"supplier_id":7}})"));
    QVERIFY2(app.wait("supplier_goods_receipts_table"), app.names().dump().c_str());
    QTest::qWait(600);
    app.grab(E2eServers::shots() + QStringLiteral("/suppliers-4-purchases.png"));
    // The suppliers list uses the name "datatable_body" as well, so the click is sent as a raw
    // command whose "within" limits it to the receipts table.
    QVERIFY(app.command(Json{{"cmd", "click"}, {"name", "datatable_body"}, {"within", "supplier_goods_receipts_table"},
                             {"x", 150}, {"y", 24}})
                .value("ok", false));
    QTRY_COMPARE_WITH_TIMEOUT(app.location(), QStringLiteral("/pos/inventory/goods-receipts/31"), 10000);
    QVERIFY2(app.wait("goods_receipt_details_screen"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eSuplReceipt).size(), 1, 10000);
    QVERIFY(app.click("quick_view_details_back"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSuplReceipts).size(), 2, 10000);
    // Going back must start the receipts from the first page again, not merely repeat some search.
    QCOMPARE(_backend->requestsTo("POST", kE2eSuplReceipts).last()["body"]["page"], Json(1));

    // Back after the edit: the list reloads.
    QVERIFY(app.click("supplier_details_back"));
    // The third search: returning from a supplier that was edited has to refresh the list.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSuplSearch).size(), 3, 10000);
    QVERIFY2(app.wait("suppliers_desktop_view"), app.names().dump().c_str());

    // Delete through "Proceed": the DELETE, then the list reloads.
    QTest::qWait(400);
    QVERIFY(app.clickAt("datatable_body", 150, 24));
    QVERIFY2(app.wait("supplier_details_delete"), app.names().dump().c_str());
    // Opens the confirmation only; the DELETE is expected once the dialog's own button is clicked.
    QVERIFY(app.click("supplier_details_delete"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.hasText(QStringLiteral("Are you sure you want to delete this supplier? This can be reversed.")));
    app.grab(E2eServers::shots() + QStringLiteral("/suppliers-5-delete.png"));
    QVERIFY(app.clickWithin("warning_dialog", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("DELETE", kE2eSuplOne).size(), 1, 10000);
    // The fixed reply still lists the deleted supplier, so the fourth search is the proof of the
    // reload, not a missing row.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSuplSearch).size(), 4, 10000);
    QVERIFY2(app.wait("suppliers_desktop_view"), app.names().dump().c_str());
  }

  void phoneSearchSortAndAddPage() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("suppliers_phone"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(390, 844), app.lastError());
    // The desktop test has already left searches in the log, so the opening load is measured as
    // before + 1. The count has to be read before go() starts that load.
    const int before = int(_backend->requestsTo("POST", kE2eSuplSearch).size());
    QVERIFY(app.go("/pos/suppliers"));
    QVERIFY2(app.wait("suppliers_phone_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(int(_backend->requestsTo("POST", kE2eSuplSearch).size()), before + 1, 10000);
    app.grab(E2eServers::shots() + QStringLiteral("/suppliers-6-phone-list.png"));

    // The keyword search page: its keyword at once.
    QVERIFY(app.tap("list_search_button"));
    QVERIFY2(app.wait("keyword_search_field"), app.names().dump().c_str());
    QVERIFY(app.type("keyword_search_field", QStringLiteral("acme")));
    QVERIFY(app.keys("Return", "keyword_search_field").value("ok", false));
    // Polls the latest body instead of a count, so any search sent while the keyword was being
    // typed does not matter. last() is usable here because the opening load has already been
    // logged.
    QTRY_VERIFY_WITH_TIMEOUT(e2eSuplBody(_backend->requestsTo("POST", kE2eSuplSearch).last()) ==
                                 std::string(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"name","order_by":"ASC","filters":{"is_deleted":false}})"),
                             5000);

    // The sort: "Phone", Z to A, and its chip.
    QVERIFY(app.clickWithin("suppliers_sort_button", "sort_button"));
    QVERIFY2(app.wait("sort_chip_phone"), app.names().dump().c_str());
    QVERIFY(app.click("sort_chip_phone"));
    QVERIFY(app.click("sort_direction_descending"));
    QVERIFY(app.click("filter_apply"));
    // The sort has to keep the keyword "acme" and the deleted filter, changing only "sort_by" and
    // "order_by" and asking for page 1.
    QTRY_VERIFY_WITH_TIMEOUT(e2eSuplBody(_backend->requestsTo("POST", kE2eSuplSearch).last()) ==
                                 std::string(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"phone","order_by":"DESC","filters":{"is_deleted":false}})"),
                             5000);
    QVERIFY2(app.wait("active_filter_chip_0"), app.names().dump().c_str());
    QVERIFY2(app.text("active_filter_chip_0").contains(QStringLiteral("Sorted: Phone")),
             qPrintable(app.text("active_filter_chip_0")));
    app.grab(E2eServers::shots() + QStringLiteral("/suppliers-7-phone-sort.png"));

    // The add page: a name, "form_submit", the record back and page 1 again.
    const int searches = int(_backend->requestsTo("POST", kE2eSuplSearch).size());
    // Also a baseline, since the desktop test has posted a supplier: after its single POST, the
    // one sent here makes the count go from 1 to 2.
    const int creates = int(_backend->requestsTo("POST", kE2eSuplCreate).size());
    QVERIFY(app.click("add_supplier_button"));
    QVERIFY2(app.wait("supplier_form_screen"), app.names().dump().c_str());
    // On a phone the form is a page with its own address, where the desktop layout opened a
    // dialog.
    QCOMPARE(app.location(), QStringLiteral("/pos/suppliers/add"));
    QVERIFY(app.type("supplier_name_field", QStringLiteral("Cebu Traders")));
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/suppliers-8-phone-add.png"));
    QVERIFY(app.tap("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(int(_backend->requestsTo("POST", kE2eSuplCreate).size()), creates + 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(int(_backend->requestsTo("POST", kE2eSuplSearch).size()), searches + 1, 10000);
    // After the save the program must leave the add page by itself; the test never presses back.
    QTRY_COMPARE_WITH_TIMEOUT(app.location(), QStringLiteral("/pos/suppliers"), 5000);
  }

 private:
  E2eServers _servers;
  // Owned by _servers and null until initTestCase has started them.
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eSuppliers)
#include "tst_e2e_suppliers.moc"
