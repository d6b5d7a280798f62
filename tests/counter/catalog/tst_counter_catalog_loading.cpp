// The counter's start-up load and catalogue against the fake server: one settings request for two
// inits and what the settings change, the body per source and filter, paging with overtaken
// answers and a failed further page, unreadable pages and chips.
#include <QtTest>

#include <chrono>

#include "await_task.h"
#include "counter_catalog_test_env.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

const QString kCatalogUnreadable = QStringLiteral("The counter's answer could not be read. Please try again.");

Json catalogPlanPage(const char* name) {
  return Json{{"data", Json{{"data", Json::array({Json{{"id", "p1"}, {"name", name}}})}, {"total", 1}, {"page", 1},
                            {"last_page", 1}, {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

}  // namespace

class TstCounterCatalogLoading : public QObject {
  Q_OBJECT

 private slots:
  // Two inits share one run; the settings switch the flag, the letter and the source.
  void initJoinsTheRunningInit() {
    CounterCatalogEnv env({"services", "membership_plans"});
    env.server.on("GET", kCatalogSettingsPath)
        .delay(150ms)
        .reply(200, Json{{"data", Json{{"counter_setting", Json{{"top_app_bar", "category"},
                                                                  {"bottom_app_bar", "categories"},
                                                                  {"auto_complete_zero_stock_order", true},
                                                                  {"show_alphabet_filters", false}}}}}});
    env.server.on("GET", kCatalogCategoriesPath).reply(200, Json{{"data", Json{{"categories", Json::array({Json{{"id", "12"}, {"name", "Tea"}}})}}}});
    env.server.on("POST", kCatalogProductsPath).reply(200, catalogProductPage("Massage", 1, 2, false));
    CounterController& c = *env.counter;
    c.selectLetter(QStringLiteral("b"));  // no view context yet: nothing is asked
    QCOMPARE(c.selectedLetter(), std::optional<QString>(QStringLiteral("B")));
    QVERIFY(c.isLoadingSettings());

    auto first = c.init(&env.view);
    auto second = c.init(&env.view);
    const auto secondOutcome = awaitTask(std::move(second));
    QVERIFY(secondOutcome.finished && !secondOutcome.error);
    // The joined call ends with the run: everything is loaded when it returns.
    QCOMPARE(catalogProductNames(c), (QStringList{"Massage 1", "Massage 2"}));
    QVERIFY(awaitTask(std::move(first)).finished);

    QCOMPARE(env.server.hits("GET", kCatalogSettingsPath), 1);
    QCOMPARE(env.server.hits("GET", kCatalogBrandsPath), 0);  // the bottom bar shows categories
    QCOMPARE(env.server.hits("POST", kCatalogProductsPath), 1);
    QVERIFY(!c.isLoadingSettings());
    QVERIFY(Locator::instance().get<AuthState>().autoCompleteZeroStockOrder());
    QCOMPARE(c.selectedLetter(), std::nullopt);  // the rail is off
    QCOMPARE(c.source(), CounterSource::services);  // products is no tab of this store
    QVERIFY(!c.isServicesSource());                 // no source filter: the module decides
    QCOMPARE(c.categories().size(), 1);
    QCOMPARE(c.categories().at(0).id, Id::fromJson(Json(12)));
    QCOMPARE(c.searchHint(), QStringLiteral("Search services..."));
    QCOMPARE(catalogBodyText(env.server.lastRequest()),
             QStringLiteral(R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC","filters":{"classification":"Service"}})"));
    QVERIFY(env.toasts.isEmpty());
  }

  void failedSettingsLeaveTheDefaults() {
    CounterCatalogEnv env;
    env.server.on("GET", kCatalogSettingsPath).reply(500, Json{{"message", "Down"}});
    env.server.on("GET", kCatalogCategoriesPath).reply(200, Json{{"data", Json{{"categories", Json::array()}}}});
    env.server.on("GET", kCatalogBrandsPath).reply(200, Json{{"data", Json{{"brands", Json::array()}}}});
    env.server.on("POST", kCatalogProductsPath).reply(200, catalogProductPage("Tea", 1, 1, false));
    Locator::instance().get<AuthState>().setAutoCompleteZeroStockOrder(true);
    CounterController& c = *env.counter;
    QVERIFY(awaitTask(c.init(&env.view)).finished);
    QVERIFY(!Locator::instance().get<AuthState>().autoCompleteZeroStockOrder());
    QVERIFY(c.settings().saveCarts && c.settings().showBrandInItemName && !c.settings().showAlphabetFilters);
    QVERIFY(c.showCategoryChips() && c.showBrandChips());
    // Both chip lists (top categories, bottom brands) were asked beside each other.
    QCOMPARE(env.server.hits("GET", kCatalogCategoriesPath), 1);
    QCOMPARE(env.server.hits("GET", kCatalogBrandsPath), 1);
    QCOMPARE(catalogProductNames(c), QStringList{"Tea 1"});
  }

  // Each filter change asks page 1 again with the body of the new state, keys in order.
  void bodyFollowsSourceAndFilters() {
    CounterCatalogEnv env;
    env.settings(Json{{"top_app_bar", "classification"}, {"bottom_app_bar", "brands"}, {"show_alphabet_filters", true}});
    env.server.on("GET", kCatalogBrandsPath).reply(200, Json{{"data", Json{{"brands", Json::array({Json{{"id", 5}, {"name", "Acme"}}})}}}});
    env.server.on("POST", kCatalogProductsPath).reply(200, catalogProductPage("Tea", 1, 1, false));
    env.server.on("POST", kCatalogPlansPath).reply(200, catalogPlanPage("Gold"));
    CounterController& c = *env.counter;
    QVERIFY(awaitTask(c.init(&env.view)).finished);
    const QString head = QStringLiteral(R"({"keyword":"%1","page":1,"limit":20,"sort_by":"name","order_by":"ASC")");
    QCOMPARE(catalogBodyText(env.server.lastRequest()), head.arg("") + R"(,"filters":{"classification":"For Sale"}})");

    const auto nextBody = [&env](auto change) {
      const int before = int(env.server.requests().size());
      change();
      if (!env.server.waitForRequests(before + 1)) return QStringLiteral("no request");
      QTest::qWait(20);
      return catalogBodyText(env.server.lastRequest());
    };
    QCOMPARE(nextBody([&] { c.selectBrand(c.brands().at(0).id); }),
             head.arg("") + R"(,"filters":{"classification":"For Sale","brand_id":5}})");
    c.setSearchText(QStringLiteral("  green tea "));
    QCOMPARE(nextBody([&] { c.selectBrand(c.selectedBrandId()); }),  // the same chip reloads
             head.arg("green tea") + R"(,"filters":{"classification":"For Sale","brand_id":5}})");
    QCOMPARE(nextBody([&] { c.selectLetter(QStringLiteral(" b")); }),
             head.arg("") + R"(,"filters":{"classification":"For Sale","brand_id":5,"name_starts_with":"B"}})");
    QCOMPARE(c.searchText(), QString());
    QCOMPARE(nextBody([&] { c.selectSource(CounterSource::services); }),
             head.arg("") + R"(,"filters":{"classification":"Service"}})");
    QCOMPARE(c.selectedLetter(), std::nullopt);
    QCOMPARE(c.selectedBrandId(), Id());
    QCOMPARE(nextBody([&] { c.selectSource(CounterSource::plans); }), head.arg("") + "}");
    QCOMPARE(env.server.lastRequest().path, kCatalogPlansPath);
    QCOMPARE(nextBody([&] { c.selectLetter(QStringLiteral("c")); }), head.arg("") + R"(,"filters":{"name_starts_with":"C"}})");
    QTRY_COMPARE(c.membershipPlans().size(), 1);
    QVERIFY(c.products().isEmpty());
    // The same letter again clears it; a blank one does nothing.
    QCOMPARE(nextBody([&] { c.selectLetter(QStringLiteral("C")); }), head.arg("") + "}");
    const int sent = int(env.server.requests().size());
    c.selectLetter(QStringLiteral("  "));
    QTest::qWait(50);
    QCOMPARE(int(env.server.requests().size()), sent);
  }

  // Pages follow "has_next_page"; no further page while the first loads; a failed further page
  // keeps the tiles and is asked again; an answer overtaken by a newer search is dropped.
  void pagingAndOvertakenAnswers() {
    CounterCatalogEnv env({"products"});
    env.settings(Json{{"bottom_app_bar", "none"}, {"top_app_bar", "none"}});
    bool failSecond = true;
    env.server.on("POST", kCatalogProductsPath).respond([&failSecond](const RecordedRequest& r) -> std::pair<int, Json> {
      const Json body = r.json();
      const int page = body["page"].get<int>();
      if (page == 2 && failSecond) return {500, Json{{"message", "Page failed"}}};
      return {200, catalogProductPage(QString::fromStdString(body["keyword"].get<std::string>()), page * 100, 20, page < 2)};
    });
    env.server.on("POST", kCatalogProductsPath, Json{{"keyword", "slow"}})
        .delay(300ms)
        .reply(200, catalogProductPage("slow", 1, 20, true));
    CounterController& c = *env.counter;
    QVERIFY(awaitTask(c.init(&env.view)).finished);
    QCOMPARE(c.products().size(), 20);
    QVERIFY(c.hasMore());

    c.onCatalogScrolled(500, 1000);  // far from the end
    QTest::qWait(30);
    QCOMPARE(env.server.hits("POST", kCatalogProductsPath), 1);
    c.onCatalogScrolled(800, 1000);
    QTRY_COMPARE(env.server.hits("POST", kCatalogProductsPath), 2);
    QTRY_VERIFY(!c.isLoadingMore());
    QCOMPARE(c.products().size(), 20);  // kept
    QCOMPARE(env.toasts, QStringList{"Page failed"});
    failSecond = false;
    c.onCatalogScrolled(1000, 1000);
    QTRY_COMPARE(c.products().size(), 40);
    QCOMPARE(env.server.lastRequest().json()["page"], Json(2));  // the failed page again
    QVERIFY(!c.hasMore());
    c.onCatalogScrolled(1000, 1000);
    QTest::qWait(30);
    QCOMPARE(env.server.hits("POST", kCatalogProductsPath), 3);

    // A slow search overtaken by a newer one: the newer decides, also the tiles' keyword.
    c.submitSearch(QStringLiteral("slow"));
    QTRY_COMPARE(env.server.hits("POST", kCatalogProductsPath), 4);
    c.onCatalogScrolled(1000, 1000);  // the first page is loading: no further page
    c.submitSearch(QStringLiteral("fast"));
    QTRY_COMPARE(c.lastSearchKeyword(), QStringLiteral("fast"));
    QTest::qWait(400);  // the slow answer has come and gone
    QCOMPARE(env.server.hits("POST", kCatalogProductsPath), 5);
    QCOMPARE(c.products().size(), 20);
    QCOMPARE(c.products().at(0).name, std::optional<QString>(QStringLiteral("fast 100")));
    QCOMPARE(c.lastSearchKeyword(), QStringLiteral("fast"));
    QVERIFY(!c.isLoading());

    // Opening the counter again starts from page 1.
    QVERIFY(awaitTask(c.init(&env.view)).finished);
    QCOMPARE(env.server.lastRequest().json()["page"], Json(1));
  }

  // Unreadable replies are errors the user sees, never an empty catalogue or chip row.
  void unreadableRepliesToast() {
    CounterCatalogEnv env;
    env.settings(Json{{"bottom_app_bar", "brands"}});
    env.server.on("GET", kCatalogCategoriesPath).reply(200, Json{{"data", Json{{"categories", Json::array({1, Json{{"id", 2}}})}}}});
    env.server.on("GET", kCatalogBrandsPath).reply(200, Json{{"data", Json{{"brands", Json::array({Json{{"id", "9f2c"}, {"name", "Acme"}}})}}}});
    env.server.on("POST", kCatalogProductsPath).reply(200, Json{{"data", Json{{"data", "x"}}}});
    CounterController& c = *env.counter;
    QVERIFY(awaitTask(c.init(&env.view)).finished);
    QVERIFY(c.categories().isEmpty());
    QCOMPARE(c.brands().size(), 1);
    QCOMPARE(c.brands().at(0).id, Id::fromJson(Json("9f2c")));
    QVERIFY(c.products().isEmpty());
    QVERIFY(!c.isLoading());
    QCOMPARE(env.toasts, (QStringList{kCatalogUnreadable, kCatalogUnreadable}));
  }
};

TAVORO_TEST_MAIN(TstCounterCatalogLoading)
#include "tst_counter_catalog_loading.moc"
