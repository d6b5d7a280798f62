// Making a return in the real bundle, signed in as an admin of store 5 with both return modules.
// At 1366 × 768: the supplier list's "New Return" picks a goods receipt, whose page reads it; a
// serialized line's "Return" opens its serials, a typed serial is ticked by its exact match, a
// reason and "Submit Return" → "Proceed" post the return, and the list asks for page 1 again. A
// customer return from an order: "Return all", a reason, the post. The draft column dragged wider
// comes back at that width. At 390 × 844: the floating button and the draft sheet. Screenshots.
#include "e2e_dashboard_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// Drives the built program through two kinds of return against one fake backend and checks both
// what the screen shows and the exact requests sent. The helpers build canned replies whose ids
// and prices come back in the expected POST bodies, so changing a reply means changing those
// strings too. Replies are registered once, before either test, and each test then starts its own
// program. The backend's request log is shared and keeps growing, so exact counts depend on which
// steps ran before.
constexpr const char* kE2eCrSupplierSearch = "/admin/5/supplier-returns/search";
constexpr const char* kE2eCrReceiptSearch = "/admin/5/supplier-returns/goods-receipts/search";
constexpr const char* kE2eCrReceipt = "/admin/5/supplier-returns/goods-receipts/31";
constexpr const char* kE2eCrSerials = "/admin/5/supplier-returns/goods-receipt-items/3101/serial-numbers";
// The search paths above begin with this same path. Expecting exactly one POST here after several
// searches works only while requests are matched by their whole path.
constexpr const char* kE2eCrSupplierCreate = "/admin/5/supplier-returns";
constexpr const char* kE2eCrOrder = "/admin/5/customer-returns/orders/61";
constexpr const char* kE2eCrCustomerCreate = "/admin/5/customer-returns";
const Json kE2eCrModules = Json::array({"pos", "orders", "inventory", "customer_returns", "supplier_returns"});

// Wraps rows as a complete single page: "total" is the row count and no further page is announced.
// An empty array gives total 0 but still last_page 1.
Json e2eCrPage(const Json& rows) {
  return envelope(Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

// One object serves both as the search row and as the receipt's own page. Its total follows from
// the lines: 2 × 1200 + 4 × 50 = 2600. Only item 3101 carries "available_serial_count", and it is
// the line the test returns by serial number.
Json e2eCrReceipt() {
  return Json{{"id", 31},
              {"reference", "GR-2026-0031"},
              {"status", "Received"},
              {"total", 2600},
              {"supplier", Json{{"id", 7}, {"name", "Acme Supply"}}},
              {"purchase_order", Json{{"id", 44}, {"reference", "PO-0044"}}},
              {"received_at", "2026-03-05T02:00:00Z"},
              {"items", Json::array({Json{{"id", 3101},
                                          {"quantity", 2},
                                          {"returnable_quantity", 2},
                                          {"cost_price", 1200},
                                          {"available_serial_count", 2},
                                          {"variant", Json{{"id", 90}, {"name", "Black"},
                                                           {"product", Json{{"id", 9}, {"name", "Router AX-5"}}}}}},
                                     Json{{"id", 3102},
                                          {"quantity", 4},
                                          {"returnable_quantity", 4},
                                          {"cost_price", 50},
                                          {"variant", Json{{"id", 91}, {"name", "1 m"},
                                                           {"product", Json{{"id", 10}, {"name", "Cable"}}}}}}})}};
}

// Two serials, with the wanted one second: sending 502 later shows that the typed serial was taken
// and not simply the first in the list.
Json e2eCrSerials() {
  return e2eCrPage(Json::array({Json{{"id", 501}, {"serial_number", "RTR-0001"}, {"status", "Available"}},
                                Json{{"id", 502}, {"serial_number", "RTR-0002"}, {"status", "Available"}}}));
}

// Line totals add up to the order's: 2 × 100 + 1 × 120 = 320. The two lines hold three pieces,
// which lets the test tell a count of lines from a count of quantities.
Json e2eCrOrder() {
  return Json{{"id", 61},
              {"reference", "TXN-2026-0061"},
              {"status", "Completed"},
              {"total", 320},
              {"customer", Json{{"id", 3}, {"name", "Maria Santos"}}},
              {"items", Json::array({Json{{"id", 611}, {"product_name", "Shirt"}, {"quantity", 2}, {"price", 100}, {"total", 200}},
                                     Json{{"id", 612}, {"product_name", "Cap"}, {"quantity", 1}, {"price", 120}, {"total", 120}}})}};
}

// Comparing dumped text is stricter than comparing JSON values: the order of keys and the number
// format count as well, so 1200 and 1200.0 differ.
std::string e2eCrBody(const Json& request) { return request["body"].dump(); }

// The body without its "return_date", which must be a day ("yyyy-MM-dd": today's in the company's
// zone, which the run does not fix).
std::string e2eCrDatedBody(const Json& request) {
  // Works on a copy, so the "return_date" can be erased without touching the recorded request.
  Json body = request["body"];
  // A missing date becomes an empty string, which does not parse as a day and so ends in the
  // failure text below.
  const QString day = QString::fromStdString(body.value("return_date", std::string()));
  // The text returned here can never equal an expected body, so the caller's QCOMPARE fails and
  // prints the reason with the whole body. A full timestamp such as "2026-03-05T02:00:00Z" is
  // refused too, as the format allows a day only.
  if (!QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid()) return "no return_date day: " + body.dump();
  body.erase("return_date");
  return body.dump();
}

// Opens the in-place editor inside the given panel, types the reason and saves, stopping with
// false at the first step that fails. True means the save button was clicked, not that the popover
// has closed, so callers wait for its input to vanish before going on.
bool e2eCrTypeReason(RunningApp& app, const char* panel, const QString& reason) {
  if (!app.clickWithin(panel, "edit_in_place_value_tap")) return false;
  if (!app.wait("edit_in_place_popover_input")) return false;
  if (!app.type("edit_in_place_popover_input", reason)) return false;
  return app.click("edit_in_place_popover_save");
}

}  // namespace

class TstE2eCreateReturn : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs this once before the other slots and skips them if a check here fails, so the
  // tests can rely on the backend pointer and the routes.
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, kE2eCrModules);
    routeDashboard(*_backend);
    // The supplier list stays empty even after a return is created; the test looks at how often it
    // is searched, not at its rows.
    _backend->route("POST", kE2eCrSupplierSearch, 200, e2eCrPage(Json::array()));
    _backend->route("POST", kE2eCrReceiptSearch, 200, e2eCrPage(Json::array({e2eCrReceipt()})));
    _backend->route("GET", kE2eCrReceipt, 200, envelope(Json{{"goods_receipt", e2eCrReceipt()}}));
    _backend->route("POST", kE2eCrSerials, 200, e2eCrSerials());
    // Narrower reply for the typed serial; the first request has no keyword and gets both serials.
    // The keyword is lower case while the reply says "RTR-0002", so the tick expected later
    // requires a match that ignores case.
    _backend->routeWhen("POST", kE2eCrSerials, Json{{"keyword", "rtr-0002"}}, 200,
                        e2eCrPage(Json::array({Json{{"id", 502}, {"serial_number", "RTR-0002"}, {"status", "Available"}}})));
    // The code in this reply must reappear in the "created" message, which ties the message to the
    // server's answer.
    _backend->route("POST", kE2eCrSupplierCreate, 201,
                    Json{{"message", "Supplier return created"},
                         {"data", Json{{"supplier_return", Json{{"id", 77}, {"code", "SR-2026-0077"}, {"status", "Draft"}}}}}});
    _backend->route("GET", kE2eCrOrder, 200, envelope(Json{{"order", e2eCrOrder()}}));
    _backend->route("POST", kE2eCrCustomerCreate, 201,
                    Json{{"message", "Customer return created"},
                         {"data", Json{{"customer_return", Json{{"id", 88}, {"code", "CR-2026-0088"}}}}}});
  }

  void supplierReturnWithASerialAndCustomerReturnAll() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("create_return"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The supplier list's "New Return": a receipt chosen, its page reads it.
    QVERIFY(app.go("/pos/supplier-returns"));
    // Waits for a count of exactly one, so a duplicate search fails as well as a missing one. It
    // is also the baseline for the second search expected after submitting.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCrSupplierSearch).size(), 1, 10000);
    QVERIFY2(app.wait("supplier_returns_new_return_button"), app.names().dump().c_str());
    QVERIFY(app.click("supplier_returns_new_return_button"));
    // The rows arrive only after the search is answered, so the text of row 0 is awaited before a
    // click by position lands on it.
    QTRY_VERIFY_WITH_TIMEOUT(
        app.rowTexts("select_return_receipt_results", 0).join(u'|').contains(QStringLiteral("GR-2026-0031")), 10000);
    QVERIFY(app.clickAt("select_return_receipt_results", 100, 30));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eCrReceipt).size(), 1, 10000);
    QCOMPARE(app.location(), QStringLiteral("/pos/supplier-returns/new?receiptId=31"));
    QVERIFY2(app.wait("create_supplier_return_source"), app.names().dump().c_str());

    // "Return" on the serialized line: its serials, the typed one ticked by its exact match.
    QVERIFY2(app.command(Json{{"cmd", "clickItem"}, {"view", "return_source_rows"}, {"id", "return_source_row_3101"},
                              {"zone", "return"}})
                 .value("ok", false),
             app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCrSerials).size(), 1, 10000);
    // Opening the picker asks for the first 50 serials with no "keyword" key at all, rather than
    // an empty one.
    QCOMPARE(e2eCrBody(_backend->requestsTo("POST", kE2eCrSerials).first()), std::string(R"({"page":1,"limit":50})"));
    QVERIFY2(app.wait("return_serial_pick"), app.names().dump().c_str());
    QVERIFY(app.command(Json{{"cmd", "type"}, {"name", "form_input_editor"}, {"within", "return_serial_pick"},
                             {"text", "rtr-0002"}})
                .value("ok", false));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCrSerials).size(), 2, 10000);
    QCOMPARE(e2eCrBody(_backend->requestsTo("POST", kE2eCrSerials).last()),
             std::string(R"({"page":1,"limit":50,"keyword":"rtr-0002"})"));
    // No serial is clicked anywhere in this test: the chip has to appear from the typed text
    // alone.
    QTRY_VERIFY_WITH_TIMEOUT(app.isVisible("return_serial_chip_0"), 10000);
    QVERIFY(app.text("return_serial_use").contains(QStringLiteral("Use 1")));
    app.grab(E2eServers::shots() + QStringLiteral("/create-return-1-serials.png"));
    QVERIFY(app.click("return_serial_use"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("return_serial_pick"), 5000);

    // A reason, "Submit Return", "Proceed": the return as sent, then page 1 of the list again.
    QVERIFY2(e2eCrTypeReason(app, "draft_reason", QStringLiteral("Dead on arrival")), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_in_place_popover_input"), 5000);
    app.grab(E2eServers::shots() + QStringLiteral("/create-return-2-supplier-draft.png"));
    // "form_submit" names a button in the draft footer and another in the warning dialog, so each
    // click is limited to its container.
    QVERIFY(app.clickWithin("draft_footer", "form_submit"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.hasText(QStringLiteral("Submit 1 item(s) as a supplier return?")));
    QVERIFY(app.clickWithin("warning_dialog", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCrSupplierCreate).size(), 1, 10000);
    QCOMPARE(e2eCrDatedBody(_backend->requestsTo("POST", kE2eCrSupplierCreate).first()),
             std::string(R"({"goods_receipt_id":31,"supplier_id":7,"purchase_order_id":44,"reason":"Dead on arrival",)"
                         R"("items":[{"goods_receipt_item_id":3101,"product_id":9,"variant_id":90,"serial_number_id":502,)"
                         R"("serial_number":"RTR-0002","product_name":"Router AX-5","quantity":1,"cost_price":1200.0,)"
                         R"("total":1200.0,"condition":"Sellable"}]})"));
    QVERIFY(app.waitForText(QStringLiteral("Return SR-2026-0077 created")));
    // The second search shows that the list was reloaded after the post rather than shown from
    // what it had before.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCrSupplierSearch).size(), 2, 10000);
    QCOMPARE(app.location(), QStringLiteral("/pos/supplier-returns"));

    // A customer return from an order: "Return all", a reason, the post.
    QVERIFY(app.go("/pos/customer-returns/new?orderId=61"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eCrOrder).size(), 1, 10000);
    QVERIFY2(app.wait("return_source_return_all"), app.names().dump().c_str());
    QVERIFY(app.click("return_source_return_all"));
    QVERIFY2(e2eCrTypeReason(app, "draft_reason", QStringLiteral("Wrong size")), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_in_place_popover_input"), 5000);
    QTest::qWait(700);
    app.grab(E2eServers::shots() + QStringLiteral("/create-return-3-customer-draft.png"));
    // A screen reader finds every control of the page, the draft lines' painted ones too.
    QVERIFY(app.everyControlNamed("a customer return draft"));
    QVERIFY(app.clickWithin("draft_footer", "form_submit"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    // The dialog counts lines, not pieces: two shirts and one cap are 2 items here, although three
    // pieces go back.
    QVERIFY(app.hasText(QStringLiteral("Submit 2 item(s) as a customer return?")));
    QVERIFY(app.clickWithin("warning_dialog", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCrCustomerCreate).size(), 1, 10000);
    // "Return all" must take the full ordered quantity of each line: 2 × 100 = 200 and 1 × 120 =
    // 120. Quantities are expected as 2.0 and 1.0 here, while the supplier body has a plain 1.
    QCOMPARE(e2eCrDatedBody(_backend->requestsTo("POST", kE2eCrCustomerCreate).first()),
             std::string(R"({"order_id":61,"customer_id":3,"reason":"Wrong size","items":[)"
                         R"({"order_item_id":611,"product_name":"Shirt","quantity":2.0,"unit_price":100.0,"total":200.0,)"
                         R"("condition":"Sellable"},{"order_item_id":612,"product_name":"Cap","quantity":1.0,)"
                         R"("unit_price":120.0,"total":120.0,"condition":"Sellable"}]})"));
    QVERIFY(app.waitForText(QStringLiteral("Return CR-2026-0088 created")));

    // The draft column dragged wider comes back at that width.
    QVERIFY(app.go("/pos/customer-returns/new?orderId=61"));
    QVERIFY2(app.wait("create_customer_return_resize_handle"), app.names().dump().c_str());
    // The starting width is measured, not assumed, so the check holds whatever the default is.
    // Dragging the handle 80 to the left must widen the column by 80.
    const int before = app.width("create_customer_return_draft_column");
    QVERIFY(app.command(Json{{"cmd", "drag"}, {"name", "create_customer_return_resize_handle"}, {"dx", -80}, {"dy", 0}})
                .value("ok", false));
    QTRY_COMPARE_WITH_TIMEOUT(app.width("create_customer_return_draft_column"), before + 80, 5000);
    // Leaving the page first matters: without it, finding the same width again would not show that
    // the width survives a new visit.
    QVERIFY(app.click("create_customer_return_back"));
    QVERIFY(app.go("/pos/customer-returns/new?orderId=61"));
    QVERIFY2(app.wait("create_customer_return_draft_column"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(app.width("create_customer_return_draft_column"), before + 80, 5000);
  }

  void phoneButtonAndSheet() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("create_return_phone"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(390, 844), app.lastError());
    // The earlier test has already read this order through the same backend, so this test counts
    // from the current number and expects one more.
    const int reads = int(_backend->requestsTo("GET", kE2eCrOrder).size());
    QVERIFY(app.go("/pos/customer-returns/new?orderId=61"));
    QTRY_COMPARE_WITH_TIMEOUT(int(_backend->requestsTo("GET", kE2eCrOrder).size()), reads + 1, 10000);
    QVERIFY2(app.wait("create_customer_return_draft_button"), app.names().dump().c_str());
    QVERIFY(app.text("create_customer_return_draft_button").contains(QStringLiteral("Return draft")));
    QVERIFY(app.click("return_source_return_all"));
    // The button's label changes from "Return draft" to the number of draft lines: 2 for the shirt
    // and cap lines, not 3 pieces.
    QTRY_VERIFY_WITH_TIMEOUT(app.text("create_customer_return_draft_button").contains(QStringLiteral("Draft (2)")), 5000);
    app.grab(E2eServers::shots() + QStringLiteral("/create-return-4-phone.png"));
    QVERIFY(app.click("create_customer_return_draft_button"));
    QVERIFY2(app.wait("create_customer_return_draft_sheet"), app.names().dump().c_str());
    // The sheet being present is not enough for the picture; its footer is awaited too.
    QVERIFY2(app.wait("draft_footer"), app.names().dump().c_str());
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/create-return-5-phone-sheet.png"));
  }

 private:
  E2eServers _servers;
  // Borrowed from _servers, which owns the backend; null until initTestCase has started the
  // servers, and never to be deleted here.
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eCreateReturn)
#include "tst_e2e_create_return.moc"
