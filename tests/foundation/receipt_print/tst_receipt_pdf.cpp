// The PDF receipt read back with QtPdf: page sizes, embedded fonts, its texts, long receipts,
// and what the order and the settings put on it.
#include <QTest>

#include "receipt_print_fixtures.h"
#include "shared/receipt/receipt_pdf_builder.h"
#include "shared/receipt/receipt_print_service.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

// Two levels are tested. Some tests stop at the content that _orderPdfContent derives from order,
// settings and store; the others run that content through buildReceiptPdf and read the bytes back
// with readPdf. A wrong text can so be traced either to the choice of content or to the layout.
class TstReceiptPdf : public QObject {
  Q_OBJECT

  static QByteArray pdfOf(const Order& order, const ReceiptPrintSettings& settings) {
    // The null QImage means no logo, and the two nullopt fields leave their store details unset.
    // The texts given here are the ones the thermal test looks for.
    return buildReceiptPdf(ReceiptPrintService::_orderPdfContent(
        order, settings, ReceiptStoreInfo{std::nullopt, QStringLiteral("Juan's Store"),
                                          QStringLiteral("1 Rizal St"), QStringLiteral("0917"), std::nullopt},
        QImage(), QDateTime::currentDateTimeUtc()));
  }

 private slots:
  void thermalReceiptIsOnePaperPageWithEmbeddedFonts() {
    const QByteArray pdf = pdfOf(receiptOrder(), receiptSettings(Json{{"paper_size", "80mm"}}));
    const ReadPdf read = readPdf(pdf);
    QCOMPARE(read.pages, 1);
    // 80 mm is 80 / 25.4 × 72 = 226.77 pt. Comparing rounded hundredths of a point keeps float
    // noise out of the check.
    QCOMPARE(qRound(read.sizes[0].width() * 100), 22677);
    // 841.89 pt is 297 mm, the height of an A4 sheet; a short thermal receipt keeps this height
    // and does not shrink to its content.
    QCOMPARE(qRound(read.sizes[0].height() * 100), 84189);
    QVERIFY2(read.text.contains(QStringLiteral("PHP 1,234.50")), qPrintable(read.text));
    for (const char* text : {"Juan's Store", "1 Rizal St", "Order", "ORD-1", "Customer", "Walk-in",
                             "TOTAL", "Paid via", "Cash", "Amount paid", "PHP 1,500.00", "Change",
                             "Thank you for your purchase!"})
      QVERIFY2(read.text.contains(QString::fromUtf8(text)), text);
    // Both faces travel inside the file.
    QCOMPARE(pdf.count("/FontFile2"), 2);
    // This and the count above search the raw bytes, not the extracted text, so they depend on the
    // font objects being written uncompressed. A writer that packed them into compressed streams
    // would fail here with the fonts still embedded.
    QVERIFY(pdf.contains("DejaVuSans-Bold"));
  }

  // Widths are millimetres turned into points: 57 mm gives 161.57, 80 mm gives 226.77 and 210 mm
  // gives 595.28.
  void paperSizesGivePageSizes_data() {
    QTest::addColumn<QString>("paper");
    QTest::addColumn<double>("width");
    QTest::newRow("58mm is 57 mm wide") << "58mm" << 161.57;
    QTest::newRow("80mm") << "80mm" << 226.77;
    QTest::newRow("A4") << "A4" << 595.28;
  }
  // The width is checked twice, in the format worked out from the paper setting and on the page of
  // the finished PDF, so the two can't drift apart.
  void paperSizesGivePageSizes() {
    QFETCH(QString, paper);
    QFETCH(double, width);
    const ReceiptPrintSettings settings = receiptSettings(Json{{"paper_size", paper.toStdString()}});
    const PdfPageFormat format = ReceiptPrintService::_pdfPageFormat(settings.paper());
    QCOMPARE(qRound(format.widthPt * 100), qRound(width * 100));
    QCOMPARE(qRound(format.heightPt * 100), 84189);
    const ReadPdf read = readPdf(pdfOf(receiptOrder(3), settings));
    QCOMPARE(qRound(read.sizes[0].width() * 100), qRound(width * 100));
  }

  // Nothing is clipped: a long thermal receipt grows its one page, a long A4 one flows on.
  void longReceiptsKeepEveryLine() {
    const Order order = receiptOrder(150);
    const ReadPdf thermal = readPdf(pdfOf(order, receiptSettings(Json{{"paper_size", "80mm"}})));
    QCOMPARE(thermal.pages, 1);
    // The limit lies just above the standard 841.89 pt, so a page that did not grow fails.
    QVERIFY(thermal.sizes[0].height() > 841.9);
    QVERIFY(thermal.text.contains(QStringLiteral("Product 150")));
    QVERIFY(thermal.text.contains(QStringLiteral("Thank you for your purchase!")));

    const ReadPdf sheet = readPdf(pdfOf(order, receiptSettings(Json{{"paper_size", "A4"}})));
    QVERIFY(sheet.pages >= 3);
    // A sheet gains pages, not height: each one must still be 297 mm high.
    for (const QSizeF& size : sheet.sizes) QCOMPARE(qRound(size.height() * 100), 84189);
    // A line near the start, one in the middle and the last one, so that lines lost at a page
    // break or at the end have a chance to show.
    for (int i : {2, 75, 150})
      QVERIFY2(sheet.text.contains(QStringLiteral("Product %1").arg(i)), qPrintable(QString::number(i)));
    QVERIFY(sheet.text.contains(QStringLiteral("Thank you for your purchase!")));
  }

  void contentFollowsOrderAndSettings() {
    // The values are awkward on purpose of the checks below: a padded username, blank customer and
    // payment names, a zero discount, no reference, and an item without a total.
    Json orderJson{{"id", 9},
                   {"created_at", "2026-03-01T02:00:00Z"},
                   {"cashier", Json{{"id", 1}, {"username", " ana "}}},
                   {"customer", Json{{"id", 2}, {"name", "  "}}},
                   {"sub_total", 100},
                   {"discount", 0},
                   {"tax", 12},
                   {"total", 100},
                   {"payment_method", "  "},
                   {"items", Json::array({Json{{"id", 1},
                                               {"product_name", "Shirt"},
                                               {"variant", "Red"},
                                               {"quantity", 3},
                                               {"price", 2.5}}})}};
    const Order order = Order::fromJson(orderJson);
    const ReceiptStoreInfo store{std::nullopt, QStringLiteral("S"), QString(), QString(), std::nullopt};
    const QDateTime now = QDateTime::currentDateTimeUtc();

    // An empty settings object puts the defaults to the test: number, date, customer and cashier
    // are shown, the tax is not.
    ReceiptPdfContent c = ReceiptPrintService::_orderPdfContent(
        order, receiptSettings(Json::object()), store, QImage(), now);
    QCOMPARE(c.reference, QStringLiteral("9"));                    // no reference: the id
    QCOMPARE(c.date, QStringLiteral("Mar 1, 2026 · 10:00 AM"));  // company time UTC+8
    QCOMPARE(c.cashier, QStringLiteral("ana"));                    // no full name: the username
    // A name of two spaces counts as no name.
    QCOMPARE(c.customer, QStringLiteral("Walk-in"));
    QVERIFY(!c.storeAddress && !c.storePhone);                     // empty texts are left out
    QCOMPARE(c.lines.size(), size_t(1));
    QCOMPARE(c.lines[0].title, QStringLiteral("Shirt (Red)"));
    QCOMPARE(c.lines[0].total, 7.5);                               // no total: quantity × price
    // Each is absent for its own reason: the discount is zero, the tax breakdown is off by
    // default, the payment method is blank, and the order carries no change amount.
    QVERIFY(!c.discount && !c.tax && !c.paymentMethod && !c.change);
    QCOMPARE(c.footer, QStringLiteral("Thank you for your purchase!"));

    // Order and store are the same as before, so each difference in the content comes from the
    // switches.
    c = ReceiptPrintService::_orderPdfContent(
        order,
        receiptSettings(Json{{"show_tax_breakdown", true}, {"show_order_number", false},
                             {"show_datetime", false}, {"show_customer_info", false},
                             {"show_cashier_name", false}, {"footer_text", R"([{"insert":"Bye\n"}])"}}),
        store, QImage(), now);
    QCOMPARE(c.tax, 12.0);
    QVERIFY(!c.reference && !c.date && !c.customer && !c.cashier);
    // The setting holds rich text as a JSON list of inserts; the receipt gets the plain text
    // without its closing line break.
    QCOMPARE(c.footer, QStringLiteral("Bye"));
  }

  // On A4 with the logo switched on the texts sit left beside it, even when no logo loaded;
  // both layouts print the store's texts.
  void sheetStoreBlockWithAndWithoutLogo() {
    QImage logo(64, 32, QImage::Format_RGB32);
    logo.fill(Qt::red);
    for (bool showLogo : {true, false}) {
      // The same logo image goes in on both turns; show_logo alone decides whether the content
      // keeps it.
      ReceiptPdfContent c = ReceiptPrintService::_orderPdfContent(
          receiptOrder(), receiptSettings(Json{{"paper_size", "A4"}, {"show_logo", showLogo}}),
          ReceiptStoreInfo{std::nullopt, QStringLiteral("Juan's Store"), QString(), QString(), std::nullopt},
          logo, QDateTime::currentDateTimeUtc());
      QCOMPARE(c.logo.isNull(), !showLogo);
      const QByteArray pdf = buildReceiptPdf(c);
      QVERIFY2(readPdf(pdf).text.contains(QStringLiteral("Juan's Store")), qPrintable(readPdf(pdf).text));
      // An image object must be in the file exactly when the logo is on. This too is a search of
      // the raw bytes.
      QCOMPARE(pdf.contains("/Subtype /Image"), showLogo);
    }
  }

  // Amounts are rounded to two decimals, 1234567.891 to 1,234,567.89, and a missing amount prints
  // as zero instead of an empty text.
  void moneyText_data() {
    QTest::addColumn<std::optional<double>>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("thousands") << std::optional<double>(1234.5) << "PHP 1,234.50";
    QTest::newRow("millions") << std::optional<double>(1234567.891) << "PHP 1,234,567.89";
    QTest::newRow("missing") << std::optional<double>() << "PHP 0.00";
  }
  void moneyText() {
    QFETCH(std::optional<double>, amount);
    QFETCH(QString, text);
    QCOMPARE(receiptPdfMoney(amount), text);
  }
};

// The .moc include after this line has to stay: a Q_OBJECT class defined in a .cpp file gets its
// meta-object code, and with it its test slots, from there.
TAVORO_TEST_MAIN(TstReceiptPdf)
#include "tst_receipt_pdf.moc"
