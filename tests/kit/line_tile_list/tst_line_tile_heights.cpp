// The line tile list keeps its rows' heights per width: whatever widths it went through and in
// whatever order, each row's height and the list's own height equal a fresh measure, also after
// the tiles were replaced. A text is one line exactly while its own width fits.
#include "test_registry.h"
#include "widgets/shared/detail/line_tile_list.h"
#include "widgets/shared/kit_metrics.h"

#include <QtTest>

using namespace tavoro;

namespace {

// Heights vary by row: the word repeats 1 to 5 times and maxLines runs from 1 to 3, so the pairing
// recurs after 15 rows. Row 7, for example, gets the word three times and two lines at most.
QList<LineTile> heightTiles(int count, const QString& word) {
  QList<LineTile> tiles;
  for (int i = 0; i < count; ++i) {
    LineTile tile;
    tile.id = QStringLiteral("tile_%1").arg(i);
    LineTileText description;
    description.text = QStringLiteral("%1 %2").arg(word.repeated(1 + i % 5)).arg(i);
    description.maxLines = 1 + i % 3;
    LineTileText detail;
    detail.text = QStringLiteral("%1 × ₱ 12.50").arg(i + 1);
    detail.pixelSize = 12;
    tile.texts = {description, detail};
    LineTileText amount;
    amount.text = QStringLiteral("₱ %1.00").arg(100 + i * 37);
    tile.trailing = amount;
    tiles << tile;
  }
  return tiles;
}

// Goes straight to the delegate's static rowHeight with the model's own tile and style, so the
// result owes nothing to what the model has kept. It needs a view whose model is a LineTileModel.
int freshHeight(const LineTileListView& view, int row) {
  const LineTileModel* model = qobject_cast<const LineTileModel*>(view.model());
  return LineTileDelegate::rowHeight(model->tiles()[row], model->style(), row, model->rowCount(),
                                     view.viewport()->width(), view.font());
}

}  // namespace

class TstLineTileHeights : public QObject {
  Q_OBJECT
 private slots:
  void keptHeightsEqualAFreshMeasure() {
    QWidget window;
    window.resize(900, 4000);
    LineTileListView view(LineTileStyle{}, &window);
    view.setTiles(heightTiles(40, QStringLiteral("delivery and set-up ")));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto* model = qobject_cast<const LineTileModel*>(view.model());
    for (const QString& word : {QStringLiteral("delivery and set-up "), QStringLiteral("w ")}) {
      // The first word's tiles are already in the view, so this replaces tiles in the second round
      // alone, after every width has been visited. A height kept from the 40 old rows would then
      // differ from the fresh one.
      if (word != QStringLiteral("delivery and set-up ")) view.setTiles(heightTiles(25, word));
      // 120, 200 and 333 come back after other widths, which exercises heights kept from earlier,
      // and 90 to 96 are one pixel apart, so a height kept for a near width would show.
      for (int width : {120, 200, 333, 480, 200, 120, 90, 700, 333, 150, 260, 91, 92, 93, 94, 95, 96, 120}) {
        view.resize(width, view.height());
        QCoreApplication::processEvents();
        int sum = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
          const int fresh = freshHeight(view, row);
          QCOMPARE(model->rowHeight(row, view.viewport()->width(), view.font()), fresh);
          sum += fresh;
        }
        QCOMPARE(view.height(), sum);
      }
    }
  }

  void aTextIsOneLineWhileItFits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QString>("shown");  // at its own width
    QTest::newRow("wrapped over two") << QStringLiteral("Delivery and set-up of the shelves") << 2
                                      << QStringLiteral("Delivery and set-up of the shelves");
    QTest::newRow("one line, elided") << QStringLiteral("Delivery and set-up of the shelves") << 1
                                      << QStringLiteral("Delivery and set-up of the shelves");
    // Here the painted text differs from the given one even at full width, because the outer
    // spaces are dropped.
    QTest::newRow("no limit, spaces trimmed") << QStringLiteral("  Cleaning and polishing  ") << 0
                                              << QStringLiteral("Cleaning and polishing");
  }

  void aTextIsOneLineWhileItFits() {
    QFETCH(QString, text);
    QFETCH(int, maxLines);
    QFETCH(QString, shown);
    LineTile tile;
    LineTileText line;
    line.text = text;
    line.maxLines = maxLines;
    tile.texts = {line};
    const LineTileStyle style;
    QFont font;
    font.setPixelSize(line.pixelSize);
    // Measured with the untrimmed text at the line's own pixel size, plus the padding on both
    // sides: the exact width at which nothing may wrap or be elided yet.
    const int fits = kit::textWidth(font, text) + style.padding.left() + style.padding.right();
    QCOMPARE(LineTileDelegate::paintedTexts(tile, style, fits, QFont()), QStringList{shown});
    // Measured without the outer spaces. Otherwise their width could absorb the 6 pixels taken off
    // next, and the third case would still fit on one line.
    const int words = kit::textWidth(font, text.trimmed()) + style.padding.left() + style.padding.right();
    const QString narrower = LineTileDelegate::paintedTexts(tile, style, words - 6, QFont()).first();
    QVERIFY2(narrower != shown, qPrintable(narrower));
    // With a single line allowed, the cut shows as an ellipsis (U+2026); otherwise the wrap shows
    // as a newline in the painted text.
    if (maxLines == 1) QVERIFY(narrower.endsWith(QChar(0x2026)));
    else QVERIFY(narrower.contains(u'\n'));
  }
};

TAVORO_TEST_MAIN(TstLineTileHeights)
#include "tst_line_tile_heights.moc"
