// A customer's Orders tab in the real bundle, signed in as an admin at 1366 × 768: "Orders" on
// customer 7's page asks for page 1 newest id first; a row opens order 42 in the side panel (its
// read and its payments, nothing else); "Add Payment" records ₱300 in cash (the recorded body);
// "Refund Order" → "Proceed" POSTs {} and the header loses its actions, while the list's row keeps
// its old status and no search follows. At 390 × 844 a card opens order 43 as a page with its
// bottom buttons. Screenshots of the table, the panel and the page.
#include "e2e_dashboard_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// These serve both to register replies and to find the requests in the log. Orders are read, paid
// and refunded under the customer's own path.
constexpr const char* kE2eCoCustomer = "/admin/customers/7";
constexpr const char* kE2eCoSearch = "/admin/customers/7/orders/search";
constexpr const char* kE2eCoOrder42 = "/admin/customers/7/orders/42";
constexpr const char* kE2eCoPayments42 = "/admin/customers/7/orders/42/payments";
constexpr const char* kE2eCoRefund42 = "/admin/customers/7/orders/42/refund";
constexpr const char* kE2eCoOrder43 = "/admin/customers/7/orders/43";

// `days` before today at 09:12 company time (+08:00), as the server's UTC text.
std::string e2eCoDaysAgo(int days) {
  return QDateTime(e2eCompanyToday().addDays(-days), QTime(9, 12), Qt::OffsetFromUTC, 8 * 3600)
      .toUTC()
      .toString(Qt::ISODate)
      .toStdString();
}

// The line's total is worked out here: 2 at 120 gives 240.
Json e2eCoLine(int id, const char* name, int quantity, double price) {
  return Json{{"id", id}, {"name", name}, {"quantity", quantity}, {"price", price}, {"total", quantity * price}};
}

// Order 42: three days old, so it offers a refund rather than a void.
Json e2eCoOrder42(const char* status, double received) {
  return Json{{"id", 42},
              {"reference", "DTXN0000000042"},
              {"status", status},
              {"sub_total", 1280.5},
              {"total", 1280.5},
              {"payment_received", received},
              {"payment_method", "Cash"},
              {"created_at", e2eCoDaysAgo(3)},
              {"cashier", Json{{"id", 17}, {"first_name", "Ana"}, {"last_name", "Reyes"}}},
              {"items", Json::array({e2eCoLine(1, "Soap", 2, 120), e2eCoLine(2, "Rice", 1, 560.5),
                                     e2eCoLine(3, "Soap", 4, 120)})}};
}

// Nothing received and no cashier. At two days old it falls on the same side as order 42: a
// refund, not a void.
Json e2eCoOrder43() {
  return Json{{"id", 43},
              {"reference", "DTXN0000000043"},
              {"status", "Unpaid"},
              {"sub_total", 365},
              {"total", 365},
              {"payment_received", 0},
              {"payment_method", "GCash"},
              {"created_at", e2eCoDaysAgo(2)},
              {"items", Json::array({e2eCoLine(4, "Coffee Beans", 1, 365)})}};
}

// Serves only as a row of the list, fully paid; the test does not open it.
Json e2eCoOrder41() {
  return Json{{"id", 41},        {"reference", "DTXN0000000041"}, {"status", "Paid"},
              {"total", 89.75},  {"payment_received", 89.75},     {"payment_method", "Cash"},
              {"created_at", e2eCoDaysAgo(12)}, {"items", Json::array({e2eCoLine(5, "Rice", 1, 89.75)})}};
}

// Paid on the day of order 42. Hour 9 becomes 01:30 UTC; an hour below 8 would land on the
// previous UTC date.
Json e2eCoPayment(int id, double amount, int hour) {
  return Json{{"id", id},
              {"amount", amount},
              {"payment_method", "Cash"},
              {"paid_at", QDateTime(e2eCompanyToday().addDays(-3), QTime(hour, 30), Qt::OffsetFromUTC, 8 * 3600)
                              .toUTC()
                              .toString(Qt::ISODate)
                              .toStdString()}};
}

// A read has no "message" key at all, while the replies to a payment and a refund pass one.
Json e2eCoOrderReply(const Json& order, const char* message = nullptr) {
  Json reply{{"data", Json{{"order", order}}}};
  if (message) reply["message"] = message;
  return reply;
}

QString e2eCoBody(const Json& request) { return QString::fromStdString(request["body"].dump()); }

}  // namespace

// A single test walks through one session, and each step needs the state left by the one before.
// `requestsSince` stands among the slots but is not run as a test, since it takes an argument and
// returns a value.
class TstE2eCustomerOrders : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    routeDashboard(*_backend);  // the shell opens on the dashboard
    _backend->route("GET", "/admin/stores/1/modules", 200,
                    envelope(Json{{"package_modules", Json::array({"pos", "orders", "customers"})}}));
    // Cash is the default and needs no reference, which is why the payment recorded later has just
    // an amount and a method.
    _backend->route("GET", "/admin/1/counter/settings", 200,
                    envelope(Json{{"payment_methods",
                                   Json::array({Json{{"id", 1}, {"code", "Cash"}, {"label", "Cash"}, {"is_default", true}},
                                                Json{{"id", 2}, {"code", "GCASH"}, {"label", "GCash"},
                                                     {"requires_reference", true}}})}}));
    // The list under the customer's page.
    _backend->route("POST", "/admin/customers/search", 200,
                    envelope(Json{{"data", Json::array({Json{{"id", 7}, {"name", "Ana Cruz"}}})}, {"total", 1},
                                  {"page", 1}, {"last_page", 1}, {"limit", 20}, {"has_next_page", false},
                                  {"has_previous_page", false}}));
    _backend->route("GET", kE2eCoCustomer, 200,
                    envelope(Json{{"customer", Json{{"id", 7}, {"code", "C00000007"}, {"name", "Ana Cruz"},
                                                    {"email", "ana@example.com"}, {"total_orders", 3}}}}));
    // Highest id first, so order 42 is row 1, counting from 0. This reply is not changed later:
    // its row says "Partially Paid" even after the refund.
    const Json rows = Json::array({e2eCoOrder43(), e2eCoOrder42("Partially Paid", 500), e2eCoOrder41()});
    _backend->route("POST", kE2eCoSearch, 200,
                    envelope(Json{{"data", rows}, {"total", 3}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                                  {"has_next_page", false}, {"has_previous_page", false}}));
    _backend->route("GET", kE2eCoOrder42, 200, e2eCoOrderReply(e2eCoOrder42("Partially Paid", 500)));
    // One payment of 500, matching the amount received on order 42. The test replaces this reply
    // once a second payment is recorded.
    _backend->route("GET", kE2eCoPayments42, 200, envelope(Json{{"payments", Json::array({e2eCoPayment(301, 500, 9)})}}));
    _backend->route("GET", kE2eCoOrder43, 200, e2eCoOrderReply(e2eCoOrder43()));
    _backend->route("GET", "/admin/customers/7/orders/43/payments", 200, envelope(Json{{"payments", Json::array()}}));
  }

  // The requests since the first `since`, as "METHOD path".
  QStringList requestsSince(qsizetype since) {
    QStringList lines;
    const Json all = _backend->requests();
    for (qsizetype i = since; i < qsizetype(all.size()); ++i)
      lines << QString::fromStdString(all[i]["method"].get<std::string>() + " " + all[i]["path"].get<std::string>());
    return lines;
  }

  void panelPaymentRefundAndPage() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("customer-orders"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The customer's page, then "Orders": page 1, newest id first.
    QVERIFY(app.go("/pos/customers/7?name=Ana"));
    QVERIFY2(app.wait("customer_details_screen"), app.names().dump().c_str());
    QVERIFY(app.clickWithin("customer_details_tabs", "tab_1"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCoSearch).size(), 1, 10000);
    QCOMPARE(e2eCoBody(_backend->requestsTo("POST", kE2eCoSearch).first()),
             QStringLiteral(R"({"page":1,"limit":20,"keyword":"","sort_by":"id","order_by":"DESC"})"));
    QVERIFY2(app.wait("customer_orders_table"), app.names().dump().c_str());
    // The table can be there before its rows, so this waits for the row itself before its cells
    // are read once.
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("datatable_body", 1).isEmpty(), 10000);
    const QStringList row42 = app.rowTexts("datatable_body", 1);
    // value() gives an empty string for a cell that does not exist, so a row with too few cells
    // fails the comparison instead of stopping the program.
    QCOMPARE(row42.value(0), QStringLiteral("DTXN0000000042"));
    // The two Soap lines merge, 2 + 4 = 6, and keep the place of the first one.
    QCOMPARE(row42.value(1), QStringLiteral("6 x Soap, 1 x Rice"));
    QCOMPARE(row42.value(2), QStringLiteral("Cash"));
    QCOMPARE(row42.value(3), QStringLiteral("₱ 1,280.50"));
    QCOMPARE(row42.value(5), QStringLiteral("Partially Paid"));
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/customer-orders-1-table.png"));

    // A row: the side panel, its read and its payments and nothing else.
    const qsizetype before = _backend->requests().size();
    QVERIFY2(app.clickItem("datatable_body", "datatable_row_1"), app.lastError());
    QVERIFY2(app.wait("customer_order_detail_sidebar"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(requestsSince(before).size(), 2, 10000);
    // Two requests have arrived by now; the pause lets a third one show up before the exact list
    // is compared. The order counts as well: the order first, then its payments.
    QTest::qWait(500);
    QCOMPARE(requestsSince(before), QStringList({QStringLiteral("GET ") + kE2eCoOrder42,
                                                 QStringLiteral("GET ") + kE2eCoPayments42}));
    QVERIFY2(app.wait("customer_order_action_refund"), app.names().dump().c_str());
    QVERIFY(app.isVisible("customer_order_action_mark_paid"));
    QVERIFY(!app.isVisible("customer_order_action_void"));
    app.grab(E2eServers::shots() + QStringLiteral("/customer-orders-2-panel.png"));

    // Payments: ₱300 in cash through the payment form; the body as recorded, the payments again.
    QVERIFY(app.clickWithin("customer_order_tab_bar", "tab_1"));
    QVERIFY2(app.wait("add_payment_button"), app.names().dump().c_str());
    QVERIFY(app.click("add_payment_button"));
    QVERIFY2(app.wait("record_payment_dialog"), app.names().dump().c_str());
    // The form offers what is still owed, 1280.5 − 500 = 780.50. Waiting for it also keeps a late
    // prefill from overwriting the amount typed next.
    QTRY_COMPARE_WITH_TIMEOUT(app.text("payment_amount_field"), QStringLiteral("780.50"), 5000);
    // Without the selection, 300 would be added to the 780.50 already in the field.
    QVERIFY(app.keys("Ctrl+A", "payment_amount_field").value("ok", false));
    QVERIFY(app.type("payment_amount_field", QStringLiteral("300")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/customer-orders-3-payment-form.png"));
    // Both replies are set before the form is sent, because the payments are read again right
    // after the POST. The order now has 500 + 300 = 800 received.
    _backend->route("POST", kE2eCoPayments42, 201,
                    e2eCoOrderReply(e2eCoOrder42("Partially Paid", 800), "Payment recorded"));
    _backend->route("GET", kE2eCoPayments42, 200,
                    envelope(Json{{"payments", Json::array({e2eCoPayment(301, 500, 9), e2eCoPayment(302, 300, 11)})}}));
    // The panel has read the payments already, so the check below asks for one more than this
    // count.
    const qsizetype paymentReads = _backend->requestsTo("GET", kE2eCoPayments42).size();
    QVERIFY(app.clickWithin("record_payment_dialog", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCoPayments42).size(), 1, 5000);
    QCOMPARE(e2eCoBody(_backend->requestsTo("POST", kE2eCoPayments42).first()),
             QStringLiteral(R"({"amount":300.0,"payment_method":"Cash"})"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eCoPayments42).size(), paymentReads + 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("record_payment_dialog"), 5000);
    // Row 1 is the second payment, so the list has really taken in the new reply and not just
    // asked for it.
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("customer_order_payments_list", 1).isEmpty(), 5000);
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/customer-orders-4-payments.png"));

    // "Refund Order" → "Proceed": one POST {}, and the refunded order offers nothing more.
    _backend->route("POST", kE2eCoRefund42, 200, e2eCoOrderReply(e2eCoOrder42("Refunded", 800), "Order refunded"));
    QVERIFY(app.clickWithin("customer_order_bar_actions", "customer_order_action_refund"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    // Checks the wording before confirming, so that "Proceed" answers the question about the
    // refund.
    QVERIFY(app.waitForText(QStringLiteral("Refund this order? This cannot be undone.")));
    QVERIFY(app.clickWithin("warning_dialog", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCoRefund42).size(), 1, 5000);
    QCOMPARE(e2eCoBody(_backend->requestsTo("POST", kE2eCoRefund42).first()), QStringLiteral("{}"));
    // Only this check retries. The two after it look once, relying on the other actions to go at
    // the same moment; the payments tab is still open, so its button would be in view if it were
    // offered.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("customer_order_action_refund"), 5000);
    QVERIFY(!app.isVisible("customer_order_action_mark_paid"));
    QVERIFY(!app.isVisible("add_payment_button"));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/customer-orders-5-refunded.png"));

    // The panel closes; the list was not told: the row keeps its old status, no search followed.
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("customer_order_detail_sidebar"), 5000);
    // Time for a late search to reach the log before the count is compared.
    QTest::qWait(500);
    QCOMPARE(app.rowTexts("datatable_body", 1).value(5), QStringLiteral("Partially Paid"));
    // The count is the real proof that the list was left alone: a repeated search would get the
    // same rows and show the old status too.
    QCOMPARE(_backend->requestsTo("POST", kE2eCoSearch).size(), 1);

    // On a phone: the cards; order 43 opens as a page with its bottom buttons.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("customer_orders_list"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/customer-orders-6-cards.png"));
    // Cards are keyed by the order's id, table rows by position: order 43 is row 0 there and card
    // 43 here.
    QVERIFY2(app.clickItem("customer_orders_list", "customer_order_card_43"), app.lastError());
    QVERIFY2(app.wait("customer_order_detail_screen"), app.names().dump().c_str());
    // The first read of order 43, as the side panel opened only order 42.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eCoOrder43).size(), 1, 10000);
    QVERIFY2(app.wait("customer_order_action_buttons"), app.names().dump().c_str());
    QVERIFY(app.isVisible("customer_order_action_mark_paid"));
    // A refund is offered even though nothing has been received on this order.
    QVERIFY(app.isVisible("customer_order_action_refund"));
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/customer-orders-7-page.png"));
    QCOMPARE(app.quit(), 0);
  }

 private:
  // Owns the backend that `_backend` points to, and outlives the app started in the test.
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

// The moc output included below defines the meta-object of the class above, through which Qt Test
// finds the slots to run.
TAVORO_TEST_MAIN(TstE2eCustomerOrders)
#include "tst_e2e_customer_orders.moc"
