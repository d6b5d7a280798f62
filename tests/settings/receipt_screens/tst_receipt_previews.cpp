// The sample previews: the desktop preview's ESC/POS road to a printer socket on 127.0.0.1 and
// its PDF road to the capturing printing back end (printer resolution, refusals), and the phone
// preview's "Test Print" through the receipt print service.
#include "screens/admin/settings/receipt_printer/receipt_preview_dialogs.h"

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "foundation/receipt_print/receipt_print_fixtures.h"
#include "receipt_screens_test_env.h"
#include "support/fake_escpos_printer.h"
#include "test_registry.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"

#include <QSignalSpy>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Settings pass through fromJson() as a server answer would, so a test names only the keys it
// cares about and the rest take the parser's defaults.
ReceiptPreviewSettings previewSnapshot(Json settings) {
  return ReceiptPreviewSettings::fromSettings(ReceiptPrintSettings::fromJson(settings));
}

}  // namespace

// Both roads end in something the test can read: the fake printer keeps the bytes of each
// connection, and the capturing client keeps each PDF job. Toasts are read through the shared
// environment.
class TstReceiptPreviews : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test and every data row, so jobs captured by one row cannot count in the
  // next.
  void init() {
    _printing = std::make_unique<CapturingPrintingClient>();
    PrintingClient::setCurrent(_printing.get());
  }
  // The current client is a raw pointer into _printing, so it is cleared first; the other order
  // would leave it pointing at a destroyed object for a moment.
  void cleanup() {
    PrintingClient::setCurrent(nullptr);
    _printing.reset();
  }

  void desktopSendsEveryCopyToTheNetworkPrinter() {
    ReceiptScreensEnv env("admin");
    FakeEscPosPrinter printer;
    ReceiptTestWindow window({1400, 900});
    // The address is padded on purpose: the send must still connect, and the toast must show it
    // trimmed.
    auto* dialog = window.hold(new ReceiptPreviewDialogDesktop(previewSnapshot(
        Json{{"paper_size", "80mm"}, {"connection_type", "Network"}, {"printer_ip", " 127.0.0.1 "},
             {"printer_port", printer.port()}, {"print_copies", 2}})));
    QCOMPARE(dialog->paper()->paperWidth(), 320);
    // The spy is attached before the click so that an early signal is not missed.
    QSignalSpy finished(dialog, &ReceiptPreviewDialogDesktop::printFinished);
    QTest::mouseClick(dialog->printButton(), Qt::LeftButton);
    QVERIFY(dialog->isPrinting());
    dialog->_onPrint();  // a second press while printing does nothing
    // wait() sees only signals that arrive after it starts, so the spy is first checked for one
    // already recorded.
    QVERIFY(!finished.isEmpty() || finished.wait(10'000));
    // Gives a print wrongly started by the second press time to finish and raise the count above
    // 1.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 1);
    QVERIFY(!dialog->isPrinting());
    // Each copy goes over a connection of its own, so print_copies = 2 means two.
    QCOMPARE(int(printer.connections().size()), 2);
    for (const auto& connection : printer.connections()) {
      // The sample mark must stand inside the receipt, before the last feed and the last cut;
      // anything after the cut would come out on the next piece of paper.
      const qsizetype mark = connection.bytes.indexOf("*** SAMPLE PREVIEW ***");
      // The length 3 is given because the sequence ends in a zero byte, where a plain C string
      // would stop after two.
      const qsizetype cut = connection.bytes.lastIndexOf(QByteArray("\x1d\x56\x00", 3));
      // indexOf() returns -1 when the mark is missing, and 0 would mean that nothing was sent
      // ahead of it.
      QVERIFY(mark > 0);
      QVERIFY(mark < connection.bytes.lastIndexOf(QByteArray("\x1b\x64\x01", 3)));
      QVERIFY(mark < cut);
      QVERIFY(connection.bytes.contains("Main Branch"));
    }
    // Two copies still give a single toast.
    QCOMPARE(env.allToasts(), QStringList{QStringLiteral("Sent ESC/POS to 127.0.0.1:%1").arg(printer.port())});
    QVERIFY(_printing->jobs.isEmpty());
  }

  // A failed send must also emit printFinished and make the button clickable again, or the user
  // could not retry without reopening the dialog.
  void desktopFailedSendIsShownAndFreesPrint() {
    ReceiptScreensEnv env("admin");
    ReceiptTestWindow window({1400, 900});
    auto* dialog = window.hold(new ReceiptPreviewDialogDesktop(previewSnapshot(
        Json{{"paper_size", "58mm"}, {"connection_type", "Network"}, {"printer_ip", "127.0.0.1"},
             {"printer_port", FakeEscPosPrinter::refusingPort()}})));
    QSignalSpy finished(dialog, &ReceiptPreviewDialogDesktop::printFinished);
    dialog->_onPrint();
    QVERIFY(!finished.isEmpty() || finished.wait(10'000));
    QCOMPARE(env.allToasts().size(), 1);
    // Only the start of the message is compared, since the port and the text after it vary.
    QVERIFY2(env.allToasts().first().startsWith("Could not print preview: Bad state: Could not reach printer at 127.0.0.1:"),
             qPrintable(env.allToasts().first()));
    QVERIFY(dialog->printButton()->isClickable());
  }

  // Settings are kept as JSON text, so each row reads like a stored record. An empty jobPrinter
  // means that the print must be refused with the toast alone.
  void desktopPdfRoad_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("jobPrinter");  // "" no job
    QTest::addColumn<QString>("toast");
    const QString notFound = "Printer \"Kitchen\" was not found. Scan Printers and select it again.";
    // The name is trimmed and matched ignoring case. The job is addressed by the printer's URL,
    // while the toast shows its listed name.
    QTest::newRow("system, name in other case") << R"({"paper_size":"80mm","connection_type":"System","printer_name":" office laser "})"
                                                << "ipp://office" << "Sent to Office Laser";
    // A4 is not thermal, so even a Network connection takes the PDF road here, and printer_name
    // may hold a URL instead of a name.
    QTest::newRow("network A4 by url") << R"({"paper_size":"A4","connection_type":"Network","printer_name":"ipp://front"})"
                                       << "ipp://front" << "Sent to Front";
    QTest::newRow("network A4 without a name") << R"({"paper_size":"A4","connection_type":"Network"})" << ""
                                               << "Select a printer in Printer Connection first (Scan Printers).";
    QTest::newRow("unknown printer") << R"({"paper_size":"A4","connection_type":"System","printer_name":"Kitchen"})"
                                     << "" << notFound;
    // "Front" is in the printer list, so the refusal comes from the connection type and not from a
    // failed lookup.
    QTest::newRow("USB refused") << R"({"paper_size":"A4","connection_type":"USB","printer_name":"Front"})" << ""
                                 << "USB/Bluetooth ESC/POS is not supported yet. Set Connection Type to Network and enter the printer IP.";
    QTest::newRow("bluetooth refused") << R"({"paper_size":"80mm","connection_type":"Bluetooth","printer_ip":"127.0.0.1"})"
                                       << "" << "USB/Bluetooth ESC/POS is not supported yet. Set Connection Type to Network and enter the printer IP.";
  }
  void desktopPdfRoad() {
    QFETCH(QString, settings);
    QFETCH(QString, jobPrinter);
    QFETCH(QString, toast);
    ReceiptScreensEnv env("admin");
    // Filled in before the dialog prints, because init() has just made a client with no printers
    // of its own.
    _printing->printers = {{.name = "Front", .url = "ipp://front"}, {.name = "Office Laser", .url = "ipp://office"}};
    ReceiptTestWindow window({1400, 900});
    auto* dialog = window.hold(new ReceiptPreviewDialogDesktop(previewSnapshot(Json::parse(settings.toStdString()))));
    QSignalSpy finished(dialog, &ReceiptPreviewDialogDesktop::printFinished);
    dialog->_onPrint();
    QVERIFY(!finished.isEmpty() || finished.wait(10'000));
    QCOMPARE(env.allToasts(), QStringList{toast});
    // Refused rows stop here; the checks below need a first job to look at.
    if (jobPrinter.isEmpty()) {
      QVERIFY(_printing->jobs.isEmpty());
      return;
    }
    QCOMPARE(_printing->jobs.size(), 1);
    const CapturingPrintingClient::Job& job = _printing->jobs.first();
    QCOMPARE(job.op, QStringLiteral("direct"));
    QCOMPARE(job.printer, jobPrinter);
    QCOMPARE(job.jobName, QStringLiteral("Receipt Sample Preview"));
    const ReceiptPaperSizeOption paper = dialog->snapshot().paper();
    // PDF widths are in points, 72 to an inch of 25.4 mm, so 210 mm comes to about 595.28 points.
    QVERIFY(qAbs(job.format.widthPt - paper.widthMm * 72 / 25.4) < 0.01);
    const ReadPdf pdf = readPdf(job.pdf);
    QCOMPARE(pdf.pages, 1);
    QVERIFY(pdf.text.contains("Main Branch"));
    QVERIFY(pdf.text.contains("SAMPLE-001"));
    QVERIFY(pdf.text.contains("*** SAMPLE PREVIEW ***"));
  }

  void phoneTestPrintPrintsAfterClosing() {
    ReceiptScreensEnv env("admin");
    Timings quick = timings();
    // Cut to 10 ms so that the 100 ms wait after "Close" is long enough to catch a job that should
    // not come.
    quick.receiptTestPrintDelay = Milliseconds(10);
    TimingsOverride fast(quick);
    ReceiptTestWindow window({420, 900});
    window.hold(new QWidget());
    // For a System connection printer_ip holds the printer's URL, and the job must go to that URL
    // rather than to the name.
    ReceiptPrintSettings settings = ReceiptPrintSettings::fromJson(
        Json{{"paper_size", "58mm"}, {"connection_type", "System"}, {"printer_ip", "ipp://front"},
             {"printer_name", "Front"}});

    // "Close" prints nothing.
    runDetached(showReceiptPreviewDialog(window.window.get(), settings), "preview");
    // The dialog is opened by a detached task, so it is polled for instead of being expected at
    // once.
    QTRY_VERIFY(window.window->findChild<ReceiptPreviewDialog*>());
    auto* dialog = window.window->findChild<ReceiptPreviewDialog*>();
    QCOMPARE(dialog->paper()->paperWidth(), 240);
    QVERIFY(dialog->paper()->isNarrow());
    QTest::mouseClick(dialog->findChild<OutlineButton*>("receipt_preview_close"), Qt::LeftButton);
    // findChild() also finds hidden widgets, so this waits until the dialog has really left the
    // window and the next search cannot return the old one.
    QTRY_VERIFY(!window.window->findChild<ReceiptPreviewDialog*>());
    QTest::qWait(100);
    QVERIFY(_printing->jobs.isEmpty());

    // "Test Print" closes the preview, then prints the sample once.
    runDetached(showReceiptPreviewDialog(window.window.get(), settings), "preview");
    QTRY_VERIFY(window.window->findChild<ReceiptPreviewDialog*>());
    // The pointer is fetched again because the first dialog no longer exists.
    dialog = window.window->findChild<ReceiptPreviewDialog*>();
    QTest::mouseClick(dialog->findChild<PrimaryButton*>("receipt_preview_test_print"), Qt::LeftButton);
    QTRY_COMPARE(_printing->jobs.size(), 1);
    QCOMPARE(_printing->jobs.first().printer, QStringLiteral("ipp://front"));
    QVERIFY(readPdf(_printing->jobs.first().pdf).text.contains("SAMPLE-001"));
  }

 private:
  // Owns the client that PrintingClient points to between init() and cleanup().
  std::unique_ptr<CapturingPrintingClient> _printing;
};

// The moc include after this line supplies the meta-object code for the class declared in this
// .cpp file.
TAVORO_TEST_MAIN(TstReceiptPreviews)
#include "tst_receipt_previews.moc"
