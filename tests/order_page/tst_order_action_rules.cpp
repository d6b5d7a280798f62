// The actions an order offers, as the store's order and a customer's order ask for them: which
// actions, in which order, which one is filled or red, and which one turns while its change runs.
#include "screens/admin/order_page/order_action_rules.h"

#include "test_registry.h"

#include <QTest>

using namespace tavoro;

Q_DECLARE_METATYPE(OrderActionInput)

namespace {

// key, then "+" filled, "!" red, "*" busy.
QStringList oarShown(const QList<OrderAction>& actions) {
  QStringList shown;
  for (const OrderAction& a : actions)
    shown << a.key + (a.primary ? "+" : "") + (a.destructive ? "!" : "") + (a.busy ? "*" : "");
  return shown;
}

OrderActionInput oarOrder(QString actionType) {
  OrderActionInput input;
  input.hasOrder = true;
  input.canMarkAsPaid = true;
  input.actionType = std::move(actionType);
  return input;
}

}  // namespace

class TstOrderActionRules : public QObject {
  Q_OBJECT

 private slots:
  void actions_data() {
    QTest::addColumn<OrderActionInput>("input");
    QTest::addColumn<QStringList>("shown");
    OrderActionInput input = oarOrder("void");
    QTest::newRow("unpaid, voidable") << input << QStringList{"mark_paid+", "void!"};
    input.mayInvoice = true;
    QTest::newRow("invoices without a customer") << input << QStringList{"mark_paid+", "void!"};
    input.hasCustomer = true;
    input.creatingInvoice = true;
    QTest::newRow("store order creating its invoice") << input << QStringList{"mark_paid+", "create_invoice*", "void!"};
    input.readOnly = true;
    QTest::newRow("read-only role") << input << QStringList{};
    input = oarOrder("refund");
    input.markingPaid = true;
    QTest::newRow("customer order marking paid") << input << QStringList{"mark_paid+*", "refund!"};
    input.markingPaid = false;
    input.voidingOrRefunding = true;
    input.canMarkAsPaid = false;
    QTest::newRow("refund running") << input << QStringList{"refund!*"};
    input = oarOrder("none");
    QTest::newRow("neither void nor refund") << input << QStringList{"mark_paid+"};
    input.voided = true;
    QTest::newRow("voided") << input << QStringList{};
    input = oarOrder("void");
    input.hasOrder = false;
    QTest::newRow("no order yet") << input << QStringList{};
  }
  void actions() {
    QFETCH(OrderActionInput, input);
    QFETCH(QStringList, shown);
    QCOMPARE(oarShown(orderActions(input)), shown);
  }
};

TAVORO_TEST_MAIN(TstOrderActionRules)
#include "tst_order_action_rules.moc"
