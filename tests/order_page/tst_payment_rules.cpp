// The payment form's rules: the amount's checks against a balance (half a cent of slack) and the
// amount sent, the amount the form starts with, and the reference rule.
#include "screens/admin/order_page/payment_rules.h"

#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::order_payment;

namespace {

// Runs typed amounts, starting balances and reference texts through the payment form's rules and
// compares the messages and values that come back. An amount row takes two paths: as text through
// validatePaymentAmount and paymentAmount, and, where parseNumber can read it, as a number through
// paymentToRecord, so the form and a page's controller have to agree. The expected messages spell
// out the balance with two decimals, so a row has to use the constant that matches its balance.
const QString kOverBalance = QStringLiteral("Cannot exceed the balance due of ₱ 150.50");
const QString kOverBalance100 = QStringLiteral("Cannot exceed the balance due of ₱ 100.00");

}  // namespace

class TstPaymentRules : public QObject {
  Q_OBJECT

 private slots:
  void paymentAmount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("balance");
    QTest::addColumn<QString>("message");  // empty: valid
    // Not the same as being valid: a row over the balance has a message and still an amount, as
    // 100.006 against 100 gives 100.01. Only an amount not above zero gives none.
    QTest::addColumn<double>("sent");      // -1: nothing to send
    QTest::newRow("the balance as it starts") << "150.50" << 150.5 << "" << 150.5;
    QTest::newRow("half a cent over rounds to the balance") << "150.504" << 150.5 << "" << 150.5;
    QTest::newRow("a cent over") << "150.51" << 150.5 << kOverBalance << 150.51;
    QTest::newRow("half a cent over pays the balance") << "100.005" << 100.0 << "" << 100.0;
    QTest::newRow("beyond half a cent") << "100.006" << 100.0 << kOverBalance100 << 100.01;
    QTest::newRow("blanks around") << " 20.1 " << 150.5 << "" << 20.1;
    QTest::newRow("zero") << "0" << 150.5 << kAmountAboveZero << -1.0;
    // The check against zero sees the rounded value: 0.004 becomes 0.00 and is refused.
    QTest::newRow("rounds to zero") << "0.004" << 150.5 << kAmountAboveZero << -1.0;
    QTest::newRow("negative") << "-5" << 150.5 << kAmountAboveZero << -1.0;
    QTest::newRow("not a number") << "abc" << 150.5 << kAmountAboveZero << -1.0;
    QTest::newRow("blank") << "   " << 150.5 << kAmountAboveZero << -1.0;
    // The balance of 1500 keeps the upper bound out of it, so the refusal comes from the comma
    // alone.
    QTest::newRow("grouped digits") << "1,000" << 1500.0 << kAmountAboveZero << -1.0;
    QTest::newRow("infinity") << "inf" << 150.5 << kAmountAboveZero << -1.0;
    QTest::newRow("no balance: no upper bound") << "99999.99" << 0.0 << "" << 99999.99;
  }
  void paymentAmount() {
    QFETCH(QString, text);
    QFETCH(double, balance);
    QFETCH(QString, message);
    QFETCH(double, sent);
    QCOMPARE(validatePaymentAmount(text, balance).value_or(QString()), message);
    // Qualified because inside this class the plain name finds the test slot, not the rule.
    const std::optional<double> amount = order_payment::paymentAmount(text, balance);
    if (sent == -1.0) {
      QVERIFY(!amount);
    } else {
      QVERIFY(amount);
      QCOMPARE(*amount, sent);
    }
    // What a page's controller records for the number: the amount sent, or the form's message
    // in its place.
    if (const std::optional<double> entered = parseNumber(text)) {
      const PaymentToRecord recorded = paymentToRecord(*entered, balance);
      QCOMPARE(recorded.refusal, message);
      // A refusal and an amount exclude each other here, so 100.006 against 100 records no amount
      // although paymentAmount returns 100.01.
      QCOMPARE(recorded.amount.has_value(), message.isEmpty());
      if (recorded.amount) QCOMPARE(*recorded.amount, sent);
    }
  }

  // The amount field starts as the balance with two decimals, empty without a balance.
  void initialAmount() {
    QCOMPARE(initialAmountText(150.5), QStringLiteral("150.50"));
    // No thousands separator, since the field's own check refuses grouped digits.
    QCOMPARE(initialAmountText(1234), QStringLiteral("1234.00"));
    QCOMPARE(initialAmountText(0), QString());
  }

  void reference_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("message");
    QTest::newRow("required, blank") << "  " << true << "GCash" << "Reference number is required for GCash";
    // An empty label is replaced by "this method", so the sentence stays whole.
    QTest::newRow("required, no label") << "" << true << "" << "Reference number is required for this method";
    QTest::newRow("required, given") << " R1 " << true << "GCash" << "";
    QTest::newRow("optional, blank") << "" << false << "Cash" << "";
  }
  void reference() {
    QFETCH(QString, text);
    QFETCH(bool, required);
    QFETCH(QString, label);
    QFETCH(QString, message);
    QCOMPARE(validateReference(text, required, label).value_or(QString()), message);
  }
};

TAVORO_TEST_MAIN(TstPaymentRules)
#include "tst_payment_rules.moc"
