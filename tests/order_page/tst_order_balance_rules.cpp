// What an order's figures and status allow on the store's and a customer's order page: the balance
// due, marking it paid and taking a payment, by status (trimmed, any case) and figures (missing
// ones as 0); and the compact card's status and bar share.
#include "screens/admin/order_page/order_balance.h"

#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

// Takes the figures as optionals so that a missing total or payment stays distinct from a real 0.
Order balanceRulesOrder(const QString& status, std::optional<double> total, std::optional<double> received) {
  Order order;
  order.status = status;
  order.total = total;
  order.paymentReceived = received;
  return order;
}

}  // namespace

class TstOrderBalanceRules : public QObject {
  Q_OBJECT

 private slots:
  void allowed_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("total");     // -1: missing
    QTest::addColumn<double>("received");  // -1: missing
    QTest::addColumn<double>("due");
    QTest::addColumn<bool>("markPaid");
    QTest::addColumn<bool>("takesPayment");
    QTest::newRow("unpaid") << "unpaid" << 100.0 << 0.0 << 100.0 << true << true;
    // The status matches despite blanks and capitals, and the due is 100 - 40 = 60.
    QTest::newRow("partially paid, any case and blanks") << " Partially Paid " << 100.0 << 40.0 << 60.0 << true << true;
    QTest::newRow("pending with a balance") << "pending" << 100.0 << 40.0 << 60.0 << true << true;
    QTest::newRow("pending, fully received") << "pending" << 100.0 << 100.0 << 0.0 << false << false;
    // The missing payment counts as 0, so the due is 0 - 0 = 0, and a pending order with nothing
    // due can't be marked paid.
    QTest::newRow("pending at a total of 0") << "pending" << 0.0 << -1.0 << 0.0 << false << false;
    // 100 - 120 would be -20; the due stops at 0.
    QTest::newRow("paid, overpaid: no negative due") << "paid" << 100.0 << 120.0 << 0.0 << false << false;
    // The two permissions differ here: a completed order can't be marked paid but still takes a
    // payment for its balance.
    QTest::newRow("completed with a balance") << "completed" << 100.0 << 0.0 << 100.0 << false << true;
    // The due is still worked out as 100; for this status and the two below, it is the status that
    // refuses both actions.
    QTest::newRow("voided") << "voided" << 100.0 << 0.0 << 100.0 << false << false;
    QTest::newRow("refunded") << "Refunded" << 100.0 << 0.0 << 100.0 << false << false;
    QTest::newRow("cancelled") << "cancelled" << 100.0 << 0.0 << 100.0 << false << false;
    // Unlike pending at 0, the unpaid status alone allows marking as paid, while a due of 0 leaves
    // no payment to take.
    QTest::newRow("missing figures") << "unpaid" << -1.0 << -1.0 << 0.0 << true << false;
  }
  void allowed() {
    QFETCH(QString, status);
    QFETCH(double, total);
    QFETCH(double, received);
    QFETCH(double, due);
    QFETCH(bool, markPaid);
    QFETCH(bool, takesPayment);
    // Turns the table's -1 into an absent figure; 0.0 passes through as a real one.
    const auto figure = [](double value) { return value < 0 ? std::nullopt : std::optional<double>(value); };
    const Order order = balanceRulesOrder(status, figure(total), figure(received));
    QCOMPARE(orderBalanceDue(order), due);
    QCOMPARE(orderCanMarkAsPaid(order), markPaid);
    QCOMPARE(orderTakesPayment(order), takesPayment);
  }

  // The status takes the balance due, then the amount received; the fraction takes the total, then
  // the amount received. So 50 of 200 gives 0.25, 150 of 100 is capped at 1.0, and a total of 0
  // counts as fully paid instead of dividing by zero.
  void status() {
    QCOMPARE(orderBalanceStatus(60, 40), (OrderBalanceStatus{"Partially Paid", StatusTone::warning, "Balance Due"}));
    QCOMPARE(orderBalanceStatus(100, 0), (OrderBalanceStatus{"Unpaid", StatusTone::danger, "Balance Due"}));
    QCOMPARE(orderBalanceStatus(0, 100), (OrderBalanceStatus{"Fully Paid", StatusTone::success, "Balance Settled"}));
    QCOMPARE(orderPaidFraction(200, 50), 0.25);
    QCOMPARE(orderPaidFraction(100, 150), 1.0);
    QCOMPARE(orderPaidFraction(0, 0), 1.0);
  }
};

TAVORO_TEST_MAIN(TstOrderBalanceRules)
#include "tst_order_balance_rules.moc"
