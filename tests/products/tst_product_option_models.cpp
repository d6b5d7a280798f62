// The product option models: the whole-id rule of categories and brands against the raw ids of
// the others, their labels, the unit-conversion label and the product value text.
#include "screens/admin/products/product_option_models.h"

#include "shared/models/json_rules.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

Json productOptionJson(const char* text) { return Json::parse(text); }

// Prints the id as JSON, so its kind stays visible: the number 15 gives 15, the text id gives "15"
// with its quotes. Comparing plain text would hide the difference these tests check.
QString productOptionIdText(const Id& id) { return id.isNone() ? QStringLiteral("none") : QString::fromStdString(id.toJson().dump()); }

}  // namespace

class TstProductOptionModels : public QObject {
  Q_OBJECT

 private slots:
  // Categories and brands read a whole-number text as a number; the other options keep the id as
  // sent. Names take the text form of any value.
  void idsAndNames_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("category");  // id and name as read by each model
    QTest::addColumn<QString>("unit");
    QTest::newRow("number") << R"({"id":15,"name":"Rice"})" << "15 Rice" << "15 Rice";
    // Categories and brands turn "15" into the number 15, so their column has no quotes, while the
    // other three models keep the text. The name 42 is a JSON number and comes out as text in all
    // five.
    QTest::newRow("whole-number text") << R"({"id":"15","name":42})" << "15 42" << R"("15" 42)";
    QTest::newRow("text id") << R"({"id":"B-15","name":"Farm"})" << R"("B-15" Farm)" << R"("B-15" Farm)";
    // A decimal id is kept as it is by both groups, neither rounded nor dropped. With no "name"
    // key the name is none.
    QTest::newRow("decimal") << R"({"id":1.5})" << "1.5 none" << "1.5 none";
    // A null name reads the same as a missing one, and the description is not taken in its place.
    QTest::newRow("absent") << R"({"name":null,"description":"x"})" << "none none" << "none none";
  }
  void idsAndNames() {
    QFETCH(QString, record);
    QFETCH(QString, category);
    QFETCH(QString, unit);
    const Json json = Json::parse(record.toStdString());
    const auto show = [](const Id& id, const std::optional<QString>& name) {
      return productOptionIdText(id) + " " + name.value_or(QStringLiteral("none"));
    };
    // One record goes through all five models. Category and brand must agree with one column,
    // unit, stock location and variant type with the other.
    const auto c = ProductCategoryOption::fromJson(json);
    const auto b = ProductBrandOption::fromJson(json);
    QCOMPARE(show(c.id, c.name), category);
    QCOMPARE(show(b.id, b.name), category);
    const auto u = UnitOption::fromJson(json);
    const auto s = ProductStockLocationOption::fromJson(json);
    const auto v = ProductVariantTypeOption::fromJson(json);
    QCOMPARE(show(u.id, u.name), unit);
    QCOMPARE(show(s.id, s.name), unit);
    QCOMPARE(show(v.id, v.name), unit);
  }

  void storageTakesItsStoreFromTheObjectFirst() {
    // Both sources are present and disagree, so the result shows which wins: store 2 "North" from
    // the object, not 9 "Old" from the flat keys.
    const auto nested = ProductStorageOption::fromJson(
        productOptionJson(R"({"id":"s1","name":"Main","store":{"id":2,"name":"North"},"store_id":9,"store_name":"Old"})"));
    QCOMPARE(productOptionIdText(nested.id), QStringLiteral(R"("s1")"));
    QCOMPARE(productOptionIdText(nested.storeId), QStringLiteral("2"));
    QCOMPARE(nested.storeName, std::optional<QString>(QStringLiteral("North")));
    // With no "store" object the flat keys are used. The store id stays the text "9", so the
    // whole-number rule of categories does not apply here.
    const auto flat = ProductStorageOption::fromJson(productOptionJson(R"({"id":1,"store_id":"9","store_name":"Old"})"));
    QCOMPARE(productOptionIdText(flat.storeId), QStringLiteral(R"("9")"));
    QCOMPARE(flat.storeName, std::optional<QString>(QStringLiteral("Old")));
  }

  void labels_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");
    // Labels are worked out while the table is built, so labels() only compares two texts. An
    // exception from fromJson would come out of labels_data() instead.
    const auto storage = [](const char* json) { return ProductStorageOption::fromJson(productOptionJson(json)).displayLabel(); };
    QTest::newRow("storage: store name") << storage(R"({"name":"Main","store_name":" North "})") << "North";
    // The store's name is preferred to the storage's own "Main", and is trimmed.
    QTest::newRow("storage: blank store name") << storage(R"({"name":" Main Warehouse ","store_name":"  "})")
                                               << "Main Warehouse";
    QTest::newRow("storage: both blank") << storage(R"({"name":"","store":{"name":" "}})") << "Unnamed storage";
    QTest::newRow("shelf: spaces") << ProductStockLocationOption{Id(), QStringLiteral("   ")}.displayLabel()
                                   << "Unnamed location";
    QTest::newRow("shelf: trimmed") << ProductStockLocationOption{Id(), QStringLiteral(" A1 ")}.displayLabel() << "A1";
    QTest::newRow("variant type: none") << ProductVariantTypeOption{}.displayLabel() << "Unnamed variant type";
    QTest::newRow("category: none") << ProductCategoryOption{}.displayLabel() << "Unnamed category";
    QTest::newRow("category: trimmed") << ProductCategoryOption{Id(), QStringLiteral(" Drinks ")}.displayLabel()
                                       << "Drinks";
    QTest::newRow("brand: blank") << ProductBrandOption{Id(), QStringLiteral(" ")}.displayLabel() << "Unnamed brand";
    // An empty name gives way to the abbreviation, which is trimmed too.
    QTest::newRow("unit: abbreviation") << UnitOption{Id(), QStringLiteral(""), QStringLiteral(" kg ")}.displayLabel()
                                        << "kg";
    QTest::newRow("unit: neither") << UnitOption{}.displayLabel() << "Unnamed unit";
  }
  void labels() {
    QFETCH(QString, label);
    QFETCH(QString, expected);
    QCOMPARE(label, expected);
  }

  void conversionLabel_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("expected");
    // Each side picks its own text: "Box" has a name, while the blank name of the other side gives
    // way to "pcs". The quantity 12 is shown with two decimals.
    QTest::newRow("names and quantity")
        << R"({"id":1,"conversion_quantity":12,"unit":{"name":"Box"},"conversion_unit":{"name":" ","abbreviation":"pcs"}})"
        << "Box → pcs (12.00)";
    QTest::newRow("quantity as text") << R"({"conversion_quantity":"2.5","unit":{"name":" Pack "},"conversion_unit":{"name":"g"}})"
                                      << "Pack → g (2.50)";
    QTest::newRow("no quantity, no conversion unit") << R"({"unit":{"name":"Box"}})" << "Box → - (0.00)";
    // A null quantity counts as 0. The conversion unit here is a text instead of an object, so it
    // reads as no unit and "kg" is not shown.
    QTest::newRow("unit without names, unit not a map")
        << R"({"conversion_quantity":null,"unit":{"name":""},"conversion_unit":"kg"})" << "- → - (0.00)";
  }
  void conversionLabel() {
    QFETCH(QString, record);
    QFETCH(QString, expected);
    QCOMPARE(unitConversionLabel(UnitConversionOption::fromJson(Json::parse(record.toStdString()))), expected);
  }

  void conversionQuantityThatIsNoNumberFails() {
    // Text that cannot be read as a number throws, unlike a null or missing quantity, which gives
    // 0.00.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, UnitConversionOption::fromJson(productOptionJson(R"({"conversion_quantity":"lots"})")));
  }

  void productValueText() {
    QCOMPARE(displayProductValue(QStringLiteral("  Rice ")), QStringLiteral("Rice"));
    QCOMPARE(displayProductValue(QStringLiteral("")), QStringLiteral("-"));
    // The second argument replaces the default "-". No value and a blank value are treated alike.
    QCOMPARE(displayProductValue(std::nullopt, QStringLiteral("No brand")), QStringLiteral("No brand"));
    QCOMPARE(displayProductValue(QStringLiteral(" \t"), QStringLiteral("None")), QStringLiteral("None"));
  }
};

TAVORO_TEST_MAIN(TstProductOptionModels)
#include "tst_product_option_models.moc"
