// The inventory page with desktop chrome against the fake server, at 1366×768: the stocks and
// receipts columns by role and counter flags, their cell texts, the stock filter popover's
// mapping and "Clear", the "Type" field by module, the two search pauses, the tab bar by role and
// a tab choice, a record tab's next page building only its rows, "Edit Price", "Create Expense"
// (once, by role, not twice), rows without an id and a row tap through the router.
#include "screens/admin/inventory/widgets/inventory_desktop_view.h"

#include "screens/admin/inventory/inventory_controller.h"
#include "screens/admin/inventory/inventory_screen.h"
#include "screens/admin/inventory/widgets/inventory_edit_price_form.h"

#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "inventory_record_test_env.h"
#include "inventory_test_json.h"
#include "locator.h"
#include "shared/helpers/format_helper.h"
#include "support/data_table_append_probe.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/datatable_row_actions.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/selection/non_selectable.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Every inventory path below starts with this prefix. The 5 is the id of the store that signIn
// selects, so the two have to change together; the counter settings live outside `inventory/` and
// are written out in full.
const QByteArray kInvDeskPrefix = "/admin/5/inventory/";

// Wraps rows in the reply shape of a single, last page. A negative `total` means "as many as the
// rows": two rows give 2, while an empty list with 12 gives a reply that carries only a count.
// Tests that need a second page overwrite `last_page` and `has_next_page` in the returned object.
Json invDeskPage(const Json& rows, int total = -1) {
  return Json{{"data", Json{{"data", rows},
                            {"total", total < 0 ? int(rows.size()) : total},
                            {"page", 1},
                            {"last_page", 1},
                            {"limit", 20},
                            {"has_next_page", false},
                            {"has_previous_page", false}}}};
}

// Filled by position in the tests, so `{false, false, true}` switches on only the serial numbers.
// Reordering the fields would change what those tests serve without a compile error.
struct InvDeskFlags {
  bool wholesale = false;
  bool scanner = false;
  bool serials = false;
};

// Two deliberately uneven rows. The first is complete, with spaces around the brand name to be
// trimmed; the second has no price, quantity or product and an empty availability, so its cells
// show the fallbacks. Tests rely on the order and on the ids 11 and 12.
Json invDeskVariants() {
  return Json::array({
      Json{{"id", 11},
           {"name", "Red"},
           {"sku", "SKU-11"},
           {"price", 1234.5},
           {"wholesale_price", 1000},
           {"availability", "LOW_STOCK"},
           {"status", "Active"},
           {"total_quantity", 12},
           {"product", Json{{"id", 1}, {"name", "Shirt"}, {"brand", Json{{"id", 4}, {"name", " Acme "}}}}}},
      Json{{"id", 12}, {"name", "Blue"}, {"availability", ""}, {"status", "OUT_OF_STOCK"}},
  });
}

// Reads the labels from the table's model in column order, so a comparison checks presence and
// order at once. The unlabelled last column comes out as an empty string.
QStringList invDeskHeaders(AppDataTable* table) {
  QStringList labels;
  QAbstractItemModel* model = table->body()->model();
  for (int i = 0; i < model->columnCount(); ++i) labels << model->headerData(i, Qt::Horizontal).toString();
  return labels;
}

// Finds the column by its label because positions shift with role and flags: "Price" is column 4
// with the flags on and 3 without. A label that is not shown gives -1, so wait for the right
// headers before reading cells of a tab just chosen.
DatatableCell invDeskCell(AppDataTable* table, int row, const QString& header) {
  const int column = int(invDeskHeaders(table).indexOf(header));
  return table->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}

QStringList invDeskLabels(const QList<DatatableRowAction>& actions) {
  QStringList labels;
  for (const DatatableRowAction& action : actions) labels << action.label;
  return labels;
}

// Does nothing when no action has that label or its callback is empty. A test must therefore check
// the labels or the effect as well, or a renamed action would pass unnoticed.
void invDeskRun(const QList<DatatableRowAction>& actions, const QString& label) {
  for (const DatatableRowAction& action : actions)
    if (action.label == label && action.onTap) action.onTap();
}

// The requests for a list page (not the one-row count searches) to `tail`.
int invDeskPageLoads(const FakeRestServer& server, const QByteArray& tail) {
  // A request without a `limit` reads as 0 and counts as a page load. The count covers every
  // request recorded so far, so tests take a baseline first and compare with `loads + n`.
  int count = 0;
  for (const RecordedRequest& request : server.requests())
    if (request.path == kInvDeskPrefix + tail && request.json().value("limit", 0) != 1) ++count;
  return count;
}

// Goes backwards to find the newest page request. The server's last request would not do, since a
// count search to the same path may follow the page load. Gives a null Json if there was none.
Json invDeskLastPageBody(const FakeRestServer& server, const QByteArray& tail) {
  const QList<RecordedRequest> all = server.requests();
  for (qsizetype i = all.size() - 1; i >= 0; --i)
    if (all.at(i).path == kInvDeskPrefix + tail && all.at(i).json().value("limit", 0) != 1) return all.at(i).json();
  return Json();
}

// The first widget of that name under `root` that is shown.
QWidget* invDeskVisible(QWidget* root, const char* name) {
  // A plain findChild could return a hidden widget of the same name. isVisible() is also false
  // when a parent is hidden, so a match is really on show.
  for (QWidget* widget : root->findChildren<QWidget*>(QLatin1String(name)))
    if (widget->isVisible()) return widget;
  return nullptr;
}

// Searches the toast history instead of the window, so it also works when openPage attached no
// window for toasts. init() empties the history, which keeps a toast of an earlier test from
// matching.
bool invDeskToasted(const QString& text) {
  for (const Toaster::Toast& toast : Toaster::history())
    if (toast.message == text) return true;
  return false;
}

}  // namespace

// The usual order in a test is signIn, serve, openPage: the page sends its first requests as it
// opens, so the session and the replies must be there before it. Replies particular to one test
// are added after serve and, for the opening requests, before openPage.
class TstInventoryDesktopView : public InventoryRecordTest {
  Q_OBJECT

 private slots:
  // Runs before each test function and again for each data row, so no row sees the requests or
  // toasts of another.
  void init() {
    QVERIFY(startInventoryEnv());
    Toaster::clearHistory();
    Toaster::receiveUserMessages();
  }
  // The order matters. The toaster lets go of the window before the window is destroyed, and the
  // page goes while the environment it talks to still exists. Removing the controller from the
  // locator last keeps its tab, filters and search out of the next test.
  void cleanup() {
    Toaster::attachWindow(nullptr);
    _page.reset();
    stopInventoryEnv();
    Locator::instance().remove(typeid(InventoryController));
  }

  // "Bar Code" and "Wholesale" are the two columns that come with the flags, and "View Serial
  // Numbers" the action. "Edit Price" depends on the role alone: the manager keeps it with the
  // flags off, while super admin and cashier lack it with them on.
  void stocksColumnsFollowTheRoleAndFlags_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("flagsOn");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("actions");
    const QStringList all{"Product", "Bar Code", "Brand", "Category", "Price", "Wholesale", "Qty", "Availability", ""};
    const QStringList bare{"Product", "Brand", "Category", "Price", "Qty", "Availability", ""};
    QTest::newRow("inventory clerk, flags on")
        << "Inventory Clerk" << true << all << QStringList{"View Details", "View Serial Numbers", "Edit Price"};
    QTest::newRow("super admin, flags on") << "super admin" << true << all
                                           << QStringList{"View Details", "View Serial Numbers"};
    QTest::newRow("manager, settings unread") << "manager" << false << bare << QStringList{"View Details", "Edit Price"};
    QTest::newRow("cashier, flags on") << "cashier" << true << all << QStringList{"View Details", "View Serial Numbers"};
  }
  void stocksColumnsFollowTheRoleAndFlags() {
    QFETCH(QString, role);
    QFETCH(bool, flagsOn);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, actions);
    signIn(role);
    // With the flags off the settings request also fails with a 500, so that row checks that
    // unread settings leave the optional columns out.
    serve(flagsOn ? InvDeskFlags{true, true, true} : InvDeskFlags{}, !flagsOn);
    InventoryDesktopView* view = openPage();
    QCOMPARE(invDeskHeaders(view->table()), headers);
    // The row actions are built directly from the first variant, so their labels can be compared
    // without opening a menu.
    QCOMPARE(invDeskLabels(view->_variantRowActions(_screenPage->controller()->variants().at(0))), actions);
    // Price sorts; Qty is numeric without a sort key.
    QCOMPARE(view->table()->header()->columnSorts(int(headers.indexOf("Price"))), true);
    QCOMPARE(view->table()->header()->columnSorts(int(headers.indexOf("Qty"))), false);
  }

  void stocksAndReceiptCellsShowTheirTexts() {
    signIn(QStringLiteral("admin"));
    serve({true, false, false});
    // The first receipt has a blank code and no total, so it shows "Goods receipt" and its
    // subtotal of 100 as total. The second sends 45.5 although 50 - 5 is 45, which proves that a
    // total from the server wins over a computed one.
    _server->on("POST", kInvDeskPrefix + "goods-receipts/search")
        .reply(200, invDeskPage(Json::array({Json{{"id", 7}, {"code", " "}, {"reference_code", "PO-1"},
                                                  {"total_items", 3}, {"total_quantity", 9}, {"sub_total", 100}},
                                             Json{{"id", 8}, {"code", "GR-8"}, {"supplier", Json{{"name", " Bolt Co "}}},
                                                  {"sub_total", 50}, {"discount_amount", 5}, {"total", 45.5}}})));
    InventoryDesktopView* view = openPage();
    AppDataTable* table = view->table();
    QCOMPARE(invDeskCell(table, 0, "Brand").title, QStringLiteral("Acme"));
    // The product has no category, and a missing text is shown as a dash. A missing price, as in
    // the second row below, is shown as zero money instead.
    QCOMPARE(invDeskCell(table, 0, "Category").title, QStringLiteral("—"));
    QCOMPARE(invDeskCell(table, 0, "Price").title, FormatHelper::currency(1234.5));
    QCOMPARE(invDeskCell(table, 1, "Price").title, FormatHelper::currency(0));
    QCOMPARE(invDeskCell(table, 0, "Wholesale").title, FormatHelper::currency(1000));
    QCOMPARE(invDeskCell(table, 0, "Qty").title, QStringLiteral("12"));
    QVERIFY(invDeskCell(table, 0, "Qty").alignRight);
    // The availability, else the status.
    QCOMPARE(invDeskCell(table, 0, "Availability").status, QStringLiteral("Low Stock"));
    QCOMPARE(invDeskCell(table, 1, "Availability").status, QStringLiteral("Out of Stock"));

    _screenPage->controller()->selectTab(InventoryController::goodsReceiptsTab);
    QTRY_COMPARE(_screenPage->controller()->goodsReceipts().size(), 2);
    // The controller has its receipts before the table has necessarily swapped its columns and
    // rows. Waiting for a cell of the new tab makes the plain comparisons after it reliable.
    QTRY_COMPARE(invDeskCell(table, 1, "Supplier").title, QStringLiteral("Bolt Co"));
    QCOMPARE(invDeskHeaders(table), (QStringList{"Code", "Supplier", "Items", "Qty", "Subtotal", "Discount", "Total", ""}));
    QCOMPARE(invDeskCell(table, 0, "Code").title, QStringLiteral("Goods receipt"));
    QCOMPARE(invDeskCell(table, 0, "Code").subtitle, QStringLiteral("PO-1"));
    QCOMPARE(invDeskCell(table, 0, "Code").fontWeight, 600);
    QCOMPARE(invDeskCell(table, 0, "Supplier").title, QStringLiteral("—"));
    QCOMPARE(invDeskCell(table, 1, "Supplier").title, QStringLiteral("Bolt Co"));
    QCOMPARE(invDeskCell(table, 0, "Items").title, QStringLiteral("3"));
    QCOMPARE(invDeskCell(table, 0, "Qty").title, QStringLiteral("9"));
    QCOMPARE(invDeskCell(table, 0, "Subtotal").title, QStringLiteral("₱100.00"));
    QCOMPARE(invDeskCell(table, 0, "Discount").title, QStringLiteral("₱0.00"));
    QCOMPARE(invDeskCell(table, 0, "Total").title, QStringLiteral("₱100.00"));
    QCOMPARE(invDeskCell(table, 1, "Total").title, QStringLiteral("₱45.50"));
    QCOMPARE(table->toolbar()->searchInput()->placeholderText(), QStringLiteral("Search inventory..."));

    // Roles that may not see stock cost get no money columns.
    QStringList headers;
    for (const auto& column : inventoryGoodsReceiptsTableColumns(false, {})) headers << column.label;
    QCOMPARE(headers, (QStringList{"Code", "Supplier", "Items", "Qty", ""}));
  }

  // The popover deals in labels and the controller in server values: "Supplies" becomes
  // "Consumable", "Pre-order" becomes "PRE_ORDER", and category and brand names become ids. Each
  // step checks the mapping and that one change of filters costs exactly one page load.
  void filterValuesMapToTheControllerAndClearBringsActiveBack() {
    signIn(QStringLiteral("admin"), 2, {QStringLiteral("supplies")});
    serve({});
    InventoryDesktopView* view = openPage();
    InventoryController* ctrl = _screenPage->controller();
    // Category names are turned into ids through the loaded lookups, so the filters may be set
    // only once both categories have arrived.
    QTRY_COMPARE(ctrl->categories().size(), 2);
    QCOMPARE(view->stockFilterValues().value("status"), QStringLiteral("Active"));
    // The baseline comes after the opening load, so the counts below hold only what the filter
    // changes cause.
    int loads = invDeskPageLoads(*_server, "products/search");

    view->_onFilterValuesChanged(AppFilterValues{{"status", QStringLiteral("Draft")},
                                                 {"type", QStringLiteral("Supplies")},
                                                 {"availability", QStringLiteral("Pre-order")},
                                                 {"category", QStringLiteral("Rice")},
                                                 {"brand", QStringLiteral("Acme")}});
    QTRY_COMPARE(invDeskPageLoads(*_server, "products/search"), loads + 1);
    QCOMPARE(ctrl->selectedStatus, QStringLiteral("Draft"));
    QCOMPARE(ctrl->selectedClassification, QStringLiteral("Consumable"));
    QCOMPARE(ctrl->selectedAvailability, QStringLiteral("PRE_ORDER"));
    QCOMPARE(ctrl->selectedCategoryId.toText(), QStringLiteral("3"));  // the first "Rice"
    QCOMPARE(ctrl->selectedBrandId.toText(), QStringLiteral("4"));
    // The toolbar is updated after the controller, so the chips may be read only once it holds the
    // same values as the view.
    QTRY_COMPARE(view->table()->toolbar()->options().filterValues, view->stockFilterValues());
    ActiveFiltersBar* chips = view->table()->findChild<ActiveFiltersBar*>();
    QVERIFY(chips);
    QStringList chipLabels;
    for (const ActiveFilter& chip : chips->filters()) chipLabels << chip.label;
    QCOMPARE(chipLabels, (QStringList{"Status: Draft", "Type: Supplies", "Availability: Pre-order", "Category: Rice",
                                      "Brand: Acme"}));

    // Removing the type chip alone keeps the other filters.
    const std::function<void()> removeType = chips->filters().at(1).onRemove;
    // Called through a copy, so the callback stays alive even if removing the filter rebuilds the
    // chip list that held it.
    removeType();
    QTRY_COMPARE(invDeskPageLoads(*_server, "products/search"), loads + 2);
    QVERIFY(!ctrl->selectedClassification);
    QCOMPARE(ctrl->selectedStatus, QStringLiteral("Draft"));
    QCOMPARE(ctrl->selectedBrandId.toText(), QStringLiteral("4"));
    // Moves the baseline by one of the two loads made so far. With L at the start, two loads are
    // done and `loads` is now L + 1, so the waits for + 2, + 3 and + 4 below stand for the third,
    // fourth and fifth load.
    loads += 1;

    // "All" for the status, an unknown brand: the rest stays.
    view->_onFilterValuesChanged(AppFilterValues{{"availability", QStringLiteral("Pre-order")},
                                                 {"category", QStringLiteral("Rice")},
                                                 {"brand", QStringLiteral("Gone")}});
    QTRY_COMPARE(invDeskPageLoads(*_server, "products/search"), loads + 2);
    // A cleared filter keeps its key with an empty value, so the five keys stay, in the order of
    // the fields.
    QCOMPARE(view->stockFilterValues().keys(), (QStringList{"status", "type", "availability", "category", "brand"}));
    // "Gone" matches no loaded brand and so gives no id; the earlier id 4 must not survive as a
    // leftover.
    QVERIFY(!ctrl->selectedStatus && !ctrl->selectedClassification && ctrl->selectedBrandId.isNone());
    QCOMPARE(ctrl->selectedAvailability, QStringLiteral("PRE_ORDER"));
    QVERIFY(!invDeskLastPageBody(*_server, "products/search")["filters"].contains("status"));

    // For Sale goes out as such.
    view->_onFilterValuesChanged(AppFilterValues{{"type", QStringLiteral("For Sale")}});
    QTRY_COMPARE(invDeskPageLoads(*_server, "products/search"), loads + 3);
    QCOMPARE(ctrl->selectedClassification, QStringLiteral("For Sale"));

    // Looked up again because the bar may have been replaced since the chips were read above.
    chips = view->table()->findChild<ActiveFiltersBar*>();
    QTRY_VERIFY(chips->clearLink()->isVisible());
    QTest::mouseClick(static_cast<QAbstractButton*>(chips->clearLink()), Qt::LeftButton);
    QTRY_COMPARE(invDeskPageLoads(*_server, "products/search"), loads + 4);
    // "Clear" resets several filters at once, and each could start its own load. The pause gives a
    // second request time to show up before the count is checked again.
    QTest::qWait(100);
    QCOMPARE(invDeskPageLoads(*_server, "products/search"), loads + 4);
    // Cleared means the page's default, not no filter at all: the status goes back to "Active",
    // and it is the one filter left in the request.
    QCOMPARE(view->stockFilterValues(),
             (AppFilterValues{{"status", QStringLiteral("Active")}, {"type", std::nullopt}, {"availability", std::nullopt},
                              {"category", std::nullopt}, {"brand", std::nullopt}}));
    QVERIFY(!ctrl->selectedClassification && !ctrl->selectedAvailability && ctrl->selectedCategoryId.isNone());
    INVENTORY_COMPARE_JSON(invDeskLastPageBody(*_server, "products/search")["filters"], (Json{{"status", "Active"}}));
  }

  // The two rows differ only in the "supplies" module, so a difference in the fields can come from
  // nothing else.
  void typeFieldOnlyWithSupplies_data() {
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("supplies") << QStringList{"pos", "supplies"}
                              << QStringList{"Status", "Type", "Availability", "Category", "Brand"};
    QTest::newRow("no supplies") << QStringList{"pos"} << QStringList{"Status", "Availability", "Category", "Brand"};
  }
  void typeFieldOnlyWithSupplies() {
    QFETCH(QStringList, modules);
    QFETCH(QStringList, fields);
    signIn(QStringLiteral("manager"), 1, modules);
    serve({});
    InventoryDesktopView* view = openPage();
    QStringList labels;
    // "All" is the label for no choice, so it belongs to the field and must not appear among the
    // options compared below.
    for (const AppFilterField& field : view->_stocksFilterFields()) {
      labels << field.label;
      QCOMPARE(field.allLabel, QStringLiteral("All"));
    }
    QCOMPARE(labels, fields);
    QCOMPARE(view->_stocksFilterFields().first().options,
             (QStringList{"Draft", "Active", "Archived", "Discontinued", "Coming Soon"}));
    // Brand is the last field in both data rows; its options are the names from the brand lookup,
    // here one.
    QCOMPARE(view->_stocksFilterFields().last().options, QStringList{"Acme"});
  }

  // A typed search passes through the table's own pause and then the page's, and only the end of
  // both sends a request. The test measures their sum from the last key, since neither pause can
  // be seen alone from here.
  void searchWaitsBothPausesEnterGoesAtOnceAndClosingSendsNothing() {
    signIn(QStringLiteral("admin"));
    serve({});
    InventoryDesktopView* view = openPage();
    QLineEdit* box = view->table()->searchInput();
    // A screen reader names the box by what it does, not by its placeholder or identifier.
    QCOMPARE(box->accessibleName(), QStringLiteral("Search inventory"));
    const int before = invDeskPageLoads(*_server, "products/search");

    QElapsedTimer clock;
    QTest::keyClicks(box, QStringLiteral(" ri"));
    // Short enough that nothing has gone out yet, so the second burst must extend the first. If it
    // did not, " ri" would be searched on its own and the count would be one too high.
    QTest::qWait(300);
    QTest::keyClicks(box, QStringLiteral("ce "));
    // Started after the last key, because the wait is measured from there and not from the first
    // one.
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(invDeskPageLoads(*_server, "products/search"), before + 1, 3000);
    // The lower bound shows that both pauses were kept; the 3000 ms above only limits how long the
    // test waits. The typed " rice " goes out trimmed as "rice".
    QVERIFY2(clock.elapsed() >= 750, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(invDeskLastPageBody(*_server, "products/search")["keyword"], Json("rice"));
    // Longer than the 750 ms checked above, so a repeat of the same search from a leftover timer
    // would be counted.
    QTest::qWait(900);
    QCOMPARE(invDeskPageLoads(*_server, "products/search"), before + 1);

    // Enter: at once, and nothing pending after it.
    QTest::keyClicks(box, QStringLiteral("x"));
    // Restarted before Enter, so the bound of 300 ms below covers the request itself and leaves no
    // room for the pauses.
    clock.restart();
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(invDeskPageLoads(*_server, "products/search"), before + 2);
    QVERIFY2(clock.elapsed() < 300, qPrintable(QString::number(clock.elapsed())));
    // The box still holds " rice " when the x is typed, so the text is " rice x" and only its
    // outer spaces go. Trimming applies to the keyword sent, not to what the user sees.
    QCOMPARE(invDeskLastPageBody(*_server, "products/search")["keyword"], Json("rice x"));
    QTest::qWait(900);
    QCOMPARE(invDeskPageLoads(*_server, "products/search"), before + 2);

    // The clear mark empties the box and searches "".
    view->_clearDesktopSearch();
    QTRY_COMPARE(invDeskPageLoads(*_server, "products/search"), before + 3);
    QCOMPARE(box->text(), QString());
    QCOMPARE(invDeskLastPageBody(*_server, "products/search")["keyword"], Json(""));

    // Past the table's pause but within the page's: leaving sends nothing.
    QTest::keyClicks(box, QStringLiteral("soap"));
    QTest::qWait(600);
    _page.reset();
    // Brings the time since the last key to about 1200 ms, past the end of both pauses, so a timer
    // that outlived the page would have sent "soap" by now.
    QTest::qWait(600);
    QCOMPARE(invDeskPageLoads(*_server, "products/search"), before + 3);
  }

  // The 12 and the 3 in the labels are the totals that serve() gives to the one-row count
  // searches, not numbers of rows. "Transfers" needs a second store, and a cashier gets no tabs at
  // all.
  void tabBarFollowsTheRoleAndItsCounts_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("stores");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("cashier") << "cashier" << 3 << QStringList{};
    QTest::newRow("admin, one store") << "admin" << 1
                                      << QStringList{"All Items (12)", "Fast Moving", "Variance (3)", "Movements",
                                                     "Stock Count", "Restock Receipts"};
    QTest::newRow("manager, two stores")
        << "manager" << 2
        << QStringList{"All Items (12)", "Fast Moving", "Variance (3)", "Movements", "Transfers", "Stock Count",
                       "Restock Receipts"};
  }
  void tabBarFollowsTheRoleAndItsCounts() {
    QFETCH(QString, role);
    QFETCH(int, stores);
    QFETCH(QStringList, labels);
    signIn(role, stores);
    serve({});
    InventoryDesktopView* view = openPage();
    auto* strip = view->findChild<QWidget*>(QStringLiteral("inventory_tab_strip"));
    QVERIFY(strip);
    // Without tabs the bar itself is not created, but the strip and the divider still exist and
    // must be hidden, or they would leave an empty band above the table.
    if (labels.isEmpty()) {
      QVERIFY(!view->tabBar());
      QVERIFY(!strip->isVisible());
      QVERIFY(!view->findChild<QWidget*>(QStringLiteral("inventory_tab_divider"))->isVisible());
      return;
    }
    QVERIFY(view->tabBar() && strip->isVisible());
    QCOMPARE(strip->height(), 46);
    QVERIFY(NonSelectable::isMarked(view->tabBar()));
    // openPage waits for the count of all items but not for the variance count, so the labels may
    // still be changing here.
    QTRY_COMPARE(view->tabBar()->shownLabels(), labels);
    QCOMPARE(view->tabBar()->controller()->index(), 0);
  }

  // Covers both directions between bar and controller: a position chosen in the bar selects the
  // tab, and a tab selected in the controller moves the bar.
  void choosingATabReloadsThatTab() {
    signIn(QStringLiteral("admin"), 1);
    serve({});
    _server->on("POST", kInvDeskPrefix + "goods-receipts/search")
        .reply(200, invDeskPage(Json::array({Json{{"id", 7}, {"code", "GR-7"}}})));
    InventoryDesktopView* view = openPage();
    QTRY_VERIFY(view->tabBar());
    // Position 5 of the six tabs of one store is "Restock Receipts".
    view->tabBar()->controller()->setIndex(5);
    // The controller keeps its own tab value, which need not equal the position in the bar,
    // because the bar leaves out tabs such as "Transfers" for one store.
    QTRY_COMPARE(_screenPage->controller()->tabIndex(), int(InventoryController::goodsReceiptsTab));
    QTRY_COMPARE(invDeskPageLoads(*_server, "goods-receipts/search"), 1);
    QTRY_COMPARE(invDeskHeaders(view->table()).first(), QStringLiteral("Code"));
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 1);
    // The stock filters must not stay in the toolbar when the table shows receipts.
    QVERIFY(view->table()->toolbar()->options().filterFields.isEmpty());

    view->tabBar()->controller()->setIndex(0);
    QTRY_COMPARE(_screenPage->controller()->tabIndex(), 0);
    // A second visit has to ask the server again instead of showing the rows of the first, hence
    // two loads in all.
    view->tabBar()->controller()->setIndex(5);
    QTRY_COMPARE(invDeskPageLoads(*_server, "goods-receipts/search"), 2);
    // The bar follows a tab chosen elsewhere.
    _screenPage->controller()->selectTab(InventoryController::variance);
    // With one store the bar reads "All Items", "Fast Moving", "Variance", so variance is position
    // 2.
    QTRY_COMPARE(view->tabBar()->controller()->index(), 2);
  }

  // A record tab's next page (asked by the infinite scroll of a table that does not fill its view)
  // inserts just its rows: the rows of page 1 keep the cells they had.
  void recordTabNextPageBuildsOnlyItsRows_data() {
    // The second header is there to tell when the tab's own columns are in place, since the row
    // count alone cannot.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QString>("secondHeader");
    QTest::newRow("movements") << int(InventoryController::movementsTab) << QByteArray("movements/search")
                               << QStringLiteral("Type");
    QTest::newRow("goods receipts") << int(InventoryController::goodsReceiptsTab)
                                    << QByteArray("goods-receipts/search") << QStringLiteral("Supplier");
  }
  void recordTabNextPageBuildsOnlyItsRows() {
    QFETCH(int, tab);
    QFETCH(QByteArray, tail);
    QFETCH(QString, secondHeader);
    signIn(QStringLiteral("admin"));
    serve({});
    // Gives two rows with consecutive ids: `rows(1)` holds 1 and 2, `rows(3)` holds 3 and 4, which
    // adds up to the total of 4 in both pages.
    const auto rows = [](int first) {
      return Json::array({Json{{"id", first}, {"code", "R-" + std::to_string(first)}},
                          Json{{"id", first + 1}, {"code", "R-" + std::to_string(first + 1)}}});
    };
    Json firstPage = invDeskPage(rows(1), 4);
    firstPage["data"]["last_page"] = 2;
    firstPage["data"]["has_next_page"] = true;
    // Answers the first page and announces a second. The reply registered below for a body with
    // page 2 is the more specific one and ends the paging, as its `has_next_page` stays false.
    _server->on("POST", kInvDeskPrefix + tail).reply(200, firstPage);
    Json secondPage = invDeskPage(rows(3), 4);
    secondPage["data"]["page"] = 2;
    secondPage["data"]["last_page"] = 2;
    _server->on("POST", kInvDeskPrefix + tail, Json{{"page", 2}})
        .reply(200, secondPage)
        .delay(std::chrono::milliseconds(400));
    InventoryDesktopView* view = openPage();
    _screenPage->controller()->selectTab(tab);
    AppDataTableModel* model = view->table()->body()->tableModel();
    // The tab's first page shown (the stock rows it replaced were two as well).
    QTRY_VERIFY(invDeskHeaders(view->table()).value(1) == secondHeader && model->dataRowCount() == 2);
    // The probe sees only what happens after it is made, so it must be attached between the two
    // pages. The 400 ms delay on page 2 holds that gap open.
    DataTableAppendProbe probe(*view->table());
    QTRY_COMPARE(model->dataRowCount(), 4);
    QCOMPARE(invDeskPageLoads(*_server, tail), 2);
    // Row numbers count from zero: rows 0 and 1 are already there, so the two new ones are
    // inserted as 2 to 3 in a single step. A reset or a change to the shown rows would mean the
    // table was rebuilt.
    QCOMPARE(probe.dataInsertions(), QStringList{QStringLiteral("2-3")});
    QCOMPARE(probe.resets(), 0);
    QCOMPARE(probe.changesOfShownRows(), 0);
    QVERIFY(probe.cellsKept());
  }

  void editPriceSendsThePatch() {
    signIn(QStringLiteral("manager"));
    serve({});
    _server->on("PATCH", kInvDeskPrefix + "products/11").reply(200, Json{{"data", Json{{"id", 11}, {"price", 150}}}});
    InventoryDesktopView* view = openPage();
    invDeskRun(view->_variantRowActions(_screenPage->controller()->variants().at(0)), QStringLiteral("Edit Price"));
    InventoryEditPriceForm* form = nullptr;
    // Looks in the whole window because the form opens outside the page's own view. The assignment
    // inside the check is repeated until the form exists, so `form` is set once the wait succeeds.
    QTRY_VERIFY((form = _page->window()->findChild<InventoryEditPriceForm*>()) != nullptr);
    form->priceField()->setText(QStringLiteral("150"));
    auto* save = _page->window()->findChild<PrimaryButton*>(QStringLiteral("form_submit"));
    QVERIFY(save);
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(_server->hits("PATCH", kInvDeskPrefix + "products/11"), 1);
    // The field holds text, but the price has to go out as a number: "150" becomes 150.0.
    QCOMPARE(_server->lastRequest().json()["price"], Json(150.0));
    QTRY_VERIFY(invDeskToasted(QStringLiteral("Price updated")));
  }

  // Unlike "Edit Price", this action is refused to a manager. The first row writes "Admin" with a
  // capital, so the role has to match whatever its case.
  void createExpenseByRoleAndOnlyOnceAtATime_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("offered");
    QTest::newRow("admin") << "Admin" << true;
    QTest::newRow("super admin") << "super admin" << true;
    QTest::newRow("manager") << "manager" << false;
  }
  void createExpenseByRoleAndOnlyOnceAtATime() {
    QFETCH(QString, role);
    QFETCH(bool, offered);
    signIn(role, 2);
    serve({});
    _server->on("POST", kInvDeskPrefix + "goods-receipts/search")
        .reply(200, invDeskPage(Json::array({Json{{"id", 7}, {"code", "GR-7"}}, Json{{"id", 8}, {"has_expense", true}}})));
    // The delay keeps the request running long enough for the test to try the action a third time
    // before the answer comes.
    _server->on("POST", kInvDeskPrefix + "goods-receipts/7/expense")
        .reply(200, Json{{"message", "Expense created"}, {"data", Json::object()}})
        .delay(std::chrono::milliseconds(300));
    InventoryDesktopView* view = openPage();
    InventoryController* ctrl = _screenPage->controller();
    ctrl->selectTab(InventoryController::goodsReceiptsTab);
    QTRY_COMPARE(ctrl->goodsReceipts().size(), 2);
    // A copy, since the list is loaded again after the expense is made and a reference into it
    // could then dangle.
    const GoodsReceiptListItem open = ctrl->goodsReceipts().at(0);
    // Receipt 8 already has an expense, so the action is missing for every role in the data,
    // admins included.
    QCOMPARE(invDeskLabels(view->_goodsReceiptActions(ctrl->goodsReceipts().at(1))), QStringList{"View Details"});
    const QStringList labels = invDeskLabels(view->_goodsReceiptActions(open));
    QCOMPARE(labels.contains(QStringLiteral("Create Expense")), offered);
    if (!offered) return;

    // Cancelling sends nothing.
    invDeskRun(view->_goodsReceiptActions(open), QStringLiteral("Create Expense"));
    QCOMPARE(answerWarning(false), QStringLiteral("Create expense for GR-7?"));
    // Gives a request sent in spite of the cancel time to reach the server before the hits are
    // counted.
    QTest::qWait(100);
    QCOMPARE(_server->hits("POST", kInvDeskPrefix + "goods-receipts/7/expense"), 0);

    // Taken after the cancelled attempt, so the one extra load expected below belongs to the
    // expense that went through.
    const int loads = invDeskPageLoads(*_server, "goods-receipts/search");
    invDeskRun(view->_goodsReceiptActions(open), QStringLiteral("Create Expense"));
    invDeskRun(view->_goodsReceiptActions(open), QStringLiteral("Create Expense"));  // while it asks
    QCOMPARE(answerWarning(true), QStringLiteral("Create expense for GR-7?"));
    QTRY_COMPARE(_server->hits("POST", kInvDeskPrefix + "goods-receipts/7/expense"), 1);
    invDeskRun(view->_goodsReceiptActions(open), QStringLiteral("Create Expense"));  // while it runs
    QTest::qWait(50);
    // No second dialog may open while the first request is under way. Together with the single hit
    // checked below, this shows that three taps make one expense.
    QVERIFY(!_page->window()->findChild<WarningDialog*>());
    QTRY_COMPARE(invDeskPageLoads(*_server, "goods-receipts/search"), loads + 1);
    QCOMPARE(_server->hits("POST", kInvDeskPrefix + "goods-receipts/7/expense"), 1);
    QTRY_VERIFY(invDeskToasted(QStringLiteral("Expense created")));
  }

  void aRowWithoutIdDoesNothing() {
    signIn(QStringLiteral("admin"));
    // Serial numbers are switched on so that both actions that open something for a variant are
    // offered and can be tried.
    serve({false, false, true});
    InventoryDesktopView* view = openPage();
    Variant noId = _screenPage->controller()->variants().at(0);
    // Takes a real row and blanks only its id, so nothing else can explain why the actions do
    // nothing. They are still listed as usual; the check for the id is made when one is run.
    noId.id = Id();
    const QList<DatatableRowAction> actions = view->_variantRowActions(noId);
    QCOMPARE(invDeskLabels(actions), (QStringList{"View Details", "View Serial Numbers", "Edit Price"}));
    // Drops the opening requests, so anything recorded from here on comes from the two actions.
    _server->clearRequests();
    invDeskRun(actions, QStringLiteral("View Details"));
    invDeskRun(actions, QStringLiteral("View Serial Numbers"));
    QTest::qWait(150);
    QVERIFY(_server->requests().isEmpty());
    // The overlay host may never have been created, which is as good as an empty one: in both
    // cases nothing was opened.
    QVERIFY(!OverlayHost::find(_page->window()) || OverlayHost::find(_page->window())->items().isEmpty());
  }

  // A row tap and "View Details" push the variant's page; the right-click menu offers the row
  // actions.
  void rowTapAndViewDetailsOpenTheVariant() {
    signIn(QStringLiteral("manager"));
    serve({});
    // Builds its own window instead of using openPage, because the page has to be reached through
    // the router for the locations to change. `_screenPage` is not set in this test and must not
    // be used.
    AppRouter router(_env->auth());
    _page = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(_page.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(router.rootNavigator());
    _page->resize(1366, 768);
    _page->show();
    QVERIFY(QTest::qWaitForWindowExposed(_page.get()));
    router.go(QStringLiteral("/pos/inventory"));
    InventoryDesktopView* view = nullptr;
    QTRY_VERIFY((view = _page->findChild<InventoryDesktopView*>()) != nullptr);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 2);
    QTest::qWait(50);

    DatatableBody* body = view->table()->body();
    // Column 2 is "Category" in the short column set served here, a plain cell away from the
    // unlabelled last column, so the click counts as one on the row.
    QTest::mouseClick(body->viewport(), Qt::RightButton, {}, body->visualRect(body->model()->index(0, 2)).center());
    QTRY_VERIFY(view->table()->contextMenu() && view->table()->contextMenu()->isVisible());
    QCOMPARE(invDeskLabels(view->table()->contextMenu()->actions()), (QStringList{"View Details", "Edit Price"}));
    // The menu has to be closed before the left click below, which could otherwise land on it
    // instead of the row.
    view->table()->contextMenu()->finish(-1);
    QTest::qWait(50);

    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(0, 2)).center());
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/inventory/variants/11"));
    router.pop();
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/inventory"));
    // Going back may build the page anew, so the old view pointer is not used again.
    QTRY_VERIFY((view = _page->findChild<InventoryDesktopView*>()) != nullptr);
    // The second variant is parsed afresh from the test data, without a product. Opening it shows
    // that the action needs no more than the variant's own id.
    invDeskRun(view->_variantRowActions(Variant::fromJson(invDeskVariants()[1])), QStringLiteral("View Details"));
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/inventory/variants/12"));
    // Destroys the window while the router, a local of this test, still exists. Left to cleanup(),
    // the navigator's widgets would outlive their router.
    _page.reset();
  }

  // A failed first load is never "No variants found": long after its toast has gone the table
  // shows the failure and "Retry", and "Retry" with the server back shows the rows.
  void failedLoadKeepsItsErrorAndRetries() {
    // Changes a copy of the current timings and keeps the override in a local, so the shorter
    // error toast lasts for this test. With 200 ms the wait for the toast to vanish stays short.
    Timings quick = timings();
    quick.toastError = Milliseconds(200);
    TimingsOverride shortToasts(quick);
    signIn(QStringLiteral("admin"));
    serve({});
    // Set before openPage because the first load starts as the page opens. The same path gets a
    // good reply again further down, before "Retry" is clicked.
    _server->on("POST", kInvDeskPrefix + "products/search").reply(500, Json{{"message", "Inventory is down"}});
    // No rows can be expected after a failed load, so the wait is for 0. The toasts need this
    // window, since the test watches one of them disappear.
    InventoryDesktopView* view = openPage(0, true);
    InventoryController* ctrl = _screenPage->controller();
    QTRY_VERIFY(ctrl->currentLoadError());
    QVERIFY(invDeskToasted(QStringLiteral("Inventory is down")));
    QTRY_VERIFY_WITH_TIMEOUT(!invDeskVisible(_page.get(), "toastCard"), 5000);
    QTest::qWait(100);

    auto* stateText = view->table()->findChild<QLabel*>(QStringLiteral("datatable_state_text"));
    // The label may be hidden or hold another text; what it must not do is present a failed load
    // as an empty list.
    QVERIFY(!stateText->isVisible() || stateText->text() != QStringLiteral("No variants found"));
    auto* retry = qobject_cast<QPushButton*>(invDeskVisible(view->table(), "details_retry"));
    QVERIFY(retry);
    QCOMPARE(retry->text(), QStringLiteral("Retry"));
    QCOMPARE(retry->parentWidget()->findChild<QLabel*>(QStringLiteral("details_message"))->text(),
             QStringLiteral("Inventory is down"));

    _server->on("POST", kInvDeskPrefix + "products/search").reply(200, invDeskPage(invDeskVariants()));
    // Counted after the failed attempts, so the check below proves that one click on "Retry" makes
    // one request.
    const int loads = invDeskPageLoads(*_server, "products/search");
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 2);
    QCOMPARE(invDeskPageLoads(*_server, "products/search"), loads + 1);
    QVERIFY(!ctrl->currentLoadError());
    QTRY_VERIFY(!invDeskVisible(view->table(), "details_retry"));
  }

 private:
  // The role decides on columns, actions and tabs, `stores` on the "Transfers" tab and `modules`
  // on the "Type" filter. The defaults are one store and no modules, so a test names only what it
  // depends on.
  void signIn(const QString& role, int stores = 1, const QStringList& modules = {}) {
    _env->auth().login(QStringLiteral("token"), false, modules, {}, userWith(role));
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    _env->auth().setAccessibleStoreCount(stores);
  }

  // The page's opening requests: lookups, counter settings, the first stock page and the counts.
  void serve(InvDeskFlags flags, bool settingsFail = false) {
    // Two categories share the name "Rice" on purpose: the filter knows only names, and the test
    // expects the first one, id 3.
    _server->on("POST", kInvDeskPrefix + "categories/search")
        .reply(200, Json{{"data", Json{{"categories", Json::array({Json{{"id", 3}, {"name", "Rice"}},
                                                                   Json{{"id", 9}, {"name", "Rice"}}})}}}});
    _server->on("POST", kInvDeskPrefix + "brands/search")
        .reply(200, Json{{"data", Json{{"brands", Json::array({Json{{"id", 4}, {"name", "Acme"}}})}}}});
    if (settingsFail)
      _server->on("GET", "/admin/5/counter/settings").reply(500, Json{{"message", "Down"}});
    else
      _server->on("GET", "/admin/5/counter/settings")
          .reply(200, Json{{"data", Json{{"counter_setting", Json{{"show_wholesale_price", flags.wholesale},
                                                                   {"item_scanner", flags.scanner},
                                                                   {"serialized_inventory", flags.serials}}}}}});
    _server->on("POST", kInvDeskPrefix + "products/search").reply(200, invDeskPage(invDeskVariants()));
    // The body with limit 1 tells a count search from a page load on the same path. Its total of
    // 12 differs from the 2 rows of the page, so a tab label taken from the wrong reply would
    // show.
    _server->on("POST", kInvDeskPrefix + "products/search", Json{{"limit", 1}})
        .reply(200, invDeskPage(Json::array(), 12));
    _server->on("POST", kInvDeskPrefix + "stock-count/variance/search", Json{{"limit", 1}})
        .reply(200, invDeskPage(Json::array(), 3));
  }

  // The page in a shown 1366×768 window, after its first load (of `rows` rows) and the counter
  // settings; with `toasts` the toasts show in that window.
  InventoryDesktopView* openPage(int rows = 2, bool toasts = false) {
    _page = std::make_unique<QWidget>();
    // Attached before the screen is created, so that a toast from the very first load already has
    // a window to appear in.
    if (toasts) Toaster::attachWindow(_page.get());
    auto* layout = new QVBoxLayout(_page.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new InventoryScreen(_page.get());
    layout->addWidget(screen);
    _page->resize(1366, 768);
    _page->show();
    // Only a warning, because QVERIFY returns without a value and cannot be used in a function
    // that returns one.
    if (!QTest::qWaitForWindowExposed(_page.get())) qWarning("window not exposed");
    _screenPage = screen;
    auto* view = qobject_cast<InventoryDesktopView*>(screen->host()->desktopView());
    if (!view || !screen->host()->isDesktop()) qWarning("no desktop view");
    // Waits for the settings request, the end of loading, the expected rows and the count of 12
    // together. The result is not checked, so after a timeout it is the test's own comparisons
    // that fail.
    QTest::qWaitFor([&] {
      return _server->hits("GET", "/admin/5/counter/settings") == 1 && !screen->controller()->isLoading() &&
             view->table()->body()->model()->rowCount() == rows && screen->controller()->allItemsCount() == 12;
    });
    // A hit is counted when the request arrives, which can be before the page has handled the
    // answer. The short pause lets the settings reach the columns.
    QTest::qWait(50);
    return view;
  }

  // Answers the warning on screen and gives its title.
  QString answerWarning(bool proceed) {
    WarningDialog* dialog = nullptr;
    QTest::qWaitFor([&] { return (dialog = _page->findChild<WarningDialog*>()) != nullptr; });
    // Returned instead of crashing on a missing dialog; the caller's comparison then fails and
    // shows this text in place of the title.
    if (!dialog) return QStringLiteral("<no dialog>");
    // Read before the click, because answering closes the dialog and its labels go with it.
    const QString title = dialog->findChild<DialogHeader*>()->titleLabel()->text();
    QTest::mouseClick(proceed ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton(), Qt::LeftButton);
    // Waits until the dialog is really gone, so that a later search for a warning cannot find this
    // one again.
    QTest::qWaitFor([&] { return _page->findChild<WarningDialog*>() == nullptr; });
    return title;
  }

  // Owns the window and, through Qt's parent chain, everything in it. Resetting it is how a test
  // leaves the page.
  std::unique_ptr<QWidget> _page;
  // Does not own the screen; it becomes null by itself when `_page` destroys it.
  QPointer<InventoryScreen> _screenPage;
};

// The Q_OBJECT class is defined in this .cpp and not in a header, so its moc file has to be
// included after it for the test slots to be found.
TAVORO_TEST_MAIN(TstInventoryDesktopView)
#include "tst_inventory_desktop_view.moc"
