// The products import's pure rules: grouping lines into products, the commit form of a product,
// typed prices, a pick reaching only its product, and the review's counting texts.
#include "products/scan/product_scan_test_env.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

// QtTest keeps data columns by metatype, so the optional price needs one for addColumn and QFETCH.
// The macro specialises a Qt template and so stands outside the namespaces.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Writes each group as "name:lines", for example "Shirt:3", so one comparison checks the names,
// the sizes and the order together.
QStringList groupSummary(const ScannedProductGroups& groups) {
  QStringList out;
  for (const ScannedProductGroup& group : groups) out << group.productName + QStringLiteral(":%1").arg(group.lines.size());
  return out;
}

// Without a product name the field stays unset, not empty, which lets the tests show that grouping
// falls back to the line's own name.
ScannedLine plainLine(const QString& name, const std::optional<QString>& productName = std::nullopt) {
  auto line = std::make_shared<ScannedDocumentItem>();
  line->name = name;
  line->productName = productName;
  return line;
}

}  // namespace

class TstScannedProductGroups : public QObject {
  Q_OBJECT

 private slots:
  // Lines of one product name, ignoring case and blanks around it, make one product named as its
  // first line writes it; a line without any name belongs to none; groups keep the first lines'
  // order and the lines their own.
  void groupsByProductNameIgnoringCase() {
    const ScannedLines lines{plainLine("Shirt Red", QStringLiteral("Shirt")), plainLine("Cap"),
                             plainLine("shirt blue", QStringLiteral("shirt ")), plainLine(QString()),
                             plainLine("x", QStringLiteral("SHIRT")), plainLine("  cap  ")};
    const ScannedProductGroups groups = groupScannedProducts(lines);
    QCOMPARE(groupSummary(groups), QStringList({"Shirt:3", "Cap:2"}));
    // Compares the line objects, not their text: a group holds the very lines it was given, so an
    // edit through a group is seen in the list as well.
    QCOMPARE(groups.at(0).lines.at(1), lines.at(2));
    QCOMPARE(groups.at(0).lead(), lines.at(0));
    QCOMPARE(groups.at(1).lines.at(1), lines.at(5));
    // A product name of blanks counts as missing, and with no name to fall back on the line forms
    // no group.
    QVERIFY(groupScannedProducts({plainLine(QString(), QStringLiteral("  "))}).isEmpty());
  }

  // The document's lines become separate shared objects of new products: a matched variant is
  // forgotten, the rest kept.
  void documentLinesBecomeNewProductLines() {
    // Two items of the same name show that the conversion does not merge equal lines; merging is
    // left to the grouping.
    const ScannedDocument document = ScannedDocument::fromJson(Json{
        {"items", Json::array({Json{{"name", "Rice"}, {"variant_id", 55}, {"selling_price", 40}},
                               Json{{"name", "Rice"}}})}});
    const ScannedLines lines = scannedLinesForNewProducts(document);
    QCOMPARE(lines.size(), 2);
    // Different objects, so an edit of one Rice line cannot change the other.
    QVERIFY(lines.at(0) != lines.at(1));
    QVERIFY(lines.at(0)->variantId.isNone());
    QCOMPARE(lines.at(0)->sellingPrice, std::optional<double>(40));
    // The match is cleared on a copy: the document passed in still has its variant id of 55.
    QVERIFY(!document.items.front().variantId.isNone());
  }

  // The commit body of the documented example: keys in order, blanks and quantities left out,
  // the first variant type found, a missing price as 0.
  void commitFormOfTheExample() {
    // The quantity of 3 and the cost price of 100 are given so that their absence from the
    // expected body proves something. The second line has no type and no price: the type comes
    // from the first line, the price becomes 0.0.
    const ScannedLines lines = scanLines(Json::array(
        {Json{{"name", "Shirt Red"}, {"product_name", "Shirt"}, {"variant_name", "Red"}, {"variant_type", "Color"},
              {"sku", " S-R "}, {"selling_price", 250}, {"quantity", 3}, {"cost_price", 100}},
         Json{{"name", "shirt blue"}, {"product_name", "shirt "}, {"variant_name", "Blue"}},
         Json{{"name", "Cap"}, {"selling_price", 80}}}));
    const ScannedProductGroups groups = groupScannedProducts(lines);
    QCOMPARE(groups.size(), 2);
    // Comparing the dumped text fixes the order of the keys and the number format too: 250 goes in
    // as an integer and comes out as 250.0. The sku " S-R " loses its blanks.
    QCOMPARE(QString::fromStdString(groups.at(0).toCommitJson().dump()),
             QStringLiteral(R"({"name":"Shirt","variant_type":"Color","variants":[)"
                            R"({"source_text":"Shirt Red","suggested_text":"Shirt Red","name":"Red","sku":"S-R","selling_price":250.0},)"
                            R"({"source_text":"shirt blue","suggested_text":"shirt blue","name":"Blue","selling_price":0.0}]})"));
    // A single line without a variant name gives one variant without a "name" key, and the product
    // takes the line's own name.
    QCOMPARE(QString::fromStdString(groups.at(1).toCommitJson().dump()),
             QStringLiteral(R"({"name":"Cap","variants":[{"source_text":"Cap","suggested_text":"Cap","selling_price":80.0}]})"));
  }

  void commitFormOptions_data() {
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("expected");
    // With one unnamed variant there is nothing for the type to tell apart, so "Size" is dropped.
    // Brand belongs to the product and is trimmed, the empty category is left out, and the unit
    // goes to the variant.
    QTest::newRow("one line, a type but no variant name: no type")
        << R"([{"name":"Cap","variant_type":"Size","brand":" Acme ","category":"","unit":"pc"}])"
        << R"({"name":"Cap","brand":"Acme","variants":[{"source_text":"Cap","suggested_text":"Cap","unit":"pc","selling_price":0.0}]})";
    QTest::newRow("one line with a variant name: its type")
        << R"([{"name":"Cap L","product_name":"Cap","variant_name":"L","variant_type":" Size ","barcode":"123"}])"
        << R"({"name":"Cap","variant_type":"Size","variants":[{"source_text":"Cap L","suggested_text":"Cap L","name":"L","barcode":"123","selling_price":0.0}]})";
    // The type comes from the second line, which has no variant name itself. It is kept here
    // because the product has two lines, unlike the single Cap above.
    QTest::newRow("the first non-blank type in line order")
        << R"([{"name":"Tea S","product_name":"Tea","variant_name":"S"},{"name":"Tea M","product_name":"Tea","variant_type":"Size"}])"
        << R"({"name":"Tea","variant_type":"Size","variants":[{"source_text":"Tea S","suggested_text":"Tea S","name":"S","selling_price":0.0},{"source_text":"Tea M","suggested_text":"Tea M","selling_price":0.0}]})";
    // The price 19.999 is not rounded to cents, and the description from the suggestion lands on
    // the product, not on the variant.
    QTest::newRow("a matched line has no suggested text; the price as read")
        << R"([{"name":"Oil","variant_id":9,"selling_price":19.999,"suggestion":{"description":"Cooking oil"}}])"
        << R"({"name":"Oil","description":"Cooking oil","variants":[{"source_text":"Oil","selling_price":19.999}]})";
  }
  void commitFormOptions() {
    QFETCH(QString, items);
    QFETCH(QString, expected);
    const ScannedProductGroups groups = groupScannedProducts(scanLines(Json::parse(items.toStdString())));
    // Checked before first(), which must not be called on an empty list.
    QCOMPARE(groups.size(), 1);
    QCOMPARE(QString::fromStdString(groups.first().toCommitJson().dump()), expected);
  }

  void typedPrices_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("price");
    QTest::newRow("thousands") << "1,250.50" << std::optional<double>(1250.5);
    QTest::newRow("blanks around") << "  12 " << std::optional<double>(12);
    // Commas are dropped wherever they stand, with no check for groups of three, so "1,2,3" reads
    // as 123.
    QTest::newRow("commas anywhere") << "1,2,3" << std::optional<double>(123);
    QTest::newRow("fraction only") << ".5" << std::optional<double>(0.5);
    QTest::newRow("trailing point") << "5." << std::optional<double>(5);
    // Parsing does not judge the range: a negative number comes back as typed.
    QTest::newRow("signs") << "-5" << std::optional<double>(-5);
    QTest::newRow("plus") << "+3" << std::optional<double>(3);
    QTest::newRow("exponent") << "1e3" << std::optional<double>(1000);
    // Blank text gives no price, which is not the same as a price of 0.
    QTest::newRow("empty") << "   " << std::optional<double>();
    QTest::newRow("letters") << "abc" << std::optional<double>();
    QTest::newRow("trailing letters") << "12abc" << std::optional<double>();
    // C's strtod reads "inf", "nan" and "infinity" as numbers and "0x10" as 16, so this row and
    // the ones like it below pin down that such words and hex are refused.
    QTest::newRow("infinite") << "inf" << std::optional<double>();
    QTest::newRow("not a number") << "nan" << std::optional<double>();
    QTest::newRow("spelled infinity") << "Infinity" << std::optional<double>();
    // Well formed, but beyond the largest double of about 1.8e308, so it counts as no price and
    // not as infinity.
    QTest::newRow("overflow") << "1e999" << std::optional<double>();
    QTest::newRow("hex") << "0x10" << std::optional<double>();
    // The comma is never a decimal point: "12,5" loses it and becomes 125.
    QTest::newRow("local comma decimal") << "12,5" << std::optional<double>(125);
  }
  void typedPrices() {
    QFETCH(QString, text);
    QFETCH(std::optional<double>, price);
    QCOMPARE(parseScanPrice(text), price);
  }

  // A pick for one line reaches every line of its product (by the grouping key) and no other; a
  // value not given stays.
  void pickReachesOnlyItsProduct() {
    // The first two lines share the key "shirt". "Shirts" is there to show that the whole key must
    // match, not just its beginning.
    const ScannedLines lines{plainLine("Shirt Red", QStringLiteral("Shirt")), plainLine("x", QStringLiteral(" SHIRT")),
                             plainLine("Cap"), plainLine("Shirts")};
    lines.at(1)->unit = QStringLiteral("box");
    // The last three arguments are brand, category and unit; nullopt means "leave as it is", not
    // "clear".
    applyToScannedProduct(lines, lines.at(0), QStringLiteral("Acme"), std::nullopt, std::nullopt);
    QCOMPARE(lines.at(0)->brand, std::optional<QString>("Acme"));
    QCOMPARE(lines.at(1)->brand, std::optional<QString>("Acme"));
    QVERIFY(!lines.at(2)->brand);
    QVERIFY(!lines.at(3)->brand);
    // Starts from the second line to show that any line of the product will do, not only its lead.
    // The Acme brand set before survives because no brand is given.
    applyToScannedProduct(lines, lines.at(1), std::nullopt, QStringLiteral("Tops"), QStringLiteral("pc"));
    QCOMPARE(lines.at(0)->unit, std::optional<QString>("pc"));
    QCOMPARE(lines.at(0)->category, std::optional<QString>("Tops"));
    QCOMPARE(lines.at(1)->brand, std::optional<QString>("Acme"));
    // A line without a product changes alone.
    const ScannedLines unnamed{plainLine(QString()), plainLine(QString())};
    // Both lines have the same empty name, so a plain comparison of keys would treat them as one
    // product and change both.
    applyToScannedProduct(unnamed, unnamed.at(0), QStringLiteral("B"), std::nullopt, std::nullopt);
    QVERIFY(!unnamed.at(1)->brand);
  }

  void reviewTexts_data() {
    QTest::addColumn<int>("products");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("shortMessage");
    // Zero takes the plural, as in "0 products".
    QTest::newRow("none") << 0 << 0 << "0 products · 0 variants" << "Add 0 new products?" << true;
    QTest::newRow("one single-variant product") << 1 << 1 << "1 product · 1 variant" << "Add 1 new product?" << true;
    // The message is short when there are as many lines as products, as with 1 and 1 or 3 and 3.
    // With 1 product and 3 lines it has to name the variants.
    QTest::newRow("one product of three variants") << 1 << 3 << "1 product · 3 variants" << "Add 1 new product?" << false;
    QTest::newRow("two products, three variants") << 2 << 3 << "2 products · 3 variants" << "Add 2 new products?" << false;
    QTest::newRow("three single ones") << 3 << 3 << "3 products · 3 variants" << "Add 3 new products?" << true;
  }
  void reviewTexts() {
    QFETCH(int, products);
    QFETCH(int, lines);
    QFETCH(QString, summary);
    QFETCH(QString, title);
    QFETCH(bool, shortMessage);
    QCOMPARE(scanReviewSummaryText(products, lines), summary);
    QCOMPARE(scanReviewConfirmTitle(products), title);
    const QString noStock =
        QStringLiteral(" No stock is received — a scanned page says what a product is, not how many you have.");
    // Both forms end with the same sentence about stock; only the part before it depends on the
    // counts.
    QCOMPARE(scanReviewConfirmMessage(products, lines),
             shortMessage ? QStringLiteral("They will be created in your catalog.") + noStock
                          : QStringLiteral("They will be created in your catalog with %1 variants between them.").arg(lines) + noStock);
  }

  void noPriceAndReadTexts() {
    // With nothing missing there is no text at all, rather than "0 rows", so a caller has to
    // handle the empty optional.
    QCOMPARE(scanReviewNoPriceText(0), std::nullopt);
    QCOMPARE(scanReviewNoPriceText(1), std::optional<QString>("1 row has no price yet"));
    QCOMPARE(scanReviewNoPriceText(2), std::optional<QString>("2 rows have no price yet"));
    QCOMPARE(scanReviewLinesReadText(1), QStringLiteral("1 line read"));
    QCOMPARE(scanReviewLinesReadText(0), QStringLiteral("0 lines read"));
    // A has a price of 0 and B has none. Both count as without a price, C with 2 does not, hence
    // 2.
    const ScannedLines lines = scanLines(Json::array({Json{{"name", "A"}, {"selling_price", 0}}, Json{{"name", "B"}},
                                                      Json{{"name", "C"}, {"selling_price", 2}}}));
    QCOMPARE(scannedLinesWithoutPrice(lines), 2);
  }

  void variantSummary() {
    // Three lines fall under "tea", the second by its own name because it has no product name.
    // That line also has no variant name.
    const ScannedProductGroups groups = groupScannedProducts(scanLines(Json::array(
        {Json{{"name", "Tea S"}, {"product_name", "Tea"}, {"variant_name", "Small"}},
         Json{{"name", "Tea"}},
         Json{{"name", "Tea L"}, {"product_name", "tea"}, {"variant_name", " Large "}},
         Json{{"name", "Cap"}}})));
    // Counts and lists just the named variants, trimmed and in line order, so the three Tea lines
    // give 2.
    QCOMPARE(scanVariantSummaryText(groups.at(0)), QStringLiteral("2 variants · Small, Large"));
    // A product with a single unnamed line gets an empty text, in step with hasVariants() being
    // false below.
    QCOMPARE(scanVariantSummaryText(groups.at(1)), QString());
    QVERIFY(groups.at(0).hasVariants());
    QVERIFY(!groups.at(1).hasVariants());
  }
};

TAVORO_TEST_APPLESS_MAIN(TstScannedProductGroups)
#include "tst_scanned_product_groups.moc"
