// The inventory module's pure rules: variant id normalisation and unwrapping, the "created" count,
// option ids and labels, the availability key, label and match, the label functions, and the
// stock-unit choices of a variant.
#include "screens/admin/inventory/inventory_api.h"
#include "screens/admin/inventory/inventory_option_models.h"
#include "screens/admin/inventory/inventory_units.h"
#include "screens/admin/inventory/inventory_util.h"

#include "inventory_test_json.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

// Built through fromJson, so the tests use units decoded the way received ones are.
Unit inventoryRuleUnit(qint64 id, const char* name, bool isDefault = false) {
  return Unit::fromJson(Json{{"id", id}, {"name", name}, {"is_default", isDefault}});
}

// Takes the id as Json, so a caller can give it as a number or as text.
InventoryUnitOption inventoryRuleOption(const Json& id, const char* name, bool isDefault = false) {
  return InventoryUnitOption::fromJson(Json{{"id", id}, {"name", name}, {"is_default", isDefault}});
}

// A variant unit whose conversion turns `from` into `quantity` of `to`.
VariantUnit inventoryRuleConversion(qint64 from, const char* fromName, qint64 to, const char* toName) {
  // The ids are derived from the pair to stay distinct: from 3 to 1 gives 301 for the variant unit
  // and 31 for its conversion. The quantity is the fixed text "12".
  return VariantUnit::fromJson(Json{
      {"id", from * 100 + to},
      {"unit_conversion", Json{{"id", from * 10 + to}, {"unit_id", from}, {"conversion_unit_id", to},
                               {"conversion_quantity", "12"}, {"unit", Json{{"id", from}, {"name", fromName}}},
                               {"conversion_unit", Json{{"id", to}, {"name", toName}}}}}});
}

// Keeps the order of the options, so comparing the keys also checks which unit is offered first.
QStringList inventoryRuleKeys(const std::vector<StockUnitRef>& options) {
  QStringList keys;
  for (const StockUnitRef& option : options) keys << option.idKey();
  return keys;
}

}  // namespace

// Each test runs a table of cases or a few built records through functions that need no window or
// server. The tables print the failing input where QVERIFY2 is used.
class TstInventoryRules : public QObject {
  Q_OBJECT

 private slots:
  // Numbers and text follow different rules. A number is cut towards zero and may be zero or
  // negative: 12.7 gives 12, -2.5 gives -2. Text is trimmed and must come out above zero: " 7 "
  // gives 7 and "12.0" gives 12, while "0" and "-3" give none. Twenty digits do not fit a 64-bit
  // id and also give none.
  void variantIdsNormalise() {
    struct Case { Json value; std::optional<qint64> expected; };
    const std::vector<Case> cases{
        {Json(nullptr), std::nullopt}, {Json(12), 12},       {Json(-5), -5},         {Json(0), 0},
        {Json(12.7), 12},              {Json(-2.5), -2},     {Json("12.0"), 12},     {Json("15"), 15},
        {Json("0"), std::nullopt},     {Json("-3"), std::nullopt}, {Json("abc"), std::nullopt},
        {Json(""), std::nullopt},      {Json(" 7 "), 7},     {Json("99999999999999999999"), std::nullopt},
    };
    for (const Case& c : cases) {
      QVERIFY2(InventoryApi::_asVariantId(Id::fromJson(c.value)) == c.expected, c.value.dump().c_str());
    }
  }

  // The result is either the variant itself or a wrapper holding it under "product". It is
  // unwrapped when "product" is an object and the outer object has no variant key of its own. The
  // presence of the key decides, not its value: {"status": null, "product": ...} stays whole. A
  // "product" that is plain text is no wrapper, and a result that is not an object gives none.
  void variantResultsUnwrap() {
    const Json inner{{"id", 2}};
    struct Case { Json result; std::optional<Json> expected; };
    const std::vector<Case> cases{
        {Json("x"), std::nullopt},
        {Json::array(), std::nullopt},
        {Json{{"status", nullptr}, {"product", inner}}, Json{{"status", nullptr}, {"product", inner}}},
        {Json{{"sku", "A"}, {"product", inner}}, Json{{"sku", "A"}, {"product", inner}}},
        {Json{{"product", inner}}, inner},
        {Json{{"name", "Top"}}, Json{{"name", "Top"}}},
        {Json{{"name", "Top"}, {"product", "text"}}, Json{{"name", "Top"}, {"product", "text"}}},
    };
    for (const Case& c : cases) {
      QVERIFY2(InventoryApi::_variantFromResponseResult(c.result) == c.expected, c.result.dump().c_str());
    }
    // Each of these keys is enough on its own to mark the outer object as the variant, so the
    // nested product must stay where it is.
    for (const char* key : {"price", "availability", "total_quantity", "sku", "bar_code", "status"}) {
      const Json result{{key, 1}, {"product", inner}};
      QVERIFY2(InventoryApi::_variantFromResponseResult(result) == result, key);
    }
  }

  // The 4 passed below stands for the number sent. A count that can be read is used, even 0, so a
  // server that created nothing is not reported as 4. The number 2.9 is cut to 2, but the text
  // "2.5" is not a whole number and falls back to 4, as do null, a missing key and data that is no
  // object.
  void createdCountFallsBackToTheNumberSent() {
    struct Case { Json data; qint64 expected; };
    const std::vector<Case> cases{
        {Json{{"created", 2}}, 2},     {Json{{"created", "3"}}, 3},  {Json{{"created", 2.9}}, 2},
        {Json{{"created", "x"}}, 4},   {Json{{"created", nullptr}}, 4}, {Json::object(), 4},
        {Json("oops"), 4},             {Json{{"created", "2.5"}}, 4}, {Json{{"created", 0}}, 0},
    };
    for (const Case& c : cases) QVERIFY2(InventoryApi::_createdCount(c.data, 4) == c.expected, c.data.dump().c_str());
  }

  void optionsDecodeIdsAndLabels() {
    const auto drinks = InventoryCategoryOption::fromJson(Json{{"id", "12"}, {"name", "  Drinks "}});
    // A category id sent as whole-number text becomes a number, so "12" and 12 end up as the same
    // id.
    INVENTORY_COMPARE_JSON(drinks.id.toJson(), Json(12));
    QCOMPARE(drinks.displayLabel(), QStringLiteral("Drinks"));
    // Ids that are not plain whole-number text keep their value and their type: "7.0" stays text
    // and 7.5 stays a number.
    for (const Json& kept : {Json("A-1"), Json(7.5), Json("7.0")}) {
      INVENTORY_COMPARE_JSON(InventoryBrandOption::fromJson(Json{{"id", kept}}).id.toJson(), kept);
    }
    QCOMPARE(InventoryCategoryOption::fromJson(Json{{"id", 1}}).displayLabel(), QStringLiteral("Unnamed category"));
    QCOMPARE(InventoryBrandOption::fromJson(Json{{"name", " "}}).displayLabel(), QStringLiteral("Unnamed brand"));
    // A name sent as a number is still used as a label; it does not fall back to the unnamed text.
    QCOMPARE(InventoryStorageOption::fromJson(Json{{"name", 5}}).displayLabel(), QStringLiteral("5"));
    QCOMPARE(InventoryStorageOption::fromJson(Json::object()).displayLabel(), QStringLiteral("Unnamed storage"));
    const auto supplier = InventorySupplierOption::fromJson(Json{{"id", "3"}});
    // The stored name stays empty. The "Unnamed" text appears only in the label, so it cannot be
    // mistaken for data.
    QCOMPARE(supplier.name, QString());
    QCOMPARE(supplier.displayLabel(), QStringLiteral("Unnamed supplier"));
    QCOMPARE(InventorySupplierOption::fromJson(Json{{"name", "   "}}).displayLabel(), QStringLiteral("Unnamed supplier"));

    // A unit with an empty name is labelled by its trimmed abbreviation; without either, the label
    // is "Unnamed unit".
    const auto kg = InventoryUnitOption::fromJson(Json{{"id", "4"}, {"name", ""}, {"abbreviation", " kg "}, {"is_default", "true"}});
    QCOMPARE(kg.displayLabel(), QStringLiteral("kg"));
    INVENTORY_COMPARE_JSON(kg.id.toJson(), Json("4"));  // unit ids stay as received
    QVERIFY(!kg.isDefault);                             // only the JSON value true
    QVERIFY(InventoryUnitOption::fromJson(Json{{"is_default", true}}).isDefault);
    QCOMPARE(InventoryUnitOption::fromJson(Json::object()).displayLabel(), QStringLiteral("Unnamed unit"));

    const auto conversion = InventoryUnitConversionOption::fromJson(
        Json{{"id", 6.0}, {"conversion_quantity", "12"}, {"unit", Json{{"id", 2}, {"name", "Box"}}}, {"conversion_unit", "x"}});
    // Text that reads as a number is accepted as the quantity, while "abc" below gives none rather
    // than 0. A conversion unit that is not an object is dropped without losing the rest of the
    // record.
    QCOMPARE(conversion.conversionQuantity, std::optional<double>(12));
    QVERIFY(conversion.unit && !conversion.conversionUnit);
    // The key drops the empty decimal part, so 6.0 and 6 refer to the same conversion.
    QCOMPARE(conversion.idKey(), QStringLiteral("6"));
    QVERIFY(!InventoryUnitConversionOption::fromJson(Json{{"conversion_quantity", "abc"}}).conversionQuantity);
  }

  // Checks two forms of one value: the key used for comparing, and the text sent as the filter.
  void availabilityKeysLabelsAndMatch() {
    const auto& options = inventoryAvailabilityOptions();
    QCOMPARE(options.size(), 5);
    QCOMPARE(options.at(2).label, QStringLiteral("Out of Stock"));
    QCOMPARE(options.at(2).value, QStringLiteral("OUT_OF_STOCK"));
    QCOMPARE(options.at(4).colour, QColor::fromRgba(0xFF9C27B0));

    // The key is trimmed and upper-cased, with each run of spaces and hyphens turned into one
    // underscore: "pre - order" gives PRE_ORDER. Known values are also found with no separator, so
    // "outofstock" gives OUT_OF_STOCK. A known key is sent as its label, an unknown one as the key
    // itself, and blank text counts as no value in both columns.
    struct Case { std::optional<QString> value; std::optional<QString> key; std::optional<QString> sent; };
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, std::nullopt},
        {QStringLiteral("   "), std::nullopt, std::nullopt},
        {QStringLiteral("low stock"), QStringLiteral("LOW_STOCK"), QStringLiteral("Low Stock")},
        {QStringLiteral(" Low-Stock "), QStringLiteral("LOW_STOCK"), QStringLiteral("Low Stock")},
        {QStringLiteral("LOWSTOCK"), QStringLiteral("LOW_STOCK"), QStringLiteral("Low Stock")},
        {QStringLiteral("pre - order"), QStringLiteral("PRE_ORDER"), QStringLiteral("Pre-order")},
        {QStringLiteral("outofstock"), QStringLiteral("OUT_OF_STOCK"), QStringLiteral("Out of Stock")},
        {QStringLiteral("discontinued item"), QStringLiteral("DISCONTINUED_ITEM"), QStringLiteral("DISCONTINUED_ITEM")},
    };
    for (const Case& c : cases) {
      // Kept in a local so that the pointer given to both checks stays valid.
      const QByteArray name = c.value.value_or(QStringLiteral("<none>")).toUtf8();
      QVERIFY2(inventoryAvailabilityKey(c.value) == c.key, name.constData());
      QVERIFY2(inventoryAvailabilityFilterValue(c.value) == c.sent, name.constData());
    }

    const auto variantWith = [](const Json& fields) { return Variant::fromJson(fields); };
    const Variant low = variantWith(Json{{"id", 1}, {"availability", "Low-Stock"}});
    // Has no availability, so its status must be used instead, and both sides are compared as
    // keys: "low stock" matches LOW_STOCK.
    const Variant byStatus = variantWith(Json{{"id", 2}, {"status", "low stock"}});
    const Variant inStock = variantWith(Json{{"id", 3}, {"availability", "IN_STOCK"}, {"status", "LOW_STOCK"}});
    const Variant bare = variantWith(Json{{"id", 4}});
    const std::optional<QString> wanted = QStringLiteral("LOW_STOCK");
    QVERIFY(inventoryMatchesAvailability(low, wanted));
    QVERIFY(inventoryMatchesAvailability(byStatus, wanted));
    QVERIFY(!inventoryMatchesAvailability(inStock, wanted));  // availability wins over status
    QVERIFY(!inventoryMatchesAvailability(bare, wanted));
    // No filter, or a blank one, matches every variant, including one with no availability at all.
    QVERIFY(inventoryMatchesAvailability(bare, std::nullopt));
    QVERIFY(inventoryMatchesAvailability(inStock, QStringLiteral(" ")));
  }

  // A product label joins both names, as in "Shirt (Red)". When they are equal apart from case and
  // outer spaces, the product's name stands alone, so " Shirt " and "shirt" give "Shirt". If one
  // is blank the other is used, and if both are, the fallback text.
  void labelsOfProductsValuesAndConversions() {
    struct ProductCase { std::optional<QString> product, variant; QString expected; };
    const std::vector<ProductCase> products{
        {QStringLiteral("Shirt"), QStringLiteral("Red"), QStringLiteral("Shirt (Red)")},
        {QStringLiteral(" Shirt "), QStringLiteral("shirt"), QStringLiteral("Shirt")},
        {std::nullopt, QStringLiteral(" Red "), QStringLiteral("Red")},
        {QStringLiteral("  "), QStringLiteral("Red"), QStringLiteral("Red")},
        {std::nullopt, std::nullopt, QStringLiteral("Unnamed product")},
    };
    for (const ProductCase& c : products) QCOMPARE(inventoryProductLabel(c.product, c.variant), c.expected);
    // Null strings count as blank, and the caller's own fallback replaces "Unnamed product".
    QCOMPARE(inventoryProductLabel(QString(), QString(), QStringLiteral("Item")), QStringLiteral("Item"));

    QCOMPARE(displayInventoryValue(QStringLiteral("   ")), QStringLiteral("—"));
    QCOMPARE(displayInventoryValue(std::nullopt, QStringLiteral("n/a")), QStringLiteral("n/a"));
    QCOMPARE(displayInventoryValue(QStringLiteral(" SKU-1 ")), QStringLiteral("SKU-1"));

    const auto conversionOf = [](const Json& json) {
      return inventoryUnitConversionLabel(InventoryUnitConversionOption::fromJson(json));
    };
    QCOMPARE(conversionOf(Json{{"conversion_quantity", 12}, {"unit", Json{{"name", "Box"}}}, {"conversion_unit", Json{{"name", "Piece"}}}}),
             QStringLiteral("Box → Piece (12.00)"));
    // The abbreviation stands in for a blank name, and a missing quantity is printed as 0.00.
    QCOMPARE(conversionOf(Json{{"unit", Json{{"name", " "}, {"abbreviation", " bx "}}}, {"conversion_unit", Json{{"name", "Piece"}}}}),
             QStringLiteral("bx → Piece (0.00)"));
    // The quantity is rounded to two decimals, 2.456 to 2.46. A unit without any name and a
    // missing unit both show as "-".
    QCOMPARE(conversionOf(Json{{"conversion_quantity", "2.456"}, {"unit", Json::object()}}), QStringLiteral("- → - (2.46)"));
  }

  void stockUnitOptionsOfAVariant() {
    // Box (2) is the default and is not first in the list, so choosing the default differs from
    // choosing the first unit.
    const QList<InventoryUnitOption> company{inventoryRuleOption(1, "Piece"), inventoryRuleOption(2, "Box", true),
                                             inventoryRuleOption(3, "Pack")};
    const Variant plain = Variant::fromJson(Json{{"id", 15}});

    // No base unit anywhere but a default company unit: that unit alone.
    StockUnitOptions byDefault = buildStockUnitOptions(company, plain, {});
    QCOMPARE(byDefault.baseUnit->idKey(), QStringLiteral("2"));
    QCOMPARE(byDefault.baseUnit->name, std::optional<QString>("Box"));
    // The other company units are not offered, as nothing links them to this variant. A single
    // option is no choice.
    QCOMPARE(inventoryRuleKeys(byDefault.options), QStringList{"2"});
    QVERIFY(!byDefault.hasChoice());

    // No default either: nothing to offer.
    const QList<InventoryUnitOption> noDefault{inventoryRuleOption(1, "Piece"), inventoryRuleOption(3, "Pack")};
    StockUnitOptions nothing = buildStockUnitOptions(noDefault, plain, {});
    QVERIFY(!nothing.baseUnit);
    QVERIFY(nothing.options.empty());
    // Id 1 is a company unit, but it is not among the options, so there is nothing to select.
    QVERIFY(!nothing.selectionFor(Id::ofInteger(1)));

    // The variant's conversions name the base unit and the other units.
    const VariantUnits conversions{inventoryRuleConversion(3, "Pack", 1, "Piece")};
    // Pack converts into Piece, so the target, Piece (1), is the base unit and comes first,
    // followed by the source, Pack (3). The company default Box (2) is passed over and not
    // offered.
    StockUnitOptions converted = buildStockUnitOptions(company, plain, conversions);
    QCOMPARE(converted.baseUnit->idKey(), QStringLiteral("1"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(inventoryRuleKeys(converted.options), (QStringList{"1", "3"}));
    QVERIFY(converted.hasChoice());
    QCOMPARE(converted.variantUnits.size(), std::size_t(1));

    // The variant's own base unit id wins; a decimal id matches the company unit by its key; an
    // id no company unit has still makes a reference of that id alone.
    const Variant withBaseId = Variant::fromJson(Json{{"id", 15}, {"base_unit_id", "3.0"}});
    // "3.0" has the key "3", which finds the company's Pack and takes its name. It also goes
    // before the default Box.
    StockUnitOptions ownId = buildStockUnitOptions(company, withBaseId, {});
    QCOMPARE(ownId.baseUnit->name, std::optional<QString>("Pack"));
    QCOMPARE(inventoryRuleKeys(ownId.options), QStringList{"3"});
    const Variant unknownId = Variant::fromJson(Json{{"id", 15}, {"base_unit_id", 77}});
    StockUnitOptions unknown = buildStockUnitOptions(company, unknownId, {});
    QCOMPARE(unknown.baseUnit->idKey(), QStringLiteral("77"));
    QVERIFY(!unknown.baseUnit->name && !unknown.baseUnit->isDefault);

    // The variant's base unit record is taken as it is.
    const Variant withRecord = Variant::fromJson(Json{{"id", 15}, {"base_unit", Json{{"id", 1}, {"name", "Pc"}}}});
    // The company list and the conversions both call unit 1 "Piece"; the name "Pc" shows that the
    // variant's own record was used.
    QCOMPARE(buildStockUnitOptions(company, withRecord, conversions).baseUnit->name, std::optional<QString>("Pc"));

    const StockUnitOptions& empty = StockUnitOptions::empty();
    QVERIFY(empty.options.empty() && empty.variantUnits.empty() && !empty.baseUnit && !empty.hasChoice());
  }

  // The base unit is deliberately second in the list, so a fall back to the base gives 3 and a
  // fall back to the first gives 5.
  void selectionFallsBackToTheBaseThenTheFirst() {
    StockUnitOptions options;
    options.options = {StockUnitRef::fromUnit(inventoryRuleUnit(5, "Box")), StockUnitRef::fromUnit(inventoryRuleUnit(3, "Piece")),
                       StockUnitRef::fromUnit(inventoryRuleUnit(8, "Pack"))};
    options.baseUnit = StockUnitRef::fromUnit(inventoryRuleUnit(3, "Piece"));
    struct Case { Id unitId; QString expected; };
    // Ids are matched as whole numbers: 8.0 and the text "8.9" both select 8. An empty id, an
    // unknown 99 and empty text all select the base unit, 3.
    const std::vector<Case> cases{
        {Id::fromJson(Json(8.0)), "8"}, {Id::ofText("8.9"), "8"}, {Id::ofInteger(5), "5"},
        {Id(), "3"},                    {Id::ofInteger(99), "3"}, {Id::ofText(""), "3"},
    };
    for (const Case& c : cases) QCOMPARE(options.selectionFor(c.unitId)->idKey(), c.expected);
    options.baseUnit.reset();
    // Without a base unit the first option is selected.
    QCOMPARE(options.selectionFor(Id())->idKey(), QStringLiteral("5"));
    options.baseUnit = StockUnitRef::ofId(Id::ofInteger(42));  // a base unit that is no option
    // The base unit 42 is not among the options, so it is skipped rather than returned, and the
    // first option is selected.
    QCOMPARE(options.selectionFor(Id::ofInteger(99))->idKey(), QStringLiteral("5"));
  }
};

TAVORO_TEST_MAIN(TstInventoryRules)
#include "tst_inventory_rules.moc"
