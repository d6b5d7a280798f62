// The checkout's rules without state: figures and the discount cap, the sale body's keys and
// rounding, the payment method choice, and the customer form's checks.
#include <QtTest>

#include "shared/helpers/checkout_rules.h"
#include "test_registry.h"

using namespace tavoro;
namespace rules = tavoro::checkout_rules;

namespace {

// The label repeats the code, which is enough because the tests here look at codes and flags.
StorePaymentMethod checkoutRulesMethod(const QString& code, bool isDefault = false, bool needsRef = false) {
  StorePaymentMethod method;
  method.code = code;
  method.label = code;
  method.isDefault = isDefault;
  method.requiresReference = needsRef;
  return method;
}

}  // namespace

// Covers the rules as plain functions: values go in, a figure, text or Json body comes out, and no
// controller, server or widget takes part. Larger tables sit in the _data slots, and Qt Test runs
// the slot of the same name once for each row, so a new case is usually a new row.
class TestCheckoutRules : public QObject {
  Q_OBJECT

 private slots:
  void figures_data() {
    QTest::addColumn<double>("subtotal");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("capped");  // the applied text; empty when it stands
    QTest::newRow("33.333 x 3, no discount") << 99.999 << rules::kFixed << "" << 0.0 << 99.999 << "";
    // The cap works on the amount and on the text: 150 % of 80 would be 120, so the discount stops
    // at 80, the total at 0, and the field is to read "100".
    QTest::newRow("percentage 150") << 80.0 << rules::kPercentage << "150" << 80.0 << 0.0 << "100";
    QTest::newRow("percentage 12.5") << 80.0 << rules::kPercentage << "12.5" << 10.0 << 70.0 << "";
    // Figures keep their full precision: 10 % of 99.999 stays 9.9999. Rounding to cents has its
    // own function and happens when the sale body is built.
    QTest::newRow("percentage unrounded") << 99.999 << rules::kPercentage << "10" << 9.9999 << 89.9991 << "";
    // The capped text is the subtotal with two decimals, so 99.999 reads "100.00" while the
    // discount itself stays 99.999.
    QTest::newRow("fixed above subtotal") << 99.999 << rules::kFixed << "120" << 99.999 << 0.0 << "100.00";
    QTest::newRow("fixed within") << 80.0 << rules::kFixed << "5.5" << 5.5 << 74.5 << "";
    // A negative, unparsable or infinite entry counts as no discount, and the typed text is not
    // replaced.
    QTest::newRow("negative") << 80.0 << rules::kFixed << "-5" << 0.0 << 80.0 << "";
    QTest::newRow("negative percentage") << 80.0 << rules::kPercentage << "-200" << 0.0 << 80.0 << "";
    QTest::newRow("unparsable") << 80.0 << rules::kFixed << "abc" << 0.0 << 80.0 << "";
    QTest::newRow("not a finite number") << 80.0 << rules::kFixed << "inf" << 0.0 << 80.0 << "";
  }
  void figures() {
    QFETCH(double, subtotal);
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(double, discount);
    QFETCH(double, total);
    QFETCH(QString, capped);
    // Follows the way of a typed discount: text to number, number to amount, amount to total. The
    // cap gets the parsed number and not the amount, since it has to see the original 150.
    const double value = rules::parseAmountText(typed);
    const double amount = rules::discountAmount(subtotal, kind, value);
    // QCOMPARE on doubles allows a small relative error, but next to an expected 0.0 that leaves
    // no room, so the refused entries must give exactly zero.
    QCOMPARE(amount, discount);
    QCOMPARE(rules::total(subtotal, amount), total);
    QCOMPARE(rules::clampedDiscountText(kind, value, subtotal).value_or(QString()), capped);
  }

  void changeAndCents() {
    // Too little paid gives zero and not -30. The next line shows that change is not rounded
    // either: 100 against 99.999 leaves about 0.001.
    QCOMPARE(rules::change(50, 80), 0.0);
    QCOMPARE(rules::change(100, 99.999), 100 - 99.999);
    QCOMPARE(rules::roundToCents(99.999), 100.0);
    QCOMPARE(rules::roundToCents(12.346), 12.35);
    QCOMPARE(rules::twoDecimals(99.999), QStringLiteral("100.00"));
  }

  void saleBody_data() {
    // Only the number of the case travels in the table; saleBody builds the matching input in its
    // switch. A new row needs a case there with the same number.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    const auto add = [](const char* name, int row, const char* json) {
      QTest::newRow(name) << row << QString::fromUtf8(json);
    };
    // The paid 99.999 goes out as 100.0. No price was set on the line, so the item has no "price"
    // key.
    add("walk-in cash, unrounded paid", 0,
        R"({"payment_method":"Cash","amount_paid":100.0,"items":[{"variant_id":31,"quantity":3}]})");
    add("credit with customer", 1,
        R"({"customer_id":"c-9","payment_method":"Cash","amount_paid":0.0,"is_credit":true,)"
        R"("items":[{"variant_id":31,"quantity":3}]})");
    // The special price goes out as 12.346, unrounded, unlike the paid amount and the discount.
    add("wholesale, reference, unit and special price", 2,
        R"({"payment_method":"GCash","amount_paid":50.0,"use_wholesale":true,"payment_reference":"REF 1",)"
        R"("items":[{"variant_id":"v-7","quantity":2,"unit_id":5,"price":12.346}]})");
    add("fixed discount", 3,
        R"({"payment_method":"Cash","amount_paid":90.0,"discount":10.0,"discount_type":"Fixed",)"
        R"("items":[{"variant_id":31,"quantity":3}]})");
    // The discount amount 99.999 is rounded to 100.0, while "discount_rate" keeps the 150 as
    // typed. The fixed discount above sends no rate at all.
    add("percentage discount keeps the typed rate", 4,
        R"({"payment_method":"Cash","amount_paid":0.0,"is_credit":true,"discount":100.0,)"
        R"("discount_type":"Percentage","discount_rate":150.0,"items":[{"variant_id":31,"quantity":3}]})");
    // "items" is sent as an empty list even when the cart holds plans alone, and a plan's price
    // appears only when the line has one.
    add("plans only", 5,
        R"({"customer_id":4,"payment_method":"Cash","amount_paid":500.0,"items":[],)"
        R"("plan_items":[{"membership_plan_id":2,"quantity":1},{"membership_plan_id":3,"quantity":2,"price":99.5}]})");
    // Three sold, two serials picked: the third piece still goes out, without a serial.
    add("serials short of the quantity", 6,
        R"({"payment_method":"Cash","amount_paid":30.0,"items":[)"
        R"({"variant_id":31,"quantity":1,"unit_id":7,"price":10.0,"serial_number_id":902},)"
        R"({"variant_id":31,"quantity":1,"unit_id":7,"price":10.0,"serial_number_id":901},)"
        R"({"variant_id":31,"quantity":1,"unit_id":7,"price":10.0}]})");
    // More serials than pieces (a stale pick): only as many as sold, in selection order.
    add("serials beyond the quantity", 7,
        R"({"payment_method":"Cash","amount_paid":30.0,"items":[{"variant_id":31,"quantity":1,"serial_number_id":902}]})");
  }
  void saleBody() {
    QFETCH(int, row);
    QFETCH(QString, expected);
    rules::SaleInput input;
    input.paymentMethod = rules::kCash;
    // Designated initializers must follow the order in which SaleLine declares its fields, here
    // and in the cases below, so reordering that struct stops this file from compiling.
    const rules::SaleLine threeAt = {.isPlan = false, .id = Id::ofInteger(31), .quantity = 3};
    switch (row) {
      case 0:
        input.amountPaid = 99.999;
        input.lines = {threeAt};
        break;
      case 1:
        input.customerId = Id::ofText(QStringLiteral("c-9"));
        input.isCredit = true;
        input.lines = {threeAt};
        break;
      case 2:
        input.paymentMethod = QStringLiteral("GCash");
        input.amountPaid = 50;
        input.useWholesale = true;
        input.paymentReference = QStringLiteral("REF 1");
        input.lines = {{.id = Id::ofText(QStringLiteral("v-7")), .quantity = 2, .price = 12.346,
                        .unitId = Id::ofInteger(5)}};
        break;
      case 3:
        input.amountPaid = 90;
        input.discountAmount = 10;
        input.discountValue = 10;
        input.lines = {threeAt};
        break;
      case 4:
        input.isCredit = true;
        input.discountAmount = 99.999;
        input.discountKind = rules::kPercentage;
        input.discountValue = 150;
        input.lines = {threeAt};
        break;
      case 5:
        input.customerId = Id::ofInteger(4);
        input.amountPaid = 500;
        input.lines = {{.isPlan = true, .id = Id::ofInteger(2), .quantity = 1},
                       {.isPlan = true, .id = Id::ofInteger(3), .quantity = 2, .price = 99.5}};
        break;
      case 6:
        input.amountPaid = 30;
        // Three pieces with serials 902 and 901 become three items of quantity 1: the first two
        // take the serials in the order picked, the third has none. Unit and price are repeated on
        // each.
        input.lines = {{.id = Id::ofInteger(31), .quantity = 3, .price = 10, .unitId = Id::ofInteger(7),
                        .serialNumberIds = {902, 901}}};
        break;
      case 7:
        input.amountPaid = 30;
        // One piece with two serials picked sends 902 alone and drops 901.
        input.lines = {{.id = Id::ofInteger(31), .quantity = 1, .serialNumberIds = {902, 901}}};
        break;
    }
    const Json body = rules::saleBody(input);
    // Compared as text so the key order counts too.
    QCOMPARE(QString::fromStdString(body.dump()), QString::fromStdString(Json::parse(expected.toStdString()).dump()));
  }

  // The list as "code" entries, "*" marking a default; the current code is "Cash".
  void methodChoice_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("settled");
    // Cash wins by being the current code: it is in the list, so another method's default mark
    // does not replace it.
    QTest::newRow("cash kept over another default") << QStringList{"GCash*", "Cash"} << "Cash";
    QTest::newRow("no cash: first default") << QStringList{"Card", "GCash*", "Bank*"} << "GCash";
    QTest::newRow("no cash, no default: first") << QStringList{"Card", "GCash"} << "Card";
    // "cash" is not the current "Cash", so the choice falls through to the first entry.
    QTest::newRow("cash compared exactly") << QStringList{"cash", "Card"} << "cash";
    QTest::newRow("fallback list") << QStringList{} << "Cash";
  }
  void methodChoice() {
    QFETCH(QStringList, codes);
    QFETCH(QString, settled);
    QList<StorePaymentMethod> loaded;
    for (const QString& code : codes) {
      // Removes the star from the code and turns it into the default flag, so "Card" is a plain
      // method and "Bank*" a default one.
      loaded << checkoutRulesMethod(QString(code).remove(QLatin1Char('*')), code.endsWith(QLatin1Char('*')));
    }
    // methodList comes first because it replaces an empty list by the fallback methods; that is
    // how the last row still settles on "Cash".
    QCOMPARE(rules::settledMethodCode(rules::methodList(loaded), rules::kCash), settled);
  }

  void referenceRule() {
    const QList<StorePaymentMethod> list{checkoutRulesMethod("GCash", false, true), checkoutRulesMethod("Card")};
    QVERIFY(rules::requiresReference(list, QStringLiteral("GCash")));
    QVERIFY(!rules::requiresReference(list, QStringLiteral("Card")));
    // A code that is not in the list asks for a reference, the stricter answer, except for "Cash"
    // and "Other".
    QVERIFY(rules::requiresReference(list, QStringLiteral("Bank")));   // unlisted
    QVERIFY(!rules::requiresReference(list, QStringLiteral("Cash")));  // unlisted but exempt
    QVERIFY(!rules::requiresReference(list, QStringLiteral("Other")));
    const StorePaymentMethod cash = rules::fallbackMethods().first();
    QVERIFY(cash.isDefault && cash.isEnabled && !cash.requiresReference);
  }

  void requestBodies() {
    // The keyword is trimmed, and a blank one leaves its key out instead of sending an empty
    // string. The dump is compared as text, so the key order counts.
    QCOMPARE(QString::fromStdString(rules::customerSearchBody(QStringLiteral("  ana ")).dump()),
             QStringLiteral(R"({"keyword":"ana","page":1,"limit":20})"));
    QCOMPARE(QString::fromStdString(rules::customerSearchBody(QStringLiteral("   ")).dump()),
             QStringLiteral(R"({"page":1,"limit":20})"));
    // The third argument is blank and therefore adds no key to the body.
    QCOMPARE(QString::fromStdString(
                 rules::customerCreateBody(QStringLiteral(" Ana "), QStringLiteral(" a@b.co "), QStringLiteral(" ")).dump()),
             QStringLiteral(R"({"name":"Ana","email":"a@b.co"})"));
  }

  void emailValidator_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("message");
    // An empty message means the address is accepted. The required flag matters for a blank entry;
    // an address that is filled in has to be well formed either way.
    QTest::newRow("empty, optional") << "" << false << "";
    QTest::newRow("blank, required") << "   " << true << "Email is required for membership plans";
    QTest::newRow("plain") << "ana@shop.ph" << true << "";
    QTest::newRow("several dots after @") << "ana@mail.shop.com.ph" << false << "";
    QTest::newRow("surrounding spaces") << "  ana@shop.ph " << false << "";
    QTest::newRow("no dot after @") << "ana@shop" << false << "Invalid email address";
    QTest::newRow("two @") << "ana@x@shop.ph" << false << "Invalid email address";
    QTest::newRow("space inside") << "an a@shop.ph" << false << "Invalid email address";
    QTest::newRow("ends with dot") << "ana@shop." << false << "Invalid email address";
    QTest::newRow("no local part") << "@shop.ph" << false << "Invalid email address";
  }
  void emailValidator() {
    QFETCH(QString, email);
    QFETCH(bool, required);
    QFETCH(QString, message);
    QCOMPARE(rules::validateCustomerEmail(email, required).value_or(QString()), message);
  }

  void formTexts() {
    QCOMPARE(rules::validateCustomerName(QStringLiteral("   ")).value_or(QString()), QStringLiteral("Name is required"));
    QVERIFY(!rules::validateCustomerName(QStringLiteral(" Ana ")));
    // Takes off the "Exception: " prefix so the cashier reads the server's own words. When nothing
    // else is left, a general text takes its place; a message without the prefix passes unchanged.
    QCOMPARE(rules::customerSaveErrorText(QStringLiteral("Exception: The email has already been taken.")),
             QStringLiteral("The email has already been taken."));
    QCOMPARE(rules::customerSaveErrorText(QStringLiteral("Exception")), QStringLiteral("Could not save the customer"));
    QCOMPARE(rules::customerSaveErrorText(QStringLiteral("No store selected")), QStringLiteral("No store selected"));

    Customer nameless;
    QCOMPARE(rules::customerInitial(nameless), QStringLiteral("?"));
    QVERIFY(!rules::customerSubtitle(nameless));
    nameless.code = QStringLiteral("  ");
    QVERIFY(!rules::customerCodeLine(nameless));
    Customer ana;
    ana.name = QStringLiteral("ana");
    ana.phone = QStringLiteral("0917");
    // Sets the optional to an empty string, which is not the same as leaving it unset. The
    // subtitle below must still be the phone alone, without a separator.
    ana.email = QString();
    ana.code = QStringLiteral(" C-01 ");
    QCOMPARE(rules::customerInitial(ana), QStringLiteral("A"));
    QCOMPARE(rules::customerSubtitle(ana).value_or(QString()), QStringLiteral("0917"));
    QCOMPARE(rules::customerCodeLine(ana).value_or(QString()), QStringLiteral("C-01"));
    ana.email = QStringLiteral("a@b.co");
    QCOMPARE(rules::customerSubtitle(ana).value_or(QString()), QStringLiteral("0917 · a@b.co"));

    // The dialog is at most 520 by 660 and otherwise 80 less than the window each way: 560 by 600
    // gives 480 by 520, while 1366 by 768 would allow more and stops at the maximum.
    QCOMPARE(rules::createCustomerDialogSize({1366, 768}), QSize(520, 660));
    QCOMPARE(rules::createCustomerDialogSize({560, 600}), QSize(480, 520));
  }
};

TAVORO_TEST_MAIN(TestCheckoutRules)
#include "tst_checkout_rules.moc"
