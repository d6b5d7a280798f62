// The variance resolve form in both frames against the fake server: the count rule, what is sent
// (the entered counts, the reason, notes only when not blank), the checks that send nothing, one
// request for a double submit, a refusal keeping the form open, and a close before the answer.
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "screens/admin/inventory/widgets/variance_resolve_form.h"
#include "shared/helpers/inventory_view_rules.h"
#include "shared/models/json.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QLabel>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Runs the variance resolve form inside real overlays, as a dialog and as a sheet, while a fake
// server records what is posted. An overlay case builds an OpenResolveForm, which starts the show
// task and finds the form and its submit button; the case then edits fields, submits, and checks
// the recorded request and the task's outcome. init() selects store 5 and resolveFormItem() has id
// 8, and this path has to match both. Delayed replies hold the submitting state open long enough
// to be observed.
const QByteArray kVarianceResolvePath = "/admin/5/inventory/stock-count/variance/8/resolve";

// The counts 10 and 8 are what the form is expected to be prefilled with. Passing false leaves
// both keys out, and the form must then create no label for them.
VarianceItem resolveFormItem(bool withSkuAndReference = true) {
  Json json{{"id", 8}, {"expected_quantity", 10}, {"counted_quantity", 8}, {"difference", -2},
            {"variant", Json{{"id", 41}, {"name", "Red"}, {"product", Json{{"id", 3}, {"name", "Shirt"}}}}}};
  if (withSkuAndReference) {
    json["variant"]["sku"] = " SH-RED ";
    json["stock_count_reference"] = "SC-3";
  }
  return VarianceItem::fromJson(json);
}

// The outcome is declared first so that it outlives the window, whose closing ends the task.
struct OpenResolveForm {
  // captureTask() keeps this address. The outer optional says whether the task gave a value; the
  // inner one is empty when the form was closed without a result.
  TaskOutcome<std::optional<bool>> outcome;
  std::unique_ptr<OverlayTestWindow> window;
  // Its initializer dereferences window, so it must stay declared after it: members are built in
  // declaration order, whatever the initializer list says.
  QCoro::Task<> runner;
  // Borrowed from the route's widget tree, as is submit. Both stay null when no route opened and
  // must not be used once the route has closed.
  VarianceResolveForm* form = nullptr;
  QAbstractButton* submit = nullptr;

  OpenResolveForm(QSize size, bool sheet, VarianceItem item)
      : window(std::make_unique<OverlayTestWindow>(size)),
        runner(captureTask(sheet ? VarianceResolveSheet::show(window->window.get(), item)
                                 : VarianceResolveDialog::show(window->window.get(), item),
                           &outcome)) {
    settle();
    if (OverlayRoute* route = window->topRoute()) {
      form = route->findChild<VarianceResolveForm*>();
      submit = sheet ? route->findChild<FormSheet*>()->saveButton()
                     : route->findChild<QAbstractButton*>(QStringLiteral("form_submit"));
    }
  }
  // Destroying the window ends the show task, but the task needs event processing to finish and
  // write outcome. The wait stops after five seconds, so a task that never ends cannot hang the
  // run.
  ~OpenResolveForm() {
    window.reset();
    QDeadlineTimer timer(5000);
    while (!outcome.finished && !timer.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
};

QString resolveFormLabel(QWidget* form, const char* name) {
  auto* label = form->findChild<QLabel*>(QLatin1String(name));
  return label ? label->text() : QString();
}

}  // namespace

class TstVarianceResolveForm : public QObject {
  Q_OBJECT

 private slots:
  // The server must exist before its URL becomes the API base, and both come before the auth
  // environment. Qt Test calls init() and cleanup() around each test function, so no request
  // carries over between cases.
  void init() {
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    Toaster::receiveUserMessages();
  }
  void cleanup() {
    _env.reset();
    _server.reset();
    _timings.reset();
  }

  void countRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("count");  // -1: refused
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("spaces around") << " 7 " << qint64(7);
    QTest::newRow("plus sign") << "+12" << qint64(12);
    QTest::newRow("decimal") << "12.5" << qint64(-1);
    QTest::newRow("letters") << "abc" << qint64(-1);
    QTest::newRow("negative") << "-1" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("grouped") << "1,000" << qint64(-1);
  }
  void countRule() {
    QFETCH(QString, text);
    QFETCH(qint64, count);
    // Both helpers must agree on a row: " 7 " gives 7 and no error, while "12.5" gives no count
    // and an error.
    QCOMPARE(inventoryWholeCount(text), count < 0 ? std::nullopt : std::optional<qint64>(count));
    QCOMPARE(inventoryCountError(text).has_value(), count < 0);
    if (count < 0) QCOMPARE(*inventoryCountError(text), QStringLiteral("Enter a valid quantity"));
  }

  // The dialog shows the variant's lines, sends the entered counts with the reason (blank notes
  // left out) once for two quick presses, and completes with true.
  void dialogSendsWhatWasEntered() {
    // The 150 ms delay keeps the first request unanswered while the second submit() and the
    // isSubmitting() check run.
    _server->on("POST", kVarianceResolvePath).reply(200, Json{{"message", "Variance resolved"}}).delay(
        std::chrono::milliseconds(150));
    OpenResolveForm open(QSize(1366, 768), false, resolveFormItem());
    QVERIFY(open.form && open.submit);
    QCOMPARE(resolveFormLabel(open.form, "variance_resolve_sku"), QStringLiteral("SKU: SH-RED"));
    QCOMPARE(resolveFormLabel(open.form, "variance_resolve_reference"), QStringLiteral("From stock count: SC-3"));
    QCOMPARE(open.form->systemCountField()->text(), QStringLiteral("10"));
    QCOMPARE(open.form->physicalCountField()->text(), QStringLiteral("8"));
    // Side by side in the dialog.
    QCOMPARE(open.form->systemCountField()->y(), open.form->physicalCountField()->y());

    // No reason yet: nothing is sent.
    QTest::mouseClick(open.submit, Qt::LeftButton);
    settle();
    QCOMPARE(open.form->reasonPicker()->errorText(), QStringLiteral("Reason is required"));
    // The server has been recording since init(), so this also shows that opening the dialog
    // requests nothing.
    QVERIFY(_server->requests().isEmpty());

    open.form->physicalCountField()->setText(QStringLiteral(" 6 "));
    open.form->notesField()->setText(QStringLiteral("   "));
    open.form->reasonPicker()->setValue(QStringLiteral("Theft"));
    settle();
    // There is no event processing between the two calls, so the second one meets a submission
    // still in progress.
    open.form->submit();
    open.form->submit();
    QVERIFY(open.form->isSubmitting());
    QTRY_VERIFY(open.outcome.finished);
    QCOMPARE(_server->requests().size(), 1);
    // Comparing the whole body also catches an extra key, such as blank notes, or a count sent as
    // text: " 6 " must arrive as the number 6.
    QCOMPARE(QString::fromStdString(_server->lastRequest().json().dump()),
             QString::fromStdString(Json{{"expected_quantity", 10}, {"counted_quantity", 6}, {"reason", "Theft"}}.dump()));
    QVERIFY(open.outcome.value && open.outcome.value->value_or(false));
  }

  // A count that is not a whole number of 0 or more is refused under its field.
  void invalidCountSendsNothing() {
    OpenResolveForm open(QSize(1366, 768), false, resolveFormItem(false));
    QVERIFY(open.form);
    QVERIFY(!open.form->findChild<QLabel*>(QStringLiteral("variance_resolve_sku")));
    QVERIFY(!open.form->findChild<QLabel*>(QStringLiteral("variance_resolve_reference")));
    // Only this count is made invalid. The other keeps its prefilled 8 and a reason is set, so the
    // refusal can come from this field alone.
    open.form->systemCountField()->setText(QStringLiteral("12.5"));
    open.form->reasonPicker()->setValue(QStringLiteral("Lost"));
    settle();
    open.form->submit();
    settle();
    QCOMPARE(open.form->systemCountField()->errorText(), QStringLiteral("Enter a valid quantity"));
    QVERIFY(open.form->physicalCountField()->errorText().isEmpty());
    QVERIFY(!open.form->isSubmitting());
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(!open.outcome.finished);
  }

  // On a phone the sheet stacks the counts; a refusal leaves it open with its entries and the
  // button back; notes go trimmed.
  void sheetStaysOpenAfterARefusal() {
    _server->on("POST", kVarianceResolvePath).reply(422, Json{{"message", "Variance already resolved"}}).delay(
        std::chrono::milliseconds(150));
    OpenResolveForm open(QSize(390, 844), true, resolveFormItem());
    QVERIFY(open.form && open.submit);
    QVERIFY(open.form->physicalCountField()->y() > open.form->systemCountField()->y());
    open.form->notesField()->setText(QStringLiteral("  shelf 3 "));
    open.form->reasonPicker()->setValue(QStringLiteral("Miscount"));
    settle();
    QTest::mouseClick(open.submit, Qt::LeftButton);
    QTRY_VERIFY(open.form->isSubmitting());
    // Read while the delayed 422 is still pending; once it arrives the label changes back.
    QCOMPARE(static_cast<PrimaryButton*>(open.submit)->label(), QStringLiteral("Submitting..."));
    QVERIFY(_server->waitForRequests(1));
    QTRY_VERIFY(!open.form->isSubmitting());
    QCOMPARE(static_cast<PrimaryButton*>(open.submit)->label(), QStringLiteral("Submit Stock Count"));
    QCOMPARE(QString::fromStdString(_server->lastRequest().json().dump()),
             QString::fromStdString(Json{{"expected_quantity", 10}, {"counted_quantity", 8}, {"reason", "Miscount"},
                                         {"notes", "shelf 3"}}.dump()));
    QVERIFY(!open.outcome.finished);
    // Trimming applies to the request only: the body carries "shelf 3" while the field keeps the
    // spaces as typed.
    QCOMPARE(open.form->notesField()->text(), QStringLiteral("  shelf 3 "));
  }

  // Closed before the server answers: no result, and the late answer changes nothing.
  void closedBeforeTheAnswer() {
    _server->on("POST", kVarianceResolvePath).reply(200, Json::object()).delay(std::chrono::milliseconds(300));
    OpenResolveForm open(QSize(1366, 768), false, resolveFormItem());
    open.form->reasonPicker()->setValue(QStringLiteral("Damage"));
    settle();
    open.form->submit();
    // Closing before the request has reached the server would leave no late answer to test.
    QVERIFY(_server->waitForRequests(1));
    closeRouteOf(open.form);
    QTRY_VERIFY(open.outcome.finished);
    QVERIFY(open.outcome.value && !open.outcome.value->has_value());
    // Outlasts the 300 ms reply delay, so the answer arrives with the form gone and any use of the
    // closed form would happen within this case.
    QTest::qWait(400);
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
};

TAVORO_TEST_MAIN(TstVarianceResolveForm)
#include "tst_variance_resolve_form.moc"
