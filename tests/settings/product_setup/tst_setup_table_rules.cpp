// The pure rules of the product setup tables: which actions a row offers per kind, mode and
// default flag, the conversion label's quantity forms and missing parts, the names used in
// dialogs, and the page's search hint per tab.
#include "screens/admin/settings/product_setup/widgets/setup_table_rules.h"
#include "screens/admin/settings/product_setup/product_setup_controller.h"
#include "screens/admin/settings/product_setup/widgets/setup_phone_lists.h"

#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

// Labels come out in the order setupRowActions() gives them, so comparing the whole list checks
// the choice, the order and the wording of the actions at once.
QStringList setupActionLabels(ProductSetupKind kind, bool archived, bool isDefault, bool applied) {
  QStringList labels;
  for (const SetupRowAction action : setupRowActions(kind, archived, isDefault, applied))
    labels << setupRowActionLabel(action);
  return labels;
}

// The name is taken as it is, without trimming, so tests can pass padded or blank names.
// std::nullopt leaves the unit without an abbreviation.
Unit setupUnitWith(const char* name, std::optional<QString> abbreviation) {
  Unit unit;
  unit.name = QString::fromUtf8(name);
  unit.abbreviation = std::move(abbreviation);
  return unit;
}

}  // namespace

// The rules are called directly with plain values, so no window or server is needed. QtTest runs a
// slot once per row of the "_data" slot that shares its name, and QFETCH finds a column by its
// variable's name, so renaming one means renaming the other.
class TstSetupTableRules : public QObject {
  Q_OBJECT

 private slots:
  // Values streamed into a row must follow the order and types of the addColumn calls. The kind
  // travels as an int and is cast back in rowActions().
  void rowActions_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("archived");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QStringList>("labels");
    using K = ProductSetupKind;
    const QStringList editDelete{"Edit", "Delete"};
    const QStringList archivedPair{"Restore", "Permanently Delete"};
    // Two rows for each of the five kinds. The row name is built from the kind word, so the
    // failing kind shows in the test log; newRow copies the text, which lets the temporary go.
    for (const K kind : {K::brands, K::categories, K::variantTypes, K::units, K::unitConversions}) {
      const QByteArray name = setupKindTexts(kind).kindWord.toUtf8();
      // Archived mode offers the same pair on every row, defaults included.
      QTest::newRow((name + " archived").constData()) << int(kind) << true << false << false << archivedPair;
      // Both flags are true here, so the row fails if either one changes the archived pair.
      QTest::newRow((name + " archived default").constData()) << int(kind) << true << true << true << archivedPair;
    }
    QTest::newRow("brand") << int(K::brands) << false << false << false << editDelete;
    QTest::newRow("category") << int(K::categories) << false << false << false << editDelete;
    QTest::newRow("unit") << int(K::units) << false << false << false << editDelete;
    // Being the default takes Delete away from a unit and puts nothing in its place.
    QTest::newRow("default unit") << int(K::units) << false << true << false << QStringList{"Edit"};
    QTest::newRow("variant type") << int(K::variantTypes) << false << false << false
                                  << QStringList{"Edit", "Set as Default", "Delete"};
    // A default variant type loses two actions, Delete and also "Set as Default", which would
    // change nothing.
    QTest::newRow("default variant type") << int(K::variantTypes) << false << true << false << QStringList{"Edit"};
    QTest::newRow("conversion") << int(K::unitConversions) << false << false << false
                                << QStringList{"Edit", "Apply to All Variants", "Delete"};
    // The applied flag swaps only the middle action; Edit and Delete keep their places.
    QTest::newRow("conversion applied") << int(K::unitConversions) << false << false << true
                                        << QStringList{"Edit", "Remove from All Variants", "Delete"};
  }

  void rowActions() {
    QFETCH(int, kind);
    QFETCH(bool, archived);
    QFETCH(bool, isDefault);
    QFETCH(bool, applied);
    QFETCH(QStringList, labels);
    QCOMPARE(setupActionLabels(ProductSetupKind(kind), archived, isDefault, applied), labels);
    // Only the permanent delete is marked as dangerous.
    for (const SetupRowAction action : setupRowActions(ProductSetupKind(kind), archived, isDefault, applied))
      QCOMPARE(setupRowActionIsDanger(action), action == SetupRowAction::permanentDelete);
  }

  // No unit at all and a unit without an abbreviation are separate cases, set by withUnit = false
  // and by "-". Both must end in "1 ? = 12 pc".
  void conversionLabel_data() {
    QTest::addColumn<bool>("withUnit");
    QTest::addColumn<QString>("unitAbbreviation");  // "-" for none
    QTest::addColumn<double>("quantity");           // below 0 for none
    QTest::addColumn<QString>("label");
    QTest::newRow("whole") << true << "box" << 12.0 << "1 box = 12 pc";
    // A whole quantity prints without decimals (12.0 gives "12"), any other row's fraction with
    // exactly two (2.5 gives "2.50").
    QTest::newRow("two decimals") << true << "kg" << 2.5 << "1 kg = 2.50 pc";
    QTest::newRow("rounded") << true << "kg" << 0.333 << "1 kg = 0.33 pc";
    QTest::newRow("no abbreviation") << true << "-" << 12.0 << "1 ? = 12 pc";
    QTest::newRow("no unit") << false << "" << 12.0 << "1 ? = 12 pc";
    // -1.0 fails the "quantity >= 0" test in conversionLabel(), so the quantity stays unset and
    // "?" takes its place.
    QTest::newRow("no quantity") << true << "kg" << -1.0 << "1 kg = ? pc";
  }

  void conversionLabel() {
    QFETCH(bool, withUnit);
    QFETCH(QString, unitAbbreviation);
    QFETCH(double, quantity);
    QFETCH(QString, label);
    UnitConversion conversion;
    if (withUnit)
      conversion.unit = setupUnitWith("Unit", unitAbbreviation == "-" ? std::nullopt : std::optional(unitAbbreviation));
    // The right-hand unit is complete in every row, so a "?" can come only from the left unit or
    // the quantity.
    conversion.conversionUnit = setupUnitWith("Piece", QStringLiteral("pc"));
    if (quantity >= 0) conversion.conversionQuantity = quantity;
    QCOMPARE(setupConversionLabel(conversion), label);
    // Dialogs name a conversion by its label, so the missing parts read "?" there too.
    QCOMPARE(setupDialogName(conversion), label);
  }

  // This line uses the trimmed names, not the abbreviations, and puts a dash where the second name
  // is missing.
  void conversionUnitsLine() {
    UnitConversion conversion;
    conversion.unit = setupUnitWith("  Box ", QStringLiteral("box"));
    QCOMPARE(setupConversionUnitsLine(conversion), QStringLiteral("Box \u2192 \u2014"));
    // A unit with a blank name counts as missing: the dash stays, and the abbreviation "pc" does
    // not step in.
    conversion.conversionUnit = setupUnitWith("   ", QStringLiteral("pc"));
    QCOMPARE(setupConversionUnitsLine(conversion), QStringLiteral("Box \u2192 \u2014"));
  }

  // Rows and dialogs trim names; a blank one reads "Unnamed …" in a row and "this …" in a dialog.
  void blankNames() {
    Brand brand;
    brand.name = QStringLiteral("   ");
    QCOMPARE(setupDialogName(brand), QStringLiteral("this brand"));
    QCOMPARE(setupTrimmedOr(brand.name, setupKindTexts(ProductSetupKind::brands).unnamed), QStringLiteral("Unnamed brand"));
    // The name is left as constructed, which must read the same as a blank one.
    VariantType type;
    QCOMPARE(setupDialogName(type), QStringLiteral("this variant type"));
    // The row wording is "type" where the dialog says "variant type", so neither text can be built
    // from the other.
    QCOMPARE(setupKindTexts(ProductSetupKind::variantTypes).unnamed, QStringLiteral("Unnamed type"));
    Unit unit;
    unit.name = QStringLiteral(" Kilogram ");
    QCOMPARE(setupDialogName(unit), QStringLiteral("Kilogram"));
  }

  // The argument is the tab's index, so moving a tab means changing these numbers as well. The
  // last hint is singular, unlike the other two.
  void pageSearchHints() {
    QCOMPARE(setupPageSearchHint(0), QStringLiteral("Search brands..."));
    QCOMPARE(setupPageSearchHint(2), QStringLiteral("Search variant types..."));
    QCOMPARE(setupPageSearchHint(4), QStringLiteral("Search unit conversion..."));
  }
};

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp file; without
// it the class has no meta-object code to link.
TAVORO_TEST_MAIN(TstSetupTableRules)
#include "tst_setup_table_rules.moc"
