// The kit's swipe list with the mouse and keys: a drag towards the start past a third of the width
// asks for the row's action (removal, or in spring-back mode an action that keeps the row), a
// shorter one springs back; the background a drag uncovers is the configured one, fitted to its
// inset; a tap reaches the row or the click zone it lies in; Enter, Space and Delete by mode; rows
// that are not enabled, and a list that is not interactive, do nothing.
#include "test_registry.h"
#include "shared/lists/paginated_list_model.h"
#include "widgets/mobile/lists/swipe_remove_list_view.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>

using namespace tavoro;

namespace {

constexpr int kSwipeRowHeight = 60;
const QRect kSwipeZone(300, 10, 40, 40);

// Three rows; the second may be disabled; every row may carry a "done" zone at its end.
class SwipeFixtureModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  bool secondEnabled = true;
  bool zones = false;
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole) return QStringLiteral("Row %1").arg(index.row());
    if (role == ListRoles::clickZones && zones) return QVariantMap{{QStringLiteral("done"), kSwipeZone}};
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.row() == 1 && !secondEnabled ? Qt::NoItemFlags : Qt::ItemIsEnabled;
  }
};

class SwipeFixtureDelegate : public QStyledItemDelegate {
 public:
  explicit SwipeFixtureDelegate(SwipeRemoveListView* list) : QStyledItemDelegate(list), _list(list) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), kSwipeRowHeight};
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    _list->paintSwipeBackground(painter, option, index.row());
    painter->drawText(option.rect, Qt::AlignCenter, index.data().toString());
    painter->restore();
  }

 private:
  SwipeRemoveListView* _list;
};

struct SwipeFixture {
  QWidget window;
  SwipeRemoveListView* list = new SwipeRemoveListView(&window);
  SwipeFixtureModel* model = new SwipeFixtureModel(list);
  QSignalSpy taps{list, &SwipeRemoveListView::rowTapped};
  QSignalSpy zoneTaps{list, &SwipeRemoveListView::zoneTapped};
  QSignalSpy removals{list, &SwipeRemoveListView::removeRequested};
  QSignalSpy actions{list, &SwipeRemoveListView::swipeActionRequested};

  SwipeFixture() {
    list->setModel(model);
    list->setItemDelegate(new SwipeFixtureDelegate(list));
    list->setGeometry(0, 0, 360, 3 * kSwipeRowHeight);
    window.resize(360, 3 * kSwipeRowHeight);
    window.show();
  }
  bool shown() { return QTest::qWaitForWindowActive(&window); }
  QRect rowRect(int row) const { return list->visualRect(model->index(row)); }
  // Press near the row's end and move towards the start by `distance` in ten steps; released
  // unless `hold`.
  void drag(int row, int distance, bool hold = false) {
    const QRect rect = rowRect(row);
    const QPoint start(rect.right() - 10, rect.center().y());
    QWidget* viewport = list->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step) {
      const QPointF at(start - QPoint(distance * step / 10, 0));
      QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &move);
    }
    if (!hold) QTest::mouseRelease(viewport, Qt::LeftButton, {}, start - QPoint(distance, 0));
  }
  void release(int row, int distance) {
    const QRect rect = rowRect(row);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 10 - distance, rect.center().y()));
  }
  int signalCount() const { return int(taps.size() + zoneTaps.size() + removals.size() + actions.size()); }
};

}  // namespace

class TstSwipeRemoveListView : public QObject {
  Q_OBJECT

 private slots:
  // Past a third of the 360 px width the drag asks for the action of its mode; a short one asks
  // for nothing. Either way the row is back in place after the release.
  void dragsAskForTheModesAction_data() {
    QTest::addColumn<bool>("springBack");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("removals");
    QTest::addColumn<int>("actions");
    QTest::newRow("remove, short") << false << 100 << 0 << 0;
    QTest::newRow("remove, past a third") << false << 130 << 1 << 0;
    QTest::newRow("spring back, short") << true << 100 << 0 << 0;
    QTest::newRow("spring back, past a third") << true << 130 << 0 << 1;
  }
  void dragsAskForTheModesAction() {
    QFETCH(bool, springBack);
    QFETCH(int, distance);
    QFETCH(int, removals);
    QFETCH(int, actions);
    SwipeFixture f;
    QVERIFY(f.shown());
    if (springBack) f.list->setRelease(SwipeRemoveListView::Release::springBack);
    f.drag(2, distance);
    QCOMPARE(int(f.removals.size()), removals);
    QCOMPARE(int(f.actions.size()), actions);
    if (removals) QCOMPARE(f.removals.first().first().toInt(), 2);
    if (actions) QCOMPARE(f.actions.first().first().toInt(), 2);
    QCOMPARE(f.taps.size(), 0);
    QCOMPARE(f.list->swipeOffset(2), 0.0);
  }

  // What a drag uncovers: the red "Remove" by default, else the configured fill, only inside its
  // inset; the row's surface moves with the drag.
  void theDragUncoversTheConfiguredBackground() {
    SwipeFixture f;
    QVERIFY(f.shown());
    f.drag(0, 100, true);
    QCOMPARE(f.list->swipeOffset(0), -100.0);
    const QRect row = f.rowRect(0);
    QImage image = f.list->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    auto pixel = [&](QPoint at) { return image.pixelColor(at * ratio); };
    QCOMPARE(pixel(QPoint(row.right() - 4, row.top() + 4)), SwipeBackground::removal().color);
    f.release(0, 100);
    QCOMPARE(f.removals.size(), 0);

    const QColor green(0x2E, 0x7D, 0x32);
    f.list->setSwipeBackground({green, AppIcon::check, QStringLiteral("Complete"), QMargins(0, 8, 0, 8), 6});
    f.list->setRelease(SwipeRemoveListView::Release::springBack);
    f.drag(1, 100, true);
    image = f.list->viewport()->grab().toImage();
    const QRect second = f.rowRect(1);
    QCOMPARE(pixel(QPoint(second.right() - 4, second.center().y())), green);
    QVERIFY(pixel(QPoint(second.right() - 4, second.top() + 3)) != green);  // the inset stays clear
    QVERIFY(pixel(QPoint(second.left() + 20, second.center().y())) != green);  // under the moved row
    f.release(1, 100);
    QCOMPARE(f.actions.size(), 0);
    QCOMPARE(f.list->swipeOffset(1), 0.0);
  }

  // A tap reaches its row, or the zone it lies in; the keys by mode.
  void tapsZonesAndKeys() {
    SwipeFixture f;
    QVERIFY(f.shown());
    f.model->zones = true;
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, f.rowRect(1).center() - QPoint(100, 0));
    QCOMPARE(f.taps.size(), 1);
    QCOMPARE(f.taps.first().first().toInt(), 1);
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, f.rowRect(2).topLeft() + kSwipeZone.center());
    QCOMPARE(f.zoneTaps.size(), 1);
    QCOMPARE(f.zoneTaps.first(), QVariantList({2, QStringLiteral("done")}));
    QCOMPARE(f.taps.size(), 1);

    f.list->setFocus();
    QTRY_VERIFY(f.list->hasFocus());
    f.list->setCurrentIndex(f.model->index(0));
    QTest::keyClick(f.list, Qt::Key_Return);
    QCOMPARE(f.taps.size(), 2);
    QTest::keyClick(f.list, Qt::Key_Delete);
    QCOMPARE(f.removals.size(), 1);

    f.list->setRelease(SwipeRemoveListView::Release::springBack);
    QTest::keyClick(f.list, Qt::Key_Space);
    QTest::keyClick(f.list, Qt::Key_Delete);
    QCOMPARE(f.actions.size(), 1);
    QCOMPARE(f.actions.first().first().toInt(), 0);
    QCOMPARE(f.removals.size(), 1);
    QCOMPARE(f.taps.size(), 2);
  }

  // A row that is not enabled neither swipes nor taps nor becomes current for the keys; a list
  // that is not interactive does nothing.
  void rowsThatDoNotActStayStill() {
    SwipeFixture f;
    QVERIFY(f.shown());
    f.model->secondEnabled = false;
    f.drag(1, 200);
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, f.rowRect(1).center());
    // The keys never reach it: it cannot become the current row.
    f.list->setCurrentIndex(f.model->index(1));
    QVERIFY(f.list->currentIndex().row() != 1);
    QCOMPARE(f.signalCount(), 0);

    f.list->setInteractive(false);
    f.drag(0, 200);
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, f.rowRect(0).center());
    QCOMPARE(f.signalCount(), 0);
    f.list->setInteractive(true);
    f.drag(0, 200);
    QCOMPARE(f.removals.size(), 1);
  }
};

TAVORO_TEST_MAIN(TstSwipeRemoveListView)
#include "tst_swipe_remove_list_view.moc"
