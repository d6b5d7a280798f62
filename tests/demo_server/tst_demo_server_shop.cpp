// The demo store looks like a shop to the client's own models: its prices are those of a shop in
// pesos with every cost below its price, it has sold over the past year with a shape to it and
// been restocked to match, the reports' and the dashboard's changes against the period before are
// worked out from sales on both sides, and its warranties are on the goods that carry one.
#include <QtTest>

#include <set>

#include "demo_client_session.h"
#include "screens/admin/dashboard/dashboard_api.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/reports/reports_api.h"
#include "screens/admin/reports/reports_rules.h"
#include "shared/models/product_models.h"
#include "shared/models/variant_models.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;
using ShopJson = DemoServerProcess::Json;

namespace {

QDate shopToday() { return QDateTime::currentDateTimeUtc().date(); }

// What the reports page shows for a change: "↑ 12.5%", "↓ -3.2%".
QString shopChangeLine(double change) { return reportsChangeLine(reportsOneDecimalPercent(change)); }

}  // namespace

class DemoServerShopTest : public QObject {
  Q_OBJECT

 private:
  DemoServerProcess _server;
  std::unique_ptr<AuthTestEnv> _env;
  QObject _context;
  QStringList _toasts;

  // The store's selling variants as the inventory screens read them.
  std::vector<Variant> sellingVariants() {
    const auto answer = _server.call("POST", QStringLiteral("/admin/1/inventory/products/search"),
                                     ShopJson{{"keyword", ""}, {"page", 1}, {"limit", 200}, {"sort_by", "product_name"},
                                              {"order_by", "ASC"}, {"filters", ShopJson{{"status", "Active"}}}});
    std::vector<Variant> out;
    if (answer.status != 200) return out;
    for (const ShopJson& row : answer.data()["data"]) out.push_back(Variant::fromJson(Json::parse(row.dump())));
    return out;
  }

 private slots:
  void initTestCase() {
    const QString failure = startSignedInClient(_server, _env, _toasts);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }
  void cleanupTestCase() { stopSignedInClient(_env); }

  // A few goods at the counter, as the scan finds them, at what a Philippine shop asks.
  void pricesOfAShop_data() {
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("most");
    QTest::newRow("sparkling water") << "480000000001" << 25.0 << 35.0;
    QTest::newRow("salted chips") << "480000000012" << 45.0 << 65.0;
    QTest::newRow("mineral water") << "480000000010" << 12.0 << 25.0;
    QTest::newRow("laundry detergent") << "480000000023" << 120.0 << 260.0;
    QTest::newRow("power bank") << "480000000039" << 900.0 << 1500.0;
    QTest::newRow("black earbuds") << "480000000032" << 1500.0 << 3000.0;
  }
  void pricesOfAShop() {
    QFETCH(QString, barcode);
    QFETCH(double, least);
    QFETCH(double, most);
    const auto scan = _server.call("POST", QStringLiteral("/admin/1/counter/products/scan"),
                                   ShopJson{{"code", barcode.toStdString()}});
    QCOMPARE(scan.status, 200);
    const Product product = Product::fromJson(Json::parse(scan.data()["product"].dump()));
    const auto variant = std::find_if(product.variants.begin(), product.variants.end(),
                                      [&](const Variant& v) { return v.barCode == barcode; });
    QVERIFY(variant != product.variants.end());
    QVERIFY2(variant->price && *variant->price >= least && *variant->price <= most,
             qPrintable(QString::number(variant->price.value_or(-1))));
  }

  // Every selling variant costs less than its wholesale price, which is below its retail price;
  // a box of twelve sells below twelve pieces and above what they cost.
  void everyCostBelowItsPrice() {
    const std::vector<Variant> variants = sellingVariants();
    QVERIFY(variants.size() >= 50);
    for (const Variant& variant : variants) {
      const QString what = variant.product ? variant.product->name.value_or(QString()) + u' ' + variant.name.value_or(QString())
                                           : variant.name.value_or(QString());
      QVERIFY2(variant.costPrice && *variant.costPrice > 0, qPrintable(what));
      QVERIFY2(variant.price && variant.wholesalePrice && *variant.costPrice < *variant.wholesalePrice &&
                   *variant.wholesalePrice < *variant.price,
               qPrintable(what));
      for (const VariantUnit& unit : variant.variantUnits.value_or(std::vector<VariantUnit>{})) {
        const double pieces = unit.unitConversion ? unit.unitConversion->conversionQuantity.value_or(1) : 1;
        QVERIFY2(unit.unitPrice && unit.unitPrice->price && unit.unitPrice->wholesalePrice, qPrintable(what));
        QVERIFY2(pieces * *variant.costPrice < *unit.unitPrice->wholesalePrice, qPrintable(what));
        QVERIFY2(*unit.unitPrice->price < pieces * *variant.price, qPrintable(what));
      }
    }
  }

  // Sales on nearly every day of the past year, every month of it, busier at the weekend than on
  // a Tuesday.
  void salesOverThePastYear() {
    const QDate today = shopToday(), first = today.addDays(-364);
    AWAIT_OK(days, ReportsApi::getSalesSummaryDailySales(&_context, first, today, QStringLiteral("daily")));
    QCOMPARE(days.size(), std::size_t(365));
    std::size_t sold = 0;
    double saturdays = 0, tuesdays = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
      sold += days[i].orders > 0;
      const int weekday = first.addDays(qint64(i)).dayOfWeek();
      if (weekday == Qt::Saturday) saturdays += days[i].total;
      if (weekday == Qt::Tuesday) tuesdays += days[i].total;
    }
    QVERIFY2(sold >= 350, qPrintable(QString::number(sold)));
    QVERIFY2(saturdays > 1.15 * tuesdays, qPrintable(QStringLiteral("%1 against %2").arg(saturdays).arg(tuesdays)));
    AWAIT_OK(months, ReportsApi::getSalesSummaryDailySales(&_context, QDate(first.year(), first.month(), 1), today,
                                                           QStringLiteral("monthly")));
    QVERIFY(months.size() >= 12);
    // Every whole month between the year's first and this one sold week after week.
    for (std::size_t i = 1; i + 1 < months.size(); ++i) QVERIFY2(months[i].orders > 50, qPrintable(months[i].label));
    // A year's takings of a shop, not of a stall.
    double year = 0;
    for (const SalesSummaryDailySale& day : days) year += day.total;
    QVERIFY2(year > 1'000'000, qPrintable(QString::number(year)));
  }

  // This month against the month before, on the reports page and on the dashboard: worked out
  // from sales on both sides, not the "↑ 100.0%" of a month that had none before it.
  void thisMonthAgainstTheMonthBefore() {
    const QDate today = shopToday(), first(today.year(), today.month(), 1);
    AWAIT_OK(month, ReportsApi::getSalesSummaryStats(&_context, first, today));
    QVERIFY(month.has_value());
    QVERIFY(month->totalOrders > 0);
    for (const double change : {month->totalSalesChange, month->totalOrdersChange, month->avgOrderValueChange})
      QVERIFY2(shopChangeLine(change) != QStringLiteral("\u2191 100.0%"), qPrintable(shopChangeLine(change)));
    AWAIT_OK(money, ReportsApi::getFinancialStats(&_context, first, today));
    QVERIFY(money.has_value());
    QVERIFY(money->totalExpenses > 0);  // the rent is due on the first
    QVERIFY2(shopChangeLine(money->totalRevenueChange) != QStringLiteral("\u2191 100.0%"),
             qPrintable(shopChangeLine(money->totalRevenueChange)));
    // All time is much more than this month.
    AWAIT_OK(allTime, ReportsApi::getSalesSummaryStats(&_context, std::nullopt, std::nullopt));
    QVERIFY(allTime->totalSales > 4 * month->totalSales);

    AWAIT_OK(stats, DashboardApi::getAdminStats(&_context, today.year(), today.month()));
    QVERIFY(stats.has_value());
    QVERIFY2(dashboard::dashboardProfitChangeLabel(stats->monthlyProfit.changePercentage) != QStringLiteral("Same as last month"),
             qPrintable(QString::number(stats->monthlyProfit.changePercentage)));
    QVERIFY(_toasts.isEmpty());
  }

  // The year's deliveries kept the shelves stocked: counted back from what each store holds now,
  // no movement's stock before or after it is below nothing, and each moved what it says.
  void stockCountedBackHoldsTogether() {
    for (const char* store : {"1", "2"}) {
      const auto answer = _server.call("POST", QStringLiteral("/admin/%1/inventory/movements/search").arg(store),
                                       ShopJson{{"page", 1}, {"limit", 5000}, {"sort_by", "created_at"}, {"order_by", "ASC"}});
      QCOMPARE(answer.status, 200);
      const ShopJson& movements = answer.data()["data"];
      QVERIFY2(movements.size() > 500, store);  // a year of weekly deliveries
      std::size_t deliveries = 0;
      for (const ShopJson& movement : movements) {
        const double before = DemoServerProcess::number(movement["quantity_before"]);
        const double after = DemoServerProcess::number(movement["quantity_after"]);
        QVERIFY2(before >= 0 && after >= 0, movement.dump().c_str());
        QVERIFY2(std::abs(after - before - DemoServerProcess::number(movement["quantity"])) < 1e-9, movement.dump().c_str());
        deliveries += movement["movement_type"] == "stock_in";
      }
      QVERIFY(deliveries > 500);
    }
  }

  // The warranty items are all of serialised electronics, the goods that carry one; no policy is
  // the default that a sale of anything would be given.
  void warrantiesOnWhatCarriesOne() {
    std::set<qint64> serialised;
    for (const Variant& variant : sellingVariants()) {
      const auto answer = _server.call("GET", QStringLiteral("/admin/1/inventory/products/%1").arg(variant.id.toText()));
      if (answer.data().value("serialized", false) == true) serialised.insert(variant.id.toText().toLongLong());
    }
    QVERIFY(serialised.count(32) && serialised.count(35) && serialised.count(39));
    QVERIFY(!serialised.count(1));
    const auto items = _server.call("POST", QStringLiteral("/admin/1/warranties/registrations/search"),
                                    ShopJson{{"page", 1}, {"limit", 100}});
    QVERIFY(items.data()["data"].size() >= 10);
    for (const ShopJson& item : items.data()["data"]) {
      const qint64 variant = item["variant"]["id"].get<qint64>();
      QVERIFY2(serialised.count(variant), item.dump().c_str());
    }
    const auto policies = _server.call("POST", QStringLiteral("/admin/1/counter/warranties/policies/search"),
                                       ShopJson{{"keyword", ""}, {"page", 1}, {"limit", 100}, {"filters", ShopJson{{"status", "Active"}}}});
    QVERIFY(!policies.data()["data"].empty());
    for (const ShopJson& policy : policies.data()["data"]) QCOMPARE(policy["is_default"], ShopJson(false));
  }
};

TAVORO_TEST_GUILESS_MAIN(DemoServerShopTest)
#include "tst_demo_server_shop.moc"
