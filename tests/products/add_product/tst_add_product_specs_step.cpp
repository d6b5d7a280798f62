// The wizard's Specs step against the fake backend: the loaded list goes into the summary; the
// add row POSTs trimmed texts, a cell edit PUTs both values, a delete asks first and then sends
// DELETE; one save at a time ("Saving...", the grid locked, further calls refused without a
// request); rows without an id send nothing.
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>

#include "products/add_product/add_product_steps_test_env.h"
#include "test_registry.h"

#include "screens/admin/products/add_product/add_product_step_specs.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/desktop/editable_table/editable_table_parts.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The cases register the replies, open the step through a helper that waits for its first load,
// and then act either through the grid, as a user would, or by calling the step's add, update and
// delete tasks directly. Results are read from the recorded requests, the grid's shape and the
// specs in the summary model, which have to stay in step with each other. The usual list has a row
// with id 1 at index 0 and a row without an id at index 1, so edits and deletes that should reach
// the server use row 0.
const QByteArray kStepSpecPath = kStepsProductBase + "/specification";

// A null id leaves the key out of the row instead of sending "id": null. That is how the "Legacy"
// row comes to have no id.
Json stepSpecRow(Json id, const char* name, const char* value) {
  Json row{{"name", name}, {"value", value}};
  if (!id.is_null()) row["id"] = id;
  return row;
}

// The list reply carries "metadata" as an array, while the replies to an add or an edit carry a
// single row object under the same key.
Json stepSpecsReply() {
  return Json{{"data", Json{{"metadata", Json::array({stepSpecRow(1, "Weight", "1 kg"),
                                                      stepSpecRow(nullptr, "Legacy", "old")})}}}};
}

// Flattens each spec to one text in list order, such as "Weight=1 kg", so that one comparison
// covers names, values and order.
QStringList specsStepSummary(const AddProductSummaryModel& model) {
  QStringList texts;
  for (const ProductSpecDraft& spec : model.specs()) texts << spec.name + QLatin1Char('=') + spec.value;
  return texts;
}

AddProductStepSpecs* openSpecsStep(AddProductStepsEnv& env) {
  auto* step = env.show(new AddProductStepSpecs(env.model, Id::ofInteger(9)));
  // Polls every 10 ms for at most 5 seconds and then returns the step even if it is still loading;
  // the checks of the calling case then show the failure. The loop relies on isLoading() being
  // true already when show() returns.
  QDeadlineTimer deadline(5000);
  while (step->isLoading() && !deadline.hasExpired()) QTest::qWait(10);
  return step;
}

}  // namespace

class AddProductSpecsStepTest : public QObject {
  Q_OBJECT

 private slots:
  void theLoadedListGoesIntoTheSummary() {
    AddProductStepsEnv env;
    env.server.on("GET", kStepSpecPath).reply(200, stepSpecsReply());
    auto* step = openSpecsStep(env);
    QCOMPARE(step->grid()->shape().rowCount, 2);
    // A row's key is its id as text, here "1". A row without an id falls back to its name, here
    // "Legacy".
    QCOMPARE(step->grid()->shape().rowKey(0), QStringLiteral("1"));
    QCOMPARE(step->grid()->shape().rowKey(1), QStringLiteral("Legacy"));
    QCOMPARE(specsStepSummary(*env.model), QStringList({"Weight=1 kg", "Legacy=old"}));
    QVERIFY(step->savingStatus()->isHidden());
  }

  void aFailedLoadLeavesAnEmptyGrid() {
    AddProductStepsEnv env;
    env.server.on("GET", kStepSpecPath).reply(500, Json{{"message", "Down"}});
    auto* step = openSpecsStep(env);
    // A failed load does not block the step: the grid has no rows, but its add row is there and
    // the server's message appears as a toast.
    QCOMPARE(step->grid()->shape().rowCount, 0);
    QVERIFY(step->grid()->addBox(0));
    QTRY_VERIFY(env.toastTexts().contains(QStringLiteral("Down")));
  }

  void theAddRowPostsTrimmedTexts() {
    AddProductStepsEnv env;
    env.server.on("GET", kStepSpecPath).reply(200, stepSpecsReply());
    // The reply's row, with its new id 2, stands for the third entry that the grid and the summary
    // should show.
    env.server.on("POST", kStepSpecPath)
        .reply(201, Json{{"message", "Specification added"},
                         {"data", Json{{"metadata", stepSpecRow(2, "Colour", "Red")}}}});
    auto* step = openSpecsStep(env);
    EditableTable* grid = step->grid();
    grid->addBox(0)->setText(QStringLiteral(" Colour "));
    grid->addBox(1)->setText(QStringLiteral("Red  "));
    grid->submitAddRow(true);
    // The save runs asynchronously, so the third row is awaited first; the request list is
    // complete only after that.
    QTRY_COMPARE_WITH_TIMEOUT(grid->shape().rowCount, 3, 5000);
    QCOMPARE(env.changes(), QStringList({"POST /admin/5/products/9/specification"}));
    // The body is compared byte for byte: " Colour " and "Red  " have lost their outer spaces, and
    // nothing but name and value is sent.
    QCOMPARE(env.sentTo("POST", kStepSpecPath).first().body, QByteArray(R"({"name":"Colour","value":"Red"})"));
    QCOMPARE(specsStepSummary(*env.model), QStringList({"Weight=1 kg", "Legacy=old", "Colour=Red"}));
    QTRY_VERIFY(env.toastTexts().contains(QStringLiteral("Specification added")));
    QTRY_COMPARE(grid->addBox(0)->text(), QString());
    QVERIFY(!step->isSaving());
  }

  void aCellEditPutsBothValues_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("body");
    // Only one cell changes in each row of data, yet the body has both fields. Typing "2 kg" in
    // column 1 still sends the name "Weight" that was loaded.
    QTest::newRow("value") << 1 << "2 kg" << QByteArray(R"({"name":"Weight","value":"2 kg"})");
    QTest::newRow("name") << 0 << "Mass" << QByteArray(R"({"name":"Mass","value":"1 kg"})");
  }
  void aCellEditPutsBothValues() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QByteArray, body);
    AddProductStepsEnv env;
    env.server.on("GET", kStepSpecPath).reply(200, stepSpecsReply());
    // Echoes the sent row back with id 1 added, so one handler gives a fitting reply for both the
    // name edit and the value edit.
    env.server.on("PUT", kStepSpecPath + "/1").respond([](const RecordedRequest& r) {
      Json row = r.json();
      row["id"] = 1;
      return std::pair<int, Json>(200, Json{{"data", Json{{"metadata", row}}}});
    });
    auto* step = openSpecsStep(env);
    EditableTable* grid = step->grid();
    grid->openCell(0, column);
    // The editor may open only after control returns to the event loop, so it is awaited before
    // its line edit is used.
    QTRY_VERIFY(grid->editor());
    grid->editor()->lineEdit()->setText(typed);
    QTest::keyClick(grid->editor()->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(env.sentTo("PUT", kStepSpecPath + "/1").size(), 1, 5000);
    QCOMPARE(env.sentTo("PUT", kStepSpecPath + "/1").first().body, body);
    const Json sent = Json::parse(body.toStdString());
    // Builds the expected summary text from the expected body: name "Mass" and value "1 kg" give
    // "Mass=1 kg".
    const QString expected = QString::fromStdString(sent["name"].get<std::string>()) + QLatin1Char('=') +
                             QString::fromStdString(sent["value"].get<std::string>());
    // value(0) gives an empty text for an empty list, where first() would assert, so the polling
    // can go on while the summary is not ready.
    QTRY_COMPARE_WITH_TIMEOUT(specsStepSummary(*env.model).value(0), expected, 5000);
    // The edited row is replaced in place, not added a second time.
    QCOMPARE(grid->shape().rowCount, 2);
    QTRY_VERIFY(!step->isSaving());
  }

  void aDeleteAsksFirst_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("cancelled") << false;
    QTest::newRow("confirmed") << true;
  }
  void aDeleteAsksFirst() {
    QFETCH(bool, confirm);
    AddProductStepsEnv env;
    env.server.on("GET", kStepSpecPath).reply(200, stepSpecsReply());
    env.server.on("DELETE", kStepSpecPath + "/1").reply(200, Json{{"message", "Deleted"}});
    auto* step = openSpecsStep(env);
    TaskOutcome<void> outcome;
    // Calls the grid's own delete hook for row 0. The task stays open until the dialog is
    // answered, so it is captured here and awaited further down.
    auto runner = captureTask(step->grid()->shape().onDelete(0), &outcome);
    auto* dialog = env.topForm<WarningDialog>();
    QTRY_VERIFY((dialog = env.topForm<WarningDialog>()));
    // While the question is open, nothing may have been sent.
    QVERIFY(env.changes().isEmpty());
    QVERIFY(env.answerWarning(confirm));
    // Cancelling ends the task as well, and without an error; only the requests and the list tell
    // the two answers apart.
    QTRY_VERIFY_WITH_TIMEOUT(outcome.finished, 5000);
    QVERIFY(!outcome.error);
    if (confirm) {
      QCOMPARE(env.changes(), QStringList({"DELETE /admin/5/products/9/specification/1"}));
      QVERIFY(env.sentTo("DELETE", kStepSpecPath + "/1").first().body.isEmpty());
      QCOMPARE(specsStepSummary(*env.model), QStringList({"Legacy=old"}));
      QCOMPARE(step->grid()->shape().rowCount, 1);
    } else {
      QVERIFY(env.changes().isEmpty());
      QCOMPARE(step->grid()->shape().rowCount, 2);
    }
  }

  void oneSaveRunsAtATime() {
    AddProductStepsEnv env;
    env.server.on("GET", kStepSpecPath).reply(200, stepSpecsReply());
    // The 400 ms delay holds the first save open while the refused calls below run.
    env.server.on("POST", kStepSpecPath)
        .reply(201, Json{{"data", Json{{"metadata", stepSpecRow(2, "Colour", "Red")}}}})
        .delay(std::chrono::milliseconds(400));
    auto* step = openSpecsStep(env);
    TaskOutcome<void> first;
    // The cells are passed in column order: name, then value.
    auto runner = captureTask(step->addFromRow({QStringLiteral("Colour"), QStringLiteral("Red")}), &first);
    QVERIFY(step->isSaving());
    QVERIFY(!step->savingStatus()->isHidden());
    QVERIFY(!step->grid()->shape().editable);

    // Each further call is refused inside the operation, with no request.
    auto added = awaitTask(step->addFromRow({QStringLiteral("Size"), QStringLiteral("L")}));
    // The refusal arrives as an exception that carries no server message, so the helper reports it
    // as "other". A refusal by the server would give its text, such as "Name taken".
    QCOMPARE(thrownMessage(added.error), QStringLiteral("other"));
    auto updated = awaitTask(step->updateSpec(step->specs().first(), QStringLiteral("Mass"), QStringLiteral("1 kg")));
    QVERIFY(updated.error);
    try {
      // The helper's text does not tell which exception it was, so it is thrown again here to
      // check its type.
      std::rethrow_exception(updated.error);
    } catch (const SaveInProgress&) {
    } catch (...) {
      QFAIL("not the save-in-progress refusal");
    }
    QTRY_VERIFY_WITH_TIMEOUT(first.finished, 5000);
    QVERIFY(!first.error);
    QCOMPARE(env.changes(), QStringList({"POST /admin/5/products/9/specification"}));
    QVERIFY(!step->isSaving());
    QVERIFY(step->savingStatus()->isHidden());
    // The grid is unlocked again once the first save is over; a lock left behind would end all
    // editing in this step.
    QVERIFY(step->grid()->shape().editable);
  }

  void aRefusedSaveKeepsTheListAndClearsTheFlag() {
    AddProductStepsEnv env;
    env.server.on("GET", kStepSpecPath).reply(200, stepSpecsReply());
    env.server.on("POST", kStepSpecPath).reply(422, Json{{"message", "Name taken"}});
    auto* step = openSpecsStep(env);
    // "Weight" is already in the list, but the step sends it all the same and leaves the decision
    // to the server, whose message comes back as the task's error.
    auto outcome = awaitTask(step->addFromRow({QStringLiteral("Weight"), QStringLiteral("2 kg")}));
    QCOMPARE(thrownMessage(outcome.error), QStringLiteral("Name taken"));
    QVERIFY(!step->isSaving());
    // Nothing is added ahead of the reply, so there is nothing to take back after a refusal.
    QCOMPARE(step->specs().size(), 2);
    QCOMPARE(specsStepSummary(*env.model).size(), 2);
  }

  void rowsWithoutAnIdSendNothing() {
    AddProductStepsEnv env;
    env.server.on("GET", kStepSpecPath).reply(200, stepSpecsReply());
    auto* step = openSpecsStep(env);
    const ProductMetadata legacy = step->specs().at(1);
    QVERIFY(legacy.id.isNone());
    // Without an id there is no address to PUT to, so the task simply ends. The save flag must not
    // stay set afterwards, which the last check covers.
    QVERIFY(awaitTask(step->updateSpec(legacy, QStringLiteral("New"), QStringLiteral("old"))).finished);
    auto deleted = awaitTask(step->deleteSpec(legacy));
    QVERIFY(deleted.finished && !deleted.error);
    // For a row without an id, the delete ends before the question is asked.
    QVERIFY(!env.topForm<WarningDialog>());
    QTest::qWait(50);
    QVERIFY(env.changes().isEmpty());
    QVERIFY(!step->isSaving());
  }
};

TAVORO_TEST_MAIN(AddProductSpecsStepTest)
#include "tst_add_product_specs_step.moc"
