// The actions an order offers, as the store's order and a customer's order ask for them: which
// actions, in which order, which one is filled or red, and which one turns while its change runs;
// and their buttons under the compact cards with each page's names, pressed with the mouse.
#include "screens/admin/order_page/order_action_buttons.h"
#include "screens/admin/order_page/order_action_rules.h"

#include "app/config/status_palette.h"
#include "test_registry.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"

#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;

// Lets the data table hold this type and QFETCH read it back; Qt needs the macro outside any
// namespace.
Q_DECLARE_METATYPE(OrderActionInput)

namespace {

// key, then "+" filled, "!" red, "*" busy.
QStringList oarShown(const QList<OrderAction>& actions) {
  QStringList shown;
  // Marks are appended in a fixed order, so a filled action that is running reads "mark_paid+*"
  // and a red one "refund!*". The list's own order is kept, so comparing the result checks the
  // order of the actions too.
  for (const OrderAction& a : actions)
    shown << a.key + (a.primary ? "+" : "") + (a.destructive ? "!" : "") + (a.busy ? "*" : "");
  return shown;
}

// Baseline for the rows: an order that exists and may be marked paid, with every flag not set here
// left at the struct's default.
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
    // Each row stores a copy of the input as it stands, so a flag set for one row carries into the
    // next until it is reset or oarOrder() starts afresh.
    OrderActionInput input = oarOrder("void");
    QTest::newRow("unpaid, voidable") << input << QStringList{"mark_paid+", "void!"};
    // Permission to invoice adds nothing by itself; the action appears once hasCustomer is set as
    // well, between the other two.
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
    // Reset by hand because this row reuses the input above; with canMarkAsPaid off as well, only
    // the running refund is left.
    input.markingPaid = false;
    input.voidingOrRefunding = true;
    input.canMarkAsPaid = false;
    QTest::newRow("refund running") << input << QStringList{"refund!*"};
    input = oarOrder("none");
    QTest::newRow("neither void nor refund") << input << QStringList{"mark_paid+"};
    // canMarkAsPaid is still true here, so the empty list shows that a voided order loses
    // mark_paid too.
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

  void buttons_data() {
    QTest::addColumn<QString>("prefix");
    QTest::newRow("store order") << "order_action_";
    QTest::newRow("customer order") << "customer_order_action_";
  }
  void buttons() {
    QFETCH(QString, prefix);
    OrderActionInput input = oarOrder("refund");
    input.voidingOrRefunding = true;
    QWidget box;
    auto* column = new QVBoxLayout(&box);
    QStringList pressed;
    // The prefix goes into the buttons' object names only; the callback receives the bare key, the
    // same for both pages.
    addOrderActionButtons(column, orderActions(input), prefix, [&pressed](const QString& key) { pressed << key; });
    box.resize(360, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* markPaid = box.findChild<PrimaryButton*>(prefix + "mark_paid");
    auto* refund = box.findChild<OutlineButton*>(prefix + "refund");
    QVERIFY(markPaid && refund);
    QCOMPARE(column->count(), 2);
    QCOMPARE(refund->accessibleName(), QStringLiteral("Refund Order"));
    QCOMPARE(refund->outlineColor(), std::optional<QColor>(StatusPalette::foreground(StatusTone::danger)));
    QVERIFY(refund->isLoading());
    // A running refund leaves the other button usable: its click below reports exactly one key.
    QVERIFY(!markPaid->isLoading());
    QTest::mouseClick(markPaid, Qt::LeftButton);
    QCOMPARE(pressed, QStringList{"mark_paid"});
  }
};

TAVORO_TEST_MAIN(TstOrderActionRules)
#include "tst_order_action_rules.moc"
