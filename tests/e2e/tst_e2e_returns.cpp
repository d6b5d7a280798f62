// The returns in the real bundle, signed in as an admin of store 5 with both return modules.
// At 1366 × 768: the supplier returns' sidebar entry asks for page 1 newest first; a Draft row
// opens its quick view, which reads the return again; "Mark Pending" through "Proceed" sends the
// status and offers the next steps; Escape closes the view and the list asks for page 1 again.
// The customer returns' "New Return" searches the returnable orders and a chosen order opens the
// create page for it. At 390 × 844: the cards, the filter sheet and a return's page. Screenshots.
#include "e2e_dashboard_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// The ids in these paths repeat those in the records below, 41 for the supplier return and 51 for
// the customer return. Change them together, or the app will ask for a path that has no reply
// here.
constexpr const char* kE2eRetSupplierSearch = "/admin/5/supplier-returns/search";
constexpr const char* kE2eRetSupplierOne = "/admin/5/supplier-returns/41";
constexpr const char* kE2eRetSupplierStatus = "/admin/5/supplier-returns/41/status";
constexpr const char* kE2eRetCustomerSearch = "/admin/5/customer-returns/search";
constexpr const char* kE2eRetCustomerOne = "/admin/5/customer-returns/51";
constexpr const char* kE2eRetOrderSearch = "/admin/5/customer-returns/orders/search";
const Json kE2eRetModules = Json::array({"pos", "orders", "inventory", "customer_returns", "supplier_returns"});

Json e2eRetPage(const Json& rows) {
  // Everything fits on one page: the total is the number of rows given and has_next_page is false.
  // A list therefore has no reason to ask for page 2, which would upset the request counts the
  // tests compare.
  return envelope(Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

// Builds the same return for the list, the single read and the status reply, so that they differ
// only in status and items. The amounts agree with the items: 2 × 500 + 5 × 50.1 = 1250.5. The
// item_count of 2 counts lines, not the 7 pieces.
Json e2eRetSupplierReturn(const char* status, bool withItems) {
  Json record{{"id", 41},
              {"code", "SR-2026-0041"},
              {"status", status},
              {"return_date", "2026-03-05"},
              {"reason", "Damaged in transit"},
              {"subtotal", 1250.5},
              {"total", 1250.5},
              {"item_count", 2},
              {"supplier", Json{{"id", 7}, {"name", "Acme Supply"}, {"phone", "0917 555 0101"}}},
              {"goods_receipt", Json{{"id", 31}, {"reference", "GR-2026-0031"}, {"status", "Completed"}}},
              {"purchase_order", Json{{"id", 44}, {"reference", "PO-0044"}}},
              {"created_by", Json{{"first_name", "Ana"}, {"last_name", "Cruz"}}},
              {"created_at", "2026-03-05T02:00:00Z"}};
  // The list's rows go without items; the single read and the status reply carry them.
  if (withItems)
    record["items"] = Json::array({Json{{"id", 1}, {"product_name", "Rice 25kg"}, {"quantity", 2}, {"cost_price", 500},
                                        {"total", 1000}, {"condition", "Damaged"}},
                                   Json{{"id", 2}, {"product_name", "Sugar 1kg"}, {"quantity", 5}, {"cost_price", 50.1},
                                        {"total", 250.5}, {"condition", "Damaged"}}});
  return record;
}

// Serves both the list and the single read. Its order 61 is also the first order offered by the
// picker.
Json e2eRetCustomerReturn() {
  return Json{{"id", 51},
              {"code", "CR-2026-0051"},
              {"status", "Completed"},
              {"return_date", "2026-03-06"},
              {"reason", "Wrong size"},
              {"total", 320},
              {"refund_amount", 320},
              {"refund_method", "Cash"},
              {"item_count", 1},
              {"customer", Json{{"id", 3}, {"name", "Maria Santos"}}},
              {"order", Json{{"id", 61}, {"reference", "TXN-2026-0061"}}}};
}

// Order 61 comes first because the test clicks the top row and expects that id in the address.
// Order 62 has no customer, so the picker also has to show a row without one.
Json e2eRetOrders() {
  return e2eRetPage(Json::array({Json{{"id", 61}, {"reference", "TXN-2026-0061"}, {"status", "Completed"}, {"total", 320},
                                      {"customer", Json{{"id", 3}, {"name", "Maria Santos"}}}},
                                 Json{{"id", 62}, {"reference", "TXN-2026-0062"}, {"status", "Completed"}, {"total", 95}}}));
}

// The comparison is on text, so a changed key order or an extra key fails as well.
std::string e2eRetBody(const Json& request) { return request["body"].dump(); }

// Both return lists must send exactly this at first. There is no "filters" key at all while
// nothing is filtered.
const char* kE2eRetFirstBody = R"({"keyword":"","page":1,"limit":20,"sort_by":"return_date","order_by":"DESC"})";

}  // namespace

// Both tests share one backend whose requests add up. Qt Test runs them in the order they are
// declared: the first compares absolute counts and so needs a fresh record, while the second
// measures from a count of its own and also works when run alone.
class TstE2eReturns : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, kE2eRetModules);
    routeDashboard(*_backend);
    // The replies are fixed and keep no state: after a status change the list and the single read
    // still answer Draft. The phone test relies on this when it looks for "Mark Pending" again.
    _backend->route("POST", kE2eRetSupplierSearch, 200, e2eRetPage(Json::array({e2eRetSupplierReturn("Draft", false)})));
    _backend->route("GET", kE2eRetSupplierOne, 200,
                    envelope(Json{{"supplier_return", e2eRetSupplierReturn("Draft", true)}}));
    // The reply is written out in full because its message stands beside the data, and the test
    // expects that text on screen.
    _backend->route("PATCH", kE2eRetSupplierStatus, 200,
                    Json{{"message", "Supplier return marked Pending"},
                         {"data", Json{{"supplier_return", e2eRetSupplierReturn("Pending", true)}}}});
    _backend->route("POST", kE2eRetCustomerSearch, 200, e2eRetPage(Json::array({e2eRetCustomerReturn()})));
    _backend->route("GET", kE2eRetCustomerOne, 200, envelope(Json{{"customer_return", e2eRetCustomerReturn()}}));
    _backend->route("POST", kE2eRetOrderSearch, 200, e2eRetOrders());
  }

  void supplierStatusAndCustomerCreate() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("returns"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The sidebar entry: page 1, newest first, no filters.
    QVERIFY2(app.wait("sidebar_group:Returns"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_group:Returns"));
    QVERIFY2(app.wait("sidebar_item:/pos/supplier-returns"), app.names().dump().c_str());
    // The group needs time to unfold. Scrolling sooner could stop at the end of a shorter sidebar
    // and leave the entry out of reach.
    QTest::qWait(600);
    QVERIFY(app.command(Json{{"cmd", "scroll"}, {"name", "sidebar_scroll"}, {"to", "end"}}).value("ok", false));
    QTest::qWait(200);
    QVERIFY(app.click("sidebar_item:/pos/supplier-returns"));
    QVERIFY2(app.wait("supplier_returns_desktop_view"), qPrintable(app.location()));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eRetSupplierSearch).size(), 1, 10000);
    QCOMPARE(e2eRetBody(_backend->requestsTo("POST", kE2eRetSupplierSearch).first()), std::string(kE2eRetFirstBody));
    // The request is recorded before its reply is drawn, so the row's text is awaited separately.
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("datatable_body", 0).join(u'|').contains(QStringLiteral("SR-2026-0041")), 10000);
    app.grab(E2eServers::shots() + QStringLiteral("/returns-1-supplier-list.png"));

    // A Draft row: the quick view reads the return; "Mark Pending" through "Proceed".
    QTest::qWait(400);
    // The point lies in the first row, which is the only one the reply holds.
    QVERIFY(app.clickAt("datatable_body", 100, 24));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eRetSupplierOne).size(), 1, 10000);
    QVERIFY2(app.wait("mark_status_Pending"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("Items (2 items)")));
    app.grab(E2eServers::shots() + QStringLiteral("/returns-2-supplier-quick-view.png"));
    QVERIFY(app.click("mark_status_Pending"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.hasText(QStringLiteral("Change return status to \"Pending\"?")));
    // The button is looked up inside the dialog, so that no other form_submit on the screen can be
    // hit.
    QVERIFY(app.clickWithin("warning_dialog", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eRetSupplierStatus).size(), 1, 10000);
    QCOMPARE(e2eRetBody(_backend->requestsTo("PATCH", kE2eRetSupplierStatus).first()),
             std::string(R"({"status":"Pending"})"));
    QVERIFY(app.waitForText(QStringLiteral("Supplier return marked Pending")));
    // These steps cannot come from a fresh read, which would still say Draft; the view has to
    // follow the status change itself.
    QVERIFY2(app.wait("mark_status_Approved"), app.names().dump().c_str());
    QVERIFY2(app.wait("mark_status_Cancelled"), app.names().dump().c_str());
    QVERIFY(!app.isVisible("mark_status_Pending"));
    app.grab(E2eServers::shots() + QStringLiteral("/returns-3-supplier-marked.png"));

    // Escape closes the view with the change: page 1 again.
    QVERIFY(app.keys("Escape").value("ok", false));
    // The first search opened the list, so the second one is the reload. It must repeat the
    // opening body, with page 1 and the same sorting.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eRetSupplierSearch).size(), 2, 10000);
    QCOMPARE(e2eRetBody(_backend->requestsTo("POST", kE2eRetSupplierSearch).last()), std::string(kE2eRetFirstBody));

    // The customer list's "New Return": the returnable orders, a row, the create page for it.
    QVERIFY(app.click("sidebar_item:/pos/customer-returns"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eRetCustomerSearch).size(), 1, 10000);
    QCOMPARE(e2eRetBody(_backend->requestsTo("POST", kE2eRetCustomerSearch).first()), std::string(kE2eRetFirstBody));
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("datatable_body", 0).join(u'|').contains(QStringLiteral("CR-2026-0051")), 10000);
    QVERIFY(app.click("customer_returns_new_return_button"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eRetOrderSearch).size(), 1, 10000);
    // Orders are sorted by created_at, unlike the returns, which go by return_date.
    QCOMPARE(e2eRetBody(_backend->requestsTo("POST", kE2eRetOrderSearch).first()),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})"));
    QTRY_VERIFY_WITH_TIMEOUT(
        app.rowTexts("select_return_order_results", 0).join(u'|').contains(QStringLiteral("TXN-2026-0061")), 10000);
    app.grab(E2eServers::shots() + QStringLiteral("/returns-4-order-picker.png"));
    QVERIFY(app.clickAt("select_return_order_results", 100, 30));
    QVERIFY2(app.wait("create_customer_return_screen"), app.names().dump().c_str());
    // The 61 shows that the clicked order was handed on to the create page.
    QCOMPARE(app.location(), QStringLiteral("/pos/customer-returns/new?orderId=61"));
  }

  void phoneCardsFilterSheetAndPage() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("returns_phone"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    // The resize comes before the navigation, so the list is opened at phone width from the start.
    QVERIFY2(app.resize(390, 844), app.lastError());
    // After the desktop test this is 2, and the navigation must make it 3; run alone it goes from
    // 0 to 1.
    const int before = int(_backend->requestsTo("POST", kE2eRetSupplierSearch).size());
    QVERIFY(app.go("/pos/supplier-returns"));
    QTRY_COMPARE_WITH_TIMEOUT(int(_backend->requestsTo("POST", kE2eRetSupplierSearch).size()), before + 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("card_list", 0).join(u'|').contains(QStringLiteral("SR-2026-0041")), 10000);
    app.grab(E2eServers::shots() + QStringLiteral("/returns-5-phone-cards.png"));

    // The filter sheet: "Pending" goes out as the status filter.
    QVERIFY(app.tap("supplier_returns_filter_button"));
    QVERIFY2(app.wait("filter_sheet"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/returns-6-phone-filter.png"));
    // The chip is addressed by its position; the body checked below shows that number 1 stands for
    // Pending.
    QVERIFY(app.click("filter_chip_status_1"));
    QVERIFY(app.click("filter_apply"));
    // Until the new search goes out, the last request is still the unfiltered one, so the whole
    // comparison is retried. The filter is added to the opening body and the page stays 1.
    QTRY_VERIFY_WITH_TIMEOUT(e2eRetBody(_backend->requestsTo("POST", kE2eRetSupplierSearch).last()) ==
                                 std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"return_date","order_by":"DESC","filters":{"status":"Pending"}})"),
                             5000);

    // A card opens the return's page.
    const int reads = int(_backend->requestsTo("GET", kE2eRetSupplierOne).size());
    QVERIFY(app.clickAt("card_list", 100, 40));
    QTRY_COMPARE_WITH_TIMEOUT(int(_backend->requestsTo("GET", kE2eRetSupplierOne).size()), reads + 1, 10000);
    QVERIFY2(app.wait("mark_status_Pending"), app.names().dump().c_str());
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/returns-7-phone-page.png"));
  }

 private:
  E2eServers _servers;
  // Set in initTestCase and owned by _servers, so it must not be deleted here.
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eReturns)
#include "tst_e2e_returns.moc"
