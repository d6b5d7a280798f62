// The assistant's options form driven through its widgets, as a dialog and as a page: its texts,
// "Analyze" closing with what was typed (hints are not values), a text that cannot be sent
// keeping the form open with a message, and Cancel closing with nothing.
#include "zelka_test_env.h"

#include "test_registry.h"
#include "widgets/shared/dialog/dialog_header.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Opens the options form over a given window and keeps the pending call with its result.
// `captureTask` gets the address of `outcome`, so a run has to stay where it was built until the
// call has finished.
struct ZelkaFormRun {
  TaskOutcome<std::optional<ZelkaRestockOptions>> outcome;
  std::optional<QCoro::Task<>> run;
  ZelkaRestockOptionsForm* form = nullptr;

  explicit ZelkaFormRun(OverlayTestWindow& window) {
    // The wait's result is dropped: if the form never appears, `form` stays null, so a test has to
    // check it before use.
    run.emplace(captureTask(ZelkaRestockOptions::ask(window.window.get()), &outcome));
    (void)QTest::qWaitFor([&] { return (form = window.window->findChild<ZelkaRestockOptionsForm*>()) != nullptr; });
  }
};

}  // namespace

class TstZelkaRestockForm : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test and every data row. The override lives in a member because it must
  // outlast this function; `cleanup` drops it even when a check has ended the test early.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  void analyzeSendsWhatWasTyped_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("dialog") << QSize(1366, 768);
    QTest::newRow("page") << QSize(390, 844);
  }
  void analyzeSendsWhatWasTyped() {
    QFETCH(QSize, size);
    AuthTestEnv auth;
    OverlayTestWindow window(size);
    ZelkaFormRun run(window);
    ZelkaRestockOptionsForm* form = run.form;
    QVERIFY(form);
    // The form picks its frame by window width: 1366 is over 900 and gives the dialog, 390 gives
    // the page.
    QCOMPARE(form->presentation(), size.width() > 900 ? ResponsiveFormModalPresentation::dialog
                                                      : ResponsiveFormModalPresentation::screen);
    // Only the dialog has a set width to check, retried because layout may settle a little later.
    if (form->dialogHeader()) QTRY_COMPARE(OverlayRoute::of(form)->content()->width(), 520);
    QCOMPARE(form->budgetField()->effectiveHint(), QStringLiteral("No limit"));
    QCOMPARE(form->coverageField()->effectiveHint(), QStringLiteral("30"));
    QCOMPARE(form->lookbackField()->effectiveHint(), QStringLiteral("90"));
    QCOMPARE(form->instructionsField()->label(), QStringLiteral("Anything else for ZELKA"));
    QVERIFY(form->instructionsField()->isMultiline());
    QCOMPARE(zelkaSubmit(form)->text(), QStringLiteral("Analyze"));

    // Coverage is left untouched, so its key must be missing from the body although its hint shows
    // 30. The space in " 60" must not stop it being read as 60.
    zelkaType(form->budgetField(), QStringLiteral("250.5"));
    zelkaType(form->lookbackField(), QStringLiteral(" 60"));
    zelkaType(form->instructionsField(), QStringLiteral("promo on brake fluid next week"));
    QTest::mouseClick(zelkaSubmit(form), Qt::LeftButton);
    QTRY_VERIFY(run.outcome.finished);
    // Two optionals are nested here: the outer one says the call returned, the inner one that it
    // returned options rather than a cancel.
    QVERIFY(run.outcome.value && *run.outcome.value);
    QCOMPARE(QString::fromStdString((*run.outcome.value)->toPayload().dump()),
             QStringLiteral(R"({"max_budget":250.5,"lookback_days":60,"instructions":"promo on brake fluid next week"})"));
  }

  // The hints 30 and 90 are not values: a blank form asks with the empty body.
  void blankFormGivesNoLimits() {
    AuthTestEnv auth;
    OverlayTestWindow window;
    ZelkaFormRun run(window);
    QVERIFY(run.form);
    QTest::mouseClick(zelkaSubmit(run.form), Qt::LeftButton);
    QTRY_VERIFY(run.outcome.finished);
    QVERIFY(run.outcome.value && *run.outcome.value);
    QCOMPARE(QString::fromStdString((*run.outcome.value)->toPayload().dump()), QStringLiteral("{}"));
  }

  // "abc" and 7.5 days cannot be sent: the fields say so and the form stays open until mended.
  void unreadableTextKeepsTheFormOpen() {
    AuthTestEnv auth;
    OverlayTestWindow window;
    ZelkaFormRun run(window);
    ZelkaRestockOptionsForm* form = run.form;
    QVERIFY(form);
    zelkaType(form->budgetField(), QStringLiteral("abc"));
    zelkaType(form->coverageField(), QStringLiteral("7.5"));
    QTest::mouseClick(zelkaSubmit(form), Qt::LeftButton);
    // Staying open gives no signal to wait for, so the event loop gets 50 ms in which a form that
    // wrongly closes would finish the call.
    QTest::qWait(50);
    QVERIFY(!run.outcome.finished);
    // The expected message comes from the validator itself, so rewording it does not break this
    // test.
    QCOMPARE(form->budgetField()->errorText(), *zelkaBudgetError(QStringLiteral("abc")));
    QCOMPARE(form->coverageField()->errorText(), *zelkaDaysError(QStringLiteral("7.5")));
    QVERIFY(!form->lookbackField()->hasError());

    // `zelkaType` empties the field first, so this leaves "900" and not "abc900".
    zelkaType(form->budgetField(), QStringLiteral("900"));
    zelkaType(form->coverageField(), QStringLiteral("7"));
    QTest::mouseClick(zelkaSubmit(form), Qt::LeftButton);
    QTRY_VERIFY(run.outcome.finished);
    QVERIFY(run.outcome.value && *run.outcome.value);
    QCOMPARE(QString::fromStdString((*run.outcome.value)->toPayload().dump()),
             QStringLiteral(R"({"max_budget":900,"coverage_days":7})"));
  }

  void cancelGivesNone() {
    AuthTestEnv auth;
    OverlayTestWindow window;
    ZelkaFormRun run(window);
    QVERIFY(run.form && run.form->dialogFooter());
    // A budget that could be sent is typed first, to show that Cancel discards it.
    zelkaType(run.form->budgetField(), QStringLiteral("100"));
    QTest::mouseClick(run.form->dialogFooter()->secondaryButton(), Qt::LeftButton);
    QTRY_VERIFY(run.outcome.finished);
    // Cancel still completes the call: the outer optional is set and the inner one is empty.
    QVERIFY(run.outcome.value && !*run.outcome.value);
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(TstZelkaRestockForm)
#include "tst_zelka_restock_form.moc"
