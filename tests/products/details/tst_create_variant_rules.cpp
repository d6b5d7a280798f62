// The create-variant dialog's pure rules: the abbreviation, the generated SKU and name, the types
// it offers, the submit gate and the one variant map it posts.
#include <QTest>

#include "test_registry.h"

#include "screens/admin/products/create_variant_rules.h"

using namespace tavoro;

namespace {

// Builds a type by way of JSON, so the tests also go through fromJson(). Each value is a pair of
// id and text, and the id may be a number or a text. A missing status leaves the key out
// altogether. The set of deleted values holds positions in the list, not ids: {1} marks the second
// value.
ProductVariantType createRulesType(int id, const char* name, const QList<QPair<Json, QString>>& values,
                                   std::optional<QString> status = QStringLiteral("Active"), QSet<int> deleted = {}) {
  // The inner variant type gets ten times the outer id, so a rule that mixed up the two ids would
  // show.
  Json json{{"id", id}, {"variant_type", Json{{"id", id * 10}, {"name", name}}}};
  if (status) json["status"] = status->toStdString();
  Json list = Json::array();
  for (int i = 0; i < values.size(); ++i)
    list.push_back(Json{{"id", values.at(i).first},
                        {"value", values.at(i).second.toStdString()},
                        {"is_deleted", deleted.contains(i)}});
  json["values"] = list;
  return ProductVariantType::fromJson(json);
}

// Color added first (id 1), Size second (id 2): shown Size, then Color.
QList<ProductVariantType> createRulesShirtTypes() {
  // The filter runs first and the reordering second, as for the types a user would be offered. The
  // spaces in " Small " are there to show trimming, and the {1} marks that value as deleted.
  return createVariantDisplayOrder(createVariantKeptTypes(
      {createRulesType(1, "Color", {{Json(11), "Red"}, {Json(12), "Blue"}}),
       createRulesType(2, "Size", {{Json(21), "Large"}, {Json(22), " Small "}}, QStringLiteral("Active"), {1})}));
}

}  // namespace

// These rules are plain functions of their arguments, so the tests need no window, server or
// shared setup. Most checks compare a finished text, and the posted maps are compared in dumped
// form.
class CreateVariantRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void abbreviation_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The rule the rows spell out: drop everything but plain Latin letters and digits, join what
    // is left, cut it at four characters and use capitals.
    QTest::newRow("hyphen dropped") << "T-Shirt" << "TSHI";
    QTest::newRow("short word") << "Red" << "RED";
    // The space goes before the cut, so "100 ml" is 100ML and then 100M.
    QTest::newRow("digits and space") << "100 ml" << "100M";
    // Accented letters are removed and not turned into plain ones, which leaves just the "t" in
    // the middle.
    QTest::newRow("accented letters removed") << "Été" << "T";
    QTest::newRow("only symbols") << "***" << "";
    QTest::newRow("spaces only after removal") << " * * " << "";
    QTest::newRow("inner whitespace joined") << "  x  y\tz w v " << "XYZW";
    QTest::newRow("cut at four") << "Coffee" << "COFF";
    QTest::newRow("three letters kept") << "Hot" << "HOT";
    QTest::newRow("digits first") << "12 oz" << "12OZ";
    // Removing the accented letter first leaves "CafLatte", which gives CAFL. Cutting first would
    // have left CAF.
    QTest::newRow("accent dropped before the cut") << "Café Latte" << "CAFL";
    QTest::newRow("brackets dropped") << "(500 ml)" << "500M";
    // Nothing is left to abbreviate, so the result is empty. Callers have to cope with that, as
    // the "***" product below shows.
    QTest::newRow("non-Latin letters only") << "Кофе" << "";
  }
  void abbreviation() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(createVariantAbbreviation(text), expected);
  }

  void inactiveTypesDroppedAndOrderReversed() {
    // Color is active and Fit has no status at all, and both are kept. Size and Cut are inactive
    // in two spellings and are dropped. The ids left are 1 and 3, shown as 3 and then 1.
    const QList<ProductVariantType> kept = createVariantKeptTypes(
        {createRulesType(1, "Color", {}), createRulesType(2, "Size", {}, QStringLiteral("INACTIVE")),
         createRulesType(3, "Fit", {}, std::nullopt), createRulesType(4, "Cut", {}, QStringLiteral("Inactive"))});
    QCOMPARE(kept.size(), 2);
    const QList<ProductVariantType> shown = createVariantDisplayOrder(kept);
    QCOMPARE(shown.at(0).id.toText(), QStringLiteral("3"));
    QCOMPARE(shown.at(1).id.toText(), QStringLiteral("1"));
    // Deleted values are not offered.
    QCOMPARE(createVariantPickerValues(createRulesShirtTypes().at(0)).size(), 1);
  }

  void generatedFields_data() {
    QTest::addColumn<QString>("product");
    QTest::addColumn<QStringList>("picks");  // "type:value" in pick order
    QTest::addColumn<QString>("nameText");
    QTest::addColumn<bool>("fromNameEdit");
    QTest::addColumn<QString>("sku");
    QTest::addColumn<QString>("name");  // "<keep>": the Name field is left alone
    QTest::newRow("nothing picked") << "T-Shirt" << QStringList{} << "" << false << "TSHI" << "<keep>";
    // Color's value is picked before Size's, yet the result starts with Large, because the parts
    // follow the display order.
    QTest::newRow("display order, not pick order")
        << "T-Shirt" << QStringList{"1:11", "2:21"} << "" << false << "TSHI-LARG-RED" << "Large / Red";
    // With fromNameEdit set, the picks are left out of the SKU and the name text stands in for
    // them. The name itself is not rewritten while the user types in it.
    QTest::newRow("name edit abbreviates the whole name")
        << "T-Shirt" << QStringList{"1:11", "2:21"} << "Large Red Cotton" << true << "TSHI-LARG" << "<keep>";
    QTest::newRow("typed name without picks") << "T-Shirt" << QStringList{} << "Blue" << true << "TSHI-BLUE"
                                              << "<keep>";
    // An empty product part is skipped together with its hyphen, so the SKU is RED and not "-RED".
    QTest::newRow("product abbreviates to nothing") << "***" << QStringList{"1:11"} << "" << false << "RED" << "Red";
    // Value 22 is deleted and so not offered, but a selection that already holds it still finds
    // its text.
    QTest::newRow("deleted value still labels, trimmed")
        << "T-Shirt" << QStringList{"2:22"} << "" << false << "TSHI-SMAL" << "Small";
    // Color has no value 99, so the pick counts as if it were not there: the SKU is the product's
    // part alone, and the name stays.
    QTest::newRow("unknown value id gives no label") << "T-Shirt" << QStringList{"1:99"} << "Kept" << false << "TSHI"
                                                     << "<keep>";
    // Empty parts add no hyphens either, so the SKU comes out empty.
    QTest::newRow("everything empty") << "" << QStringList{} << "" << true << "" << "<keep>";
  }
  void generatedFields() {
    QFETCH(QString, product);
    QFETCH(QStringList, picks);
    QFETCH(QString, nameText);
    QFETCH(bool, fromNameEdit);
    QFETCH(QString, sku);
    QFETCH(QString, name);
    CreateVariantSelections selections;
    // Splits "1:11" at the colon into type "1" and value "11". The picks are made in list order,
    // which is what lets a row set the pick order apart from the display order.
    for (const QString& pick : picks) selections.pick(pick.section(':', 0, 0), pick.section(':', 1));
    const CreateVariantGenerated out =
        createVariantGeneratedFields(product, createRulesShirtTypes(), selections, nameText, fromNameEdit);
    QCOMPARE(out.sku, sku);
    // A result without a name means the field must not be touched, which is different from a
    // result with an empty name. The marker makes that visible in the table.
    QCOMPARE(out.name.value_or(QStringLiteral("<keep>")), name);
  }

  void productNameFallsBackToTheGivenName() {
    QCOMPARE(createVariantProductName(QStringLiteral("Loaded"), QStringLiteral("Given")), QStringLiteral("Loaded"));
    // The given name counts only while no product name has been loaded. With neither there, the
    // result is an empty text.
    QCOMPARE(createVariantProductName(std::nullopt, QStringLiteral("Given")), QStringLiteral("Given"));
    QCOMPARE(createVariantProductName(std::nullopt, std::nullopt), QString());
  }

  void submitGate_data() {
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("submitting");
    QTest::addColumn<int>("types");
    QTest::addColumn<QString>("sku");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("open");
    // This row passes, and each row below changes one input of it, so each shows that its own
    // condition is enough to close the gate.
    QTest::newRow("ready") << false << false << 1 << "TSHI" << "Red" << true;
    QTest::newRow("loading") << true << false << 1 << "TSHI" << "Red" << false;
    QTest::newRow("submitting") << false << true << 1 << "TSHI" << "Red" << false;
    QTest::newRow("no type kept") << false << false << 0 << "TSHI" << "Red" << false;
    // SKU and name are judged without their spaces, so a field of blanks counts as empty.
    QTest::newRow("blank sku") << false << false << 1 << "  " << "Red" << false;
    QTest::newRow("blank name") << false << false << 1 << "TSHI" << " " << false;
  }
  void submitGate() {
    QFETCH(bool, loading);
    QFETCH(bool, submitting);
    QFETCH(int, types);
    QFETCH(QString, sku);
    QFETCH(QString, name);
    QFETCH(bool, open);
    QCOMPARE(createVariantCanSubmit(loading, submitting, types, sku, name), open);
  }

  void priceCheck_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    // The price is optional, so blank text is no error.
    QTest::newRow("empty passes") << "  " << false;
    QTest::newRow("decimal") << "12.5" << false;
    QTest::newRow("words") << "twelve" << true;
    // A grouping comma is refused instead of being read as 1000 or as 1.
    QTest::newRow("grouping") << "1,000" << true;
    QTest::newRow("negative") << "-1" << true;
  }
  void priceCheck() {
    QFETCH(QString, text);
    QFETCH(bool, refused);
    const std::optional<QString> error = createVariantPriceError(text);
    QCOMPARE(error.has_value(), refused);
    // The message is read only when there is one, since an accepted price gives an empty optional.
    if (refused) QCOMPARE(*error, QStringLiteral("Enter a valid price"));
  }

  void fullMapKeepsKeyOrderAndFirstPickOrder() {
    CreateVariantForm form;
    // The texts carry outer spaces, which the map must trim. The spaces inside "Large / Red" stay.
    form.sku = QStringLiteral(" TSHI-LARG-RED ");
    form.name = QStringLiteral(" Large / Red ");
    form.description = QStringLiteral("  Soft  ");
    form.sellingPrice = QStringLiteral("12.346");
    form.wholesalePrice = QStringLiteral("10");
    form.wholesaleShown = true;
    form.baseUnitId = Id::ofInteger(3);
    // The order of the picks is worked out like this: 2, 1, 3 at first. Picking 1 again changes
    // its value in place, and clearing 2 and picking it again moves it to the end. The result is
    // 1, 3, 2, posted as 16, 31 and "v-22".
    form.selections.pick(QStringLiteral("2"), QStringLiteral("v-21"));
    form.selections.pick(QStringLiteral("1"), QStringLiteral("15"));
    form.selections.pick(QStringLiteral("3"), QStringLiteral("31"));
    // Picked again: keeps its place. Cleared and picked again: goes last.
    form.selections.pick(QStringLiteral("1"), QStringLiteral("16"));
    form.selections.clear(QStringLiteral("2"));
    form.selections.pick(QStringLiteral("2"), QStringLiteral("v-22"));
    // Selections hold ids as text. One that is a whole number, such as "16", is posted as a
    // number, while "v-22" stays text.
    QCOMPARE(QString::fromStdString(createVariantMap(form).dump()),
             QString::fromStdString(Json{{"sku", "TSHI-LARG-RED"},
                                         {"name", "Large / Red"},
                                         {"status", "Active"},
                                         {"description", "Soft"},
                                         {"price", 12.346},
                                         {"wholesale_price", 10.0},
                                         {"base_unit_id", 3},
                                         {"options", Json::array({Json{{"product_variant_value_id", 16}},
                                                                  Json{{"product_variant_value_id", 31}},
                                                                  Json{{"product_variant_value_id", "v-22"}}})}}
                                        .dump()));
  }

  void sparseMapSendsOnlyWhatIsThere() {
    CreateVariantForm form;
    form.sku = QStringLiteral("TSHI-BLUE");
    form.name = QStringLiteral("Blue");
    // After trimming, this description is empty, so its key is left out and not sent as an empty
    // text.
    form.description = QStringLiteral("   ");
    form.sellingPrice = QString();
    form.wholesalePrice = QStringLiteral("9");  // not shown: never sent
    form.wholesaleShown = false;
    // With no base unit and no picks set, those keys are missing as well. The status is there
    // although the form does not set it.
    QCOMPARE(QString::fromStdString(createVariantMap(form).dump()),
             QString::fromStdString(Json{{"sku", "TSHI-BLUE"}, {"name", "Blue"}, {"status", "Active"}}.dump()));
  }

  // The wizard's first variant: name and status lead, the SKU only when there is one.
  void wizardMapLeadsWithNameAndDropsABlankSku() {
    // This map is built from the same form type as the dialog's map but by another function. Its
    // key order differs, with name and status ahead of the SKU.
    CreateVariantForm form;
    form.sku = QStringLiteral(" COFF-HOT ");
    form.name = QStringLiteral(" Hot ");
    form.sellingPrice = QStringLiteral("abc");  // not a number: left out
    form.selections.pick(QStringLiteral("2"), QStringLiteral("12"));
    QCOMPARE(QString::fromStdString(addProductVariantMap(form).dump()),
             QString::fromStdString(Json{{"name", "Hot"},
                                         {"status", "Active"},
                                         {"sku", "COFF-HOT"},
                                         {"options", Json::array({Json{{"product_variant_value_id", 12}}})}}
                                        .dump()));
    // The same form is used again with the SKU blanked, a valid price and the picks emptied, so
    // the keys from the first map must be gone and the price must appear. The three decimals are
    // kept.
    form.sku = QStringLiteral("  ");
    form.sellingPrice = QStringLiteral("19.999");
    form.selections = CreateVariantSelections();
    QCOMPARE(QString::fromStdString(addProductVariantMap(form).dump()),
             QString::fromStdString(Json{{"name", "Hot"}, {"status", "Active"}, {"price", 19.999}}.dump()));
  }
};

TAVORO_TEST_MAIN(CreateVariantRulesTest)
#include "tst_create_variant_rules.moc"
