// The line tile list keeps its rows' heights per width: whatever widths it went through and in
// whatever order, each row's height and the list's own height equal a fresh measure, also after
// the tiles were replaced.
#include "test_registry.h"
#include "widgets/shared/detail/line_tile_list.h"

#include <QtTest>

using namespace tavoro;

namespace {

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
      if (word != QStringLiteral("delivery and set-up ")) view.setTiles(heightTiles(25, word));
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
};

TAVORO_TEST_MAIN(TstLineTileHeights)
#include "tst_line_tile_heights.moc"
