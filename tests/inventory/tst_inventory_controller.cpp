// The inventory list controller against the fake server: the requests of `init`, each tab's body
// with and without a chosen sort, the stock filters and the availability match, the movements and
// stock-count filters, paging (a failed next page steps back), an older answer dropped, the
// counter settings, `refreshOpenList`, and the variant price and bar-code edits.
#include "screens/admin/inventory/inventory_controller.h"
#include "screens/admin/inventory/inventory_util.h"

#include "auth_test_env.h"
#include "inventory_test_json.h"
#include "locator.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 7 is the store id that `init` selects below, so the two have to change together. Stubs, path
// checks and the body helpers build on this prefix; the counter settings path lies outside it and
// is written in full.
const QByteArray kInvCtlPrefix = "/admin/7/inventory/";

// A page envelope whose rows are the given objects.
Json invCtlPage(const Json& rows, int page = 1, int lastPage = 1, int total = -1) {
  // A negative `total` means "as many as the rows"; an explicit 0 stays 0. The paging flags follow
  // from the numbers: page 2 of 4 has both a next and a previous page, page 1 of 1 has neither.
  return Json{{"data", Json{{"data", rows},
                            {"total", total < 0 ? int(rows.size()) : total},
                            {"page", page},
                            {"last_page", lastPage},
                            {"limit", 20},
                            {"has_next_page", page < lastPage},
                            {"has_previous_page", page > 1}}}};
}

// An id of 3 gives the name "V3". The fixed price of 10 is relied on by
// `priceEditFailuresAnswerFalse`, which checks that a refused edit leaves it in the row.
Json invCtlVariant(int id, const char* availability = "IN_STOCK") {
  return Json{{"id", id}, {"name", "V" + std::to_string(id)}, {"availability", availability}, {"price", 10}};
}

// Goes through the id's text, so a text id and an integer id compare alike. Text that is no whole
// number becomes 0, which shows up as a wrong id in the comparison.
QList<qint64> invCtlIds(const QList<Variant>& rows) {
  QList<qint64> ids;
  for (const Variant& v : rows) ids << v.id.toText().toLongLong();
  return ids;
}

}  // namespace

class TstInventoryController : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this slot before each test function and before each data row, so stubs and
  // recorded requests start fresh. The server comes first because the API base is taken from its
  // URL. A test that needs other answers registers its own stub for the same path before it calls
  // the controller's `init`.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _auth = std::make_unique<AuthTestEnv>();
    _auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    _context = std::make_unique<QObject>();
    _server->on("POST", kInvCtlPrefix + "categories/search")
        .reply(200, Json{{"data", Json{{"categories", Json::array({Json{{"id", 3}, {"name", "Rice"}}})}}}});
    _server->on("POST", kInvCtlPrefix + "brands/search")
        .reply(200, Json{{"data", Json{{"brands", Json::array({Json{{"id", 4}, {"name", "Acme"}}})}}}});
    _server->on("GET", "/admin/7/counter/settings")
        .reply(200, Json{{"data", Json{{"counter_setting", Json{{"show_wholesale_price", true},
                                                                 {"show_alphabet_filters", true}}}}}});
    _server->on("POST", kInvCtlPrefix + "products/search")
        .reply(200, invCtlPage(Json::array({invCtlVariant(1), invCtlVariant(2)}), 1, 1, 2));
    // The extra JSON is matched as a part of the request body: any products search with limit 1
    // lands here, whatever its other fields. Page loads ask for 20 rows and get the two variants
    // above. The totals differ (41 and 2) so that a count can't be mistaken for a page's total.
    _server->on("POST", kInvCtlPrefix + "products/search", Json{{"limit", 1}})
        .reply(200, invCtlPage(Json::array(), 1, 1, 41));
    _server->on("POST", kInvCtlPrefix + "stock-count/variance/search", Json{{"limit", 1}})
        .reply(200, invCtlPage(Json::array(), 1, 1, 5));
  }
  // Runs after each test and data row. `refreshOpenListReloadsTheOpenListOnce` registers a
  // controller that lives on its stack, so the entry has to go before another test calls
  // `refreshOpenList`, which expects to find nothing open.
  void cleanup() {
    Locator::instance().remove(typeid(InventoryController));
    _context.reset();
    _auth.reset();
    _server.reset();
  }

  void initStartsItsFiveLoads() {
    InventoryController controller;
    controller.init(_context.get());
    // Six requests: categories, brands, counter settings, the first page of variants and two
    // limit-1 counts. This wait covers their arrival at the server; `settle` then gives the
    // answers time to reach the controller, and the exact size check afterwards catches any extra
    // request.
    QVERIFY(_server->waitForRequests(6));
    settle(controller);
    QCOMPARE(_server->requests().size(), 6);
    QCOMPARE(_server->hits("POST", kInvCtlPrefix + "categories/search"), 1);
    QCOMPARE(_server->hits("POST", kInvCtlPrefix + "brands/search"), 1);
    QCOMPARE(_server->hits("GET", "/admin/7/counter/settings"), 1);
    // Bodies are compared as bytes, so key order counts. A page load writes `sort_by` before
    // `order_by`, while the count bodies below have them the other way round.
    QCOMPARE(pageBodies("products/search"),
             QList<QByteArray>{R"({"keyword":"","page":1,"limit":20,"sort_by":"product_name","order_by":"ASC",)"
                               R"("filters":{"status":"Active"}})"});
    QCOMPARE(countBody("products/search"), QByteArray(R"({"keyword":"","page":1,"limit":1,"order_by":"ASC",)"
                                                      R"("sort_by":"product_name","filters":{"status":"Active"}})"));
    QCOMPARE(countBody("stock-count/variance/search"),
             QByteArray(R"({"keyword":"","page":1,"limit":1,"order_by":"DESC","sort_by":"created_at"})"));
    // Polled because `settle` watches the list's loading flags, and the variance count may still
    // be on its way. The stub sends no rows with a total of 5, so the value has to come from the
    // envelope's total.
    QTRY_COMPARE(controller.varianceCount(), 5);
    QCOMPARE(invCtlIds(controller.variants()), (QList<qint64>{1, 2}));
    QCOMPARE(controller.categories().size(), 1);
    QCOMPARE(controller.brands().size(), 1);
    QVERIFY(controller.showWholesalePrice());
    QVERIFY(controller.showAlphabetFilters());
    QVERIFY(!controller.itemScanner());
    QCOMPARE(controller.currentEmptyMessage(), QStringLiteral("No variants found"));
  }

  // The tab number is also the index into `tabTotals`, `tabLastPages` and `tabTable`. The sort is
  // a piece of JSON without braces, spliced into the expected body. Tab 0 has no row here because
  // its body carries filters and is checked in `initStartsItsFiveLoads`.
  void eachTabSendsItsBodyWithAndWithoutASort_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("defaultSort");
    QTest::addRow("fast moving") << 1 << QByteArray("fast-moving/search")
                                 << QByteArray(R"("sort_by":"total_out","order_by":"DESC")");
    QTest::addRow("variance") << 2 << QByteArray("stock-count/variance/search")
                              << QByteArray(R"("sort_by":"created_at","order_by":"DESC")");
    QTest::addRow("movements") << 3 << QByteArray("movements/search")
                               << QByteArray(R"("sort_by":"created_at","order_by":"DESC")");
    QTest::addRow("transfers") << 4 << QByteArray("transfers/search")
                               << QByteArray(R"("sort_by":"created_at","order_by":"DESC")");
    QTest::addRow("stock count") << 5 << QByteArray("stock-count/search")
                                 << QByteArray(R"("sort_by":"created_at","order_by":"DESC")");
    QTest::addRow("receipts") << 6 << QByteArray("goods-receipts/search")
                              << QByteArray(R"("sort_by":"created_at","order_by":"DESC")");
  }
  void eachTabSendsItsBodyWithAndWithoutASort() {
    QFETCH(int, tab);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, defaultSort);
    _server->on("POST", kInvCtlPrefix + path).reply(200, invCtlPage(Json::array({Json{{"id", 1}}}), 1, 2, 30));
    InventoryController controller;
    controller.init(_context.get());
    QVERIFY(_server->waitForRequests(6));
    settle(controller);
    controller.setTabIndex(tab);
    // Cleared after the tab change and just before the load, so the single request counted below
    // belongs to `_loadCurrentTab`.
    _server->clearRequests();
    QVERIFY(awaitTask(controller._loadCurrentTab()).finished);
    QCOMPARE(_server->requests().size(), 1);
    QCOMPARE(_server->requests()[0].path, kInvCtlPrefix + path);
    QCOMPARE(_server->requests()[0].body,
             QByteArray(R"({"keyword":"","page":1,"limit":20,)") + defaultSort + "}");
    // One row came back but the total is 30, so the number has to be the envelope's and not a
    // count of the rows. On the variance tab it also replaces the 5 that the earlier count request
    // gave.
    QCOMPARE(controller.tabTotals()[std::size_t(tab)], 30);
    QCOMPARE(controller.tabLastPages()[std::size_t(tab)], 2);
    if (tab == 2) QCOMPARE(controller.varianceCount(), 30);  // page 1 reports the total

    // Loaded once: a second plain load sends nothing.
    _server->clearRequests();
    QVERIFY(awaitTask(controller._loadCurrentTab()).finished);
    QVERIFY(_server->requests().isEmpty());

    // A chosen sort: its key and direction, and a reload of this tab only.
    _server->clearRequests();
    QVERIFY(awaitTask(controller.applySort(QStringLiteral("code"), true)).finished);
    QCOMPARE(pageBodies(path),
             QList<QByteArray>{R"({"keyword":"","page":1,"limit":20,"sort_by":"code","order_by":"ASC"})"});
    // Looks at page loads alone: a products count sent along with the reload would not fail this
    // check, but a reload of the variants tab would.
    QCOMPARE(pageBodies("products/search").size(), 0);
    QCOMPARE(invCtlIds(controller.variants()), (QList<qint64>{1, 2}));  // tab 0 kept its rows

    // The same sort again does nothing; only the direction changed reloads.
    _server->clearRequests();
    QVERIFY(awaitTask(controller.applySort(QStringLiteral("code"), true)).finished);
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(awaitTask(controller.applySort(QStringLiteral("code"), false)).finished);
    QCOMPARE(pageBodies(path),
             QList<QByteArray>{R"({"keyword":"","page":1,"limit":20,"sort_by":"code","order_by":"DESC"})"});
    QCOMPARE(controller.currentEmptyMessage(), InventoryController::tabTable()[std::size_t(tab)].emptyText);
    settle(controller);
  }

  void stockFiltersAreSentAndRowsMatchTheAvailability() {
    // This stub answers only when the request says "Low Stock", the wording sent for the chosen
    // `LOW_STOCK`. With any other wording the default stub would answer with ids 1 and 2, and the
    // row check below would fail.
    _server->on("POST", kInvCtlPrefix + "products/search", Json{{"availability", "Low Stock"}})
        .reply(200, invCtlPage(Json::array({invCtlVariant(1, "low stock"), invCtlVariant(2, "Low-Stock"),
                                            invCtlVariant(3, "LOWSTOCK"), invCtlVariant(4, "IN_STOCK"),
                                            Json{{"id", 5}, {"status", "LOW_STOCK"}}}),
                               1, 1, 5));
    InventoryController controller;
    controller.init(_context.get());
    QVERIFY(_server->waitForRequests(6));
    settle(controller);
    // Each value tests a conversion on its way into the body: the text "12.0" is sent as the
    // number 12, a brand of 0 is left out, and the classification loses its outer spaces.
    controller.selectedCategoryId = Id::ofText(QStringLiteral("12.0"));
    controller.selectedBrandId = Id::ofInteger(0);
    controller.selectedAvailability = QStringLiteral("LOW_STOCK");
    controller.selectedClassification = QStringLiteral(" Consumable ");
    controller.setSelectedLetter(QStringLiteral("B"));
    _server->clearRequests();
    QVERIFY(awaitTask(controller._resetAndLoad()).finished);
    // The availability goes out twice, at the top level and inside `filters`. `value(0)` gives an
    // empty array when no page load was recorded, so a missing request fails the comparison
    // instead of reading past the list.
    QCOMPARE(pageBodies("products/search").value(0), QByteArray(R"({"keyword":"","page":1,"limit":20,"sort_by":"product_name","order_by":"ASC",)"
                                   R"("availability":"Low Stock","filters":{"category_id":12,)"
                                   R"("availability":"Low Stock","status":"Active","classification":"Consumable",)"
                                   R"("name_starts_with":"B"}})"));
    // The controller filters the answer again by itself. Case, spaces, hyphens and underscores
    // make no difference, so ids 1 to 3 match. Id 4 is in stock and dropped; id 5 has no
    // availability and is matched by its `status`.
    QCOMPARE(invCtlIds(controller.variants()), (QList<qint64>{1, 2, 3, 5}));
    settle(controller);
    QCOMPARE(controller.currentEmptyMessage(), QStringLiteral("No variants starting with B"));
    // The keyword is trimmed and the letter dropped within the call, before any answer arrives,
    // which is why these checks stand ahead of `settle`. The empty message is then worded for the
    // search, no longer for the letter.
    controller.search(QStringLiteral("  rice "));
    QCOMPARE(controller.keyword(), QStringLiteral("rice"));
    QVERIFY(!controller.selectedLetter());
    QCOMPARE(controller.currentEmptyMessage(), QStringLiteral("No variants match your search"));
    settle(controller);

    // clearFilters keeps the classification and puts the status back.
    _server->clearRequests();
    controller.clearFilters();
    // Three requests are the page load and two counts. The expected body still has the keyword
    // "rice", so clearing the filters doesn't clear the search; category and availability are
    // gone.
    QVERIFY(_server->waitForRequests(3));
    settle(controller);
    QCOMPARE(pageBodies("products/search").value(0),
             QByteArray(R"({"keyword":"rice","page":1,"limit":20,"sort_by":"product_name","order_by":"ASC",)"
                        R"("filters":{"status":"Active","classification":"Consumable"}})"));
  }

  void filterIdsResolveToPositiveIntegers() {
    const struct {
      Id value;
      std::optional<qint64> expected;
    } cases[] = {
        {Id(), std::nullopt},
        {Id::ofInteger(12), 12},
        {Id::ofInteger(0), std::nullopt},
        {Id::ofInteger(-3), std::nullopt},
        {Id::fromJson(Json(12.9)), 12},
        {Id::fromJson(Json(-0.5)), std::nullopt},
        {Id::ofText(QStringLiteral("12.0")), 12},
        {Id::ofText(QStringLiteral("abc")), std::nullopt},
        {Id::ofText(QStringLiteral("0")), std::nullopt},
    };
    // Decimals are cut off, so 12.9 and "12.0" both give 12. Whatever is not above zero, is empty
    // or is not a number gives no id, and that is how the brand of 0 drops out of the stock
    // filters.
    for (const auto& c : cases) QCOMPARE(inventoryTryResolveId(c.value), c.expected);
  }

  void movementAndStockCountFiltersGoInTheirBodies() {
    _server->on("POST", kInvCtlPrefix + "movements/search").reply(200, invCtlPage(Json::array()));
    _server->on("POST", kInvCtlPrefix + "stock-count/search").reply(200, invCtlPage(Json::array()));
    InventoryController controller;
    controller.init(_context.get());
    QVERIFY(_server->waitForRequests(6));
    settle(controller);
    controller.setTabIndex(InventoryController::movementsTab);
    controller.movementType = QStringLiteral(" IN ");
    controller.movementPerformerId = QStringLiteral("  ");
    controller.movementDateRange = AppDateRange(QDate(2026, 3, 1), std::nullopt);  // one end: no dates
    _server->clearRequests();
    // The `true` forces the request. This tab's rows may already be loaded, and a plain
    // `_loadCurrentTab()` sends nothing for a loaded tab.
    QVERIFY(awaitTask(controller._loadCurrentTab(true)).finished);
    // The type is trimmed to "IN", and the blank performer and the range with one end leave no key
    // behind.
    QCOMPARE(_server->requests()[0].body,
             QByteArray(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC",)"
                        R"("filters":{"movement_type":"IN"}})"));
    controller.movementPerformerId = QStringLiteral("9");
    controller.movementDateRange = AppDateRange(QDate(2026, 3, 1), QDate(2026, 3, 9));
    _server->clearRequests();
    QVERIFY(awaitTask(controller._loadCurrentTab(true)).finished);
    // The performer id stays text and is sent as "9" in quotes, unlike the category id of the
    // stock filters, which becomes a number. With both ends set, the dates go out as
    // year-month-day.
    QCOMPARE(_server->requests()[0].body,
             QByteArray(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC",)"
                        R"("filters":{"movement_type":"IN","created_by_id":"9","start_date":"2026-03-01",)"
                        R"("end_date":"2026-03-09"}})"));

    controller.setTabIndex(InventoryController::stockCountTab);
    _server->clearRequests();
    QVERIFY(awaitTask(controller._loadCurrentTab(true)).finished);
    // The movement filters set above must not reach this tab, and with no filter of its own chosen
    // the `filters` key is absent altogether, not an empty object.
    QVERIFY(!_server->requests()[0].body.contains("filters"));
    controller.stockCountStatus = QStringLiteral("Completed ");
    controller.stockCountPerformerId = QStringLiteral("4");
    _server->clearRequests();
    QVERIFY(awaitTask(controller._loadCurrentTab(true)).finished);
    QVERIFY(_server->requests()[0].body.endsWith(R"("filters":{"status":"Completed","created_by_id":"4"}})"));
  }

  void aFailedNextPageStepsBack() {
    // Each page returns one row whose id is ten times its number, so the ids show which pages were
    // added and in what order. Page 3 fails with 500 while `last_page` stays 4, so there is still
    // more to load after the failure.
    _server->on("POST", kInvCtlPrefix + "products/search").respond([](const RecordedRequest& request) {
      const int page = request.json().value("page", 1);
      if (page == 3) return std::pair<int, Json>(500, Json{{"message", "Down"}});
      return std::pair<int, Json>(200, invCtlPage(Json::array({invCtlVariant(page * 10)}), page, 4, 4));
    });
    InventoryController controller;
    controller.init(_context.get());
    QVERIFY(_server->waitForRequests(6));
    settle(controller);
    QVERIFY(awaitTask(controller.loadMore()).finished);
    QCOMPARE(controller.tabPages()[0], 2);
    QVERIFY(awaitTask(controller.loadMore()).finished);
    QCOMPARE(controller.tabPages()[0], 2);  // page 3 failed and gave its number back
    QVERIFY(!controller.isLoading() && !controller.isLoadingMore());
    QCOMPARE(invCtlIds(controller.variants()), (QList<qint64>{10, 20}));
    _server->clearRequests();
    QVERIFY(awaitTask(controller.loadMore()).finished);
    // The retry asks for page 3 again. Had the failed load kept its number, this request would be
    // for page 4 and the rows of page 3 would be skipped.
    QCOMPARE(_server->requests()[0].json().value("page", 0), 3);
    QCOMPARE(controller.pagination().page, 2);
    QVERIFY(controller.pagination().hasNextPage && controller.pagination().hasPreviousPage);
    // The payload reports the page that was reached, 2, after two failed tries for page 3. Its
    // sort is `created_at`, while the variants tab sends `product_name` in its own requests.
    QCOMPARE(controller.paginationPayload().toJson().dump(),
             std::string(R"({"keyword":"","page":2,"limit":20,"sort_by":"created_at","order_by":"ASC"})"));

    // changeLimit: nothing for 0 or the same limit.
    _server->clearRequests();
    controller.changeLimit(0);
    controller.changeLimit(20);
    // With no request expected there is nothing to wait for, so the test gives a wrongly started
    // load 50 ms to show itself.
    QTest::qWait(50);
    QVERIFY(_server->requests().isEmpty());
  }

  // The page size is the inventory's for every tab: an answer that names another limit (or no
  // last page) changes neither the next request nor the paging.
  void anAnswerKeepsThePageSizeAndAtLeastOnePage() {
    _server->on("POST", kInvCtlPrefix + "products/search").respond([](const RecordedRequest& request) {
      const int page = request.json().value("page", 1);
      Json answer = invCtlPage(Json::array({invCtlVariant(page * 10)}), page, 3, 3);
      // Overrides the 20 that `invCtlPage` wrote. If the controller took this over, the next page
      // would be asked for with limit 50 and would no longer line up with the rows already loaded.
      answer["data"]["limit"] = 50;
      return std::pair<int, Json>(200, answer);
    });
    _server->on("POST", kInvCtlPrefix + "fast-moving/search")
        .reply(200, Json{{"data", Json{{"data", Json::array()}, {"total", 0}, {"page", 1}, {"last_page", 0}}}});
    InventoryController controller;
    controller.init(_context.get());
    QVERIFY(_server->waitForRequests(6));
    settle(controller);
    _server->clearRequests();
    QVERIFY(awaitTask(controller.loadMore()).finished);
    const QList<QByteArray> bodies = pageBodies("products/search");
    QCOMPARE(bodies.size(), 1);
    const Json sent = Json::parse(bodies.first().toStdString());
    QCOMPARE(sent.value("page", 0), 2);
    QCOMPARE(sent.value("limit", 0), 20);
    QCOMPARE(controller.limit(), 20);
    QCOMPARE(controller.pagination().limit, 20);

    controller.selectTab(InventoryController::fastMoving);
    settle(controller);
    // The stub said `last_page` 0, which is raised to 1. Page 1 is then the last one, and
    // `hasMore` is false for the empty list.
    QCOMPARE(controller.tabLastPages()[1], 1);
    QVERIFY(!controller.hasMore());
  }

  void anOlderAnswerOfATabIsDropped() {
    InventoryController controller;
    controller.init(_context.get());
    QVERIFY(_server->waitForRequests(6));
    settle(controller);
    // The older search answers 300 ms late with its own id, total and last page (66, 99, 9), so if
    // any part of it were applied, one of the checks at the end would notice.
    _server->on("POST", kInvCtlPrefix + "products/search", Json{{"keyword", "old"}})
        .reply(200, invCtlPage(Json::array({invCtlVariant(66)}), 1, 9, 99))
        .delay(std::chrono::milliseconds(300));
    // The limit of 20 keeps the counts for this keyword away from this stub; they fall to the
    // limit-1 stub of `init`.
    _server->on("POST", kInvCtlPrefix + "products/search", Json{{"keyword", "new"}, {"limit", 20}})
        .reply(200, invCtlPage(Json::array({invCtlVariant(77)}), 1, 1, 1));
    controller.search(QStringLiteral("old"));
    controller.search(QStringLiteral("new"));
    // Waits for the newer row first, then past the 300 ms delay, and checks again. The second look
    // is the one that would catch a late answer replacing newer rows.
    QTRY_COMPARE(invCtlIds(controller.variants()), (QList<qint64>{77}));
    QTest::qWait(450);  // the old answer has arrived by now
    QCOMPARE(invCtlIds(controller.variants()), (QList<qint64>{77}));
    QCOMPARE(controller.tabTotals()[0], 1);
    QCOMPARE(controller.tabLastPages()[0], 1);
    QVERIFY(!controller.isLoading());
  }

  void counterSettingsClearTheLetterOrFallBackToOff() {
    // This answer leaves out `show_alphabet_filters`, which then counts as off and takes the
    // chosen letter with it. The delay lets the list requests go out first, so a reload caused by
    // clearing the letter would show up as extra hits.
    _server->on("GET", "/admin/7/counter/settings")
        .reply(200, Json{{"data", Json{{"counter_setting", Json{{"item_scanner", true}}}}}})
        .delay(std::chrono::milliseconds(150));
    InventoryController controller;
    controller.setSelectedLetter(QStringLiteral("C"));
    controller.init(_context.get());
    QTRY_VERIFY(controller.itemScanner());
    QVERIFY(!controller.selectedLetter());
    settle(controller);
    QCOMPARE(_server->hits("POST", kInvCtlPrefix + "products/search"), 2);  // page and count, no reload

    _server->on("GET", "/admin/7/counter/settings").reply(500, Json{{"message", "Down"}});
    InventoryController failed;
    failed.setSelectedLetter(QStringLiteral("C"));
    // After a failure the switches are off, just as they may have been before, so their values
    // can't tell that the answer was handled. The signal can, and it has to come for a failed
    // request too.
    QSignalSpy settings(&failed, &InventoryController::settingsChanged);
    failed.init(_context.get());
    QTRY_COMPARE(settings.size(), 1);
    QVERIFY(!failed.itemScanner() && !failed.showWholesalePrice());
    QVERIFY(!failed.selectedLetter());
  }

  void refreshOpenListReloadsTheOpenListOnce() {
    InventoryController::refreshOpenList();  // nothing open: nothing happens
    InventoryController controller;
    controller.init(_context.get());
    QVERIFY(_server->waitForRequests(6));
    settle(controller);
    // `refreshOpenList` is static and finds the open controller through the locator. The object
    // stays owned by this function; `cleanup` removes the entry.
    Locator::instance().registerExternal(controller, QString(), false);
    _server->clearRequests();
    InventoryController::refreshOpenList();
    // The new generation and the emptied rows are visible as soon as the call returns, before the
    // server has answered. The rows come back once the reload is in.
    QCOMPARE(controller.reloadGeneration(), 1);
    QVERIFY(controller.variants().isEmpty());  // the current tab starts over
    QVERIFY(_server->waitForRequests(3));
    settle(controller);
    QCOMPARE(_server->requests().size(), 3);  // the tab and its two counts
    QCOMPARE(pageBodies("products/search").size(), 1);
    QCOMPARE(invCtlIds(controller.variants()), (QList<qint64>{1, 2}));
  }

  void priceEditSendsItsBodyAndReplacesTheRow_data() {
    QTest::addColumn<bool>("wholesaleShown");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<double>("shownPrice");
    QTest::addColumn<double>("shownWholesale");
    // A price in the reply beats the one sent: 120.456 goes out and 120.5 is shown. The reply has
    // no wholesale price, so the sent 99.5 is kept.
    QTest::addRow("wholesale shown, reply's price wins")
        << true << QByteArray(R"({"price":120.456,"installment_price":null,"wholesale_price":99.5})")
        << QByteArray(R"({"data":{"variant":{"id":1,"price":120.5}}})") << 120.5 << 99.5;
    // With wholesale hidden, the 99.5 passed in is neither sent nor shown, and the row keeps its
    // 8. The reply has no price, so the sent 120.456 is used.
    QTest::addRow("wholesale hidden, reply without a price")
        << false << QByteArray(R"({"price":120.456,"installment_price":null})")
        << QByteArray(R"({"data":{"variant":{"id":1}}})") << 120.456 << 8.0;
  }
  void priceEditSendsItsBodyAndReplacesTheRow() {
    QFETCH(bool, wholesaleShown);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, reply);
    QFETCH(double, shownPrice);
    QFETCH(double, shownWholesale);
    // The starting values 100, 110 and 8 differ from all those sent, so an untouched field can be
    // told from an updated one. The installment price must go from 110 to empty, since the edit
    // passes none.
    _server->on("POST", kInvCtlPrefix + "products/search")
        .reply(200, invCtlPage(Json::array({Json{{"id", 1}, {"price", 100}, {"installment_price", 110},
                                                 {"wholesale_price", 8}}}),
                               1, 1, 1));
    _server->on("GET", "/admin/7/counter/settings")
        .reply(200, Json{{"data", Json{{"counter_setting", Json{{"show_wholesale_price", wholesaleShown}}}}}});
    _server->on("PATCH", kInvCtlPrefix + "products/1").replyRaw(200, reply, "application/json");
    InventoryController controller;
    controller.init(_context.get());
    QVERIFY(_server->waitForRequests(6));
    settle(controller);
    QCOMPARE(controller.showWholesalePrice(), wholesaleShown);
    Variant row = controller.variants().first();
    row.id = Id::ofText(QStringLiteral("1"));  // matched by id text
    Toaster::clearHistory();
    const auto saved = awaitTask(controller.updateVariantPrice(row, 120.456, std::nullopt, 99.5));
    // Checks first that the task came back with a value, then that the value is true.
    QVERIFY(saved.value && *saved.value);
    QCOMPARE(_server->lastRequest().body, body);
    const Variant& updated = controller.variants().first();
    QCOMPARE(updated.price, std::optional<double>(shownPrice));
    QVERIFY(!updated.installmentPrice);
    QCOMPARE(updated.wholesalePrice, std::optional<double>(shownWholesale));
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Price updated"));
  }

  void priceEditFailuresAnswerFalse() {
    _server->on("PATCH", kInvCtlPrefix + "products/1").reply(422, Json{{"message", "Price too low"}});
    InventoryController controller;
    Variant row = Variant::fromJson(Json{{"id", 1}, {"price", 10}});
    QVERIFY(!*awaitTask(controller.updateVariantPrice(row, 5, std::nullopt, std::nullopt)).value);  // before init
    controller.init(_context.get());
    QVERIFY(_server->waitForRequests(6));
    settle(controller);
    _server->clearRequests();
    Toaster::clearHistory();
    QVERIFY(!*awaitTask(controller.updateVariantPrice(row, 5, 6, std::nullopt)).value);
    QCOMPARE(_server->requests().size(), 1);
    // The refused price of 5 must not reach the list, and the toast shows the server's own
    // message.
    QCOMPARE(controller.variants().first().price, std::optional<double>(10));
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Price too low"));

    Variant noId = Variant::fromJson(Json{{"price", 10}});
    QVERIFY(!*awaitTask(controller.updateVariantPrice(noId, 5, std::nullopt, std::nullopt)).value);
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Unable to update price for this variant"));
    QVERIFY(!*awaitTask(controller.updateVariantBarCode(noId, QStringLiteral("X"))).value);
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Unable to update bar code for this variant"));
    // Still the one request of the refused edit: without an id both edits answer false and toast
    // before anything is sent.
    QCOMPARE(_server->requests().size(), 1);

    // A row that has left the list still saves and toasts.
    _server->on("PATCH", kInvCtlPrefix + "products/9").reply(200, Json{{"data", Json{{"id", 9}}}});
    QVERIFY(*awaitTask(controller.updateVariantPrice(Variant::fromJson(Json{{"id", 9}}), 5, 6, std::nullopt)).value);
    // Prices are written as doubles, hence 5.0. The empty wholesale price is sent as null because
    // the default settings show wholesale; with it hidden the key would be missing.
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"price":5.0,"installment_price":6.0,"wholesale_price":null})"));
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Price updated"));
  }

  void barCodeEdits() {
    _server->on("POST", kInvCtlPrefix + "products/search")
        .reply(200, invCtlPage(Json::array({Json{{"id", 1}, {"bar_code", "111"}}}), 1, 1, 1));
    // The stubs for this path are told apart by the bar code in the body. This reply differs from
    // what was sent (" 222X " for "222"), so the row check shows that the reply's value is taken,
    // and trimmed.
    _server->on("PATCH", kInvCtlPrefix + "products/1", Json{{"bar_code", "222"}})
        .reply(200, Json{{"data", Json{{"variant", Json{{"id", 1}, {"bar_code", " 222X "}}}}}});
    _server->on("PATCH", kInvCtlPrefix + "products/1", Json{{"bar_code", nullptr}})
        .reply(200, Json{{"data", Json{{"variant", Json{{"id", 1}}}}}});
    InventoryController controller;
    controller.init(_context.get());
    QVERIFY(_server->waitForRequests(6));
    settle(controller);
    // A copy taken before the edits, so its bar code stays "111" throughout. Each call below
    // compares the new text with that "111", not with what the list shows by then.
    const Variant row = controller.variants().first();
    _server->clearRequests();
    QVERIFY(*awaitTask(controller.updateVariantBarCode(row, QStringLiteral("  111 "))).value);
    QVERIFY(_server->requests().isEmpty());  // unchanged: nothing sent

    QVERIFY(*awaitTask(controller.updateVariantBarCode(row, QStringLiteral(" 222 "))).value);
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"bar_code":"222"})"));
    QCOMPARE(controller.variants().first().barCode, std::optional<QString>(QStringLiteral("222X")));
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Bar code updated"));

    // Blank text means clearing: null is sent, and the row loses its code although the reply
    // doesn't mention one. The toast also has its own wording for this case.
    QVERIFY(*awaitTask(controller.updateVariantBarCode(row, QStringLiteral("  "))).value);
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"bar_code":null})"));
    QVERIFY(!controller.variants().first().barCode);
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Bar code cleared"));

    _server->on("PATCH", kInvCtlPrefix + "products/1", Json{{"bar_code", "333"}}).reply(500, Json{{"message", "No"}});
    QVERIFY(!*awaitTask(controller.updateVariantBarCode(row, QStringLiteral("333"))).value);
    // The row was already without a code, so the failed "333" must leave it empty.
    QVERIFY(!controller.variants().first().barCode);
  }

 private:
  // The bodies of the tab loads (not the limit-1 counts) sent to that inventory path.
  QList<QByteArray> pageBodies(const QByteArray& path) const {
    QList<QByteArray> bodies;
    for (const RecordedRequest& r : _server->requests()) {
      // The path has to match in full, so "stock-count/search" doesn't pick up the variance
      // searches. A request without a limit reads as 0 and counts as a page load.
      if (r.path == kInvCtlPrefix + path && r.json().value("limit", 0) != 1) bodies << r.body;
    }
    return bodies;
  }
  // Gives the first count sent to the path, or an empty array if there was none, which then fails
  // the caller's comparison.
  QByteArray countBody(const QByteArray& path) const {
    for (const RecordedRequest& r : _server->requests()) {
      if (r.path == kInvCtlPrefix + path && r.json().value("limit", 0) == 1) return r.body;
    }
    return {};
  }

  // Lets started loads come back.
  void settle(InventoryController& controller) {
    // The first pause lets a load that was just started raise its flag; without it the check could
    // pass before loading began. The last one gives time to answers the two flags don't cover,
    // such as the counts. A timeout marks the test as failed but returns from this helper only.
    QTest::qWait(30);
    QTRY_VERIFY_WITH_TIMEOUT(!controller.isLoading() && !controller.isLoadingMore(), 5000);
    QTest::qWait(30);
  }

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _auth;
  std::unique_ptr<QObject> _context;
};

// The class declares `Q_OBJECT` inside a .cpp file, so the moc output has to be included below it,
// where the class is already complete.
TAVORO_TEST_MAIN(TstInventoryController)
#include "tst_inventory_controller.moc"
