// The restock items table and its sheets, driven through the page against the fake server: the
// grid's columns for a manual restock and a receipt, its validators and commits, amounts and
// totals, serial warnings and the add-row picker's disabled variants; the phone rows, "Add an
// item" into the line sheet; the line sheet's fields and rules, and its failed unit look-up; the
// serials dialog.
#include "screens/admin/inventory/restock/widgets/restock_edit_item_sheet.h"
#include "screens/admin/inventory/restock/widgets/restock_manual_form.h"
#include "screens/admin/inventory/restock/widgets/restock_serials_sheet.h"
#include "screens/admin/inventory/restock/widgets/stock_operation_items.h"
#include "inventory/stock_operations/restock_page_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/desktop/editable_table/editable_table_parts.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/forms/search_picker_body.h"
#include "widgets/shared/forms/search_picker_field.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The headers are read from the table's current shape, in display order, so they tell which
// columns this kind of restock really got.
QStringList restockFormHeaders(const EditableTable* table) {
  QStringList headers;
  for (const auto& column : table->shape().columns) headers << column.header;
  return headers;
}

// Looking columns up by header keeps the tests right when Serials is absent and Amount moves from
// index 5 to 4. An unknown header gives -1.
int restockFormColumn(const EditableTable* table, const QString& header) {
  return int(restockFormHeaders(table).indexOf(header));
}

// Types into a grid cell and presses Enter; the message under the box, or empty when it saved.
QString restockFormCommit(EditableTable* table, int row, const QString& header, const QString& text) {
  table->openCell(row, restockFormColumn(table, header));
  // Pending events are run so that the editor is there to be read on the next line.
  QCoreApplication::processEvents();
  EditableTableBox* box = table->editor();
  // This text is neither empty nor one of the validators' messages, so a cell that never opened
  // fails the comparison with a telling value.
  if (!box) return QStringLiteral("no editor");
  // setText replaces whatever the cell was opened with, so the text is not appended to the old
  // value.
  box->lineEdit()->setText(text);
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  QCoreApplication::processEvents();
  // A refused value leaves the editor open with its message, while a saved one closes it; no
  // editor therefore reads as success.
  return table->editor() ? table->editor()->error() : QString();
}

// Handling one event can queue another, so a single pass may stop halfway. Four passes, each with
// a 1 ms wait for timers, let chained updates finish; a result with no clear moment of arrival is
// still better awaited with a QTRY macro.
void restockFormSettle() {
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::processEvents();
    QTest::qWait(1);
  }
}

}  // namespace

class TstRestockForm : public QObject {
  Q_OBJECT

 private slots:
  // A manual restock without lines: the header and the add row, no empty text, ₱ 0.00; with serial
  // tracking the Serials column and the wider minimum.
  void manualGridColumns() {
    StockOpEnv env;
    // The opening replies have to be in place before the page is created, since the page asks for
    // them as it starts.
    env.serveOpening(Json{{"serialized_inventory", true}});
    RestockPageWindow page({1366, 768});
    QVERIFY(page.started());
    restockFormSettle();
    RestockManualForm* form = page.screen->form();
    EditableTable* table = form->itemsTable();
    QVERIFY(table && form->isDesktop());
    QCOMPARE(restockFormHeaders(table), (QStringList{"Item", "Qty", "Unit", "Cost", "Serials", "Amount"}));
    // The Serials column is what widens the minimum: the receipt below has no such column and
    // needs only 620.
    QCOMPARE(table->shape().minTableWidth, 740.0);
    QCOMPARE(table->addKind(), EditableTableAddKind::tapRow);
    // onDelete is a callback, and its presence is what is tested: a manual restock sets it and a
    // receipt leaves it empty.
    QVERIFY(table->shape().onDelete);
    QVERIFY(!table->emptyLabel()->isVisible());
    QCOMPARE(form->grandTotalLabel()->text(), QStringLiteral("₱ 0.00"));
    QVERIFY(!form->banner()->isVisible());
    QVERIFY(page.window->findChild<QWidget*>(QStringLiteral("restock_add_field")));
  }

  // A receipt: the banner, no add row, no delete, no Serials column, read-only item and unit
  // cells, Qty and Cost still editable.
  void receiptGrid() {
    StockOpEnv env;
    env.serveOpening(Json{{"serialized_inventory", true}});
    // Passing an order is what turns the page into a receipt; the settings are the same as in the
    // manual test.
    RestockPageWindow page({1366, 768}, restockPageOrder());
    QVERIFY(page.started());
    restockFormSettle();
    RestockManualForm* form = page.screen->form();
    EditableTable* table = form->itemsTable();
    QVERIFY(form->banner()->isVisible());
    QCOMPARE(page.window->findChild<QLabel*>(QStringLiteral("restock_order_banner_title"))->text(),
             QStringLiteral("Receiving PO-55"));
    // Serial tracking is on here too, so the missing Serials column is due to the receipt and not
    // to the setting.
    QCOMPARE(restockFormHeaders(table), (QStringList{"Item", "Qty", "Unit", "Cost", "Amount"}));
    QCOMPARE(table->shape().minTableWidth, 620.0);
    QCOMPARE(table->addKind(), EditableTableAddKind::none);
    QVERIFY(!table->shape().onDelete);
    QWidget* item = page.window->findChild<QWidget*>(QStringLiteral("restock_item_12"));
    QVERIFY(item);
    // The item widget exists but is not the dropdown type, so the variant of a received line
    // cannot be swapped.
    QVERIFY(!dynamic_cast<DesktopEditInPlaceDropdownField<Variant>*>(item));
    auto* unit = page.window->findChild<StockOperationUnitCell*>(QStringLiteral("restock_unit_12"));
    QVERIFY(unit && !unit->menuField());
    QCOMPARE(restockFormCommit(table, 0, QStringLiteral("Qty"), QStringLiteral("4")), QString());
    // The commit may reach the controller after the editor closes, so the quantity is polled. With
    // 4 pieces the total of ₱ 50.00 means a cost of 12.50 each.
    QTRY_COMPARE(page.controller()->addedItems().first().quantity, 4.0);
    QCOMPARE(form->grandTotalLabel()->text(), QStringLiteral("₱ 50.00"));
  }

  // The cells' rules and commits, the amount and the grand total.
  void cellsCommitAndTotal() {
    StockOpEnv env;
    env.serveOpening();
    RestockPageWindow page({1366, 768});
    QVERIFY(page.started());
    // The cost comes before the quantity in this call: 12.5 each, 3 pieces.
    page.controller()->addOrUpdateItem(restockPageVariant(12), 12.5, 3);
    restockFormSettle();
    EditableTable* table = page.screen->form()->itemsTable();
    QCOMPARE(table->shape().columns[1].valueOf(0), QStringLiteral("3"));
    QCOMPARE(table->shape().columns[3].valueOf(0), QStringLiteral("12.50"));
    // The two refusals are separate rules: "abc" is no number at all, while "0" parses and then
    // fails the range.
    QCOMPARE(restockFormCommit(table, 0, QStringLiteral("Qty"), QStringLiteral("abc")), QStringLiteral("Enter a number"));
    QCOMPARE(restockFormCommit(table, 0, QStringLiteral("Qty"), QStringLiteral("0")), QStringLiteral("Must be > 0"));
    QCOMPARE(restockFormCommit(table, 0, QStringLiteral("Qty"), QStringLiteral("2.5")), QString());
    QTRY_COMPARE(page.controller()->addedItems().first().quantity, 2.5);
    QCOMPARE(restockFormCommit(table, 0, QStringLiteral("Cost"), QStringLiteral("-1")), QStringLiteral("Enter a cost"));
    // A typed cost is kept as typed, and shown so.
    QCOMPARE(restockFormCommit(table, 0, QStringLiteral("Cost"), QStringLiteral("3.339")), QString());
    QTRY_COMPARE(page.controller()->addedItems().first().costPrice, 3.339);
    restockFormSettle();
    // The table is fetched again after the commits have settled, so the checks below read the
    // form's current one.
    table = page.screen->form()->itemsTable();
    // A whole quantity shows without decimals, as "3" above, and a fractional one with two.
    QCOMPARE(table->shape().columns[1].valueOf(0), QStringLiteral("2.50"));
    QCOMPARE(table->shape().columns[3].valueOf(0), QStringLiteral("3.339"));
    // 2.5 x 3.339 is 8.3475, shown as 8.35. A cost rounded to 3.34 would give the same amount, so
    // it is the cost cell above that proves the cost was kept whole.
    QCOMPARE(table->shape().columns.back().valueOf(0), QStringLiteral("₱ 8.35"));
    QVERIFY(table->shape().columns.back().alignEnd);
    QCOMPARE(page.screen->form()->grandTotalLabel()->text(), QStringLiteral("₱ 8.35"));
    // An empty cost is accepted and stored as 0, and a cost of 0 is shown as an empty cell, so the
    // two stay in step.
    QCOMPARE(restockFormCommit(table, 0, QStringLiteral("Cost"), QString()), QString());
    QTRY_COMPARE(page.controller()->addedItems().first().costPrice, 0.0);
    restockFormSettle();
    QCOMPARE(page.screen->form()->itemsTable()->shape().columns[3].valueOf(0), QString());
  }

  // Serials that do not match: the item cell's and the totals' warnings, the serials cell's text;
  // the serials dialog saves a cleaned list that becomes the quantity.
  void serialWarningsAndTheSerialsDialog() {
    StockOpEnv env;
    env.serveOpening(Json{{"serialized_inventory", true}});
    RestockPageWindow page({1366, 768});
    QVERIFY(page.started());
    // Two serials against a quantity of 3 make the mismatch that every warning below reports.
    page.controller()->addOrUpdateItem(restockPageVariant(12), 10, 3, {}, {"A1", "B2"});
    restockFormSettle();
    RestockManualForm* form = page.screen->form();
    QCOMPARE(page.window->findChild<QLabel*>(QStringLiteral("stock_operation_item_warning"))->text(),
             QStringLiteral("2 of 3 serials"));
    QCOMPARE(page.window->findChild<QLabel*>(QStringLiteral("restock_serials_cell_text"))->text(), QStringLiteral("2 serials"));
    // The totals count the items that mismatch, not the missing serials, so one line gives "1
    // item" whatever the gap.
    QCOMPARE(form->serialWarningLabel()->text(), QStringLiteral("1 item has serials that don't match its qty"));
    QCOMPARE(restockSerialWarningText(2), QStringLiteral("2 items have serials that don't match their qty"));

    QWidget* cell = page.window->findChild<QWidget*>(QStringLiteral("restock_serials_12"));
    QTest::mouseClick(cell, Qt::LeftButton);
    RestockSerialsSheet* sheet = nullptr;
    QTRY_VERIFY((sheet = page.window->findChild<RestockSerialsSheet*>()) != nullptr);
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Edit serials"));
    QCOMPARE(sheet->serialsField()->text(), QStringLiteral("A1\nB2"));
    QCOMPARE(sheet->noteLabel()->text(), restockSerialsNote(3));
    QVERIFY(sheet->noteLabel()->text().contains(QStringLiteral("(currently 3)")));
    // The line expects 3 and the field holds 2, so the counter announces the quantity that saving
    // would set.
    QCOMPARE(sheet->counterLabel()->text(), QStringLiteral("2 serials \u00b7 qty will become 2"));
    // Comma, semicolon and line break all separate serials. "a1" repeats "A1" in another case and
    // is dropped, the blank line adds nothing and the spaces around C3 are trimmed, which leaves
    // A1, B2 and C3.
    sheet->serialsField()->setText(QStringLiteral("A1, a1; B2\n\n  C3  "));
    // Three serials now match the quantity of 3, so the part about the quantity changing is gone.
    QCOMPARE(sheet->counterLabel()->text(), QStringLiteral("3 serials"));
    // A press outside leaves it open.
    OverlayRoute* route = page.routes().last();
    // The point (5, 5) is in the route's corner, outside the sheet. Settling afterwards gives a
    // close that was wrongly started time to show.
    QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
    restockFormSettle();
    QVERIFY(!route->isClosing());
    sheet->saveButton()->click();
    // The saved list keeps the first spelling of a repeated serial and the order in which they
    // were typed.
    QTRY_COMPARE(page.controller()->addedItems().first().serialNumbers, (QStringList{"A1", "B2", "C3"}));
    QCOMPARE(page.controller()->addedItems().first().quantity, 3.0);
    restockFormSettle();
    QVERIFY(!form->serialWarningLabel()->isVisible());
  }

  // These helpers are plain functions, so their edge cases are checked without a page or a server.
  void serialsTexts() {
    QCOMPARE(restockSerialsCounter(0, 5), QStringLiteral("Leave empty to skip serials"));
    // An expected count of 0 means there is no quantity to compare with, so the counter gives the
    // number alone.
    QCOMPARE(restockSerialsCounter(1, 0), QStringLiteral("1 serial"));
    QCOMPARE(restockSerialsCounter(3, 5), QStringLiteral("3 serials \u00b7 qty will become 3"));
    QCOMPARE(restockSerialsCounter(3, 3), QStringLiteral("3 serials"));
    RestockItem line;
    line.quantity = 0;
    // With no explicit count the expected number comes from the line's quantity, and a quantity of
    // 0 also leaves "currently" out of the note.
    QCOMPARE(restockSerialsExpected(std::nullopt, line), qint64(0));
    QVERIFY(!restockSerialsNote(0).contains(QStringLiteral("currently")));
    line.quantity = 2.5;
    // Serials are counted in whole pieces: a quantity of 2.5 expects 3, not 2.
    QCOMPARE(restockSerialsExpected(std::nullopt, line), qint64(3));
    // An explicit count wins over the line, whose quantity is still 2.5 here.
    QCOMPARE(restockSerialsExpected(qint64(7), line), qint64(7));
  }

  // The add row's popover disables every variant already on the restock; a row's own popover
  // keeps its own variant; a pick adds at the variant's cost with quantity 1.
  void pickersDisableAddedVariants() {
    StockOpEnv env;
    env.serveOpening();
    RestockPageWindow page({1366, 768});
    QVERIFY(page.started());
    page.controller()->addOrUpdateItem(restockPageVariant(12), 10, 3);
    page.controller()->addOrUpdateItem(restockPageVariant(14), 10, 1);
    restockFormSettle();
    auto* add = dynamic_cast<DesktopEditInPlaceDropdownField<Variant>*>(
        page.window->findChild<QWidget*>(QStringLiteral("restock_add_field")));
    QVERIFY(add);
    QCOMPARE(add->params().title, QStringLiteral("Add Item"));
    QCOMPARE(add->params().searchHint, std::optional<QString>(kStockOperationSearchHint));
    // 12 and 14 are on the restock and 13 is not, so 13 is the one variant of the three that can
    // be added.
    QVERIFY(add->params().isDisabled(restockPageVariant(12)));
    QVERIFY(!add->params().isDisabled(restockPageVariant(13)));
    auto* row = dynamic_cast<DesktopEditInPlaceDropdownField<Variant>*>(
        page.window->findChild<QWidget*>(QStringLiteral("restock_item_12")));
    QVERIFY(row);
    QCOMPARE(row->params().title, QStringLiteral("Select Item"));
    // A row has to accept its own variant, or its current choice would look unavailable; variants
    // held by other rows stay disabled.
    QVERIFY(!row->params().isDisabled(restockPageVariant(12)));
    QVERIFY(row->params().isDisabled(restockPageVariant(14)));

    env.server.on("POST", kStockOpCatalogPath)
        .reply(200, stockOpPage(Json::array({restockPageVariantJson(12, "Oil"), restockPageVariantJson(13, "Grease")})));
    // Earlier requests are dropped so that first() below is the popover's own search.
    env.server.clearRequests();
    add->openPopover();
    // The dropdown is null until the popover opens, and its items arrive with the reply, so both
    // are awaited.
    QTRY_VERIFY(add->dropdown() && add->dropdown()->items().size() == 2);
    QCOMPARE(env.requestsTo(kStockOpCatalogPath).first().json()["page"], Json(1));
    QCOMPARE(env.requestsTo(kStockOpCatalogPath).first().json()["keyword"], Json(""));
    add->dropdown()->pick(0);  // disabled: nothing
    add->dropdown()->pick(1);
    // Two lines were there before, so 3 means that only the second pick counted.
    QTRY_COMPARE(page.controller()->addedItems().size(), 3);
    QCOMPARE(page.controller()->addedItems().last().quantity, 1.0);
    // Both the catalog variant and the seeded lines cost 10; the new line's cost is the variant's,
    // as nothing was typed.
    QCOMPARE(page.controller()->addedItems().last().costPrice, 10.0);
  }

  // Phone: rows keyed "restock_line_<id>" with their texts; "Add an item" opens the picker, the
  // pick becomes a line and its sheet opens ("Update Item", "Save").
  void phoneRowsAndAddAnItem() {
    StockOpEnv env;
    env.serveOpening();
    RestockPageWindow page({390, 844});
    QVERIFY(page.started());
    restockFormSettle();
    RestockManualForm* form = page.screen->form();
    QVERIFY(!form->isDesktop());
    QVERIFY(form->emptyRowsLabel()->isVisible());
    QCOMPARE(form->emptyRowsLabel()->text(), QStringLiteral("Nothing on this restock yet."));
    // The label set here is what puts "pcs" into the row text below; 2 x 10.00 gives the trailing
    // ₱ 20.00.
    RestockLineUnits pieces;
    pieces.unitLabel = QStringLiteral("pcs");
    page.controller()->addOrUpdateItem(restockPageVariant(12, "Motor Oil"), 10, 2, pieces);
    restockFormSettle();
    const QModelIndex first = form->rowList()->model()->index(0, 0);
    QCOMPARE(first.data(ListRoles::automationId).toString(), QStringLiteral("restock_line_12"));
    const StockOperationRow row = form->rowList()->rowModel()->rows().first();
    QCOMPARE(row.detail, QStringLiteral("2 pcs \u00d7 ₱ 10.00"));
    QCOMPARE(row.trailing, QStringLiteral("₱ 20.00"));

    env.server.on("POST", kStockOpCatalogPath)
        .reply(200, stockOpPage(Json::array({restockPageVariantJson(12, "Motor Oil"), restockPageVariantJson(13, "Grease")})));
    env.server.on("POST", kStockOpUnitsPath).reply(200, stockOpPage(Json::array({Json{{"id", 1}, {"name", "Piece"}}})));
    // The line sheet asks for the product's conversions as well as the store's units, so both
    // routes need a reply before the pick; an empty list leaves just "Piece".
    env.server.on("POST", "/admin/5/inventory/products/13/units/search").reply(200, stockOpPage(Json::array()));
    qobject_cast<QAbstractButton*>(form->addRow())->click();
    SearchPickerBody* picker = nullptr;
    QTRY_VERIFY((picker = page.window->findChild<SearchPickerBody*>()) != nullptr);
    QTRY_COMPARE(picker->model()->entryCount(), 2);
    QListView* view = picker->listView();
    // Index 0 is variant 12, a disabled row: the tap must neither add a line nor close the picker,
    // since the next tap uses the same view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(picker->model()->index(0)).center());
    // Nothing is expected to happen, so there is nothing to poll for; settling gives a wrong add
    // time to show up.
    restockFormSettle();
    QCOMPARE(page.controller()->addedItems().size(), 1);  // 12 is on the restock already
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(picker->model()->index(1)).center());
    RestockEditItemSheet* sheet = nullptr;
    QTRY_VERIFY((sheet = page.window->findChild<RestockEditItemSheet*>()) != nullptr);
    // The line is on the restock before its sheet is submitted, so the sheet edits an existing
    // line and is titled as an update.
    QCOMPARE(page.controller()->addedItems().size(), 2);
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Update Item"));
    QCOMPARE(sheet->submitButton()->text(), QStringLiteral("Save"));
    // The cost label names the unit, so the fields are read only once the units have loaded.
    QTRY_VERIFY(!sheet->isLoadingUnits());
    QCOMPARE(sheet->quantityField()->text(), QStringLiteral("1"));
    QCOMPARE(sheet->costField()->text(), QStringLiteral("10.00"));
    // A whole total drops its decimals, while the cost field keeps two.
    QCOMPARE(sheet->totalField()->text(), QStringLiteral("10"));
    QCOMPARE(sheet->costField()->label(), QStringLiteral("Cost Per Piece"));
    sheet->quantityField()->setText(QStringLiteral("3"));
    sheet->costField()->setText(QStringLiteral("2.505"));  // kept as typed, never taken to cents
    // 3 x 2.505 is 7.515, shown as 7.51. A cost first taken to cents would give 7.53 or 7.50, so
    // this text shows that the full cost was used.
    QCOMPARE(sheet->totalField()->text(), QStringLiteral("7.51"));
    sheet->submitButton()->click();
    QTRY_COMPARE(page.controller()->itemByVariantId(QStringLiteral("13"))->quantity, 3.0);
    QCOMPARE(page.controller()->itemByVariantId(QStringLiteral("13"))->costPrice, 2.505);
    // The line was added from the picker without a unit being chosen by hand; saving still stores
    // the sheet's unit name on it.
    QCOMPARE(page.controller()->itemByVariantId(QStringLiteral("13"))->unitLabel, std::optional<QString>(QStringLiteral("Piece")));
  }

  // The line sheet's rules: refused texts, the total, a search box from 6 units, Save waiting for
  // the units and refused without any; a receipt keeps the line's unit.
  void lineSheetRules() {
    QCOMPARE(restockSheetQuantityError(QStringLiteral("0")), std::optional<QString>(QStringLiteral("Enter valid qty")));
    QCOMPARE(restockSheetQuantityError(QStringLiteral("-2")), std::optional<QString>(QStringLiteral("Enter valid qty")));
    QCOMPARE(restockSheetQuantityError(QStringLiteral("abc")), std::optional<QString>(QStringLiteral("Enter valid qty")));
    // Spaces around a number are accepted.
    QVERIFY(!restockSheetQuantityError(QStringLiteral(" 1.5 ")));
    QCOMPARE(restockSheetCostError(QStringLiteral("-1")), std::optional<QString>(QStringLiteral("Enter valid cost")));
    QCOMPARE(restockSheetCostError(QStringLiteral("1x")), std::optional<QString>(QStringLiteral("Enter valid cost")));
    // An empty cost is allowed and means none, while the quantity always has to be above 0.
    QVERIFY(!restockSheetCostError(QString()));
    QCOMPARE(restockSheetTotalText(QStringLiteral("2"), QStringLiteral("2.50")), QStringLiteral("5"));
    QCOMPARE(restockSheetTotalText(QStringLiteral("3"), QStringLiteral("2.50")), QStringLiteral("7.50"));
    // A negative quantity or a cost of 0 gives an empty total, not a negative or a zero one.
    QCOMPARE(restockSheetTotalText(QStringLiteral("-3"), QStringLiteral("2")), QString());
    QCOMPARE(restockSheetTotalText(QStringLiteral("3"), QStringLiteral("0")), QString());
    QCOMPARE(restockSheetCostText(12), QStringLiteral("12.00"));
    // A cost of 0 is shown as an empty field, which the cost rule above accepts again on saving.
    QCOMPARE(restockSheetCostText(0), QString());

    StockOpEnv env;
    env.serveOpening();
    Json units = Json::array();
    for (int i = 1; i <= 6; ++i) units.push_back(Json{{"id", i}, {"name", QStringLiteral("Unit %1").arg(i).toStdString()}});
    Json conversions = Json::array();
    // The conversions start at 2 because unit 1 is the base unit that the others convert to, for
    // example 1 Unit 3 = 3 Unit 1.
    for (int i = 2; i <= 6; ++i) {
      conversions.push_back(Json{{"id", 30 + i}, {"unit_conversion", Json{{"id", i}, {"unit_id", i}, {"conversion_unit_id", 1},
                                                                          {"conversion_quantity", i},
                                                                          {"unit", Json{{"id", i}, {"name", QStringLiteral("Unit %1").arg(i).toStdString()}}},
                                                                          {"conversion_unit", Json{{"id", 1}, {"name", "Unit 1"}}}}}});
    }
    env.server.on("POST", kStockOpUnitsPath).reply(200, stockOpPage(units));
    // The delay holds the look-up open long enough to see the loading state; with an instant reply
    // the check for it could miss it.
    env.server.on("POST", "/admin/5/inventory/products/12/units/search")
        .reply(200, stockOpPage(conversions))
        .delay(std::chrono::milliseconds(150));
    RestockPageWindow page({390, 844});
    QVERIFY(page.started());
    // The line, the variant's cost and its last cost all give no price, so the cost field has to
    // start empty.
    page.controller()->addOrUpdateItem(restockPageVariant(12, "Oil", Json{{"base_unit", Json{{"id", 1}, {"name", "Unit 1"}}}, {"cost_price", nullptr}, {"last_cost_price", 0}}), 0, 2);
    TaskOutcome<std::optional<bool>> outcome;
    auto run = captureTask(RestockEditItemSheet::show(page.screen, page.controller(), QStringLiteral("12")), &outcome);
    RestockEditItemSheet* sheet = nullptr;
    QTRY_VERIFY((sheet = page.window->findChild<RestockEditItemSheet*>()) != nullptr);
    QTRY_VERIFY(sheet->isLoadingUnits());
    // Save is off while the units load, so a line cannot be saved before its unit is known.
    QVERIFY(!sheet->submitButton()->isClickable());
    QTRY_VERIFY(!sheet->isLoadingUnits());
    // The base unit and the five converted ones make 6.
    QCOMPARE(sheet->unitOptions().size(), size_t(6));
    QVERIFY(sheet->submitButton()->isClickable());
    QCOMPARE(sheet->costField()->text(), QString());
    // With the units loaded Save is clickable, so the refusal comes from the quantity rule. The
    // sheet shows the error and the line keeps its 2.
    sheet->quantityField()->setText(QStringLiteral("0"));
    sheet->submitButton()->click();
    QCOMPARE(sheet->quantityField()->errorText(), QStringLiteral("Enter valid qty"));
    QCOMPARE(page.controller()->addedItems().first().quantity, 2.0);
  }

  // A failed unit look-up is no "No units available": the field says the units failed, Save
  // stays off, "Retry" asks again and what was typed stays.
  void lineSheetUnitFailureRetries() {
    StockOpEnv env;
    env.serveOpening();
    // Only the units search fails while the conversions succeed, so one failed request of the two
    // is enough to put the sheet in its error state.
    env.server.on("POST", kStockOpUnitsPath).reply(500, Json{{"message", "Units down"}});
    env.server.on("POST", "/admin/5/inventory/products/12/units/search").reply(200, stockOpPage(Json::array()));
    RestockPageWindow page({390, 844});
    QVERIFY(page.started());
    page.controller()->addOrUpdateItem(restockPageVariant(12, "Oil", Json{{"base_unit", Json{{"id", 1}, {"name", "Piece"}}}}), 5, 2);
    TaskOutcome<std::optional<bool>> outcome;
    auto run = captureTask(RestockEditItemSheet::show(page.screen, page.controller(), QStringLiteral("12")), &outcome);
    RestockEditItemSheet* sheet = nullptr;
    QTRY_VERIFY((sheet = page.window->findChild<RestockEditItemSheet*>()) != nullptr);
    // The failure is awaited by its own state, because "not loading" alone would also be true
    // after a success.
    QTRY_VERIFY(sheet->unitsError().has_value());
    QVERIFY(!sheet->isLoadingUnits());
    QCOMPARE(*sheet->unitsError(), QStringLiteral("Units down"));
    QVERIFY(env.toasts.contains(QStringLiteral("Units down")));
    QCOMPARE(sheet->unitField()->phoneBox()->placeholder(), QStringLiteral("Failed to load units"));
    QVERIFY(sheet->unitsRetryButton()->isVisible());
    QVERIFY(!sheet->submitButton()->isClickable());
    // This is typed between the failure and the retry, so the check at the end shows that
    // reloading the units does not reset the fields.
    sheet->quantityField()->setText(QStringLiteral("7"));

    env.server.on("POST", kStockOpUnitsPath).reply(200, stockOpPage(Json::array({Json{{"id", 1}, {"name", "Piece"}}})));
    QTest::mouseClick(sheet->unitsRetryButton(), Qt::LeftButton);
    // Both conditions are needed: loading is already false before the retry begins, and only the
    // filled options show that it succeeded.
    QTRY_VERIFY(!sheet->isLoadingUnits() && !sheet->unitOptions().empty());
    // One request from opening the sheet and one from the retry; more would mean that the sheet
    // asks again by itself.
    QCOMPARE(env.requestsTo(kStockOpUnitsPath).size(), 2);
    QVERIFY(!sheet->unitsError());
    QVERIFY(!sheet->unitsRetryButton()->isVisible());
    QCOMPARE(sheet->unitField()->phoneBox()->placeholder(), QStringLiteral("Select unit"));
    QCOMPARE(sheet->quantityField()->text(), QStringLiteral("7"));
    QVERIFY(sheet->submitButton()->isClickable());
  }

  // A receipt line's unit is fixed: shown, disabled, nothing looked up; Save takes qty and cost. A
  // cost below a cent shows every decimal it has and, left alone, stays as it was.
  void lineSheetDuringAReceipt() {
    StockOpEnv receiptEnv;
    receiptEnv.serveOpening();
    RestockPageWindow receipt({390, 844}, restockPageOrder());
    QVERIFY(receipt.started());
    // A cost of 0.004 would show as 0.00 with two decimals, and saving that text would wipe it
    // out.
    receipt.controller()->updateAddedItem(QStringLiteral("12"), 0.004, 6);
    TaskOutcome<std::optional<bool>> outcome;
    auto second = captureTask(RestockEditItemSheet::show(receipt.screen, receipt.controller(), QStringLiteral("12")), &outcome);
    RestockEditItemSheet* fixed = nullptr;
    QTRY_VERIFY((fixed = receipt.window->findChild<RestockEditItemSheet*>()) != nullptr);
    // This is checked at once, without polling: a receipt's sheet must never enter the loading
    // state.
    QVERIFY(!fixed->isLoadingUnits());
    QVERIFY(!fixed->unitField()->isEnabled());
    QCOMPARE(fixed->quantityField()->text(), QStringLiteral("6"));
    QCOMPARE(fixed->costField()->text(), QStringLiteral("0.004"));
    // Only the quantity is edited, so the cost checked after saving has passed through the sheet
    // untouched.
    fixed->quantityField()->setText(QStringLiteral("5"));
    fixed->submitButton()->click();
    QTRY_COMPARE(receipt.controller()->addedItems().first().quantity, 5.0);
    QCOMPARE(receipt.controller()->addedItems().first().costPrice, 0.004);
    // The order's line came without a unit, and saving must not give it one.
    QVERIFY(receipt.controller()->addedItems().first().unitId.isNone());
    QVERIFY(receiptEnv.requestsTo(kStockOpUnitsPath).isEmpty());
    QTRY_VERIFY(outcome.finished);
    // Saving ends the sheet with a value of false, which is distinct from an empty result.
    QCOMPARE(*outcome.value, std::optional<bool>(false));
  }
};

// As the class is declared in this .cpp, its moc output is included right after this line.
TAVORO_TEST_MAIN(TstRestockForm)
#include "tst_restock_form.moc"
