// Inventory records: movements, reference documents, goods receipts, suppliers, stock counts,
// variances, transfers, fast-moving and critical-stock items, and the module's texts and chips.
#include <QtTest>

#include "records_test_util.h"
#include "shared/models/inventory_models.h"
#include "test_registry.h"

using namespace tavoro;
using namespace records_test;

// Pins how inventory JSON becomes movements, documents, receipts, counts, transfers and stock
// alerts, and how labels, totals and chips are derived from them. The decoders differ in
// strictness: some wrong shapes are ignored, others fail the record with the type error, and the
// same value may be treated differently by a list row and its detail. Several details accept their
// fields either inside a named wrapper object or at the top level. Table slots run once per row,
// and the hostile-value sweep repeats the decoding with damaged samples to show that nothing but
// the type error gets out.
class TestRecordsInventory : public QObject {
  Q_OBJECT

private slots:
  // The list row tolerates a reference that is plain text and falls back to the flat
  // reference_type and reference_id keys. The detail decoder rejects the same text, as the
  // strict-shape table shows.
  void movementRowReadsReferenceLoosely() {
    const auto row = InventoryMovementListItem::fromJson(parse(R"({
      "id": 15, "movement_type": "transfer__OUT", "quantity": 2.5, "quantity_before": -2.5,
      "quantity_after": null, "reference": "GR-1", "reference_type": "Goods Receipt", "reference_id": 12,
      "variant": {"name": "Large", "product": {"name": "  ", "brand": {"name": "Cafe"}, "category": "x"}},
      "created_at": "2024-05-01T08:00:00"})"));
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3. A null quantity gives 0, but
    // text that is no number fails the row.
    QCOMPARE(row.quantity, qint64(3));
    QCOMPARE(row.quantityBefore, qint64(-3));
    QCOMPARE(row.quantityAfter, qint64(0));
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, InventoryMovementListItem::fromJson(parse(R"({"quantity_after":"abc"})")));
    QVERIFY(!row.reference);  // a text "reference" is ignored
    // With no readable reference text the label is built from the id, so 12 shows as "#12".
    QCOMPARE(row.referenceLabel(), std::optional<QString>("#12"));
    QVERIFY(row.hasReferenceDocument());
    // The type is split at underscores and the empty part between the double one is dropped; each
    // word then gets one capital.
    QCOMPARE(row.typeLabel(), QStringLiteral("Transfer Out"));
    // The product name is blank, so the title falls to the variant's own name.
    QCOMPARE(row.displayTitle(), QStringLiteral("Large"));
    QCOMPARE(*row.variant.brandName, QStringLiteral("Cafe"));
    QVERIFY(!row.variant.categoryName);  // a category that is no object under "product" gives none
    QCOMPARE(row.createdBy.fullName(), QStringLiteral("—"));

    // Here the reference is an object, which supplies the type, id and trimmed label that the
    // first row took from flat keys.
    const auto nested = InventoryMovementListItem::fromJson(parse(R"({"id":15,
      "reference":{"type":"goods receipt","id":"9","reference":" GR-0001 ","status":"posted"}})"));
    QCOMPARE(*nested.referenceLabel(), QStringLiteral("GR-0001"));
    QCOMPARE(nested.referenceId.toText(), QStringLiteral("9"));
    QVERIFY(!nested.hasReferenceDocument());  // letter case counts
    // With neither product nor variant name the title is built from the movement id.
    QCOMPARE(nested.displayTitle(), QStringLiteral("Movement #15"));
    QCOMPARE(nested.typeLabel(), QStringLiteral("Movement"));

    // A link to a document needs both a known type and an id: "Adjustment" has an id but no
    // document, and "Stock Count" alone lacks the id.
    const auto noDoc = InventoryMovementListItem::fromJson(parse(R"({"reference_type":"Adjustment","reference_id":3})"));
    QVERIFY(!noDoc.hasReferenceDocument());
    QVERIFY(!InventoryMovementListItem::fromJson(parse(R"({"reference_type":"Stock Count"})")).hasReferenceDocument());
    QVERIFY(!InventoryMovementListItem::fromJson(parse("{}")).referenceLabel());
  }

  // The model column picks a decoder by name in the slot below, so a new name here needs a
  // matching branch there.
  void strictShapesFailTheRecord_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("json");
    QTest::newRow("detail reference text") << "movementDetail" << R"({"reference":"GR-1"})";
    QTest::newRow("row variant text") << "movementRow" << R"({"variant":"Latte"})";
    QTest::newRow("row created_by list") << "movementRow" << R"({"created_by":[]})";
    QTest::newRow("document fields object") << "document" << R"({"fields":{"label":"x"}})";
    QTest::newRow("document line extras text") << "document" << R"({"items":[{"extras":"x"}]})";
    QTest::newRow("receipt supplier text") << "receipt" << R"({"supplier":"Acme"})";
    // The error must also surface from deep inside the wrapper: a variant that is a number, within
    // one line, fails the whole receipt.
    QTest::newRow("wrapped receipt line variant") << "receipt" << R"({"goods_receipt":{"items":[{"variant":5}]}})";
    QTest::newRow("supplier store number") << "supplier" << R"({"supplier":{"store":3}})";
    QTest::newRow("count items object") << "count" << R"({"stock_count":{"items":{}}})";
    QTest::newRow("transfer storage text") << "transfer" << R"({"from_storage":"Main"})";
    QTest::newRow("critical metrics list") << "critical" << R"({"metrics":[1]})";
  }
  void strictShapesFailTheRecord() {
    QFETCH(QString, model);
    QFETCH(QString, json);
    const Json value = Json::parse(json.toStdString());
    // A name that matches no branch decodes nothing and throws nothing, so a mistyped row fails
    // the check below instead of passing unnoticed.
    const auto decode = [&] {
      if (model == "movementDetail") InventoryMovementDetail::fromJson(value);
      else if (model == "movementRow") InventoryMovementListItem::fromJson(value);
      else if (model == "document") MovementReferenceDocument::fromJson(value);
      else if (model == "receipt") GoodsReceiptDetail::fromJson(value);
      else if (model == "supplier") SupplierDetail::fromJson(value);
      else if (model == "count") StockCountDetail::fromJson(value);
      else if (model == "transfer") TransferListItem::fromJson(value);
      else if (model == "critical") CriticalStockItem::fromJson(value);
    };
    QVERIFY(failsWithTypeError(decode));
  }

  void movementDetailReferenceAndStore() {
    // The reference object is reduced to its text, "GR-1", and the store name is trimmed; a blank
    // store name gives none.
    const auto d = InventoryMovementDetail::fromJson(parse(R"({"movement_type":"stock_in",
      "reference":{"type":"Goods Receipt","reference":"GR-1","status":"posted"},"store":{"name":" Main "}})"));
    QCOMPARE(d.typeLabel(), QStringLiteral("Stock In"));
    QCOMPARE(*d.reference, QStringLiteral("GR-1"));
    QCOMPARE(*d.storeName(), QStringLiteral("Main"));
    QVERIFY(!InventoryMovementDetail::fromJson(parse(R"({"store":{"name":"  "}})")).storeName());
    // A default-built detail has no store, and storeName must return none for it rather than
    // assume that decoding took place.
    InventoryMovementDetail fromRow;  // built by a screen from a list row
    QVERIFY(!fromRow.storeName());
  }

  void referenceDocumentDefaultsAndLines() {
    // Flags here need a JSON true: the text "true" leaves has_amounts off and the number 1 leaves
    // is_date off. The total's "1200.5", by contrast, is accepted as a number.
    const auto doc = MovementReferenceDocument::fromJson(parse(R"({"has_amounts":"true",
      "fields":[{"label":"Supplier","value":" "},{"value":"Acme","is_date":1}],
      "totals":[{"label":"Total","value":"1200.5","is_currency":true}],
      "items":[{"name":" ","quantity":"2.50","unit_price":" 0 "},3,{"name":"Soap","quantity_label":"Boxes","total":40}]})"));
    QCOMPARE(doc.type, QStringLiteral("Reference"));
    QCOMPARE(doc.displayReference(), QStringLiteral("Reference"));
    QVERIFY(!doc.hasAmounts);
    QCOMPARE(doc.fields.size(), size_t(2));
    // A value of spaces counts as no value, though the field itself is kept. The second field has
    // no label and is kept too, with an empty one.
    QVERIFY(!doc.fields[0].hasValue());
    QVERIFY(doc.fields[1].hasValue() && !doc.fields[1].isDate && doc.fields[1].label.isEmpty());
    QCOMPARE(doc.totals[0].value, 1200.5);
    QVERIFY(doc.totals[0].isCurrency);
    // The bare 3 is skipped, so index 1 below is the soap line.
    QCOMPARE(doc.items.size(), size_t(2));
    QCOMPARE(doc.items[0].displayName(), QStringLiteral("Item"));
    QCOMPARE(doc.items[0].quantityLabel, QStringLiteral("Qty"));
    // Trailing zeros go, turning "2.50" into "2.5".
    QCOMPARE(doc.items[0].quantityDisplay(), QStringLiteral("2.5"));
    // A price of zero and a missing price are different: " 0 " reads as 0, while the soap line has
    // no price at all.
    QCOMPARE(doc.items[0].unitPrice, std::optional<double>(0));
    QVERIFY(!doc.items[1].unitPrice);
    QCOMPARE(doc.items[1].quantityLabel, QStringLiteral("Boxes"));
    QCOMPARE(*doc.items[1].total, 40.0);
    // A line's price that is there but does not read fails the document.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError,
                             MovementReferenceDocument::fromJson(parse(R"({"items":[{"unit_price":"x"}]})")));
  }

  void goodsReceiptTotalsAndLines() {
    // The reference fills the code when "code" is missing, and "2.5" items round up to 3. A null
    // subtotal means none, but unreadable text fails the row.
    const auto listed = GoodsReceiptListItem::fromJson(parse(R"({"reference":"GR-9","total_items":"2.5","sub_total":null})"));
    QCOMPARE(*listed.code, QStringLiteral("GR-9"));
    QCOMPARE(listed.totalItems, qint64(3));
    QVERIFY(!listed.subTotal && !listed.supplierName);
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, GoodsReceiptListItem::fromJson(parse(R"({"sub_total":"x"})")));

    // With no total sent, the total is the subtotal less the discount: 1000 - 50 = 950.
    const auto withSub = GoodsReceiptDetail::fromJson(parse(R"({"goods_receipt":{"code":"GR-1","sub_total":1000,"discount_amount":50,"supplier":{"name":"Acme"}}})"));
    QCOMPARE(withSub.displayTotal(), 950.0);
    QCOMPARE(*withSub.supplierName, QStringLiteral("Acme"));
    // No subtotal is sent, so it comes from the lines: 2 x 100, plus nothing for the line without
    // a cost, plus 1 x 12.50, makes 212.5. Taking off the discount of 20 leaves 192.5.
    const auto fromLines = GoodsReceiptDetail::fromJson(parse(R"({"discount_amount":"20","items":[
      {"quantity":2,"cost_price":100,"variant":{"base_unit":{"abbreviation":" ","name":" Piece "}}},
      {"quantity":3,"variant":{"base_unit":"pc"}},
      {"quantity":1,"unit_cost":"12.50","variant":{"base_unit":{"abbreviation":"kg"}}}]})"));
    QCOMPARE(fromLines.itemsSubTotal(), 212.5);
    QCOMPARE(fromLines.displaySubTotal(), 212.5);
    QCOMPARE(fromLines.displayTotal(), 192.5);
    // A blank abbreviation gives way to the unit's trimmed name. A base unit that is plain text
    // gives no label and does not fail the line.
    QCOMPARE(*fromLines.items[0].unitLabel, QStringLiteral("Piece"));
    QVERIFY(!fromLines.items[1].unitLabel);
    QCOMPARE(*fromLines.items[2].unitCost, 12.5);
    QCOMPARE(*fromLines.items[2].unitLabel, QStringLiteral("kg"));
    // A total that was sent is used as it stands; the subtotal of 1 plays no part.
    QCOMPARE(GoodsReceiptDetail::fromJson(parse(R"({"total":"7","sub_total":1})")).displayTotal(), 7.0);

    const auto supplier = SupplierDetail::fromJson(parse(R"({"supplier":{"name":"Acme","store":{"name":"Main"},"is_deleted":"true"}})"));
    QCOMPARE(*supplier.storeName, QStringLiteral("Main"));
    QVERIFY(!supplier.isDeleted);
    // A "supplier" that is no object is not taken as the wrapper, and the fields are read from the
    // top level instead.
    QCOMPARE(*SupplierDetail::fromJson(parse(R"({"supplier":"x","name":"Flat"})")).name, QStringLiteral("Flat"));
  }

  void stockCountsAndVariances() {
    // The list row accepts 12 only in integer form; 12.0 and "12.0" both give 0. The detail is
    // looser and reads 12.0 as 12.
    QCOMPARE(StockCountListItem::fromJson(parse(R"({"total_items":12})")).totalItems, qint64(12));
    QCOMPARE(StockCountListItem::fromJson(parse(R"({"total_items":12.0})")).totalItems, qint64(0));
    QCOMPARE(StockCountListItem::fromJson(parse(R"({"total_items":"12.0"})")).totalItems, qint64(0));
    QCOMPARE(StockCountListItem::fromJson(parse(R"({"variance_items":"4"})")).totalVariance, qint64(4));
    QCOMPARE(StockCountDetail::fromJson(parse(R"({"total_items":12.0})")).totalItems, qint64(12));

    // "junk" is skipped, so two lines count. The second has no variance and takes its expected
    // quantity as the system one: 7 - 10 = -3. The total variance is then 2 + (-3) = -1.
    const auto detail = StockCountDetail::fromJson(parse(R"({"stock_count":{"code":"SC-1","items":[
      {"variance":2,"system_quantity":1,"counted_quantity":3},
      {"expected_quantity":10,"counted_quantity":7}, "junk"]}})"));
    QCOMPARE(detail.totalItems, qint64(2));
    QCOMPARE(detail.items[1].systemQuantity, qint64(10));
    QCOMPARE(detail.items[1].variance, qint64(-3));
    QCOMPARE(detail.totalVariance, qint64(-1));
    // "difference" is accepted as another key for the variance of a line, also as text.
    QCOMPARE(StockCountLineItem::fromJson(parse(R"({"difference":"5"})")).variance, qint64(5));

    // The blank product name is passed over and the title is built from the id. A missing
    // difference is 0.
    const auto variance = VarianceItem::fromJson(parse(R"({"id":31,"variant":{"product_name":" "}})"));
    QCOMPARE(variance.displayTitle(), QStringLiteral("Variance #31"));
    QCOMPARE(variance.difference, qint64(0));
  }

  void transferRoutesAndTotals_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("route");
    QTest::newRow("both") << R"({"from_storage":{"name":" Main "},"to_storage":{"name":"Annex"}})" << "Main → Annex";
    QTest::newRow("no destination name") << R"({"from_storage":{"name":"Main"},"to_storage":{}})" << "Main";
    // A source name made of spaces is present, so it is used and trims to an empty route. The
    // destination takes over only when the source name is missing, as in the row below.
    QTest::newRow("empty source name wins") << R"({"from_storage":{"name":" "},"to_storage":{"name":"Annex"}})" << "";
    QTest::newRow("no source name") << R"({"from_storage":{},"to_storage":{"name":"Annex"}})" << "Annex";
    QTest::newRow("neither") << R"({})" << "Transfer";
  }
  // List row and detail must build the same route from the same JSON, so each table row goes
  // through both decoders.
  void transferRoutesAndTotals() {
    QFETCH(QString, json);
    QFETCH(QString, route);
    const Json value = Json::parse(json.toStdString());
    QCOMPARE(TransferListItem::fromJson(value).routeLabel(), route);
    QCOMPARE(TransferDetail::fromJson(value).routeLabel(), route);
  }

  void transferQuantities() {
    // The quantity wins over the item count when both are sent, and it keeps its fraction.
    QCOMPARE(TransferListItem::fromJson(parse(R"({"total_quantity":6.5,"total_items":"3"})")).totalQuantity, 6.5);
    // Without totals the detail adds up the requested quantities, 2.5 + 4 = 6.5, and counts two
    // lines. The text "4" is added as a number.
    const auto detail = TransferDetail::fromJson(parse(R"({"transfer":{"items":[{"requested_quantity":2.5},{"requested_quantity":"4"}]}})"));
    QCOMPARE(detail.totalQuantity, 6.5);
    QCOMPARE(detail.totalItems, qint64(2));
  }

  void fastMovingAndCriticalStock() {
    // With no variant_id the plain id is used, and the display amount falls to total_out. The
    // blank abbreviation is passed over and the unit name "Kilograms" is shortened to "kg".
    const auto f = FastMovingItem::fromJson(parse(R"({"id":4,"total_out":12.5,"unit_abbreviation":"  ","unit_name":"Kilograms"})"));
    QCOMPARE(f.variantId.toText(), QStringLiteral("4"));
    QCOMPARE(f.totalOutDisplay, 12.5);
    QCOMPARE(f.totalOutUnitLabel(), QStringLiteral("kg"));
    QCOMPARE(f.totalOutWithUnit(), QStringLiteral("12.5 kg"));
    // The display amount goes with the unit, so 40 is shown and not the 9 in total_out. In the
    // next check no unit is known, and the amount has no trailing space.
    QCOMPARE(FastMovingItem::fromJson(parse(R"({"total_out":9,"total_out_display":40,"unit_name":"Pieces"})")).totalOutWithUnit(),
             QStringLiteral("40 pc"));
    QCOMPARE(FastMovingItem::fromJson(parse(R"({"total_out":40})")).totalOutWithUnit(), QStringLiteral("40"));

    // Severity words are matched with letter case, so "CRITICAL" is unknown. Figures come from the
    // nested metrics object, where null or a missing key means no figure and unreadable text fails
    // the item.
    const auto c = CriticalStockItem::fromJson(parse(R"({"severity":"CRITICAL","variant_id":"7","metrics":{"days_cover":"2.5","adv":null}})"));
    QCOMPARE(c.name, QStringLiteral("Product"));
    QCOMPARE(c.severity, CriticalStockSeverity::unknown);
    QCOMPARE(*c.variantId, qint64(7));
    QCOMPARE(*c.daysCover, 2.5);
    QVERIFY(!c.adv && !c.available);
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, CriticalStockItem::fromJson(parse(R"({"metrics":{"adv":"x"}})")));
    QCOMPARE(CriticalStockItem::fromJson(parse(R"({"severity":"out_of_stock"})")).severity, CriticalStockSeverity::outOfStock);
    QCOMPARE(CriticalStockItem::fromJson(parse(R"({"severity":"at_risk"})")).severity, CriticalStockSeverity::atRisk);
  }

  void hostileValuesNeverEscapeTheTypeError() {
    // Built once and placed into both the movement and the receipt, so the nested product, brand,
    // category and unit are damaged under each decoder that reads a variant.
    const Json variant = parse(R"({"id":1,"name":"L","product":{"name":"P","brand":{"name":"B"},"category":{"name":"C"}},
      "base_unit":{"abbreviation":"pc","name":"Piece"}})");
    Json movement = parse(R"({"id":1,"quantity":1,"reference":{"type":"Stock Count","id":1,"reference":"R"},"created_by":{"first_name":"A"}})");
    // The variant must be added before the sweep, which works on its own copy of the sample and
    // mutates only the keys it finds there.
    movement["variant"] = variant;
    QCOMPARE(firstEscapingMutation(movement, [](const Json& j) {
      InventoryMovementListItem::fromJson(j).hasReferenceDocument();
      InventoryMovementDetail::fromJson(j).storeName();
    }), QString());
    const Json document = parse(R"({"type":"T","fields":[{"label":"L","value":"V"}],"totals":[{"value":1}],
      "items":[{"name":"N","extras":[{"label":"x"}],"unit_price":1}]})");
    QCOMPARE(firstEscapingMutation(document, [](const Json& j) { MovementReferenceDocument::fromJson(j); }), QString());
    Json receipt = parse(R"({"goods_receipt":{"code":"G","supplier":{"name":"S"},"received_by":{"id":1},"items":[{"quantity":2,"cost_price":3}]}})");
    // Goes into the first line of the wrapped receipt, so the mutations also reach the unit label
    // read from the variant.
    receipt["goods_receipt"]["items"][0]["variant"] = variant;
    // The total is computed as well, so that its arithmetic runs on whatever figures survive
    // decoding.
    QCOMPARE(firstEscapingMutation(receipt, [](const Json& j) { GoodsReceiptDetail::fromJson(j).displayTotal(); }), QString());
    const Json count = parse(R"({"stock_count":{"items":[{"variance":1,"variant":{"id":1}}],"store":{"name":"S"}}})");
    QCOMPARE(firstEscapingMutation(count, [](const Json& j) { StockCountDetail::fromJson(j).storeName(); }), QString());
    const Json transfer = parse(R"({"transfer":{"from_storage":{"name":"A"},"to_storage":{"name":"B"},"items":[{"requested_quantity":1}]}})");
    QCOMPARE(firstEscapingMutation(transfer, [](const Json& j) { TransferDetail::fromJson(j).routeLabel(); }), QString());
    const Json fast = parse(R"({"id":1,"total_out":1,"unit_name":"kg","unit_abbreviation":"kg","severity":"critical","metrics":{"adv":1}})");
    QCOMPARE(firstEscapingMutation(fast, [](const Json& j) {
      FastMovingItem::fromJson(j).totalOutWithUnit();
      CriticalStockItem::fromJson(j);
    }), QString());
  }

  void textsAndChips() {
    // Underscored text gets a capital on each word, while text that already has spaces keeps just
    // the first, so "In Progress" turns into "In progress". Blank and missing both give "Unknown".
    QCOMPARE(inventoryStatusLabel(QStringLiteral("in_progress")), QStringLiteral("In Progress"));
    QCOMPARE(inventoryStatusLabel(QStringLiteral("In Progress")), QStringLiteral("In progress"));
    QCOMPARE(inventoryStatusLabel(QStringLiteral("PENDING")), QStringLiteral("Pending"));
    QCOMPARE(inventoryStatusLabel(QStringLiteral("  ")), QStringLiteral("Unknown"));
    QCOMPARE(inventoryStatusLabel(std::nullopt), QStringLiteral("Unknown"));

    QCOMPARE(inventoryFormatMoney(1234.5), QStringLiteral("₱1234.50"));
    // The currency sign comes before the minus.
    QCOMPARE(inventoryFormatMoney(-3.0), QStringLiteral("₱-3.00"));
    QCOMPARE(inventoryFormatMoney(std::nullopt), QStringLiteral("—"));
    // Quantities are rounded to two decimals and lose trailing zeros: 2.456 gives "2.46" and 12.0
    // gives "12". 0.004 rounds to 0.00 and must still leave a "0" rather than an empty text.
    QCOMPARE(inventoryQtyLabel(2.456), QStringLiteral("2.46"));
    QCOMPARE(inventoryQtyLabel(2.5), QStringLiteral("2.5"));
    QCOMPARE(inventoryQtyLabel(100.5), QStringLiteral("100.5"));
    QCOMPARE(inventoryQtyLabel(12.0), QStringLiteral("12"));
    QCOMPARE(inventoryQtyLabel(0.004), QStringLiteral("0"));

    // fromRgba takes the alpha in the top byte, so the leading FF makes both colours opaque.
    const QColor purple = QColor::fromRgba(0xFF9C27B0), teal = QColor::fromRgba(0xFF00897B);
    // Underscored and spaced spellings are both understood, in differing letter case and with
    // outer spaces. "consumable_goods" is shortened to "Consumable", and blank text gives no chip.
    QCOMPARE(inventoryClassificationChip(QStringLiteral("consumable_goods"))->text, QStringLiteral("Consumable"));
    QCOMPARE(inventoryClassificationChip(QStringLiteral("consumable_goods"))->color, purple);
    QCOMPARE(inventoryClassificationChip(QStringLiteral("FOR_SALE"))->text, QStringLiteral("For Sale"));
    QCOMPARE(inventoryClassificationChip(QStringLiteral(" Raw Material "))->text, QStringLiteral("Raw Material"));
    QCOMPARE(inventoryClassificationChip(QStringLiteral("Raw Material"))->color, teal);
    QVERIFY(!inventoryClassificationChip(QStringLiteral(" ")));

    // The last argument controls the classification chip: when false, just the status remains,
    // even though a classification is passed.
    const auto withoutSupplies = inventoryListTrailingChips(QStringLiteral("in_progress"), QStringLiteral("for_sale"), false);
    QCOMPARE(withoutSupplies.size(), size_t(1));
    QCOMPARE(withoutSupplies[0].text, QStringLiteral("In Progress"));
    const auto both = inventoryListTrailingChips(QStringLiteral("done"), QStringLiteral("for_sale"), true);
    QCOMPARE(both.size(), size_t(2));
    // Order is part of the contract here: classification first, status second.
    QCOMPARE(both[0].kind, InventoryChip::Kind::classification);
    QCOMPARE(both[1].kind, InventoryChip::Kind::status);
    // Blank texts add no chip, so the list is empty rather than holding an "Unknown" status.
    QVERIFY(inventoryListTrailingChips(QStringLiteral(" "), QStringLiteral(""), true).empty());
  }
};

// Keep the class above this line and the moc include below it, since the generated code refers to
// the complete class.
TAVORO_TEST_GUILESS_MAIN(TestRecordsInventory)
#include "tst_records_inventory.moc"
