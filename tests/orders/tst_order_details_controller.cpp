// The order page's controller against the fake server: the derived values over status, role,
// totals and payments; each action's request and what it reloads; the row replaced in an open
// orders list without a search; the guards (a second payment while the first runs, deletes per
// payment); void or refund by the order's age when it runs, and nothing once it is too old; a
// failed load and its retry.
#include "screens/admin/orders/order_details/order_details_controller.h"

#include "app/helpers/app_clock.h"
#include "app/interceptor/api/api_messages.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "locator.h"
#include "screens/admin/orders/orders_controller.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 5 is the store selected in init and the 42 is the id the tests pass to fetchOrderDetails.
// The replies are set for these exact paths, so a change to either id has to be made here too.
const QByteArray kDetailsOrderPath = "/admin/5/orders/42";
const QByteArray kDetailsPaymentsPath = "/admin/5/orders/42/payments";

// The sub-total is set equal to the total. The default creation time, 01:00 UTC, is 09:00 company
// time on 5 March, one hour before the clock set in init, so an order built without a date counts
// as today's and can still be voided.
Json detailsOrder(const char* status, double total, double received, const char* createdAt = "2025-03-05T01:00:00Z") {
  return Json{{"id", 42},       {"reference", "ORD-42"}, {"status", status},       {"total", total},
              {"sub_total", total}, {"payment_received", received}, {"created_at", createdAt}};
}

// Ids count up from 901 and amounts in tens: a count of 2 gives 901 with 10 and 902 with 20. The
// delete tests address their payments by these ids, and the differing row counts tell a fresh list
// from an earlier one.
Json detailsPayments(int count) {
  Json rows = Json::array();
  for (int i = 1; i <= count; ++i) rows.push_back(Json{{"id", 900 + i}, {"amount", 10 * i}, {"payment_method", "Cash"}});
  return Json{{"data", rows}};
}

// Parsing and dumping again drops the whitespace of the request, but the order of the keys and the
// form of the numbers still count: an amount of 50 has to be expected as 50.0.
QByteArray detailsBody(const RecordedRequest& request) { return QByteArray::fromStdString(request.json().dump()); }

}  // namespace

// A typical test sets the server's replies, binds the context, fetches order 42, clears the
// recorded requests and then runs an action, so what is recorded afterwards belongs to the action
// alone. awaitTask waits for a task's outcome; captureTask starts one and returns, which lets a
// test look at the controller while a request is still open.
class TstOrderDetailsController : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and again before each data row, so no reply, sign-in or clock carries
  // over. The server has to come first because the API base is taken from its URL.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    _context = std::make_unique<QObject>();
    // 2025-03-05 10:00 company time (+08:00).
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 3, 5), QTime(2, 0), Qt::UTC));
    // A default for the tests that don't care about payments: one row, id 901. A test that needs
    // another answer sets the same method and path again, and the later reply is the one served.
    _server->on("GET", kDetailsPaymentsPath).reply(200, detailsPayments(1));
  }
  // Qt Test calls this after a failed check too. The message sink goes first because the tests'
  // sinks write to a list local to the test, which must not be reached once the test is over. The
  // rest is taken down in the reverse order of init, with the server last.
  void cleanup() {
    UserMessages::connectSink({});
    _clock.reset();
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // In all these rows the balance is the total less what was received, not below 0, and
  // maxDiscount is the smaller of that balance and the sub-total, with a missing sub-total
  // counting as 0. The cap doesn't depend on the right to give a discount: the manager's row has a
  // cap of 62 with discount false.
  void derivedValues_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("json");
    QTest::addColumn<double>("balance");
    QTest::addColumn<bool>("markPaid");
    QTest::addColumn<bool>("editCustomer");
    QTest::addColumn<bool>("discount");
    QTest::addColumn<bool>("addPayment");
    QTest::addColumn<double>("maxDiscount");
    QTest::newRow("paid in full") << "admin" << R"({"status":"Paid","total":100,"payment_received":100,"sub_total":100})"
                                  << 0.0 << false << false << false << false << 0.0;
    // 100 less 120 would be -20; the balance stops at 0, so an overpayment is not shown as a
    // negative amount due.
    QTest::newRow("overpaid") << "admin" << R"({"status":"Paid","total":100,"payment_received":120,"sub_total":100})"
                              << 0.0 << false << false << false << false << 0.0;
    // The status alone is not enough to mark a pending order as paid: with a total of 0 there is
    // nothing to settle, while the next row, also pending, owes 30 and can be marked.
    QTest::newRow("pending, nothing due") << "admin" << R"({"status":"Pending","total":0})" << 0.0 << false << false
                                          << false << false << 0.0;
    // The status is in lower case and still matches. There is no sub-total, so the cap is 0
    // although 30 is due.
    QTest::newRow("pending with a balance") << "cashier" << R"({"status":"pending","total":50,"payment_received":20})"
                                            << 30.0 << true << false << false << true << 0.0;
    // The blanks around the status and its mixed case must not matter. The balance is 112 - 50 =
    // 62, which is below the sub-total of 100 and so becomes the cap.
    QTest::newRow("partially paid, blanks and case, manager")
        << "Manager" << R"({"status":"  Partially PAID ","total":112,"payment_received":50,"sub_total":100,"tax":12})"
        << 62.0 << true << true << false << true << 62.0;
    // The balance of 112 includes 12 of tax. The cap is the sub-total of 100, so a discount can't
    // reach into the tax.
    QTest::newRow("unpaid, admin, capped at the sub-total")
        << "admin" << R"({"status":"Unpaid","total":112,"sub_total":100,"tax":12})" << 112.0 << true << true << true
        << true << 100.0;
    // A super admin may give a discount but not change the customer, unlike the admin in the row
    // above: the two rights are decided separately.
    QTest::newRow("unpaid, super admin") << "Super Admin" << R"({"status":"unpaid","total":10,"sub_total":10})" << 10.0
                                         << true << false << true << true << 10.0;
    // 100 less 150 is held at 0, which closes adding a payment and brings the cap to 0. The unpaid
    // status by itself still allows marking as paid, editing the customer and discounting.
    QTest::newRow("paid beyond the sub-total") << "admin"
                                               << R"({"status":"Unpaid","total":100,"sub_total":100,"payment_received":150})"
                                               << 0.0 << true << true << true << false << 0.0;
    // The balance is still worked out as 80, but the cancelled status closes each action, so a
    // balance above 0 must not be taken as leave to add a payment.
    QTest::newRow("cancelled with a balance") << "admin" << R"({"status":"Cancelled","total":80})" << 80.0 << false
                                              << false << false << false << 0.0;
    // With the status missing, a payment is still accepted against the balance of 80, while the
    // actions that look for a particular status stay closed.
    QTest::newRow("no status") << "admin" << R"({"total":80})" << 80.0 << false << false << false << true << 0.0;
  }
  void derivedValues() {
    QFETCH(QString, role);
    QFETCH(QString, json);
    // Signs in again to replace the admin of init with the row's role. The store is selected again
    // after the login, in the same order as in init, because the request paths carry its id.
    _env->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    Json order = Json::parse(json.toStdString());
    order["id"] = 42;
    _server->on("GET", kDetailsOrderPath).reply(200, Json{{"data", order}});
    OrderDetailsController c;
    // Before a load there is no order, and the derived values must still be readable: a page can
    // ask for them while it waits and gets 0, false and kNone.
    QCOMPARE(c.balanceDue(), 0.0);
    QVERIFY(!c.canMarkAsPaid() && !c.canAddPayment() && !c.getIsVoided());
    QCOMPARE(c.getActionType(), OrderDetailsController::kNone);
    c.bindContext(_context.get());
    QVERIFY(awaitTask(c.fetchOrderDetails(QStringLiteral("42"))).finished);
    QVERIFY(c.order());
    QTEST(c.balanceDue(), "balance");
    QTEST(c.canMarkAsPaid(), "markPaid");
    QTEST(c.canEditCustomer(), "editCustomer");
    QTEST(c.canDiscount(), "discount");
    QTEST(c.canAddPayment(), "addPayment");
    QTEST(c.maxDiscount(), "maxDiscount");
    // This one payment comes from the reply set in init: fetchOrderDetails loads the payments
    // along with the order.
    QCOMPARE(c.payments().size(), 1);
  }

  // Each action sends its request with its body, takes the answered order, reloads the payments
  // where it changes them, and replaces the row in the open orders list (no search goes out).
  void actionsSendReloadAndSyncTheList() {
    // The answers carry the order in two shapes, directly under "data" or under "data" and
    // "order", and both must be read. The figures change from one answer to the next, so the
    // checks below can tell which answer was taken.
    _server->on("GET", kDetailsOrderPath).reply(200, Json{{"data", detailsOrder("Unpaid", 200, 0)}});
    _server->on("POST", kDetailsPaymentsPath)
        .reply(201, Json{{"message", "Payment recorded"}, {"data", Json{{"order", detailsOrder("Partially Paid", 200, 50)}}}});
    _server->on("POST", "/admin/5/orders/42/discount").reply(200, Json{{"data", detailsOrder("Unpaid", 180, 50)}});
    _server->on("POST", "/admin/5/orders/42/mark-as-paid").reply(200, Json{{"data", detailsOrder("Paid", 180, 180)}});
    _server->on("PATCH", "/admin/5/orders/42/customer")
        .reply(200, Json{{"data", Json{{"order", detailsOrder("Paid", 180, 180)}}}});
    _server->on("DELETE", "/admin/5/orders/42/payments/901").reply(200, Json{{"data", detailsOrder("Unpaid", 180, 130)}});
    // The second row has nothing but an id. It is there to show that the row is matched by id and
    // that its neighbour stays in place.
    _server->on("POST", "/admin/5/orders/search")
        .reply(200, Json{{"data", Json{{"data", Json::array({detailsOrder("Unpaid", 200, 0), Json{{"id", 43}}})},
                                       {"total", 2}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                                       {"has_next_page", false}, {"has_previous_page", false}}}});
    // The list is leased from the Locator and not handed to the details controller, which is given
    // only the context and the order id. The lease has to stay alive for as long as the list
    // should receive the changed rows.
    auto list = Locator::instance().lease(std::make_unique<OrdersController>());
    QVERIFY(awaitTask(list->init(_context.get())).finished);
    QCOMPARE(list->orders().size(), 2);
    OrderDetailsController c;
    c.bindContext(_context.get());
    QVERIFY(awaitTask(c.fetchOrderDetails(QStringLiteral("42"))).finished);
    // Drops the list's search and the first load, so that the indexes used below start at the
    // first action.
    _server->clearRequests();

    QCOMPARE(awaitTask(c.addPayment(QStringLiteral("first half"), QStringLiteral("GCash"), QStringLiteral("REF-1"), 50)).value,
             std::optional<bool>(true));
    QCOMPARE(list->orders().first().status, std::optional<QString>(QStringLiteral("Partially Paid")));
    QCOMPARE(awaitTask(c.applyDiscount(QStringLiteral("Senior"), QStringLiteral("Percentage"), 10)).value,
             std::optional<bool>(true));
    QCOMPARE(awaitTask(c.deletePayment(Id::ofText(QStringLiteral("901")))).value, std::optional<bool>(true));
    QVERIFY(awaitTask(c.markAsPaid()).finished);
    QCOMPARE(awaitTask(c.changeCustomer(Id::ofText(QStringLiteral("7")))).value, std::optional<bool>(true));
    QCOMPARE(c.order()->status, std::optional<QString>(QStringLiteral("Paid")));
    // The delete's answer held 130 received and the two later ones 180, so 180 shows that the list
    // went on following after the delete. The check is on the row's contents, since the list is
    // not searched again.
    QCOMPARE(list->orders().first().paymentReceived, std::optional<double>(180));
    QCOMPARE(list->orders().at(1).id.toText(), QStringLiteral("43"));

    QStringList sent;
    for (const RecordedRequest& request : _server->requests()) sent << request.method + " " + request.path;
    // Four of the actions are each followed by one read of the payments; changing the customer
    // leaves them alone. The order itself is not read again because each answer already holds it.
    QCOMPARE(sent, (QStringList{"POST /admin/5/orders/42/payments", "GET /admin/5/orders/42/payments",
                                "POST /admin/5/orders/42/discount", "GET /admin/5/orders/42/payments",
                                "DELETE /admin/5/orders/42/payments/901", "GET /admin/5/orders/42/payments",
                                "POST /admin/5/orders/42/mark-as-paid", "GET /admin/5/orders/42/payments",
                                "PATCH /admin/5/orders/42/customer"}));
    // The first four actions take two requests each, the action and the payments read, so the
    // actions stand at 0, 2, 4, 6 and 8.
    const QList<RecordedRequest> requests = _server->requests();
    QCOMPARE(detailsBody(requests.at(0)),
             QByteArray(R"({"amount":50.0,"payment_method":"GCash","reference_number":"REF-1","notes":"first half"})"));
    QCOMPARE(detailsBody(requests.at(2)), QByteArray(R"({"discount_type":"Percentage","value":10.0,"discount_source":"Senior"})"));
    QCOMPARE(detailsBody(requests.at(6)), QByteArray("{}"));
    // The picked customer's id goes as text.
    QCOMPARE(detailsBody(requests.at(8)), QByteArray(R"({"customer_id":"7"})"));
  }

  // An action the server accepted whose answer holds no order ({"message":"ok"} alone): the order
  // on show and its id stay (never a blank order), the order and its payments are read again, the
  // message says the answer could not be read, the action counts as done, and the next action
  // still goes to ".../orders/42/...".
  void answersWithoutTheOrderKeepIt_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("mark as paid") << "markPaid" << QByteArray("POST") << QByteArray("/admin/5/orders/42/mark-as-paid");
    QTest::newRow("void") << "void" << QByteArray("POST") << QByteArray("/admin/5/orders/42/void");
    QTest::newRow("discount") << "discount" << QByteArray("POST") << QByteArray("/admin/5/orders/42/discount");
    QTest::newRow("payment") << "payment" << QByteArray("POST") << QByteArray("/admin/5/orders/42/payments");
    QTest::newRow("payment delete") << "delete" << QByteArray("DELETE") << QByteArray("/admin/5/orders/42/payments/901");
    QTest::newRow("customer") << "customer" << QByteArray("PATCH") << QByteArray("/admin/5/orders/42/customer");
  }
  void answersWithoutTheOrderKeepIt() {
    QFETCH(QString, action);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QStringList toasts;
    UserMessages::connectSink([&toasts](UserMessages::Kind, const QString& text) { toasts << text; });
    _server->on("GET", kDetailsOrderPath).reply(200, Json{{"data", detailsOrder("Unpaid", 200, 0)}});
    _server->on(method, path).reply(201, Json{{"message", "ok"}});
    OrderDetailsController c;
    c.bindContext(_context.get());
    QVERIFY(awaitTask(c.fetchOrderDetails(QStringLiteral("42"))).finished);
    // The first load is dropped from the record before the order's reply changes, so the single
    // order read expected below can only be the one that follows the action.
    _server->clearRequests();
    // The order as the server now holds it, read again.
    _server->on("GET", kDetailsOrderPath).reply(200, Json{{"data", detailsOrder("Partially Paid", 200, 20)}});

    std::optional<bool> done;
    // Marking as paid and voiding are checked by the absence of an error, so done stays empty for
    // them; the other four must answer true. The void goes to the void path because the order's
    // default date is today's.
    if (action == "markPaid") QVERIFY(!awaitTask(c.markAsPaid()).error);
    else if (action == "void") QVERIFY(!awaitTask(c.voidOrder()).error);
    else if (action == "discount") done = awaitTask(c.applyDiscount(std::nullopt, QStringLiteral("Fixed"), 5)).value;
    else if (action == "payment")
      done = awaitTask(c.addPayment(std::nullopt, QStringLiteral("Cash"), std::nullopt, 20)).value;
    else if (action == "delete") done = awaitTask(c.deletePayment(Id::ofInteger(901))).value;
    else done = awaitTask(c.changeCustomer(Id::ofInteger(7))).value;
    if (done) QCOMPARE(*done, true);

    QVERIFY(c.order());
    QCOMPARE(c.order()->id.toText(), QStringLiteral("42"));
    QCOMPARE(c.order()->status, std::optional<QString>(QStringLiteral("Partially Paid")));
    // Exactly one message is expected, so the server's own "ok" is not shown beside it.
    QCOMPARE(toasts, QStringList{api_messages::kRecordedUnreadable});
    QStringList sent;
    for (const RecordedRequest& request : _server->requests()) sent << request.method + " " + request.path;
    // The order of the requests matters: the action, then the order, then its payments. The
    // customer change reads the payments here too, although it doesn't when its answer holds the
    // order.
    QCOMPARE(sent, (QStringList{method + " " + path, "GET /admin/5/orders/42", "GET /admin/5/orders/42/payments"}));
    // Each busy flag must be down again after this path, or the guards would go on refusing the
    // action it belongs to.
    QVERIFY(!c.isMarkingPaid() && !c.isProcessingAction() && !c.isAddingPayment() && !c.isApplyingDiscount() &&
            !c.isChangingCustomer() && c.deletingPaymentIds().isEmpty());

    // The path of this payment is built from the id the controller kept. The amount of 180 is what
    // remains of 200 after the 20 in the order read again.
    _server->on("POST", "/admin/5/orders/42/payments").reply(201, Json{{"data", detailsOrder("Paid", 200, 200)}});
    _server->clearRequests();
    QCOMPARE(awaitTask(c.addPayment(std::nullopt, QStringLiteral("Cash"), std::nullopt, 180)).value,
             std::optional<bool>(true));
    QCOMPARE(_server->requests().first().path, QByteArray("/admin/5/orders/42/payments"));
  }

  // A payment sent without an answer back may have been recorded: the form is not told it was
  // (false), the message says so, and the order and its payments are read again before the
  // payment can be sent again; the server got it once.
  void paymentWithoutAnAnswer() {
    QStringList toasts;
    UserMessages::connectSink([&toasts](UserMessages::Kind, const QString& text) { toasts << text; });
    _server->on("GET", kDetailsOrderPath).reply(200, Json{{"data", detailsOrder("Unpaid", 200, 0)}});
    // The server takes the request and closes the connection, so the controller can't tell a
    // recorded payment from a lost one.
    _server->on("POST", kDetailsPaymentsPath).closeBeforeReply();
    OrderDetailsController c;
    c.bindContext(_context.get());
    QVERIFY(awaitTask(c.fetchOrderDetails(QStringLiteral("42"))).finished);
    _server->clearRequests();
    _server->on("GET", kDetailsOrderPath).reply(200, Json{{"data", detailsOrder("Partially Paid", 200, 20)}});
    // The 200 ms hold keeps the payments read open long enough to try the same payment again. Two
    // rows instead of init's one show later that this read was taken.
    _server->on("GET", kDetailsPaymentsPath).reply(200, detailsPayments(2)).delay(std::chrono::milliseconds(200));

    // The running task writes to the outcome through a pointer, so the outcome is declared first
    // and lives longer than the task.
    TaskOutcome<bool> outcome;
    auto running = captureTask(c.addPayment(std::nullopt, QStringLiteral("Cash"), std::nullopt, 20), &outcome);
    QTRY_COMPARE(_server->hits("GET", kDetailsPaymentsPath), 1);
    // The payments are still being read: the same payment is not offered yet.
    QVERIFY(c.isAddingPayment());
    // The limit of 50 ms is shorter than the 200 ms hold, so the false has to come from the guard
    // and not from a new attempt made after the first one ended.
    QCOMPARE(awaitTask(c.addPayment(std::nullopt, QStringLiteral("Cash"), std::nullopt, 20), std::chrono::milliseconds(50)).value,
             std::optional<bool>(false));
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(outcome.value, std::optional<bool>(false));
    QVERIFY(!c.isAddingPayment());
    // 200 less the 20 in the order read again. A balance still at 200 would invite the cashier to
    // take the same payment twice.
    QCOMPARE(c.balanceDue(), 180.0);
    QCOMPARE(c.payments().size(), 2);
    QCOMPARE(toasts, QStringList{api_messages::kMayHaveBeenRecorded});
    QCOMPARE(_server->hits("POST", kDetailsPaymentsPath), 1);
  }

  // A 503 or an unreadable answer on the payments is an error shown until a load succeeds, never
  // an empty list to read as "no payments".
  void failedPaymentsLoadIsAnError_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reply");
    QTest::newRow("503") << 503 << R"({"message":"Service unavailable"})";
    // The status is 200 but the payments are a text where a list belongs. A successful status must
    // not be enough for the answer to pass as an empty list.
    QTest::newRow("unreadable") << 200 << R"({"data":{"payments":"none"}})";
  }
  void failedPaymentsLoadIsAnError() {
    QFETCH(int, status);
    QFETCH(QString, reply);
    _server->on("GET", kDetailsOrderPath).reply(200, Json{{"data", detailsOrder("Partially Paid", 200, 20)}});
    _server->on("GET", kDetailsPaymentsPath).reply(status, Json::parse(reply.toStdString()));
    OrderDetailsController c;
    c.bindContext(_context.get());
    // The load as a whole still ends normally: a failure on the payments is kept in paymentsError
    // and doesn't fail the task.
    QVERIFY(awaitTask(c.fetchOrderDetails(QStringLiteral("42"))).finished);
    QVERIFY(c.payments().isEmpty());
    QVERIFY(c.paymentsError());
    QVERIFY(!c.paymentsError()->isEmpty());
    _server->on("GET", kDetailsPaymentsPath).reply(200, detailsPayments(1));
    QVERIFY(awaitTask(c.reloadPayments()).finished);
    QCOMPARE(c.payments().size(), 1);
    QVERIFY(!c.paymentsError());
  }

  // A second payment or discount while the first runs is refused at once; deletes of two
  // payments run together, the same payment twice only once.
  void guardsRefuseRepeats() {
    _server->on("GET", kDetailsOrderPath).reply(200, Json{{"data", detailsOrder("Unpaid", 200, 0)}});
    // The delays of 300 ms keep the first call of each kind open while its repeat is made; without
    // them the first could be over and the repeat would be a valid new action.
    _server->on("POST", kDetailsPaymentsPath).reply(201, Json{{"data", detailsOrder("Partially Paid", 200, 20)}}).delay(
        std::chrono::milliseconds(300));
    _server->on("POST", "/admin/5/orders/42/discount").reply(200, Json{{"data", detailsOrder("Unpaid", 190, 0)}}).delay(
        std::chrono::milliseconds(300));
    for (const char* path : {"/admin/5/orders/42/payments/901", "/admin/5/orders/42/payments/902"})
      _server->on("DELETE", path).reply(200, Json{{"data", detailsOrder("Unpaid", 200, 0)}}).delay(std::chrono::milliseconds(300));
    OrderDetailsController c;
    c.bindContext(_context.get());
    QVERIFY(awaitTask(c.fetchOrderDetails(QStringLiteral("42"))).finished);

    TaskOutcome<bool> first, second, third, fourth;
    auto a = captureTask(c.addPayment(std::nullopt, QStringLiteral("Cash"), std::nullopt, 20), &first);
    auto b = captureTask(c.addPayment(std::nullopt, QStringLiteral("Cash"), std::nullopt, 20), &second);
    // Nothing has waited since the call, so the refusal must come within the call itself and not
    // after a reply.
    QVERIFY(second.finished);
    QCOMPARE(second.value, std::optional<bool>(false));
    QVERIFY(c.isAddingPayment());
    // The payment is still open here, and the discount is accepted all the same: the guards are
    // separate for each kind of action.
    auto d1 = captureTask(c.applyDiscount(std::nullopt, QStringLiteral("Fixed"), 10), &third);
    auto d2 = captureTask(c.applyDiscount(std::nullopt, QStringLiteral("Fixed"), 10), &fourth);
    QCOMPARE(fourth.value, std::optional<bool>(false));
    QTRY_VERIFY(first.finished && third.finished);
    QCOMPARE(first.value, std::optional<bool>(true));
    QCOMPARE(third.value, std::optional<bool>(true));
    QCOMPARE(_server->hits("POST", kDetailsPaymentsPath), 1);
    QCOMPARE(_server->hits("POST", "/admin/5/orders/42/discount"), 1);

    TaskOutcome<bool> del1, del2, del1Again;
    auto x = captureTask(c.deletePayment(Id::ofText(QStringLiteral("901"))), &del1);
    auto y = captureTask(c.deletePayment(Id::ofText(QStringLiteral("902"))), &del2);
    auto z = captureTask(c.deletePayment(Id::ofText(QStringLiteral("901"))), &del1Again);
    QCOMPARE(del1Again.value, std::optional<bool>(false));
    // Three calls leave two ids in the set: 901 and 902 run side by side, and the second call for
    // 901 is turned away because its id is already there.
    QCOMPARE(c.deletingPaymentIds().size(), 2);
    QTRY_VERIFY(del1.finished && del2.finished);
    QCOMPARE(del1.value, std::optional<bool>(true));
    QCOMPARE(del2.value, std::optional<bool>(true));
    QVERIFY(c.deletingPaymentIds().isEmpty());
    QCOMPARE(_server->hits("DELETE", "/admin/5/orders/42/payments/901"), 1);
  }

  void voidOrRefundByAge_data() {
    QTest::addColumn<QString>("createdAt");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("sent");
    // 17:30 UTC on 4 March is 01:30 on 5 March in company time, so the order is today's although
    // its UTC date is yesterday's.
    QTest::newRow("today") << "2025-03-04T17:30:00Z" << "void" << "/admin/5/orders/42/void";
    QTest::newRow("three days ago") << "2025-03-02T01:00:00Z" << "refund" << "/admin/5/orders/42/refund";
    // Seven days is the last age that can be refunded: 26 February to 5 March is seven calendar
    // days. The next row, one day older, gets no action.
    QTest::newRow("seven days ago") << "2025-02-26T01:00:00Z" << "refund" << "/admin/5/orders/42/refund";
    QTest::newRow("eight days ago") << "2025-02-25T01:00:00Z" << "none" << "";
  }
  // The age when the action runs decides; an order too old for either sends nothing.
  void voidOrRefundByAge() {
    QFETCH(QString, createdAt);
    QFETCH(QString, type);
    QFETCH(QString, sent);
    _server->on("GET", kDetailsOrderPath)
        .reply(200, Json{{"data", detailsOrder("Paid", 100, 100, createdAt.toUtf8().constData())}});
    // Both paths have an answer, so a wrong choice shows up as a wrong path in the comparison and
    // not as a failed request.
    for (const char* path : {"/admin/5/orders/42/void", "/admin/5/orders/42/refund"})
      _server->on("POST", path).reply(200, Json{{"data", detailsOrder("Voided", 100, 100)}});
    OrderDetailsController c;
    c.bindContext(_context.get());
    QVERIFY(awaitTask(c.fetchOrderDetails(QStringLiteral("42"))).finished);
    QCOMPARE(c.getActionType(), type);
    _server->clearRequests();
    // voidOrder is the single entry for both actions; it picks the void or the refund path itself.
    const auto outcome = awaitTask(c.voidOrder());
    QVERIFY(outcome.finished && !outcome.error);
    QStringList paths;
    for (const RecordedRequest& request : _server->requests()) paths << QString::fromUtf8(request.path);
    QCOMPARE(paths, sent.isEmpty() ? QStringList{} : QStringList{sent});
    // Both replies say Voided, so a row that sends something must end as voided. For the order
    // that is too old, the status stays Paid and the value false.
    QCOMPARE(c.getIsVoided(), !sent.isEmpty());
  }

  // A void confirmed just before the company day turned goes out as a refund; one confirmed as the
  // seventh day ended sends nothing.
  void theDayTurningBeforeTheActionRuns() {
    _server->on("GET", kDetailsOrderPath).reply(200, Json{{"data", detailsOrder("Paid", 100, 100, "2025-02-26T01:00:00Z")}});
    // The refund has an answer ready, so if one went out it would succeed and be counted below.
    _server->on("POST", "/admin/5/orders/42/refund").reply(200, Json{{"data", detailsOrder("Refunded", 100, 100)}});
    // An override restores the clock it replaced when it ends: end the old one first.
    _clock.reset();
    // 15:59 UTC is 23:59 on 5 March in company time, so the order of 26 February is seven days old
    // for one more minute.
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 3, 5), QTime(15, 59), Qt::UTC));
    OrderDetailsController c;
    c.bindContext(_context.get());
    QVERIFY(awaitTask(c.fetchOrderDetails(QStringLiteral("42"))).finished);
    QCOMPARE(c.getActionType(), OrderDetailsController::kRefund);
    _clock.reset();
    // 16:01 UTC is 00:01 on 6 March, which makes the order eight calendar days old although only
    // seven days and some fifteen hours have passed. The order is not loaded again; only the clock
    // has moved.
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 3, 5), QTime(16, 1), Qt::UTC));
    // Attached after the load, so it counts only what voidOrder emits.
    QSignalSpy rebuilt(&c, &OrderDetailsController::orderChanged);
    QVERIFY(awaitTask(c.voidOrder()).finished);
    QCOMPARE(_server->hits("POST", "/admin/5/orders/42/refund"), 0);
    // The signal comes although nothing was sent: a page still showing the refund has to rebuild
    // and find that no action is left.
    QCOMPARE(rebuilt.count(), 1);
    QCOMPARE(c.getActionType(), OrderDetailsController::kNone);
  }

  // A failed load leaves no order, is flagged, and still loads the payments; "Retry" shows both.
  // Failed actions answer false and change nothing.
  void failuresLeaveTheOrder() {
    _server->on("GET", kDetailsOrderPath).reply(500, Json{{"message", "Server error"}});
    OrderDetailsController c;
    // Without a bound context the fetch ends at once as finished but sends nothing, so bindContext
    // has to be called before the first load.
    QVERIFY(awaitTask(c.fetchOrderDetails(QStringLiteral("42"))).finished);
    QCOMPARE(_server->requests().size(), 0);  // no context yet
    c.bindContext(_context.get());
    QVERIFY(awaitTask(c.fetchOrderDetails(QStringLiteral("42"))).finished);
    QVERIFY(!c.order());
    QVERIFY(c.error());
    // The payments are loaded even when the order fails, so one failure doesn't hide the other
    // half of the page.
    QCOMPARE(c.payments().size(), 1);
    // With no order loaded there is nothing to pay against, and the answer is a plain false.
    QCOMPARE(awaitTask(c.addPayment(std::nullopt, QStringLiteral("Cash"), std::nullopt, 5)).value, std::optional<bool>(false));
    _server->on("GET", kDetailsOrderPath).reply(200, Json{{"data", detailsOrder("Unpaid", 200, 0)}});
    QVERIFY(awaitTask(c.fetchOrderDetails(QStringLiteral("42"))).finished);
    QVERIFY(c.order());
    QVERIFY(!c.error());

    _server->on("POST", kDetailsPaymentsPath).reply(422, Json{{"message", "Amount exceeds the balance"}});
    _server->on("POST", "/admin/5/orders/42/mark-as-paid").reply(422, Json{{"message", "Already paid"}});
    QCOMPARE(awaitTask(c.addPayment(std::nullopt, QStringLiteral("Cash"), std::nullopt, 500)).value,
             std::optional<bool>(false));
    QVERIFY(!c.isAddingPayment());
    QCOMPARE(c.order()->status, std::optional<QString>(QStringLiteral("Unpaid")));
    // A refusal by the server comes back as the value false and not as a task error, so a caller
    // has to look at the value to learn whether the order was marked.
    const auto marked = awaitTask(c.markAsPaid());
    QVERIFY(marked.finished && !marked.error);
    QCOMPARE(marked.value, std::optional<bool>(false));
    QVERIFY(!c.isMarkingPaid());
  }

 private:
  // Held by pointer so that init can build fresh ones for each test and cleanup can end them in a
  // chosen order.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  std::unique_ptr<ClockOverride> _clock;
};

TAVORO_TEST_MAIN(TstOrderDetailsController)
#include "tst_order_details_controller.moc"
