// The items-table pieces the stock operations share: the picker's texts and price-and-stock
// block as tables, the unit cell's opener against the fake server (one load, a menu only with a
// choice, a single option applied at once, a failed load asked again), and the phone rows' tap
// and drag.
#include "screens/admin/inventory/restock/widgets/stock_operation_items.h"
#include "inventory/stock_operations/stock_operations_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"
#include "widgets/desktop/editable_table/editable_table_picker_cell.h"
#include "widgets/shared/forms/search_picker_list.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;


namespace {

// The 12 in this path is the id that itemsVariant() gives its variant. The two must stay equal, or
// the cell's request for the variant's own units misses the answer registered here.
const QByteArray kItemsVariantUnitsPath = "/admin/5/inventory/products/12/units/search";

Json itemsUnitsPage(const Json& rows) { return stockOpPage(rows); }

// Piece (1, the base) and Box (2) as company units; a box holds 12 pieces.
void itemsServeUnits(FakeRestServer& server, bool withBox) {
  server.on("POST", kStockOpUnitsPath)
      .reply(200, itemsUnitsPage(Json::array({Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}},
                                              Json{{"id", 2}, {"name", "Box"}, {"abbreviation", "bx"}}})));
  // An empty list leaves the variant with its base unit alone, which is the single-option case.
  // With the box row the cell has two options, Piece and Box, and opens its menu.
  Json units = Json::array();
  if (withBox) {
    units.push_back(Json{{"id", 31},
                         {"unit_conversion_id", 5},
                         {"unit_conversion", Json{{"id", 5},
                                                  {"unit_id", 2},
                                                  {"conversion_unit_id", 1},
                                                  {"conversion_quantity", 12},
                                                  {"unit", Json{{"id", 2}, {"name", "Box"}}},
                                                  {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}}}}}});
  }
  server.on("POST", kItemsVariantUnitsPath).reply(200, itemsUnitsPage(units));
}

// Base unit 1 is the same id as the Piece row in itemsServeUnits(), so a line whose unit is Id 1
// already holds the base unit.
Variant itemsVariant() {
  return Variant::fromJson(stockOpVariantJson(12, "Oil", Json{{"base_unit_id", 1}, {"base_unit", Json{{"id", 1}, {"name", "Piece"}}}}));
}

// Hosts one unit cell in a test window and records what it applies. Tests create their StockOpEnv
// first, so the fake server is there before the cell can load and outlives it. The cell is a raw
// pointer because its Qt parent, the window, owns it.
struct ItemsUnitCellRun {
  OverlayTestWindow window;
  std::shared_ptr<StockOperationUnitOptionsCache> cache = std::make_shared<StockOperationUnitOptionsCache>();
  QList<StockUnitRef> applied;
  StockOperationUnitCell* cell = nullptr;

  explicit ItemsUnitCellRun(Id unitId = Id(), bool readOnly = false) {
    StockOperationUnitCellParams params;
    params.lineKey = QStringLiteral("12");
    params.variant = itemsVariant();
    params.unitId = std::move(unitId);
    // With neither unit name given, the label falls back to the variant's base unit.
    params.shownLabel = stockOperationUnitLabelOf(std::nullopt, std::nullopt, params.variant);
    params.menuTitle = QStringLiteral("Receive In");
    params.objectName = QStringLiteral("unit_cell");
    params.readOnly = readOnly;
    // Shared with the cell, so a test can look up the key "12" to see whether a load was kept.
    params.cache = cache;
    params.loadContext = window.window.get();
    // Only records the option. The cell's own unit id is not changed by a choice.
    params.onApply = [this](const StockUnitRef& option, const StockUnitOptions&) { applied << option; };
    cell = new StockOperationUnitCell(params, window.window.get());
    window.window->layout()->addWidget(cell);
    cell->show();
  }
  // The cast is unchecked, and a read-only cell has no menu field, so use this only on an editable
  // cell.
  DesktopEditInPlaceDropdownField<StockUnitRef>* menu() const {
    return static_cast<DesktopEditInPlaceDropdownField<StockUnitRef>*>(cell->menuField());
  }
  // The press goes to the picker's content inside the cell. A failed QVERIFY here returns from
  // this helper only; the calling test runs on, though it is marked as failed.
  void click() {
    auto* picker = cell->findChild<EditableTablePickerCell*>();
    QVERIFY(picker);
    QTest::mouseClick(picker->content(), Qt::LeftButton);
  }
};

}  // namespace

class TstStockOperationItems : public QObject {
  Q_OBJECT

 private slots:
  void pickerMoney() {
    QCOMPARE(stockOperationPickerMoney(120), QStringLiteral("120"));
    QCOMPARE(stockOperationPickerMoney(99.5), QStringLiteral("99.50"));
    // 0.125 is exact in binary, so this is a true tie and pins rounding up at the half.
    QCOMPARE(stockOperationPickerMoney(0.125), QStringLiteral("0.13"));
    QCOMPARE(stockOperationPeso(8.333), QStringLiteral("₱ 8.33"));
  }

  // Rows for priceAndStock(). A dash in the price column is a marker, not an expected text: it
  // means that no block is returned at all.
  void priceAndStock_data() {
    QTest::addColumn<Json>("variant");
    QTest::addColumn<bool>("wholesale");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("stock");
    QTest::newRow("retail only") << Json{{"price", 120}} << false << "₱ 120" << "";
    QTest::newRow("wholesale shown") << Json{{"price", 120}, {"wholesale_price", 100}} << true << "₱ 100/120" << "";
    QTest::newRow("wholesale hidden") << Json{{"price", 120}, {"wholesale_price", 100}} << false << "₱ 120" << "";
    QTest::newRow("fraction") << Json{{"price", 99.5}} << false << "₱ 99.50" << "";
    QTest::newRow("stock in pieces") << Json{{"total_quantity", 12}, {"base_unit", Json{{"id", 1}, {"name", "pieces"}}}}
                                     << false << "" << "12 pcs";
    // The abbreviation wins over the unit's name and is trimmed, and a fractional quantity gets
    // two decimals: 2.5 with " kg " reads "2.50 kg".
    QTest::newRow("stock by abbreviation")
        << Json{{"price", 5}, {"total_quantity", 2.5}, {"base_unit", Json{{"id", 1}, {"name", "Kilogram"}, {"abbreviation", " kg "}}}}
        << false << "₱ 5" << "2.50 kg";
    QTest::newRow("nothing") << Json::object() << true << "-" << "-";
  }
  void priceAndStock() {
    QFETCH(Json, variant);
    QFETCH(bool, wholesale);
    QFETCH(QString, price);
    QFETCH(QString, stock);
    // QFETCH made a local copy, so adding the id here leaves the table row as it was.
    variant["id"] = 1;
    const auto block = stockOperationPriceAndStock(Variant::fromJson(variant), wholesale);
    if (price == QLatin1String("-")) {
      QVERIFY(!block);
      QVERIFY(!stockOperationPickerTrailing(Variant::fromJson(variant), wholesale));
      return;
    }
    QVERIFY(block);
    QCOMPARE(block->price, price);
    QCOMPARE(block->stock, stock);
  }

  void labels() {
    Variant variant = Variant::fromJson(Json{{"id", 3}, {"name", "Red"}, {"product", Json{{"name", "Tee"}}}});
    QCOMPARE(stockOperationVariantLabel(variant), QStringLiteral("Tee (Red)"));
    QCOMPARE(stockOperationVariantLabel(Variant::fromJson(Json{{"id", 3}})), QStringLiteral("Item"));
    variant.baseUnit = Unit::fromJson(Json{{"id", 1}, {"name", "bottles"}});
    QCOMPARE(stockOperationUnitLabelOf(QStringLiteral(" Box "), QStringLiteral("Piece"), variant), QStringLiteral("Box"));
    QCOMPARE(stockOperationUnitLabelOf(std::nullopt, QStringLiteral(" Piece "), variant), QStringLiteral("Piece"));
    // A blank name counts as missing, so the label comes from the base unit, with "bottles"
    // shortened to "btl".
    QCOMPARE(stockOperationUnitLabelOf(QStringLiteral(" "), std::nullopt, variant), QStringLiteral("btl"));
  }

  // With a choice: one load (a second click while it runs is ignored), then the menu titled
  // "Receive In" without a search box; a chosen unit goes to the caller.
  void unitCellOpensTheMenuWithAChoice() {
    StockOpEnv env;
    itemsServeUnits(env.server, true);
    // Holds the second answer back long enough for the loading state to be seen and for the second
    // click to land while the load still runs.
    env.server.on("POST", kItemsVariantUnitsPath).delay(std::chrono::milliseconds(150));
    ItemsUnitCellRun run;
    run.click();
    QTRY_VERIFY(run.cell->isLoading());
    run.click();
    QTRY_VERIFY(run.menu()->popover()->isOpen());
    QCOMPARE(env.requestsTo(kStockOpUnitsPath).size(), 1);
    QCOMPARE(env.requestsTo(kItemsVariantUnitsPath).size(), 1);
    auto* dropdown = run.menu()->dropdown();
    QVERIFY(dropdown);
    QCOMPARE(dropdown->items().size(), 2);
    QVERIFY(!dropdown->searchBox() || !dropdown->searchBox()->isVisible());
    // The base unit is listed first, so index 1 is Box.
    dropdown->pick(1);
    QTRY_COMPARE(run.applied.size(), 1);
    QCOMPARE(run.applied.first().displayLabel(), QStringLiteral("Box"));
  }

  // One option: applied at once when the line has no unit, nothing when it has one; a failed
  // load is asked again by the next click.
  void unitCellWithOneOptionOrNone() {
    {
      StockOpEnv env;
      itemsServeUnits(env.server, false);
      ItemsUnitCellRun run;
      run.click();
      QTRY_COMPARE(run.applied.size(), 1);
      QCOMPARE(run.applied.first().displayLabel(), QStringLiteral("Piece"));
      QVERIFY(!run.menu()->popover()->isOpen());
    }
    {
      StockOpEnv env;
      itemsServeUnits(env.server, false);
      ItemsUnitCellRun run(Id::ofInteger(1));
      run.click();
      // The cache entry shows that the load has ended. Without this wait the checks below would
      // pass before the cell had anything to apply; the short pause after it gives an unwanted
      // apply or menu time to appear.
      QTRY_VERIFY(run.cache->find(QStringLiteral("12")));
      QTest::qWait(50);
      QVERIFY(run.applied.isEmpty());
      QVERIFY(!run.menu()->popover()->isOpen());
    }
    {
      // A failed load is toasted and not kept: the next click asks again and, answered, applies.
      StockOpEnv env;
      env.server.on("POST", kStockOpUnitsPath).reply(500, Json{{"message", "Units down"}});
      ItemsUnitCellRun run;
      run.click();
      QTRY_COMPARE(env.requestsTo(kStockOpUnitsPath).size(), 1);
      // The request is awaited first because a cell that has not begun loading also reports false
      // here.
      QTRY_VERIFY(!run.cell->isLoading());
      QVERIFY(!run.cache->find(QStringLiteral("12")));
      QVERIFY(run.applied.isEmpty());
      QVERIFY(env.toasts.contains(QStringLiteral("Units down")));
      itemsServeUnits(env.server, false);
      run.click();
      QTRY_COMPARE(run.applied.size(), 1);
      // The server's log still holds the failed request, so two means exactly one new one.
      QCOMPARE(env.requestsTo(kStockOpUnitsPath).size(), 2);
      QVERIFY(run.cache->find(QStringLiteral("12")));
    }
  }

  // A read-only cell is plain text ("—" when empty) and never loads.
  void readOnlyUnitCell() {
    StockOpEnv env;
    ItemsUnitCellRun run(Id(), true);
    QVERIFY(!run.cell->menuField());
    QTest::mouseClick(run.cell, Qt::LeftButton);
    // Gives a load, had one started, time to reach the server before the log is checked.
    QTest::qWait(30);
    QVERIFY(env.server.requests().isEmpty());
  }

  // The phone rows: keyed by prefix + key; a tap reports the row, a long drag towards the start
  // removes it, a short one springs back.
  void phoneRowsTapAndDrag() {
    OverlayTestWindow window({390, 844});
    auto* list = new StockOperationRowList(QStringLiteral("restock_line_"), window.window.get());
    window.window->layout()->addWidget(list);
    list->rowModel()->setRows({{"7", {}, "Motor Oil 1L", "OIL-1", "2 pcs × ₱ 10.00", "", "₱ 20.00"},
                               {"8", {}, "Brake Fluid", "BF-2", "1 × ₱ 5.00", "1 of 3 serials", "₱ 5.00"}});
    list->fitRows();
    list->show();
    QCoreApplication::processEvents();
    const QModelIndex first = list->model()->index(0, 0);
    QCOMPARE(first.data(ListRoles::automationId).toString(), QStringLiteral("restock_line_7"));
    // The second row carries a serials line, so it must be taller than the first.
    QVERIFY(list->rowHeight(list->rowModel()->rows().at(1)) > list->rowHeight(list->rowModel()->rows().at(0)));
    QStringList taps;
    QStringList removed;
    connect(list, &StockOperationRowList::tapped, list, [&taps](const QString& key) { taps << key; });
    connect(list, &StockOperationRowList::removeRequested, list, [&removed](const QString& key) { removed << key; });
    const QRect rect = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(taps, QStringList{"8"});
    // Starts near the right edge to leave room for a drag to the left across half the row.
    const QPoint from(rect.right() - 10, rect.center().y());
    // Sends the drag in five equal steps, so -40 passes through -8, -16, -24 and -32. As in a real
    // drag, each move names no changed button but reports the left one as held.
    auto drag = [&](int dx) {
      QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
      for (int step = 1; step <= 5; ++step) {
        QMouseEvent move(QEvent::MouseMove, QPointF(from.x() + dx * step / 5, from.y()), list->viewport()->mapToGlobal(QPointF(from)),
                         Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list->viewport(), &move);
      }
      QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(from.x() + dx, from.y()));
    };
    drag(-40);
    QVERIFY(removed.isEmpty());
    drag(-rect.width() / 2);
    QCOMPARE(removed, QStringList{"8"});
    // Still just the earlier click: neither drag was also taken as a tap.
    QCOMPARE(taps, QStringList{"8"});
  }
};

TAVORO_TEST_MAIN(TstStockOperationItems)
#include "tst_stock_operation_items.moc"
