// The members' desktop/compact dispatch onto the real editors, the save contract over every member
// against a save the test completes, fails or refuses, their read-only and empty-list rules, and
// the inline text field's save, cancel and rebuild behaviour.
#include "overlay_test_window.h"

#include "test_registry.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dialog_field.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/edit_in_place/edit_in_place_dropdown.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/forms/search_picker_body.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <stdexcept>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// A save the test ends: each call is recorded and waits for `finish` or `fail`; with `refuse` set
// it is refused at once, as a screen whose save of that kind still runs does.
class FieldsFakeSave : public QObject {
  Q_OBJECT
 public:
  QStringList calls;
  // Read when the save is called, so it has to be set before the click that triggers the save.
  bool refuse = false;
  // An empty text stands for success and any other text for the failure's message, so one signal
  // serves both endings.
  void finish() { emit ended(QString()); }
  void fail() { emit ended(QStringLiteral("Server error")); }
  EditInPlaceSave<QString> callback() {
    // The lambda only forwards to a static coroutine. The pointer and the value then live in the
    // coroutine's own frame and don't depend on the closure still existing.
    return [this](QString value) { return wait(this, std::move(value)); };
  }

 signals:
  void ended(QString failure);

 private:
  static QCoro::Task<void> wait(FieldsFakeSave* self, QString value) {
    // Recorded before the first suspension. Once a test sees the call in the list, an accepted
    // save is already listening for its ending.
    self->calls << value;
    // Thrown inside the coroutine, so the refusal is kept in the task and reaches whoever awaits
    // it.
    if (self->refuse) throw SaveInProgress();
    // Waits for the next emission only. An ending sent before the save was called is lost, and the
    // save would then wait on.
    const QString failure = co_await qCoro(self, &FieldsFakeSave::ended);
    if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
  }
};

Timings fieldsInstant() {
  Timings t = instantOverlays();
  // Popover motion is cut to zero and the search debounce to 10 ms, so opening, closing and
  // searching take little time while still passing through the event loop.
  t.editInPlacePopoverMotion = Milliseconds(0);
  t.editInPlaceSearchDebounce = Milliseconds(10);
  return t;
}

QString fieldsSame(const QString& s) { return s; }

// Ignores the query and offers the same two units, so row 1 is "Box" whatever was typed.
QCoro::Task<QList<QString>> fieldsSearchUnits(QString) { co_return QList<QString>{"Piece", "Box"}; }

// Like the two recorders below, it finishes without suspending. The list is reached by pointer and
// must outlive the call.
QCoro::Task<void> fieldsRecordChoice(QList<std::optional<DSearchItem>>* into, std::optional<DSearchItem> item) {
  into->append(item);
  co_return;
}

QCoro::Task<void> fieldsRecordList(QList<QStringList>* into, QList<QString> value) {
  into->append(value);
  co_return;
}

QCoro::Task<void> fieldsRecordSave(QStringList* into, QString value) {
  into->append(value);
  co_return;
}

// Polls until the top route holds a picker body, settling briefly between tries, because the sheet
// may not be there right after the click. Returns null after 100 tries.
SearchPickerBody* fieldsOpenSheet(OverlayTestWindow& w) {
  for (int i = 0; i < 100; ++i) {
    if (OverlayRoute* route = w.topRoute()) {
      if (auto* body = route->findChild<SearchPickerBody*>()) {
        // One more settle after the body is found lets pending work finish before a caller
        // measures its rows.
        settle();
        return body;
      }
    }
    settle(1);
  }
  return nullptr;
}

// A member placed on a test window, with a way to click it and to see its editor.
struct FieldsEditorProbe {
  // Stays null when no member was built, which the test checks before it uses the functions below.
  QWidget* field = nullptr;
  // Goes all the way from opening the editor to confirming a new choice or text, so a single call
  // leads to one save.
  std::function<void()> click;
  std::function<bool()> editorOpen;
  std::function<bool()> busy;
  std::function<QString()> shownText;  // the editor's text or the refusal's text it shows
};

}  // namespace

class TestEditInPlaceFields : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs init before each table row and cleanup after it, so every row starts with its own
  // override.
  void init() { _timings = std::make_unique<TimingsOverride>(fieldsInstant()); }
  void cleanup() { _timings.reset(); }

  // Each build asks the layout; the click opens the real popover or the compact dialog or sheet.
  void layoutDecidesTheEditor_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("desktop");
    QTest::newRow("1200 wide") << QSize(1200, 800) << true;
    QTest::newRow("800 wide") << QSize(800, 800) << false;
    // This row and the next share the width of 1000 and differ only in height, yet one is compact
    // and the other desktop, so width alone can't decide.
    QTest::newRow("1000 x 700 tablet") << QSize(1000, 700) << false;
    QTest::newRow("1000 x 500 short") << QSize(1000, 500) << true;
  }
  void layoutDecidesTheEditor() {
    QFETCH(QSize, window);
    QFETCH(bool, desktop);
    OverlayTestWindow w(window);
    auto* field = new EditInPlaceDialogField({.value = "Old", .title = "Edit Notes", .semanticsIdentifier = "store_name"},
                                             w.window.get());
    auto* picker = new EditInPlacePickerField<QString>(
        {.options = {"Cash", "GCash"}, .labelOf = fieldsSame, .title = "Select Payment Method"}, w.window.get());
    w.window->layout()->addWidget(field);
    w.window->layout()->addWidget(picker);
    settle();
    QCOMPARE(field->usesDesktopChrome(), desktop);
    QCOMPARE(bool(field->desktopField()), desktop);
    QCOMPARE(bool(field->compactField()), !desktop);
    // The identifier names the compact display only.
    QCOMPARE(bool(w.window->findChild<QWidget*>("store_name")), !desktop);
    if (desktop) {
      // Neither a value nor a placeholder was given to the picker, so this text is its default,
      // and the compact display must show the same one.
      QCOMPARE(picker->desktopField()->display()->params().text, QStringLiteral("Select an option"));
      QTest::mouseClick(field->desktopField()->display()->textLabel(), Qt::LeftButton);
      settle();
      QVERIFY(field->desktopField()->popover()->isOpen());
      QCOMPARE(field->desktopField()->inputPopover()->text(), QStringLiteral("Old"));
      // The popover isn't an overlay route, so the desktop editor leaves the route stack empty;
      // the compact editor is found through that stack.
      QVERIFY(!w.topRoute());
    } else {
      QCOMPARE(picker->compactField()->display()->text(), QStringLiteral("Select an option"));
      QTest::mouseClick(field->compactField()->display(), Qt::LeftButton);
      settle();
      QVERIFY(w.topRoute());
      QVERIFY(w.topRoute()->findChild<QWidget*>("edit_in_place_input"));
    }
  }

  // 1,200 → 800: the open popover stays; once it is gone the compact editor takes over.
  void resizeSwapsTheNextEditorAndLeavesTheOpenOne() {
    OverlayTestWindow w(QSize(1200, 800));
    // The shown value and the edited one differ on purpose: the display keeps "1,250.50" while the
    // editor has to start from "1250.5".
    auto* field = new EditInPlaceDialogField({.value = "1,250.50", .editValue = "1250.5", .title = "Edit Price"},
                                             w.window.get());
    w.window->layout()->addWidget(field);
    settle();
    QTest::mouseClick(field->desktopField()->display()->textLabel(), Qt::LeftButton);
    settle();
    EditInPlacePopover* popover = field->desktopField()->popover();
    QVERIFY(popover->isOpen());

    w.resize(QSize(800, 800));
    settle();
    QVERIFY(popover->isOpen());
    QVERIFY(popover->panel()->isVisible());
    // The window is already compact in size here, but the field holds on to its desktop editor for
    // as long as the popover is open.
    QVERIFY(field->usesDesktopChrome());
    popover->close();
    // The swap follows the end of the close, not the resize, so it is waited for.
    QTRY_VERIFY(!field->usesDesktopChrome());
    QVERIFY(field->compactField()->isVisible());
    QCOMPARE(field->compactField()->display()->text(), QStringLiteral("1,250.50"));
    QTest::mouseClick(field->compactField()->display(), Qt::LeftButton);
    settle();
    auto* dialog = w.topRoute() ? w.topRoute()->findChild<CompactEditInPlaceInputDialog*>() : nullptr;
    QVERIFY(dialog);
    QCOMPARE(dialog->input()->text(), QStringLiteral("1250.5"));

    // Back to 1,200 while the dialog is open: the dialog stays, the next click is the popover's.
    w.resize(QSize(1200, 800));
    settle();
    // An open dialog doesn't hold the swap back as an open popover does: the field is on its
    // desktop editor again at once.
    QVERIFY(field->usesDesktopChrome());
    // Compares pointers, so a dialog closed and built again with the same text would fail.
    QVERIFY(w.topRoute() && w.topRoute()->findChild<CompactEditInPlaceInputDialog*>() == dialog);
  }

  // Every member that waits for its save, with a save the test completes, fails or refuses.
  void saveContract_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("openAfter");
    QTest::addColumn<bool>("busyWhileSaving");
    // These four keep their editor open while the save runs: success closes it, a failure or a
    // refusal leaves it open. The busy column is true in all their rows, though a refused row
    // never reads it.
    for (const char* member : {"dialog desktop", "dialog compact", "picker desktop", "search desktop"}) {
      const bool sheet = false;
      QTest::addRow("%s ok", member) << member << "ok" << false << !sheet;
      QTest::addRow("%s failure", member) << member << "failure" << true << !sheet;
      QTest::addRow("%s refused", member) << member << "refused" << true << !sheet;
    }
    // The sheets close when the choice is confirmed, before the save.
    QTest::addRow("picker compact ok") << "picker compact" << "ok" << false << false;
    QTest::addRow("picker compact failure") << "picker compact" << "failure" << false << false;
    QTest::addRow("search compact refused") << "search compact" << "refused" << false << false;
  }
  void saveContract() {
    QFETCH(QString, member);
    QFETCH(QString, outcome);
    QFETCH(bool, openAfter);
    QFETCH(bool, busyWhileSaving);
    // The member's name does double duty: its ending picks the window size here, and makeProbe
    // reads both its start and its ending.
    const bool desktop = member.endsWith("desktop");
    OverlayTestWindow w(desktop ? QSize(1366, 768) : QSize(390, 844));
    FieldsFakeSave save;
    save.refuse = outcome == "refused";
    FieldsEditorProbe probe = makeProbe(member, w, save);
    QVERIFY(probe.field);
    settle();

    probe.click();
    settle();
    // A desktop editor must still be open right after the click, whatever the outcome. A compact
    // sheet may already have closed, so it is let off.
    QVERIFY(probe.editorOpen() || !desktop);
    // The save must have been called before it is ended below, since the fake doesn't remember an
    // early ending.
    QTRY_COMPARE(save.calls.size(), 1);
    settle();
    if (!save.refuse) {
      // One column answers both checks: a popover or dialog is open and busy during the save, a
      // sheet is closed and idle. A refused save is over by now, so there is no such moment to
      // look at.
      QCOMPARE(probe.busy(), busyWhileSaving);
      QCOMPARE(probe.editorOpen(), busyWhileSaving);
      if (outcome == "ok") save.finish();
      else save.fail();
    }
    settle();
    QTRY_COMPARE(probe.editorOpen(), openAfter);
    // What follows reads from the open editor, so rows that end with it closed stop here.
    if (!openAfter) return;
    QVERIFY(!probe.busy());
    // After a failure or a refusal the dialog members must still hold the typed text. The picker
    // and search probes return an empty text, which makes this check a formality for them.
    QCOMPARE(probe.shownText(), member.startsWith("dialog") ? QStringLiteral("New") : QString());
    // The same refusal message is shown in two places: as the input's error text in the popover,
    // and in a separate message label in the compact dialog.
    if (member == "dialog desktop" && save.refuse) {
      auto* popover = w.window->findChild<EditInPlaceInputPopover*>();
      QVERIFY(popover);
      QCOMPARE(popover->input()->errorText(), SaveInProgress::message());
    }
    if (member == "dialog compact" && save.refuse) {
      auto* message = w.topRoute()->findChild<QLabel*>("edit_in_place_message");
      QVERIFY(message && message->isVisible());
      QCOMPARE(message->text(), SaveInProgress::message());
    }
  }

  void closedMembersOpenNothing() {
    OverlayTestWindow w(QSize(1200, 800));
    auto* readOnly = new EditInPlaceDialogField({.value = "Fixed", .title = "Edit Notes", .enabled = false}, w.window.get());
    // Nothing disables this one explicitly; the missing options alone must keep it closed.
    auto* noOptions = new EditInPlacePickerField<QString>(
        {.labelOf = fieldsSame, .title = "Select Status", .placeholder = "Select status"}, w.window.get());
    auto* time = new EditInPlaceTimePickerField({.value = "13:05", .title = "Opens", .enabled = false}, w.window.get());
    for (QWidget* f : std::initializer_list<QWidget*>{readOnly, noOptions, time}) w.window->layout()->addWidget(f);
    settle();
    // The time member announces a request for its editor by signal, so silence on the spy is the
    // proof that it stayed closed.
    QSignalSpy timeAsked(time, &EditInPlaceTimePickerField::editorRequested);
    for (EditInPlaceValueDisplay* d : {readOnly->desktopField()->display(), noOptions->desktopField()->display(),
                                       time->display()}) {
      // A member that can't be edited shows no pencil either, and the click goes to the label,
      // where a user would aim.
      QVERIFY(!d->showsIcon());
      QTest::mouseClick(d->textLabel(), Qt::LeftButton);
    }
    settle();
    QVERIFY(!readOnly->desktopField()->popover()->isOpen());
    QVERIFY(!noOptions->desktopField()->popover()->isOpen());
    QCOMPARE(timeAsked.count(), 0);
    QVERIFY(!w.topRoute());
    // Being disabled doesn't change the formatting: 13:05 is still shown as 1:05 PM.
    QCOMPARE(time->display()->params().text, QStringLiteral("1:05 PM"));
    QCOMPARE(noOptions->desktopField()->display()->params().text, QStringLiteral("Select status"));
  }

  // The multi picker asks no layout: the same line everywhere, and the applied list is saved.
  void multiPickerSavesTheAppliedList() {
    OverlayTestWindow w(QSize(390, 844));
    QList<QStringList> saved;
    // The text and the selection are given separately, and they disagree here: the text is empty
    // while "Cebu" is selected. The display follows the text and falls back to the placeholder.
    auto* field = new EditInPlaceMultiPickerField<QString>(
        {.valueText = "", .title = "Select Destinations", .options = {"Manila", "Cebu", "Davao"}, .selected = {"Cebu"},
         .labelOf = fieldsSame,
         .onSave = [&saved](QList<QString> v) { return fieldsRecordList(&saved, std::move(v)); },
         .placeholder = "Select destinations", .maxLines = 2},
        w.window.get());
    w.window->layout()->addWidget(field);
    settle();
    QCOMPARE(field->display()->text(), QStringLiteral("Select destinations"));
    field->open();
    QVERIFY(fieldsOpenSheet(w) || w.topRoute());
    auto* confirm = w.topRoute()->findChild<QAbstractButton*>("picker_apply");
    QVERIFY(confirm);
    // Confirmed without touching a row, so the list saved is the initial selection, unchanged.
    confirm->click();
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(saved[0], QStringList{"Cebu"});
  }

  void dialogFieldShowsItsEmptyTextAndMultiLineMark() {
    OverlayTestWindow w(QSize(1200, 800));
    // Spaces alone count as empty, and the empty text wins over the placeholder, which is also
    // set.
    auto* field = new EditInPlaceDialogField({.value = "   ", .title = "Notes", .placeholder = "Type",
                                              .emptyDisplayText = "Add notes", .minLines = 2, .maxLines = 4,
                                              .isError = true},
                                             w.window.get());
    const EditInPlaceValueDisplayParams& d = field->desktopField()->display()->params();
    QCOMPARE(d.text, QStringLiteral("Add notes"));
    QVERIFY(d.isEmpty);
    QVERIFY(d.multiLine);
    QVERIFY(d.isError);
  }

  void inlineTextSavesTheRawTextWithoutWaiting() {
    QStringList saved;
    QWidget win;
    auto* text = new EditInPlaceText({.value = "  ", .hint = "Enter company name",
                                      .onSave = [&saved](QString v) { return fieldsRecordSave(&saved, std::move(v)); },
                                      .identifier = "company_name"},
                                     &win);
    win.resize(500, 100);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    // Spaces are text, not the hint.
    QCOMPARE(text->displayLabel()->text(), QStringLiteral("  "));
    QVERIFY(win.findChild<QWidget*>("company_name"));

    // Unchanged text still saves.
    QTest::mouseClick(text->displayLabel(), Qt::LeftButton);
    QVERIFY(text->isEditing());
    // The button names are the identifier plus a suffix, and the input follows the same pattern
    // with "_input".
    QCOMPARE(text->saveButton()->objectName(), QStringLiteral("company_name_save"));
    QCOMPARE(text->cancelButton()->objectName(), QStringLiteral("company_name_cancel"));
    auto* input = win.findChild<QLineEdit*>("company_name_input");
    QVERIFY(input);
    QTest::mouseClick(text->saveButton(), Qt::LeftButton);
    // Checked without waiting: editing ends on the click itself, while the arrival of the save is
    // given time on the next line.
    QVERIFY(!text->isEditing());
    QTRY_COMPARE(saved, QStringList{QStringLiteral("  ")});

    // Leading and trailing spaces go through; Enter saves.
    text->startEditing();
    // The second save must carry both outer spaces, so the text may not be trimmed on its way to
    // the callback.
    input->setText(QStringLiteral(" Acme Ltd "));
    QTest::keyClick(input, Qt::Key_Return);
    QTRY_COMPARE(saved.size(), 2);
    QCOMPARE(saved[1], QStringLiteral(" Acme Ltd "));
  }

  void inlineTextValidatorCancelAndRebuild() {
    QStringList saved;
    // Kept in a variable because the rebuild further down passes the same parameters again with
    // only the value changed.
    EditInPlaceTextParams params{.value = "Old", .hint = "Enter phone number",
                                 .onSave = [&saved](QString v) { return fieldsRecordSave(&saved, std::move(v)); },
                                 .validator = [](const QString& t) -> std::optional<QString> {
                                   if (t.trimmed().isEmpty()) return QStringLiteral("Required");
                                   return std::nullopt;
                                 }};
    EditInPlaceText text(params);
    text.startEditing();
    auto* input = qobject_cast<QLineEdit*>(text.input());
    input->setText(QString());
    text.save();
    // A refused text keeps the field in editing, sets the message and never reaches the callback.
    QVERIFY(text.isEditing());
    QCOMPARE(text.errorMessage(), std::optional<QString>(QStringLiteral("Required")));
    QVERIFY(saved.isEmpty());

    // A rebuild while typing keeps the typed text; Cancel then shows the new value.
    input->setText(QStringLiteral("typed"));
    params.value = QStringLiteral("From server");
    text.setParams(params);
    QCOMPARE(text.text(), QStringLiteral("typed"));
    // Cancel drops three things at once: the typed text, the error left by the validator and the
    // editing state. It goes back to the latest value, not to the "Old" that editing began with.
    text.cancel();
    QVERIFY(!text.isEditing());
    QVERIFY(!text.errorMessage());
    QCOMPARE(text.text(), QStringLiteral("From server"));
    QCOMPARE(text.displayLabel()->text(), QStringLiteral("From server"));
    QVERIFY(saved.isEmpty());
  }

  void inlineAddressGrowsToThreeLines() {
    EditInPlaceText text({.value = "", .hint = "Enter address", .minLines = 1, .maxLines = 3});
    text.resize(400, 200);
    text.show();
    text.startEditing();
    auto* area = qobject_cast<QPlainTextEdit*>(text.input());
    QVERIFY(area);
    // The height with one empty line is the base from which the growth is measured.
    const int one = area->height();
    area->setPlainText(QStringLiteral("a\nb"));
    const int two = area->height();
    // Five lines are entered, but the limit is three.
    area->setPlainText(QStringLiteral("a\nb\nc\nd\ne"));
    const int most = area->height();
    QVERIFY(two > one);
    QVERIFY(most > two);
    // From one line to two the area grows by one step, and from two to five lines by the same step
    // again. The five lines therefore get the height of three, and a missing limit would give
    // three steps here.
    QCOMPARE(most - two, two - one);
  }

  void dropdownNoChoiceOnlyInTheDisplay() {
    QList<std::optional<DSearchItem>> saved;
    // An item that stands for "no choice": the display shows the placeholder in its stead, while
    // the open select shows its own label, "No unit".
    const DSearchItem none{QStringLiteral("-1"), QStringLiteral("No unit")};
    EditInPlaceDropdownParams params{.value = none, .placeholder = "Select default unit", .label = "Unit",
                                     .options = QList<DSearchItem>{none, {"pc", "Piece"}},
                                     .onSave = [&saved](std::optional<DSearchItem> i) {
                                       return fieldsRecordChoice(&saved, std::move(i));
                                     }};
    EditInPlaceDropdown dropdown(params);
    QCOMPARE(dropdown.displayLabel()->text(), QStringLiteral("Select default unit"));
    dropdown.startEditing();
    QCOMPARE(dropdown.selectLabel()->text(), QStringLiteral("No unit"));
    // Saving without a pick passes the pending item unchanged.
    dropdown.save();
    QVERIFY(!dropdown.isEditing());
    QTRY_COMPARE(saved.size(), 1);
    // The item itself must arrive, not an empty optional, even though the display treats it as no
    // choice.
    QCOMPARE(saved[0], std::optional<DSearchItem>(none));
  }

  void dropdownWithoutValueSavesNothingChosenAndKeepsPendingOverRebuilds() {
    QList<std::optional<DSearchItem>> saved;
    EditInPlaceDropdownParams params{.placeholder = "Select barcode type", .label = "Barcode Type",
                                     .onSave = [&saved](std::optional<DSearchItem> i) {
                                       return fieldsRecordChoice(&saved, std::move(i));
                                     }};
    EditInPlaceDropdown dropdown(params);
    dropdown.startEditing();
    QCOMPARE(dropdown.selectLabel()->text(), QStringLiteral("Select barcode type"));
    // A rebuild while editing keeps the pending item; Cancel takes the new value.
    params.value = DSearchItem{"ean13", "EAN-13"};
    dropdown.setParams(params);
    // The new value was set while editing, yet nothing is pending, so the save below passes an
    // empty optional instead of "EAN-13".
    QVERIFY(!dropdown.pending());
    dropdown.save();
    QTRY_COMPARE(saved.size(), 1);
    QVERIFY(!saved[0].has_value());
    dropdown.startEditing();
    // A second round of editing is needed because the save above ended the first; cancelling it
    // makes the pending item equal to the current value.
    dropdown.cancel();
    QCOMPARE(dropdown.pending(), params.value);
    QCOMPARE(dropdown.displayLabel()->text(), QStringLiteral("EAN-13"));
  }

 private:
  FieldsEditorProbe makeProbe(const QString& member, OverlayTestWindow& w, FieldsFakeSave& save);
  // Held by pointer so the override exists only between init and cleanup, not for the whole life
  // of the test object.
  std::unique_ptr<TimingsOverride> _timings;
};

// Builds the member named by the start of the text, adds it to the window and wires the probe to
// the editor named by its ending. Any name that starts with neither "dialog" nor "picker" becomes
// the search member. The functions run after this one has returned, so the window and the save
// must outlive the probe.
FieldsEditorProbe TestEditInPlaceFields::makeProbe(const QString& member, OverlayTestWindow& w, FieldsFakeSave& save) {
  FieldsEditorProbe p;
  QWidget* win = w.window.get();
  // The lambdas below copy this pointer to find the current top route each time they run.
  OverlayTestWindow* ow = &w;
  if (member.startsWith("dialog")) {
    auto* f = new EditInPlaceDialogField({.value = "Old", .title = "Edit Notes", .onSave = save.callback()}, win);
    win->layout()->addWidget(f);
    p.field = f;
    if (member.endsWith("desktop")) {
      p.click = [f] {
        QTest::mouseClick(f->desktopField()->display()->textLabel(), Qt::LeftButton);
        settle();
        EditInPlaceInputPopover* c = f->desktopField()->inputPopover();
        // Typed with outer spaces, while the probe trims what it reads back, so the check holds
        // whether or not the editor trims its text.
        c->input()->setText(QStringLiteral(" New "));
        settle();
        QTest::mouseClick(c->saveButton(), Qt::LeftButton);
      };
      // A popover that has begun to close counts as closed, so the answer doesn't hang on the
      // closing motion.
      p.editorOpen = [f] { return f->desktopField()->popover()->isOpen() && !f->desktopField()->popover()->isClosing(); };
      // Busy means both that the editor says so and that Cancel is disabled. The null check covers
      // a popover whose content isn't there.
      p.busy = [f] { auto* c = f->desktopField()->inputPopover(); return c && c->isBusy() && !c->cancelButton()->isEnabled(); };
      p.shownText = [f] { return f->desktopField()->inputPopover()->text().trimmed(); };
    } else {
      // Looks the dialog up afresh each time, so a closed dialog gives null rather than a stale
      // pointer.
      auto dialog = [ow]() -> CompactEditInPlaceInputDialog* {
        return ow->topRoute() ? ow->topRoute()->findChild<CompactEditInPlaceInputDialog*>() : nullptr;
      };
      p.click = [f, dialog] {
        QTest::mouseClick(f->compactField()->display(), Qt::LeftButton);
        settle();
        dialog()->input()->setText(QStringLiteral(" New "));
        settle();
        dialog()->footer()->primaryButton()->click();
      };
      p.editorOpen = [dialog] { return dialog() != nullptr; };
      p.busy = [dialog] { return dialog() && dialog()->isSaving() && !dialog()->footer()->secondaryButton()->isEnabled(); };
      p.shownText = [dialog] { return dialog()->input()->text().trimmed(); };
    }
    return p;
  }
  // In the sheet a click on a row only marks it; the confirm button is what closes the sheet and
  // starts the save.
  auto clickRow = [ow](int row) {
    SearchPickerBody* body = fieldsOpenSheet(*ow);
    QListView* view = body->listView();
    // Item views take mouse events on their viewport, and visualRect is in the viewport's
    // coordinates, so the centre of the row can be used as it is.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(body->model()->index(row)).center());
    settle();
    body->findChild<QAbstractButton*>("picker_confirm")->click();
  };
  // Any route counts as the open sheet, as the test opens no other.
  auto sheetOpen = [ow] { return ow->topRoute() != nullptr; };
  if (member.startsWith("picker")) {
    // "Cash" is the current value at index 0, so choosing index 1, "GCash", is a real change.
    auto* f = new EditInPlacePickerField<QString>(
        {.value = QString("Cash"), .options = {"Cash", "GCash"}, .labelOf = fieldsSame, .title = "Select Payment Method",
         .onSave = save.callback()},
        win);
    win->layout()->addWidget(f);
    p.field = f;
    if (member.endsWith("desktop")) {
      p.click = [f] {
        QTest::mouseClick(f->desktopField()->display()->textLabel(), Qt::LeftButton);
        settle();
        // The dropdown has no confirm step: picking the row starts the save.
        f->desktopField()->dropdown()->pick(1);
      };
      p.editorOpen = [f] { return f->desktopField()->popover()->isOpen() && !f->desktopField()->popover()->isClosing(); };
      p.busy = [f] { auto* d = f->desktopField()->dropdown(); return d && d->isBusy(); };
      p.shownText = [] { return QString(); };
    } else {
      p.click = [f, clickRow] {
        f->compactField()->open();
        clickRow(1);
      };
      p.editorOpen = sheetOpen;
      // The sheet is gone before the save starts, so there is no editor left that could be busy.
      p.busy = [] { return false; };
    }
    return p;
  }
  auto* f = new EditInPlaceSearchPickerField<QString>(
      {.valueText = "Piece", .title = "Select Unit", .search = fieldsSearchUnits, .labelOf = fieldsSame,
       .selected = QString("Piece"), .onSave = save.callback()},
      win);
  win->layout()->addWidget(f);
  p.field = f;
  if (member.endsWith("desktop")) {
    p.click = [f] {
      QTest::mouseClick(f->desktopField()->display()->textLabel(), Qt::LeftButton);
      // The results arrive after the click, so the pick waits for both units. If they never come,
      // the macro leaves this lambda before the pick, and no save is called.
      QTRY_COMPARE(f->desktopField()->dropdown()->items().size(), 2);
      f->desktopField()->dropdown()->pick(1);
    };
    p.editorOpen = [f] { return f->desktopField()->popover()->isOpen() && !f->desktopField()->popover()->isClosing(); };
    p.busy = [f] { auto* d = f->desktopField()->dropdown(); return d && d->isBusy(); };
    p.shownText = [] { return QString(); };
  } else {
    p.click = [f, clickRow, ow] {
      f->compactField()->open();
      SearchPickerBody* body = fieldsOpenSheet(*ow);
      // Row 1 exists only once the search has answered, so the count is awaited before clickRow
      // finds the sheet again and measures the row.
      QTRY_COMPARE(body->model()->rowCount(), 2);
      clickRow(1);
    };
    p.editorOpen = sheetOpen;
    p.busy = [] { return false; };
  }
  return p;
}

// The .moc file has to be included here because the Q_OBJECT classes, the fake save among them,
// are declared in this source file and not in a header.
TAVORO_TEST_MAIN(TestEditInPlaceFields)
#include "tst_edit_in_place_fields.moc"
