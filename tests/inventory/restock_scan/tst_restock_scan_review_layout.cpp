// The restock review's page driven by objectName against the fake server: the desktop grid (its
// columns, text cells and add row, the item popover, the unit cell, the New toggle), the phone rows
// and their swipe, the totals and the uncosted note, the receipt details and what was read, in both
// layouts.
#include "products/scan/product_scan_pages_env.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_grid.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_rows.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_screen.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_state.h"
#include "shared/helpers/format_helper.h"
#include "inventory/stock_operations/stock_operations_test_env.h"
#include "test_registry.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/desktop/editable_table/editable_table_parts.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// A prefix: the variant's id is appended, as in "/admin/5/inventory/products/11".
const QByteArray kVariantPath = "/admin/5/inventory/products/";

// A matched line (by barcode, costed), a new line without a cost and a new line with a suggestion
// and a cost of 0; the supplier is not among the store's, so it will be created.
Json reviewDocumentJson() {
  return Json{{"reference_code", "DR-1"},
              {"document_date", "2024-05-01"},
              {"supplier", Json{{"name", "Acme Trading"}, {"phone", "0917"}}},
              {"warnings", Json::array({"Line 4 was unreadable"})},
              {"items", Json::array({Json{{"name", "Rice 5kg"}, {"quantity", 2}, {"cost_price", 100}, {"variant_id", 11},
                                          {"product_name", "Rice"}, {"variant_name", "5kg"}, {"variant_sku", "R-5"},
                                          {"matched_by", "barcode"}},
                                     Json{{"name", "Soap bar"}, {"quantity", 3}},
                                     Json{{"name", "Cooking oil"}, {"quantity", 1}, {"cost_price", 0},
                                          {"suggestion", Json{{"brand", "Golden"}, {"category", "Oils"}}}}})}};
}

// A variant whose base unit is Piece (id 1) with `extraUnits` more units converting to it.
Json unitsVariantJson(int id, const char* name, int extraUnits) {
  Json units = Json::array();
  // Pack n holds n pieces: i = 0 gives "Pack 2" with unit id 100, i = 1 gives "Pack 3" with unit
  // id 101. The outer id (500 and up) belongs to the variant's unit entry, not to the unit, so a
  // test that compares a line's unitId expects the 100 range or the base unit's 1.
  for (int i = 0; i < extraUnits; ++i) {
    const std::string label = "Pack " + std::to_string(i + 2);
    units.push_back(Json{{"id", 500 + i},
                         {"unit_conversion", Json{{"conversion_quantity", i + 2},
                                                  {"unit", Json{{"id", 100 + i}, {"name", label}}},
                                                  {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}}}}}});
  }
  // 12 in total less 2 reserved is the 10 that the item popover shows as "On Hand"; 55 is the
  // price beside it.
  return stockOpVariantJson(id, name,
                            Json{{"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}},
                                 {"base_unit_id", 1},
                                 {"price", 55},
                                 {"total_quantity", 12},
                                 {"total_reserved_quantity", 2},
                                 {"variant_units", units}});
}

// Holds the replies the page needs to open. A test that wants another reply registers the same
// route again after construction and before it opens the page, as the slow supplier list and the
// variant with extra units do.
struct ReviewEnv : StockOpEnv {
  explicit ReviewEnv(const Json& suppliers = Json::array()) {
    serveOpening(Json::object(), suppliers);
    server.on("POST", kStockOpUnitsPath)
        .reply(200, stockOpPage(Json::array({Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}},
                                             Json{{"id", 2}, {"name", "Box"}, {"abbreviation", "bx"}}})));
    server.on("GET", kVariantPath + "11").reply(200, Json{{"data", unitsVariantJson(11, "Rice", 0)}});
  }
};

using ReviewWindow = ScanPageWindow<bool>;

// The document is captured by value and parsed when the page is pushed, so the returned function
// does not depend on the caller's Json staying alive or unchanged.
std::function<QCoro::Task<bool>(QWidget*)> openReview(const Json& document) {
  return [document](QWidget* context) {
    return ScanDocumentReviewScreen::pushPage(context, ScannedDocument::fromJson(document));
  };
}

// Polls by hand because the QTRY macros return without a value and so cannot be used in a function
// that has a result. After 3 seconds without the screen it returns null, hence the QVERIFY after
// each call.
ScanDocumentReviewScreen* reviewOf(const ReviewWindow& page) {
  ScanDocumentReviewScreen* screen = nullptr;
  QDeadlineTimer deadline(3000);
  while (!(screen = page.find<ScanDocumentReviewScreen>("restock_scan_review_screen")) && !deadline.hasExpired())
    QTest::qWait(20);
  return screen;
}

// Returns a handle to the state's own line object, not a snapshot. A handle kept across an edit
// shows the new values, and a write through it changes the line the page works with. A row past
// the end throws from at().
ScannedDocumentLine lineAt(ScanDocumentReviewScreen* screen, int row) { return screen->state()->lines().at(size_t(row)); }

// Takes the column's index in the table's shape (0 Item to 5 New) and maps it to the view's own
// column. The rectangle is in viewport coordinates, as clickCell needs.
QRect cellRect(EditableTable* table, int row, int column) {
  QTableView* view = table->view();
  return view->visualRect(view->model()->index(row, table->viewColumn(column)));
}

// Clicks the cell's centre unless `at` names another point of the viewport, which is how a test
// hits a control at the edge of a cell.
void clickCell(EditableTable* table, int row, int column, std::optional<QPoint> at = std::nullopt) {
  QTest::mouseClick(table->view()->viewport(), Qt::LeftButton, {}, at.value_or(cellRect(table, row, column).center()));
}

// The popover opened over a cell (a click opens it on the next turn), once it has loaded.
template <typename T>
EditInPlaceDropdownPopover<T>* openDropdown(ScanDocumentReviewGrid* grid) {
  // T must be the option type of the field that the cell opens: Variant for an item, StockUnitRef
  // for a matched line's unit, InventoryUnitOption for a new line's unit. With another type the
  // cast gives null on each round, and the call ends in null after 3 seconds although a popover is
  // open.
  QDeadlineTimer deadline(3000);
  while (!deadline.hasExpired()) {
    auto* field = dynamic_cast<DesktopEditInPlaceDropdownField<T>*>(grid->liveField());
    auto* dropdown = field ? field->dropdown() : nullptr;
    // A dropdown that is still loading is not returned, so callers can count its items and pick by
    // index straight away.
    if (dropdown && !dropdown->isLoading()) return dropdown;
    QTest::qWait(20);
  }
  return nullptr;
}

// Reads the keys from the model in row order, so two calls can be compared to see which rows
// survived a removal.
QStringList rowKeys(ScanDocumentReviewRowList* rows) {
  QStringList keys;
  for (int row = 0; row < rows->rowModel()->rowCount(); ++row)
    keys << rows->rowModel()->index(row).data(ListRoles::automationId).toString();
  return keys;
}

}  // namespace

// Each test function builds its own server and window, so no lines, requests or open popovers
// carry over. The window's size picks the layout: 1366 × 768 gives the grid, 390 × 844 the phone
// rows.
class TstRestockScanReviewLayout : public QObject {
  Q_OBJECT

 private slots:
  // The frame, the three cards and the grid's columns and cells as the state stands at the start.
  void desktopShowsTheDocument() {
    ReviewEnv env;
    ReviewWindow page({1366, 768}, openReview(reviewDocumentJson()));
    ScanDocumentReviewScreen* screen = reviewOf(page);
    QVERIFY(screen);
    // The grid is waited for separately, as finding the screen does not yet mean that the grid has
    // been built.
    QTRY_VERIFY(screen->grid());
    QVERIFY(screen->isDesktop());
    QVERIFY(screen->appBarSubmit()->isVisible());
    QVERIFY(!screen->bottomBar()->isVisible());
    QCOMPARE(screen->submitControl()->label(), QStringLiteral("Submit Restock"));

    EditableTable* table = screen->grid()->table();
    const EditableTableShape& shape = table->shape();
    QStringList headers;
    for (const auto& column : shape.columns) headers << column.header;
    // This order defines the column numbers used throughout the tests: 0 Item, 1 Qty, 2 Unit, 3
    // Cost, 4 Amount, 5 New. Moving a column means changing the clickCell, addBox and valueOf
    // calls as well.
    QCOMPARE(headers, QStringList({"Item", "Qty", "Unit", "Cost", "Amount", "New"}));
    QCOMPARE(shape.minTableWidth, 700.0);
    QCOMPARE(shape.columns[0].sizing.flex, 4);
    QCOMPARE(shape.columns[0].sizing.minWidth, 170.0);
    QCOMPARE(shape.columns[2].sizing.width, std::optional<double>(110));
    QCOMPARE(shape.columns[5].sizing.width, std::optional<double>(52));
    QCOMPARE(shape.rowCount, 3);
    // Rows are keyed by their line and not by their position, so a key stays with its line when
    // another row is removed.
    QCOMPARE(shape.rowKey(1), scanDocumentLineKey(lineAt(screen, 1)));
    // The add row takes text in Item, Qty and Cost only.
    QCOMPARE(table->addKind(), EditableTableAddKind::inlineRow);
    for (int column : {0, 1, 3}) QVERIFY(table->addBox(column));
    for (int column : {2, 4, 5}) QVERIFY(!table->addBox(column));
    QCOMPARE(table->addBox(0)->lineEdit()->placeholderText(), QStringLiteral("Click to edit"));
    QCOMPARE(table->addBox(3)->lineEdit()->placeholderText(), QStringLiteral("0.00"));

    // Item: matched label and SKU; a new line's name with the hint to match it.
    QCOMPARE(shape.columns[0].valueOf(0), QStringLiteral("Rice - 5kg\nR-5"));
    QCOMPARE(shape.columns[0].valueOf(1), QStringLiteral("Soap bar\nNew · click to match instead"));
    QCOMPARE(shape.columns[1].valueOf(0), QStringLiteral("2"));
    QCOMPARE(shape.columns[3].valueOf(0), QStringLiteral("100"));
    // A missing cost is an empty cell, which keeps it apart from a cost of 0.
    QCOMPARE(shape.columns[3].valueOf(1), QString());
    QCOMPARE(shape.columns[4].valueOf(0), FormatHelper::currency(200));
    QVERIFY(shape.columns[4].alignEnd);
    QCOMPARE(shape.columns[5].toolTipOf(0), QStringLiteral("Matched by barcode · Tap to add as a new product instead"));
    QCOMPARE(shape.columns[5].toolTipOf(2), QStringLiteral("Will be created · Golden · Oils"));
    // Reads the same text through the view's model, the path Qt takes when it shows a tooltip, and
    // not just from the shape's function.
    QCOMPARE(table->view()->model()->index(2, table->viewColumn(5)).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Will be created · Golden · Oils"));

    // Totals, the line count and the uncosted note (a cost of 0 counts).
    QCOMPARE(screen->grandTotalLabel()->text(), FormatHelper::currency(200));
    QCOMPARE(screen->uncostedLabel()->text(), QStringLiteral("2 lines have no cost yet"));
    QVERIFY(screen->uncostedLabel()->isVisible());
    QCOMPARE(screen->lineCountLabel()->text(), QStringLiteral("3 lines · 2 new"));

    // Receipt details: the scanned supplier will be created; the loads then end.
    QCOMPARE(screen->supplierField()->params().valueText, QStringLiteral("Acme Trading"));
    QCOMPARE(screen->supplierCreationLabel()->text(), QStringLiteral("Will be created · 0917"));
    QVERIFY(screen->supplierCreationLabel()->isVisible());
    QCOMPARE(screen->referenceField()->params().value, QStringLiteral("DR-1"));
    // The document's date has no field of its own among the receipt details; it is carried into
    // the notes.
    QCOMPARE(screen->notesField()->params().value, QStringLiteral("Receipt dated 2024-05-01"));
    // The supplier's text is there at once from the document, but the field can be relied on to be
    // enabled only when the supplier list has loaded.
    QTRY_VERIFY(!screen->state()->loadingSuppliers());
    QVERIFY(screen->supplierField()->params().enabled);

    // What was read besides the lines.
    QCOMPARE(page.find<QLabel>("restock_scan_review_document_supplier")->text(),
             QStringLiteral("Document supplier: Acme Trading"));
    QCOMPARE(page.find<QLabel>("restock_scan_review_document_contact")->text(), QStringLiteral("0917"));
    QCOMPARE(page.find<QLabel>("restock_scan_review_document_date")->text(), QStringLiteral("Document date: 2024-05-01"));
    QVERIFY(page.find<QLabel>("restock_scan_review_warning")->text().contains(QStringLiteral("Line 4 was unreadable")));
  }

  // The supplier row's placeholder while loading and after, and its creation line, which goes for
  // good once a supplier is chosen.
  void supplierRowFollowsTheState() {
    ReviewEnv env(Json::array({Json{{"id", 3}, {"name", "Best Foods"}}, Json{{"id", 4}, {"name", "  "}}}));
    // Replaces the reply set up by the constructor. The 300 ms delay keeps the list loading while
    // the checks on the "Loading suppliers…" state run.
    env.server.on("POST", kStockOpSuppliersPath)
        .reply(200, Json{{"data", Json{{"suppliers", Json::array({Json{{"id", 3}, {"name", "Best Foods"}}})}}}})
        .delay(std::chrono::milliseconds(300));
    Json document = reviewDocumentJson();
    // Without a scanned supplier nothing fills the field, which is what brings out the loading
    // text first and the "Supplier is required" error afterwards.
    document.erase("supplier");
    ReviewWindow page({1366, 768}, openReview(document));
    ScanDocumentReviewScreen* screen = reviewOf(page);
    QVERIFY(screen);
    // These three checks have to come before any longer wait, since they hold only until the
    // delayed reply arrives.
    QCOMPARE(screen->supplierField()->params().placeholder, std::optional<QString>(QStringLiteral("Loading suppliers…")));
    QVERIFY(!screen->supplierField()->params().enabled);
    QVERIFY(!screen->supplierCreationLabel()->isVisibleTo(screen));
    QTRY_VERIFY(!screen->state()->loadingSuppliers());
    QCOMPARE(screen->supplierField()->params().placeholder, std::optional<QString>(QStringLiteral("Supplier is required")));
    QVERIFY(screen->supplierField()->params().isError);
    QVERIFY(screen->supplierField()->params().enabled);
    // Tests the text function directly: a name of nothing but spaces counts as no name.
    QCOMPARE(scanDocumentSupplierText(InventorySupplierOption{Id::ofText(QStringLiteral("4")), QStringLiteral("  ")}, std::nullopt),
             QStringLiteral("Unnamed supplier"));

    // A chosen supplier replaces the scanned one: the creation line never comes back.
    screen->state()->selectSupplier(screen->state()->supplierOptions().first());
    QCOMPARE(screen->supplierField()->params().valueText, QStringLiteral("Best Foods"));
    QVERIFY(!screen->supplierField()->params().isError);
    QVERIFY(!screen->supplierCreationLabel()->isVisibleTo(screen));
    // With no supplier selected and no contact details on the scanned one, the line falls back to
    // this sentence; with a phone it reads "Will be created · 0917" as in the desktop test.
    QCOMPARE(scanDocumentSupplierCreationText(std::nullopt, ScannedSupplier{QStringLiteral("X"), {}, {}, {}, {}}),
             std::optional<QString>(QStringLiteral("Not in your suppliers yet — it will be created.")));
  }

  void textCellsValidateAndCommit_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("cost");  // -1: none
    QTest::newRow("qty 0") << 1 << "0" << "Must be > 0" << 2.0 << 100.0;
    QTest::newRow("qty letters") << 1 << "abc" << "Enter a number" << 2.0 << 100.0;
    // A number followed by text is refused as a whole and not cut down to 3.
    QTest::newRow("qty trailing text") << 1 << "3kg" << "Enter a number" << 2.0 << 100.0;
    // The comma is read as a thousands separator, so the line becomes 1250.5 × 100 and the total
    // 125,050.
    QTest::newRow("qty with a comma") << 1 << "1,250.5" << "" << 1250.5 << 100.0;
    QTest::newRow("cost negative") << 3 << "-1" << "Enter a cost" << 2.0 << 100.0;
    // Needs its own row because number parsing can accept "nan" as a valid double, and comparisons
    // such as "less than 0" are false for it.
    QTest::newRow("cost nan") << 3 << "nan" << "Enter a cost" << 2.0 << 100.0;
    // Blank is a valid cost and removes it, unlike a blank quantity, which the add row's test
    // shows to be refused.
    QTest::newRow("cost blank clears") << 3 << "" << "" << 2.0 << -1.0;
    QTest::newRow("cost typed") << 3 << "12.5" << "" << 2.0 << 12.5;
  }

  // A refused text keeps the editor open with the message and changes nothing; an accepted one
  // reaches the line, its amount and the totals.
  void textCellsValidateAndCommit() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, error);
    QFETCH(double, quantity);
    QFETCH(double, cost);
    ReviewEnv env;
    ReviewWindow page({1366, 768}, openReview(reviewDocumentJson()));
    ScanDocumentReviewScreen* screen = reviewOf(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->grid());
    EditableTable* table = screen->grid()->table();
    clickCell(table, 0, column);
    QTRY_VERIFY(table->editor());
    // The editor appears before it has the focus. The wait makes sure that it is settled before
    // keys are sent to it.
    QTRY_VERIFY(table->editor()->lineEdit()->hasFocus());
    // The editor opens with the current value in it. Selecting and deleting it first means that
    // the blank case, which types nothing, really commits an empty text.
    table->editor()->lineEdit()->selectAll();
    QTest::keyClick(table->editor()->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(table->editor()->lineEdit(), typed);
    QTest::keyClick(table->editor()->lineEdit(), Qt::Key_Return);
    // A handle to the shared line, so the retrying comparisons below see the commit when it lands.
    const ScannedDocumentLine line = lineAt(screen, 0);
    if (!error.isEmpty()) {
      // The refusal is checked without waiting: the editor must still be open right after Enter,
      // with its message set.
      QVERIFY(table->editor());
      QCOMPARE(table->editor()->error(), error);
    } else {
      QTRY_VERIFY(!table->editor());
      QTRY_COMPARE(line->costPrice.value_or(-1), cost);
      QTRY_COMPARE(line->quantity, quantity);
    }
    // Checked for refused and accepted texts alike: a refusal has to leave both values as they
    // were.
    QCOMPARE(line->quantity, quantity);
    QCOMPARE(line->costPrice.value_or(-1), cost);
    // The -1 that stands for no cost is raised to 0 here. A cleared cost thus expects a total of 0
    // and not 2 × -1; a typed 12.5 expects 25.
    QCOMPARE(screen->grandTotalLabel()->text(), FormatHelper::currency(quantity * std::max(0.0, cost)));
    if (cost < 0) {
      QCOMPARE(table->shape().columns[3].valueOf(0), QString());
      QCOMPARE(screen->uncostedLabel()->text(), QStringLiteral("3 lines have no cost yet"));
    }
  }

  // The add row: a name alone asks for a quantity and adds nothing; with a quantity, Enter in the
  // Cost box adds a new line without a cost and clears the row; a blank name is "Required".
  void addRowAddsANewLine() {
    ReviewEnv env;
    ReviewWindow page({1366, 768}, openReview(reviewDocumentJson()));
    ScanDocumentReviewScreen* screen = reviewOf(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->grid());
    EditableTable* table = screen->grid()->table();
    QLineEdit* item = table->addBox(0)->lineEdit();
    QLineEdit* qty = table->addBox(1)->lineEdit();
    QLineEdit* cost = table->addBox(3)->lineEdit();
    item->setFocus();
    QTest::keyClicks(item, QStringLiteral("Matches box"));
    // Enter moves on to the next box that takes text; in the Cost box, the last one, it submits
    // the row.
    QTest::keyClick(item, Qt::Key_Return);
    QTRY_VERIFY(qty->hasFocus());
    QTest::keyClick(qty, Qt::Key_Return);
    QTRY_VERIFY(cost->hasFocus());  // Enter skips the Unit column
    QTest::keyClick(cost, Qt::Key_Return);
    // The empty quantity is refused while the empty cost is not. The error sits on the Qty box
    // alone, and the name already typed is kept so that the user can go on from there.
    QCOMPARE(table->addBox(1)->error(), QStringLiteral("Enter a number"));
    QCOMPARE(table->addBox(0)->error(), QString());
    QCOMPARE(screen->state()->lines().size(), size_t(3));
    QCOMPARE(item->text(), QStringLiteral("Matches box"));

    qty->setFocus();
    QTest::keyClicks(qty, QStringLiteral("4"));
    cost->setFocus();
    QTest::keyClick(cost, Qt::Key_Return);
    // The new line goes to the end of the state's lines, hence index 3 below.
    QTRY_COMPARE(screen->state()->lines().size(), size_t(4));
    const ScannedDocumentLine added = lineAt(screen, 3);
    QCOMPARE(added->name, QStringLiteral("Matches box"));
    QCOMPARE(added->quantity, 4.0);
    QVERIFY(!added->costPrice);
    // A line without a variant counts as new, which takes the count from "3 lines · 2 new" to "4
    // lines · 3 new".
    QVERIFY(added->variantId.isNone());
    QTRY_COMPARE(table->shape().rowCount, 4);
    QTRY_COMPARE(item->text(), QString());
    QCOMPARE(screen->lineCountLabel()->text(), QStringLiteral("4 lines · 3 new"));

    // The successful add has cleared the Item box, so this round submits a quantity without a
    // name.
    qty->setFocus();
    QTest::keyClicks(qty, QStringLiteral("2"));
    cost->setFocus();
    QTest::keyClick(cost, Qt::Key_Return);
    QCOMPARE(table->addBox(0)->error(), QStringLiteral("Required"));
    QCOMPARE(screen->state()->lines().size(), size_t(4));
  }

  // The item popover: searched by the line's name, the variant another line holds dimmed and not
  // choosable, the price-and-stock block; a pick matches the line and closes it. The cell's remove
  // mark removes the line.
  void itemPopoverMatchesALine() {
    ReviewEnv env;
    // The order here is the order of the popover's rows: 0 is variant 11, 1 is variant 12, 2 is
    // variant 13. The picks below go by these positions.
    env.server.on("POST", kStockOpCatalogPath)
        .reply(200, stockOpPage(Json::array({unitsVariantJson(11, "Rice", 0), unitsVariantJson(12, "Soap", 0),
                                             unitsVariantJson(13, "Oil", 0)})));
    env.server.on("GET", kVariantPath + "12").reply(200, Json{{"data", unitsVariantJson(12, "Soap", 0)}});
    ReviewWindow page({1366, 768}, openReview(reviewDocumentJson()));
    ScanDocumentReviewScreen* screen = reviewOf(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->grid());
    ScanDocumentReviewGrid* grid = screen->grid();
    EditableTable* table = grid->table();
    clickCell(table, 1, 0);
    auto* dropdown = openDropdown<Variant>(grid);
    QVERIFY(dropdown);
    QCOMPARE(grid->liveField()->objectName(), QStringLiteral("restock_scan_review_item_popover"));
    // The search starts from the line's scanned name, so the first catalog request must already
    // carry it.
    QCOMPARE(env.requestsTo(kStockOpCatalogPath).first().json().value("keyword", std::string()), std::string("Soap bar"));
    QCOMPARE(dropdown->items().size(), 3);
    const QList<QWidget*> rows = dropdown->rowWidgets();
    QCOMPARE(rows.size(), 3);
    // A variant may be held by one line at a time, so a row is disabled when a line other than the
    // one being edited has it.
    QVERIFY(rows.at(0)->property("itemDisabled").toBool());  // line 0 holds variant 11
    QVERIFY(!rows.at(1)->property("itemDisabled").toBool());
    auto* trailing = rows.at(1)->findChild<QWidget*>(QStringLiteral("restock_scan_review_option_trailing"));
    QVERIFY(trailing);
    const QList<QLabel*> texts = trailing->findChildren<QLabel*>();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(0)->text(), FormatHelper::currency(55));
    QVERIFY(texts.at(1)->text().endsWith(QStringLiteral(" On Hand")));
    QVERIFY(texts.at(1)->text().startsWith(QStringLiteral("10 ")));

    dropdown->pick(0);  // taken: nothing happens
    // Nothing is expected to happen, so there is no condition to wait for. The pause gives a wrong
    // match time to show before the check.
    QTest::qWait(50);
    QVERIFY(lineAt(screen, 1)->variantId.isNone());
    dropdown->pick(1);
    // Matching gives the line its variant and closes the popover; the cell's text and the count of
    // new lines then follow.
    QTRY_COMPARE(lineAt(screen, 1)->variantId.toText(), QStringLiteral("12"));
    QTRY_VERIFY(!grid->liveField());
    QTRY_COMPARE(table->shape().columns[0].valueOf(1), QStringLiteral("Soap\nSKU-12"));
    QCOMPARE(screen->lineCountLabel()->text(), QStringLiteral("3 lines · 1 new"));

    // The line's own variant can be chosen again in its own popover.
    clickCell(table, 0, 0);
    dropdown = openDropdown<Variant>(grid);
    QVERIFY(dropdown);
    QVERIFY(!dropdown->rowWidgets().at(0)->property("itemDisabled").toBool());
    QVERIFY(dropdown->rowWidgets().at(1)->property("itemDisabled").toBool());
    dropdown->closeButton()->click();
    QTRY_VERIFY(!grid->liveField());

    // The remove mark at the cell's end.
    const ScannedDocumentLine last = lineAt(screen, 2);
    const QRect cell = cellRect(table, 2, 0);
    // 16 px in from the cell's right edge lands on the remove mark. A click at the centre would
    // open the item popover instead, which is why the test also checks that no field is live
    // afterwards.
    clickCell(table, 2, 0, QPoint(cell.right() - 16, cell.center().y()));
    QTRY_COMPARE(screen->state()->lines().size(), size_t(2));
    QVERIFY(std::find(screen->state()->lines().begin(), screen->state()->lines().end(), last) == screen->state()->lines().end());
    QVERIFY(!grid->liveField());
  }

  void unitCellOfAMatchedLine_data() {
    QTest::addColumn<int>("extraUnits");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("search");
    // The base unit is a choice too, so the number of choices is extraUnits + 1: 0 gives 1, 7
    // gives 8 and 8 gives 9. The last two lie on either side of the limit for the search box.
    QTest::newRow("one choice: applied, no menu") << 0 << false << false;
    QTest::newRow("eight choices: no search") << 7 << true << false;
    QTest::newRow("nine choices: search") << 8 << true << true;
  }

  // A single receive unit is applied on the click; more open "Receive In", searchable above 8.
  void unitCellOfAMatchedLine() {
    QFETCH(int, extraUnits);
    QFETCH(bool, menu);
    QFETCH(bool, search);
    ReviewEnv env;
    // Registered before the page opens, since the units are loaded and cached at opening. A later
    // change would miss that load.
    env.server.on("GET", kVariantPath + "11").reply(200, Json{{"data", unitsVariantJson(11, "Rice", extraUnits)}});
    ReviewWindow page({1366, 768}, openReview(reviewDocumentJson()));
    ScanDocumentReviewScreen* screen = reviewOf(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->grid());
    // The priming gives the line its preferred unit; the cell shows it.
    QTRY_VERIFY(screen->state()->cachedVariantUnits(lineAt(screen, 0)->variantId).has_value());
    ScanDocumentReviewGrid* grid = screen->grid();
    EditableTable* table = grid->table();
    // Loading the units has already given the line a unit. All three fields that hold it are
    // cleared, so that a unit found afterwards must come from the click.
    lineAt(screen, 0)->unitId = Id();
    lineAt(screen, 0)->chosenUnitLabel.reset();
    lineAt(screen, 0)->variantUnit.reset();
    clickCell(table, 0, 2);
    if (!menu) {
      // The single choice is the base unit, Piece, with id 1.
      QTRY_COMPARE(lineAt(screen, 0)->unitId.toText(), QStringLiteral("1"));
      // A popover opens one turn after the click, so its absence means something only after a
      // pause.
      QTest::qWait(50);
      QVERIFY(!grid->liveField());
      QCOMPARE(table->shape().columns[2].valueOf(0), lineAt(screen, 0)->unitLabel());
      QVERIFY(!lineAt(screen, 0)->unitLabel().isEmpty());
      return;
    }
    QTRY_VERIFY(grid->liveField());
    auto* dropdown = openDropdown<StockUnitRef>(grid);
    QVERIFY(dropdown);
    // The base unit plus the extra ones, as counted in the data rows.
    QCOMPARE(dropdown->items().size(), extraUnits + 1);
    QCOMPARE(dropdown->searchBox() != nullptr, search);
    // Row 0 is the base unit and row 1 is "Pack 2", so row 2 is "Pack 3" with unit id 101.
    dropdown->pick(2);
    QTRY_COMPARE(lineAt(screen, 0)->unitId.toText(), QStringLiteral("101"));
    QTRY_VERIFY(!grid->liveField());
    QCOMPARE(lineAt(screen, 0)->chosenUnitLabel.value_or(QString()), QStringLiteral("Pack 3"));
    QCOMPARE(table->shape().columns[2].valueOf(0), lineAt(screen, 0)->unitLabel());
  }

  // A new line's unit cell: "Select" until a company unit is chosen in the "Unit" menu, whose label
  // becomes the line's unit.
  void unitCellOfANewLine() {
    ReviewEnv env;
    ReviewWindow page({1366, 768}, openReview(reviewDocumentJson()));
    ScanDocumentReviewScreen* screen = reviewOf(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->grid());
    ScanDocumentReviewGrid* grid = screen->grid();
    EditableTable* table = grid->table();
    // The "Select" text is a prompt drawn by the cell and not a value, so the shape reports an
    // empty string.
    QCOMPARE(table->shape().columns[2].valueOf(1), QString());
    clickCell(table, 1, 2);
    QTRY_VERIFY(grid->liveField());
    // A new line has no variant to take units from. Its menu offers the company's units, which
    // have another option type than the receive units of a matched line.
    auto* dropdown = openDropdown<InventoryUnitOption>(grid);
    QVERIFY(dropdown);
    QCOMPARE(dropdown->items().size(), 2);
    QVERIFY(!dropdown->searchBox());
    dropdown->pick(1);
    QTRY_COMPARE(lineAt(screen, 1)->unit.value_or(QString()), QStringLiteral("Box"));
    QTRY_COMPARE(table->shape().columns[2].valueOf(1), QStringLiteral("Box"));
    // The line keeps the unit's label and no id, even though the choice came from a list with ids.
    // Code that needs to know a new line's unit must read `unit`.
    QVERIFY(lineAt(screen, 1)->unitId.isNone());
  }

  // The New toggle switches a matched line to new and back; its tooltip follows.
  void newToggleSwitchesTheLine() {
    ReviewEnv env;
    ReviewWindow page({1366, 768}, openReview(reviewDocumentJson()));
    ScanDocumentReviewScreen* screen = reviewOf(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->grid());
    EditableTable* table = screen->grid()->table();
    clickCell(table, 0, 5);
    // Switching to new clears the line's variant but keeps the earlier match, which the second
    // click brings back as variant 11.
    QTRY_VERIFY(lineAt(screen, 0)->variantId.isNone());
    QTRY_COMPARE(table->shape().columns[5].toolTipOf(0),
                 QStringLiteral("Will be created · Tap to use the matched product instead"));
    QCOMPARE(screen->lineCountLabel()->text(), QStringLiteral("3 lines · 3 new"));
    clickCell(table, 0, 5);
    QTRY_COMPARE(lineAt(screen, 0)->variantId.toText(), QStringLiteral("11"));
    QCOMPARE(screen->lineCountLabel()->text(), QStringLiteral("3 lines · 2 new"));
  }

  // No lines: the grid shows its header and add row, a total of 0 and no uncosted note; on a phone
  // "Nothing left to restock." above "Add an item".
  void emptyDocumentInBothLayouts() {
    Json document = reviewDocumentJson();
    // An empty array and not a missing key: the document is read, but it has no lines.
    document["items"] = Json::array();
    {
      ReviewEnv env;
      ReviewWindow page({1366, 768}, openReview(document));
      ScanDocumentReviewScreen* screen = reviewOf(page);
      QVERIFY(screen);
      QTRY_VERIFY(screen->grid());
      EditableTable* table = screen->grid()->table();
      QCOMPARE(table->shape().rowCount, 0);
      // The table stays visible when empty, in place of its empty label, because the add row is
      // part of it and is the way to enter a first line.
      QVERIFY(table->view()->isVisibleTo(table));
      QVERIFY(!table->emptyLabel()->isVisibleTo(table));
      // The view's model counts the add row while the shape's rowCount does not, so an empty
      // document gives 1 here and 0 there.
      QCOMPARE(table->view()->model()->rowCount(), 1);
      QCOMPARE(screen->grandTotalLabel()->text(), FormatHelper::currency(0));
      QVERIFY(!screen->uncostedLabel()->isVisibleTo(screen));
      // With no new lines the "· n new" part is left out and not shown as 0.
      QCOMPARE(screen->lineCountLabel()->text(), QStringLiteral("0 lines"));
    }
    {
      ReviewEnv env;
      ReviewWindow page({390, 844}, openReview(document));
      ScanDocumentReviewScreen* screen = reviewOf(page);
      QVERIFY(screen);
      QTRY_VERIFY(screen->rowList());
      QVERIFY(!screen->isDesktop());
      QVERIFY(screen->emptyRowsLabel()->isVisibleTo(screen));
      QCOMPARE(screen->emptyRowsLabel()->text(), QStringLiteral("Nothing left to restock."));
      QVERIFY(!screen->rowList()->isVisibleTo(screen));
      QVERIFY(screen->addItemRow()->isVisibleTo(screen));
      QVERIFY(screen->bottomBar()->isVisible());
      QVERIFY(!screen->appBarSubmit()->isVisible());
      // submitControl() returns the button of the current layout: the bottom bar's on a phone, the
      // app bar's on the desktop.
      QCOMPARE(screen->submitControl(), screen->bottomSubmit());
    }
  }

  // While the commit runs: the submit control is busy and takes no press, no cell, toggle, delete
  // action or add row reacts; the back button still leaves the page, with no result.
  void submittingFreezesTheGrid() {
    ReviewEnv env(Json::array({Json{{"id", 3}, {"name", "Best Foods"}}}));
    // The request gets no answer, so the page stays in its submitting state for all the checks
    // below.
    env.server.on("POST", "/admin/5/inventory/restock-documents/commit").hang();
    Json document = reviewDocumentJson();
    // The id matches the served supplier 3, so the document's supplier is an existing one and not
    // one to create.
    document["supplier"] = Json{{"name", "Best Foods"}, {"supplier_id", 3}};
    document["items"] = Json::array({document["items"][0]});
    ReviewWindow page({1366, 768}, openReview(document));
    ScanDocumentReviewScreen* screen = reviewOf(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->grid());
    // The scanned id becomes a selected supplier only once the list has arrived. Pressing submit
    // earlier would test the form's checks and not the commit.
    QTRY_VERIFY(screen->state()->selectedSupplier().has_value());
    QTest::mouseClick(screen->appBarSubmit(), Qt::LeftButton);
    QTRY_VERIFY(screen->state()->submitting());
    QTRY_COMPARE(env.requestsTo("/admin/5/inventory/restock-documents/commit").size(), 1);
    QVERIFY(screen->appBarSubmit()->isLoading());
    // A second press while busy. The request count is compared again further down, after the
    // pause, and must still be 1.
    QTest::mouseClick(screen->appBarSubmit(), Qt::LeftButton);
    EditableTable* table = screen->grid()->table();
    QVERIFY(!table->shape().editable);
    QVERIFY(!table->deleteShown(0));
    QVERIFY(!table->addBox(0)->isEnabled());
    // Tries three kinds of cell in turn: the New toggle, the item popover and the text editor. The
    // checks below cover them in the same order through the variant, the live field and the
    // editor.
    clickCell(table, 0, 5);
    clickCell(table, 0, 0);
    clickCell(table, 0, 1);
    // Popovers open on the next turn, so checking at once would pass even if one were about to
    // open.
    QTest::qWait(100);
    QCOMPARE(lineAt(screen, 0)->variantId.toText(), QStringLiteral("11"));
    QVERIFY(!screen->grid()->liveField());
    QVERIFY(!table->editor());
    QVERIFY(!screen->supplierField()->params().enabled);
    QVERIFY(!screen->referenceField()->params().enabled);
    QCOMPARE(env.requestsTo("/admin/5/inventory/restock-documents/commit").size(), 1);

    QTest::mouseClick(page.find<QWidget>("restock_scan_review_back"), Qt::LeftButton);
    QTRY_VERIFY(page.outcome.finished);
    // Leaving gives false, so the caller can tell it from a finished restock even though the
    // commit is still running.
    QCOMPARE(page.outcome.value, std::optional<bool>(false));
  }

  // Phone rows: keyed by their line objects, painted texts, a drag from the end removes a row (the
  // others keep their keys), a short drag springs back, a tap opens the line sheet.
  void phoneRowsSwipeAndTap() {
    ReviewEnv env;
    ReviewWindow page({390, 844}, openReview(reviewDocumentJson()));
    ScanDocumentReviewScreen* screen = reviewOf(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->rowList());
    ScanDocumentReviewRowList* rows = screen->rowList();
    ScanDocumentReviewRowModel* model = rows->rowModel();
    QCOMPARE(model->rowCount(), 3);
    const QStringList keys = rowKeys(rows);
    // The key is built from the line object's address and not from the row number, so removing a
    // row does not rename the rows after it.
    QCOMPARE(keys.at(0), QStringLiteral("restock_line_") + QString::number(quintptr(lineAt(screen, 0).get())));
    QCOMPARE(model->index(0).data(Qt::DisplayRole).toString(), QStringLiteral("Rice - 5kg"));
    QCOMPARE(model->index(0).data(ScanDocumentReviewRowModel::subtitleRole).toString(), QStringLiteral("R-5"));
    QCOMPARE(model->index(1).data(ScanDocumentReviewRowModel::subtitleRole).toString(),
             QStringLiteral("New · tap to match instead"));
    // The phone row shows a missing cost as 0 in its quantity text, where the desktop grid leaves
    // the cell empty.
    QCOMPARE(model->index(1).data(ScanDocumentReviewRowModel::quantityRole).toString(),
             QStringLiteral("3 × ") + FormatHelper::currency(0));
    QCOMPARE(model->index(0).data(ScanDocumentReviewRowModel::amountRole).toString(), FormatHelper::currency(200));
    QVERIFY(screen->addItemRow()->isVisibleTo(screen));
    QVERIFY(!screen->emptyRowsLabel()->isVisibleTo(screen));
    // The list is as tall as all its rows together, so it has nothing to scroll by itself. A
    // change to the row height must reach the list's height too.
    QCOMPARE(rows->height(), rows->rowHeightAt(0) + rows->rowHeightAt(1) + rows->rowHeightAt(2));

    // Drags leftwards from 20 px inside the row's right end, in ten equal steps; 250 px moves 25
    // px at a time. The steps let the row see a movement and not one jump.
    auto drag = [&](int row, int distance) {
      const QRect rect = rows->visualRect(model->index(row));
      const QPoint start(rect.right() - 20, rect.center().y());
      QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, start);
      for (int step = 1; step <= 10; ++step) {
        // Built by hand so that each move reports the left button as held in buttons(), while
        // button() is NoButton, as Qt has it for moves. Without the held button it would look like
        // hovering and not like a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(start - QPoint(distance * step / 10, 0)),
                         rows->viewport()->mapToGlobal(QPointF(start - QPoint(distance * step / 10, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rows->viewport(), &move);
      }
      QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, start - QPoint(distance, 0));
    };
    // 60 px must fall short of the distance that removes a row, and the 250 px below must exceed
    // it.
    drag(1, 60);  // short: springs back
    QTest::qWait(50);
    QCOMPARE(screen->state()->lines().size(), size_t(3));
    drag(1, 250);
    QTRY_COMPARE(screen->state()->lines().size(), size_t(2));
    // Row 1 is gone and the other two keep the keys read at the start, so the view can treat them
    // as the same rows.
    QCOMPARE(rowKeys(rows), QStringList({keys.at(0), keys.at(2)}));

    // A tap opens the line sheet for the line.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(model->index(0)).center());
    // Looked up from the window, since the sheet is an overlay and need not be a child of the
    // review screen.
    QTRY_VERIFY(page.window.window->findChild<QWidget*>(QStringLiteral("restock_scan_line_sheet")));
  }
};

// The class has Q_OBJECT in a source file, so its moc output has to be included here, after the
// class.
TAVORO_TEST_MAIN(TstRestockScanReviewLayout)
#include "tst_restock_scan_review_layout.moc"
