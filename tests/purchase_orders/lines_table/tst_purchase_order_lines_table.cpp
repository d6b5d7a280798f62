// The order form's desktop line table driven with the mouse and keyboard against the fake server:
// the Qty and Cost cells' checks, a commit reaching Amount and the total, the item and add-row
// dropdowns (who is dimmed, who is selected, what a pick does to the cost), the dropdown's search
// pause at its real length, the remove mark, and the table inert while the order is being saved,
// with the typed entries in the body the server received.
#include "lines_table_test_env.h"

#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_option_display.h"
#include "test_registry.h"
#include "app/config/colors_config.h"
#include "widgets/shared/catalog/product_thumbnail.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Delete on the keyboard with a cell of `row` current: the row's delete action.
void poTablePressDelete(const PoTableEnv& env, int row) {
  QTableView* view = env.table()->view();
  view->setFocus();
  view->setCurrentIndex(view->model()->index(row, env.table()->viewColumn(PurchaseOrderLinesTable::qtyColumn)));
  QTest::keyClick(view, Qt::Key_Delete);
}

}  // namespace

class TstPurchaseOrderLinesTable : public QObject {
  Q_OBJECT

 private slots:
  void init() { _quick.emplace(instantOverlays()); }
  void cleanup() { _quick.reset(); }

  void columns() {
    PoTableEnv env;
    const EditableTableShape& shape = env.table()->shape();
    QCOMPARE(shape.columns.size(), size_t(4));
    QStringList headers;
    for (const auto& column : shape.columns) headers << column.header;
    QCOMPARE(headers, QStringList({"Item", "Qty", "Cost", "Amount"}));
    QCOMPARE(shape.minTableWidth, 560.0);
    QVERIFY(shape.resizableColumns);
    QCOMPARE(env.table()->addKind(), EditableTableAddKind::tapRow);
    QCOMPARE(env.cellText(0, PurchaseOrderLinesTable::amountColumn), formatPurchaseOrderAmount(25));
    QCOMPARE(env.cellText(1, PurchaseOrderLinesTable::qtyColumn), QStringLiteral("1"));
    QCOMPARE(env.table()->view()->rowHeight(0), 40);
    // A blank cell shows its hint, which is also its editor's.
    env.form->setLineCost(env.line(1), QStringLiteral("  "));
    QTRY_COMPARE(env.cellText(1, PurchaseOrderLinesTable::costColumn), QString());
    QCOMPARE(shape.columns[PurchaseOrderLinesTable::costColumn].hint, QStringLiteral("0.00"));
    QCOMPARE(shape.columns[PurchaseOrderLinesTable::qtyColumn].hint, QStringLiteral("0"));
    env.clickCell(1, PurchaseOrderLinesTable::costColumn);
    QTRY_VERIFY(env.table()->editor());
    QCOMPARE(env.table()->editor()->lineEdit()->placeholderText(), QStringLiteral("0.00"));
  }

  void cellChecks_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");  // empty: accepted
    QTest::addColumn<QString>("kept");   // the line's text afterwards
    QTest::newRow("qty 0") << 1 << "0" << "Must be > 0" << "2";
    QTest::newRow("qty -1") << 1 << "-1" << "Must be > 0" << "2";
    QTest::newRow("qty 2.5") << 1 << "2.5" << "Enter a number" << "2";
    QTest::newRow("qty empty") << 1 << "" << "Enter a number" << "2";
    QTest::newRow("qty letters") << 1 << "abc" << "Enter a number" << "2";
    QTest::newRow("qty 7 with blanks") << 1 << " 7 " << "" << "7";
    QTest::newRow("cost -1") << 2 << "-1" << "Cannot be negative" << "12.50";
    QTest::newRow("cost empty") << 2 << "" << "Enter a number" << "12.50";
    QTest::newRow("cost letters") << 2 << "4,20" << "Enter a number" << "12.50";
    QTest::newRow("cost nan") << 2 << "nan" << "Enter a number" << "12.50";
    QTest::newRow("cost 0") << 2 << "0" << "" << "0";
    QTest::newRow("cost 4.2") << 2 << "4.2" << "" << "4.2";
  }

  // A refused text stays in the cell with its message and changes nothing; an accepted one reaches
  // the line trimmed.
  void cellChecks() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, error);
    QFETCH(QString, kept);
    PoTableEnv env;
    QSignalSpy changed(env.form.get(), &PurchaseOrderFormController::changed);
    EditableTableBox* editor = env.commitCell(0, column, typed);
    const DraftLinePtr line = env.line(0);
    const QString text = column == PurchaseOrderLinesTable::qtyColumn ? line->quantityText : line->costText;
    if (error.isEmpty()) {
      QVERIFY(!editor);
      QCOMPARE(changed.count(), 1);
    } else {
      QVERIFY(editor);
      QCOMPARE(editor->error(), error);
      QVERIFY(editor->lineEdit()->hasFocus());
      QCOMPARE(changed.count(), 0);
    }
    QCOMPARE(text, kept);
  }

  // The Amount of the line and the order's total follow a commit at once; only that line's cell
  // is told to repaint.
  void committedQtyUpdatesAmountAndTotal() {
    PoTableEnv env;
    QCOMPARE(env.form->_subtotal(), 29.0);
    env.lines->refresh();  // the cells as shown once the window is up
    QSignalSpy repainted(env.table()->view()->model(), &QAbstractItemModel::dataChanged);
    QVERIFY(!env.commitCell(0, PurchaseOrderLinesTable::qtyColumn, QStringLiteral("3")));
    QTRY_COMPARE(env.cellText(0, PurchaseOrderLinesTable::amountColumn), formatPurchaseOrderAmount(37.5));
    QCOMPARE(env.form->_subtotal(), 41.5);
    QCOMPARE(env.cellText(1, PurchaseOrderLinesTable::amountColumn), formatPurchaseOrderAmount(4));
    QSet<int> rows;
    for (const QList<QVariant>& change : repainted) rows << change.at(0).toModelIndex().row();
    QCOMPARE(rows, QSet<int>({0}));
  }

  // A line's own dropdown: its variant selected, the variant of the other line (held as the text
  // "12") dimmed and refused, a free one taken with its last cost; the quantity stays.
  void itemDropdownDisablesOtherLinesAndSelectsItsOwn() {
    PoTableEnv env;
    auto* dropdown = env.openItem(0);
    QVERIFY(dropdown);
    QCOMPARE(env.lines->itemDropdown()->popover()->content()->width() >= 320, true);
    QCOMPARE(env.server.lastRequest().body, QByteArray(R"({"keyword":"","page":1,"limit":50})"));
    QCOMPARE(poTableRows(dropdown), QStringList({"11*", "12-", "13"}));
    QVERIFY(dropdown->searchBox()->hasFocus());
    dropdown->pick(1);
    QTest::qWait(50);
    QCOMPARE(env.line(0)->variant.id.toText(), QStringLiteral("11"));
    dropdown->pick(2);
    QTRY_VERIFY(!env.lines->itemDropdown());
    QCOMPARE(env.line(0)->variant.id.toText(), QStringLiteral("13"));
    QCOMPARE(env.line(0)->costText, QStringLiteral("12.50"));
    QCOMPARE(env.line(0)->quantityText, QStringLiteral("2"));
    QTRY_COMPARE(env.cellText(0, PurchaseOrderLinesTable::itemColumn), QStringLiteral("Fish Sauce (750 ml)\nSKU-750 ml"));
    // In the second line's dropdown, 13 is now the other line's and 12 its own.
    dropdown = env.openItem(1);
    QVERIFY(dropdown);
    QCOMPARE(poTableRows(dropdown), QStringList({"11", "12*", "13-"}));
  }

  void variantChangeKeepsOrReplacesCost_data() {
    QTest::addColumn<double>("lastCost");
    QTest::addColumn<QString>("cost");
    QTest::newRow("no last cost keeps the cost") << 0.0 << "4";
    QTest::newRow("last cost 12.5") << 12.5 << "12.50";
    QTest::newRow("last cost 8") << 8.0 << "8";
  }

  void variantChangeKeepsOrReplacesCost() {
    QFETCH(double, lastCost);
    QFETCH(QString, cost);
    PoTableEnv env;
    env.server.on("POST", kPoTableSearchPath)
        .reply(200, poTablePage(Json::array({poTableVariant(20, "Oyster Sauce", "300 g", lastCost)})));
    auto* dropdown = env.openItem(1);
    QVERIFY(dropdown);
    dropdown->pick(0);
    QTRY_COMPARE(env.line(1)->variant.id.toText(), QStringLiteral("20"));
    QCOMPARE(env.line(1)->costText, cost);
    QCOMPARE(env.line(1)->quantityText, QStringLiteral("1"));
  }

  // The add row's dropdown dims every variant on a line and selects none; a pick appends a line
  // of quantity 1 at the variant's last cost, and nothing else opens.
  void addRowDropdownDisablesEveryVariantOnALine() {
    PoTableEnv env;
    auto* dropdown = env.openAdd();
    QVERIFY(dropdown);
    QCOMPARE(poTableRows(dropdown), QStringList({"11-", "12-", "13"}));
    dropdown->pick(0);
    QTest::qWait(50);
    QCOMPARE(env.form->lines().size(), 2);
    dropdown->pick(2);
    QTRY_COMPARE(env.form->lines().size(), 3);
    QTRY_VERIFY(!env.lines->addDropdown()->popover()->isOpen());
    QCOMPARE(env.line(2)->variant.id.toText(), QStringLiteral("13"));
    QCOMPARE(env.line(2)->quantityText, QStringLiteral("1"));
    QCOMPARE(env.line(2)->costText, QStringLiteral("12.50"));
    QTRY_COMPARE(env.table()->view()->model()->rowCount(), 4);  // three lines and the add row
    QVERIFY(!env.lines->itemDropdown());
    // Now every row is on the order; the keyboard opens the add row too.
    env.addTrigger()->setFocus();
    QTest::keyClick(env.addTrigger(), Qt::Key_Space);
    dropdown = PoTableEnv::loaded([&env] { return env.lines->addDropdown(); });
    QVERIFY(dropdown);
    QCOMPARE(poTableRows(dropdown), QStringList({"11-", "12-", "13-"}));
  }

  // Without lines: the header and the add row, no empty text.
  void noLinesShowsOnlyTheAddRow() {
    PoTableEnv env(false);
    QCOMPARE(env.table()->view()->model()->rowCount(), 1);
    QVERIFY(env.table()->view()->isVisible());
    QVERIFY(!env.table()->emptyLabel()->isVisible());
    QVERIFY(env.addTrigger() && env.addTrigger()->isVisible());
  }

  // The offered rows' thumbnail and stock column: quantity with unit, availability in its tone.
  void optionRowsShowStockAndAvailability() {
    PoTableEnv env;
    auto* dropdown = env.openAdd();
    QVERIFY(dropdown);
    const QList<QWidget*> rows = dropdown->rowWidgets();
    QCOMPARE(rows.size(), 3);
    const QList<std::pair<QString, QRgb>> tones{{"In stock", ColorsConfig::dynamicTextSecondary().rgba()},
                                                {"Out of stock", 0xFFE95554},
                                                {"Low stock", 0xFFFDA715}};
    for (int i = 0; i < rows.size(); ++i) {
      QVERIFY(rows.at(i)->findChild<ProductThumbnail*>());
      auto* quantity = rows.at(i)->findChild<QLabel*>(QStringLiteral("purchase_order_option_quantity"));
      auto* availability = rows.at(i)->findChild<QLabel*>(QStringLiteral("purchase_order_option_availability"));
      QVERIFY(quantity && availability);
      QCOMPARE(quantity->text(), QStringLiteral("40 pc"));
      QCOMPARE(availability->text(), tones.at(i).first);
      QCOMPARE(availability->palette().color(QPalette::WindowText).rgba(), tones.at(i).second);
    }
    // Neither a known quantity nor an availability: no column.
    PurchaseOrderOption bare;
    QVERIFY(_optionStock(bare).isEmpty());
    QVERIFY(!purchaseOrderOptionStockWidget(bare));
  }

  // The dropdown searches 280 ms after the last keystroke, once for the whole word.
  void searchWaitsItsRealPause() {
    _quick.reset();
    QCOMPARE(timings().editInPlaceSearchDebounce, Milliseconds(280));
    PoTableEnv env;
    auto* dropdown = env.openItem(0);
    QVERIFY(dropdown);
    QCOMPARE(env.searches(), 1);
    QElapsedTimer since;
    since.start();
    QTest::keyClicks(dropdown->searchBox(), QStringLiteral("fish"));
    QTest::qWait(200);
    QCOMPARE(env.searches(), 1);
    QTRY_COMPARE(env.searches(), 2);
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(since.elapsed() >= 266, qPrintable(QString::number(since.elapsed())));
    QCOMPARE(env.server.lastRequest().json().value("keyword", std::string()), std::string("fish"));
    QTest::qWait(400);
    QCOMPARE(env.searches(), 2);
  }

  // The remove mark at the item cell's end and the row's delete action (Delete on the keyboard,
  // where the button under the pointer also goes) remove their lines.
  void removeMarkAndDeleteAction() {
    PoTableEnv env;
    const DraftLinePtr second = env.line(1);
    const QRect cell = env.cellRect(0, PurchaseOrderLinesTable::itemColumn);
    env.clickCell(0, PurchaseOrderLinesTable::itemColumn, QPoint(cell.right() - 16, cell.center().y()));
    QTRY_COMPARE(env.form->lines().size(), 1);
    QCOMPARE(env.line(0), second);
    QVERIFY(!env.lines->itemDropdown());
    QTRY_COMPARE(env.table()->shape().rowCount, 1);
    poTablePressDelete(env, 0);
    QTRY_COMPARE(env.form->lines().size(), 0);
  }

  // Lines made through the table go out as typed; while the request runs nothing in the table
  // acts (cells, item dropdown, remove mark, delete, add row) and an open dropdown closes.
  void inertWhileSavingAndTheBodySent() {
    PoTableEnv env(false);
    env.server.on("POST", kPoTableCreatePath)
        .reply(201, Json{{"data", Json{{"purchase_order", Json{{"id", 9}, {"reference", "PO-9"}, {"status", "Draft"}}}}}})
        .delay(std::chrono::milliseconds(600));
    auto* dropdown = env.openAdd();
    QVERIFY(dropdown);
    dropdown->pick(2);
    QTRY_COMPARE(env.form->lines().size(), 1);
    QTRY_VERIFY(!env.lines->addDropdown()->popover()->isOpen());
    QVERIFY(!env.commitCell(0, PurchaseOrderLinesTable::qtyColumn, QStringLiteral("3")));
    QVERIFY(!env.commitCell(0, PurchaseOrderLinesTable::costColumn, QStringLiteral("4.5")));
    PurchaseOrderOption supplier;
    supplier.id = Id::ofInteger(3);
    supplier.name = QStringLiteral("Acme");
    env.form->setSupplier(supplier);
    QVERIFY(env.openItem(0));

    QSignalSpy saved(env.form.get(), &PurchaseOrderFormController::saved);
    auto run = env.form->submit(env.lines);
    QVERIFY(env.form->isSaving());
    QTRY_VERIFY(!env.lines->itemDropdown());
    settle();
    QVERIFY(!env.table()->shape().editable);
    env.clickCell(0, PurchaseOrderLinesTable::qtyColumn);
    env.clickCell(0, PurchaseOrderLinesTable::itemColumn);
    const QRect cell = env.cellRect(0, PurchaseOrderLinesTable::itemColumn);
    env.clickCell(0, PurchaseOrderLinesTable::itemColumn, QPoint(cell.right() - 16, cell.center().y()));
    QVERIFY(!env.table()->deleteShown(0));
    poTablePressDelete(env, 0);
    QVERIFY(env.addTrigger() && !env.addTrigger()->isEnabled());
    QTest::mouseClick(env.addTrigger(), Qt::LeftButton);
    env.lines->openAddDropdown();
    settle();
    QVERIFY(!env.table()->editor());
    QVERIFY(!env.lines->itemDropdown());
    QVERIFY(!env.lines->addDropdown()->popover()->isOpen());
    QCOMPARE(env.form->lines().size(), 1);

    QTRY_COMPARE(saved.count(), 1);
    QCOMPARE(env.server.hits("POST", kPoTableCreatePath), 1);
    Json sent;
    for (const RecordedRequest& request : env.server.requests())
      if (request.method == "POST" && request.path == kPoTableCreatePath) sent = request.json();
    QCOMPARE(QString::fromStdString(sent["items"].dump()),
             QStringLiteral(R"([{"variant_id":13,"ordered_quantity":3,"cost_price":"4.5"}])"));
    QTRY_VERIFY(env.table()->shape().editable);
    QVERIFY(env.addTrigger() && env.addTrigger()->isEnabled());
  }

 private:
  std::optional<TimingsOverride> _quick;
};

TAVORO_TEST_MAIN(TstPurchaseOrderLinesTable)
#include "tst_purchase_order_lines_table.moc"
