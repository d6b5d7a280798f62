// Restocking from a photographed supplier receipt in the real bundle, signed in as an admin of
// store 5. At 1366 × 768: "Actions" → "Restock" → "Scan Document", the JPEG dropped on the capture
// dialog, "Extract Items" (one upload with the file's base64), the peer's status and result, then
// the review: the wrongly matched line toggled new, the unmatched one matched through its item
// popover, its receiving unit chosen, the store's supplier chosen → "Submit Restock" → the
// new-products editor (one lookup) with its price completed → "Submit Restock" → "Proceed" → one
// commit with the exact body, and the inventory list's page 1 again. At 390 × 844 the capture as a
// page, the review's row opened in the line sheet, its quantity changed, the bottom "Submit
// Restock" and the commit. Screenshots of each step.
#include "e2e_restock_scan_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QFile>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

const QString kE2eRestockScanReceipt = QStringLiteral(TAVORO_E2E_FIXTURES "/supplier-receipt.jpg");

void e2eRestockScanShot(RunningApp& app, const char* name) {
  QTest::qWait(400);
  app.grab(E2eServers::shots() + QStringLiteral("/restock-scan-") + QLatin1String(name) + QStringLiteral(".png"));
}

QByteArray e2eRestockScanBase64(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toBase64();
}

qsizetype e2eRestockScanListLoads(FakeBackend& backend) { return backend.requestsTo("POST", kE2eRestockProducts).size(); }

// Opens a line's popover on the desktop grid by the text its cell shows.
bool e2eRestockScanCell(RunningApp& app, const QString& shown) {
  return app.clickItem("editable_table_view", shown.toUtf8().constData());
}

// Replaces the text of the open edit-in-place popover and saves it.
bool e2eRestockScanPopoverText(RunningApp& app, const QString& text) {
  return app.wait("edit_in_place_popover_input", 5000) && app.keys("Ctrl+A", "edit_in_place_popover_input").value("ok", false) &&
         app.type("edit_in_place_popover_input", text) && app.click("edit_in_place_popover_save");
}

}  // namespace

class TstE2eRestockScan : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, Json::array({"pos", "orders", "products", "inventory"}));
    routeInventory(*_backend, 5);
    routeRestock(*_backend);
    routeRestockScan(*_backend);
  }

  void restockFromAScannedReceipt() {
    QVERIFY(QFile::exists(kE2eRestockScanReceipt));
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("restock-scan"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("sidebar_item:/pos/inventory"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/inventory"));
    QVERIFY2(app.wait("inventory_actions_button"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(_servers.peer->connectedCount() >= 1, 10000);
    QTest::qWait(500);

    // "Actions" → "Restock" → "Scan Document": the capture dialog.
    QVERIFY(app.clickWithin("inventory_actions_button", "action_dropdown_label"));
    QVERIFY2(app.wait("action_menu_item_Restock"), app.names().dump().c_str());
    QVERIFY(app.click("action_menu_item_Restock"));
    QVERIFY2(app.wait("restock_entry_scanDocument"), app.names().dump().c_str());
    QVERIFY(app.click("restock_entry_scanDocument"));
    QVERIFY2(app.wait("restock_scan_document_screen_drop_area"), app.names().dump().c_str());
    QVERIFY(!app.isEnabled("restock_scan_document_screen_extract"));
    QVERIFY2(app.drop("restock_scan_document_screen_drop_area", {kE2eRestockScanReceipt}), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(app.isEnabled("restock_scan_document_screen_extract"), 5000);
    QVERIFY(app.type("restock_scan_document_screen_notes", QStringLiteral(" prices include VAT  ")));
    e2eRestockScanShot(app, "1-capture-desktop");

    // "Extract Items": the JPEG goes up as base64; the peer answers for the request id.
    QVERIFY(app.click("restock_scan_document_screen_extract"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eRestockScanPath).size(), 1, 10000);
    const Json upload = _backend->requestsTo("POST", kE2eRestockScanPath).first()["body"];
    QCOMPARE(QByteArray::fromStdString(upload.value("image_base64", std::string())), e2eRestockScanBase64(kE2eRestockScanReceipt));
    QCOMPARE(upload.value("mime_type", std::string()), std::string("image/jpeg"));
    QCOMPARE(upload.value("prompt", std::string()), std::string("prices include VAT"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("restock_scan_document_screen_status"), QStringLiteral("Document received…"), 5000);
    _servers.peer->emitPayload(QStringLiteral("restock_scan:status"),
                               Json{{"request_id", kE2eRestockScanDesktopId}, {"message", "Matching 2 lines"}});
    QTRY_COMPARE_WITH_TIMEOUT(app.text("restock_scan_document_screen_status"), QStringLiteral("Matching 2 lines"), 5000);
    e2eRestockScanShot(app, "2-scanning-desktop");
    _servers.peer->emitPayload(QStringLiteral("restock_scan:result"), e2eRestockScanDesktopResult());

    // The review.
    QVERIFY2(app.wait("restock_scan_review_screen"), app.names().dump().c_str());
    QVERIFY2(app.wait("restock_scan_review_table"), app.names().dump().c_str());
    // The matched line's units are primed after the first paint: one read of its variant.
    QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("editable_table_view", 1).value(3), QStringLiteral("pc"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eRestockScanVariant15).size(), 1, 5000);
    e2eRestockScanShot(app, "3-review-desktop");

    // "Sponge 3s" was read as Cola 330 ml: its New toggle (the only one off) makes it a product.
    QVERIFY2(e2eRestockScanCell(app, QStringLiteral("0")), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("editable_table_view", 1).value(1),
                              QStringLiteral("Sponge 3s\nNew · click to match instead"), 5000);
    QCOMPARE(app.rowTexts("editable_table_view", 1).value(6), QStringLiteral("1"));

    // "Coke 1.5L" through its item popover: the search by the line's words, Cola 1.5 L picked.
    const qsizetype searches = e2eRestockScanListLoads(*_backend);
    QVERIFY2(e2eRestockScanCell(app, QStringLiteral("Coke 1.5L\nNew · click to match instead")), app.lastError());
    QVERIFY2(app.wait("restock_scan_review_item_popover"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(e2eRestockScanListLoads(*_backend) > searches, 5000);
    QVERIFY2(app.wait("edit_in_place_dropdown_row_1"), app.names().dump().c_str());
    // The line's longest query first, by name, no filters.
    QCOMPARE(QString::fromStdString(_backend->requestsTo("POST", kE2eRestockProducts).at(searches)["body"].dump()),
             QStringLiteral(R"({"keyword":"Coke 1.5L","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})"));
    e2eRestockScanShot(app, "4-item-popover-desktop");
    QVERIFY(app.click("edit_in_place_dropdown_row_1"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("restock_scan_review_item_popover"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("editable_table_view", 0).value(1).section(QLatin1Char('\n'), 0, 0),
                              QStringLiteral("Cola - 1.5 L"), 5000);

    // Its receiving unit: the unit cell's "Receive In" menu, Box.
    QTest::qWait(300);
    QCOMPARE(app.rowTexts("editable_table_view", 0).value(3), QStringLiteral("pc"));
    QVERIFY2(e2eRestockScanCell(app, QStringLiteral("pc")), app.lastError());
    QVERIFY2(app.wait("restock_scan_review_unit_menu"), app.names().dump().c_str());
    QCOMPARE(app.text("edit_in_place_popover_title"), QStringLiteral("Receive In"));
    QCOMPARE(_backend->requestsTo("GET", kE2eRestockScanVariant16).size(), 1);
    QVERIFY2(app.wait("edit_in_place_dropdown_row_1"), app.names().dump().c_str());
    QVERIFY(app.click("edit_in_place_dropdown_row_1"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("restock_scan_review_unit_menu"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("editable_table_view", 0).value(3), QStringLiteral("Box"), 5000);

    // The store's supplier in place of the scanned one.
    QVERIFY(app.clickWithin("restock_scan_review_supplier", "edit_in_place_value_text"));
    QVERIFY2(app.wait("edit_in_place_dropdown_row_0"), app.names().dump().c_str());
    QVERIFY(app.click("edit_in_place_dropdown_row_0"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("restock_scan_review_supplier_creation"), 5000);
    QVERIFY(app.hasText(QStringLiteral("Acme Supply")));
    e2eRestockScanShot(app, "5-reviewed-desktop");

    // "Submit Restock": the new product's editor looks it up by its scanned text.
    QCOMPARE(app.text("restock_scan_review_submit_action"), QStringLiteral("Submit Restock"));
    QVERIFY(app.click("restock_scan_review_submit_action"));
    QVERIFY2(app.wait("restock_new_items_screen"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eRestockScanLookup).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eRestockScanLookup).first()["body"].dump(),
             std::string(R"({"name":"Sponge 3s","cost_price":22.0})"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("restock_new_items_lookup"), QStringLiteral("Looked up · catalog"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("Scrubs")), 5000);
    // The suggestion's price is not taken: the selling price is typed.
    QVERIFY(app.clickWithin("restock_new_items_price", "edit_in_place_value_text"));
    QVERIFY2(e2eRestockScanPopoverText(app, QStringLiteral("35")), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_in_place_popover_input"), 5000);
    e2eRestockScanShot(app, "6-new-items-desktop");
    QTRY_COMPARE_WITH_TIMEOUT(app.text("restock_new_items_next"), QStringLiteral("Submit Restock"), 5000);
    QVERIFY(app.click("restock_new_items_next"));

    // The question, then one commit with the exact body, and the list's page 1 again.
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QCOMPARE(app.text("warning_dialog_message"),
             QStringLiteral("These are not in your inventory yet. They will be created, then the delivery is restocked "
                            "against them."));
    e2eRestockScanShot(app, "7-confirm-desktop");
    const qsizetype listLoads = e2eRestockScanListLoads(*_backend);
    QVERIFY(app.clickWithin("warning_dialog", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eRestockScanCommit).size(), 1, 10000);
    QCOMPARE(QString::fromStdString(_backend->requestsTo("POST", kE2eRestockScanCommit).first()["body"].dump()),
             QStringLiteral(R"({"items":[{"quantity":2.0,"source_text":"Coke 1.5L","suggested_text":"Coke 1.5L",)"
                            R"("variant_id":16,"unit_id":2,"cost_price":120.0},)"
                            R"({"quantity":5.0,"source_text":"Sponge 3s","cost_price":22.0,"is_new":true,"name":"Sponge 3s",)"
                            R"("unit":"Pack","selling_price":35.0,"category":"Cleaning","brand":"Scrubs"}],)"
                            R"("supplier_id":3,"reference_code":"DR-2041","notes":"Receipt dated 2024-05-01"})"));
    QVERIFY(app.waitForText(QStringLiteral("Delivery restocked")));
    QTRY_VERIFY_WITH_TIMEOUT(e2eRestockScanListLoads(*_backend) > listLoads, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eRestockProducts).last()["body"]["page"], Json(1));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("restock_scan_review_screen"), 10000);
    QVERIFY(app.isVisible("inventory_desktop_view"));
    QCOMPARE(_backend->requestsTo("POST", kE2eRestockScanCommit).size(), 1);

    // Phone width: the capture as a page, the review's row edited in the line sheet.
    _backend->route("POST", kE2eRestockScanPath, 202, envelope(Json{{"request_id", kE2eRestockScanPhoneId}}));
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("inventory_actions_fab"), app.names().dump().c_str());
    QVERIFY(app.click("inventory_actions_fab"));
    QVERIFY2(app.wait("inventory_action_restock"), app.names().dump().c_str());
    QVERIFY(app.click("inventory_action_restock"));
    QVERIFY2(app.wait("restock_entry_scanDocument"), app.names().dump().c_str());
    QVERIFY(app.click("restock_entry_scanDocument"));
    QVERIFY2(app.wait("restock_scan_document_screen_drop_area"), app.names().dump().c_str());
    QVERIFY(app.isVisible("restock_scan_document_screen_app_bar"));
    QVERIFY2(app.drop("restock_scan_document_screen_drop_area", {kE2eRestockScanReceipt}), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(app.isEnabled("restock_scan_document_screen_extract"), 5000);
    e2eRestockScanShot(app, "8-capture-phone");
    QVERIFY(app.click("restock_scan_document_screen_extract"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eRestockScanPath).size(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(app.text("restock_scan_document_screen_status"), QStringLiteral("Document received…"), 5000);
    _servers.peer->emitPayload(QStringLiteral("restock_scan:result"), e2eRestockScanPhoneResult());
    QVERIFY2(app.wait("restock_scan_review_rows"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(app.isVisible("restock_scan_review_submit"), 5000);
    QTest::qWait(500);
    e2eRestockScanShot(app, "9-review-phone");
    QVERIFY2(app.clickItem("restock_scan_review_rows", "Cola - 330 ml"), app.lastError());
    QVERIFY2(app.wait("restock_scan_line_sheet"), app.names().dump().c_str());
    QVERIFY(app.keys("Ctrl+A", "restock_scan_line_quantity").value("ok", false));
    QVERIFY(app.type("restock_scan_line_quantity", QStringLiteral("10")));
    e2eRestockScanShot(app, "10-line-sheet-phone");
    QVERIFY(app.clickWithin("restock_scan_line_sheet", "form_submit"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("restock_scan_line_sheet"), 5000);
    const qsizetype phoneLoads = e2eRestockScanListLoads(*_backend);
    QVERIFY(app.click("restock_scan_review_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eRestockScanCommit).size(), 2, 10000);
    // No question: nothing is created. The line goes in its primed unit, the supplier by its id.
    QCOMPARE(QString::fromStdString(_backend->requestsTo("POST", kE2eRestockScanCommit).last()["body"].dump()),
             QStringLiteral(R"({"items":[{"quantity":10.0,"source_text":"Cola 330ml","variant_id":15,"unit_id":1,)"
                            R"("cost_price":18.0}],"supplier_id":3,"notes":"Receipt dated 2024-05-02"})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("restock_scan_review_screen"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("restock_scan_document_screen_drop_area"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(e2eRestockScanListLoads(*_backend) > phoneLoads, 10000);
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eRestockScan)
#include "tst_e2e_restock_scan.moc"
