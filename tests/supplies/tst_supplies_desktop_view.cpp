// The supplies page with desktop chrome against the fake server at 1366 × 768: the columns,
// widths, sort keys and cells; the filter labels mapped to ids (first duplicate wins, no match
// clears) with "Active" at the start and after "Clear"; the two search pauses (shortened, then at
// the real timings), Enter and the clear mark; a failed filter list's line with "Retry"; "Add
// Supply" by role and the reload only after a creation; a next page building only its rows; a row
// tap, "View Details" and a row without an id under the router.
#include "screens/admin/supplies/widgets/supplies_desktop_view.h"

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "screens/admin/supplies/add_supply/add_supply_form.h"
#include "screens/admin/supplies/supplies_screen.h"
#include "support/data_table_append_probe.h"
#include "supplies_test_env.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/datatable_row_actions.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/responsive_host.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::supplies;
using namespace tavoro::test;

namespace {

// Headers are read from the body's own model, so an index in this list is also the model column
// that supDeskCell and the header click use.
QStringList supDeskHeaders(AppDataTable* table) {
  QStringList labels;
  QAbstractItemModel* model = table->body()->model();
  for (int i = 0; i < model->columnCount(); ++i) labels << model->headerData(i, Qt::Horizontal).toString();
  return labels;
}

// The column is found by its header text, so tests don't depend on column order. The text must
// match exactly, case included: an unknown header gives column -1.
DatatableCell supDeskCell(AppDataTable* table, int row, const QString& header) {
  const int column = int(supDeskHeaders(table).indexOf(header));
  return table->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}

// A table without a bar gives an empty list, so the comparison in the test fails with both lists
// printed instead of following a null pointer.
QStringList supDeskChipLabels(AppDataTable* table) {
  QStringList labels;
  if (auto* chips = table->findChild<ActiveFiltersBar*>())
    for (const ActiveFilter& chip : chips->filters()) labels << chip.label;
  return labels;
}

// Two rows, and openPage waits for exactly that many, so a change in their number needs a change
// there too. The second row has only an id, a name and a status, which lets the tests see what
// cells show for absent fields.
Json supDeskRows() {
  Json low = suppliesTestRow(1, "Flour", 4, "LOW_STOCK");
  // Two spaces rather than an empty string: the SKU cell is expected to show "—", so a text that
  // is blank after trimming counts as no SKU.
  low["sku"] = "  ";
  Json bare{{"id", 2}, {"name", "Sugar"}, {"status", "OUT_OF_STOCK"}};
  return Json::array({low, bare});
}

}  // namespace

// Each test signs in and stubs the server before it builds the page, because the page sends its
// first requests as soon as it is up. The opening load counts as one, so the first reload a test
// causes is list load number 2.
class TstSuppliesDesktopView : public SuppliesTest {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(startInventoryEnv()); }
  // The page goes first, so that no widget or controller in it outlives the environment it was
  // built on.
  void cleanup() {
    _page.reset();
    stopInventoryEnv();
  }

  void columnsWidthsSortKeysAndCells() {
    signInAs(QStringLiteral("admin"));
    serve();
    SuppliesDesktopView* view = openPage();
    AppDataTable* table = view->table();
    QCOMPARE(supDeskHeaders(table), (QStringList{"Product", "SKU", "Brand", "Category", "Qty", "Availability", ""}));
    QList<double> widths;
    QList<std::optional<QString>> keys;
    // Widths and sort keys come from the column definitions, not from the laid-out table. A column
    // without a width would appear as 0 in the comparison.
    for (const AppDataTableColumn<Variant>& column : suppliesTableColumns({})) {
      widths << column.width.value_or(0);
      keys << column.sortKey;
    }
    QCOMPARE(widths, (QList<double>{280, 140, 140, 150, 120, 140, 56}));
    // Only the first two columns can be sorted, and their keys don't follow the headers: "Product"
    // sorts by "product_name" and "SKU" by "name". An absent key must be nullopt, since an empty
    // string would not compare equal.
    QCOMPARE(keys, (QList<std::optional<QString>>{QStringLiteral("product_name"), QStringLiteral("name"), std::nullopt,
                                                   std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    QCOMPARE(supDeskCell(table, 0, "Product").title, QStringLiteral("Flour"));
    QCOMPARE(supDeskCell(table, 0, "Product").subtitle.value_or(QString()), QStringLiteral("1 kg"));
    QCOMPARE(supDeskCell(table, 1, "Product").title, QStringLiteral("Sugar"));
    // The bare row has nothing to build a subtitle from, and the optional itself must then be
    // empty, not hold an empty string.
    QVERIFY(!supDeskCell(table, 1, "Product").subtitle);
    QCOMPARE(supDeskCell(table, 0, "SKU").title, QStringLiteral("—"));
    QCOMPARE(supDeskCell(table, 0, "Brand").title, QStringLiteral("Acme"));
    QCOMPARE(supDeskCell(table, 1, "Category").title, QStringLiteral("—"));
    // The rows carry codes and the cell shows labels: "LOW_STOCK" becomes "Low Stock".
    QCOMPARE(supDeskCell(table, 0, "Availability").status.value_or(QString()), QStringLiteral("Low Stock"));
    QCOMPARE(supDeskCell(table, 1, "Availability").status.value_or(QString()), QStringLiteral("Out of Stock"));
    QVERIFY(supDeskCell(table, 0, "Qty").alignRight);
    QCOMPARE(table->searchInput()->placeholderText(), QStringLiteral("Search supplies..."));

    // The SKU header sorts by "name".
    const int sku = int(supDeskHeaders(table).indexOf("SKU"));
    QHeaderView* header = table->body()->horizontalHeader();
    // The click lands in the middle of the section, away from the edges, where a header takes a
    // press as the start of a resize. At the declared widths SKU starts at 280 and is 140 wide,
    // which gives x = 280 + 70 = 350.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(sku) + header->sectionSize(sku) / 2, header->height() / 2));
    QTRY_COMPARE(suppliesListLoads(*_server).size(), 2);
    QCOMPARE(suppliesListLoads(*_server).last()["sort_by"], Json("name"));
    QCOMPARE(suppliesListLoads(*_server).last()["order_by"], Json("ASC"));
  }

  // The next page (asked by the infinite scroll of a table that does not fill its view) inserts
  // just its rows: the rows of page 1 keep the cells they had.
  void nextPageBuildsOnlyItsRows() {
    SuppliesTestStubs stubs;
    stubSuppliesListStart(*_server, stubs);
    // The general answer is page 1 of 2 with 4 rows in total. The stub after it matches only a
    // body with "page": 2, and its 400 ms delay leaves time to attach the probe before the new
    // rows arrive.
    _server->on("POST", kSuppliesTestPrefix + "products/search").reply(200, suppliesTestPage(stubs.rows, 1, 2, 4));
    _server->on("POST", kSuppliesTestPrefix + "products/search", Json{{"page", 2}})
        .reply(200, suppliesTestPage(Json::array({suppliesTestRow(3, "Salt"), suppliesTestRow(4, "Yeast")}), 2, 2, 4))
        .delay(std::chrono::milliseconds(400));
    // openPage's own wait is skipped because it ends with a further 50 ms pause, which would use
    // up part of the time before page 2 comes in.
    SuppliesDesktopView* view = openPage(false);
    AppDataTableModel* model = view->table()->body()->tableModel();
    QTRY_COMPARE(model->dataRowCount(), 2);
    // The probe must be built while the table holds just page 1: it compares what happens later
    // with the rows present now.
    DataTableAppendProbe probe(*view->table());
    QTRY_COMPARE(model->dataRowCount(), 4);
    QCOMPARE(suppliesListLoads(*_server).size(), 2);
    // Rows are counted from 0: page 1 fills 0 and 1, so page 2 has to arrive as a single insertion
    // of rows 2 to 3. Two separate insertions would give two entries and fail.
    QCOMPARE(probe.dataInsertions(), QStringList{QStringLiteral("2-3")});
    QCOMPARE(probe.resets(), 0);
    QCOMPARE(probe.changesOfShownRows(), 0);
    QVERIFY(probe.cellsKept());
    QCOMPARE(supDeskCell(view->table(), 3, "Product").title, QStringLiteral("Yeast"));
  }

  void filterLabelsMapToIdsAndClearBringsActiveBack() {
    signInAs(QStringLiteral("manager"));
    serve();
    SuppliesDesktopView* view = openPage();
    SuppliesController* ctrl = _screen->controller();
    // openPage waits for the rows but not for the category list, and a label can't be turned into
    // an id before that list is there.
    QTRY_COMPARE(ctrl->categories().size(), 2);
    QCOMPARE(view->filterValues().value("status"), QStringLiteral("Active"));
    QTRY_COMPARE(supDeskChipLabels(view->table()), QStringList{"Status: Active"});
    QStringList labels;
    for (const AppFilterField& field : view->_stocksFilterFields()) labels << field.label;
    QCOMPARE(labels, (QStringList{"Status", "Availability", "Category", "Brand"}));
    QCOMPARE(view->_stocksFilterFields().at(1).options,
             (QStringList{"In Stock", "Low Stock", "Out of Stock", "Pre-order", "Back-order"}));
    // Both categories named "Baking" (ids 3 and 9) stay in the options. The labels alone can't
    // tell them apart, so choosing either one selects id 3.
    QCOMPARE(view->_stocksFilterFields().at(2).options, (QStringList{"Baking", "Baking"}));

    // The values are the whole filter state, not a patch: "status" is missing here, so the
    // "Active" set at the start is cleared. "Gone" matches no brand and leaves the brand unset.
    view->_onFilterValuesChanged(AppFilterValues{{"availability", QStringLiteral("Low Stock")},
                                                 {"category", QStringLiteral("Baking")},
                                                 {"brand", QStringLiteral("Gone")}});
    // Three fields change in one call and cause one reload: the opening load plus this one makes
    // 2.
    QTRY_COMPARE(suppliesListLoads(*_server).size(), 2);
    QVERIFY(!ctrl->selectedStatus);
    QCOMPARE(ctrl->selectedAvailability, std::optional<QString>(QStringLiteral("LOW_STOCK")));
    QCOMPARE(ctrl->selectedCategoryId.toText(), QStringLiteral("3"));  // the first "Baking"
    QVERIFY(ctrl->selectedBrandId.isNone());
    // A cleared field keeps its key with an empty value, and the keys stay in the order of the
    // filter fields.
    QCOMPARE(view->filterValues().keys(), (QStringList{"status", "availability", "category", "brand"}));
    // Without a status the request excludes "Archived" instead. The controller holds the code
    // "LOW_STOCK" while the request carries the label "Low Stock". Comparing the dumped text makes
    // the key order part of the check.
    QCOMPARE(suppliesListLoads(*_server).last()["filters"].dump(),
             std::string(R"({"category_id":3,"availability":"Low Stock","exclude_status":"Archived"})"));
    view->_onFilterValuesChanged(AppFilterValues{{"status", QStringLiteral("Draft")}, {"brand", QStringLiteral("Acme")}});
    QTRY_COMPARE(suppliesListLoads(*_server).size(), 3);
    QCOMPARE(ctrl->selectedBrandId.toText(), QStringLiteral("4"));
    QVERIFY(!ctrl->selectedAvailability && ctrl->selectedCategoryId.isNone());
    QTRY_COMPARE(supDeskChipLabels(view->table()), (QStringList{"Status: Draft", "Brand: Acme"}));

    // "Clear": status "Active", the rest none, one reload; the keyword stays.
    ctrl->search(QStringLiteral("oil"));
    // The keyword went straight to the controller, past the search box and its pauses. Waiting for
    // load 4 here makes sure that load 5 can only come from the clear.
    QTRY_COMPARE(suppliesListLoads(*_server).size(), 4);
    view->_clearDesktopFilters();
    QTRY_COMPARE(suppliesListLoads(*_server).size(), 5);
    // QTRY_COMPARE passes the moment the count reaches 5, so only this extra wait would let a
    // second reload, say one per cleared field, show up.
    QTest::qWait(100);
    QCOMPARE(suppliesListLoads(*_server).size(), 5);
    QCOMPARE(view->filterValues(), (AppFilterValues{{"status", QStringLiteral("Active")}, {"availability", std::nullopt},
                                                    {"category", std::nullopt}, {"brand", std::nullopt}}));
    QCOMPARE(suppliesListLoads(*_server).last()["keyword"], Json("oil"));
    QCOMPARE(suppliesListLoads(*_server).last()["filters"].dump(), std::string(R"({"status":"Active"})"));

    // A choice made elsewhere (the phone sheet) shows here.
    ctrl->applySheetFilters(QStringLiteral("IN_STOCK"), Id::ofInteger(6), Id(), std::nullopt);
    // The mapping also runs backwards: brand id 6 set on the controller is shown as its label
    // "Other", and the code "IN_STOCK" as "In Stock".
    QTRY_COMPARE(view->filterValues().value("brand"), QStringLiteral("Other"));
    QCOMPARE(view->filterValues().value("availability"), QStringLiteral("In Stock"));
    QVERIFY(!view->filterValues().value("status"));
  }

  // A failed brand list is no store without brands: a line above the rows says so with the
  // failure's text until "Retry" loads it; the list that loaded asks nothing again.
  void failedFilterListsSayItAndRetry() {
    signInAs(QStringLiteral("manager"));
    serve();
    // This has to come after serve(), whose working brand answer it replaces. The stub before the
    // retry replaces it again in the same way.
    _server->on("POST", kSuppliesTestPrefix + "brands/search").reply(500, Json{{"message", "Brands are down"}});
    SuppliesDesktopView* view = openPage();
    QTRY_VERIFY(view->lookupFailureNotice() && view->lookupFailureNotice()->isVisible());
    auto* text = view->lookupFailureNotice()->findChild<QLabel*>(QStringLiteral("supplies_filter_lists_failure_text"));
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("Failed to load brands: Brands are down"));
    // The Brand field keeps its place at index 3 when its list failed; only its options are empty.
    QVERIFY(view->_stocksFilterFields().at(3).options.isEmpty());

    _server->on("POST", kSuppliesTestPrefix + "brands/search")
        .reply(200, Json{{"data", Json{{"brands", Json::array({Json{{"id", 4}, {"name", "Acme"}}})}}}});
    // The opening requests are dropped so that the last comparison sees just what "Retry" asked
    // for.
    _server->clearRequests();
    auto* retry = view->lookupFailureNotice()->findChild<QWidget*>(QStringLiteral("supplies_filter_lists_retry"));
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(view->_stocksFilterFields().at(3).options, QStringList{"Acme"});
    // The notice is fetched anew each time instead of being kept in a variable, because it is gone
    // once the list has loaded. The text and retry pointers taken from it must not be used after
    // this.
    QTRY_VERIFY(!view->lookupFailureNotice());
    QCOMPARE(suppliesRequestLine(*_server), QStringList{"POST brands/search"});
  }

  // With the table's and the page's pauses shortened: nothing during the first, the search after
  // both; Enter at once with nothing pending; the clear mark searches "".
  void searchPausesEnterAndClear() {
    // The shortened timings are in place before the page is built and stay in scope to the end of
    // the test.
    Timings fast = timings();
    fast.datatableSearchDebounce = Milliseconds(150);
    fast.suppliesDesktopSearchDebounce = Milliseconds(150);
    TimingsOverride shortened(fast);
    signInAs(QStringLiteral("admin"));
    serve();
    SuppliesDesktopView* view = openPage();
    QLineEdit* box = view->table()->searchInput();
    QTest::keyClicks(box, QStringLiteral(" oil "));
    // The pauses run one after the other, 150 + 150 = 300 ms. At 220 ms the first is over by 70 ms
    // and the second has about 80 ms left, so there must be no search yet.
    QTest::qWait(220);
    QCOMPARE(suppliesListLoads(*_server).size(), 1);  // the table has reported, the page still waits
    QTRY_COMPARE_WITH_TIMEOUT(suppliesListLoads(*_server).size(), 2, 2000);
    QCOMPARE(suppliesListLoads(*_server).last()["keyword"], Json("oil"));

    // The box still holds the raw " oil ", so typing "x" makes " oil x" and the request carries
    // "oil x". Trimming applies to the keyword sent, not to the text in the box.
    QTest::keyClicks(box, QStringLiteral("x"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(suppliesListLoads(*_server).size(), 3);
    QCOMPARE(suppliesListLoads(*_server).last()["keyword"], Json("oil x"));
    // 500 ms is longer than both pauses together (300 ms), so a search still pending after Enter
    // would show up as a fourth load.
    QTest::qWait(500);
    QCOMPARE(suppliesListLoads(*_server).size(), 3);

    // One call empties the box and searches again. The request carries an empty keyword instead of
    // leaving the key out.
    view->_clearDesktopSearch();
    QTRY_COMPARE(suppliesListLoads(*_server).size(), 4);
    QCOMPARE(box->text(), QString());
    QCOMPARE(suppliesListLoads(*_server).last()["keyword"], Json(""));
  }

  // At the real timings the typed keyword goes out about 800 ms after the last key.
  void searchAtTheRealTimings() {
    // A fresh Timings() gives the default values, whatever override is active in the fixture at
    // this point.
    QCOMPARE(Timings().datatableSearchDebounce.count() + Timings().suppliesDesktopSearchDebounce.count(), 800);
    _timings.reset();  // the fixture's overlay timings
    signInAs(QStringLiteral("admin"));
    serve();
    SuppliesDesktopView* view = openPage();
    QLineEdit* box = view->table()->searchInput();
    QElapsedTimer clock;
    QTest::keyClicks(box, QStringLiteral("ri"));
    // 300 ms is well short of the full 800, so "ri" must never be searched by itself: the second
    // load already has to carry "rice".
    QTest::qWait(300);
    QTest::keyClicks(box, QStringLiteral("ce"));
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(suppliesListLoads(*_server).size(), 2, 3000);
    // The clock starts after the last key, and 750 instead of 800 leaves 50 ms for that and for
    // timers that fire slightly early.
    QVERIFY2(clock.elapsed() >= 750, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(suppliesListLoads(*_server).last()["keyword"], Json("rice"));
    // Enter while a search waits: at once, and the waiting one never goes.
    QTest::keyClicks(box, QStringLiteral(" bran"));
    QTest::qWait(500);
    clock.restart();
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(suppliesListLoads(*_server).size(), 3);
    // With 500 of the 800 ms gone, the waiting search was due in about 300 ms. Anything faster
    // than that was caused by Enter.
    QVERIFY2(clock.elapsed() < 300, qPrintable(QString::number(clock.elapsed())));
    // 900 ms covers a full pause of 800 ms, so even a wait that Enter had started afresh would
    // have ended by now.
    QTest::qWait(900);
    QCOMPARE(suppliesListLoads(*_server).size(), 3);
  }

  // The roles differ in case on purpose: "Manager" is written with a capital and the others in
  // lower case, and each must be recognised as it stands.
  void addSupplyByRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("shown");
    QTest::newRow("admin") << "admin" << true;
    QTest::newRow("manager") << "Manager" << true;
    QTest::newRow("inventory clerk") << "inventory clerk" << true;
    QTest::newRow("cashier") << "cashier" << false;
  }
  void addSupplyByRole() {
    QFETCH(QString, role);
    QFETCH(bool, shown);
    signInAs(role);
    serve();
    SuppliesDesktopView* view = openPage();
    // A role that may not add gets no button at all: addButton() is null, not a hidden or disabled
    // widget.
    QCOMPARE(view->addButton() != nullptr, shown);
    if (shown) {
      QCOMPARE(view->addButton()->label(), QStringLiteral("Add Supply"));
      QCOMPARE(view->addButton()->width(), 150);
    }
  }

  // Closing the dialog reloads nothing; a creation reloads page 1.
  void addSupplyReloadsOnlyAfterACreation() {
    signInAs(QStringLiteral("admin"));
    serve();
    // These are the answers to the form's own requests. Both lookups come back empty, while the
    // setup calls return "Ingredients" (31) and "No Brand" (40). The test itself enters just a
    // name, so everything else in the submit comes without its help.
    _server->on("POST", kSuppliesTestPrefix + "units/search")
        .reply(200, suppliesTestPage(Json::array({Json{{"id", 1}, {"name", "kg"}}}), 1, 1, -1, 100));
    _server->on("POST", kSuppliesTestPrefix + "categories/lookup").reply(200, suppliesTestPage(Json::array()));
    _server->on("POST", kSuppliesTestPrefix + "setup/categories")
        .reply(200, Json{{"data", Json{{"category", Json{{"id", 31}, {"name", "Ingredients"}}}}}});
    _server->on("POST", kSuppliesTestPrefix + "storage-categories").reply(200, Json{{"data", Json::object()}});
    _server->on("POST", kSuppliesTestPrefix + "brands/lookup").reply(200, suppliesTestPage(Json::array()));
    _server->on("POST", kSuppliesTestPrefix + "setup/brands")
        .reply(200, Json{{"data", Json{{"brand", Json{{"id", 40}, {"name", "No Brand"}}}}}});
    _server->on("POST", kSuppliesTestPrefix + "products").reply(200, Json{{"message", "Supply created"}, {"data", Json::object()}});
    SuppliesDesktopView* view = openPage();
    QTest::mouseClick(view->addButton(), Qt::LeftButton);
    AddSupplyDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = _page->findChild<AddSupplyDialog*>()) != nullptr);
    // The form has to finish its own requests before the dialog is clicked, here and after the
    // second opening.
    QTRY_VERIFY(!dialog->form()->isLoading());
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("dialog_secondary")), Qt::LeftButton);
    QTRY_VERIFY(_page->findChild<AddSupplyDialog*>() == nullptr);
    // An unwanted reload would come a little after the dialog closes, so the count is read after a
    // pause. It must still be 1, from the opening load.
    QTest::qWait(100);
    QCOMPARE(suppliesListLoads(*_server).size(), 1);

    QTest::mouseClick(view->addButton(), Qt::LeftButton);
    QTRY_VERIFY((dialog = _page->findChild<AddSupplyDialog*>()) != nullptr);
    QTRY_VERIFY(!dialog->form()->isLoading());
    QTest::qWait(30);
    dialog->form()->nameField()->setText(QStringLiteral("Yeast"));
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("form_submit")), Qt::LeftButton);
    QTRY_COMPARE(_server->hits("POST", kSuppliesTestPrefix + "products"), 1);
    QTRY_COMPARE(suppliesListLoads(*_server).size(), 2);
    QCOMPARE(suppliesListLoads(*_server).last()["page"], Json(1));
  }

  void rowsOpenTheVariantPage() {
    signInAs(QStringLiteral("manager"));
    serve();
    // This test builds its own window around the router's navigator instead of calling openPage,
    // because a row tap needs routes to go to. _screen therefore stays unset here.
    AppRouter router(_env->auth());
    _page = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(_page.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(router.rootNavigator());
    _page->resize(1366, 768);
    _page->show();
    QVERIFY(QTest::qWaitForWindowExposed(_page.get()));
    router.go(QStringLiteral("/pos/supplies"));
    SuppliesDesktopView* view = nullptr;
    QTRY_VERIFY((view = _page->findChild<SuppliesDesktopView*>()) != nullptr);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 2);
    QTest::qWait(50);
    DatatableBody* body = view->table()->body();
    // visualRect is in viewport coordinates, which is why the click goes to the viewport and not
    // to the body. Column 2 is Brand, a plain text cell.
    QTest::mouseClick(body->viewport(), Qt::RightButton, {}, body->visualRect(body->model()->index(0, 2)).center());
    QTRY_VERIFY(view->table()->contextMenu() && view->table()->contextMenu()->isVisible());
    QStringList actions;
    for (const DatatableRowAction& action : view->table()->contextMenu()->actions()) actions << action.label;
    QCOMPARE(actions, QStringList{"View Details"});
    // The index -1 stands for no action. The menu has to be gone before the next click can reach a
    // row.
    view->table()->contextMenu()->finish(-1);
    QTest::qWait(50);
    // Row 1 is "Sugar" with id 2, which is where the 2 at the end of the location comes from.
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(1, 2)).center());
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/supplies/variants/2"));
    router.pop();
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/supplies"));
    // The view is looked up again after the return, since the pointer from before the navigation
    // may no longer be valid.
    QTRY_VERIFY((view = _page->findChild<SuppliesDesktopView*>()) != nullptr);
    // A row without an id goes nowhere.
    for (const DatatableRowAction& action : view->_rowActions(Variant::fromJson(Json{{"name", "No id"}}))) action.onTap();
    QTest::qWait(100);
    QCOMPARE(router.currentLocation(), QStringLiteral("/pos/supplies"));
    // The router is a local and ends with this function, before cleanup() runs, while its
    // navigator sits in _page. The page therefore has to go first.
    _page.reset();
  }

 private:
  // Two categories share a name so that the mapping from label to id has a duplicate to resolve.
  // The brands are the stub defaults, among them Acme (4) and Other (6).
  void serve() {
    SuppliesTestStubs stubs;
    stubs.categories = Json::array({Json{{"id", 3}, {"name", "Baking"}}, Json{{"id", 9}, {"name", "Baking"}}});
    stubs.rows = supDeskRows();
    stubSuppliesListStart(*_server, stubs);
  }

  // The page in a shown 1366 × 768 window, after its first load unless `waitForRows` is false.
  SuppliesDesktopView* openPage(bool waitForRows = true) {
    _page = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(_page.get());
    layout->setContentsMargins(0, 0, 0, 0);
    _screen = new SuppliesScreen(_page.get());
    layout->addWidget(_screen);
    _page->resize(1366, 768);
    _page->show();
    // QVERIFY returns without a value and can't be used in a function that returns a pointer, so a
    // failure here is only logged.
    if (!QTest::qWaitForWindowExposed(_page.get())) qWarning("window not exposed");
    auto* view = qobject_cast<SuppliesDesktopView*>(_screen->host()->desktopView());
    if (!view || !_screen->host()->isDesktop()) qWarning("no desktop view");
    if (!waitForRows) return view;
    // Rows alone are not enough: the settings request must have gone out and the controller must
    // be idle, or late requests would disturb the counts in the tests. The condition needs exactly
    // two rows, so a test with other data passes false.
    QTest::qWaitFor([&] {
      return _server->hits("GET", "/admin/5/counter/settings") == 1 && !_screen->controller()->isLoading() &&
             view->table()->body()->model()->rowCount() == 2;
    });
    QTest::qWait(50);
    return view;
  }

  // Owns the window and, through it, the screen and everything it shows. Resetting it tears the
  // whole page down.
  std::unique_ptr<QWidget> _page;
  // The screen belongs to _page, and QPointer turns null when the page is destroyed.
  QPointer<SuppliesScreen> _screen;
};

TAVORO_TEST_MAIN(TstSuppliesDesktopView)
#include "tst_supplies_desktop_view.moc"
