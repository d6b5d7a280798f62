// The catalogue naming rule with its brand switch, suggestion ranking and availability labels.
#include <QtTest>

#include "products_test_util.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/models/json.h"
#include "shared/models/product_models.h"
#include "shared/models/variant_models.h"
#include "test_registry.h"

using namespace tavoro;
using tavoro::test::t;

namespace {

// Checks how catalogue names, brand colours, search suggestions and availability labels are
// derived from product data. Products and variants are parsed from small JSON strings, so the
// tests read them through the same fromJson calls and then pass them to the naming helpers. Qt
// Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name. The brand switch is state shared by the tests, so it is put back after
// each run and the slots don't depend on their order.
Product product(const char* json) { return Product::fromJson(Json::parse(json)); }

}  // namespace

class ProductNamingTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test calls this after each slot and after each data row, even a failing one. Without it,
  // the rows that turn the brand off would leave later tests running with the switch off.
  void cleanup() { setShowBrandInItemName(true); }

  void displayName_data() {
    QTest::addColumn<bool>("showBrand");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("productName");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("expected");
    // The brand is padded on purpose: it has to be trimmed before it is compared with the start of
    // the name, or the result would repeat it as "Acme Acme Soap (Lemon)".
    QTest::newRow("brand already leads") << true << " Acme " << "Acme Soap" << "Lemon" << "Acme Soap (Lemon)";
    QTest::newRow("brand put in front") << true << "Acme" << "Soap" << "Lemon" << "Acme Soap (Lemon)";
    QTest::newRow("switch off") << false << "Acme" << "Soap" << "Lemon" << "Soap (Lemon)";
    // Turning the switch off stops the brand being added but does not strip it from a product name
    // that already contains it.
    QTest::newRow("switch off, name has brand") << false << "Acme" << "Acme Soap" << "Lemon" << "Acme Soap (Lemon)";
    // A variant that differs from the product name just by case adds nothing, so no "(soap)" is
    // appended.
    QTest::newRow("variant equals name") << true << "" << "Soap" << "soap" << "Soap";
    QTest::newRow("variant only") << true << "" << "" << "Lemon" << "Lemon";
    // "N/A" counts as no brand, so it is not put in front as "N/A Soap".
    QTest::newRow("brandless brand") << true << "N/A" << "Soap" << "" << "Soap";
    QTest::newRow("brand case-insensitive lead") << true << "ACME" << "acme soap" << "" << "acme soap";
    // A brand alone does not make an item name: with a blank product name and no variant the
    // result is empty, not "Acme".
    QTest::newRow("all empty") << true << "Acme" << " " << "" << "";
  }
  void displayName() {
    QFETCH(bool, showBrand);
    QFETCH(QString, brand);
    QFETCH(QString, productName);
    QFETCH(QString, variant);
    QFETCH(QString, expected);
    setShowBrandInItemName(showBrand);
    QCOMPARE(catalogDisplayName(brand, productName, variant), expected);
  }

  void fallbacksAndVariantNames() {
    // The fourth argument is the fallback text, used when brand, name and variant are all absent.
    QCOMPARE(catalogDisplayName(std::nullopt, std::nullopt, std::nullopt, "Supply"), QStringLiteral("Supply"));
    const Variant v = Variant::fromJson(Json::parse(
        R"({"name": "Lemon", "product": {"name": "Soap", "brand": {"name": "Acme"}}})"));
    QCOMPARE(variantDisplayName(&v), QStringLiteral("Acme Soap (Lemon)"));
    // A null variant pointer is accepted and gives the fallback text.
    QCOMPARE(variantDisplayName(nullptr, "x"), QStringLiteral("x"));
    QCOMPARE(variantDisplayName(Variant::fromJson(Json::parse(R"({"name": "Solo"})"))), QStringLiteral("Solo"));
  }

  void brandlessWords() {
    const QStringList words = {"na", "nan", "notapplicable", "none", "nil", "null", "nobrand",
        "nobrandname", "noname", "brandless", "unbranded", "generic", "genericbrand", "standard",
        "standardbrand", "unknown", "unknownbrand", "ordinary", "default", "other", "others",
        "misc", "miscellaneous", "assorted", "local", "plain"};
    // Guards the list itself, so a word dropped or added by mistake fails here before the loop
    // runs.
    QCOMPARE(words.size(), 26);
    for (const QString& w : words) {
      QVERIFY2(isBrandlessName(w), qPrintable(w));
      // Upper case and a trailing space must not hide a brandless word.
      QVERIFY2(isBrandlessName(w.toUpper() + " "), qPrintable(w));
    }
    // Separators are ignored, so "N/A" matches "na" and "Not-Applicable" matches "notapplicable".
    // The dashes, the accented text and the empty string are not in the word list, yet count as
    // brandless too.
    for (const char* w : {"N/A", "No Brand", "generic", "---", "Ñéé", "", "Not-Applicable"})
      QVERIFY2(isBrandlessName(t(w)), w);
    QVERIFY(isBrandlessName(std::nullopt));
    // The whole name has to match, not its beginning: "Generic Plus" starts with "generic" and
    // "Nano" with "na", and both remain real brands.
    for (const char* w : {"Generic Plus", "Acme", "3M", "Nano"}) QVERIFY2(!isBrandlessName(t(w)), w);
    QCOMPARE(displayBrandName(t(" Acme ")), t("Acme"));
    QCOMPARE(displayBrandName(t("No Brand")), std::nullopt);
  }

  void brandColours() {
    // "abc" must land on the same hue as expected[2] below. The padded " abc " further down gives
    // the same colour, so the name is trimmed before hashing.
    QCOMPARE(brandAccentColor(t("abc")).rgba(), 0xFFA66130u);
    // A blank or absent brand gets a fixed grey that is not one of the eight hues.
    QCOMPARE(brandAccentColor(t("  ")).rgba(), 0xFF6B7280u);
    QCOMPARE(brandAccentColor(std::nullopt).rgba(), 0xFF6B7280u);
    QCOMPARE(brandAccentColor(t(" abc ")).rgba(), 0xFFA66130u);
    // Each of the eight hues: find a one-letter name hashing to it (hash = code unit).
    const quint32 expected[] = {0xFF307FA6, 0xFF30A661, 0xFFA66130, 0xFF7F30A6,
                                0xFFA63057, 0xFF3092A6, 0xFFA68930, 0xFF3057A6};
    for (int i = 0; i < 8; ++i) {
      // Steps through '@' to 'G', code units 64 to 71, so the remainders modulo 8 run from 0 to 7
      // and line up with the indexes of expected. For example, 'C' is 67, and 67 % 8 = 3 picks
      // 0xFF7F30A6.
      const QString name(QChar(u'@' + i));  // '@' is 64, 64 % 8 == 0
      QCOMPARE(brandAccentColor(name).rgba(), expected[i]);
    }
    // A long name keeps the hash to 31 bits.
    QCOMPARE(brandAccentColor(QString(300, u'z')).alpha(), 255);
  }

  void suggestionsRankVariants() {
    const Product p = product(R"({"name": "Cola", "brand": {"name": "Fizz"}, "variants": [
      {"name": "Red 250ml", "sku": "R250"}, {"name": "Red 500ml", "sku": "R500"}]})");
    QCOMPARE(searchQueryTokens("  Red  500 "), (QStringList{"red", "500"}));
    // All tokens have to match the same variant: "red" fits both, but "500" rules out the 250ml
    // one.
    QCOMPARE(matchingVariants(p, searchQueryTokens("red 500")).size(), size_t(1));
    QCOMPARE(matchingVariants(p, searchQueryTokens("red")).size(), size_t(2));
    // No tokens means no matches, rather than every variant.
    QVERIFY(matchingVariants(p, {}).empty());

    auto list = buildProductSuggestions({p}, "red 500");
    QCOMPARE(list.size(), size_t(1));
    QCOMPARE(list[0].label, QStringLiteral("Cola (Red 500ml)"));
    // The label is what the user reads, while the query also carries the brand and drops the
    // brackets.
    QCOMPARE(list[0].query, QStringLiteral("Cola Red 500ml Fizz"));
    QCOMPARE(list[0].brand, t("Fizz"));

    // When no variant matches, the product itself is suggested. The helper does not filter out
    // products that lack the search text.
    list = buildProductSuggestions({p}, "zzz");
    QCOMPARE(list.size(), size_t(1));
    QCOMPARE(list[0].label, QStringLiteral("Cola"));
    QCOMPARE(list[0].query, QStringLiteral("Cola Fizz"));

    // A variant inside the product name is left out of the label but kept in the query.
    const Product zero = product(R"({"name": "Cola Zero", "brand": {"name": "Fizz"}, "variants": [{"name": "Zero"}]})");
    list = buildProductSuggestions({zero}, "zero");
    QCOMPARE(list[0].label, QStringLiteral("Cola Zero"));
    QCOMPARE(list[0].query, QStringLiteral("Cola Zero Zero Fizz"));

    // A nameless variant falls back to its SKU.
    const Product sku = product(R"({"name": "Cola", "variants": [{"sku": " C1 "}]})");
    QCOMPARE(buildProductSuggestions({sku}, "c1")[0].label, QStringLiteral("Cola (C1)"));
  }

  void suggestionsCapAndDedupe() {
    std::vector<Product> many;
    for (int i = 0; i < 30; ++i)
      many.push_back(product(QStringLiteral(R"({"name": "Item %1"})").arg(i).toUtf8().constData()));
    QCOMPARE(buildProductSuggestions(many, "item").size(), size_t(12));
    const Product twin = product(R"({"name": "Soap", "brand": {"name": "Acme"}})");
    // The same product passed twice yields one suggestion.
    QCOMPARE(buildProductSuggestions({twin, twin}, "soap").size(), size_t(1));
    // Nameless products make no suggestion.
    QVERIFY(buildProductSuggestions({product("{}")}, "x").empty());
    // Many matching variants of one product also stop at 12.
    std::string variants;
    // Puts a comma before every element but the first, giving variants "Red 0" to "Red 19" in one
    // valid JSON array.
    for (int i = 0; i < 20; ++i) variants += (i ? "," : "") + std::string(R"({"name": "Red )") + std::to_string(i) + "\"}";
    const Product wide = Product::fromJson(Json::parse(R"({"name": "Cola", "variants": [)" + variants + "]}"));
    QCOMPARE(buildProductSuggestions({wide}, "red").size(), size_t(12));

    std::vector<Variant> vs;
    for (const char* json : {R"({"name": "Lemon", "product": {"name": "Soap", "brand": {"name": "Acme"}}})",
                             R"({"name": "lemon", "product": {"name": "soap", "brand": {"name": "acme"}}})",
                             R"({"sku": "X1"})", R"({})"})
      vs.push_back(Variant::fromJson(Json::parse(json)));
    const auto list = buildVariantSuggestions(vs);
    // Four variants give two suggestions: the second repeats the first apart from case, and the
    // empty object has neither name nor SKU to show.
    QCOMPARE(list.size(), size_t(2));
    // The first spelling wins, and the label omits the brand even though the brand switch is on.
    QCOMPARE(list[0].label, QStringLiteral("Soap (Lemon)"));
    QCOMPARE(list[1].label, QStringLiteral("X1"));
    QCOMPARE(list[1].query, QStringLiteral("X1"));
    QVERIFY(!list[1].brand);
  }

  void availability_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("tone");
    QTest::addColumn<bool>("ribbon");
    QTest::newRow("low dashed") << "low-stock" << "Low Stock" << "LOW" << int(StatusTone::warning) << true;
    QTest::newRow("low words") << "Low Stock" << "Low Stock" << "LOW" << int(StatusTone::warning) << true;
    // Keys are matched regardless of case, outer spaces and the kind of separator, so "  LOW_STOCK
    // " and "low-stock" give the same result.
    QTest::newRow("low padded") << "  LOW_STOCK " << "Low Stock" << "LOW" << int(StatusTone::warning) << true;
    QTest::newRow("in") << "in_stock" << "In Stock" << "IN STOCK" << int(StatusTone::success) << false;
    QTest::newRow("out") << "out - of stock" << "Out of Stock" << "OUT" << int(StatusTone::danger) << true;
    QTest::newRow("pre") << "pre-order" << "Pre-order" << "PRE" << int(StatusTone::info) << false;
    QTest::newRow("back") << "BACK_ORDER" << "Back-order" << "BACK" << int(StatusTone::info) << false;
    // An unrecognised key is shown as given after trimming, with its upper-case form as the tag
    // and a neutral tone.
    QTest::newRow("other") << " discontinued " << "discontinued" << "DISCONTINUED" << int(StatusTone::neutral) << false;
    QTest::newRow("blank") << "  " << "Unknown" << "UNKNOWN" << int(StatusTone::neutral) << false;
  }
  void availability() {
    QFETCH(QString, key);
    QFETCH(QString, label);
    QFETCH(QString, tag);
    QFETCH(int, tone);
    QFETCH(bool, ribbon);
    const AvailabilityInfo info = availabilityInfo(key);
    QCOMPARE(info.label, label);
    QCOMPARE(info.shortTag, tag);
    QCOMPARE(int(info.tone), tone);
    // Among these rows, low stock alone carries its own colour. The others leave the optional
    // empty, which is why the next line tests it before reading.
    QCOMPARE(info.color.has_value(), label == "Low Stock");
    if (info.color) QCOMPARE(info.color->rgba(), 0xFFCA8A04u);
    // The ribbon check takes the raw key, not the info built above, so it has to cope with the
    // same spellings by itself. Just the low and out rows expect a ribbon.
    QCOMPARE(availabilityNeedsRibbon(key), ribbon);
  }

  void availabilityOfNone() {
    QCOMPARE(availabilityInfo(std::nullopt).label, QStringLiteral("Unknown"));
    QVERIFY(!availabilityNeedsRibbon(std::nullopt));
  }
};

TAVORO_TEST_GUILESS_MAIN(ProductNamingTest)
#include "tst_products_naming.moc"
