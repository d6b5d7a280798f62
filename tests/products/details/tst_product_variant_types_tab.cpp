// The product page's "Variant Types" tab against the fake backend: the add sheet's body and the
// answer it closes with, its checks and option rows, the edit sheet's PUT of the whole list, the
// delete confirmation, the reload after an attach, the phone cards' pull to refresh, and what other
// roles see.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "products/details/product_tab_test_env.h"
#include "test_registry.h"

#include "screens/admin/products/product_details/widgets/product_variant_types_tab.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Lists the types attached to the product. It is a POST whose body carries the page and the
// keyword, which the tests read back.
const QByteArray kVtSearch = kProductTabBase + "/variant-types/search";
// Attaches a type; with "/" and the id of an attached row added, it is also the PUT and DELETE
// route.
const QByteArray kVtCreate = kProductTabBase + "/variant-types";
// Feeds the add sheet's picker. It lies outside the product's own path.
const QByteArray kVtLookup = "/admin/5/products/variant-types/search";

// The row's id and the id of its type are kept 100 apart, such as 31 and 131, so a request built
// with the wrong one misses the stub at "/31". A null name leaves variant_type out, which gives a
// row without a type name.
Json vtRow(int id, const char* name, Json values, const char* status = "Active") {
  Json row{{"id", id}, {"variant_type_id", id + 100}, {"status", status}, {"values", values}};
  if (name) row["variant_type"] = Json{{"id", id + 100}, {"name", name}};
  return row;
}

// A deleted value stays in the list with a flag, so the code that shows or edits values has to
// filter it out.
Json vtValue(int id, const char* text, bool deleted = false) {
  return Json{{"id", id}, {"value", text}, {"is_deleted", deleted}};
}

// Call this before opening the tab or the add sheet, since it stubs both the list and the lookup.
// The lookup offers Colour (id 4), then Size (id 6); tests pick them by that position.
void vtServe(ProductTabEnv& env, const Json& rows) {
  env.server.on("POST", kVtSearch).reply(200, productTabPage(rows));
  env.server.on("POST", kVtLookup)
      .reply(200, productTabPage(Json::array({Json{{"id", 4}, {"name", "Colour"}}, Json{{"id", 6}, {"name", "Size"}}})));
}

// Opens the add sheet over the window and waits for its lookup.
AddProductVariantTypeForm* vtOpenAddSheet(ProductTabEnv& env) {
  AddProductVariantTypeForm* form = nullptr;
  // One deadline covers both waits, so the form and its lookup share the five seconds. The caller
  // must already have started the sheet, as the loops here just poll for it.
  QDeadlineTimer deadline(5000);
  while (!(form = env.topForm<AddProductVariantTypeForm>()) && !deadline.hasExpired()) QTest::qWait(10);
  // Plain loops are used because the QTRY macros return without a value on failure, which a
  // function returning a pointer cannot do. Callers check for null instead.
  if (!form) return nullptr;
  while (form->isLoading() && !deadline.hasExpired()) QTest::qWait(10);
  // The form is also returned when the deadline passes during the lookup, so callers still check
  // what it offers or holds.
  return form;
}

}  // namespace

// Each test sets up its own environment and calls vtServe first. Menu actions are picked by
// position: 0 edits and 1 deletes.
class ProductVariantTypesTabTest : public QObject {
  Q_OBJECT

 private slots:
  // The status alone does not decide: a 201 whose data lacks the variant type must leave the sheet
  // open, just like a 422.
  void addSheetClosesWithTrueOnlyWhenATypeCameBack_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("typeInAnswer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("the attached type came back") << 201 << true << true;
    QTest::newRow("accepted without a type") << 201 << false << false;
    QTest::newRow("refused") << 422 << false << false;
  }
  void addSheetClosesWithTrueOnlyWhenATypeCameBack() {
    QFETCH(int, status);
    QFETCH(bool, typeInAnswer);
    QFETCH(bool, closed);
    ProductTabEnv env(QStringLiteral("admin"), kProductTabDesktop);
    vtServe(env, Json::array());
    // A refusal carries a message and ignores typeInAnswer; an accepted answer has data that is
    // either the attached row or an empty object.
    Json answer = status >= 400 ? Json{{"message", "Type already attached"}}
                                : Json{{"data", typeInAnswer ? Json{{"variant_type", vtRow(31, "Colour", Json::array())}}
                                                             : Json::object()}};
    env.server.on("POST", kVtCreate).reply(status, answer);
    env.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));

    TaskOutcome<bool> outcome;
    auto running = captureTask(showAddProductVariantTypeSheet(env.window.get(), Id::ofInteger(9)), &outcome);
    AddProductVariantTypeForm* form = vtOpenAddSheet(env);
    QVERIFY(form);
    QCOMPARE(form->offered().size(), 2);
    // The first type offered is Colour, so the body below must carry variant_type_id 4.
    form->picker()->setValue(form->offered().at(0));
    // Submit waits until the picker holds a value, because without a type the form's own check
    // would stop the request.
    QTRY_VERIFY(form->picker()->formValue().has_value());
    // Options: "  Red ", a blank one and " Blue ".
    form->optionRows()->field(0)->setText(QStringLiteral("  Red "));
    // Two clicks make three rows. The middle one stays empty on purpose, to be dropped from the
    // body.
    QTest::mouseClick(form->optionRows()->addButton(), Qt::LeftButton);
    QTest::mouseClick(form->optionRows()->addButton(), Qt::LeftButton);
    QCOMPARE(form->optionRows()->count(), 3);
    form->optionRows()->field(2)->setText(QStringLiteral(" Blue "));
    // Hints count from 1, so the field at index 2 reads "Option 3".
    QCOMPARE(form->optionRows()->field(2)->effectiveHint(), QStringLiteral("Option 3"));
    QTest::mouseClick(productTabSubmit(form), Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(env.server.hits("POST", kVtCreate), 1, 5000);
    const Json body = env.sentTo("POST", kVtCreate).first().json();
    // Three fields become two options: "  Red " and " Blue " are trimmed, the empty one is left
    // out and the order is kept.
    QCOMPARE(body, (Json{{"variant_type_id", 4}, {"options", Json::array({"Red", "Blue"})}}));
    if (closed) {
      QTRY_VERIFY_WITH_TIMEOUT(outcome.finished, 5000);
      QCOMPARE(outcome.value, std::optional<bool>(true));
      return;
    }
    // The request has been counted, but its answer may still be on the way; the state after a
    // refusal can be read once saving ends.
    QTRY_VERIFY_WITH_TIMEOUT(!form->isSaving(), 5000);
    QVERIFY(!outcome.finished);
    QVERIFY(!form->isBusy());
    // Trimming applies to the body alone; the field keeps the text as typed, spaces included,
    // ready for another try.
    QCOMPARE(form->optionRows()->field(0)->text(), QStringLiteral("  Red "));
    // Dismissing answers false.
    env.routes().last()->dismiss();
    QTRY_VERIFY_WITH_TIMEOUT(outcome.finished, 5000);
    QCOMPARE(outcome.value, std::optional<bool>(false));
  }

  // Covers the checks made before a request and the rule that the option rows never drop below
  // one.
  void addSheetChecksTheTypeAndTheOptionsBeforeSending() {
    ProductTabEnv env(QStringLiteral("admin"), kProductTabDesktop);
    vtServe(env, Json::array());
    env.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
    TaskOutcome<bool> outcome;
    auto running = captureTask(showAddProductVariantTypeSheet(env.window.get(), Id::ofInteger(9)), &outcome);
    AddProductVariantTypeForm* form = vtOpenAddSheet(env);
    QVERIFY(form);
    ProductVariantTypeOptionRows* rows = form->optionRows();
    QCOMPARE(rows->count(), 1);
    // A single row offers no remove button, so the list cannot be emptied by clicking.
    QVERIFY(!rows->removeButton(0));
    rows->field(0)->setText(QStringLiteral("   "));
    QTest::mouseClick(productTabSubmit(form), Qt::LeftButton);
    QTest::qWait(50);
    // Both problems are reported by one submit. An option of three spaces counts as none, and the
    // message for the whole list appears on its first field.
    QCOMPARE(form->picker()->errorText(), QStringLiteral("Variant Type is required"));
    QCOMPARE(rows->field(0)->errorText(), QStringLiteral("Add at least one option"));
    QCOMPARE(env.server.hits("POST", kVtCreate), 0);

    // Two fields: a remove button on each; removing one leaves none.
    QTest::mouseClick(rows->addButton(), Qt::LeftButton);
    QVERIFY(rows->removeButton(0) && rows->removeButton(1));
    QTest::mouseClick(rows->removeButton(0), Qt::LeftButton);
    QCOMPARE(rows->count(), 1);
    QVERIFY(!rows->removeButton(0));
    // Called directly, as there is no button to click: the function itself must also refuse to
    // remove the last row.
    rows->removeOption(0);
    QCOMPARE(rows->count(), 1);
    // Closes the sheet so that its task ends before the environment is torn down.
    env.routes().last()->dismiss();
    QTRY_VERIFY_WITH_TIMEOUT(outcome.finished, 5000);
  }

  // Edits a type with the values S, M and a deleted XL. The PUT replaces the list as a whole, so
  // its body holds all options and not just the changed ones.
  void editSheetStartsWithTheLiveValuesAndPutsTheWholeList() {
    ProductTabEnv env(QStringLiteral("manager"), kProductTabPhone);
    vtServe(env, Json::array({vtRow(31, "Size", Json::array({vtValue(1, "S"), vtValue(2, "M"), vtValue(3, "XL", true)}))}));
    env.server.on("PUT", kVtCreate + "/31").reply(200, Json{{"data", Json{{"variant_type", vtRow(31, "Size", Json::array())}}}});
    auto* tab = env.open(new ProductVariantTypesTab(env.controller), ProductDetailsController::variantTypesTab);
    QTRY_COMPARE(tab->phoneCards().size(), 1);
    auto* menu = tab->phoneCards().first()->findChild<ActionDropdownButton*>(QStringLiteral("variant_type_card_menu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());  // a hidden button opens no menu
    menu->showMenu();
    QVERIFY(menu->openMenu());
    menu->openMenu()->actions().at(0)->trigger();

    EditProductVariantTypeForm* form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = env.topForm<EditProductVariantTypeForm>()) != nullptr, 5000);
    QCOMPARE(form->typeNameBox()->text(), QStringLiteral("Size"));
    // Three values came from the server, but XL is flagged as deleted, so two fields remain.
    QCOMPARE(form->optionRows()->count(), 2);
    QCOMPARE(form->optionRows()->field(0)->text(), QStringLiteral("S"));
    QCOMPARE(form->optionRows()->field(1)->text(), QStringLiteral("M"));
    // Emptied: refused with the options message, nothing sent.
    form->optionRows()->field(0)->setText(QString());
    form->optionRows()->field(1)->setText(QStringLiteral(" "));
    QTest::mouseClick(productTabSubmit(form), Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(form->optionRows()->field(0)->errorText(), QStringLiteral("Add at least one option"));
    QCOMPARE(env.server.hits("PUT", kVtCreate + "/31"), 0);

    form->optionRows()->field(0)->setText(QStringLiteral("S"));
    form->optionRows()->field(1)->setText(QStringLiteral(" L "));
    QTest::mouseClick(form->optionRows()->addButton(), Qt::LeftButton);
    form->optionRows()->field(2)->setText(QStringLiteral("XXL"));
    // Taken before the submit, so that the one search the save triggers can be told apart from
    // those made on opening.
    const int searchesBefore = env.server.hits("POST", kVtSearch);
    QTest::mouseClick(productTabSubmit(form), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(env.server.hits("PUT", kVtCreate + "/31"), 1, 5000);
    // S is kept, M has become L and XXL is new. The options go out as plain texts in field order,
    // without the ids of the old values.
    QCOMPARE(env.sentTo("PUT", kVtCreate + "/31").first().json(),
             (Json{{"options", Json::array({"S", "L", "XXL"})}}));
    // The sheet closes and the list reloads from page 1.
    QTRY_VERIFY_WITH_TIMEOUT(!env.topForm<EditProductVariantTypeForm>(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(env.server.hits("POST", kVtSearch), searchesBefore + 1, 5000);
    QCOMPARE(env.sentTo("POST", kVtSearch).last().json()["page"], Json(1));
  }

  // Both answers to the confirmation run through the same steps, and only the requests that follow
  // differ.
  void deleteAsksFirst_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
  }
  void deleteAsksFirst() {
    QFETCH(bool, confirm);
    ProductTabEnv env(QStringLiteral("admin"), kProductTabPhone);
    vtServe(env, Json::array({vtRow(31, "Size", Json::array({vtValue(1, "S")}))}));
    env.server.on("DELETE", kVtCreate + "/31").reply(200, Json{{"message", "Removed"}});
    auto* tab = env.open(new ProductVariantTypesTab(env.controller), ProductDetailsController::variantTypesTab);
    QTRY_COMPARE(tab->phoneCards().size(), 1);
    auto* menu = tab->phoneCards().first()->findChild<ActionDropdownButton*>(QStringLiteral("variant_type_card_menu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    menu->showMenu();
    QVERIFY(menu->openMenu());
    // Action 1 asks for the delete; nothing is sent until the warning is answered.
    menu->openMenu()->actions().at(1)->trigger();
    // Read while the warning is still open, so the search counted after it comes from the answer.
    const int searchesBefore = env.server.hits("POST", kVtSearch);
    QVERIFY(env.answerWarning(confirm));
    if (confirm) {
      QTRY_COMPARE_WITH_TIMEOUT(env.server.hits("DELETE", kVtCreate + "/31"), 1, 5000);
      // A confirmed delete is followed by exactly one reload of the list.
      QTRY_COMPARE_WITH_TIMEOUT(env.server.hits("POST", kVtSearch), searchesBefore + 1, 5000);
    } else {
      // The absence of requests cannot be polled for, so the counts are read after a fixed pause.
      QTest::qWait(100);
      QCOMPARE(env.server.hits("DELETE", kVtCreate + "/31"), 0);
      QCOMPARE(env.server.hits("POST", kVtSearch), searchesBefore);
    }
  }

  // Searches for "col", then attaches Size, which that keyword would not match. The reload has to
  // drop the keyword, or the new type could be missing from the list.
  void anAttachEmptiesTheSearchAndListsPageOneOfAllTypes() {
    ProductTabEnv env(QStringLiteral("admin"), kProductTabDesktop);
    vtServe(env, Json::array({vtRow(31, "Colour", Json::array({vtValue(1, "Red")}))}));
    env.server.on("POST", kVtCreate).reply(201, Json{{"data", Json{{"variant_type", vtRow(32, "Size", Json::array())}}}});
    auto* tab = env.open(new ProductVariantTypesTab(env.controller), ProductDetailsController::variantTypesTab);
    QTRY_VERIFY(tab->desktopTable());
    AppDataTable* table = tab->desktopTable();
    table->searchInput()->setFocus();
    QTest::keyClicks(table->searchInput(), QStringLiteral("col"));
    QTest::keyClick(table->searchInput(), Qt::Key_Return);
    // The filtered search must have gone out first; otherwise an empty keyword after the attach
    // would prove nothing.
    QTRY_COMPARE_WITH_TIMEOUT(env.sentTo("POST", kVtSearch).last().json()["keyword"], Json("col"), 5000);

    // The sheet is started through the tab here, not by calling the sheet function, because the
    // reload under test is the tab's reaction to the sheet's answer.
    tab->createVariantType();
    AddProductVariantTypeForm* form = vtOpenAddSheet(env);
    QVERIFY(form);
    // The second type offered is Size.
    form->picker()->setValue(form->offered().at(1));
    QTRY_VERIFY(form->picker()->formValue().has_value());
    form->optionRows()->field(0)->setText(QStringLiteral("M"));
    const int searchesBefore = env.server.hits("POST", kVtSearch);
    QTest::mouseClick(productTabSubmit(form), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(env.server.hits("POST", kVtSearch), searchesBefore + 1, 5000);
    const Json body = env.sentTo("POST", kVtSearch).last().json();
    QCOMPARE(body["keyword"], Json(""));
    QCOMPARE(body["page"], Json(1));
    // The box and the controller's search text are checked separately: if one kept "col", the text
    // shown and the list requested would no longer agree.
    QVERIFY(table->searchInput()->text().isEmpty());
    QVERIFY(env.controller->variantTypesList().searchText.isEmpty());
  }

  void phoneCardsPullToRefreshPageOneWithTheIndicatorUntilItArrives() {
    ProductTabEnv env(QStringLiteral("manager"), kProductTabPhone);
    vtServe(env, Json::array({vtRow(31, "Colour", Json::array({vtValue(1, "Red")}))}));
    // Replaces the search stub set by vtServe with the same page sent 300 ms late, which leaves
    // time to see the indicator while the refresh runs.
    env.server.on("POST", kVtSearch)
        .reply(200, productTabPage(Json::array({vtRow(31, "Colour", Json::array({vtValue(1, "Red")}))})))
        .delay(std::chrono::milliseconds(300));
    auto* tab = env.open(new ProductVariantTypesTab(env.controller), ProductDetailsController::variantTypesTab);
    QTRY_COMPARE(tab->phoneCards().size(), 1);
    auto* scroll = tab->findChild<QScrollArea*>(QStringLiteral("product_variant_types_cards"));
    QVERIFY(scroll);
    auto* pull = scroll->findChild<PullToRefresh*>();
    QVERIFY(pull);
    const int before = env.server.hits("POST", kVtSearch);

    // Dragged from the list's top margin down past the threshold.
    const QPoint from(scroll->widget()->width() / 2, 4);
    // The drag is played on the list's content widget in steps: pressed near the top, moved down
    // by 50 pixels and released at 100.
    QTest::mousePress(scroll->widget(), Qt::LeftButton, {}, from);
    QTest::mouseMove(scroll->widget(), from + QPoint(0, 50));
    QTest::mouseRelease(scroll->widget(), Qt::LeftButton, {}, from + QPoint(0, 100));
    // Checked without polling, so the indicator has to be up by the time the release returns, well
    // before the delayed answer.
    QVERIFY(pull->indicator()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(env.server.hits("POST", kVtSearch), before + 1, 5000);
    QCOMPARE(env.sentTo("POST", kVtSearch).last().json()["page"], Json(1));
    QTRY_VERIFY_WITH_TIMEOUT(!pull->isRefreshing(), 5000);
    // The indicator has to be gone as soon as the refresh reports its end.
    QVERIFY(!pull->indicator()->isVisible());
    // Page one replaces the cards; had it been appended, there would be two.
    QCOMPARE(tab->phoneCards().size(), 1);
  }

  // Role names are compared without regard to case, so "MANAGER" may manage. They are also matched
  // as a whole: "super admin" contains "admin" and still may not.
  void otherRolesReadTheSameRows_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("manage");
    QTest::newRow("admin") << "admin" << true;
    QTest::newRow("manager in capitals") << "MANAGER" << true;
    QTest::newRow("super admin") << "super admin" << false;
    QTest::newRow("cashier") << "cashier" << false;
  }
  // Checks the same two rows first in the desktop table and then on the phone cards. The data must
  // read alike for each role; just the controls for managing differ.
  void otherRolesReadTheSameRows() {
    QFETCH(QString, role);
    QFETCH(bool, manage);
    // Row 0 has neither a type name nor values. Row 1 has one value, which is deleted, and an
    // empty status.
    const Json rows = Json::array({vtRow(31, nullptr, Json::array()), vtRow(32, "Size", Json::array({vtValue(1, "XL", true)}), "")});
    {
      // The inner block ends the desktop environment before the phone one is built.
      ProductTabEnv env(role, kProductTabDesktop);
      vtServe(env, rows);
      auto* tab = env.open(new ProductVariantTypesTab(env.controller), ProductDetailsController::variantTypesTab);
      QTRY_VERIFY(tab->desktopTable());
      AppDataTable* table = tab->desktopTable();
      QTRY_COMPARE(table->body()->model()->rowCount(), 2);
      // Roles that may manage get one more column than the others.
      QCOMPARE(table->body()->model()->columnCount(), manage ? 4 : 3);
      QCOMPARE(bool(tab->findChild<QAbstractButton*>(QStringLiteral("create_variant_type_button"))), manage);
      // Reads a cell through the model's own data role, so the checks do not depend on how the
      // table paints it.
      auto cell = [&](int row, int column) {
        return table->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
      };
      QCOMPARE(cell(0, 0).title, QStringLiteral("-"));
      QCOMPARE(cell(0, 1).title, QStringLiteral("-"));
      // No values at all shows "-", but a list whose values are all deleted shows empty text; the
      // two cases differ on purpose in this check.
      QCOMPARE(cell(1, 1).title, QString());
      // An empty status is shown as "Draft".
      QCOMPARE(cell(1, 2).status, std::optional<QString>(QStringLiteral("Draft")));
    }
    ProductTabEnv env(role, kProductTabPhone);
    vtServe(env, rows);
    auto* tab = env.open(new ProductVariantTypesTab(env.controller), ProductDetailsController::variantTypesTab);
    QTRY_COMPARE(tab->phoneCards().size(), 2);
    QCOMPARE(tab->phoneCards().first()->findChild<QLabel*>(QStringLiteral("variant_type_card_name"))->text(),
             QStringLiteral("-"));
    // The card's menu button exists only for roles that may manage, matching the create button and
    // the extra column on desktop.
    QCOMPARE(bool(tab->phoneCards().first()->findChild<ActionDropdownButton*>()), manage);
  }
};

TAVORO_TEST_MAIN(ProductVariantTypesTabTest)
#include "tst_product_variant_types_tab.moc"
