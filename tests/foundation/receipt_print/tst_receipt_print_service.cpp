// The receipt print service's roads: ESC/POS, a direct print, the print dialog or a failure, by
// paper, connection and silence, against the capturing printing back end; copies; the automatic
// print after a sale and the logo against the fake server.
#include <QBuffer>
#include <QElapsedTimer>
#include <QTest>

#include "app/config/timings.h"
#include "app/helpers/state_error.h"
#include "app/platform/printing_client.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "receipt_print_fixtures.h"
#include "shared/receipt/receipt_print_service.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_escpos_printer.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Shared by the tests that let the service read the store's settings, so their stubs answer the
// same request.
const QByteArray kReceiptSettingPath = "/admin/settings/receipt-setting";

// No error gives an empty text, which lets a data row state success as an empty failure column.
QString receiptFailureText(const std::exception_ptr& error) {
  return error ? failureTextForm(error) : QString();
}

}  // namespace

// Each test calls the service with a fake on every side: the REST server answers settings and logo
// requests, the capturing client takes PDF jobs in place of the platform's printing, and the toast
// sink records what the user would be told. A test then compares three things: the outcome of the
// task, the captured jobs and the toasts. ESC/POS tests add a fake network printer of their own.
class TstReceiptPrintService : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs this before each test and before each data row, so no row sees the jobs or toasts
  // of the one before.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    // The server has to be running first, because the API base is taken from its address.
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // Later tests rely on these values: id 7 is the store_id of the settings request, the padded
    // name must print as "Main", and the company's phone appears on the sample.
    _env->auth().setSelectedStore(
        Store::fromJson(Json{{"id", 7}, {"name", " Main "}, {"company",
                             Json{{"id", 3}, {"name", "Juan Co"}, {"phone", "0917"}}}}),
        false);
    _toasts.clear();
    // Errors get a prefix, so one list keeps both the kind and the order of the messages. The
    // lambda holds this object, and cleanup replaces it with an empty sink.
    UserMessages::connectSink([this](UserMessages::Kind kind, const QString& text) {
      _toasts << (kind == UserMessages::Kind::error ? QStringLiteral("error: ") : QString()) + text;
    });
    _printing = std::make_unique<CapturingPrintingClient>();
    // The client is handed over as a raw pointer; _printing stays the owner.
    PrintingClient::setCurrent(_printing.get());
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    // The current client and the sink are detached before anything is destroyed, so no global is
    // left pointing at a dead object.
    PrintingClient::setCurrent(nullptr);
    UserMessages::connectSink({});
    // Teardown runs opposite to init: the context goes first and the server last, after the
    // objects that were set up on top of it.
    _context.reset();
    _printing.reset();
    _env.reset();
    _server.reset();
  }

  // Each row gives the settings and the state of the printing back end, then the job, failure and
  // toasts that must follow. An empty job column means that nothing may reach the back end. Keys
  // missing from a record take their defaults, so some rows test those as well.
  void printRoads_data() {
    QTest::addColumn<QString>("settings");  // JSON of the record
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("direct");   // direct printing possible
    QTest::addColumn<bool>("accept");   // job accepted / dialog printed
    QTest::addColumn<QString>("job");   // "" (none), "direct <printer>", "dialog"
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("toasts");
    const QString ipMissing = "Bad state: Enter Printer IP under Receipt & Printer for Network ESC/POS.";
    const QString selectPrinter =
        "Bad state: Select an AirPrint printer under Receipt & Printer (Connection Type: System → Scan).";
    // An address of two spaces counts as missing, and the failure comes before any job.
    QTest::newRow("80mm network without IP")
        << R"({"paper_size":"80mm","connection_type":"Network","printer_ip":"  "})" << false << true
        << true << "" << ipMissing << QStringList();
    // Bluetooth fails here on thermal paper; the next row has the same connection on A4 and goes
    // to the dialog.
    QTest::newRow("58mm bluetooth")
        << R"({"paper_size":"58mm","connection_type":"Bluetooth"})" << false << true << true << ""
        << "Bad state: Bluetooth printing is only available on iOS and Android. Use a network "
           "printer or the PDF preview on this device."
        << QStringList();
    QTest::newRow("A4 bluetooth: dialog")
        << R"({"paper_size":"A4","connection_type":"Bluetooth"})" << false << true << true
        << "dialog" << "" << QStringList{"Opened print sheet"};
    QTest::newRow("80mm USB: dialog") << R"({"connection_type":"USB"})" << false << true << true
                                      << "dialog" << "" << QStringList{"Opened print sheet"};
    // Closing the dialog without printing is neither a failure nor worth a toast, unlike a refused
    // direct print further down.
    QTest::newRow("dialog cancelled says nothing")
        << R"({"paper_size":"A4"})" << false << true << false << "dialog" << "" << QStringList();
    // A silent print can't fall back on a dialog, so A4 without a system printer has to fail.
    QTest::newRow("A4 network silent")
        << R"({"paper_size":"A4","connection_type":"Network"})" << true << true << true << ""
        << "Bad state: A4 auto-print needs Connection Type: System and a scanned AirPrint printer. "
           "(Silent print is available on iOS.)"
        << QStringList();
    // The printer name is trimmed both for the job and for the toast.
    QTest::newRow("system by name")
        << R"({"connection_type":"System","printer_name":" Front "})" << false << true << true
        << "direct Front" << "" << QStringList{"Sent to Front"};
    QTest::newRow("system by address, named")
        << R"({"connection_type":"System","printer_name":"Front","printer_ip":" ipp://h/p "})"
        << false << true << true << "direct ipp://h/p" << "" << QStringList{"Sent to Front"};
    // Silence takes away the success toast, not the job.
    QTest::newRow("system silent accepted")
        << R"({"connection_type":"System","printer_ip":"ipp://h/p"})" << true << true << true
        << "direct ipp://h/p" << "" << QStringList();
    QTest::newRow("system without printer")
        << R"({"connection_type":"System"})" << false << true << true << "" << selectPrinter
        << QStringList();
    // Silence does not hide missing setup: the failure is the same as in the row above.
    QTest::newRow("system without printer, silent")
        << R"({"connection_type":"System"})" << true << true << true << "" << selectPrinter
        << QStringList();
    // The job was handed over and refused, so it is recorded and the task still fails.
    QTest::newRow("system refused")
        << R"({"connection_type":"System","printer_name":"Front"})" << false << true << false
        << "direct Front" << "Bad state: Print was cancelled" << QStringList();
    // The same refusal in silence leaves no trace for the user: one job, no failure, no toast.
    QTest::newRow("system refused, silent")
        << R"({"connection_type":"System","printer_name":"Front"})" << true << true << false
        << "direct Front" << "" << QStringList();
    // A chosen printer is no use where direct printing is unavailable, so the dialog opens
    // instead.
    QTest::newRow("system without direct printing: dialog")
        << R"({"connection_type":"System","printer_name":"Front"})" << false << false << true
        << "dialog" << "" << QStringList{"Opened print sheet"};
    // Switched-off printing is reported as an error toast while the task itself succeeds; the
    // silent row below drops the toast too.
    QTest::newRow("disabled") << R"({"enable_receipt_printing":false})" << false << true << true
                              << "" << ""
                              << QStringList{"error: Receipt printing is disabled in settings."};
    QTest::newRow("disabled, silent") << R"({"enable_receipt_printing":false})" << true << true
                                      << true << "" << "" << QStringList();
  }
  void printRoads() {
    QFETCH(QString, settings);
    QFETCH(bool, silent);
    QFETCH(bool, direct);
    QFETCH(bool, accept);
    QFETCH(QString, job);
    QFETCH(QString, failure);
    QFETCH(QStringList, toasts);
    // Both switches have to be set before the call, as the service meets them while the task runs.
    _printing->info.directPrintAvailable = direct;
    _printing->accept = accept;
    const auto outcome = awaitTask(ReceiptPrintService::printOrder(
        _context.get(), receiptOrder(), receiptSettings(Json::parse(settings.toStdString())), silent));
    QVERIFY(outcome.finished);
    QCOMPARE(receiptFailureText(outcome.error), failure);
    QCOMPARE(_toasts, toasts);
    // Without a job there is no PDF to look at, and the checks below would read from an empty
    // list.
    if (job.isEmpty()) {
      QCOMPARE(_printing->jobs.size(), 0);
      return;
    }
    QCOMPARE(_printing->jobs.size(), 1);
    const CapturingPrintingClient::Job& printed = _printing->jobs.first();
    // Rebuilds the notation of the job column: "direct" and "Front" become "direct Front", and a
    // dialog has no printer, so just "dialog" remains.
    QCOMPARE(printed.op + (printed.printer.isEmpty() ? QString() : QStringLiteral(" ") + printed.printer), job);
    QCOMPARE(printed.jobName, QStringLiteral("Receipt ORD-1"));
    const ReadPdf pdf = readPdf(printed.pdf);
    QCOMPARE(pdf.pages, 1);
    // The page in the PDF must be as wide as the format told to the back end; whole points are
    // close enough here.
    QCOMPARE(qRound(pdf.sizes[0].width()), qRound(printed.format.widthPt));
    QVERIFY2(pdf.text.contains(QStringLiteral("PHP 1,234.50")), qPrintable(pdf.text));
  }

  // The three parts share one printing client, so the jobs are cleared between them, while accept
  // stays false from the second part on.
  void copiesRunInTurnAndStopAtTheFirstFailure() {
    // The dialog opens once per copy.
    auto outcome = awaitTask(ReceiptPrintService::printOrder(
        _context.get(), receiptOrder(1, std::nullopt),
        receiptSettings(Json{{"paper_size", "A4"}, {"print_copies", 2}})));
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(_printing->jobs.size(), 2);
    QCOMPARE(_printing->jobs[1].jobName, QStringLiteral("Receipt 41"));  // no reference: the id
    // On the dialog road each copy has its own toast, where ESC/POS shows one for all.
    QCOMPARE(_toasts, (QStringList{"Opened print sheet", "Opened print sheet"}));

    // A refused first copy stops the other two.
    _printing->jobs.clear();
    _printing->accept = false;
    outcome = awaitTask(ReceiptPrintService::printOrder(
        _context.get(), receiptOrder(),
        receiptSettings(Json{{"connection_type", "System"}, {"printer_name", "Front"}, {"print_copies", 3}})));
    QCOMPARE(receiptFailureText(outcome.error), QStringLiteral("Bad state: Print was cancelled"));
    // The client records a refused job too, so one job means that one copy was tried.
    QCOMPARE(_printing->jobs.size(), 1);

    // A printing failure is a failure with the plugin's message, and stops as well.
    _printing->jobs.clear();
    // accept is still false here, yet the expected text is the plugin's and not "Print was
    // cancelled": a failure takes precedence over a refusal. Nor does the failed attempt count as
    // a job.
    _printing->failure = QStringLiteral("No printer named Front");
    outcome = awaitTask(ReceiptPrintService::printOrder(
        _context.get(), receiptOrder(),
        receiptSettings(Json{{"connection_type", "System"}, {"printer_name", "Front"}, {"print_copies", 3}})));
    QCOMPARE(receiptFailureText(outcome.error), QStringLiteral("Bad state: No printer named Front"));
    QCOMPARE(_printing->jobs.size(), 0);
  }

  // ESC/POS: one connection per copy, each closed before the next opens, one toast at the end; a
  // printer gone after the first copy stops the rest with the sender's text. No screen needed.
  void escPosCopiesGoOneAfterAnother() {
    FakeEscPosPrinter printer;
    const Json settings{{"paper_size", "80mm"}, {"connection_type", "Network"},
                        {"printer_ip", " 127.0.0.1 "}, {"printer_port", printer.port()},
                        {"print_copies", 3}};
    // A QPointer that was never set reads as null, just like one whose screen has been closed.
    QPointer<QObject> gone;
    auto outcome = awaitTask(ReceiptPrintService::printOrder(gone, receiptOrder(), receiptSettings(settings)));
    QVERIFY(outcome.finished && !outcome.error);
    // The printer notices a close on its own side, perhaps after the task has finished, so the
    // test waits for the count.
    QTRY_COMPARE(printer.closedConnections(), 3);
    const auto& connections = printer.connections();
    // Every copy must carry the same bytes as the first. The times are in whole milliseconds, so a
    // close and the next opening may share one, hence >= and not >.
    for (size_t i = 0; i < connections.size(); ++i) {
      QVERIFY(connections[i].closedByApp);
      QCOMPARE(connections[i].bytes, connections[0].bytes);
      QVERIFY(connections[i].bytes.contains("PHP 1,234.50"));
      if (i > 0) QVERIFY(connections[i].openedAtMs >= connections[i - 1].closedAtMs);
    }
    // The padded address is trimmed before it is used and shown.
    QCOMPARE(_toasts, QStringList{QStringLiteral("Sent ESC/POS to 127.0.0.1:%1").arg(printer.port())});
    QCOMPARE(_printing->jobs.size(), 0);

    // This printer takes one connection and is then gone, so the second of three copies is the one
    // that fails.
    FakeEscPosPrinter once(FakeEscPosPrinter::Mode::closeAfterOne);
    Json onceSettings = settings;
    onceSettings["printer_port"] = once.port();
    // The successful run above left its toast in the list.
    _toasts.clear();
    outcome = awaitTask(ReceiptPrintService::printOrder(_context.get(), receiptOrder(),
                                                        receiptSettings(onceSettings)));
    // The text is compared up to the opening bracket, because the reason inside it is not fixed by
    // this test.
    QVERIFY(receiptFailureText(outcome.error)
                .startsWith(QStringLiteral("Bad state: Could not reach printer at 127.0.0.1:%1 (").arg(once.port())));
    QCOMPARE(once.connections().size(), size_t(1));
    // One copy did get out, but the toast belongs to the whole run, so none appears.
    QCOMPARE(_toasts, QStringList());
  }

  // The settings name neither paper nor connection: the defaults already lead to a network thermal
  // printer. On this road the sample honours print_copies, giving two connections.
  void escPosSampleReachesThePrinter() {
    FakeEscPosPrinter printer;
    const auto outcome = awaitTask(ReceiptPrintService::printSample(
        _context.get(), receiptSettings(Json{{"printer_ip", "127.0.0.1"},
                                             {"printer_port", printer.port()},
                                             {"print_copies", 2}})));
    QVERIFY(outcome.finished && !outcome.error);
    QTRY_COMPARE(printer.closedConnections(), 2);
    QVERIFY(printer.connections()[0].bytes.contains("SAMPLE-001"));
    QVERIFY(printer.connections()[0].bytes.contains("Main"));
  }

  // The null context is the same as in the ESC/POS test, where printing went ahead. On the PDF
  // road the task ends quietly, with no job and no error.
  void closedScreenPrintsNoPdf() {
    QPointer<QObject> gone;
    const auto outcome = awaitTask(ReceiptPrintService::printOrder(
        gone, receiptOrder(), receiptSettings(Json{{"paper_size", "A4"}})));
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(_printing->jobs.size(), 0);
  }

  // Without a settings argument printOrder asks the server first, for the store selected in init.
  void printOrderReadsTheStoreSettings() {
    _server->on("GET", kReceiptSettingPath)
        .reply(200, Json{{"data", Json{{"receipt_setting", Json{{"paper_size", "A4"}}}}}});
    auto outcome = awaitTask(ReceiptPrintService::printOrder(_context.get(), receiptOrder()));
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(_server->lastRequest().queryItems(),
             (QList<std::pair<QString, QString>>{{"store_id", "7"}}));
    QCOMPARE(_printing->jobs.size(), 1);
    // 595.28 pt is the width of A4, which proves that the fetched paper size was used.
    QCOMPARE(qRound(_printing->jobs[0].format.widthPt * 100), 59528);

    // The new stub takes the place of the earlier one for the same path.
    _server->on("GET", kReceiptSettingPath).reply(500, Json{{"message", "Down"}});
    outcome = awaitTask(ReceiptPrintService::printOrder(_context.get(), receiptOrder()));
    QCOMPARE(receiptFailureText(outcome.error), QStringLiteral("Exception: Down"));
    // The same server error ends differently by method: printOrder fails with it, while
    // loadSettings finishes without an error and hands back an empty value.
    const auto settings = awaitTask(ReceiptPrintService::loadSettings(_context.get()));
    QVERIFY(settings.finished && !settings.error && !*settings.value);
  }

  // The busy column lists the values passed to the callback, in order; an empty list means that it
  // is not called.
  void autoPrintOnSale_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QList<bool>>("busy");
    QTest::addColumn<int>("jobs");
    QTest::addColumn<QStringList>("toasts");
    // The printer is set up completely, so the missing auto_print_on_sale is what prevents the
    // job.
    QTest::newRow("off") << 200 << R"({"connection_type":"System","printer_name":"Front"})"
                         << QList<bool>() << 0 << QStringList();
    // Busy is raised before the print and lowered after it. The print is silent, so success brings
    // no toast.
    QTest::newRow("direct, silent")
        << 200 << R"({"auto_print_on_sale":true,"connection_type":"System","printer_name":"Front"})"
        << QList<bool>{true, false} << 1 << QStringList();
    // No connection type is given, so the default network one meets A4 and fails. Busy is lowered
    // again all the same.
    QTest::newRow("A4 network")
        << 200 << R"({"auto_print_on_sale":true,"paper_size":"A4"})" << QList<bool>{true, false} << 0
        << QStringList{"error: Auto-print failed: Bad state: A4 auto-print needs Connection Type: "
                       "System and a scanned AirPrint printer. (Silent print is available on iOS.)"};
    QTest::newRow("no IP") << 200 << R"({"auto_print_on_sale":true})" << QList<bool>{true, false}
                           << 0
                           << QStringList{"error: Auto-print failed: Bad state: Enter Printer IP "
                                          "under Receipt & Printer for Network ESC/POS."};
    // The read fails before busy was raised, yet it is lowered once anyway. Two toasts follow, one
    // from the read and one from the automatic print.
    QTest::newRow("read fails") << 500 << R"({})" << QList<bool>{false} << 0
                                << QStringList{"error: Down", "error: Auto-print failed: Exception: Down"};
  }
  void autoPrintOnSale() {
    QFETCH(int, status);
    QFETCH(QString, setting);
    QFETCH(QList<bool>, busy);
    QFETCH(int, jobs);
    QFETCH(QStringList, toasts);
    Json body{{"message", "Down"}};
    // A good answer wraps the record in data and receipt_setting; any other status sends just the
    // message.
    if (status == 200) body = Json{{"data", Json{{"receipt_setting", Json::parse(setting.toStdString())}}}};
    _server->on("GET", kReceiptSettingPath).reply(status, body);
    QList<bool> seen;
    const auto outcome = awaitTask(ReceiptPrintService::maybeAutoPrintOnSale(
        _context.get(), receiptOrder(), [&seen](bool value) { seen << value; }));
    // Holds for the failing rows too: trouble with the automatic print reaches the user as a toast
    // and not the caller as an exception.
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(seen, busy);
    QCOMPARE(_printing->jobs.size(), jobs);
    QCOMPARE(_toasts, toasts);
  }

  // print_copies is 3, yet one job is expected: on the PDF road the sample ignores the copies.
  void sampleIsOneCopyOfTheFixedOrder() {
    const auto outcome = awaitTask(ReceiptPrintService::printSample(
        _context.get(), receiptSettings(Json{{"paper_size", "A4"}, {"print_copies", 3}})));
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(_printing->jobs.size(), 1);
    QCOMPARE(_printing->jobs[0].jobName, QStringLiteral("Receipt Sample"));
    const QString text = readPdf(_printing->jobs[0].pdf).text;
    // The order's texts are fixed by the service; "Main" and "0917" come from the store selected
    // in init.
    for (const char* expected : {"SAMPLE-001", "Walk-in", "Sample Product B", "PHP 822.64", "Main", "0917"})
      QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
  }

  void logoIsAPlainGet() {
    QImage png(8, 4, QImage::Format_RGB32);
    png.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer needs no open call, since Qt's image writer opens a closed device for writing by
    // itself.
    png.save(&buffer, "PNG");
    _server->on("GET", "/logo.png").replyRaw(200, bytes, "image/png");
    _server->on("GET", "/missing.png").replyRaw(404, "no", "text/plain");
    // The status and the content type are good here, so the failure has to come from decoding the
    // body.
    _server->on("GET", "/text.png").replyRaw(200, "not a picture", "image/png");

    // The spaces around the address must be trimmed for the request to reach the stub.
    auto logo = awaitTask(ReceiptPrintService::_loadLogoImage(" " + _server->apiUrl() + "/logo.png "));
    QVERIFY(logo.finished && !logo.error);
    QCOMPARE(logo.value->size(), QSize(8, 4));
    // The logo request must not carry the session's authorization header, which sets it apart from
    // an ordinary API call.
    QVERIFY(!_server->lastRequest().hasHeader("authorization"));
    QVERIFY(!_server->lastRequest().hasHeader("content-type"));
    for (const QString path : {"/missing.png", "/text.png"}) {
      logo = awaitTask(ReceiptPrintService::_loadLogoImage(_server->apiUrl() + path));
      // A logo that can't be fetched or decoded is a null image and not an error, so a receipt can
      // go on without it.
      QVERIFY(logo.finished && logo.value->isNull());
    }
    QVERIFY(awaitTask(ReceiptPrintService::_loadLogoImage(QStringLiteral("  "))).value->isNull());
  }

  // At the real limit: a logo slower than 5 s leaves the receipt without it.
  void slowLogoIsLeftOutAfterFiveSeconds() {
    // The delay of 7 s lies beyond the service's limit of 5 s, and the wait of 10 s beyond both,
    // so it is the service that gives up and not the test.
    _server->on("GET", "/slow.png").replyRaw(200, "x", "image/png").delay(std::chrono::seconds(7));
    QElapsedTimer clock;
    clock.start();
    const auto logo = awaitTask(ReceiptPrintService::_loadLogoImage(_server->apiUrl() + "/slow.png"),
                                std::chrono::seconds(10));
    // The upper bound below stays under 7 s, so the result must have come before the server's
    // answer; the lower bound shows that the limit was really waited out.
    QVERIFY(logo.finished && logo.value->isNull());
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(clock.elapsed() >= 4700 && clock.elapsed() < 6900, qPrintable(QString::number(clock.elapsed())));
  }

 private:
  // Held by pointer so that init can build them afresh and cleanup can end them in a chosen order,
  // not at the end of the whole test class.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<CapturingPrintingClient> _printing;
  std::unique_ptr<QObject> _context;
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstReceiptPrintService)
#include "tst_receipt_print_service.moc"
