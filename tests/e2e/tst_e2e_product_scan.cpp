// New products from a scanned document in the real bundle, signed in as an admin of store 5 at
// 1366 × 768: the products page's "Add Product" → "Scan Document", a PNG dropped on the drop area,
// "Extract Items" (the upload with the image), the reading from the Socket.IO peer (a status line,
// then the result), the review (a price typed, a brand picked), "Add Products" → the details step
// (one lookup per product, in order) → "Add Products" → "Proceed" → one commit with the exact body,
// and the list's first page again. Screenshots of each step.
#include "e2e_product_scan_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QFile>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// The photographed list dropped on the capture (a PNG in the test sources).
const QString kE2eScanFixture = QStringLiteral(TAVORO_E2E_FIXTURES "/price-list.png");

QByteArray e2eFileBase64(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toBase64();
}

}  // namespace

class TstE2eProductScan : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, Json::array({"pos", "orders", "products"}));
    routeProductScan(*_backend);
  }

  void scanCreatesProducts() {
    const QString fixture = kE2eScanFixture;
    QVERIFY(QFile::exists(fixture));
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("product-scan"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.click("sidebar_item:/pos/products"));
    QVERIFY2(app.wait("products_desktop_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eScanProductsSearch).size(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(_servers.peer->connectedCount() >= 1, 10000);

    // "Add Product" → "Scan Document": the capture dialog.
    QVERIFY(app.click("products_add_button"));
    QVERIFY2(app.wait("product_entry_scanDocument"), app.names().dump().c_str());
    QVERIFY(app.click("product_entry_scanDocument"));
    QVERIFY2(app.wait("product_scan_screen_drop_area"), app.names().dump().c_str());
    QVERIFY(!app.isEnabled("product_scan_screen_extract"));
    QVERIFY2(app.drop("product_scan_screen_drop_area", {fixture}), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(app.isEnabled("product_scan_screen_extract"), 5000);
    QVERIFY(app.type("product_scan_screen_notes", QStringLiteral("  skip the freight line ")));
    app.grab(E2eServers::shots() + QStringLiteral("/product-scan-1-capture.png"));

    // "Extract Items": the image goes up as base64 PNG; the peer answers for the request id.
    QVERIFY(app.click("product_scan_screen_extract"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eScanPath).size(), 1, 10000);
    const Json upload = _backend->requestsTo("POST", kE2eScanPath).first()["body"];
    QCOMPARE(QByteArray::fromStdString(upload.value("image_base64", std::string())), e2eFileBase64(fixture));
    QCOMPARE(upload.value("mime_type", std::string()), std::string("image/png"));
    QCOMPARE(upload.value("prompt", std::string()), std::string("skip the freight line"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("product_scan_screen_status"), QStringLiteral("Document received…"), 5000);
    _servers.peer->emitPayload(QStringLiteral("restock_scan:status"),
                               Json{{"request_id", kE2eScanRequestId}, {"message", "Reading 3 lines"}});
    QTRY_COMPARE_WITH_TIMEOUT(app.text("product_scan_screen_status"), QStringLiteral("Reading 3 lines"), 5000);
    app.grab(E2eServers::shots() + QStringLiteral("/product-scan-2-scanning.png"));
    _servers.peer->emitPayload(QStringLiteral("restock_scan:result"), e2eScanResult());

    // The review: Cap's price typed anew, its brand picked.
    QVERIFY2(app.wait("product_scan_review_screen"), app.names().dump().c_str());
    QVERIFY2(app.wait("editable_table_view"), app.names().dump().c_str());
    QCOMPARE(app.text("product_scan_review_summary"), QStringLiteral("2 products · 3 variants"));
    QCOMPARE(app.text("product_scan_review_no_price"), QStringLiteral("1 row has no price yet"));
    QVERIFY2(app.clickItem("editable_table_view", "80"), app.lastError());
    QVERIFY2(app.wait("editable_table_editor"), app.names().dump().c_str());
    QVERIFY(app.keys("Ctrl+A", "editable_table_editor").value("ok", false));
    QVERIFY(app.type("editable_table_editor", QStringLiteral("95.50")));
    QVERIFY(app.command(Json{{"cmd", "key"}, {"name", "editable_table_editor"}, {"key", "Return"}}).value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("editable_table_editor"), 5000);
    QVERIFY2(app.clickItem("editable_table_view", "Old"), app.lastError());
    QVERIFY2(app.wait("picker_list"), app.names().dump().c_str());
    QVERIFY2(app.clickItem("picker_list", "picker_row_0"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("picker_list"), 5000);
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/product-scan-3-review.png"));

    // "Add Products" → the details step looks each product up, in order.
    QVERIFY(app.click("product_scan_review_submit"));
    QVERIFY2(app.wait("product_scan_details_screen"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eScanLookupPath).size(), 2, 10000);
    const QList<Json> lookups = _backend->requestsTo("POST", kE2eScanLookupPath);
    QCOMPARE(lookups.at(0)["body"].dump(), std::string(R"({"name":"Shirt Red"})"));
    QCOMPARE(lookups.at(1)["body"].dump(), std::string(R"({"name":"Cap"})"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("product_scan_details_lookup"), QStringLiteral("Looked up · catalog"), 5000);
    app.grab(E2eServers::shots() + QStringLiteral("/product-scan-4-details.png"));
    QVERIFY(app.click("product_scan_details_next"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("product_scan_details_next"), QStringLiteral("Add Products"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(app.isEnabled("product_scan_details_next"), 5000);
    QVERIFY(app.click("product_scan_details_next"));

    // The question, then one commit with the products, and the list's first page again.
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QCOMPARE(app.text("warning_dialog_message"),
             QStringLiteral("They will be created in your catalog with 3 variants between them. No stock is received — a "
                            "scanned page says what a product is, not how many you have."));
    app.grab(E2eServers::shots() + QStringLiteral("/product-scan-5-confirm.png"));
    const qsizetype listLoads = _backend->requestsTo("POST", kE2eScanProductsSearch).size();
    QVERIFY(app.clickWithin("warning_dialog", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eScanCommitPath).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eScanCommitPath).first()["body"].dump(),
             std::string(R"({"products":[{"name":"Shirt","category":"Apparel","variant_type":"Color","variants":[)"
                         R"({"source_text":"Shirt Red","suggested_text":"Shirt Red","name":"Red","selling_price":250.0},)"
                         R"({"source_text":"shirt blue","suggested_text":"shirt blue","name":"Blue","selling_price":0.0}]},)"
                         R"({"name":"Cap","brand":"Acme","description":"Baseball cap","variants":[)"
                         R"({"source_text":"Cap","suggested_text":"Cap","selling_price":95.5}]}],"reference_code":"INV-77"})"));
    QVERIFY(app.waitForText(QStringLiteral("2 products created")));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eScanProductsSearch).size(), listLoads + 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eScanProductsSearch).last()["body"].value("page", 0), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("product_scan_review_screen"), 5000);
    QVERIFY(app.isVisible("products_desktop_view"));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/product-scan-6-list.png"));
    QCOMPARE(_backend->requestsTo("POST", kE2eScanCommitPath).size(), 1);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eProductScan)
#include "tst_e2e_product_scan.moc"
