// Transfers, withdrawals and stock counts in the real bundle, signed in to store 5 (own storage 1)
// at 1366 × 768: a transfer to "Back room" with one line; a withdrawal for "Damaged" whose page
// reloads the inventory list; a stock count of two variants kept across quitting right after the
// last line and starting the bundle again, then submitted and reopened empty. Screenshots of the
// three pages and their sheets at 1366 × 768 and 390 × 844, light and dark.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "e2e_stock_ops_replies.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// Store 5 as the sign-in road offers it, with its own storage 1.
Json e2eStockStore() {
  Json json = store(5, "Rice Depot");
  // initTestCase puts this store in the store-selection reply, so the program learns the store's
  // own storage when the user signs in. The transfer test depends on it, because the destination
  // picker has to leave one storage out.
  json["storage_id"] = 1;
  return json;
}

// Gives the body of the latest request as text, so a comparison also catches changed key order or
// number form, such as 1 becoming 1.0. With no request it returns an empty string, and the
// caller's comparison fails with a readable difference instead of last() being called on an empty
// list.
QString e2eStockBody(const QList<Json>& requests) {
  return requests.isEmpty() ? QString() : QString::fromStdString(requests.last()["body"].dump());
}

}  // namespace

// Both tests share one set of servers and one request log that keeps growing. The checks for
// exactly one POST hold because each submit path is used by a single test; another test posting to
// the same path would have to count from a baseline.
class TstE2eStockOperations : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    // Borrowed from _servers, which must outlive every use of it. It is set only after start() has
    // succeeded; if start() fails, QVERIFY2 leaves here and Qt Test runs none of the tests.
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, Json::array({"pos", "orders", "products", "inventory"}));
    // Routed after routeStoreFiveSignIn so that this reply, the one with the storage id, is the
    // one in force should that helper answer the same path.
    _backend->route("POST", "/admin/store-selection/stores", 200,
                    envelope(Json{{"data", Json::array({e2eStockStore()})},
                                  {"total", 1}, {"page", 1}, {"last_page", 1}, {"limit", 100},
                                  {"has_next_page", false}, {"has_previous_page", false}}));
    routeInventory(*_backend, 5);
    routeStockOperations(*_backend);
  }

  void transferAndWithdrawal() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("stock-ops"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // Transfer: the destination picker lists the storages again and offers "Back room" only.
    QVERIFY2(app.go("/pos/inventory/transfer"), app.lastError());
    QVERIFY2(app.wait("transfer_screen"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eStoragesPath).size() >= 1, 10000);
    // The count is taken only after the page's opening load has arrived. Taken earlier, that load
    // could pass for the reload which opening the picker must cause.
    const auto storagesBefore = _backend->requestsTo("POST", kE2eStoragesPath).size();
    QCOMPARE(_backend->requestsTo("POST", kE2eStoragesPath).first()["body"].dump(), std::string(R"({"page":1,"limit":200})"));
    QVERIFY2(app.clickWithin("transfer_destination_field", "edit_in_place_value_tap"), app.lastError());
    QVERIFY2(app.wait("edit_in_place_dropdown_row_0"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eStoragesPath).size() > storagesBefore, 5000);
    QVERIFY(app.waitForText(QStringLiteral("Back room")));
    // Checked after "Back room" has appeared, because an absence proves nothing while the list is
    // still empty.
    QVERIFY(!app.hasText(QStringLiteral("Front store")));
    QVERIFY(app.click("edit_in_place_dropdown_row_0"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("stock_operation_title_text"), QStringLiteral("Back room"), 5000);

    QVERIFY(app.click("transfer_add_field_cell"));
    QVERIFY2(app.wait("edit_in_place_dropdown_search"), app.names().dump().c_str());
    QVERIFY(app.type("edit_in_place_dropdown_search", QStringLiteral("SKU-15")));
    QTest::qWait(600);  // the popover's search pause
    QVERIFY(app.waitForText(QStringLiteral("SKU-15")));
    // "SKU-15" may already be on show before the search takes effect, so the absence of "SKU-16"
    // is what proves the list was narrowed. Only then is row 0 certain to be the wanted variant.
    QVERIFY(!app.hasText(QStringLiteral("SKU-16")));
    QVERIFY(app.click("edit_in_place_dropdown_row_0"));
    QVERIFY2(app.wait("transfer_item_15"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("1 item")));
    app.grab(E2eServers::shots() + QStringLiteral("/stock-ops-1-transfer.png"));
    QVERIFY(app.click("stock_operation_save_action"));
    // Saving only opens the confirmation; the POST is expected after "form_submit" in this dialog.
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.hasText(QStringLiteral("Transfer 1 item(s) to \"Back room\"?")));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eTransferPath).size(), 1, 5000);
    // The destination id goes out as the string "7" while the variant id and quantities are
    // numbers, and the text comparison fails if either type changes. Nothing here edits the line,
    // so quantity 1 is what a newly added line starts with.
    QCOMPARE(e2eStockBody(_backend->requestsTo("POST", kE2eTransferPath)),
             QStringLiteral(R"({"to_storage_id":"7","items":[{"variant_id":15,"quantity":1,"stock_quantity":1}]})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("transfer_screen"), 5000);

    // Withdrawal: the reason, one line; the inventory list reloads before the page closes.
    QVERIFY2(app.go("/pos/inventory"), app.lastError());
    // The list is opened before the withdrawal page, and its searches up to the moment of saving
    // form the baseline for the reload check at the end.
    QVERIFY2(app.wait("inventory_table"), app.names().dump().c_str());
    QVERIFY2(app.go("/pos/inventory/withdraw"), app.lastError());
    QVERIFY2(app.wait("withdraw_screen"), app.names().dump().c_str());
    QVERIFY2(app.clickWithin("withdraw_reason_field", "edit_in_place_value_tap"), app.lastError());
    QVERIFY2(app.wait("edit_in_place_dropdown_row_0"), app.names().dump().c_str());
    // Seeing "Stolen" first and missing it after typing "dam" shows that the search filters the
    // reasons. The title check that follows shows that lower-case "dam" found "Damaged" and left
    // it in row 0.
    QVERIFY(app.waitForText(QStringLiteral("Stolen")));
    QVERIFY(app.type("edit_in_place_dropdown_search", QStringLiteral("dam")));
    QTest::qWait(300);
    QVERIFY(!app.hasText(QStringLiteral("Stolen")));
    QVERIFY(app.click("edit_in_place_dropdown_row_0"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("stock_operation_title_text"), QStringLiteral("Damaged"), 5000);
    QVERIFY(app.click("withdraw_add_field_cell"));
    QVERIFY2(app.wait("edit_in_place_dropdown_search"), app.names().dump().c_str());
    QVERIFY(app.type("edit_in_place_dropdown_search", QStringLiteral("SKU-15")));
    QTest::qWait(600);  // the popover's search pause
    QVERIFY(app.waitForText(QStringLiteral("SKU-15")));
    QVERIFY(!app.hasText(QStringLiteral("SKU-16")));
    QVERIFY(app.click("edit_in_place_dropdown_row_0"));
    QVERIFY2(app.wait("withdraw_item_15"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/stock-ops-2-withdraw.png"));
    // Taken right before saving, so that a higher count afterwards can be put down to the submit
    // and not to opening the list.
    const auto listLoads = _backend->requestsTo("POST", "/admin/5/inventory/products/search").size();
    QVERIFY(app.click("stock_operation_save_action"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.hasText(QStringLiteral("Submit 1 item(s) as \"Damaged\"?")));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eStockOutPath).size(), 1, 5000);
    // Unlike a transfer line, a withdrawal line carries no "stock_quantity", and the reason
    // travels as its label.
    QCOMPARE(e2eStockBody(_backend->requestsTo("POST", kE2eStockOutPath)),
             QStringLiteral(R"({"reason":"Damaged","items":[{"variant_id":15,"quantity":1}]})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("withdraw_screen"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/inventory/products/search").size() > listLoads, 5000);
    app.quit();
  }

  // Runs the program twice under one socket name. The inner block destroys the first RunningApp
  // before the second is created, so the two never overlap.
  void stockCountAcrossARestart() {
    {
      RunningApp app(_servers.bundle->program(), E2eServers::socketName("stock-count"));
      QVERIFY2(app.connectDriver(), qPrintable(app.output()));
      QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
      QVERIFY2(app.resize(1366, 768), app.lastError());
      QVERIFY2(app.go("/pos/inventory/stock-count"), app.lastError());
      QVERIFY2(app.wait("stock_count_screen"), app.names().dump().c_str());
      // The order matters later: SKU-15 is added first and SKU-16 second, and the submitted body
      // lists the newest line first.
      for (const char* sku : {"SKU-15", "SKU-16"}) {
        QVERIFY(app.click("stock_count_add_field_cell"));
        QVERIFY2(app.wait("edit_in_place_dropdown_search"), app.names().dump().c_str());
        QVERIFY(app.type("edit_in_place_dropdown_search", QString::fromLatin1(sku)));
        QTest::qWait(600);  // the popover's search pause
        QVERIFY(app.waitForText(QString::fromLatin1(sku)));
        QVERIFY(app.click("edit_in_place_dropdown_row_0"));
        QTest::qWait(300);
      }
      QVERIFY2(app.wait("stock_count_item_15"), app.names().dump().c_str());
      QVERIFY2(app.wait("stock_count_item_16"), app.names().dump().c_str());
      QVERIFY(app.waitForText(QStringLiteral("Total Counted: 2")));
      // Quit at once, inside the draft's 350 ms: the page hands its last save over as it closes
      // and the program writes it before it ends.
      QCOMPARE(app.quit(), 0);
    }
    // This run never adds a line itself, so the two items it shows must come from what the first
    // run saved.
    RunningApp again(_servers.bundle->program(), E2eServers::socketName("stock-count"));
    QVERIFY2(again.connectDriver(), qPrintable(again.output()));
    QVERIFY2(signInToStore(again, "store_tile_5"), again.names().dump().c_str());
    QVERIFY2(again.resize(1366, 768), again.lastError());
    // The first run may already have read product 16, so the check below looks for a count above
    // this one: opening the page with the kept lines must read the product again.
    const auto reads = _backend->requestsTo("GET", "/admin/5/inventory/products/16").size();
    QVERIFY2(again.go("/pos/inventory/stock-count"), again.lastError());
    QVERIFY2(again.wait("stock_count_item_15"), again.names().dump().c_str());
    QVERIFY2(again.wait("stock_count_item_16"), again.names().dump().c_str());
    // Built from the local date in the same form as the program's default name, then used both for
    // the text on the page and for the submitted body.
    const QString name = QStringLiteral("Stock Count ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QVERIFY(again.waitForText(name));
    QTRY_VERIFY_WITH_TIMEOUT(_backend->requestsTo("GET", "/admin/5/inventory/products/16").size() > reads, 5000);
    again.grab(E2eServers::shots() + QStringLiteral("/stock-ops-3-stock-count.png"));
    QVERIFY(again.click("stock_operation_save_action"));
    QVERIFY2(again.wait("warning_dialog"), again.names().dump().c_str());
    QVERIFY(again.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eStockCountPath).size(), 1, 5000);
    // The two raw strings are joined into one literal by the compiler before arg() replaces %1.
    // Variant 16 comes before 15, the reverse of the order in which they were added.
    QCOMPARE(e2eStockBody(_backend->requestsTo("POST", kE2eStockCountPath)),
             QStringLiteral(R"({"name":"%1","items":[{"variant_id":16,"counted_quantity":24},)"
                            R"({"variant_id":15,"counted_quantity":24}]})")
                 .arg(name));
    QTRY_VERIFY_WITH_TIMEOUT(!again.isVisible("stock_count_screen"), 5000);
    QVERIFY2(again.go("/pos/inventory/stock-count"), again.lastError());
    QVERIFY2(again.wait("stock_count_screen"), again.names().dump().c_str());
    // Waiting for the zero total first makes sure the page has loaded before the missing item is
    // checked. Together they show that submitting also cleared the kept count.
    QVERIFY(again.waitForText(QStringLiteral("Total Counted: 0")));
    QVERIFY(!again.isVisible("stock_count_item_15"));
    again.quit();
  }

 private:
  E2eServers _servers;
  // Null until initTestCase has run; owned by _servers.
  FakeBackend* _backend = nullptr;
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file;
// without it the class has no meta-object code and does not link.
TAVORO_TEST_MAIN(TstE2eStockOperations)
#include "tst_e2e_stock_operations.moc"
