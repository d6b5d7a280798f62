// The order page's pure rules: the title's fall-backs, the confirmations, the cashier's name and
// a line's quantity text.
#include "screens/admin/orders/order_details/order_details_rules.h"
#include "screens/admin/order_page/order_action_rules.h"

#include "shared/helpers/format_helper.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;

// Feeds the order page's pure rules with JSON and route text and compares the wording that comes
// back, with no window or server. The data tables pair an input with its expected text, and their
// test functions turn the JSON into an Order before calling the rule. Currency amounts are built
// with FormatHelper in the expected text as well, so these tests follow its format and do not pin
// it.
class TstOrderDetailsRules : public QObject {
  Q_OBJECT

 private slots:
  void displayReference_data() {
    QTest::addColumn<QString>("orderJson");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the order's") << R"({"reference": " ORD-1 "})" << "ORD-9" << "ORD-1";
    QTest::newRow("blank: the route's") << R"({"reference": "  "})" << " ORD-9 " << "ORD-9";
    // An empty orderJson stands for an order that is not loaded yet; the test turns it into
    // nullopt instead of parsing it.
    QTest::newRow("not loaded: the route's") << "" << "ORD-9" << "ORD-9";
    QTest::newRow("neither") << R"({"reference": ""})" << "  " << "Order Details";
    QTest::newRow("no route reference") << "" << QString() << "Order Details";
  }
  void displayReference() {
    QFETCH(QString, orderJson);
    QFETCH(QString, route);
    const std::optional<Order> order =
        orderJson.isEmpty() ? std::nullopt : std::optional<Order>(Order::fromJson(Json::parse(orderJson.toStdString())));
    // A null QString becomes nullopt, while the blank "  " of the "neither" row is passed on as a
    // real value. Both must end at "Order Details".
    QTEST(orderDetailsDisplayReference(order, route.isNull() ? std::nullopt : std::optional<QString>(route)), "shown");
  }

  void confirmations() {
    QCOMPARE(orderActionConfirmation(QStringLiteral("mark_paid"), 0)->message, QStringLiteral("Mark this order as fully paid?"));
    // A remaining balance of 12.5 puts the amount into the question; with 0 above, the question
    // names no amount.
    QCOMPARE(orderActionConfirmation(QStringLiteral("mark_paid"), 12.5)->message,
             QStringLiteral("Record a payment of ") + FormatHelper::currency(12.5) +
                 QStringLiteral(" for the remaining balance and mark this order as paid?"));
    QCOMPARE(orderActionConfirmation(QStringLiteral("refund"), 0)->title, QStringLiteral("Refund Order"));
    QCOMPARE(orderActionConfirmation(QStringLiteral("void"), 0)->message, QStringLiteral("Void this order? This cannot be undone."));
    // An action without a confirmation yields an empty optional, so callers have to test the
    // result before reading its message.
    QVERIFY(!orderActionConfirmation(QStringLiteral("create_invoice"), 0));
  }

  void cashierAndQuantity_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("cashier");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("price");
    QTest::newRow("names, pieces") << R"({"cashier": {"first_name": " Ria", "last_name": "Lopez "},
        "items": [{"quantity": 2, "unit_name": "pieces", "price": 150}]})" << "Ria Lopez" << "2 pcs" << 150.0;
    // The item is an empty object: the missing quantity reads as 1, and the missing price as 0.
    QTest::newRow("user name, no quantity or price") << R"({"cashier": {"username": " ria "}, "items": [{}]})" << "ria"
                                                     << "1" << 0.0;
    QTest::newRow("no cashier") << R"({"items": [{"quantity": 3, "price": 1.5}]})" << "\u2014" << "3" << 1.5;
  }
  void cashierAndQuantity() {
    QFETCH(QString, json);
    QFETCH(QString, cashier);
    QFETCH(QString, quantity);
    QFETCH(double, price);
    const Order order = Order::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(orderCashierText(order), cashier);
    QCOMPARE(orderItemQuantityLine(order.items->front()), quantity + QStringLiteral(" \u00d7 ") + FormatHelper::currency(price));
  }
};

TAVORO_TEST_MAIN(TstOrderDetailsRules)
#include "tst_order_details_rules.moc"
