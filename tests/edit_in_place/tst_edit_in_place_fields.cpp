// The members' desktop/compact dispatch, their read-only and empty-list rules, and the inline text
// field's save, cancel and rebuild behaviour.
#include "test_registry.h"
#include "widgets/shared/edit_in_place/edit_in_place_dropdown.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <qcoro/qcorotask.h>

using namespace tavoro;

namespace {

// Records what each opener was asked for, and opens a stand-in editor that the test can watch.
struct FieldsOpenLog {
  // The two lists grow together, so editors[i] is the widget opened for requests[i].
  QList<EditInPlaceEditorRequest> requests;
  // The test window owns the editors, so a QPointer is kept. It turns null when an editor is
  // destroyed, which lets a test check that one is still alive.
  QList<QPointer<QWidget>> editors;
};

// Sets six openers, three kinds for desktop and compact each. Each keeps the log's address, so the
// log must outlive them or they must be replaced first, as cleanup() does.
void installFieldsOpeners(FieldsOpenLog* log) {
  for (auto kind : {EditInPlaceEditorKind::dialog, EditInPlaceEditorKind::picker, EditInPlaceEditorKind::searchPicker}) {
    for (bool desktop : {true, false}) {
      EditInPlaceEditors::setOpener(kind, desktop, [log](const EditInPlaceEditorRequest& r) {
        log->requests.append(r);
        // Parented to the anchor's window, so the editor is deleted with it and no test has to
        // free it.
        auto* editor = new QWidget(r.anchor->window());
        editor->setObjectName(r.desktop ? QStringLiteral("popover") : QStringLiteral("compact"));
        editor->show();
        log->editors.append(editor);
      });
    }
  }
}

// The item is taken by value so that it lives in the coroutine's own frame; a reference could
// outlast the caller's object. The list behind the pointer must outlive the task.
QCoro::Task<void> fieldsRecordChoice(QList<std::optional<DSearchItem>>* into, std::optional<DSearchItem> item) {
  into->append(item);
  co_return;
}

QCoro::Task<void> fieldsRecordSave(QStringList* into, QString value) {
  into->append(value);
  co_return;
}

}  // namespace

// Qt Test runs each private slot as a test, apart from init(), cleanup() and the _data function.
// The first two run around every test and every data row, so no row sees another's requests.
class TestEditInPlaceFields : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    _log = {};
    installFieldsOpeners(&_log);
  }
  // Replaces the openers with empty ones, because they point at _log, which goes away with this
  // object.
  void cleanup() {
    for (auto k : {EditInPlaceEditorKind::dialog, EditInPlaceEditorKind::picker, EditInPlaceEditorKind::searchPicker}) {
      EditInPlaceEditors::setOpener(k, true, {});
      EditInPlaceEditors::setOpener(k, false, {});
    }
  }

  // The two rows 1000 wide differ only in height, yet 700 gives compact and 500 gives desktop, so
  // width alone doesn't decide the layout.
  void layoutDecidesTheEditor_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("desktop");
    QTest::newRow("1200 wide") << QSize(1200, 800) << true;
    QTest::newRow("800 wide") << QSize(800, 800) << false;
    QTest::newRow("1000 x 700 tablet") << QSize(1000, 700) << false;
    QTest::newRow("1000 x 500 short") << QSize(1000, 500) << true;
  }
  void layoutDecidesTheEditor() {
    QFETCH(QSize, window);
    QFETCH(bool, desktop);
    QWidget win;
    win.resize(window);
    auto* field = new EditInPlaceDialogField({.value = "Old", .title = "Edit Notes"}, &win);
    auto* picker = new EditInPlacePickerField<QString>(
        {.options = {"Cash", "GCash"}, .labelOf = [](const QString& s) { return s; }, .title = "Select Payment Method"},
        &win);
    // No layout places the members, so without the move both would sit at 0,0 and overlap.
    picker->move(0, 60);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    QCOMPARE(field->usesDesktopChrome(), desktop);
    QTest::mouseClick(field->display()->textLabel(), Qt::LeftButton);
    QTest::mouseClick(picker->display()->textLabel(), Qt::LeftButton);
    // One request for each click. A failed QCOMPARE leaves the function, so the indexing below is
    // only reached with two entries.
    QCOMPARE(_log.requests.size(), 2);
    QCOMPARE(_log.requests[0].kind, EditInPlaceEditorKind::dialog);
    QCOMPARE(_log.requests[0].desktop, desktop);
    // The any_cast throws if the params hold another type, so this checks the type as well as the
    // text. With no editValue set, the editor starts from value.
    QCOMPARE(std::any_cast<EditInPlaceDialogFieldParams>(_log.requests[0].params).startText(), QStringLiteral("Old"));
    QCOMPARE(_log.requests[1].kind, EditInPlaceEditorKind::picker);
    QCOMPARE(_log.requests[1].desktop, desktop);
    // No value and no placeholder.
    QCOMPARE(picker->display()->params().text, QStringLiteral("Select an option"));
  }

  void resizeSwapsTheNextEditorAndLeavesTheOpenOne() {
    QWidget win;
    win.resize(1200, 800);
    auto* field = new EditInPlaceDialogField({.value = "Old", .editValue = "1250.5", .title = "Edit Price"}, &win);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    QTest::mouseClick(field->display()->textLabel(), Qt::LeftButton);
    QCOMPARE(_log.requests.size(), 1);
    QVERIFY(_log.requests[0].desktop);
    // Taken before the resize, so that it turns null if the layout change destroys the popover.
    QPointer<QWidget> popover = _log.editors[0];

    win.resize(800, 800);
    // Polled with events running, since the field may learn of the new size only after the resize
    // call has returned.
    QTRY_VERIFY(!field->usesDesktopChrome());
    QVERIFY(popover);
    QVERIFY(popover->isVisible());
    QTest::mouseClick(field->display()->textLabel(), Qt::LeftButton);
    QCOMPARE(_log.requests.size(), 2);
    QVERIFY(!_log.requests[1].desktop);
    // editValue wins over value: the display has "Old", but the editor starts from "1250.5".
    QCOMPARE(std::any_cast<EditInPlaceDialogFieldParams>(_log.requests[1].params).startText(), QStringLiteral("1250.5"));
    QVERIFY(popover);
  }

  // Covers two ways to be closed: enabled set to false, and a picker with no options. In either
  // case the icon is hidden and a click asks for nothing.
  void closedMembersOpenNothing() {
    QWidget win;
    win.resize(1200, 800);
    auto* readOnly = new EditInPlaceDialogField({.value = "Fixed", .title = "Edit Notes", .enabled = false}, &win);
    auto* noOptions = new EditInPlacePickerField<QString>(
        {.labelOf = [](const QString& s) { return s; }, .title = "Select Status", .placeholder = "Select status"}, &win);
    noOptions->move(0, 60);
    auto* time = new EditInPlaceTimePickerField({.value = "13:05", .title = "Opens", .enabled = false}, &win);
    time->move(0, 120);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    // The list's type is spelled out because the three pointers have different types, from which a
    // plain braced list can't be deduced.
    for (EditInPlaceDispatchField* f : std::initializer_list<EditInPlaceDispatchField*>{readOnly, noOptions, time}) {
      QVERIFY(!f->display()->showsIcon());
      QSignalSpy asked(f, &EditInPlaceDispatchField::editorRequested);
      QTest::mouseClick(f->display()->textLabel(), Qt::LeftButton);
      QCOMPARE(asked.count(), 0);
    }
    // The spies cover the members' signal; the empty log shows that no opener was reached either.
    QVERIFY(_log.requests.isEmpty());
    QCOMPARE(time->display()->params().text, QStringLiteral("1:05 PM"));
    QCOMPARE(noOptions->display()->params().text, QStringLiteral("Select status"));
  }

  // Here a value of only spaces counts as empty, and emptyDisplayText is shown ahead of the
  // placeholder "Type". The inline text field differs: it treats spaces as text.
  void dialogFieldShowsItsEmptyTextAndMultiLineMark() {
    EditInPlaceDialogField field({.value = "   ", .title = "Notes", .placeholder = "Type", .emptyDisplayText = "Add notes",
                                  .minLines = 2, .maxLines = 4, .isError = true});
    const EditInPlaceValueDisplayParams& d = field.display()->params();
    QCOMPARE(d.text, QStringLiteral("Add notes"));
    QVERIFY(d.isEmpty);
    QVERIFY(d.multiLine);
    QVERIFY(d.isError);
  }

  void inlineTextSavesTheRawTextWithoutWaiting() {
    // Declared before the window, so it is destroyed after the field whose onSave refers to it.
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
    // The child names are built from the identifier: "company_name" gives "company_name_save", and
    // likewise for cancel and input.
    QCOMPARE(text->saveButton()->objectName(), QStringLiteral("company_name_save"));
    QCOMPARE(text->cancelButton()->objectName(), QStringLiteral("company_name_cancel"));
    auto* input = win.findChild<QLineEdit*>("company_name_input");
    QVERIFY(input);
    QTest::mouseClick(text->saveButton(), Qt::LeftButton);
    // Checked at once, while the saved value is polled for: the field leaves editing without
    // waiting for the save task to finish.
    QVERIFY(!text->isEditing());
    QTRY_COMPARE(saved, QStringList{QStringLiteral("  ")});

    // Leading and trailing spaces go through; Enter saves.
    text->startEditing();
    // This is the line edit found in the first session, so the test relies on the field keeping
    // the same input from one session to the next.
    input->setText(QStringLiteral(" Acme Ltd "));
    QTest::keyClick(input, Qt::Key_Return);
    QTRY_COMPARE(saved.size(), 2);
    QCOMPARE(saved[1], QStringLiteral(" Acme Ltd "));
  }

  void inlineTextValidatorCancelAndRebuild() {
    QStringList saved;
    EditInPlaceTextParams params{.value = "Old", .hint = "Enter phone number",
                                 .onSave = [&saved](QString v) { return fieldsRecordSave(&saved, std::move(v)); },
                                 .validator = [](const QString& t) -> std::optional<QString> {
                                   // A returned message refuses the save and nullopt allows it.
                                   // Trimming means that "  " is refused like an empty text.
                                   if (t.trimmed().isEmpty()) return QStringLiteral("Required");
                                   return std::nullopt;
                                 }};
    EditInPlaceText text(params);
    text.startEditing();
    auto* input = qobject_cast<QLineEdit*>(text.input());
    input->setText(QString());
    // The refused save keeps the field in editing with the message set, and onSave isn't called.
    text.save();
    QVERIFY(text.isEditing());
    QCOMPARE(text.errorMessage(), std::optional<QString>(QStringLiteral("Required")));
    QVERIFY(saved.isEmpty());

    // A rebuild while typing keeps the typed text; Cancel then shows the new value.
    input->setText(QStringLiteral("typed"));
    params.value = QStringLiteral("From server");
    text.setParams(params);
    QCOMPARE(text.text(), QStringLiteral("typed"));
    text.cancel();
    QVERIFY(!text.isEditing());
    QVERIFY(!text.errorMessage());
    QCOMPARE(text.text(), QStringLiteral("From server"));
    QCOMPARE(text.displayLabel()->text(), QStringLiteral("From server"));
    QVERIFY(saved.isEmpty());
  }

  // With maxLines at 3 the input is a QPlainTextEdit, where the single-line fields above have a
  // QLineEdit.
  void inlineAddressGrowsToThreeLines() {
    EditInPlaceText text({.value = "", .hint = "Enter address", .minLines = 1, .maxLines = 3});
    text.resize(400, 200);
    text.show();
    text.startEditing();
    auto* area = qobject_cast<QPlainTextEdit*>(text.input());
    QVERIFY(area);
    const int one = area->height();
    area->setPlainText(QStringLiteral("a\nb"));
    const int two = area->height();
    area->setPlainText(QStringLiteral("a\nb\nc\nd\ne"));
    const int most = area->height();
    QVERIFY(two > one);
    QVERIFY(most > two);
    // Five lines of text must stop at the height of three. Going from one to two lines adds one
    // line height, and so must going from two to the limit; without the limit the second step
    // would add three.
    QCOMPARE(most - two, two - one);
  }

  // When the value is the "No unit" item, the closed display shows the placeholder, while the
  // select shown during editing names the item itself.
  void dropdownNoChoiceOnlyInTheDisplay() {
    QList<std::optional<DSearchItem>> saved;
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
    // The callback gets the item, not an empty optional. Only a dropdown with nothing pending
    // saves nullopt, as the next test shows.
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
    QVERIFY(!dropdown.pending());
    dropdown.save();
    QTRY_COMPARE(saved.size(), 1);
    // The value is EAN-13 by now, but save() passes the pending item, which was empty when editing
    // began and stayed so through setParams().
    QVERIFY(!saved[0].has_value());
    dropdown.startEditing();
    dropdown.cancel();
    QCOMPARE(dropdown.pending(), params.value);
    QCOMPARE(dropdown.displayLabel()->text(), QStringLiteral("EAN-13"));
  }

 private:
  // A member, so its address stays the same between tests; init() assigns to it and hands that
  // address to the openers.
  FieldsOpenLog _log;
};

TAVORO_TEST_MAIN(TestEditInPlaceFields)
#include "tst_edit_in_place_fields.moc"
