// The ingredient dialog against the fake server: supplies already listed are not offered, a
// supply's unit choices (its own units when the search answers none), the unit field while they
// load, a late unit answer for a supply no longer chosen, the quantity check and the result.
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "screens/admin/products/variant_details/widgets/add_ingredient_dialog.h"
#include "shared/models/json.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/desktop/form_search_select.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/search_picker_body.h"
#include "widgets/shared/forms/search_picker_field.h"
#include "widgets/shared/forms/search_picker_list.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QScopeGuard>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Drives the ingredient dialog through its widgets while a fake server answers the supply and unit
// searches. Each test sets its replies, opens the dialog as a running task, picks a supply and
// compares the unit choices, field texts and error texts with what was served. The dialog's result
// arrives in a TaskOutcome local to the test, so a scope guard closes the window and drains the
// task before that local goes away. Replies must be in place before the step that triggers their
// request.
const QByteArray kVidSupplySearchPath = "/admin/5/products/ingredients/search";

// The 5 in the path is the store that init() selects; supply 21 gives
// "/admin/5/products/ingredients/21/units/search".
QByteArray vidUnitsPath(int supplyId) {
  return "/admin/5/products/ingredients/" + QByteArray::number(supplyId) + "/units/search";
}

// Wraps rows as a complete single page. The count is taken first because the rows are moved into
// the body before "total" is filled in.
Json vidPage(Json rows) {
  const int count = int(rows.size());
  return Json{{"data", Json{{"data", std::move(rows)}, {"total", count}, {"page", 1}, {"last_page", 1},
                            {"limit", 100}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

Json vidUnit(int id, const char* name) { return Json{{"id", id}, {"name", name}}; }

// Gives the row and its nested conversion the same id. For example, 90 with Sack, Gram and 25000
// describes a Sack by 25000 of the unit Gram.
Json vidConversion(int id, Json unit, Json conversionUnit, double quantity) {
  return Json{{"id", id},
              {"unit_conversion", Json{{"id", id}, {"unit", std::move(unit)}, {"conversion_unit", std::move(conversionUnit)},
                                       {"conversion_quantity", quantity}}}};
}

// Flour (21, gram, with its own sack unit), Sugar (22, kilogram) and Salt (23, listed already).
Json vidSupplies() {
  // Flour alone carries its own conversion, so it can show a fallback beyond the base unit. Salt
  // is in the reply so that leaving it out is the dialog's work, not the server's.
  return vidPage(Json::array(
      {Json{{"id", 21}, {"name", "Flour"}, {"sku", "FL-1"}, {"base_unit", vidUnit(1, "Gram")},
            {"variant_units", Json::array({vidConversion(90, vidUnit(5, "Sack"), vidUnit(1, "Gram"), 25000)})}},
       Json{{"id", 22}, {"name", "Sugar"}, {"base_unit", vidUnit(2, "Kilogram")}},
       Json{{"id", 23}, {"name", "Salt"}, {"base_unit", vidUnit(1, "Gram")}}}));
}

// Marks the base unit with "*", so one list comparison checks labels, order and which choice is
// the base, as in "Kilogram*", "Box".
QStringList vidChoiceLabels(const AddIngredientDialog* dialog) {
  QStringList labels;
  for (const auto& choice : dialog->unitChoices()) labels << choice.label + (choice.isBase ? "*" : "");
  return labels;
}

// Keeps the model's order, so a position in this list is also the row index that pickSupply()
// clicks.
QStringList vidPickerLabels(SearchPickerBody* body) {
  QStringList labels;
  for (int i = 0; i < body->model()->entryCount(); ++i) labels << body->model()->entryAt(i)->label;
  return labels;
}

// Closes the window, then runs the event loop until the dialog's task has finished or 5 seconds
// are over. The task was given a pointer to the test's local outcome, so it should end while that
// local still exists. Calling it after a finished dialog just closes the window.
template <typename T>
void vidCloseAndDrain(std::unique_ptr<OverlayTestWindow>& window, const TaskOutcome<T>& outcome) {
  window.reset();
  QDeadlineTimer timer(5000);
  while (!outcome.finished && !timer.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

// QtTest runs private slots that return void and take no arguments, so openDialog() and
// pickSupply() can sit among them as helpers without being run as tests.
class TstAddIngredientDialog : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and each data row. The server must exist before its address becomes the
  // API base, and store 5 must be selected because the reply paths contain it.
  void init() {
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    Toaster::receiveUserMessages();
    // A default for the supply search; a test that needs other supplies registers its own reply
    // before opening the dialog.
    _server->on("POST", kVidSupplySearchPath).reply(200, vidSupplies());
  }
  // Tears down in the reverse order of init(), so the window and its widgets go while the server
  // and the overridden timings still exist.
  void cleanup() {
    _window.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
  }

  // Opens the dialog on a phone-sized window with Salt listed already.
  AddIngredientDialog* openDialog(TaskOutcome<std::optional<AddIngredientResult>>& outcome,
                                  std::optional<QCoro::Task<>>& runner) {
    // Returns null when no route or dialog came up, which the callers check. The caller owns the
    // task and the outcome and must keep both while the dialog is open.
    _window = std::make_unique<OverlayTestWindow>(QSize(390, 844));
    runner.emplace(captureTask(AddIngredientDialog::show(_window->window.get(), {QStringLiteral("23")}), &outcome));
    settle();
    return _window->topRoute() ? _window->topRoute()->findChild<AddIngredientDialog*>() : nullptr;
  }

  // Picks the supply at `index` through the supply picker's sheet.
  bool pickSupply(AddIngredientDialog* dialog, int index, const QStringList& offered) {
    // Reports failure as a bool because QVERIFY is meant for void test functions; callers wrap the
    // call in QVERIFY.
    QTest::mouseClick(dialog->supplyPicker()->phoneBox()->box(), Qt::LeftButton);
    SearchPickerBody* body = nullptr;
    if (!QTest::qWaitFor([&] { return (body = _window->topRoute()->findChild<SearchPickerBody*>()) != nullptr; }))
      return false;
    // Waiting for the exact list covers both the loading time and the exclusion of listed
    // supplies, and makes the index below refer to a known row.
    if (!QTest::qWaitFor([&] { return vidPickerLabels(body) == offered; })) {
      qWarning() << "offered" << vidPickerLabels(body);
      return false;
    }
    QListView* view = body->listView();
    const QModelIndex entry = body->model()->index(index);
    // The row has an empty rectangle until the view has laid it out, and a click at its centre
    // would miss.
    if (!QTest::qWaitFor([&] { return !view->visualRect(entry).isEmpty(); })) return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    // The pick reaches the dialog once the sheet's task resumes, after the sheet has gone.
    return QTest::qWaitFor([&] {
      // On a second pick the first two conditions may already hold from the earlier supply. The
      // label tells the new pick apart: with index 1 of Flour and Sugar this waits for "Sugar".
      return dialog->selectedSupply() && dialog->supplyPicker()->value() &&
             dialog->supplyPicker()->phoneBox()->valueText() == std::optional<QString>(offered.at(index));
    });
  }

  // The first supply's units answer after the second's: the second supply's choices stay.
  void lateUnitAnswerForAnEarlierSupplyIsDropped() {
    // Flour's units are held back for 1500 ms while Sugar's come at once, so the answers arrive in
    // the opposite order to the picks.
    _server->on("POST", vidUnitsPath(21))
        .reply(200, vidPage(Json::array({vidConversion(91, vidUnit(6, "Bag"), vidUnit(1, "Gram"), 1000)})))
        .delay(std::chrono::milliseconds(1500));
    _server->on("POST", vidUnitsPath(22))
        .reply(200, vidPage(Json::array({vidConversion(92, vidUnit(7, "Box"), vidUnit(2, "Kilogram"), 10)})));
    TaskOutcome<std::optional<AddIngredientResult>> outcome;
    std::optional<QCoro::Task<>> runner;
    AddIngredientDialog* dialog = openDialog(outcome, runner);
    // Declared after the outcome and the task so that it runs before they are destroyed, also when
    // a failed check returns early.
    auto closeFirst = qScopeGuard([this, &outcome] { vidCloseAndDrain(_window, outcome); });
    QVERIFY(dialog);
    QCOMPARE(dialog->unitPicker()->phoneBox()->placeholder(), QStringLiteral("Select a supply first"));

    QVERIFY(pickSupply(dialog, 0, {"Flour", "Sugar"}));  // Salt is listed already
    // The supply search is the first request and Flour's unit search the second, so the last
    // request is the unit search.
    QVERIFY(_server->waitForRequests(2));
    // Comparing the dumped text checks the order of the keys as well as their values.
    QCOMPARE(QString::fromStdString(_server->lastRequest().json().dump()),
             QStringLiteral(R"({"keyword":"","page":1,"limit":100,"sort_by":"created_at","order_by":"ASC","filters":{}})"));
    QVERIFY(dialog->isUnitsLoading());
    QVERIFY(dialog->unitPicker()->phoneBox()->isLoading());  // read-only while the units load

    QVERIFY(pickSupply(dialog, 1, {"Flour", "Sugar"}));
    // The base unit comes first, followed by Box from conversion 92. Flour's Bag must not appear.
    QTRY_COMPARE(vidChoiceLabels(dialog), (QStringList{"Kilogram*", "Box"}));
    QVERIFY(!dialog->isUnitsLoading());
    // Without proof that Flour's request reached the server, the check after the wait could pass
    // with no late answer at all.
    QTRY_VERIFY(_server->hits("POST", vidUnitsPath(21)) == 1);
    // 1700 ms outlasts the 1500 ms delay.
    QTest::qWait(1700);  // Flour's answer has come and gone
    QCOMPARE(vidChoiceLabels(dialog), (QStringList{"Kilogram*", "Box"}));
    QCOMPARE(dialog->selectedUnit()->label, QStringLiteral("Kilogram"));
    QCOMPARE(dialog->unitPicker()->phoneBox()->valueText(), std::optional<QString>(QStringLiteral("Kilogram")));
    QVERIFY(!dialog->unitPicker()->phoneBox()->isLoading());
  }

  // A failed or empty unit search falls back to the supply's own units; without any unit the
  // ingredient is still added, with no unit.
  void ownUnitsStandInAndTheResultCarriesTheChoice() {
    // The failed search leaves Flour's own data as the source: Gram from its base unit and Sack
    // from its conversion 90.
    _server->on("POST", vidUnitsPath(21)).reply(500, Json{{"message", "Down"}});
    _server->on("POST", vidUnitsPath(22)).reply(200, vidPage(Json::array()));
    TaskOutcome<std::optional<AddIngredientResult>> outcome;
    std::optional<QCoro::Task<>> runner;
    AddIngredientDialog* dialog = openDialog(outcome, runner);
    auto closeFirst = qScopeGuard([this, &outcome] { vidCloseAndDrain(_window, outcome); });
    QVERIFY(dialog);

    QVERIFY(pickSupply(dialog, 0, {"Flour", "Sugar"}));
    QTRY_COMPARE(vidChoiceLabels(dialog), (QStringList{"Gram*", "Sack"}));
    QCOMPARE(dialog->unitPicker()->phoneBox()->placeholder(), QStringLiteral("Select a unit"));

    // The quantity is checked on submit; Enter submits.
    for (const char* refused : {"0", "-1", "abc", ""}) {
      // Covers zero, a negative number, text that is no number and an empty field. All give the
      // same message and leave the dialog's task unfinished.
      dialog->quantityInput()->setText(QString::fromLatin1(refused));
      QTest::keyClick(dialog->quantityInput()->lineEdit(), Qt::Key_Return);
      settle();
      QCOMPARE(dialog->quantityInput()->errorText(), QStringLiteral("Enter a quantity greater than 0"));
      QVERIFY(!outcome.finished);
    }
    // The surrounding spaces must not matter: the result below is 1.5.
    dialog->quantityInput()->setText(QStringLiteral(" 1.5 "));
    auto* submit = _window->topRoute()->findChild<QAbstractButton*>(QStringLiteral("form_submit"));
    QVERIFY(submit);
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    // The outer optional says that the task produced a value, the inner one that this value holds
    // an ingredient.
    QVERIFY(outcome.value && outcome.value->has_value());
    const AddIngredientResult& result = **outcome.value;
    QCOMPARE(result.ingredientVariant.id.toText(), QStringLiteral("21"));
    QCOMPARE(result.quantity, 1.5);
    QCOMPARE(result.unitId.toText(), QStringLiteral("1"));  // the base unit, preselected
  }

  // Sugar is served here without a base unit or conversions and its unit search is empty, so no
  // source of choices is left.
  void supplyWithoutUnitsHasNoChoices() {
    _server->on("POST", vidUnitsPath(22)).reply(200, vidPage(Json::array()));
    _server->on("POST", kVidSupplySearchPath)
        .reply(200, vidPage(Json::array({Json{{"id", 22}, {"name", "Sugar"}}})));
    TaskOutcome<std::optional<AddIngredientResult>> outcome;
    std::optional<QCoro::Task<>> runner;
    AddIngredientDialog* dialog = openDialog(outcome, runner);
    auto closeFirst = qScopeGuard([this, &outcome] { vidCloseAndDrain(_window, outcome); });
    QVERIFY(dialog);
    // Nothing picked: the supply is required.
    auto* submit = _window->topRoute()->findChild<QAbstractButton*>(QStringLiteral("form_submit"));
    // A valid quantity leaves the missing supply as the reason for the refusal.
    dialog->quantityInput()->setText(QStringLiteral("2"));
    QTest::mouseClick(submit, Qt::LeftButton);
    settle();
    QCOMPARE(dialog->supplyPicker()->errorText(), QStringLiteral("Supply is required"));
    QVERIFY(!outcome.finished);

    QVERIFY(pickSupply(dialog, 0, {"Sugar"}));
    // The list is also empty before the units arrive, so the emptiness check means something only
    // once loading has ended.
    QTRY_VERIFY(!dialog->isUnitsLoading());
    QVERIFY(dialog->unitChoices().isEmpty());
    QCOMPARE(dialog->unitPicker()->phoneBox()->placeholder(), QStringLiteral("No units available"));
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    QVERIFY(outcome.value && outcome.value->has_value());
    // The missing unit is passed on as an empty id and does not block the submit.
    QVERIFY((*outcome.value)->unitId.isNone());
    QCOMPARE((*outcome.value)->quantity, 2.0);
  }

  // The unit picker's search box: shown with 7 choices, not with 6.
  void unitSearchBoxAboveSixChoices_data() {
    QTest::addColumn<int>("choices");
    QTest::addColumn<bool>("searchBox");
    QTest::newRow("6 choices") << 6 << false;
    QTest::newRow("7 choices") << 7 << true;
  }
  void unitSearchBoxAboveSixChoices() {
    QFETCH(int, choices);
    QFETCH(bool, searchBox);
    // The empty search makes the dialog use the conversions built below.
    _server->on("POST", vidUnitsPath(30)).reply(200, vidPage(Json::array()));
    Json conversions = Json::array();
    // Starts at 1 because the base unit is a choice too: for 6 choices it adds Pack 1 to Pack 5,
    // and Gram makes the sixth.
    for (int i = 1; i < choices; ++i)
      conversions.push_back(vidConversion(100 + i, vidUnit(10 + i, ("Pack " + std::to_string(i)).c_str()),
                                          vidUnit(1, "Gram"), i + 1));
    TaskOutcome<std::optional<AddIngredientResult>> outcome;
    // A desktop-sized window, since this test works with the picker's desktop select rather than
    // the phone box.
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    auto runner = captureTask(AddIngredientDialog::show(_window->window.get(), {}), &outcome);
    auto closeFirst = qScopeGuard([this, &outcome] { vidCloseAndDrain(_window, outcome); });
    settle();
    auto* dialog = _window->topRoute()->findChild<AddIngredientDialog*>();
    QVERIFY(dialog);
    // Hands the supply over directly, as this test is about the unit picker and not the supply
    // sheet.
    dialog->_onSupplyChanged(Variant::fromJson(
        Json{{"id", 30}, {"name", "Yeast"}, {"base_unit", vidUnit(1, "Gram")}, {"variant_units", conversions}}));
    QTRY_VERIFY(!dialog->isUnitsLoading());
    QCOMPARE(dialog->unitChoices().size(), choices);
    FormSearchSelectBase* select = dialog->unitPicker()->desktopSelect();
    QVERIFY(select);
    select->openMenu();
    QTRY_VERIFY(select->isMenuOpen());
    QCOMPARE(select->searchBoxShown(), searchBox);
    // The base unit stays at the top, ahead of the packs.
    QCOMPARE(select->shownLabel(0), QStringLiteral("Gram"));
  }

 private:
  // Declared in the order init() fills them, so default destruction also runs from the window back
  // to the timings.
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<OverlayTestWindow> _window;
};

// Registers the class under this file's base name, tst_add_ingredient_dialog, which is the name to
// give on the command line.
TAVORO_TEST_MAIN(TstAddIngredientDialog)
#include "tst_add_ingredient_dialog.moc"
