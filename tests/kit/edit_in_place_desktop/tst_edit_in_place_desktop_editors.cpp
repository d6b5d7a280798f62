// The anchored popover, the desktop text editor and the desktop dropdown on a real window, driven
// with the mouse and keyboard; saves and searches are held open by gates the test releases.
#include "app/config/timings.h"
#include "test_registry.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dialog_field.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/overlay_host.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <qcoro/qcorosignal.h>

#include <memory>
#include <stdexcept>

using namespace tavoro;

namespace {

// Holds one save or search until the test opens it.
class EditorGate : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // Filled in by the search callback of a test, not by the gate, so the test can check which text
  // a search was started with.
  QString query;
  QStringList answer;
  bool fail = false;
  // Stores the answer and the failure flag before emitting, because the waiting coroutine reads
  // them when it resumes. Called without arguments it means success with an empty answer.
  void open(QStringList a = {}, bool f = false) {
    answer = std::move(a);
    fail = f;
    emit opened();
  }
 signals:
  void opened();
};

// Takes a guarded pointer by value, so the coroutine frame can tell after the wait whether the
// gate is still there. The gate must exist when the call is made, since it is awaited straight
// away.
QCoro::Task<void> gatedEditorSave(QPointer<EditorGate> gate) {
  co_await qCoro(gate.data(), &EditorGate::opened);
  // A gate that has gone counts as a failure, and checking it first keeps `fail` from being read
  // through a null pointer.
  if (!gate || gate->fail) throw std::runtime_error("save failed");
}

QCoro::Task<QList<QString>> gatedEditorSearch(QPointer<EditorGate> gate) {
  co_await qCoro(gate.data(), &EditorGate::opened);
  if (!gate || gate->fail) throw std::runtime_error("search failed");
  // Reads the answer after the wait, so the test may decide on the result long after the search
  // began.
  co_return gate->answer;
}

QCoro::Task<void> instantEditorSave() { co_return; }

// Runs several rounds because handling one event can post another, such as a layout after a
// resize. It does not wait for timers; results that depend on one are checked with QTRY or after a
// qWait.
void settleEditors() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// A shown 1366 × 768 window whose fields sit where a test puts them.
struct EditorWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  EditorWindow() {
    window->resize(1366, 768);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  OverlayHost* host() const { return OverlayHost::of(window.get()); }
  // Looks the host up with `find` and treats a missing one as zero panels, so the count also works
  // in a window where nothing has been opened.
  int panels() const {
    OverlayHost* h = OverlayHost::find(window.get());
    return h ? int(h->items().size()) : 0;
  }
  // The window becomes the parent and so the owner, which is why tests pass in plain `new`
  // widgets. `setParent` hides a widget, so `show` has to follow it. The rectangle is in window
  // coordinates, which the expected panel positions build on.
  template <typename W>
  W* place(W* w, QRect at) {
    w->setParent(window.get());
    w->setGeometry(at);
    w->show();
    settleEditors();
    return w;
  }
};

// Starts from the current timings and changes three. Motion and fade drop to zero so that a few
// event rounds are enough.
Timings instantEditors() {
  Timings t = timings();
  t.editInPlacePopoverMotion = Milliseconds(0);
  t.editInPlaceGripFade = Milliseconds(0);
  // Kept above zero: the search test types within this pause to see several keystrokes become one
  // search.
  t.editInPlaceSearchDebounce = Milliseconds(40);
  return t;
}

// The callback keeps the bare pointers it is given, so both lists and the owner have to outlive
// the field's saves.
EditInPlaceDialogFieldParams notesParams(QList<QString>* saved, QList<QPointer<EditorGate>>* gates, QObject* owner) {
  EditInPlaceDialogFieldParams p;
  p.value = QStringLiteral("Old notes");
  p.title = QStringLiteral("Edit Notes");
  // A call adds one text and one gate together, so the two lists stay in step and `gates->last()`
  // belongs to the newest save.
  p.onSave = [saved, gates, owner](QString text) {
    saved->append(text);
    auto* gate = new EditorGate(owner);
    gates->append(gate);
    return gatedEditorSave(gate);
  };
  return p;
}

}  // namespace

class EditInPlaceDesktopEditorsTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(instantEditors()); }
  void cleanup() { _timings.reset(); }

  void popoverAnchorsFollowsAndGoesWithTheField() {
    EditorWindow w;
    auto* field = w.place(new QWidget, QRect(100, 200, 200, 30));
    // A fixed placement takes the real placement rule out of the test: whatever the field's
    // position, the panel goes below it and is 300 wide.
    auto* popover = new EditInPlacePopover(field, [](const QRect&, const QSize&) {
      return EditInPlacePlacement{false, false, 300, 0};
    });
    auto make = [](const EditInPlacePlacement&) {
      auto* c = new QWidget;
      c->setMinimumHeight(100);
      return c;
    };
    QVERIFY(popover->open(make));
    settleEditors();
    QCOMPARE(w.panels(), 1);
    // The left edge is that of the field. The top is its bottom plus a gap of 6: 200 + 30 + 6 =
    // 236. After the move below it is 400 + 30 + 6 = 436.
    QCOMPARE(popover->panel()->geometry().topLeft(), QPoint(100, 236));
    QCOMPARE(popover->panel()->width(), 300);
    // A second open while open does nothing.
    QVERIFY(!popover->open(make));
    QCOMPARE(w.panels(), 1);
    // It follows the field.
    field->move(150, 400);
    settleEditors();
    QCOMPARE(popover->panel()->geometry().topLeft(), QPoint(150, 436));
    field->hide();
    settleEditors();
    // Hiding the field hides the panel too, without a call to `close`.
    QVERIFY(popover->panel()->isHidden());
    // The field goes: the panel goes at once.
    QPointer<QWidget> panel = popover->panel();
    delete field;
    // Both outcomes are accepted, as the panel may be deleted with the field or just be hidden.
    // The host's count is polled afterwards because its entry may go later.
    QVERIFY(!panel || panel->isHidden());
    QTRY_COMPARE(w.panels(), 0);
  }

  void popoverMotionFlagsAndCloseWait() {
    Timings slow = instantEditors();
    // The flags for opening and closing can be observed only while a motion is running, so this
    // test needs a real duration in place of zero.
    slow.editInPlacePopoverMotion = Milliseconds(160);
    // Lies over the override made in `init`. Being local it ends with this function, before
    // `cleanup` drops the outer one.
    TimingsOverride motion(slow);
    EditorWindow w;
    auto* field = w.place(new QWidget, QRect(100, 400, 200, 30));
    auto* popover = new EditInPlacePopover(field, [](const QRect&, const QSize&) {
      return EditInPlacePlacement{true, true, 300, 0};
    });
    auto make = [](const EditInPlacePlacement&) {
      auto* c = new QWidget;
      c->setMinimumHeight(100);
      return c;
    };
    QVERIFY(popover->open(make));
    // Read straight after `open`, without processing events, to catch the panel before it reaches
    // full size.
    QVERIFY(popover->sizeFactor() < 1.0);
    QVERIFY(!popover->open(make));  // a click during the opening
    QTRY_COMPARE(popover->sizeFactor(), 1.0);
    bool done = false;
    // The lambda captures nothing and receives its pointers as parameters, which the coroutine
    // frame copies, so it can be suspended safely from the lambda's point of view.
    auto wait = [](EditInPlacePopover* p, bool* flag) -> QCoro::Task<void> {
      co_await p->closeAsync();
      *flag = true;
    };
    // The task runs up to its first wait within this call, so the popover is already closing on
    // the next line.
    QCoro::Task<void> task = wait(popover, &done);
    QVERIFY(popover->isClosing());
    // The first third of the closing keeps it whole.
    QCOMPARE(popover->opacity(), 1.0);
    QVERIFY(!popover->open(make));  // a click during the closing
    popover->close();               // a second close
    QCOMPARE(w.panels(), 1);
    // Neither the refused open nor the second close may end the wait early; `done` turns true when
    // the running motion has finished.
    QVERIFY(!done);
    QTRY_VERIFY(done);
    QVERIFY(!popover->isOpen());
    QTRY_COMPARE(w.panels(), 0);
    // It opens again afterwards.
    QVERIFY(popover->open(make));
  }

  void textEditorSaveFollowsTheTrimmedChange() {
    EditorWindow w;
    QList<QString> saved;
    QList<QPointer<EditorGate>> gates;
    EditInPlaceDialogFieldParams p = notesParams(&saved, &gates, this);
    p.value = QStringLiteral("$12.50");
    // The field displays "$12.50" but the editor starts from "12.50", and changes are measured
    // against that plain text.
    p.editValue = QStringLiteral("12.50");
    auto* field = w.place(new DesktopEditInPlaceDialogField(p), QRect(100, 400, 200, 30));
    QTest::mouseClick(field->display()->tapArea(), Qt::LeftButton);
    settleEditors();
    EditInPlaceInputPopover* pop = field->inputPopover();
    QVERIFY(pop);
    // A single-line editor opens 360 wide; the text area test below expects 520.
    QCOMPARE(pop->popoverWidth(), 360);
    QCOMPARE(pop->text(), QStringLiteral("12.50"));
    QVERIFY(!pop->saveButton()->isEnabled());
    // Spaces around the unchanged text: still nothing to save, Enter does nothing.
    pop->input()->setText(QStringLiteral("  12.50 "));
    QVERIFY(!pop->saveButton()->isEnabled());
    // The key goes to the line edit itself, as Enter there is a separate way into saving from the
    // disabled button.
    QTest::keyClick(pop->input()->lineEdit(), Qt::Key_Return);
    settleEditors();
    QVERIFY(saved.isEmpty());
    // A real change: Enter saves the trimmed text and the editor is busy until the save ends.
    pop->input()->setText(QStringLiteral(" 14 "));
    QVERIFY(pop->saveButton()->isEnabled());
    QTest::keyClick(pop->input()->lineEdit(), Qt::Key_Return);
    settleEditors();
    QCOMPARE(saved, QList<QString>{QStringLiteral("14")});
    // The gate is still shut, so the save cannot have ended and the busy state can be checked
    // without racing a timer.
    QVERIFY(pop->isBusy());
    QVERIFY(pop->saveButton()->isLoading());
    QVERIFY(!pop->cancelButton()->isEnabled());
    QTest::keyClick(pop->input()->lineEdit(), Qt::Key_Return);  // no second save while busy
    settleEditors();
    QCOMPARE(saved.size(), 1);
    gates.last()->open();
    settleEditors();
    // Success closes the editor. Closing and removal from the host are polled separately, since
    // the panel can outlast the open state.
    QTRY_VERIFY(!field->popover()->isOpen());
    QTRY_COMPARE(w.panels(), 0);
  }

  void textEditorFailureAndValidationKeepItOpen() {
    EditorWindow w;
    QList<QString> saved;
    QList<QPointer<EditorGate>> gates;
    EditInPlaceDialogFieldParams p = notesParams(&saved, &gates, this);
    p.validator = [](const QString& text) -> std::optional<QString> {
      if (text.trimmed().isEmpty()) return QStringLiteral("Notes are required");
      return std::nullopt;
    };
    auto* field = w.place(new DesktopEditInPlaceDialogField(p), QRect(100, 400, 200, 30));
    field->openPopover();
    settleEditors();
    EditInPlaceInputPopover* pop = field->inputPopover();
    pop->input()->setText(QString());
    QVERIFY(pop->saveButton()->isEnabled());  // clearing is a change; the validator decides
    QTest::mouseClick(pop->saveButton(), Qt::LeftButton);
    settleEditors();
    // The validator runs before `onSave`, so no text was recorded and no gate was created.
    QVERIFY(saved.isEmpty());
    QCOMPARE(pop->input()->errorText(), QStringLiteral("Notes are required"));
    QVERIFY(field->popover()->isOpen());
    pop->input()->setText(QStringLiteral("New notes"));
    QTest::mouseClick(pop->saveButton(), Qt::LeftButton);
    settleEditors();
    QCOMPARE(saved, QList<QString>{QStringLiteral("New notes")});
    // Makes the waiting save throw, which the editor has to take as a failed save.
    gates.last()->open({}, true);
    settleEditors();
    // Failed: still open with the typed text, and usable again.
    QVERIFY(field->popover()->isOpen());
    // Must be the same editor object: one that had been rebuilt would have lost the typed text and
    // the state of its buttons.
    QCOMPARE(field->inputPopover(), pop);
    QCOMPARE(pop->text(), QStringLiteral("New notes"));
    QVERIFY(!pop->isBusy());
    QVERIFY(pop->saveButton()->isEnabled());
    QVERIFY(pop->cancelButton()->isEnabled());
    QTest::mouseClick(pop->cancelButton(), Qt::LeftButton);
    settleEditors();
    QVERIFY(!field->popover()->isOpen());
  }

  void textAreaResizesWithinItsBounds() {
    EditorWindow w;
    QList<QString> saved;
    QList<QPointer<EditorGate>> gates;
    EditInPlaceDialogFieldParams p = notesParams(&saved, &gates, this);
    // More than one line switches the editor to a text area with a resize grip.
    p.maxLines = 4;
    // The field ends at 730 in a window 768 high, leaving 38 pixels below it, so the popover has
    // to open above.
    auto* field = w.place(new DesktopEditInPlaceDialogField(p), QRect(100, 700, 300, 30));
    field->openPopover();
    settleEditors();
    EditInPlaceInputPopover* pop = field->inputPopover();
    QVERIFY(pop->isMultiline());
    QVERIFY(field->popover()->placement().above);
    QCOMPARE(pop->popoverWidth(), 520);
    QCOMPARE(pop->fieldHeight(), 220);
    QVERIFY(pop->grip());
    // Enter in the area is a line break, not a save.
    pop->input()->textEdit()->setFocus();
    // Puts the caret behind the text, so Enter adds a line at the end rather than splitting "Old
    // notes".
    pop->input()->textEdit()->moveCursor(QTextCursor::End);
    QTest::keyClick(pop->input()->textEdit(), Qt::Key_Return);
    settleEditors();
    QVERIFY(saved.isEmpty());
    QVERIFY(pop->text().contains(QLatin1Char('\n')));
    // Drag the grip: wider never than the opening width, narrower no further than 280.
    QWidget* grip = pop->grip();
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(14, 14));
    QVERIFY(qobject_cast<EditInPlaceResizeGrip*>(grip)->isDragging());
    // Built by hand so that it reports the left button as held during the move. The global
    // position lies 400 to the left and 400 down from the press.
    QMouseEvent move(QEvent::MouseMove, QPointF(14, 14), grip->mapToGlobal(QPointF(14 - 400, 14 + 400)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(grip, &move);
    settleEditors();
    // The drag asks for 520 - 400 = 120 in width and 220 + 400 = 620 in height; the limits turn
    // that into 280 and 520.
    QCOMPARE(pop->popoverWidth(), 280);
    QCOMPARE(pop->fieldHeight(), 520);
    // The editor's own width changes at once, but the panel around it may follow later, so it is
    // polled.
    QTRY_COMPARE(field->popover()->panel()->width(), 280);
    // Checks the opposite limits: 280 + 900 stops at the opening width of 520, and 520 - 900 stops
    // at a height of 120.
    pop->resizeBy(900, -900);
    QCOMPARE(pop->popoverWidth(), 520);
    QCOMPARE(pop->fieldHeight(), 120);
    QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(14, 14));
    QVERIFY(!qobject_cast<EditInPlaceResizeGrip*>(grip)->isDragging());
  }

  void disabledFieldDoesNotOpen() {
    EditorWindow w;
    QList<QString> saved;
    QList<QPointer<EditorGate>> gates;
    EditInPlaceDialogFieldParams p = notesParams(&saved, &gates, this);
    p.enabled = false;
    // Blank but not empty, to show that a value made of spaces also gives way to the placeholder.
    p.value = QStringLiteral("   ");
    p.placeholder = QStringLiteral("Add notes");
    auto* field = w.place(new DesktopEditInPlaceDialogField(p), QRect(100, 400, 200, 30));
    QCOMPARE(field->display()->params().text, QStringLiteral("Add notes"));
    QVERIFY(field->display()->params().isEmpty);
    QTest::mouseClick(field->display()->tapArea(), Qt::LeftButton);
    // Opening from code has to respect the disabled state as well, not just the click.
    field->openPopover();
    settleEditors();
    QVERIFY(!field->popover()->isOpen());
    QCOMPARE(w.panels(), 0);
  }

  void dropdownFixedOptionsFilterAndPick() {
    EditorWindow w;
    QList<QString> picked;
    QList<QPointer<EditorGate>> gates;
    DesktopEditInPlaceDropdownParams<QString> p;
    p.title = QStringLiteral("Category");
    p.labelOf = [](const QString& s) { return s; };
    p.options = QList<QString>{"Apples", "Bananas", "Cherries", "Dates", "Eggplant", "Figs"};
    p.selected = QStringLiteral("Bananas");
    p.isDisabled = [](const QString& s) { return s == QLatin1String("Dates"); };
    p.onSelected = [&picked, &gates, this](QString s) {
      // Records the pick before the gate holds the save, so a second pick while busy would show in
      // the list.
      picked << s;
      auto* g = new EditorGate(this);
      gates << g;
      return gatedEditorSave(g);
    };
    auto* field = w.place(new DesktopEditInPlaceDropdownField<QString>(p), QRect(100, 500, 200, 30));
    field->openPopover();
    settleEditors();
    auto* dd = field->dropdown();
    QVERIFY(dd);
    QVERIFY(!dd->searchBox());  // 6 options: no search box
    QCOMPARE(dd->rowCount(), 6);
    QVERIFY(dd->rowWidgets()[1]->property("marked").toBool());
    QVERIFY(dd->rowWidgets()[3]->property("marked").toBool());  // disabled rows are marked too
    // A disabled row does not pick.
    QTest::mouseClick(dd->rowWidgets()[3], Qt::LeftButton);
    settleEditors();
    QVERIFY(picked.isEmpty());
    // The selected row picks again; a failed save keeps the list open and pickable.
    QTest::mouseClick(dd->rowWidgets()[1], Qt::LeftButton);
    settleEditors();
    QCOMPARE(picked, QList<QString>{QStringLiteral("Bananas")});
    QVERIFY(dd->isBusy());
    // Goes past the mouse handling of the row, so the busy check has to be in `pick` itself.
    dd->pick(0);  // busy: no second pick
    QCOMPARE(picked.size(), 1);
    gates.last()->open({}, true);
    settleEditors();
    QVERIFY(field->popover()->isOpen());
    QVERIFY(!dd->isBusy());
    QTest::mouseClick(dd->rowWidgets()[0], Qt::LeftButton);
    settleEditors();
    gates.last()->open();
    QTRY_VERIFY(!field->popover()->isOpen());
    QCOMPARE(picked.last(), QStringLiteral("Apples"));

    // Seven options: a search box that filters at once.
    p.options->append(QStringLiteral("Grapes"));
    // Hands the field the changed copy; the list is built from it at the next opening.
    field->setParams(p);
    field->openPopover();
    settleEditors();
    // Fetched again, because closing the popover dropped the earlier dropdown and the old pointer
    // must not be used.
    dd = field->dropdown();
    QVERIFY(dd->searchBox());
    // The leading space and the capitals must not matter: "ap" is found inside Apples and Grapes.
    QTest::keyClicks(dd->searchBox(), QStringLiteral(" AP"));
    QCOMPARE(dd->rowCount(), 2);  // Apples, Grapes
    // Typed after what is already there, so the filter becomes "APzz", which matches nothing.
    QTest::keyClicks(dd->searchBox(), QStringLiteral("zz"));
    QCOMPARE(dd->rowCount(), 0);
    QCOMPARE(dd->listMessage(), QStringLiteral("No results"));
  }

  // A name longer than the popover is cut with an ellipsis; the trailing price stays whole
  // inside the row.
  void dropdownLongNameKeepsTheTrailingInside() {
    EditorWindow w;
    DesktopEditInPlaceDropdownParams<QString> p;
    p.title = QStringLiteral("Add Item");
    p.labelOf = [](const QString& s) { return s; };
    p.trailingOf = [](const QString&) { return new QLabel(QStringLiteral("₱ 1,250.00")); };
    p.options = QList<QString>{QStringLiteral("Brightwell Chocolate Bar with Roasted Almonds and Sea Salt (Family Pack)")};
    p.popoverWidth = 300;
    p.onSelected = [](QString) -> QCoro::Task<void> { co_return; };
    auto* field = w.place(new DesktopEditInPlaceDropdownField<QString>(p), QRect(100, 200, 200, 30));
    field->openPopover();
    settleEditors();
    QWidget* row = field->dropdown()->rowWidgets().value(0);
    QVERIFY(row);
    // Takes the last label in the row as the trailing one; the text check that follows confirms
    // the choice.
    auto* price = row->findChildren<QLabel*>().last();
    QCOMPARE(price->text(), QStringLiteral("₱ 1,250.00"));
    QVERIFY(row->width() <= field->dropdown()->width());
    // The label's geometry is in the row's coordinates, so it can be compared with the row's own
    // rectangle.
    QVERIFY2(row->rect().contains(price->geometry()), qPrintable(QStringLiteral("price at %1 in a row %2 wide")
                                                                     .arg(price->geometry().right())
                                                                     .arg(row->width())));
    // Full hint width means the price was not squeezed; the name, checked below, is the part that
    // gives way.
    QCOMPARE(price->width(), price->sizeHint().width());
    auto* name = row->findChild<QLabel*>(QStringLiteral("edit_in_place_dropdown_label"));
    QVERIFY(name->width() < name->sizeHint().width());
    QVERIFY(name->text().endsWith(QStringLiteral("(Family Pack)")));  // the whole text, drawn cut
  }

  void dropdownSearchDebouncesDropsOvertakenAnswersAndReportsFailure() {
    EditorWindow w;
    QList<QPointer<EditorGate>> searches;
    DesktopEditInPlaceDropdownParams<QString> p;
    p.title = QStringLiteral("Product");
    p.labelOf = [](const QString& s) { return s; };
    // A search callback without fixed options makes the dropdown ask for its rows. The gates let
    // the test answer these searches in an order of its choosing.
    p.search = [&searches, this](QString q) {
      auto* g = new EditorGate(this);
      g->query = q;
      searches << g;
      return gatedEditorSearch(g);
    };
    p.onSelected = [](QString) { return instantEditorSave(); };
    auto* field = w.place(new DesktopEditInPlaceDropdownField<QString>(p), QRect(100, 500, 200, 30));
    field->openPopover();
    settleEditors();
    auto* dd = field->dropdown();
    QCOMPARE(searches.size(), 1);  // at once, with the empty query
    QCOMPARE(searches[0]->query, QString());
    QVERIFY(dd->isLoading());
    searches[0]->open({"Tea", "Coffee"});
    settleEditors();
    QCOMPARE(dd->rowCount(), 2);
    // Keystrokes within the pause start one search, with the trimmed text.
    QTest::keyClicks(dd->searchBox(), QStringLiteral("co"));
    // Well inside the pause of 40 milliseconds, so "f " joins the same burst of typing and no
    // search has started yet.
    QTest::qWait(10);
    QTest::keyClicks(dd->searchBox(), QStringLiteral("f "));
    QCOMPARE(searches.size(), 1);
    QTRY_COMPARE(searches.size(), 2);
    // Twice the pause, long enough for an unwanted extra search to show itself before the count is
    // checked again.
    QTest::qWait(80);
    QCOMPARE(searches.size(), 2);
    QCOMPARE(searches[1]->query, QStringLiteral("cof"));
    // A newer query overtakes it: the older answer, arriving last, is dropped.
    QTest::keyClicks(dd->searchBox(), QStringLiteral("x"));
    QTRY_COMPARE(searches.size(), 3);
    // Answers the newest search first and leaves the older one open, which sets up the late answer
    // below.
    searches[2]->open({"Coffee X"});
    settleEditors();
    QCOMPARE(dd->items(), QList<QString>{QStringLiteral("Coffee X")});
    searches[1]->open({"Coffee", "Coffee beans"});
    settleEditors();
    QCOMPARE(dd->items(), QList<QString>{QStringLiteral("Coffee X")});
    // The late answer must not bring the loading state back either.
    QVERIFY(!dd->isLoading());
    // A failure shows the message; typing again retries.
    QTest::keyClicks(dd->searchBox(), QStringLiteral("y"));
    QTRY_COMPARE(searches.size(), 4);
    searches[3]->open({}, true);
    settleEditors();
    QCOMPARE(dd->listMessage(), QStringLiteral("Failed to load options"));
    QCOMPARE(dd->rowCount(), 0);
    // Removes the "y", so the text returns to "cof x" and a fifth search starts.
    QTest::keyClick(dd->searchBox(), Qt::Key_Backspace);
    QTRY_COMPARE(searches.size(), 5);
    // The error goes when the new search starts, before its answer has arrived.
    QVERIFY(!dd->errorText());
    searches[4]->open({"Coffee X"});
    settleEditors();
    QCOMPARE(dd->rowCount(), 1);
    // Closed while a search runs: its answer changes nothing.
    QTest::keyClick(dd->searchBox(), Qt::Key_Backspace);
    QTRY_COMPARE(searches.size(), 6);
    field->popover()->close();
    settleEditors();
    // The search is answered after its dropdown has closed; the late result must neither fail nor
    // bring the list back.
    searches[5]->open({"late"});
    settleEditors();
    QVERIFY(!field->dropdown());
  }

  void pickerMapsOntoTheDropdown() {
    EditorWindow w;
    EditInPlacePickerFieldParams<QString> p;
    p.labelOf = [](const QString& s) { return s; };
    p.title = QStringLiteral("Unit");
    auto* empty = w.place(new DesktopEditInPlacePickerField<QString>(p), QRect(100, 500, 200, 30));
    QCOMPARE(empty->display()->params().text, QStringLiteral("Select an option"));
    // An empty option list disables the field even though the parameters did not ask for that.
    QVERIFY(!empty->display()->params().enabled);  // nothing to choose from
    empty->openPopover();
    QVERIFY(!empty->popover()->isOpen());
    p.options = {"kg", "g"};
    p.value = QStringLiteral("g");
    auto* picker = w.place(new DesktopEditInPlacePickerField<QString>(p), QRect(100, 600, 200, 30));
    QCOMPARE(picker->display()->params().text, QStringLiteral("g"));
    picker->openPopover();
    settleEditors();
    // The picker opens at its own width of 320, not the 200 of the field it hangs on.
    QCOMPARE(picker->popover()->placement().width, 320);
    // Row 1 is "g": the picker's value has become the dropdown's selected option.
    QVERIFY(picker->dropdown()->rowWidgets()[1]->property("marked").toBool());
  }

 private:
  // Held by pointer so that `init` and `cleanup` can start and end the override around a test,
  // which a plain member could not do.
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(EditInPlaceDesktopEditorsTest)
#include "tst_edit_in_place_desktop_editors.moc"
