// The compact edit-in-place editors on a real window: the text dialog against a save the test
// completes, fails or refuses; the choice sheet; and the rules they show and save by.
#include "overlay_test_window.h"

#include "test_registry.h"
#include "shared/helpers/compact_edit_in_place_rules.h"
#include "widgets/desktop/time_picker_dialog.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/edit_in_place/compact_edit_in_place_dialog_field.h"
#include "widgets/shared/edit_in_place/compact_edit_in_place_pickers.h"
#include "widgets/shared/edit_in_place/edit_in_place_time_pick.h"
#include "widgets/shared/forms/search_picker_body.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QToolButton>

#include <qcoro/qcorosignal.h>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// A save the test ends: every call is recorded and waits until `finish` or `fail`.
class CompactFakeSave : public QObject {
  Q_OBJECT
 public:
  // An entry is added as soon as the save starts, before it waits, so a test can read the value
  // while the save is still open.
  QStringList calls;
  // An empty text means success, because `wait` throws just for a non-empty one; a `fail` with an
  // empty reason would count as a success.
  void finish() { emit ended(QString()); }
  void fail(const QString& why = QStringLiteral("Server error")) { emit ended(why); }
  EditInPlaceSave<QString> callback() {
    // The lambda keeps a bare pointer to this object, so the object has to outlive the editors
    // holding the callback. It is a plain function that starts `wait`, which keeps the coroutine
    // from depending on the lambda's captures.
    return [this](QString value) { return wait(this, std::move(value)); };
  }

 signals:
  void ended(QString failure);

 private:
  // Static, with pointer and text passed by value: the coroutine frame then has its own copies and
  // can stay suspended after the callback has returned.
  static QCoro::Task<void> wait(CompactFakeSave* self, QString value) {
    self->calls << value;
    // The signal is not remembered. It wakes the saves waiting at that moment, so `finish` must
    // come after the save has started, and one emit ends several saves if several are waiting.
    const QString failure = co_await qCoro(self, &CompactFakeSave::ended);
    // A throw is how a save reports failure; it reaches the editor where that awaits the task.
    if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
  }
};

// Stands for a save that is turned away because another is running. It records no call, so the
// refused case has nothing to compare in `calls`.
QCoro::Task<void> compactRefusingSave(QString) { return SaveInProgress::task(); }

// Settles before looking, so that a dialog opened by the preceding click or `open()` has its
// route. The result is null when nothing is on top or the top route holds something else; callers
// check it before use.
CompactEditInPlaceInputDialog* compactOpenDialog(OverlayTestWindow& w) {
  settle();
  OverlayRoute* route = w.topRoute();
  return route ? route->findChild<CompactEditInPlaceInputDialog*>() : nullptr;
}

// Sends real key presses, which add to the text already there. A test that wants just the new text
// has to clear the input first.
void compactTypeInto(CompactEditInPlaceInputDialog* dialog, const QString& text) {
  QWidget* editor = dialog->input()->editor();
  editor->setFocus();
  QTest::keyClicks(editor, text);
  settle();
}

// Tries up to 100 times with a short settle between, since the sheet may take longer to appear
// than one settle. Null after the last try means it did not open.
SearchPickerBody* compactOpenPicker(OverlayTestWindow& w) {
  for (int i = 0; i < 100; ++i) {
    if (OverlayRoute* route = w.topRoute()) {
      if (auto* body = route->findChild<SearchPickerBody*>()) {
        settle();
        return body;
      }
    }
    settle(1);
  }
  return nullptr;
}

// Awaits nothing, so the choice is in the list and the save has succeeded by the time the call
// returns.
QCoro::Task<void> compactRecordChoice(QStringList* saved, QString value) {
  saved->append(value);
  co_return;
}

}  // namespace

class CompactEditInPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  // The override lasts as long as the object, so it is made before a test and dropped in
  // `cleanup`, and no test inherits the timings of another.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  void displayTexts_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("emptyText");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("empty");
    // A null QString stands for an absent parameter.
    QTest::newRow("dialog value untrimmed") << "dialog" << " a " << "Add notes" << "Notes" << " a " << false;
    // Three spaces count as empty, and the empty text is preferred to the placeholder; the next
    // row drops the empty text to let the placeholder through.
    QTest::newRow("dialog spaces, empty text") << "dialog" << "   " << "Add notes" << "Notes" << "Add notes" << true;
    QTest::newRow("dialog spaces, placeholder") << "dialog" << "   " << QString() << "Notes" << "Notes" << true;
    // Last step of the fallback: blank value, no empty text and no placeholder leave a dash.
    QTest::newRow("dialog nothing given") << "dialog" << "" << QString() << QString() << "-" << true;
    QTest::newRow("picker label") << "picker" << "Cash" << QString() << "Select status" << "Cash" << false;
    QTest::newRow("picker no value, placeholder") << "picker" << QString() << QString() << "Select status"
                                                  << "Select status" << true;
    // The picker ends its fallback with a sentence, where the dialog and search displays end with
    // a dash.
    QTest::newRow("picker no value, default") << "picker" << QString() << QString() << QString() << "Select an option"
                                              << true;
    QTest::newRow("search blank") << "search" << "  " << QString() << QString() << "-" << true;
    QTest::newRow("search blank, placeholder") << "search" << "  " << QString() << "Walk-in" << "Walk-in" << true;
    QTest::newRow("multi blank") << "multi" << " " << QString() << "Select destinations" << "Select destinations"
                                 << true;
  }
  void displayTexts() {
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(QString, emptyText);
    QFETCH(QString, placeholder);
    QFETCH(QString, shown);
    QFETCH(bool, empty);
    // Tests for null rather than empty: `QString()` becomes an absent parameter, while "" would be
    // passed on as a text that is present but blank. The rows depend on this difference.
    auto given = [](const QString& s) { return s.isNull() ? std::nullopt : std::optional<QString>(s); };
    CompactDisplayText got;
    if (kind == "dialog") got = compactDialogDisplay(value, given(emptyText), given(placeholder));
    if (kind == "picker") got = compactPickerDisplay(given(value), given(placeholder));
    if (kind == "search") got = compactSearchPickerDisplay(value, given(placeholder));
    // The multi picker takes its placeholder as a plain string, so it does not go through `given`.
    if (kind == "multi") got = multiPickerDisplay(value, placeholder);
    QCOMPARE(got.text, shown);
    QCOMPARE(got.empty, empty);
  }

  // The time field's read rule: what it shows, where its picker starts.
  void timeReadRule_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QTime>("start");
    QTest::newRow("13:05") << "13:05" << "1:05 PM" << QTime(13, 5);
    QTest::newRow("00:30") << "00:30" << "12:30 AM" << QTime(0, 30);
    // Single digits are read as numbers: "7:5" is five minutes past seven, not 7:50.
    QTest::newRow("7:5") << "7:5" << "7:05 AM" << QTime(7, 5);
    QTest::newRow("12:00") << "12:00" << "12:00 PM" << QTime(12, 0);
    // Hour 24 is out of range, so the value is treated like unreadable text: no label, and the
    // picker starts at the fallback.
    QTest::newRow("24:00") << "24:00" << "" << QTime(8, 0);
    QTest::newRow("25") << "25" << "" << QTime(8, 0);
    QTest::newRow("ab:cd") << "ab:cd" << "" << QTime(8, 0);
    QTest::newRow("empty") << "" << "" << QTime(8, 0);
  }
  void timeReadRule() {
    QFETCH(QString, value);
    QFETCH(QString, label);
    QFETCH(QTime, start);
    QCOMPARE(editInPlaceTimeLabel(value), label);
    // 8:00 is the fallback handed in here. It is the expected start in the rows whose value cannot
    // be read, and is ignored in the others.
    QCOMPARE(editInPlaceTimeStart(value, QTime(8, 0)), start);
  }

  void timeSavesOnlyAChange() {
    // The picked time comes first and the current value second; equal texts give nothing to save.
    QCOMPARE(editInPlaceTimeToSave("09:30", "09:30"), std::nullopt);
    QCOMPARE(editInPlaceTimeToSave("13:05", "13:05"), std::nullopt);
    QCOMPARE(editInPlaceTimeToSave("14:00", "09:30"), std::optional<QString>("14:00"));
    // With no value yet, accepting a time counts as a change, even 08:00, which the read rule
    // above uses as the fallback start.
    QCOMPARE(editInPlaceTimeToSave("08:00", ""), std::optional<QString>("08:00"));
  }

  // With desktop chrome 2:00 PM chosen in the standard dialog saves "14:00"; the same time as the
  // value saves nothing.
  void desktopTimePickSaves() {
    OverlayTestWindow w(QSize(1366, 768));
    auto save = std::make_unique<CompactFakeSave>();
    for (const auto& [chosen, expected] : {std::pair{QTime(14, 0), QStringList{"14:00"}},
                                           std::pair{QTime(9, 30), QStringList{}}}) {
      // One fake save serves both passes, so the "14:00" of the first must go before the second
      // can expect an empty list.
      save->calls.clear();
      // Picking waits for the dialog to be answered, and it is this test that answers it. The
      // coroutine therefore runs detached while the lines below drive the dialog.
      runDetached(pickAndSaveEditInPlaceTime(w.window.get(), {.value = "09:30", .title = "Start",
                                                              .onSave = save->callback()}),
                  "test time pick");
      settle();
      auto* content = w.topRoute() ? w.topRoute()->findChild<TimePickerDialogContent*>() : nullptr;
      QVERIFY(content);
      QCOMPARE(content->editor()->time(), QTime(9, 30));
      content->editor()->setTime(chosen);
      content->confirm();
      settle();
      QCOMPARE(save->calls, expected);
      // Ends the save that the first pick is still waiting on, so it is not left open when the
      // second pass starts. The 9:30 pass started no save.
      if (!expected.isEmpty()) save->finish();
    }
  }

  void dialogSaveRule() {
    // Typed text first, starting text second. Both are trimmed before comparing, so "Notes "
    // equals "Notes" and "   " equals "".
    QVERIFY(!compactDialogCanSave("Notes ", "Notes"));
    QVERIFY(!compactDialogCanSave("   ", ""));
    QVERIFY(compactDialogCanSave(" x ", "   "));
    // Clearing an existing text is a change and may be saved.
    QVERIFY(compactDialogCanSave("", "Notes"));
  }

  // Ok closes the dialog with the trimmed text saved; busy in between; a failure keeps the typed
  // text with both buttons back; a refusal also shows its text.
  void dialogSaveOutcomes_data() {
    QTest::addColumn<QString>("outcome");
    QTest::newRow("ok") << "ok";
    QTest::newRow("failure") << "failure";
    QTest::newRow("refused") << "refused";
  }
  void dialogSaveOutcomes() {
    QFETCH(QString, outcome);
    OverlayTestWindow w(QSize(390, 844));
    CompactFakeSave save;
    CompactDialogFieldOptions o{.value = "Old", .title = "Edit Notes"};
    // The explicit type gives both branches of the conditional a common type, as a function and a
    // lambda have none.
    o.onSave = outcome == "refused" ? EditInPlaceSave<QString>(compactRefusingSave) : save.callback();
    auto* field = new CompactEditInPlaceDialogField(o, w.window.get());
    w.window->layout()->addWidget(field);
    settle();
    QTest::mouseClick(field->display(), Qt::LeftButton);
    CompactEditInPlaceInputDialog* dialog = compactOpenDialog(w);
    QVERIFY(dialog);
    // A guarded pointer, because closing may delete the route while the test still has to ask
    // whether it closed.
    QPointer<OverlayRoute> route = w.topRoute();
    QCOMPARE(dialog->input()->objectName(), QStringLiteral("edit_in_place_input"));
    QCOMPARE(dialog->input()->text(), QStringLiteral("Old"));
    QAbstractButton* saveButton = dialog->footer()->primaryButton();
    QAbstractButton* cancel = dialog->footer()->secondaryButton();
    QVERIFY(!saveButton->isEnabled());
    // Empties the field first, since the typing helper would otherwise add to "Old".
    dialog->input()->setText(QString());
    compactTypeInto(dialog, "  New ");
    QVERIFY(saveButton->isEnabled());
    saveButton->click();
    settle();
    // The refusal comes without anything for the test to release, so the dialog is already usable
    // again here and the busy checks below do not apply.
    if (outcome == "refused") {
      QVERIFY(!isClosed(route));
      QVERIFY(dialog->messageLabel()->isVisible());
      QCOMPARE(dialog->messageLabel()->text(), SaveInProgress::message());
      QVERIFY(saveButton->isEnabled() && cancel->isEnabled());
      return;
    }
    QCOMPARE(save.calls, QStringList{"New"});
    QVERIFY(dialog->isSaving() && dialog->footer()->isBusy());
    QVERIFY(!saveButton->isEnabled() && !cancel->isEnabled());
    // Cancel is locked during a save but the close mark is not; `dialogClosedWhileSaving` covers
    // what happens when it is used.
    QVERIFY(dialog->header()->closeButton()->isEnabled());
    if (outcome == "ok") {
      save.finish();
      settle();
      QVERIFY(isClosed(route));
      return;
    }
    save.fail();
    settle();
    QVERIFY(!isClosed(route));
    // The text comes back exactly as typed, spaces included; trimming affects the saved value, not
    // the input.
    QCOMPARE(dialog->input()->text(), QStringLiteral("  New "));
    QVERIFY(saveButton->isEnabled() && cancel->isEnabled());
    // The message line belongs to refusals; an ordinary failure leaves it hidden.
    QVERIFY(!dialog->messageLabel()->isVisible());
  }

  // A validator message blocks the save; once corrected, Save saves. Editing starts from
  // `editValue`, and a trailing space alone does not enable Save.
  void dialogValidatorAndEditValue() {
    OverlayTestWindow w(QSize(390, 844));
    CompactFakeSave save;
    CompactDialogFieldOptions o{.value = "1,250.50", .editValue = "1250.5", .title = "Price",
                                .prefixText = "₱ "};
    // Trims for itself before parsing. "1250.5 x" fails to parse and gives the message, while "99"
    // passes with no message.
    o.validator = [](const QString& t) -> std::optional<QString> {
      bool ok = false;
      t.trimmed().toDouble(&ok);
      return ok ? std::nullopt : std::optional<QString>("Enter a number");
    };
    o.onSave = save.callback();
    // Lives on the stack and is declared after `w` and `save`, so it is destroyed before the
    // window and the save it points to.
    CompactEditInPlaceDialogField field(o);
    QCOMPARE(field.display()->text(), QStringLiteral("1,250.50"));
    field.setParent(w.window.get());
    field.open();
    CompactEditInPlaceInputDialog* dialog = compactOpenDialog(w);
    QVERIFY(dialog);
    QCOMPARE(dialog->input()->text(), QStringLiteral("1250.5"));
    QVERIFY(dialog->findChild<QLabel*>("edit_in_place_prefix"));
    compactTypeInto(dialog, " ");
    QVERIFY(!dialog->footer()->primaryButton()->isEnabled());
    compactTypeInto(dialog, "x");
    // Calls save directly, so the block tested here comes from the validator and does not rest on
    // the state of the button.
    dialog->save();
    QCOMPARE(dialog->input()->errorText(), QStringLiteral("Enter a number"));
    QVERIFY(save.calls.isEmpty());
    dialog->input()->setText("99");
    dialog->save();
    // No settle is needed: the fake save records its value before it first waits.
    QCOMPARE(save.calls, QStringList{"99"});
    save.finish();
    settle();
    field.setParent(nullptr);
  }

  // The close mark works while a save runs; the save goes on and closes nothing when it ends.
  void dialogClosedWhileSaving() {
    OverlayTestWindow w(QSize(390, 844));
    CompactFakeSave save;
    auto* field = new CompactEditInPlaceDialogField({.value = "", .title = "Notes", .onSave = save.callback()},
                                                    w.window.get());
    field->open();
    CompactEditInPlaceInputDialog* dialog = compactOpenDialog(w);
    QVERIFY(dialog);
    QPointer<OverlayRoute> route = w.topRoute();
    compactTypeInto(dialog, "Hello");
    // The save now waits on the fake, so the close on the next line happens in the middle of it.
    dialog->save();
    dialog->header()->closeButton()->click();
    settle();
    QVERIFY(isClosed(route));
    // Another dialog opened meanwhile must not be closed by the old save.
    field->open();
    QPointer<OverlayRoute> second = w.topRoute();
    // Without this check the last assertion could be looking at the first route again and prove
    // nothing about the second dialog.
    QVERIFY(second && second != route);
    save.finish();
    settle();
    QCOMPARE(save.calls, QStringList{"Hello"});
    QVERIFY(!isClosed(second));
  }

  // 1/1 edits in one line; 2/5 starts at two lines and grows past five; 2/2 stays at two.
  void dialogLines() {
    OverlayTestWindow w(QSize(390, 844));
    auto lineHeightOf = [](QPlainTextEdit* e) { return e->height(); };
    {
      CompactEditInPlaceInputDialog one({.value = "a", .title = "T", .minLines = 1, .maxLines = 1});
      QVERIFY(one.input()->lineEdit());
    }
    CompactEditInPlaceInputDialog* grow =
        new CompactEditInPlaceInputDialog({.value = "a", .title = "T", .minLines = 2, .maxLines = 5});
    openCenteredDialog(w.window.get(), grow, DialogSize{460, 800});
    settle();
    QPlainTextEdit* editor = grow->input()->textEdit();
    QVERIFY(editor);
    // Measured after the layout has settled, as the growth below is compared with this height.
    const int twoLines = lineHeightOf(editor);
    grow->input()->setText("1\n2\n3\n4\n5\n6\n7");
    settle();
    // Seven lines: five rows more than the two it started with, past the five of `maxLines`.
    QVERIFY2(editor->height() >= twoLines + 5 * QFontMetrics(editor->font()).lineSpacing(),
             qPrintable(QString::number(editor->height())));
    // Equal limits above one line give a text area of fixed height, so the same seven lines must
    // not change it.
    CompactEditInPlaceInputDialog fixed({.value = "a", .title = "T", .minLines = 2, .maxLines = 2});
    QVERIFY(fixed.input()->textEdit());
    const int before = fixed.input()->textEdit()->height();
    fixed.input()->setText("1\n2\n3\n4\n5\n6\n7");
    QCOMPARE(fixed.input()->textEdit()->height(), before);
  }

  void valueLineLook() {
    CompactEditInPlaceValueDisplay line;
    line.setText("Add notes");
    line.setEmpty(true);
    QCOMPARE(line.currentColor(), QColor::fromRgba(CompactEditInPlaceValueDisplay::emptyGrey));
    QVERIFY(line.currentFont().italic());
    line.setError(true);
    QCOMPARE(line.currentColor(), QColor::fromRgba(CompactEditInPlaceValueDisplay::errorRed));
    // The error flag is still set here: a line that has a value does not turn red, while an empty
    // one does.
    line.setEmpty(false);
    QVERIFY(line.currentColor() != QColor::fromRgba(CompactEditInPlaceValueDisplay::errorRed));
    QVERIFY(line.editMark());
    line.setEditable(false);
    QVERIFY(!line.editMark());
    // Created after editing was switched off, so it counts taps on a read-only line alone.
    QSignalSpy taps(&line, &CompactEditInPlaceValueDisplay::tapped);
    QTest::mouseClick(&line, Qt::LeftButton);
    QCOMPARE(taps.count(), 0);
    // A long value wraps rather than being cut.
    line.setText(QString("word ").repeated(40));
    // 200 characters in a width of 200 need several rows, so the height must exceed two lines of
    // the font.
    QVERIFY(line.heightForWidth(200) > 2 * QFontMetrics(line.currentFont()).height());
  }

  // Eight options open without a search box, nine with one; the same option saves nothing,
  // another one saves once; an empty list ignores taps.
  void choiceSheet() {
    OverlayTestWindow w(QSize(390, 844));
    QStringList saved;
    auto* field = new CompactEditInPlacePickerField(w.window.get());
    w.window->layout()->addWidget(field);
    // Builds the options "1" to `count` with "1" as the current value, so index and label differ
    // by one.
    auto configure = [&](int count) {
      QStringList options;
      for (int i = 1; i <= count; ++i) options << QString::number(i);
      field->setOptions<QString>({.value = QString("1"), .options = options,
                                  .labelOf = [](const QString& s) { return s; }, .title = "Select Copies",
                                  .onSave = [&saved](QString v) { return compactRecordChoice(&saved, v); }});
    };
    for (int count : {8, 9}) {
      configure(count);
      field->open();
      SearchPickerBody* body = compactOpenPicker(w);
      QVERIFY(body);
      QCOMPARE(bool(body->searchField()), count == 9);
      auto* confirm = body->findChild<QAbstractButton*>("picker_confirm");
      QVERIFY(confirm);
      QVERIFY(!confirm->isEnabled());  // the value itself is marked
      QPointer<OverlayRoute> route = w.topRoute();
      escape();
      QTRY_VERIFY(isClosed(route));
    }
    configure(8);
    field->open();
    SearchPickerBody* body = compactOpenPicker(w);
    QVERIFY(body);
    QListView* view = body->listView();
    // Item views take mouse events on their viewport, and `visualRect` is in its coordinates.
    // Index 2 is the option "3".
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(body->model()->index(2)).center());
    settle();
    // Tapping a row just marks it; the confirm button carries out the save.
    body->findChild<QAbstractButton*>("picker_confirm")->click();
    QTRY_COMPARE(saved, QStringList{"3"});

    // Replaces the earlier options, value and save, so the display falls back to its default text
    // and a tap has nothing to open.
    field->setOptions<QString>({.options = {}, .labelOf = [](const QString& s) { return s; }, .title = "Empty"});
    QCOMPARE(field->display()->text(), QStringLiteral("Select an option"));
    QTest::mouseClick(field->display(), Qt::LeftButton);
    settle();
    QVERIFY(!w.topRoute());
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

// Classes with Q_OBJECT are declared in this .cpp, so the generated moc code has to be included
// after them.
TAVORO_TEST_MAIN(CompactEditInPlaceTest)
#include "tst_compact_edit_in_place.moc"
