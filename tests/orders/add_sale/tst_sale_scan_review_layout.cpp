// The sale review's page driven by objectName against the fake server: with desktop chrome the
// grid (its columns, cells and their checks, the add row that opens the picker, the clear-match
// mark, the delete action), the sale details and what was read, and everything off while the order
// is on its way; on a phone the painted rows (keys, texts, a tap, a drag that removes), "Add an
// item" and the empty text.
#include "orders/add_sale/sale_review_test_env.h"
#include "products/scan/product_scan_pages_env.h"
#include "screens/admin/orders/add_sale/sale_scan_review_grid.h"
#include "screens/admin/orders/add_sale/sale_scan_review_rows.h"
#include "screens/admin/orders/add_sale/sale_scan_review_screen.h"
#include "shared/helpers/format_helper.h"
#include "test_registry.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/desktop/editable_table/editable_table_parts.h"
#include "widgets/mobile/lists/line_item_list_view.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QSize kLayoutDesktop{1366, 768};
const QSize kLayoutPhone{390, 844};

// A matched line with its SKU and unit, an unmatched line without a price, a matched line priced
// from its cost; a customer read, a date and a warning.
Json saleLayoutDocument() {
  return Json{{"reference_code", "OR-9"},
              {"document_date", "May 1, 2024"},
              {"customer", Json{{"name", "Ana Cruz"}, {"phone", "0917"}}},
              {"warnings", Json::array({"The last line was hard to read"})},
              {"items", Json::array({saleItem("Latte Grande", 55, Json{{"quantity", 2}, {"selling_price", 150},
                                                                        {"product_name", "Latte"}, {"variant_name", "Grande"},
                                                                        {"variant_sku", "LT-G"}, {"variant_unit", "cup"}}),
                                     saleItem("Blueberry muffin", 0, Json{{"quantity", 3}, {"unit", "pc"}}),
                                     saleItem("Water", 60, Json{{"cost_price", 12.5}, {"product_name", "Water"}})})}};
}

using SaleReviewWindow = ScanPageWindow<bool>;

std::function<QCoro::Task<bool>(QWidget*)> openSaleReview(const Json& document) {
  return [document](QWidget* context) { return SaleScanReviewScreen::pushPage(context, ScannedDocument::fromJson(document)); };
}

SaleScanReviewScreen* saleReviewScreen(const SaleReviewWindow& page) {
  SaleScanReviewScreen* screen = nullptr;
  QDeadlineTimer deadline(3000);
  while (!(screen = page.find<SaleScanReviewScreen>("sale_scan_review_screen")) && !deadline.hasExpired()) QTest::qWait(20);
  return screen;
}

ScannedDocumentLine saleLineAt(SaleScanReviewScreen* screen, int row) { return screen->controller()->lines().at(size_t(row)); }

QRect saleCellRect(EditableTable* table, int row, int column) {
  QTableView* view = table->view();
  return view->visualRect(view->model()->index(row, table->viewColumn(column)));
}

void saleClickAt(EditableTable* table, QPoint at) { QTest::mouseClick(table->view()->viewport(), Qt::LeftButton, {}, at); }

void saleHoverAt(EditableTable* table, QPoint at) {
  QWidget* viewport = table->view()->viewport();
  QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
  QCoreApplication::sendEvent(viewport, &move);
}

// Types into a cell's editor and presses Return.
void saleTypeInCell(EditableTable* table, int row, int column, const QString& text) {
  saleClickAt(table, saleCellRect(table, row, column).center());
  QTRY_VERIFY(table->editor());
  table->editor()->lineEdit()->selectAll();
  QTest::keyClick(table->editor()->lineEdit(), Qt::Key_Delete);
  QTest::keyClicks(table->editor()->lineEdit(), text);
  QTest::keyClick(table->editor()->lineEdit(), Qt::Key_Return);
}

QStringList saleRowKeys(SaleScanReviewRowList* rows) {
  QStringList keys;
  for (int row = 0; row < rows->rowModel()->rowCount(); ++row)
    keys << rows->rowModel()->index(row).data(ListRoles::automationId).toString();
  return keys;
}

// The picker open over the page, once it has rows.
SearchPickerBody* salePagePicker(SaleReviewWindow& page) { return scanOpenPicker(page.window); }

}  // namespace

class TstSaleScanReviewLayout : public QObject {
  Q_OBJECT

 private slots:
  // The frame, the three cards and the grid's columns and cells as the document opens.
  void desktopShowsTheDocument() {
    SaleReviewEnv env;
    SaleReviewWindow page(kLayoutDesktop, openSaleReview(saleLayoutDocument()));
    SaleScanReviewScreen* screen = saleReviewScreen(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->grid());
    QVERIFY(screen->isDesktop());
    QCOMPARE(screen->recordButton()->label(), QStringLiteral("Record Order"));
    QTRY_COMPARE(screen->recordButton()->width(), 200);
    QVERIFY(screen->recordButton()->geometry().right() > screen->width() - 40);  // at the right

    EditableTable* table = screen->grid()->table();
    const EditableTableShape& shape = table->shape();
    QStringList headers;
    for (const auto& column : shape.columns) headers << column.header;
    QCOMPARE(headers, QStringList({"Item", "Qty", "Unit", "Price", "Amount"}));
    QCOMPARE(shape.minTableWidth, 580.0);
    QCOMPARE(shape.emptyText, QStringLiteral("Nothing left on this order."));
    QCOMPARE(shape.columns[0].sizing.flex, 4);
    QCOMPARE(shape.columns[0].sizing.minWidth, 160.0);
    QCOMPARE(shape.columns[1].sizing.minWidth, 70.0);
    QCOMPARE(shape.columns[2].sizing.width, std::optional<double>(70));
    QCOMPARE(shape.columns[3].sizing.minWidth, 80.0);
    QCOMPARE(shape.columns[4].sizing.minWidth, 90.0);
    QList<bool> resizable;
    for (const auto& column : shape.columns) resizable << column.resizable;
    QCOMPARE(resizable, QList<bool>({true, true, false, true, false}));
    QCOMPARE(shape.rowCount, 3);
    QCOMPARE(shape.rowKey(1), saleLineKey(saleLineAt(screen, 1)));
    QVERIFY(table->view()->rowHeight(0) >= 40);
    // The add row takes text under Item, Qty and Price; the unit and the amount are not typed.
    QCOMPARE(table->addKind(), EditableTableAddKind::inlineRow);
    for (int column : {0, 1, 3}) QVERIFY(table->addBox(column));
    for (int column : {2, 4}) QVERIFY(!table->addBox(column));
    QCOMPARE(table->addBox(0)->lineEdit()->placeholderText(), QStringLiteral("Add an item"));
    QCOMPARE(table->addBox(1)->lineEdit()->placeholderText(), QStringLiteral("1"));
    QCOMPARE(table->addBox(3)->lineEdit()->placeholderText(), QStringLiteral("0.00"));

    QCOMPARE(shape.columns[0].valueOf(0), QStringLiteral("Latte - Grande\nLT-G"));
    QCOMPARE(shape.columns[0].valueOf(1), QStringLiteral("Blueberry muffin\nTap to match"));
    QCOMPARE(shape.columns[1].valueOf(0), QStringLiteral("2"));
    QCOMPARE(shape.columns[2].valueOf(0), QStringLiteral("cup"));
    QCOMPARE(shape.columns[2].valueOf(1), QStringLiteral("pc"));
    QCOMPARE(shape.columns[2].valueOf(2), QString());  // painted "—"
    QCOMPARE(shape.columns[3].valueOf(0), QStringLiteral("150"));
    QCOMPARE(shape.columns[3].valueOf(1), QString());
    QCOMPARE(shape.columns[3].valueOf(2), QStringLiteral("12.5"));
    QCOMPARE(shape.columns[4].valueOf(0), FormatHelper::currency(300));
    QVERIFY(shape.columns[4].alignEnd);
    QVERIFY(!screen->grid()->clearMatchRect(saleLineAt(screen, 0)).isEmpty());
    QVERIFY(screen->grid()->clearMatchRect(saleLineAt(screen, 1)).isEmpty());

    QCOMPARE(screen->grandTotalLabel()->text(), FormatHelper::currency(312.5));
    QCOMPARE(screen->unmatchedLabel()->text(), QStringLiteral("1 line is not matched to a product yet"));
    QVERIFY(screen->unmatchedLabel()->isVisible());
    QCOMPARE(screen->lineCountLabel()->text(), QStringLiteral("3 lines"));
    QCOMPARE(page.find<QLabel>("sale_scan_review_document_date")->text(), QStringLiteral("Document date: May 1, 2024"));
    QVERIFY(page.find<QLabel>("sale_scan_review_warning")->text().contains(QStringLiteral("The last line was hard to read")));

    // The sale details: the method, the customer read (with its note), the reference read.
    QCOMPARE(screen->paymentMethodField()->params().valueText, QStringLiteral("Cash"));
    QCOMPARE(screen->paymentMethodField()->params().placeholder, std::optional<QString>("Payment method is required"));
    QCOMPARE(screen->customerField()->params().valueText, QStringLiteral("Ana Cruz"));
    QCOMPARE(screen->customerField()->params().placeholder, std::optional<QString>("Walk-in"));
    QVERIFY(screen->scannedCustomerNote()->isVisible());
    QCOMPARE(screen->referenceField()->params().value, QStringLiteral("OR-9"));
    QCOMPARE(screen->referenceField()->params().emptyDisplayText, std::optional<QString>("From the document"));
    QTRY_COMPARE(env.server.hits("GET", kSaleSettingsPath), 1);  // after the first frame

    // A customer picked: the note goes for good.
    screen->controller()->selectCustomer(Customer::fromJson(Json{{"id", 3}, {"name", " Ben "}, {"phone", "0918"}}));
    QCOMPARE(screen->customerField()->params().valueText, QStringLiteral("Ben"));
    QVERIFY(!screen->scannedCustomerNote()->isVisible());
    QCOMPARE(screen->customerField()->params().subLabelOf(*screen->controller()->customer()), std::optional<QString>("0918"));
  }

  void cellsCheckAndCommit_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("price");  // -1: none
    QTest::newRow("qty letters") << 1 << "abc" << "Enter a number" << 2.0 << 150.0;
    QTest::newRow("qty inf") << 1 << "inf" << "Enter a number" << 2.0 << 150.0;
    QTest::newRow("qty 0") << 1 << "0" << "Must be > 0" << 2.0 << 150.0;
    QTest::newRow("qty negative") << 1 << "-1" << "Must be > 0" << 2.0 << 150.0;
    QTest::newRow("qty typed") << 1 << "1,000" << "" << 1000.0 << 150.0;
    QTest::newRow("price letters") << 3 << "abc" << "Enter a price" << 2.0 << 150.0;
    QTest::newRow("price nan") << 3 << "nan" << "Enter a price" << 2.0 << 150.0;
    QTest::newRow("price negative") << 3 << "-5" << "Enter a price" << 2.0 << 150.0;
    QTest::newRow("price grouped") << 3 << "1,250.5" << "" << 2.0 << 1250.5;
    QTest::newRow("price 0 accepted") << 3 << "0" << "" << 2.0 << 0.0;
    QTest::newRow("price blank clears") << 3 << "" << "" << 2.0 << -1.0;
  }
  // A refused text keeps the editor open with its message and changes nothing; an accepted one
  // reaches the line, its amount and the grand total.
  void cellsCheckAndCommit() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, error);
    QFETCH(double, quantity);
    QFETCH(double, price);
    SaleReviewEnv env;
    SaleReviewWindow page(kLayoutDesktop, openSaleReview(saleLayoutDocument()));
    SaleScanReviewScreen* screen = saleReviewScreen(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->grid());
    EditableTable* table = screen->grid()->table();
    saleTypeInCell(table, 0, column, typed);
    const ScannedDocumentLine line = saleLineAt(screen, 0);
    if (!error.isEmpty()) {
      QVERIFY(table->editor());
      QCOMPARE(table->editor()->error(), error);
    } else {
      QTRY_VERIFY(!table->editor());
      QTRY_COMPARE(line->sellingPrice.value_or(-1), price);
      QTRY_COMPARE(line->quantity, quantity);
    }
    QCOMPARE(line->quantity, quantity);
    QCOMPARE(line->sellingPrice.value_or(-1), price);
    QCOMPARE(table->shape().columns[4].valueOf(0), FormatHelper::currency(quantity * std::max(0.0, price)));
    QCOMPARE(screen->grandTotalLabel()->text(), FormatHelper::currency(quantity * std::max(0.0, price) + 12.5));
  }

  // The add row: Enter in the Price box adds the line (a quantity that is not above 0 is refused,
  // a blank price is none) and opens the picker on it without walking on to the other unmatched
  // line; closing it leaves the new line unmatched.
  void addRowAddsAndOpensThePicker() {
    SaleReviewEnv env;
    env.server.on("POST", kSaleCatalogPath)
        .reply(200, salePage(Json::array({saleVariantJson(70, "Cappuccino", "Tall", Json{{"price", 120}})})));
    SaleReviewWindow page(kLayoutDesktop, openSaleReview(saleLayoutDocument()));
    SaleScanReviewScreen* screen = saleReviewScreen(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->grid());
    EditableTable* table = screen->grid()->table();
    QLineEdit* item = table->addBox(0)->lineEdit();
    QLineEdit* qty = table->addBox(1)->lineEdit();
    QLineEdit* price = table->addBox(3)->lineEdit();
    QTest::mouseClick(item, Qt::LeftButton);
    QTest::keyClicks(item, QStringLiteral("Cappuccino tall"));
    QTest::mouseClick(qty, Qt::LeftButton);
    QTest::keyClicks(qty, QStringLiteral("0"));
    QTest::mouseClick(price, Qt::LeftButton);
    QTest::keyClick(price, Qt::Key_Return);
    QCOMPARE(table->addBox(1)->error(), QStringLiteral("Must be > 0"));
    QCOMPARE(screen->controller()->lines().size(), size_t(3));

    qty->setText(QStringLiteral("2"));
    QTest::mouseClick(price, Qt::LeftButton);
    QTest::keyClick(price, Qt::Key_Return);
    QTRY_COMPARE(screen->controller()->lines().size(), size_t(4));
    const ScannedDocumentLine added = saleLineAt(screen, 3);
    QCOMPARE(added->name, QStringLiteral("Cappuccino tall"));
    QCOMPARE(added->sourceText, QStringLiteral("Cappuccino tall"));
    QCOMPARE(added->quantity, 2.0);
    QVERIFY(!added->sellingPrice);
    SearchPickerBody* body = salePagePicker(page);
    QVERIFY(body);
    QCOMPARE(salePickerSubtitle(body), QStringLiteral("Matching \u201cCappuccino tall\u201d"));
    QTRY_COMPARE(scanPickerLabels(body), QStringList({"Cappuccino - Tall"}));
    QVERIFY(scanPickRow(body, QStringLiteral("Cappuccino - Tall")));
    QTRY_VERIFY(!page.window.topRoute() || !page.window.topRoute()->findChild<SearchPickerBody*>());  // no walk on
    QCOMPARE(added->variantId, Id::ofInteger(70));
    QCOMPARE(added->sellingPrice, std::optional<double>(120));
    QTRY_COMPARE(table->shape().rowCount, 4);
    QCOMPARE(table->shape().columns[0].valueOf(3), QStringLiteral("Cappuccino - Tall\nSKU-70"));
    QVERIFY(saleLineAt(screen, 1)->variantId.isNone());
  }

  // A tap on an unmatched item cell opens the picker for it; the clear mark of a matched one takes
  // its match off (quantity, price and the name read stay); the delete action removes a line
  // without asking, and the last removal leaves the header and the add row.
  void itemCellClearAndDelete() {
    SaleReviewEnv env;
    SaleReviewWindow page(kLayoutDesktop, openSaleReview(saleLayoutDocument()));
    SaleScanReviewScreen* screen = saleReviewScreen(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->grid());
    EditableTable* table = screen->grid()->table();
    saleClickAt(table, saleCellRect(table, 1, SaleScanReviewGrid::itemColumn).center());
    SearchPickerBody* body = salePagePicker(page);
    QVERIFY(body);
    QCOMPARE(salePickerSubtitle(body), QStringLiteral("Matching \u201cBlueberry muffin\u201d"));
    page.window.topRoute()->close(std::any());
    QTRY_VERIFY(!page.window.topRoute() || !page.window.topRoute()->findChild<SearchPickerBody*>());

    const ScannedDocumentLine latte = saleLineAt(screen, 0);
    saleClickAt(table, screen->grid()->clearMatchRect(latte).center());
    QTRY_VERIFY(latte->variantId.isNone());
    QVERIFY(!latte->matchedProductName && !latte->matchedVariantName && !latte->variantSku && !latte->variantUnit);
    QCOMPARE(latte->quantity, 2.0);
    QCOMPARE(latte->sellingPrice, std::optional<double>(150));
    QCOMPARE(latte->name, QStringLiteral("Latte Grande"));
    QTRY_COMPARE(table->shape().columns[0].valueOf(0), QStringLiteral("Latte Grande\nTap to match"));
    QCOMPARE(screen->unmatchedLabel()->text(), QStringLiteral("2 lines are not matched to a product yet"));
    QTest::qWait(50);
    QVERIFY(!page.window.topRoute() || !page.window.topRoute()->findChild<SearchPickerBody*>());  // the mark opens no picker

    for (int left = 3; left > 0; --left) {
      const QPoint action = table->view()->visualRect(table->view()->model()->index(0, 0)).center();
      saleHoverAt(table, saleCellRect(table, 0, 1).center());
      QTRY_VERIFY(table->deleteShown(0));
      saleHoverAt(table, action);
      saleClickAt(table, action);
      QTRY_COMPARE(screen->controller()->lines().size(), size_t(left - 1));
    }
    QTRY_COMPARE(table->shape().rowCount, 0);
    QVERIFY(table->addBox(0));
    QCOMPARE(screen->lineCountLabel()->text(), QStringLiteral("0 lines"));
    QCOMPARE(screen->grandTotalLabel()->text(), FormatHelper::currency(0));
  }

  // While the order is on its way: the button is busy and takes no press, the grid is not
  // editable (no delete, add row or cells), the details are off; the answer closes the page with
  // true.
  void submittingFreezesThePage() {
    SaleReviewEnv env;
    env.server.on("POST", kSaleOrdersPath).reply(201, Json{{"data", Json{{"order", Json{{"id", 9}}}}}}).delay(std::chrono::milliseconds(400));
    Json document = saleLayoutDocument();
    document["items"] = Json::array({document["items"][0]});
    SaleReviewWindow page(kLayoutDesktop, openSaleReview(document));
    SaleScanReviewScreen* screen = saleReviewScreen(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->grid());
    QTest::mouseClick(screen->recordButton(), Qt::LeftButton);
    QTRY_VERIFY(screen->controller()->submitting());
    QVERIFY(screen->recordButton()->isLoading());
    QTest::mouseClick(screen->recordButton(), Qt::LeftButton);
    EditableTable* table = screen->grid()->table();
    QVERIFY(!table->shape().editable);
    QVERIFY(!table->deleteShown(0));
    QVERIFY(!table->addBox(0)->isEnabled());
    saleClickAt(table, saleCellRect(table, 0, 1).center());
    saleClickAt(table, screen->grid()->clearMatchRect(saleLineAt(screen, 0)).center());
    QTest::qWait(50);
    QVERIFY(!table->editor());
    QCOMPARE(saleLineAt(screen, 0)->variantId, Id::ofInteger(55));
    QVERIFY(!screen->paymentMethodField()->params().enabled);
    QVERIFY(!screen->customerField()->params().enabled);
    QVERIFY(!screen->referenceField()->params().enabled);
    QVERIFY(!screen->addCustomerButton()->isEnabled());
    QTRY_VERIFY(page.outcome.finished);
    QCOMPARE(page.outcome.value, std::optional<bool>(true));
    QCOMPARE(env.requestsTo("POST", kSaleOrdersPath).size(), 1);
  }

  // Phone rows: keyed by their line objects, painted texts, a tap opens the line sheet, a drag from
  // the end removes the line (a short one springs back); without lines the empty text, and "Add an
  // item" opens the sheet to add one. The button fills the bar.
  void phoneRows() {
    SaleReviewEnv env;
    SaleReviewWindow page(kLayoutPhone, openSaleReview(saleLayoutDocument()));
    SaleScanReviewScreen* screen = saleReviewScreen(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->rowList());
    QVERIFY(!screen->isDesktop());
    QTRY_VERIFY(screen->recordButton()->width() > 300);
    SaleScanReviewRowList* rows = screen->rowList();
    SaleScanReviewRowModel* model = rows->rowModel();
    QCOMPARE(model->rowCount(), 3);
    const QStringList keys = saleRowKeys(rows);
    QCOMPARE(keys.at(0), QStringLiteral("sale_line_") + QString::number(quintptr(saleLineAt(screen, 0).get())));
    QCOMPARE(model->index(0).data(Qt::DisplayRole).toString(), QStringLiteral("Latte - Grande"));
    QCOMPARE(model->index(0).data(LineItemRoles::note).toString(), QStringLiteral("LT-G"));
    QCOMPARE(model->index(0).data(LineItemRoles::detail).toString(),
             QStringLiteral("2 cup × ") + FormatHelper::currency(150));
    QCOMPARE(model->index(0).data(LineItemRoles::amount).toString(), FormatHelper::currency(300));
    QCOMPARE(model->index(1).data(Qt::DisplayRole).toString(), QStringLiteral("Blueberry muffin"));
    QCOMPARE(model->index(1).data(LineItemRoles::note).toString(), QStringLiteral("Tap to match"));
    QCOMPARE(model->index(1).data(LineItemRoles::detail).toString(), QStringLiteral("3 pc × ") + FormatHelper::currency(0));
    QCOMPARE(model->index(2).data(LineItemRoles::detail).toString(), QStringLiteral("1 × ") + FormatHelper::currency(12.5));
    QCOMPARE(rows->height(), rows->rowHeightAt(0) + rows->rowHeightAt(1) + rows->rowHeightAt(2));
    QVERIFY(screen->addItemRow()->isVisibleTo(screen));
    QVERIFY(!screen->emptyRowsLabel()->isVisibleTo(screen));

    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(model->index(1)).center());
    QTRY_VERIFY(page.window.topRoute() && page.window.topRoute()->findChild<QWidget*>(QStringLiteral("sale_line_sheet")));
    page.window.topRoute()->close(std::any());
    QTRY_VERIFY(!page.window.topRoute() || !page.window.topRoute()->findChild<QWidget*>(QStringLiteral("sale_line_sheet")));

    auto drag = [&](int row, int distance) {
      const QRect rect = rows->visualRect(model->index(row));
      const QPoint start(rect.right() - 20, rect.center().y());
      QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, start);
      for (int step = 1; step <= 10; ++step) {
        const QPointF at(start - QPoint(distance * step / 10, 0));
        QMouseEvent move(QEvent::MouseMove, at, rows->viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(rows->viewport(), &move);
      }
      QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, start - QPoint(distance, 0));
    };
    drag(1, 60);  // short: springs back
    QTest::qWait(50);
    QCOMPARE(screen->controller()->lines().size(), size_t(3));
    drag(1, 250);
    QTRY_COMPARE(screen->controller()->lines().size(), size_t(2));
    QCOMPARE(saleRowKeys(rows), QStringList({keys.at(0), keys.at(2)}));
    drag(0, 250);
    QTRY_COMPARE(screen->controller()->lines().size(), size_t(1));
    drag(0, 250);
    QTRY_COMPARE(screen->controller()->lines().size(), size_t(0));
    QTRY_VERIFY(screen->emptyRowsLabel()->isVisibleTo(screen));
    QCOMPARE(screen->emptyRowsLabel()->text(), QStringLiteral("Nothing left on this order."));
    QVERIFY(!rows->isVisibleTo(screen));

    QTest::mouseClick(screen->addItemRow(), Qt::LeftButton);
    QTRY_VERIFY(page.window.topRoute() && page.window.topRoute()->findChild<QWidget*>(QStringLiteral("sale_line_sheet")));
  }
};

TAVORO_TEST_MAIN(TstSaleScanReviewLayout)
#include "tst_sale_scan_review_layout.moc"
