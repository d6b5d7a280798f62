// Product and variant records: decoding rules, failures, picture addresses, price texts and the
// written key lists.
#include <QtTest>

#include "app/config/dot_env.h"
#include "shared/helpers/text_helper.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/product_models.h"
#include "shared/models/stock_models.h"
#include "shared/models/variant_models.h"
#include "test_registry.h"

using namespace tavoro;

namespace {

// Feeds short JSON texts to the fromJson of the product, variant and stock records, then checks
// the decoded fields, the values derived from them and the JSON written back. Some fields fall
// back when a value is odd and others fail the whole record with JsonTypeError, which fails()
// turns into a bool for the table of strict fields. Picture addresses also depend on the API base,
// state shared through DotEnv, so init() sets it again before each test. Written records are
// compared by key list, often after a second decode to show that nothing more is lost.
Json productJson(const char* text) { return Json::parse(text); }

// Lists the keys in the object's own order, so comparing the result checks the order of writing as
// well as the names.
QStringList productKeysOf(const Json& object) {
  QStringList keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.append(QString::fromStdString(it.key()));
  return keys;
}

// Points the API base at `url` through a ".env" file.
void useProductsApiBase(const QString& url) {
  // Static, so the directory lasts until the program ends and later calls write the same file
  // again; Truncate drops the earlier address.
  static QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral(".env")));
  // In a helper, QVERIFY marks the test as failed but returns only from the helper, so the calling
  // test goes on.
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(("API_URL=" + url + "\n").toUtf8());
  // The text may still sit in the file's buffer, so it is closed before DotEnv reads it.
  file.close();
  QVERIFY(DotEnv::load(file.fileName()));
}

// Tells whether decoding as T throws JsonTypeError. Other exceptions are not caught, so they can't
// pass for the expected failure.
template <typename T>
bool fails(const char* text) {
  try {
    T::fromJson(Json::parse(text));
  } catch (const JsonTypeError&) {
    return true;
  }
  return false;
}

}  // namespace

class ProductModelsTest : public QObject {
  Q_OBJECT

private slots:
  // Runs for each test and each data row, so the base that addressRules() sets halfway doesn't
  // reach the tests after it.
  void init() { useProductsApiBase(QStringLiteral("https://shop.test/api/v1/")); }

  void productDecodesFieldsAndFallbacks() {
    // The variants stand under "product_variants" here and under "variants" in other tests; both
    // keys are read.
    const Product p = Product::fromJson(productJson(R"({
      "id": 5, "code": "P5", "store_id": "s1", "name": "Soap", "tags": ["a", 2, null],
      "product_variants": [{"id": 1, "price": "10", "total_quantity": "2.5", "wholesale_price": 8},
                           {"id": 2, "price": 25.5, "stocks": [{"quantity": 3}]}],
      "min_price": "10", "max_price": 25.5, "min_wholesale_price": null,
      "variants_count": " 2 ", "show_in_counter": "maybe", "list_in_orvel": 1,
      "is_made_to_order": 1.0, "is_membership": "no", "orvel_hobby_key": 12,
      "brand": {"id": "x12", "name": "Acme", "tagline": "t"}})"));
    // An id keeps its kind: 5 stays an integer and "s1" stays text.
    QVERIFY(p.id == Id::ofInteger(5));
    QVERIFY(p.storeId == Id::ofText("s1"));
    // The input has no status, so this is the fallback.
    QCOMPARE(p.status, QStringLiteral("Draft"));
    QVERIFY(p.productStatus() == ProductStatus::draft);
    // Elements are turned into text one by one; even null stays, as the word "null".
    QCOMPARE(*p.tags, (QStringList{"a", "2", "null"}));
    QCOMPARE(p.variants.size(), size_t(2));
    // The first variant brings its total_quantity of 2.5 and the second, which has none, the sum
    // of its stocks, 3.
    QCOMPARE(p.totalRemainingStock(), 5.5);
    QCOMPARE(*p.minPrice, 10.0);
    QVERIFY(!p.minWholesalePrice);
    // Blanks around a count are accepted, though a text such as "3.0" is not.
    QCOMPARE(*p.variantsCount, qint64(2));
    QVERIFY(p.showInCounter);   // unknown word: the field's default
    QVERIFY(p.listInOrvel);     // 1 by text form
    QVERIFY(!p.isMadeToOrder);  // 1.0 is no flag word: default false
    QCOMPARE(p.isMembership, std::optional<bool>(false));
    QCOMPARE(*p.orvelHobbyKey, QStringLiteral("12"));
    // An id that is no number leaves the brand's id empty, but the brand itself is still there.
    QVERIFY(!p.brand->id);
    // This flag has no default: an unknown word leaves it unset, where showInCounter falls back to
    // true.
    QCOMPARE(Product::fromJson(productJson(R"({"is_membership": "perhaps"})")).isMembership, std::nullopt);
    QVERIFY(Product::fromJson(productJson("{}")).variants.empty());
  }

  // Each row has one bad field, or no object at all, and names the record type to decode it with.
  // The names must match those compared in the test below.
  void strictFieldsFailTheRecord_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("json");
    QTest::newRow("min_price word") << "Product" << R"({"min_price": "ten"})";
    QTest::newRow("wholesale price word") << "Product" << R"({"min_wholesale_price": "abc"})";
    // Many number parsers accept "NaN", so the row makes sure that it never becomes a price.
    QTest::newRow("variant wholesale price NaN") << "Variant" << R"({"wholesale_price": "NaN"})";
    QTest::newRow("variants_count 3.0") << "Product" << R"({"variants_count": "3.0"})";
    QTest::newRow("images not list") << "Product" << R"({"images": {"url": "a"}})";
    QTest::newRow("tags not list") << "Product" << R"({"tags": "a,b"})";
    QTest::newRow("name number") << "Product" << R"({"name": 5})";
    QTest::newRow("brand number") << "Product" << R"({"brand": 5})";
    QTest::newRow("variant element not object") << "Product" << R"({"variants": [1]})";
    QTest::newRow("pvt product_id number") << "ProductVariantType" << R"({"product_id": 4})";
    QTest::newRow("price word") << "Variant" << R"({"price": "abc"})";
    QTest::newRow("total_quantity word") << "Variant" << R"({"total_quantity": "lots"})";
    QTest::newRow("stocks element") << "Variant" << R"({"stocks": [3]})";
    QTest::newRow("stocks not list") << "Variant" << R"({"stocks": {"quantity": 1}})";
    QTest::newRow("variant_units not list") << "Variant" << R"({"variant_units": {}})";
    // This flag takes no text at all, unlike the product flags, which accept words such as "yes"
    // and "no".
    QTest::newRow("is_deleted text") << "Variant" << R"({"is_deleted": "true"})";
    QTest::newRow("lot quantity word") << "ProductStockEntry" << R"({"quantity": "ten"})";
    QTest::newRow("lot store text") << "ProductStockEntry" << R"({"store": "Main"})";
    QTest::newRow("lot storage text") << "ProductStockEntry" << R"({"storage": "x"})";
    // 1e300 is a valid double but doesn't fit the 64-bit integer that holds a lot's quantity.
    QTest::newRow("lot quantity huge") << "ProductStockEntry" << R"({"quantity": 1e300})";
    QTest::newRow("serial lot supplier text") << "StockSerialStockRef" << R"({"supplier": "x"})";
    QTest::newRow("record not object") << "Variant" << R"([1, 2])";
  }
  void strictFieldsFailTheRecord() {
    QFETCH(QString, model);
    QFETCH(QString, json);
    // Kept in a variable because constData() points into it and must stay valid during the
    // decoding.
    const QByteArray text = json.toUtf8();
    // Starts as false so that a row with an unknown model name fails instead of passing unnoticed.
    bool failed = false;
    if (model == "Product") failed = fails<Product>(text.constData());
    else if (model == "ProductVariantType") failed = fails<ProductVariantType>(text.constData());
    else if (model == "Variant") failed = fails<Variant>(text.constData());
    else if (model == "ProductStockEntry") failed = fails<ProductStockEntry>(text.constData());
    else if (model == "StockSerialStockRef") failed = fails<StockSerialStockRef>(text.constData());
    QVERIFY(failed);
  }

  void thumbnailExtraction() {
    // No flagged product image; first variant has nothing; the second an unflagged image.
    Product p = Product::fromJson(productJson(R"({
      "images": [{"url": "own.jpg", "is_thumbnail": false}],
      "variants": [{"id": 1}, {"id": 2, "images": [{"url": "v2.jpg"}]}]})"));
    // The product's own image is passed over because it isn't flagged, yet an unflagged image of a
    // variant is good enough.
    QCOMPARE(*p.thumbnailUrl, QStringLiteral("v2.jpg"));
    QCOMPARE(p.completeThumbnailUrl(), QStringLiteral("https://shop.test/api/v1/v2.jpg"));
    // Only unflagged images and no variants: no thumbnail, yet an image.
    p = Product::fromJson(productJson(R"({"images": [{"url": "own.jpg"}]})"));
    QVERIFY(!p.thumbnailUrl);
    QVERIFY(p.hasImage());
    // Own thumbnail wins; flagged image prefers access_url.
    QCOMPARE(*Product::fromJson(productJson(R"({"thumbnail_url": " t.png ", "images": [{"url": "a", "is_thumbnail": true}]})")).thumbnailUrl,
             QStringLiteral(" t.png "));
    // A blank thumbnail_url counts as missing. The flagged image then wins over the one listed
    // before it, and its access_url "b" goes before its url "a".
    QCOMPARE(*Product::fromJson(productJson(R"({"thumbnail_url": "  ", "images": [{"url": "c"}, {"url": "a", "access_url": "b", "is_thumbnail": true}]})")).thumbnailUrl,
             QStringLiteral("b"));
    QVERIFY(!Product::fromJson(productJson("{}")).hasImage());
  }

  void addressRules() {
    // A leading slash starts at the host, so "/api/v1" is dropped from the address.
    Product p = Product::fromJson(productJson(R"({"thumbnail_url": "/uploads/a.jpg"})"));
    QCOMPARE(p.completeThumbnailUrl(), QStringLiteral("https://shop.test/uploads/a.jpg"));
    // Without a leading slash the path is added to the whole base, "/api/v1/" included.
    p = Product::fromJson(productJson(R"({"thumbnail_url": "media/a.jpg"})"));
    QCOMPARE(p.completeThumbnailUrl(), QStringLiteral("https://shop.test/api/v1/media/a.jpg"));
    // The product was decoded under the earlier base, which ended in a slash. The address is
    // completed on each call, so the new base applies, and the missing slash is put in.
    useProductsApiBase(QStringLiteral("https://shop.test/api/v1"));
    QCOMPARE(p.completeThumbnailUrl(), QStringLiteral("https://shop.test/api/v1/media/a.jpg"));
    p = Product::fromJson(productJson("{\"thumbnail_url\": \"http://cdn/x.png\"}"));
    QCOMPARE(p.completeThumbnailUrl(), QStringLiteral("http://cdn/x.png"));
    // A variant path under /uploads/ goes to the API base.
    const Variant v = Variant::fromJson(productJson(R"({"thumbnail_url": "/uploads/a.jpg"})"));
    QCOMPARE(v.completeThumbnailUrl(), QStringLiteral("https://shop.test/api/v1/uploads/a.jpg"));

    // With an empty base the path stays as it is; in the other cases exactly one slash stands
    // between the parts, however many the two sides bring.
    QCOMPARE(image_address::join("", "/a"), QStringLiteral("/a"));
    QCOMPARE(image_address::join("b/", "/a"), QStringLiteral("b/a"));
    QCOMPARE(image_address::join("b", "a"), QStringLiteral("b/a"));
    QCOMPARE(image_address::join("b/", "a"), QStringLiteral("b/a"));

    // An absolute url wins; otherwise access_url, else url, completed.
    QCOMPARE(ProductImage::fromJson(productJson("{\"url\": \" https://x/a \", \"access_url\": \"b\"}")).completeUrl(),
             QStringLiteral("https://x/a"));
    // An image follows the variant's rule: "/b" stays under the API base and doesn't go to the
    // host.
    QCOMPARE(ProductImage::fromJson(productJson(R"({"url": "a", "access_url": "/b"})")).completeUrl(),
             QStringLiteral("https://shop.test/api/v1/b"));
    // A blank access_url is still chosen ahead of url, so the result is empty and not the
    // completed "a".
    QCOMPARE(ProductImage::fromJson(productJson(R"({"url": "a", "access_url": " "})")).completeUrl(), QString());
    QCOMPARE(ProductImage::fromJson(productJson("{}")).completeUrl(), QString());
  }

  void variantPictureChoice() {
    // For a variant the image goes before thumbnail_url, the reverse of the order for a product.
    Variant v = Variant::fromJson(productJson(R"({"thumbnail_url": "t.png", "images": [{"url": "i.png"}]})"));
    QCOMPARE(v.completeThumbnailUrl(), QStringLiteral("https://shop.test/api/v1/i.png"));
    QCOMPARE(*v.ownImage()->url, QStringLiteral("i.png"));
    // With no picture of its own, the variant shows the thumbnail of its product.
    v = Variant::fromJson(productJson("{\"product\": {\"thumbnail_url\": \"https://c/p.png\"}}"));
    QCOMPARE(v.completeThumbnailUrl(), QStringLiteral("https://c/p.png"));
    // The flagged image wins over an earlier one; without a flag the first test above shows that
    // an unflagged image will do.
    v = Variant::fromJson(productJson(R"({"images": [{"url": "a"}, {"url": "b", "is_thumbnail": true}]})"));
    QCOMPARE(v.completeThumbnailUrl(), QStringLiteral("https://shop.test/api/v1/b"));
    QCOMPARE(*v.ownImage()->url, QStringLiteral("b"));
    QCOMPARE(Variant::fromJson(productJson("{}")).completeThumbnailUrl(), QString());
    QVERIFY(!Variant::fromJson(productJson("{}")).ownImage());
  }

  // Covers the price text for retail and wholesale. Equal bounds, or a minimum alone, give one
  // price, and a range carries the currency sign only once.
  void priceTexts_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("wholesale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << "{}" << false << "₱0.00";
    QTest::newRow("same") << R"({"min_price": 10, "max_price": "10"})" << false << "₱10.00";
    QTest::newRow("range") << R"({"min_price": 10, "max_price": 25.5})" << false << "₱10.00 - 25.50";
    QTest::newRow("min only") << R"({"min_price": 10})" << false << "₱10.00";
    // Thousands are not grouped here, while the cost range further down writes 1,500.00.
    QTest::newRow("no grouping") << R"({"min_price": 1234.5, "max_price": 1234.5})" << false << "₱1234.50";
    // With no wholesale price anywhere, the retail range is shown instead.
    QTest::newRow("wholesale none") << R"({"min_price": 10, "max_price": 20})" << true << "₱10.00 - 20.00";
    QTest::newRow("wholesale server") << R"({"min_price": 10, "min_wholesale_price": 8, "max_wholesale_price": "9"})" << true << "₱8.00 - 9.00";
    // Without bounds on the product they come from the variants: 9 and 7 give 7.00 to 9.00, and
    // the variant without a price is left out.
    QTest::newRow("wholesale variants") << R"({"variants": [{"wholesale_price": 9}, {"wholesale_price": 7}, {}]})" << true << "₱7.00 - 9.00";
  }
  void priceTexts() {
    QFETCH(QString, json);
    QFETCH(bool, wholesale);
    QFETCH(QString, expected);
    QCOMPARE(Product::fromJson(Json::parse(json.toStdString())).getPriceRange(wholesale), expected);
  }

  void counterPriceAndCostRange() {
    // A wholesale price of 5 is there, but wholesale is off and there is no retail price, so a
    // dash is shown.
    QCOMPARE(Product::formatCounterPrice(std::nullopt, false, 5), QStringLiteral("—"));
    // Wholesale is on but has no price, so the retail price stands in.
    QCOMPARE(Product::formatCounterPrice(12, true, std::nullopt), QStringLiteral("₱12.00"));
    QCOMPARE(Product::formatCounterPrice(12, true, 9.5), QStringLiteral("₱9.50"));
    QCOMPARE(Product::formatCounterPrice(12, false, 9.5), QStringLiteral("₱12.00"));

    // A cost of 0 counts as not set, so there is no range at all rather than one from zero.
    QVERIFY(!Product::fromJson(productJson(R"({"variants": [{"cost_price": 0}, {"min_cost_price": 0}]})"))
                 .costPriceRangeDisplay());
    // Taken from the helper, so the check follows whatever sign it gives.
    const QString symbol = TextHelper::currencySymbol();
    QCOMPARE(*Product::fromJson(productJson(R"({"variants": [{"cost_price": 50}]})")).costPriceRangeDisplay(),
             symbol + "50.00");
    // The lowest bound is 20 and the highest 1500; the single cost of 50 lies between them and
    // doesn't show.
    const QString range = *Product::fromJson(productJson(R"({"variants": [{"cost_price": 50},
        {"min_cost_price": 20, "max_cost_price": 1500}]})")).costPriceRangeDisplay();
    // Only the start and the end are checked, which leaves open whether the sign is repeated
    // before the upper bound.
    QVERIFY2(range.startsWith(symbol + "20.00 - ") && range.endsWith("1,500.00"), qPrintable(range));
  }

  void variantDecodesAndDerives() {
    // Mixes numbers, number texts, nulls and elements of the wrong kind, to show which ones are
    // taken, emptied or skipped.
    Variant v = Variant::fromJson(productJson(R"({"id": "v1", "unit_id": 3, "unit": {"id": 3, "name": "Piece"},
      "price": "12.5", "installment_price": null, "min_cost_price": 0, "max_cost_price": "15",
      "last_cost_price": -1, "cost_price": 12, "variant_units": [{"id": 1, "unit_conversion": 4}, 7],
      "stocks": [{"quantity": 3}, {"quantity": "2.5"}, {}], "already_added": "true"})"));
    QVERIFY(v.unitId == Id::ofInteger(3));
    QCOMPARE(*v.baseUnit->name, QStringLiteral("Piece"));
    QVERIFY(!v.installmentPrice);
    // Costs of 0 and -1 are read as not set.
    QVERIFY(!v.minCostPrice && !v.lastCostPrice);
    // There is no total_quantity, so the stocks are added up: 3 + 2.5, and nothing for the empty
    // one.
    QCOMPARE(*v.totalQuantity, 5.5);
    // The 7 is skipped, whereas a number among the stocks fails the record.
    QCOMPARE(v.variantUnits->size(), size_t(1));
    // A unit_conversion that is no object is left empty and the unit is kept.
    QVERIFY(!v.variantUnits->front().unitConversion);
    // The text "true" doesn't count for this flag, which stays false.
    QVERIFY(!v.alreadyAdded);
    // The last cost was -1 and so not set, which leaves cost_price as the default for a restock.
    QCOMPARE(*v.restockDefaultCostPrice(), 12.0);
    // Without stocks to add up, a null total stays unknown and doesn't become 0.
    QVERIFY(!Variant::fromJson(productJson(R"({"total_quantity": null})")).totalQuantity);
    QVERIFY(!Variant::fromJson(productJson(R"({"cost_price": 0, "last_cost_price": "0"})")).restockDefaultCostPrice());
    // base_unit_id goes before unit_id when both are given.
    QCOMPARE(Variant::fromJson(productJson(R"({"base_unit_id": 1, "unit_id": 2})")).unitId, Id::ofInteger(1));

    // Stands in for the caller's formatter. It writes the sign for every amount, yet the range
    // below shows it only before the lower bound.
    auto fmt = [](double a) { return QStringLiteral("₱ %1").arg(a); };
    QCOMPARE(Variant::fromJson(productJson(R"({"min_cost_price": 10, "max_cost_price": 10})")).stockCostRangeDisplay(fmt), QStringLiteral("₱ 10"));
    // A lone upper bound is shown as a single cost, as is a plain cost_price; with neither the
    // text is "-".
    QCOMPARE(Variant::fromJson(productJson(R"({"max_cost_price": 15})")).stockCostRangeDisplay(fmt), QStringLiteral("₱ 15"));
    QCOMPARE(Variant::fromJson(productJson(R"({"cost_price": 4})")).stockCostRangeDisplay(fmt), QStringLiteral("₱ 4"));
    QCOMPARE(Variant::fromJson(productJson("{}")).stockCostRangeDisplay(fmt), QStringLiteral("-"));
    QCOMPARE(Variant::fromJson(productJson(R"({"min_cost_price": 10, "max_cost_price": 20})")).stockCostRangeDisplay(fmt),
             QStringLiteral("₱ 10 - 20"));
  }

  void variantCopyWith() {
    const Variant v = Variant::fromJson(productJson(R"({"bar_code": "B", "price": 5, "wholesale_price": 4, "installment_price": 6})"));
    // The clear flag wins over a new value given in the same call. Designated initializers must
    // follow the order in which the fields are declared.
    Variant c = v.copyWith({.wholesalePrice = 3, .clearWholesalePrice = true});
    QVERIFY(!c.wholesalePrice);
    c = v.copyWith({.barCode = QStringLiteral("N"), .price = 9, .clearInstallmentPrice = true});
    QCOMPARE(*c.barCode, QStringLiteral("N"));
    QCOMPARE(*c.price, 9.0);
    QVERIFY(!c.installmentPrice);
    // A field that the call doesn't name keeps its value.
    QCOMPARE(*c.wholesalePrice, 4.0);
    c = v.copyWith();
    QCOMPARE(c.toJson(), v.toJson());
    // The price isn't among the keys a variant writes, so comparing the JSON alone would not
    // notice its loss.
    QCOMPARE(*c.price, 5.0);
  }

  void writtenKeysAndRoundTrips() {
    const Json variantJson = productJson(R"({"id": 9, "company_id": "c", "storage_id": 2, "product_id": 4,
      "unit_id": 3, "bar_code": "B", "qr_code": "Q", "upc_ean": "U", "sku": "S", "name": "N",
      "description": "D", "status": "active", "availability": "IN_STOCK", "stock_location_id": 1,
      "is_deleted": false, "price": "10"})");
    const Variant v = Variant::fromJson(variantJson);
    const Json written = v.toJson();
    // The price was in the input but is missing here: toJson() writes only these keys.
    QCOMPARE(productKeysOf(written), (QStringList{"id", "company_id", "storage_id", "product_id", "unit_id",
        "bar_code", "qr_code", "upc_ean", "sku", "name", "description", "status", "availability",
        "stock_location_id", "is_deleted"}));
    // Decoding the written form and writing it again changes nothing, so whatever is lost is lost
    // the first time.
    QCOMPARE(Variant::fromJson(written).toJson(), written);

    const Product p = Product::fromJson(productJson(R"({"id": 1, "name": "Soap", "status": "Active",
      "brand": {"id": 2, "name": "Acme", "tagline": "x"}, "default_stock_location": {"id": 3},
      "list_in_orvel": "yes", "orvel_hobby_key": "toys", "variants": [{"id": 1}]})"));
    const Json pj = p.toJson();
    // The variants and orvel_hobby_key are both read, but only the second is written. Unset fields
    // such as code still get their key.
    QCOMPARE(productKeysOf(pj), (QStringList{"id", "code", "store_id", "category_id", "name", "description",
        "brand", "default_stock_location_id", "default_stock_location", "status", "list_in_orvel",
        "orvel_hobby_key", "orvel_condition"}));
    // The tagline of the brand is read but not written.
    QCOMPARE(productKeysOf(pj["brand"]), (QStringList{"id", "name", "is_deleted", "created_at", "updated_at"}));
    const Product back = Product::fromJson(pj);
    QCOMPARE(back.toJson(), pj);
    QVERIFY(back.productStatus() == ProductStatus::active);

    const Json image = productJson(R"({"id": 1, "product_id": 2, "variant_id": null, "name": "a", "url": "u",
      "type": "jpg", "size": "12", "is_thumbnail": true, "created_at": "2024-05-01T08:00:00.000Z",
      "updated_at": "2024-05-01T08:00:00.000", "access_url": "x"})");
    Json imageWritten = ProductImage::fromJson(image).toJson();
    Json expected = image;
    // access_url is used to find the picture but is not sent back, so it leaves the expected text.
    expected.erase("access_url");
    // Comparing the texts makes the key order count too, along with the size staying "12" and only
    // one of the times ending in Z.
    QCOMPARE(QString::fromStdString(imageWritten.dump()), QString::fromStdString(expected.dump()));

    for (const char* text : {
             R"({"id": 1, "name": "Box", "abbreviation": "bx", "company_id": 2, "is_default": true, "is_deleted": false, "created_at": null, "updated_at": null})",
             R"({"id": 1, "company_id": 2, "storage_id": 3, "name": "A1", "notes": "n", "is_deleted": null, "created_at": "2024-01-02T03:04:05.000Z", "updated_at": null})"}) {
      const Json in = productJson(text);
      // Only the Unit text has an abbreviation, so that key picks the type. Nulls must come back
      // as nulls in both.
      const Json out = in.contains("abbreviation") ? Unit::fromJson(in).toJson() : StockLocation::fromJson(in).toJson();
      QCOMPARE(out, in);
    }
    const Json conv = UnitConversion::fromJson(productJson(R"({"id": 1, "unit_id": 2, "conversion_unit_id": 3,
      "conversion_quantity": "12", "applied_to_all": true, "unit": {"id": 2}})")).toJson();
    QCOMPARE(productKeysOf(conv), (QStringList{"id", "unit_id", "conversion_unit_id", "conversion_quantity",
        "company_id", "is_deleted", "created_at", "updated_at"}));
    // The quantity arrived as the text "12" and must still be readable from the form that is
    // written.
    QCOMPARE(*UnitConversion::fromJson(conv).conversionQuantity, 12.0);
    const VariantUnit unit = VariantUnit::fromJson(productJson(R"({"id": 1, "is_default": true,
      "unit_price": {"id": 5, "price": "3.5"}})"));
    // The unit_price is decoded, as the check after this shows, but it is not part of the written
    // record.
    QCOMPARE(productKeysOf(unit.toJson()), (QStringList{"id", "product_variant_id", "unit_conversion_id",
        "is_default", "created_at", "updated_at"}));
    QVERIFY(!unit.unitPrice->isEmpty());
    QVERIFY(VariantUnitPrice::fromJson(productJson("{}")).isEmpty());
    // An empty record still writes all of its keys.
    QCOMPARE(productKeysOf(VariantOption::fromJson(productJson("{}")).toJson()),
             (QStringList{"id", "variant_id", "product_variant_value_id", "is_deleted"}));
  }

  void variantTypesAndHobbies() {
    // Values that are all deleted give an empty text, while a type without any values gives "-".
    ProductVariantType t = ProductVariantType::fromJson(productJson(R"({"values": [
      {"value": "S", "is_deleted": true}, {"value": "M", "is_deleted": true}]})"));
    QCOMPARE(t.getValuesDisplay(), QString());
    QCOMPARE(ProductVariantType::fromJson(productJson("{}")).getValuesDisplay(), QStringLiteral("-"));
    // The empty value is left out together with its separator, so no "S, , L" appears.
    t = ProductVariantType::fromJson(productJson(R"({"product_id": "p", "values": [{"value": "S"}, {"value": ""}, {"value": "L"}],
      "variant_type": {"id": 1, "name": "Size"}})"));
    QCOMPARE(t.getValuesDisplay(), QStringLiteral("S, L"));
    QCOMPARE(ProductVariantType::fromJson(t.toJson()).toJson(), t.toJson());

    // The slug is split at the hyphens, the empty part between the double ones is dropped and each
    // word gets a capital.
    QCOMPARE(OrvelHobby::fromSlug("rc-cars--and-drones").name, QStringLiteral("Rc Cars And Drones"));
    // A blank name falls back to the slug as it stands, without the capital that fromSlug() would
    // give.
    QCOMPARE(OrvelHobby::fromJson(productJson(R"({"slug": "toys", "name": "  "})")).name, QStringLiteral("toys"));
    // A missing slug is turned into the text "null" and doesn't fail the record.
    QCOMPARE(OrvelHobby::fromJson(productJson("{}")).key, QStringLiteral("null"));
    // The names differ, "Toys" and "Toys!", so equality doesn't look at them.
    QVERIFY(OrvelHobby::fromSlug("toys") == OrvelHobby::fromJson(productJson(R"({"slug": "toys", "name": "Toys!"})")));

    // Case is ignored in the key, but a suggestion that carries more than the plain text stays a
    // separate entry.
    QCOMPARE(SearchSuggestion::plain("Soap").dedupeKey(), SearchSuggestion::plain("SOAP").dedupeKey());
    QVERIFY(SearchSuggestion({"Soap", QStringLiteral("Acme"), "Soap"}).dedupeKey() != SearchSuggestion::plain("Soap").dedupeKey());
  }

  void stockLotsAndSerials() {
    ProductStockEntry lot = ProductStockEntry::fromJson(productJson(R"({"quantity": "4.9", "initial_quantity": 10,
      "serial_count": 7, "storage": {"store": {"id": 1, "name": " Main "}}})"));
    // The fraction is cut off and not rounded, so 4.9 becomes 4.
    QCOMPARE(lot.quantity, qint64(4));
    // The room is the initial quantity less the serials, 10 - 7 = 3, and the sold amount is 10 - 4
    // = 6.
    QCOMPARE(lot.serialRoom(), qint64(3));
    QCOMPARE(lot.soldQuantity(), qint64(6));
    // With no store on the lot itself, the name comes from the store of its storage, trimmed.
    QCOMPARE(*lot.storeName(), QStringLiteral("Main"));
    QVERIFY(!lot.reorderPoint);
    lot = ProductStockEntry::fromJson(productJson(R"({"quantity": 10, "initial_quantity": 4, "serial_count": 12,
      "store": {"name": "  "}})"));
    // Both differences would be negative, 4 - 12 and 4 - 10, and are held at 0.
    QCOMPARE(lot.serialRoom(), qint64(0));
    QCOMPARE(lot.soldQuantity(), qint64(0));
    QVERIFY(!lot.storeName());

    StockSerialNumberEntry s = StockSerialNumberEntry::fromJson(productJson(R"({"id": 3, "serial_number": "SN",
      "created_at": "nope", "stock": {"code": "  L7 ", "storage": {"store": {"name": "Main"}}, "supplier": {"name": 5}}})"));
    // Serials are grouped by the trimmed code of their lot, or by the lot's id when it has no
    // code. The prefix keeps a code and an id with the same digits apart.
    QCOMPARE(s.restockGroupKey(), QStringLiteral("code:L7"));
    // A time that can't be read is left empty instead of failing the record.
    QVERIFY(!s.createdAt);
    QCOMPARE(*s.stock->storeName, QStringLiteral("Main"));
    // A number is accepted as the supplier's name, though a supplier that is no object fails the
    // lot.
    QCOMPARE(*s.stock->supplierName, QStringLiteral("5"));
    s = StockSerialNumberEntry::fromJson(productJson(R"({"serial_number": 778, "stock": "lot"})"));
    // A stock that is plain text is ignored, so the entry has no lot and is grouped under its own
    // serial number.
    QVERIFY(!s.stock);
    QCOMPARE(s.restockGroupKey(), QStringLiteral("orphan:778"));
    s = StockSerialNumberEntry::fromJson(productJson(R"({"id": 3, "stock": {"id": 12}})"));
    QCOMPARE(s.restockGroupKey(), QStringLiteral("id:12"));
  }

  void ingredientNames() {
    // The unit's name is blank, so the label falls back to the trimmed abbreviation.
    VariantIngredient i = VariantIngredient::fromJson(productJson(R"({"ingredient_variant": {"name": "Flour",
      "base_unit": {"name": " ", "abbreviation": " kg "}}})"));
    QCOMPARE(i.displayName(), QStringLiteral("Flour"));
    QCOMPARE(i.unitLabel(), QStringLiteral("kg"));
    i = VariantIngredient::fromJson(productJson("{}"));
    // Without an ingredient variant there is a fixed word for the name, but the unit label stays
    // empty.
    QCOMPARE(i.displayName(), QStringLiteral("Supply"));
    QCOMPARE(i.unitLabel(), QString());
  }
};

TAVORO_TEST_GUILESS_MAIN(ProductModelsTest)
#include "tst_products_models.moc"
