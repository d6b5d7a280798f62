// The invoice records: the readers of one value, dates with and without a zone, the status words and
// derived values, the line's create form, the quantity text, the allocations' fallbacks and the
// invoice as a route extra.
#include "screens/admin/billings/billing_models.h"

#include "app/router/route_types.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "test_registry.h"

#include <QTest>
#include <QVariant>

using namespace tavoro;

namespace {

Json billingJson(const char* text) { return Json::parse(text); }

// The instant and the zone kind of a date, for comparing; "none" for none.
QString billingDateText(const std::optional<QDateTime>& date) {
  if (!date) return QStringLiteral("none");
  return date->toString(Qt::ISODateWithMs) + (date->timeSpec() == Qt::UTC ? QStringLiteral(" utc")
                                                                          : QStringLiteral(" local"));
}

}  // namespace

class TstBillingModels : public QObject {
  Q_OBJECT

 private slots:
  // _asTrimmed and _asDouble on one value: none and blanks, numbers, texts; a value that is there
  // but does not read as a number (grouped, a decimal comma, non-finite, a flag, blanks) fails the
  // invoice rather than reading as 0.
  void readersOfOneValue_data() {
    QTest::addColumn<QByteArray>("value");  // a JSON value; "missing" for no value at all
    QTest::addColumn<QString>("trimmed");   // "<none>" for none
    QTest::addColumn<QString>("number");    // "fail" when the record fails
    QTest::newRow("missing") << QByteArray("missing") << "<none>" << "0";
    QTest::newRow("null") << QByteArray("null") << "<none>" << "0";
    QTest::newRow("blanks") << QByteArray(R"("   ")") << "<none>" << "fail";
    QTest::newRow("padded text") << QByteArray(R"("  INV-1 ")") << "INV-1" << "fail";
    QTest::newRow("integer") << QByteArray("12") << "12" << "12";
    QTest::newRow("decimal") << QByteArray("12.5") << "12.5" << "12.5";
    QTest::newRow("decimal text") << QByteArray(R"("1250.5")") << "1250.5" << "1250.5";
    QTest::newRow("padded number text") << QByteArray(R"(" -7.25 ")") << "-7.25" << "-7.25";
    QTest::newRow("grouped text") << QByteArray(R"("1,250.00")") << "1,250.00" << "fail";
    QTest::newRow("decimal comma") << QByteArray(R"("12,5")") << "12,5" << "fail";
    QTest::newRow("inf") << QByteArray(R"("inf")") << "inf" << "fail";
    QTest::newRow("nan") << QByteArray(R"("nan")") << "nan" << "fail";
    QTest::newRow("too large") << QByteArray(R"("1e309")") << "1e309" << "fail";
    QTest::newRow("flag") << QByteArray("true") << "true" << "fail";
  }
  void readersOfOneValue() {
    QFETCH(QByteArray, value);
    QFETCH(QString, trimmed);
    QFETCH(QString, number);
    const bool missing = value == "missing";
    const Json json = missing ? Json() : Json::parse(value.toStdString());
    const Json* pointer = missing ? nullptr : &json;
    QCOMPARE(_asTrimmed(pointer).value_or(QStringLiteral("<none>")), trimmed);
    QString read;
    try {
      read = QString::number(_asDouble(pointer));
    } catch (const JsonTypeError&) {
      read = QStringLiteral("fail");
    }
    QCOMPARE(read, number);
  }

  // _asDate: zone-less texts are local wall-clock times, "Z" and offsets UTC; anything else none.
  void datesReadTheirZone_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("read");
    QTest::newRow("bare date") << QByteArray(R"("2026-03-05")") << "2026-03-05T00:00:00.000 local";
    QTest::newRow("T and time") << QByteArray(R"("2026-03-05T10:20:30")") << "2026-03-05T10:20:30.000 local";
    QTest::newRow("blank and time") << QByteArray(R"("2026-03-05 10:20")") << "2026-03-05T10:20:00.000 local";
    QTest::newRow("utc") << QByteArray(R"("2026-03-05T02:00:00.250Z")") << "2026-03-05T02:00:00.250Z utc";
    QTest::newRow("offset") << QByteArray(R"("2026-03-05T10:00:00+08:00")") << "2026-03-05T02:00:00.000Z utc";
    QTest::newRow("other format") << QByteArray(R"("05/03/2026")") << "none";
    QTest::newRow("impossible day") << QByteArray(R"("2026-02-30")") << "none";
    QTest::newRow("empty") << QByteArray(R"("")") << "none";
    QTest::newRow("number") << QByteArray("20260305") << "none";
    QTest::newRow("null") << QByteArray("null") << "none";
  }
  void datesReadTheirZone() {
    QFETCH(QByteArray, value);
    QFETCH(QString, read);
    const Json json = Json::parse(value.toStdString());
    QCOMPARE(billingDateText(_asDate(&json)), read);
  }

  // The invoice's dates stay as parsed; its creation time becomes local time (+08:00 here).
  void invoiceDatesAndCreationTime() {
    const Billing billing = Billing::fromJson(billingJson(
        R"({"invoice_date":"2026-03-05","due_date":"2026-04-05T00:00:00Z","created_at":"2026-03-05T02:00:00Z"})"));
    QCOMPARE(billingDateText(billing.invoiceDate), QStringLiteral("2026-03-05T00:00:00.000 local"));
    QCOMPARE(billingDateText(billing.dueDate), QStringLiteral("2026-04-05T00:00:00.000Z utc"));
    QCOMPARE(billingDateText(billing.createdAt), QStringLiteral("2026-03-05T10:00:00.000 local"));
  }

  // Status words, defaults and the derived values.
  void statusWordsAndDerivedValues_data() {
    QTest::addColumn<QByteArray>("invoice");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("paymentStatus");
    QTest::addColumn<bool>("isDraft");
    QTest::addColumn<bool>("canAcceptPayment");
    QTest::newRow("no words, no balance") << QByteArray("{}") << "Draft" << "Unpaid" << true << false;
    QTest::newRow("blank words") << QByteArray(R"({"status":"  ","payment_status":"","balance":5})")
                                 << "Draft" << "Unpaid" << true << true;
    QTest::newRow("issued, partly paid")
        << QByteArray(R"({"status":" Issued ","payment_status":"Partially Paid","balance":"12.5"})") << "Issued"
        << "Partially Paid" << false << true;
    QTest::newRow("cancelled with a balance")
        << QByteArray(R"({"status":"Cancelled","payment_status":"Overdue","balance":100})") << "Cancelled"
        << "Overdue" << false << false;
    QTest::newRow("paid") << QByteArray(R"({"status":"Issued","payment_status":"Paid","balance":0})") << "Issued"
                          << "Paid" << false << false;
    QTest::newRow("credit balance") << QByteArray(R"({"status":"Issued","balance":-3})") << "Issued" << "Unpaid"
                                    << false << false;
    QTest::newRow("lower-case word kept")
        << QByteArray(R"({"status":"draft"})") << "draft" << "Unpaid" << false << false;
  }
  void statusWordsAndDerivedValues() {
    QFETCH(QByteArray, invoice);
    QFETCH(QString, status);
    QFETCH(QString, paymentStatus);
    QFETCH(bool, isDraft);
    QFETCH(bool, canAcceptPayment);
    const Billing billing = Billing::fromJson(Json::parse(invoice.toStdString()));
    QCOMPARE(billing.status, status);
    QCOMPARE(billing.paymentStatus, paymentStatus);
    QCOMPARE(billing.isDraft(), isDraft);
    QCOMPARE(billing.isCancelled(), status == QStringLiteral("Cancelled"));
    QCOMPARE(billing.canAcceptPayment(), canAcceptPayment);
  }

  // Nested records only when they are objects; numbers from texts (one that does not read fails the
  // invoice); the display texts' fallbacks.
  void invoiceFieldsAndDisplayTexts() {
    const Billing full = Billing::fromJson(billingJson(R"({"id":41,"invoice_number":" INV-0041 ",
        "customer_id":"c9","customer":{"name":" Ana Cruz "},"order_id":7,"order":{"reference":"ORD-7"},
        "subtotal":"1250.5","discount":10,"tax":" 2.5 ","total":12,"paid":null,
        "notes":"  "})"));
    QCOMPARE(full.id.value_or(QString()), QStringLiteral("41"));
    QCOMPARE(full.displayNumber(), QStringLiteral("INV-0041"));
    QCOMPARE(full.displayCustomer(), QStringLiteral("Ana Cruz"));
    QCOMPARE(full.orderId.value_or(QString()), QStringLiteral("7"));
    QCOMPARE(full.orderReference.value_or(QString()), QStringLiteral("ORD-7"));
    QCOMPARE(full.subtotal, 1250.5);
    QCOMPARE(full.discount, 10.0);
    QCOMPARE(full.tax, 2.5);
    QCOMPARE(full.total, 12.0);
    QCOMPARE(full.paid, 0.0);
    QCOMPARE(full.balance, 0.0);
    QVERIFY(!full.notes);
    // An amount that is there but does not read fails the invoice, a line's as well.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, Billing::fromJson(billingJson(R"({"balance":"x"})")));
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, Billing::fromJson(billingJson(R"({"items":[{"unit_price":"NaN"}]})")));

    const Billing bare = Billing::fromJson(
        billingJson(R"({"invoice_number":"  ","customer":"Ana Cruz","order":"ORD-7","customer_id":"c9"})"));
    QCOMPARE(bare.displayNumber(), QStringLiteral("Draft invoice"));
    QVERIFY(!bare.customerName);
    QCOMPARE(bare.displayCustomer(), QStringLiteral("—"));
    QVERIFY(!bare.orderReference);
    QCOMPARE(bare.customerId.value_or(QString()), QStringLiteral("c9"));
  }

  // "items": only the objects of a list, in order; any other value gives no lines.
  void itemsKeepOnlyObjects() {
    const Billing mixed = Billing::fromJson(billingJson(
        R"({"items":[{"description":"A","quantity":"2"},"text",null,{"description":"B","subtotal":5}]})"));
    QCOMPARE(int(mixed.items.size()), 2);
    QCOMPARE(mixed.items[0].description, QStringLiteral("A"));
    QCOMPARE(mixed.items[0].quantity, 2.0);
    QCOMPARE(mixed.items[1].subtotal, 5.0);
    QVERIFY(Billing::fromJson(billingJson(R"({"items":{"description":"A"}})")).items.empty());
  }

  // A line's create form: keys in order, ids only when set and as received, the numbers as
  // decimals (the unit price and quantity as they are, discount and tax to cents), neither the id
  // nor the subtotal.
  void linePayloadKeepsOrderAndDecimals_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("read back with ids")
        << QByteArray(R"({"id":3,"product_id":" p1 ","variant_id":7,"description":" Delivery ",
                         "unit_price":10,"quantity":3,"discount":0,"tax":"2","subtotal":32})")
        << QByteArray(R"({"product_id":"p1","variant_id":7,"description":" Delivery ","unit_price":10.0,)"
                      R"("quantity":3.0,"discount":0.0,"tax":2.0})");
    QTest::newRow("text variant id kept") << QByteArray(R"({"variant_id":"v-1","description":"X"})")
                                          << QByteArray(R"({"variant_id":"v-1","description":"X","unit_price":0.0,)"
                                                        R"("quantity":0.0,"discount":0.0,"tax":0.0})");
    QTest::newRow("no product, no variant")
        << QByteArray(R"({"product_id":"  ","variant_id":null,"unit_price":"0.125",
                         "quantity":0.3333,"discount":1.004,"tax":2.499})")
        << QByteArray(R"({"description":"","unit_price":0.125,"quantity":0.3333,"discount":1.0,"tax":2.5})");
  }
  void linePayloadKeepsOrderAndDecimals() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, payload);
    QCOMPARE(QByteArray::fromStdString(BillingItem::fromJson(Json::parse(line.toStdString())).toPayload().dump()),
             payload);
  }

  void quantityText_data() {
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("text");
    QTest::newRow("two") << 2.0 << "2";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("large whole") << 1250.0 << "1250";
    QTest::newRow("two and a half") << 2.5 << "2.50";
    QTest::newRow("a third") << 1.0 / 3.0 << "0.33";
    QTest::newRow("negative half") << -1.5 << "-1.50";
  }
  void quantityText() {
    QFETCH(double, quantity);
    QFETCH(QString, text);
    QCOMPARE(formatBillingQuantity(quantity), text);
  }

  // An allocation reads method, reference and notes from its payment (none without one), and its
  // time from the payment's "paid_at", else its own "created_at", in local time.
  void allocationFallbacks() {
    const BillingAllocation bare =
        BillingAllocation::fromJson(billingJson(R"({"id":5,"amount":"25.5","created_at":"2026-03-05T02:00:00Z"})"));
    QCOMPARE(bare.id.toJson(), Json(5));
    QCOMPARE(bare.amount, 25.5);
    QCOMPARE(bare.methodLabel(), QStringLiteral("—"));
    QVERIFY(!bare.referenceNumber && !bare.notes);
    QCOMPARE(billingDateText(bare.paidAt), QStringLiteral("2026-03-05T10:00:00.000 local"));

    const BillingAllocation paid = BillingAllocation::fromJson(billingJson(
        R"({"id":"a1","amount":10,"created_at":"2026-03-05T02:00:00Z","payment":{"payment_method":" GCash ",
            "reference_number":"R-1","notes":" ","paid_at":"2026-03-04T23:30:00Z","created_at":"2020-01-01"}})"));
    QCOMPARE(paid.methodLabel(), QStringLiteral("GCash"));
    QCOMPARE(paid.referenceNumber.value_or(QString()), QStringLiteral("R-1"));
    QVERIFY(!paid.notes);
    QCOMPARE(billingDateText(paid.paidAt), QStringLiteral("2026-03-05T07:30:00.000 local"));

    const BillingAllocation oddPayment = BillingAllocation::fromJson(billingJson(
        R"({"payment":"GCash","created_at":"2026-03-05T02:00:00Z"})"));
    QCOMPARE(oddPayment.methodLabel(), QStringLiteral("—"));
    QCOMPARE(billingDateText(oddPayment.paidAt), QStringLiteral("2026-03-05T10:00:00.000 local"));
    const BillingAllocation nullPaidAt = BillingAllocation::fromJson(billingJson(
        R"({"payment":{"paid_at":null,"payment_method":"  "},"created_at":"2026-03-05T02:00:00Z"})"));
    QCOMPARE(nullPaidAt.methodLabel(), QStringLiteral("—"));
    QCOMPARE(billingDateText(nullPaidAt.paidAt), QStringLiteral("2026-03-05T10:00:00.000 local"));
  }

  void customerOptionFallbacks() {
    const BillingCustomerOption bare = BillingCustomerOption::fromJson(billingJson(R"({"name":"  "})"));
    QCOMPARE(bare.id, QString());
    QCOMPARE(bare.name, QStringLiteral("Unnamed customer"));
    QVERIFY(!bare.email);
    const BillingCustomerOption full =
        BillingCustomerOption::fromJson(billingJson(R"({"id":12,"name":" Ana ","email":" ana@x.ph "})"));
    QCOMPARE(full.id, QStringLiteral("12"));
    QCOMPARE(full.name, QStringLiteral("Ana"));
    QCOMPARE(full.email.value_or(QString()), QStringLiteral("ana@x.ph"));
  }

  // The invoice page's route row takes the list row's invoice by its short type name.
  void invoiceIsTheRouteExtraBilling() {
    Billing billing = Billing::fromJson(billingJson(R"({"id":"b1"})"));
    const QVariant extra = QVariant::fromValue(billing);
    QCOMPARE(extraTypeName(extra), QStringLiteral("Billing"));
    QCOMPARE(extra.value<Billing>().id.value_or(QString()), QStringLiteral("b1"));
  }
};

TAVORO_TEST_MAIN(TstBillingModels)
#include "tst_billing_models.moc"
