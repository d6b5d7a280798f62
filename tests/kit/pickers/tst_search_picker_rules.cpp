/*
 * Checks the picker's rules as plain functions, with no window and no search: the sheet's height
 * fractions, the local label filter, the text of the create button and the test for whether two
 * values are the same item. Qt Test runs each table slot first and then calls the slot of the same
 * name once per row. Three tables hold inputs that the test slot passes to the rule. The selection
 * table holds finished results instead, because the compared type changes from row to row and
 * could not share one column.
 */
#include "shared/helpers/search_picker_rules.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;

namespace {

// None of the four record types here has an operator==, so only an id can make two of their values
// match.
struct RuleUnitWithOptionalId {
  std::optional<qint64> id;
  QString name;
};

struct RuleUnitWithId {
  // A default-made Id counts as no id: two RuleUnitWithId{} values do not match, although their
  // ids are alike.
  Id id;
  QString name;
};

struct RuleUnitWithTextId {
  // A plain text id has no separate missing state, so the empty string plays that part and never
  // matches.
  QString id;
  QString name;
};

// With neither an id nor equality the rule must still compile for the type, and it answers false
// even for identical names.
struct RuleUnitWithoutId {
  QString name;
};

}  // namespace

class SearchPickerRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void sheetSizes_data() {
    QTest::addColumn<double>("initialIn");  // negative: none
    QTest::addColumn<double>("minimumIn");  // negative: none
    QTest::addColumn<double>("initial");
    QTest::addColumn<double>("minimum");
    QTest::newRow("defaults") << -1.0 << -1.0 << 0.6 << 0.35;
    // The initial size is limited first, then the minimum is held at or below it: 0.1 rises to
    // 0.25, and the default minimum of 0.35 comes down to 0.25 with it.
    QTest::newRow("initial below the floor") << 0.1 << -1.0 << 0.25 << 0.25;
    QTest::newRow("minimum above the initial") << 0.4 << 0.45 << 0.4 << 0.4;
    QTest::newRow("initial above the ceiling") << 0.99 << -1.0 << 0.92 << 0.35;
    // The minimum has its own floor: 0.05 rises to 0.15 and the initial 0.6 is left alone.
    QTest::newRow("minimum below its floor") << 0.6 << 0.05 << 0.6 << 0.15;
    QTest::newRow("both inside") << 0.8 << 0.5 << 0.8 << 0.5;
  }

  void sheetSizes() {
    QFETCH(double, initialIn);
    QFETCH(double, minimumIn);
    QFETCH(double, initial);
    QFETCH(double, minimum);
    // Turns the table's negative marker into an absent value. Zero would go through as a real
    // size.
    const auto given = [](double v) { return v < 0 ? std::nullopt : std::optional<double>(v); };
    const PickerSheetSizes sizes = pickerSheetSizes(given(initialIn), given(minimumIn));
    QCOMPARE(sizes.initial, initial);
    QCOMPARE(sizes.minimum, minimum);
    // The maximum does not depend on the inputs, and it is also the ceiling that cuts an initial
    // of 0.99 to 0.92.
    QCOMPARE(sizes.maximum, 0.92);
  }

  // Lower-cased, not trimmed, labels only, in the list's order.
  void localFilter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("shown");
    // 0 "Apple", 1 "Green apple", 2 "Grape", 3 "Snapper"
    QTest::newRow("empty shows all") << "" << QList<int>{0, 1, 2, 3};
    // The text becomes "ap", which also sits inside "Grape" and "Snapper", so a match need not
    // start a word.
    QTest::newRow("any case, anywhere") << "AP" << QList<int>{0, 1, 2, 3};
    QTest::newRow("a leading blank needs a word break") << " ap" << QList<int>{1};
    // Both labels with "apple" end at the "e", so the kept blank leaves nothing to match.
    QTest::newRow("a trailing blank is kept") << "apple " << QList<int>{};
    QTest::newRow("blanks only match labels with blanks") << " " << QList<int>{1};
    QTest::newRow("no match") << "kiwi" << QList<int>{};
  }

  void localFilter() {
    QFETCH(QString, text);
    QFETCH(QList<int>, shown);
    const QStringList labels{"Apple", "Green apple", "Grape", "Snapper"};
    // The filter gives positions in the label list, not the labels themselves.
    QCOMPARE(pickerFilter(labels, text), shown);
  }

  void createLabel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("nothingShown");
    QTest::addColumn<QString>("createLabel");  // empty: none
    QTest::addColumn<QString>("label");
    QTest::newRow("unmatched text, trimmed") << "  Box  " << true << "" << "Create \"Box\"";
    // The typed text wins only while no row is shown; the next row has the same label but a match,
    // and there the caller's label stands.
    QTest::newRow("unmatched text beats the caller's label") << "Box" << true << "New unit" << "Create \"Box\"";
    QTest::newRow("text that matches") << "Bo" << false << "New unit" << "New unit";
    // The blanks trim to nothing, so there is no name to offer and the default label is used.
    QTest::newRow("blank text with no rows") << "   " << true << "" << "Add new";
    QTest::newRow("nothing typed") << "" << false << "" << "Add new";
  }

  void createLabel() {
    QFETCH(QString, text);
    QFETCH(bool, nothingShown);
    QFETCH(QString, createLabel);
    QFETCH(QString, label);
    const std::optional<QString> given = createLabel.isEmpty() ? std::nullopt : std::optional<QString>(createLabel);
    QCOMPARE(pickerCreateLabel(text, nothingShown, given), label);
  }

  // Equality first, then the JSON "id", then the record's id; a missing id never matches.
  void selectionTest_data() {
    QTest::addColumn<bool>("actual");
    QTest::addColumn<bool>("expected");
    QTest::newRow("none selected") << isItemSelected<int>(std::nullopt, 1) << false;
    QTest::newRow("equal values") << isItemSelected<int>(3, 3) << true;
    QTest::newRow("different values") << isItemSelected<int>(3, 4) << false;

    const Json a1 = Json::parse(R"({"id": 1, "name": "a"})");
    const Json b1 = Json::parse(R"({"id": 1, "name": "b"})");
    const Json c2 = Json::parse(R"({"id": 2, "name": "a"})");
    const Json text1 = Json::parse(R"({"id": "1", "name": "a"})");
    const Json noIdA = Json::parse(R"({"name": "a"})");
    const Json noIdB = Json::parse(R"({"name": "b"})");
    const Json nullIdA = Json::parse(R"({"id": null, "name": "a"})");
    const Json nullIdB = Json::parse(R"({"id": null, "name": "b"})");
    // The two objects differ as a whole because of the name, so the equal ids decide.
    QTest::newRow("json: same id, other fields differ") << isItemSelected<Json>(a1, b1) << true;
    QTest::newRow("json: other id") << isItemSelected<Json>(a1, c2) << false;
    // Ids are compared with their type: the number 1 is not the text "1".
    QTest::newRow("json: integer id vs text id") << isItemSelected<Json>(a1, text1) << false;
    // If two missing ids counted as equal, one selected item without an id would mark all others
    // without one.
    QTest::newRow("json: neither has an id") << isItemSelected<Json>(noIdA, noIdB) << false;
    QTest::newRow("json: both ids null") << isItemSelected<Json>(nullIdA, nullIdB) << false;
    // Equality is tried before any id, so an object without an id can still match itself.
    QTest::newRow("json: equal objects without ids") << isItemSelected<Json>(noIdA, noIdA) << true;
    QTest::newRow("json: non-objects by equality") << isItemSelected<Json>(Json("x"), Json("x")) << true;

    QTest::newRow("record: fresh copy, same id")
        << isItemSelected(RuleUnitWithOptionalId{7, "Box"}, RuleUnitWithOptionalId{7, "Box (renamed)"}) << true;
    QTest::newRow("record: other id")
        << isItemSelected(RuleUnitWithOptionalId{7, "Box"}, RuleUnitWithOptionalId{8, "Box"}) << false;
    QTest::newRow("record: both ids missing")
        << isItemSelected(RuleUnitWithOptionalId{std::nullopt, "Box"}, RuleUnitWithOptionalId{std::nullopt, "Box"})
        << false;
    QTest::newRow("record: one id missing")
        << isItemSelected(RuleUnitWithOptionalId{7, "Box"}, RuleUnitWithOptionalId{std::nullopt, "Box"}) << false;
    QTest::newRow("record Id: same integer")
        << isItemSelected(RuleUnitWithId{Id::ofInteger(5), "a"}, RuleUnitWithId{Id::ofInteger(5), "b"}) << true;
    QTest::newRow("record Id: 12 vs \"12\"")
        << isItemSelected(RuleUnitWithId{Id::ofInteger(12), "a"}, RuleUnitWithId{Id::ofText("12"), "a"}) << false;
    QTest::newRow("record Id: both none") << isItemSelected(RuleUnitWithId{}, RuleUnitWithId{}) << false;
    QTest::newRow("record text id: same") << isItemSelected(RuleUnitWithTextId{"u1", "a"}, RuleUnitWithTextId{"u1", "b"})
                                          << true;
    QTest::newRow("record text id: both empty")
        << isItemSelected(RuleUnitWithTextId{"", "a"}, RuleUnitWithTextId{"", "a"}) << false;
    QTest::newRow("record without id or equality")
        << isItemSelected(RuleUnitWithoutId{"a"}, RuleUnitWithoutId{"a"}) << false;
  }

  void selectionTest() {
    QFETCH(bool, actual);
    QFETCH(bool, expected);
    QCOMPARE(actual, expected);
  }
};

TAVORO_TEST_APPLESS_MAIN(SearchPickerRulesTest)
#include "tst_search_picker_rules.moc"
