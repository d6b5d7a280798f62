// The restock's lines, serials, bodies and requests: the line's getters and the serial rules as
// tables, the stock-in bodies (base and converted units, costs per piece below a cent, cost 0,
// serial tracking on and off) and the receipt items (one variant on two order lines); the
// purchase-order readers; and, against the fake server, the full cost per piece of a stock-in,
// both order lines of one variant received, the start (three loads, then the catalogue), the start
// and submit failures with their texts, and one request for a double submit.
#include "screens/admin/inventory/restock/restock_api.h"
#include "screens/admin/inventory/restock/restock_controller.h"
#include "inventory/stock_operations/stock_operations_test_env.h"
#include "support/await_task.h"
#include "app/interceptor/api/api_messages.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Piece (1) is the base unit; a Box (2) holds 12 pieces (or `perBox`).
Json restockCtlBoxUnitJson(int perBox = 12) {
  // One unit_id equals conversion_quantity of conversion_unit_id, so with 12 a line of 2 boxes is
  // 24 pieces. The record names variant 12, but some tests put it on variant 13 and the conversion
  // there works the same.
  return Json{{"id", 31},
              {"product_variant_id", 12},
              {"unit_conversion_id", 5},
              {"is_default", false},
              {"unit_conversion", Json{{"id", 5},
                                       {"unit_id", 2},
                                       {"conversion_unit_id", 1},
                                       {"conversion_quantity", perBox},
                                       {"unit", Json{{"id", 2}, {"name", "Box"}}},
                                       {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}}}}}};
}

// The id is a Json so that callers can write the same id as 12, 12.0 or "13" and show that the
// controller finds the same line whichever form it comes in.
Variant restockCtlVariant(const Json& id, Json extra = Json::object()) {
  Json base{{"base_unit_id", 1}, {"base_unit", Json{{"id", 1}, {"name", "Piece"}}}};
  // Merged after the base unit, so a caller's key of the same name replaces the default here, and
  // the result in turn overrides the defaults of stockOpVariantJson.
  for (auto it = extra.begin(); it != extra.end(); ++it) base[it.key()] = it.value();
  return Variant::fromJson(stockOpVariantJson(id, "Oil", base));
}

// The ids 2 and 1 repeat those in restockCtlBoxUnitJson, so the line's unit and its base unit are
// the two ends of that conversion. Change them in both places or not at all.
RestockLineUnits restockCtlBoxes(int perBox = 12) {
  RestockLineUnits boxes;
  boxes.unitId = Id::ofInteger(2);
  boxes.unitLabel = QStringLiteral("Box");
  boxes.baseUnitId = Id::ofInteger(1);
  boxes.baseUnitLabel = QStringLiteral("Piece");
  boxes.variantUnits = VariantUnits{VariantUnit::fromJson(restockCtlBoxUnitJson(perBox))};
  return boxes;
}

// `perBox` 0: a line in pieces; else in boxes of that many pieces.
RestockItem restockCtlLine(double quantity, double cost, int perBox = 0, QStringList serials = {}) {
  // Built by hand, without a controller, so the body and serial rules can be tested on lines the
  // controller might not produce, such as one with quantity 0. The arguments run quantity, then
  // cost, while the controller's addOrUpdateItem and updateAddedItem take cost first.
  RestockItem line;
  line.variant = restockCtlVariant(12);
  line.quantity = quantity;
  line.costPrice = cost;
  // A line in pieces gets no unit at all, which is why the bodies expected for such lines have no
  // "unit_id".
  if (perBox > 0) {
    const RestockLineUnits boxes = restockCtlBoxes(perBox);
    // The optionals are dereferenced without a check because restockCtlBoxes has just set them.
    line.unitId = *boxes.unitId;
    line.unitLabel = boxes.unitLabel;
    line.baseUnitId = *boxes.baseUnitId;
    line.baseUnitLabel = boxes.baseUnitLabel;
    line.variantUnits = *boxes.variantUnits;
  }
  line.serialNumbers = std::move(serials);
  return line;
}

// Bodies are compared as text, which also pins the order of the keys and how a number is written:
// a quantity of 3.0 has to go out as 3.
QString restockCtlDump(const Json& json) { return QString::fromStdString(json.dump()); }

}  // namespace

// Qt Test runs the private slots in turn, and a slot ending in _data supplies the rows for the
// slot it is named after; each QFETCH must match a column's name and type. The first tests call
// the line and body functions directly; the later ones drive a RestockController or RestockApi
// against a StockOpEnv of their own, so toasts and recorded requests do not carry over from one
// test to the next.
class TstRestockController : public QObject {
  Q_OBJECT

 private slots:
  // The date is passed in, so the result does not depend on the day of the run. Month and day are
  // padded to two digits, but the year is not: 987 stays three digits long.
  void defaultNameIsTheLocalDate() {
    QCOMPARE(RestockController::defaultName(QDate(2025, 3, 7)), QStringLiteral("Restock 2025-03-07"));
    QCOMPARE(RestockController::defaultName(QDate(987, 11, 30)), QStringLiteral("Restock 987-11-30"));
  }

  void lineTexts() {
    RestockItem line;
    // Both names are blank, so the product name falls through to the fixed text and the line label
    // to the trimmed SKU. The id 7.0 gives the key "7", the same as a whole 7 would.
    line.variant = Variant::fromJson(Json{{"id", 7.0}, {"name", "  "}, {"sku", " SK-1 "}, {"product", Json{{"name", "  "}}}});
    QCOMPARE(line.variantId(), QStringLiteral("7"));
    QCOMPARE(line.productName(), QStringLiteral("Unnamed product"));
    QCOMPARE(line.variantLineLabel(), QStringLiteral("SK-1"));
    line.variant = Variant::fromJson(Json{{"id", "ab.c"}, {"name", " Red "}, {"product", Json{{"name", " Tee "}}}});
    // A text id is cut at its dot, so "ab.c" gives the key "ab".
    QCOMPARE(line.variantId(), QStringLiteral("ab"));
    // With both names set, the product's is the title and the variant's own name is the line
    // label; each is trimmed.
    QCOMPARE(line.productName(), QStringLiteral("Tee"));
    QCOMPARE(line.variantLineLabel(), QStringLiteral("Red"));
    line.variant = Variant::fromJson(Json::object());
    // A variant without an id has an empty key, and addOrUpdateItem refuses such a variant, as
    // lineOperations shows.
    QCOMPARE(line.variantId(), QString());
    QCOMPARE(line.variantLineLabel(), QStringLiteral("Variant"));
  }

  // Commas, semicolons and line breaks separate serials; each piece is trimmed and blank ones are
  // dropped. Repeats are found without regard to case and the first spelling stays: in "A1\n a1
  // ;B2\nc3\r\n" the a1 falls away, and the \r after c3 goes with the trimming.
  void serialParsing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("serials");
    QTest::newRow("separators and repeats") << "A1, a1; B2\n\n  C3  " << QStringList{"A1", "B2", "C3"};
    QTest::newRow("lines with blanks") << "A1\n a1 ;B2\nc3\r\n" << QStringList{"A1", "B2", "c3"};
    // A space is no separator, so "SN 1" is one serial and not two.
    QTest::newRow("a space inside stays") << "SN 1,SN 1 ,sn 1" << QStringList{"SN 1"};
    QTest::newRow("nothing") << " ,;\n " << QStringList{};
  }
  void serialParsing() {
    QFETCH(QString, text);
    QFETCH(QStringList, serials);
    QCOMPARE(RestockController::parseSerialNumbersText(text), serials);
  }

  // Serials count base units: 2 boxes of 12 need 24; 2.4 pieces need 2, 2.5 need 3; none is valid.
  void serialValidity_data() {
    QTest::addColumn<double>("quantity");
    QTest::addColumn<int>("perBox");
    QTest::addColumn<int>("serials");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("mismatched");
    QTest::newRow("2.4 pieces, 2 serials") << 2.4 << 0 << 2 << qint64(2) << true << false;
    QTest::newRow("2.5 pieces, 2 serials") << 2.5 << 0 << 2 << qint64(3) << false << true;
    QTest::newRow("2.5 pieces, 3 serials") << 2.5 << 0 << 3 << qint64(3) << true << false;
    // An expected count of 0 does not switch the check off: 0.4 pieces round to 0, so even one
    // serial is one too many.
    QTest::newRow("0 pieces with a serial") << 0.0 << 0 << 1 << qint64(0) << false << true;
    QTest::newRow("0.4 pieces with a serial") << 0.4 << 0 << 1 << qint64(0) << false << true;
    // An empty list passes whatever the quantity, as serials may be left out. Whether they are
    // complete is a separate question, answered by hasCompleteSerials().
    QTest::newRow("no serials") << 5.0 << 0 << 0 << qint64(5) << true << false;
    QTest::newRow("2 boxes, 24 serials") << 2.0 << 12 << 24 << qint64(24) << true << false;
    // Two serials match the 2 typed on the line but not the 24 pieces behind it, so comparing
    // against the raw quantity would wrongly pass this row.
    QTest::newRow("2 boxes, 2 serials") << 2.0 << 12 << 2 << qint64(24) << false << true;
  }
  void serialValidity() {
    QFETCH(double, quantity);
    QFETCH(int, perBox);
    QFETCH(int, serials);
    QFETCH(qint64, expected);
    QFETCH(bool, valid);
    QFETCH(bool, mismatched);
    QStringList list;
    for (int i = 0; i < serials; ++i) list << QStringLiteral("S%1").arg(i);
    // The cost of 10 plays no part here; only quantity, box size and number of serials vary.
    const RestockItem line = restockCtlLine(quantity, 10, perBox, list);
    QCOMPARE(line.expectedSerialCount(), expected);
    QCOMPARE(line.hasValidSerials(), valid);
    QCOMPARE(line.hasMismatchedSerials(), mismatched);
  }

  // The cost per base unit is a quotient and goes out in full; cost 0 is not sent.
  void stockInBodies_data() {
    // "quantity" stays in the line's own unit, "stock_quantity" is that times the pieces per box,
    // and "cost_price" is the cost divided by the pieces per box. Two boxes of 12 at 120 give 2,
    // 24 and 10. The "item" column holds a single item; the test wraps it in the list.
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("cost");
    QTest::addColumn<int>("perBox");
    QTest::addColumn<bool>("serialized");
    QTest::addColumn<QString>("item");
    QTest::newRow("base unit") << 3.0 << 12.5 << 0 << false << R"({"variant_id":12,"quantity":3,"stock_quantity":3,"cost_price":12.5})";
    QTest::newRow("boxes to pieces") << 2.0 << 120.0 << 12 << false
                                     << R"({"variant_id":12,"quantity":2,"stock_quantity":24,"unit_id":2,"cost_price":10})";
    // The fraction 1.5 survives in both quantities; only the cost key is missing.
    QTest::newRow("cost 0 not sent") << 1.5 << 0.0 << 0 << false << R"({"variant_id":12,"quantity":1.5,"stock_quantity":1.5})";
    // 100 / 12 in full precision. Cut to 8.33, the 36 pieces would add up to 299.88 instead of the
    // 300 paid.
    QTest::newRow("a third of a cent kept") << 3.0 << 100.0 << 12 << false
                                            << R"({"variant_id":12,"quantity":3,"stock_quantity":36,"unit_id":2,"cost_price":8.333333333333334})";
    // 4 / 1000 is 0.004. Rounded to cents it would become 0, and a cost of 0 is left out of the
    // body, so the cost would be lost altogether.
    QTest::newRow("below a cent kept") << 1.0 << 4.0 << 1000 << false
                                       << R"({"variant_id":12,"quantity":1,"stock_quantity":1000,"unit_id":2,"cost_price":0.004})";
    // No conversion takes place here: the cost entered is itself below a cent and must pass
    // through unrounded too.
    QTest::newRow("a stored cost below a cent kept") << 500.0 << 0.004 << 0 << false
                                                     << R"({"variant_id":12,"quantity":500,"stock_quantity":500,"cost_price":0.004})";
    QTest::newRow("serials sent with tracking") << 2.0 << 5.0 << 0 << true
                                                << R"({"variant_id":12,"quantity":2,"stock_quantity":2,"cost_price":5,"serial_numbers":["A","B"]})";
    // The same line as the row before with only the flag turned off: the serials stay on the line
    // but do not reach the body.
    QTest::newRow("serials kept back without") << 2.0 << 5.0 << 0 << false
                                               << R"({"variant_id":12,"quantity":2,"stock_quantity":2,"cost_price":5})";
  }
  void stockInBodies() {
    QFETCH(double, quantity);
    QFETCH(double, cost);
    QFETCH(int, perBox);
    QFETCH(bool, serialized);
    QFETCH(QString, item);
    RestockStockInFields fields;
    fields.serializedInventory = serialized;
    // The serials A and B are on the line in each row, so the rows without tracking also prove
    // that they are held back. The other fields are unset and add nothing after "items".
    const Json body = restockStockInBody({restockCtlLine(quantity, cost, perBox, {"A", "B"})}, fields);
    QCOMPARE(restockCtlDump(body), QStringLiteral(R"({"items":[)") + item + QStringLiteral("]}"));
  }

  // Through the controller to the server: a box of 1,000 at 4.00 is 0.004 a piece, a box of 12 at
  // 100 is 8.333… a piece, neither cut to cents nor left out.
  void stockInSendsTheFullCostOfOnePiece() {
    // The environment comes first: it sets the API address, signs the user in and selects the
    // store that the controller's requests need. Being declared first, it is also destroyed last,
    // after the controller and the page.
    StockOpEnv env;
    env.serveOpening();
    env.server.on("POST", kStockOpStockInPath).reply(200, Json{{"message", "Stock added"}});
    RestockController controller;
    QObject page;
    // "finished" says only that the start has ended. A failed start finishes as well and leaves
    // its text in errorMessage(), as startFailures shows.
    QVERIFY(awaitTask(controller.init(&page)).finished);
    // Cost first, then quantity: one box at 4.00, then three boxes at 100.00.
    controller.addOrUpdateItem(restockCtlVariant(12), 4.0, 1, restockCtlBoxes(1000));
    controller.addOrUpdateItem(restockCtlVariant(13), 100.0, 3, restockCtlBoxes(12));
    const auto submitted = awaitTask(controller.submit(&page));
    QVERIFY(!submitted.error);
    QCOMPARE(env.requestsTo(kStockOpStockInPath).size(), 1);
    const QByteArray sent = env.requestsTo(kStockOpStockInPath).first().body;
    const Json items = Json::parse(sent.toStdString())["items"];
    QCOMPARE(items[0]["stock_quantity"], Json(1000));
    // Asked before the value is read, so a cost that was left out fails here and prints the body
    // that was sent.
    QVERIFY2(items[0].contains("cost_price"), sent.constData());
    QCOMPARE(items[0]["cost_price"].get<double>(), 0.004);
    QCOMPARE(items[1]["stock_quantity"], Json(36));
    QCOMPARE(items[1]["cost_price"].get<double>(), 100.0 / 12);
    // QCOMPARE lets doubles differ by a tiny fraction, so the raw text is checked as well: the
    // cost leaves as an unquoted number with its decimals.
    QVERIFY2(sent.contains("\"cost_price\":8.333333"), sent.constData());
  }

  // The fields after the items, trimmed and only when set; the name is never sent; an id that
  // reads as no integer fails the body with its own text.
  void stockInFieldsAndInvalidIds() {
    RestockStockInFields fields;
    // A supplier id held as text goes out as the number 4.
    fields.supplierId = Id::ofText(QStringLiteral("4"));
    fields.referenceCode = QStringLiteral("  DR-9 ");
    fields.notes = QStringLiteral("   ");
    QCOMPARE(restockCtlDump(restockStockInBody({restockCtlLine(1, 0)}, fields)),
             QStringLiteral(R"({"items":[{"variant_id":12,"quantity":1,"stock_quantity":1}],"supplier_id":4,"reference_code":"DR-9"})"));
    // Gives the message of the ApiException, or an empty text when the body was built, so
    // comparing with a message also proves that the call failed. An exception of another type is
    // not caught and fails the test.
    const auto failure = [](const QList<RestockItem>& lines, const RestockStockInFields& f) {
      try {
        restockStockInBody(lines, f);
      } catch (const ApiException& e) {
        return e.message();
      }
      return QString();
    };
    RestockItem badVariant = restockCtlLine(1, 0);
    badVariant.variant.id = Id::ofText(QStringLiteral("abc"));
    QCOMPARE(failure({badVariant}, {}), QStringLiteral("Invalid variant ID"));
    // "Infinity" may read as a number, but it is no integer and gets the same refusal as "abc".
    badVariant.variant.id = Id::ofText(QStringLiteral("Infinity"));
    QCOMPARE(failure({badVariant}, {}), QStringLiteral("Invalid variant ID"));
    // A line in pieces is enough here: once a unit id is set it has to be readable, even with no
    // conversion behind it.
    RestockItem badUnit = restockCtlLine(1, 0);
    badUnit.unitId = Id::ofText(QStringLiteral("box"));
    QCOMPARE(failure({badUnit}, {}), QStringLiteral("Invalid unit ID"));
    RestockStockInFields badSupplier;
    // A fraction is refused rather than cut to 7, which would name a different supplier.
    badSupplier.supplierId = Id::ofText(QStringLiteral("7.5"));
    QCOMPARE(failure({restockCtlLine(1, 0)}, badSupplier), QStringLiteral("Invalid supplier ID"));
    RestockItem textIds = restockCtlLine(1, 0);
    // Blanks around the id and a zero fraction are accepted, since the value is still the whole
    // number 12.
    textIds.variant.id = Id::ofText(QStringLiteral(" 12.0 "));
    QCOMPARE(restockStockInBody({textIds}, {})["items"][0]["variant_id"], Json(12));
  }

  // One item per line with a quantity above 0 and an order line; the cost as its shortest text,
  // in full (a cost from the order is the server's figure).
  void receiptItemsAndSkips() {
    RestockItem first = restockCtlLine(6, 120);
    // This line has an order line (702) but nothing to receive; the next one has a quantity but no
    // order line. Each is skipped for its own reason, and neither is an error.
    RestockItem zero = restockCtlLine(0, 5);
    zero.variant.id = Id::ofInteger(13);
    RestockItem notOnTheOrder = restockCtlLine(2, 5);
    notOnTheOrder.variant.id = Id::ofInteger(14);
    RestockItem fraction = restockCtlLine(1.5, 0.125);
    fraction.variant.id = Id::ofInteger(15);
    // The keys are the lines' variantId() texts. Each reference holds the order line's id, the
    // quantity outstanding on it and its cost.
    const QHash<QString, QList<RestockOrderLineRef>> orderLines{{"12", {{Id::ofInteger(701), 6, 120}}},
                                                                {"13", {{Id::ofInteger(702), 3, 5}}},
                                                                {"15", {{Id::ofText("703"), 2, 0.125}}}};
    // The order line's id keeps the form it came in, so 701 stays a number and "703" a text,
    // unlike the variant ids of a stock-in. Quantities are numbers, while costs are texts with at
    // least one decimal: 120 becomes "120.0".
    QCOMPARE(restockCtlDump(restockReceiptItems({first, zero, notOnTheOrder, fraction}, orderLines)),
             QStringLiteral(R"([{"purchase_order_item_id":701,"quantity":6,"cost_price":"120.0"},)"
                            R"({"purchase_order_item_id":"703","quantity":1.5,"cost_price":"0.125"}])"));
  }

  // A line standing for two order lines of one variant (6 at 10, then 3 at 12; the line starts at
  // 9 and their average cost): the quantity fills the order lines in turn, the last one takes any
  // more; each keeps its own cost unless the line's cost was changed.
  void receiptOfOneVariantOnTwoOrderLines_data() {
    // 96 / 9, about 10.67. A row that passes this figure stands for a line whose cost the user
    // left alone.
    const double average = (6 * 10.0 + 3 * 12.0) / 9;
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("cost");
    QTest::addColumn<QString>("items");
    QTest::newRow("all of it") << 9.0 << average
                               << R"([{"purchase_order_item_id":1,"quantity":6,"cost_price":"10.0"},)"
                                  R"({"purchase_order_item_id":2,"quantity":3,"cost_price":"12.0"}])";
    // The first order line takes all 4 and nothing is left for the second, which gets no item at
    // all rather than one with quantity 0.
    QTest::newRow("part of the first") << 4.0 << average << R"([{"purchase_order_item_id":1,"quantity":4,"cost_price":"10.0"}])";
    // 7.5 less the 6 of the first order line leaves 1.5 for the second.
    QTest::newRow("into the second") << 7.5 << average
                                     << R"([{"purchase_order_item_id":1,"quantity":6,"cost_price":"10.0"},)"
                                        R"({"purchase_order_item_id":2,"quantity":1.5,"cost_price":"12.0"}])";
    // The second order line gets 11 - 6 = 5 although only 3 were outstanding, so the surplus is
    // reported and not dropped.
    QTest::newRow("more than ordered") << 11.0 << average
                                       << R"([{"purchase_order_item_id":1,"quantity":6,"cost_price":"10.0"},)"
                                          R"({"purchase_order_item_id":2,"quantity":5,"cost_price":"12.0"}])";
    // 11.5 is not the average, so it counts as entered by the user and replaces both 10 and 12.
    QTest::newRow("cost changed") << 9.0 << 11.5
                                  << R"([{"purchase_order_item_id":1,"quantity":6,"cost_price":"11.5"},)"
                                     R"({"purchase_order_item_id":2,"quantity":3,"cost_price":"11.5"}])";
  }
  void receiptOfOneVariantOnTwoOrderLines() {
    QFETCH(double, quantity);
    QFETCH(double, cost);
    QFETCH(QString, items);
    // The order of this list is the order in which the quantity is handed out.
    const QList<RestockOrderLineRef> refs{{Id::ofInteger(1), 6, 10}, {Id::ofInteger(2), 3, 12}};
    // Ties the rows' average to the function's own figure: if the two drifted apart, the rows
    // meant as unchanged would look like an edited cost.
    QCOMPARE(restockOrderLinesCost(refs), (6 * 10.0 + 3 * 12.0) / 9);
    QCOMPARE(restockCtlDump(restockReceiptItems({restockCtlLine(quantity, cost)}, {{"12", refs}})), items);
  }

  void orderReaders() {
    // The readers take a pointer to the value, so a missing key can be passed as nullptr and is
    // kept apart from a value that is there but unreadable.
    const Json lenient{{"a", " 3 "}, {"b", "2.9"}, {"c", 2.9}, {"d", "x"}, {"e", "Infinity"}, {"f", nullptr}, {"g", -2.9}};
    QCOMPARE(restockOrderInteger(&lenient["a"]), std::optional<qint64>(3));
    QCOMPARE(restockOrderInteger(&lenient["b"]), std::optional<qint64>(2));
    QCOMPARE(restockOrderInteger(&lenient["c"]), std::optional<qint64>(2));
    // Fractions are cut toward zero, so -2.9 gives -2 where rounding down would give -3.
    QCOMPARE(restockOrderInteger(&lenient["g"]), std::optional<qint64>(-2));
    // An integer that cannot be read comes back empty and does not throw, unlike the amounts
    // further down.
    QCOMPARE(restockOrderInteger(&lenient["d"]), std::optional<qint64>());
    QCOMPARE(restockOrderInteger(&lenient["e"]), std::optional<qint64>());
    QCOMPARE(restockOrderInteger(nullptr), std::optional<qint64>());
    QCOMPARE(restockOrderNumber(&lenient["b"]), 2.9);
    // A null amount and a missing one both count as 0; only a value that is present and unreadable
    // throws.
    QCOMPARE(restockOrderNumber(&lenient["f"]), 0.0);
    QCOMPARE(restockOrderNumber(nullptr), 0.0);
    // An amount that is there but does not read fails the order rather than reading as 0.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, restockOrderNumber(&lenient["d"]));
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, restockOrderNumber(&lenient["e"]));
    QCOMPARE(restockOrderText(&lenient["a"]), QStringLiteral("3"));
    QCOMPARE(restockOrderText(&lenient["f"]), QString());
  }

  void orderRowsAndSubtitles_data() {
    // A Json can be a column only because the shared header declares it as a metatype.
    QTest::addColumn<Json>("row");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("supplier and items") << Json{{"id", 3}, {"reference", "PO-3"}, {"supplier", Json{{"name", "Acme"}}},
                                                {"outstanding_item_count", 3}}
                                        << "PO-3" << "Acme · 3 items";
    // A lone dash counts as no supplier name, so the subtitle drops the name and its separator.
    // The count may arrive as text, and 1 takes the singular.
    QTest::newRow("one item, dash supplier") << Json{{"id", 4}, {"reference", " PO-4 "}, {"supplier", Json{{"name", "—"}}},
                                                     {"outstanding_item_count", "1"}}
                                             << "PO-4" << "1 item";
    // An empty reference falls back to "#" and the id. A supplier given as plain text instead of
    // an object adds no name to the subtitle.
    QTest::newRow("no reference, no count") << Json{{"id", 17}, {"reference", ""}, {"supplier", "Acme"}} << "#17" << "0 items";
  }
  void orderRowsAndSubtitles() {
    QFETCH(Json, row);
    QFETCH(QString, reference);
    QFETCH(QString, subtitle);
    const RestockPurchaseOrder order = RestockPurchaseOrder::fromJson(row);
    QCOMPARE(order.reference, reference);
    QCOMPARE(order.subtitle(), subtitle);
  }

  // Outstanding lines: remaining above 0 and a variant; the variant id falls back to the record's.
  void loadedOrderLines() {
    const Json order{{"id", 55},
                     {"reference", "PO-55"},
                     {"supplier", Json{{"id", 3}, {"name", "Acme"}}},
                     {"items", Json::array({Json{{"id", 701}, {"ordered_quantity", " 10 "}, {"received_quantity", 4},
                                                 {"cost_price", "12.5"}, {"variant", stockOpVariantJson(12, "Oil")}},
                                            Json{{"id", 702}, {"ordered_quantity", 3}, {"variant_id", 13}},
                                            Json{{"id", 703}, {"ordered_quantity", 2}, {"received_quantity", 5},
                                                 {"variant", stockOpVariantJson(14)}}})}};
    const RestockPurchaseOrderDetails details = RestockPurchaseOrderDetails::fromJson(order);
    QCOMPARE(details.items.size(), 3);
    // This line has no "variant_id" of its own; the 12 comes from its variant record.
    QCOMPARE(details.items.first().variantId, Id::ofInteger(12));
    QCOMPARE(details.items.first().remainingQuantity(), qint64(6));
    // 2 - 5 would be -3; the remainder stops at 0, so an over-received line cannot reduce what
    // other lines have open.
    QCOMPARE(details.items.at(2).remainingQuantity(), qint64(0));
    QCOMPARE(details.outstandingItems().size(), 1);
    // Three lines less the one outstanding: the fully received line is counted here along with the
    // one that lacks a variant.
    QCOMPARE(details.unusableItemCount(), qint64(2));
    QCOMPARE(details.supplierId, Id::ofInteger(3));

    RestockController controller;
    // Works on an order that has already been read, so this part needs neither a server nor a
    // started controller.
    controller.loadFromPurchaseOrder(details);
    QVERIFY(controller.isReceivingPurchaseOrder());
    QCOMPARE(controller.addedItems().size(), 1);
    // The line starts at the 6 still outstanding, not at the 10 ordered.
    QCOMPARE(controller.addedItems().first().quantity, 6.0);
    QCOMPARE(controller.addedItems().first().costPrice, 12.5);
    // The reference keeps the outstanding 6 and the cost of 12.5 as loaded; the receipt later uses
    // them to split the quantity and to notice a changed cost.
    QCOMPARE(controller.purchaseOrderItemIds().value(QStringLiteral("12")),
             (QList<RestockOrderLineRef>{{Id::ofInteger(701), 6, 12.5}}));
    QCOMPARE(controller.supplierName(), QStringLiteral("Acme"));
    // The order's reference is taken over as the reference code of the restock.
    QCOMPARE(controller.referenceCode(), QStringLiteral("PO-55"));

    // "items" that is not a list is an unreadable order, not an empty one.
    bool failed = false;
    try {
      RestockPurchaseOrderDetails::fromJson(Json{{"id", 1}, {"items", "none"}});
    } catch (const JsonTypeError&) {
      failed = true;
    }
    QVERIFY(failed);
  }

  // An order listing one variant on two outstanding lines: one line of both remaining quantities,
  // one notice, and the receipt the server records reports against both order lines.
  void twoOrderLinesOfOneVariantAreBothReceived() {
    StockOpEnv env;
    env.serveOpening();
    const QByteArray receivePath = "/admin/5/purchase-orders/9/receive";
    env.server.on("PATCH", receivePath).reply(200, Json{{"message", "Received"}});
    // Variant 12 comes once as 12 and once as 12.0 with another variant between them, so the two
    // lines are matched by key and not by being neighbours. They have 2 and 5 - 1 = 4 outstanding,
    // 6 together.
    const Json order{{"id", 9},
                     {"items", Json::array({Json{{"id", 1}, {"ordered_quantity", 2}, {"cost_price", 10},
                                                 {"variant", stockOpVariantJson(12, "Oil")}},
                                            Json{{"id", 3}, {"ordered_quantity", 4}, {"cost_price", 7},
                                                 {"variant", stockOpVariantJson(13, "Soap")}},
                                            Json{{"id", 2}, {"ordered_quantity", 5}, {"received_quantity", 1},
                                                 {"cost_price", 10}, {"variant", stockOpVariantJson(12.0, "Oil")}}})}};
    RestockController controller;
    // The order is loaded before init, and the start must keep these lines, since submit sends
    // them afterwards. The toast sink is already connected by the environment, so the notice
    // raised here is recorded.
    controller.loadFromPurchaseOrder(RestockPurchaseOrderDetails::fromJson(order));
    QCOMPARE(controller.addedItems().size(), 2);
    QCOMPARE(controller.addedItems().first().quantity, 6.0);
    // (2 × 10 + 4 × 10) / 6 = 10, the average over both order lines.
    QCOMPARE(controller.addedItems().first().costPrice, 10.0);
    QCOMPARE(controller.purchaseOrderItemIds().value(QStringLiteral("12")).size(), 2);
    QCOMPARE(env.toasts, (QStringList{RestockController::kOrderLinesCombined.arg(QStringLiteral("Oil"))}));

    QObject page;
    QVERIFY(awaitTask(controller.init(&page)).finished);
    const auto submitted = awaitTask(controller.submit(&page));
    QVERIFY(!submitted.error);
    QCOMPARE(env.requestsTo(receivePath).size(), 1);
    // Items follow the restock's lines, not the order: both order lines of variant 12 come first,
    // then 3. The 6 pieces are split again into 2 and 4.
    QCOMPARE(QString::fromUtf8(env.requestsTo(receivePath).first().body),
             QStringLiteral(R"({"items":[{"purchase_order_item_id":1,"quantity":2,"cost_price":"10.0"},)"
                            R"({"purchase_order_item_id":2,"quantity":4,"cost_price":"10.0"},)"
                            R"({"purchase_order_item_id":3,"quantity":4,"cost_price":"7.0"}]})"));
  }

  // Re-adding replaces the line and keeps its serials when none come; a swap to a variant that is
  // another line does nothing; serials on boxes turn the line into pieces at the piece's cost.
  void lineOperations() {
    RestockController controller;
    controller.addOrUpdateItem(restockCtlVariant(12), 5, 2, {}, {"A", "B"});
    controller.addOrUpdateItem(restockCtlVariant(13), 1, 1);
    // 12.0 has the same key as 12, so the first line is updated where it stands and no third one
    // appears.
    controller.addOrUpdateItem(restockCtlVariant(12.0), 7, 3);
    QCOMPARE(controller.addedItems().size(), 2);
    QCOMPARE(controller.addedItems().first().quantity, 3.0);
    QCOMPARE(controller.addedItems().first().costPrice, 7.0);
    QCOMPARE(controller.addedItems().first().serialNumbers, (QStringList{"A", "B"}));
    // Without an id the line would have no key to be found by, so the call is ignored.
    controller.addOrUpdateItem(Variant::fromJson(Json{{"name", "No id"}}), 1, 1);
    QCOMPARE(controller.addedItems().size(), 2);

    // The list gets the same cleaning as typed text: trimmed, and a1 dropped as a repeat of A1.
    // The three that remain fit the quantity of 3.
    controller.updateAddedItemSerials(QStringLiteral("12"), {"A1", "a1", " B2 ", "c3"});
    QCOMPARE(controller.addedItems().first().quantity, 3.0);
    QCOMPARE(controller.addedItems().first().serialNumbers, (QStringList{"A1", "B2", "c3"}));
    // An empty list here means "remove the serials", whereas in addOrUpdateItem it means "keep
    // them". The quantity stays in either case.
    controller.updateAddedItemSerials(QStringLiteral("12"), {});
    QVERIFY(controller.addedItems().first().serialNumbers.isEmpty());
    QCOMPARE(controller.addedItems().first().quantity, 3.0);

    const int revision = controller.linesRevision();
    // Variant 13 already has a line, so the swap would leave two lines with one key. The unchanged
    // revision shows that the lines were not touched.
    QVERIFY(awaitTask(controller.replaceAddedItem(QStringLiteral("12"), restockCtlVariant("13"))).finished);
    QCOMPARE(controller.linesRevision(), revision);

    RestockLineUnits boxes;
    boxes.unitId = Id::ofInteger(2);
    boxes.unitLabel = QStringLiteral("Box");
    boxes.baseUnitId = Id::ofInteger(1);
    boxes.baseUnitLabel = QStringLiteral("Piece");
    boxes.variantUnits = VariantUnits{VariantUnit::fromJson(restockCtlBoxUnitJson())};
    controller.updateAddedItem(QStringLiteral("13"), 120, 2, boxes);
    QCOMPARE(controller.itemByVariantId(QStringLiteral("13"))->baseQuantity(), 24.0);
    QStringList serials;
    // Five serials do not fit the 24 pieces of 2 boxes, so the call below rewrites the line.
    for (int i = 0; i < 5; ++i) serials << QStringLiteral("SN%1").arg(i);
    controller.updateAddedItemSerials(QStringLiteral("13"), serials);
    const RestockItem pieces = *controller.itemByVariantId(QStringLiteral("13"));
    // The quantity becomes the number of serials, and the cost goes from 120 a box to 120 / 12 =
    // 10 a piece. Had the unit stayed a box, 5 would have meant 60 pieces.
    QCOMPARE(pieces.quantity, 5.0);
    QCOMPARE(pieces.costPrice, 10.0);
    QCOMPARE(pieces.unitId, Id::ofInteger(1));
    QCOMPARE(pieces.unitLabel, std::optional<QString>(QStringLiteral("Piece")));
    QVERIFY(pieces.hasCompleteSerials());
  }

  // The start: settings, categories and suppliers together, then the catalogue; the default
  // name; an order's supplier named from the options when it came without a name.
  void startLoadsSuppliersAndTheCatalogue() {
    StockOpEnv env;
    // One of the three supplier entries is no object; it must not fail the load, and two suppliers
    // come out.
    env.serveOpening(Json{{"serialized_inventory", true}},
                     Json::array({Json{{"id", 3}, {"name", "Acme"}}, "skip", Json{{"id", 4}, {"name", ""}}}));
    RestockController controller;
    // Sets an id with an empty name, the state an order can leave behind; the start then looks the
    // name up in the loaded options.
    controller.updateSupplier(Id::ofInteger(3), QString());
    QObject page;
    QVERIFY(awaitTask(controller.init(&page)).finished);
    // Only the last place is checked, because the first three requests go out together and may
    // arrive in any order.
    QCOMPARE(env.paths().size(), 4);
    QCOMPARE(env.paths().last(), kStockOpCatalogPath);
    QCOMPARE(QString::fromUtf8(env.requestsTo(kStockOpSuppliersPath).first().body), QStringLiteral("{}"));
    QCOMPARE(controller.suppliers().size(), 2);
    QCOMPARE(controller.supplierName(), QStringLiteral("Acme"));
    QVERIFY(controller.serializedInventory());
    QCOMPARE(controller.name(), RestockController::defaultName(QDate::currentDate()));
    QVERIFY(!controller.errorMessage());
  }

  // Suppliers that fail to load are the start's error; without a store nothing is asked.
  void startFailures() {
    {
      // Each case has its own block because the environment's destructor disconnects the shared
      // toast sink; two alive at once would get in each other's way.
      StockOpEnv env;
      env.serveOpening();
      // A later answer for the same path takes the place of the one set by serveOpening.
      env.server.on("POST", kStockOpSuppliersPath).reply(500, Json{{"message", "Down"}});
      RestockController controller;
      QObject page;
      QVERIFY(awaitTask(controller.init(&page)).finished);
      QCOMPARE(controller.errorMessage(), std::optional<QString>(QStringLiteral("Failed to load restock items")));
      // The catalogue waits for the first three loads, so a failure among them means it is not
      // requested.
      QVERIFY(env.requestsTo(kStockOpCatalogPath).isEmpty());
      QVERIFY(!env.toasts.contains(QStringLiteral("Down")));  // the supplier options toast nothing
    }
    {
      // The last argument leaves the user signed in but with no store selected.
      StockOpEnv env(QStringLiteral("manager"), {}, false);
      RestockController controller;
      // With a line present, the submit below cannot fail for having none, so the message has to
      // come from the missing store.
      controller.addOrUpdateItem(restockCtlVariant(12), 1, 1);
      QObject page;
      QVERIFY(awaitTask(controller.init(&page)).finished);
      QVERIFY(env.server.requests().isEmpty());
      // For the start, a missing store is no error, just nothing to do; only submit reports it.
      QVERIFY(!controller.errorMessage());
      const auto submitted = awaitTask(controller.submit(&page));
      QCOMPARE(thrownMessage(submitted.error), QStringLiteral("No store selected"));
    }
  }

  // Submit failures keep every line: no lines, a refused stock-in (its message, no toast), a
  // receipt without quantities, a refused receipt (toasted and the failure), a 401 receipt.
  void submitFailures() {
    StockOpEnv env;
    env.serveOpening();
    QObject page;
    // This controller was never started: the check for lines does not depend on init.
    RestockController empty;
    QCOMPARE(thrownMessage(awaitTask(empty.submit(&page)).error), QStringLiteral("Please add at least one item"));

    RestockController manual;
    QVERIFY(awaitTask(manual.init(&page)).finished);
    manual.addOrUpdateItem(restockCtlVariant(12), 5, 2);
    env.server.on("POST", kStockOpStockInPath).reply(422, Json{{"message", "Variant is archived"}});
    const auto refused = awaitTask(manual.submit(&page));
    QCOMPARE(thrownMessage(refused.error), QStringLiteral("Variant is archived"));
    QVERIFY(!env.toasts.contains(QStringLiteral("Variant is archived")));
    // The flag must be cleared after a failure too, or the next submit would be taken for a repeat
    // and do nothing.
    QVERIFY(!manual.isSubmitting());
    QCOMPARE(manual.addedItems().size(), 1);

    RestockController receipt;
    // The slash in the order id has to be escaped in the request path, or it would split the id
    // into two segments.
    receipt.loadFromPurchaseOrder(RestockPurchaseOrderDetails::fromJson(
        Json{{"id", "po/55"}, {"items", Json::array({Json{{"id", 701}, {"ordered_quantity", 3},
                                                          {"variant", stockOpVariantJson(12)}}})}}));
    QVERIFY(awaitTask(receipt.init(&page)).finished);
    // Quantity 0 keeps the line in the list but gives no receipt item, and a receipt with no items
    // is stopped before it is sent.
    receipt.updateAddedItem(QStringLiteral("12"), 5, 0);
    QCOMPARE(thrownMessage(awaitTask(receipt.submit(&page)).error), QStringLiteral("Enter a quantity on at least one item"));
    // The same controller goes on after each failure, so this sequence also shows that a failed
    // submit can be corrected and sent again.
    receipt.updateAddedItem(QStringLiteral("12"), 5, 2);
    const QByteArray receivePath = "/admin/5/purchase-orders/po%2F55/receive";
    env.server.on("PATCH", receivePath).reply(422, Json{{"message", "Order is closed"}});
    QCOMPARE(thrownMessage(awaitTask(receipt.submit(&page)).error), QStringLiteral("Order is closed"));
    QVERIFY(!env.toasts.contains(QStringLiteral("Order is closed")));  // the page says it
    env.server.on("PATCH", receivePath).reply(401, Json{{"message", "Unauthenticated"}});
    // For a 401 the server's own text is not passed on; the failure has a fixed text instead.
    QCOMPARE(thrownMessage(awaitTask(receipt.submit(&page)).error), QStringLiteral("Could not record the delivery"));
    QCOMPARE(receipt.addedItems().size(), 1);
  }

  // A receipt sent without an answer back: the order is read again while it stays submitting. An
  // order whose outstanding quantity fell took it (the submit ends as done, one PATCH); one still
  // outstanding as before fails with "may have been recorded" and keeps the lines for a retry.
  void receiptWithoutAnAnswerIsReadBack() {
    const Json open{{"id", 9}, {"items", Json::array({Json{{"id", 701}, {"ordered_quantity", 3},
                                                          {"variant", stockOpVariantJson(12)}}})}};
    Json booked = open;
    // With 3 received, the outstanding quantity falls from 3 to 0, which is the sign that the
    // delivery was recorded.
    booked["items"][0]["received_quantity"] = 3;
    const QByteArray receivePath = "/admin/5/purchase-orders/9/receive";
    const QByteArray orderPath = "/admin/5/inventory/restock-orders/9";
    for (const bool wasBooked : {true, false}) {
      // Created anew for each pass, so the request counts below start from zero.
      StockOpEnv env;
      env.serveOpening();
      // The connection closes with no status, so the client cannot tell from this whether the
      // receipt was taken.
      env.server.on("PATCH", receivePath).closeBeforeReply();
      env.server.on("GET", orderPath).reply(200, Json{{"data", Json{{"purchase_order", wasBooked ? booked : open}}}});
      RestockController controller;
      // Both passes load the open order: its outstanding 3 is what the order read back is compared
      // with.
      controller.loadFromPurchaseOrder(RestockPurchaseOrderDetails::fromJson(open));
      QObject page;
      QVERIFY(awaitTask(controller.init(&page)).finished);
      const auto submitted = awaitTask(controller.submit(&page));
      // Exactly one PATCH in both cases: the receipt is not resent automatically, since a second
      // one could book the delivery twice.
      QCOMPARE(env.requestsTo(receivePath).size(), 1);
      QCOMPARE(env.requestsTo(orderPath).size(), 1);
      QVERIFY(!controller.isSubmitting());
      if (wasBooked) {
        QVERIFY2(!submitted.error, qPrintable(thrownMessage(submitted.error)));
        QCOMPARE(submitted.value, std::optional<bool>(true));
      } else {
        QCOMPARE(thrownMessage(submitted.error), api_messages::kMayHaveBeenRecorded);
        QCOMPARE(controller.addedItems().size(), 1);
      }
    }
  }

  // Two submits at once send one request; the first succeeds, the second does nothing.
  void doubleSubmitSendsOnce() {
    StockOpEnv env;
    env.serveOpening();
    // The delay keeps the first request under way while the second submit starts; with an
    // immediate answer the two might not overlap.
    env.server.on("POST", kStockOpStockInPath).reply(200, Json{{"message", "Stock added"}}).delay(std::chrono::milliseconds(150));
    RestockController controller;
    QObject page;
    QVERIFY(awaitTask(controller.init(&page)).finished);
    controller.addOrUpdateItem(restockCtlVariant(12), 5, 2);
    // captureTask writes into these through pointers, so they are declared before the tasks and
    // outlive them.
    TaskOutcome<bool> first;
    TaskOutcome<bool> second;
    // awaitTask would wait for the first submit to end before the second began, so both are
    // started here and waited for together.
    auto a = captureTask(controller.submit(&page), &first);
    auto b = captureTask(controller.submit(&page), &second);
    QTRY_VERIFY(first.finished && second.finished);
    QVERIFY(!first.error && !second.error);
    QCOMPARE(*first.value, true);
    // The repeat ends with false and no error, which lets a caller tell it from the submit that
    // did the work.
    QCOMPARE(*second.value, false);
    QCOMPARE(env.requestsTo(kStockOpStockInPath).size(), 1);
    QVERIFY(env.toasts.contains(QStringLiteral("Stock added")));
    // A successful submit does not clear the lines either.
    QCOMPARE(controller.addedItems().size(), 1);
  }

  // The order requests: the search body is the trimmed keyword alone; a "purchase_orders" that is
  // not a list fails as unreadable (toasted), a missing one is empty; the order id is a path segment.
  void orderRequests() {
    StockOpEnv env;
    QObject page;
    env.server.on("POST", kStockOpOrdersSearchPath)
        .reply(200, Json{{"data", Json{{"purchase_orders", Json::array({Json{{"id", 1}, {"reference", "PO-1"}}, 5})}}}});
    const auto found = awaitTask(RestockApi::searchPurchaseOrders(&page, QStringLiteral("  po ")));
    // The bare 5 in the answer is passed over and only the order is returned, so one bad entry
    // does not fail the search.
    QCOMPARE(found.value->size(), 1);
    QCOMPARE(QString::fromUtf8(env.requestsTo(kStockOpOrdersSearchPath).first().body), QStringLiteral(R"({"keyword":"po"})"));
    // Each new answer replaces the one before, so the three searches meet a list, a missing key
    // and a wrong type in turn.
    env.server.on("POST", kStockOpOrdersSearchPath).reply(200, Json{{"data", Json::object()}});
    QVERIFY(awaitTask(RestockApi::searchPurchaseOrders(&page, QString())).value->isEmpty());
    env.server.on("POST", kStockOpOrdersSearchPath).reply(200, Json{{"data", Json{{"purchase_orders", "x"}}}});
    QCOMPARE(thrownMessage(awaitTask(RestockApi::searchPurchaseOrders(&page, QString())).error),
             RestockApi::kUnreadableOrder);
    QVERIFY(env.toasts.contains(RestockApi::kUnreadableOrder));

    // Here a value of the wrong type means "no such order" and not a failure, unlike in the search
    // above. The slash in the id is escaped as %2F.
    env.server.on("GET", "/admin/5/inventory/restock-orders/a%2Fb").reply(200, Json{{"data", Json{{"purchase_order", "no"}}}});
    const auto none = awaitTask(RestockApi::getPurchaseOrder(&page, Id::ofText(QStringLiteral("a/b"))));
    QVERIFY(none.finished && !none.error && !*none.value);

    // A blank order id sends nothing: no GET of the order list's path, no ".../purchase-orders//receive".
    const int sent = env.server.requests().size();
    // Reading with a blank id ends with no order and no error, while receiving with one is an
    // error, since a delivery must not seem recorded when nothing was sent.
    const auto blank = awaitTask(RestockApi::getPurchaseOrder(&page, Id()));
    QVERIFY(blank.finished && !blank.error && !*blank.value);
    QVERIFY(awaitTask(RestockApi::receivePurchaseOrder(&page, Id::ofText(" "), Json::array())).error);
    QCOMPARE(env.server.requests().size(), sent);
  }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it; without that its meta-object code would be missing at link time.
TAVORO_TEST_MAIN(TstRestockController)
#include "tst_restock_controller.moc"
