// The draft lines on their own: the customer unit price, both lines' start values, the pick
// limit and quantity bound rules, and the request items as exact JSON (key order, absent keys,
// money in cents with each total from the unrounded price).
#include "screens/admin/create_return/return_draft_lines.h"

#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

OrderItem draftLinesOrderItem(const char* text) { return OrderItem::fromJson(Json::parse(text)); }
SupplierReturnReceiptItem draftLinesReceiptItem(const char* text) {
  return SupplierReturnReceiptItem::fromJson(Json::parse(text));
}
QByteArray draftLinesText(const Json& json) { return QByteArray::fromStdString(json.dump()); }
QByteArray draftLinesText(const QList<Json>& items) {
  Json all = Json::array();
  for (const Json& item : items) all.push_back(item);
  return draftLinesText(all);
}

}  // namespace

class TstReturnDraftLines : public QObject {
  Q_OBJECT

 private slots:
  void customerUnitPrice_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<double>("price");
    QTest::newRow("price") << QByteArray(R"({"id":1,"price":12.5,"quantity":2,"total":99})") << 12.5;
    QTest::newRow("price 0, total over quantity") << QByteArray(R"({"id":1,"price":0,"quantity":2,"total":50})") << 25.0;
    QTest::newRow("no price, total over quantity") << QByteArray(R"({"id":1,"quantity":4,"total":50})") << 12.5;
    QTest::newRow("quantity 0: the price as received") << QByteArray(R"({"id":1,"price":0,"quantity":0,"total":50})")
                                                        << 0.0;
    QTest::newRow("negative price kept") << QByteArray(R"({"id":1,"price":-3,"quantity":1})") << -3.0;
    QTest::newRow("neither price nor total") << QByteArray(R"({"id":1,"quantity":2})") << 0.0;
  }
  void customerUnitPrice() {
    QFETCH(QByteArray, line);
    QFETCH(double, price);
    QCOMPARE(CustomerReturnDraftLine::fromOrderItem(draftLinesOrderItem(line.constData())).unitPrice, price);
  }

  // A line with a serial starts at 1; a line without a quantity counts as 1; a blank serial
  // number is no serial.
  void customerStartValues_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<double>("maxQuantity");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<bool>("serial");
    QTest::newRow("plain 3") << QByteArray(R"({"id":1,"quantity":3})") << 3.0 << 3.0 << false;
    QTest::newRow("serial id") << QByteArray(R"({"id":1,"quantity":3,"serial_number_id":9})") << 3.0 << 1.0 << true;
    QTest::newRow("serial text") << QByteArray(R"({"id":1,"quantity":2,"serial_number":" SN1 "})") << 2.0 << 1.0
                                 << true;
    QTest::newRow("blank serial text") << QByteArray(R"({"id":1,"quantity":2,"serial_number":"  "})") << 2.0 << 2.0
                                       << false;
    QTest::newRow("no quantity") << QByteArray(R"({"id":1})") << 1.0 << 1.0 << false;
  }
  void customerStartValues() {
    QFETCH(QByteArray, line);
    QFETCH(double, maxQuantity);
    QFETCH(double, quantity);
    QFETCH(bool, serial);
    const CustomerReturnDraftLine draft = CustomerReturnDraftLine::fromOrderItem(draftLinesOrderItem(line.constData()));
    QCOMPARE(draft.maxQuantity, maxQuantity);
    QCOMPARE(draft.quantity, quantity);
    QCOMPARE(draft.carriesSerial(), serial);
    QVERIFY(!draft.condition);
  }

  // Bound: returnable when above 0, else received. Serialized lines follow their serials; a line
  // that has its own serial and no pick takes that one.
  void supplierStartValues_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("picked");
    QTest::addColumn<double>("maxQuantity");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QStringList>("serials");
    QTest::newRow("plain, returnable 2 of 5")
        << QByteArray(R"({"id":1,"quantity":5,"returnable_quantity":2})") << 0 << 2.0 << 2.0 << QStringList{};
    QTest::newRow("plain, no returnable key") << QByteArray(R"({"id":1,"quantity":4})") << 0 << 4.0 << 4.0
                                              << QStringList{};
    QTest::newRow("plain, half a unit left") << QByteArray(R"({"id":1,"quantity":2,"returnable_quantity":0.5})") << 0
                                             << 0.5 << 0.5 << QStringList{};
    QTest::newRow("serialized, two picked") << QByteArray(R"({"id":1,"quantity":3,"available_serial_count":"3"})") << 2
                                            << 3.0 << 2.0 << QStringList{"S1", "S2"};
    QTest::newRow("more picked than the bound")
        << QByteArray(R"({"id":1,"quantity":3,"returnable_quantity":1,"available_serial_count":"3"})") << 2 << 1.0
        << 1.0 << QStringList{"S1", "S2"};
    QTest::newRow("own serial, none picked")
        << QByteArray(R"({"id":1,"quantity":1,"serial_number_id":70,"serial_number":" SN-70 "})") << 0 << 1.0 << 1.0
        << QStringList{"SN-70"};
  }
  void supplierStartValues() {
    QFETCH(QByteArray, line);
    QFETCH(int, picked);
    QFETCH(double, maxQuantity);
    QFETCH(double, quantity);
    QFETCH(QStringList, serials);
    QList<SupplierReturnSerialSelection> selections;
    for (int i = 1; i <= picked; ++i) selections.append({Id::ofInteger(i), QStringLiteral("S%1").arg(i)});
    const SupplierReturnDraftLine draft =
        SupplierReturnDraftLine::fromReceiptItem(draftLinesReceiptItem(line.constData()), selections);
    QCOMPARE(draft.maxQuantity, maxQuantity);
    QCOMPARE(draft.quantity, quantity);
    QStringList texts;
    for (const SupplierReturnSerialSelection& serial : draft.serials) texts << serial.serialNumber;
    QCOMPARE(texts, serials);
  }

  // Rounded to the nearest (halves away from zero), at least 1, at most the remainder rounded up.
  void pickLimit_data() {
    QTest::addColumn<double>("remaining");
    QTest::addColumn<int>("limit");
    QTest::newRow("3") << 3.0 << 3;
    QTest::newRow("2.4") << 2.4 << 2;
    QTest::newRow("2.5") << 2.5 << 3;
    QTest::newRow("0.5") << 0.5 << 1;
    QTest::newRow("0.3") << 0.3 << 1;
    QTest::newRow("1.2") << 1.2 << 1;
  }
  void pickLimit() {
    QFETCH(double, remaining);
    QFETCH(int, limit);
    QCOMPARE(returnDraftPickLimit(remaining), limit);
  }

  // 1..bound; a bound between 0 and 1 is the only quantity; not a number changes nothing.
  void clampQuantity_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("bound");
    QTest::addColumn<double>("expected");
    QTest::newRow("within") << 2.0 << 3.0 << 2.0;
    QTest::newRow("above") << 5.0 << 3.0 << 3.0;
    QTest::newRow("0") << 0.0 << 3.0 << 1.0;
    QTest::newRow("negative") << -2.0 << 3.0 << 1.0;
    QTest::newRow("fraction kept") << 1.5 << 3.0 << 1.5;
    QTest::newRow("bound below 1") << 1.0 << 0.25 << 0.25;
  }
  void clampQuantity() {
    QFETCH(double, value);
    QFETCH(double, bound);
    QFETCH(double, expected);
    QCOMPARE(returnDraftClampQuantity(value, bound), std::optional<double>(expected));
    QVERIFY(!returnDraftClampQuantity(std::nan(""), bound));
  }

  void cents_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("cents");
    QTest::newRow("a third of 100") << 100.0 / 3 << 33.33;
    QTest::newRow("100 from three thirds") << (100.0 / 3) * 3 << 100.0;
    QTest::newRow("1.005 up") << 1.005 << 1.01;
    QTest::newRow("2.675 up") << 2.675 << 2.68;
    QTest::newRow("negative half away") << -1.005 << -1.01;
    QTest::newRow("whole") << 12.0 << 12.0;
  }
  void cents() {
    QFETCH(double, value);
    QFETCH(double, cents);
    QCOMPARE(returnDraftCents(value), cents);
  }

  // Every key in order with all optional values; then a bare line: only what is always sent
  // ("order_item_id" also when none). 100 over 3 units: a third each at its full value (never
  // 33.33, which would not make 100 again), 100 for all.
  void customerPayload() {
    CustomerReturnDraftLine full = CustomerReturnDraftLine::fromOrderItem(draftLinesOrderItem(
        R"({"id":"oi-1","product_id":11,"variant_id":12,"stock_id":13,"serial_number_id":14,
            "serial_number":"SN 1","product_name":"Mouse","quantity":1,"price":25.5})"));
    full.condition = QStringLiteral("  Damaged ");
    full.serialNumber = QStringLiteral(" SN 1 ");  // sent as held, untrimmed
    QCOMPARE(draftLinesText(full.toPayload()),
             QByteArray(R"({"order_item_id":"oi-1","product_id":11,"variant_id":12,"stock_id":13,)"
                        R"("serial_number_id":14,"serial_number":" SN 1 ","product_name":"Mouse","quantity":1.0,)"
                        R"("unit_price":25.5,"total":25.5,"condition":"Damaged"})"));

    CustomerReturnDraftLine bare = CustomerReturnDraftLine::fromOrderItem(
        draftLinesOrderItem(R"({"product_name":"Cable","quantity":3,"total":100})"));
    bare.condition = QStringLiteral("   ");
    QCOMPARE(draftLinesText(bare.toPayload()),
             QByteArray(R"({"order_item_id":null,"product_name":"Cable","quantity":3.0,"unit_price":33.333333333333336,)"
                        R"("total":100.0})"));
  }

  // A serialized line: one item per serial, "quantity" the integer 1, the cost as stored, "total"
  // the cost to cents; a serial without an id or text leaves those keys out. A plain line: one
  // item, the cost as stored, the total from it.
  void supplierPayloadItems() {
    SupplierReturnDraftLine serialized = SupplierReturnDraftLine::fromReceiptItem(
        draftLinesReceiptItem(R"({"id":5,"product_id":11,"quantity":3,"cost_price":10.004,
                                 "available_serial_count":"3","variant":{"id":12,"name":"Red"}})"),
        {{Id::ofInteger(70), QStringLiteral(" SN-70 ")}, {Id(), QStringLiteral("  ")}});
    serialized.condition = QStringLiteral("Sellable");
    QCOMPARE(draftLinesText(serialized.toPayloadItems()),
             QByteArray(R"([{"goods_receipt_item_id":5,"product_id":11,"variant_id":12,"serial_number_id":70,)"
                        R"("serial_number":"SN-70","product_name":"Red","quantity":1,"cost_price":10.004,"total":10.0,)"
                        R"("condition":"Sellable"},)"
                        R"({"goods_receipt_item_id":5,"product_id":11,"variant_id":12,"product_name":"Red",)"
                        R"("quantity":1,"cost_price":10.004,"total":10.0,"condition":"Sellable"}])"));

    SupplierReturnDraftLine plain = SupplierReturnDraftLine::fromReceiptItem(
        draftLinesReceiptItem(R"({"id":"g-6","quantity":3,"cost_price":33.3333333})"));
    QCOMPARE(draftLinesText(plain.toPayloadItems()),
             QByteArray(R"([{"goods_receipt_item_id":"g-6","product_name":"Item","quantity":3.0,)"
                        R"("cost_price":33.3333333,"total":100.0}])"));

    // A serialized line whose picks were cleared still sends as one line (the submit refuses it).
    serialized.serials.clear();
    QCOMPARE(serialized.toPayloadItems().size(), 1);
  }
};

TAVORO_TEST_GUILESS_MAIN(TstReturnDraftLines)
#include "tst_return_draft_lines.moc"
