// The Units and Ingredients tabs' screen-free rules: the unit-conversion row texts and local
// filter, the ingredient texts and quantity check, and the ingredient dialog's unit choices.
#include <QtTest>

#include "shared/helpers/variant_units_ingredients_rules.h"
#include "shared/models/json.h"
#include "test_registry.h"

using namespace tavoro;

namespace {

// The abbreviation key is present even when left out by the caller, so these units carry empty
// text there, not a missing field.
Json vtUnit(int id, const char* name, const char* abbreviation = "") {
  return Json{{"id", id}, {"name", name}, {"abbreviation", abbreviation}};
}

// A variant unit wrapping a conversion: one `unit` is `quantity` of `conversionUnit`.
VariantUnit vtConversion(int id, Json unit, Json conversionUnit, Json quantity) {
  // The conversion's id is ten times the row's (row 1 holds conversion 10), so a mix-up of the two
  // ids shows in the results.
  return VariantUnit::fromJson(Json{{"id", id},
                                    {"unit_conversion", Json{{"id", id * 10},
                                                             {"unit", std::move(unit)},
                                                             {"conversion_unit", std::move(conversionUnit)},
                                                             {"conversion_quantity", std::move(quantity)}}}});
}

// JSON null becomes nullopt, which lets a data row written as the text "null" stand for a variant
// without a base unit.
std::optional<Unit> vtBase(Json json) {
  if (json.is_null()) return std::nullopt;
  return Unit::fromJson(json);
}

// Packs id, label and base flag into one text such as "1:Piece*", so a single list comparison also
// checks the order of the choices.
QStringList vtChoiceTexts(const QList<IngredientUnitChoice>& choices) {
  QStringList texts;
  for (const IngredientUnitChoice& c : choices) texts << c.id.toText() + ":" + c.label + (c.isBase ? "*" : "");
  return texts;
}

}  // namespace

// Each test calls plain rule functions on values built in memory, so no server, page or event loop
// is set up. Qt Test runs a slot once per row of the slot with the same name plus _data.
class TstVariantTabRules : public QObject {
  Q_OBJECT

 private slots:
  // Box → Piece 2.5, Pack → Piece 12, and a row without a conversion.
  void unitConversionFilter_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("kept");
    QTest::newRow("blank keeps all") << "  " << QList<int>{1, 2, 3};
    QTest::newRow("plain quantity 2.5") << "2.5" << QList<int>{1};
    // The search text and the shown text differ: 2.5 is searched as "2.5" but displayed as "2.50",
    // so typing the displayed form finds nothing.
    QTest::newRow("two-decimal 2.50 is not the search form") << "2.50" << QList<int>{};
    // Row 2's quantity is the integer 12, yet its search form carries one decimal.
    QTest::newRow("whole number as 12.0") << "12.0" << QList<int>{2};
    QTest::newRow("unit names in any case, trimmed") << " PIECE " << QList<int>{1, 2};
    // Row 1 has "Piece" followed by 2.5, so "piece 2" is found there. In row 2 the name is
    // followed by 12.0, which starts with 1.
    QTest::newRow("name and quantity across the space") << "piece 2" << QList<int>{1};
    // Row 3 has no conversion, so dashes stand in for its texts and remain searchable.
    QTest::newRow("the dash of a missing conversion") << "- -" << QList<int>{3};
  }
  void unitConversionFilter() {
    QFETCH(QString, query);
    QFETCH(QList<int>, kept);
    const QList<VariantUnit> rows{vtConversion(1, vtUnit(2, "Box"), vtUnit(1, "Piece"), 2.5),
                                  vtConversion(2, vtUnit(3, "", " pk "), vtUnit(1, "Piece"), 12),
                                  VariantUnit::fromJson(Json{{"id", 3}})};
    QList<int> ids;
    for (const VariantUnit& row : filterVariantUnits(rows, query)) ids << row.id.toText().toInt();
    QCOMPARE(ids, kept);
  }

  void unitConversionTexts() {
    // Covers both name rules: " Box " is trimmed, and a unit with an empty name falls back to its
    // abbreviation, "pc".
    const VariantUnit box = vtConversion(1, vtUnit(2, " Box "), vtUnit(1, "", "pc"), 2.5);
    QCOMPARE(variantUnitDisplayName(box.unitConversion->unit), QStringLiteral("Box"));
    QCOMPARE(variantUnitDisplayName(box.unitConversion->conversionUnit), QStringLiteral("pc"));
    QCOMPARE(variantUnitQuantityText(box), QStringLiteral("2.50"));
    const VariantUnit bare = VariantUnit::fromJson(Json{{"id", 3}});
    // The bare row has no conversion to dereference, so the missing unit is passed as nullopt
    // directly.
    QCOMPARE(variantUnitDisplayName(std::nullopt), QStringLiteral("-"));
    QCOMPARE(variantUnitQuantityText(bare), QStringLiteral("-"));
  }

  void ingredientTexts() {
    // Whole numbers drop their decimals, while fractions get two: 1.5 reads "1.50".
    QCOMPARE(ingredientQuantityText(2.0), QStringLiteral("2"));
    QCOMPARE(ingredientQuantityText(0.25), QStringLiteral("0.25"));
    QCOMPARE(ingredientQuantityText(1.5), QStringLiteral("1.50"));
    QCOMPARE(ingredientQuantityText(std::nullopt), QStringLiteral("-"));
    const auto line = [](Json supply) { return ingredientSupplySecondLine(Variant::fromJson(supply)); };
    // Both parts are trimmed before they are joined; when one is missing, the separator goes with
    // it, as the next two checks show.
    QCOMPARE(line(Json{{"id", 1}, {"sku", " F-1 "}, {"base_unit", vtUnit(1, " Gram ")}}),
             std::optional<QString>(QStringLiteral("Gram · SKU: F-1")));
    QCOMPARE(line(Json{{"id", 1}, {"base_unit", vtUnit(1, "", "g")}}), std::optional<QString>(QStringLiteral("g")));
    QCOMPARE(line(Json{{"id", 1}, {"sku", "F-1"}}), std::optional<QString>(QStringLiteral("SKU: F-1")));
    // With no unit and a blank SKU the result is nullopt, not an empty text.
    QCOMPARE(line(Json{{"id", 1}, {"sku", "  "}}), std::optional<QString>());
  }

  void ingredientQuantity_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");  // 0: refused
    // Zero and -1 are valid numbers but still refused: a quantity must be above zero.
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("negative") << "-1" << 0.0;
    QTest::newRow("word") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("spaces around") << " 1.5 " << 1.5;
  }
  void ingredientQuantity() {
    QFETCH(QString, text);
    QFETCH(double, value);
    const std::optional<double> parsed = parseIngredientQuantity(text);
    QCOMPARE(parsed.value_or(0.0), value);
  }

  // Base unit Piece (id 1, "pc").
  void sameUnit_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("same");
    const QString piece = R"({"id": 1, "name": "Piece", "abbreviation": "pc"})";
    // The id decides alone here: numeric 1 equals the text "1" although the names differ.
    QTest::newRow("same id as text") << piece << R"({"id": "1", "name": "Other"})" << true;
    QTest::newRow("other id, name in another case") << piece << R"({"id": 9, "name": " PIECE "})" << true;
    // Names and abbreviations are compared across each other, ignoring case: the unit's name "PC"
    // meets the base's abbreviation "pc".
    QTest::newRow("other id, abbreviation as the name") << piece << R"({"id": 9, "name": "PC"})" << true;
    QTest::newRow("other id and words") << piece << R"({"id": 9, "name": "Box", "abbreviation": "bx"})" << false;
    // Two empty names are equal as strings, so they must be left out of the comparison, or
    // unrelated unnamed units would count as one.
    QTest::newRow("empty words are not shared") << R"({"id": 1, "name": "", "abbreviation": ""})"
                                                << R"({"id": 9, "name": "", "abbreviation": ""})" << false;
    QTest::newRow("no base unit") << "null" << R"({"id": 1, "name": "Piece"})" << false;
  }
  void sameUnit() {
    QFETCH(QString, base);
    QFETCH(QString, unit);
    QFETCH(bool, same);
    QCOMPARE(sameIngredientUnit(vtBase(Json::parse(base.toStdString())),
                                Unit::fromJson(Json::parse(unit.toStdString()))),
             same);
  }

  void buildChoices_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QList<VariantUnit>>("units");
    QTest::addColumn<QStringList>("choices");  // id:label, * for the base unit
    const QString piece = R"({"id": 1, "name": "Piece", "abbreviation": "pc"})";
    const Json pieceJson = Json::parse(piece.toStdString());
    QTest::newRow("only the base unit") << piece << QList<VariantUnit>{} << QStringList{"1:Piece*"};
    // One side is the base, which is already listed first, so only the other side is added.
    QTest::newRow("box to piece offers box")
        << piece << QList<VariantUnit>{vtConversion(1, vtUnit(2, "Box"), pieceJson, 12)}
        << QStringList{"1:Piece*", "2:Box"};
    QTest::newRow("piece to pack offers pack")
        << piece << QList<VariantUnit>{vtConversion(1, pieceJson, vtUnit(3, "Pack"), 0.5)}
        << QStringList{"1:Piece*", "3:Pack"};
    // Neither side is the base and nothing links them to Piece, yet both are offered, the
    // conversion's unit before its conversion unit.
    QTest::newRow("case to box offers case, then box")
        << piece << QList<VariantUnit>{vtConversion(1, vtUnit(4, "Case"), vtUnit(2, "Box"), 6)}
        << QStringList{"1:Piece*", "4:Case", "2:Box"};
    // Row 1 adds Box; row 2 then adds Case and skips Box, because id 2 is already listed.
    QTest::newRow("a unit reached twice is offered once")
        << piece
        << QList<VariantUnit>{vtConversion(1, vtUnit(2, "Box"), pieceJson, 12),
                              vtConversion(2, vtUnit(4, "Case"), vtUnit(2, "Box"), 6)}
        << QStringList{"1:Piece*", "2:Box", "4:Case"};
    // Id 9 differs from the base's id 1, but the name matches in another case, so no second Piece
    // appears.
    QTest::newRow("another id named like the base counts as the base")
        << piece << QList<VariantUnit>{vtConversion(1, vtUnit(2, "Box"), vtUnit(9, "piece"), 12)}
        << QStringList{"1:Piece*", "2:Box"};
    // In turn: a zero quantity, a null quantity, a unit with a blank name, and a row with no
    // conversion. None adds a choice, and the base unit stays.
    QTest::newRow("unusable conversions are skipped")
        << piece
        << QList<VariantUnit>{vtConversion(1, vtUnit(2, "Box"), pieceJson, 0),
                              vtConversion(2, vtUnit(3, "Pack"), pieceJson, nullptr),
                              vtConversion(3, vtUnit(5, "  "), pieceJson, 2),
                              VariantUnit::fromJson(Json{{"id", 4}})}
        << QStringList{"1:Piece*"};
    // Without a base nothing is starred, and Piece is an ordinary choice placed after Box.
    QTest::newRow("no base unit: both sides of each conversion")
        << "null" << QList<VariantUnit>{vtConversion(1, vtUnit(2, "Box"), pieceJson, 12)}
        << QStringList{"2:Box", "1:Piece"};
    QTest::newRow("no base unit, no conversions") << "null" << QList<VariantUnit>{} << QStringList{};
  }
  void buildChoices() {
    QFETCH(QString, base);
    QFETCH(QList<VariantUnit>, units);
    QFETCH(QStringList, choices);
    QCOMPARE(vtChoiceTexts(buildIngredientUnitChoices(vtBase(Json::parse(base.toStdString())), units)), choices);
  }
};

TAVORO_TEST_MAIN(TstVariantTabRules)
#include "tst_variant_tab_rules.moc"
