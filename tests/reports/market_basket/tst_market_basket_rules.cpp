// The market basket rules as tables: buyer counts and held rates, the rows a search keeps with
// their unfiltered ranks, blank product names, and the month helpers across a year end in company
// time (the machine five hours behind UTC, the company on another offset).
#include "screens/admin/market_basket/market_basket_rules.h"

#include "app/helpers/app_clock.h"
#include "auth_test_env.h"
#include "test_registry.h"

#include <QLocale>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

MarketBasketProduct basketRulesProduct(const char* id, const char* name) {
  return MarketBasketProduct{QString::fromUtf8(id), QString::fromUtf8(name), std::nullopt};
}

MarketBasketBundle basketRulesBundle(std::vector<MarketBasketProduct> products, qint64 rate = 20) {
  return MarketBasketBundle{std::move(products), rate, 100.0};
}

// Five bundles: a product id that holds "milk", blank and empty names, names in mixed case.
MarketBasketAnalysis basketRulesAnalysis() {
  MarketBasketAnalysis analysis;
  analysis.totalTransactions = 40;
  analysis.suggestedBundles = {
      basketRulesBundle({basketRulesProduct("milk-1", "Bread"), basketRulesProduct("b2", "Butter")}),
      basketRulesBundle({basketRulesProduct("p3", "Fresh milk 1L"), basketRulesProduct("p4", "Cereal")}),
      basketRulesBundle({basketRulesProduct("p5", "   "), basketRulesProduct("p6", "Eggs")}),
      basketRulesBundle({basketRulesProduct("p7", "Coffee"), basketRulesProduct("p8", "")}),
      basketRulesBundle({basketRulesProduct("p9", "Cookies"), basketRulesProduct("p10", "MILK powder")}),
  };
  return analysis;
}

QList<qint64> basketRulesRanks(const std::vector<MarketBasketBundleRow>& rows) {
  QList<qint64> ranks;
  for (const MarketBasketBundleRow& row : rows) ranks << row.rank;
  return ranks;
}

}  // namespace

class TstMarketBasketRules : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    _clock.reset();
    _env.reset();
    QLocale::setDefault(QLocale::c());
  }

  void buyerCount_data() {
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<qint64>("transactions");
    QTest::addColumn<qint64>("heldRate");
    QTest::addColumn<qint64>("buyers");
    QTest::newRow("no rate") << qint64(0) << qint64(10) << qint64(0) << qint64(0);
    QTest::newRow("negative rate") << qint64(-5) << qint64(10) << qint64(0) << qint64(0);
    QTest::newRow("no transactions") << qint64(40) << qint64(0) << qint64(40) << qint64(0);
    QTest::newRow("1 % of 10 rounds to 0, raised to 1") << qint64(1) << qint64(10) << qint64(1) << qint64(1);
    QTest::newRow("150 % is every order") << qint64(150) << qint64(37) << qint64(100) << qint64(37);
    QTest::newRow("100 %") << qint64(100) << qint64(7) << qint64(100) << qint64(7);
    QTest::newRow("50 % of 5: 2.5 up") << qint64(50) << qint64(5) << qint64(50) << qint64(3);
    QTest::newRow("50 % of 3: 1.5 up") << qint64(50) << qint64(3) << qint64(50) << qint64(2);
    QTest::newRow("10 % of 25: 2.5 up") << qint64(10) << qint64(25) << qint64(10) << qint64(3);
    // A double product gives 14.499… here and would round down.
    QTest::newRow("29 % of 50: 14.5 up") << qint64(29) << qint64(50) << qint64(29) << qint64(15);
    QTest::newRow("35 % of 90: 31.5 up") << qint64(35) << qint64(90) << qint64(35) << qint64(32);
    QTest::newRow("49 % of 1 raised to 1") << qint64(49) << qint64(1) << qint64(49) << qint64(1);
    QTest::newRow("24 % of 10 down") << qint64(24) << qint64(10) << qint64(24) << qint64(2);
    QTest::newRow("huge count, no overflow") << qint64(99) << qint64(9'000'000'000'000'000'000) << qint64(99)
                                             << qint64(8'910'000'000'000'000'000);
  }
  // The rate shown is held to 0..100; the buyer count comes from the unheld rate.
  void buyerCount() {
    QFETCH(qint64, rate);
    QFETCH(qint64, transactions);
    QFETCH(qint64, heldRate);
    QFETCH(qint64, buyers);
    MarketBasketBundle bundle = basketRulesBundle({basketRulesProduct("p1", "Rice")}, rate);
    bundle.potentialRevenue = 1234.5;
    const MarketBasketBundleRow row = MarketBasketBundleRow::fromBundle(bundle, 4, transactions);
    QCOMPARE(row.buyTogetherRate, heldRate);
    QCOMPARE(row.buyerCount, buyers);
    QCOMPARE(row.rank, qint64(4));
    QCOMPARE(row.transactionCount, transactions);
    QCOMPARE(row.estimatedRevenue, 1234.5);
    QCOMPARE(row.products.size(), size_t(1));
  }

  // Blank and empty names are left out of the names (and so of the search); kept names keep their
  // blanks.
  void productNames() {
    MarketBasketBundle bundle = basketRulesBundle(
        {basketRulesProduct("a", " Tea "), basketRulesProduct("b", "  "), basketRulesProduct("c", ""),
         basketRulesProduct("d", "Sugar")});
    const MarketBasketBundleRow row = MarketBasketBundleRow::fromBundle(bundle, 1, 10);
    QCOMPARE(row.productNames(), (QStringList{" Tea ", "Sugar"}));
    QCOMPARE(row.products.size(), size_t(4));
  }

  void search_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<qint64>>("ranks");
    QTest::newRow("no keyword") << "" << QList<qint64>{1, 2, 3, 4, 5};
    // Ranks from before the filter; the product id "milk-1" is not searched.
    QTest::newRow("milk") << "milk" << QList<qint64>{2, 5};
    QTest::newRow("upper case keyword") << "MiLK" << QList<qint64>{2, 5};
    QTest::newRow("inside a name") << "ilk 1" << QList<qint64>{2};
    QTest::newRow("the named product of a blank-name bundle") << "eggs" << QList<qint64>{3};
    QTest::newRow("no match") << "tea" << QList<qint64>{};
  }
  void search() {
    QFETCH(QString, keyword);
    QFETCH(QList<qint64>, ranks);
    QCOMPARE(basketRulesRanks(marketBasketRows(basketRulesAnalysis(), keyword)), ranks);
  }

  // No analysis, no rows; every row carries the analysis's transaction count.
  void rowsOfAnalysis() {
    QVERIFY(marketBasketRows(std::nullopt, QString()).empty());
    const auto rows = marketBasketRows(basketRulesAnalysis(), QString());
    QCOMPARE(rows.size(), size_t(5));
    QCOMPARE(rows[1].transactionCount, qint64(40));
    QCOMPARE(rows[1].buyerCount, qint64(8));
  }

  void months_data() {
    QTest::addColumn<QString>("zone");  // the company's; empty: the default +08:00
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("month");
    QTest::addColumn<QDate>("latest");
    QTest::addColumn<QString>("label");
    // The machine (UTC-5) is still on 31 December 11:30.
    QTest::newRow("+08:00 already in January") << "" << QDateTime(QDate(2025, 12, 31), QTime(16, 30), Qt::UTC)
                                               << QDate(2026, 1, 1) << QDate(2026, 1, 31) << "January 2026";
    // The machine (UTC-5) is already on 1 January 00:00.
    QTest::newRow("-10:00 still in December") << "Pacific/Honolulu"
                                              << QDateTime(QDate(2026, 1, 1), QTime(5, 0), Qt::UTC)
                                              << QDate(2025, 12, 1) << QDate(2025, 12, 31) << "December 2025";
    QTest::newRow("leap February") << "Asia/Manila" << QDateTime(QDate(2024, 2, 29), QTime(15, 59), Qt::UTC)
                                   << QDate(2024, 2, 1) << QDate(2024, 2, 29) << "February 2024";
    QTest::newRow("-08:00 into March") << "America/Los_Angeles"
                                       << QDateTime(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC) << QDate(2025, 3, 1)
                                       << QDate(2025, 3, 31) << "March 2025";
  }
  // The current month, its last day and its label follow the company's clock, not the machine's;
  // the label is English whatever the machine's locale.
  void months() {
    QFETCH(QString, zone);
    QFETCH(QDateTime, now);
    QFETCH(QDate, month);
    QFETCH(QDate, latest);
    QFETCH(QString, label);
    _env = std::make_unique<AuthTestEnv>();
    Json user{{"id", 17}, {"company_id", 3}, {"role", Json{{"id", 1}, {"name", "admin"}}}};
    if (!zone.isEmpty()) user["company"] = Json{{"id", 3}, {"name", "Tavoro"}, {"timezone", zone.toStdString()}};
    _env->auth().login(QStringLiteral("token"), false, {}, {}, User::fromJson(user));
    _clock = std::make_unique<ClockOverride>(now);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(marketBasketCurrentMonth(), month);
    QCOMPARE(marketBasketLatestDate(), latest);
    QCOMPARE(marketBasketMonthLabel(marketBasketCurrentMonth()), label);
  }

  void monthRange_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::newRow("mid December") << QDate(2025, 12, 15) << QDate(2025, 12, 1) << QDate(2025, 12, 31);
    QTest::newRow("last of a leap February") << QDate(2024, 2, 29) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("first of February") << QDate(2025, 2, 1) << QDate(2025, 2, 1) << QDate(2025, 2, 28);
    QTest::newRow("31 January") << QDate(2025, 1, 31) << QDate(2025, 1, 1) << QDate(2025, 1, 31);
  }
  void monthRange() {
    QFETCH(QDate, date);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const AppDateRange range = marketBasketMonthRange(date);
    QCOMPARE(range, AppDateRange(first, last));
    QVERIFY(isAppDateRangeFullMonth(range));
  }

 private:
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
};

TAVORO_TEST_MAIN(TstMarketBasketRules)
#include "tst_market_basket_rules.moc"
