// The receipt and printer page in the real bundle, signed in as an admin of store 1: the page's two
// reads, a switch saved as one key, the desktop sample reaching a network printer (the fake one on
// 127.0.0.1), "Scan Printers" with no system printer, and the phone page's Test Print at 800 × 900.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "fake_escpos_printer.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eReceiptSetting = "/admin/settings/receipt-setting";
constexpr const char* kE2eReceiptPapers = "/admin/settings/receipt-setting/paper-sizes";

}  // namespace

class TstE2eReceiptPrinter : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    QVERIFY(_capture.isValid());
    // The bundle prints PDFs and lists printers through the capturing back end (none listed).
    qputenv("TAVORO_PRINTING_CAPTURE", _capture.path().toUtf8());
  }

  void settingsPageAndSamplePrint() {
    test::FakeEscPosPrinter printer;
    const Json settings{{"paper_size", "80mm"}, {"connection_type", "Network"}, {"printer_ip", "127.0.0.1"},
                        {"printer_port", printer.port()}, {"print_copies", 1}, {"show_logo", true}};
    _backend->route("GET", kE2eReceiptSetting, 200, envelope(settings));
    _backend->route("GET", kE2eReceiptPapers, 200, envelope(Json{{"paper_sizes", Json::array()}}));
    Json saved = settings;
    saved["show_logo"] = false;
    _backend->route("PATCH", kE2eReceiptSetting, 200, Json{{"message", "Saved"}, {"data", saved}});

    RunningApp app(_servers.bundle->program(), E2eServers::socketName("receipt"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.go("/settings/receipt-printer"), app.lastError());
    QVERIFY2(app.wait("receipt_printer_desktop_view"), app.names().dump().c_str());

    // The two reads: the store's setting by query, the paper catalogue without one.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eReceiptPapers).size(), 1, 5000);
    const QList<Json> reads = _backend->requestsTo("GET", kE2eReceiptSetting);
    QVERIFY(!reads.isEmpty());
    QCOMPARE(QString::fromStdString(reads.first()["query"].get<std::string>()), QStringLiteral("store_id=1"));
    QCOMPARE(QString::fromStdString(_backend->requestsTo("GET", kE2eReceiptPapers).first()["query"].get<std::string>()),
             QString());

    // "Show Logo" goes out as its one key beside the store.
    QVERIFY2(app.wait("receipt_switch_show_logo"), app.names().dump().c_str());
    QVERIFY(app.click("receipt_switch_show_logo"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eReceiptSetting).size(), 1, 5000);
    const Json body = _backend->requestsTo("PATCH", kE2eReceiptSetting).first()["body"];
    QVERIFY2(body == (Json{{"show_logo", false}, {"store_id", "1"}}), body.dump().c_str());

    // Preview → Print: the sample reaches the network printer, its mark before the feed and cut.
    QVERIFY(app.click("receipt_preview_button"));
    QVERIFY2(app.wait("receipt_preview_print"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/receipt-printer-1-desktop-preview.png"));
    QVERIFY(app.click("receipt_preview_print"));
    QTRY_COMPARE_WITH_TIMEOUT(printer.closedConnections(), 1, 10000);
    const QByteArray bytes = printer.connections().front().bytes;
    const qsizetype mark = bytes.indexOf("*** SAMPLE PREVIEW ***");
    QVERIFY(mark > 0);
    QVERIFY(bytes.endsWith(QByteArray::fromHex("1b6401")+QByteArray::fromHex("1c2e1d5600")));
    QVERIFY(mark < bytes.lastIndexOf(QByteArray::fromHex("1d5600")));
    if (app.isVisible("receipt_preview_close")) app.click("receipt_preview_close");
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("receipt_preview_print"), 5000);

    // No system printer: the scan says how to add one.
    QVERIFY2(app.wait("receipt_scan_printers_button"), app.names().dump().c_str());
    QVERIFY(app.click("receipt_scan_printers_button"));
    QVERIFY(app.waitForText(
        QStringLiteral("No printers found. Add a printer in System Settings, then fully restart the app.")));

    // The phone page at 800 × 900: Test Print sends the sample once more.
    QVERIFY2(app.resize(800, 900), app.lastError());
    QVERIFY2(app.wait("receipt_printer_phone_view"), app.names().dump().c_str());
    QVERIFY2(app.wait("receipt_preview_button"), app.names().dump().c_str());
    QVERIFY(app.click("receipt_preview_button"));
    QVERIFY2(app.wait("receipt_preview_test_print"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/receipt-printer-2-phone-preview.png"));
    QVERIFY(app.click("receipt_preview_test_print"));
    QTRY_COMPARE_WITH_TIMEOUT(printer.closedConnections(), 2, 10000);
    QVERIFY(printer.connections().back().bytes.contains("*** SAMPLE PREVIEW ***"));
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
  QTemporaryDir _capture;
};

TAVORO_TEST_MAIN(TstE2eReceiptPrinter)
#include "tst_e2e_receipt_printer.moc"
