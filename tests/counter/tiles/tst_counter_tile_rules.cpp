// The catalogue tap rule and the tile texts as tables, the input modes' names, and who sees cost
// prices in the tile details.
#include <QtTest>

#include "screens/counter/counter_tile_rules.h"
#include "shared/models/json.h"
#include "test_registry.h"

using namespace tavoro;

// Pins down what a tap on a catalogue tile does and what the tile shows. Products are built as
// JSON and read through Product::fromJson, so parsing defaults take part in the results. The two
// tables carry that JSON as bytes in a column, and the test slots parse it again for the current
// row. CounterTapAction is declared as a metatype so that it can be a column value as well. The
// remaining slots check made-to-order stock, the picture choice, input mode names, roles and the
// compact layout rule directly.
Q_DECLARE_METATYPE(tavoro::CounterTapAction)

namespace {

// A total of std::nullopt leaves total_quantity out altogether, which the tap rule treats
// differently from a total of 0. The reserved quantity is written in both cases.
Json tileVariantJson(int id, std::optional<double> total, double reserved = 0) {
  Json v{{"id", id}, {"name", "V" + std::to_string(id)}, {"price", 10}};
  if (total) v["total_quantity"] = *total;
  v["total_reserved_quantity"] = reserved;
  return v;
}

// Keys from extra are copied last, so they replace a base key of the same name.
Product tileProduct(Json variants, Json extra = Json::object()) {
  Json p{{"id", 7}, {"name", "Tea"}, {"variants", std::move(variants)}};
  for (auto it = extra.begin(); it != extra.end(); ++it) p[it.key()] = it.value();
  return Product::fromJson(p);
}

// The entry holds a list of one product at index 0; a variantIndex of -1 makes it the tile of the
// whole product.
CounterCatalogEntry tileEntry(const Product& product, int variantIndex = -1) {
  return CounterCatalogEntry{QList<Product>{product}, 0, variantIndex};
}

}  // namespace

class TstCounterTileRules : public QObject {
  Q_OBJECT

 private slots:
  void tapRule_data() {
    QTest::addColumn<QByteArray>("variants");  // JSON array
    QTest::addColumn<int>("tappedVariant");     // -1: the whole-product tile
    QTest::addColumn<bool>("allowZeroStock");
    QTest::addColumn<CounterTapAction>("action");
    QTest::addColumn<int>("addedId");  // 0: none
    // An id of 0 means that no variant is expected, so the variants in these rows have ids from 1
    // up.
    const auto row = [](const char* name, Json variants, int tapped, bool zero, CounterTapAction a, int id) {
      QTest::newRow(name) << QByteArray::fromStdString(variants.dump()) << tapped << zero << a << id;
    };
    using A = CounterTapAction;
    row("no variants", Json::array(), -1, false, A::none, 0);
    row("one variant in stock", Json::array({tileVariantJson(1, 3)}), -1, false, A::addVariant, 1);
    // 5 on hand less 5 reserved leaves 0, so the tap does nothing.
    row("one variant reserved away", Json::array({tileVariantJson(1, 5, 5)}), -1, false, A::none, 0);
    row("one variant reserved away, zero stock allowed", Json::array({tileVariantJson(1, 5, 5)}), -1, true,
        A::addVariant, 1);
    // An unknown total counts as available; it is not read as 0.
    row("one variant without a total", Json::array({tileVariantJson(1, std::nullopt)}), -1, false, A::addVariant, 1);
    // What is left is 0, 4 and 2 - 2 = 0. A single candidate remains, id 2, so no picker is
    // needed.
    row("several, one in stock: added directly",
        Json::array({tileVariantJson(1, 0), tileVariantJson(2, 4), tileVariantJson(3, 2, 2)}), -1, false,
        A::addVariant, 2);
    // Reservations can exceed the stock: 1 - 3 = -2 is out of stock just like 0.
    row("several, none in stock", Json::array({tileVariantJson(1, 0), tileVariantJson(2, 1, 3)}), -1, false, A::none,
        0);
    row("several in stock: picker", Json::array({tileVariantJson(1, 1), tileVariantJson(2, 1)}), -1, false,
        A::openPicker, 0);
    // With zero stock allowed both variants can be chosen, and two candidates lead to the picker
    // even though both are at 0.
    row("several out, zero stock allowed: picker", Json::array({tileVariantJson(1, 0), tileVariantJson(2, 0)}), -1,
        true, A::openPicker, 0);
    // tappedVariant is an index and addedId an id: index 1 is the variant with id 2.
    row("variant tile in stock", Json::array({tileVariantJson(1, 0), tileVariantJson(2, 4)}), 1, false,
        A::addVariant, 2);
    // The tapped variant is judged by itself; the 4 in stock of its sibling neither replace it nor
    // open the picker.
    row("variant tile out of stock is ignored", Json::array({tileVariantJson(1, 0), tileVariantJson(2, 4)}), 0,
        false, A::none, 0);
    row("variant tile out of stock, zero stock allowed", Json::array({tileVariantJson(1, 0), tileVariantJson(2, 4)}),
        0, true, A::addVariant, 1);
  }
  void tapRule() {
    QFETCH(QByteArray, variants);
    QFETCH(int, tappedVariant);
    QFETCH(bool, allowZeroStock);
    QFETCH(CounterTapAction, action);
    QFETCH(int, addedId);
    const Product product = tileProduct(Json::parse(variants.toStdString()));
    // Points into product.variants, so product has to stay alive and unchanged until the decision
    // is made. A null pointer stands for the whole-product tile.
    const Variant* tapped = tappedVariant < 0 ? nullptr : &product.variants[size_t(tappedVariant)];
    const CounterTapDecision d = counterTapDecision(product, tapped, allowZeroStock);
    QCOMPARE(d.action, action);
    // A picker decision carries no variant, just like an ignored tap; the action tells the two
    // apart.
    QCOMPARE(d.variant.has_value(), addedId != 0);
    if (d.variant) QCOMPARE(d.variant->id.toText(), QString::number(addedId));
  }

  // A made-to-order product's variants count as in stock whatever their quantity.
  void madeToOrderVariantIsAdded() {
    // The flag sits in the product object nested in the variant, not on the outer product. The
    // same tap with a plain variant at 0 and zero stock not allowed gives none.
    Json variant = tileVariantJson(1, 0);
    variant["product"] = Json{{"id", 7}, {"is_made_to_order", true}};
    const Product product = tileProduct(Json::array({variant}));
    QCOMPARE(counterTapDecision(product, &product.variants[0], false).action, CounterTapAction::addVariant);
  }

  void tileTexts_data() {
    QTest::addColumn<QByteArray>("product");
    QTest::addColumn<int>("variant");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("showStock");
    QTest::addColumn<bool>("wholesale");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("stock");  // "-": none
    QTest::addColumn<int>("badge");      // -1: none
    QTest::addColumn<QString>("brand");  // "-": none
    const auto row = [](const char* name, Json p, int v, bool grid, bool stock, bool wholesale, const char* title,
                        const char* price, const char* stockText, int badge, const char* brand) {
      // The C strings end up in QString columns because QTest converts them from UTF-8, which also
      // carries the peso sign and the middle dot.
      QTest::newRow(name) << QByteArray::fromStdString(p.dump()) << v << grid << stock << wholesale << title << price
                          << stockText << badge << brand;
    };
    const Json two = Json{{"id", 7}, {"name", "Tea"}, {"min_price", 5}, {"max_price", 12.5},
                          {"brand", {{"name", "Lipton"}}}, {"category", {{"name", "Drinks"}}},
                          {"variants", Json::array({Json{{"id", 1}, {"name", "Green"}, {"price", 5},
                                                         {"wholesale_price", 4}, {"total_quantity", 2.9}},
                                                    Json{{"id", 2}, {"name", "Black"}, {"price", 12.5},
                                                         {"total_quantity", 5}, {"total_reserved_quantity", 5}}})}};
    // Stock is 2.9 + 5 = 7.9, shown as x7, and the 5 reserved are not taken off. The range comes
    // from min_price and max_price, and the badge counts the 2 variants.
    row("product card", two, -1, false, true, false, "Tea", "₱5.00 - 12.50", "x7", 2, "Lipton · Drinks");
    // The grid leaves out the stock of a whole product even with showStock on, and the category
    // with it.
    row("product grid: badge only, brand alone", two, -1, true, true, false, "Tea", "₱5.00 - 12.50", "-", 2,
        "Lipton");
    row("variant card drops the fraction", two, 0, false, true, false, "Tea (Green)", "₱5.00", "x2", -1,
        "Lipton · Drinks");
    row("variant at wholesale", two, 0, false, true, true, "Tea (Green)", "₱4.00", "x2", -1, "Lipton · Drinks");
    // Black has no wholesale_price, so the switch does not change its 12.50. Its stock reads x5
    // although all 5 are reserved.
    row("variant without wholesale price keeps its price", two, 1, false, true, true, "Tea (Black)", "₱12.50", "x5",
        -1, "Lipton · Drinks");
    row("stock hidden", two, 0, true, false, false, "Tea (Green)", "₱5.00", "-", -1, "Lipton");
    const Json bare{{"id", 8}, {"name", "Mug"}, {"variants_count", 4},
                    {"category", {{"name", "Cups"}}},
                    {"variants", Json::array({Json{{"id", 3}, {"name", "MUG"}}, Json{{"id", 4}, {"name", "Red"}}})}};
    // The sent variants_count of 4 wins over the 2 variants in the list. Without prices a product
    // shows 0.00, while a variant shows a dash.
    row("no price data; sent variant count", bare, -1, false, true, false, "Mug", "₱0.00", "x0", 4, "Cups");
    // "MUG" equals "Mug" apart from case, so the name is not repeated in brackets.
    row("same name in another case; no price", bare, 0, false, true, false, "Mug", "—", "x0", -1, "Cups");
    row("grid variant without a total", bare, 0, true, true, false, "Mug", "—", "x0", -1, "-");
    // The brand name is two spaces and there is no category, so the brand line must be absent, not
    // blank.
    const Json lone{{"id", 9}, {"name", "Cap"},
                    {"variants", Json::array({Json{{"id", 5}, {"name", "One"}, {"price", 3}},
                                              Json{{"id", 6}, {"name", "Two"}, {"total_quantity", 4}}})},
                    {"brand", {{"name", "  "}}}};
    // Variant One has no total, so the card falls back to the product's sum, the 4 of variant Two.
    row("card variant without a total shows the product's", lone, 0, false, true, false, "Cap (One)", "₱3.00",
        "x4", -1, "-");
    row("grid variant without a total shows 0", lone, 0, true, true, false, "Cap (One)", "₱3.00", "x0", -1, "-");
  }
  void tileTexts() {
    QFETCH(QByteArray, product);
    QFETCH(int, variant);
    QFETCH(bool, grid);
    QFETCH(bool, showStock);
    QFETCH(bool, wholesale);
    const CounterTileTexts t =
        counterProductTileTexts(tileEntry(Product::fromJson(Json::parse(product.toStdString())), variant),
                                grid ? CounterTileLayout::grid : CounterTileLayout::card, showStock, wholesale);
    // QTEST compares with the named column of the current row. Absent optionals are first turned
    // into the table's markers, "-" and -1.
    QTEST(t.title, "title");
    QTEST(t.price, "price");
    QTEST(t.stock.value_or(QStringLiteral("-")), "stock");
    QTEST(int(t.variantCount.value_or(-1)), "badge");
    QTEST(t.brandLine.value_or(QStringLiteral("-")), "brand");
  }

  // The variant's own picture wins; else the product's, made absolute; ids seed the placeholder.
  void tileImage() {
    // The second variant has no picture of its own, which forces the fallback to the product's.
    const Product product = Product::fromJson(
        Json{{"id", 7}, {"name", "Tea"}, {"thumbnail_url", "https://cdn.example.com/p.png"},
             {"variants", Json::array({Json{{"id", 1}, {"thumbnail_url", "https://cdn.example.com/v.png"}},
                                       Json{{"id", 2}}})}});
    const CounterTileTexts own = counterProductTileTexts(tileEntry(product, 0), CounterTileLayout::card, true, false);
    QCOMPARE(own.imageUrl, QStringLiteral("https://cdn.example.com/v.png"));
    QCOMPARE(own.imageId, QStringLiteral("1"));
    const CounterTileTexts fallback =
        counterProductTileTexts(tileEntry(product, 1), CounterTileLayout::card, true, false);
    QCOMPARE(fallback.imageUrl, QStringLiteral("https://cdn.example.com/p.png"));
    const CounterTileTexts whole = counterProductTileTexts(tileEntry(product), CounterTileLayout::grid, true, false);
    QCOMPARE(whole.imageId, QStringLiteral("7"));
  }

  void namesAndRoles() {
    QCOMPARE(counterInputModeFromName(QStringLiteral("barcode")), CounterInputMode::barcode);
    // The match is exact: another case, a leading space or no name at all falls back to search.
    QCOMPARE(counterInputModeFromName(QStringLiteral("Barcode")), CounterInputMode::search);
    QCOMPARE(counterInputModeFromName(QStringLiteral(" barcode")), CounterInputMode::search);
    QCOMPARE(counterInputModeFromName(std::nullopt), CounterInputMode::search);
    QCOMPARE(counterInputModeName(CounterInputMode::barcode), QStringLiteral("barcode"));

    QVERIFY(counterShowsCostPrice(QStringLiteral("Admin")));
    QVERIFY(counterShowsCostPrice(QStringLiteral("manager")));
    // The whole role name has to match; containing "admin" is not enough.
    QVERIFY(!counterShowsCostPrice(QStringLiteral("super admin")));
    QVERIFY(!counterShowsCostPrice(QStringLiteral("super_admin")));
    QVERIFY(!counterShowsCostPrice(QStringLiteral("cashier")));
    QVERIFY(!counterShowsCostPrice(QString()));

    // One short side is enough: 1366 x 599 is compact by its height, 390 x 844 by its width, and
    // 800 x 600 is just large enough in both.
    QVERIFY(counterSourceGroupCompact(QSize(1366, 599)));
    QVERIFY(counterSourceGroupCompact(QSize(390, 844)));
    QVERIFY(!counterSourceGroupCompact(QSize(800, 600)));
  }
};

TAVORO_TEST_MAIN(TstCounterTileRules)
#include "tst_counter_tile_rules.moc"
