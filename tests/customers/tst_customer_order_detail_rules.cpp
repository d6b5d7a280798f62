// A customer order's views as tables on a fixed clock in a Manila company: the actions the header
// and the buttons offer for an order's status, figures and company-day age (read through the
// order's own state object, as the views read it), the question asked before each with the balance
// of the moment, and the texts of the compact Details cards.
#include "screens/admin/customers/customer_details/order_details/customer_order_detail_rules.h"

#include "app/helpers/app_clock.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_actions.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_details_controller.h"
#include "shared/helpers/auth_state_view.h"
#include "shared/helpers/format_helper.h"
#include "shared/models/json_rules.h"
#include "shared/models/tenancy_models.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

// A signed-in user of a Manila company, for company days.
class CodrManilaCompany {
 public:
  // The closures hold this object's address and read _user when called, so the company set in the
  // body below is seen even though the override is built first.
  CodrManilaCompany() : _override([this] { return &_user; }, [] { return QStringList(); }) {
    _user.company = Company{};
    _user.company->timezone = QStringLiteral("Asia/Manila");
  }

 private:
  // _user stands before _override because members are destroyed in reverse order: the override
  // that points at the user ends before the user does.
  User _user;
  AuthStateViewOverride _override;
};

// Flattens the offered actions to keys in their order, with "*" after a busy one, so one
// comparison checks which actions are there, their order and their busy marks. A busy mark_paid
// beside an idle void reads {"mark_paid*", "void"}.
QStringList codrKeys(const QList<OrderAction>& actions) {
  QStringList keys;
  for (const OrderAction& action : actions) keys << action.key + (action.busy ? QStringLiteral("*") : QString());
  return keys;
}

}  // namespace

class TstCustomerOrderDetailRules : public QObject {
  Q_OBJECT

 private slots:
  // Now: Mar 5 2026, 10:00 in Manila. A missing figure is -1; an empty status or time is left out.
  void actionsByStatusFiguresAndAge_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("received");
    QTest::addColumn<QString>("createdAt");
    QTest::addColumn<QStringList>("keys");
    // In Manila (+08:00) these three times are 09:00 on Mar 5, Mar 2 and Feb 25. Against a clock
    // at Mar 5 they are 0, 3 and 8 company days old, February having 28 days this year.
    const QString today = QStringLiteral("2026-03-05T01:00:00Z");
    const QString threeDaysAgo = QStringLiteral("2026-03-02T01:00:00Z");
    const QString eightDaysAgo = QStringLiteral("2026-02-25T01:00:00Z");
    QTest::newRow("partially paid today") << "Partially Paid" << 100.0 << 40.0 << today << QStringList{"mark_paid", "void"};
    QTest::newRow("paid three days ago: refund only") << "Paid" << 100.0 << 100.0 << threeDaysAgo << QStringList{"refund"};
    QTest::newRow("paid eight days ago: nothing") << "Paid" << 100.0 << 100.0 << eightDaysAgo << QStringList{};
    // Nothing was received here, yet the refund is still offered: for this status the age alone
    // picks the reversal.
    QTest::newRow("cancelled: reversal by age") << "Cancelled" << 100.0 << 0.0 << threeDaysAgo << QStringList{"refund"};
    // With no figures to go by, the status decides: "Unpaid" can still be marked as paid at a
    // total of 0, while "Pending" in the next row cannot.
    QTest::newRow("unpaid, total 0") << "Unpaid" << 0.0 << -1.0 << eightDaysAgo << QStringList{"mark_paid"};
    QTest::newRow("pending, total 0") << "Pending" << 0.0 << -1.0 << eightDaysAgo << QStringList{};
    // The lower-case status here and the padded upper-case one in the next row must be read like
    // their plain spellings.
    QTest::newRow("pending, part paid") << "pending" << 100.0 << 40.0 << today << QStringList{"mark_paid", "void"};
    QTest::newRow("VOIDED with blanks") << "  VOIDED " << 100.0 << 0.0 << today << QStringList{};
    QTest::newRow("refunded") << "Refunded" << 100.0 << 100.0 << threeDaysAgo << QStringList{};
    // Without a creation time there is no age, so neither void nor refund is offered. Marking as
    // paid does not depend on age and stays.
    QTest::newRow("no creation time") << "Unpaid" << 100.0 << 0.0 << "" << QStringList{"mark_paid"};
  }
  void actionsByStatusFiguresAndAge() {
    QFETCH(QString, status);
    QFETCH(double, total);
    QFETCH(double, received);
    QFETCH(QString, createdAt);
    QFETCH(QStringList, keys);
    CodrManilaCompany company;
    // 02:00 UTC is 10:00 in Manila, the same calendar day in both zones.
    ClockOverride clock(QDateTime(QDate(2026, 3, 5), QTime(2, 0), Qt::UTC));
    Json json{{"id", 42}, {"status", status.toStdString()}};
    // A negative figure leaves the key out of the JSON, so the order is read with the figure
    // missing, which is a different case from a figure of 0.
    if (total >= 0) json["total"] = total;
    if (received >= 0) json["payment_received"] = received;
    if (!createdAt.isEmpty()) json["created_at"] = createdAt.toStdString();
    CustomerOrderDetailsController controller(QStringLiteral("7"), Id::ofText(QStringLiteral("42")));
    // Before an order is set the state must offer nothing. The state is read again after setOrder,
    // because each call returns the state of that moment.
    QCOMPARE(codrKeys(orderActions(customerOrderActionState(&controller))), QStringList{});
    controller.setOrder(Order::fromJson(json));
    QCOMPARE(codrKeys(orderActions(customerOrderActionState(&controller))), keys);
  }

  // Each action's busy flag marks only its own control.
  void busyMarksItsOwnAction() {
    // One flag, voidingOrRefunding, serves both reversals, and actionType names which of them is
    // on offer. That is why the second half expects "refund*" after changing both fields, with
    // mark_paid idle again.
    OrderActionInput state{true, false, true, QStringLiteral("void"), true, false};
    QCOMPARE(codrKeys(orderActions(state)), (QStringList{"mark_paid*", "void"}));
    state.markingPaid = false;
    state.voidingOrRefunding = true;
    state.actionType = QStringLiteral("refund");
    QCOMPARE(codrKeys(orderActions(state)), (QStringList{"mark_paid", "refund*"}));
  }

  void confirmations_data() {
    // The kind passes through the table as an int and is cast back to the enum in confirmations().
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("balance");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // Formatting 0 gives the currency symbol followed by "0.00". Cutting those four characters
    // leaves the symbol, so the expected texts do not fix which symbol it is. This needs a format
    // with the symbol in front and two decimals.
    const QString symbol = FormatHelper::currency(0).chopped(4);
    QTest::newRow("mark as paid, 60 due") << int(CustomerOrderActionKind::markAsPaid) << 60.0 << "Mark as Paid"
                                          << "Record a payment of " + symbol +
                                                 "60.00 for the remaining balance and mark this order as paid?";
    // The amount in the question is formatted as money: 1234.5 gets a thousands separator and a
    // second decimal.
    QTest::newRow("mark as paid, 1234.5 due") << int(CustomerOrderActionKind::markAsPaid) << 1234.5 << "Mark as Paid"
                                              << "Record a payment of " + symbol +
                                                     "1,234.50 for the remaining balance and mark this order as paid?";
    // With nothing left to pay the question names no amount.
    QTest::newRow("mark as paid, nothing due") << int(CustomerOrderActionKind::markAsPaid) << 0.0 << "Mark as Paid"
                                               << "Mark this order as fully paid?";
    // A balance of 60 is passed, but the void question does not mention it.
    QTest::newRow("void") << int(CustomerOrderActionKind::voidOrder) << 60.0 << "Void Order"
                          << "Void this order? This cannot be undone.";
    QTest::newRow("refund") << int(CustomerOrderActionKind::refundOrder) << 0.0 << "Refund Order"
                            << "Refund this order? This cannot be undone.";
  }
  void confirmations() {
    QFETCH(int, kind);
    QFETCH(double, balance);
    QFETCH(QString, title);
    QFETCH(QString, message);
    const OrderActionConfirmation confirmation = customerOrderConfirmation(CustomerOrderActionKind(kind), balance);
    QCOMPARE(confirmation.title, title);
    QCOMPARE(confirmation.message, message);
  }

  void lineTexts_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("amount");
    const QString symbol = FormatHelper::currency(0).chopped(4);
    // The total of 280 differs from 2 × 150 = 300 on purpose: the line's own total must win over
    // the product. The text still shows the unit price, and "pieces" is shortened to "pcs".
    QTest::newRow("unit, total") << R"({"quantity": 2, "unit_name": "pieces", "price": 150, "total": 280})"
                                 << "x2 pcs · " + symbol + "150.00" << 280.0;
    // Blanks around the unit are trimmed. Without a total the amount is worked out as 3 × 12.5 =
    // 37.5.
    QTest::newRow("short unit kept") << R"({"quantity": 3, "unit_name": " kg ", "price": 12.5})"
                                     << "x3 kg · " + symbol + "12.50" << 37.5;
    // A missing quantity counts as 1 and a missing price as 0, and an empty unit leaves no gap
    // before the dot.
    QTest::newRow("no quantity, no price") << R"({"unit_name": ""})" << "x1 · " + symbol + "0.00" << 0.0;
    QTest::newRow("quantity without total") << R"({"quantity": 4, "price": 2.25})" << "x4 · " + symbol + "2.25" << 9.0;
  }
  void lineTexts() {
    QFETCH(QString, line);
    QFETCH(QString, quantity);
    QFETCH(double, amount);
    const OrderItem item = OrderItem::fromJson(Json::parse(line.toStdString()));
    QCOMPARE(customerOrderLineQuantityText(item), quantity);
    QCOMPARE(customerOrderLineAmount(item), amount);
  }

  // The header and the information card: fall-backs for blank and missing values.
  void headerAndCardTexts() {
    CodrManilaCompany company;
    // Every text here is blank rather than missing, which must give the same fall-backs. There is
    // no "sub_total", so the subtotal comes from "amount", 80.
    const Order blank = Order::fromJson(Json::parse(R"({"id": 1, "reference": "  ", "status": " ", "payment_method": " ",
        "payment_reference": "  ", "cashier": {"first_name": " ", "last_name": "", "username": " "}, "amount": 80})"));
    QCOMPARE(customerOrderDetailTitle(blank), QStringLiteral("Order Details"));
    QCOMPARE(customerOrderDetailTitle(std::nullopt), QStringLiteral("Order Details"));
    // A missing creation time shows in two ways: the header drops its subtitle, while the card's
    // date row says "N/A".
    QCOMPARE(customerOrderDetailSubtitle(blank), std::nullopt);
    QCOMPARE(customerOrderDetailStatus(blank), QString());
    QCOMPARE(customerOrderDateText(blank), QStringLiteral("N/A"));
    QCOMPARE(customerOrderPaymentText(blank), QStringLiteral("\u2014"));
    QCOMPARE(customerOrderReferenceText(blank), std::nullopt);
    QCOMPARE(orderCashierText(blank), QStringLiteral("\u2014"));
    QCOMPARE(customerOrderSubtotal(blank), 80.0);

    // 16:30 UTC on Mar 4 is 00:30 on Mar 5 in Manila, so the expected date proves that the
    // company's zone is used. Here "sub_total" (90) is present and wins over "amount" (80).
    const Order full = Order::fromJson(Json::parse(R"({"id": 2, "reference": " OR-2 ", "status": "partially_paid",
        "created_at": "2026-03-04T16:30:00Z", "payment_method": "GCash", "payment_reference": " GC-1 ", "sub_total": 90,
        "amount": 80, "cashier": {"first_name": "Ria", "last_name": "Santos", "username": "ria"}})"));
    QCOMPARE(customerOrderDetailTitle(full), QStringLiteral("OR-2"));
    QCOMPARE(customerOrderDetailSubtitle(full), std::optional<QString>(QStringLiteral("Mar 5, 2026 12:30 AM")));
    QCOMPARE(customerOrderDateText(full), QStringLiteral("Mar 5, 2026 12:30 AM"));
    QCOMPARE(customerOrderReferenceText(full), std::optional<QString>(QStringLiteral("GC-1")));
    QCOMPARE(orderCashierText(full), QStringLiteral("Ria Santos"));
    QCOMPARE(customerOrderSubtotal(full), 90.0);
      // With one name only, the cashier's text has no blank left over from joining the two names.
      // The username is used when both names are missing.
      const Order firstOnly = Order::fromJson(Json::parse(R"({"id": 3, "cashier": {"first_name": " Ria "}})"));
    QCOMPARE(orderCashierText(firstOnly), QStringLiteral("Ria"));
    const Order userOnly = Order::fromJson(Json::parse(R"({"id": 4, "cashier": {"username": " ria "}})"));
    QCOMPARE(orderCashierText(userOnly), QStringLiteral("ria"));
  }
};

TAVORO_TEST_MAIN(TstCustomerOrderDetailRules)
#include "tst_customer_order_detail_rules.moc"
