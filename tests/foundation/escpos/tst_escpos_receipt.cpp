// The ESC/POS receipt stream: golden bytes for an 80 mm order and the 58 mm sample, the
// layout's rules read back from the stream, and the folding of texts to Latin-1.
#include <QFile>
#include <QTimeZone>
#include <QTest>

#include "app/helpers/app_clock.h"
#include "escpos_stream_reader.h"
#include "shared/models/json.h"
#include "shared/models/order_models.h"
#include "shared/printing/receipt_escpos_printer.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Loads a golden as raw bytes. Lines starting with '#' are dropped as notes. A note placed after
// hex digits would not be: fromHex skips only characters that are not hex digits, so its letters a
// to f would become data. A file that cannot be opened gives an empty array, which callers have to
// check before they compare.
QByteArray escPosGolden(const QString& name) {
  QFile file(QStringLiteral(TAVORO_ESCPOS_GOLDEN_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray hex;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (!line.startsWith('#')) hex += line;
  return QByteArray::fromHex(hex);
}

// One line per LF, for a readable diff when a golden breaks.
QByteArray escPosHexLines(const QByteArray& bytes) {
  QByteArray out;
  for (char c : bytes) {
    out += QByteArray(1, c).toHex(' ') + ' ';
    // Breaks after the 0a byte itself, wherever it stands, so a command parameter of that value
    // would split the dump too.
    if (c == '\n') out += '\n';
  }
  return out;
}

// The values are picked to exercise the layout: the padded reference must come out trimmed, 02:00
// UTC must print as 10:00 AM, and the item carries no total, so 2 x 617.25 = 1,234.50 has to be
// worked out. Discount and tax of 0 must leave no row. A change here needs a new order_80mm.hex.
Order escPosFixedOrder() {
  return Order::fromJson(Json::parse(R"({
    "id": 41, "reference": " ORD-1 ", "created_at": "2024-03-05T02:00:00Z",
    "cashier": {"first_name": "Ana", "last_name": "Cruz"},
    "items": [{"name": "Café “Best”", "quantity": 2, "price": 617.25}],
    "sub_total": 1234.5, "total": 1234.5, "discount": 0, "tax": 0,
    "payment_method": "Cash", "payment_received": 1500, "change_amount": 265.5
  })"));
}

// The small base for tests of a single rule: one item, and no address, cashier, customer or
// payment set. Tests add the field they care about. Line positions they index, such as the
// reference row at 2, depend on this content.
ReceiptEscPosContent escPosPlainContent() {
  ReceiptEscPosContent content;
  content.storeName = QStringLiteral("Store");
  content.reference = QStringLiteral("R-1");
  content.date = QStringLiteral("Jan 1, 2024 9:00 AM");
  content.items = {{QStringLiteral("Tea"), QStringLiteral("T-1"), 1, 10, 10}};
  content.subtotal = 10;
  content.total = 10;
  return content;
}

// Reduces each printed line to one string, its columns joined as "Label | Value". Dots, bold and
// alignment are lost here, so checks of those read the runs of EscPosLine instead.
QStringList escPosTexts(const QByteArray& stream) {
  QStringList texts;
  for (const EscPosLine& line : readEscPosLines(stream)) texts << escPosLineText(line);
  return texts;
}

}  // namespace

// Calls the static builders of the printer and opens no connection. A stream is either compared
// byte for byte or parsed back by readEscPosLines into lines of runs that carry text, dot
// position, bold and alignment. The goldens catch a byte that moves; the parsed checks say which
// rule was broken.
class TestEscPosReceipt : public QObject {
  Q_OBJECT

private slots:
  void orderOn80mmMatchesItsGolden() {
    const QByteArray bytes = ReceiptEscPosPrinter::buildOrderReceipt(
        escPosFixedOrder(), {}, QStringLiteral("Juan’s ₱ Store"), QString(), QString());
    const QByteArray golden = escPosGolden(QStringLiteral("order_80mm.hex"));
    // Dumped before the checks, because a failing QVERIFY or QCOMPARE returns from the test at
    // once and nothing after it would run.
    if (bytes != golden) qWarning().noquote() << "\n" << escPosHexLines(bytes);
    // Tells a missing or unreadable golden apart from a stream that differs.
    QVERIFY(!golden.isEmpty());
    QCOMPARE(bytes, golden);

    const QList<EscPosLine> lines = readEscPosLines(bytes);
    // The complete receipt in order, so an extra, lost or moved row fails even if the golden is
    // regenerated. A separator is 64 dashes because 576 dots hold 64 characters of 9 dots.
    QCOMPARE(escPosTexts(bytes), (QStringList{
        "Juan's PHP Store", QString(64, '-'), "Order | ORD-1", "Date | Mar 5, 2024 10:00 AM",
        "Cashier | Ana Cruz", "Customer | Walk-in", QString(64, '-'), "Caf\u00e9 \"Best\"",
        "2 x PHP 617.25 | PHP 1,234.50", QString(64, '-'), "Subtotal | PHP 1,234.50",
        "TOTAL | PHP 1,234.50", "Paid via | Cash", "Amount paid | PHP 1,500.00",
        "Change | PHP 265.50", QString(64, '-'), "Thank you for your purchase!"}));
    // Store name bold and centred; item total and TOTAL's value bold, other values not.
    QCOMPARE(lines[0][0].align, '1');
    QVERIFY(lines[0][0].bold);
    // One byte, as Latin-1 has it; UTF-8 would have sent C3 A9.
    QVERIFY(lines[7][0].text.contains('\xE9'));
    QVERIFY(!lines[8][0].bold && lines[8][1].bold);
    QVERIFY(!lines[10][1].bold && lines[11][1].bold && !lines[11][0].bold);
    // 576 dots a line: value columns start at 240 (5/12), item totals at 336 (7/12), and
    // right-aligned texts end at the edge.
    QCOMPARE(lines[2][0].dot, 0);
    // "ORD-1" has 5 characters of 9 dots and starts at 576 - 45 = 531; "PHP 1,234.50" has 12 and
    // starts at 576 - 108 = 468.
    QCOMPARE(lines[2][1].dot, 576 - 5 * 9);
    QCOMPARE(lines[8][1].dot, 576 - 12 * 9);
    // Pins the commands before the first text and after the last one apart from the golden. They
    // are written as hex because the tail ends in a zero byte, where a plain C string would stop.
    QVERIFY(bytes.startsWith(QByteArray::fromHex("1b401b4d011c2e1b330e")));
    QVERIFY(bytes.endsWith(QByteArray::fromHex("1b64011c2e1d5600")));
  }

  void sampleOn58mmMatchesItsGolden() {
    // The sample takes its date from the app clock, so without a fixed time the golden would
    // differ from run to run. The override has to stay in scope until the receipt is built.
    ClockOverride clock(QDateTime(QDate(2024, 7, 9), QTime(13, 5), Qt::UTC));
    ReceiptEscPosOptions options;
    options.escposPaper = QStringLiteral("mm58");
    options.showItemSku = true;
    options.showTaxBreakdown = true;
    // The line feed has to split the header into two printed lines, as the first six texts below
    // show.
    options.headerPlain = QStringLiteral("Open daily\nVAT Reg 123");
    const QByteArray bytes = ReceiptEscPosPrinter::buildSampleReceipt(
        options, QStringLiteral("Tavoro Café"), QStringLiteral("12 Rizal Ave, Makati"),
        QStringLiteral("0917 000 0000"), QStringLiteral("Ana Cruz"));
    const QByteArray golden = escPosGolden(QStringLiteral("sample_58mm.hex"));
    if (bytes != golden) qWarning().noquote() << "\n" << escPosHexLines(bytes);
    QVERIFY(!golden.isEmpty());
    QCOMPARE(bytes, golden);

    const QStringList texts = escPosTexts(bytes);
    QCOMPARE(texts.mid(0, 6), (QStringList{"Tavoro Caf\u00e9", "12 Rizal Ave, Makati",
                                          "0917 000 0000", "Open daily", "VAT Reg 123",
                                          QString(42, '-')}));
    QVERIFY(texts.contains("Date | Jul 9, 2024 9:05 PM"));  // company time, +08:00
    QVERIFY(texts.contains("Customer | Sample Customer"));
    QVERIFY(texts.contains("SKU-002"));
    QVERIFY(texts.contains("Tax | PHP 88.14"));
    QVERIFY(texts.contains("TOTAL | PHP 822.64"));
    // 822.64 + 177.36 = 1,000.00, so the total and the change of the sample have to agree on the
    // amount paid.
    QVERIFY(texts.contains("Change | PHP 177.36"));
    QCOMPARE(texts.mid(texts.size() - 2),
             (QStringList{"Thank you for your purchase!", "*** SAMPLE PREVIEW ***"}));
  }

  // The match is exact: "MM58" in capitals counts as unknown and gets the same 64 characters as no
  // value at all.
  void paperDecidesTheLineWidth_data() {
    QTest::addColumn<std::optional<QString>>("paper");
    QTest::addColumn<int>("width");
    QTest::newRow("mm58") << std::optional<QString>("mm58") << 42;
    QTest::newRow("mm80") << std::optional<QString>("mm80") << 64;
    QTest::newRow("other") << std::optional<QString>("MM58") << 64;
    QTest::newRow("none") << std::optional<QString>() << 64;
  }
  void paperDecidesTheLineWidth() {
    QFETCH(std::optional<QString>, paper);
    QFETCH(int, width);
    ReceiptEscPosOptions options;
    options.escposPaper = paper;
    const QStringList texts = escPosTexts(ReceiptEscPosPrinter::buildReceipt(escPosPlainContent(), options));
    // Four separators: after the store name, the order details, the items and the totals. Counting
    // the full-length string also fails when a separator has the width of the other paper.
    QCOMPARE(texts.count(QString(width, '-')), 4);
    // A key-value row's value column starts at 5/12 of the line.
    const QList<EscPosLine> lines = readEscPosLines(
        ReceiptEscPosPrinter::buildReceipt(escPosPlainContent(), options));
    const int lineDots = width * 9;
    QCOMPARE(lines[2][1].dot, lineDots - 3 * 9);  // "R-1" ends at the right edge
  }

  void switchesOffLeaveTheCoreBlocks() {
    ReceiptEscPosOptions options;
    options.showStoreName = options.showStoreAddress = options.showStorePhone = false;
    options.showCashierName = options.showOrderNumber = options.showDatetime = false;
    options.showCustomerInfo = false;
    // Address and cashier are filled in so that the switches, and not missing values, are what
    // keeps them off the paper.
    ReceiptEscPosContent content = escPosPlainContent();
    content.address = QStringLiteral("Somewhere");
    content.cashier = QStringLiteral("Ana");
    // Separators do not depend on the blocks around them: with the store and detail blocks empty,
    // two stand next to each other at the top.
    QCOMPARE(escPosTexts(ReceiptEscPosPrinter::buildReceipt(content, options)),
             (QStringList{QString(64, '-'), QString(64, '-'), "Tea", "1 x PHP 10.00 | PHP 10.00",
                          QString(64, '-'), "Subtotal | PHP 10.00", "TOTAL | PHP 10.00",
                          QString(64, '-'), "Thank you for your purchase!"}));
  }

  // Rows that appear only with a value: the order reference and cashier, discount, tax, change
  // above 0, and an amount paid that is present (also 0).
  void conditionalRows() {
    // "Gift" has neither quantity nor price and must print as zeros instead of being dropped. The
    // payment method is only spaces, which counts as absent, while the payment of 0 counts as
    // present.
    Order order = Order::fromJson(Json::parse(R"({
      "items": [{"name": "Pen", "quantity": 2, "price": 150}, {"name": "Gift"}],
      "discount": 0, "tax": 5, "payment_received": 0, "change_amount": 0,
      "payment_method": "   "})"));
    // The store detail made of spaces must add no line; the count of 15 below depends on that.
    const QStringList texts = escPosTexts(
        ReceiptEscPosPrinter::buildOrderReceipt(order, {}, "S", "  ", ""));
    QVERIFY(!texts.join('\n').contains("Order |"));
    QVERIFY(!texts.join('\n').contains("Cashier |"));
    QVERIFY(texts.contains("Customer | Walk-in"));
    QVERIFY(texts.contains("2 x PHP 150.00 | PHP 300.00"));  // no total: quantity x price
    QVERIFY(texts.contains("0 x PHP 0.00 | PHP 0.00"));
    QVERIFY(texts.contains("Amount paid | PHP 0.00"));
    // Tax is 5 in this order, yet its row is missing because the default options leave the tax
    // breakdown off.
    for (const char* absent : {"Discount |", "Tax |", "Change |", "Paid via |"})
      QVERIFY2(!texts.join('\n').contains(absent), absent);
    // Each item takes two lines, its name and its amounts: 3 + 2 x 2 + 3 + 1 + 4 = 15. The three
    // totals are Subtotal, TOTAL and Amount paid.
    QCOMPARE(texts.count(), 15);  // store, date, customer, 2 items, 3 totals, footer, 4 separators

    ReceiptEscPosOptions taxShown;
    taxShown.showTaxBreakdown = true;
    // The third decimal must be rounded away and the thousands grouped. A change of 0.5 shows that
    // anything above 0 gets a row, not only whole amounts.
    order.discount = 1234567.891;
    order.changeAmount = 0.5;
    const QStringList shown = escPosTexts(
        ReceiptEscPosPrinter::buildOrderReceipt(order, taxShown, "S", "", ""));
    QVERIFY(shown.contains("Discount | PHP 1,234,567.89"));
    QVERIFY(shown.contains("Tax | PHP 5.00"));
    QVERIFY(shown.contains("Change | PHP 0.50"));
  }

  void longValueContinuesInItsColumn() {
    ReceiptEscPosContent content = escPosPlainContent();
    content.customer = QStringLiteral("Maria Clara de los Santos-Ibarra Y Alba");  // 39 chars
    ReceiptEscPosOptions options;
    options.escposPaper = QStringLiteral("mm58");  // value column: 378 - 157 = 221 dots, 24 chars
    const QList<EscPosLine> lines = readEscPosLines(ReceiptEscPosPrinter::buildReceipt(content, options));
    // Stays -1 if no customer row is found, and the QVERIFY after the loop then stops the test
    // before -1 is used as an index.
    qsizetype at = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
      if (escPosLineText(lines[i]).startsWith("Customer |")) at = i;
    QVERIFY(at >= 0);
    // The break falls after 24 characters, here inside a word, since 221 / 9 leaves room for 24
    // whole characters. The other 15 go to the next line.
    QCOMPARE(lines[at][1].text, QByteArray("Maria Clara de los Santo"));
    QCOMPARE(lines[at][1].dot, 378 - 24 * 9);
    QCOMPARE(lines[at + 1].size(), 1);  // the label column has nothing left
    QCOMPARE(lines[at + 1][0].text, QByteArray("s-Ibarra Y Alba"));
    // The rest is right-aligned again, at 378 - 135 = 243, and does not start where the first part
    // did (162).
    QCOMPARE(lines[at + 1][0].dot, 378 - 15 * 9);
    QVERIFY(lines[at + 1][0].bold == false);
  }

  // Store names as the printer gets them: the receipt's folding, the builder's substitutions,
  // Latin-1, and "?" for what Latin-1 cannot carry.
  void textsAreFoldedToLatin1_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("peso and curly") << QStringLiteral("Juan’s ₱ Store") << QByteArray("Juan's PHP Store");
    QTest::newRow("e acute") << QStringLiteral("Café") << QByteArray("Caf\xE9");
    QTest::newRow("euro") << QStringLiteral("5 €") << QByteArray("5 ?");
    QTest::newRow("quotes") << QStringLiteral("“A” ‘B’") << QByteArray("\"A\" 'B'");
    QTest::newRow("dot, times, dashes") << QStringLiteral("a·b×c–d—e") << QByteArray("a-bxc-d-e");
    QTest::newRow("builder's own") << QStringLiteral("»x´•") << QByteArray("\"x'.");
    // The emoji is two UTF-16 units in a QString but must give one "?", not two.
    QTest::newRow("outside the BMP") << QStringLiteral("hi 😀!") << QByteArray("hi ?!");
    // The literal is split after \xD1 because a hex escape takes in every hex digit that follows,
    // and the "a" of "and" is one.
    QTest::newRow("kept Latin-1") << QStringLiteral("Ñandú ©") << QByteArray("\xD1" "and\xFA \xA9");
  }
  void textsAreFoldedToLatin1() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    ReceiptEscPosContent content = escPosPlainContent();
    content.storeName = text;
    const QList<EscPosLine> lines = readEscPosLines(ReceiptEscPosPrinter::buildReceipt(content, {}));
    // The store name is the first run of the first line. The raw bytes are compared, so a wrong
    // encoding cannot be hidden by decoding it back.
    QCOMPARE(lines.front().front().text, bytes);
  }
};

// The class with Q_OBJECT is declared in this .cpp, so the generated .moc has to be included after
// it.
TAVORO_TEST_MAIN(TestEscPosReceipt)
#include "tst_escpos_receipt.moc"
