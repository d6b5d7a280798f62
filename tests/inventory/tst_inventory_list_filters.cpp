// The inventory list's tabs, phone search and list filters on the controller, against the fake
// server at store 5: the tab labels by role, store count and counts, the position and index
// mapping, tab selection and the performer list, the performer choices and their ids, the
// movements and stock-count filters in the requests, the keyword and letter, the search history,
// the variance removal, the sort staging and the single-filter removals.
#include "screens/admin/inventory/inventory_controller.h"

#include "inventory_list_test_env.h"
#include "inventory_record_test_env.h"
#include "inventory_test_json.h"
#include "shared/helpers/role_helper.h"
#include "shared/storage/keyword_search_history_storage.h"
#include "support/await_task.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Appended to kInventoryListPrefix wherever the performer list is stubbed, counted or looked for
// among the recorded requests.
const QByteArray kListFiltersUsers = "users/search";

// Without an id the key is left out of the object instead of being sent as null, which gives
// performerChoicesAndTheirIds its user without an id.
Json listFiltersUser(std::optional<int> id, const char* first, const char* last) {
  Json user{{"first_name", first}, {"last_name", last}};
  if (id) user["id"] = *id;
  return user;
}

}  // namespace

// The tests call the controller directly, with no widgets, and check two sides: the controller's
// own state and the JSON bodies the fake server recorded. The order matters throughout: register
// answers, start, clear the requests, take the step, let the loads settle, then read. Tests that
// expect no request wait a little first, so that a late one would still be seen.
class TstInventoryListFilters : public InventoryRecordTest {
  Q_OBJECT

  std::unique_ptr<QObject> _context;

  // A controller after `init` and its first loads, with the requests cleared.
  void start(InventoryController& controller, const InventoryListStubs& stubs = {}) {
    // The answers must be in place before init, which sends the first requests on its own.
    stubInventoryListStart(*_server, stubs);
    controller.init(_context.get());
    QVERIFY(_server->waitForRequests(6));
    QVERIFY(settleInventoryList(controller));
    _server->clearRequests();
  }

  // Runs `step`, lets its loads come back and gives the tab-load bodies sent to `path`.
  template <typename Step>
  QList<Json> loadsAfter(InventoryController& controller, const QByteArray& path, Step step) {
    // Clearing first means that the result holds the bodies of this step alone. An empty result
    // means that the step sent no tab load to the path; requests to other paths do not show in it.
    _server->clearRequests();
    step();
    settleInventoryList(controller);
    return inventoryTabLoads(*_server, path);
  }

 private slots:
  void init() {
    QVERIFY(startInventoryEnv());
    _context = std::make_unique<QObject>();
    // The search history is kept per store id outside the controller, so words left by an earlier
    // run would show up in submitSearchKeepsTheHistoryOfTheStore. It is cleared here and again in
    // cleanup.
    KeywordSearchHistoryStorage::clear(QStringLiteral("5"));
  }
  void cleanup() {
    KeywordSearchHistoryStorage::clear(QStringLiteral("5"));
    _context.reset();
    stopInventoryEnv();
  }

  // The rows cover three rules. A count is shown only above zero: 12 items give "All Items (12)",
  // 0 variances plain "Variance". "Transfers" needs more than one store. A cashier gets "All
  // Items" alone, even with two stores and three variances.
  void tabLabelsFollowRoleStoresAndCounts_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("stores");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("variance");
    QTest::addColumn<QStringList>("labels");
    QTest::addRow("admin, two stores, 12 items")
        << "admin" << 2 << 12 << 0
        << QStringList{"All Items (12)", "Fast Moving", "Variance", "Movements", "Transfers", "Stock Count",
                       "Restock Receipts"};
    QTest::addRow("manager, one store, 3 variances")
        << "manager" << 1 << 0 << 3
        << QStringList{"All Items", "Fast Moving", "Variance (3)", "Movements", "Stock Count", "Restock Receipts"};
    QTest::addRow("cashier, two stores") << "cashier" << 2 << 12 << 3 << QStringList{"All Items (12)"};
  }
  void tabLabelsFollowRoleStoresAndCounts() {
    QFETCH(QString, role);
    QFETCH(int, stores);
    QFETCH(int, items);
    QFETCH(int, variance);
    QFETCH(QStringList, labels);
    // Set before start, so that the controller has the store count from its first load on.
    _env->auth().setAccessibleStoreCount(stores);
    InventoryController controller;
    InventoryListStubs stubs;
    stubs.itemsTotal = items;
    stubs.varianceTotal = variance;
    start(controller, stubs);
    // The counts come with answers from the server, so the labels are retried until they are in.
    // The role is an argument, which lets one signed-in user serve all three rows.
    QTRY_COMPARE(controller.moduleTabLabelsForRole(role), labels);
  }

  // A position counts the tabs on screen, an index is the controller's fixed number for a tab.
  // They part when a tab is hidden: with one store "Transfers", index 4, is missing, so position 4
  // is "Stock Count", index 5, and position 5 is index 6. Out of range, 99 ends at the last tab,
  // 6, and -1 at 0. A cashier has one tab, so position 3 gives 0.
  void positionsMapToControllerIndices() {
    const struct {
      const char* role;
      bool multiStore;
      int position;
      int index;
    } toIndex[] = {
        {"admin", true, 4, 4},   {"admin", false, 4, 5}, {"admin", false, 5, 6},
        {"admin", false, 99, 6}, {"admin", false, -1, 0}, {"cashier", true, 3, 0},
    };
    for (const auto& c : toIndex) {
      QCOMPARE(RoleHelper::inventoryControllerTabIndex(c.role, c.position, c.multiStore), c.index);
    }
    // The way back: with one store index 5 stands at position 4. A tab that is not shown, such as
    // index 4 with one store or index 3 for a cashier, falls back to position 0.
    const struct {
      const char* role;
      bool multiStore;
      int index;
      int position;
    } toPosition[] = {
        {"admin", true, 5, 5}, {"admin", false, 5, 4}, {"admin", false, 4, 0}, {"cashier", true, 3, 0},
    };
    for (const auto& c : toPosition) {
      QCOMPARE(RoleHelper::inventoryVisibleTabIndex(c.role, c.index, c.multiStore), c.position);
    }
  }

  // The current tab asks nothing; Movements asks for the performers once, also after a second
  // visit; Stock Count shares them; a tab comes back from page 1 even after load more.
  void selectTabLoadsTheTabAndThePerformersOnce() {
    // One performer is needed here, since an empty answer would be asked for again on the next
    // visit, as emptyOrFailedPerformersAreAskedAgain shows.
    _server->on("POST", kInventoryListPrefix + kListFiltersUsers)
        .reply(200, inventoryListPage(Json::array({listFiltersUser(9, "Ana", "Cruz")})));
    _server->on("POST", kInventoryListPrefix + "movements/search").reply(200, inventoryListPage(Json::array()));
    _server->on("POST", kInventoryListPrefix + "stock-count/search").reply(200, inventoryListPage(Json::array()));
    _server->on("POST", kInventoryListPrefix + "fast-moving/search").reply(200, inventoryListPage(Json::array()));
    InventoryController controller;
    start(controller);
    QSignalSpy tabs(&controller, &InventoryController::tabIndexChanged);
    // "All Items" is the tab already open, so neither a request nor tabIndexChanged may follow.
    controller.selectTab(InventoryController::allItems);
    QTest::qWait(50);
    QVERIFY(_server->requests().isEmpty());
    QCOMPARE(tabs.size(), 0);

    QCOMPARE(loadsAfter(controller, "movements/search", [&] { controller.selectTab(3); }).size(), 1);
    // The performers come with a request of their own, which may be answered after the tab's rows.
    QTRY_COMPARE(controller.performers().size(), 1);
    QCOMPARE(_server->hits("POST", kInventoryListPrefix + kListFiltersUsers), 1);
    // The requests of the movements tab are recorded as well, so the loop picks out the performer
    // request before comparing its body.
    for (const RecordedRequest& r : _server->requests()) {
      if (r.path != kInventoryListPrefix + kListFiltersUsers) continue;
      INVENTORY_COMPARE_JSON(r.json(), (Json{{"page", 1}, {"limit", 200}, {"filters", Json{{"is_deleted", false}}}}));
    }
    controller.selectTab(InventoryController::allItems);
    settleInventoryList(controller);
    _server->clearRequests();
    // Two switches with no wait between them. Both tabs use the performer list, and neither may
    // ask for it again; the last switch decides the open tab, index 5.
    controller.selectTab(InventoryController::movementsTab);
    controller.selectTab(InventoryController::stockCountTab);
    settleInventoryList(controller);
    QCOMPARE(_server->hits("POST", kInventoryListPrefix + kListFiltersUsers), 0);
    QCOMPARE(controller.tabIndex(), 5);

    // Paged forward on "All Items", away and back: page 1 again, its rows alone.
    controller.selectTab(InventoryController::allItems);
    settleInventoryList(controller);
    // The second argument limits an answer to requests whose body has these values. 41 rows at 20
    // a page make 3 pages, so there is a page 2 to load. The page 1 answer also asks for limit 20,
    // which leaves requests with another limit to the answers they had.
    _server->on("POST", kInventoryListPrefix + "products/search", Json{{"page", 2}})
        .reply(200, inventoryListPage(Json::array({Json{{"id", 30}, {"availability", "IN_STOCK"}}}), 2, 3, 41));
    _server->on("POST", kInventoryListPrefix + "products/search", Json{{"page", 1}, {"limit", 20}})
        .reply(200, inventoryListPage(Json::array({Json{{"id", 10}, {"availability", "IN_STOCK"}}}), 1, 3, 41));
    // Reloads page 1 so that its row, id 10, replaces what the start had loaded; loadMore then
    // adds id 30 from page 2, which makes two rows.
    QVERIFY(awaitTask(controller._resetAndLoad()).finished);
    QVERIFY(awaitTask(controller.loadMore()).finished);
    QCOMPARE(controller.tabPages()[0], 2);
    QCOMPARE(controller.variants().size(), 2);
    controller.selectTab(InventoryController::fastMoving);
    settleInventoryList(controller);
    // On the return the stored page 2 must not be used: one load with page 1 goes out, and id 30
    // is gone from the rows.
    const QList<Json> back = loadsAfter(controller, "products/search", [&] { controller.selectTab(0); });
    QCOMPARE(back.size(), 1);
    QCOMPARE(back.first().value("page", 0), 1);
    QCOMPARE(controller.tabPages()[0], 1);
    QCOMPARE(controller.variants().size(), 1);
    QCOMPARE(controller.variants().first().id.toText(), QStringLiteral("10"));
  }

  // The loading flags are the current tab's: the answer of the tab left behind does not end the
  // new tab's loading, and coming back to a tab still loading shows it loading.
  void loadingFlagsFollowTheCurrentTab() {
    _server->on("POST", kInventoryListPrefix + kListFiltersUsers).reply(200, inventoryListPage(Json::array()));
    InventoryController controller;
    start(controller);
    // Registered after start, so that the first loads are not slowed down. The 150 ms keep the
    // "All Items" refresh running while the tab changes.
    _server->on("POST", kInventoryListPrefix + "products/search", Json{{"limit", 20}})
        .reply(200, inventoryListPage(Json::array()))
        .delay(std::chrono::milliseconds(150));
    // This request gets no answer at all, so Movements stays loading to the end of the test.
    _server->on("POST", kInventoryListPrefix + "movements/search").hang();
    // The signal's first argument is the tab index. Two signals for tab 0 are expected, one for
    // emptying the rows and one for the answer; waiting for the second proves that the answer came
    // while Movements was open.
    QSignalSpy rows(&controller, &InventoryController::tabRowsChanged);
    controller.refresh();
    controller.selectTab(InventoryController::movementsTab);
    QVERIFY(controller.isLoading());
    // "All Items" was emptied at once and filled by its answer.
    QTRY_COMPARE(std::count_if(rows.begin(), rows.end(),
                               [](const QList<QVariant>& args) { return args.value(0).toInt() == 0; }),
                 2);
    QVERIFY(controller.isLoading());  // Movements has not answered

    // setTabIndex changes the tab without starting a load, unlike selectTab. That is what lets the
    // flag be read for "All Items", whose answer is in, and then for Movements, which still waits.
    controller.setTabIndex(InventoryController::allItems);
    QVERIFY(!controller.isLoading());
    controller.setTabIndex(InventoryController::movementsTab);
    QVERIFY(controller.isLoading());
  }

  // An empty or failed performer answer leaves the list empty, and the next visit asks again.
  void emptyOrFailedPerformersAreAskedAgain() {
    _server->on("POST", kInventoryListPrefix + "movements/search").reply(200, inventoryListPage(Json::array()));
    _server->on("POST", kInventoryListPrefix + kListFiltersUsers).reply(500, Json{{"message", "Down"}});
    InventoryController controller;
    start(controller);
    controller.selectTab(InventoryController::movementsTab);
    settleInventoryList(controller);
    QTRY_COMPARE(_server->hits("POST", kInventoryListPrefix + kListFiltersUsers), 1);
    // The hit is counted when the request arrives; the pause lets the failed answer reach the
    // controller before its list is checked.
    QTest::qWait(50);
    QVERIFY(controller.performers().isEmpty());
    QVERIFY(controller.movementPerformerFilterOptions().isEmpty());
    // The second case: a successful answer without users. The requests are not cleared in this
    // test, so the hits add up to 1, 2 and 3 over the visits.
    _server->on("POST", kInventoryListPrefix + kListFiltersUsers).reply(200, inventoryListPage(Json::array()));
    controller.selectTab(InventoryController::allItems);
    controller.selectTab(InventoryController::movementsTab);
    QTRY_COMPARE(_server->hits("POST", kInventoryListPrefix + kListFiltersUsers), 2);
    // The empty answer has to be handled before the next visit, so that the third request is due
    // to its being empty.
    settleInventoryList(controller);
    controller.selectTab(InventoryController::allItems);
    controller.selectTab(InventoryController::movementsTab);
    QTRY_COMPARE(_server->hits("POST", kInventoryListPrefix + kListFiltersUsers), 3);
    settleInventoryList(controller);
  }

  // Names offered once each (first kept), blank and "—" dropped, sorted by character code; a name
  // shared by two users filters by the first one's id.
  void performerChoicesAndTheirIds() {
    _server->on("POST", kInventoryListPrefix + "movements/search").reply(200, inventoryListPage(Json::array()));
    // Both spellings of Ana Cruz trim to one name, and id 9 comes first, so id 4 is not offered.
    // The user with a blank name and the one named "—" give no choice, and the last one has no id.
    _server->on("POST", kInventoryListPrefix + kListFiltersUsers)
        .reply(200, inventoryListPage(Json::array({
                        listFiltersUser(9, " Ana ", "Cruz"),
                        listFiltersUser(4, "Ana", " Cruz"),
                        listFiltersUser(2, " ", ""),
                        listFiltersUser(6, "—", ""),
                        listFiltersUser(3, "bob", ""),
                        listFiltersUser(5, "Zed", ""),
                        listFiltersUser(std::nullopt, "Nobody", ""),
                    })));
    InventoryController controller;
    start(controller);
    controller.selectTab(InventoryController::movementsTab);
    QTRY_VERIFY(!controller.performers().isEmpty());
    settleInventoryList(controller);
    // Sorting by character code puts capitals before small letters, so "Zed" (Z is 90) stands
    // before "bob" (b is 98).
    QCOMPARE(controller.movementPerformerFilterOptions(), (QStringList{"Ana Cruz", "Zed", "bob"}));
    const struct {
      std::optional<QString> label;
      std::optional<QString> id;
    } cases[] = {
        {QStringLiteral("Ana Cruz"), QStringLiteral("9")},
        {QStringLiteral("  Zed "), QStringLiteral("5")},
        {QStringLiteral("Nobody"), std::nullopt},  // the user without an id never arrived
        {QStringLiteral("Eve"), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    // The label is trimmed before the lookup, so "  Zed " gives "5". The id comes back as text
    // although the server sent a number. Unknown, blank and missing labels give no id, and so no
    // filter.
    for (const auto& c : cases) QCOMPARE(controller._performerIdForLabel(c.label), c.id);
  }

  // The movements and stock-count "filters" after apply and clear; clearing the movement filters
  // drops the date range too.
  void movementAndStockCountFiltersReachTheRequest() {
    _server->on("POST", kInventoryListPrefix + "movements/search").reply(200, inventoryListPage(Json::array()));
    _server->on("POST", kInventoryListPrefix + "stock-count/search").reply(200, inventoryListPage(Json::array()));
    _server->on("POST", kInventoryListPrefix + kListFiltersUsers)
        .reply(200, inventoryListPage(Json::array({listFiltersUser(9, "Ana", "Cruz"), listFiltersUser(5, "Zed", "")})));
    InventoryController controller;
    start(controller);
    controller.selectTab(InventoryController::movementsTab);
    // The filter takes a name and turns it into an id through the loaded performers, so both must
    // be there before a filter is applied.
    QTRY_COMPARE(controller.performers().size(), 2);
    settleInventoryList(controller);
    // Gives a null value when the one load has no "filters", and a string when the number of loads
    // is not one. Comparing with Json() therefore cannot pass just because nothing was sent.
    const auto filtersOf = [](const QList<Json>& loads) {
      return loads.size() == 1 ? loads.first().value("filters", Json()) : Json("not one load");
    };

    // The type is trimmed to "Stock In", and "Ana Cruz" goes out as her id, "9", in text form.
    QList<Json> loads = loadsAfter(controller, "movements/search", [&] {
      controller.applyMovementsFilters(QStringLiteral("Ana Cruz"), QStringLiteral(" Stock In "));
    });
    INVENTORY_COMPARE_JSON(filtersOf(loads), (Json{{"movement_type", "Stock In"}, {"created_by_id", "9"}}));
    // The date range is added to the filters already set, with both ends written as
    // year-month-day.
    loads = loadsAfter(controller, "movements/search", [&] {
      controller.applyMovementsDateRange(AppDateRange(QDate(2026, 3, 1), QDate(2026, 3, 9)));
    });
    INVENTORY_COMPARE_JSON(filtersOf(loads), (Json{{"movement_type", "Stock In"},
                                                   {"created_by_id", "9"},
                                                   {"start_date", "2026-03-01"},
                                                   {"end_date", "2026-03-09"}}));
    // "Eve" is no performer and the type is blank, so both earlier filters go while the date range
    // stays: this call replaces the performer and the type, not the dates.
    loads = loadsAfter(controller, "movements/search", [&] {
      controller.applyMovementsFilters(QStringLiteral("Eve"), QStringLiteral("  "));
    });
    INVENTORY_COMPARE_JSON(filtersOf(loads), (Json{{"start_date", "2026-03-01"}, {"end_date", "2026-03-09"}}));
    loads = loadsAfter(controller, "movements/search", [&] { controller.clearMovementsFilters(); });
    INVENTORY_COMPARE_JSON(filtersOf(loads), Json());
    QVERIFY(!controller.movementDateRange.start() && !controller.movementDateRange.end());

    controller.selectTab(InventoryController::stockCountTab);
    settleInventoryList(controller);
    // The performer list loaded for Movements serves here too, and Zed becomes "5". This tab sends
    // its choice as "status" where Movements sends "movement_type".
    loads = loadsAfter(controller, "stock-count/search", [&] {
      controller.applyStockCountFilters(QStringLiteral("Zed"), QStringLiteral("Completed"));
    });
    INVENTORY_COMPARE_JSON(filtersOf(loads), (Json{{"status", "Completed"}, {"created_by_id", "5"}}));
    loads = loadsAfter(controller, "stock-count/search", [&] { controller.clearStockCountFilters(); });
    INVENTORY_COMPARE_JSON(filtersOf(loads), Json());
  }

  // A keyword reloads; a lone letter is not kept in the history, longer words and digits are;
  // without a store nothing is kept.
  void submitSearchKeepsTheHistoryOfTheStore() {
    InventoryController controller;
    start(controller);
    // A letter is set first, so that the checks below can show the keyword taking its place.
    controller.selectLetter(QStringLiteral("c"));
    settleInventoryList(controller);
    QList<Json> loads = loadsAfter(controller, "products/search", [&] { controller.submitSearch(QStringLiteral(" b ")); });
    QCOMPARE(loads.size(), 1);
    QCOMPARE(loads.first().value("keyword", std::string()), std::string("b"));
    QVERIFY(!loads.first()["filters"].contains("name_starts_with"));
    QCOMPARE(controller.keyword(), QStringLiteral("b"));
    QVERIFY(!controller.selectedLetter());
    QVERIFY(KeywordSearchHistoryStorage::load(QStringLiteral("5")).isEmpty());
    loadsAfter(controller, "products/search", [&] { controller.submitSearch(QStringLiteral("bo")); });
    loadsAfter(controller, "products/search", [&] { controller.submitSearch(QStringLiteral("7")); });
    // The latest term stands first: "7" was searched after "bo". The "b" from before is missing
    // because it is a single letter, while a single digit is kept.
    QCOMPARE(KeywordSearchHistoryStorage::load(QStringLiteral("5")), (QStringList{"7", "bo"}));
    // A blank search is ignored: no load goes out and the keyword stays "7".
    QVERIFY(loadsAfter(controller, "products/search", [&] { controller.submitSearch(QStringLiteral("  ")); }).isEmpty());
    QCOMPARE(controller.keyword(), QStringLiteral("7"));

    // Calls the storing step directly with a word that would otherwise be kept, so the missing
    // store is the one reason for leaving the history of store 5 as it was.
    _env->auth().clearSelectedStore();
    controller._persistSearchTerm(QStringLiteral("rice"));
    QCOMPARE(KeywordSearchHistoryStorage::load(QStringLiteral("5")), (QStringList{"7", "bo"}));
  }

  // The search page's suggestions: the first 12 active variants for the query; a page without
  // rows gives none.
  void productSuggestionsAskTwelveActiveVariants() {
    _server->on("POST", kInventoryListPrefix + "products/search", Json{{"keyword", "ric"}})
        .reply(200, inventoryListPage(Json::array({Json{{"id", 1}, {"name", "Rice 1kg"}}})));
    // This page has its counts but no list of rows. It has to give an empty result, which is not
    // the same as a failed one without a value.
    _server->on("POST", kInventoryListPrefix + "products/search", Json{{"keyword", "zzz"}})
        .reply(200, Json{{"data", Json{{"total", 0}, {"page", 1}, {"last_page", 1}, {"limit", 12},
                                       {"has_next_page", false}, {"has_previous_page", false}}}});
    // The function is static and needs a context, not a controller. The answer is registered for
    // "ric", so the spaces must be trimmed before sending for it to match.
    const auto found = awaitTask(InventoryController::fetchInventoryProductSuggestions(_context.get(), " ric "));
    QVERIFY(found.value);
    QCOMPARE(found.value->size(), std::size_t(1));
    // The whole body is compared, so the limit of 12, the order by name and the "Active" filter
    // are all fixed here.
    INVENTORY_COMPARE_JSON(_server->lastRequest().json(), (Json{{"keyword", "ric"},
                                                               {"page", 1},
                                                               {"limit", 12},
                                                               {"sort_by", "product_name"},
                                                               {"order_by", "ASC"},
                                                               {"filters", Json{{"status", "Active"}}}}));
    const auto none = awaitTask(InventoryController::fetchInventoryProductSuggestions(_context.get(), "zzz"));
    QVERIFY(none.value && none.value->empty());
  }

  // A letter replaces the keyword and travels as "name_starts_with"; picking it again clears it;
  // clearing with nothing set sends nothing.
  void lettersAndClearSearch() {
    InventoryController controller;
    start(controller);
    QVERIFY(loadsAfter(controller, "products/search", [&] { controller.clearSearch(); }).isEmpty());
    // loadsAfter looks at the products path; this check covers requests to other paths too.
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(loadsAfter(controller, "products/search", [&] { controller.selectLetter(QStringLiteral("  ")); }).isEmpty());

    // Sets a keyword first, so that the letter has something to replace.
    loadsAfter(controller, "products/search", [&] { controller.submitSearch(QStringLiteral("rice")); });
    // The letter is trimmed and put in upper case: " b " becomes "B" in the request and in the
    // controller.
    QList<Json> loads = loadsAfter(controller, "products/search", [&] { controller.selectLetter(QStringLiteral(" b ")); });
    QCOMPARE(loads.size(), 1);
    INVENTORY_COMPARE_JSON(loads.first()["filters"], (Json{{"status", "Active"}, {"name_starts_with", "B"}}));
    // The default "?" tells a missing key from an empty one: "keyword" has to be present and
    // blank.
    QCOMPARE(loads.first().value("keyword", std::string("?")), std::string());
    QCOMPARE(controller.selectedLetter(), std::optional<QString>(QStringLiteral("B")));
    // The same letter again acts as a toggle and reloads without "name_starts_with".
    loads = loadsAfter(controller, "products/search", [&] { controller.selectLetter(QStringLiteral("B")); });
    QCOMPARE(loads.size(), 1);
    QVERIFY(!loads.first()["filters"].contains("name_starts_with"));
    QVERIFY(!controller.selectedLetter());

    loadsAfter(controller, "products/search", [&] { controller.selectLetter(QStringLiteral("d")); });
    loads = loadsAfter(controller, "products/search", [&] { controller.clearSearch(); });
    QCOMPARE(loads.size(), 1);
    QVERIFY(!controller.selectedLetter());
    QVERIFY(controller.keyword().isEmpty());
  }

  // Every row of that id goes and the count drops by one; an unknown id changes nothing; no request.
  void removeVarianceItemLowersTheCountOnce() {
    // Id 2 comes once as a number and once as text, and both rows must count as the same item. The
    // total of 5 is larger than the three rows sent, so the count cannot simply be the number of
    // rows.
    _server->on("POST", kInventoryListPrefix + "stock-count/variance/search")
        .reply(200, inventoryListPage(Json::array({Json{{"id", 1}}, Json{{"id", 2}}, Json{{"id", "2"}}}), 1, 1, 5));
    InventoryController controller;
    InventoryListStubs stubs;
    stubs.varianceTotal = 5;
    start(controller, stubs);
    controller.selectTab(InventoryController::variance);
    settleInventoryList(controller);
    QTRY_COMPARE(controller.varianceItems().size(), 3);
    QTRY_COMPARE(controller.varianceCount(), 5);
    _server->clearRequests();
    // Two rows match, so three become one, but they are one item, so the count goes from 5 to 4
    // and not to 3.
    controller.removeVarianceItem(Id::ofInteger(2));
    QCOMPARE(controller.varianceItems().size(), 1);
    QCOMPARE(controller.varianceCount(), 4);
    controller.removeVarianceItem(Id::ofInteger(77));
    QCOMPARE(controller.varianceCount(), 4);
    QTest::qWait(50);
    QVERIFY(_server->requests().isEmpty());
  }

  // stageSort stores or removes without a reload; clearSort reloads only when a sort was staged.
  void stageSortAndClearSort() {
    InventoryController controller;
    start(controller);
    // The direction comes first, true for ascending, then the key.
    controller.stageSort(true, QStringLiteral("price"));
    QCOMPARE(controller.sortBy(), std::optional<QString>(QStringLiteral("price")));
    QVERIFY(controller.sortAscending());
    // A blank key removes the staged sort, and the direction goes back to false with it.
    controller.stageSort(false, QString());
    QVERIFY(!controller.sortBy());
    QVERIFY(!controller.sortAscending());
    QTest::qWait(50);
    QVERIFY(_server->requests().isEmpty());
    // With nothing staged the task still finishes, but it sends no request.
    QVERIFY(awaitTask(controller.clearSort()).finished);
    QVERIFY(_server->requests().isEmpty());

    controller.stageSort(false, QStringLiteral("price"));
    // The staged sort goes out with the next load, here a refresh, and false becomes "DESC".
    QList<Json> loads = loadsAfter(controller, "products/search", [&] { controller.refresh(); });
    QCOMPARE(loads.size(), 1);
    QCOMPARE(loads.first().value("sort_by", std::string()), std::string("price"));
    QCOMPARE(loads.first().value("order_by", std::string()), std::string("DESC"));
    _server->clearRequests();
    // Awaiting the task means that its reload has come back before the requests are read.
    QVERIFY(awaitTask(controller.clearSort()).finished);
    loads = inventoryTabLoads(*_server, "products/search");
    QCOMPARE(loads.size(), 1);
    QCOMPARE(loads.first().value("sort_by", std::string()), std::string("product_name"));
    QCOMPARE(loads.first().value("order_by", std::string()), std::string("ASC"));
    QVERIFY(!controller.sortBy());
    settleInventoryList(controller);

    // The sort is per tab.
    controller.stageSort(true, QStringLiteral("price"));
    // The sort was staged while "All Items" was open, so "Fast Moving" must report none.
    controller.setTabIndex(InventoryController::fastMoving);
    QVERIFY(!controller.sortBy());
  }

  // "Active" counts as a filter from the start; removing the status lists every status (no
  // "status" in the page or the count), while "Clear" brings "Active" back.
  void singleFilterRemovals() {
    InventoryController controller;
    start(controller);
    QVERIFY(controller.hasActiveFilters());
    // Called without an argument, the select methods remove their filter; the category, brand and
    // availability calls below work the same way.
    QList<Json> loads = loadsAfter(controller, "products/search", [&] { controller.selectStatus(); });
    QCOMPARE(loads.size(), 1);
    // With no filter left the whole "filters" key is missing, rather than being sent as an empty
    // object.
    QVERIFY(!loads.first().contains("filters"));
    // Goes through every request of the step, not just the tab load, so that the rows and the
    // count stay on the same selection.
    for (const RecordedRequest& r : _server->requests()) QVERIFY(!r.json().contains("filters"));
    QVERIFY(!controller.hasActiveFilters());

    // Sets availability, brand and category and leaves the status at "All", so that the removals
    // below can empty the filters completely.
    controller.applySheetFilters(QStringLiteral("LOW_STOCK"), Id::ofInteger(4), Id::ofInteger(3), std::nullopt);
    settleInventoryList(controller);
    QCOMPARE(controller.selectedAvailabilityLabel(), std::optional<QString>(QStringLiteral("Low Stock")));
    // Two removals in a row may send more than one load, and the first can still carry the brand.
    // So the last one is compared, after the check that there is one.
    loads = loadsAfter(controller, "products/search", [&] {
      controller.selectCategory();
      controller.selectBrand();
    });
    QVERIFY(!loads.isEmpty());
    INVENTORY_COMPARE_JSON(loads.last()["filters"], (Json{{"availability", "Low Stock"}}));
    // The last filter goes, and "Active" does not come back by itself; that is left to
    // clearFilters below.
    loads = loadsAfter(controller, "products/search", [&] { controller.selectAvailability(); });
    QVERIFY(!controller.selectedAvailabilityLabel());
    QVERIFY(!controller.hasActiveFilters());
    QVERIFY(!loads.last().contains("filters"));
    loadsAfter(controller, "products/search", [&] { controller.clearFilters(); });
    QCOMPARE(controller.selectedStatus, std::optional<QString>(QStringLiteral("Active")));
    // Sets the fields directly, without a load, to show that a classification alone counts as an
    // active filter even with no status.
    controller.selectedClassification = QStringLiteral("Consumable");
    controller.selectedStatus.reset();
    QVERIFY(controller.hasActiveFilters());
  }
};

// As the Q_OBJECT class is defined in this .cpp file, the moc include after this line has to stay
// for its meta-object code to be compiled.
TAVORO_TEST_MAIN(TstInventoryListFilters)
#include "tst_inventory_list_filters.moc"
