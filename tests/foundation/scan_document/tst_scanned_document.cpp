/*
 * Feeds printed lines and JSON literals through the scanned-document code and compares exact
 * results. The search tests take one printed line and check its words, then the queries built from
 * them. The decoding tests go through fromJson, while the label and unit tests fill a line by
 * hand. Whether a line has a variant id decides which unit unitLabel shows and which fields
 * toCommitJson writes. Every test builds its own values, so the tests can run in any order.
 */
#include <QtTest>

#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/scan_document/scanned_document.h"
#include "test_registry.h"

using namespace tavoro;

namespace {
Json scannedJson(const char* text) { return Json::parse(text); }
}  // namespace

class ScannedDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void searchWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("hyphen, litres, count") << "Lemon-Soda 1.5L x12" << QStringList{"Lemon-Soda", "1.5L"};
    // A unit takes the short number before it along: 2 goes with pcs and 24 with PHP. The glued
    // 155g is dropped too, although 1.5L stays in the row above.
    QTest::newRow("units eat numbers") << "2 pcs Sardines 155g 24 PHP 1,250.00" << QStringList{"Sardines"};
    // The limit cuts "sheets", the fifth word. The 500 stays, so "sheets" does not act as a unit
    // here.
    QTest::newRow("four words at most") << "Bond paper A4 500 sheets"
                                        << QStringList{"Bond", "paper", "A4", "500"};
    // Dropping single characters applies to letters; the digit 5 stays.
    QTest::newRow("single letters") << "a Soap X 5" << QStringList{"Soap", "5"};
    QTest::newRow("accent splits") << "Crème" << QStringList{"Cr", "me"};
    // Punctuation is trimmed at the ends of a word but kept inside it, as in 3/4in. 12x and 6PCS
    // count as quantities whatever the side of the x or the case of the unit.
    QTest::newRow("edge punctuation") << "-Tape, 3/4in- 1,a 12x 6PCS" << QStringList{"Tape", "3/4in", "1"};
    // Unlike 2 and 24 above, 1000 is not taken along when its unit is dropped.
    QTest::newRow("big number survives unit") << "1000 ml Water" << QStringList{"1000", "Water"};
    QTest::newRow("unit first") << "box Cereal" << QStringList{"Cereal"};
    QTest::newRow("empty") << "  " << QStringList{};
  }

  void searchWords() {
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(scannedLineSearchWords(text), words);
  }

  void searchQueriesLongestFirst() {
    // Each query is the one before it without its last word, so two words give two queries and
    // four words give four.
    QCOMPARE(scannedLineSearchQueries("Lemon-Soda 1.5L x12"),
             (QStringList{"Lemon-Soda 1.5L", "Lemon-Soda"}));
    QCOMPARE(scannedLineSearchQueries("Bond paper A4 500 sheets").size(), 4);
    QCOMPARE(scannedLineSearchQueries("Bond paper A4 500 sheets").first(), "Bond paper A4 500");
    // A line of nothing but money has no words, and the result is an empty list, not one empty
    // query.
    QVERIFY(scannedLineSearchQueries("PHP 1,250.00").isEmpty());
  }

  void decodesDocument() {
    const ScannedDocument doc = ScannedDocument::fromJson(scannedJson(R"({
      "items": [
        {"name": " Milk 1L ", "quantity": "3", "variant_id": 7, "product_name": "Milk",
         "variant_name": "1L", "sku": "MLK", "matched_by": "sku", "product_id": 2, "is_new": false},
        {"name": "null"},
        {"quantity": 2},
        42,
        {"name": "Chips", "variant_id": null, "unit": "NULL",
         "suggestion": {"unit": "bag", "brand": "Crunch", "description": "Salted",
                        "selling_price": "35.5"}}
      ],
      "supplier": {"name": "Acme", "phone": " 0917 ", "address": "", "supplier_id": "s-1"},
      "customer": 5,
      "reference_code": "null",
      "document_date": "2024-05-01",
      "currency": "PHP",
      "warnings": [null, "  ", " Blurry ", 3]
    })"));
    // Five entries go in and two come out. The name "null", the missing name and the bare 42 drop
    // those entries without failing the document.
    QCOMPARE(doc.items.size(), size_t(2));
    const ScannedDocumentItem& milk = doc.items[0];
    QCOMPARE(milk.name, "Milk 1L");
    QCOMPARE(milk.quantity, 3.0);
    QVERIFY(milk.variantId == Id::ofInteger(7));
    QVERIFY(milk.matchedVariantId == Id::ofInteger(7));
    QCOMPARE(milk.variantSku, QString("MLK"));  // from "sku" when "variant_sku" is missing
    // Suggested text belongs to unmatched lines: Chips below has no variant id and gets its own
    // printed name here.
    QVERIFY(!milk.suggestedText);
    QCOMPARE(milk.displayName(), "Milk - 1L");

    const ScannedDocumentItem& chips = doc.items[1];
    // A line without a quantity counts as one piece.
    QCOMPARE(chips.quantity, 1.0);
    QCOMPARE(chips.unit, QString("bag"));  // the word null counts as none
    QCOMPARE(chips.brand, QString("Crunch"));
    QCOMPARE(chips.description, QString("Salted"));
    QCOMPARE(chips.sellingPrice, 35.5);
    QVERIFY(chips.variantId.isNone());
    QVERIFY(!chips.variantSku);
    QCOMPARE(chips.suggestedText, QString("Chips"));
    QCOMPARE(chips.displayName(), "Chips");

    QVERIFY(doc.supplier);
    QCOMPARE(doc.supplier->name, "Acme");
    QVERIFY(!doc.supplier->address);
    QVERIFY(doc.supplier->supplierId == Id::ofText("s-1"));
    // A customer that is no object reads as none, whereas a list of the wrong type throws (see
    // decodeFailsOnlyOnBadLists).
    QVERIFY(!doc.customer);
    QVERIFY(!doc.referenceCode);
    QCOMPARE(doc.documentDate, QString("2024-05-01"));
    // Null and blank warnings are dropped, the rest are trimmed, and the number 3 is kept as text.
    QCOMPARE(doc.warnings, (QStringList{"Blurry", "3"}));
  }

  void decodeFailsOnlyOnBadLists_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("fails");
    QTest::newRow("empty object") << "{}" << false;
    QTest::newRow("items null") << R"({"items": null})" << false;
    QTest::newRow("items object") << R"({"items": {"name": "x"}})" << true;
    QTest::newRow("warnings text") << R"({"warnings": "blurry"})" << true;
    QTest::newRow("not an object") << "[1]" << true;
  }

  void decodeFailsOnlyOnBadLists() {
    QFETCH(QString, json);
    QFETCH(bool, fails);
    // Just JsonTypeError is caught, so a failing row must throw that very type to pass.
    bool threw = false;
    try {
      const ScannedDocument doc = ScannedDocument::fromJson(Json::parse(json.toStdString()));
      QVERIFY(doc.items.empty());
    } catch (const JsonTypeError&) {
      threw = true;
    }
    QCOMPARE(threw, fails);
  }

  void labels() {
    ScannedDocumentItem line;
    line.name = "Fresh milk";
    line.matchedProductName = " Milk ";
    line.matchedVariantName = "Milk";
    // Product and variant names that are equal after trimming are shown once, not as "Milk -
    // Milk".
    QCOMPARE(line.matchedLabel(), "Milk");
    line.matchedVariantName.reset();
    QCOMPARE(line.matchedLabel(), "Milk");
    line.matchedProductName.reset();
    line.matchedVariantName = "1L";
    QCOMPARE(line.matchedLabel(), "1L");
    // Unmatched with a name: the name, even though a label exists.
    QCOMPARE(line.displayName(), "Fresh milk");
    line.name = "  ";
    // A blank name counts as no name, so the matched label takes its place.
    QCOMPARE(line.displayName(), "1L");

    line.productName = "  ";
    line.name = " Cola ";
    QCOMPARE(line.productGroupName(), "Cola");
    line.productName = " Soft drinks ";
    QCOMPARE(line.productGroupName(), "Soft drinks");
    QCOMPARE(line.variantGroupName(), "");
  }

  void unitLabel_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("variantUnit");
    QTest::addColumn<bool>("matched");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("label");
    QTest::newRow("printed bottle shortened") << "" << "" << false << "bottle" << "btl";
    QTest::newRow("printed box kept") << "" << "" << false << " box " << "box";
    QTest::newRow("printed short kept as is") << "" << "" << false << "Litre" << "Litre";
    QTest::newRow("printed unknown") << "" << "" << false << "sheets" << "sheets";
    // A matched line does not fall back on the printed unit: "bottle" is ignored and the label
    // stays empty.
    QTest::newRow("matched without unit") << "" << "" << true << "bottle" << "";
    QTest::newRow("variant unit") << "" << " Pieces " << true << "" << "pcs";
    // The chosen label wins over the variant's unit. It is also shortened, while the printed
    // "Litre" above is left as it is.
    QTest::newRow("chosen first") << "LITRES" << "Pieces" << true << "" << "L";
  }

  void unitLabel() {
    QFETCH(QString, chosen);
    QFETCH(QString, variantUnit);
    QFETCH(bool, matched);
    QFETCH(QString, unit);
    QFETCH(QString, label);
    ScannedDocumentItem line;
    // An empty column leaves the optional field unset, which is not the same as setting it to an
    // empty text.
    if (!chosen.isEmpty()) line.chosenUnitLabel = chosen;
    if (!variantUnit.isEmpty()) line.variantUnit = variantUnit;
    if (matched) line.variantId = Id::ofInteger(1);
    if (!unit.isEmpty()) line.unit = unit;
    QCOMPARE(line.unitLabel(), label);
  }

  void commitJsonOfMatchedLine() {
    ScannedDocumentItem line = ScannedDocumentItem::fromJson(scannedJson(
        R"({"name": "Milk", "quantity": 2, "variant_id": "v9", "cost_price": 0, "sku": "S",
            "unit": "box", "selling_price": 10, "brand": "B"})"));
    line.unitId = Id::ofInteger(4);
    // With a variant id the line sends just its quantity, source text and ids; price, brand, SKU
    // and printed unit are left out. Comparing the dump as text also fixes the key order and the
    // 2.0.
    QCOMPARE(QString::fromStdString(line.toCommitJson().dump()),
             R"({"quantity":2.0,"source_text":"Milk","variant_id":"v9","unit_id":4})");
  }

  void commitJsonOfNewLine() {
    ScannedDocumentItem line = ScannedDocumentItem::fromJson(scannedJson(
        R"({"name": " Chips ", "quantity": 1.5, "cost_price": "12.5", "sku": " ", "unit": " bag ",
            "barcode": "480", "selling_price": 0, "category": " Snacks ",
            "suggestion": {"description": "Salted"}})"));
    line.name = " Chips Large ";  // edited; the read text stays
    // The blank SKU and the selling price of 0 are left out, the cost text becomes a number, and
    // the description comes from the suggestion.
    QCOMPARE(QString::fromStdString(line.toCommitJson().dump()),
             R"({"quantity":1.5,"source_text":"Chips","suggested_text":"Chips","cost_price":12.5,)"
             R"("is_new":true,"name":"Chips Large","unit":"bag","barcode":"480",)"
             R"("category":"Snacks","description":"Salted"})");
  }

  void supplierCommitAndSummary() {
    const ScannedSupplier supplier = ScannedSupplier::fromJson(
        scannedJson(R"({"name": " Acme ", "address": " Main St ", "email": "a@b.c", "phone": "  "})"));
    QCOMPARE(QString::fromStdString(supplier.toCommitJson().dump()),
             R"({"name":"Acme","address":"Main St","email":"a@b.c"})");
    QCOMPARE(supplier.contactSummary(), "Main St · a@b.c");
    // The name is written even when it is empty, while other empty fields are left out.
    QCOMPARE(ScannedSupplier::fromJson(scannedJson("{}")).toCommitJson().dump(), R"({"name":""})");
  }
};

TAVORO_TEST_GUILESS_MAIN(ScannedDocumentTest)
#include "tst_scanned_document.moc"
