/*
 * Checks the warning, confirm and delete dialogs, the shared header and footer, the dialog size
 * rule and the responsive form modal. Tests that await an answer start the call through
 * captureTask, settle, find buttons by object name below the top route, act, and wait for
 * outcome.finished before reading the value or error. SampleForm supplies the form modal's content
 * and closes its own route on save. Overlay timings are replaced around each row, except in the
 * slide test, which drops the override to see the movement. The custom primary colour is shared
 * state, so the test that sets it also clears it.
 */
#include "overlay_test_window.h"

#include "app/config/colors_config.h"
#include "await_task.h"
#include "test_registry.h"
#include "widgets/shared/buttons/app_button_base.h"
#include "widgets/shared/detail/confirm_delete_entity.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/responsive_form_modal.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/line_elided_label.h"

#include <QAbstractButton>
#include <QLabel>
#include <QToolButton>

#include <stdexcept>

using namespace tavoro;
using namespace tavoro::test;

namespace {

QAbstractButton* button(QWidget* root, const char* name) {
  return root->findChild<QAbstractButton*>(QLatin1String(name));
}

// Counts its runs through a pointer copied into the coroutine frame. The counter must therefore
// outlive the task, while the lambda that made the call need not.
QCoro::Task<void> countDelete(int* runs) {
  ++*runs;
  co_return;
}

QCoro::Task<void> failingDelete() {
  throw std::runtime_error("Category is in use");
  // Never reached, yet needed: co_return makes the function a coroutine, so the exception is
  // stored in the task and appears when it is awaited instead of leaving the call itself.
  co_return;
}

// A small form whose save closes the modal with a fixed text, and can be marked busy.
struct SampleForm {
  // Null until build() has run, so tests read it only once the modal is open. This pointer does
  // not own the widget.
  ResponsiveFormModalScaffold* scaffold = nullptr;
  int saves = 0;

  QWidget* build(const QString& subtitle = {}) {
    ResponsiveFormModalScaffoldOptions o;
    o.title = QStringLiteral("Add Unit");
    o.subtitle = subtitle;
    o.submitLabel = QStringLiteral("Add Unit");
    o.child = new QLineEdit();
    // Captures this, so scaffold is read when the form is submitted, by which time the assignment
    // below has set it.
    o.onSubmit = [this] {
      ++saves;
      // The std::any has to hold a QString, since the tests that await the value open the modal
      // with show<QString>.
      closeRouteOf(scaffold, std::any(QStringLiteral("saved")));
    };
    scaffold = new ResponsiveFormModalScaffold(o);
    return scaffold;
  }
};

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // "Proceed" answers true; every other way out answers nothing, once.
  void warningDialogAnswers_data() {
    QTest::addColumn<QString>("how");
    // An empty optional means no answer. No row expects false, since refusing and dismissing are
    // not told apart.
    QTest::addColumn<std::optional<bool>>("expected");
    QTest::newRow("proceed") << "proceed" << std::optional<bool>(true);
    QTest::newRow("enter") << "enter" << std::optional<bool>(true);
    QTest::newRow("cancel") << "cancel" << std::optional<bool>();
    QTest::newRow("close mark") << "close" << std::optional<bool>();
    QTest::newRow("escape") << "escape" << std::optional<bool>();
    QTest::newRow("outside") << "outside" << std::optional<bool>();
  }

  void warningDialogAnswers() {
    QFETCH(QString, how);
    QFETCH(std::optional<bool>, expected);
    OverlayTestWindow w;
    TaskOutcome<std::optional<bool>> outcome;
    auto runner = captureTask(showWarningDialog(w.window.get(), QStringLiteral("Delete brand?")), &outcome);
    settle();
    OverlayRoute* route = w.topRoute();
    QVERIFY(route);
    auto* dialog = qobject_cast<WarningDialog*>(route->content());
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("warning_dialog_message"))->text(),
             QStringLiteral("Are you sure you want to proceed?"));
    QCOMPARE(button(dialog, "form_submit")->text(), QStringLiteral("Proceed"));
    QCOMPARE(dialog->accentColor(), QColor(0xE9, 0x55, 0x54));
    QCOMPARE(dialog->width(), 500);
    int calls = 0;
    // Counts how often the route finishes, which the task's single result could not show. The
    // proceed, enter and escape rows act twice, and calls must still be 1.
    route->onFinished([&](const std::any&) { ++calls; });
    if (how == "proceed") {
      button(dialog, "form_submit")->click();
      button(dialog, "form_submit")->click();
    } else if (how == "enter") {
      // The dialog has the focus as it opens; Enter presses its default action, "Proceed".
      QVERIFY(route->hasFocus());
      QTest::keyClick(route, Qt::Key_Return);
      QTest::keyClick(route, Qt::Key_Return);
    } else if (how == "cancel") {
      button(dialog, "dialog_secondary")->click();
    } else if (how == "close") {
      button(dialog, "dialog_close")->click();
    } else if (how == "escape") {
      QTest::keyClick(route, Qt::Key_Escape);
      QTest::keyClick(route, Qt::Key_Escape);
    } else {
      pressOutside(route);
    }
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(calls, 1);
    QCOMPARE(outcome.value.value(), expected);
  }

  void deleteQuestion_data() {
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("deletes");
    // Only the first letter is raised: "unit conversion" becomes "Delete Unit conversion". The
    // message checked in deleteQuestion keeps the entity as given.
    QTest::newRow("proceed") << "unit conversion" << "proceed" << "Delete Unit conversion" << 1;
    QTest::newRow("cancel") << "brand" << "cancel" << "Delete Brand" << 0;
    QTest::newRow("escape") << "variant type" << "escape" << "Delete Variant type" << 0;
  }

  // The delete question is the warning dialog; only "Proceed" runs the delete, once.
  void deleteQuestion() {
    QFETCH(QString, entity);
    QFETCH(QString, how);
    QFETCH(QString, title);
    QFETCH(int, deletes);
    OverlayTestWindow w;
    int runs = 0;
    TaskOutcome<void> outcome;
    auto runner = captureTask(confirmDeleteEntity(w.window.get(), entity, [&runs] { return countDelete(&runs); }),
                              &outcome);
    settle();
    OverlayRoute* route = w.topRoute();
    QVERIFY(route);
    auto* dialog = qobject_cast<WarningDialog*>(route->content());
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<DialogHeader*>()->titleLabel()->text(), title);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("warning_dialog_message"))->text(),
             QStringLiteral("Are you sure you want to delete this %1? This can be reversed.").arg(entity));
    if (how == "proceed") {
      button(dialog, "form_submit")->click();
    } else if (how == "enter") {
      // The dialog has the focus as it opens; Enter presses its default action, "Proceed".
      QVERIFY(route->hasFocus());
      QTest::keyClick(route, Qt::Key_Return);
      QTest::keyClick(route, Qt::Key_Return);
    } else if (how == "cancel") {
      button(dialog, "dialog_secondary")->click();
    } else {
      QTest::keyClick(route, Qt::Key_Escape);
    }
    QTRY_VERIFY(outcome.finished);
    // Backing out ends the task normally as well, so a cancel shows as zero runs and no error.
    QVERIFY(!outcome.error);
    QCOMPARE(runs, deletes);
  }

  void aFailingDeleteReachesTheCaller() {
    OverlayTestWindow w;
    TaskOutcome<void> outcome;
    // The exception starts in the delete that Proceed runs; confirmDeleteEntity lets it through to
    // its awaiter, and the capture keeps it in outcome.error.
    auto runner = captureTask(
        confirmDeleteEntity(w.window.get(), QStringLiteral("category"), [] { return failingDelete(); }), &outcome);
    settle();
    button(w.topRoute(), "form_submit")->click();
    QTRY_VERIFY(outcome.finished);
    QVERIFY(outcome.error);
    try {
      // An exception_ptr can be looked into only by rethrowing it. A type other than runtime_error
      // would not be caught here and would leave the test.
      std::rethrow_exception(outcome.error);
    } catch (const std::runtime_error& error) {
      QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Category is in use"));
    }
  }

  // The confirm dialog takes the primary colour in force when it opens.
  void confirmDialogUsesCurrentPrimary() {
    OverlayTestWindow w;
    ColorsConfig::setCustomPrimary(QColor(0x12, 0x34, 0x56));
    TaskOutcome<std::optional<bool>> outcome;
    auto runner = captureTask(showConfirmDialog(w.window.get(), QStringLiteral("Approve"),
                                                QStringLiteral("Approve this order?"), QStringLiteral("Approve order")),
                              &outcome);
    settle();
    auto* dialog = qobject_cast<WarningDialog*>(w.topRoute()->content());
    QCOMPARE(dialog->accentColor(), ColorsConfig::dynamicPrimary());
    QCOMPARE(button(dialog, "form_submit")->text(), QStringLiteral("Approve"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("warning_dialog_message"))->text(),
             QStringLiteral("Approve this order?"));
    button(dialog, "form_submit")->click();
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(outcome.value.value(), std::optional<bool>(true));
    ColorsConfig::clearCustomPrimary();
  }

  void headerDropsBlankSubtitleAndCutsLongTitle() {
    // The host is on the stack and parents the headers, so they are deleted with it.
    QWidget host;
    host.resize(320, 80);
    auto* blank = new DialogHeader(AppIcon::info, QStringLiteral("Title"), QStringLiteral("   "), std::nullopt, {}, {},
                                   &host);
    QVERIFY(!blank->subtitleLabel());
    auto* trimmed = new DialogHeader(AppIcon::info, QStringLiteral("Title"), QStringLiteral("  Sub  "), std::nullopt,
                                     {}, {}, &host);
    QCOMPARE(trimmed->subtitleLabel()->text(), QStringLiteral("Sub"));
    // 200 wide letters cannot fit in 320 px, so the title must be cut to one line and leave the
    // close mark its place.
    auto* longTitle = new DialogHeader(AppIcon::info, QString(200, QLatin1Char('W')), std::nullopt, std::nullopt, {},
                                       {}, &host);
    longTitle->setFixedWidth(320);
    // Shown before the checks, because isVisible() is true only under a shown parent and the cut
    // depends on the laid-out width.
    host.show();
    settle();
    QVERIFY(longTitle->titleLabel()->isElided());
    QCOMPARE(longTitle->titleLabel()->shownLines().size(), 1);
    QVERIFY(longTitle->closeButton()->isVisible());
    QVERIFY(longTitle->closeButton()->geometry().right() <= 320);
  }

  // While busy neither button acts; afterwards both do.
  void footerBusyBlocksBothButtons() {
    int primary = 0;
    int secondary = 0;
    DialogFooterOptions o;
    o.busy = true;
    o.primaryLabel = QStringLiteral("Save");
    o.secondaryLabel = QStringLiteral("Cancel");
    o.onPrimary = [&] { ++primary; };
    o.onSecondary = [&] { ++secondary; };
    DialogFooter footer(o);
    footer.show();
    QVERIFY(!footer.primaryButton()->isEnabled());
    QVERIFY(!footer.secondaryButton()->isEnabled());
    // These are mouse events, which a disabled widget does not act on, so neither callback runs.
    QTest::mouseClick(footer.primaryButton(), Qt::LeftButton);
    QTest::mouseClick(footer.secondaryButton(), Qt::LeftButton);
    // Neither counter can go down, so a zero sum proves that both are zero.
    QCOMPARE(primary + secondary, 0);
    QVERIFY(qobject_cast<AppButtonBase*>(footer.primaryButton())->isLoading());
    footer.setBusy(false);
    QTest::mouseClick(footer.primaryButton(), Qt::LeftButton);
    QTest::mouseClick(footer.secondaryButton(), Qt::LeftButton);
    QCOMPARE(primary, 1);
    QCOMPARE(secondary, 1);
    QCOMPARE(footer.primaryButton()->objectName(), QStringLiteral("form_submit"));
    QVERIFY(footer.primaryButton()->height() == 40 && footer.primaryButton()->width() >= 100);
  }

  void dialogSizeRule_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<QSize>("expected");
    // The window less 80 px each way is below the default 520 x 660: 560 - 80 = 480 and 700 - 80 =
    // 620.
    QTest::newRow("560 x 700: window less 80") << QSize(560, 700) << 2000 << QSize(480, 620);
    // Here 1520 x 920 would be free, so the defaults win and the 2000 px content is held to 660.
    QTest::newRow("1600 x 1000: the defaults") << QSize(1600, 1000) << 2000 << QSize(520, 660);
    // Content shorter than the limit sets the height, 300 instead of 660; the width stays 520.
    QTest::newRow("short content fits") << QSize(1600, 1000) << 300 << QSize(520, 300);
  }

  void dialogSizeRule() {
    QFETCH(QSize, window);
    QFETCH(int, contentHeight);
    QFETCH(QSize, expected);
    QCOMPARE(centeredDialogSize(DialogSize{}, window, contentHeight), expected);
  }

  // With desktop chrome the modal is a centred 520-wide dialog; its save closes it with the
  // form's value, and its close mark and Cancel do nothing while busy.
  void formModalIsADialogWithDesktopChrome() {
    OverlayTestWindow w(QSize(1366, 768));
    SampleForm form;
    TaskOutcome<std::optional<QString>> outcome;
    auto runner = captureTask(
        ResponsiveFormModal::show<QString>(w.window.get(), [&] { return form.build(QStringLiteral("  ")); }),
        &outcome);
    settle();
    OverlayRoute* route = w.topRoute();
    QCOMPARE(form.scaffold->presentation(), ResponsiveFormModalPresentation::dialog);
    QWidget* surface = route->content();
    QCOMPARE(surface->width(), 520);
    // 768 - 80 = 688 leaves more room than the default height, so 660 is the cap.
    QVERIFY(surface->height() <= 660);
    // QRect rounds both centres the same way: the surface runs from 423 to 942 and the window from
    // 0 to 1365, and each gives 682.
    QCOMPARE(surface->geometry().center().x(), QRect(0, 0, 1366, 768).center().x());
    // The builder passed two blanks as the subtitle, which count as none.
    QVERIFY(!form.scaffold->dialogHeader()->subtitleLabel());
    QCOMPARE(button(surface, "form_submit")->text(), QStringLiteral("Add Unit"));
    QCOMPARE(button(surface, "dialog_secondary")->text(), QStringLiteral("Cancel"));

    // Close, Cancel and submit are all tried while busy. The settle() after them gives a wrongly
    // started close time to show before the outcome is checked.
    form.scaffold->setBusy(true);
    button(surface, "dialog_close")->click();
    button(surface, "dialog_secondary")->click();
    QTest::mouseClick(button(surface, "form_submit"), Qt::LeftButton);
    settle();
    QVERIFY(!outcome.finished);
    QCOMPARE(form.saves, 0);
    form.scaffold->setBusy(false);
    button(surface, "form_submit")->click();
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(outcome.value.value(), std::optional<QString>(QStringLiteral("saved")));
  }

  // Without desktop chrome the same form is a page over the whole window; its back control and
  // Escape close it with nothing.
  void formModalIsAFullPageOtherwise_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("back") << "back";
    QTest::newRow("escape") << "escape";
  }

  void formModalIsAFullPageOtherwise() {
    QFETCH(QString, how);
    OverlayTestWindow w(QSize(390, 844));
    SampleForm form;
    TaskOutcome<std::optional<QString>> outcome;
    auto runner = captureTask(
        ResponsiveFormModal::show<QString>(w.window.get(), [&] { return form.build(QStringLiteral("Pieces")); }),
        &outcome);
    settle();
    OverlayRoute* route = w.topRoute();
    QCOMPARE(form.scaffold->presentation(), ResponsiveFormModalPresentation::screen);
    QCOMPARE(route->content()->geometry(), QRect(0, 0, 390, 844));
    QVERIFY(form.scaffold->submitButton());
    // Asked for 44; without desktop chrome every primary button is 40 high.
    QCOMPARE(form.scaffold->submitButton()->height(), 40);
    QVERIFY(route->findChild<LineElidedLabel*>(QStringLiteral("form_modal_subtitle")));
    form.scaffold->setBusy(true);
    QVERIFY(!form.scaffold->submitButton()->isEnabled());
    form.scaffold->setBusy(false);
    if (how == "back") {
      form.scaffold->backButton()->click();
    } else {
      // Sent to the line edit, not to the route: the key has to get past the field and still close
      // the page.
      QTest::keyClick(route->content()->findChild<QLineEdit*>(), Qt::Key_Escape);
    }
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(outcome.value.value(), std::optional<QString>());
    QCOMPARE(form.saves, 0);
  }

  // The page slides in over its 300 ms on a phone-sized window.
  void fullPageSlidesIn() {
    // Drops the override made by init(), so the real durations apply. The later reset() in
    // cleanup() then finds an empty pointer and does nothing.
    _timings.reset();
    OverlayTestWindow w(QSize(390, 844));
    SampleForm form;
    OverlayRoute* route = ResponsiveFormModal::open(w.window.get(), [&] { return form.build(); });
    // Read straight after open(), with no settle(): the page must still be near the right edge of
    // the 390 px window. Any wait before this line could let it slide below 300.
    QVERIFY(route->content()->x() > 300);
    QTRY_COMPARE(route->content()->x(), 0);
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
