// The counter pickers' rules without state: the variant dialog's size table, filter and
// highlight; the unit picker's labels and prices and the cart line's unit label; the serial
// picker's body, selection and scan shortcut.
#include "screens/counter/counter_picker_rules.h"

#include "screens/counter/counter_models.h"
#include "shared/models/json.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::counter_pickers;

namespace {

Variant pickerRulesVariant(const Json& json) { return Variant::fromJson(json); }

// A null argument leaves its key out, so the parser meets a missing field and not an empty string;
// the label fallbacks tested below depend on that.
Json pickerRulesUnit(const char* name, const char* abbreviation) {
  Json unit{{"id", 1}};
  if (name) unit["name"] = name;
  if (abbreviation) unit["abbreviation"] = abbreviation;
  return unit;
}

}  // namespace

// Qt Test runs the private slots as test cases, and variantDialogSizes once for each row of
// variantDialogSizes_data, paired by the name suffix. The cases call the rule functions directly,
// with no window or server.
class TstCounterPickerRules : public QObject {
  Q_OBJECT

 private slots:
  // `selectable` is the count before filtering and decides the search row and the image panel;
  // `filtered` is the count of rows left and decides the height. Five rows give 5 × 76 + 4 × 8 =
  // 412. Values in a row must follow the column order.
  void variantDialogSizes_data() {
    QTest::addColumn<int>("selectable");
    QTest::addColumn<int>("filtered");
    QTest::addColumn<bool>("image");
    QTest::addColumn<bool>("search");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("body");
    QTest::addColumn<bool>("scrolls");
    // rows × 76 + gaps × 8, + 52 with the search row, clamped to the lower bound .. 464
    QTest::newRow("5: no search, hint") << 5 << 5 << false << false << false << 520 << 412 << false;
    // Six rows need 6 × 76 + 5 × 8 + 52 = 548, which is over 464, so the body is cut to 464 and
    // the list scrolls.
    QTest::newRow("6: search, capped rows") << 6 << 6 << false << true << false << 520 << 464 << true;
    QTest::newRow("3 with a picture: no panel") << 3 << 3 << true << false << false << 520 << 244 << false;
    QTest::newRow("4 with a picture: panel") << 4 << 4 << true << false << true << 720 << 328 << false;
    // One row needs only 76, but with the panel shown the body does not go below 168. The panel
    // stays because 4 variants are selectable, however few pass the filter.
    QTest::newRow("4 with a picture, 1 row: 168") << 4 << 1 << true << false << true << 720 << 168 << false;
    // The search row stays with no row left, since it goes by the 8 selectable variants; 56 takes
    // the place of the rows.
    QTest::newRow("search with no match: 56 + 52") << 8 << 0 << false << true << false << 520 << 108 << false;
    QTest::newRow("1 row") << 1 << 1 << false << false << false << 520 << 76 << false;
  }
  void variantDialogSizes() {
    // The fetched types must match those given to addColumn. QTEST compares with the named column
    // of the current row, so the expected values need no fetch.
    QFETCH(int, selectable);
    QFETCH(int, filtered);
    QFETCH(bool, image);
    const VariantDialogLayout layout = variantDialogLayout(selectable, filtered, image);
    QTEST(layout.showSearch, "search");
    QCOMPARE(layout.showKeyHint, !layout.showSearch);
    QTEST(layout.showImagePanel, "panel");
    QTEST(layout.maxWidth, "width");
    QTEST(layout.bodyHeight, "body");
    QTEST(layout.listScrolls, "scrolls");
  }

  void variantDialogInsetAndHighlight() {
    // The limit is inclusive: a width of 1100 still has the small inset, one pixel more has the
    // large one.
    QCOMPARE(variantDialogRightInset(1100), 40);
    QCOMPARE(variantDialogRightInset(1101), 560);
    // A highlight past the end falls back to the last row, so 7 with 3 rows becomes 2. With no
    // rows the result is 0, which is no valid index, so the row count must be checked before using
    // it.
    QCOMPARE(effectiveHighlight(7, 3), 2);
    QCOMPARE(effectiveHighlight(2, 0), 0);
    // Moving stops at both ends and does not wrap round.
    QCOMPARE(movedHighlight(2, 1, 3), 2);
    QCOMPARE(movedHighlight(0, -1, 3), 0);
    QCOMPARE(movedHighlight(4, 1, 0), 4);  // nothing to move over
  }

  void variantFilterTextsAndHeaderImage() {
    Product product = Product::fromJson(Json{
        {"id", 1}, {"name", "Tea"},
        {"variants", Json::array({Json{{"id", 1}, {"name", "Green 500 ml"}, {"sku", "TEA-G"}, {"price", 10}},
                                  Json{{"id", 2}, {"name", "Black"}, {"sku", "XB-77"}, {"wholesale_price", 8}},
                                  Json{{"id", 3}, {"thumbnail_url", "https://img.example/3.png"}, {"total_quantity", 0}}})}});
    // A query of spaces only counts as no query and keeps every variant, even the third, which has
    // neither name nor SKU.
    QCOMPARE(int(filterVariants(product.variants, "  ").size()), 3);
    // The query is trimmed and case is ignored: " xb-7" finds SKU "XB-77", although the name
    // "Black" does not contain it.
    const auto bySku = filterVariants(product.variants, " xb-7");
    QCOMPARE(int(bySku.size()), 1);
    QCOMPARE(bySku.front().id.toText(), QStringLiteral("2"));
    QVERIFY(filterVariants(product.variants, "oolong").empty());
    // no product picture: the first variant with one, in product order
    product.thumbnailUrl.reset();
    QCOMPARE(variantHeaderImageUrl(product), std::optional<QString>(QStringLiteral("https://img.example/3.png")));
    // This drops the only variant with a picture, so the header has nothing left to fall back on.
    product.variants.pop_back();
    product.thumbnailUrl.reset();
    QCOMPARE(variantHeaderImageUrl(product), std::nullopt);

    // These references point into product.variants, so they are taken after the pop_back; adding
    // variants later could leave them dangling.
    const Variant& green = product.variants.at(0);
    const Variant& black = product.variants.at(1);
    QCOMPARE(variantPriceText(green, true), QStringLiteral("₱10.00"));  // no wholesale price: retail
    QCOMPARE(variantPriceText(black, false), QStringLiteral("—"));      // no price at all
    QCOMPARE(variantPriceText(black, true), QStringLiteral("₱8.00"));
    // A missing quantity gives no stock text at all, while a quantity of 0 is shown as "x0" below.
    QCOMPARE(variantStockText(green), std::nullopt);
    // The fraction is cut, not rounded: 12.9 becomes 12.
    QCOMPARE(variantStockText(pickerRulesVariant(Json{{"id", 4}, {"total_quantity", 12.9}})),
             std::optional<QString>(QStringLiteral("Stock: x12")));
    QCOMPARE(variantStockText(pickerRulesVariant(Json{{"id", 4}, {"total_quantity", 0}})),
             std::optional<QString>(QStringLiteral("Stock: x0")));
  }

  void unitLabelsAndPrices() {
    const Json box{{"id", 50},
                   {"unit_conversion", Json{{"conversion_quantity", 12},
                                            {"unit", pickerRulesUnit("Box", "box")},
                                            {"conversion_unit", pickerRulesUnit("Piece", "pc")}}},
                   {"unit_price", Json{{"price", 500}}}};
    const Json caseUnit{{"id", 51},
                        {"unit_conversion", Json{{"conversion_quantity", 2.5},
                                                 {"unit", pickerRulesUnit("Case", nullptr)},
                                                 {"conversion_unit", pickerRulesUnit("Box", "box")}}}};
    const Variant variant = pickerRulesVariant(Json{{"id", 31}, {"price", 45}, {"wholesale_price", 40},
                                                    {"base_unit", pickerRulesUnit("Piece", "pieces")},
                                                    {"variant_units", Json::array({box, caseUnit})}});
    const VariantUnit boxUnit = VariantUnit::fromJson(box);
    const VariantUnit caseVariantUnit = VariantUnit::fromJson(caseUnit);
    // A whole quantity is written without decimals, a fractional one with two: 12 and 2.50.
    QCOMPARE(unitOptionLabel(boxUnit), QStringLiteral("Box (12 Piece)"));
    QCOMPARE(unitOptionLabel(caseVariantUnit), QStringLiteral("Case (2.50 Box)"));
    QCOMPARE(baseOptionLabel(variant), QStringLiteral("Piece"));
    QCOMPARE(baseOptionLabel(pickerRulesVariant(Json{{"id", 1}})), QStringLiteral("Base unit"));
    // a record without a wholesale price gives its price; no record gives the base price
    QCOMPARE(unitOptionPrice(boxUnit, variant, true), 500.0);
    // The case unit has no price record, so it takes the variant's own price: 40 for wholesale, 45
    // for retail.
    QCOMPARE(unitOptionPrice(caseVariantUnit, variant, true), 40.0);
    QCOMPARE(unitOptionPrice(caseVariantUnit, variant, false), 45.0);
    // With no price the number is 0, while variantPriceText shows a dash for the same state.
    QCOMPARE(basePrice(pickerRulesVariant(Json{{"id", 1}}), true), 0.0);

    // the cart line's label: short form of the base abbreviation, the selected unit's
    // abbreviation else its name, nothing for a base unit without an abbreviation
    QCOMPARE(cartUnitLabel(variant, std::nullopt), QStringLiteral("pcs"));
    QCOMPARE(cartUnitLabel(variant, boxUnit), QStringLiteral("box"));
    QCOMPARE(cartUnitLabel(variant, caseVariantUnit), QStringLiteral("Case"));
    // The base unit's name "Piece" is not used as a fallback here, unlike the name of a selected
    // unit.
    QCOMPARE(cartUnitLabel(pickerRulesVariant(Json{{"id", 1}, {"base_unit", pickerRulesUnit("Piece", nullptr)}}),
                           std::nullopt),
             QString());
  }

  void serialBodySelectionAndScan() {
    const Json plain = serialSearchBody(Id::ofInteger(31), QString());
    // Comparing the whole body also proves that an empty query sends no keyword key.
    QVERIFY(plain == (Json{{"page", 1}, {"limit", 20}, {"filters", Json{{"variant_id", 31}}}}));
    QCOMPARE(QString::fromStdString(serialSearchBody(Id::ofInteger(31), "SN-1")["keyword"].get<std::string>()),
             QStringLiteral("SN-1"));
    QCOMPARE(serialIdOf(Id::ofText("15")), 15);
    // Text that is not a number becomes 0, the id that toggleSerial ignores below.
    QCOMPARE(serialIdOf(Id::ofText("x")), 0);

    // The list carries over from step to step, so the order of the calls matters: two picks fill
    // the limit of 2 before the third is tried.
    QList<CartSerialSelection> chosen;
    QCOMPARE(toggleSerial(chosen, 0, "bad", 2), SerialToggle::ignored);
    QCOMPARE(toggleSerial(chosen, 1, "A", 2), SerialToggle::appended);
    QCOMPARE(toggleSerial(chosen, 2, "B", 2), SerialToggle::appended);
    QCOMPARE(toggleSerial(chosen, 3, "C", 2), SerialToggle::atLimit);
    // The list is full here and serial 1 is already in it. The scan flag keeps it where a plain
    // toggle, three lines down, removes it.
    QCOMPARE(toggleSerial(chosen, 1, "A", 2, true), SerialToggle::keptByScan);
    QCOMPARE(chosen.size(), 2);
    QVERIFY(canSaveSerials(chosen.size(), 2));
    QCOMPARE(toggleSerial(chosen, 1, "A", 2), SerialToggle::removed);
    QVERIFY(!canSaveSerials(chosen.size(), 2));
    // None or all: 0 of 2 and 2 of 2 may be saved, 1 of 2 may not.
    QVERIFY(canSaveSerials(0, 2));
    QCOMPARE(chosen.first().serialNumber, QStringLiteral("B"));

    auto entry = [](int id, const char* number) {
      return StockSerialNumberEntry::fromJson(Json{{"id", id}, {"serial_number", number}});
    };
    // Spaces and case are ignored in the comparison, but the entry comes back with its number as
    // the server sent it.
    QCOMPARE(scannedSerial({entry(5, " sn-9 ")}, "SN-9")->serialNumber, std::optional<QString>(" sn-9 "));
    QVERIFY(!scannedSerial({entry(5, "SN-9"), entry(6, "SN-90")}, "SN-9"));  // two answers: no pick
    QVERIFY(!scannedSerial({entry(5, "SN-9")}, QString()));
    // The whole number must match; "SN-9" as the start of "SN-91" is not enough.
    QVERIFY(!scannedSerial({entry(5, "SN-91")}, "SN-9"));
  }
};

TAVORO_TEST_MAIN(TstCounterPickerRules)
#include "tst_counter_picker_rules.moc"
