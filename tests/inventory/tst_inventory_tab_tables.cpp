// The five inventory tab tables and the two "All Items" cells, built into a real `AppDataTable`
// over an inventory screen against the fake server: the column sets, the cells' texts, the
// performer options in the filter fields, a filter change reaching the request, the movements date
// chip and its removal, the bar-code cell editing without opening the row, the fast-moving quick
// view with and without a product id, a variance resolved or dismissed, and the serial-numbers
// action by counter setting.
#include "screens/admin/inventory/inventory_controller.h"
#include "screens/admin/inventory/inventory_screen.h"
#include "screens/admin/inventory/records/movement_details.h"
#include "screens/admin/inventory/records/stock_count_details.h"
#include "screens/admin/inventory/records/transfer_record_details.h"
#include "screens/admin/inventory/widgets/inventory_tab_tables.h"
#include "screens/admin/inventory/widgets/inventory_variant_details_sidebar.h"
#include "screens/admin/inventory/widgets/variance_resolve_form.h"
#include "screens/admin/inventory/widgets/variant_serial_numbers_sidebar.h"

#include "inventory_record_test_env.h"
#include "inventory_test_json.h"
#include "locator.h"
#include "app/helpers/detached_task.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dialog_field.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// It ends in a slash, so the tails appended to it, such as "movements/search", are written without
// one.
const QByteArray kTabTablesPrefix = "/admin/5/inventory/";

// Answers in the two nested "data" levels used for every list in these tests, and describes a
// single, last page, so the reply never announces a second one. `rows` must be a JSON array: on an
// object, size() would count its keys and "total" would be wrong.
Json tabTablesPage(const Json& rows) {
  return Json{{"data", Json{{"data", rows},
                            {"total", int(rows.size())},
                            {"page", 1},
                            {"last_page", 1},
                            {"limit", 20},
                            {"has_next_page", false},
                            {"has_previous_page", false}}}};
}

// The expected texts "Shirt (Red)" and "SH-RED" come from these values, so a change here has to be
// repeated in the rows of cellTexts_data().
const Json kTabTablesVariantRef{{"id", 41}, {"name", "Red"}, {"sku", "SH-RED"}, {"product", Json{{"id", 3}, {"name", "Shirt"}}}};

// "label:width:numeric:sort key" of each column, and the search hint.
template <class T>
QStringList tabTablesColumnSummary(const AppDataTableProps<T>& props) {
  // The hint goes first in the list, so one comparison covers both the hint and the columns in
  // their order.
  QStringList out{props.searchHint};
  // A column without a width reads "flex", and `numeric` wins over `alignRight`. The nameless last
  // column of each tab, 56 wide, right-aligned and without a sort key, comes out as ":56:R:".
  for (const auto& c : props.columns)
    out << QStringLiteral("%1:%2:%3:%4")
               .arg(c.label)
               .arg(c.width ? QString::number(*c.width) : QStringLiteral("flex"))
               .arg(c.numeric ? QStringLiteral("N") : c.alignRight ? QStringLiteral("R") : QStringLiteral("-"))
               .arg(c.sortKey.value_or(QString()));
  return out;
}

// Reads the cell back through the model's role instead of calling a cell builder, so the tests see
// what the table really built. QVariant::value() gives a default-constructed cell when the role
// holds no cell.
DatatableCell tabTablesCell(AppDataTable* table, int row, int column) {
  return table->body()->tableModel()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}

// Gives one text per column, and the action column counts too: it has no plain text, which is why
// each expected row ends in an empty string.
QStringList tabTablesRowTexts(AppDataTable* table, int row) {
  QStringList texts;
  for (int c = 0; c < table->body()->tableModel()->columnCount(); ++c)
    texts << datatableCellPlainText(tabTablesCell(table, row, c));
  return texts;
}

// `props` is taken by value, so the caller's copy keeps its own rows and callbacks and can be used
// after the build. T is deduced from `props` alone, because a braced list takes no part in
// deduction; that is what lets callers pass `{}` or `{item}` as the rows.
template <class T>
void tabTablesBuild(AppDataTable* table, AppDataTableProps<T> props, QList<T> rows) {
  props.rows = std::move(rows);
  table->build(props);
}

// Keeps the order of the actions, so comparing the labels also checks which action comes first and
// which last.
QStringList tabTablesActionLabels(const QList<DatatableRowAction>& actions) {
  QStringList labels;
  for (const auto& a : actions) labels << a.label;
  return labels;
}

// The centre of a cell of the table's body, in viewport coordinates.
QPoint tabTablesCellCentre(AppDataTable* table, int row, int column) {
  // Clicks at this point have to be sent to the body's viewport(), since the same numbers mean
  // another spot in the table widget itself.
  return table->body()->visualRect(table->body()->tableModel()->index(row, column)).center();
}

}  // namespace

// Each test follows the same path: init() registers default replies, the test may replace some of
// them, openScreen() creates the window, screen and table, and one of the ...Props() helpers fills
// table properties from the screen. The test then reads those properties or builds them into
// `_table` and clicks. Replies that matter while the screen starts must be registered before
// openScreen().
class TstInventoryTabTables : public InventoryRecordTest {
  Q_OBJECT

 private slots:
  // Registers a reply for the requests the tabs make before any screen exists. A test that needs
  // another answer registers the same path again, and the later reply is the one served.
  void init() {
    // When this fails, init() returns at once and QTest skips the test function instead of running
    // it without a server.
    QVERIFY(startInventoryEnv());
    _server->on("GET", "/admin/5/counter/settings")
        .reply(200, Json{{"data", Json{{"counter_setting", Json{{"serialized_inventory", true}}}}}});
    // Bob stands before Ann on purpose for the tests: the options are expected as "Ann Lee", "Bob
    // Ray", which proves the sorting and not just the order of the reply.
    _server->on("POST", kTabTablesPrefix + "users/search")
        .reply(200, Json{{"data", Json{{"data", Json::array({Json{{"id", 2}, {"first_name", "Bob"}, {"last_name", "Ray"}},
                                                             Json{{"id", 1}, {"first_name", "Ann"}, {"last_name", "Lee"}}})}}}});
    // These lists start out empty, so a test sees only the rows it registers or builds itself.
    for (const char* tail : {"products/search", "movements/search", "stock-count/search", "stock-count/variance/search",
                             "fast-moving/search", "transfers/search", "categories/search", "brands/search"})
      _server->on("POST", kTabTablesPrefix + tail).reply(200, tabTablesPage(Json::array()));
  }
  // QTest runs this after a failed test as well, so nothing here may rely on openScreen() having
  // been called; allItemsCells(), for one, never calls it.
  void cleanup() {
    _table = nullptr;
    _screen = nullptr;
    stopInventoryEnv();
    // The locator is one instance for the whole process. Without this removal, a controller
    // registered under this type could carry its filters and selected tab into the next test.
    Locator::instance().remove(typeid(InventoryController));
  }

  // The first string of each row is a key for summaryOf(). "Items" is numeric for stock counts but
  // not for transfers, so the two tabs differ in that letter as well as in their widths.
  void columnSets_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("summary");
    QTest::newRow("stock count") << "stockCounts"
                                 << QStringList{"Search stock counts...", "Code:180:-:reference", "Created By:180:-:",
                                                "Started:170:-:", "Items:100:N:", "Variance:110:N:",
                                                "Status:140:-:status", ":56:R:"};
    QTest::newRow("transfers") << "transfers"
                               << QStringList{"Search transfers...", "Reference:160:-:reference", "Route:260:-:",
                                              "Items:100:-:", "Qty:100:-:", "Requested By:160:-:",
                                              "Status:130:-:status", ":56:R:"};
    QTest::newRow("movements") << "movements"
                               << QStringList{"Search movements...", "Product:320:-:", "Type:140:-:movement_type",
                                              "Qty:100:N:quantity", "Date:170:-:", ":56:R:"};
    QTest::newRow("variance") << "variance"
                              << QStringList{"Search inventory...", "Product:320:-:", "System:110:N:",
                                             "Physical:110:N:", "Difference:120:N:", ":56:R:"};
    QTest::newRow("fast moving") << "fastMoving"
                                 << QStringList{"Search inventory...", "Rank:72:-:", "Product:260:-:product_name",
                                                "Brand:140:-:", "Category:150:-:", "Total Out:120:N:total_out",
                                                ":56:R:"};
  }
  void columnSets() {
    QFETCH(QString, tab);
    QFETCH(QStringList, summary);
    // The functions that fill the columns take the screen as an argument, so it has to exist even
    // though only labels and widths are compared.
    openScreen();
    QCOMPARE(summaryOf(tab), summary);
  }

  // The rows are kept as JSON text because each tab has its own item type; cellTexts() parses the
  // text and hands it to the matching fromJson(), so the reading of the fields is tested together
  // with the formatting.
  void cellTexts_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QStringList>("texts");
    const std::string ref = kTabTablesVariantRef.dump();
    // `user` is pasted in as raw JSON and not as a name, so it must be a complete object such as
    // {"id":2}.
    auto movement = [&](int qty, const char* user) {
      return QByteArray::fromStdString(R"({"id":1,"movement_type":"stock_in","quantity":)" + std::to_string(qty) +
                                       R"(,"variant":)" + ref + R"(,"created_by":)" + user + "}");
    };
    // Zero gets a plus sign, and a performer with an id but no name is shown as a dash.
    QTest::newRow("movement 0") << "movements" << movement(0, R"({"id":2})")
                                << QStringList{"Shirt (Red) SH-RED", "Stock In —", "+0", "—", ""};
    // A negative quantity keeps its own sign with no plus added, and the padded last name " Lee "
    // is trimmed, giving "Ann Lee".
    QTest::newRow("movement -3") << "movements" << movement(-3, R"({"id":2,"first_name":"Ann","last_name":" Lee "})")
                                 << QStringList{"Shirt (Red) SH-RED", "Stock In Ann Lee", "-3", "—", ""};
    QTest::newRow("movement 5") << "movements" << movement(5, R"({"id":2})")
                                << QStringList{"Shirt (Red) SH-RED", "Stock In —", "+5", "—", ""};
    // A whole quantity is shown without decimals, 12 as "12", while the 2.5 of the next row
    // becomes "2.50".
    QTest::newRow("transfer 12") << "transfers"
                                 << QByteArray(R"({"id":4,"reference":"TR-1","total_items":3,"total_quantity":12,)"
                                               R"("from_storage":{"name":"Main"},"to_storage":{"name":"Annex"},)"
                                               R"("status":"pending"})")
                                 << QStringList{"TR-1 —", "Main → Annex", "3", "12", "—", "Pending", ""};
    // Shows the fallbacks for absent fields: a dash for each of the two texts in the first cell,
    // "Transfer" when neither storage is given, "0" items and the status "Unknown". A first name
    // alone is enough for the performer.
    QTest::newRow("transfer 2.5") << "transfers"
                                  << QByteArray(R"({"id":4,"total_quantity":2.5,"requested_by":{"id":1,"first_name":"Ann"}})")
                                  << QStringList{"— —", "Transfer", "0", "2.50", "Ann", "Unknown", ""};
    // With nothing but an id, the code falls back to "Stock count", the two totals to 0 and the
    // status to "Unknown".
    QTest::newRow("stock count blank") << "stockCounts" << QByteArray(R"({"id":6})")
                                       << QStringList{"Stock count", "—", "—", "0", "0", "Unknown", ""};
    // The status is turned from "in_progress" into "In Progress". The start time is absent, so its
    // cell stays a dash even when the other fields are filled.
    QTest::newRow("stock count") << "stockCounts"
                                 << QByteArray(R"({"id":6,"reference":"SC-9","total_items":4,"total_variance":-2,)"
                                               R"("status":"in_progress","created_by":{"id":1,"first_name":"Ann","last_name":"Lee"}})")
                                 << QStringList{"SC-9", "Ann Lee", "—", "4", "-2", "In Progress", ""};
    // Expected stays 10 and counted stays 8 while the difference varies, so the last number must
    // come from the "difference" field: with 4 the cell reads "+4", although 8 - 10 would give -2.
    auto variance = [&](int difference) {
      return QByteArray::fromStdString(R"({"id":8,"expected_quantity":10,"counted_quantity":8,"difference":)" +
                                       std::to_string(difference) + R"(,"variant":)" + ref + "}");
    };
    QTest::newRow("variance 0") << "variance" << variance(0) << QStringList{"Shirt (Red) SH-RED", "10", "8", "+0", ""};
    QTest::newRow("variance -2") << "variance" << variance(-2) << QStringList{"Shirt (Red) SH-RED", "10", "8", "-2", ""};
    QTest::newRow("variance 4") << "variance" << variance(4) << QStringList{"Shirt (Red) SH-RED", "10", "8", "+4", ""};
    // Total Out has one decimal even for a whole number, 12 as "12.0", unlike the quantity of a
    // transfer. Brand and category are absent and become dashes.
    QTest::newRow("fast moving 12") << "fastMoving"
                                    << QByteArray(R"({"variant_id":41,"rank":3,"product_name":"Shirt","variant_name":"Red",)"
                                                  R"("total_out":12})")
                                    << QStringList{"#3", "Shirt (Red)", "—", "—", "12.0", ""};
    // Without a product name and a variant name the title falls back to "Product"; the category "
    // Tops " is trimmed.
    QTest::newRow("fast moving 2.5") << "fastMoving"
                                     << QByteArray(R"({"variant_id":41,"rank":12,"brand_name":"Acme","category":" Tops ",)"
                                                   R"("total_out":2.5})")
                                     << QStringList{"#12", "Product", "Acme", "Tops", "2.5", ""};
  }
  void cellTexts() {
    QFETCH(QString, tab);
    QFETCH(QByteArray, row);
    QFETCH(QStringList, texts);
    openScreen();
    const Json json = Json::parse(row.toStdString());
    // Each branch names its own row type, because the properties and the rows must share the same
    // T. The strings have to match the "tab" column exactly, or no table is built for the row.
    if (tab == "movements") tabTablesBuild(_table, movementsProps(), {InventoryMovementListItem::fromJson(json)});
    if (tab == "transfers") tabTablesBuild(_table, transfersProps(), {TransferListItem::fromJson(json)});
    if (tab == "stockCounts") tabTablesBuild(_table, stockCountsProps(), {StockCountListItem::fromJson(json)});
    if (tab == "variance") tabTablesBuild(_table, varianceProps(), {VarianceItem::fromJson(json)});
    if (tab == "fastMoving") tabTablesBuild(_table, fastMovingProps(), {FastMovingItem::fromJson(json)});
    QCOMPARE(tabTablesRowTexts(_table, 0), texts);
  }

  // The two "All Items" cells: thumbnail and label with the SKU under it when not blank; the bar
  // code as an edit link or as text.
  void allItemsCells() {
    // The SKU and the bar code are padded with spaces here, and the checks below expect them
    // trimmed.
    const Variant full = Variant::fromJson(
        Json{{"id", 41}, {"name", "Red"}, {"sku", " SH-RED "}, {"bar_code", " 480 "},
             {"thumbnail_url", "http://127.0.0.1:1/red.png"}, {"product", Json{{"id", 3}, {"name", "Shirt"}}}});
    // Has neither a name nor a product, and its SKU holds only spaces, so it takes the fallback of
    // every field checked below.
    const Variant bare = Variant::fromJson(Json{{"id", 42}, {"sku", "  "}});
    const DatatableCell product = inventory_tables::productCell(full);
    QCOMPARE(product.kind, DatatableCellKind::thumbnail);
    QCOMPARE(product.title, QStringLiteral("Shirt (Red)"));
    QCOMPARE(product.subtitle, std::optional<QString>(QStringLiteral("SH-RED")));
    // Compared with completeThumbnailUrl() and not with the literal above, so the test holds
    // however the variant completes its URL.
    QCOMPARE(product.imageUrl, std::optional<QString>(full.completeThumbnailUrl()));
    // The seed is the id of the product, 3, when there is one; the bare variant further down falls
    // back to its own id, 42.
    QCOMPARE(product.thumbnailSeed.toString(), QStringLiteral("3"));
    const DatatableCell unnamed = inventory_tables::productCell(bare);
    QCOMPARE(unnamed.title, QStringLiteral("Unnamed product"));
    // A SKU of spaces leaves the subtitle unset, which is different from setting it to an empty
    // text.
    QVERIFY(!unnamed.subtitle);
    QCOMPARE(unnamed.thumbnailSeed.toString(), QStringLiteral("42"));

    // Only fills the parameter: nothing here taps a cell, so this task is never started.
    auto save = [](QString) -> QCoro::Task<bool> { co_return true; };
    const DatatableCell editable = inventory_tables::barCodeCell(full, true, save);
    QCOMPARE(editable.kind, DatatableCellKind::link);
    QCOMPARE(editable.title, QStringLiteral("480"));
    // Both parts are needed: `onTapAt` opens the editor, and absorbing the tap keeps the same
    // click from opening the row.
    QVERIFY(editable.absorbsRowTap() && editable.onTapAt);
    // A missing bar code reads as an invitation when it can be edited, and as a dash in the
    // read-only cell checked last.
    QCOMPARE(inventory_tables::barCodeCell(bare, true, save).title, QStringLiteral("Add bar code"));
    const DatatableCell plain = inventory_tables::barCodeCell(full, false, save);
    QCOMPARE(plain.kind, DatatableCellKind::text);
    QCOMPARE(plain.title, QStringLiteral("480"));
    QVERIFY(!plain.absorbsRowTap());
    QCOMPARE(inventory_tables::barCodeCell(bare, false, save).title, QStringLiteral("—"));
  }

  // The performer names (sorted) reach both "by" fields; the other fields keep their fixed lists.
  void performerOptionsReachTheFields() {
    openScreen();
    _screen->controller()->selectTab(InventoryController::movementsTab);
    // The names arrive from the server after the tab is selected, and the properties are filled
    // from the state at the moment of the call, so reading them before this wait could give a list
    // without the names.
    QTRY_COMPARE(_screen->controller()->performers().size(), 2);
    const auto movements = movementsProps();
    QCOMPARE(movements.filterFields.size(), 2);
    QCOMPARE(movements.filterFields[0].options,
             (QStringList{"Stock In", "Stock Out", "Transfer In", "Transfer Out", "Adjustment", "Sale"}));
    // `showSearch` is an optional: the type field sets it to false, while the performer field
    // leaves it unset, which is what the `!` on it tests further down. Unset and false are not the
    // same here.
    QCOMPARE(movements.filterFields[0].showSearch, std::optional<bool>(false));
    QCOMPARE(movements.filterFields[1].key, QStringLiteral("performed_by"));
    QCOMPARE(movements.filterFields[1].options, (QStringList{"Ann Lee", "Bob Ray"}));
    QVERIFY(!movements.filterFields[1].showSearch);
    const auto counts = stockCountsProps();
    QCOMPARE(counts.filterFields[0].options, (QStringList{"Pending", "In Progress", "Completed", "Cancelled"}));
    QCOMPARE(counts.filterFields[1].key, QStringLiteral("created_by"));
    QCOMPARE(counts.filterFields[1].options, (QStringList{"Ann Lee", "Bob Ray"}));
    // Joins the fields of both tabs, so the shared labels are checked on the fixed lists and on
    // the performer lists alike.
    for (const auto& field : movements.filterFields + counts.filterFields) {
      QCOMPARE(field.allLabel, QStringLiteral("All"));
      QCOMPARE(field.anyDateLabel, QStringLiteral("Any date"));
    }
  }

  // What the popover applies goes to the screen's values and into the next request's "filters";
  // "Clear" takes them out again.
  void filterChangesReachTheRequest() {
    openScreen();
    InventoryController* ctrl = _screen->controller();
    ctrl->selectTab(InventoryController::movementsTab);
    // The names must be there before a filter is applied, because "Ann Lee" is turned into her id
    // for the request. Waiting for the load to end as well keeps the first request of the tab
    // apart from the one the filter causes.
    QTRY_COMPARE(ctrl->performers().size(), 2);
    QTRY_VERIFY(!ctrl->isLoading());

    movementsProps().onFilterValuesChanged({{"type", "Stock Out"}, {"performed_by", "Ann Lee"}});
    QTRY_VERIFY(lastBodyOf("movements/search").contains("filters"));
    // The keys of the popover differ from those of the request: "type" is sent as "movement_type",
    // and "performed_by" as "created_by_id". The type goes out as its label, the performer as the
    // id in text form, so "Ann Lee" becomes "1".
    INVENTORY_COMPARE_JSON(lastBodyOf("movements/search")["filters"],
                           (Json{{"movement_type", "Stock Out"}, {"created_by_id", "1"}}));
    QCOMPARE(movementsProps().filterValues, (AppFilterValues{{"type", "Stock Out"}, {"performed_by", "Ann Lee"}}));
    // Clearing keeps both keys in the values and sets them to no value, as the comparison below
    // shows, while the request drops "filters" altogether.
    movementsProps().onClearFilters();
    QTRY_VERIFY(!lastBodyOf("movements/search").contains("filters"));
    QCOMPARE(movementsProps().filterValues, (AppFilterValues{{"type", std::nullopt}, {"performed_by", std::nullopt}}));

    // The performers loaded for the movements tab serve this tab too, so "Bob Ray" is turned into
    // "2" without another wait for the names.
    ctrl->selectTab(InventoryController::stockCountTab);
    QTRY_VERIFY(!ctrl->isLoading());
    stockCountsProps().onFilterValuesChanged({{"status", "Completed"}, {"created_by", "Bob Ray"}});
    QTRY_VERIFY(lastBodyOf("stock-count/search").contains("filters"));
    INVENTORY_COMPARE_JSON(lastBodyOf("stock-count/search")["filters"],
                           (Json{{"status", "Completed"}, {"created_by_id", "2"}}));
    QCOMPARE(stockCountsProps().filterValues, (AppFilterValues{{"status", "Completed"}, {"created_by", "Bob Ray"}}));
  }

  // A complete range shows one "Date: " chip; removing it clears the range and the chip. The
  // picker is one widget from build to build and carries the controller's range.
  void movementDateChip() {
    openScreen();
    InventoryController* ctrl = _screen->controller();
    QVERIFY(movementsProps().extraActiveFilters.isEmpty());
    // Both ends are set, which makes the range complete and so brings up the chip.
    const AppDateRange march(QDate(2026, 3, 1), QDate(2026, 3, 31));
    ctrl->applyMovementsDateRange(march);
    const auto props = movementsProps();
    QCOMPARE(props.extraActiveFilters.size(), 1);
    QCOMPARE(props.extraActiveFilters[0].label, QStringLiteral("Date: ") + formatAppDateRangeLabel(march));
    // qobject_cast gives null for a widget of another type, so the check that follows covers the
    // type as well as the presence.
    auto* picker = qobject_cast<AppDateRangePicker*>(props.dateRangePicker.data());
    QVERIFY(picker);
    QCOMPARE(picker->value(), march);
    // A second fill must return the same widget; a new picker on each build would leave the
    // earlier one behind in the toolbar.
    QCOMPARE(movementsProps().dateRangePicker.data(), picker);

    tabTablesBuild(_table, props, {});
    // Building the table moves the picker into its toolbar, so from then on the toolbar is its
    // parent.
    QCOMPARE(picker->parentWidget(), static_cast<QWidget*>(_table->toolbar()));
    // `props` still holds the chip as it was when filled, so the result is checked on the
    // controller and on freshly filled properties, not on this copy.
    props.extraActiveFilters[0].onRemove();
    QVERIFY(!ctrl->movementDateRange.isComplete());
    QVERIFY(movementsProps().extraActiveFilters.isEmpty());
  }

  // A click on the bar code opens its editor and not the row; Save sends the trimmed text through
  // the controller and the editor closes.
  void barCodeEditsWithoutOpeningTheRow() {
    openScreen();
    // The first save is refused, so that the editor's behaviour after a failure is seen before the
    // one that succeeds.
    _server->on("PATCH", kTabTablesPrefix + "products/41").reply(422, Json{{"message", "Bar code already used"}});
    InventoryController* ctrl = _screen->controller();
    const Variant variant = Variant::fromJson(Json{{"id", 41}, {"name", "Red"}});
    AppDataTableProps<Variant> props;
    AppDataTableColumn<Variant> product;
    product.label = QStringLiteral("Product");
    product.cellBuilder = &inventory_tables::productCell;
    AppDataTableColumn<Variant> barCode;
    barCode.label = QStringLiteral("Bar Code");
    barCode.width = 180;
    // The saving callback keeps its own copy of the variant, because it runs long after the
    // reference passed to the builder has ended.
    barCode.cellBuilder = [ctrl = QPointer<InventoryController>(ctrl)](const Variant& v) {
      return inventory_tables::barCodeCell(v, true, [ctrl, v](QString text) -> QCoro::Task<bool> {
        return ctrl->updateVariantBarCode(v, std::move(text));
      });
    };
    props.columns = {product, barCode};
    int rowTaps = 0;
    props.onRowTap = [&rowTaps](const Variant&) { ++rowTaps; };
    tabTablesBuild(_table, props, {variant});
    // The click below depends on the position of the cell, so the table is given time for its
    // layout first.
    settle();

    const DatatableCell cell = tabTablesCell(_table, 0, 1);
    QCOMPARE(cell.title, QStringLiteral("Add bar code"));
    // Aims at the text as the delegate places it and not at the centre of the cell, which a short
    // text at one side need not reach.
    const QRect link = DatatableCellDelegate::linkTextRect(
        cell, _table->body()->visualRect(_table->body()->tableModel()->index(0, 1)));
    QTest::mouseClick(_table->body()->viewport(), Qt::LeftButton, {}, link.center());
    EditInPlaceInputPopover* editor = nullptr;
    // The editor may appear some time after the click. The doubled parentheses hold an assignment
    // that is repeated on each try, so `editor` is set once the wait succeeds.
    QTRY_VERIFY((editor = _window->window->findChild<EditInPlaceInputPopover*>()));
    QCOMPARE(rowTaps, 0);
    // The spaces are part of the test: the request must carry "4800123", while the open editor
    // keeps the text exactly as typed.
    editor->input()->setText(QStringLiteral(" 4800123 "));
    editor->submit();
    QTRY_COMPARE(_server->hits("PATCH", kTabTablesPrefix + "products/41"), 1);
    INVENTORY_COMPARE_JSON(_server->lastRequest().json(), (Json{{"bar_code", "4800123"}}));
    // Refused: the editor stays open with the typed text.
    QTRY_VERIFY(!editor->isBusy());
    // Gives an editor that closes too late the time to do so, before the check that the same one
    // is still open.
    settle();
    QCOMPARE(_window->window->findChild<EditInPlaceInputPopover*>(), editor);
    QCOMPARE(editor->text(), QStringLiteral(" 4800123 "));
    QVERIFY2(_toasts.contains(QStringLiteral("Bar code already used")), qPrintable(_toasts.join(" | ")));

    // Replaces the refusal for the same path. The hits go on counting across the change, so the
    // second save is awaited as 2, and it sends the text left in the editor without retyping.
    _server->on("PATCH", kTabTablesPrefix + "products/41")
        .reply(200, Json{{"data", Json{{"id", 41}, {"name", "Red"}, {"bar_code", "4800123"}}}});
    editor->submit();
    QTRY_COMPARE(_server->hits("PATCH", kTabTablesPrefix + "products/41"), 2);
    QTRY_VERIFY(!_window->window->findChild<EditInPlaceInputPopover*>());
    // The editor is placed by a helper widget inside the viewport, found here by its object name;
    // it has to go together with the editor.
    QTRY_VERIFY(!_table->body()->viewport()->findChild<QWidget*>(QStringLiteral("inventory_bar_code_anchor")));

    // A tap elsewhere on the row still opens it.
    QTest::mouseClick(_table->body()->viewport(), Qt::LeftButton, {}, tabTablesCellCentre(_table, 0, 0));
    QTRY_COMPARE(rowTaps, 1);
  }

  // Quick view: with a product id the panel opens at once; without one the variant is read first
  // (and nothing opens when it cannot be); without a variant id nothing happens.
  void fastMovingQuickView() {
    openScreen();
    settle();
    // Drops what the screen asked for while starting, so the counts below belong to the quick view
    // alone.
    _server->clearRequests();
    const QByteArray variantPath = kTabTablesPrefix + "products/41";

    auto withProduct = FastMovingItem::fromJson(Json{{"variant_id", 41}, {"product_id", 3}, {"product_name", "Shirt"}});
    // There is no wait between this call and the checks: with a product id the panel must open
    // before control returns to the test.
    runDetached(inventory_tables::_openFastMovingQuickView(_screen, withProduct), QStringLiteral("quick view"));
    QVERIFY(_window->window->findChild<InventoryVariantDetailsSidebarBody*>());
    QCOMPARE(_server->hits("GET", variantPath), 0);
    closeRoutes();
    // The panel may have made requests of its own, so the list is emptied again before the reads
    // of the variant are counted.
    _server->clearRequests();

    auto withoutProduct = FastMovingItem::fromJson(Json{{"variant_id", 41}, {"variant_name", "Red"}});
    _server->on("GET", variantPath).reply(404, Json{{"message", "Not found"}});
    TaskOutcome<void> missing;
    auto missingRun = captureTask(inventory_tables::_openFastMovingQuickView(_screen, withoutProduct), &missing);
    QTRY_VERIFY(missing.finished);
    QCOMPARE(_server->hits("GET", variantPath), 1);
    QVERIFY(!_window->window->findChild<InventoryVariantDetailsSidebarBody*>());
    // Called directly, the function ends without a toast for the 404. The message shown when the
    // menu action fails has its own test, fastMovingQuickViewFailureIsShown().
    QVERIFY(_toasts.isEmpty());

    _server->on("GET", variantPath)
        .reply(200, Json{{"data", Json{{"id", 41}, {"name", "Red"}, {"sku", "SH-RED"}, {"product", Json{{"id", 3}}}}}});
    TaskOutcome<void> found;
    auto foundRun = captureTask(inventory_tables::_openFastMovingQuickView(_screen, withoutProduct), &found);
    // The reply cannot have been handled yet, as no events have run since the call, so a panel at
    // this point would mean it did not wait for the variant.
    QVERIFY(!_window->window->findChild<InventoryVariantDetailsSidebarBody*>());
    QTRY_VERIFY(found.finished);
    QVERIFY(_window->window->findChild<InventoryVariantDetailsSidebarBody*>());
    // Nothing was cleared since the refused read, so that one is at index 0 and this one at index
    // 1; no other request came between them.
    QCOMPARE(_server->requests().at(1).path, variantPath);
    closeRoutes();

    _server->clearRequests();
    TaskOutcome<void> none;
    auto noneRun = captureTask(
        inventory_tables::_openFastMovingQuickView(_screen, FastMovingItem::fromJson(Json{{"product_id", 3}})), &none);
    QTRY_VERIFY(none.finished);
    // Leaves time for a stray request or panel to show up, since the two checks that follow expect
    // none.
    settle();
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(!_window->window->findChild<InventoryVariantDetailsSidebarBody*>());
  }

  // A resolved variance leaves the list at once and the tab loads again; a dismissed dialog
  // changes nothing.
  void varianceResolvedOrDismissed() {
    const Json item{{"id", 8}, {"expected_quantity", 10}, {"counted_quantity", 8}, {"difference", -2},
                    {"variant", kTabTablesVariantRef}};
    // Registered before the screen opens, in place of the empty list of init(). Json::array keeps
    // the single item wrapped in an array.
    _server->on("POST", kTabTablesPrefix + "stock-count/variance/search").reply(200, tabTablesPage(Json::array({item})));
    _server->on("POST", kTabTablesPrefix + "stock-count/variance/8/resolve").reply(200, Json{{"message", "Resolved"}});
    openScreen();
    InventoryController* ctrl = _screen->controller();
    ctrl->selectTab(InventoryController::variance);
    QTRY_COMPARE(ctrl->varianceItems().size(), 1);
    settle();

    // Dismissed.
    tabTablesBuild(_table, varianceProps(), ctrl->varianceItems());
    // Taken as the baseline: a dismissed dialog must leave the count at this number, and a
    // resolved variance must raise it.
    const int loads = _server->hits("POST", kTabTablesPrefix + "stock-count/variance/search");
    QTest::mouseClick(_table->body()->viewport(), Qt::LeftButton, {}, tabTablesCellCentre(_table, 0, 1));
    QVERIFY(waitForOverlayChild<VarianceResolveForm>(*_window));
    _window->topRoute()->dismiss();
    // Lets the dialog close and gives an unwanted reload the time to reach the server, so that the
    // unchanged count means something.
    settle(10);
    QCOMPARE(ctrl->varianceItems().size(), 1);
    QCOMPARE(_server->hits("POST", kTabTablesPrefix + "stock-count/variance/search"), loads);

    // Resolved: the row goes before the reload answers.
    _server->on("POST", kTabTablesPrefix + "stock-count/variance/search")
        .reply(200, tabTablesPage(Json::array()))
        .delay(std::chrono::milliseconds(300));
    // The reload also answers with an empty list, but only after 300 ms; within that time the row
    // can be gone only because the controller removed it.
    tabTablesBuild(_table, varianceProps(), ctrl->varianceItems());
    QTest::mouseClick(_table->body()->viewport(), Qt::LeftButton, {}, tabTablesCellCentre(_table, 0, 0));
    VarianceResolveForm* form = waitForOverlayChild<VarianceResolveForm>(*_window);
    QVERIFY(form);
    // The count and the reason are both filled in before submitting. If the form does not start to
    // submit, the error text of the reason is printed with the failure.
    form->physicalCountField()->setText(QStringLiteral("6"));
    form->reasonPicker()->setValue(QStringLiteral("Theft"));
    settle();
    form->submit();
    QVERIFY2(form->isSubmitting(), qPrintable(form->reasonPicker()->errorText()));
    QTRY_COMPARE(_server->hits("POST", kTabTablesPrefix + "stock-count/variance/8/resolve"), 1);
    QTRY_VERIFY(ctrl->varianceItems().isEmpty());
    QTRY_VERIFY(_server->hits("POST", kTabTablesPrefix + "stock-count/variance/search") > loads);
    const auto requests = _server->requests();
    // The path is compared first, as value() works on JSON objects only and other requests need
    // not have such a body. A missing "limit" counts as 0 and does not match.
    QVERIFY(std::any_of(requests.begin(), requests.end(), [](const RecordedRequest& r) {
      return r.path == kTabTablesPrefix + "stock-count/variance/search" && r.json().value("limit", 0) == 20;
    }));
  }

  // "View Serial Numbers" only while the store tracks serial numbers; "Quick View" heads the
  // right-click menu.
  void fastMovingActionsBySerialSetting_data() {
    QTest::addColumn<bool>("serialized");
    QTest::addColumn<QStringList>("menu");
    QTest::newRow("serialized") << true << QStringList{"Quick View", "View Details", "View Serial Numbers"};
    QTest::newRow("not serialized") << false << QStringList{"Quick View", "View Details"};
  }
  void fastMovingActionsBySerialSetting() {
    QFETCH(bool, serialized);
    QFETCH(QStringList, menu);
    // Has to come before openScreen(): the settings are requested once while the screen starts,
    // and a later reply would go unused.
    _server->on("GET", "/admin/5/counter/settings")
        .reply(200, Json{{"data", Json{{"counter_setting", Json{{"serialized_inventory", serialized}}}}}});
    openScreen();
    // The request is awaited before the value, because the value held before any reply could
    // already equal the expected one.
    QTRY_VERIFY(_server->hits("GET", "/admin/5/counter/settings") == 1);
    QTRY_COMPARE(_screen->controller()->serializedInventory(), serialized);
    const FastMovingItem item = FastMovingItem::fromJson(Json{{"variant_id", 41}, {"product_id", 3}, {"rank", 1}});
    const auto props = fastMovingProps();
    QCOMPARE(tabTablesActionLabels(props.rowContextMenuItems(item)), menu);
    tabTablesBuild(_table, props, {item});
    // Column 5 is the nameless action column. Its menu is the right-click menu without the leading
    // "Quick View", hence mid(1): two entries with serial numbers, one without.
    QCOMPARE(tabTablesActionLabels(tabTablesCell(_table, 0, 5).actions), menu.mid(1));

    // "Quick View" opens the variant's stock panel, "View Serial Numbers" its serials.
    props.rowContextMenuItems(item).first().onTap();
    QVERIFY(waitForOverlayChild<InventoryVariantDetailsSidebarBody>(*_window));
    closeRoutes();
    // Without the setting the last entry is "View Details", so tapping it would not open the
    // serial numbers.
    if (!serialized) return;
    props.rowContextMenuItems(item).last().onTap();
    QVERIFY(waitForOverlayChild<VariantSerialNumbersSidebarBody>(*_window));
  }

  // "Quick View" of a row whose variant cannot be read (the read itself is silent) says why and
  // opens nothing.
  void fastMovingQuickViewFailureIsShown() {
    openScreen();
    settle();
    // Empties the list after the start has settled, as the comparison below expects the server's
    // message to be the only toast.
    _toasts.clear();
    _server->on("GET", kTabTablesPrefix + "products/41").reply(500, Json{{"message", "Stock service down"}});
    // Has no product id, which forces the read of the variant that is set to fail.
    const FastMovingItem item = FastMovingItem::fromJson(Json{{"variant_id", 41}, {"variant_name", "Red"}});
    fastMovingProps().rowContextMenuItems(item).first().onTap();
    QTRY_COMPARE(_toasts, QStringList{QStringLiteral("Stock service down")});
    QVERIFY(!_window->window->findChild<InventoryVariantDetailsSidebarBody*>());
  }

  // Row taps open the record panels of their tab.
  void rowTapsOpenTheirPanels() {
    // One table is rebuilt with three row types in turn. The open panel is closed before each
    // rebuild, so the next wait starts without one.
    openScreen();
    tabTablesBuild(_table, stockCountsProps(), {StockCountListItem::fromJson(Json{{"id", 6}, {"code", "SC-1"}})});
    QTest::mouseClick(_table->body()->viewport(), Qt::LeftButton, {}, tabTablesCellCentre(_table, 0, 0));
    QVERIFY(waitForOverlayChild<StockCountDetailsSidebarBody>(*_window));
    closeRoutes();
    tabTablesBuild(_table, transfersProps(), {TransferListItem::fromJson(Json{{"id", 4}, {"reference", "TR-1"}})});
    QTest::mouseClick(_table->body()->viewport(), Qt::LeftButton, {}, tabTablesCellCentre(_table, 0, 0));
    QVERIFY(waitForOverlayChild<TransferRecordDetailsSidebarBody>(*_window));
    closeRoutes();
    tabTablesBuild(_table, movementsProps(),
                   {InventoryMovementListItem::fromJson(Json{{"id", 1}, {"movement_type", "stock_in"}})});
    QTest::mouseClick(_table->body()->viewport(), Qt::LeftButton, {}, tabTablesCellCentre(_table, 0, 0));
    QVERIFY(waitForOverlayChild<MovementDetailsSidebarBody>(*_window));
  }

 private:
  // A desktop window holding an inventory screen (kept hidden: its own views are not under test)
  // and the table the tests build.
  void openScreen() {
    // Comes first, so that toasts raised while the screen starts are collected too.
    collectToasts();
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    // The window is the parent of the screen and of the table, and so deletes both; the two
    // members only watch them. Although hidden, the screen supplies the controller and the
    // argument of every fill function.
    _screen = new InventoryScreen(_window->window.get());
    _screen->hide();
    _table = new AppDataTable(_window->window.get());
    // The cast relies on the window using a QVBoxLayout. The stretch gives the table room, so the
    // clicked cells have a real position.
    static_cast<QVBoxLayout*>(_window->window->layout())->insertWidget(1, _table, 10);
    settle();
  }

  void closeRoutes() {
    for (OverlayRoute* route : _window->routes()) route->dismiss();
    // The panels need time to go away; otherwise a later findChild() could still find one that was
    // just dismissed.
    settle(10);
  }

  // Looks from the newest request back and passes over bodies with a limit of 1, so such a request
  // does not hide the last load of the list. With no match it returns a null Json, on which
  // contains() is false, so callers can poll it and should index it only after that wait.
  Json lastBodyOf(const char* tail) const {
    const QByteArray path = kTabTablesPrefix + tail;
    const auto requests = _server->requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
      if (it->path == path && it->json().value("limit", 0) != 1) return it->json();
    return Json();
  }

  // T follows from the type of the function passed in. The properties are filled anew on each call
  // from the state of the screen, so they are a snapshot: after a change, call the helper again
  // instead of reusing the old result.
  template <class T>
  AppDataTableProps<T> filled(void (*fill)(AppDataTableProps<T>&, InventoryScreen*)) {
    AppDataTableProps<T> props;
    fill(props, _screen);
    return props;
  }
  AppDataTableProps<InventoryMovementListItem> movementsProps() { return filled(&inventory_tables::movements); }
  AppDataTableProps<StockCountListItem> stockCountsProps() { return filled(&inventory_tables::stockCounts); }
  AppDataTableProps<TransferListItem> transfersProps() { return filled(&inventory_tables::transfers); }
  AppDataTableProps<VarianceItem> varianceProps() { return filled(&inventory_tables::variance); }
  AppDataTableProps<FastMovingItem> fastMovingProps() { return filled(&inventory_tables::fastMoving); }
  // A name that matches none of the four tests gives the fast-moving columns, so a misspelt tab
  // shows up as a wrong column list.
  QStringList summaryOf(const QString& tab) {
    if (tab == "stockCounts") return tabTablesColumnSummary(stockCountsProps());
    if (tab == "transfers") return tabTablesColumnSummary(transfersProps());
    if (tab == "movements") return tabTablesColumnSummary(movementsProps());
    if (tab == "variance") return tabTablesColumnSummary(varianceProps());
    return tabTablesColumnSummary(fastMovingProps());
  }

  // QPointer turns null by itself when the window deletes the widget, so neither member is left
  // pointing at freed memory.
  QPointer<InventoryScreen> _screen;
  QPointer<AppDataTable> _table;
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// after it, as the last line does.
TAVORO_TEST_MAIN(TstInventoryTabTables)
#include "tst_inventory_tab_tables.moc"
