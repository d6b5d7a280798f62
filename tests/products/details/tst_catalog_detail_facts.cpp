// The fact tables of the product, variant and catalogue item views, their titles, the stock
// quantity rules and the frame of the centred product dialog.
#include "catalog_detail_fixtures.h"
#include "test_registry.h"

#include "shared/helpers/catalog_detail_facts.h"
#include "shared/helpers/format_helper.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Checks the text and geometry behind the details views by calling the helper functions directly,
// with no window or server. Records are built from the fixtures, passed to a helper, and the
// resulting rows are flattened to "label=value" strings. One list comparison then covers labels,
// values, order and rows that must be left out.
QStringList factTexts(const CatalogDetailFields& facts) {
  QStringList out;
  for (const CatalogDetailField& f : facts) out << f.label + QStringLiteral("=") + f.value;
  return out;
}

// The base unit's entry is marked with a trailing "*", so the lists also check which entry is the
// base.
QStringList entryTexts(const std::vector<StockUnitQuantityEntry>& entries) {
  QStringList out;
  for (const StockUnitQuantityEntry& e : entries) out << e.label + QStringLiteral("=") + e.quantityText + (e.isBase ? QStringLiteral("*") : QString());
  return out;
}

// The code is padded, the category is blank and no variants count is set, so the plain case
// already needs trimming, a dropped row and a count taken from the two variants. Costs are 60 and
// 80, and there is no wholesale price.
Product fullProduct() {
  Product p;
  p.id = Id::ofInteger(3);
  p.name = dt("Shirt");
  p.code = dt(" SHT-1 ");
  Brand brand;
  brand.name = dt("Acme");
  p.brand = brand;
  Category category;
  category.name = dt("   ");
  p.category = category;
  p.minPrice = 100;
  p.maxPrice = 150;
  Variant a;
  a.costPrice = 60;
  Variant b;
  b.costPrice = 80;
  p.variants = {a, b};
  return p;
}

}  // namespace

class CatalogDetailFactsTest : public QObject {
  Q_OBJECT

 private slots:
  void productFacts_data() {
    QTest::addColumn<Product>("product");
    QTest::addColumn<bool>("showPrice");
    QTest::addColumn<bool>("showWholesale");
    QTest::addColumn<bool>("showCost");
    QTest::addColumn<QStringList>("facts");

    const Product full = fullProduct();
    QTest::newRow("dialog, no extras: blank category left out, count of carried variants")
        << full << true << false << false
        << QStringList{"Code=SHT-1", "Brand=Acme", "Price=₱100.00 - 150.00", "Variants=2"};
    QTest::newRow("no wholesale anywhere: no row even when asked")
        << full << true << true << false
        << QStringList{"Code=SHT-1", "Brand=Acme", "Price=₱100.00 - 150.00", "Variants=2"};
    // The product has no wholesale minimum of its own, so the 90 of its second variant has to
    // supply the row.
    Product wholesale = full;
    wholesale.variants[1].wholesalePrice = 90;
    QTest::newRow("a variant's wholesale price shows the row")
        << wholesale << true << true << false
        << QStringList{"Code=SHT-1", "Brand=Acme", "Price=₱100.00 - 150.00", "Wholesale=₱90.00", "Variants=2"};
    // Here the minimum on the product, 85, gives the row although no variant has a wholesale
    // price.
    Product ranged = full;
    ranged.minWholesalePrice = 85;
    QTest::newRow("sheet without price; wholesale by the product's minimum; cost")
        << ranged << false << true << true
        << QStringList{"Code=SHT-1", "Brand=Acme", "Wholesale=₱85.00", "Cost=" + *full.costPriceRangeDisplay(),
                       "Variants=2"};
    // The count of 0 wins over the two variants carried, and a zero count gives no row. One cost
    // is absent and the other is 0, so there is no cost range either.
    Product counted = full;
    counted.variantsCount = 0;
    counted.variants[0].costPrice.reset();
    counted.variants[1].costPrice = 0;
    QTest::newRow("variants count wins; no cost range means no cost row")
        << counted << true << false << true << QStringList{"Code=SHT-1", "Brand=Acme", "Price=₱100.00 - 150.00"};
    // A missing price is shown as zero, while wholesale and cost stay out even though they are
    // asked for.
    QTest::newRow("empty product: the price alone, as ₱0.00")
        << Product() << true << true << true << QStringList{"Price=₱0.00"};
  }

  void productFacts() {
    QFETCH(Product, product);
    QFETCH(bool, showPrice);
    QFETCH(bool, showWholesale);
    QFETCH(bool, showCost);
    QFETCH(QStringList, facts);
    // The three flags are filled by position, so reordering the option fields would change the
    // meaning of this call.
    QCOMPARE(factTexts(productDetailFacts(product, {showPrice, showWholesale, showCost})), facts);
  }

  void productTitleAndPicture() {
    Product p;
    QCOMPARE(productDetailsTitle(p), QStringLiteral("Product details"));
    p.name = dt("   ");
    QCOMPARE(productDetailsTitle(p), QStringLiteral("Product details"));
    p.name = dt(" Soap ");
    QCOMPARE(productDetailsTitle(p), QStringLiteral("Soap"));
    QVERIFY(!productDetailsPictureUrl(p));
    // The trailing space must be trimmed before the text is used as an address.
    p.thumbnailUrl = dt("https://img.example.test/a.png ");
    QCOMPARE(productDetailsPictureUrl(p), std::optional<QString>(QStringLiteral("https://img.example.test/a.png")));
  }

  void variantTitle_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("productName");
    QTest::addColumn<QString>("variantName");
    QTest::addColumn<QString>("title");
    QTest::newRow("given name wins") << " Polo " << "Shirt" << "Red" << "Polo";
    QTest::newRow("both differ") << "" << "Shirt" << "Red" << "Shirt (Red)";
    // " Shirt " equals "Shirt" once trimmed, so the name is not repeated as "Shirt (Shirt)". The
    // blank given name counts as none.
    QTest::newRow("both equal after trimming") << "  " << "Shirt" << " Shirt " << "Shirt";
    QTest::newRow("product only") << "" << "Shirt" << "" << "Shirt";
    QTest::newRow("variant only") << "" << "" << "Red" << "Red";
    QTest::newRow("nothing") << "" << "" << "" << "Variant details";
  }

  void variantTitle() {
    QFETCH(QString, given);
    QFETCH(QString, productName);
    QFETCH(QString, variantName);
    QFETCH(QString, title);
    Variant v;
    // The names are set even when they are empty, so these rows cover blank text and not absent
    // values.
    v.name = variantName;
    VariantProduct p;
    p.name = productName;
    v.product = p;
    QCOMPARE(variantDetailsTitle(v, given), title);
  }

  void variantFacts_data() {
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("allOn");
    QTest::addColumn<QStringList>("facts");

    const Variant shirt = shirtVariant();
    // The wholesale row appears as zero although the price is not set, unlike the blank barcode
    // and availability, which give no row.
    QTest::newRow("defaults: blank codes and words left out, wholesale 0")
        << shirt << "Shirt (Red)" << false
        << QStringList{"Variant=Red",    "Code=SHT-1",     "SKU=SH-RED",        "Barcode=4800016644801",
                       "Brand=Acme",     "Unit=piece",     "On hand=10",        "Price=₱ 250.00",
                       "Wholesale=₱ 0.00", "Status=Active"};
    // The name now equals the title, so the "Variant" row would only repeat it and is left out.
    // Without a price that row goes too, and 1234.5 is shown as "1,234.50".
    Variant named = shirt;
    named.name = dt("Shirt (Red)");
    named.price.reset();
    named.wholesalePrice = 1234.5;
    named.availability = dt("In stock");
    named.minCostPrice = 100;
    named.maxCostPrice = 120;
    QTest::newRow("name equal to the title, no price, cost range, every flag on")
        << named << "Shirt (Red)" << true
        << QStringList{"Code=SHT-1",         "SKU=SH-RED", "Barcode=4800016644801", "Brand=Acme",
                       "Unit=piece",         "On hand=10", "Wholesale=₱ 1,234.50",   "Cost=₱ 100.00 - 120.00",
                       "Status=Active",      "Availability=In stock"};
    // A bare variant keeps two rows at zero but has no price or cost row, although cost is
    // switched on.
    Variant bare;
    QTest::newRow("nothing known: on hand 0 and wholesale 0") << bare << "Variant details" << true
                                                                << QStringList{"On hand=0", "Wholesale=₱ 0.00"};
  }

  void variantFacts() {
    QFETCH(Variant, variant);
    QFETCH(QString, title);
    QFETCH(bool, allOn);
    QFETCH(QStringList, facts);
    VariantFactOptions options;
    // Cost is the one option that has to be switched on. The other rows appear in the expected
    // lists without their flags being touched.
    if (allOn) options.showCostPrice = true;
    QCOMPARE(factTexts(variantDetailFacts(variant, title, options)), facts);
  }

  void variantFlagsOff() {
    Variant v = shirtVariant();
    v.availability = dt("In stock");
    v.costPrice = 50;
    // The six rows that remain, from the variant's name to its unit, have no flag and cannot be
    // switched off.
    const VariantFactOptions none{.showAvailability = false, .showCostPrice = false, .showOnHand = false,
                                  .showPrice = false, .showStatus = false, .showWholesalePrice = false};
    QCOMPARE(factTexts(variantDetailFacts(v, QStringLiteral("Shirt"), none)),
             (QStringList{"Variant=Red", "Code=SHT-1", "SKU=SH-RED", "Barcode=4800016644801", "Brand=Acme",
                          "Unit=piece"}));
  }

  void onHand_data() {
    QTest::addColumn<std::optional<double>>("total");
    QTest::addColumn<std::optional<double>>("reserved");
    QTest::addColumn<QString>("text");
    // 10 less 12 is below zero, and the quantity on hand stops at 0.
    QTest::newRow("reserved above total") << std::optional<double>(10) << std::optional<double>(12) << "0";
    // A fraction is shown with two decimals, 7.5 as "7.50", while the whole number 3 has none.
    QTest::newRow("fraction") << std::optional<double>(7.5) << std::optional<double>(0) << "7.50";
    QTest::newRow("whole, reserved absent") << std::optional<double>(3) << std::optional<double>() << "3";
    // A missing total counts as 0, so the reserved 2 cannot make the result negative.
    QTest::newRow("total absent") << std::optional<double>() << std::optional<double>(2) << "0";
  }

  void onHand() {
    QFETCH(std::optional<double>, total);
    QFETCH(std::optional<double>, reserved);
    QFETCH(QString, text);
    const CatalogDetailFields facts = variantDetailFacts(pieceVariant(total, reserved), QString(), {});
    // The variant has no name or codes, so "Unit" comes first and "On hand" follows directly.
    QCOMPARE(facts.front(), (CatalogDetailField{QStringLiteral("Unit"), QStringLiteral("piece")}));
    QCOMPARE(facts.at(1), (CatalogDetailField{QStringLiteral("On hand"), text}));
  }

  void variantSubtitle() {
    Variant v = shirtVariant();
    QCOMPARE(variantDetailsSubtitle(v), std::optional<QString>(QStringLiteral("SH-RED")));
    // A blank SKU is passed over for the product's code. Once the product is gone as well, there
    // is no subtitle.
    v.sku = dt("  ");
    QCOMPARE(variantDetailsSubtitle(v), std::optional<QString>(QStringLiteral("SHT-1")));
    v.product.reset();
    QVERIFY(!variantDetailsSubtitle(v));
  }

  void catalogItemFields() {
    const CatalogDetailFields fields{{"From", " Main "}, {"To", "  "}, {"Qty", ""}, {"By", "Ana"}};
    // Blank values are recognised by trimming, but a value that is kept is not changed: " Main "
    // still has its spaces.
    QCOMPARE(catalogItemShownFields(fields), (CatalogDetailFields{{"From", " Main "}, {"By", "Ana"}}));
    QVERIFY(catalogItemShownFields({{"A", " "}, {"B", ""}}).empty());
  }

  // ---- stock quantity ----

  void stockConversions_data() {
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<bool>("convertible");
    QTest::addColumn<QStringList>("entries");

    const Unit piece = detailUnit(1, "piece", "pc");
    const Unit box = detailUnit(2, "box", "bx");
    const Unit pack = detailUnit(3, "Box", "BX");
    const Unit caseUnit = detailUnit(4, "case", "cs");

    // One box is 12 pieces, so 30 pieces are 30 / 12 = 2.5 boxes.
    Variant boxed = pieceVariant(30);
    boxed.variantUnits = VariantUnits{detailConversion(box, piece, 12)};
    QTest::newRow("box of 12 pieces, 30 pieces") << boxed << true << QStringList{"piece=30 pc*", "box=2.5 bx"};

    // A quantity of 0 cannot be divided by, so the conversion is ignored and only the base entry
    // is left.
    Variant zero = pieceVariant(30);
    zero.variantUnits = VariantUnits{detailConversion(box, piece, 0)};
    QTest::newRow("conversion quantity 0: not convertible, base alone") << zero << false << QStringList{"piece=30 pc*"};

    Variant none = pieceVariant(5);
    QTest::newRow("no conversions") << none << false << QStringList{"piece=5 pc*"};

    // 24 less 30 stops at 0 before it is converted, so each unit shows 0. "Box" has its own id but
    // the same name as "box" apart from case, and the first one is kept with "bx". The last
    // conversion runs from the piece to the case, so both directions must be followed.
    Variant same = pieceVariant(24, 30);
    same.variantUnits = VariantUnits{detailConversion(box, piece, 12), detailConversion(pack, piece, 6),
                                     detailConversion(piece, caseUnit, 0.5)};
    QTest::newRow("over-reserved: 0 in every unit; same name in other case listed once")
        << same << true << QStringList{"piece=0 pc*", "box=0 bx", "case=0 cs"};
  }

  void stockConversions() {
    QFETCH(Variant, variant);
    QFETCH(bool, convertible);
    QFETCH(QStringList, entries);
    QCOMPARE(stockQtyCanOpenConversions(variant), convertible);
    const std::vector<StockUnitQuantityEntry> got = stockQtyEntries(variant);
    QCOMPARE(entryTexts(got), entries);
    // The subtitle repeats the quantity of the base entry, which has to come first in the list.
    QCOMPARE(stockQtyConversionsSubtitle(got), std::optional<QString>(got.front().quantityText));
  }

  void stockBaseUnitFromUnits() {
    // Without a base unit on the variant the display unit of its units is the base.
    const Unit piece = detailUnit(1, "piece", "pc");
    Variant v;
    v.totalQuantity = 4;
    VariantUnit u = detailConversion(piece, piece, 1);
    // The unit is marked as the default so that it can stand in for the base unit the variant
    // lacks.
    u.isDefault = true;
    v.variantUnits = VariantUnits{u};
    QCOMPARE(stockQtyBaseUnitId(v), stockQtyBaseUnit(v)->id);
    QVERIFY(stockQtyText(v).startsWith(QLatin1Char('4')));
    QVERIFY(!stockQtyConversionsSubtitle({}));
    // An entry that is not marked as the base gives no subtitle, just as an empty list does.
    QVERIFY(!stockQtyConversionsSubtitle({{"box", "1 bx", false}}));
  }

  void conversionsSheetSize_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<double>("size");
    QTest::newRow("none") << 0 << 0.45;
    // Six entries are the last to use the smaller size; the seventh raises it to 0.55.
    QTest::newRow("six") << 6 << 0.45;
    QTest::newRow("seven") << 7 << 0.55;
  }

  void conversionsSheetSize() {
    QFETCH(int, entries);
    QFETCH(double, size);
    QCOMPARE(stockQtyConversionsInitialSize(entries), size);
  }

  // ---- dialog frame ----

  void dialogRect_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("content");
    QTest::addColumn<QRect>("rect");
    // A 680 wide dialog 40 from the left leaves 1280 - 40 - 680 = 560 at the right. The content of
    // 900 is cut to 560 high, and (800 - 560) / 2 puts the top at 120.
    QTest::newRow("1,280 wide: 560 free at the right") << QSize(1280, 800) << 900 << QRect(40, 120, 680, 560);
    // At 1100 the dialog is centred, with (1100 - 680) / 2 = 210 at the left. Content of 300 keeps
    // its height, so the top is at 250.
    QTest::newRow("1,100 wide: 40 at the right, centred") << QSize(1100, 800) << 300 << QRect(210, 250, 680, 300);
    QTest::newRow("1,000 wide") << QSize(1000, 768) << 400 << QRect(160, 184, 680, 400);
    // One pixel wider than 1100 moves the dialog to the left edge. The width is what remains
    // beside the free 560, 1101 - 40 - 560 = 501, and the height is 600 less 40 above and below.
    QTest::newRow("1,101 wide: too little room left of 560") << QSize(1101, 600) << 600 << QRect(40, 40, 501, 520);
    // Both sides shrink to keep the margin of 40: 500 - 80 = 420 wide and 300 - 80 = 220 high.
    QTest::newRow("narrow and low") << QSize(500, 300) << 600 << QRect(40, 40, 420, 220);
  }

  void dialogRect() {
    QFETCH(QSize, window);
    QFETCH(int, content);
    QFETCH(QRect, rect);
    QCOMPARE(productDetailsDialogRect(window, content), rect);
  }
};

TAVORO_TEST_MAIN(CatalogDetailFactsTest)
#include "tst_catalog_detail_facts.moc"
