// The on-screen order invoice: its values (unit-price rule, fallbacks, optional rows) and the
// widget built offscreen.
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QtTest>

#include "documents_test_env.h"
#include "screens/admin/orders/widgets/order_invoice_document.h"
#include "shared/receipt/document_values.h"
#include "test_registry.h"
#include "widgets/shared/documents/document_page_parts.h"

using namespace tavoro;
using namespace tavoro::documents_test;

// Checks the order invoice at three levels: the values computed from an order, the document widget
// built from them, and the items table by itself. The value tests parse JSON and compare texts and
// numbers without a window; the widget test finds its parts by object name. The table test works
// out row heights independently and compares them with the table's at many widths, then compares
// two ways of painting it. Its fonts, paddings and column widths repeat those of the table, so a
// change to the table's layout has to be made here too.
class TestOrderInvoiceDocument : public QObject {
  Q_OBJECT

 private slots:
  void unitPriceAndAmountOfALine_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<double>("unitPrice");
    QTest::addColumn<double>("amount");
    QTest::addColumn<qint64>("qtyShown");
    // The three figures disagree on purpose: 70 over 2 would give 35 and 40 times 2 would give 80,
    // yet the given price and total are both kept.
    QTest::newRow("price wins") << QByteArray(R"({"price":40,"quantity":2,"total":70})") << 40.0 << 70.0 << qint64(2);
    // A price of zero counts as not given, so it is derived: 50 over 2 is 25.
    QTest::newRow("zero price: total over quantity") << QByteArray(R"({"price":0,"quantity":2,"total":50})") << 25.0 << 50.0 << qint64(2);
    // With a quantity of zero there is nothing to divide by, so the price stays 0, while the
    // amount still takes the given total.
    QTest::newRow("zero quantity: own price") << QByteArray(R"({"price":0,"quantity":0,"total":50})") << 0.0 << 50.0 << qint64(0);
    // Only zero sets off the derivation; a negative price is used as it is, and without a total
    // the amount is -5 times 1.
    QTest::newRow("negative price kept") << QByteArray(R"({"price":-5,"quantity":1})") << -5.0 << -5.0 << qint64(1);
    // A missing quantity is read as 1, unlike the explicit 0 above, which is shown as 0.
    QTest::newRow("no quantity: one, price x 1") << QByteArray(R"({"price":12.5})") << 12.5 << 12.5 << qint64(1);
    QTest::newRow("nothing") << QByteArray(R"({})") << 0.0 << 0.0 << qint64(1);
  }

  void unitPriceAndAmountOfALine() {
    QFETCH(QByteArray, json);
    QFETCH(double, unitPrice);
    QFETCH(double, amount);
    QFETCH(qint64, qtyShown);
    const InvoiceLineValues line = invoiceLineValues(OrderItem::fromJson(Json::parse(json.constData())));
    QCOMPARE(line.unitPrice, unitPrice);
    QCOMPARE(line.amount, amount);
    QCOMPARE(line.quantityShown, qtyShown);
  }

  void invoiceFallbacksAndOptionalRows() {
    // Only a last name is given, with spaces around it, so the cashier's name must come out
    // without a gap where the first name would be.
    const InvoiceValues bare = invoiceValues(orderFrom(R"({"id":1,"amount":80,"cashier":{"last_name":" Cruz "}})"));
    QCOMPARE(bare.customerName, QStringLiteral("Walk-in"));
    QCOMPARE(bare.cashierName, QStringLiteral("Cruz"));
    QVERIFY(bare.metaLines.empty());
    QVERIFY(bare.reference.isEmpty());
    // Discount and Change are left out when the order has none, while the other rows stay even for
    // an order without items.
    QCOMPARE(totalsLabels(bare.totals), (QStringList{"Items", "Total Quantity", "Subtotal", "Total", "Amount Paid"}));
    QCOMPARE(totalValue(bare.totals, "Items"), QStringLiteral("0"));
    // There is no sub_total in this order, so the subtotal falls back to amount. Only the ending
    // is compared, which leaves the currency sign open.
    QVERIFY(totalValue(bare.totals, "Subtotal").endsWith(QStringLiteral("80.00")));

    // The amount of 5 is a decoy: sub_total is present and must win. The rest adds up: 1200 less
    // 20 is 1180, and 1200 paid leaves 20 in change.
    const InvoiceValues full = invoiceValues(orderFrom(R"({"id":2,"reference":" SO-7 ","sub_total":1200,"amount":5,
        "discount":20,"total":1180,"payment_received":1200,"change_amount":20,"payment_method":"cash",
        "payment_reference":"  ","created_at":"2024-03-01T00:05:00Z","customer":{"id":3,"name":"Ana"},
        "cashier":{"first_name":"","last_name":"","username":"ana.c"},
        "items":[{"quantity":2,"price":500,"sku":"A1","serial_number":"SN9","is_returned":true},{"price":200}]})"));
    QCOMPARE(full.reference, QStringLiteral("SO-7"));
    // Both name parts are present but empty, which has to count as no name before the user name is
    // taken.
    QCOMPARE(full.cashierName, QStringLiteral("ana.c"));
    QCOMPARE(full.metaLines.size(), std::size_t(2));  // no blank "Payment Ref"
    QCOMPARE(full.metaLines[0].label, QStringLiteral("Date"));
    QCOMPARE(totalsLabels(full.totals),
             (QStringList{"Items", "Total Quantity", "Subtotal", "Discount", "Total", "Amount Paid", "Change"}));
    QCOMPARE(totalValue(full.totals, "Items"), QStringLiteral("2"));
    // The total differs from the line's own display, where a missing quantity is shown as 1: here
    // 2 and nothing make 2.
    QCOMPARE(totalValue(full.totals, "Total Quantity"), QStringLiteral("2"));  // the line without quantity adds 0
    QVERIFY(totalValue(full.totals, "Subtotal").contains(QStringLiteral("1,200.00")));
    QVERIFY(totalValue(full.totals, "Discount").startsWith(u'-'));
    QVERIFY(full.lines[0].returned);
    // The SKU and the serial number share one detail line, and the second item, which has neither,
    // gets an empty one.
    QCOMPARE(full.lines[0].detail, QStringLiteral("A1 \u00B7 Serial SN9"));
    QVERIFY(full.lines[1].detail.isEmpty());
  }

  void invoiceWidgetShowsReturnedLinesAndTheEmptyText() {
    OrderInvoiceDocument doc(orderFrom(R"({"id":2,"total":50,"customer":{"name":"Ana"},
        "items":[{"name":"Soap","quantity":1,"price":50,"is_returned":true},{"name":"Rice","quantity":2,"price":10}]})"),
                             QStringLiteral("Order Receipt"), new QLabel(QStringLiteral("Paid")));
    doc.resize(900, 700);
    doc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doc));
    auto* table = doc.findChild<DocumentItemsTable*>(QStringLiteral("document_items"));
    QVERIFY(table);
    QCOMPARE(table->rows().size(), std::size_t(2));
    QVERIFY(table->rows()[0].returned);
    QVERIFY(!table->rows()[1].returned);
    // QRect::bottom() is the last pixel inside the rectangle, so rows that touch pass this check
    // and rows that overlap by more than that pixel fail.
    QVERIFY(table->rowRect(1).top() >= table->rowRect(0).bottom());
    QVERIFY(!doc.grab().isNull());
    QVERIFY(!doc.findChild<QWidget*>(QStringLiteral("document_party_cashier")));
    QCOMPARE(doc.findChild<QLabel*>(QStringLiteral("document_title"))->text(), QStringLiteral("Order Receipt"));

    // This document is never shown. Its parts are looked up by existence and not by visibility, so
    // building it is enough.
    OrderInvoiceDocument empty(orderFrom(R"({"id":3})"), QStringLiteral("Sales Receipt"));
    empty.resize(900, 500);
    QVERIFY(empty.findChild<DocumentItemsTable*>(QStringLiteral("document_items"))->rows().empty());
    QVERIFY(empty.findChild<QWidget*>(QStringLiteral("document_total_amount_paid")));
    QVERIFY(!empty.findChild<QWidget*>(QStringLiteral("document_total_discount")));
  }

  // The items table measures its rows once per width and re-lays out only the texts that may wrap
  // there, and paints only the exposed rows: at every width, in any order, each row is as tall as
  // its texts laid out at that width, and a paint in bands draws what one whole paint draws.
  void itemsTableRowsFollowTheWidthAndPaintInBands() {
    const QString wraps = QStringLiteral("Arabica Coffee Beans Dark Roast Whole Bean Value Pack");
    const QString longName = wraps + QStringLiteral(" ") + wraps + QStringLiteral(" ") + wraps;
    std::vector<DocumentItemsTable::Row> rows;
    // The last two arguments are easy to mix up: first whether the name is cut to two lines, then
    // whether the line is returned.
    const auto addRow = [&rows](QString name, QString detail, QString notes, bool elided, bool returned) {
      DocumentItemsTable::Row row;
      row.name = std::move(name);
      row.detail = std::move(detail);
      row.notes = std::move(notes);
      row.nameElided = elided;
      row.returned = returned;
      row.cells = {QStringLiteral("2"), QStringLiteral("pc"), QStringLiteral("10.00"), QStringLiteral("20.00")};
      rows.push_back(row);
    };
    // The five rows cover different cases: a name that never wraps, a wrapping name with a detail
    // line, a very long name cut to two lines, the same name uncut, and a short name whose notes
    // wrap instead.
    addRow(QStringLiteral("Soap"), QString(), QString(), true, false);
    addRow(wraps, QStringLiteral("SKU-1"), QString(), true, true);
    addRow(longName, QString(), QString(), true, false);
    addRow(longName, QStringLiteral("SKU-2"), QString(), false, false);
    addRow(QStringLiteral("Rice"), QString(), wraps + QStringLiteral(", delivered on Monday"), false, false);
    // The rows are moved into the table below, so the expected heights need their own copy.
    const std::vector<DocumentItemsTable::Row> kept = rows;
    DocumentItemsTable table({{QStringLiteral("Qty"), 60}, {QStringLiteral("Unit"), 80}, {QStringLiteral("Unit Price"), 110},
                              {QStringLiteral("Amount"), 120}},
                             std::move(rows), QStringLiteral("No items"));

    // Turns a pixel size into points for the screen in use: at 96 dots per inch, 13 pixels become
    // 9.75 points.
    const auto font = [](double px, int weight) {
      QFont f = QGuiApplication::font();
      f.setPointSizeF(px * 72.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchY());
      f.setWeight(QFont::Weight(weight));
      return f;
    };
    const QFontMetricsF name(font(13, 600));
    const QFontMetricsF small(font(11, 400));
    const QFontMetricsF figures(font(12.5, 500));
    // A row laid out from scratch at `nameWidth`.
    const auto expectedHeight = [&](const DocumentItemsTable::Row& row, double nameWidth) {
      double names = name.boundingRect(QRectF(0, 0, nameWidth, 1e6), Qt::TextWordWrap, row.name).height();
      // Only names marked as elided are capped, which is what separates the two rows holding the
      // same long name.
      if (row.nameElided) names = std::min(names, name.lineSpacing() * 2);
      double text = std::max(names, name.height());
      if (!row.detail.isEmpty()) text += small.lineSpacing();
      if (!row.notes.isEmpty())
        text += std::max(small.boundingRect(QRectF(0, 0, nameWidth, 1e6), Qt::TextWordWrap, row.notes).height(), small.height());
      // The row is never lower than its figures. The result is rounded up before the fixed 17 is
      // added: a text height of 40.2 gives 41, and so a row of 58.
      return 1 + 16 + int(std::ceil(std::max(text, figures.lineSpacing())));
    };
    QList<int> widths;
    // The sweep goes from wide to narrow and then back up in other steps, because row heights kept
    // from an earlier width could be right in one direction and stale in the other.
    for (int w = 1000; w >= 380; w -= 7) widths << w;
    for (int w = 383; w <= 1000; w += 11) widths << w;
    QSet<int> taller;
    for (int w : widths) {
      table.resize(w, table.heightForWidth(w));
      // The four columns take 60 + 80 + 110 + 120 = 370 pixels and the name gets the rest, but at
      // least 40: a width of 1000 leaves 630, and 384 leaves 14, which is raised to 40.
      const int nameWidth = std::max(40, w - 370);
      // Starts at the top of the first row, so whatever stands above the rows is included when the
      // sum is compared with the full height.
      int sum = table.rowRect(0).top();
      for (int i = 0; i < int(kept.size()); ++i) {
        QCOMPARE(table.rowRect(i).top(), sum);
        QCOMPARE(table.rowRect(i).height(), expectedHeight(kept[std::size_t(i)], nameWidth));
        // At a width of a million pixels nothing wraps, so a row taller than that has wrapped at
        // the present width.
        if (table.rowRect(i).height() > expectedHeight(kept[std::size_t(i)], 1e6)) taller << i;
        sum += table.rowRect(i).height();
      }
      QCOMPARE(table.heightForWidth(w), sum);
    }
    // The sweep crossed the widths where the names wrap.
    QCOMPARE(taller, (QSet<int>{1, 2, 3, 4}));

    // These widths leave 50 and 390 pixels for the name, one very tight and one roomy.
    for (int w : {420, 760}) {
      table.resize(w, table.heightForWidth(w));
      QImage whole(table.size(), QImage::Format_ARGB32_Premultiplied);
      // A new QImage holds undefined pixels, so both images are filled alike; otherwise spots the
      // table leaves unpainted could differ.
      whole.fill(Qt::white);
      table.render(&whole);
      QImage banded(table.size(), QImage::Format_ARGB32_Premultiplied);
      banded.fill(Qt::white);
      // Bands of 13 pixels are lower than a row, which is at least 17 plus its text, so the rows
      // are cut at many different places.
      for (int top = 0; top < table.height(); top += 13) {
        const QRegion band(QRect(0, top, table.width(), 13));
        // Rendering puts the region's top left corner at the given offset, so the offset repeats
        // the band's top to land it where it belongs in the whole picture.
        table.render(&banded, QPoint(0, top), band);
      }
      QCOMPARE(banded, whole);
    }
  }
};

TAVORO_TEST_MAIN(TestOrderInvoiceDocument)
#include "tst_order_invoice_document.moc"
