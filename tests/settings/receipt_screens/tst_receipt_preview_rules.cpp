// The page's rules: the port check, the paper geometry of both previews, the sample sale's
// figures, which road the desktop preview takes, how a configured printer name is resolved, and
// how scan failures are cleaned for their toasts.
#include "screens/admin/settings/receipt_printer/receipt_preview_rules.h"

#include "test_registry.h"

#include <QTest>

using namespace tavoro;

// These are plain function calls on settings built in memory; no window, server or printer takes
// part.
class TstReceiptPreviewRules : public QObject {
  Q_OBJECT

 private slots:
  // The check returns an optional message. portCheck() turns "no message" into an empty string, so
  // one text column covers both outcomes.
  void portCheck_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // "" passes
    // Spaces are trimmed before the empty check, so this is "Required" and not a range error.
    QTest::newRow("blank") << "   " << "Required";
    QTest::newRow("empty") << "" << "Required";
    QTest::newRow("zero") << "0" << "Must be between 1 and 65535";
    // One above the top of the range. Together with "zero", "lowest" and "highest" it pins both
    // ends.
    QTest::newRow("too high") << "65536" << "Must be between 1 and 65535";
    // Text that is not a number gets the range message; it has no message of its own.
    QTest::newRow("letters") << "91a0" << "Must be between 1 and 65535";
    QTest::newRow("negative") << "-1" << "Must be between 1 and 65535";
    QTest::newRow("padded") << " 8080 " << "";
    QTest::newRow("lowest") << "1" << "";
    QTest::newRow("highest") << "65535" << "";
  }
  void portCheck() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(receiptPortValidationMessage(text).value_or(QString()), message);
  }

  // The phone and desktop previews have separate widths that agree only at 58mm, so changing one
  // must not move the other.
  void paperGeometry_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("phoneWidth");
    QTest::addColumn<int>("desktopWidth");
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<bool>("thermal");
    QTest::newRow("58mm") << "58mm" << 240 << 240 << true << true;
    QTest::newRow("80mm") << "80mm" << 300 << 320 << false << true;
    QTest::newRow("A4") << "A4" << 420 << 520 << false << false;
    // A paper code that is not known falls back to 80mm in every respect, widths and flags alike.
    QTest::newRow("unknown code is 80mm") << "110mm" << 300 << 320 << false << true;
  }
  void paperGeometry() {
    QFETCH(QString, code);
    ReceiptPrintSettings settings;
    settings.paperSize = code;
    const ReceiptPreviewSettings snapshot = ReceiptPreviewSettings::fromSettings(settings);
    // QTEST compares with the column named in its second argument, so these columns need no
    // QFETCH.
    QTEST(phoneReceiptPaperWidth(settings.paper()), "phoneWidth");
    QTEST(snapshot.paperWidth(), "desktopWidth");
    QTEST(snapshot.isNarrowPaper(), "narrow");
    QTEST(snapshot.isThermalPaper(), "thermal");
    QCOMPARE(snapshot.usesItemTable(), !snapshot.isThermalPaper());
  }

  // ESC/POS is taken only when the connection is "Network" and the paper is thermal; each of the
  // other rows breaks one of these conditions.
  void desktopRoads_data() {
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("escPos");
    QTest::newRow("network thermal") << "Network" << "80mm" << true;
    QTest::newRow("network A4") << "Network" << "A4" << false;
    QTest::newRow("bluetooth thermal") << "Bluetooth" << "58mm" << false;
    QTest::newRow("system thermal") << "System" << "80mm" << false;
    // The connection type is compared with its case, so "network" does not count as "Network".
    QTest::newRow("lower-case network") << "network" << "80mm" << false;
  }
  void desktopRoads() {
    QFETCH(QString, connection);
    QFETCH(QString, paper);
    ReceiptPrintSettings settings;
    settings.connectionType = connection;
    settings.paperSize = paper;
    // Both switches are set to the opposite of what escPosRecord() must return, so merely copying
    // them would fail: a preview has to print even where receipt printing is turned off.
    settings.enableReceiptPrinting = false;
    settings.autoPrintOnSale = true;
    const ReceiptPreviewSettings snapshot = ReceiptPreviewSettings::fromSettings(settings);
    QTEST(snapshot.usesEscPos(), "escPos");
    const ReceiptPrintSettings record = snapshot.escPosRecord();
    QVERIFY(record.enableReceiptPrinting);
    QVERIFY(!record.autoPrintOnSale);
    QCOMPARE(record.connectionType, connection);
  }

  // The figures hang together: 12% of 734.50 is 88.14, the total is 822.64, and 1000 less that
  // leaves 177.36. Computed amounts are compared within half a hundredth because doubles carry
  // rounding error.
  void sampleFigures() {
    QCOMPARE(ReceiptSampleData::items().size(), 3);
    QCOMPARE(ReceiptSampleData::subtotal(), 734.50);
    QVERIFY(qAbs(ReceiptSampleData::tax() - 88.14) < 0.005);
    QVERIFY(qAbs(ReceiptSampleData::total() - 822.64) < 0.005);
    QVERIFY(qAbs(ReceiptSampleData::change() - 177.36) < 0.005);
  }

  // Exact matches on name or URL win over a name that differs only in case.
  void printerResolution_data() {
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("resolved");  // the printer's name; "" none
    QTest::newRow("exact name") << "Front Desk" << "Front Desk";
    QTest::newRow("exact url") << "ipp://10.0.0.9/laser" << "Laser";
    QTest::newRow("name in other case") << "front desk" << "Front Desk";
    // "Front Desk" stands earlier in the list, so a single search ignoring case would stop there
    // and pick the wrong printer.
    QTest::newRow("exact beats case-insensitive") << "FRONT DESK" << "FRONT DESK";
    // Ignoring case applies to names only; a URL has to match exactly.
    QTest::newRow("url in other case is not a match") << "IPP://10.0.0.9/LASER" << "";
    QTest::newRow("none") << "Kitchen" << "";
  }
  void printerResolution() {
    QFETCH(QString, configured);
    // The two names that differ only in case, in this order, are what the "exact beats
    // case-insensitive" row depends on.
    const QList<SystemPrinter> printers{{.name = "Front Desk", .url = "ipp://front"},
                                        {.name = "Laser", .url = "ipp://10.0.0.9/laser"},
                                        {.name = "FRONT DESK", .url = "ipp://upper"}};
    const auto printer = resolveConfiguredPrinter(printers, configured);
    QTEST(printer ? printer->name : QString(), "resolved");
  }

  // Leading "Exception: " and "Bad state: " are removed, also when stacked: "Exception: Bad state:
  // No" becomes "No". If nothing is left, the caller's fallback is shown.
  void failureTexts() {
    const QString bt = QStringLiteral("Bad state: Bluetooth printers can only be scanned on iOS and Android.");
    QCOMPARE(receiptScanFailureText(bt, "fallback"), QStringLiteral("Bluetooth printers can only be scanned on iOS and Android."));
    QCOMPARE(receiptScanFailureText("Exception: Bad state: No", "fallback"), QStringLiteral("No"));
    QCOMPARE(receiptScanFailureText("Exception:   ", "Could not open AirPrint picker"),
             QStringLiteral("Could not open AirPrint picker"));
    // The desktop scan keeps "Bad state: ".
    QCOMPARE(desktopScanFailureText("Bad state: Printer listing is not available"),
             QStringLiteral("Could not scan printers: Bad state: Printer listing is not available"));
    // With the prefix gone there is no detail left, so the general sentence replaces "Could not
    // scan printers: " with nothing after it.
    QCOMPARE(desktopScanFailureText("Exception: "), QStringLiteral("Could not scan printers on this device"));
  }
};

TAVORO_TEST_MAIN(TstReceiptPreviewRules)
#include "tst_receipt_preview_rules.moc"
