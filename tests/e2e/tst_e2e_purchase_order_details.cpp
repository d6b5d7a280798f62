// A purchase order's page in the real bundle, signed in as an admin of store 5 with the
// "purchase_orders" module. At 1366 × 768: a list row reads the order once; a draft's "Approve"
// sends PATCH ".../approve" with no body and shows the answer with its toast, "Mark as Ordered"
// sends PATCH ".../order"; back hands true to the list, which asks for page 1 again. Another
// draft: Edit → a Qty in the grid → Save sends PUT and reads the order again; back while editing
// stays. Delete → "Proceed" sends DELETE and the list reloads. An ordered order is printed (one
// captured "dialog" job named by its reference) and received through the receive form (PATCH
// ".../receive", then a read). At 390 × 844: the stacked bottom button and the overflow menu.
// Screenshots.
#include "e2e_dashboard_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// Plays a fake backend against the order page and checks the requests each action sends, the
// buttons each status offers and where the page goes next. One backend serves the whole run, so
// its request log and any route a test replaces carry over to later tests, while init() and
// cleanup() give each test a fresh signed-in app. The tests keep apart by order id: 41 goes
// through its statuses, 42 is edited, 43 deleted, 44 printed and then received, 45 opened on the
// phone. Where an order may have been used before, counts are measured from a starting value.
constexpr const char* kE2ePodSearch = "/admin/5/purchase-orders/search";
const Json kE2ePodModules = Json::array({"pos", "orders", "purchase_orders"});
const std::string kE2ePodFirstPage = R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})";

// e2ePodPath(41, "/approve") gives "/admin/5/purchase-orders/41/approve". The result is a
// temporary, so a `.c_str()` taken from it is valid only until the end of that statement; keep the
// string in a variable to use it longer.
std::string e2ePodPath(int id, const char* suffix = "") {
  return "/admin/5/purchase-orders/" + std::to_string(id) + suffix;
}

// `total` is worked out from the arguments: 5 × 12.5 = 62.5. `cost` is a double, so 20 is written
// as 20.0, which the receive test sees again in the body it checks. The product id is 100 + the
// variant id (15 gives 115), so a mix-up of the two ids would show.
Json e2ePodLine(int id, int variantId, const char* product, const char* variant, int ordered, int received, double cost) {
  return Json{{"id", id}, {"variant_id", variantId}, {"ordered_quantity", ordered}, {"received_quantity", received},
              {"cost_price", cost}, {"total", ordered * cost},
              {"variant", Json{{"id", variantId}, {"name", variant}, {"sku", "SKU-" + std::to_string(variantId)},
                               {"product", Json{{"id", 100 + variantId}, {"name", product}}}}}};
}

// Only the id and the status vary. The totals are written out and must match the lines: 5 × 12.5 +
// 3 × 20 = 62.5 + 60 = 122.5. The reference puts "PO-00" before the id without padding, so 44
// becomes "PO-0044", the name the print test expects.
Json e2ePodOrder(int id, const char* status) {
  return Json{{"id", id}, {"reference", "PO-00" + std::to_string(id)}, {"status", status}, {"subtotal", 122.5},
              {"total", 122.5}, {"supplier", Json{{"id", 3}, {"name", "Acme Trading"}}},
              {"created_by", Json{{"id", 1}, {"first_name", "Ana"}, {"last_name", "Reyes"}}},
              {"created_at", "2026-12-10T02:00:00Z"}, {"expected_delivery_at", "2026-12-20"},
              {"items", Json::array({e2ePodLine(1, 15, "Sparkling Water", "500 ml", 5, 0, 12.5),
                                     e2ePodLine(2, 16, "Potato Chips", "Sour Cream", 3, 0, 20)})}};
}

// The same shape answers reads, the PUT and the approve and order steps, so the page can show any
// of these replies as an order.
Json e2ePodReply(int id, const char* status) { return envelope(Json{{"purchase_order", e2ePodOrder(id, status)}}); }

// The row order matters: `datatable_row_0`, `_1` and `_2` open 41, 42 and 43. The page never
// changes during the run, so 41 is still listed as a draft after it was ordered and 43 is still
// there after its delete; reloads are therefore proved by counting searches. Orders 44 and 45 are
// not listed and are opened by their location.
Json e2ePodListPage() {
  Json rows = Json::array({e2ePodOrder(41, "Draft"), e2ePodOrder(42, "Draft"), e2ePodOrder(43, "Draft")});
  return envelope(Json{{"data", rows}, {"total", 3}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

// The capture folder's print jobs, one JSON object a line.
// Opens a grid cell by its accessible text ("Quantity: 5"), replaces its text and commits it.
bool e2ePodCell(RunningApp& app, const char* cell, const QString& text) {
  // Stops at the first step that fails, before any key is sent if the cell or its editor doesn't
  // appear. The text must fit one cell only: "Quantity: 5" does, because the other line has 3.
  if (!app.clickItem("editable_table_view", cell) || !app.wait("editable_table_editor", 5000)) return false;
  return app.keys("Ctrl+A", "editable_table_editor").value("ok", false) && app.type("editable_table_editor", text) &&
         app.keys("Return", "editable_table_editor").value("ok", false);
}

}  // namespace

class TstE2ePurchaseOrderDetails : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, kE2ePodModules);
    routeDashboard(*_backend);
    _backend->route("POST", kE2ePodSearch, 200, e2ePodListPage());
    // These reads go on answering "Draft" whatever the tests do, so a later status on the page can
    // only have come from the answer to a PATCH.
    for (int id : {41, 42, 43}) _backend->route("GET", e2ePodPath(id).c_str(), 200, e2ePodReply(id, "Draft"));
    _backend->route("GET", e2ePodPath(44).c_str(), 200, e2ePodReply(44, "Ordered"));
    _backend->route("GET", e2ePodPath(45).c_str(), 200, e2ePodReply(45, "Draft"));
    // Checked first, since a folder that could not be created has no usable path to hand over.
    QVERIFY(_capture.isValid());
    // Set before init() creates the first app, so that the variable is already in the environment
    // when the app starts. The print test reads its jobs from the same folder.
    qputenv("TAVORO_PRINTING_CAPTURE", _capture.path().toUtf8());
  }

  // Runs before each test. currentTestFunction() already names the test about to run, which gives
  // every app its own socket name.
  void init() {
    _app = std::make_unique<RunningApp>(_servers.bundle->program(),
                                        E2eServers::socketName(QTest::currentTestFunction()));
    QVERIFY2(_app->connectDriver(), qPrintable(_app->output()));
    QVERIFY2(signInToStore(*_app, "store_tile_5"), _app->names().dump().c_str());
  }
  // Also runs after a failed test, so the next one doesn't meet an app left on some other page.
  // The backend's log and routes are not reset.
  void cleanup() { _app.reset(); }

  // A row → its order; Approve → Mark as Ordered; back → the list's page 1 again.
  void lifecycleFromTheList() {
    RunningApp& app = *_app;
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.go("/pos/purchase-orders"));
    QVERIFY2(app.wait("purchase_orders_desktop_view"), app.names().dump().c_str());
    // Rows on screen mean the opening search has been answered, so the count taken next includes
    // it and exactly one more is expected after going back.
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("datatable_body", 0).isEmpty(), 10000);
    const auto searches = _backend->requestsTo("POST", kE2ePodSearch).size();

    QVERIFY2(app.clickItem("datatable_body", "datatable_row_0"), app.lastError());
    QVERIFY2(app.wait("purchase_order_details_screen"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(app.location(), QStringLiteral("/pos/purchase-orders/41"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", e2ePodPath(41).c_str()).size(), 1, 5000);
    QVERIFY2(app.wait("purchase_order_document"), app.names().dump().c_str());
    QVERIFY(app.isVisible("purchase_order_details_breadcrumb"));
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-order-details-1-draft.png"));

    // The reply decides what the page shows next: "Approved" brings the order button and takes
    // Edit away.
    _backend->route("PATCH", e2ePodPath(41, "/approve").c_str(), 200, e2ePodReply(41, "Approved"));
    QVERIFY(app.click("purchase_order_details_approve"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", e2ePodPath(41, "/approve").c_str()).size(), 1, 5000);
    // A request without a body is logged as an empty string, which differs from an empty object
    // "{}".
    QCOMPARE(_backend->requestsTo("PATCH", e2ePodPath(41, "/approve").c_str()).first()["body"], Json(""));
    QVERIFY(app.waitForText(QStringLiteral("Purchase order approved.")));
    QVERIFY2(app.wait("purchase_order_details_order"), app.names().dump().c_str());
    // A plain check is enough here, because the wait above has already seen the approved state.
    QVERIFY(!app.isVisible("purchase_order_details_edit"));
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-order-details-2-approved.png"));

    _backend->route("PATCH", e2ePodPath(41, "/order").c_str(), 200, e2ePodReply(41, "Ordered"));
    QVERIFY(app.click("purchase_order_details_order"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", e2ePodPath(41, "/order").c_str()).size(), 1, 5000);
    QVERIFY(app.waitForText(QStringLiteral("Purchase order marked as ordered.")));
    QVERIFY2(app.wait("purchase_order_details_receive"), app.names().dump().c_str());
    // The answers were shown as they came: the order was read only once.
    QCOMPARE(_backend->requestsTo("GET", e2ePodPath(41).c_str()).size(), 1);

    QVERIFY(app.click("purchase_order_details_back"));
    QTRY_COMPARE_WITH_TIMEOUT(app.location(), QStringLiteral("/pos/purchase-orders"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2ePodSearch).size(), searches + 1, 5000);
    // The whole body is compared, so the reload must come back with the empty keyword, page 1 and
    // newest first.
    QCOMPARE(_backend->requestsTo("POST", kE2ePodSearch).last()["body"].dump(), kE2ePodFirstPage);
  }

  // Edit → Qty → Save: PUT, then a read; back while editing stays. Delete → Proceed: DELETE and
  // the list again.
  void editAndDelete() {
    RunningApp& app = *_app;
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.go("/pos/purchase-orders"));
    QVERIFY2(app.wait("purchase_orders_desktop_view"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("datatable_body", 1).isEmpty(), 10000);
    QVERIFY2(app.clickItem("datatable_body", "datatable_row_1"), app.lastError());
    QVERIFY2(app.wait("purchase_order_details_edit"), app.names().dump().c_str());
    // Kept as a named string so that `path.c_str()` stays valid through all the statements below.
    const std::string path = e2ePodPath(42);

    QVERIFY(app.click("purchase_order_details_edit"));
    QVERIFY2(app.wait("purchase_order_details_form"), app.names().dump().c_str());
    QVERIFY(app.click("purchase_order_details_back"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("purchase_order_details_form"), 5000);
    // Leaving the form keeps the order open. It causes no read either: the count of 2 after the
    // save has room only for the opening read and the one that follows the PUT.
    QCOMPARE(app.location(), QStringLiteral("/pos/purchase-orders/42"));

    QVERIFY(app.click("purchase_order_details_edit"));
    QVERIFY2(app.wait("editable_table_view"), app.names().dump().c_str());
    // The first line has 5 and the second 3, so this text names a single cell.
    QVERIFY2(app.clickItem("editable_table_view", "Qty: 5") && app.wait("editable_table_editor", 5000), app.lastError());
    QVERIFY(app.keys("Ctrl+A", "editable_table_editor").value("ok", false));
    QVERIFY(app.type("editable_table_editor", QStringLiteral("9")));
    QVERIFY(app.keys("Return", "editable_table_editor").value("ok", false));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-order-details-3-editing.png"));
    // The answer still holds quantity 5, as does the read after it, so the new 9 is looked for in
    // the request and not on the page.
    _backend->route("PUT", path.c_str(), 200, e2ePodReply(42, "Draft"));
    QVERIFY(app.click("purchase_order_details_save"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PUT", path.c_str()).size(), 1, 5000);
    const Json put = _backend->requestsTo("PUT", path.c_str()).first()["body"];
    QCOMPARE(put["items"][0]["ordered_quantity"], Json(9));
    // The untouched line is sent too, with its old quantity and in its old place.
    QCOMPARE(put["items"][1]["ordered_quantity"], Json(3));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", path.c_str()).size(), 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("purchase_order_details_form"), 5000);

    QVERIFY(app.click("purchase_order_details_back"));
    QTRY_COMPARE_WITH_TIMEOUT(app.location(), QStringLiteral("/pos/purchase-orders"), 5000);

    const auto searches = _backend->requestsTo("POST", kE2ePodSearch).size();
    // Row 2 may not be drawn yet when the list comes back, so its text is awaited before the
    // click.
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("datatable_body", 2).isEmpty(), 10000);
    QVERIFY2(app.clickItem("datatable_body", "datatable_row_2"), app.lastError());
    QVERIFY2(app.wait("purchase_order_details_delete"), app.names().dump().c_str());
    _backend->route("DELETE", e2ePodPath(43).c_str(), 200, envelope(Json::object()));
    QVERIFY(app.click("purchase_order_details_delete"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.hasText(QStringLiteral("This removes the order permanently.")));
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-order-details-4-delete.png"));
    // Confirms the dialog. The click on Delete only opened it, and the single DELETE is expected
    // after this one.
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("DELETE", e2ePodPath(43).c_str()).size(), 1, 5000);
    // The page goes back to the list by itself once the order is deleted; no back click is made
    // here.
    QTRY_COMPARE_WITH_TIMEOUT(app.location(), QStringLiteral("/pos/purchase-orders"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2ePodSearch).size(), searches + 1, 5000);
  }

  // The print road: one job through the system dialog, named by the reference.
  void printsTheOrder() {
    RunningApp& app = *_app;
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.go("/pos/purchase-orders/44"));
    QVERIFY2(app.wait("purchase_order_details_print"), app.names().dump().c_str());
    QVERIFY(app.click("purchase_order_details_print"));
    // The job is written by another process, so the folder is polled until something is there. The
    // exact count of 1 then holds because no other test here prints; a second printing test would
    // need a starting count.
    QTRY_VERIFY_WITH_TIMEOUT(!e2eCapturedJobs(_capture.path()).isEmpty(), 10000);
    QCOMPARE(e2eCapturedJobs(_capture.path()).size(), 1);
    const Json job = e2eCapturedJobs(_capture.path()).first();
    // With a default given, a missing key fails the comparison instead of throwing.
    QCOMPARE(job.value("jobName", std::string()), std::string("PO-0044"));
    QCOMPARE(job.value("op", std::string()), std::string("dialog"));
  }

  // "Receive Goods" → the receive form, one quantity lowered → "Receive": one PATCH
  // with the lines, "Goods received." and the order read again.
  void receivesThroughTheForm() {
    RunningApp& app = *_app;
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.go("/pos/purchase-orders/44"));
    QVERIFY2(app.wait("purchase_order_details_receive"), app.names().dump().c_str());
    // The print test has already opened order 44, so in a full run the log holds earlier reads.
    // The receive button is on screen, so this page's own read is included.
    const auto reads = _backend->requestsTo("GET", e2ePodPath(44).c_str()).size();
    QVERIFY(reads >= 1);
    // The reply carries no order, so unlike after Approve the page has nothing new to show until
    // it reads the order again.
    _backend->route("PATCH", e2ePodPath(44, "/receive").c_str(), 200, envelope(Json::object()));
    QVERIFY(app.click("purchase_order_details_receive"));
    QVERIFY2(app.wait("form_submit", 5000), app.names().dump().c_str());
    QVERIFY2(e2ePodCell(app, "Quantity: 5", QStringLiteral("4")), app.lastError());
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-order-details-5-receive.png"));
    // Replaced after the form has opened and before it is sent, so that the read following the
    // PATCH finds "Received". The route stays that way, and a test added later would no longer
    // find 44 as ordered.
    _backend->route("GET", e2ePodPath(44).c_str(), 200, e2ePodReply(44, "Received"));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", e2ePodPath(44, "/receive").c_str()).size(), 1, 5000);
    const Json items = _backend->requestsTo("PATCH", e2ePodPath(44, "/receive").c_str()).first()["body"]["items"];
    QCOMPARE(items.size(), std::size_t(2));
    // Lines are named by their own id, 1 and 2, not by the variant ids 15 and 16.
    QCOMPARE(items[0]["purchase_order_item_id"], Json(1));
    QCOMPARE(items[0]["quantity"], Json(4));
    QCOMPARE(items[0]["cost_price"], Json("12.5"));
    QCOMPARE(items[1]["purchase_order_item_id"], Json(2));
    // The second quantity was not touched and goes out as the full 3 that were ordered.
    QCOMPARE(items[1]["quantity"], Json(3));
    // Costs are sent as strings, and a whole number keeps one decimal: 20 becomes "20.0", where
    // "20" would not match.
    QCOMPARE(items[1]["cost_price"], Json("20.0"));
    QVERIFY(app.waitForText(QStringLiteral("Goods received.")));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", e2ePodPath(44).c_str()).size(), reads + 1, 5000);
    // The button leaves only when the second read has brought the new status.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("purchase_order_details_receive"), 5000);
  }

  // A phone: the stacked bottom button and the overflow menu; Edit from it, back leaves editing,
  // back again goes to the list (the page was opened on its own).
  void phoneMenuAndBottomBar() {
    RunningApp& app = *_app;
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY(app.go("/pos/purchase-orders/45"));
    QVERIFY2(app.wait("purchase_order_details_bottom_approve"), app.names().dump().c_str());
    QVERIFY2(app.wait("purchase_order_summary_card"), app.names().dump().c_str());
    // The breadcrumb belongs to the wide layout, where the first test requires it.
    QVERIFY(!app.isVisible("purchase_order_details_breadcrumb"));
    QTest::qWait(800);  // the page's slide
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-order-details-6-phone.png"));

    QVERIFY(app.click("purchase_order_details_more"));
    QVERIFY2(app.wait("purchase_order_details_menu_delete"), app.names().dump().c_str());
    QVERIFY(app.isVisible("purchase_order_details_menu_edit"));
    QVERIFY(app.isVisible("purchase_order_details_menu_print"));
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-order-details-7-phone-menu.png"));
    QVERIFY(app.click("purchase_order_details_menu_edit"));
    // While editing, the bottom bar offers Save in the place of Approve.
    QVERIFY2(app.wait("purchase_order_details_bottom_save"), app.names().dump().c_str());
    QVERIFY(app.isVisible("purchase_order_details_form"));
    app.grab(E2eServers::shots() + QStringLiteral("/purchase-order-details-8-phone-editing.png"));

    QVERIFY(app.click("purchase_order_details_back"));
    // Waiting for Approve between the two presses makes sure that editing has ended, so the second
    // press acts on the page and not on the form.
    QVERIFY2(app.wait("purchase_order_details_bottom_approve"), app.names().dump().c_str());
    QCOMPARE(app.location(), QStringLiteral("/pos/purchase-orders/45"));
    QVERIFY(app.click("purchase_order_details_back"));
    QTRY_COMPARE_WITH_TIMEOUT(app.location(), QStringLiteral("/pos/purchase-orders"), 5000);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
  // Removes the folder and the captured jobs when the test object is destroyed.
  QTemporaryDir _capture;
  // Declared last and therefore destroyed first, so an app still running would end before its
  // capture folder and its servers go.
  std::unique_ptr<RunningApp> _app;
};

TAVORO_TEST_MAIN(TstE2ePurchaseOrderDetails)
#include "tst_e2e_purchase_order_details.moc"
