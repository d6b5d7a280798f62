// The supply variant page's screen-free rules as tables: title and subtitle, the status menu's
// entries, the edit right, the Stock figures, the Units tab's texts and search, the default flags
// after a new default, and the unit-conversion dialog's exclusion.
#include <QtTest>

#include "screens/admin/supplies/supplies_api.h"
#include "screens/admin/supplies/supply_variant_rules.h"
#include "shared/helpers/unit_conversion_option_rules.h"
#include "shared/helpers/variant_details_view_rules.h"
#include "shared/helpers/variant_units_ingredients_rules.h"
#include "shared/models/json.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::supplies;

namespace {

// The result stays optional because the title and subtitle functions take an optional variant, so
// titleAndSubtitle can pass it straight on.
std::optional<Variant> svrVariant(const char* json) { return Variant::fromJson(Json::parse(json)); }

VariantUnit svrUnit(const char* json) { return VariantUnit::fromJson(Json::parse(json)); }

}  // namespace

// Qt Test pairs each slot with the one of the same name plus `_data`: the table is filled first,
// then the test runs once per row. The column names and types in a table must match the QFETCH
// lines of its test. defaultFlags has no table and runs once.
class TstSupplyVariantRules : public QObject {
  Q_OBJECT

 private slots:
  void titleAndSubtitle_data() {
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("not loaded") << "" << "Variant Details" << "";
    QTest::newRow("name, product differs") << R"({"name":" Flour ","sku":"FL","product":{"name":" Baking "}})"
                                           << "Flour" << "Baking";
    // With no name key at all the trimmed SKU becomes the title, and the product name is still
    // free to be the subtitle.
    QTest::newRow("no name: the SKU") << R"({"sku":" FL-1 ","product":{"name":"Baking"}})" << "FL-1" << "Baking";
    // Here the name is present but blank, and the title goes past "FL-1" to the product name. The
    // SKU therefore stands in only for an absent name. The subtitle is empty because it would
    // repeat the title.
    QTest::newRow("blank name skips the SKU") << R"({"name":"  ","sku":"FL-1","product":{"name":"Baking"}})"
                                              << "Baking" << "";
    // The product name "Baking " carries a trailing space, so this row holds only if both texts
    // are trimmed before they are compared.
    QTest::newRow("subtitle equal to the title") << R"({"name":"Baking","product":{"name":"Baking "}})" << "Baking"
                                                 << "";
    QTest::newRow("nothing at all") << R"({"name":"","product":{"name":" "}})" << "Variant Details" << "";
  }
  void titleAndSubtitle() {
    QFETCH(QString, variant);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    // An empty cell becomes nullopt instead of being parsed, which is how the table expresses a
    // variant that is not loaded.
    const std::optional<Variant> v = variant.isEmpty() ? std::nullopt : svrVariant(variant.toUtf8().constData());
    QCOMPARE(supplyVariantTitle(v), title);
    // value_or turns a missing subtitle into an empty text, so the table does not tell the two
    // apart.
    QCOMPARE(supplyVariantSubtitle(v).value_or(QString()), subtitle);
  }

  // The five "Set as" entries in order; the current status (any case) disabled, all open without one.
  void statusMenuEntries_data() {
    // Cells of this column need the explicit std::optional<QString>(...): a bare literal would be
    // stored as a QString and not match the column type.
    QTest::addColumn<std::optional<QString>>("status");
    QTest::addColumn<QStringList>("enabled");
    QTest::newRow("none") << std::optional<QString>()
                          << QStringList{"Draft", "Active", "Archived", "Discontinued", "Coming Soon"};
    QTest::newRow("active, lower case") << std::optional<QString>("active")
                                        << QStringList{"Draft", "Archived", "Discontinued", "Coming Soon"};
    // The match ignores case and covers the two-word key: "COMING SOON" closes "Coming Soon" and
    // leaves the other four open.
    QTest::newRow("coming soon") << std::optional<QString>("COMING SOON")
                                 << QStringList{"Draft", "Active", "Archived", "Discontinued"};
    // A status that equals none of the five keys closes nothing, the same result as no status.
    QTest::newRow("unknown word") << std::optional<QString>("Paused")
                                  << QStringList{"Draft", "Active", "Archived", "Discontinued", "Coming Soon"};
  }
  void statusMenuEntries() {
    QFETCH(std::optional<QString>, status);
    QFETCH(QStringList, enabled);
    QStringList open;
    QStringList texts;
    for (const VariantStatusEntry& entry : variantStatusEntries(status)) {
      texts << entry.text;
      if (entry.enabled) open << entry.key;
    }
    // The texts are compared on every row, so the current status must stay in the list as a
    // disabled entry and not drop out. The extra parentheses keep the commas inside the braces
    // from splitting the macro's arguments.
    QCOMPARE(texts, (QStringList{"Set as Draft", "Set as Active", "Set as Archived", "Set as Discontinued",
                                 "Set as Coming Soon"}));
    QCOMPARE(open, enabled);
  }

  void editRight_data() {
    QTest::addColumn<std::optional<QString>>("role");
    QTest::addColumn<bool>("edits");
    QTest::addColumn<bool>("cost");
    QTest::newRow("admin") << std::optional<QString>("Admin") << true << true;
    QTest::newRow("manager") << std::optional<QString>("manager") << true << true;
    QTest::newRow("inventory clerk") << std::optional<QString>("Inventory Clerk") << true << true;
    QTest::newRow("cashier") << std::optional<QString>("cashier") << false << false;
    // The two rights are independent: "super admin" and a missing role may not edit yet still see
    // the stock cost, while the cashier has neither.
    QTest::newRow("super admin") << std::optional<QString>("super admin") << false << true;
    QTest::newRow("none") << std::optional<QString>() << false << true;
  }
  void editRight() {
    QFETCH(std::optional<QString>, role);
    QFETCH(bool, edits);
    QFETCH(bool, cost);
    QCOMPARE(supplyVariantCanEdit(role), edits);
    QCOMPARE(supplyVariantShowsStockCost(role), cost);
  }

  // Whole numbers without decimals, others with two; Available never below 0.
  void stockFigures_data() {
    QTest::addColumn<QString>("variant");
    // The three texts are quantity, reserved and available, in the order stockFigures lists them.
    QTest::addColumn<QStringList>("figures");
    QTest::newRow("absent") << "{}" << QStringList{"0", "0", "0"};
    // Available is 10 - 2.5 = 7.5, written "7.50". Decimals are chosen per figure, so the quantity
    // beside it stays "10".
    QTest::newRow("fractions") << R"({"total_quantity":10,"total_reserved_quantity":2.5})"
                               << QStringList{"10", "2.50", "7.50"};
    // 3 - 5 gives -2, which is shown as "0"; the reserved figure keeps its real value of 5.
    QTest::newRow("over-reserved") << R"({"total_quantity":3,"total_reserved_quantity":5})"
                                   << QStringList{"3", "5", "0"};
  }
  void stockFigures() {
    QFETCH(QString, variant);
    QFETCH(QStringList, figures);
    // The optional is dereferenced unchecked, so each row must hold JSON that Variant::fromJson
    // accepts, as it does the empty object.
    const SupplyVariantStockFigures f = supplyVariantStockFigures(*svrVariant(variant.toUtf8().constData()));
    QCOMPARE((QStringList{f.quantity, f.reserved, f.available}), figures);
  }

  // The local search: names, the plain quantity (0.5 finds 0.50) and "default" for the default.
  void unitsSearch_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("blank") << "  " << QStringList{"70", "71", "72"};
    // Row 70 is found through its is_default flag, since none of its names contains the word.
    QTest::newRow("default") << "DEFAULT" << QStringList{"70"};
    QTest::newRow("quantity 0.5") << "0.5" << QStringList{"71"};
    // The search reads the quantity as "0.5", which does not contain "0.50", although the table
    // cell displays "0.50".
    QTest::newRow("two decimals do not match") << "0.50" << QStringList{};
    QTest::newRow("whole quantity reads 12.0") << "12.0" << QStringList{"70"};
    // The keyword is trimmed, case is ignored and part of a name is enough; all three rows convert
    // to Kilogram.
    QTest::newRow("conversion unit") << " kilo " << QStringList{"70", "71", "72"};
    QTest::newRow("unit name") << "sack" << QStringList{"71"};
  }
  void unitsSearch() {
    QFETCH(QString, keyword);
    QFETCH(QStringList, kept);
    // The order matters, as the quantity checks below pick rows by index. Row 71 names its unit by
    // abbreviation alone, and row 72 has neither unit nor quantity.
    const QList<VariantUnit> rows{
        svrUnit(R"({"id":70,"is_default":true,"unit_conversion":{"unit":{"name":"Box"},"conversion_unit":{"name":"Kilogram"},"conversion_quantity":12}})"),
        svrUnit(R"({"id":71,"unit_conversion":{"unit":{"abbreviation":"Sack"},"conversion_unit":{"name":"Kilogram"},"conversion_quantity":0.5}})"),
        svrUnit(R"({"id":72,"unit_conversion":{"conversion_unit":{"name":"Kilogram"}}})")};
    QStringList ids;
    for (const VariantUnit& row : filterMarkedVariantUnits(rows, keyword)) ids << row.id.toText();
    QCOMPARE(ids, kept);
    // The second argument is the text for a missing quantity: row 71 has one and ignores it, row
    // 72 has none and returns it unchanged.
    QCOMPARE(variantUnitQuantityText(rows.at(1), QStringLiteral("-")), QStringLiteral("0.50"));
    QCOMPARE(variantUnitQuantityText(rows.at(2), QStringLiteral("—")), QStringLiteral("—"));
  }

  // After a new default exactly the matching row (by integer part) is flagged; the rest stays.
  void defaultFlags() {
    // The ids come as an integer, a decimal and a string on purpose: the integer 71 passed below
    // has to find the row whose id is 71.0.
    const QList<VariantUnit> rows{svrUnit(R"({"id":70,"is_default":true,"unit_conversion_id":7})"),
                                  svrUnit(R"({"id":71.0,"unit_conversion_id":8,"unit_price":{"price":5}})"),
                                  svrUnit(R"({"id":"72"})")};
    const QList<VariantUnit> next = withSupplyDefaultUnit(rows, Id::fromJson(Json(71)));
    QCOMPARE(next.at(0).isDefault, false);
    QCOMPARE(next.at(1).isDefault, true);
    QCOMPARE(next.at(2).isDefault, false);
    // The newly flagged row must keep its other fields, here the conversion id 8 and the price 5.
    QCOMPARE(next.at(1).unitConversionId.toText(), QStringLiteral("8"));
    QVERIFY(next.at(1).unitPrice && next.at(1).unitPrice->price == 5.0);
    // Two empty ids do not count as the same, whereas the string "12" and the number 12.0 do.
    QVERIFY(!sameSupplyId(Id(), Id()));
    QVERIFY(sameSupplyId(Id::fromJson(Json("12")), Id::fromJson(Json(12.0))));
  }

  // The dialog leaves out conversions by id key; an empty set keeps all.
  void dialogExclusion_data() {
    QTest::addColumn<QStringList>("excluded");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("none excluded") << QStringList{} << QStringList{"5", "5.0", "6", ""};
    // One key removes both 5 and 5.0, even though the second id reads "5.0" as text. The option
    // without an id stays, as the empty text at the end.
    QTest::newRow("key 5") << QStringList{"5"} << QStringList{"6", ""};
    // Key 9 belongs to no option and has no effect; the kept options stay in their original order.
    QTest::newRow("keys 6 and 9") << QStringList{"6", "9"} << QStringList{"5", "5.0", ""};
  }
  void dialogExclusion() {
    QFETCH(QStringList, excluded);
    QFETCH(QStringList, kept);
    const QList<UnitConversionOption> options{
        UnitConversionOption::fromJson(Json{{"id", 5}}), UnitConversionOption::fromJson(Json{{"id", 5.0}}),
        UnitConversionOption::fromJson(Json{{"id", "6"}}), UnitConversionOption::fromJson(Json::object())};
    QStringList ids;
    for (const UnitConversionOption& option :
         withoutAttachedConversions(options, QSet<QString>(excluded.begin(), excluded.end())))
      ids << option.id.toText();
    QCOMPARE(ids, kept);
  }
};

// The moc include that follows is required because the Q_OBJECT class is defined in a .cpp; its
// name has to follow this file's name.
TAVORO_TEST_MAIN(TstSupplyVariantRules)
#include "tst_supply_variant_rules.moc"
