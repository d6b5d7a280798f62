/*
 * Drives the rich text editor panel in a shown window with simulated mouse and key events, and
 * checks what it hands to its save action. PanelWindow builds the panel around a PanelSaveProbe,
 * whose coroutine records each call and can be told to wait or to fail. Tests usually edit, click
 * "Save", wait until the panel is no longer saving and then compare the recorded text as compact
 * JSON. The last case covers the read-only preview widget, which needs no probe.
 */
#include "shared/helpers/stored_rich_text.h"
#include "shared/models/json.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/rich_text/rich_text_editor.h"
#include "widgets/shared/rich_text/wysiwyg_editor_panel.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <stdexcept>

#include <qcoro/qcorosignal.h>

using namespace tavoro;

namespace {

// The caller's save action: records each call, and while `hold` is set waits for release().
class PanelSaveProbe : public QObject {
  Q_OBJECT
 public:
  // In call order; an entry without a value means the panel asked to store no text.
  QList<std::optional<QString>> calls;
  int running = 0;
  // The highest value `running` has reached. It stays at 1 as long as saves never overlap.
  int mostAtOnce = 0;
  bool hold = false;
  // Read after any wait, so it can still be changed while a save is held.
  bool fail = false;
  void release() { emit released(); }
 signals:
  void released();
};

// Both parameters are taken by value because a coroutine outlives the call that started it, and a
// reference could dangle after the wait. The QPointer turns null when the probe is destroyed.
QCoro::Task<void> probeSave(QPointer<PanelSaveProbe> probe, std::optional<QString> text) {
  // Recorded before any waiting, so a test sees the call as soon as the save has started. With
  // `hold` off the coroutine runs to its end without suspending.
  probe->calls << text;
  probe->mostAtOnce = qMax(probe->mostAtOnce, ++probe->running);
  if (probe->hold) co_await qCoro(probe.data(), &PanelSaveProbe::released);
  // The probe may have been destroyed during the wait, so it is checked before it is used again.
  if (!probe) co_return;
  // Counted down before the throw, so a failed save does not stay counted as running.
  --probe->running;
  if (probe->fail) throw std::runtime_error("the server said no");
}

// JSON written with ' for ", as compact text.
QString panelOps(QString text) {
  // As every apostrophe becomes a double quote, expected texts cannot contain one. A mistyped
  // expectation throws in the parse below.
  text.replace(QLatin1Char('\''), QLatin1Char('"'));
  return QString::fromStdString(Json::parse(text.toStdString()).dump());
}

QString panelOps(const char* text) { return panelOps(QString::fromUtf8(text)); }

// A saved text as compact JSON text ("<none>" for none).
QString parsedSave(const std::optional<QString>& text) {
  // Parse errors do not throw here, so a save that is not valid JSON shows up as an unequal
  // comparison.
  return text ? QString::fromStdString(Json::parse(text->toStdString(), nullptr, false).dump()) : QStringLiteral("<none>");
}

// Members are destroyed in reverse order, so the probe goes before the window that holds the
// panel. The save action therefore keeps a QPointer to the probe and not a plain one.
struct PanelWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  PanelSaveProbe probe;
  // Owned by the window through its layout. Deleting it directly also takes it out of the window,
  // so it is not deleted twice.
  WysiwygEditorPanel* panel = nullptr;

  explicit PanelWindow(const QString& value, int width = 720) {
    auto* layout = new QVBoxLayout(window.get());
    QPointer<PanelSaveProbe> target(&probe);
    panel = new WysiwygEditorPanel(
        value, [target](std::optional<QString> text) { return probeSave(target, std::move(text)); },
        QStringLiteral("e.g. Thank you for your purchase!"), 160);
    layout->addWidget(panel);
    // The stretch takes up the spare height, so the panel is not pulled to the full height of the
    // window.
    layout->addStretch(1);
    window->resize(width, 420);
  }
  // Returns false if the window does not appear in time, so tests wrap the call in QVERIFY.
  // Activating the window lets its widgets take keyboard focus.
  bool show() {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window.get());
  }
  RichTextEditor* editor() const { return panel->editor(); }
  PrimaryButton* save() const { return panel->saveButton(); }
  QToolButton* tool(const char* name) const { return panel->toolbar()->button(QString::fromLatin1(name)); }
  void clickSave() const { QTest::mouseClick(save(), Qt::LeftButton); }
  bool waitSaved() const {
    // Runs the event loop until the panel stops saving, for three seconds at most. True means the
    // save has ended, not that it succeeded, and it comes at once if none was running.
    return QTest::qWaitFor([this] { return !panel->isSaving(); }, 3000);
  }
};

// Finds an entry by its exact shown text and returns null if there is none.
QAction* menuAction(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

}  // namespace

class TestWysiwygEditorPanel : public QObject {
  Q_OBJECT

 private slots:
  void emptyValueShowsThePlaceholder() {
    PanelWindow w(QString{});
    QVERIFY(w.show());
    QVERIFY(w.editor()->document()->isEmpty());
    QCOMPARE(w.editor()->placeholderText(), QStringLiteral("e.g. Thank you for your purchase!"));
    QCOMPARE(w.editor()->height(), 144);
    QVERIFY(!w.save()->isEnabled());
  }

  // Changed follows the content: clicks and caret moves leave "Save" disabled, edits enable it,
  // and undoing back to the loaded text disables it again.
  void changedFollowsTheContent() {
    PanelWindow w(QStringLiteral("Thank you!"));
    QVERIFY(w.show());
    // Caret moves, a selection made with Shift and a double click on a word: all of them change
    // the cursor, and none changes the content.
    QTest::mouseClick(w.editor()->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    QTest::keyClick(w.editor(), Qt::Key_End);
    QTest::keyClick(w.editor(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::mouseDClick(w.editor()->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    QVERIFY(!w.panel->isChanged());
    QVERIFY(!w.save()->isEnabled());

    // End drops the selection left by the double click, so that the x is added to the text and
    // does not replace a word.
    QTest::keyClick(w.editor(), Qt::Key_End);
    QTest::keyClicks(w.editor(), QStringLiteral("x"));
    QVERIFY(w.panel->isChanged());
    QVERIFY(w.save()->isEnabled());
    QVERIFY(w.tool("rich_text_undo")->isEnabled());
    QTest::mouseClick(w.tool("rich_text_undo"), Qt::LeftButton);
    QCOMPARE(w.editor()->toPlainText(), QStringLiteral("Thank you!"));
    QVERIFY(!w.panel->isChanged());
    QVERIFY(!w.save()->isEnabled());
    // Neither editing nor undoing starts a save without a click.
    QCOMPARE(w.probe.calls.size(), 0);
  }

  void boldThankYouSavesOneRun() {
    PanelWindow w(QString{});
    QVERIFY(w.show());
    // Nothing is selected and the editor is empty, so the click can only set the format for what
    // is typed next. The ten characters that follow must then be saved as one bold run.
    QTest::mouseClick(w.tool("rich_text_bold"), Qt::LeftButton);
    QTest::keyClicks(w.editor(), QStringLiteral("Thank you!"));
    w.clickSave();
    QVERIFY(w.waitSaved());
    QCOMPARE(w.probe.calls.size(), 1);
    QCOMPARE(parsedSave(w.probe.calls[0]), panelOps("[{'insert':'Thank you!','attributes':{'bold':true}},{'insert':'\\n'}]"));
    QVERIFY(!w.panel->isChanged());
    QVERIFY(!w.save()->isEnabled());
    // The panel remembers the very text it passed to the save action, not a reformatted copy.
    QCOMPARE(w.panel->lastText(), *w.probe.calls[0]);
    // The caller's echo of the saved text does not reload the editor.
    QTextDocument* shown = w.editor()->document();
    // A caller usually passes the stored value back after a save. The same document pointer below
    // shows that the content, and with it the caret and undo history, was left in place.
    w.panel->setValue(*w.probe.calls[0]);
    QCOMPARE(w.editor()->document(), shown);
  }

  // Each toolbar control on a selected word, as saved.
  void toolbarControls_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("menuItem");  // for the size and colour pickers
    QTest::addColumn<QString>("saved");
    // An empty item means that the click on the button is the whole action.
    const auto row = [](const char* name, const char* button, const char* item, const char* saved) {
      QTest::newRow(name) << QString::fromLatin1(button) << QString::fromLatin1(item) << QString::fromUtf8(saved);
    };
    row("bold", "rich_text_bold", "", "[{'insert':'Hi','attributes':{'bold':true}},{'insert':'\\n'}]");
    row("italic", "rich_text_italic", "", "[{'insert':'Hi','attributes':{'italic':true}},{'insert':'\\n'}]");
    row("underline", "rich_text_underline", "", "[{'insert':'Hi','attributes':{'underline':true}},{'insert':'\\n'}]");
    row("strike", "rich_text_strike", "", "[{'insert':'Hi','attributes':{'strike':true}},{'insert':'\\n'}]");
    row("size", "rich_text_size", "Large", "[{'insert':'Hi','attributes':{'size':'large'}},{'insert':'\\n'}]");
    row("colour", "rich_text_color", "Red", "[{'insert':'Hi','attributes':{'color':'#dc2626'}},{'insert':'\\n'}]");
    // Alignment and lists belong to the line, so their attribute is expected on the line break and
    // the text stays plain, even though the text was selected.
    row("centre", "rich_text_align_center", "", "[{'insert':'Hi'},{'insert':'\\n','attributes':{'align':'center'}}]");
    row("right", "rich_text_align_right", "", "[{'insert':'Hi'},{'insert':'\\n','attributes':{'align':'right'}}]");
    row("justify", "rich_text_align_justify", "", "[{'insert':'Hi'},{'insert':'\\n','attributes':{'align':'justify'}}]");
    row("numbered", "rich_text_list_ordered", "", "[{'insert':'Hi'},{'insert':'\\n','attributes':{'list':'ordered'}}]");
    row("bulleted", "rich_text_list_bullet", "", "[{'insert':'Hi'},{'insert':'\\n','attributes':{'list':'bullet'}}]");
  }
  void toolbarControls() {
    QFETCH(QString, button);
    QFETCH(QString, menuItem);
    QFETCH(QString, saved);
    PanelWindow w(QStringLiteral("Hi"));
    QVERIFY(w.show());
    w.editor()->selectAll();
    QToolButton* tool = w.panel->toolbar()->button(button);
    QVERIFY(tool);
    QTest::mouseClick(tool, Qt::LeftButton);
    if (!menuItem.isEmpty()) {
      QMenu* menu = button == QLatin1String("rich_text_size") ? w.panel->toolbar()->sizeMenu() : w.panel->toolbar()->colorMenu();
      // The click opens the picker's menu, which may become visible only after further events, so
      // this waits for it.
      QTRY_VERIFY(menu->isVisible());
      QAction* action = menuAction(menu, menuItem);
      QVERIFY(action);
      // trigger() applies the entry but does not dismiss the menu. It is closed next, since an
      // open popup could take the click meant for "Save".
      action->trigger();
      menu->close();
    }
    w.clickSave();
    QVERIFY(w.waitSaved());
    QCOMPARE(w.probe.calls.size(), 1);
    QCOMPARE(parsedSave(w.probe.calls[0]), panelOps(saved));
  }

  // The second press of a toggle, "Normal", "Default", left alignment and "Clear formatting"
  // take formats off again.
  void controlsTakeFormatsOff() {
    PanelWindow w(panelOps(QString::fromUtf8("[{'insert':'Hi','attributes':{'bold':true,'italic':true,'size':'huge',"
                                            "'color':'#2563eb','link':'https://shop.example'}},"
                                            "{'insert':'\\n','attributes':{'align':'right','list':'bullet'}}]")));
    QVERIFY(w.show());
    w.editor()->selectAll();
    // The button must reflect the loaded format first, because a click on an unchecked toggle
    // would turn bold on instead of off.
    QVERIFY(w.tool("rich_text_bold")->isChecked());
    QTest::mouseClick(w.tool("rich_text_bold"), Qt::LeftButton);
    QTest::mouseClick(w.tool("rich_text_align_left"), Qt::LeftButton);
    QTest::mouseClick(w.tool("rich_text_list_bullet"), Qt::LeftButton);
    // The entries are triggered without opening the menus.
    menuAction(w.panel->toolbar()->sizeMenu(), QStringLiteral("Normal"))->trigger();
    menuAction(w.panel->toolbar()->colorMenu(), QStringLiteral("Default"))->trigger();
    w.clickSave();
    QVERIFY(w.waitSaved());
    QCOMPARE(parsedSave(w.probe.calls.value(0)),
             panelOps("[{'insert':'Hi','attributes':{'italic':true,'link':'https://shop.example'}},{'insert':'\\n'}]"));

    w.editor()->selectAll();
    // Clearing also removes the link, although the toolbar has not shown it. Text and line break
    // are then equal and join into one insert.
    QTest::mouseClick(w.tool("rich_text_clear"), Qt::LeftButton);
    w.clickSave();
    QVERIFY(w.waitSaved());
    QCOMPARE(parsedSave(w.probe.calls.value(1)), panelOps("[{'insert':'Hi\\n'}]"));
  }

  // One save at a time; edits typed while it runs keep "Save" enabled after it.
  void oneSaveAtATime() {
    PanelWindow w(QStringLiteral("Thank you!"));
    QVERIFY(w.show());
    w.probe.hold = true;
    QTest::keyClick(w.editor(), Qt::Key_End);
    QTest::keyClicks(w.editor(), QStringLiteral("!"));
    w.clickSave();
    // The button is disabled by now, so this click should do nothing. The direct save() call after
    // it goes around the button and shows that the panel itself refuses a second save.
    w.clickSave();
    w.panel->save();
    QVERIFY(w.panel->isSaving());
    QVERIFY(!w.save()->isEnabled());
    QVERIFY(w.save()->isLoading());
    QCOMPARE(w.probe.calls.size(), 1);

    QTest::keyClicks(w.editor(), QStringLiteral("?"));
    // Switched off before the release so that the second save further down runs straight through.
    w.probe.hold = false;
    w.probe.release();
    QVERIFY(w.waitSaved());
    QCOMPARE(w.probe.mostAtOnce, 1);
    // The last saved text is the one the save was started with, not what the editor holds when it
    // ends. The "?" typed in between therefore still counts as a change.
    QCOMPARE(w.panel->lastText(), *w.probe.calls[0]);
    QVERIFY(w.panel->isChanged());
    QVERIFY(w.save()->isEnabled());
    QVERIFY(!w.save()->isLoading());

    w.clickSave();
    QVERIFY(w.waitSaved());
    QCOMPARE(w.probe.calls.size(), 2);
    // The first save holds the text with one added "!", the second the same text with the later
    // "?".
    QCOMPARE(parsedSave(w.probe.calls[0]), panelOps("[{'insert':'Thank you!!\\n'}]"));
    QCOMPARE(parsedSave(w.probe.calls[1]), panelOps("[{'insert':'Thank you!!?\\n'}]"));
    QVERIFY(!w.panel->isChanged());
  }

  void failedSaveStaysChanged() {
    PanelWindow w(QStringLiteral("Thank you!"));
    QVERIFY(w.show());
    // The save action will throw. The panel has to catch that, stop saving and keep the edit.
    w.probe.fail = true;
    QTest::keyClicks(w.editor(), QStringLiteral("A "));
    w.clickSave();
    QVERIFY(w.waitSaved());
    QCOMPARE(w.probe.calls.size(), 1);
    QVERIFY(w.panel->isChanged());
    QVERIFY(w.save()->isEnabled());
    // A failed save must not move the last saved text, or the edit would look stored.
    QCOMPARE(w.panel->lastText(), QStringLiteral("Thank you!"));
    w.probe.fail = false;
    // The retry needs no new edit, because the content still differs from the last saved text.
    w.clickSave();
    QVERIFY(w.waitSaved());
    QCOMPARE(w.probe.calls.size(), 2);
    QVERIFY(!w.panel->isChanged());
  }

  void blankContentSavesNone() {
    PanelWindow w(QStringLiteral("Thank you!"));
    QVERIFY(w.show());
    w.editor()->selectAll();
    // Typing replaces the selected text, so only two spaces and empty lines are left.
    QTest::keyClicks(w.editor(), QStringLiteral("  "));
    QTest::keyClick(w.editor(), Qt::Key_Return);
    QTest::keyClick(w.editor(), Qt::Key_Return);
    w.clickSave();
    QVERIFY(w.waitSaved());
    // Exactly one call, and it carries no text: blank content is stored as none and not as a list
    // of blanks.
    QCOMPARE(w.probe.calls, QList<std::optional<QString>>{std::nullopt});
    // No text is remembered as an empty string.
    QCOMPARE(w.panel->lastText(), QString());
    QVERIFY(!w.panel->isChanged());
  }

  // A new value from outside reloads only while nothing is changed.
  void outsideValues() {
    // This is valid JSON but an object and not a list, so the editor shows it as typed.
    PanelWindow w(QStringLiteral(R"({"insert":"x"})"));
    QVERIFY(w.show());
    QCOMPARE(w.editor()->toPlainText(), QStringLiteral(R"({"insert":"x"})"));
    w.panel->setValue(QStringLiteral("Welcome"));
    QCOMPARE(w.editor()->toPlainText(), QStringLiteral("Welcome"));
    QVERIFY(!w.panel->isChanged());

    QTest::keyClick(w.editor(), Qt::Key_End);
    QTest::keyClicks(w.editor(), QStringLiteral(" back"));
    // Arrives while " back" is unsaved, so it must not overwrite what was typed.
    w.panel->setValue(QStringLiteral("Someone else's text"));
    QCOMPARE(w.editor()->toPlainText(), QStringLiteral("Welcome back"));
    QVERIFY(w.panel->isChanged());

    w.clickSave();
    QVERIFY(w.waitSaved());
    // The save has made the content unchanged again, so an outside value is taken once more.
    w.panel->setValue(QStringLiteral("Later text"));
    QCOMPARE(w.editor()->toPlainText(), QStringLiteral("Later text"));
    QVERIFY(!w.save()->isEnabled());
    // A reload is not undoable into the old text.
    QVERIFY(!w.editor()->document()->isUndoAvailable());
  }

  // Pasted HTML and images enter as their plain text only.
  void pasteTakesPlainText() {
    PanelWindow w(QString{});
    QVERIFY(w.show());
    // The clipboard offers HTML, text and an image at the same time, so the editor has to pick the
    // text by itself. setMimeData takes ownership, which is why nothing is deleted here.
    auto* mime = new QMimeData();
    mime->setHtml(QStringLiteral("<b>Big</b> <img src=\"https://tracker.example/p.png\">"));
    mime->setText(QStringLiteral("Big"));
    mime->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(mime);
    w.editor()->paste();
    // Converts the document directly, so that any bold or image brought in by the paste would show
    // without going through a save.
    QCOMPARE(parsedSave(documentToStoredRichText(*w.editor()->document())), panelOps("[{'insert':'Big\\n'}]"));

    auto* image = new QMimeData();
    image->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(image);
    // With an image as the only content there is no text to insert, and the paste must leave "Big"
    // alone.
    w.editor()->paste();
    QCOMPARE(w.editor()->toPlainText(), QStringLiteral("Big"));
  }

  // Non-text inserts show as boxes in the editor and are saved back unchanged.
  void embedsShowAndStay() {
    const QString stored = panelOps("[{'insert':'Logo '},{'insert':{'image':'https://cdn.example/l.png'}},{'insert':'\\n'}]");
    PanelWindow w(stored);
    QVERIFY(w.show());
    // QTextDocument draws an object character only through a handler registered with its layout
    // for that object type.
    QVERIFY(w.editor()->document()->documentLayout()->handlerForObject(rich_text::embedObjectType));
    QTest::keyClick(w.editor(), Qt::Key_Home);
    QTest::keyClicks(w.editor(), QStringLiteral("Our "));
    // A selection ending on the embed leaves it (and the text) as it is.
    QTest::keyClick(w.editor(), Qt::Key_Home);
    QTest::keyClick(w.editor(), Qt::Key_End, Qt::ShiftModifier);
    w.clickSave();
    QVERIFY(w.waitSaved());
    // The typed "Our " joins the text in front of the embed, which itself comes back as stored.
    QCOMPARE(parsedSave(w.probe.calls.value(0)),
             panelOps("[{'insert':'Our Logo '},{'insert':{'image':'https://cdn.example/l.png'}},{'insert':'\\n'}]"));
  }

  void toolbarScrollsWhenNarrow() {
    PanelWindow w(QString{}, 260);
    QVERIFY(w.show());
    auto* right = w.panel->toolbar()->findChild<QToolButton*>(QStringLiteral("rich_text_scroll_right"));
    QVERIFY(right);
    // The scroll button appears once the layout has settled, so its state is polled. At a width of
    // 900 it must disappear again.
    QTRY_VERIFY(right->isVisible());
    w.window->resize(900, 420);
    QTRY_VERIFY(!right->isVisible());
  }

  // The panel may go while its save runs.
  void panelClosedDuringSave() {
    auto w = std::make_unique<PanelWindow>(QStringLiteral("a"));
    QVERIFY(w->show());
    w->probe.hold = true;
    QTest::keyClicks(w->editor(), QStringLiteral("b"));
    w->clickSave();
    // The save is still waiting at this point, so the panel goes while its coroutine is suspended.
    delete w->panel;
    w->probe.release();
    // Lets queued events run, so that a late continuation touching the deleted panel would happen
    // inside this test.
    QTest::qWait(20);
    QCOMPARE(w->probe.calls.size(), 1);
  }

  void previewShowsStoredText() {
    QWidget host;
    host.resize(300, 200);
    auto* layout = new QVBoxLayout(&host);
    auto* preview = new WysiwygRichPreview(panelOps("[{'insert':'Thanks','attributes':{'bold':true}},{'insert':'\\n'}]"));
    layout->addWidget(preview);
    layout->addStretch(1);
    preview->setAlignment(Qt::AlignHCenter);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(preview->view()->isReadOnly());
    QCOMPARE(preview->document()->toPlainText(), QStringLiteral("Thanks"));
    QTextCursor cursor(preview->document());
    // A cursor reads the format of the character before it, so position 1 means the first letter.
    cursor.setPosition(1);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    // The alignment is the document's default, which applies to lines without an alignment of
    // their own. It must outlast setValue, as checked again at the end.
    QCOMPARE(preview->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    const int oneLine = preview->height();
    QVERIFY(oneLine > 0);

    preview->setValue(QStringLiteral("Not JSON\nsecond line\nthird line"));
    QCOMPARE(preview->document()->toPlainText(), QStringLiteral("Not JSON\nsecond line\nthird line"));
    // The height follows the content: three lines need more than twice the height of one. It is
    // polled because it may change only after the new layout.
    QTRY_VERIFY(preview->height() > 2 * oneLine);
    QCOMPARE(preview->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
  }
};

TAVORO_TEST_MAIN(TestWysiwygEditorPanel)
#include "tst_wysiwyg_editor_panel.moc"
