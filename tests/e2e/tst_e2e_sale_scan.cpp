// Recording a past sale from a photographed receipt in the real bundle, signed in as an admin of
// store 5. At 1366 × 768: the orders list's "Add Order" → "Scan Document", a PNG dropped on the
// capture dialog, "Extract Items" (one upload with the file's base64), the peer's status and
// result, then the review: the unmatched line's item cell opens the product picker, whose
// automatic search asks the line's longest query first and finds the chocolate bar → "Record
// Order" → one order with the exact body, and the list searched again. At 390 × 844 the capture
// as a page, the review's rows, one removed by a drag, one edited in the line sheet, and the
// order. Screenshots of each step.
#include "e2e_sale_scan_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QFile>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

void e2eSaleScanShot(RunningApp& app, const char* name) {
  QTest::qWait(400);
  app.grab(E2eServers::shots() + QStringLiteral("/sale-scan-") + QLatin1String(name) + QStringLiteral(".png"));
}

const QString kE2eSaleReceipt = QStringLiteral(TAVORO_E2E_FIXTURES "/sale-receipt.png");

QByteArray e2eSaleReceiptBase64() {
  QFile file(kE2eSaleReceipt);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toBase64();
}

qsizetype e2eSaleListLoads(FakeBackend& backend) { return backend.requestsTo("POST", kE2eSaleOrdersSearch).size(); }

QString e2eSaleBody(const Json& request) { return QString::fromStdString(request["body"].dump()); }

}  // namespace

class TstE2eSaleScan : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, Json::array({"pos", "orders", "products", "inventory"}));
    routeSaleScan(*_backend);
    QVERIFY(QFile::exists(kE2eSaleReceipt));
  }

  void recordASaleFromAScannedReceipt() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("sale-scan"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("sidebar_item:/pos/orders"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/orders"));
    QVERIFY2(app.wait("orders_add_button"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(_servers.peer->connectedCount() >= 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(e2eSaleListLoads(*_backend) >= 1, 10000);
    QTest::qWait(500);

    // "Add Order" → "Scan Document": the capture dialog.
    QVERIFY(app.click("orders_add_button"));
    QVERIFY2(app.wait("add_sale_scanDocument"), app.names().dump().c_str());
    e2eSaleScanShot(app, "1-entry-desktop");
    QVERIFY(app.click("add_sale_scanDocument"));
    QVERIFY2(app.wait("sale_scan_screen_drop_area"), app.names().dump().c_str());
    QVERIFY(!app.isEnabled("sale_scan_screen_extract"));
    QVERIFY2(app.drop("sale_scan_screen_drop_area", {kE2eSaleReceipt}), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(app.isEnabled("sale_scan_screen_extract"), 5000);
    e2eSaleScanShot(app, "2-capture-desktop");

    // "Extract Items": the PNG goes up unchanged as base64; the peer answers for the request id.
    QVERIFY(app.click("sale_scan_screen_extract"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSaleScanPath).size(), 1, 10000);
    const Json upload = _backend->requestsTo("POST", kE2eSaleScanPath).first()["body"];
    QCOMPARE(QByteArray::fromStdString(upload.value("image_base64", std::string())), e2eSaleReceiptBase64());
    QCOMPARE(upload.value("mime_type", std::string()), std::string("image/png"));
    QVERIFY(!upload.contains("prompt"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("sale_scan_screen_status"), QStringLiteral("Document received…"), 5000);
    _servers.peer->emitPayload(QStringLiteral("restock_scan:status"),
                               Json{{"request_id", kE2eSaleDesktopId}, {"message", "Matching 2 lines"}});
    QTRY_COMPARE_WITH_TIMEOUT(app.text("sale_scan_screen_status"), QStringLiteral("Matching 2 lines"), 5000);
    _servers.peer->emitPayload(QStringLiteral("restock_scan:result"), e2eSaleDesktopResult());

    // The review: the matched line and the one to match.
    QVERIFY2(app.wait("sale_scan_review_screen"), app.names().dump().c_str());
    QVERIFY2(app.wait("sale_scan_review_table"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("1 line is not matched to a product yet")));
    e2eSaleScanShot(app, "3-review-desktop");

    // The unmatched line's item cell: the picker's automatic search, the line's longest query first.
    const qsizetype searches = _backend->requestsTo("POST", kE2eSaleCatalog).size();
    QVERIFY2(app.clickItem("editable_table_view", "Choco Bar Milk\nTap to match"), app.lastError());
    QVERIFY2(app.wait("search_picker"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSaleCatalog).size() > searches, 5000);
    QCOMPARE(e2eSaleBody(_backend->requestsTo("POST", kE2eSaleCatalog).at(searches)),
             QStringLiteral(R"({"keyword":"Choco Bar Milk","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})"));
    QVERIFY(app.waitForText(QStringLiteral("Matching \u201cChoco Bar Milk\u201d")));
    e2eSaleScanShot(app, "4-picker-desktop");
    QVERIFY2(app.clickItem("picker_list", "picker_row_0"), app.lastError());
    // The last unmatched line matched: the walk ends and the picker closes.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("search_picker"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("sale_scan_review_unmatched"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("editable_table_view", 1).value(1),
                              QStringLiteral("Chocolate Bar - Milk\nSKU-21"), 5000);
    QCOMPARE(app.rowTexts("editable_table_view", 1).value(5), QStringLiteral("₱ 135.00"));
    e2eSaleScanShot(app, "5-reviewed-desktop");

    // "Record Order": one order, the list searched again, the review gone.
    const qsizetype listLoads = e2eSaleListLoads(*_backend);
    QCOMPARE(app.text("sale_scan_review_record"), QStringLiteral("Record Order"));
    QVERIFY(app.click("sale_scan_review_record"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSaleOrders).size(), 1, 10000);
    QCOMPARE(e2eSaleBody(_backend->requestsTo("POST", kE2eSaleOrders).first()),
             QStringLiteral(R"({"items":[{"variant_id":16,"quantity":2.0,"price":65.0},)"
                            R"({"variant_id":21,"quantity":3.0,"price":45.0}],)"
                            R"("payment_method":"Cash","amount_paid":265.0,"payment_reference":"RCPT-1042"})"));
    QVERIFY(app.waitForText(QStringLiteral("Order created")));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("sale_scan_review_screen"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(e2eSaleListLoads(*_backend) > listLoads, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eSaleOrders).size(), 1);

    // Phone width: the capture as a page, the review as rows.
    _backend->route("POST", kE2eSaleScanPath, 202, envelope(Json{{"request_id", kE2eSalePhoneId}}));
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("orders_add_fab"), app.names().dump().c_str());
    QVERIFY(app.click("orders_add_fab"));
    QVERIFY2(app.wait("add_sale_scanDocument"), app.names().dump().c_str());
    QVERIFY(app.click("add_sale_scanDocument"));
    QVERIFY2(app.wait("sale_scan_screen_drop_area"), app.names().dump().c_str());
    QVERIFY2(app.drop("sale_scan_screen_drop_area", {kE2eSaleReceipt}), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(app.isEnabled("sale_scan_screen_extract"), 5000);
    e2eSaleScanShot(app, "6-capture-phone");
    QVERIFY(app.click("sale_scan_screen_extract"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSaleScanPath).size(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(app.text("sale_scan_screen_status"), QStringLiteral("Document received…"), 5000);
    _servers.peer->emitPayload(QStringLiteral("restock_scan:result"), e2eSalePhoneResult());
    QVERIFY2(app.wait("sale_scan_review_rows"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(app.isVisible("sale_scan_review_record"), 5000);
    QVERIFY(app.waitForText(QStringLiteral("3 lines")));
    QTest::qWait(500);
    e2eSaleScanShot(app, "7-review-phone");

    // A drag towards the start removes the middle row (the view's centre).
    QVERIFY2(app.drag("sale_scan_review_rows", -260, 0), app.lastError());
    QVERIFY(app.waitForText(QStringLiteral("2 lines")));

    // The first row in the line sheet: its quantity changed.
    QVERIFY2(app.clickItem("sale_scan_review_rows", "Cola - 330 ml"), app.lastError());
    QVERIFY2(app.wait("sale_line_sheet"), app.names().dump().c_str());
    QVERIFY(app.keys("Ctrl+A", "sale_line_quantity").value("ok", false));
    QVERIFY(app.type("sale_line_quantity", QStringLiteral("4")));
    e2eSaleScanShot(app, "8-line-sheet-phone");
    QVERIFY(app.clickWithin("sale_line_sheet", "form_submit"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("sale_line_sheet"), 5000);

    const qsizetype phoneLoads = e2eSaleListLoads(*_backend);
    QVERIFY(app.click("sale_scan_review_record"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSaleOrders).size(), 2, 10000);
    QCOMPARE(e2eSaleBody(_backend->requestsTo("POST", kE2eSaleOrders).last()),
             QStringLiteral(R"({"items":[{"variant_id":15,"quantity":4.0,"price":25.0},)"
                            R"({"variant_id":21,"quantity":2.0,"price":45.0}],)"
                            R"("payment_method":"Cash","amount_paid":190.0})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("sale_scan_review_screen"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("sale_scan_screen_drop_area"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(e2eSaleListLoads(*_backend) > phoneLoads, 10000);
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eSaleScan)
#include "tst_e2e_sale_scan.moc"
