// The product list controller against the fake backend: the list body under filter, sort and
// clear mixes (one reload per setter), the lookups that clear a vanished filter, a late answer
// for older filters dropped, the class-level hand-off across stores, the phone search with its
// history rule, and the name suggestions.
#include <QtTest>

#include <functional>
#include <vector>

#include "locator.h"
#include "products_list_test_env.h"
#include "shared/storage/keyword_search_history_storage.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

Json productsBody(const char* keyword, Json filters, const char* sortBy = "name", const char* orderBy = "ASC") {
  Json body{{"keyword", keyword}, {"page", 1}, {"limit", 20}, {"sort_by", sortBy}, {"order_by", orderBy}};
  if (!filters.is_null()) body["filters"] = std::move(filters);
  return body;
}

Json productsDefaultFilters() { return Json{{"exclude_status", "Archived"}}; }

struct ProductsBodyCase {
  const char* name;
  std::function<void(ProductsController&, QObject*)> steps;
  int reloads;  // list requests the steps start
  Json body;    // the last one sent
};

Id productsBrandAcme(const ProductsController& c) { return c.brands().value(0).id; }

std::vector<ProductsBodyCase> productsBodyCases() {
  return {
      {"a fresh list hides archived products, by name ascending", [](ProductsController&, QObject*) {}, 0,
       productsBody("", productsDefaultFilters())},
      {"status Archived replaces exclude_status", [](ProductsController& c, QObject*) { c.selectStatus("Archived"); },
       1, productsBody("", Json{{"status", "Archived"}})},
      {"a brand id that came as the text 12 is sent as the integer 12",
       [](ProductsController& c, QObject*) { c.selectBrand(productsBrandAcme(c)); }, 1,
       productsBody("", Json{{"brand_id", 12}, {"exclude_status", "Archived"}})},
      {"category, brand and status go out in that order whatever the order chosen",
       [](ProductsController& c, QObject*) {
         c.selectStatus("Draft");
         c.selectBrand(productsBrandAcme(c));
         c.selectCategory(c.categories().value(0).id);
       },
       3, productsBody("", Json{{"category_id", 3}, {"brand_id", 12}, {"status", "Draft"}})},
      {"a sort field chosen descending",
       [](ProductsController& c, QObject* x) { awaitTask(c.applySort(x, "status", false)); }, 1,
       productsBody("", productsDefaultFilters(), "status", "DESC")},
      {"clearing the sort goes back to name ascending",
       [](ProductsController& c, QObject* x) {
         awaitTask(c.applySort(x, "created_at", false));
         awaitTask(c.clearSort(x));
       },
       2, productsBody("", productsDefaultFilters())},
      {"the sheet's staged sort rides on its one reload",
       [](ProductsController& c, QObject*) {
         c.stageSort(false, "name");
         c.applySheetFilters(productsBrandAcme(c), Id::ofInteger(4), "Active");
       },
       1, productsBody("", Json{{"category_id", 4}, {"brand_id", 12}, {"status", "Active"}}, "name", "DESC")},
      {"clearing the sheet's filters keeps the sort",
       [](ProductsController& c, QObject* x) {
         awaitTask(c.applySort(x, "status", true));
         c.applySheetFilters(productsBrandAcme(c), Id::ofInteger(4), "Draft");
         c.clearSheetFilters();
       },
       3, productsBody("", productsDefaultFilters(), "status", "ASC")},
      {"a filter reload keeps the desktop keyword",
       [](ProductsController& c, QObject* x) {
         awaitTask(c.search(x, "rice"));
         c.selectStatus("Active");
       },
       2, productsBody("rice", Json{{"status", "Active"}})},
  };
}

}  // namespace

class TstProductsController : public QObject {
  Q_OBJECT

  std::unique_ptr<ProductsListEnv> _env;

 private slots:
  void init() { _env = std::make_unique<ProductsListEnv>(); }
  void cleanup() { _env.reset(); }

  void listBodyUnderFilterSortAndClearMixes_data() {
    QTest::addColumn<int>("row");
    const auto cases = productsBodyCases();
    for (int i = 0; i < int(cases.size()); ++i) QTest::newRow(cases[i].name) << i;
  }

  void listBodyUnderFilterSortAndClearMixes() {
    QFETCH(int, row);
    const ProductsBodyCase c = productsBodyCases()[row];
    ProductsController controller;
    QVERIFY(_env->init(controller));
    QCOMPARE(_env->searches().size(), 1);
    c.steps(controller, _env->context.get());
    ProductsListEnv::settleLoads(controller, 1 + c.reloads, *_env);
    QCOMPARE(_env->searches().size(), 1 + c.reloads);
    PRODUCTS_COMPARE_JSON(_env->searches().last().json(), c.body);
    PRODUCTS_COMPARE_JSON(controller.apiFilters(), c.body["filters"]);
  }

  // Before `init` the setters only change the values; `init` sends them. The lookups go out side
  // by side before the list.
  void initSendsTheLookupsTogetherThenTheFilteredList() {
    _env->server->on("GET", kProductsCategoriesPath)
        .reply(200, Json{{"data", Json{{"categories", Json::array({Json{{"id", 3}}})}}}})
        .delay(std::chrono::milliseconds(300));
    ProductsController controller;
    controller.selectStatus("Draft");
    controller.selectCategory(Id::ofInteger(3));
    QTest::qWait(50);
    QVERIFY(_env->server->requests().isEmpty());
    TaskOutcome<void> outcome;
    auto runner = captureTask(controller.init(_env->context.get()), &outcome);
    QVERIFY(_env->server->waitForRequests(2, std::chrono::milliseconds(250)));
    QCOMPARE(_env->server->requests().size(), 2);  // categories not answered yet, brands already asked
    QTRY_VERIFY(outcome.finished);
    const auto sent = _env->server->requests();
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent[2].path, kProductsSearchPath);
    PRODUCTS_COMPARE_JSON(sent[2].json(), productsBody("", Json{{"category_id", 3}, {"status", "Draft"}}));
    QCOMPARE(productNames(controller), (QStringList{"Nine", "Eight"}));
    QVERIFY(controller.context() == _env->context.get());
  }

  // A refresh whose lookups no longer hold the chosen category or brand clears them (one load,
  // with the cleaned map); a failed lookup keeps its list and its filter.
  void lookupsRefreshClearsAVanishedFilter() {
    ProductsController controller;
    QVERIFY(_env->init(controller));
    controller.applySheetFilters(productsBrandAcme(controller), Id::ofInteger(4), std::nullopt);
    ProductsListEnv::settleLoads(controller, 2, *_env);
    QVERIFY(controller.hasActiveSheetFilters());
    QCOMPARE(controller.selectedBrandName(), std::optional<QString>("Acme"));

    _env->server->on("GET", kProductsCategoriesPath).reply(500, Json{{"message", "Categories down"}});
    _env->server->on("POST", kProductsBrandsPath)
        .reply(200, Json{{"data", Json{{"brands", Json::array({Json{{"id", 13}, {"name", "Other"}}})}}}});
    QVERIFY(awaitTask(controller.refreshAll(_env->context.get())).finished);
    QCOMPARE(controller.categories().size(), 2);
    QVERIFY(controller.selectedCategoryId() == Id::ofInteger(4));
    QVERIFY(controller.selectedBrandId().isNone());
    QVERIFY(!controller.hasActiveSheetFilters());
    QVERIFY(!controller.selectedBrandName());
    QCOMPARE(_env->searches().size(), 3);
    PRODUCTS_COMPARE_JSON(_env->searches().last().json(),
                          productsBody("", Json{{"category_id", 4}, {"exclude_status", "Archived"}}));

    _env->server->on("GET", kProductsCategoriesPath)
        .reply(200, Json{{"data", Json{{"categories", Json::array({Json{{"id", 3}, {"name", "Rice"}}})}}}});
    QVERIFY(awaitTask(controller.refreshAll(_env->context.get())).finished);
    QVERIFY(controller.selectedCategoryId().isNone());
    QCOMPARE(_env->searches().size(), 4);
    PRODUCTS_COMPARE_JSON(_env->searches().last().json(), productsBody("", productsDefaultFilters()));
  }

  // Filter reloads are not awaited: the answer for the older filters comes last and is dropped,
  // so the rows are the newest filters' rows.
  void lateAnswerForOlderFiltersIsDropped() {
    ProductsController controller;
    QVERIFY(_env->init(controller));
    _env->server->on("POST", kProductsSearchPath, Json{{"filters", Json{{"status", "Draft"}}}})
        .reply(200, productsPageReply({{1, "Old draft"}}))
        .delay(std::chrono::milliseconds(400));
    _env->server->on("POST", kProductsSearchPath, Json{{"filters", Json{{"status", "Active"}}}})
        .reply(200, productsPageReply({{2, "New active"}}));
    controller.selectStatus("Draft");
    QVERIFY(_env->server->waitForRequests(4));
    controller.selectStatus("Active");
    QVERIFY(_env->server->waitForRequests(5));
    QTRY_COMPARE(productNames(controller), QStringList{"New active"});
    QTest::qWait(600);  // the draft answer has arrived by now
    QCOMPARE(productNames(controller), QStringList{"New active"});
    QCOMPARE(controller.selectedStatus(), std::optional<QString>("Active"));
    QVERIFY(!controller.isLoading());
  }

  // The hand-off: recorded with the store of its moment, applied at once to an open list or by
  // the next list's first load, dropped for another store; rows match by id text.
  void handOffAcrossStores_data() {
    QTest::addColumn<bool>("listOpen");     // a list is registered when the product is handed over
    QTest::addColumn<int>("storeAtApply");  // the store selected when it is applied
    QTest::addColumn<QString>("productId"); // as the hand-off carries it
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("total");
    QTest::newRow("open list, id as text replaces the integer row in place")
        << true << 5 << "9" << QStringList{"Handed", "Eight"} << 2;
    QTest::newRow("open list, new product goes on top and counts")
        << true << 5 << "77" << QStringList{"Handed", "Nine", "Eight"} << 3;
    QTest::newRow("no list open, the next list of the store shows it on top")
        << false << 5 << "77" << QStringList{"Handed", "Nine", "Eight"} << 3;
    QTest::newRow("no list open, the first page already holds it")
        << false << 5 << "8" << QStringList{"Nine", "Handed"} << 2;
    QTest::newRow("made for store 5, applied in store 6: dropped")
        << false << 6 << "77" << QStringList{"Nine", "Eight"} << 2;
  }

  void handOffAcrossStores() {
    QFETCH(bool, listOpen);
    QFETCH(int, storeAtApply);
    QFETCH(QString, productId);
    QFETCH(QStringList, rows);
    QFETCH(int, total);
    _env->server->on("POST", "/admin/6/products/search").reply(200, productsPageReply({{9, "Nine"}, {8, "Eight"}}));
    const Product handed = Product::fromJson(Json{{"id", productId.toStdString()}, {"name", "Handed"}});

    Locator& locator = Locator::instance();
    if (listOpen) {
      ProductsController& open = locator.put<ProductsController>(std::make_unique<ProductsController>());
      QVERIFY(_env->init(open));
      ProductsController::notifyProductChanged(handed);
      QCOMPARE(productNames(open), rows);
      QCOMPARE(open.total(), qint64(total));
      return;
    }
    ProductsController::notifyProductChanged(handed);
    _env->selectStore(storeAtApply);
    ProductsController& next = locator.put<ProductsController>(std::make_unique<ProductsController>());
    QVERIFY(_env->init(next));
    QCOMPARE(productNames(next), rows);
    QCOMPARE(next.total(), qint64(total));
    // Taken once: a reload and another application show the server's rows only.
    QVERIFY(awaitTask(next.load(_env->context.get(), next.apiFilters(), true)).finished);
    next.applyPendingListProduct();
    QCOMPARE(productNames(next), (QStringList{"Nine", "Eight"}));
  }

  // Without a store on either side the hand-off counts as the same store.
  void handOffWithoutAnyStoreIsApplied() {
    _env->auth->auth().clearSelectedStore();
    ProductsController::notifyProductChanged(Product::fromJson(Json{{"id", 1}, {"name", "Loose"}}));
    ProductsController controller;
    controller.applyPendingListProduct();
    QCOMPARE(productNames(controller), QStringList{"Loose"});
    QCOMPARE(controller.total(), qint64(1));
  }

  // Every submitted keyword is shown and searched trimmed; the history takes it unless it is a
  // single Latin letter, and never without a store.
  void phoneSearchAndItsHistory_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("withStore");
    QTest::addColumn<QStringList>("history");
    QTest::newRow("two letters, trimmed") << " ri " << true << QStringList{"ri"};
    QTest::newRow("lower-case letter") << "a" << true << QStringList{};
    QTest::newRow("upper-case letter") << "Z " << true << QStringList{};
    QTest::newRow("a single digit") << "5" << true << QStringList{"5"};
    QTest::newRow("a single non-Latin letter") << "é" << true << QStringList{"é"};
    QTest::newRow("no store") << "rice" << false << QStringList{};
  }

  void phoneSearchAndItsHistory() {
    QFETCH(QString, typed);
    QFETCH(bool, withStore);
    QFETCH(QStringList, history);
    ProductsController controller;
    if (withStore) QVERIFY(_env->init(controller));
    if (!withStore) _env->auth->auth().clearSelectedStore();
    _env->server->clearRequests();
    QVERIFY(awaitTask(controller.submitSearch(_env->context.get(), typed)).finished);
    QCOMPARE(controller.searchKeyword(), typed.trimmed());
    QCOMPARE(controller.searchText(), typed.trimmed());
    QCOMPARE(controller.keyword(), typed.trimmed());
    if (withStore) {
      QCOMPARE(_env->searches().size(), 1);
      QCOMPARE(_env->searches().last().json()["keyword"], Json(typed.trimmed().toStdString()));
      PRODUCTS_COMPARE_JSON(_env->searches().last().json()["filters"], productsDefaultFilters());
    } else {
      QVERIFY(_env->server->requests().isEmpty());  // no store: nothing goes out
    }
    QCOMPARE(KeywordSearchHistoryStorage::load("5"), history);
    if (!history.isEmpty()) {
      const QString key = KeywordSearchHistoryStorage::storeKey("product_catalog", "5");
      QCOMPARE(key, QStringLiteral("product_catalog_search_history_5"));
    }
  }

  // A blank keyword does nothing; clearing an empty search sends nothing; clearing a search
  // empties the field and reloads without a keyword.
  void clearSearchOnlyWhenThereIsOne() {
    ProductsController controller;
    QVERIFY(_env->init(controller));
    _env->server->clearRequests();
    QVERIFY(awaitTask(controller.submitSearch(_env->context.get(), "   ")).finished);
    QVERIFY(awaitTask(controller.clearSearch(_env->context.get())).finished);
    QVERIFY(_env->server->requests().isEmpty());

    QVERIFY(awaitTask(controller.submitSearch(_env->context.get(), "rice")).finished);
    QVERIFY(awaitTask(controller.clearSearch(_env->context.get())).finished);
    QCOMPARE(_env->searches().size(), 2);
    QCOMPARE(_env->searches().last().json()["keyword"], Json(""));
    QVERIFY(controller.searchText().isEmpty());
    QVERIFY(controller.searchKeyword().isEmpty());
    QCOMPARE(KeywordSearchHistoryStorage::load("5"), QStringList{"rice"});
  }

  // Suggestions: page 1 of 8 by name, no filters (archived included); names trimmed, blanks and
  // repeats dropped in page order. A failed request fails the call.
  void suggestionsAreTheDistinctTrimmedNames() {
    ProductsController controller;
    _env->server->on("POST", kProductsSearchPath, Json{{"limit", 8}})
        .reply(200, Json{{"data", Json{{"data", Json::array({Json{{"id", 1}, {"name", "Rice"}},
                                                            Json{{"id", 2}, {"name", "  Rice "}},
                                                            Json{{"id", 3}},
                                                            Json{{"id", 4}, {"name", "Corn"}}})},
                                       {"total", 4}, {"page", 1}, {"last_page", 1}, {"limit", 8},
                                       {"has_next_page", false}, {"has_previous_page", false}}}});
    const auto names = awaitTask(controller.fetchSuggestions(_env->context.get(), "  ri "));
    QVERIFY(names.finished && !names.error);
    QCOMPARE(*names.value, (QStringList{"Rice", "Corn"}));
    PRODUCTS_COMPARE_JSON(_env->searches().last().json(),
                          (Json{{"keyword", "ri"}, {"page", 1}, {"limit", 8}, {"sort_by", "name"}, {"order_by", "ASC"}}));

    _env->server->on("POST", kProductsSearchPath, Json{{"limit", 8}}).reply(500, Json{{"message", "Down"}});
    const auto failed = awaitTask(controller.fetchSuggestions(_env->context.get(), "ri"));
    QVERIFY(failed.finished && failed.error);
  }
};

TAVORO_TEST_MAIN(TstProductsController)
#include "tst_products_controller.moc"
