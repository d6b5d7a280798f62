/*
 * Opens the choice sheet and the add-name dialog in a real test window, leaves them by picks,
 * saves, cancels and drags, and checks the value that comes back. The window size decides the
 * form: a dialog at 1366 x 768, a sheet or page at 390 x 844. Apart from the short-drag test,
 * which holds the route itself, the tests start the call through captureTask, settle, act on the
 * top route and wait for outcome.finished before reading the result.
 */
#include "overlay_test_window.h"

#include "await_task.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/shared/add_name_dialog.h"
#include "widgets/shared/choice_sheet.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/forms/form_input.h"

#include <QAbstractButton>
#include <QLabel>

using namespace tavoro;
using namespace tavoro::test;

namespace {

enum class EntryMode { manual, scanDocument };

// The order matters: the second option has no identifier, so its tile is found by its zero-based
// position, as choice_option_1.
QList<ChoiceSheetOption<EntryMode>> entryOptions() {
  return {
      {EntryMode::manual, AppIcon::edit, QStringLiteral("Manual Entry"), QStringLiteral("Type the lines yourself"),
       QStringLiteral("restock_entry_manual")},
      {EntryMode::scanDocument, AppIcon::photoCamera, QStringLiteral("Scan Document"),
       QStringLiteral("Read the lines from a picture"), std::nullopt},
  };
}

// Gives null when no button below root has that name. The search covers the whole subtree, so the
// route can be passed for tiles, header and footer alike.
QAbstractButton* find(QWidget* root, const QString& name) {
  return root->findChild<QAbstractButton*>(name);
}

}  // namespace

class ChoiceAndNameTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init() before each data row and cleanup() after it, so a row starts with a fresh
  // override and none outlives its row.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // A tile gives its value in either form; an option without an identifier still works.
  void pickGivesTheValue_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("tile");
    QTest::addColumn<int>("expected");
    QTest::newRow("desktop dialog, identified option") << QSize(1366, 768) << true << "restock_entry_manual"
                                                       << int(EntryMode::manual);
    QTest::newRow("phone sheet, option without identifier") << QSize(390, 844) << false << "choice_option_1"
                                                            << int(EntryMode::scanDocument);
  }

  void pickGivesTheValue() {
    QFETCH(QSize, window);
    QFETCH(bool, dialog);
    QFETCH(QString, tile);
    QFETCH(int, expected);
    OverlayTestWindow w(window);
    TaskOutcome<std::optional<EntryMode>> outcome;
    // The capture is given the address of outcome, so outcome is declared before the runner and
    // destroyed after it.
    auto runner = captureTask(showChoiceSheet<EntryMode>(w.window.get(), entryOptions(),
                                                         QStringLiteral("How do you want to restock?"),
                                                         QStringLiteral("New Restock")),
                              &outcome);
    settle();
    OverlayRoute* route = w.topRoute();
    QVERIFY(route);
    // Exactly one surface may exist: with dialog true, choice_dialog is found and choice_sheet is
    // not; with false it is the other way round.
    QCOMPARE(route->findChild<QWidget*>(QStringLiteral("choice_dialog")) != nullptr, dialog);
    QCOMPARE(route->findChild<QWidget*>(QStringLiteral("choice_sheet")) != nullptr, !dialog);
    if (dialog) QCOMPARE(route->content()->width(), 440);
    QAbstractButton* button = find(route, tile);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    QVERIFY(outcome.value->has_value());
    // Two optionals are nested: the outer one is the task's result, the inner one the pick, hence
    // the double dereference. The enum is compared as int because the table column is int.
    QCOMPARE(int(**outcome.value), expected);
  }

  // Every way out without a pick gives none.
  void closingWithoutAPickGivesNone_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("how");
    QTest::newRow("dialog barrier") << QSize(1366, 768) << "outside";
    QTest::newRow("dialog close mark") << QSize(1366, 768) << "close";
    QTest::newRow("dialog escape") << QSize(1366, 768) << "escape";
    QTest::newRow("sheet cancel") << QSize(390, 844) << "cancel";
    QTest::newRow("sheet barrier") << QSize(390, 844) << "outside";
    QTest::newRow("sheet dragged down") << QSize(390, 844) << "drag";
  }

  void closingWithoutAPickGivesNone() {
    QFETCH(QSize, window);
    QFETCH(QString, how);
    OverlayTestWindow w(window);
    TaskOutcome<std::optional<EntryMode>> outcome;
    auto runner = captureTask(
        showChoiceSheet<EntryMode>(w.window.get(), entryOptions(), QStringLiteral("Pick"), QStringLiteral("Title")),
        &outcome);
    settle();
    OverlayRoute* route = w.topRoute();
    if (how == "outside") {
      pressOutside(route);
    } else if (how == "close") {
      find(route, QStringLiteral("dialog_close"))->click();
    } else if (how == "escape") {
      QTest::keyClick(route, Qt::Key_Escape);
    } else if (how == "cancel") {
      find(route, QStringLiteral("choice_cancel"))->click();
    } else {
      auto* sheet = qobject_cast<FittedBottomSheet*>(route->content());
      // Two thirds of the sheet's height is far enough to close it, while the third used in
      // shortSheetDragSnapsBack is not: for a 600 px sheet, 400 px against 200 px.
      drag(sheet, QPoint(100, 10), QPoint(0, sheet->height() * 2 / 3));
    }
    QTRY_VERIFY(outcome.finished);
    // A finished task with an empty pick passes here; value() would throw if the task had left no
    // result at all.
    QCOMPARE(outcome.value.value(), std::optional<EntryMode>());
  }

  // A short drag of the sheet slides it back and keeps it open.
  void shortSheetDragSnapsBack() {
    OverlayTestWindow w(QSize(390, 844));
    // openChoice returns the route instead of a task, so the test can ask whether it is still
    // open. The QPointer turns null if the route is deleted.
    QPointer<OverlayRoute> route = openChoice(w.window.get(), {ChoiceEntry{std::any(1), AppIcon::edit, "One", "First", {}}},
                                     QStringLiteral("Pick"), QStringLiteral("Title"), AppIcon::list, false);
    settle();
    auto* sheet = qobject_cast<FittedBottomSheet*>(route->content());
    // Read after settle(), so this is the resting place and not a point on the way in.
    const int restingTop = sheet->y();
    drag(sheet, QPoint(100, 10), QPoint(0, sheet->height() / 3));
    QTRY_COMPARE(sheet->y(), restingTop);
    QVERIFY(!isClosed(route));
    // QRect::bottom() is top + height - 1, so a sheet on the floor of an 844 px window ends at
    // 843.
    QCOMPARE(sheet->geometry().bottom(), 843);
  }

  void addNameDialog_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("desktop dialog") << QSize(1366, 768);
    QTest::newRow("phone page") << QSize(390, 844);
  }

  // The field starts trimmed; blanks show "<label> is required" and keep it open; Enter does not
  // save; a save gives the trimmed name.
  void addNameDialog() {
    QFETCH(QSize, window);
    OverlayTestWindow w(window);
    TaskOutcome<std::optional<QString>> outcome;
    auto runner = captureTask(AddNameDialog::show(w.window.get(), QStringLiteral("Unit name"),
                                                  QStringLiteral("New Unit"), std::nullopt,
                                                  QStringLiteral("  Box  ")),
                              &outcome);
    settle();
    auto* dialog = w.topRoute()->findChild<AddNameDialog*>();
    QVERIFY(dialog);
    QLineEdit* field = dialog->field()->lineEdit();
    QCOMPARE(field->text(), QStringLiteral("Box"));
    QCOMPARE(field->placeholderText(), QStringLiteral("Unit name"));
    QTRY_VERIFY(field->hasFocus());

    field->setText(QStringLiteral("   "));
    QAbstractButton* save = find(w.topRoute(), QStringLiteral("form_submit"));
    QVERIFY(save);
    QCOMPARE(save->text(), QStringLiteral("Save"));
    save->click();
    settle();
    QVERIFY(!outcome.finished);
    QCOMPARE(dialog->field()->errorText(), QStringLiteral("Unit name is required"));
    const auto labels = dialog->findChildren<QLabel*>();
    // errorText() above is the field's own state; this looks for a visible label that really shows
    // the message.
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
      return l->isVisible() && l->text() == QStringLiteral("Unit name is required");
    }));
    QVERIFY(dialog->field()->isRequired());

    field->setText(QStringLiteral("  Crate "));
    // The text is valid here, so the dialog stays open because Enter does not submit, not because
    // the name was refused.
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    QVERIFY(!outcome.finished);
    save->click();
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(outcome.value.value(), std::optional<QString>(QStringLiteral("Crate")));
  }

  void addNameDialogCancelGivesNone() {
    OverlayTestWindow w;
    TaskOutcome<std::optional<QString>> outcome;
    auto runner = captureTask(
        AddNameDialog::show(w.window.get(), QStringLiteral("Brand name"), QStringLiteral("New Brand")), &outcome);
    settle();
    find(w.topRoute(), QStringLiteral("dialog_secondary"))->click();
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(outcome.value.value(), std::optional<QString>());
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(ChoiceAndNameTest)
#include "tst_choice_and_name.moc"
