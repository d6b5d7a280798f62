// The Units and Ingredients tabs over a real controller against the fake server: the desktop
// add and delete flows (the dialogs with what is attached left out, the request bodies, the new
// row first, the busy button), the unit-conversion table's search (the table's quiet time, then
// the tab's) and empty texts, the phone lists with their error and "Retry", the remove warning
// naming the row, and which roles get the controls.
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "screens/admin/products/variant_details/variant_details_controller.h"
#include "screens/admin/products/variant_details/widgets/add_ingredient_dialog.h"
#include "screens/admin/products/variant_details/widgets/add_variant_unit_conversion_dialog.h"
#include "screens/admin/products/variant_details/widgets/variant_ingredients_tab.h"
#include "screens/admin/products/variant_details/variant_details_tabs.h"
#include "screens/admin/variant_page/widgets/variant_details_tab_parts.h"
#include "screens/admin/variant_page/widgets/variant_units_tab.h"
#include "shared/models/json.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/form_search_select.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The ids in these paths must agree with the store chosen in init (5) and the product and variant
// given to the controller in openTabs (9 and 12).
const QByteArray kVtabUnitsSearchPath = "/admin/5/products/9/variants/12/units/search";
const QByteArray kVtabIngredientsSearchPath = "/admin/5/products/9/variants/12/ingredients/search";
const QByteArray kVtabConversionsPath = "/admin/5/products/unit-conversions/search";
const QByteArray kVtabSuppliesPath = "/admin/5/products/ingredients/search";

Json vtabPage(Json rows) {
  const int count = int(rows.size());
  return Json{{"data", Json{{"data", std::move(rows)}, {"total", count}, {"page", 1}, {"last_page", 1},
                            {"limit", 100}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

Json vtabUnit(int id, const char* name) { return Json{{"id", id}, {"name", name}}; }

// The id is Json and not int so that a test can send it as a number or as text, as with 7 and "8"
// below.
Json vtabConversion(Json id, const char* unit, int unitId, double quantity) {
  return Json{{"id", std::move(id)}, {"unit", vtabUnit(unitId, unit)}, {"conversion_unit", vtabUnit(1, "Piece")},
              {"conversion_quantity", quantity}};
}

// 31: Box → Piece 2.5, attached as 7.0; 32: Pack → Piece 12, known only by its embedded id "8".
Json vtabAttachedUnits() {
  return vtabPage(Json::array(
      {Json{{"id", 31}, {"unit_conversion_id", 7.0}, {"unit_conversion", vtabConversion(7, "Box", 2, 2.5)}},
       Json{{"id", 32}, {"unit_conversion", vtabConversion("8", "Pack", 3, 12)}}}));
}

// `id` is the attached row and `supplyId` the supply behind it. Deletes go by the first, while the
// add dialog leaves supplies out by the second. The SKU is built from the supply, so 23 gives
// "SK-23".
Json vtabIngredient(int id, int supplyId, const char* name, double quantity) {
  return Json{{"id", id}, {"ingredient_variant_id", supplyId}, {"quantity", quantity},
              {"ingredient_variant", Json{{"id", supplyId}, {"name", name}, {"sku", "SK-" + std::to_string(supplyId)},
                                          {"base_unit", vtabUnit(1, "Gram")}}}};
}

// Reads the cell values from the model in row order, so the result shows both which rows passed
// the search and how they are sorted.
QStringList vtabColumnTexts(AppDataTable* table, int column) {
  QStringList texts;
  auto* model = table->body()->tableModel();
  for (int row = 0; row < model->rowCount(); ++row)
    texts << model->index(row, column).data(datatableCellRole).value<DatatableCell>().title;
  return texts;
}

// Runs the first action of the row's actions cell (the last column).
void vtabTapRowAction(AppDataTable* table, int row) {
  // Needs a role that manages the variant, since the actions column is missing otherwise. On a row
  // without actions the QVERIFY leaves only this helper; the calling test is marked failed but
  // keeps running.
  auto* model = table->body()->tableModel();
  const DatatableCell cell = model->index(row, model->columnCount() - 1).data(datatableCellRole).value<DatatableCell>();
  QVERIFY(!cell.actions.isEmpty());
  cell.actions.first().onTap();
}

// Matches the whole text of a label, not a part of it. isVisibleTo ignores whether the root itself
// is on screen and skips labels hidden somewhere below it.
bool vtabVisibleText(QWidget* root, const QString& text) {
  for (QLabel* label : root->findChildren<QLabel*>())
    if (label->isVisibleTo(root) && label->text() == text) return true;
  return false;
}

}  // namespace

// init prepares the server and the session but opens nothing. Each test first registers its own
// answers, and its role if that matters, and then calls openTabs, because the first load already
// uses them.
class TstVariantUnitsIngredientsTabs : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // Overlay timings stay overridden for as long as this object lives; unitConversionSearch drops
    // it to get the real ones.
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    // A manager by default, so the add buttons and delete controls are there for the tests that
    // use them.
    _env->auth().updateProfile(userWith("manager"));
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    // Default answers for opening the page. A test that registers the same path later replaces
    // them, as phoneListsRetryAndRemove does with the ingredients search.
    _server->on("GET", "/admin/5/products/9/variants/12")
        .reply(200, Json{{"data", Json{{"variant", Json{{"id", 12}, {"product_id", 9}, {"name", "Bread"}}}}}});
    _server->on("POST", "/admin/5/products/9/variant-types/search").reply(200, vtabPage(Json::array()));
    _server->on("POST", "/admin/5/products/units/search").reply(200, vtabPage(Json::array()));
    _server->on("GET", "/admin/5/counter/settings").reply(200, Json{{"data", Json::object()}});
    _server->on("POST", kVtabUnitsSearchPath).reply(200, vtabAttachedUnits());
    _server->on("POST", kVtabIngredientsSearchPath)
        .reply(200, vtabPage(Json::array({vtabIngredient(41, 23, "Salt", 2)})));
  }
  // The window goes before the controller because the tabs inside it were built on a raw pointer
  // to that controller. The members' declaration order would destroy them the other way round, so
  // these explicit resets matter.
  void cleanup() {
    _unitsTab = nullptr;
    _ingredientsTab = nullptr;
    _window.reset();
    _controller.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
  }

  // A window of `size` with the controller bound to it and both tabs loaded.
  void openTabs(QSize size) {
    _window = std::make_unique<OverlayTestWindow>(size);
    // Created without a parent, unlike the tabs, so the unique_ptr is its owner.
    _controller = std::make_unique<VariantDetailsController>(QStringLiteral("9"), QStringLiteral("12"));
    _controller->init(_window->window.get());
    _unitsTab = createVariantUnitsTab(_controller.get(), _window->window.get());
    _ingredientsTab = new VariantIngredientsTab(_controller.get(), _window->window.get());
    // Adding a tab to the layout makes it a child of the window, which deletes it. The test only
    // watches it through a QPointer.
    _window->window->layout()->addWidget(_unitsTab);
    _window->window->layout()->addWidget(_ingredientsTab);
    _unitsTab->show();
    _ingredientsTab->show();
    // Both loads are awaited here, so a test starts with one finished search per tab. The add test
    // counts on this when it expects a single units search at its end.
    QVERIFY(awaitTask(_controller->loadTab(VariantDetailsTab::units)).finished);
    QVERIFY(awaitTask(_controller->loadTab(VariantDetailsTab::ingredients)).finished);
    settle();
  }

  // Attaching: the attached conversions (7.0 and "8") are not offered; the pick is POSTed, the
  // button waits while it runs, and the new row comes first. Deleting asks, then removes the row
  // once the server confirms.
  void unitConversionAddAndDelete() {
    // Three conversions are answered, but only 9 may be offered: 7 is attached as the number 7.0
    // and 8 through the embedded text id "8". Comparing ids by their raw JSON form would let both
    // through.
    _server->on("POST", kVtabConversionsPath)
        .reply(200, vtabPage(Json::array({vtabConversion(9, "Dozen", 4, 12), vtabConversion(8, "Pack", 3, 12),
                                          vtabConversion(7, "Box", 2, 2.5)})));
    // The 600 ms delay leaves time to see the add button disabled before the answer enables it
    // again.
    _server->on("POST", "/admin/5/products/9/variants/12/units")
        .reply(200, Json{{"message", "Unit added"},
                         {"data", Json{{"unit", Json{{"id", 33}, {"unit_conversion_id", 9},
                                                     {"unit_conversion", vtabConversion(9, "Dozen", 4, 12)}}}}}})
        .delay(std::chrono::milliseconds(600));
    _server->on("DELETE", "/admin/5/products/9/variants/12/units/33").reply(200, Json{{"message", "Deleted"}});
    openTabs({1366, 768});
    AppDataTable* table = _unitsTab->table();
    QVERIFY(table);
    QTRY_COMPARE(vtabColumnTexts(table, 0), (QStringList{"Box", "Pack"}));
    // Quantities are shown with two decimals, so 2.5 becomes "2.50" and 12 becomes "12.00".
    QCOMPARE(vtabColumnTexts(table, 2), (QStringList{"2.50", "12.00"}));

    QVERIFY(_unitsTab->addButton() && _unitsTab->addButton()->isEnabled());
    QTest::mouseClick(_unitsTab->addButton(), Qt::LeftButton);
    AddVariantUnitConversionDialog* dialog = nullptr;
    // The dialog may not be up yet, so each retry asks for the top route again and guards against
    // null. The assignment inside the check keeps the found dialog for the lines after it.
    QTRY_VERIFY((dialog = _window->topRoute() ? _window->topRoute()->findChild<AddVariantUnitConversionDialog*>()
                                              : nullptr));
    FormSearchSelectBase* select = dialog->picker()->desktopSelect();
    QVERIFY(select);
    select->openMenu();
    QTRY_COMPARE(select->shownCount(), 1);
    QCOMPARE(select->shownLabel(0), QStringLiteral("Dozen → Piece (12.00)"));
    QListView* menu = select->menuList();
    // visualRect gives viewport coordinates, so the click must go to the viewport and not to the
    // list view itself.
    QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, menu->visualRect(menu->model()->index(0, 0)).center());
    QTRY_COMPARE(select->valueText(), QStringLiteral("Dozen → Piece (12.00)"));
    _window->topRoute()->findChild<QAbstractButton*>(QStringLiteral("form_submit"))->click();

    // Waiting for the hit comes first; until the POST has arrived, lastRequest() would still
    // return an earlier one.
    QTRY_VERIFY(_server->hits("POST", "/admin/5/products/9/variants/12/units") == 1);
    QCOMPARE(QString::fromStdString(_server->lastRequest().json().dump()), QStringLiteral(R"({"unit_conversion_id":9})"));
    QTRY_VERIFY(!_unitsTab->addButton()->isEnabled());  // while the attach runs
    QTRY_COMPARE(vtabColumnTexts(table, 0), (QStringList{"Dozen", "Box", "Pack"}));
    QTRY_VERIFY(_unitsTab->addButton()->isEnabled());
    QCOMPARE(_server->hits("POST", kVtabUnitsSearchPath), 1);  // no reload of the list

    // Row 0 is now the new "Dozen" row with id 33, which is why the DELETE answer is registered
    // for /33.
    vtabTapRowAction(table, 0);
    WarningDialog* warning = nullptr;
    // The warning is the route's content itself, so a cast is enough. It gives null while another
    // dialog is on top, and the check then tries again.
    QTRY_VERIFY((warning = _window->topRoute() ? qobject_cast<WarningDialog*>(_window->topRoute()->content()) : nullptr));
    QCOMPARE(warning->findChild<QLabel*>(QStringLiteral("warning_dialog_message"))->text(),
             QStringLiteral("This unit conversion will be removed from the variant."));
    warning->findChild<QAbstractButton*>(QStringLiteral("form_submit"))->click();
    QTRY_COMPARE(vtabColumnTexts(table, 0), (QStringList{"Box", "Pack"}));
    QCOMPARE(_server->hits("DELETE", "/admin/5/products/9/variants/12/units/33"), 1);
  }

  // The typed text is applied after the table's 400 ms and then the tab's 250 ms (real values);
  // Enter applies at once; the empty text says why nothing shows, a failed load first.
  void unitConversionSearch() {
    // Dropped before openTabs so that the tabs are built and used under the real timings; the two
    // comparisons below confirm that they are back.
    _timings.reset();
    openTabs({1366, 768});
    AppDataTable* table = _unitsTab->table();
    QTRY_COMPARE(vtabColumnTexts(table, 0), (QStringList{"Box", "Pack"}));
    QCOMPARE(timings().datatableSearchDebounce, Milliseconds(400));
    QCOMPARE(timings().detailTabSearchDebounce, Milliseconds(250));

    QElapsedTimer clock;
    // Started before the typing, so the elapsed time covers both waits: 400 + 250 = 650 ms at the
    // least.
    clock.start();
    QTest::keyClicks(table->searchInput(), QStringLiteral("2.5"));
    // 450 ms lies between the table's 400 and the total of 650, so the query must still be empty
    // at this point.
    QTest::qWait(450);
    QCOMPARE(_unitsTab->appliedQuery(), QString());  // the table has reported; the tab still waits
    QTRY_COMPARE(_unitsTab->appliedQuery(), QStringLiteral("2.5"));
    QVERIFY(clock.elapsed() >= 650);
    // Only Box has the quantity 2.5; Pack has 12 and drops out.
    QCOMPARE(vtabColumnTexts(table, 0), (QStringList{"Box"}));

    // setText replaces the earlier "2.5", where more key clicks would add to it. The query is then
    // compared without a retry, which proves that Enter skips both waits.
    table->searchInput()->setText(QStringLiteral("2.50"));
    QTest::keyClick(table->searchInput(), Qt::Key_Return);
    QCOMPARE(_unitsTab->appliedQuery(), QStringLiteral("2.50"));  // the plain number form only
    QTRY_VERIFY(vtabColumnTexts(table, 0).isEmpty());
    QTRY_VERIFY(vtabVisibleText(table, QStringLiteral("No unit conversions match your search.")));

    // The query "2.50" still hides every row, so the table is empty for two reasons at once, and
    // the load error has to win over the "no match" text. The controller still holds both rows.
    _server->on("POST", kVtabUnitsSearchPath).reply(500, Json{{"message", "Down"}});
    QVERIFY(awaitTask(_controller->loadUnitConversions(true)).finished);
    QTRY_VERIFY(vtabVisibleText(table, QStringLiteral("Failed to load unit conversions")));
    QCOMPARE(_controller->variantUnits().size(), 2);  // the rows stay
  }

  // Adding: the listed supply is not offered; the POST carries supply, quantity and unit; the row
  // comes first with "Ingredient added".
  void ingredientAdd() {
    // Salt (23) is already attached through row 41, so the supply id decides what is left out, and
    // Flour (21) alone remains.
    _server->on("POST", kVtabSuppliesPath)
        .reply(200, vtabPage(Json::array({Json{{"id", 21}, {"name", "Flour"}, {"base_unit", vtabUnit(1, "Gram")}},
                                          Json{{"id", 23}, {"name", "Salt"}, {"base_unit", vtabUnit(1, "Gram")}}})));
    // Flour has no units of its own in this answer, so the dialog has to fall back on the supply's
    // base unit, Gram.
    _server->on("POST", "/admin/5/products/ingredients/21/units/search").reply(200, vtabPage(Json::array()));
    _server->on("POST", "/admin/5/products/9/variants/12/ingredients")
        .reply(200, Json{{"message", "Saved"}, {"data", Json{{"ingredient", vtabIngredient(42, 21, "Flour", 1.5)}}}});
    openTabs({1366, 768});
    AppDataTable* table = _ingredientsTab->table();
    QVERIFY(table);
    QTRY_COMPARE(vtabColumnTexts(table, 0), (QStringList{"Salt"}));
    QCOMPARE(vtabColumnTexts(table, 1), (QStringList{"2"}));
    QCOMPARE(vtabColumnTexts(table, 2), (QStringList{"Gram"}));

    QTest::mouseClick(_ingredientsTab->addButton(), Qt::LeftButton);
    AddIngredientDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = _window->topRoute() ? _window->topRoute()->findChild<AddIngredientDialog*>() : nullptr));
    FormSearchSelectBase* select = dialog->supplyPicker()->desktopSelect();
    select->openMenu();
    QTRY_COMPARE(select->shownCount(), 1);
    QCOMPARE(select->shownLabel(0), QStringLiteral("Flour"));
    QListView* menu = select->menuList();
    QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, menu->visualRect(menu->model()->index(0, 0)).center());
    // Picking a supply starts the units request, and the selected unit is read on the next line,
    // so the loading must be over first.
    QTRY_VERIFY(dialog->selectedSupply() && !dialog->isUnitsLoading());
    QCOMPARE(dialog->selectedUnit()->label, QStringLiteral("Gram"));
    dialog->quantityInput()->setText(QStringLiteral("1.5"));
    _window->topRoute()->findChild<QAbstractButton*>(QStringLiteral("form_submit"))->click();

    QTRY_VERIFY(_server->hits("POST", "/admin/5/products/9/variants/12/ingredients") == 1);
    const Json body = _server->lastRequest().json();
    // dump() also checks the type: the number 21 gives 21, while a text id would come out in
    // quotes and fail. A missing key falls back to null, which fails as well.
    QCOMPARE(body.value("ingredient_variant_id", Json()).dump(), std::string("21"));
    QCOMPARE(body.value("quantity", Json()).get<double>(), 1.5);
    QCOMPARE(body.value("unit_id", Json()).dump(), std::string("1"));
    QTRY_COMPARE(vtabColumnTexts(table, 0), (QStringList{"Flour", "Salt"}));
    // The lambda runs again on each retry and looks through the whole history, so the toast may
    // come late or among others. Its text is the page's own, not the server's "Saved".
    QTRY_VERIFY([] {
      for (const auto& toast : Toaster::history())
        if (toast.message == QStringLiteral("Ingredient added")) return true;
      return false;
    }());
  }

  // Phone lists: the failed load with "Retry", the rows once loaded, and the remove warning that
  // names the row; declining sends nothing.
  void phoneListsRetryAndRemove() {
    // Registered before openTabs so that the very first load fails. The DELETE path uses the row
    // id 41, not the supply id 23.
    _server->on("POST", kVtabIngredientsSearchPath).reply(500, Json{{"message", "Down"}});
    _server->on("DELETE", "/admin/5/products/9/variants/12/ingredients/41").reply(200, Json{{"message", "Deleted"}});
    openTabs({390, 844});
    QVERIFY(!_ingredientsTab->host()->isDesktop());
    QTRY_VERIFY(_ingredientsTab->phoneList() &&
                vtabVisibleText(_ingredientsTab->phoneList(), QStringLiteral("Failed to load ingredients")));
    // The good answer goes in only after the error has been seen, so the rows that follow can only
    // come from the "Retry" click.
    _server->on("POST", kVtabIngredientsSearchPath)
        .reply(200, vtabPage(Json::array({vtabIngredient(41, 23, "Salt", 0.25)})));
    auto* retry = _ingredientsTab->phoneList()->findChild<QAbstractButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry);
    retry->click();
    // phoneList() is asked for again in each check instead of being kept, so a list that was
    // replaced or is not there yet does no harm.
    QTRY_VERIFY(_ingredientsTab->phoneList() && vtabVisibleText(_ingredientsTab->phoneList(), QStringLiteral("0.25")));
    QVERIFY(vtabVisibleText(_ingredientsTab->phoneList(), QStringLiteral("SK-23")));
    QTRY_VERIFY(_unitsTab->phoneList() && vtabVisibleText(_unitsTab->phoneList(), QStringLiteral("2.50")));

    // The first pass declines and the second confirms. A DELETE sent by the declining pass would
    // either remove the row, leaving no button for the second, or raise the final count above one.
    for (const char* answer : {"dialog_secondary", "form_submit"}) {
      auto* remove = _ingredientsTab->phoneList()->findChild<QAbstractButton*>(QStringLiteral("ingredient_remove_0"));
      QVERIFY(remove);
      QCOMPARE(remove->toolTip(), QStringLiteral("Remove"));
      remove->click();
      WarningDialog* warning = nullptr;
      QTRY_VERIFY((warning = _window->topRoute() ? qobject_cast<WarningDialog*>(_window->topRoute()->content()) : nullptr));
      QCOMPARE(warning->findChild<QLabel*>(QStringLiteral("warning_dialog_message"))->text(),
               QStringLiteral("Salt will be removed from this variant."));
      warning->findChild<QAbstractButton*>(QString::fromLatin1(answer))->click();
      // The warning must be gone before the next pass, which would otherwise pick up the old
      // dialog as its own.
      QTRY_VERIFY(!_window->topRoute());
      settle();
    }
    QTRY_COMPARE(_server->hits("DELETE", "/admin/5/products/9/variants/12/ingredients/41"), 1);
    QTRY_VERIFY(_controller->ingredients().isEmpty());
    QTRY_VERIFY(_ingredientsTab->phoneList() &&
                vtabVisibleText(_ingredientsTab->phoneList(), QStringLiteral("No ingredients found.")));
  }

  // Only "admin" and "manager", in any case, get the add buttons and the delete controls.
  void rolesDecideTheControls_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("manages");
    QTest::newRow("admin") << "Admin" << true;
    QTest::newRow("manager") << "manager" << true;
    // Contains "admin" but gets no controls: the whole role name has to match, not a part of it.
    QTest::newRow("super admin") << "super admin" << false;
    QTest::newRow("cashier") << "cashier" << false;
  }
  void rolesDecideTheControls() {
    QFETCH(QString, role);
    QFETCH(bool, manages);
    // Replaces the manager from init, and does so before openTabs so that the tabs are built for
    // this role.
    _env->auth().updateProfile(userWith(role));
    openTabs({1366, 768});
    // Both rows show for each role; the role affects the controls, not the data.
    QTRY_COMPARE(vtabColumnTexts(_unitsTab->table(), 0).size(), 2);
    // Without the right to manage there is no add button at all, so the accessor gives null and
    // not a disabled button.
    QCOMPARE(bool(_unitsTab->addButton()), manages);
    QCOMPARE(bool(_ingredientsTab->addButton()), manages);
    // The fourth column holds the row actions; the three data columns stay for the other roles.
    QCOMPARE(_unitsTab->table()->body()->tableModel()->columnCount(), manages ? 4 : 3);
    QCOMPARE(_ingredientsTab->table()->body()->tableModel()->columnCount(), manages ? 4 : 3);
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<OverlayTestWindow> _window;
  std::unique_ptr<VariantDetailsController> _controller;
  // The window owns both tabs. A QPointer turns null when its tab is deleted, so it neither
  // dangles nor deletes a second time.
  QPointer<VariantUnitsTab> _unitsTab;
  QPointer<VariantIngredientsTab> _ingredientsTab;
};

TAVORO_TEST_MAIN(TstVariantUnitsIngredientsTabs)
#include "tst_variant_units_ingredients_tabs.moc"
