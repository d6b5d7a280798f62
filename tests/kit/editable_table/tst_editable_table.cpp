/*
 * Drives a real EditableTable in a shown window with synthetic mouse and key events, then checks
 * widths, editor state and what reached the caller. GridDoc plays the caller: its flags decide
 * which callbacks rebuild() hands to the table, and its coroutines change the lines and rebuild
 * again, so an edit travels from the editor through the commit and back into the model. GridWindow
 * hosts table and doc, and turns caller rows and columns into click positions. Flags must be set
 * before show() or be followed by rebuild(), since the table sees them only through setTable().
 * Saves take 20 ms, so the tests check busy states at once and poll for the results. The last
 * tests build their own configs to count built widgets and model signals, or use the picker cell
 * alone.
 */
#include "test_registry.h"

#include <QtTest>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include <stdexcept>

#include "app/config/timings.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/desktop/editable_table/editable_table_parts.h"
#include "widgets/desktop/editable_table/editable_table_picker_cell.h"
#include "widgets/shared/lists/painted_list_view.h"

#include <QToolButton>

using namespace tavoro;
using namespace std::chrono_literals;

namespace {

// All fields are text because the grid edits strings. The id serves as the row key, so it must be
// unique; together with the caller's column it forms cell keys such as "l0::1".
struct GridLine {
  QString id;
  QString name;
  QString qty;
};

// A caller: owns the lines, rebuilds the table on every change, records what the grid asked.
struct GridDoc {
  QList<GridLine> lines;
  QList<QPair<QString, QString>> commits;  // line id, text
  QStringList deleted;
  QList<QStringList> added;
  int taps = 0;
  QStringList noteTaps;  // lines whose painted note cell was clicked
  bool tapNote = false;
  // Makes gridDocCommit throw after its wait, before anything is recorded or changed.
  bool failCommit = false;
  bool editable = true;
  bool withDelete = true;
  bool inlineAdd = false;
  bool tapAdd = false;
  double minTableWidth = 0;
  // Not owned here: the window's layout gives the table its parent. It must be set before
  // rebuild(), which dereferences it unchecked.
  EditableTable* table = nullptr;

  void rebuild();
};

// The line and text are taken by value because the coroutine suspends, and references to the
// caller's arguments could dangle by the time it resumes. The doc is a plain pointer and has to
// outlive the wait.
QCoro::Task<void> gridDocCommit(GridDoc* doc, GridLine line, QString text) {
  // The delay leaves a window in which tests can see the cell busy; without it the save would be
  // over before they could look.
  co_await QCoro::sleepFor(20ms);
  if (doc->failCommit) throw std::runtime_error("save failed");
  doc->commits.append({line.id, text});
  // The row is looked up by id, not by position, since the lines may have changed during the wait.
  for (auto& l : doc->lines) {
    if (l.id == line.id) l.qty = text;
  }
  doc->rebuild();
}

// Only records the request. The line stays in the doc and nothing is rebuilt, so row positions
// hold after a delete.
QCoro::Task<void> gridDocDelete(GridDoc* doc, GridLine line) {
  doc->deleted << line.id;
  co_return;
}

QCoro::Task<void> gridDocAdd(GridDoc* doc, QStringList texts) {
  co_await QCoro::sleepFor(20ms);
  doc->added << texts;
  // value() yields an empty string when the list is too short. The id uses the size before the
  // append, so a doc with one line gets "n1". The third text is kept only in added.
  doc->lines.append({QStringLiteral("n%1").arg(doc->lines.size()), texts.value(0), texts.value(1)});
  doc->rebuild();
}

// Returns the message to show, or nullopt when the text is accepted. "abc" and an empty string
// fail to parse and give "Enter a number", "0" gives "Must be > 0", and " 7 " passes because it is
// trimmed first.
std::optional<QString> gridQtyValidator(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok) return QStringLiteral("Enter a number");
  if (value <= 0) return QStringLiteral("Must be > 0");
  return std::nullopt;
}

// Builds the whole config afresh from the doc's current state. The callbacks capture this, so the
// doc must stay at the same address while the table can call them.
void GridDoc::rebuild() {
  EditableTableConfig<GridLine> config;
  config.rows = lines;
  config.rowKey = [](const GridLine& l) { return l.id; };
  EditableTableColumn<GridLine> name;
  name.header = QStringLiteral("Name");
  // With no onCommit, this column can't be edited in existing rows, though it still gets a box in
  // the add row.
  name.valueOf = [](const GridLine& l) { return l.name; };
  name.flex = 3;
  name.minWidth = 100;
  name.hint = QStringLiteral("Name");
  EditableTableColumn<GridLine> qty;
  qty.header = QStringLiteral("Qty");
  qty.valueOf = [](const GridLine& l) { return l.qty; };
  qty.onCommit = [this](GridLine l, QString t) { return gridDocCommit(this, std::move(l), std::move(t)); };
  qty.validator = gridQtyValidator;
  qty.width = 120;
  // The floor for dragging as well: the fixed 120 can be narrowed to 80 but no further.
  qty.minWidth = 80;
  qty.hint = QStringLiteral("0");
  EditableTableColumn<GridLine> note;
  note.header = QStringLiteral("Note");
  // The cells stay empty whatever the line holds, so the column serves for the add row's third box
  // and, with tapNote, as a click target.
  note.valueOf = [](const GridLine&) { return QString(); };
  note.hint = QStringLiteral("Optional");
  note.minWidth = 80;
  if (tapNote) note.onTap = [this](GridLine l) { noteTaps << l.id; };
  config.columns = {name, qty, note};
  if (withDelete) config.onDelete = [this](GridLine l) { return gridDocDelete(this, std::move(l)); };
  // Which add row appears follows from the callbacks that are set: onAddRow gives the inline
  // boxes, onTapAdd a single tap row. With both set the tap row is used.
  if (inlineAdd) config.onAddRow = [this](QStringList t) { return gridDocAdd(this, std::move(t)); };
  if (tapAdd) config.onTapAdd = [this] { ++taps; };
  config.editable = editable;
  config.emptyText = QStringLiteral("Nothing counted yet.");
  config.minTableWidth = minTableWidth;
  table->setTable(config);
}

// A window holding the grid at a given window size (the layout class follows it).
struct GridWindow {
  QWidget window;
  GridDoc doc;
  // Only fills the doc and places the table; no config is applied until show(), which leaves tests
  // room to change flags in between. Line i gets id "l<i>" and quantity i + 1, so row 2 starts as
  // "l2" with "3".
  explicit GridWindow(QSize size, int lines = 3) {
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    doc.table = new EditableTable();
    column->addWidget(doc.table);
    for (int i = 0; i < lines; ++i) {
      doc.lines.append({QStringLiteral("l%1").arg(i), QStringLiteral("Item %1").arg(i), QString::number(i + 1)});
    }
    window.resize(size);
  }
  // The table is configured before the window appears, so the first layout already has its
  // columns. A failing QVERIFY leaves only this helper, not the test that called it.
  void show() {
    doc.rebuild();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
  }
  EditableTable* table() const { return doc.table; }
  // Takes the caller's column number and maps it through viewColumn(), because the action column
  // shifts the sections: column 1 (Qty) is section 2. The point is in viewport coordinates, as
  // click() and hover() expect, and the cell must be scrolled into view.
  QPoint cellCentre(int row, int column) const {
    auto* view = doc.table->view();
    return view->visualRect(view->model()->index(row, doc.table->viewColumn(column))).center();
  }
  // Uses model column 0 directly, which is the action column as long as onDelete is set.
  QPoint actionCentre(int row) const {
    auto* view = doc.table->view();
    return view->visualRect(view->model()->index(row, 0)).center();
  }
  QWidget* viewport() const { return doc.table->view()->viewport(); }
  // Widgets in the grid's cells (the keyboard's focus ring is not one).
  qsizetype cellWidgets() const {
    QList<QWidget*> children = viewport()->findChildren<QWidget*>();
    children.removeAll(kit::paintedListFocusMark(doc.table->view()));
    return children.size();
  }
  // Sends no move event beforehand, so a click alone does not make a row hovered; tests that need
  // the hover call hover() first. Events are processed so that queued work has run when the caller
  // checks.
  void click(QPoint pos) {
    QTest::mousePress(viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, pos);
    QCoreApplication::processEvents();
  }
  // Hands the move straight to the viewport instead of moving the real pointer, so the result
  // doesn't depend on where the cursor is.
  void hover(QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, pos, viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(viewport(), &move);
  }
};

// The two sizes fall into different layout classes: at the wide one the delete button needs hover
// and the resize handles are 8 wide, at the narrow one the button is shown on each row and the
// handles are 22.
const QSize gridDesktop{1366, 768};
const QSize gridPhone{390, 844};

}  // namespace

class TestEditableTable : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test function and cleanup() after it, so each one starts with a fresh
  // override and none carries over. The optional allows the override to begin and end outside a
  // single scope.
  void init() { _timings.emplace(Timings{}); }
  void cleanup() { _timings.reset(); }

  void columnsFollowTheWidthAndMinTableWidth() {
    GridWindow w(gridDesktop);
    w.doc.minTableWidth = 700;
    w.show();
    auto* header = w.table()->view()->horizontalHeader();
    // room enough: the action column, a fixed 120 and the rest shared 3:1
    const int room = w.table()->view()->viewport()->width();
    QCOMPARE(header->sectionSize(0), 36);
    QCOMPARE(header->sectionSize(2), 120);
    QCOMPARE(header->length(), room);
    QVERIFY(!w.table()->resolvedWidths().scrolls);

    // narrower than minTableWidth: laid out at 700 and scrolled sideways
    w.window.resize(500, 600);
    QTRY_VERIFY(w.table()->view()->viewport()->width() <= 500);
    QTRY_COMPARE(header->length(), 700);
    QVERIFY(w.table()->resolvedWidths().scrolls);
    QTRY_VERIFY(w.table()->view()->horizontalScrollBar()->maximum() > 0);
  }

  void dragsResizeWithinLimitsAndTheLastColumnHasNoHandle() {
    GridWindow w(gridDesktop);
    w.show();
    auto* header = w.table()->header();
    // The x just past a section's last pixel, computed at each call because the drags below move
    // it.
    auto edge = [header](int section) { return header->sectionViewportPosition(section) + header->sectionSize(section); };
    // One pixel back, since the edge itself already lies outside the last section.
    QVERIFY(header->handleAt(edge(3) - 1) < 0);  // last column
    QCOMPARE(header->handleAt(edge(2)), 2);
    QCOMPARE(header->handleWidth(), 8);

    // The move event is built by hand so that it reports the left button as held, which is what
    // makes it a drag rather than a hover.
    auto drag = [header](int from, int by) {
      QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(from, 20));
      QMouseEvent move(QEvent::MouseMove, QPointF(from + by, 20), header->viewport()->mapToGlobal(QPointF(from + by, 20)),
                       Qt::NoButton, Qt::LeftButton, {});
      QCoreApplication::sendEvent(header->viewport(), &move);
      QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(from + by, 20));
    };
    drag(edge(2), 2000);  // Qty: fixed 120, capped at 640
    QCOMPARE(header->sectionSize(2), 640);
    // userWidth() takes the caller's column, so 1 here is the same column as section 2.
    QCOMPARE(*w.table()->userWidth(1), 640.0);
    // Starts from the new edge: 640 - 2000 is far below zero and is clamped to 80.
    drag(edge(2), -2000);
    QCOMPARE(header->sectionSize(2), 80);  // its minWidth

    // a flexible column that was resized stays fixed, also when the grid is set again
    drag(edge(1), -50);
    const int resized = header->sectionSize(1);
    w.doc.rebuild();
    // The smaller window forces a new layout, in which a column that was still flexible would
    // change its width.
    w.window.resize(1200, 700);
    QTRY_COMPARE(header->sectionSize(1), resized);

    // a table without resizing has no handles and ignores moves
    w.doc.table->resizeColumnBy(0, 40);
    EditableTableShape frozen = w.table()->shape();
    frozen.resizableColumns = false;
    w.table()->setShape(frozen);
    QCOMPARE(header->handleAt(edge(1)), -1);
    // Measured after setShape(), so a layout change made by that call can't be mistaken for a
    // resize.
    const int before = header->sectionSize(1);
    w.table()->resizeColumnBy(0, 40);
    QCOMPARE(header->sectionSize(1), before);
  }

  void commitRules() {
    GridWindow w(gridDesktop);
    w.show();
    auto* table = w.table();

    // a refused text keeps editing with its message; Escape restores the row's value
    w.click(w.cellCentre(0, 1));
    QVERIFY(table->editor());
    QCOMPARE(table->editingKey(), QStringLiteral("l0::1"));
    QTRY_VERIFY(table->editor()->lineEdit()->hasFocus());
    // Opening selects the whole value, so the keys typed next replace "1" instead of being added
    // to it.
    QCOMPARE(table->editor()->lineEdit()->selectedText(), QStringLiteral("1"));
    QTest::keyClicks(table->editor()->lineEdit(), QStringLiteral("abc"));
    QTest::keyClick(table->editor()->lineEdit(), Qt::Key_Return);
    QVERIFY(table->editor());
    QCOMPARE(table->editor()->error(), QStringLiteral("Enter a number"));
    QCOMPARE(table->editor()->text(), QStringLiteral("abc"));
    QTest::keyClick(table->editor()->lineEdit(), Qt::Key_Escape);
    QVERIFY(!table->editor());
    QVERIFY(table->editingKey().isEmpty());
    QCOMPARE(table->view()->model()->index(0, table->viewColumn(1)).data().toString(), QStringLiteral("1"));

    // unchanged apart from spaces saves nothing and leaves editing
    w.click(w.cellCentre(1, 1));
    QTRY_VERIFY(table->editor() && table->editor()->lineEdit()->hasFocus());
    // Row 1 starts with "2", so the trimmed text equals the stored one.
    table->editor()->lineEdit()->setText(QStringLiteral("  2  "));
    QTest::keyClick(table->editor()->lineEdit(), Qt::Key_Enter);
    QVERIFY(!table->editor());
    // Longer than the 20 ms a save takes; a wrongly started commit would have been recorded by
    // now.
    QTest::qWait(40);
    QVERIFY(w.doc.commits.isEmpty());

    // read-only and custom columns never open
    w.click(w.cellCentre(1, 0));
    QVERIFY(!table->editor());

    // focus loss (a press on another cell) commits, trimmed; the other cell opens
    w.click(w.cellCentre(2, 1));
    QTRY_VERIFY(table->editor() && table->editor()->lineEdit()->hasFocus());
    table->editor()->lineEdit()->setText(QStringLiteral(" 7 "));
    // One press does two things: it takes the focus from row 2, which starts that save, and it
    // opens row 0. The busy check must follow at once, before the 20 ms are over.
    w.click(w.cellCentre(0, 1));
    QCOMPARE(table->editingKey(), QStringLiteral("l0::1"));
    QVERIFY(table->isCellBusy(2, 1));
    QTRY_COMPARE(w.doc.commits.size(), 1);
    QCOMPARE(w.doc.commits[0], qMakePair(QStringLiteral("l2"), QStringLiteral("7")));
    QTRY_VERIFY(!table->isCellBusy(2, 1));
    QCOMPARE(table->view()->model()->index(2, table->viewColumn(1)).data().toString(), QStringLiteral("7"));
    // the open editor survived the caller's rebuild
    QVERIFY(table->editor());
    QCOMPARE(table->editingKey(), QStringLiteral("l0::1"));
  }

  // Covers the case where the user reopens the cell before the save fails: the editor that is
  // already open just becomes usable again.
  void aFailingCommitOnlyEndsBusy() {
    GridWindow w(gridDesktop);
    w.doc.failCommit = true;
    w.show();
    auto* table = w.table();
    w.click(w.cellCentre(0, 1));
    QTRY_VERIFY(table->editor() && table->editor()->lineEdit()->hasFocus());
    table->editor()->lineEdit()->setText(QStringLiteral("9"));
    QTest::keyClick(table->editor()->lineEdit(), Qt::Key_Return);
    // The editor closes as soon as the save starts, not when it ends.
    QVERIFY(table->editingKey().isEmpty());
    QVERIFY(table->isCellBusy(0, 1));
    // reopened while busy: the box is disabled and Enter does not start a second save
    w.click(w.cellCentre(0, 1));
    QVERIFY(table->editor());
    QVERIFY(!table->editor()->isEnabled());
    QTRY_VERIFY(!table->isCellBusy(0, 1));
    QVERIFY(table->editor()->isEnabled());
    QVERIFY(w.doc.commits.isEmpty());
    // The throw comes before the line is changed, so the model still shows the old value.
    QCOMPARE(table->view()->model()->index(0, table->viewColumn(1)).data().toString(), QStringLiteral("1"));
  }

  // Here the cell stays closed while the save runs, so the failure itself must reopen it, with the
  // typed "9" and the exception's text as the error. Otherwise the input would be lost.
  void aFailedCommitOpensTheCellAgainWithTheTypedText() {
    GridWindow w(gridDesktop);
    w.doc.failCommit = true;
    w.show();
    auto* table = w.table();
    w.click(w.cellCentre(0, 1));
    QTRY_VERIFY(table->editor() && table->editor()->lineEdit()->hasFocus());
    table->editor()->lineEdit()->setText(QStringLiteral("9"));
    QTest::keyClick(table->editor()->lineEdit(), Qt::Key_Return);
    QVERIFY(!table->editor());
    QTRY_VERIFY(!table->isCellBusy(0, 1));
    QVERIFY(table->editor());
    QCOMPARE(table->editingKey(), QStringLiteral("l0::1"));
    QCOMPARE(table->editor()->text(), QStringLiteral("9"));
    QCOMPARE(table->editor()->error(), QStringLiteral("save failed"));
    QVERIFY(w.doc.commits.isEmpty());
    // Leave without a further save (losing the focus at teardown would commit again).
    QTest::keyClick(table->editor()->lineEdit(), Qt::Key_Escape);
    QVERIFY(!table->editor());
  }

  void addRowForcedAndUnforcedSubmits() {
    GridWindow w(gridDesktop, 1);
    w.doc.inlineAdd = true;
    w.show();
    auto* table = w.table();
    QCOMPARE(table->addKind(), EditableTableAddKind::inlineRow);
    // Fetches the box anew on each use, so no pointer is held across the rebuild after a
    // successful add.
    auto box = [table](int c) { return table->addBox(c)->lineEdit(); };
    QCOMPARE(box(2)->placeholderText(), QStringLiteral("Optional"));

    // one of three filled: Enter moves on, Enter in the last box forces the submit
    box(0)->setFocus();
    QTRY_VERIFY(box(0)->hasFocus());
    QTest::keyClicks(box(0), QStringLiteral("Rice"));
    QTest::keyClick(box(0), Qt::Key_Return);
    QTRY_VERIFY(box(1)->hasFocus());
    QTest::keyClick(box(1), Qt::Key_Return);
    QTRY_VERIFY(box(2)->hasFocus());
    // A forced submit checks each box. Name is filled, Qty is empty and fails its own validator,
    // and Note has no validator, so it gets the general "Required".
    QTest::keyClick(box(2), Qt::Key_Return);
    QCOMPARE(table->addBox(0)->error(), QString());
    QCOMPARE(table->addBox(1)->error(), QStringLiteral("Enter a number"));
    QCOMPARE(table->addBox(2)->error(), QStringLiteral("Required"));
    QVERIFY(w.doc.added.isEmpty());

    // leaving the half-filled row does nothing
    w.click(w.cellCentre(0, 0));
    QTRY_VERIFY(!box(2)->hasFocus());
    // Outlasts the 20 ms of gridDocAdd, so a submit started by the focus loss would show up in
    // added.
    QTest::qWait(30);
    QVERIFY(w.doc.added.isEmpty());
    QCOMPARE(box(0)->text(), QStringLiteral("Rice"));

    // every box filled: moving between boxes is not leaving, a press outside submits
    box(1)->setFocus();
    QTRY_VERIFY(box(1)->hasFocus());
    box(1)->setText(QStringLiteral("2"));
    QTest::mouseClick(box(2), Qt::LeftButton);
    box(2)->setFocus();
    QTRY_VERIFY(box(2)->hasFocus());
    // Gives a delayed reaction to the focus change time to run before the row is checked for not
    // being busy.
    QTest::qWait(10);
    QVERIFY(!table->isAddRowBusy());
    box(2)->setText(QStringLiteral(" bag "));
    w.click(w.cellCentre(0, 0));
    QTRY_VERIFY(table->isAddRowBusy());
    QVERIFY(!box(0)->isEnabled());
    table->submitAddRow(true);  // ignored while busy
    QTRY_VERIFY(!table->isAddRowBusy());
    QCOMPARE(w.doc.added.size(), 1);
    QCOMPARE(w.doc.added[0], (QStringList{"Rice", "2", "bag"}));
    // One starting line plus the added one; the add row itself is not part of rowCount here.
    QCOMPARE(table->shape().rowCount, 2);
    for (int c = 0; c < 3; ++c) {
      QCOMPARE(box(c)->text(), QString());
      QCOMPARE(table->addBox(c)->error(), QString());
    }
  }

  void deleteOnlyOnHoverInTheFullView() {
    GridWindow w(gridDesktop);
    w.show();
    auto* table = w.table();
    for (int r = 0; r < 3; ++r) QVERIFY(!table->deleteShown(r));
    // The row is not hovered yet, so its delete button is not shown and the click must not reach
    // onDelete.
    w.click(w.actionCentre(1));  // an invisible button lets the press through
    QVERIFY(w.doc.deleted.isEmpty());
    w.hover(w.cellCentre(1, 0));
    QCOMPARE(table->hoveredKey(), QStringLiteral("l1"));
    QVERIFY(table->deleteShown(1));
    QVERIFY(!table->deleteShown(0));
    w.hover(w.actionCentre(1));
    w.click(w.actionCentre(1));
    QTRY_COMPARE(w.doc.deleted, QStringList{QStringLiteral("l1")});

    GridWindow phone(gridPhone);
    phone.show();
    for (int r = 0; r < 3; ++r) QVERIFY(phone.table()->deleteShown(r));
    QCOMPARE(phone.table()->header()->handleWidth(), 22);
  }

  // From the keyboard: the arrows move the current cell, Enter opens an editable one and the
  // commit gives the keys back to the table; Enter on a tap column taps it; Delete deletes the
  // current row even where the button only shows under the pointer.
  void theKeyboardEditsTapsAndDeletes() {
    GridWindow w(gridDesktop);
    w.doc.tapNote = true;
    w.show();
    auto* table = w.table();
    QTableView* view = table->view();
    QCOMPARE(view->focusPolicy(), Qt::StrongFocus);
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->hasFocus());
    QVERIFY(view->currentIndex().isValid());  // the first cell is current
    const int qty = table->viewColumn(1);
    view->setCurrentIndex(view->model()->index(0, qty));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->currentIndex().row(), 1);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(table->editor() && table->editor()->lineEdit()->hasFocus());
    // Replaces the selected "2", so the commit carries "7" and not "27".
    QTest::keyClicks(table->editor()->lineEdit(), QStringLiteral("7"));
    QTest::keyClick(table->editor()->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE(w.doc.commits.size(), 1);
    QCOMPARE(w.doc.commits.first(), qMakePair(QStringLiteral("l1"), QStringLiteral("7")));
    QTRY_VERIFY(view->hasFocus());
    QCOMPARE(view->currentIndex().row(), 1);

    // From Qty to Note, which has onTap because tapNote was set before show().
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(view->currentIndex().column(), table->viewColumn(2));
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(w.doc.noteTaps, QStringList{QStringLiteral("l1")});

    QVERIFY(!table->deleteShown(1));  // no pointer over the row
    QTest::keyClick(view, Qt::Key_Delete);
    QTRY_COMPARE(w.doc.deleted, QStringList{QStringLiteral("l1")});
  }

  void aFrozenTableEditsNothing() {
    // The narrow size is chosen because delete buttons are otherwise shown there without hover, so
    // their absence comes from editable being off.
    GridWindow w(gridPhone);
    w.doc.editable = false;
    w.doc.inlineAdd = true;
    w.show();
    auto* table = w.table();
    for (int r = 0; r < 3; ++r) QVERIFY(!table->deleteShown(r));
    w.click(w.cellCentre(0, 1));
    QVERIFY(!table->editor());
    table->view()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(table->view(), Qt::Key_Return);
    QTest::keyClick(table->view(), Qt::Key_Delete);
    QCoreApplication::processEvents();
    QVERIFY(!table->editor());
    QVERIFY(w.doc.deleted.isEmpty());
    QVERIFY(!table->addBox(0)->isEnabled());
    table->addBox(0)->setText(QStringLiteral("x"));
    table->submitAddRow(true);
    QVERIFY(table->addBox(0)->error().isEmpty());

    // tap-to-add: a button only while editable
    GridWindow tap(gridDesktop);
    tap.doc.tapAdd = true;
    tap.doc.inlineAdd = true;  // the tap row wins
    tap.show();
    QCOMPARE(tap.table()->addKind(), EditableTableAddKind::tapRow);
    QVERIFY(!tap.table()->addBox(0));
    // The three lines take rows 0 to 2, so row 3 is the tap row.
    tap.click(tap.cellCentre(3, 1));
    QCOMPARE(tap.doc.taps, 1);
    tap.doc.editable = false;
    tap.doc.rebuild();
    tap.click(tap.cellCentre(3, 1));
    QCOMPARE(tap.doc.taps, 1);
  }

  void emptyTextOnlyWithoutAnAddRow() {
    GridWindow w(gridDesktop, 0);
    w.show();
    QVERIFY(w.table()->emptyLabel()->isVisible());
    QCOMPARE(w.table()->emptyLabel()->text(), QStringLiteral("Nothing counted yet."));
    QVERIFY(!w.table()->view()->isVisible());
    w.doc.tapAdd = true;
    w.doc.rebuild();
    QVERIFY(!w.table()->emptyLabel()->isVisible());
    QVERIFY(w.table()->view()->isVisible());
    // The single row is the tap row, since the doc has no lines.
    QCOMPARE(w.table()->view()->model()->rowCount(), 1);
  }

  void aThousandLinesBuildWithoutAWidgetPerCell() {
    GridWindow w(gridDesktop, 1000);
    w.show();
    auto* view = w.table()->view();
    QCOMPARE(view->model()->rowCount(), 1000);
    // Plain values are painted, so no widgets exist until a cell is opened; the click below then
    // creates exactly one line edit.
    QCOMPARE(w.cellWidgets(), 0);
    w.click(w.cellCentre(0, 1));
    QCOMPARE(w.viewport()->findChildren<QLineEdit*>().size(), 1);
  }

  // A tap column hands the clicked row to the caller and opens no editor; a frozen table does not.
  void aTapColumnHandsTheRowOver() {
    GridWindow w(gridDesktop);
    w.doc.tapNote = true;
    w.show();
    w.click(w.cellCentre(1, 2));
    QCOMPARE(w.doc.noteTaps, QStringList{"l1"});
    QVERIFY(!w.table()->editor());
    QCOMPARE(w.cellWidgets(), 0);
    w.doc.editable = false;
    w.doc.rebuild();
    w.click(w.cellCentre(2, 2));
    QCOMPARE(w.doc.noteTaps, QStringList{"l1"});
  }

  // Built cells with a signature are kept while their row's key and signature hold: a change
  // elsewhere rebuilds nothing, a changed signature rebuilds that cell only, fewer rows drop theirs.
  void builtCellsAreKeptWhileTheirSignatureHolds() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* table = new EditableTable();
    layout->addWidget(table);
    window.resize(gridDesktop);
    QList<GridLine> lines{{"a", "Apple", "1"}, {"b", "Bread", "2"}, {"c", "Corn", "3"}};
    int builds = 0;
    // Captures lines by reference, so each call hands the table their current state.
    auto build = [&] {
      EditableTableConfig<GridLine> config;
      config.rows = lines;
      config.rowKey = [](const GridLine& l) { return l.id; };
      EditableTableColumn<GridLine> name;
      name.header = QStringLiteral("Name");
      name.cellBuilder = [&builds](const GridLine& l) -> QWidget* {
        ++builds;
        auto* label = new QLabel(l.name);
        label->setObjectName(QStringLiteral("cell_") + l.id);
        return label;
      };
      // Covers the name only, so a changed quantity does not count as a change of this cell.
      name.cellSignature = [](const GridLine& l) { return l.name; };
      EditableTableColumn<GridLine> qty;
      qty.header = QStringLiteral("Qty");
      qty.valueOf = [](const GridLine& l) { return l.qty; };
      qty.alignEnd = true;
      config.columns = {name, qty};
      table->setTable(config);
    };
    build();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(builds, 3);
    QLabel* bread = window.findChild<QLabel*>(QStringLiteral("cell_b"));
    QVERIFY(bread);
    lines[1].qty = QStringLiteral("9");
    build();
    QCOMPARE(builds, 3);
    // The same pointer, not merely the same text, shows that the widget was kept.
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("cell_b")), bread);
    lines[1].name = QStringLiteral("Brown bread");
    build();
    QCOMPARE(builds, 4);
    // Deferred deletions are flushed by hand; otherwise a replaced label with the same object name
    // could still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("cell_b"))->text(), QStringLiteral("Brown bread"));
    lines.removeFirst();  // the rows shift: their cells are made for their new places
    build();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window.findChildren<QLabel*>(QStringLiteral("cell_a")).size(), 0);
    QCOMPARE(window.findChildren<QLabel*>(QStringLiteral("cell_b")).size(), 1);
    QCOMPARE(window.findChildren<QLabel*>(QStringLiteral("cell_c")).size(), 1);
    // Removing Apple moves Bread and Corn from rows 1 and 2 to 0 and 1; both are built again,
    // which takes the count from 4 to 6.
    QCOMPARE(builds, 6);
  }

  // A rebuild that changed one value reports that cell alone; the add row's content with an
  // unchanged signature stays the same widget; a changed header announces everything again.
  void aValueChangeReportsOnlyItsCell() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* table = new EditableTable();
    layout->addWidget(table);
    window.resize(gridDesktop);
    QList<GridLine> lines{{"a", "Apple", "1"}, {"b", "Bread", "2"}, {"c", "Corn", "3"}};
    QString qtyHeader = QStringLiteral("Qty");
    int addBuilds = 0;
    auto build = [&] {
      EditableTableConfig<GridLine> config;
      config.rows = lines;
      config.rowKey = [](const GridLine& l) { return l.id; };
      EditableTableColumn<GridLine> name;
      name.header = QStringLiteral("Name");
      name.valueOf = [](const GridLine& l) { return l.name; };
      EditableTableColumn<GridLine> qty;
      qty.header = qtyHeader;
      qty.valueOf = [](const GridLine& l) { return l.qty; };
      config.columns = {name, qty};
      // Does nothing when tapped; it is set so that the table has an add row to carry the content
      // below.
      config.onTapAdd = [] {};
      config.addRowContent = [&addBuilds]() -> QWidget* {
        ++addBuilds;
        return new QLabel(QStringLiteral("Add a line"));
      };
      config.addRowSignature = [] { return QStringLiteral("same"); };
      table->setTable(config);
    };
    build();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    build();  // the cells in view are known now
    QCOMPARE(addBuilds, 1);
    // Attached after the second build, so only the changes made from here on are counted.
    QSignalSpy changes(table->view()->model(), &QAbstractItemModel::dataChanged);
    lines[1].qty = QStringLiteral("5");
    build();
    QCOMPARE(changes.size(), 1);
    const QModelIndex cell = changes.first().at(0).toModelIndex();
    // Top left and bottom right are the same index, so the signal covers exactly one cell.
    QCOMPARE(cell, changes.first().at(1).toModelIndex());
    QCOMPARE(cell.row(), 1);
    QCOMPARE(cell.column(), table->viewColumn(1));
    // Built from the row key and the caller's column, so it reads "b::1" wherever viewColumn()
    // places that column.
    QCOMPARE(cell.data(ListRoles::automationId).toString(), QStringLiteral("b::1"));
    QCOMPARE(addBuilds, 1);
    changes.clear();
    qtyHeader = QStringLiteral("Quantity");
    build();
    QVERIFY(!changes.isEmpty());
    QVERIFY(changes.first().at(0).toModelIndex() != changes.first().at(1).toModelIndex());
  }

  void pickerCellActsOnlyWhileEnabled() {
    for (const bool enabled : {true, false}) {
      int taps = 0;
      int removes = 0;
      EditableTablePickerCell cell(new QLabel(QStringLiteral("Kilogram")), [&taps] { ++taps; },
                                   [&removes] { ++removes; }, QStringLiteral("Remove item"), enabled);
      cell.resize(240, 40);
      cell.show();
      QVERIFY(QTest::qWaitForWindowExposed(&cell));
      // Checked in both passes: the chevron and the remove button depend on the callbacks being
      // given, while enabled only decides whether clicks reach them.
      QVERIFY(cell.hasChevron());
      QToolButton* remove = cell.findChild<QToolButton*>(QStringLiteral("remove_line"));
      QVERIFY(remove);
      QCOMPARE(remove->toolTip(), QStringLiteral("Remove item"));
      QTest::mouseClick(cell.content(), Qt::LeftButton);
      QTest::mouseClick(remove, Qt::LeftButton);
      QCOMPARE(taps, enabled ? 1 : 0);
      QCOMPARE(removes, enabled ? 1 : 0);
    }
    // without callbacks: no chevron, no remove button
    EditableTablePickerCell bare(new QLabel(QStringLiteral("Piece")), {}, {}, QStringLiteral("Remove item"));
    QVERIFY(!bare.hasChevron());
    QVERIFY(!bare.removeButton());
  }

 private:
  std::optional<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(TestEditableTable)
#include "tst_editable_table.moc"
