// The keyboard of painted lists and grids (kit::setUpPaintedList / setUpPaintedListKeys): Tab
// focuses the view and makes its first item current, arrows move the current item (in 2-D in a
// grid), Enter, Return and Space reach the handler a click reaches with the same index, and the
// focus mark lies over the current item only while its view has the focus.
#include "test_registry.h"
#include "widgets/shared/lists/painted_list_view.h"

#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;

namespace {

QStandardItemModel* rowsModel(int count, QObject* parent) {
  auto* model = new QStandardItemModel(parent);
  for (int row = 0; row < count; ++row) model->appendRow(new QStandardItem(QStringLiteral("Row %1").arg(row)));
  return model;
}

// A window with a line edit first in the Tab order, then the lists.
struct Page {
  QWidget window;
  QLineEdit* edit = new QLineEdit(&window);
  QVBoxLayout* layout = new QVBoxLayout(&window);
  Page() {
    layout->addWidget(edit);
    window.resize(400, 600);
  }
  QListView* addList(int rows, kit::PaintedListOptions options = {.keys = kit::PaintedListKeys{}}) {
    auto* view = new QListView(&window);
    view->setModel(rowsModel(rows, view));
    kit::setUpPaintedList(view, options);
    layout->addWidget(view);
    return view;
  }
  bool show() {
    window.show();
    edit->setFocus();
    return QTest::qWaitForWindowActive(&window);
  }
};

struct PaintCounter : QObject {
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

QWidget* mark(QListView* view) { return kit::paintedListFocusMark(view); }

bool markOn(QListView* view, int row) {
  QWidget* ring = mark(view);
  return ring && ring->isVisible() && ring->geometry() == view->visualRect(view->model()->index(row, 0));
}

}  // namespace

class TestPaintedListKeys : public QObject {
  Q_OBJECT
 private slots:
  void tabMakesTheFirstItemCurrentAndArrowsMoveIt() {
    Page page;
    QListView* list = page.addList(5);
    QVERIFY(page.show());
    QCOMPARE(list->focusPolicy(), Qt::StrongFocus);
    QVERIFY(!list->currentIndex().isValid());
    QVERIFY(!mark(list)->isVisible());

    QTest::keyClick(page.edit, Qt::Key_Tab);
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(list->currentIndex().row(), 0);
    QTRY_VERIFY(markOn(list, 0));

    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), 2);
    QTRY_VERIFY(markOn(list, 2));
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->currentIndex().row(), 1);
    QTRY_VERIFY(markOn(list, 1));
  }

  // Enter, Return and Space reach `clicked` with the current index, as a click on that row does.
  void activationKeysAreAClick_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
  }
  void activationKeysAreAClick() {
    QFETCH(int, key);
    Page page;
    QListView* list = page.addList(4);
    QList<int> clicked;
    connect(list, &QAbstractItemView::clicked, list, [&](const QModelIndex& index) { clicked << index.row(); });
    int activated = 0;
    connect(list, &QAbstractItemView::activated, list, [&] { ++activated; });
    QVERIFY(page.show());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    QCOMPARE(clicked, QList<int>{2});
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(clicked, (QList<int>{2, 3}));
    // One path: the view's own Enter (`activated`) does not run as well.
    QCOMPARE(activated, 0);
    // With a modifier the key is not an activation.
    QTest::keyClick(list, Qt::Key(key), Qt::ShiftModifier);
    QCOMPARE(clicked, (QList<int>{2, 3}));
  }

  // A view that reads clicks itself passes the function its click calls; Enter calls it instead.
  void ownActivationReplacesTheClick() {
    Page page;
    QListView* list = page.addList(3);
    int clicks = 0;
    connect(list, &QAbstractItemView::clicked, list, [&] { ++clicks; });
    QList<int> chosen;
    kit::setUpPaintedListKeys(list, {.activate = [&](const QModelIndex& index) { chosen << index.row(); }});
    QVERIFY(page.show());
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(chosen, QList<int>{1});
    QCOMPARE(clicks, 0);
  }

  // A window's Return shortcut (a dialog's default button) does not take Enter from a focused list.
  void enterOnAListIsTheListsNotTheWindowsShortcut() {
    Page page;
    QListView* list = page.addList(3);
    int shortcut = 0;
    auto* returnKey = new QShortcut(QKeySequence(Qt::Key_Return), &page.window);
    connect(returnKey, &QShortcut::activated, list, [&] { ++shortcut; });
    QList<int> clicked;
    connect(list, &QAbstractItemView::clicked, list, [&](const QModelIndex& index) { clicked << index.row(); });
    QVERIFY(page.show());
    QTest::keyClick(page.edit, Qt::Key_Return);
    QCOMPARE(shortcut, 1);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(clicked, QList<int>{0});
    QCOMPARE(shortcut, 1);
  }

  // Escape on a focused list reaches the page around it (a details page's back, a dialog's close)
  // instead of the view's type-ahead search.
  void escapeOnAListReachesItsParent() {
    struct EscapeCatcher : QWidget {
      int escapes = 0;
      void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) ++escapes;
      }
    };
    Page page;
    auto* parent = new EscapeCatcher;
    auto* column = new QVBoxLayout(parent);
    auto* list = new QListView(parent);
    list->setModel(rowsModel(3, list));
    kit::setUpPaintedList(list, {.keys = kit::PaintedListKeys{}});
    column->addWidget(list);
    page.layout->addWidget(parent);
    QVERIFY(page.show());
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Escape);
    QCOMPARE(parent->escapes, 1);
    QCOMPARE(list->currentIndex().row(), 0);
  }

  // Only the focused view shows a mark: none on the list left, none while the focus is elsewhere.
  void theMarkFollowsTheFocusAndOnlyOneShows() {
    Page page;
    QListView* first = page.addList(3);
    QListView* second = page.addList(3);
    QVERIFY(page.show());
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(markOn(first, 0));
    second->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(markOn(second, 0));
    QVERIFY(!mark(first)->isVisible());
    QCOMPARE(first->currentIndex().row(), 0);  // its current item stays, unmarked
    page.edit->setFocus();
    QTRY_VERIFY(!mark(second)->isVisible());
    QVERIFY(!mark(first)->isVisible());
    // The mark lets the pointer through to the row under it.
    QVERIFY(mark(second)->testAttribute(Qt::WA_TransparentForMouseEvents));
  }

  // Placing the mark repaints the viewport, whose paint places the mark: an idle focused list
  // must come to rest, not repaint for ever.
  void anIdleFocusedListStopsRepainting() {
    Page page;
    QListView* list = page.addList(5);
    QVERIFY(page.show());
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    QTRY_VERIFY(markOn(list, 1));
    PaintCounter counter(list->viewport());
    QTest::qWait(300);
    QVERIFY2(counter.paints < 4, qPrintable(QString::number(counter.paints)));
  }

  // The mark follows its item when the list scrolls or resizes, and leaves when the item does.
  void theMarkFollowsScrollingAndResizing() {
    Page page;
    QListView* list = page.addList(200);
    QVERIFY(page.show());
    list->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 5; ++i) QTest::keyClick(list, Qt::Key_Down);
    QTRY_VERIFY(markOn(list, 5));
    list->verticalScrollBar()->setValue(40);
    QTRY_VERIFY(markOn(list, 5));
    QVERIFY(mark(list)->geometry().top() < list->visualRect(list->model()->index(6, 0)).top());
    page.window.resize(300, 500);
    QTRY_VERIFY(markOn(list, 5));
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QTRY_VERIFY(!mark(list)->isVisible());
    QTest::keyClick(list, Qt::Key_End);
    QTRY_VERIFY(markOn(list, 199));
  }

  // A click that gives a scrolled list the focus lands on the row under the pointer: the first
  // item is not made current (nor scrolled to) on the way.
  void aClickIntoAScrolledListHitsItsRow() {
    Page page;
    QListView* list = page.addList(200);
    QList<int> clicked;
    connect(list, &QAbstractItemView::clicked, list, [&](const QModelIndex& index) { clicked << index.row(); });
    QVERIFY(page.show());
    list->scrollTo(list->model()->index(120, 0), QAbstractItemView::PositionAtTop);
    const int scrolled = list->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(122, 0)).center());
    QVERIFY(list->hasFocus());
    QCOMPARE(clicked, QList<int>{122});
    QCOMPARE(list->verticalScrollBar()->value(), scrolled);
    QTRY_VERIFY(markOn(list, 122));
  }

  // Rows that arrive while the view has the focus (a first page) give it its first item.
  void rowsArrivingInAFocusedEmptyListMakeTheFirstCurrent() {
    Page page;
    QListView* list = page.addList(0);
    QVERIFY(page.show());
    list->setFocus(Qt::TabFocusReason);
    QVERIFY(list->hasFocus());
    auto* model = static_cast<QStandardItemModel*>(list->model());
    model->appendRow(new QStandardItem(QStringLiteral("Late")));
    model->appendRow(new QStandardItem(QStringLiteral("Later")));
    QTRY_COMPARE(list->currentIndex().row(), 0);
    QTRY_VERIFY(markOn(list, 0));
  }

  // A grid of tiles moves by rows and columns.
  void aGridMovesInTwoDirections() {
    Page page;
    QListView* grid = page.addList(9);
    grid->setViewMode(QListView::IconMode);
    grid->setMovement(QListView::Static);
    grid->setResizeMode(QListView::Adjust);
    grid->setGridSize(QSize(100, 60));
    grid->setFixedWidth(330);  // three columns
    QVERIFY(page.show());
    grid->setFocus(Qt::TabFocusReason);
    QCOMPARE(grid->currentIndex().row(), 0);
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentIndex().row(), 1);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->currentIndex().row(), 4);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->currentIndex().row(), 7);
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(grid->currentIndex().row(), 6);
    QTRY_VERIFY(markOn(grid, 6));
  }

  // A list set up without keys keeps the view's own focus and draws no mark.
  void aListWithoutKeysKeepsItsOwnFocus() {
    Page page;
    QListView* list = page.addList(3, {.focus = Qt::NoFocus});
    QCOMPARE(list->focusPolicy(), Qt::NoFocus);
    QCOMPARE(kit::paintedListFocusMark(list), nullptr);
    // Asked for keys, the list takes the focus by Tab even where `focus` said otherwise.
    QListView* keyed = page.addList(3, {.focus = Qt::NoFocus, .keys = kit::PaintedListKeys{}});
    QCOMPARE(keyed->focusPolicy(), Qt::StrongFocus);
  }
};

TAVORO_TEST_MAIN(TestPaintedListKeys)
#include "tst_painted_list_keys.moc"
