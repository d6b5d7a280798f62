// The review page driven by objectName against the fake server: the grid's columns, edits, add
// and delete; pickers that write to the whole product and create what is missing; the phone rows
// and the edit sheet; "Add Products" with its checks, the details step, the confirmation and one
// commit.
#include "products/scan/product_scan_pages_env.h"
#include "screens/admin/products/scan_document/product_scan_details_screen.h"
#include "screens/admin/products/scan_document/product_scan_review_screen.h"
#include "test_registry.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/desktop/editable_table/editable_table_parts.h"
#include "widgets/mobile/lists/swipe_remove_list_view.h"
#include "widgets/shared/add_name_dialog.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/line_elided_label.h"

#include <QLabel>
#include <QTableView>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// The three lines of the documented example, with a matched variant on the first.
ScannedDocument reviewExample(bool dated = false) {
  // The first two lines spell their product "Shirt" and "shirt " so that the tests cover grouping
  // that ignores case and outer spaces. The spaces around the sku are there for the commit test,
  // which expects "S-R". Only the second line has no price.
  Json result{{"reference_code", "INV-1"},
              {"items", Json::array({Json{{"name", "Shirt Red"}, {"product_name", "Shirt"}, {"variant_name", "Red"},
                                          {"variant_type", "Color"}, {"sku", " S-R "}, {"selling_price", 250}, {"variant_id", 12}},
                                     Json{{"name", "shirt blue"}, {"product_name", "shirt "}, {"variant_name", "Blue"}},
                                     Json{{"name", "Cap"}, {"selling_price", 80}}})},
              {"supplier", Json{{"name", "Acme Trading"}, {"phone", "0917"}}},
              {"warnings", Json::array({"Line 4 was unreadable"})}};
  // Left out by default, so the exact body in the commit test has no text made from the date.
  if (dated) result["document_date"] = "2024-05-01";
  return ScannedDocument::fromJson(result);
}

using ReviewWindow = ScanPageWindow<bool>;

std::function<QCoro::Task<bool>(QWidget*)> openReview(ScannedDocument document) {
  // The document is captured by value because callers pass a temporary, which is gone by the time
  // the window runs this function.
  return [document](QWidget* context) { return ProductScanReviewScreen::pushPage(context, document); };
}

// Polls for up to 3 s and returns null if the page never appears, so a caller has to check the
// pointer before using it.
ProductScanReviewScreen* reviewOf(const ReviewWindow& page) {
  ProductScanReviewScreen* screen = nullptr;
  QDeadlineTimer deadline(3000);
  // The search comes before the deadline check, so the page is looked for at least once and a find
  // on the last pass still counts.
  while (!(screen = page.find<ProductScanReviewScreen>("product_scan_review_screen")) && !deadline.hasExpired())
    QTest::qWait(20);
  return screen;
}

// Names come in line order, one per line and not one per product, so two variants of a product
// give the same name twice.
QStringList reviewNames(const ProductScanReviewScreen* screen) {
  QStringList names;
  for (const ScannedLine& line : screen->lines()) names << line->productGroupName();
  return names;
}

// Types over a cell and presses Return. Text that the column refuses leaves the editor open with
// its error, so the caller must press Escape before going on to another cell.
void reviewCommitCell(EditableTable* table, int row, int column, const QString& text) {
  table->openCell(row, column);
  // A failure here returns from this helper only. The test is marked as failed, but the caller
  // carries on with its next line.
  QVERIFY(table->editor());
  // Without selecting everything first, the keys would be added to the old value: typing "35" into
  // a cell holding 80 must give 35, not a mix of both.
  table->editor()->lineEdit()->selectAll();
  QTest::keyClicks(table->editor()->lineEdit(), text);
  QTest::keyClick(table->editor()->lineEdit(), Qt::Key_Return);
}

// Sends a real click, for the cells that open a picker. The column is the index in the table's
// shape, and viewColumn turns it into the view's own index. The rectangle is in viewport
// coordinates, so the click has to go to the viewport.
void reviewClickCell(EditableTable* table, int row, int column) {
  QTableView* view = table->view();
  const QRect rect = view->visualRect(view->model()->index(row, table->viewColumn(column)));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

}  // namespace

// Each test builds its own fake server and window, so no lines, toasts or request counts carry
// over. The timing override is the only state kept in the class, and it lasts for one test.
class TstProductScanReview : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  // Qt Test runs this after a failed test too, so the override never reaches the next one.
  void cleanup() { _timings.reset(); }

  // The grid's columns and rows, the summary and the no-price line, the document's details and
  // what was read; every matched variant is forgotten.
  void gridShowsTheLinesAndTheSummary() {
    // Declared before the window, here and in the other tests: locals are destroyed in reverse
    // order, so the page goes away while the server it talks to still exists.
    ProductScanEnv env;
    ReviewWindow page({1366, 768}, openReview(reviewExample(true)));
    ProductScanReviewScreen* screen = reviewOf(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->table());
    EditableTable* table = screen->table();
    QStringList headers;
    for (const auto& column : table->shape().columns) headers << column.header;
    // This order fixes the column numbers used by the other tests: 0 is the product, 1 the
    // variant, 2 the brand, 3 the category, 4 the unit and 5 the price.
    QCOMPARE(headers, QStringList({"Product", "Variant", "Brand", "Category", "Unit", "Price"}));
    QCOMPARE(table->shape().rowCount, 3);
    // The cell shows the line's own spelling with the outer spaces cut. Grouping it with "Shirt"
    // does not rewrite it.
    QCOMPARE(table->shape().columns[0].valueOf(1), QStringLiteral("shirt"));
    QCOMPARE(table->shape().columns[2].valueOf(0), QString());
    QCOMPARE(table->shape().columns[2].hint, QStringLiteral("Select"));
    QCOMPARE(table->shape().columns[5].valueOf(0), QStringLiteral("250"));
    QCOMPARE(table->shape().minTableWidth, 780.0);
    // "Shirt" and "shirt " fold into one product and Cap is the second. Variants are counted per
    // line, so Cap adds one although it names no variant.
    QCOMPARE(screen->summaryLabel()->text(), QStringLiteral("2 products · 3 variants"));
    QCOMPARE(screen->noPriceLabel()->text(), QStringLiteral("1 row has no price yet"));
    QCOMPARE(screen->referenceCode(), QStringLiteral("INV-1"));
    // The document's date is carried into the notes as text, in the form in which it was read.
    QCOMPARE(screen->notes(), QStringLiteral("Receipt dated 2024-05-01"));
    // The example gave this line variant id 12. The review creates new products, so the match must
    // be gone as soon as the page holds the lines.
    QVERIFY(screen->lines().first()->variantId.isNone());
    QCOMPARE(page.find<QLabel>("product_scan_review_lines_read")->text(), QStringLiteral("3 lines read"));
    QCOMPARE(page.find<QLabel>("product_scan_review_supplier")->text(), QStringLiteral("Document supplier: Acme Trading"));
    QCOMPARE(page.find<QLabel>("product_scan_review_date")->text(), QStringLiteral("Document date: 2024-05-01"));
    // The three lists load after the first frame.
    QTRY_COMPARE(env.requestsTo(kScanUnitsPath).size(), 1);
    QTRY_COMPARE(env.requestsTo(kScanCategoriesSearchPath).size(), 1);
    QTRY_COMPARE(env.requestsTo(kScanBrandsSearchPath).size(), 1);
  }

  // Cell edits write the shared lines; the price accepts "1,250.50" and refuses letters; a delete
  // removes at once; the add row appends a line as typed.
  void gridEditsAddAndDelete() {
    ProductScanEnv env;
    ReviewWindow page({1366, 768}, openReview(reviewExample()));
    ProductScanReviewScreen* screen = reviewOf(page);
    QTRY_VERIFY(screen && screen->table());
    EditableTable* table = screen->table();
    // Row 1 is the only line without a price, so this edit also has to hide the no-price label.
    reviewCommitCell(table, 1, 5, QStringLiteral("1,250.50"));
    QTRY_COMPARE(screen->lines().at(1)->sellingPrice, std::optional<double>(1250.5));
    QTRY_VERIFY(screen->noPriceLabel()->isHidden());
    reviewCommitCell(table, 2, 5, QStringLiteral("abc"));
    QCOMPARE(table->editor()->error(), QStringLiteral("Enter a price"));
    // The refused text is still in the open editor. Escape drops it, and the line keeps its 80.
    QTest::keyClick(table->editor()->lineEdit(), Qt::Key_Escape);
    QCOMPARE(screen->lines().at(2)->sellingPrice, std::optional<double>(80));
    reviewCommitCell(table, 2, 0, QStringLiteral("  Baseball Cap "));
    QTRY_COMPARE(screen->lines().at(2)->name, QStringLiteral("Baseball Cap"));
    // Cap came without a product name, only a name. Editing the product cell sets both, trimmed,
    // so that they cannot disagree.
    QCOMPARE(screen->lines().at(2)->productName, std::optional<QString>("Baseball Cap"));
    // A blank variant clears the optional value; it does not store an empty string.
    reviewCommitCell(table, 0, 1, QStringLiteral(" "));
    QTRY_VERIFY(!screen->lines().at(0)->variantName);
    QTRY_COMPARE(table->shape().columns[0].valueOf(2), QStringLiteral("Baseball Cap"));

    // The add row.
    const QStringList typed{"Soap", "Lemon", "Clean Co", "Home", "bar", "35"};
    // The typed values follow the column order, so the loop index picks both the text and its box.
    for (int column = 0; column < typed.size(); ++column) {
      QVERIFY(table->addBox(column));
      table->addBox(column)->lineEdit()->setText(typed.at(column));
    }
    table->submitAddRow(true);
    QTRY_COMPARE(screen->lines().size(), 4);
    const ScannedDocumentItem& added = *screen->lines().last();
    QCOMPARE(added.name, QStringLiteral("Soap"));
    // A line typed by hand has no text from a document, so its product name serves as the source
    // text.
    QCOMPARE(added.sourceText, QStringLiteral("Soap"));
    QCOMPARE(added.variantName, std::optional<QString>("Lemon"));
    QCOMPARE(added.brand, std::optional<QString>("Clean Co"));
    QCOMPARE(added.unit, std::optional<QString>("bar"));
    QCOMPARE(added.sellingPrice, std::optional<double>(35));
    // Soap matches no existing product, so both counts rise by one, from 2 and 3 to 3 and 4.
    QCOMPARE(screen->summaryLabel()->text(), QStringLiteral("3 products · 4 variants"));

    // A delete removes the line without a question.
    const ScannedLine first = screen->lines().first();
    QVERIFY(table->shape().onDelete);
    // onDelete returns a task and the test is no coroutine, so the task is started detached and
    // its effect is awaited through the line count.
    runDetached(table->shape().onDelete(0), QStringLiteral("test delete"));
    QTRY_COMPARE(screen->lines().size(), 3);
    // The list is searched for the removed line itself, which shows that row 0 went and not just
    // that some row did.
    QVERIFY(!screen->lines().contains(first));
    // One route means that only the review page is open: no question was pushed over it.
    QVERIFY(page.routes().size() == 1);
  }

  // A brand picked on one line of a product reaches every line of it and no other; the picker
  // marks the line's own value.
  void aPickReachesTheWholeProduct() {
    ProductScanEnv env;
    // The second brand has a blank name, which the picker has to show under a label of its own
    // instead of as an empty row.
    env.server.on("POST", kScanBrandsSearchPath)
        .reply(200, scanLookupPage(Json::array({Json{{"id", 1}, {"name", "Acme"}}, Json{{"id", 2}, {"name", " "}}})));
    ReviewWindow page({1366, 768}, openReview(reviewExample()));
    ProductScanReviewScreen* screen = reviewOf(page);
    QTRY_VERIFY(screen && screen->table());
    // The click has to wait for the list. A picker opened while it is still empty would send a
    // request of its own.
    QTRY_COMPARE(screen->brands().size(), 2);
    // The pick is made on the second line, so the brand on the first line can only have come
    // through their shared product.
    reviewClickCell(screen->table(), 1, 2);
    SearchPickerBody* picker = scanOpenPicker(page.window);
    QVERIFY(picker);
    QCOMPARE(scanPickerLabels(picker), QStringList({"Acme", "Unnamed brand"}));
    QVERIFY(scanPickRow(picker, QStringLiteral("Acme")));
    QTRY_COMPARE(screen->lines().at(0)->brand, std::optional<QString>("Acme"));
    QCOMPARE(screen->lines().at(1)->brand, std::optional<QString>("Acme"));
    QVERIFY(!screen->lines().at(2)->brand);
    QTRY_COMPARE(screen->table()->shape().columns[2].valueOf(1), QStringLiteral("Acme"));

    // Opened again, the picker marks the value.
    reviewClickCell(screen->table(), 0, 2);
    picker = scanOpenPicker(page.window);
    QTRY_VERIFY(picker && picker->model()->rowCount() == 2);
    QVERIFY(picker->model()->index(0).data(SearchPickerListModel::markedRole).toBool());
  }

  // With an empty list a picker asks again; its create row opens the name form with the typed
  // text, posts the name and picks what came back; a cancelled form creates nothing.
  void createRowMakesAndPicksTheOption() {
    ProductScanEnv env;
    env.server.on("POST", "/admin/7/products/setup/units")
        .reply(201, Json{{"message", "Unit created"}, {"data", Json{{"unit", Json{{"id", 9}, {"name", "Box"}, {"abbreviation", "bx"}}}}}});
    ReviewWindow page({1366, 768}, openReview(reviewExample()));
    ProductScanReviewScreen* screen = reviewOf(page);
    QTRY_VERIFY(screen && screen->table());
    QTRY_COMPARE(env.requestsTo(kScanUnitsPath).size(), 1);
    reviewClickCell(screen->table(), 2, 4);
    // The page's own request was the first and came back with no units, so opening the picker
    // sends the second.
    QTRY_COMPARE(env.requestsTo(kScanUnitsPath).size(), 2);
    SearchPickerBody* picker = scanOpenPicker(page.window);
    QVERIFY(picker);
    QTest::keyClicks(picker->searchField()->lineEdit(), QStringLiteral("Box"));
    QAbstractButton* create = nullptr;
    QTRY_VERIFY((create = scanButton(picker, "picker_create")) != nullptr && create->isVisible());
    create->click();
    AddNameDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = page.find<AddNameDialog>("add_name_dialog")) != nullptr);
    QCOMPARE(dialog->field()->text(), QStringLiteral("Box"));
    QCOMPARE(dialog->field()->effectiveHint(), QStringLiteral("Piece, Box, Litre…"));
    dialog->save();
    QTRY_COMPARE(env.requestsTo("/admin/7/products/setup/units").size(), 1);
    // Only the name is posted. The id and the abbreviation come from the server's answer.
    QCOMPARE(QString::fromUtf8(env.requestsTo("/admin/7/products/setup/units").first().body), QStringLiteral(R"({"name":"Box"})"));
    // The line stores the unit's name, "Box", and not its abbreviation "bx".
    QTRY_COMPARE(screen->lines().at(2)->unit, std::optional<QString>("Box"));
    // The created unit joins the page's list, which was empty before, so it can be picked again
    // without another request.
    QCOMPARE(screen->units().size(), 1);
    // The unit was picked for Cap, a product of its own, so the shirt lines stay without one.
    QVERIFY(!screen->lines().at(0)->unit);

    // Cancelled: nothing is posted or picked.
    reviewClickCell(screen->table(), 0, 3);
    picker = scanOpenPicker(page.window);
    QVERIFY(picker);
    QTRY_VERIFY((create = scanButton(picker, "picker_create")) != nullptr && create->isVisible());
    create->click();
    QTRY_VERIFY((dialog = page.find<AddNameDialog>("add_name_dialog")) != nullptr && dialog->isVisible());
    // Closing the route without a value is what cancelling the form amounts to.
    QVERIFY(closeRouteOf(dialog));
    // There is no event to wait for when nothing should happen. The pause gives a wrongly sent
    // request time to reach the server before the count is checked.
    QTest::qWait(200);
    QCOMPARE(env.requestsTo("/admin/7/products/setup/categories").size(), 0);
    QVERIFY(!screen->lines().at(0)->category);
  }

  // "Add Products": an empty list and a nameless line are refused; otherwise the details step opens
  // with the groups; on its true the question counts products and variants; "Proceed" commits once
  // (two presses, one request) and the page closes with true.
  void submitConfirmsAndCommitsOnce() {
    ProductScanEnv env;
    // The delay holds the commit open long enough for the test to see the busy state and press the
    // button again during it.
    env.server.on("POST", kScanCommitPath).reply(201, Json{{"message", "Products created"}, {"data", Json::object()}}).delay(300ms);
    ReviewWindow page({1366, 768}, openReview(reviewExample()));
    ProductScanReviewScreen* screen = reviewOf(page);
    QTRY_VERIFY(screen && screen->table());
    // Both fields have to be emptied: a line without a product name falls back to its name, as Cap
    // does, and would still pass the check.
    screen->lines().at(1)->name = QString();
    screen->lines().at(1)->productName.reset();
    screen->submitButton()->click();
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Every row needs a product name.")));
    // The name check runs before the details step, so a refused list never opens that page.
    QVERIFY(!page.find<ProductScanDetailsScreen>("product_scan_details_screen"));
    screen->lines().at(1)->name = QStringLiteral("shirt blue");
    screen->lines().at(1)->productName = QStringLiteral("Shirt");

    // Two presses in a row must open one details page. The route count of 2 below is the review
    // page plus that single page.
    screen->submitButton()->click();
    screen->submitButton()->click();
    ProductScanDetailsScreen* details = nullptr;
    QTRY_VERIFY((details = page.find<ProductScanDetailsScreen>("product_scan_details_screen")) != nullptr);
    QCOMPARE(details->groups().size(), 2);
    QCOMPARE(page.routes().size(), 2);
    // The details step renames the first product and gives the second line a price.
    details->rename(QStringLiteral("Polo Shirt"));
    // The groups hold the same line objects as the review page, so this price needs no copying
    // back and turns up as 260.0 in the commit body.
    details->groups().at(0).lines.at(1)->sellingPrice = 260;
    // Closing the route with true stands in for finishing the step and skips the step's own
    // checks.
    QVERIFY(closeRouteOf(details, std::any(true)));
    WarningDialog* question = nullptr;
    QTRY_VERIFY((question = page.find<WarningDialog>("warning_dialog")) != nullptr && question->isVisible());
    QCOMPARE(question->findChild<QLabel*>("warning_dialog_message")->text(),
             QStringLiteral("They will be created in your catalog with 3 variants between them. No stock is received — a "
                            "scanned page says what a product is, not how many you have."));
    QCOMPARE(question->findChild<DialogHeader*>()->titleLabel()->text(), QStringLiteral("Add 2 new products?"));
    // The rename reached both shirt lines through the shared objects, and Cap kept its name.
    QCOMPARE(reviewNames(screen), QStringList({"Polo Shirt", "Polo Shirt", "Cap"}));
    QAbstractButton* proceed = scanButton(question, "form_submit");
    proceed->click();
    proceed->click();
    QTRY_VERIFY(screen->isBusy());
    // This third press falls while the commit is on its way, and it must not start a second round.
    screen->submitButton()->click();
    QTRY_VERIFY(page.outcome.finished);
    QCOMPARE(page.outcome.value, std::optional<bool>(true));
    QCOMPARE(env.requestsTo(kScanCommitPath).size(), 1);
    // The first line had matched a variant: no suggested text, and never its variant id.
    QCOMPARE(QString::fromUtf8(env.requestsTo(kScanCommitPath).first().body),
             QStringLiteral(R"({"products":[{"name":"Polo Shirt","variant_type":"Color","variants":[)"
                            R"({"source_text":"Shirt Red","name":"Red","sku":"S-R","selling_price":250.0},)"
                            R"({"source_text":"shirt blue","suggested_text":"shirt blue","name":"Blue","selling_price":260.0}]},)"
                            R"({"name":"Cap","variants":[{"source_text":"Cap","suggested_text":"Cap","selling_price":80.0}]}],)"
                            R"("reference_code":"INV-1"})"));
  }

  // A declined question sends nothing; a refused commit leaves the page open, not busy, with every
  // line; backing out of the details step keeps its changes and a new press starts again.
  void declinedOrRefusedCommitStays() {
    ProductScanEnv env;
    env.server.on("POST", kScanCommitPath).reply(422, Json{{"message", "Cap exists already"}});
    ReviewWindow page({1366, 768}, openReview(reviewExample()));
    ProductScanReviewScreen* screen = reviewOf(page);
    QTRY_VERIFY(screen && screen->table());
    // The first round declines and the second proceeds into the server's refusal. Running both on
    // one page also shows that a declined question leaves the button working.
    for (const bool proceed : {false, true}) {
      screen->submitButton()->click();
      ProductScanDetailsScreen* details = nullptr;
      QTRY_VERIFY((details = page.find<ProductScanDetailsScreen>("product_scan_details_screen")) != nullptr &&
                  details->isVisible());
      // The second shirt line still has no price, which the details step would stop at. Closing
      // the route directly gets past that to the question.
      QVERIFY(closeRouteOf(details, std::any(true)));
      WarningDialog* question = nullptr;
      QTRY_VERIFY((question = page.find<WarningDialog>("warning_dialog")) != nullptr && question->isVisible());
      scanButton(question, proceed ? "form_submit" : "dialog_secondary")->click();
      // The dialog counts as closed once it is either gone or hidden, since it may still be found
      // for a moment after it closes.
      QTRY_VERIFY(!page.find<WarningDialog>("warning_dialog") || !page.find<WarningDialog>("warning_dialog")->isVisible());
      if (proceed) QTRY_VERIFY(env.toasts().contains(QStringLiteral("Cap exists already")));
      QTRY_VERIFY(!screen->isBusy());
      // The count runs over the whole test: 0 after the declined round, 1 after the refused one.
      QCOMPARE(env.requestsTo(kScanCommitPath).size(), proceed ? 1 : 0);
    }
    QCOMPARE(screen->lines().size(), 3);
    QVERIFY(!page.outcome.finished);

    // Back from the details step: the page stays as the details left it.
    screen->submitButton()->click();
    ProductScanDetailsScreen* details = nullptr;
    QTRY_VERIFY((details = page.find<ProductScanDetailsScreen>("product_scan_details_screen")) != nullptr &&
                details->isVisible());
    details->rename(QStringLiteral("Tee"));
    // On the first product, going back leaves the step. There is nothing to undo the rename,
    // because it was written straight to the shared lines.
    details->back();
    QTRY_VERIFY(page.routes().size() == 1);
    QCOMPARE(reviewNames(screen), QStringList({"Tee", "Tee", "Cap"}));
    QTRY_COMPARE(screen->table()->shape().columns[0].valueOf(1), QStringLiteral("Tee"));
    // Still the one refused commit: going back sent nothing.
    QCOMPARE(env.requestsTo(kScanCommitPath).size(), 1);
  }

  // Removes the only line, so the submit button meets an empty list. It has to answer with a toast
  // and stay on the page, and the summary has to cope with zero.
  void nothingToAddIsRefused() {
    ProductScanEnv env;
    ReviewWindow page({1366, 768}, openReview(ScannedDocument::fromJson(Json{{"items", Json::array({Json{{"name", "Cap"}}})}})));
    ProductScanReviewScreen* screen = reviewOf(page);
    QTRY_VERIFY(screen && screen->table());
    screen->removeLine(screen->lines().first());
    screen->submitButton()->click();
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Keep at least one product to add.")));
    QCOMPARE(screen->summaryLabel()->text(), QStringLiteral("0 products · 0 variants"));
  }

  // Phone rows: texts and prices, the edit sheet's titles, checks and changes, a new line from
  // "Add a product", "Remove product" and the drag that removes a row.
  void phoneRowsAndTheEditSheet() {
    ProductScanEnv env;
    ReviewWindow page({390, 844}, openReview(reviewExample()));
    ProductScanReviewScreen* screen = reviewOf(page);
    QTRY_VERIFY(screen && screen->rowList());
    // At a width of 390 the page builds the row list instead of the grid, so the table pointer is
    // null here and must not be used.
    QVERIFY(!screen->table());
    ProductScanReviewRowModel* rows = screen->rowModel();
    QCOMPARE(rows->rowCount(), 3);
    QCOMPARE(rows->index(0).data(Qt::DisplayRole).toString(), QStringLiteral("Shirt"));
    QCOMPARE(rows->index(0).data(ProductScanReviewRowModel::subtitleRole).toString(), QStringLiteral("Red"));
    QCOMPARE(rows->index(0).data(ProductScanReviewRowModel::priceRole).toString(), QStringLiteral("250"));
    QVERIFY(!rows->index(1).data(ProductScanReviewRowModel::pricedRole).toBool());
    // The painted price: bold at the right, or the "No price" mark in italics in the warning red.
    QCOMPARE(rows->index(0).data(LineItemRoles::amount).toString(), QStringLiteral("250"));
    QVERIFY(!rows->index(0).data(LineItemRoles::amountMark).toBool());
    QCOMPARE(rows->index(1).data(LineItemRoles::amount).toString(), QStringLiteral("No price"));
    QVERIFY(rows->index(1).data(LineItemRoles::amountMark).toBool());
    QCOMPARE(rows->index(1).data(LineItemRoles::amountColor).value<QColor>(), QColor(0xD3, 0x2F, 0x2F));
    QVERIFY(rows->index(0).data(LineItemRoles::detailWraps).toBool());
    QVERIFY(!rows->index(0).data(LineItemRoles::titleMuted).toBool());
    QCOMPARE(rows->index(2).data(ListRoles::automationId).toString(), QStringLiteral("product_scan_review_row_2"));
    // Spoken: the name, the subtitle and the price, as painted.
    QCOMPARE(rows->index(0).data(Qt::AccessibleTextRole).toString(),
             rows->index(0).data(Qt::DisplayRole).toString() + QStringLiteral(", Red, 250"));

    // A tap edits the line.
    SwipeRemoveListView* list = screen->rowList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rows->index(1)).center());
    QWidget* sheet = nullptr;
    QTRY_VERIFY((sheet = page.find<QWidget>("product_scan_edit_sheet")) != nullptr && sheet->isVisible());
    auto* product = sheet->findChild<FormInput*>("product_scan_edit_product");
    auto* price = sheet->findChild<FormInput*>("product_scan_edit_price");
    // The sheet is filled with the trimmed product name, in the line's own spelling.
    QCOMPARE(product->text(), QStringLiteral("shirt"));
    QVERIFY(scanButton(sheet, "product_scan_edit_remove"));
    // A refused save leaves the sheet open, so the same field pointers serve for the next two
    // attempts.
    product->setText(QStringLiteral("  "));
    scanButton(sheet, "form_submit")->click();
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Every row needs a product name.")));
    product->setText(QStringLiteral("Shirt"));
    price->setText(QStringLiteral("1,2x"));
    scanButton(sheet, "form_submit")->click();
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Enter a valid price.")));
    // The comma is read as a thousands separator, so this is stored as 1250, while "1,2x" above
    // fails on the letter.
    price->setText(QStringLiteral("1,250"));
    sheet->findChild<FormInput*>("product_scan_edit_variant")->setText(QStringLiteral(" "));
    scanButton(sheet, "form_submit")->click();
    QTRY_COMPARE(screen->lines().at(1)->sellingPrice, std::optional<double>(1250));
    QVERIFY(!screen->lines().at(1)->variantName);
    QTRY_VERIFY(rows->index(1).data(ProductScanReviewRowModel::pricedRole).toBool());

    // "Add a product": a new line at the end; an empty price stores none.
    QTRY_VERIFY(page.routes().size() == 1);
    // The wait for a single route just above matters: the old sheet has the same object name and
    // could otherwise be taken for the new one.
    scanButton(screen, "product_scan_review_add_row")->click();
    QTRY_VERIFY((sheet = page.find<QWidget>("product_scan_edit_sheet")) != nullptr && sheet->isVisible());
    // A line that is not in the list yet has nothing to remove, so the sheet leaves that button
    // out.
    QVERIFY(!scanButton(sheet, "product_scan_edit_remove"));
    sheet->findChild<FormInput*>("product_scan_edit_product")->setText(QStringLiteral("Soap"));
    scanButton(sheet, "form_submit")->click();
    QTRY_COMPARE(screen->lines().size(), 4);
    QCOMPARE(screen->lines().last()->name, QStringLiteral("Soap"));
    QVERIFY(!screen->lines().last()->sellingPrice);
    // The second line got its 1250 earlier, so the one row counted here is Soap.
    QCOMPARE(screen->noPriceLabel()->text(), QStringLiteral("1 row has no price yet"));

    // "Remove product".
    QTRY_VERIFY(page.routes().size() == 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rows->index(3)).center());
    QTRY_VERIFY((sheet = page.find<QWidget>("product_scan_edit_sheet")) != nullptr && sheet->isVisible());
    scanButton(sheet, "product_scan_edit_remove")->click();
    QTRY_COMPARE(screen->lines().size(), 3);

    // A drag towards the start past a third of the width removes the row; a short one does not.
    QTRY_VERIFY(page.routes().size() == 1);
    // Starts 100 px right of the row's centre to leave room for a long pull to the left. A third
    // of the 390 px window is 130 px, so 40 falls short and 250 is well past it.
    auto drag = [&](int row, int distance) {
      const QPoint start = list->visualRect(rows->index(row)).center() + QPoint(100, 0);
      QTest::mousePress(list->viewport(), Qt::LeftButton, {}, start);
      // The move is cut into ten parts so that the list sees a drag and not a jump. For 250 the
      // offsets are 25, 50 and so on up to 250, which is also where the button is released.
      for (int step = 1; step <= 10; ++step) {
        // A move event has no button of its own, but it has to report the left one as held;
        // otherwise it would be plain hovering.
        QMouseEvent move(QEvent::MouseMove, QPointF(start - QPoint(distance * step / 10, 0)),
                         list->viewport()->mapToGlobal(QPointF(start - QPoint(distance * step / 10, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
      }
      QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, start - QPoint(distance, 0));
    };
    drag(0, 40);
    // Gives a wrongly triggered removal time to happen before the count is checked.
    QTest::qWait(50);
    QCOMPARE(screen->lines().size(), 3);
    drag(0, 250);
    QTRY_COMPARE(screen->lines().size(), 2);
    // Row 0 was the red shirt. The shirt that remains is the second line, which the sheet renamed
    // from "shirt" to "Shirt".
    QCOMPARE(reviewNames(screen), QStringList({"Shirt", "Cap"}));
    // No sheet is open, so neither drag was taken for a tap on the row.
    QVERIFY(page.routes().size() == 1);
  }
};

// The moc include below has to stay: the class uses Q_OBJECT inside a .cpp file, and its generated
// code is compiled in through that line.
TAVORO_TEST_MAIN(TstProductScanReview)
#include "tst_product_scan_review.moc"
