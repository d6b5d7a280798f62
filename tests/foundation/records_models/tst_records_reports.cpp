// Report figures: fallbacks to zero and default words, the strict fields that fail a report, the
// ranked lists' page envelopes and the display texts.
#include <QtTest>

#include "records_test_util.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/report_models.h"
#include "test_registry.h"

using namespace tavoro;
using namespace records_test;

// Checks how report figures, ranked lists and basket analysis decode from JSON, and the texts
// their rows build for display. Missing figures fall back to zero or a default word, while wrong
// types fail some fields and are tolerated in others, so the tests pin the rule field by field.
// The strict cases run as data rows through one slot that picks the decoder by a short model name.
class TestRecordsReports : public QObject {
  Q_OBJECT

private slots:
  // The product names expected below include the brand, so the global switch must be on whatever
  // ran before.
  void init() { setShowBrandInItemName(true); }

  void salesSummary() {
    const auto zero = SalesSummaryStats::fromJson(parse("{}"));
    // Adding the fields checks several zero defaults in one comparison.
    QCOMPARE(zero.totalSales + zero.totalSalesChange + zero.avgOrderValue + zero.unpaidChange, 0.0);
    QCOMPARE(zero.totalOrders + zero.unpaidCount, qint64(0));
    // One sample mixes the accepted and tolerated forms: "1500.5" and "12" are read from text,
    // while a null amount and the float 12.0 under a count both give 0.
    const auto s = SalesSummaryStats::fromJson(parse(R"({"total_sales":{"total":"1500.5","change_percentage":-2},
      "total_orders":{"count":"12"},"unpaid":{"count":12.0},"avg_order_value":{"total":null}})"));
    QCOMPARE(s.totalSales, 1500.5);
    QCOMPARE(s.totalSalesChange, -2.0);
    QCOMPARE(s.totalOrders, qint64(12));
    QCOMPARE(s.unpaidCount, qint64(0));
    QCOMPARE(s.avgOrderValue, 0.0);
    // A figure that is there but does not read fails the report, never reads as 0.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError,
                             SalesSummaryStats::fromJson(parse(R"({"avg_order_value":{"total":"x"}})")));

    const auto discounts = SalesDiscountSummary::fromJson(parse(R"({"items":[{"times_used":"3"}],"total_applied":3})"));
    // A discount without a label is still listed, under a default word, and its text count "3" is
    // read as a number.
    QCOMPARE(discounts.items.at(0).label, QStringLiteral("Other"));
    QCOMPARE(discounts.items.at(0).timesUsed, qint64(3));
    QCOMPARE(SalesPaymentMethodBreakdown::fromJson(parse("{}")).paymentMethod, QStringLiteral("Other"));
  }

  // The model column selects the decoder in strictFieldsFailTheReport(), so each name used here
  // needs a branch there.
  void strictFieldsFailTheReport_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("json");
    // Each headline is an object holding its figures, so a bare value in its place fails even when
    // it looks like a number.
    QTest::newRow("headline text") << "sales" << R"({"total_sales":"0"})";
    QTest::newRow("discount items object") << "discounts" << R"({"items":{}})";
    QTest::newRow("discount item number") << "discounts" << R"({"items":[1]})";
    // Text is refused here although the sales summary accepts the same "1500.5" for its total.
    QTest::newRow("revenue as text") << "financial" << R"({"total_revenue":"1500.5"})";
    // This count throws on a float, while the unpaid count in the sales summary quietly turns one
    // into 0.
    QTest::newRow("low stock decimal") << "inventory" << R"({"low_stock":3.0})";
    QTest::newRow("movement date number") << "movement" << R"({"date":20240501})";
    QTest::newRow("movement stock text") << "movement" << R"({"stock_in":"4"})";
    QTest::newRow("page data object") << "page" << R"({"data":{}})";
    QTest::newRow("page row text") << "page" << R"({"data":["x"]})";
    QTest::newRow("bundle buy rate decimal") << "basket" << R"({"suggested_bundles":[{"buy_rate":45.5}]})";
    QTest::newRow("bundle products object") << "basket" << R"({"suggested_bundles":[{"products":{}}]})";
    QTest::newRow("rule occurrences text") << "basket" << R"({"rules":[{"occurrences":"3"}]})";
    // A rule's product must be an object with a name; a bare name is not accepted as a shorthand.
    QTest::newRow("rule antecedent text") << "basket" << R"({"rules":[{"antecedent":"Milk"}]})";
    QTest::newRow("rule name number") << "basket" << R"({"rules":[{"consequent":{"name":5}}]})";
    QTest::newRow("transactions text") << "basket" << R"({"total_transactions":"10"})";
  }
  void strictFieldsFailTheReport() {
    QFETCH(QString, model);
    QFETCH(QString, json);
    const Json value = Json::parse(json.toStdString());
    const auto decode = [&] {
      // The chain has no final else: a model name without a branch decodes nothing and throws
      // nothing, so its row fails and does not pass unnoticed.
      if (model == "sales") SalesSummaryStats::fromJson(value);
      else if (model == "discounts") SalesDiscountSummary::fromJson(value);
      else if (model == "financial") FinancialReportStats::fromJson(value);
      else if (model == "inventory") InventoryReportStats::fromJson(value);
      else if (model == "movement") StockMovementPoint::fromJson(value);
      else if (model == "page") SoldItemsPage::fromJson(value);
      else if (model == "basket") MarketBasketAnalysis::fromJson(value);
    };
    QVERIFY(failsWithTypeError(decode));
  }

  void financialAndInventory() {
    // These figures need JSON numbers, but a whole number such as 200 is fine for an amount.
    const auto f = FinancialReportStats::fromJson(parse(R"({"total_revenue":1500.5,"net_profit":200})"));
    QCOMPARE(f.totalRevenue, 1500.5);
    QCOMPARE(f.netProfit, 200.0);
    QCOMPARE(f.totalExpenses, 0.0);
    QCOMPARE(InventoryReportStats::fromJson(parse(R"({"total_items":40,"total_value":12})")).lowStock, qint64(0));
    // The two category models use differently spelt default words, so code that matches on one
    // will miss the other.
    QCOMPARE(CategoryInventory::fromJson(parse("{}")).categoryName, QStringLiteral("Uncategorized"));
    QCOMPARE(SoldCategory::fromJson(parse("{}")).categoryName, QStringLiteral("Uncategorised"));
    // A missing date gives empty text, whereas a number under the same key fails, as the strict
    // rows show.
    QCOMPARE(StockMovementPoint::fromJson(parse(R"({"stock_in":4})")).date, QString());
    QCOMPARE(RevenueStream::fromJson(parse(R"({"amount":null})")).source, QStringLiteral("Other"));
  }

  void rankedRowsTexts() {
    // The variant repeats the product name once spaces and case are ignored ("latte " against
    // "Latte"), so it gets no line of its own and is left out of the full name.
    const auto latte = FastMovingProduct::fromJson(parse(R"({"brand":"Cafe","product_name":"latte ","variant_name":"Latte","unit":"  "})"));
    QVERIFY(!latte.variantLine());
    QCOMPARE(latte.unitLabel(), QString());
    QCOMPARE(latte.displayName(), QStringLiteral("Cafe latte"));
    // The brand "Generic" is treated as no brand, so the name starts with the product. The variant
    // is trimmed before it goes into the brackets.
    const auto large = FastMovingProduct::fromJson(parse(R"({"brand":"Generic","product_name":"Latte","variant_name":" Large "})"));
    QCOMPARE(*large.variantLine(), QStringLiteral("Large"));
    QCOMPARE(large.displayName(), QStringLiteral("Latte (Large)"));
    QCOMPARE(large.displayNameWithoutVariant(), QStringLiteral("Latte"));
    QCOMPARE(FastMovingProduct::fromJson(parse("{}")).displayName(), QStringLiteral("Unknown"));

    // With only a line name sent, that name is the title. The unit is not one that gets shortened,
    // so it is just trimmed.
    const auto sold = SoldItem::fromJson(parse(R"({"name":"Custom cake","qty_sold":"2.5","unit":" box "})"));
    QCOMPARE(sold.displayName(), QStringLiteral("Custom cake"));
    QCOMPARE(sold.unitLabel(), QStringLiteral("box"));
    // Whole quantities show no decimals and others show exactly two, rounded: 3.5 gives "3.50",
    // 1.257 gives "1.26" and 4.0 gives "4".
    const double quantities[] = {3, 3.5, 0.333, 1.257, 4.0};
    const char* labels[] = {"3", "3.50", "0.33", "1.26", "4"};
    for (int i = 0; i < 5; ++i) {
      SoldItem item;
      item.qtySold = quantities[i];
      QCOMPARE(item.qtyLabel(), QString::fromLatin1(labels[i]));
    }
    // Only a count of 1 takes the singular; a missing count is 0 and takes the plural.
    QCOMPARE(SoldCategory::fromJson(parse(R"({"products":1})")).productsLabel(), QStringLiteral("1 product"));
    QCOMPARE(SoldCategory::fromJson(parse(R"({"products":"2"})")).productsLabel(), QStringLiteral("2 products"));
    QCOMPARE(SoldCategory::fromJson(parse("{}")).productsLabel(), QStringLiteral("0 products"));
  }

  void pageEnvelopes() {
    // Paging values are lenient where the rows are strict: numbers sent as text are read, an
    // unreadable limit is left empty, and the missing page total becomes 1.
    const auto page = SoldItemsPage::fromJson(parse(R"({"data":[{"name":"A"},{"name":"B"}],"total":"30","page":"2","limit":"x"})"));
    QCOMPARE(page.data.size(), size_t(2));
    QCOMPARE(page.data[1].name, QStringLiteral("B"));
    QCOMPARE(page.total, qint64(30));
    QCOMPARE(page.page, qint64(2));
    QCOMPARE(page.totalPages, qint64(1));
    QVERIFY(!page.limit);
    // The float 2.0 is not taken as page 2 but falls back to the first page.
    QCOMPARE(SoldCategoriesPage::fromJson(parse(R"({"page":2.0,"total_pages":"3"})")).page, qint64(1));
    QCOMPARE(SoldCategoriesPage::fromJson(parse(R"({"total_pages":"3"})")).totalPages, qint64(3));
    // An empty page keeps the page number asked for and still reports one page in total, never
    // zero.
    const auto empty = FastMovingProductsPage::empty(4);
    QVERIFY(empty.data.empty());
    QCOMPARE(empty.page, qint64(4));
    QCOMPARE(empty.totalPages, qint64(1));
    QCOMPARE(empty.total, qint64(0));
  }

  void hostileValuesNeverEscapeTheTypeError() {
    const Json basket = parse(R"({"total_transactions":1,"rules":[{"antecedent":{"name":"A"},"occurrences":1}],
      "suggested_bundles":[{"products":[{"name":"P"}],"buy_rate":1}]})");
    // Every altered copy must either decode or throw the type error. An empty result means that
    // held throughout.
    QCOMPARE(firstEscapingMutation(basket, [](const Json& j) { MarketBasketAnalysis::fromJson(j); }), QString());
    const Json page = parse(R"({"data":[{"name":"A","qty_sold":1,"brand":"B"}],"page":1,"total_pages":1})");
    QCOMPARE(firstEscapingMutation(page, [](const Json& j) {
      // The text methods run on the decoded rows too, since a value that passes decoding could
      // still make a later step throw. All three page types share the one sample.
      for (const auto& row : SoldItemsPage::fromJson(j).data) row.displayName();
      for (const auto& row : SoldCategoriesPage::fromJson(j).data) row.productsLabel();
      for (const auto& row : FastMovingProductsPage::fromJson(j).data) row.displayName();
    }), QString());
    // The keys of five unrelated reports are merged into one object, and each decoder picks out
    // its own.
    const Json sales = parse(R"({"total_sales":{"total":1},"items":[{"label":"L"}],"total_revenue":1,"low_stock":1,"date":"d"})");
    QCOMPARE(firstEscapingMutation(sales, [](const Json& j) {
      SalesSummaryStats::fromJson(j);
      SalesDiscountSummary::fromJson(j);
      FinancialReportStats::fromJson(j);
      InventoryReportStats::fromJson(j);
      StockMovementPoint::fromJson(j);
    }), QString());
  }

  void marketBasket() {
    // Averages, confidence and revenue are sent as text here and must still read, unlike the
    // strict counts beside them.
    const auto m = MarketBasketAnalysis::fromJson(parse(R"({"total_transactions":120,"avg_basket_size":"2.4",
      "rules":[{"antecedent":{"name":"Milk"},"occurrences":3,"confidence":"0.5"}],
      "suggested_bundles":[{"products":[{"product_id":"p1","name":"Milk"},7],"potential_revenue":"900"}]})"));
    QCOMPARE(m.totalTransactions, qint64(120));
    QCOMPARE(m.avgBasketSize, 2.4);
    QCOMPARE(m.rules.at(0).antecedentName, QStringLiteral("Milk"));
    // A rule without a consequent is kept with an empty name, so callers must expect blank names.
    QCOMPARE(m.rules.at(0).consequentName, QString());
    const auto& bundle = m.suggestedBundles.at(0);
    // The stray 7 is neither dropped nor an error: it becomes a product with empty fields, so the
    // list keeps its length and positions. A page row of the wrong type would fail instead.
    QCOMPARE(bundle.products.size(), size_t(2));
    QCOMPARE(bundle.products[1].productId, QString());
    QCOMPARE(bundle.products[1].name, QString());
    // A missing buy rate is 0, although a fractional one such as 45.5 fails the whole analysis.
    QCOMPARE(bundle.buyRate, qint64(0));
    QCOMPARE(bundle.potentialRevenue, 900.0);
    QVERIFY(MarketBasketAnalysis::fromJson(parse("{}")).suggestedBundles.empty());
  }
};

TAVORO_TEST_GUILESS_MAIN(TestRecordsReports)
#include "tst_records_reports.moc"
