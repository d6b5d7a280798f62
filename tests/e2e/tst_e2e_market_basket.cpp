// Market basket in the real bundle, signed in as a manager of store 5 with the "analytics" module.
// At 1366 × 768: the sidebar entry runs one analysis of the company month; "milk" in the table's
// search keeps, after its pause, the matching bundles with their ranks; another month in the
// picker runs a second analysis and moves the chip; a failed refresh toasts and keeps the rows. At
// 390 × 844 the same page shows painted cards (a click does nothing) and a pull runs one more
// analysis. Screenshots (the demo store's walk takes the dark ones).
#include "e2e_dashboard_replies.h"
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eBasketAnalyze = "/admin/5/analytics/market-basket/analyze";

Json e2eBasketProduct(const char* id, const char* name) {
  return Json{{"product_id", id}, {"name", name}, {"thumbnail_url", nullptr}};
}

Json e2eBasketBundle(Json products, int rate, double revenue) {
  return Json{{"products", std::move(products)}, {"buy_rate", rate}, {"potential_revenue", revenue}};
}

Json e2eBasketAnalysis() {
  return envelope(Json{
      {"analysis",
       Json{{"total_transactions", 480},
            {"unique_products", 62},
            {"avg_basket_size", 2.456},
            {"suggested_bundles",
             Json::array({e2eBasketBundle(Json::array({e2eBasketProduct("11", "Whole Milk 1L"),
                                                       e2eBasketProduct("12", "Pandesal Pack")}),
                                          18, 5120.5),
                          e2eBasketBundle(Json::array({e2eBasketProduct("13", "Jasmine Rice 5kg"),
                                                       e2eBasketProduct("14", "Cooking Oil 1L"),
                                                       e2eBasketProduct("15", "Soy Sauce"),
                                                       e2eBasketProduct("16", "Vinegar"),
                                                       e2eBasketProduct("17", "Fish Sauce")}),
                                          12, 9800),
                          e2eBasketBundle(Json::array({e2eBasketProduct("18", "Instant Coffee"),
                                                       e2eBasketProduct("19", "Evaporated Milk")}),
                                          9, 2310.75)})}}}});
}

// The table's first cells, row by row: the ranks shown.
QStringList e2eBasketRanks(RunningApp& app) {
  QStringList ranks;
  for (int row = 0;; ++row) {
    const QStringList texts = app.rowTexts("datatable_body", row);
    if (texts.isEmpty()) return ranks;
    ranks << texts.first();
  }
}

}  // namespace

class TstE2eMarketBasket : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, kModules);
    routeDashboard(*_backend);
    _backend->route("POST", kE2eBasketAnalyze, 200, e2eBasketAnalysis());
  }

  void marketBasketRoad() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("market-basket"));
    const QByteArray failed = signInAfreshToStoreFive(app, *_backend, "manager", kModules);
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    const QDate today = e2eCompanyToday();

    // The drawer's entry: one analysis of the company's month.
    QVERIFY2(app.wait("sidebar_item:/pos/market-basket"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/market-basket"));
    QVERIFY2(app.wait("market_basket_table"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(analyses().size(), 1, 10000);
    QCOMPARE(analyses().first()["body"].dump(),
             QStringLiteral(R"({"year":%1,"month":%2})").arg(today.year()).arg(today.month()).toStdString());
    QTRY_COMPARE_WITH_TIMEOUT(e2eBasketRanks(app), QStringList({"1", "2", "3"}), 5000);
    const QString monthChip = QStringLiteral("Month: ") + QLocale::c().toString(today, QStringLiteral("MMMM yyyy"));
    QCOMPARE(app.text("active_filter_chip_0"), monthChip);
    QVERIFY(app.waitForText(QStringLiteral("2.46")));
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/market-basket-1-table.png"));

    // "milk": after the pause only the bundles with a milk, ranked as before the search.
    QVERIFY(app.type("datatable_search", QStringLiteral("milk")));
    QTRY_COMPARE_WITH_TIMEOUT(e2eBasketRanks(app), QStringList({"1", "3"}), 5000);
    QVERIFY(app.rowTexts("datatable_body", 1).join(QLatin1Char('|')).contains(QStringLiteral("Evaporated Milk")));
    QCOMPARE(analyses().size(), 1);

    // Another month: a second analysis, and the chip follows.
    const QDate earlier = today.addMonths(-1);
    QVERIFY(app.click("market_basket_month_picker"));
    QVERIFY2(app.wait("date_range_panel"), app.names().dump().c_str());
    if (earlier.year() != today.year()) QVERIFY(app.click("date_range_previous_year"));
    QVERIFY(app.click(QStringLiteral("date_range_month_%1").arg(earlier.month()).toUtf8().constData()));
    if (app.isVisible("date_range_apply")) QVERIFY(app.click("date_range_apply"));  // a month may apply at once
    QTRY_COMPARE_WITH_TIMEOUT(analyses().size(), 2, 5000);
    QCOMPARE(analyses().last()["body"].dump(),
             QStringLiteral(R"({"year":%1,"month":%2})").arg(earlier.year()).arg(earlier.month()).toStdString());
    QTRY_COMPARE_WITH_TIMEOUT(app.text("active_filter_chip_0"),
                              QStringLiteral("Month: ") + QLocale::c().toString(earlier, QStringLiteral("MMMM yyyy")),
                              5000);

    // A failed refresh: the server's message, the earlier rows kept.
    _backend->route("POST", kE2eBasketAnalyze, 500, Json{{"message", "Analysis service unavailable"}});
    QVERIFY(app.clickWithin("market_basket_refresh_action", "app_refresh_action"));
    QTRY_COMPARE_WITH_TIMEOUT(analyses().size(), 3, 5000);
    QVERIFY(app.waitForText(QStringLiteral("Analysis service unavailable")));
    QTest::qWait(300);
    QCOMPARE(e2eBasketRanks(app), QStringList({"1", "3"}));
    _backend->route("POST", kE2eBasketAnalyze, 200, e2eBasketAnalysis());
    if (app.isVisible("toastClose")) app.click("toastClose");

    // A phone: the cards, which open nothing; a pull runs one more analysis.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("market_basket_list"), app.names().dump().c_str());
    QTest::qWait(600);
    app.grab(E2eServers::shots() + QStringLiteral("/market-basket-2-cards.png"));
    QVERIFY2(app.clickItem("market_basket_list", "bundle_card_1"), app.lastError());
    QTest::qWait(300);
    QVERIFY(app.isVisible("market_basket_list"));
    QCOMPARE(analyses().size(), 3);
    QVERIFY(app.drag("market_basket_list", 0, 180));
    QTRY_COMPARE_WITH_TIMEOUT(analyses().size(), 4, 5000);
    QCOMPARE(analyses().last()["body"].dump(),
             QStringLiteral(R"({"year":%1,"month":%2})").arg(earlier.year()).arg(earlier.month()).toStdString());

    QCOMPARE(app.quit(), 0);
  }

 private:
  QList<Json> analyses() const { return _backend->requestsTo("POST", kE2eBasketAnalyze); }

  inline static const Json kModules = Json::array({"pos", "orders", "products", "analytics"});
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eMarketBasket)
#include "tst_e2e_market_basket.moc"
