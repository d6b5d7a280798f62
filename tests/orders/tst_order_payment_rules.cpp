// The order discount form's rules: the discount value's four checks in their order, the preview
// figures, the value sent per kind, the form's start from an order, and the zero trimming.
#include "screens/admin/orders/order_details/order_payment_rules.h"

#include "test_registry.h"

#include <QTest>

#include <cmath>

using namespace tavoro;
using namespace tavoro::order_payment;

// addColumn() and QFETCH pass DiscountKind through Qt's metatype system. The macro has to stand at
// global scope, which is why the type is fully qualified in spite of the using lines above.
Q_DECLARE_METATYPE(tavoro::order_payment::DiscountKind)

namespace {

// These texts are compared whole, so a change of wording in the validator has to be repeated here.
const QString kBlankDiscount = QStringLiteral("Enter a discount, or 0 to remove it");
const QString kNotANumber = QStringLiteral("Enter a number that is 0 or more");
const QString kOverHundred = QStringLiteral("A percentage cannot be more than 100%");

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name, one run per row. The rules under test are plain functions, so no window
// or server is needed and the rows do not depend on each other.
class TstOrderPaymentRules : public QObject {
  Q_OBJECT

 private slots:
  // Each check in its turn: a blank before a number, the 100 % cap before the most that can be
  // taken off, the cap on the amount as it will be sent.
  void discountValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<DiscountKind>("kind");
    QTest::addColumn<double>("subTotal");
    QTest::addColumn<double>("maxDiscount");
    QTest::addColumn<QString>("message");
    const auto pct = DiscountKind::percentage;
    const auto fixed = DiscountKind::fixed;
    const QString most50 = QStringLiteral("The most you can take off is ₱ 50.00");
    // The text is a single space, so white space alone has to count as blank and not as a bad
    // number.
    QTest::newRow("blank") << " " << pct << 200.0 << 200.0 << kBlankDiscount;
    QTest::newRow("not a number") << "ten" << pct << 200.0 << 200.0 << kNotANumber;
    QTest::newRow("negative") << "-1" << fixed << 200.0 << 200.0 << kNotANumber;
    // The most that can be taken off is 0 here. 0 % of 200 is 0, which does not exceed it, so
    // removing a discount passes even when none could be given.
    QTest::newRow("zero removes") << "0" << pct << 200.0 << 0.0 << "";
    QTest::newRow("10 %") << "10" << pct << 200.0 << 200.0 << "";
    QTest::newRow("60 %") << "60" << pct << 200.0 << 200.0 << "";
    QTest::newRow("100 %") << "100" << pct << 200.0 << 200.0 << "";
    QTest::newRow("101 %") << "101" << pct << 200.0 << 200.0 << kOverHundred;
    // 101 % of 200 is 202, which breaks both the 100 % cap and the maximum of 50. The expected
    // message shows which check answers first.
    QTest::newRow("101 % over the most too") << "101" << pct << 200.0 << 50.0 << kOverHundred;
    QTest::newRow("101 as an amount") << "101" << fixed << 200.0 << 200.0 << "";
    // 50.004 is above the maximum as typed but is sent as 50.00, so it passes. 50.01 in the next
    // row keeps its extra cent and fails.
    QTest::newRow("fixed 50.004 is 50.00") << "50.004" << fixed << 200.0 << 50.0 << "";
    QTest::newRow("fixed 50.01") << "50.01" << fixed << 200.0 << 50.0 << most50;
    QTest::newRow("26 % of 200 over 50") << "26" << pct << 200.0 << 50.0 << most50;
    // 25 % of 200 is exactly 50: reaching the maximum is allowed. The row above gives 52 and is
    // refused.
    QTest::newRow("25 % of 200 is the most") << "25" << pct << 200.0 << 50.0 << "";
  }
  void discountValue() {
    QFETCH(QString, text);
    QFETCH(DiscountKind, kind);
    QFETCH(double, subTotal);
    QFETCH(double, maxDiscount);
    QFETCH(QString, message);
    // An accepted value comes back as an empty optional. value_or() turns that into an empty
    // string, so a row with "" as its message means "no error".
    QCOMPARE(validateDiscountValue(text, kind, subTotal, maxDiscount).value_or(QString()), message);
  }

  void preview_data() {
    QTest::addColumn<DiscountKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("subTotal");
    QTest::addColumn<double>("tax");
    QTest::addColumn<double>("shipping");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("total");
    const auto pct = DiscountKind::percentage;
    const auto fixed = DiscountKind::fixed;
    // 200 - 20 + 24 = 204: the tax is the given figure and is not worked out again on the reduced
    // subtotal.
    QTest::newRow("10 % with tax") << pct << "10" << 200.0 << 24.0 << 0.0 << 20.0 << 204.0;
    QTest::newRow("60 %") << pct << "60" << 200.0 << 24.0 << 0.0 << 120.0 << 104.0;
    QTest::newRow("100 % leaves tax and shipping") << pct << "100" << 200.0 << 24.0 << 10.0 << 200.0 << 34.0;
    // 12.5 % of 99.99 is 12.49875, rounded to 12.50 before it is subtracted, so the total is 99.99
    // - 12.50 = 87.49.
    QTest::newRow("a share of a cent rounds") << pct << "12.5" << 99.99 << 0.0 << 0.0 << 12.5 << 87.49;
    QTest::newRow("fixed to cents") << fixed << "50.004" << 200.0 << 0.0 << 0.0 << 50.0 << 150.0;
    // The discount is still reported as 300; it is the total, 200 - 300 = -100, that is held at 0.
    QTest::newRow("never below 0") << fixed << "300" << 200.0 << 0.0 << 0.0 << 300.0 << 0.0;
    // Unreadable text counts as a discount of 0 and gives no error, so the preview shows 200 + 24
    // + 5 = 229 while the user is still typing.
    QTest::newRow("not a number takes nothing") << pct << "x" << 200.0 << 24.0 << 5.0 << 0.0 << 229.0;
    QTest::newRow("negative takes nothing") << fixed << "-5" << 200.0 << 0.0 << 0.0 << 0.0 << 200.0;
  }
  void preview() {
    QFETCH(DiscountKind, kind);
    QFETCH(QString, text);
    QFETCH(double, subTotal);
    QFETCH(double, tax);
    QFETCH(double, shipping);
    QFETCH(double, discount);
    QFETCH(double, total);
    const double computed = computedDiscount(kind, text, subTotal);
    QCOMPARE(computed, discount);
    // The computed discount is passed on, not the expected one, so the two functions are checked
    // together as a chain.
    QCOMPARE(newTotal(subTotal, computed, tax, shipping), total);
  }

  // A fixed amount goes in cents, a percentage as entered; 0 never as "-0".
  void valueSent() {
    QCOMPARE(discountValueToSend(DiscountKind::fixed, 50.004), 50.0);
    QCOMPARE(discountValueToSend(DiscountKind::fixed, 10.006), 10.01);
    QCOMPARE(discountValueToSend(DiscountKind::percentage, 12.345), 12.345);
    // -0.0 == 0.0 is true, so comparing values would not notice the sign; signbit() does. In the
    // next line -0.001 becomes a negative zero only through rounding to cents.
    QVERIFY(!std::signbit(discountValueToSend(DiscountKind::percentage, -0.0)));
    QVERIFY(!std::signbit(discountValueToSend(DiscountKind::fixed, -0.001)));
  }

  void trimmedZeros_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 10.0 << "10";
    // Decimals are dropped when both are zero, never one alone: 12.50 stays, while 7.999 rounds to
    // 8.00 and becomes "8".
    QTest::newRow("one decimal keeps two") << 12.5 << "12.50";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("cents") << 0.05 << "0.05";
    QTest::newRow("rounded to two") << 7.999 << "8";
  }
  void trimmedZeros() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(trimZeros(value), text);
  }

  // The form opens on the order's rate, else its amount; its reason only when it is one of the
  // seven exactly.
  void startFromOrder_data() {
    QTest::addColumn<QByteArray>("order");
    QTest::addColumn<DiscountKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("hasDiscount");
    // Both a rate and an amount are present, and the rate wins: the form starts on 12.50 percent,
    // not on 25.
    QTest::newRow("a rate") << QByteArray(R"({"id":1,"discount_rate":12.5,"discount":25,"discount_source":"Senior"})")
                            << DiscountKind::percentage << "12.50" << "Senior" << true;
    // A rate of 0 counts as no rate, so the amount decides the kind. With no source in the order
    // the reason falls back to "Manual".
    QTest::newRow("an amount") << QByteArray(R"({"id":1,"discount_rate":0,"discount":30})") << DiscountKind::fixed << "30"
                               << "Manual" << true;
    QTest::newRow("none") << QByteArray(R"({"id":1})") << DiscountKind::percentage << "" << "Manual" << false;
    QTest::newRow("a reason in another case") << QByteArray(R"({"id":1,"discount":5,"discount_source":"senior"})")
                                              << DiscountKind::fixed << "5" << "Manual" << true;
    QTest::newRow("an unknown reason") << QByteArray(R"({"id":1,"discount":5,"discount_source":"Staff"})")
                                       << DiscountKind::fixed << "5" << "Manual" << true;
  }
  void startFromOrder() {
    QFETCH(QByteArray, order);
    QFETCH(DiscountKind, kind);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QFETCH(bool, hasDiscount);
    // The order goes through Order::fromJson(), so the rows also depend on the JSON field names
    // and on how absent fields are read.
    const DiscountStart start = discountStart(Order::fromJson(Json::parse(order.toStdString())));
    QCOMPARE(start.kind, kind);
    QCOMPARE(start.valueText, text);
    QCOMPARE(start.reason, reason);
    QCOMPARE(start.hasDiscount, hasDiscount);
  }
};

// The class has Q_OBJECT in a .cpp file, so its moc output must be included here, after the class
// is defined.
TAVORO_TEST_MAIN(TstOrderPaymentRules)
#include "tst_order_payment_rules.moc"
