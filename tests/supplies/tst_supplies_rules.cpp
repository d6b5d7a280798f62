// The supplies list's pure rules as tables: the page body over filter states (exact JSON, key order
// and absence), id matching, the availability keys, labels and row test, the card's detail lines,
// the product cell, the unit labels, and the add-supply default-name rule.
#include "screens/admin/supplies/supplies_util.h"

#include "screens/admin/supplies/add_supply/add_supply_form.h"
#include "screens/admin/supplies/supplies_api.h"
#include "shared/models/variant_models.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::supplies;

namespace {

// Ids are made from JSON so that the tables can cover numbers, texts and null in the forms a
// server reply may use.
Id suppliesRulesId(const Json& value) { return Id::fromJson(value); }

Variant suppliesRulesVariant(const Json& json) { return Variant::fromJson(json); }

}  // namespace

// Each `_data` slot fills the table for the slot of the same name, which runs once per row. The
// rules are called directly on values, with no server or window.
class TstSuppliesRules : public QObject {
  Q_OBJECT

 private slots:
  // An empty cell leaves the query's field unset. Status needs "-" for that, because a blank
  // status is a case of its own.
  void pageBodyCarriesTheFiltersInOrder_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("sortKey");  // "" for none
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QString>("category");  // JSON of the id, "" for none
    QTest::addColumn<QString>("availability");
    QTest::addColumn<QString>("status");  // "-" for none
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("body");

    // With no sort key the order falls back to product_name ascending, although the ascending flag
    // is false; the flag counts only together with a key.
    QTest::newRow("first page: Active") << "" << "" << false << "" << "" << "Active" << ""
                                        << R"({"keyword":"","page":1,"limit":20,"sort_by":"product_name","order_by":"ASC","filters":{"status":"Active"}})";
    // The text "12.0" goes out as the integer 12. The availability is sent twice, at the top level
    // and inside the filters, and a missing status becomes the exclusion of archived rows.
    QTest::newRow("all statuses, low stock, category text 12.0, letter")
        << "" << "" << false << R"("12.0")" << "LOW_STOCK" << "-" << "B"
        << R"({"keyword":"","page":1,"limit":20,"sort_by":"product_name","order_by":"ASC","availability":"Low Stock","filters":{"category_id":12,"availability":"Low Stock","exclude_status":"Archived","name_starts_with":"B"}})";
    // A status of spaces counts as no status, so the archived exclusion takes its place.
    QTest::newRow("sort descending, keyword trimmed, blank status")
        << "  oil " << "name" << false << "" << "" << "  " << ""
        << R"({"keyword":"oil","page":1,"limit":20,"sort_by":"name","order_by":"DESC","filters":{"exclude_status":"Archived"}})";
    // "abc" gives no integer, so category_id is left out, and so is the blank letter. An
    // availability without a known label is still sent, as an upper-case key: "special order"
    // becomes SPECIAL_ORDER.
    QTest::newRow("sort ascending, unresolvable category, unknown availability")
        << "" << "product_name" << true << R"("abc")" << "special order" << "Draft" << " "
        << R"({"keyword":"","page":1,"limit":20,"sort_by":"product_name","order_by":"ASC","availability":"SPECIAL_ORDER","filters":{"availability":"SPECIAL_ORDER","status":"Draft"}})";
    // The id -4 is dropped and not sent, leaving the same body as with no category.
    QTest::newRow("negative and fraction category ids")
        << "" << "" << false << "-4" << "" << "Active" << ""
        << R"({"keyword":"","page":1,"limit":20,"sort_by":"product_name","order_by":"ASC","filters":{"status":"Active"}})";
    // The fraction is cut off and not rounded, so 7.9 gives 7; "instock" is recognised without its
    // space.
    QTest::newRow("number 7.9 truncated") << "" << "" << false << "7.9" << "instock" << "Active" << ""
                                          << R"({"keyword":"","page":1,"limit":20,"sort_by":"product_name","order_by":"ASC","availability":"In Stock","filters":{"category_id":7,"availability":"In Stock","status":"Active"}})";
  }
  void pageBodyCarriesTheFiltersInOrder() {
    QFETCH(QString, keyword);
    QFETCH(QString, sortKey);
    QFETCH(bool, ascending);
    QFETCH(QString, category);
    QFETCH(QString, availability);
    QFETCH(QString, status);
    QFETCH(QString, letter);
    QFETCH(QString, body);
    SuppliesListQuery query;
    query.keyword = keyword;
    if (!sortKey.isEmpty()) query.sortKey = sortKey;
    query.sortAscending = ascending;
    // The cell is parsed as JSON, so `7.9` arrives as a number and `"12.0"` with its quotes as a
    // text.
    if (!category.isEmpty()) query.categoryId = suppliesRulesId(Json::parse(category.toStdString()));
    if (!availability.isEmpty()) query.availability = availability;
    if (status != QLatin1String("-")) query.status = status;
    if (!letter.isEmpty()) query.letter = letter;
    // Comparing the dumped text checks the order of the keys and that unset ones are absent, which
    // comparing single fields would miss.
    QCOMPARE(QString::fromStdString(suppliesPageBody(query).dump()), body);
  }

  // Two ids match when both give the same integer, whatever form they came in; otherwise their
  // texts must be equal, with case counting. An id that gives an integer does not match one that
  // is only text, as in 5 and "x5".
  void idsMatch_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("match");
    QTest::newRow("5 and 5.0") << "5" << "5.0" << true;
    QTest::newRow("5 and \"5\"") << "5" << R"("5")" << true;
    QTest::newRow("\"12.0\" and 12") << R"("12.0")" << "12" << true;
    QTest::newRow("5 and 6") << "5" << "6" << false;
    QTest::newRow("texts equal") << R"("B-7")" << R"("B-7")" << true;
    QTest::newRow("texts differ") << R"("B-7")" << R"("b-7")" << false;
    QTest::newRow("one resolves, one text") << "5" << R"("x5")" << false;
    QTest::newRow("none and 5") << "null" << "5" << false;
    // Two missing ids are not a match, so an absent value cannot pass as equal to another absent
    // one.
    QTest::newRow("none and none") << "null" << "null" << false;
    QTest::newRow("0 and \"0\" by text") << "0" << R"("0")" << true;
  }
  void idsMatch() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, match);
    QCOMPARE(suppliesIdsMatch(suppliesRulesId(Json::parse(a.toStdString())), suppliesRulesId(Json::parse(b.toStdString()))),
             match);
  }

  // Each row checks two things for one choice: the label sent to the server, and whether a row
  // read back passes the same choice. Case, spaces, hyphens and underscores do not matter, so
  // LOWSTOCK and "low stock" both meet LOW_STOCK.
  void availabilityLabelsAndTheRowTest_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("sent");  // "" for none
    QTest::addColumn<QString>("rowAvailability");
    QTest::addColumn<QString>("rowStatus");
    QTest::addColumn<bool>("passes");
    // The row's own availability decides here; the status "Active" beside it does not make the
    // test fail.
    QTest::newRow("key") << "LOW_STOCK" << "Low Stock" << "low stock" << "Active" << true;
    QTest::newRow("joined spelling") << "LOW_STOCK" << "Low Stock" << "LOWSTOCK" << "" << true;
    QTest::newRow("hyphens") << "OUT_OF_STOCK" << "Out of Stock" << "Out-Of-Stock" << "" << true;
    QTest::newRow("other availability") << "LOW_STOCK" << "Low Stock" << "IN_STOCK" << "" << false;
    // The row has no availability, so its status is compared in its place.
    QTest::newRow("status stands in") << "OUT_OF_STOCK" << "Out of Stock" << "" << "out of stock" << true;
    QTest::newRow("pre-order") << "preorder" << "Pre-order" << "PRE_ORDER" << "" << true;
    QTest::newRow("back-order") << "BACK ORDER" << "Back-order" << "backorder" << "" << true;
    QTest::newRow("no choice") << "" << "" << "" << "" << true;
  }
  void availabilityLabelsAndTheRowTest() {
    QFETCH(QString, chosen);
    QFETCH(QString, sent);
    QFETCH(QString, rowAvailability);
    QFETCH(QString, rowStatus);
    QFETCH(bool, passes);
    const std::optional<QString> choice = chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
    QCOMPARE(suppliesAvailabilityFilterValue(choice).value_or(QString()), sent);
    Json row{{"id", 1}};
    // Empty cells leave the key out of the row, so the fallback to the status is tested on a
    // missing value and not on an empty text.
    if (!rowAvailability.isEmpty()) row["availability"] = rowAvailability.toStdString();
    if (!rowStatus.isEmpty()) row["status"] = rowStatus.toStdString();
    // Id() means no brand is chosen, which leaves the availability as the only test on the row.
    QCOMPARE(suppliesRowPasses(suppliesRulesVariant(row), Id(), choice), passes);
  }

  // The brand is matched on the device: by integer, else by text; a row without a brand fails.
  void brandRowTest() {
    const Variant withBrand = suppliesRulesVariant(Json{{"id", 1}, {"product", Json{{"brand", Json{{"id", 5}}}}}});
    const Variant textBrand = suppliesRulesVariant(Json{{"id", 2}, {"product", Json{{"brand", Json{{"id", "5"}}}}}});
    const Variant noBrand = suppliesRulesVariant(Json{{"id", 3}, {"product", Json{{"name", "Salt"}}}});
    // The chosen 5.0 and the row's 5 meet as integers; on the next line the row's text "5" meets
    // the integer 5.
    QVERIFY(suppliesRowPasses(withBrand, Id::fromJson(Json(5.0)), std::nullopt));
    QVERIFY(suppliesRowPasses(textBrand, Id::ofInteger(5), std::nullopt));
    QVERIFY(!suppliesRowPasses(withBrand, Id::ofInteger(6), std::nullopt));
    QVERIFY(!suppliesRowPasses(noBrand, Id::ofInteger(5), std::nullopt));
    // With no brand chosen even a row without a brand passes; the brand test applies only once
    // there is a choice.
    QVERIFY(suppliesRowPasses(noBrand, Id(), std::nullopt));
  }

  // The card's detail line takes the first that is usable: the brand, the variant name unless it
  // is generic or repeats the title, then the SKU. The product cell is simpler and shows the
  // variant name below the product name even when it is generic or the same.
  void cardLinesAndProductCell_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("detail");    // "-" for none
    QTest::addColumn<QString>("category");  // "-" for none
    QTest::addColumn<QString>("cellTitle");
    QTest::addColumn<QString>("cellSubtitle");  // "-" for none
    QTest::newRow("brand first")
        << R"({"id":1,"name":"1 kg","sku":"FL-1","product":{"name":"Flour","brand":{"id":2,"name":" Acme "},"category":{"name":" Baking "}}})"
        << "Flour" << "Acme" << "Baking" << "Flour" << "1 kg";
    QTest::newRow("variant name without brand")
        << R"({"id":1,"name":"1 kg","sku":"FL-1","product":{"name":"Flour"}})" << "Flour" << "1 kg" << "-" << "Flour" << "1 kg";
    // A brand of spaces counts as none and "DEFAULT" is generic, so the card falls through to the
    // trimmed SKU, while the cell still shows "DEFAULT".
    QTest::newRow("generic variant name gives the SKU")
        << R"({"id":1,"name":"DEFAULT","sku":" FL-1 ","product":{"name":"Flour","brand":{"id":2,"name":"  "}}})"
        << "Flour" << "FL-1" << "-" << "Flour" << "DEFAULT";
    QTest::newRow("variant name equal to the title gives the SKU")
        << R"({"id":1,"name":"Flour","sku":"FL-1","product":{"name":"Flour"}})" << "Flour" << "FL-1" << "-" << "Flour" << "Flour";
    QTest::newRow("nothing for the line")
        << R"({"id":1,"name":"default","product":{"name":"Flour"}})" << "Flour" << "-" << "-" << "Flour" << "default";
    // The variant name moves up to be the title. Repeating it below would say nothing new, so the
    // card gives the SKU and the cell has no subtitle.
    QTest::newRow("no product name")
        << R"({"id":1,"name":" Sugar ","sku":"S"})" << "Sugar" << "S" << "-" << "Sugar" << "-";
    // The card and the cell have different last-resort titles, so one cannot stand in for the
    // other.
    QTest::newRow("no names at all") << R"({"id":1})" << "Variant" << "-" << "-" << "Unnamed product" << "-";
  }
  void cardLinesAndProductCell() {
    QFETCH(QString, json);
    QFETCH(QString, title);
    QFETCH(QString, detail);
    QFETCH(QString, category);
    QFETCH(QString, cellTitle);
    QFETCH(QString, cellSubtitle);
    const Variant variant = suppliesRulesVariant(Json::parse(json.toStdString()));
    QCOMPARE(supplyDisplayName(variant), title);
    QCOMPARE(supplyCardDetailLine(variant).value_or(QStringLiteral("-")), detail);
    QCOMPARE(supplyCardCategoryLine(variant).value_or(QStringLiteral("-")), category);
    QCOMPARE(supplyProductCellTitle(variant), cellTitle);
    QCOMPARE(supplyProductCellSubtitle(variant).value_or(QStringLiteral("-")), cellSubtitle);
  }

  void genericNamesUnitsAndDefaults() {
    // Blank names count as generic just like "default" in any of these spellings. The whole name
    // must match, so "defaults" further down is a real name.
    for (const char* generic : {"", "  ", "default", " Default "}) QVERIFY2(isGenericSupplyVariantName(QString(generic)), generic);
    QVERIFY(isGenericSupplyVariantName(std::nullopt));
    QVERIFY(!isGenericSupplyVariantName(QStringLiteral("defaults")));

    // The label is the trimmed name, then the abbreviation when the name is blank, then a set text
    // when there is neither.
    QCOMPARE(supplyUnitLabel(UnitOption::fromJson(Json{{"id", 1}, {"name", " kg "}})), QStringLiteral("kg"));
    QCOMPARE(supplyUnitLabel(UnitOption::fromJson(Json{{"id", 1}, {"name", " "}, {"abbreviation", "pc"}})),
             QStringLiteral("pc"));
    QCOMPARE(supplyUnitLabel(UnitOption::fromJson(Json{{"id", 1}})), QStringLiteral("Unnamed unit"));

    const auto conversion = [](const Json& json) { return supplyUnitConversionLabel(UnitConversionOption::fromJson(json)); };
    QCOMPARE(conversion(Json{{"id", 5}, {"conversion_quantity", 12}, {"unit", Json{{"name", "Box"}}},
                             {"conversion_unit", Json{{"name", "Piece"}}}}),
             QStringLiteral("Box → Piece (12.00)"));
    // The quantity may come as text and is shown with two decimals, so "2.345" reads 2.35. A unit
    // without a name gives its abbreviation, and a conversion unit that is not an object gives
    // "-".
    QCOMPARE(conversion(Json{{"id", 5}, {"conversion_quantity", "2.345"}, {"unit", Json{{"abbreviation", "bx"}}},
                             {"conversion_unit", "x"}}),
             QStringLiteral("bx → - (2.35)"));

    // Case and outer spaces are ignored, but inner spaces count: "No  Brand" with two spaces is a
    // different name. A missing name does not match a default either.
    QVERIFY(addSupplyNameMatches(QStringLiteral("  INGREDIENTS "), QStringLiteral("Ingredients")));
    QVERIFY(addSupplyNameMatches(QStringLiteral(" n/a "), QStringLiteral("N/A")));
    QVERIFY(!addSupplyNameMatches(QStringLiteral("No  Brand"), QStringLiteral("No Brand")));
    QVERIFY(!addSupplyNameMatches(std::nullopt, QStringLiteral("N/A")));
  }
};

TAVORO_TEST_MAIN(TstSuppliesRules)
#include "tst_supplies_rules.moc"
