// The counter's catalogue rules without a server: the switches of settings × modules × source,
// the product filters, chip ids, the stock rule and the direct add, the tiles per keyword, their
// titles and the side panel's width.
#include <QtTest>

#include "screens/counter/counter_catalog_rules.h"
#include "shared/models/json.h"
#include "shared/models/product_models.h"
#include "test_registry.h"

using namespace tavoro;

namespace {

// Checks the decisions behind the counter's catalogue by calling them directly with small
// hand-made inputs. The helpers here turn short words in a table row into modules, a source and
// JSON, and turn the results back into words, so that a failing row shows what differs. A view is
// built from settings, the chosen source and the modules, and then answers for switches, filters
// and stock. Products and variants are built by the models' own JSON readers, so missing keys
// behave as they would in a reply.
CounterModules catalogModulesOf(const QString& letters) {
  return {letters.contains(u'p'), letters.contains(u's'), letters.contains(u'm')};
}

// A word other than the two tested here gives products, so the source in a row has to be spelled
// exactly.
CounterSource catalogSourceOf(const QString& name) {
  if (name == QLatin1String("services")) return CounterSource::services;
  if (name == QLatin1String("plans")) return CounterSource::plans;
  return CounterSource::products;
}

QString catalogSourceName(CounterSource source) {
  // There is no default branch, so the compiler can warn when a source is added; products leaves
  // the switch for the return below.
  switch (source) {
    case CounterSource::services: return QStringLiteral("services");
    case CounterSource::plans: return QStringLiteral("plans");
    case CounterSource::products: break;
  }
  return QStringLiteral("products");
}

// The switches that are on, by name, in a fixed order.
QString catalogSwitchesOn(const CounterCatalogView& v) {
  // The rows compare the joined text, so their expected words must stand in the order of these
  // checks, and a new switch needs its place in both.
  QStringList on;
  if (v.usesSourceFilter()) on << "sourceFilter";
  if (v.isPlansSource()) on << "plans";
  if (v.isServicesSource()) on << "services";
  if (v.showClassificationChips()) on << "classChips";
  if (v.showSourceButtonGroup()) on << "sourceButtons";
  if (v.showCategoryChips()) on << "catChips";
  if (v.showBottomCategoryChips()) on << "bottomCat";
  if (v.showBrandChips()) on << "brandChips";
  if (v.showBottomFilterChips()) on << "bottomChips";
  if (v.showProductQuantityInfo()) on << "qtyInfo";
  if (v.allowZeroStockVariants()) on << "zeroStock";
  return on.join(u' ');
}

// A figure that is not given leaves its key out instead of writing 0. The stock rows rely on this:
// a total of 0 is sold out, a missing total is not.
Json catalogVariantJson(int id, const char* name, std::optional<double> total = std::nullopt,
                        std::optional<double> reserved = std::nullopt) {
  Json v{{"id", id}, {"name", name}};
  if (total) v["total_quantity"] = *total;
  if (reserved) v["total_reserved_quantity"] = *reserved;
  return v;
}

Product catalogProduct(int id, const char* name, Json variants, bool madeToOrder = false) {
  return Product::fromJson(Json{{"id", id}, {"name", name}, {"is_made_to_order", madeToOrder},
                                {"variants", std::move(variants)}});
}

}  // namespace

class TstCounterCatalogRules : public QObject {
  Q_OBJECT

 private slots:
  // The source column is what was chosen, the effective column what the modules make of it. The
  // two differ when the chosen source has no tab.
  void switchesFollowSettingsModulesAndSource_data() {
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<bool>("sourceButtons");  // show_classification_and_categories
    QTest::addColumn<bool>("zeroStocks");
    QTest::addColumn<QString>("modules");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<QString>("effective");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("empty");

    // A category bar without source buttons needs no source filter, although three tabs exist.
    QTest::newRow("defaults, all modules") << "category" << "brands" << false << false << "psm" << "products"
        << "Products,Services,Plans" << "products" << "catChips brandChips bottomChips qtyInfo"
        << "Search products..." << "No products found";
    // Products was chosen but has no tab, so services takes effect. That alone allows zero stock
    // with the setting off, and the services switch stays off because there is no source filter.
    QTest::newRow("only services, category bar") << "category" << "brands" << false << false << "s" << "products"
        << "Services" << "services" << "catChips brandChips bottomChips zeroStock"
        << "Search services..." << "No services found";
    // Classification on top is enough to turn the source filter on; the buttons still need their
    // own setting.
    QTest::newRow("classification, products+services") << "classification" << "brands" << false << false << "ps"
        << "products" << "Products,Services" << "products" << "sourceFilter classChips brandChips bottomChips qtyInfo"
        << "Search products..." << "No products found";
    QTest::newRow("classification + source buttons") << "classification" << "brands" << true << false << "ps"
        << "products" << "Products,Services" << "products"
        << "sourceFilter classChips sourceButtons brandChips bottomChips qtyInfo" << "Search products..."
        << "No products found";
    // The setting turns the source filter on even with one tab, but the button group stays hidden
    // because there is nothing to switch between.
    QTest::newRow("source buttons need two tabs") << "category" << "categories" << true << false << "p"
        << "products" << "Products" << "products" << "sourceFilter catChips bottomCat bottomChips qtyInfo"
        << "Search products..." << "No products found";
    // With the source filter on, the services tab drops the bottom chips and the quantity figures
    // but keeps the category chips on top.
    QTest::newRow("services tab hides the bottom chips") << "category" << "categories" << true << false << "psm"
        << "services" << "Products,Services,Plans" << "services"
        << "sourceFilter services sourceButtons catChips zeroStock" << "Search services..." << "No services found";
    // The brand and bottom chips go, while the classification chips stay on; without them the user
    // could not switch back to another tab.
    QTest::newRow("plans tab hides every chip") << "classification" << "brands" << false << false << "psm"
        << "plans" << "Products,Services,Plans" << "plans" << "sourceFilter plans classChips"
        << "Search plans..." << "No plans found";
    // Plans takes effect as the only tab, yet the plans switch needs the source filter and stays
    // off, so the chips remain.
    QTest::newRow("only plans, no source filter") << "category" << "brands" << false << false << "m" << "products"
        << "Plans" << "plans" << "catChips brandChips bottomChips" << "Search plans..." << "No plans found";
    // With no tab to fall back on, the chosen plans gives way to products. Zero stock is on here
    // through the setting, not through the source.
    QTest::newRow("no module at all") << "none" << "none" << false << true << "" << "plans" << "" << "products"
        << "qtyInfo zeroStock" << "Search products..." << "No products found";
    // The source filter follows the setting alone, but classification chips need at least one tab.
    QTest::newRow("classification without tabs") << "classification" << "none" << false << false << "" << "products"
        << "" << "products" << "sourceFilter qtyInfo" << "Search products..." << "No products found";
  }
  void switchesFollowSettingsModulesAndSource() {
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    QFETCH(bool, sourceButtons);
    QFETCH(bool, zeroStocks);
    QFETCH(QString, modules);
    QFETCH(QString, source);
    const CounterSettings settings = CounterSettings::fromJson(
        Json{{"top_app_bar", top.toStdString()}, {"bottom_app_bar", bottom.toStdString()},
             {"show_classification_and_categories", sourceButtons}, {"show_zero_stocks_in_counter", zeroStocks}});
    const CounterCatalogView view(settings, catalogSourceOf(source), catalogModulesOf(modules));
    QStringList tabs;
    for (const CounterSourceTab& tab : view.sourceTabs()) tabs << tab.label;
    // QTEST compares with the column named in its second argument, which is why the expected
    // columns are not fetched above.
    QTEST(tabs.join(u','), "tabs");
    QTEST(catalogSourceName(view.effectiveSource()), "effective");
    QTEST(catalogSwitchesOn(view), "on");
    QTEST(view.searchHint(), "hint");
    QTEST(view.emptyResultsMessage(), "empty");
  }

  // The product search's filters per source and chips, in key order, and the chip id rule.
  void productFiltersAndChipIds() {
    const CounterSettings classification = CounterSettings::fromJson(Json{{"top_app_bar", "classification"}});
    const CounterSettings plain;  // category on top, brands below
    // One id is a number and the other a text, so the dumps also show that each keeps its JSON
    // type: 7 without quotes, "b-uuid" with them.
    const Id category = Id::fromJson(Json(7));
    const Id brand = Id::fromJson(Json("b-uuid"));
    const auto dump = [](const Json& j) { return QString::fromStdString(j.dump()); };
    // Services module only: services are searched even without the source filter.
    QCOMPARE(dump(CounterCatalogView(plain, CounterSource::products, catalogModulesOf("s"))
                      .productFilters(category, brand, QStringLiteral(" b "))),
             QStringLiteral(R"({"classification":"Service","category_id":7,"brand_id":"b-uuid","name_starts_with":"B"})"));
    // The top bar shows classifications here, so the category 7 passed in is not sent, while the
    // brand from the bottom bar is.
    QCOMPARE(dump(CounterCatalogView(classification, CounterSource::products, catalogModulesOf("psm"))
                      .productFilters(category, brand, std::nullopt)),
             QStringLiteral(R"({"classification":"For Sale","brand_id":"b-uuid"})"));
    // The services tab sends no brand; plain products no classification.
    QCOMPARE(dump(CounterCatalogView(classification, CounterSource::services, catalogModulesOf("psm"))
                      .productFilters(category, brand, std::nullopt)),
             QStringLiteral(R"({"classification":"Service"})"));
    // Empty ids and a letter of blanks add no key at all, which leaves an empty object rather than
    // empty values.
    QCOMPARE(dump(CounterCatalogView(plain, CounterSource::products, catalogModulesOf("psm"))
                      .productFilters(Id(), Id(), QStringLiteral("  "))),
             QStringLiteral("{}"));

    // No id gives no value, which is different from a JSON null.
    QCOMPARE(counterFilterId(Id()), std::optional<Json>());
    QCOMPARE(counterFilterId(Id::fromJson(Json(12))), std::optional<Json>(Json(12)));
    // A fraction is cut off, not rounded: 12.9 becomes 12.
    QCOMPARE(counterFilterId(Id::fromJson(Json(12.9))), std::optional<Json>(Json(12)));
    // Text made of digits goes out as a number; "9f2c" below is no whole number and stays text.
    QCOMPARE(counterFilterId(Id::fromJson(Json("15"))), std::optional<Json>(Json(15)));
    QCOMPARE(counterFilterId(Id::fromJson(Json("9f2c"))), std::optional<Json>(Json("9f2c")));

    // An empty filter object leaves the "filters" key out of the body.
    QCOMPARE(dump(counterCatalogBody(QStringLiteral("rice"), 3, Json::object())),
             QStringLiteral(R"({"keyword":"rice","page":3,"limit":20,"sort_by":"name","order_by":"ASC"})"));
  }

  void stockRule_data() {
    QTest::addColumn<Json>("variant");
    QTest::addColumn<bool>("inStock");
    // What counts is total minus reserved: 5 - 5 leaves 0 and is out, 5 - 4 leaves 1 and is in.
    QTest::newRow("5 of 5 reserved") << catalogVariantJson(1, "A", 5, 5) << false;
    QTest::newRow("5, 4 reserved") << catalogVariantJson(1, "A", 5, 4) << true;
    QTest::newRow("no reserved figure") << catalogVariantJson(1, "A", 2) << true;
    // 2 - 9 is -7, so the rule has to ask for more than zero and not merely for a figure other
    // than zero.
    QTest::newRow("over-reserved") << catalogVariantJson(1, "A", 2, 9) << false;
    QTest::newRow("zero") << catalogVariantJson(1, "A", 0) << false;
    // A missing total means there is no figure to judge by, and the variant counts as in stock.
    QTest::newRow("no total quantity") << catalogVariantJson(1, "A") << true;
    // The total of 0 would make this sold out; the flag on the variant's product overrides it.
    Json madeToOrder = catalogVariantJson(1, "A", 0);
    madeToOrder["product"] = Json{{"id", 3}, {"is_made_to_order", true}};
    QTest::newRow("made-to-order product") << madeToOrder << true;
  }
  void stockRule() {
    QFETCH(Json, variant);
    QTEST(counterVariantIsInStock(Variant::fromJson(variant)), "inStock");
  }

  void directAddAndOutOfStock() {
    // Each name tells how many variants have stock. Only 12 can be sold here, 21 and 22 in the
    // next product, and none in the single one.
    const Product oneOfThree = catalogProduct(
        1, "Tea", Json::array({catalogVariantJson(11, "S", 0), catalogVariantJson(12, "M", 3), catalogVariantJson(13, "L", 0)}));
    const Product twoOfThree = catalogProduct(
        2, "Tea", Json::array({catalogVariantJson(21, "S", 1), catalogVariantJson(22, "M", 3), catalogVariantJson(23, "L", 0)}));
    const Product soldOutSingle = catalogProduct(3, "Soap", Json::array({catalogVariantJson(31, "Bar", 0)}));
    const Product noVariants = catalogProduct(4, "Gift", Json::array());
    const Product madeToOrder = catalogProduct(5, "Cake", Json::array({catalogVariantJson(51, "1kg", 0)}), true);

    // A direct add needs exactly one selectable variant, not a product with one variant: S and L
    // are sold out, which leaves 12.
    QCOMPARE(counterVariantForDirectAdd(oneOfThree, false)->id, Id::fromJson(Json(12)));
    QVERIFY(!counterVariantForDirectAdd(twoOfThree, false));  // the picker opens
    QVERIFY(!counterVariantForDirectAdd(oneOfThree, true));    // all three may be picked
    // With zero stock refused nothing is selectable here; allowing it in the next check leaves
    // exactly one, 31.
    QVERIFY(!counterVariantForDirectAdd(soldOutSingle, false));
    QCOMPARE(counterVariantForDirectAdd(soldOutSingle, true)->id, Id::fromJson(Json(31)));
    QVERIFY(!counterVariantForDirectAdd(noVariants, true));
    QCOMPARE(counterSelectableVariants(twoOfThree, false).size(), size_t(2));

    // A product is out of stock only when it has variants and none of them can be sold, so one
    // without variants is not greyed out.
    QVERIFY(counterProductIsOutOfStock(soldOutSingle));
    QVERIFY(!counterProductIsOutOfStock(oneOfThree));
    QVERIFY(!counterProductIsOutOfStock(noVariants));
    QVERIFY(!counterProductIsOutOfStock(madeToOrder));

    // The view's rule: services and "show zero stocks" never grey a tile out.
    const QList<Product> list{soldOutSingle, twoOfThree};
    // The numbers are the product's place in the list and the variant's place in that product; -1
    // stands for the whole product.
    const CounterCatalogEntry soldOutTile{list, 0, 0};
    const CounterCatalogEntry wholeProduct{list, 1, -1};
    // Product 1 is twoOfThree and its variant 2 is L with a total of 0, so this tile is out while
    // the whole product is not.
    const CounterCatalogEntry emptyVariant{list, 1, 2};
    const CounterSettings plain;
    CounterSettings zero;
    zero.showZeroStocksInCounter = true;
    const CounterCatalogView products(plain, CounterSource::products, catalogModulesOf("ps"));
    QVERIFY(products.entryIsOutOfStock(soldOutTile));
    QVERIFY(products.entryIsOutOfStock(emptyVariant));
    QVERIFY(!products.entryIsOutOfStock(wholeProduct));
    QVERIFY(!CounterCatalogView(zero, CounterSource::products, catalogModulesOf("ps")).entryIsOutOfStock(soldOutTile));
    // The chosen source is products, but with only the services module the effective source is
    // services, and stock no longer matters.
    QVERIFY(!CounterCatalogView(plain, CounterSource::products, catalogModulesOf("s")).entryIsOutOfStock(soldOutTile));
    QVERIFY(!CounterCatalogView(plain, CounterSource::products, catalogModulesOf("s")).productIsOutOfStock(soldOutSingle));
  }

  void tilesPerKeyword_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("tiles");
    // Product 1 has one variant; product 2 has seven sizes ("Red S" .. "Blue XL"); product 3 none.
    QTest::newRow("no keyword") << "" << QStringList{"variant-11", "product-2", "product-3"};
    // Blanks at the end are ignored. Red S and Red M match, so their tiles replace the one of
    // product 2; product 1 keeps its tile although "One" does not match.
    QTest::newRow("two matches") << "red  " << QStringList{"variant-11", "variant-21", "variant-22", "product-3"};
    // Red M shares only the first word, so Red S scores higher and is the only variant shown.
    QTest::newRow("best score only") << "Red s" << QStringList{"variant-11", "variant-21", "product-3"};
    // All seven names contain an "e", and that many matches fall back to the single product tile.
    QTest::newRow("seven matches: one tile") << "E" << QStringList{"variant-11", "product-2", "product-3"};
    QTest::newRow("no match") << "zzz" << QStringList{"variant-11", "product-2", "product-3"};
  }
  void tilesPerKeyword() {
    QFETCH(QString, keyword);
    Json sizes = Json::array();
    const char* names[] = {"Red S", "Red M", "Blue S", "Blue M", "Blue L", "Blue XL", "Green"};
    // Ids run from 21 in the order of the names, so Red S is 21, Red M is 22 and Green is 27;
    // reordering the names changes the expected tiles.
    for (int i = 0; i < 7; ++i) sizes.push_back(catalogVariantJson(21 + i, names[i]));
    const QList<Product> products{catalogProduct(1, "Cap", Json::array({catalogVariantJson(11, "One")})),
                                  catalogProduct(2, "Shirt", sizes), catalogProduct(3, "Gift card", Json::array())};
    QStringList keys;
    for (const CounterCatalogEntry& e : counterCatalogEntries(products, keyword)) keys << e.tileKey();
    QTEST(keys, "tiles");
  }

  void entryTitles_data() {
    QTest::addColumn<Json>("product");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("title");
    // The blanks and the capitals are deliberate: names are trimmed, and a variant named like its
    // product apart from case adds nothing to the title.
    const Json tea{{"id", 1}, {"name", " Tea "}, {"variants", Json::array({Json{{"id", 2}, {"name", " Green "}},
                                                                       Json{{"id", 3}, {"name", "TEA"}},
                                                                       Json{{"id", 4}, {"name", " "}}})}};
    QTest::newRow("both") << tea << 0 << "Tea (Green)";
    QTest::newRow("same but case") << tea << 1 << "Tea";
    QTest::newRow("blank variant") << tea << 2 << "Tea";
    QTest::newRow("whole product") << tea << -1 << "Tea";
    // Without a product name the variant's name stands alone and without brackets.
    QTest::newRow("no name") << Json{{"id", 1}, {"variants", Json::array({Json{{"id", 2}, {"name", "Green"}}})}} << 0
                             << "Green";
  }
  void entryTitles() {
    QFETCH(Json, product);
    QFETCH(int, variant);
    const QList<Product> list{Product::fromJson(product)};
    QTEST(counterEntryTitle(CounterCatalogEntry{list, 0, variant}), "title");
  }

  // An entry keeps the list it was read from, so a reload of the list leaves it valid.
  void entriesOutliveTheirList() {
    QList<Product> list{catalogProduct(1, "Tea", Json::array({catalogVariantJson(11, "Green")}))};
    const QList<CounterCatalogEntry> entries = counterCatalogEntries(list, QString());
    // The title is read only after this, so an entry that merely pointed into this list would have
    // lost its product.
    list.clear();
    QCOMPARE(counterEntryTitle(entries.at(0)), QStringLiteral("Tea (Green)"));
  }

  void layoutFigures() {
    // 1000 gives 38 percent of the width. At that share 600 would give 228 and 1400 would give
    // 532, so 320 and 460 act as the lower and upper bounds.
    QCOMPARE(counterMidPanelWidth(600), 320);
    QCOMPARE(counterMidPanelWidth(1000), 380);
    QCOMPARE(counterMidPanelWidth(1400), 460);
    // 800 of 1000 is the first position that asks for more; one pixel less does not.
    QVERIFY(counterReachedLoadMore(800, 1000));
    QVERIFY(!counterReachedLoadMore(799, 1000));
    // Both figures are 0 when the tiles fit without scrolling; counting that as reached lets a
    // further page load even though the user cannot scroll.
    QVERIFY(counterReachedLoadMore(0, 0));  // a grid that does not scroll
  }
};

TAVORO_TEST_GUILESS_MAIN(TstCounterCatalogRules)
#include "tst_counter_catalog_rules.moc"
