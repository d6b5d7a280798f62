// The product page's "Specification" tab against the fake backend: the grid's add row and cell
// saves (a refused or failed save keeps the cell editing), the add and edit forms, the delete
// confirmation, the "Saving..." mark and the read-only rows of other roles.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "products/details/product_tab_test_env.h"
#include "test_registry.h"

#include "screens/admin/products/product_details/widgets/product_specification_tab.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/desktop/editable_table/editable_table_parts.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"
#include "widgets/shared/forms/form_input.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Base route of the tab's list and create calls. Requests on a single row append "/" and the row's
// id, so the stub for row 1 sits at kSpecPath + "/1".
const QByteArray kSpecPath = kProductTabBase + "/specification";

// A list reply holds an array of rows under data.metadata. The POST and PUT stubs put a single row
// object under the same key, so they are written out by hand instead of going through here.
Json specReply(const Json& rows) { return Json{{"data", Json{{"metadata", rows}}}}; }

// A null id leaves the "id" key out of the row altogether, which is how a test gets a row that
// must be keyed by its name. The value is Json rather than text so that a test can also send a
// null value.
Json specRow(Json id, const char* name, Json value) {
  Json row{{"name", name}, {"value", value}};
  if (!id.is_null()) row["id"] = id;
  return row;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test builds its own ProductTabEnv, so stubs and hit counts never
// carry over from one test to the next. The class is declared in a .cpp file with Q_OBJECT, hence
// the .moc include at the end.
class ProductSpecificationTabTest : public QObject {
  Q_OBJECT

 private slots:
  // Submits the add row and follows it through: one POST with the trimmed texts, then one further
  // GET that reloads the list.
  void theGridsAddRowPostsNameAndValue() {
    ProductTabEnv env(QStringLiteral("admin"), kProductTabDesktop);
    env.server.on("GET", kSpecPath).reply(200, specReply(Json::array({specRow(1, "Weight", "1 kg")})));
    env.server.on("POST", kSpecPath).reply(201, Json{{"data", Json{{"metadata", specRow(2, "Colour", "Red")}}}});
    auto* tab = env.open(new ProductSpecificationTab(env.controller), ProductDetailsController::specificationTab);
    QTRY_VERIFY(tab->grid());
    EditableTable* grid = tab->grid();
    // The row from the GET has to be in the grid before its key and the add boxes are looked at.
    QTRY_COMPARE(grid->shape().rowCount, 1);
    QCOMPARE(grid->shape().addLabel, QStringLiteral("Add an item"));
    // The numeric id 1 becomes the text key "1".
    QCOMPARE(grid->shape().rowKey(0), QStringLiteral("1"));
    QVERIFY(grid->addBox(0) && grid->addBox(1));
    grid->addBox(0)->setText(QStringLiteral(" Colour "));
    grid->addBox(1)->setText(QStringLiteral("Red"));
    // Counted before the submit, so the reload check below does not depend on how many GETs
    // opening the tab took.
    const int loadsBefore = env.server.hits("GET", kSpecPath);
    grid->submitAddRow(true);
    QTRY_COMPARE_WITH_TIMEOUT(env.server.hits("POST", kSpecPath), 1, 5000);
    // The whole body is compared, so an extra field would fail as well as an untrimmed name: "
    // Colour " has to arrive as "Colour".
    QCOMPARE(env.sentTo("POST", kSpecPath).first().json(), (Json{{"name", "Colour"}, {"value", "Red"}}));
    QTRY_COMPARE_WITH_TIMEOUT(env.server.hits("GET", kSpecPath), loadsBefore + 1, 5000);
  }

  // Two ways for a cell save to fail: the server answers the PUT with 422, or a running add makes
  // the save fail before a request goes out.
  void aCellWhoseSaveFailsStaysEditing_data() {
    QTest::addColumn<bool>("refusedAsBusy");
    QTest::newRow("the server refuses") << false;
    QTest::newRow("another save runs") << true;
  }
  void aCellWhoseSaveFailsStaysEditing() {
    QFETCH(bool, refusedAsBusy);
    ProductTabEnv env(QStringLiteral("admin"), kProductTabDesktop);
    env.server.on("GET", kSpecPath).reply(200, specReply(Json::array({specRow(1, "Weight", "1 kg")})));
    env.server.on("PUT", kSpecPath + "/1").reply(422, Json{{"message", "Name taken"}});
    // The delay holds the add open while the cell is edited. It has to outlast the steps up to the
    // Return key; with a quick answer the add could be over by then and the PUT would be sent. The
    // "server refuses" case never submits the add row, so there this stub stays unused.
    env.server.on("POST", kSpecPath).reply(201, Json{{"data", Json{{"metadata", specRow(2, "A", "B")}}}}).delay(
        std::chrono::milliseconds(800));
    auto* tab = env.open(new ProductSpecificationTab(env.controller), ProductDetailsController::specificationTab);
    QTRY_VERIFY(tab->grid());
    EditableTable* grid = tab->grid();
    QTRY_COMPARE(grid->shape().rowCount, 1);
    if (refusedAsBusy) {
      grid->addBox(0)->setText(QStringLiteral("A"));
      grid->addBox(1)->setText(QStringLiteral("B"));
      grid->submitAddRow(true);
      // The cell may be submitted only once the add counts as running, or the two saves could
      // start in the wrong order.
      QTRY_VERIFY(env.controller->isSavingSpec());
      QTRY_VERIFY(tab->savingIndicator()->isVisible());
    }
    // Row 0, column 0 is the name cell of "Weight"; column 1 holds the value.
    grid->openCell(0, 0);
    QTRY_VERIFY(grid->editor());
    grid->editor()->lineEdit()->setText(QStringLiteral("Mass"));
    QTest::keyClick(grid->editor()->lineEdit(), Qt::Key_Return);
    // The cell opens again with what was typed.
    QTRY_VERIFY_WITH_TIMEOUT(grid->editor() && !grid->isCellBusy(0, 0), 5000);
    // The editing key joins the row key "1" with column 0, so this proves that the same cell is
    // open again and not just some editor.
    QCOMPARE(grid->editingKey(), EditableTable::cellKey(QStringLiteral("1"), 0));
    QCOMPARE(grid->editor()->text(), QStringLiteral("Mass"));
    if (refusedAsBusy) {
      // The busy refusal happens on the client: the cell shows the shared message and the server
      // sees no PUT at all.
      QCOMPARE(grid->editor()->error(), SaveInProgress::message());
      QCOMPARE(env.server.hits("PUT", kSpecPath + "/1"), 0);
      // Lets the delayed add run out before the environment goes away, and shows that the saving
      // state clears.
      QTRY_VERIFY_WITH_TIMEOUT(!env.controller->isSavingSpec(), 5000);
    } else {
      QCOMPARE(env.server.hits("PUT", kSpecPath + "/1"), 1);
      // Only the name was edited, yet the PUT carries both fields; the value "1 kg" comes from the
      // row as it was loaded.
      QCOMPARE(env.sentTo("PUT", kSpecPath + "/1").first().json(), (Json{{"name", "Mass"}, {"value", "1 kg"}}));
    }
  }

  // Tries two entries in one value cell: blank text, which is refused with the editor left open,
  // and the stored text with spaces around it, which closes the editor without a request.
  void theGridRefusesBlankTextAndSendsNothingUnchanged() {
    ProductTabEnv env(QStringLiteral("admin"), kProductTabDesktop);
    env.server.on("GET", kSpecPath).reply(200, specReply(Json::array({specRow(Json(), "Weight", "1 kg")})));
    auto* tab = env.open(new ProductSpecificationTab(env.controller), ProductDetailsController::specificationTab);
    QTRY_VERIFY(tab->grid());
    EditableTable* grid = tab->grid();
    QTRY_COMPARE(grid->shape().rowCount, 1);
    // Without an id the row is keyed by its name.
    QCOMPARE(grid->shape().rowKey(0), QStringLiteral("Weight"));
    grid->openCell(0, 1);
    QTRY_VERIFY(grid->editor());
    grid->editor()->lineEdit()->setText(QStringLiteral("   "));
    QTest::keyClick(grid->editor()->lineEdit(), Qt::Key_Return);
    // Read straight after the key press without polling, so the blank check has to answer
    // synchronously.
    QCOMPARE(grid->editor()->error(), QStringLiteral("Value is required"));
    // Trimmed, this equals the stored "1 kg", so it counts as unchanged.
    grid->editor()->lineEdit()->setText(QStringLiteral(" 1 kg "));
    QTest::keyClick(grid->editor()->lineEdit(), Qt::Key_Return);
    // That nothing was sent cannot be polled for; the pause gives an unwanted request time to
    // reach the server before the count.
    QTest::qWait(50);
    QVERIFY(!grid->editor());
    // The total must equal the GETs of the three known paths, so a request of another kind or to
    // another path breaks the equality. The row has no id, so there is no single PUT path whose
    // hits could be checked instead.
    QCOMPARE(env.server.requests().size(), qsizetype(env.server.hits("GET", kProductTabBase) +
                                                     env.server.hits("GET", "/admin/5/products/orvel-hobbies") +
                                                     env.server.hits("GET", kSpecPath)));
  }

  // Drives the add sheet by itself, without the tab: one submit that fails the checks, one that
  // succeeds, and a second sheet that is dismissed.
  void theAddFormChecksThenCreatesAndAnswersTrue() {
    ProductTabEnv env(QStringLiteral("admin"), kProductTabDesktop);
    env.server.on("POST", kSpecPath).reply(201, Json{{"data", Json{{"metadata", specRow(2, "Colour", "Red")}}}});
    // No tab is opened here, so the test shows the window itself before putting a sheet over it.
    env.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
    TaskOutcome<bool> outcome;
    // The task ends when the sheet closes and leaves its answer in outcome, so the test can work
    // the form in the meantime.
    auto running = captureTask(showAddProductSpecSheet(env.window.get(), Id::ofInteger(9)), &outcome);
    AddProductSpecForm* form = nullptr;
    // The assignment sits inside the condition because the macro evaluates it again on each poll;
    // once it passes, form points at the open sheet.
    QTRY_VERIFY_WITH_TIMEOUT((form = env.topForm<AddProductSpecForm>()) != nullptr, 5000);
    form->nameInput()->setText(QStringLiteral("  "));
    // One click has to report both fields, the blank name and the untouched value, rather than
    // stop at the first.
    QTest::mouseClick(productTabSubmit(form), Qt::LeftButton);
    QTest::qWait(30);
    QCOMPARE(form->nameInput()->errorText(), QStringLiteral("Name is required"));
    QCOMPARE(form->valueInput()->errorText(), QStringLiteral("Value is required"));
    QCOMPARE(env.server.hits("POST", kSpecPath), 0);
    form->nameInput()->setText(QStringLiteral(" Colour "));
    form->valueInput()->setText(QStringLiteral("Red "));
    QTest::mouseClick(productTabSubmit(form), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.finished, 5000);
    // Comparing with an optional tells an answer of true apart from a task that ended without a
    // value.
    QCOMPARE(outcome.value, std::optional<bool>(true));
    QCOMPARE(env.sentTo("POST", kSpecPath).first().json(), (Json{{"name", "Colour"}, {"value", "Red"}}));

    // Dismissed: false.
    TaskOutcome<bool> second;
    auto again = captureTask(showAddProductSpecSheet(env.window.get(), Id::ofInteger(9)), &second);
    // The sheet has to be up before the dismiss, which acts on whichever route is last.
    QTRY_VERIFY_WITH_TIMEOUT(env.topForm<AddProductSpecForm>() != nullptr, 5000);
    env.routes().last()->dismiss();
    QTRY_VERIFY_WITH_TIMEOUT(second.finished, 5000);
    QCOMPARE(second.value, std::optional<bool>(false));
  }

  // Row id 1 is edited and row id 3 is deleted. Row 3 also has an empty name and a null value, to
  // show the "-" that stands in for both.
  void thePhoneRowMenuEditsAndDeletes() {
    ProductTabEnv env(QStringLiteral("manager"), kProductTabPhone);
    env.server.on("GET", kSpecPath)
        .reply(200, specReply(Json::array({specRow(1, "Weight", "1 kg"), specRow(3, "", nullptr)})));
    env.server.on("PUT", kSpecPath + "/1").reply(200, Json{{"data", Json{{"metadata", specRow(1, "Mass", "2 kg")}}}});
    env.server.on("DELETE", kSpecPath + "/3").reply(200, Json{{"message", "Removed"}});
    auto* tab = env.open(new ProductSpecificationTab(env.controller), ProductDetailsController::specificationTab);
    QWidget* second = nullptr;
    // Row widgets are named by position, not by id: spec_row_1 is the second row, whose id is 3.
    QTRY_VERIFY((second = tab->phoneView()->findChild<QWidget*>(QStringLiteral("spec_row_1"))) != nullptr);
    QCOMPARE(second->findChild<QLabel*>(QStringLiteral("spec_row_name"))->text(), QStringLiteral("-"));
    QCOMPARE(second->findChild<QLabel*>(QStringLiteral("spec_row_value"))->text(), QStringLiteral("-"));

    auto* menu = tab->phoneView()->findChild<QWidget*>(QStringLiteral("spec_row_0"))->findChild<ActionDropdownButton*>();
    QVERIFY(menu);
    // The rows are shown after the list lays out; a hidden button opens no menu.
    QTRY_VERIFY(menu->isVisible());
    menu->showMenu();
    QVERIFY(menu->openMenu());
    // Action 0 opens the edit form; action 1, used further down, deletes.
    menu->openMenu()->actions().at(0)->trigger();
    EditProductSpecForm* form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = env.topForm<EditProductSpecForm>()) != nullptr, 5000);
    QCOMPARE(form->nameInput()->text(), QStringLiteral("Weight"));
    QCOMPARE(form->valueInput()->text(), QStringLiteral("1 kg"));
    form->valueInput()->setText(QStringLiteral(" "));
    QTest::mouseClick(productTabSubmit(form), Qt::LeftButton);
    QTest::qWait(30);
    QCOMPARE(form->valueInput()->errorText(), QStringLiteral("Value is required"));
    form->nameInput()->setText(QStringLiteral(" Mass "));
    form->valueInput()->setText(QStringLiteral("2 kg "));
    QTest::mouseClick(productTabSubmit(form), Qt::LeftButton);
    // Exactly one PUT after two submits also proves that the refused one, with the blank value,
    // sent nothing.
    QTRY_COMPARE_WITH_TIMEOUT(env.server.hits("PUT", kSpecPath + "/1"), 1, 5000);
    QCOMPARE(env.sentTo("PUT", kSpecPath + "/1").first().json(), (Json{{"name", "Mass"}, {"value", "2 kg"}}));
    QTRY_VERIFY_WITH_TIMEOUT(!env.topForm<EditProductSpecForm>(), 5000);
    // The deletes below need the save to be over, as row actions are disabled while it runs.
    QTRY_VERIFY_WITH_TIMEOUT(!env.controller->isSavingSpec(), 5000);

    // Delete: cancel sends nothing, confirm sends the DELETE.
    for (bool confirm : {false, true}) {
      // Rows laid out while a save or its reload runs offer their actions disabled: wait for the
      // rows built after it (a slow machine reaches the menu before them).
      QAction* remove = nullptr;
      // The lambda is called in place, so each poll looks up the row and its button afresh. A
      // reload can replace these widgets, and pointers kept from an earlier poll could then
      // dangle.
      QTRY_VERIFY_WITH_TIMEOUT(([&] {
        QWidget* row = tab->phoneView()->findChild<QWidget*>(QStringLiteral("spec_row_1"));
        auto* rowMenu = row ? row->findChild<ActionDropdownButton*>() : nullptr;
        if (!rowMenu || !rowMenu->isVisible()) return false;
        rowMenu->showMenu();
        remove = rowMenu->openMenu() ? rowMenu->openMenu()->actions().at(1) : nullptr;
        if (remove && remove->isEnabled()) return true;
        // A menu whose action is still disabled is closed, so the next poll opens a new one.
        if (rowMenu->openMenu()) rowMenu->openMenu()->close();
        return false;
      }()), 5000);
      remove->trigger();
      QVERIFY(env.answerWarning(confirm));
      QTest::qWait(100);
      // Hits add up over both passes, so cancel has to come first: it leaves 0, and confirm then
      // makes it 1.
      QCOMPARE(env.server.hits("DELETE", kSpecPath + "/3"), confirm ? 1 : 0);
    }
  }

  // "super admin" gets plain rows in place of the grid. The padded name and the value of a single
  // space test how those rows clean up their text.
  void otherRolesReadPlainRows() {
    ProductTabEnv env(QStringLiteral("super admin"), kProductTabDesktop);
    env.server.on("GET", kSpecPath).reply(200, specReply(Json::array({specRow(1, " Weight ", " ")})));
    auto* tab = env.open(new ProductSpecificationTab(env.controller), ProductDetailsController::specificationTab);
    QTRY_VERIFY(tab->readOnlyRows());
    QVERIFY(!tab->grid());
    auto* row = tab->readOnlyRows()->findChild<LabeledDetailRow*>();
    QVERIFY(row);
    // The label is trimmed (it is shown as rich text).
    QVERIFY(row->labelView()->text().contains(QStringLiteral(">Weight<")));
    // A value of nothing but spaces shows the same "-" as a missing one.
    QCOMPARE(row->value(), QStringLiteral("-"));
  }

  void aFailedReloadShowsTheErrorOnPhonesAndKeepsTheRowsOnDesktop_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("errorShown");
    QTest::newRow("desktop") << kProductTabDesktop << false;
    QTest::newRow("phone") << kProductTabPhone << true;
  }
  // Loads once with success, then swaps the GET stub for a 500 and refreshes, so the failure meets
  // rows that are already there.
  void aFailedReloadShowsTheErrorOnPhonesAndKeepsTheRowsOnDesktop() {
    QFETCH(QSize, size);
    QFETCH(bool, errorShown);
    ProductTabEnv env(QStringLiteral("admin"), size);
    env.server.on("GET", kSpecPath).reply(200, specReply(Json::array({specRow(1, "Weight", "1 kg")})));
    auto* tab = env.open(new ProductSpecificationTab(env.controller), ProductDetailsController::specificationTab);
    env.server.on("GET", kSpecPath).reply(500, Json{{"message", "Down"}});
    awaitTask(env.controller->refreshTab(ProductDetailsController::specificationTab));
    // The controller reports its own fixed text, not the "Down" sent by the server.
    QCOMPARE(env.controller->specError(), std::optional<QString>(QStringLiteral("Failed to load specifications")));
    QTest::qWait(30);
    QWidget* error = tab->findChild<QWidget*>(QStringLiteral("spec_error"));
    // A missing error widget and a hidden one both count as not shown.
    QCOMPARE(error && error->isVisible(), errorShown);
    if (!errorShown) QVERIFY(tab->grid() && tab->grid()->isVisible());
  }
};

TAVORO_TEST_MAIN(ProductSpecificationTabTest)
#include "tst_product_specification_tab.moc"
