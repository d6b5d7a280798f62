// The purchase order list in the real bundle, signed in as an admin of store 5 with the
// "purchase_orders" module at 1366 × 768: the sidebar entry asks for page 1 newest first with no
// "filters"; scrolled to its end the table asks for page 2 once; the "Status" filter "Ordered" is
// one reload with only that filter. "Create with Zelka" → "Analyze" posts {} to the suggestions,
// polls the suggestion every 2 s until it is completed and then shows the new order's page
// without asking for the list again. At 390 × 844: the cards, the filter sheet with a sort, the
// sort chip, and the keyword search page. Screenshots.
#include "e2e_dashboard_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// Drives the purchase order screens of the running app against a fake backend and judges them by
// the requests they send and the widgets they show. Small builders make the JSON replies,
// initTestCase registers them as routes, and the two tests click through the app and read the
// backend's request log. That log and the routes are shared, so the desktop test counts searches
// from zero while the phone test counts from where the log stands.
constexpr const char* kE2ePoSearch = "/admin/5/purchase-orders/search";
constexpr const char* kE2ePoSuggestions = "/admin/5/purchase-orders/suggestions";
constexpr const char* kE2ePoSuggestion = "/admin/5/purchase-orders/suggestions/sg-7";
const Json kE2ePoModules = Json::array({"pos", "orders", "purchase_orders"});

// n drives the variety and id names the order. For n = 3 the status is "Ordered", the total
// "1230.50" and the item count 4. The total is sent as a string with two decimals, not as a
// number.
Json e2ePurchaseOrder(int id, int n) {
  static const char* statuses[] = {"Draft", "Pending", "Approved", "Ordered", "Partially Received", "Received",
                                   "Cancelled"};
  Json order{{"id", id},
             {"reference", "PO-2026-" + std::to_string(id)},
             {"status", statuses[n % 7]},
             {"total", QString::number(1200.5 + n * 10, 'f', 2).toStdString()},
             {"item_count", 1 + n % 5},
             {"created_at", "2026-12-10T02:00:00Z"},
             {"expected_delivery_at", "2026-12-20"},
             {"created_by", Json{{"id", 1}, {"first_name", "Ana"}, {"last_name", "Reyes"}}}};
  // Every third order (n = 2, 5, 8...) has no "supplier" key at all, so the list also meets orders
  // without one. Row 0 keeps its supplier, which the desktop test looks for.
  if (n % 3 != 2) order["supplier"] = Json{{"id", 3}, {"name", "Acme Trading"}};
  return order;
}

// Ids fall while n rises across pages: page 1 holds orders 900 to 881 with n from 0 to 19, page 2
// holds 880 to 861 with n from 20 to 39. With lastPage 2 the total is 40, and page 2 reports no
// next page.
Json e2ePurchaseOrdersPage(int page, int lastPage) {
  Json rows = Json::array();
  for (int i = 0; i < 20; ++i) rows.push_back(e2ePurchaseOrder(900 - (page - 1) * 20 - i, (page - 1) * 20 + i));
  return envelope(Json{{"data", rows}, {"total", lastPage * 20}, {"page", page}, {"last_page", lastPage}, {"limit", 20},
                       {"has_next_page", page < lastPage}, {"has_previous_page", page > 1}});
}

// The body as compact text. Comparing text is stricter than comparing values: key order counts,
// and an extra key such as an empty "filters" fails the test.
std::string e2ePoBody(const Json& request) { return request["body"].dump(); }

// One builder for both stages of the suggestion. While processing it holds just the id and status;
// with withOrder it also names order 42 and a plan of two lines.
Json e2ePoSuggestion(const char* status, bool withOrder) {
  Json suggestion{{"id", "sg-7"}, {"status", status}};
  if (withOrder) {
    suggestion["purchase_order_id"] = 42;
    suggestion["plan"] = Json{{"lines", Json::array({Json{{"variant_id", 5}, {"variant_name", "500 ml"},
                                                          {"product_name", "Sparkling Water"}, {"suggested_quantity", 24},
                                                          {"cost_price", "12.50"}},
                                                     Json{{"variant_id", 6}, {"variant_name", "Sour Cream"},
                                                          {"product_name", "Potato Chips"}, {"suggested_quantity", 12},
                                                          {"cost_price", "30.00"}}})}};
  }
  return envelope(Json{{"suggestion", suggestion}});
}

}  // namespace

// Qt Test runs initTestCase first and then the slots in the order they are declared. The desktop
// test expects exact totals of 1, 2 and 3 searches, so a test that opens the list must not be
// placed before it.
class TstE2ePurchaseOrders : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // A failed check here returns at once, before _backend is set, and Qt Test then skips the test
    // functions, so they don't run with a null pointer.
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, kE2ePoModules);
    routeDashboard(*_backend);
    // This reply also serves filtered, sorted and keyword searches, as no route is set up for
    // them. The rows therefore don't change with a filter, and the tests check the request body
    // instead.
    _backend->route("POST", kE2ePoSearch, 200, e2ePurchaseOrdersPage(1, 2));
    _backend->routeWhen("POST", kE2ePoSearch, Json{{"page", 2}}, 200, e2ePurchaseOrdersPage(2, 2));
    _backend->route("POST", kE2ePoSuggestions, 202, e2ePoSuggestion("Processing", false));
    // The suggestion stays "Processing" however often it is read, until the desktop test replaces
    // this route.
    _backend->route("GET", kE2ePoSuggestion, 200, e2ePoSuggestion("Processing", false));
    _backend->route("GET", "/admin/5/purchase-orders/42", 200, envelope(Json{{"purchase_order", e2ePurchaseOrder(42, 0)}}));
  }

  void listFiltersAndTheAssistant() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("purchase_orders"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The sidebar entry: page 1, newest first, no "filters".
    QVERIFY2(app.wait("sidebar_item:/pos/purchase-orders"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/purchase-orders"));
    QVERIFY2(app.wait("purchase_orders_desktop_view"), app.names().dump().c_str());
    // The request is sent some time after the click, so the count is retried until it is 1 or 10
    // seconds pass. The body is read after that, when first() has an entry to return.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2ePoSearch).size(), 1, 10000);
    QCOMPARE(e2ePoBody(_backend->requestsTo("POST", kE2ePoSearch).first()),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("datatable_body", 0).isEmpty(), 10000);
    const QString first = app.rowTexts("datatable_body", 0).join(u'|');
    QVERIFY2(first.contains(QStringLiteral("PO-2026-900")) && first.contains(QStringLiteral("Acme Trading")) &&
                 first.contains(QStringLiteral("Ana Reyes")),
             qPrintable(first));
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-orders-1-list.png"));

    // Scrolled to its end: page 2, once.
    QVERIFY2(app.scrollToEnd("datatable_body").value("ok", false), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2ePoSearch).size(), 2, 10000);
    QCOMPARE(e2ePoBody(_backend->requestsTo("POST", kE2ePoSearch).last()),
             std::string(R"({"keyword":"","page":2,"limit":20,"sort_by":"created_at","order_by":"DESC"})"));
    // Waiting gives a surplus request time to arrive. The second scroll then reaches the end of
    // the last page, where the count has to stay at 2.
    QTest::qWait(800);
    QVERIFY2(app.scrollToEnd("datatable_body").value("ok", false), app.lastError());
    QTest::qWait(800);
    QCOMPARE(_backend->requestsTo("POST", kE2ePoSearch).size(), 2);

    // The "Status" filter "Ordered": page 1 again with only that filter.
    QVERIFY(app.click("datatable_filter_button"));
    QVERIFY2(app.wait("datatable_filter_status"), app.names().dump().c_str());
    QVERIFY(app.click("datatable_filter_status"));
    QVERIFY2(app.wait("datatable_select_list"), app.names().dump().c_str());
    QVERIFY2(app.clickItem("datatable_select_list", "datatable_select_option_Ordered"), app.lastError());
    QVERIFY(app.click("datatable_filter_apply"));
    // The third search is the one sent by applying the filter. Its page is 1 again although page 2
    // was loaded before.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2ePoSearch).size(), 3, 5000);
    QCOMPARE(e2ePoBody(_backend->requestsTo("POST", kE2ePoSearch).last()),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC","filters":{"status":"Ordered"}})"));

    // "Create with Zelka" → "Analyze": {} to the suggestions, then the suggestion read every 2 s.
    QVERIFY(app.click("purchase_orders_create_button"));
    QVERIFY2(app.wait("create_suggested"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-orders-2-choice.png"));
    QVERIFY(app.click("create_suggested"));
    QVERIFY2(app.wait("zelka_restock_options_form"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-orders-3-options.png"));
    // The submit button is looked up inside the options form, as "form_submit" is a general name.
    QVERIFY(app.clickWithin("zelka_restock_options_form", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2ePoSuggestions).size(), 1, 5000);
    QCOMPARE(e2ePoBody(_backend->requestsTo("POST", kE2ePoSuggestions).first()), std::string("{}"));
    QVERIFY2(app.wait("zelka_restock_working"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2ePoSuggestion).size(), 1, 4000);
    // Timing starts once the first read has been seen, a little after it was sent, so the 2 s gap
    // may measure shorter; 1500 ms leaves room for that. Keep the work before the next wait short:
    // it looks for exactly 2 reads while polling goes on.
    QElapsedTimer apart;
    apart.start();
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-orders-4-working.png"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2ePoSuggestion).size(), 2, 4000);
    QVERIFY2(apart.elapsed() > 1500, qPrintable(QString::number(apart.elapsed())));
    // Completed with order 42: its location, and the list not asked again.
    _backend->route("GET", kE2ePoSuggestion, 200, e2ePoSuggestion("Completed", true));
    QTRY_COMPARE_WITH_TIMEOUT(app.location(), QStringLiteral("/pos/purchase-orders/42"), 5000);
    QVERIFY2(app.wait("purchase_order_details_screen"), app.names().dump().c_str());
    // The 2 agrees with the plan's two lines; order 42 itself is built with an item count of 1.
    QVERIFY2(app.waitForText(QStringLiteral("Purchase Order drafted with 2 items. Set a supplier to approve it.")),
             app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-orders-5-drafted.png"));
    // The wait of 2500 ms is longer than one polling interval, so a poll still running would raise
    // the count.
    const int gets = int(_backend->requestsTo("GET", kE2ePoSuggestion).size());
    QTest::qWait(2500);
    QCOMPARE(int(_backend->requestsTo("GET", kE2ePoSuggestion).size()), gets);
    QCOMPARE(_backend->requestsTo("POST", kE2ePoSearch).size(), 3);
  }

  void phoneCardsFilterSortAndSearch() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("purchase_orders_phone"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(390, 844), app.lastError());
    // The backend still holds the desktop test's searches, so the new one is counted from here.
    // This has to be read before the page is opened.
    const int before = int(_backend->requestsTo("POST", kE2ePoSearch).size());
    QVERIFY(app.go("/pos/purchase-orders"));
    QVERIFY2(app.wait("purchase_orders_phone_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(int(_backend->requestsTo("POST", kE2ePoSearch).size()), before + 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("card_list", 0).isEmpty(), 10000);
    QVERIFY2(app.rowTexts("card_list", 0).join(u'|').contains(QStringLiteral("PO-2026-900")),
             qPrintable(app.rowTexts("card_list", 0).join(u'|')));
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-orders-6-phone-cards.png"));

    // The filter sheet: "Ordered" and the Total sort, high to low, in one apply.
    QVERIFY(app.tap("purchase_orders_filter_button"));
    QVERIFY2(app.wait("filter_sheet"), app.names().dump().c_str());
    // Chips are numbered from 0, and number 3 is "Ordered", as the body expected below confirms.
    QVERIFY(app.click("filter_chip_status_3"));
    QVERIFY(app.click("sort_chip_total"));
    QVERIFY(app.click("sort_direction_descending"));
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-orders-7-phone-filters.png"));
    QVERIFY(app.click("filter_apply"));
    // Waits for the body itself and not for a count. The last search before the apply had neither
    // this sort nor a filter, so it can't match too early.
    QTRY_VERIFY_WITH_TIMEOUT(
        e2ePoBody(_backend->requestsTo("POST", kE2ePoSearch).last()) ==
            std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"total","order_by":"DESC","filters":{"status":"Ordered"}})"),
        5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("filter_sheet"), 5000);
    // The chips: the sort first.
    QVERIFY2(app.wait("active_filter_chip_0"), app.names().dump().c_str());
    QVERIFY2(app.text("active_filter_chip_0").contains(QStringLiteral("Sorted: Total")),
             qPrintable(app.text("active_filter_chip_0")));
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-orders-8-phone-chips.png"));

    // The keyword search page: its keyword searched at once.
    QVERIFY(app.tap("purchase_orders_search_button"));
    QVERIFY2(app.wait("keyword_search_field"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-orders-9-phone-search.png"));
    QVERIFY(app.type("keyword_search_field", QStringLiteral("acme")));
    QVERIFY(app.keys("Return", "keyword_search_field").value("ok", false));
    // The keyword joins the sort and status set in the sheet; opening the search page must not
    // reset them.
    QTRY_VERIFY_WITH_TIMEOUT(e2ePoBody(_backend->requestsTo("POST", kE2ePoSearch).last()) ==
                                 std::string(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"total","order_by":"DESC","filters":{"status":"Ordered"}})"),
                             5000);
  }

 private:
  E2eServers _servers;
  // Borrowed from _servers, which owns the backend; null until initTestCase has started the
  // servers.
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2ePurchaseOrders)
#include "tst_e2e_purchase_orders.moc"
