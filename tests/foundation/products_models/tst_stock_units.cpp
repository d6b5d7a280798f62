// Stock unit helpers: unit words, identity, conversions both ways, the conversions sheet and the
// stock-in unit choices.
#include <QtTest>

#include "products_test_util.h"
#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/json.h"
#include "shared/models/variant_models.h"
#include "test_registry.h"

using namespace tavoro;
using tavoro::test::t;

namespace {

// Checks how stock units are labelled, identified and converted between a base unit and its
// alternatives. Most conversion tests follow one path: a JSON conversion becomes VariantUnits,
// which go to the helpers together with an optional base unit, an optional base id and a quantity.
// A conversion says how many of its conversion_unit make up one unit, and the helpers must apply
// it in either direction. The same units then feed the preferred display text, the sheet rows and
// the stock-in choices. The tests share constant input but no changing state, so they can run in
// any order.
StockUnitRef unit(qint64 id, const char* name, const char* abbreviation = nullptr) {
  StockUnitRef ref = StockUnitRef::ofId(Id::ofInteger(id), t(name));
  if (abbreviation) ref.abbreviation = t(abbreviation);
  return ref;
}

// Variant units from JSON conversions, as the server sends them.
VariantUnits unitsFrom(const char* json) {
  // Keeps the order of the JSON array, which later tests rely on when they expect the first of two
  // duplicates to win.
  VariantUnits out;
  for (const Json& element : Json::parse(json)) out.push_back(VariantUnit::fromJson(element));
  return out;
}

// One Box (id 2) holds 12 Pieces (id 1). The quantity is a string here and a plain number in other
// tests, so both forms have to be read. Piece has no abbreviation, so its "pc" must come from the
// word table.
const char* const boxToPiece = R"([{"id": 1, "unit_conversion": {"conversion_quantity": "12",
  "unit": {"id": 2, "name": "Box", "abbreviation": "box"},
  "conversion_unit": {"id": 1, "name": "Piece"}}}])";

}  // namespace

class StockUnitsTest : public QObject {
  Q_OBJECT

private slots:
  void unitWordTable() {
    const QList<QPair<QString, QString>> table = {
        {"piece", "pc"}, {"pieces", "pcs"}, {"set", "set"}, {"sets", "sets"}, {"box", "box"},
        {"boxes", "box"}, {"pack", "pk"}, {"packs", "pk"}, {"packet", "pkt"}, {"pair", "pr"},
        {"pairs", "pr"}, {"dozen", "dz"}, {"bottle", "btl"}, {"bottles", "btl"}, {"can", "can"},
        {"cans", "can"}, {"bag", "bag"}, {"bags", "bag"}, {"sack", "sk"}, {"sacks", "sk"},
        {"roll", "roll"}, {"rolls", "roll"}, {"tube", "tube"}, {"tin", "tin"}, {"case", "cs"},
        {"cases", "cs"}, {"unit", "unit"}, {"units", "unit"}, {"gram", "g"}, {"grams", "g"},
        {"kilogram", "kg"}, {"kilograms", "kg"}, {"kilo", "kg"}, {"liter", "L"}, {"liters", "L"},
        {"litre", "L"}, {"litres", "L"}, {"milliliter", "mL"}, {"milliliters", "mL"},
        {"millilitre", "mL"}, {"millilitres", "mL"}, {"meter", "m"}, {"meters", "m"},
        {"metre", "m"}, {"metres", "m"}, {"centimeter", "cm"}, {"centimeters", "cm"},
        {"inch", "in"}, {"inches", "in"}, {"foot", "ft"}, {"feet", "ft"}, {"gallon", "gal"},
        {"gallons", "gal"}};
    // Guards the table's size, so an entry lost in editing is noticed.
    QCOMPARE(table.size(), 53);
    for (const auto& [word, abbreviation] : table) {
      // Long words go through the table; short labels stay as written.
      const QString expected = word.size() > 4 ? abbreviation : word.toUpper();
      // The upper-case input shows that lookup ignores case. "CASES" has five letters and becomes
      // "cs", while "CASE" has four and stays "CASE", although the table lists "cs" for it.
      QCOMPARE(shortUnitLabel(word.toUpper()), expected);
    }
  }

  void labelTexts_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shortLabel");
    QTest::addColumn<QString>("abbreviation");
    // The two labels treat plurals differently: the short label keeps the plural "pcs", while the
    // abbreviation goes to the singular "pc". Outer spaces are dropped for both.
    QTest::newRow("Pieces") << " Pieces " << "pcs" << "pc";
    QTest::newRow("Piece") << "Piece" << "pc" << "pc";
    QTest::newRow("LITRES") << "LITRES" << "L" << "L";
    QTest::newRow("Tube") << "Tube" << "Tube" << "tube";
    QTest::newRow("Kilo") << "Kilo" << "Kilo" << "kg";
    // "Kilos" is not in the word table, so the short label leaves it alone. The abbreviation still
    // finds "kg" through the singular "kilo".
    QTest::newRow("Kilos") << "Kilos" << "Kilos" << "kg";
    QTest::newRow("pcs") << "pcs" << "pcs" << "pc";
    QTest::newRow("KG") << "KG" << "KG" << "kg";
    // Text that is already an abbreviation is brought to its standard spelling, so "ml" becomes
    // "mL" and, above, "KG" becomes "kg".
    QTest::newRow("ml") << "ml" << "ml" << "mL";
    QTest::newRow("Boxes") << "Boxes" << "box" << "box";
    QTest::newRow("Feet") << "Feet" << "Feet" << "ft";
    QTest::newRow("Sets") << "Sets" << "Sets" << "set";
    // An unknown word is returned whole, including its final s.
    QTest::newRow("Crates") << "Crates" << "Crates" << "Crates";
    // A lone "s" must not be treated as a plural ending, which would leave an empty label.
    QTest::newRow("s") << "s" << "s" << "s";
    QTest::newRow("blank") << "  " << "" << "";
  }
  void labelTexts() {
    QFETCH(QString, label);
    QFETCH(QString, shortLabel);
    QFETCH(QString, abbreviation);
    QCOMPARE(shortUnitLabel(label), shortLabel);
    QCOMPARE(unitAbbreviationLabel(label), abbreviation);
  }

  void unitTexts() {
    QCOMPARE(shortUnitLabel(std::nullopt), QString());
    // The abbreviation is made singular before "(s)" is added, otherwise this would read "pcs(s)".
    QCOMPARE(unitDisplayLabel(StockUnitRef{Id(), t("Pieces"), t("pcs")}), QStringLiteral("pc(s)"));
    QCOMPARE(unitDisplayLabel(StockUnitRef{Id(), t("Crate"), {}}), QStringLiteral("Crate(s)"));
    QCOMPARE(unitDisplayLabel(std::nullopt), QString());
    // A blank abbreviation counts as missing, so the name is used and shortened. The next check is
    // the reverse: a blank name falls back to the abbreviation.
    QCOMPARE(unitAbbreviation(StockUnitRef{Id(), t("Kilograms"), t(" ")}), QStringLiteral("kg"));
    QCOMPARE(unitFullName(StockUnitRef{Id(), t(" "), t("kg")}), QStringLiteral("kg"));
    // With no unit at all, the full name gives a generic text, whereas the display label above
    // gives an empty string.
    QCOMPARE(unitFullName(std::nullopt), QStringLiteral("Base unit"));
    QCOMPARE(costPerUnitLabel(unit(1, " Box ")), QStringLiteral("Cost Per Box"));
    // An unnamed unit leaves no trailing space after "Cost Per".
    QCOMPARE(costPerUnitLabel(StockUnitRef{}), QStringLiteral("Cost Per"));
    QCOMPARE(StockUnitRef{}.displayLabel(), QStringLiteral("Unnamed unit"));

    // Keys have to agree however an id arrives. Numeric text and fractional numbers are cut to a
    // whole number, so "12.0" and 12.9 both become "12"; text that is not a number is kept as it
    // is.
    QCOMPARE(StockUnitRef::ofId(Id::ofText("12.0")).idKey(), QStringLiteral("12"));
    QCOMPARE(StockUnitRef::ofId(Id::fromJson(Json(12.9))).idKey(), QStringLiteral("12"));
    QCOMPARE(StockUnitRef::ofId(Id::ofInteger(7)).idKey(), QStringLiteral("7"));
    QCOMPARE(StockUnitRef::ofId(Id::ofText("u-1")).idKey(), QStringLiteral("u-1"));
    QCOMPARE(StockUnitRef{}.idKey(), QString());
  }

  void quantityTexts() {
    QCOMPARE(formatStockQuantity(12), QStringLiteral("12"));
    QCOMPARE(formatStockQuantity(12.0), QStringLiteral("12"));
    QCOMPARE(formatStockQuantity(1.10), QStringLiteral("1.1"));
    // Quantities are rounded to at most two decimals and trailing zeros are dropped: 2.456 becomes
    // "2.46", and 0.004 rounds to a plain "0".
    QCOMPARE(formatStockQuantity(2.456), QStringLiteral("2.46"));
    QCOMPARE(formatStockQuantity(0.004), QStringLiteral("0"));
    QCOMPARE(formatStockQuantity(100.001), QStringLiteral("100"));
    QCOMPARE(formatStockQuantity(qint64(-5)), QStringLiteral("-5"));
    QCOMPARE(formatQuantityWithUnit(unit(2, "Box", "box"), 2.5), QStringLiteral("2.5 box(s)"));
    // Without a unit the number stands alone, with no trailing space.
    QCOMPARE(formatQuantityWithUnit(std::nullopt, 3), QStringLiteral("3"));
  }

  void conversionsBothWays() {
    const VariantUnits units = unitsFrom(boxToPiece);
    const StockUnitRef piece = unit(1, "Piece"), box = unit(2, "Box", "box");
    // Two boxes of 12 pieces make 24 in the base unit.
    QCOMPARE(convertStockInQuantityToBase(piece, Id(), box, Id(), units, 2), 24.0);
    QCOMPARE(convertStockInQuantityToBase(piece, Id(), piece, Id(), units, 5), 5.0);
    // No conversion mentions Crate, so the quantity passes through unchanged instead of failing or
    // becoming zero.
    QCOMPARE(convertStockInQuantityToBase(piece, Id(), unit(9, "Crate"), Id(), units, 5), 5.0);
    // The chosen unit by id alone; the base id from the conversions.
    QCOMPARE(convertStockInQuantityToBase(std::nullopt, Id(), std::nullopt, Id::ofText("2"), units, 3), 36.0);
    // Box as the base: pieces divide.
    QCOMPARE(convertStockInQuantityToBase(box, Id::ofInteger(2), piece, Id(), units, 24), 2.0);
    // The opposite direction may give fractions: 30 pieces / 12 = 2.5 boxes.
    QCOMPARE(convertBaseQuantityToUnit(piece, Id(), box, units, 30), 2.5);
    QCOMPARE(convertBaseQuantityToUnit(piece, Id(), std::nullopt, units, 30), 30.0);
    QCOMPARE(convertBaseQuantityToUnit(piece, Id(), piece, units, 30), 30.0);
    // Same unit by shared token: named Pieces abbreviated pc vs abbreviated PC.
    const StockUnitRef pieces{Id::ofInteger(5), t("Pieces"), t("pc")};
    QCOMPARE(convertStockInQuantityToBase(pieces, Id(), StockUnitRef{Id::ofInteger(6), {}, t("PC")}, Id(), units, 4), 4.0);
    // With no explicit base, the conversion_unit side supplies the id, here Piece with id 1.
    QCOMPARE(resolveStockBaseUnitId(units), std::optional<qint64>(1));
    // A given base id takes priority over the conversions, and "8.5" is cut to 8.
    QCOMPARE(resolveStockBaseUnitId(units, Id::ofText("8.5")), std::optional<qint64>(8));
    QCOMPARE(resolveStockBaseUnitId({}), std::nullopt);
    QCOMPARE(*resolveStockDisplayUnit(units)->name, QStringLiteral("Piece"));
  }

  void unusableConversionsAreIgnored_data() {
    QTest::addColumn<QString>("quantity");
    QTest::newRow("zero") << "0";
    // The text is pasted into the JSON without quotes, so this becomes a JSON null, not the word
    // "null".
    QTest::newRow("absent") << "null";
    QTest::newRow("negative") << "-12";
  }
  void unusableConversionsAreIgnored() {
    QFETCH(QString, quantity);
    const std::string json = R"([{"unit_conversion": {"conversion_quantity": )" + quantity.toStdString() +
        R"(, "unit": {"id": 2, "name": "Box"}, "conversion_unit": {"id": 1, "name": "Piece"}}}])";
    const VariantUnits units = unitsFrom(json.c_str());
    const StockUnitRef piece = unit(1, "Piece"), box = unit(2, "Box");
    // The quantity comes back as entered. Applying the conversion would give 0 for the zero row
    // and -24 for the negative one.
    QCOMPARE(convertStockInQuantityToBase(piece, Id(), box, Id(), units, 2), 2.0);
    // Here a zero would be a divisor, so the conversion has to be rejected before 30 is divided by
    // it.
    QCOMPARE(convertBaseQuantityToUnit(piece, Id(), box, units, 30), 30.0);
    QVERIFY(!shouldShowStockUnitConversions(units));
    // The one remaining row is the base unit, since the Box row has no usable quantity.
    QCOMPARE(getStockUnitQuantityEntries(piece, Id(), units, 30).size(), size_t(1));
  }

  void preferredDisplayUnit() {
    VariantUnits units = unitsFrom(boxToPiece);
    const StockUnitRef piece = unit(1, "Piece");
    // No conversion is marked as default yet, so the stock is shown in the base unit.
    QCOMPARE(formatPreferredStockQuantity(piece, Id(), units, 30), QStringLiteral("30 pc(s)"));
    // Marking the conversion as default switches the display to Box, and 30 / 12 = 2.5. The flag
    // stays set for the checks that follow.
    units.front().isDefault = true;
    QCOMPARE(formatPreferredStockQuantity(piece, Id(), units, 30), QStringLiteral("2.5 box(s)"));
    // The base id alone is enough to find the conversion; the unit itself may be absent.
    QCOMPARE(formatPreferredStockQuantity(std::nullopt, Id::ofInteger(1), units, 30), QStringLiteral("2.5 box(s)"));
    // Base known only from the conversions.
    QCOMPARE(formatPreferredStockQuantity(std::nullopt, Id(), units, 24), QStringLiteral("2 box(s)"));
    // With Box as the base, the default conversion's other side is shown.
    QCOMPARE(*resolvePreferredStockDisplayUnit(unit(2, "Box", "box"), Id(), units)->name, QStringLiteral("Piece"));
    // With no base and no conversions there is no unit to name, so just the number is shown.
    QCOMPARE(formatPreferredStockQuantity(std::nullopt, Id(), {}, 3), QStringLiteral("3"));
  }

  void conversionSheetRows() {
    const VariantUnits units = unitsFrom(boxToPiece);
    QVERIFY(shouldShowStockUnitConversions(units));
    const StockUnitRef piece = unit(1, "Piece");
    auto rows = getStockUnitQuantityEntries(piece, Id(), units, 30);
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].label, QStringLiteral("Piece"));
    // Sheet rows use the bare abbreviation, without the "(s)" that the preferred text adds. The
    // base row comes first.
    QCOMPARE(rows[0].quantityText, QStringLiteral("30 pc"));
    QVERIFY(rows[0].isBase);
    QCOMPARE(rows[1].label, QStringLiteral("Box"));
    QCOMPARE(rows[1].quantityText, QStringLiteral("2.5 box"));
    QVERIFY(!rows[1].isBase);
    rows = getStockUnitQuantityEntries(piece, Id(), units, -5);
    // A negative stock is shown in the base unit alone, with no converted row.
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0].quantityText, QStringLiteral("-5 pc"));
    // From the base outward: Box is the base, pieces multiply; a repeated unit name shows once.
    const VariantUnits twice = unitsFrom(R"([
      {"unit_conversion": {"conversion_quantity": 12, "unit": {"id": 2, "name": "Box"}, "conversion_unit": {"id": 1, "name": "Piece"}}},
      {"unit_conversion": {"conversion_quantity": 10, "unit": {"id": 2, "name": "Box"}, "conversion_unit": {"id": 3, "name": "piece"}}}])");
    rows = getStockUnitQuantityEntries(unit(2, "Box"), Id(), twice, 2);
    QCOMPARE(rows.size(), size_t(2));
    // 2 boxes * 12 = 24. The second conversion would give 20, but its "piece" matches "Piece"
    // apart from case, so the first one is kept.
    QCOMPARE(rows[1].quantityText, QStringLiteral("24 pc"));
    // The base row is labelled from the unit passed in. Without one it reads "Base unit", even
    // though the conversions name Piece.
    QCOMPARE(getStockUnitQuantityEntries(std::nullopt, Id(), units, 1)[0].label, QStringLiteral("Base unit"));
  }

  void stockInUnitChoices() {
    const VariantUnits units = unitsFrom(R"([
      {"unit_conversion": {"conversion_quantity": 12, "unit": {"id": 2, "name": "Box", "abbreviation": "box"}, "conversion_unit": {"id": 1, "name": "Piece"}}},
      {"unit_conversion": {"conversion_quantity": 6, "unit": {"id": 3, "name": "Pack"}, "conversion_unit": {"id": 1, "name": "Piece"}}},
      {"unit_conversion": {"conversion_quantity": 2, "unit": {"id": 4, "name": "Crate", "abbreviation": "BOX"}, "conversion_unit": {"id": 1, "name": "Piece"}}}])");
    const StockUnitRef piece = unit(1, "Piece");
    // The base id leads and appears once, although all three conversions refer to it. Crate (id 4)
    // is left out because its abbreviation "BOX" matches that of Box apart from case.
    QCOMPARE(collectStockInUnitIds(piece, Id(), units), (QStringList{"1", "2", "3"}));
    // Without a base unit the list is the same, as Piece is then taken from the conversions.
    QCOMPARE(collectStockInUnitIds(std::nullopt, Id(), units), (QStringList{"1", "2", "3"}));

    // A company unit under a collected id replaces the conversion's copy.
    const auto options = buildStockInUnitOptions({unit(2, "Carton"), unit(99, "Other")}, piece, Id(), units);
    QCOMPARE(options.size(), size_t(3));
    QCOMPARE(options[0].displayLabel(), QStringLiteral("Piece"));
    QCOMPARE(options[1].displayLabel(), QStringLiteral("Carton"));
    QCOMPARE(options[2].displayLabel(), QStringLiteral("Pack"));

    // Two nameless units both read "Unnamed unit": only the first is offered.
    const VariantUnits nameless = unitsFrom(R"([{"unit_conversion": {"conversion_quantity": 2,
      "unit": {"id": 7}, "conversion_unit": {"id": 8}}}])");
    const auto plain = buildStockInUnitOptions({}, std::nullopt, Id(), nameless);
    QCOMPARE(plain.size(), size_t(1));
    // The conversion_unit is treated as the base and comes first, so id 8 survives and id 7 is
    // dropped as the repeat.
    QCOMPARE(plain[0].idKey(), QStringLiteral("8"));
    // With neither units nor conversions the list is empty, with no placeholder entry.
    QVERIFY(buildStockInUnitOptions({}, std::nullopt, Id(), {}).empty());
  }
};

TAVORO_TEST_GUILESS_MAIN(StockUnitsTest)
#include "tst_stock_units.moc"
