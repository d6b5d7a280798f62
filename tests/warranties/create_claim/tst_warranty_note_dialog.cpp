// The note dialog: what each way out answers, its width on a narrow and a wide window, the
// focused field of at least four lines that grows with its text.
#include "screens/admin/warranties/widgets/warranty_note_dialog.h"

#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "support/overlay_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/forms/form_input.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

using NoteDialogAnswer = std::shared_ptr<std::optional<std::optional<QString>>>;

// An empty outer optional means the dialog is still open, an empty inner one that it closed
// without a note. The coroutine keeps its own share of the slot, so a test that returns early
// leaves it valid.
QCoro::Task<void> noteDialogAwait(QWidget* context, NoteDialogAnswer answer) {
  *answer = co_await WarrantyNoteDialog::show(context);
}

// Opens the dialog on `window`; its surface once shown.
QWidget* noteDialogOpen(OverlayTestWindow& window, const NoteDialogAnswer& answer) {
  // Detached, because awaiting the dialog here would not return until it closes.
  runDetached(noteDialogAwait(window.window.get(), answer), QStringLiteral("test note dialog"));
  QWidget* surface = nullptr;
  // Found by object name and polled until visible. On a timeout the function gives null, which
  // callers check first.
  if (!QTest::qWaitFor([&] {
        return (surface = window.window->findChild<QWidget*>(QStringLiteral("warranty_note_dialog"))) != nullptr &&
               surface->isVisible();
      }))
    return nullptr;
  QTest::qWait(20);
  return surface;
}

}  // namespace

// Each test opens its own window, so a dialog left open by a failed row cannot be found by the
// next one.
class TstWarrantyNoteDialog : public QObject {
  Q_OBJECT

 private slots:
  // Save answers the typed text trimmed, even when nothing is left; every other way out
  // answers none.
  void answers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("exit");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("note");
    QTest::newRow("save trims") << "  needs new battery  " << "save" << true << "needs new battery";
    // Saving nothing answers an empty string, not none: the caller can tell a cleared note from a
    // cancelled dialog.
    QTest::newRow("save of spaces") << "    " << "save" << true << "";
    QTest::newRow("save untouched") << "" << "save" << true << "";
    // This row and the three below type a text first, to show that it is dropped. Their note
    // column is not compared.
    QTest::newRow("cancel") << "kept?" << "cancel" << false << "";
    QTest::newRow("escape") << "kept?" << "escape" << false << "";
    QTest::newRow("outside") << "kept?" << "outside" << false << "";
    QTest::newRow("close mark") << "kept?" << "close" << false << "";
  }
  void answers() {
    QFETCH(QString, typed);
    QFETCH(QString, exit);
    QFETCH(bool, answered);
    QFETCH(QString, note);
    // In place before the window and the dialog exist, so that both open and close with the short
    // timings.
    TimingsOverride timings(instantOverlays());
    OverlayTestWindow window;
    const NoteDialogAnswer answer = std::make_shared<std::optional<std::optional<QString>>>();
    QWidget* surface = noteDialogOpen(window, answer);
    QVERIFY(surface);
    auto* field = surface->findChild<FormInput*>(QStringLiteral("warranty_note_field"));
    QVERIFY(field);
    // Focus has to arrive without a click, so that the user can type at once.
    QTRY_COMPARE(QApplication::focusWidget(), field->editor());
    QTest::keyClicks(field->editor(), typed);
    auto* footer = surface->findChild<DialogFooter*>();
    // The last branch takes whatever name is left, which is "close"; a row with a new way out
    // needs its own branch before it.
    if (exit == "save") QTest::mouseClick(footer->primaryButton(), Qt::LeftButton);
    else if (exit == "cancel") QTest::mouseClick(footer->secondaryButton(), Qt::LeftButton);
    else if (exit == "escape") escape();
    else if (exit == "outside") pressOutside(window.topRoute());
    else QTest::mouseClick(surface->findChild<DialogHeader*>()->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());
    QCOMPARE(answer->value().has_value(), answered);
    // Read only when a note is expected; the line above has shown that it is there.
    if (answered) QCOMPARE(*answer->value(), note);
  }

  // The title, the hint and the buttons; min(window − 48, 480) wide; the field is four lines high
  // at least and grows with its text; a second opening starts empty.
  void layout_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("width");
    // 360 − 48 = 312, which is below the limit of 480, so the window decides the width.
    QTest::newRow("narrow") << QSize(360, 740) << 312;
    // 1366 − 48 = 1318, so the limit of 480 applies.
    QTest::newRow("wide") << QSize(1366, 768) << 480;
  }
  void layout() {
    QFETCH(QSize, size);
    QFETCH(int, width);
    TimingsOverride timings(instantOverlays());
    OverlayTestWindow window(size);
    const NoteDialogAnswer answer = std::make_shared<std::optional<std::optional<QString>>>();
    QWidget* surface = noteDialogOpen(window, answer);
    QVERIFY(surface);
    QTRY_COMPARE(surface->width(), width);
    auto* header = surface->findChild<DialogHeader*>();
    QVERIFY(header);
    auto* footer = surface->findChild<DialogFooter*>();
    QCOMPARE(footer->primaryButton()->text(), QStringLiteral("Save"));
    QCOMPARE(footer->secondaryButton()->text(), QStringLiteral("Cancel"));
    // Enabled with nothing typed, in line with the "save untouched" row, which answers an empty
    // note.
    QVERIFY(footer->primaryButton()->isEnabled());
    auto* field = surface->findChild<FormInput*>(QStringLiteral("warranty_note_field"));
    QCOMPARE(field->effectiveHint(), QStringLiteral("Write a note"));
    QPlainTextEdit* editor = field->textEdit();
    QVERIFY(editor);
    // Taken from the editor's own font, so the four-line check holds whatever font size the theme
    // or platform gives.
    const int lineHeight = editor->fontMetrics().lineSpacing();
    // Measured before typing, as the height that the growth check further down compares with.
    const int empty = editor->height();
    QVERIFY2(empty >= 4 * lineHeight, qPrintable(QString::number(empty)));
    QTest::keyClicks(editor, QStringLiteral("one"));
    // "one" and six times "more" make seven lines, well past four, so the field has to grow.
    for (int i = 0; i < 6; ++i) {
      QTest::keyClick(editor, Qt::Key_Return);
      QTest::keyClicks(editor, QStringLiteral("more"));
    }
    QTRY_VERIFY(editor->height() > empty);
    // Cancelled with text in it, so that the second opening would show a note left over from the
    // first.
    QTest::mouseClick(footer->secondaryButton(), Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());

    const NoteDialogAnswer again = std::make_shared<std::optional<std::optional<QString>>>();
    // Waits for the first dialog to be gone, since noteDialogOpen searches by name and could
    // otherwise return the old surface.
    QTRY_VERIFY(!window.window->findChild<QWidget*>(QStringLiteral("warranty_note_dialog")));
    QWidget* second = noteDialogOpen(window, again);
    QVERIFY(second);
    QCOMPARE(second->findChild<FormInput*>(QStringLiteral("warranty_note_field"))->text(), QString());
    // Closes the second dialog too, so its coroutine ends while the window is still there.
    QTest::mouseClick(second->findChild<DialogFooter*>()->secondaryButton(), Qt::LeftButton);
    QTRY_VERIFY(again->has_value());
  }

  // The dialog with a note typed, light and dark, on a phone and with desktop chrome.
  void pictures() {
    // A failed QVERIFY inside the lambda leaves just that case; the locals are built anew for each
    // one, with the theme first so that it outlives the window.
    forEachScreenshotCase([](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      TimingsOverride timings(instantOverlays());
      OverlayTestWindow window(size);
      const NoteDialogAnswer answer = std::make_shared<std::optional<std::optional<QString>>>();
      QWidget* surface = noteDialogOpen(window, answer);
      QVERIFY(surface);
      QTest::keyClicks(surface->findChild<FormInput*>(QStringLiteral("warranty_note_field"))->editor(),
                       QStringLiteral("Customer called, replacement part ordered."));
      settle();
      Screenshots{QStringLiteral("warranty-note")}.grab(window.window.get(), QStringLiteral("dialog"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstWarrantyNoteDialog)
#include "tst_warranty_note_dialog.moc"
