// The stock alert panels' rules as tables: the kinds' titles and empty messages, the summary's
// count and "showing N", a row's quantity, colour, reorder and SKU lines, and when paging ends.
#include "screens/admin/dashboard/dashboard_rules.h"
#include "shared/helpers/color_contrast.h"

#include "test_registry.h"

#include <QTest>

#include <limits>

using namespace tavoro;
using namespace tavoro::dashboard;

// Pins the text, colour and paging rules in dashboard_rules.h by calling its free functions with
// plain values, so no widget or window is built. Qt Test runs each slot ending in _data first and
// then calls the slot of the same name once per row, which reads its values back by column name
// through QFETCH. The slots share no members, so they can run in any order. Rows carry a bool for
// the kind of alert, which the test turns into a StockAlert.
class TstDashboardStockRules : public QObject {
  Q_OBJECT

 private slots:
  void kinds() {
    QCOMPARE(stockAlertTitle(StockAlert::lowStock), QStringLiteral("Low Stock Items"));
    QCOMPARE(stockAlertTitle(StockAlert::outOfStock), QStringLiteral("Out of Stocks"));
    QCOMPARE(stockAlertEmptyMessage(StockAlert::lowStock), QStringLiteral("Nothing is running low."));
    QCOMPARE(stockAlertEmptyMessage(StockAlert::outOfStock), QStringLiteral("Nothing is out of stock."));
  }

  // The quantity's amber and red by theme, each reading at 4.5:1 on the panel's surface (and on
  // the page around it).
  void quantityColours_data() {
    QTest::addColumn<bool>("low");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("color");
    QTest::newRow("low, light: dark amber") << true << false << QColor(0xB4, 0x53, 0x09);
    QTest::newRow("low, dark: amber") << true << true << QColor(0xFF, 0xA0, 0x00);
    QTest::newRow("out, light: dark red") << false << false << QColor(0xC6, 0x28, 0x28);
    QTest::newRow("out, dark: light red") << false << true << QColor(0xEF, 0x53, 0x50);
  }
  void quantityColours() {
    QFETCH(bool, low);
    QFETCH(bool, dark);
    QFETCH(QColor, color);
    // The exact colour and its contrast are both checked, so a new shade has to change the table
    // and still read on both surfaces of its theme.
    const QColor shown = stockQuantityColor(low ? StockAlert::lowStock : StockAlert::outOfStock, dark);
    QCOMPARE(shown, color);
    for (QRgb surface : dark ? QList<QRgb>{0xFF1E1E1E, 0xFF121212} : QList<QRgb>{0xFFFFFFFF, 0xFFF4F7F6}) {
      const double ratio = ColorContrast::ratio(shown, QColor::fromRgb(surface));
      QVERIFY2(ratio >= ColorContrast::textMinimum,
               qPrintable(QStringLiteral("%1 on %2: %3").arg(shown.name(), QColor::fromRgb(surface).name()).arg(ratio)));
    }
  }

  void countLabel_data() {
    QTest::addColumn<bool>("low");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");
    // Counts are wrapped in qint64 because a streamed value must have its column's exact type, and
    // a bare 1 would be an int. The plain literals are fine, as Qt Test turns them into QString.
    QTest::newRow("one low") << true << qint64(1) << "1 item running low";
    QTest::newRow("twelve low") << true << qint64(12) << "12 items running low";
    // Only a count of exactly 1 takes the singular, so zero reads "0 items".
    QTest::newRow("none low") << true << qint64(0) << "0 items running low";
    QTest::newRow("one out") << false << qint64(1) << "1 item unavailable";
    QTest::newRow("many out") << false << qint64(250) << "250 items unavailable";
  }
  void countLabel() {
    QFETCH(bool, low);
    QFETCH(qint64, count);
    QFETCH(QString, text);
    QCOMPARE(stockAlertCountLabel(low ? StockAlert::lowStock : StockAlert::outOfStock, count), text);
  }

  // The text exists only while loaded is below total: 100 of 250 gives "showing 100", while 250 of
  // 250 and 100 of 50 give none.
  void showingText_data() {
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("loaded");
    QTest::addColumn<QString>("text");  // empty: none
    QTest::newRow("first of three pages") << qint64(250) << qint64(100) << "showing 100";
    QTest::newRow("two pages") << qint64(250) << qint64(200) << "showing 200";
    QTest::newRow("all there") << qint64(250) << qint64(250) << "";
    QTest::newRow("more than counted") << qint64(50) << qint64(100) << "";
    QTest::newRow("one of one") << qint64(1) << qint64(1) << "";
  }
  void showingText() {
    QFETCH(qint64, total);
    QFETCH(qint64, loaded);
    QFETCH(QString, text);
    QCOMPARE(stockAlertShowingText(total, loaded).value_or(QString()), text);
    // value_or alone can't tell a missing text from a present but empty one, so presence is
    // checked separately.
    QCOMPARE(stockAlertShowingText(total, loaded).has_value(), !text.isEmpty());
  }

  void rowTexts_data() {
    QTest::addColumn<bool>("low");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("reorderPoint");
    QTest::addColumn<QString>("quantityText");
    QTest::addColumn<QString>("reorderText");  // empty: no line
    QTest::newRow("three of ten") << true << 3.0 << 10.0 << "3 left" << "Reorder at 10";
    QTest::newRow("no reorder point") << true << 3.0 << 0.0 << "3 left" << "";
    QTest::newRow("negative reorder point") << true << 2.0 << -4.0 << "2 left" << "";
    // 2.5 tells the rounding modes apart: half-to-even would give 2, while 7.5 becomes 8 either
    // way.
    QTest::newRow("halves round away from zero") << true << 2.5 << 7.5 << "3 left" << "Reorder at 8";
    // The reorder line depends on the unrounded point: 0.4 is above zero, so the line stays even
    // though it prints 0.
    QTest::newRow("fraction below half") << true << 0.4 << 0.4 << "0 left" << "Reorder at 0";
    // NaN has to be caught before any conversion to an integer, which C++ leaves undefined; it
    // reads as 0.
    QTest::newRow("not a number") << true << std::numeric_limits<double>::quiet_NaN() << 1.0 << "0 left"
                                  << "Reorder at 1";
    QTest::newRow("out of stock") << false << 0.0 << 5.0 << "None left" << "Reorder at 5";
    // The out-of-stock kind ignores the quantity, so 4 still reads "None left".
    QTest::newRow("out of stock whatever is counted") << false << 4.0 << 0.0 << "None left" << "";
  }
  void rowTexts() {
    QFETCH(bool, low);
    QFETCH(double, quantity);
    QFETCH(double, reorderPoint);
    QFETCH(QString, quantityText);
    QFETCH(QString, reorderText);
    QCOMPARE(stockQuantityText(low ? StockAlert::lowStock : StockAlert::outOfStock, quantity), quantityText);
    QCOMPARE(stockReorderText(reorderPoint).value_or(QString()), reorderText);
    QCOMPARE(stockReorderText(reorderPoint).has_value(), !reorderText.isEmpty());
  }

  // A missing SKU and one of spaces alone both give no line; otherwise the outer spaces are
  // trimmed.
  void skuText() {
    QVERIFY(!stockSkuText(std::nullopt));
    QVERIFY(!stockSkuText(QStringLiteral("   ")));
    QCOMPARE(stockSkuText(QStringLiteral(" OIL-1 ")), std::optional<QString>(QStringLiteral("OIL-1")));
  }

  // The result is the page itself when paging ends and page + 1 when more should be asked for.
  // Paging ends once before + received reaches total, or when nothing was received.
  void lastPage_data() {
    QTest::addColumn<qint64>("page");
    QTest::addColumn<qint64>("before");
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("lastPage");
    QTest::newRow("first of 250") << qint64(1) << qint64(0) << qint64(100) << qint64(250) << qint64(2);
    QTest::newRow("second of 250") << qint64(2) << qint64(100) << qint64(100) << qint64(250) << qint64(3);
    QTest::newRow("the last 50") << qint64(3) << qint64(200) << qint64(50) << qint64(250) << qint64(3);
    QTest::newRow("exactly all") << qint64(1) << qint64(0) << qint64(100) << qint64(100) << qint64(1);
    // 100 + 60 = 160 is still below 250, so a page that isn't full doesn't end the list.
    QTest::newRow("short page goes on") << qint64(2) << qint64(100) << qint64(60) << qint64(250) << qint64(3);
    // 100 of 250 are loaded, yet an empty page ends the list; otherwise a total that is too high
    // would keep asking for pages.
    QTest::newRow("empty page ends") << qint64(2) << qint64(100) << qint64(0) << qint64(250) << qint64(2);
    QTest::newRow("empty first page") << qint64(1) << qint64(0) << qint64(0) << qint64(40) << qint64(1);
    QTest::newRow("more than counted") << qint64(1) << qint64(0) << qint64(100) << qint64(30) << qint64(1);
  }
  void lastPage() {
    QFETCH(qint64, page);
    QFETCH(qint64, before);
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(qint64, lastPage);
    // All four arguments are qint64, so swapping two of them would still compile.
    QCOMPARE(stockAlertLastPage(page, before, received, total), lastPage);
  }
};

TAVORO_TEST_MAIN(TstDashboardStockRules)
#include "tst_dashboard_stock_rules.moc"
