// The rules of transfer, withdrawal and stock count lines: request bodies, the availability
// check, count rounding, the footers and signed variances, the confirmation texts, the reason
// filter, and the counted line kept in and read back from the local draft.
#include <QTest>

#include "app/interceptor/api/api_response.h"
#include "screens/admin/inventory/stock_count/stock_count_api.h"
#include "screens/admin/inventory/stock_count/stock_count_models.h"
#include "screens/admin/inventory/transfer/transfer_api.h"
#include "screens/admin/inventory/withdraw/withdraw_api.h"
#include "shared/helpers/product_naming_helper.h"
#include "screens/admin/inventory/stock_operation_texts.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "test_registry.h"

using namespace tavoro;

namespace {

// Piece (id 1) is the base unit; a Box (id 9) holds 12 of them.
Json moveRulesBoxUnits() {
  // A conversion reads as one "unit" equals "conversion_quantity" times "conversion_unit", here 1
  // Box = 12 Piece. The bodies and the stock checks below take their factor from it.
  return Json::array({Json{{"id", 40},
                           {"unit_conversion", Json{{"id", 3},
                                                    {"unit", Json{{"id", 9}, {"name", "Box"}}},
                                                    {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}}},
                                                    {"conversion_quantity", 12}}}}});
}

// The id is a Json value so that a test can pass an integer, a decimal, a text or null, as a
// server might. The available quantity is the total minus the reserved one, 30 with the defaults.
Variant moveRulesVariant(const Json& id, double total = 30, double reserved = 0) {
  return Variant::fromJson(Json{{"id", id},
                                {"name", "Large"},
                                {"sku", "TEA-L"},
                                {"base_unit_id", 1},
                                {"base_unit", Json{{"id", 1}, {"name", "Piece"}}},
                                {"variant_units", moveRulesBoxUnits()},
                                {"total_quantity", total},
                                {"total_reserved_quantity", reserved},
                                {"product", Json{{"id", 5}, {"name", "Tea"}}}});
}

// Without inBoxes the line has no unit and its quantity counts as base units. With it, the
// quantity is in boxes, so 3 stands for 36 pieces.
StockMoveItem moveRulesLine(const Json& id, double quantity, bool inBoxes, std::optional<QString> notes = {}) {
  StockMoveItem line;
  line.variant = moveRulesVariant(id);
  line.quantity = quantity;
  line.notes = std::move(notes);
  if (inBoxes) {
    line.unitId = Id::ofInteger(9);
    line.unitLabel = QStringLiteral("Box");
    line.baseUnitId = Id::ofInteger(1);
    line.baseUnitLabel = QStringLiteral("Piece");
    // The line carries its own copy of the conversions besides the unit ids, as a sheet would hand
    // them over when adding a line.
    line.variantUnits = *line.variant.variantUnits;
  }
  return line;
}

InventoryStorageOption moveRulesStorage(const Json& id) {
  return InventoryStorageOption::fromJson(Json{{"id", id}, {"name", "Back room"}});
}

// Returns the message of the ApiException, or an empty text if nothing was thrown, so a missing
// refusal fails the comparison. Exceptions of other types are not caught and fail the test.
QString moveRulesThrown(const std::function<void()>& call) {
  try {
    call();
  } catch (const ApiException& error) {
    return error.message();
  }
  return QString();
}

// The line is marked as counted even when the quantity is missing, which gives the case of a
// counted line without a number.
StockCountItem countRulesLine(const Json& id, std::optional<double> counted, std::optional<QString> notes = {}) {
  StockCountItem line;
  line.variant = moveRulesVariant(id);
  line.countedQuantity = counted;
  line.notes = std::move(notes);
  line.isCounted = true;
  return line;
}

}  // namespace

class TestStockMoveRules : public QObject {
  Q_OBJECT

 private slots:
  void transferBody_data() {
    QTest::addColumn<QList<TransferItem>>("lines");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("expected");
    // Without a unit both quantities are equal and unit_id is left out, as are the notes when
    // there are none.
    QTest::newRow("base unit, integer ids")
        << QList<TransferItem>{moveRulesLine(12, 5, false)} << QString()
        << R"({"to_storage_id":"7","items":[{"variant_id":12,"quantity":5,"stock_quantity":5}]})";
    // The entered quantity 3 stays beside unit 9, and stock_quantity holds 3 x 12 = 36. Blanks
    // around the notes of the line and of the transfer are removed.
    QTest::newRow("3 boxes of 12, trimmed notes")
        << QList<TransferItem>{moveRulesLine(12, 3, true, QStringLiteral(" fragile "))} << QStringLiteral("  back  ")
        << R"({"to_storage_id":"7","items":[{"variant_id":12,"quantity":3,"stock_quantity":36,"unit_id":9,"notes":"fragile"}],"notes":"back"})";
    // The id "12" becomes 12, and 13.7 becomes 13: the fraction is cut, not rounded to 14.
    // Quantities are treated differently, as 1.5 is sent unchanged.
    QTest::newRow("blank notes are left out, text and decimal ids read as integers")
        << QList<TransferItem>{moveRulesLine("12", 1.5, false, QStringLiteral("   ")), moveRulesLine(13.7, 2, false)}
        << QStringLiteral("   ")
        << R"({"to_storage_id":"7","items":[{"variant_id":12,"quantity":1.5,"stock_quantity":1.5},{"variant_id":13,"quantity":2,"stock_quantity":2}]})";
  }
  void transferBody() {
    QFETCH(QList<TransferItem>, lines);
    QFETCH(QString, notes);
    QFETCH(QString, expected);
    // The storage id goes in as the integer 7 and is sent as the text "7", unlike the ids of
    // variants and units, which are sent as integers.
    const Json body = TransferApi::transferBody(moveRulesStorage(7), lines, notes);
    QCOMPARE(QString::fromStdString(body.dump()), expected);
  }

  void bodiesRefuseIdsThatAreNoIntegers() {
    QCOMPARE(moveRulesThrown([] { TransferApi::transferBody(moveRulesStorage(7), {moveRulesLine("abc", 1, false)}, {}); }),
             QStringLiteral("Invalid variant ID"));
    TransferItem badUnit = moveRulesLine(12, 1, true);
    // The variant id is valid here, so the error can come from the unit alone.
    badUnit.unitId = Id::ofText(QStringLiteral("box"));
    QCOMPARE(moveRulesThrown([&] { TransferApi::transferBody(moveRulesStorage(7), {badUnit}, {}); }),
             QStringLiteral("Invalid unit ID"));
    // "1x" begins with a digit but must be refused as a whole; reading it as 1 would withdraw a
    // different variant.
    QCOMPARE(moveRulesThrown([] { WithdrawApi::stockOutBody(QStringLiteral("Lost"), {moveRulesLine("1x", 1, false)}, {}); }),
             QStringLiteral("Invalid variant ID"));
    // A text id of the destination is sent as it is.
    const Json body = TransferApi::transferBody(moveRulesStorage("st-4"), {moveRulesLine(12, 1, false)}, {});
    QCOMPARE(QString::fromStdString(body["to_storage_id"].get<std::string>()), QStringLiteral("st-4"));
  }

  void withdrawBodySendsOnlyTheBaseQuantity_data() {
    QTest::addColumn<QList<WithdrawItem>>("lines");
    QTest::addColumn<QString>("expected");
    // 2 boxes become 2 x 12 = 24, and the body names no unit, so the number is to be read in base
    // units. The blank notes are left out.
    QTest::newRow("2 boxes of 12")
        << QList<WithdrawItem>{moveRulesLine(12, 2, true, QStringLiteral("  "))}
        << R"({"reason":"Damaged","items":[{"variant_id":12,"quantity":24}]})";
    QTest::newRow("5 base units with notes")
        << QList<WithdrawItem>{moveRulesLine(12, 5, false, QStringLiteral(" torn "))}
        << R"({"reason":"Damaged","items":[{"variant_id":12,"quantity":5,"notes":"torn"}],"notes":"shelf"})";
  }
  void withdrawBodySendsOnlyTheBaseQuantity() {
    QFETCH(QList<WithdrawItem>, lines);
    QFETCH(QString, expected);
    // The notes of the whole withdrawal follow from those of the line, which saves a data column:
    // the row with " torn " gets " shelf", the other gets none.
    const QString notes = lines.first().notes == QStringLiteral(" torn ") ? QStringLiteral(" shelf") : QString();
    // The reason is passed with blanks around it and expected without them.
    const Json body = WithdrawApi::stockOutBody(QStringLiteral("  Damaged "), lines, notes);
    QCOMPARE(QString::fromStdString(body.dump()), expected);
  }

  // Available 10 (total 12, reserved 2): the sheet and the desktop cell hold a line to it after
  // the conversion; equal passes.
  void availabilityAtTheEdge_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inBoxes");
    QTest::addColumn<double>("reserved");
    QTest::addColumn<QString>("sheetError");
    QTest::addColumn<QString>("cellError");
    // 12 in total minus 2 reserved leaves 10, and 10 is not more than 10, so the limit itself is
    // allowed.
    QTest::newRow("10 pieces pass") << "10" << false << 2.0 << "" << "";
    QTest::newRow("11 pieces exceed") << "11" << false << 2.0 << "Exceeds available stock" << "Exceeds available stock";
    // The typed 1 is below 10, but 1 box is 12 pieces. The check has to convert first and compare
    // afterwards.
    QTest::newRow("1 box is 12 pieces") << "1" << true << 2.0 << "Exceeds available stock" << "Exceeds available stock";
    // With nothing reserved, 12 pieces are available and the box just fits. The blanks around the
    // number are ignored.
    QTest::newRow("1 box with nothing reserved") << " 1 " << true << 0.0 << "" << "";
    // 12 minus 20 is below zero, so even half a piece is too much.
    QTest::newRow("reserved above total: nothing available") << "0.5" << false << 20.0 << "Exceeds available stock"
                                                             << "Exceeds available stock";
    QTest::newRow("zero") << "0" << false << 2.0 << "Enter valid qty" << "Must be > 0";
    QTest::newRow("negative") << "-1" << false << 2.0 << "Enter valid qty" << "Must be > 0";
    // The cell distinguishes a text that is no number from a number that is not above zero, while
    // the sheet has one message for both.
    QTest::newRow("letters") << "abc" << false << 2.0 << "Enter valid qty" << "Enter a number";
  }
  void availabilityAtTheEdge() {
    QFETCH(QString, text);
    QFETCH(bool, inBoxes);
    QFETCH(double, reserved);
    QFETCH(QString, sheetError);
    QFETCH(QString, cellError);
    // The quantity 1 is a placeholder: both checks take the number from the typed text and use the
    // line for its units.
    StockMoveItem line = moveRulesLine(12, 1, inBoxes);
    line.variant.totalQuantity = 12;
    line.variant.totalReservedQuantity = reserved;
    const double available = stockAvailableQuantity(line.variant);
    // Converts a typed quantity with the units of the line. In boxes 1 gives 12, without a unit 1
    // gives 1.
    const auto toBase = [&line](double quantity) { return line.copyWith(quantity).baseQuantity(); };
    // The sheet's check receives the conversion and the available quantity as arguments; the
    // cell's check works both out from the line. The same text must lead to the same decision
    // about stock.
    QCOMPARE(stockMoveSheetQtyError(text, toBase, available).value_or(QString()), sheetError);
    QCOMPARE(stockMoveCellQtyError(text, line).value_or(QString()), cellError);
  }

  void lineCopiesKeepWhatIsNotGiven() {
    const StockMoveItem line = moveRulesLine(12, 3, true, QStringLiteral("keep"));
    const StockMoveItem sameUnits = line.copyWith(4);
    QCOMPARE(sameUnits.quantity, 4.0);
    QCOMPARE(sameUnits.unitId.toText(), QStringLiteral("9"));
    QCOMPARE(sameUnits.notes.value_or(QString()), QStringLiteral("keep"));
    // Leaving the notes out of copyWith means "keep them", so removing them needs a flag of its
    // own.
    QVERIFY(!line.copyWith(4, {.clearNotes = true}).notes);
    // An empty Id is a given value and not an omitted one: it takes the line back to the base
    // unit, so 1 counts as 1 piece and no longer as 12.
    QCOMPARE(line.copyWith(1, {.unitId = Id(), .unitLabel = QStringLiteral("Piece")}).baseQuantity(), 1.0);
    // The key of a line is the whole part of the id as text: 12.9 and "12.0" both give "12". Lines
    // are found by this key, so differently written ids of one variant have to agree.
    QCOMPARE(moveRulesLine(12.9, 1, false).variantId(), QStringLiteral("12"));
    QCOMPARE(moveRulesLine("12.0", 1, false).variantId(), QStringLiteral("12"));
    StockMoveItem noProduct = moveRulesLine(12, 1, false);
    noProduct.variant.product.reset();
    QCOMPARE(noProduct.productName(), QStringLiteral("Unnamed product"));
  }

  void countBodyRoundsHalfAwayFromZero_data() {
    QTest::addColumn<QList<StockCountItem>>("lines");
    QTest::addColumn<QString>("expected");
    // 2.5 becomes 3 and 2.4 becomes 2. Rounding halves to the even number would give 2 for the
    // first. A counted line without a quantity is sent as 0, and the id 3.2 as 3.
    QTest::newRow("2.5, 2.4 and none")
        << QList<StockCountItem>{countRulesLine(1, 2.5), countRulesLine("2", 2.4, QStringLiteral(" low ")),
                                 countRulesLine(3.2, std::nullopt)}
        << R"({"name":"Count A","items":[{"variant_id":1,"counted_quantity":3},{"variant_id":2,"counted_quantity":2,"notes":"low"},{"variant_id":3,"counted_quantity":0}],"notes":"n"})";
    // 0.5 becomes 1, where rounding to the even number would give 0.
    QTest::newRow("a text id up to its point") << QList<StockCountItem>{countRulesLine("7.0", 0.5)}
                                               << R"({"name":"Count A","items":[{"variant_id":7,"counted_quantity":1}],"notes":"n"})";
  }
  void countBodyRoundsHalfAwayFromZero() {
    QFETCH(QList<StockCountItem>, lines);
    QFETCH(QString, expected);
    // Name and notes are passed with blanks around them and expected without them.
    const Json body = StockCountApi::countBody(QStringLiteral(" Count A "), lines, QStringLiteral(" n "));
    QCOMPARE(QString::fromStdString(body.dump()), expected);
  }

  void countBodyRefusesIdsThatAreNoPositiveIntegers() {
    // Zero and -4 are integers but still refused, because an id has to be positive; Json() stands
    // for a missing id.
    for (const Json& id : {Json(0), Json("abc"), Json(-4), Json()}) {
      QCOMPARE(moveRulesThrown([&] { StockCountApi::countBody(QStringLiteral("C"), {countRulesLine(id, 1)}, {}); }),
               QStringLiteral("Invalid variant ID"));
    }
  }

  // Takes the parts of the variant away one after the other and follows how the labels fall back
  // at each step. The order matters, as each check builds on what was removed before it.
  void stockCountItemGetters() {
    StockCountItem line = StockCountItem::quickCount(moveRulesVariant(12, 10, 3));
    QVERIFY(line.isCounted);
    // A quick count starts from the available quantity, 10 - 3 = 7, as the counted one.
    QCOMPARE(*line.countedQuantity, 7.0);
    // 10 - 12 would be -2; the system quantity stops at 0.
    QCOMPARE(StockCountItem::quickCount(moveRulesVariant(12, 10, 12)).systemQuantity(), 0.0);
    QCOMPARE(line.variantLineLabel(), QStringLiteral("Large"));
    QCOMPARE(line.productName(), QStringLiteral("Tea"));
    // A name of blanks differs from a missing one: it gives an empty label, whereas the missing
    // name below falls back to the sku and then to "Unnamed Variant".
    line.variant.name = QStringLiteral("   ");
    QCOMPARE(line.variantLineLabel(), QString());  // a blank name is not "Unnamed Variant"
    QCOMPARE(line.productName(), QStringLiteral("Tea"));
    line.variant.name.reset();
    QCOMPARE(line.variantLineLabel(), QStringLiteral("TEA-L"));
    line.variant.sku.reset();
    QCOMPARE(line.variantLineLabel(), QStringLiteral("Unnamed Variant"));
    line.variant.product.reset();
    // Without a product the text is "Variant" here, while a transfer or withdrawal line says
    // "Unnamed product".
    QCOMPARE(line.productName(), QStringLiteral("Variant"));
    QCOMPARE(line.displayName(), QStringLiteral("-"));
    // A copy that is given notes alone must keep the counted quantity.
    QCOMPARE(line.copyWith({.notes = QStringLiteral("n")}).countedQuantity, line.countedQuantity);
    // Month and day are padded to two digits, so the default names of different days also sort by
    // date.
    QCOMPARE(stockCountDefaultName(QDate(2025, 3, 7)), QStringLiteral("Stock Count 2025-03-07"));
  }

  void texts() {
    // A fraction is shown with two decimals and a whole number without any. Positive values get a
    // plus sign, and zero gets no sign at all.
    QCOMPARE(stockSignedQty(2.5), QStringLiteral("+2.50"));
    QCOMPARE(stockSignedQty(-2), QStringLiteral("-2"));
    QCOMPARE(stockSignedQty(0), QStringLiteral("0"));
    QCOMPARE(stockItemCountText(0), QStringLiteral("0 items"));
    QCOMPARE(stockItemCountText(1), QStringLiteral("1 item"));
    QCOMPARE(stockItemCountText(3), QStringLiteral("3 items"));
    QCOMPARE(stockTotalQtyText(3.5), QStringLiteral("3.50 total"));
    QCOMPARE(stockTotalQtyText(5), QStringLiteral("5 total"));
    QCOMPARE(stockVarianceText(0), QStringLiteral("No variance"));
    QCOMPARE(stockVarianceText(1), QStringLiteral("1 with variance"));
    QCOMPARE(stockVarianceText(2), QStringLiteral("2 with variance"));
    // The name is trimmed before it is put in quotes.
    QCOMPARE(transferConfirmMessage(2, QStringLiteral(" Back room ")), QStringLiteral("Transfer 2 item(s) to \"Back room\"?"));
    // A blank name drops the whole "to ..." part, so the question does not end in an empty pair of
    // quotes.
    QCOMPARE(transferConfirmMessage(1, QStringLiteral("  ")), QStringLiteral("Transfer 1 item(s)?"));
    QCOMPARE(withdrawConfirmMessage(3, QString()), QStringLiteral("Submit 3 item(s)?"));
    QCOMPARE(withdrawConfirmMessage(3, QStringLiteral("Lost")), QStringLiteral("Submit 3 item(s) as \"Lost\"?"));
    // The text is built for zero lines as well; it does not refuse them.
    QCOMPARE(stockCountConfirmMessage(0, QStringLiteral("Count A")),
             QStringLiteral("Submit 0 counted item(s) as \"Count A\"?"));
  }

  void reasonFilter_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    // An empty query filters nothing and returns the full list.
    QTest::newRow("empty") << "" << withdrawReasons();
    // The match may be anywhere in the word: at the end of Lost, at the start of Stolen and inside
    // Waste.
    QTest::newRow("st") << "st" << QStringList{"Lost", "Stolen", "Waste"};
    // Blanks around the query and the case of its letters make no difference.
    QTest::newRow("ST with blanks") << "  ST " << QStringList{"Lost", "Stolen", "Waste"};
    QTest::newRow("nothing") << "xyz" << QStringList{};
  }
  void reasonFilter() {
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    QCOMPARE(stockTextsMatching(withdrawReasons(), query), expected);
    QCOMPARE(withdrawReasons().size(), 7);
  }

  // What the views read of a counted line comes back the same from its draft row.
  void draftRecordRoundTrip() {
    // displayName depends on this switch, which lives outside the line, so its value is remembered
    // here and put back at the end for the tests that follow.
    const bool brandShown = showBrandInItemName();
    setShowBrandInItemName(true);
    Variant variant = Variant::fromJson(Json{
        {"id", 12},
        {"name", "Large"},
        {"sku", "TEA-L"},
        {"price", 120.5},
        {"base_unit_id", 1},
        {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}},
        {"total_quantity", 10},
        {"total_reserved_quantity", 2.5},
        {"images", Json::array({Json{{"url", "https://img.test/tea.png"}, {"is_thumbnail", true}}})},
        {"product", Json{{"id", 5},
                         {"name", "Tea"},
                         {"code", "P-5"},
                         {"brand", Json{{"id", 2}, {"name", "Acme"}}},
                         {"category", Json{{"id", 3}, {"name", "Drinks"}}}}}});
    // The quick count would give 10 - 2.5 = 7.5. Counting 9.5 instead makes the system and the
    // counted quantity differ, so swapping them would be noticed.
    StockCountItem line = StockCountItem::quickCount(variant).copyWith({.countedQuantity = 9.5, .notes = QStringLiteral("shelf")});

    const StockCountDraftItemRecord record = stockCountDraftRecord(QStringLiteral("5"), line);
    QCOMPARE(record.storeId, QStringLiteral("5"));
    QCOMPARE(record.variantId, QStringLiteral("12"));
    QCOMPARE(record.productName.value_or(QString()), QStringLiteral("Tea"));
    QCOMPARE(record.variantName.value_or(QString()), QStringLiteral("Large"));
    QCOMPARE(record.sku.value_or(QString()), QStringLiteral("TEA-L"));
    // The record stores the available quantity, 10 - 2.5, and not the total of 10.
    QCOMPARE(record.systemQuantity, 7.5);
    QCOMPARE(*record.countedQuantity, 9.5);
    QVERIFY(record.isCounted);

    const StockCountItem back = stockCountItemFromDraftRecord(record);
    QCOMPARE(back.variantId(), line.variantId());
    // Put together from brand, product and variant name. The record has no field for the brand, so
    // it has to come back through the variant JSON.
    QCOMPARE(back.displayName(), QStringLiteral("Acme Tea (Large)"));
    QCOMPARE(back.displayName(), line.displayName());
    QCOMPARE(back.productName(), line.productName());
    QCOMPARE(back.variantLineLabel(), line.variantLineLabel());
    QCOMPARE(back.variant.sku, line.variant.sku);
    QCOMPARE(back.systemQuantity(), 7.5);
    // Picture, price, unit abbreviation, product code and category likewise have no field in the
    // record. These checks show which parts the stored JSON must keep for the views.
    QCOMPARE(back.variant.completeThumbnailUrl(), QStringLiteral("https://img.test/tea.png"));
    QCOMPARE(back.variant.price, line.variant.price);
    QCOMPARE(back.variant.baseUnit->abbreviation.value_or(QString()), QStringLiteral("pc"));
    // The source JSON names the unit only as base_unit_id, and the restored variant must still
    // have it as unitId.
    QCOMPARE(back.variant.unitId.toText(), QStringLiteral("1"));
    QCOMPARE(back.variant.product->code.value_or(QString()), QStringLiteral("P-5"));
    QCOMPARE(*back.variant.product->category->id, 3);
    QCOMPARE(*back.countedQuantity, 9.5);
    QCOMPARE(back.notes.value_or(QString()), QStringLiteral("shelf"));
    QVERIFY(back.isCounted);
    setShowBrandInItemName(brandShown);
  }

  void draftRowFallbacks_data() {
    QTest::addColumn<QString>("variantJson");
    QTest::addColumn<QString>("variantId");
    QTest::addColumn<QString>("expectedKey");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("expectedProduct");
    // The JSON has no id and no product, so the key 14 and the product name come from the row,
    // while the name in the JSON is kept.
    QTest::newRow("no id in the JSON") << R"({"name":"Large"})" << "14" << "14" << "Large" << "Tea";
    // The blank name counts as missing and the row's name is taken. The product name is present in
    // the JSON, so Cocoa wins over the row's Tea.
    QTest::newRow("blank name takes the row's") << R"({"id":15,"name":"  ","product":{"name":"Cocoa"}})" << "15" << "15"
                                                << "Row name" << "Cocoa";
    // Text that cannot be parsed is treated like an empty object, so the row's columns supply the
    // key and names. The id "16.0" is reduced to the key 16.
    QTest::newRow("text that is no JSON") << "{not json" << "16.0" << "16" << "Row name" << "Tea";
    QTest::newRow("a list, not an object") << "[1,2]" << "17" << "17" << "Row name" << "Tea";
  }
  void draftRowFallbacks() {
    QFETCH(QString, variantJson);
    QFETCH(QString, variantId);
    QFETCH(QString, expectedKey);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedProduct);
    // The row always offers Tea and "Row name", so the expected values show for each case whether
    // the JSON or the row was used.
    StockCountDraftItemRecord record;
    record.storeId = QStringLiteral("5");
    record.variantId = variantId;
    record.productName = QStringLiteral("Tea");
    record.variantName = QStringLiteral("Row name");
    record.countedQuantity = 2;
    record.isCounted = true;
    record.variantJson = variantJson;
    const StockCountItem line = stockCountItemFromDraftRecord(record);
    QCOMPARE(line.variantId(), expectedKey);
    QCOMPARE(line.variant.name.value_or(QString()), expectedName);
    QCOMPARE(line.productName(), expectedProduct);
    QCOMPARE(*line.countedQuantity, 2.0);
  }

  // A row whose JSON does not read as a variant, or that ends without a key, fails (the
  // controller skips it).
  void brokenDraftRowsFail() {
    StockCountDraftItemRecord record;
    record.storeId = QStringLiteral("5");
    record.variantId = QStringLiteral("12");
    // The JSON is a proper object with an id, but its name is an object where a text belongs. That
    // is an error and not a case for the fallback to the row.
    record.variantJson = QStringLiteral(R"({"id":12,"name":{"first":"x"}})");
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, stockCountItemFromDraftRecord(record));
    // Here the JSON is acceptable but has no id, and the row's "abc" cannot serve as one. Without
    // a key the line could not be found or submitted later, so the conversion throws.
    record.variantId = QStringLiteral("abc");
    record.variantJson = QStringLiteral("{}");
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, stockCountItemFromDraftRecord(record));
  }
};

TAVORO_TEST_MAIN(TestStockMoveRules)
#include "tst_stock_move_rules.moc"
