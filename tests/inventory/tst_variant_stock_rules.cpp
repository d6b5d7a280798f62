// The pure rules of one variant's stock details page: the field-edit and unit-price merges, the
// tab list and its selection, the title, the base and display units, the serial coverage
// figures, the price rows and the unit price checks, the units tab's search and empty texts, and
// the movement and stock lot texts.
#include "screens/admin/inventory/variant_stock_details_rules.h"
#include "shared/helpers/variant_units_ingredients_rules.h"

#include "inventory_test_json.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

using VsTab = ProductVariantDetailsTab;

// The abbreviation key is left out when none is given, so a unit without one differs from a unit
// whose abbreviation is an empty text.
Json vsUnitJson(qint64 id, const char* name, const char* abbreviation = nullptr) {
  Json unit{{"id", id}, {"name", name}};
  if (abbreviation) unit["abbreviation"] = abbreviation;
  return unit;
}

// A variant unit whose conversion says one `from` holds `quantity` of `to`.
Json vsConversionJson(qint64 id, const Json& from, const Json& to, const Json& quantity, bool isDefault = false) {
  // The conversion's id is ten times the unit's, 80 for unit 8, and must match unit_conversion_id
  // below. The factor keeps the two ids apart, so a rule that compares the wrong one finds
  // nothing.
  Json conversion{{"id", id * 10}, {"unit_id", from["id"]}, {"conversion_unit_id", to["id"]}, {"unit", from},
                  {"conversion_unit", to}};
  // A null quantity leaves the key out altogether, which gives a conversion without a known size.
  if (!quantity.is_null()) conversion["conversion_quantity"] = quantity;
  return Json{{"id", id}, {"unit_conversion_id", id * 10}, {"is_default", isDefault}, {"unit_conversion", conversion}};
}

VariantUnit vsUnit(const Json& json) { return VariantUnit::fromJson(json); }

// The base unit is given both as an id and as a record, and both say 1, the id the tests also use
// for the piece that the conversions lead to.
Variant vsPieceVariant() {
  return Variant::fromJson(Json{{"id", 41}, {"base_unit_id", 1}, {"base_unit", vsUnitJson(1, "Piece", "pc")}});
}

// Mind the order of the numbers: current quantity, initial quantity, serials, reserved. All lots
// share the id 1, so the sums tested with them must go over the rows and not over distinct ids.
ProductStockEntry vsLot(qint64 quantity, qint64 initial, qint64 serials, qint64 reserved = 0) {
  return ProductStockEntry::fromJson(Json{{"id", 1},
                                          {"quantity", quantity},
                                          {"initial_quantity", initial},
                                          {"serial_count", serials},
                                          {"reserved_quantity", reserved}});
}

}  // namespace

// These rules are plain functions from values to values, so the tests need no server, window or
// event loop. Whatever the page has loaded is passed in as an argument, built from JSON the way an
// answer would be.
class TstVariantStockRules : public QObject {
  Q_OBJECT

 private slots:
  // The codes, description and two optional prices take the answer's value, also when it has
  // none; the images only when it has some; the added flag stays; the rest falls back.
  void patchedVariantMergesByFieldGroup_data() {
    // The expected values are texts, with "none" for a value that is absent. A row can thus tell
    // "cleared" from "kept" without a column of its own for that.
    QTest::addColumn<Json>("answer");
    QTest::addColumn<QString>("barCode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("installment");
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("images");
    // The current variant has bar code 111, installment price 5 and price 120. The answer names
    // none of them: the first two become "none", as an answer without them means they were
    // emptied, while the price stays 120.
    QTest::newRow("answer without a bar code clears it, keeps the name")
        << Json{{"id", 41}, {"sku", "SH-2"}} << "none" << "Red" << "none" << "120" << 1;
    QTest::newRow("answer values win") << Json{{"id", 41}, {"bar_code", "480"}, {"name", "Blue"},
                                               {"installment_price", 9.5}, {"price", 130}}
                                       << "480" << "Blue" << "9.5" << "130" << 1;
    // Two images replace the one the variant had. In the rows above the answer brings no images,
    // and the old one stays.
    QTest::newRow("answer images replace")
        << Json{{"id", 41}, {"images", Json::array({Json{{"id", 2}, {"url", "/a.png"}}, Json{{"id", 3}, {"url", "/b.png"}}})}}
        << "none" << "Red" << "none" << "120" << 2;
  }
  void patchedVariantMergesByFieldGroup() {
    QFETCH(Json, answer);
    QFETCH(QString, barCode);
    QFETCH(QString, name);
    QFETCH(QString, installment);
    QFETCH(QString, price);
    QFETCH(int, images);
    Variant current = Variant::fromJson(Json{{"id", 41},
                                             {"name", "Red"},
                                             {"bar_code", "111"},
                                             {"installment_price", 5},
                                             {"price", 120},
                                             {"status", "active"},
                                             {"images", Json::array({Json{{"id", 1}, {"url", "/x.png"}}})}});
    // Set by hand, because the flag is the page's own mark and has to survive an answer that knows
    // nothing of it.
    current.alreadyAdded = true;
    const Variant merged = mergePatchedVariant(Variant::fromJson(answer), current);
    QCOMPARE(merged.barCode.value_or(QStringLiteral("none")), barCode);
    QCOMPARE(merged.name.value_or(QStringLiteral("none")), name);
    QCOMPARE(merged.installmentPrice ? QString::number(*merged.installmentPrice) : QStringLiteral("none"), installment);
    QCOMPARE(merged.price ? QString::number(*merged.price) : QStringLiteral("none"), price);
    QCOMPARE(int(merged.images.size()), images);
    // No row's answer has a status, so "active" can only come from the current variant.
    QCOMPARE(merged.status, std::optional<QString>(QStringLiteral("active")));
    QVERIFY(merged.alreadyAdded);
    // Without a current variant the answer stands as it is.
    QCOMPARE(mergePatchedVariant(Variant::fromJson(answer), std::nullopt).name, Variant::fromJson(answer).name);
  }

  void unitPriceAnswerReplacesOnlyItsUnit() {
    // Unit 7 is the default and has no price; unit 8 gets the answer. Whatever changes on unit 7
    // is a fault of the merge.
    const Json piece = vsUnitJson(1, "Piece");
    const QList<VariantUnit> units{vsUnit(vsConversionJson(7, vsUnitJson(2, "Box"), piece, 12, true)),
                                   vsUnit(vsConversionJson(8, vsUnitJson(3, "Pack"), piece, 6))};
    // The answer brings prices and a flag but no conversion: the old conversion stays.
    const VariantUnit answer = vsUnit(Json{{"id", 8}, {"is_default", false},
                                           {"unit_price", Json{{"price", 55}, {"wholesale_price", nullptr}}}});
    const QList<VariantUnit> merged = variantUnitsWithPriceAnswer(units, Id::ofInteger(8), answer);
    QCOMPARE(merged.size(), 2);
    QCOMPARE(merged.at(1).unitPrice->price, std::optional<double>(55));
    QVERIFY(merged.at(1).unitConversion.has_value());
    // The 6 comes from the old unit. If the answer replaced the unit as a whole, the conversion
    // would be lost and the unit could no longer be converted.
    QCOMPARE(merged.at(1).unitConversion->conversionQuantity, std::optional<double>(6));
    QVERIFY(!merged.at(0).unitPrice.has_value());
    QVERIFY(merged.at(0).isDefault);
    // An id no unit has changes nothing.
    QCOMPARE(variantUnitsWithPriceAnswer(units, Id::ofInteger(99), answer).at(1).unitPrice.has_value(), false);

    // A new default: exactly one flagged, prices kept; ids compare by their text up to ".".
    QList<VariantUnit> priced = merged;
    // The id "8.0" must find unit 8. The list passed in is the merged one, so the price of 55
    // shows whether changing the flags leaves the rest alone.
    const QList<VariantUnit> defaulted = variantUnitsWithDefault(priced, Id::fromJson(Json("8.0")));
    QVERIFY(!defaulted.at(0).isDefault);
    QVERIFY(defaulted.at(1).isDefault);
    QCOMPARE(defaulted.at(1).unitPrice->price, std::optional<double>(55));
  }

  // The selection goes in as an index into the list before the change and is expected as a title,
  // because the same index may mean another tab in the list after it.
  void tabListKeepsTheSelectedTab_data() {
    QTest::addColumn<bool>("pricesBefore");
    QTest::addColumn<bool>("serialsBefore");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<bool>("pricesAfter");
    QTest::addColumn<bool>("serialsAfter");
    QTest::addColumn<QString>("selectedAfter");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("start") << false << false << 0 << false << false << "Details"
                           << QStringList{"Details", "Stocks", "Movements", "Units"};
    // Index 2 is Movements in the short list. Serial Number comes in before it, so the index has
    // to move to 3; left at 2 it would show the serials.
    QTest::newRow("serials added, Movements kept") << false << false << 2 << false << true << "Movements"
                                                   << QStringList{"Details", "Stocks", "Serial Number", "Movements", "Units"};
    QTest::newRow("first unit, Units kept") << false << false << 3 << true << false << "Units"
                                            << QStringList{"Details", "Prices", "Stocks", "Movements", "Units"};
    // With prices, index 1 is Prices. That tab is gone afterwards, so the selection goes back to
    // the first tab instead of to Stocks, which has taken over index 1.
    QTest::newRow("Prices removed while selected") << true << false << 1 << false << false << "Details"
                                                   << QStringList{"Details", "Stocks", "Movements", "Units"};
    // With both extra tabs there are six, and 42 is taken as the last one, Units. The list after
    // it has five, where Units is index 4.
    QTest::newRow("index past the list clamps") << true << true << 42 << true << false << "Units"
                                                << QStringList{"Details", "Prices", "Stocks", "Movements", "Units"};
  }
  void tabListKeepsTheSelectedTab() {
    QFETCH(bool, pricesBefore);
    QFETCH(bool, serialsBefore);
    QFETCH(int, selectedBefore);
    QFETCH(bool, pricesAfter);
    QFETCH(bool, serialsAfter);
    QFETCH(QString, selectedAfter);
    QFETCH(QStringList, titles);
    const QList<VsTab> before = variantStockTabKeys(pricesBefore, serialsBefore);
    const QList<VsTab> after = variantStockTabKeys(pricesAfter, serialsAfter);
    QCOMPARE(variantStockTabTitles(after), titles);
    // The result is used as an index into the new list at once, so it must be within that list in
    // every row.
    const int index = variantStockTabIndexAfterSync(before, selectedBefore, after);
    QCOMPARE(variantStockTabTitle(after.at(index)), selectedAfter);
  }

  void titleAndSubtitle_data() {
    QTest::addColumn<Json>("variant");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    // A null JSON stands for no variant at all. The last row has a variant with nothing but an id,
    // and both end in the same fixed title.
    QTest::newRow("no variant") << Json() << "Variant Details" << "";
    QTest::newRow("name, product") << Json{{"name", " Red "}, {"sku", "S"}, {"product", Json{{"name", "Shirt"}}}} << "Red"
                                   << "Shirt";
    // A blank name is not treated like a missing one. Blank goes straight to the product's name
    // although there is an SKU; with no name at all, as in the next row, the SKU comes first.
    QTest::newRow("blank name: product") << Json{{"name", "  "}, {"sku", "S-1"}, {"product", Json{{"name", "Shirt"}}}}
                                         << "Shirt" << "";
    QTest::newRow("no name: SKU") << Json{{"sku", "S-1"}, {"product", Json{{"name", "Shirt"}}}} << "S-1" << "Shirt";
    QTest::newRow("product equals title") << Json{{"name", "Shirt"}, {"product", Json{{"name", "Shirt"}}}} << "Shirt" << "";
    QTest::newRow("nothing") << Json{{"id", 3}} << "Variant Details" << "";
  }
  void titleAndSubtitle() {
    QFETCH(Json, variant);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    const std::optional<Variant> v = variant.is_null() ? std::nullopt : std::optional<Variant>(Variant::fromJson(variant));
    QCOMPARE(variantStockTitle(v), title);
    // The subtitle is given the title, because it is left out when both would say the same:
    // "Shirt" under "Shirt" gives none.
    QCOMPARE(variantStockSubtitle(v, variantStockTitle(v)).value_or(QString()), subtitle);
  }

  // Kept in pieces, a default unit of one box holding 12 pieces: stock shows in boxes, 24 pieces
  // read 2; in pieces they read 24. The options are the base unit, then each conversion's units.
  void displayUnitFollowsTheDefaultUnit() {
    const Variant variant = vsPieceVariant();
    const Json piece = vsUnitJson(1, "Piece", "pc");
    // The pack is listed before the box, so taking the first unit would give "Pack". The default
    // flag has to decide.
    const QList<VariantUnit> units{vsUnit(vsConversionJson(7, vsUnitJson(3, "Pack"), piece, 6)),
                                   vsUnit(vsConversionJson(8, vsUnitJson(2, "Box"), piece, 12, true))};
    const OptionalUnitRef display = variantStockDefaultDisplayUnit(variant, units);
    QVERIFY(display);
    QCOMPARE(display->displayLabel(), QStringLiteral("Box"));
    const OptionalUnitRef base = variantStockBaseUnit(variant, units);
    const VariantUnits vector = variantUnitsVector(units);
    // 24 pieces divided by 12 per box are 2. From the base unit to itself, on the next line, the
    // quantity stays as it is.
    QCOMPARE(convertBaseQuantityToUnit(base, variantStockBaseUnitId(variant, units), display, vector, 24), 2.0);
    QCOMPARE(convertBaseQuantityToUnit(base, variantStockBaseUnitId(variant, units), base, vector, 24), 24.0);
    QStringList labels;
    // The piece is the target of both conversions but is offered once. After the base unit the
    // options follow the order of the units, not the default flag.
    for (const StockUnitRef& option : variantStockDisplayUnitOptions(variant, units)) labels << option.displayLabel();
    QCOMPARE(labels, (QStringList{"Piece", "Pack", "Box"}));

    // Without loaded units the variant's own are read; without any, the base unit.
    Variant withOwn = variant;
    // The empty list passed below means that no units are loaded yet. The variant's own copy then
    // decides, so the display unit is known before the units search has answered.
    withOwn.variantUnits = std::vector<VariantUnit>(units.begin(), units.end());
    QCOMPARE(variantStockDefaultDisplayUnit(withOwn, {})->displayLabel(), QStringLiteral("Box"));
    QCOMPARE(variantStockDefaultDisplayUnit(variant, {})->displayLabel(), QStringLiteral("Piece"));
    // No base unit record: the first conversion's target stands in.
    const Variant bare = Variant::fromJson(Json{{"id", 41}});
    // This variant has an id and nothing else. Both conversions lead to the piece, so its label
    // and its id 1 are taken from there.
    QCOMPARE(variantStockBaseUnit(bare, units)->displayLabel(), QStringLiteral("Piece"));
    QCOMPARE(variantStockBaseUnitId(bare, units).toText(), QStringLiteral("1"));
  }

  void serialCoverageFigures() {
    // Each lot counts with the larger of its current and initial quantity: 10 for 3 of 10, 5 for a
    // lot that grew from 2 to 5, and 0, which makes 15. Without serials are 10 - 4 = 6 in the
    // first lot and none in the others. Recorded are 4 + 5 = 9, the figure used in the text below.
    const QList<ProductStockEntry> lots{vsLot(3, 10, 4), vsLot(5, 2, 5), vsLot(0, 0, 0)};
    QCOMPARE(variantStockTotalQuantity(lots), qint64(15));
    QCOMPARE(variantStockMissingSerials(lots), qint64(6));
    // One is the singular case, so it is checked next to a larger number, here and for the added
    // serials.
    QCOMPARE(serialCoverageMissingText(1), QStringLiteral("1 unit without a serial number"));
    QCOMPARE(serialCoverageMissingText(6), QStringLiteral("6 units without a serial number"));
    QCOMPARE(serialCoverageRecordedText(9, 15), QStringLiteral("9 of 15 recorded"));
    QCOMPARE(serialNumbersAddedText(1), QStringLiteral("1 serial number added"));
    QCOMPARE(serialNumbersAddedText(3), QStringLiteral("3 serial numbers added"));
  }

  void priceRows() {
    const Json piece = vsUnitJson(1, "Piece");
    // The size of 2.5 is there for the label: a whole size such as 12 is written without decimals,
    // any other with two, as in "2.50 Piece".
    Json pack = vsConversionJson(8, vsUnitJson(3, "Pack"), piece, 2.5);
    pack["unit_price"] = Json{{"price", 40}, {"installment_price", 42}};
    // The last two units each lack a part of the label. The third has a blank name, so its
    // abbreviation "dz" is used, and without a size it gets no brackets. The tray has a size of
    // 30, but its target unit has only an id and no name to show, so its brackets are left out
    // too.
    const QList<VariantUnit> units{vsUnit(vsConversionJson(7, vsUnitJson(2, "Box"), piece, 12, true)), vsUnit(pack),
                                   vsUnit(vsConversionJson(9, vsUnitJson(4, " ", "dz"), piece, nullptr)),
                                   vsUnit(vsConversionJson(10, vsUnitJson(5, "Tray"), Json{{"id", 6}}, 30))};
    Variant variant = Variant::fromJson(Json{{"price", 10}, {"wholesale_price", 9}, {"base_unit", vsUnitJson(1, "Piece")}});
    const QList<VariantPriceRow> rows = variantPriceRows(variant, units);
    QStringList labels;
    QStringList badges;
    for (const VariantPriceRow& row : rows) {
      labels << row.label;
      badges << row.badge.value_or(QStringLiteral("-"));
    }
    QCOMPARE(labels, (QStringList{"Piece", "Box (12 Piece)", "Pack (2.50 Piece)", "dz", "Tray"}));
    // The variant's own prices make the first row, marked as the base unit; the default mark
    // belongs to the box. The other rows have no badge.
    QCOMPARE(badges, (QStringList{"Base unit", "Default", "-", "-", "-"}));
    QVERIFY(rows.at(0).isBaseUnit());
    QCOMPARE(rows.at(0).retail, std::optional<double>(10));
    QCOMPARE(rows.at(2).installment, std::optional<double>(42));
    // The pack has no wholesale price, and the variant's 9 is not put in its place. An unset price
    // stays visible as unset.
    QVERIFY(!rows.at(2).wholesale);
    // The row carries the id of the variant unit, 8, and not the 3 of the pack unit or the 80 of
    // the conversion. A price change is addressed by that id.
    QCOMPARE(rows.at(2).unitId.toText(), QStringLiteral("8"));
    // A base unit with neither name nor abbreviation.
    QCOMPARE(variantPriceBaseUnitLabel(Variant::fromJson(Json{{"base_unit", Json{{"id", 1}, {"name", " "}}}})),
             QStringLiteral("Base unit"));
    QCOMPARE(variantPriceBaseUnitLabel(std::nullopt), QStringLiteral("Base unit"));
  }

  // An empty expected text means that the check accepts the input. The two checks differ in the
  // blank row alone: the retail price is required, the others may be left empty.
  void unitPriceTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("retail");
    QTest::addColumn<QString>("optional");
    QTest::newRow("blank") << "  " << "Retail price is required" << "";
    QTest::newRow("letters") << "abc" << "Enter a valid number" << "Enter a valid number";
    QTest::newRow("negative") << "-1" << "Price cannot be negative" << "Price cannot be negative";
    // Blanks around the number are allowed, so the text need not be trimmed before the check.
    QTest::newRow("valid") << " 12.5 " << "" << "";
  }
  void unitPriceTexts() {
    QFETCH(QString, text);
    QFETCH(QString, retail);
    QFETCH(QString, optional);
    QCOMPARE(validateUnitRetailPrice(text).value_or(QString()), retail);
    QCOMPARE(validateUnitOptionalPrice(text).value_or(QString()), optional);
  }

  // The text a price field starts with: nothing for an unset price, so it is not mistaken for 0,
  // no decimals for a whole price and two for any other.
  void unitPriceStartTexts() {
    QCOMPARE(variantUnitPriceStartText(std::nullopt), QString());
    QCOMPARE(variantUnitPriceStartText(150.0), QStringLiteral("150"));
    QCOMPARE(variantUnitPriceStartText(149.5), QStringLiteral("149.50"));
  }

  void unitsFilterAndEmptyTexts_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("blank keeps all") << "  " << QStringList{"7", "8"};
    // The word "default" is part of the search text of the flagged unit, so it can be typed like a
    // name.
    QTest::newRow("default keeps the default unit") << "default" << QStringList{"7"};
    QTest::newRow("quantity in shortest form") << "12.0" << QStringList{"7"};
    // The search looks for the query inside the unit's text, which holds "12.0". The longer
    // "12.00" does not occur in it, although the number is the same.
    QTest::newRow("two decimals are not the search form") << "12.00" << QStringList{};
    QTest::newRow("names, any case") << " PACK " << QStringList{"8"};
    // Both units convert to pieces, so the target's name finds both.
    QTest::newRow("conversion unit") << "piece" << QStringList{"7", "8"};
  }
  void unitsFilterAndEmptyTexts() {
    QFETCH(QString, query);
    QFETCH(QStringList, kept);
    const Json piece = vsUnitJson(1, "Piece");
    const QList<VariantUnit> units{vsUnit(vsConversionJson(7, vsUnitJson(2, "Box"), piece, 12, true)),
                                   vsUnit(vsConversionJson(8, vsUnitJson(3, "Pack"), piece, 2.5))};
    QStringList ids;
    for (const VariantUnit& unit : filterMarkedVariantUnits(units, query)) ids << unit.id.toText();
    QCOMPARE(ids, kept);
    // This is the text the rows above are matched against: the two unit names, the size and the
    // default mark, in lower case. Changing its form changes which queries find a unit.
    QCOMPARE(markedVariantUnitSearchText(units.at(0)), QStringLiteral("box piece 12.0 default"));
    // The text for an empty list depends on the query: a blank one, even of spaces, means that
    // there are no units, any other that none matched. A load error goes before both, as the next
    // check shows.
    QCOMPARE(variantUnitsEmptyText(std::nullopt, query),
             query.trimmed().isEmpty() ? QStringLiteral("No unit conversions found.")
                                       : QStringLiteral("No unit conversions match your search."));
    QCOMPARE(variantUnitsEmptyText(QStringLiteral("Failed to load unit conversions"), query),
             QStringLiteral("Failed to load unit conversions"));
  }

  void movementLabelsAndSigns_data() {
    QTest::addColumn<Json>("movement");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("document");
    // Zero takes a plus sign, so only a quantity below zero is shown as going out. The reference's
    // own number, "SO-5", is preferred to its id.
    QTest::newRow("zero, stock in, sales order") << Json{{"quantity", 0}, {"movement_type", "stock_in"},
                                                         {"reference_type", "Sales Order"}, {"reference_id", 5},
                                                         {"reference", Json{{"reference", "SO-5"}}}}
                                                 << "+0" << "Stock In" << "SO-5" << true;
    // The type is read in any case. There is no reference record here, so the id is shown with a
    // "#"; it comes as text, and that is enough for a document.
    QTest::newRow("negative, upper case, id only") << Json{{"quantity", -3}, {"movement_type", "STOCK_OUT"},
                                                           {"reference_type", "Transfer Order"}, {"reference_id", "12"}}
                                                   << "-3" << "Stock Out" << "#12" << true;
    // A blank type gets the general label. The reference has an id and a number, but an adjustment
    // is not one of the kinds that have a document to open.
    QTest::newRow("blank type, other document kind") << Json{{"quantity", 4}, {"movement_type", " "},
                                                             {"reference_type", "Adjustment"}, {"reference_id", 3},
                                                             {"reference", Json{{"reference", "ADJ-3"}}}}
                                                     << "+4" << "Movement" << "ADJ-3" << false;
    // The kind is right but there is no id, so there is nothing to open. The number is still
    // shown.
    QTest::newRow("document kind without id") << Json{{"quantity", 1}, {"reference_type", "Sales Order"},
                                                      {"reference", Json{{"reference", "SO-9"}}}}
                                              << "+1" << "Movement" << "SO-9" << false;
    QTest::newRow("no reference") << Json{{"quantity", 2}} << "+2" << "Movement" << "" << false;
  }
  void movementLabelsAndSigns() {
    QFETCH(Json, movement);
    QFETCH(QString, quantity);
    QFETCH(QString, type);
    QFETCH(QString, reference);
    QFETCH(bool, document);
    const InventoryMovementListItem row = InventoryMovementListItem::fromJson(movement);
    // The sign is made from the quantity alone; the type has no part in it.
    QCOMPARE(variantMovementSignedQuantity(row.quantity), quantity);
    QCOMPARE(row.typeLabel(), type);
    QCOMPARE(row.referenceLabel().value_or(QString()), reference);
    QCOMPARE(row.hasReferenceDocument(), document);
  }

  void stockLotTexts() {
    ProductStockEntry lot = ProductStockEntry::fromJson(
        Json{{"quantity", 12}, {"initial_quantity", 10}, {"reserved_quantity", 2}, {"batch_id", " B-1 "},
             {"supplier", Json{{"id", 3}, {"name", " Acme "}}}});
    // A lot that grew past its initial quantity shows the current one and nothing sold.
    QCOMPARE(variantStockLotInitialQuantity(lot), qint64(12));
    // Initial minus current would be 10 - 12 = -2, so the sold quantity stops at 0. Available is
    // the current quantity less the reserved one, 12 - 2 = 10.
    QCOMPARE(lot.soldQuantity(), qint64(0));
    QCOMPARE(variantStockLotAvailable(lot), qint64(10));
    // Supplier and batch are trimmed before they are joined. A lot with neither has no subtitle at
    // all, rather than an empty one.
    QCOMPARE(variantStockLotCodeSubtitle(lot).value_or(QString()), QStringLiteral("Acme · Batch B-1"));
    QCOMPARE(variantStockLotCodeSubtitle(ProductStockEntry{}), std::nullopt);
    QCOMPARE(variantStockDisplayUnitText(std::nullopt), QStringLiteral("Stock lots"));
    QCOMPARE(variantStockDisplayUnitText(StockUnitRef::ofId(Id::ofInteger(2), QStringLiteral("Box"))),
             QStringLiteral("Showing in Box"));
    QVERIFY(!variantStockAnyExpires({lot}));
    // The lot had no expiry date until here. One dated lot is enough, even next to one without a
    // date.
    lot.expiryDate = QDateTime::currentDateTimeUtc();
    QVERIFY(variantStockAnyExpires({ProductStockEntry{}, lot}));
  }
};

TAVORO_TEST_MAIN(TstVariantStockRules)
#include "tst_variant_stock_rules.moc"
