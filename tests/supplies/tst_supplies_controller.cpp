// The supplies list controller against the fake server at store 5: the four opening loads in
// order, the page body with the device-side brand and availability filters, a short filtered
// page asking the next at once, a late answer dropped, a failed next page, the counter settings,
// keyword and letter, the search history, the suggestions and the small members.
#include "screens/admin/supplies/supplies_controller.h"

#include "app/helpers/detached_task.h"
#include "shared/storage/keyword_search_history_storage.h"
#include "supplies_test_env.h"
#include "test_registry.h"

#include <QTest>

#include <chrono>

using namespace tavoro;
using namespace tavoro::supplies;
using namespace tavoro::test;

namespace {

// The list and the suggestions both post to this path. The stubs tell requests apart by fields of
// the body, such as page or keyword.
const QByteArray kSupCtrlSearch = kSuppliesTestPrefix + "products/search";

}  // namespace

// The base class supplies the fake server, the signed-in environment and the toast list. Each test
// gets a new controller that has not been started, so a test decides for itself what happens
// before init.
class TstSuppliesController : public SuppliesTest {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(startInventoryEnv());
    signInAs(QStringLiteral("admin"));
    // The search history is stored per store and would carry over from one test to the next.
    // keywordLetterAndHistory compares the complete list for store 5.
    KeywordSearchHistoryStorage::clear(QStringLiteral("5"));
    _ctrl = std::make_unique<SuppliesController>();
    _context = std::make_unique<QObject>();
  }
  // The controller goes before the context and the environment, so it is gone when the server it
  // talks to is stopped.
  void cleanup() {
    _ctrl.reset();
    _context.reset();
    stopInventoryEnv();
  }

  void initStartsTheFourLoadsInOrder() {
    stubSuppliesListStart(*_server);
    // Nothing before `init`.
    runDetached(_ctrl->_resetAndLoad(), QStringLiteral("test"));
    // The reload runs detached, so a request would show up a little later. Checking at once would
    // pass even if one were on its way.
    QTest::qWait(50);
    QVERIFY(_server->requests().isEmpty());

    // All four go out before any answer comes back (each answers late).
    for (const auto& [method, path] : {std::pair<QByteArray, QByteArray>{"POST", kSuppliesTestPrefix + "categories/search"},
                                       {"POST", kSuppliesTestPrefix + "brands/search"},
                                       {"GET", "/admin/5/counter/settings"},
                                       {"POST", kSupCtrlSearch}})
      _server->on(method, path).delay(std::chrono::milliseconds(300));
    // The answers are held back for 300 ms and the wait below ends after 250 ms. Four requests
    // within that time can only mean that none waits for another's answer; a chain of loads would
    // have sent one.
    _ctrl->init(_context.get());
    QTRY_COMPARE_WITH_TIMEOUT(_server->requests().size(), 4, 250);
    QVERIFY(_ctrl->isLoading() && _ctrl->isLoadingCategories() && _ctrl->isLoadingBrands());
    QStringList line = suppliesRequestLine(*_server);
    // The lines are sorted so that the check depends on which requests were made and not on the
    // order in which the server happened to receive them.
    line.sort();
    QCOMPARE(line, (QStringList{"GET /admin/5/counter/settings", "POST brands/search", "POST categories/search",
                                "POST products/search"}));
    QVERIFY(settleSupplies(*_ctrl));
    // The category and brand searches send an empty object. The product search shares the ending
    // "/search" and is left out here, because its body is compared next.
    for (const RecordedRequest& r : _server->requests())
      if (r.path.endsWith("/search") && !r.path.endsWith("products/search")) QCOMPARE(r.body, QByteArray("{}"));
    // Compared as text, so the order of the keys counts too. The filter on "Active" is there from
    // the first load, before anyone has chosen anything.
    QCOMPARE(suppliesListLoads(*_server).first().dump(),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"product_name","order_by":"ASC","filters":{"status":"Active"}})"));
    QTRY_COMPARE(_ctrl->categories().size(), 1);
    QCOMPARE(_ctrl->brands().size(), 2);
    QCOMPARE(_ctrl->items().size(), 2);
    QCOMPARE(_ctrl->totalCount(), 2);
    QVERIFY(_ctrl->hasActiveFilters());  // "Active" from the start
  }

  // The brand never reaches the server; rows are kept by brand id and by availability key.
  void theBrandIsFilteredOnTheDevice() {
    SuppliesTestStubs stubs;
    // The letter rail has to be switched on. Without it the selected letter is dropped once the
    // counter settings arrive, as counterSettings shows.
    stubs.counterSetting = Json{{"show_alphabet_filters", true}};
    stubSuppliesListStart(*_server, stubs);
    _ctrl->init(_context.get());
    QVERIFY(settleSupplies(*_ctrl));
    // Replaces the opening rows after the first load. Brand 5 with LOW_STOCK keeps row 1 alone,
    // whose "low stock" matches by key. Row 2 is in stock, row 3 has brand 6 and row 4 has brand
    // 0.
    _server->on("POST", kSupCtrlSearch)
        .reply(200, suppliesTestPage(Json::array({suppliesTestRow(1, "Baking soda", 5, "low stock"),
                                                  suppliesTestRow(2, "Butter", 5, "IN_STOCK"),
                                                  suppliesTestRow(3, "Bread flour", 6, "LOW_STOCK"),
                                                  suppliesTestRow(4, "Bran", 0, "LOW_STOCK")})));
    // The order is availability, brand, category, status. The category text "12.0" goes out as the
    // number 12. Without a status the request excludes "Archived" instead of asking for one
    // status.
    _ctrl->applySheetFilters(QStringLiteral("LOW_STOCK"), Id::ofInteger(5), Id::ofText(QStringLiteral("12.0")),
                             std::nullopt);
    // Starts another load while the one from the sheet may still be running. The letter is trimmed
    // and upper-cased, so " b " is sent as "B".
    _ctrl->selectLetter(QStringLiteral(" b "));
    QVERIFY(settleSupplies(*_ctrl));
    // The brand appears nowhere in this body. The availability goes out twice, at the top and
    // within the filters, and as the label "Low Stock" instead of the key.
    const Json last = suppliesListLoads(*_server).last();
    QCOMPARE(last.dump(),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"product_name","order_by":"ASC","availability":"Low Stock","filters":{"category_id":12,"availability":"Low Stock","exclude_status":"Archived","name_starts_with":"B"}})"));
    QCOMPARE(_ctrl->items().size(), 1);
    QCOMPARE(_ctrl->items().first().id.toText(), QStringLiteral("1"));
    // The total stays the server's count of 4, although one row is left after filtering on the
    // device.
    QCOMPARE(_ctrl->totalCount(), 4);
  }

  // A brand that leaves a load short of a page while the server has more asks the next page at
  // once; the list never reads empty while pages remain.
  void aShortFilteredLoadAsksTheNextPage() {
    stubSuppliesListStart(*_server);
    _ctrl->init(_context.get());
    QVERIFY(settleSupplies(*_ctrl));
    // A full page of 20 rows, all of brand 6. With brand 4 selected none of them is kept, so page
    // 1 alone would leave the list empty.
    Json other = Json::array();
    for (int i = 0; i < 20; ++i) other.push_back(suppliesTestRow(100 + i, "Yeast", 6));
    _server->on("POST", kSupCtrlSearch, Json{{"page", 1}}).reply(200, suppliesTestPage(other, 1, 3, 60));
    _server->on("POST", kSupCtrlSearch, Json{{"page", 2}})
        .reply(200, suppliesTestPage(Json::array({suppliesTestRow(7, "Flour", 4)}), 2, 3, 60));
    // Page 3 adds one more row of brand 4. The list then has 2 rows, still short of 20, and the
    // asking ends because there is no page after it.
    _server->on("POST", kSupCtrlSearch, Json{{"page", 3}})
        .reply(200, suppliesTestPage(Json::array({suppliesTestRow(8, "Salt", 4), suppliesTestRow(9, "Oil", 6)}), 3, 3, 60));
    QList<std::pair<bool, qsizetype>> idle;  // rows whenever nothing loads
    // Notes the row count each time nothing is loading. If the controller went idle between two
    // pages, there would be more than one entry, the first of them with 0 rows. The handler writes
    // to a local list and is disconnected before the later load.
    const QMetaObject::Connection watch = connect(_ctrl.get(), &PaginatedListControllerBase::loadingChanged, this, [this, &idle] {
      if (!_ctrl->isLoading() && !_ctrl->isLoadingMore()) idle.append({true, _ctrl->items().size()});
    });
    _server->clearRequests();
    _ctrl->applySheetFilters(std::nullopt, Id::ofInteger(4), Id(), QStringLiteral("Active"));
    QVERIFY(settleSupplies(*_ctrl));
    QList<qint64> pages;
    for (const Json& body : suppliesListLoads(*_server)) pages << body["page"].get<qint64>();
    QCOMPARE(pages, (QList<qint64>{1, 2, 3}));
    QCOMPARE(_ctrl->items().size(), 2);
    // The page number follows the pages that were fetched, not the number of rows that were kept.
    QCOMPARE(_ctrl->page(), 3);
    QVERIFY(!_ctrl->hasNextPage());
    disconnect(watch);
    // One idle moment for three requests: the pages count as a single load to whoever watches the
    // flags.
    QCOMPARE(idle.size(), 1);
    QCOMPARE(idle.first().second, 2);

    // Without a brand a short page is what the server has: no further request.
    _server->clearRequests();
    // Called without an argument it clears the brand, and the filtering on the device ends with
    // it.
    _ctrl->selectBrand();
    QVERIFY(settleSupplies(*_ctrl));
    QCOMPARE(suppliesListLoads(*_server).size(), 1);
  }

  // A reload started while a load runs drops the older answer, a next page's too.
  void aLateAnswerIsDropped() {
    stubSuppliesListStart(*_server);
    _ctrl->init(_context.get());
    QVERIFY(settleSupplies(*_ctrl));
    // The older search answers 400 ms after its request, well after the newer one, so the answers
    // arrive in the wrong order.
    _server->on("POST", kSupCtrlSearch, Json{{"keyword", "old"}})
        .reply(200, suppliesTestPage(Json::array({suppliesTestRow(31, "Old")})))
        .delay(std::chrono::milliseconds(400));
    _server->on("POST", kSupCtrlSearch, Json{{"keyword", "new"}})
        .reply(200, suppliesTestPage(Json::array({suppliesTestRow(32, "New")})));
    _ctrl->search(QStringLiteral("old"));
    // Gives the first request time to leave. Otherwise the second search might replace it before
    // there is any answer to drop.
    QTest::qWait(50);
    // The blanks have to be trimmed for the stub to match, because it expects the keyword "new"
    // exactly.
    _ctrl->search(QStringLiteral(" new "));
    QTRY_VERIFY(!_ctrl->isLoading());
    // Longer than the 400 ms delay, so the old answer has arrived by now. It must neither replace
    // row 32 nor disturb the loading flag.
    QTest::qWait(600);
    QCOMPARE(_ctrl->items().size(), 1);
    QCOMPARE(_ctrl->items().first().id.toText(), QStringLiteral("32"));
    QVERIFY(!_ctrl->isLoading());

    // A next page still out when the list reloads (matched before the keyword's first page).
    _server->on("POST", kSupCtrlSearch, Json{{"keyword", "next"}, {"page", 2}})
        .reply(200, suppliesTestPage(Json::array({suppliesTestRow(33, "Page two")}), 2, 2))
        .delay(std::chrono::milliseconds(400));
    // Reports two pages, without which loadMore would have nothing to ask for.
    _server->on("POST", kSupCtrlSearch, Json{{"keyword", "next"}})
        .reply(200, suppliesTestPage(Json::array({suppliesTestRow(32, "New")}), 1, 2));
    _ctrl->search(QStringLiteral("next"));
    QVERIFY(settleSupplies(*_ctrl));
    runDetached(_ctrl->loadMore(), QStringLiteral("test"));
    QTest::qWait(50);
    QVERIFY(_ctrl->isLoadingMore());
    // Reloads while page 2 is still out. The 700 ms that follow outlast its delay, so a row 33
    // added late would show up in the checks.
    runDetached(_ctrl->refresh(), QStringLiteral("test"));
    QTest::qWait(700);
    QVERIFY(!_ctrl->isLoading() && !_ctrl->isLoadingMore());
    QCOMPARE(_ctrl->items().size(), 1);
    QCOMPARE(_ctrl->items().first().id.toText(), QStringLiteral("32"));
    // The reload sets the page back to 1, and the dropped answer must not raise it to 2.
    QCOMPARE(_ctrl->page(), 1);
  }

  void aFailedNextPageGivesItsNumberBack() {
    stubSuppliesListStart(*_server);
    // Says page 1 of 3 and matches any body. The stubs with a page number set later answer for
    // pages 2 and 3.
    _server->on("POST", kSupCtrlSearch).reply(200, suppliesTestPage(Json::array({suppliesTestRow(1, "Flour")}), 1, 3, 3));
    _ctrl->init(_context.get());
    QVERIFY(settleSupplies(*_ctrl));
    _server->on("POST", kSupCtrlSearch, Json{{"page", 2}})
        .reply(200, suppliesTestPage(Json::array({suppliesTestRow(2, "Sugar")}), 2, 3, 3));
    _server->on("POST", kSupCtrlSearch, Json{{"page", 3}}).reply(500, Json{{"message", "Boom"}});
    runDetached(_ctrl->loadMore(), QStringLiteral("test"));
    QVERIFY(settleSupplies(*_ctrl));
    QCOMPARE(_ctrl->page(), 2);
    runDetached(_ctrl->loadMore(), QStringLiteral("test"));
    QVERIFY(settleSupplies(*_ctrl));
    // The failed load asked for page 3 and must leave the number at 2. If it stayed at 3, the next
    // attempt would ask for page 4 and the rows of page 3 would be missing from the list.
    QCOMPARE(_ctrl->page(), 2);
    QCOMPARE(_ctrl->items().size(), 2);
    // A failure leaves the last page as it was, so there is still a page to try again.
    QCOMPARE(_ctrl->lastPage(), 3);
    // The phone list's ask follows the server's has-next flag.
    _server->on("POST", kSupCtrlSearch, Json{{"page", 3}})
        .reply(200, suppliesTestPage(Json::array({suppliesTestRow(3, "Salt")}), 3, 3, 3));
    _ctrl->startLoadMore(_context.get());
    QVERIFY(settleSupplies(*_ctrl));
    QCOMPARE(_ctrl->items().size(), 3);
    // All three pages are loaded now. Neither way of asking for more may send another request, so
    // the count is taken first and compared after a short wait.
    const int before = int(suppliesListLoads(*_server).size());
    _ctrl->startLoadMore(_context.get());
    runDetached(_ctrl->loadMore(), QStringLiteral("test"));
    QTest::qWait(100);
    QCOMPARE(int(suppliesListLoads(*_server).size()), before);
  }

  // A missing key reads as off, and the text "1" reads as on. In the failure row the reply does
  // hold a true value, which shows that the body of a 500 is not used for the settings.
  void counterSettings_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("rail");
    QTest::addColumn<bool>("wholesale");
    QTest::newRow("both on") << 200 << R"({"show_alphabet_filters":true,"show_wholesale_price":true})" << true << true;
    QTest::newRow("rail off") << 200 << R"({"show_wholesale_price":"1"})" << false << true;
    QTest::newRow("failure") << 500 << R"({"show_alphabet_filters":true})" << false << false;
  }
  void counterSettings() {
    QFETCH(int, status);
    QFETCH(QString, settings);
    QFETCH(bool, rail);
    QFETCH(bool, wholesale);
    stubSuppliesListStart(*_server);
    _server->on("GET", "/admin/5/counter/settings")
        .reply(status, Json{{"data", Json{{"counter_setting", Json::parse(settings.toStdString())}}}});
    _ctrl->selectLetter(QStringLiteral("c"));  // before `init`: nothing is sent
    QCOMPARE(_ctrl->selectedLetter().value_or(QString()), QStringLiteral("C"));
    _ctrl->init(_context.get());
    QVERIFY(settleSupplies(*_ctrl));
    // A hit is counted when the request arrives, not when the controller has taken in the answer.
    // The short wait after it covers that gap.
    QTRY_VERIFY(_server->hits("GET", "/admin/5/counter/settings") == 1);
    QTest::qWait(50);
    QCOMPARE(_ctrl->showAlphabetFilters(), rail);
    QCOMPARE(_ctrl->showWholesalePrice(), wholesale);
    // The letter chosen before init survives only when the rail is shown. Otherwise the list would
    // be filtered by a letter that nobody could see or clear.
    QCOMPARE(_ctrl->selectedLetter().has_value(), rail);
  }

  void keywordLetterAndHistory() {
    stubSuppliesListStart(*_server);
    _ctrl->init(_context.get());
    QVERIFY(settleSupplies(*_ctrl));
    _server->clearRequests();

    _ctrl->selectLetter(QStringLiteral("m"));
    QVERIFY(settleSupplies(*_ctrl));
    QCOMPARE(_ctrl->currentEmptyMessage(), QStringLiteral("No variants starting with M"));
    // A search and a letter exclude each other. Submitting "  rice " trims the keyword, drops the
    // letter "M" and takes name_starts_with out of the filters.
    _ctrl->submitSearch(QStringLiteral("  rice "));
    QVERIFY(settleSupplies(*_ctrl));
    QVERIFY(!_ctrl->selectedLetter());
    QCOMPARE(_ctrl->keyword(), QStringLiteral("rice"));
    QCOMPARE(_ctrl->currentEmptyMessage(), QStringLiteral("No variants match your search"));
    QCOMPARE(suppliesListLoads(*_server).last()["keyword"], Json("rice"));
    QVERIFY(!suppliesListLoads(*_server).last()["filters"].contains("name_starts_with"));
    // A lone letter is searched but not kept; a digit or two letters are.
    for (const char* term : {"b", "Z", "7", "ab"}) _ctrl->submitSearch(QString::fromLatin1(term));
    QVERIFY(settleSupplies(*_ctrl));
    QCOMPARE(KeywordSearchHistoryStorage::load(QStringLiteral("5")), (QStringList{"ab", "7", "rice"}));
    // A blank keyword does nothing.
    const int loads = int(suppliesListLoads(*_server).size());
    _ctrl->submitSearch(QStringLiteral("   "));
    QTest::qWait(50);
    QCOMPARE(int(suppliesListLoads(*_server).size()), loads);

    // A letter drops the keyword; the same letter again clears it.
    _ctrl->selectLetter(QStringLiteral("q"));
    QVERIFY(_ctrl->keyword().isEmpty());
    // The letter is compared after upper-casing, so "Q" is the same choice as the "q" before it
    // and switches it off.
    _ctrl->selectLetter(QStringLiteral("Q"));
    QVERIFY(!_ctrl->selectedLetter());
    QVERIFY(settleSupplies(*_ctrl));
    QCOMPARE(_ctrl->currentEmptyMessage(), QStringLiteral("No variants found"));
    // Clearing with nothing to clear sends nothing.
    const int before = int(suppliesListLoads(*_server).size());
    _ctrl->clearSearch();
    QTest::qWait(50);
    QCOMPARE(int(suppliesListLoads(*_server).size()), before);

    // Without a store nothing is kept.
    _env->auth().clearSelectedStore();
    // Called directly, because a search without a store would end earlier for other reasons. The
    // history is then read under "5", the store that was selected until now.
    _ctrl->_persistSearchTerm(QStringLiteral("oats"));
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    QVERIFY(!KeywordSearchHistoryStorage::load(QStringLiteral("5")).contains(QStringLiteral("oats")));
  }

  // Without a store nothing goes out; the list says why, once.
  void withoutAStoreNothingIsSent() {
    stubSuppliesListStart(*_server);
    // Collecting has to start before init, because the opening loads are what raise the toast.
    collectToasts();
    _env->auth().clearSelectedStore();
    _ctrl->init(_context.get());
    QVERIFY(settleSupplies(*_ctrl));
    QTest::qWait(50);
    QVERIFY(_server->requests().isEmpty());
    // Several loads start at once and all of them lack a store, yet the user gets one message and
    // not one for each load.
    QCOMPARE(_toasts, QStringList{"No store selected"});
    // The loading flag has to drop even though no answer will ever come, or the list would show as
    // loading for good.
    QVERIFY(_ctrl->items().isEmpty() && !_ctrl->isLoading());
    QVERIFY(!_ctrl->showAlphabetFilters());
  }

  void suggestionsAreTheFirstEightDistinctNames() {
    // The second "Flour" equals the first once trimmed and is skipped, and so is row 4, whose own
    // name and product name are both blank. Row 3 has its name at the top level and is taken from
    // there. The order of the reply is kept.
    _server->on("POST", kSupCtrlSearch)
        .reply(200, suppliesTestPage(Json::array({suppliesTestRow(1, "Flour"), suppliesTestRow(2, " Flour "),
                                                  Json{{"id", 3}, {"name", " Sugar cubes "}},
                                                  Json{{"id", 4}, {"name", "  "}, {"product", Json{{"name", ""}}}},
                                                  suppliesTestRow(5, "Salt")})));
    QStringList suggestions;
    // The lambda takes its values as parameters and captures nothing. Parameters are copied into
    // the coroutine's frame, while captures live in the lambda object, which is destroyed before
    // the coroutine resumes.
    runDetached(
        [](QPointer<QObject> context, QStringList* into) -> QCoro::Task<void> {
          *into = co_await SuppliesController::fetchSuppliesProductSuggestions(context, QStringLiteral(" fl "));
        }(_context.get(), &suggestions),
        QStringLiteral("test"));
    QTRY_VERIFY(!suggestions.isEmpty());
    QCOMPARE(suggestions, (QStringList{"Flour", "Sugar cubes", "Salt"}));
    // The limit of eight is part of the request, and the keyword goes out trimmed to "fl".
    QCOMPARE(_server->lastRequest().body,
             QByteArray(R"({"keyword":"fl","page":1,"limit":8,"sort_by":"product_name","order_by":"ASC","filters":{"status":"Active"}})"));
  }

  void theSmallMembers() {
    stubSuppliesListStart(*_server);
    _ctrl->init(_context.get());
    QVERIFY(settleSupplies(*_ctrl));
    // A keyword that must still be there after the sort and the clearing of the filters further
    // down.
    _ctrl->submitSearch(QStringLiteral("oil"));
    QVERIFY(settleSupplies(*_ctrl));
    // The false stands for descending and is sent as "DESC".
    runDetached(_ctrl->applySort(QStringLiteral("name"), false), QStringLiteral("test"));
    QVERIFY(settleSupplies(*_ctrl));
    QCOMPARE(suppliesListLoads(*_server).last()["order_by"], Json("DESC"));
    _server->clearRequests();

    // Unchanged sort, a limit of 0 or the same limit: no reload.
    runDetached(_ctrl->applySort(QStringLiteral("name"), false), QStringLiteral("test"));
    // A limit of 0 is ignored, and 20 is already in force.
    _ctrl->changeLimit(0);
    _ctrl->changeLimit(20);
    QTest::qWait(80);
    QVERIFY(suppliesListLoads(*_server).isEmpty());

    // Clearing the filters keeps keyword and sort; the status comes back as "Active".
    _ctrl->applySheetFilters(QStringLiteral("IN_STOCK"), Id::ofInteger(4), Id::ofInteger(3), std::nullopt);
    QCOMPARE(_ctrl->selectedAvailabilityLabel(), std::optional<QString>(QStringLiteral("In Stock")));
    QCOMPARE(_ctrl->selectedCategoryName(), QStringLiteral("Baking"));
    QCOMPARE(_ctrl->selectedBrandName(), QStringLiteral("Acme"));
    _ctrl->clearFilters();
    QVERIFY(settleSupplies(*_ctrl));
    const Json last = suppliesListLoads(*_server).last();
    QCOMPARE(last.dump(),
             std::string(R"({"keyword":"oil","page":1,"limit":20,"sort_by":"name","order_by":"DESC","filters":{"status":"Active"}})"));
    QCOMPARE(_ctrl->selectedStatus, std::optional<QString>(QStringLiteral("Active")));

    // An availability outside the five filters by its key but has no label.
    _ctrl->applySheetFilters(QStringLiteral("SPECIAL"), Id(), Id(), QStringLiteral("Active"));
    QVERIFY(!_ctrl->selectedAvailabilityLabel());
    // Without a sort of its own the list asks for product_name, while paginationPayload reports
    // created_at. The two defaults are separate, so changing one doesn't move the other.
    runDetached(_ctrl->clearSort(), QStringLiteral("test"));
    QVERIFY(settleSupplies(*_ctrl));
    QCOMPARE(suppliesListLoads(*_server).last()["sort_by"], Json("product_name"));
    QCOMPARE(_ctrl->paginationPayload().sortBy, QStringLiteral("created_at"));
    QCOMPARE(_ctrl->paginationPayload().orderBy, QStringLiteral("ASC"));
  }

 private:
  // Created anew in init and released first in cleanup. The tests reach it from handlers and
  // detached tasks, so it has to last until the test function has ended.
  std::unique_ptr<SuppliesController> _ctrl;
  std::unique_ptr<QObject> _context;
};

TAVORO_TEST_MAIN(TstSuppliesController)
#include "tst_supplies_controller.moc"
