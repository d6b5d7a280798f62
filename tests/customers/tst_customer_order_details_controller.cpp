// A customer order's state: its derived values as a table over status, totals and company-day age
// (fixed clock, company zone); then against the fake server: nothing before the view's context, the
// seeded order kept on an empty reply and on a failure, the load's error texts, an older payments
// answer dropped, what each change reloads and that its failure reaches the caller, the busy guards
// (a second void while one runs, two removals side by side), and the payment body the server
// received (amount in cents, checked as entered against the balance with half a cent of slack).
#include "screens/admin/customers/customer_details/order_details/customer_order_details_controller.h"

#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/interceptor/api/api_messages.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "shared/helpers/auth_state_view.h"
#include "shared/helpers/format_helper.h"
#include "shared/models/json_rules.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

using OrderState = CustomerOrderDetailsController;

const QByteArray kOrderPath = "/admin/customers/c%2F5/orders/41";
const QByteArray kPaymentsPath = kOrderPath + "/payments";

Json orderJson(const Json& fields) {
  Json order{{"id", 41}, {"reference", "OR-41"}};
  for (const auto& [key, value] : fields.items()) order[key] = value;
  return order;
}

Json orderReply(const Json& fields) { return Json{{"data", Json{{"order", orderJson(fields)}}}}; }

Json paymentsReply(const Json& ids) {
  Json rows = Json::array();
  for (const Json& id : ids) rows.push_back(Json{{"id", id}, {"amount", 10}, {"payment_method", "Cash"}});
  return Json{{"data", Json{{"payments", rows}}}};
}

// The body of the last request of that method and path.
QByteArray lastBody(const FakeRestServer& server, const QByteArray& method, const QByteArray& path) {
  QByteArray body;
  for (const RecordedRequest& request : server.requests())
    if (request.method == method && request.path == path) body = request.body;
  return body;
}

QString paymentIds(const QList<OrderPayment>& payments) {
  QStringList ids;
  for (const OrderPayment& payment : payments) ids << payment.id.toText();
  return ids.join(',');
}

// A signed-in user of a Manila company, for company days.
class OrderStateZone {
 public:
  OrderStateZone() : _override([this] { return &_user; }, [] { return QStringList(); }) {
    _user.company = Company{};
    _user.company->timezone = QStringLiteral("Asia/Manila");
  }

 private:
  User _user;
  AuthStateViewOverride _override;
};

}  // namespace

class TstCustomerOrderDetailsController : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _toasts.clear();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
    _server->on("GET", kPaymentsPath).reply(200, paymentsReply(Json::array({1, 2})));
  }
  void cleanup() {
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // Now: Mar 5 2026, 00:01 in Manila. A missing figure is -1, a missing status or time empty.
  void derivedValues_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("received");
    QTest::addColumn<QString>("createdAt");
    QTest::addColumn<QString>("word");
    QTest::addColumn<double>("due");
    QTest::addColumn<bool>("markAsPaid");
    QTest::addColumn<bool>("addPayment");
    QTest::addColumn<bool>("voided");
    QTest::addColumn<QString>("action");
    const QString today = QStringLiteral("2026-03-04T16:00:30Z");
    const QString yesterday2359 = QStringLiteral("2026-03-04T15:59:00Z");
    const QString threeDays = QStringLiteral("2026-03-01T04:00:00Z");
    const QString eightDays = QStringLiteral("2026-02-25T15:59:59Z");
    QTest::newRow("partially paid, today") << " Partially Paid " << 100.0 << 40.0 << today << "partially paid" << 60.0
                                           << true << true << false << "void";
    QTest::newRow("pending with total 0") << "Pending" << 0.0 << 0.0 << today << "pending" << 0.0 << false << false
                                          << false << "void";
    QTest::newRow("pending, part paid") << "Pending" << 100.0 << 40.0 << today << "pending" << 60.0 << true << true
                                        << false << "void";
    QTest::newRow("pending, paid in full") << "Pending" << 100.0 << 100.0 << today << "pending" << 0.0 << false << false
                                           << false << "void";
    QTest::newRow("unpaid with total 0") << "Unpaid" << 0.0 << 0.0 << yesterday2359 << "unpaid" << 0.0 << true << false
                                         << false << "refund";
    QTest::newRow("unpaid, figures missing") << "UNPAID" << -1.0 << -1.0 << threeDays << "unpaid" << 0.0 << true
                                             << false << false << "refund";
    QTest::newRow("paid above the total") << "Paid" << 100.0 << 120.0 << threeDays << "paid" << 0.0 << false << false
                                          << false << "refund";
    QTest::newRow("cancelled by age, still due") << "Cancelled" << 100.0 << 0.0 << threeDays << "cancelled" << 100.0
                                                 << false << false << false << "refund";
    QTest::newRow("VOIDED with blanks, still due") << "  VOIDED  " << 100.0 << 0.0 << today << "voided" << 100.0
                                                   << false << false << true << "void";
    QTest::newRow("refunded, eight days") << "refunded" << 50.0 << 10.0 << eightDays << "refunded" << 40.0 << false
                                          << false << true << "none";
    QTest::newRow("no status, no creation time") << QString() << 100.0 << 0.0 << QString() << "" << 100.0 << false
                                                 << true << false << "none";
  }
  void derivedValues() {
    QFETCH(QString, status);
    QFETCH(double, total);
    QFETCH(double, received);
    QFETCH(QString, createdAt);
    OrderStateZone company;
    ClockOverride clock(*parseIsoDateTime(QStringLiteral("2026-03-04T16:01:00Z"), Qt::UTC));
    Json json{{"id", 41}};
    if (!status.isNull()) json["status"] = status.toStdString();
    if (total >= 0) json["total"] = total;
    if (received >= 0) json["payment_received"] = received;
    if (!createdAt.isEmpty()) json["created_at"] = createdAt.toStdString();
    OrderState c(QStringLiteral("5"), Id::ofInteger(41));
    c.setOrder(Order::fromJson(json));
    QTEST(c.statusWord(), "word");
    QTEST(c.balanceDue(), "due");
    QTEST(c.canMarkAsPaid(), "markAsPaid");
    QTEST(c.canAddPayment(), "addPayment");
    QTEST(c.getIsVoided(), "voided");
    QTEST(c.getActionType(), "action");
  }

  void derivedValuesWithoutAnOrder() {
    OrderState c(QStringLiteral("5"), Id::ofInteger(41));
    QCOMPARE(c.statusWord(), QString());
    QCOMPARE(c.balanceDue(), 0.0);
    QVERIFY(!c.canMarkAsPaid() && !c.canAddPayment() && !c.getIsVoided());
    QCOMPARE(c.getActionType(), QStringLiteral("none"));
  }

  // Before the view's context every operation does nothing (false where it answers), and so after
  // the view has gone.
  void nothingRunsWithoutTheViewContext() {
    _server->on("GET", kOrderPath).reply(200, orderReply(Json::object()));
    _server->on("POST", kPaymentsPath).reply(200, orderReply(Json::object()));
    _server->on("POST", kOrderPath + "/void").reply(200, orderReply(Json::object()));
    for (int round = 0; round < 2; ++round) {
      OrderState c(QStringLiteral("c/5"), Id::ofInteger(41));
      c.setOrder(Order::fromJson(orderJson(Json{{"status", "Unpaid"}, {"total", 100}})));
      if (round == 1) {
        auto gone = std::make_unique<QObject>();
        c.setViewContext(gone.get());
      }
      QVERIFY(awaitTask(c.fetchOrderDetails()).finished);
      QVERIFY(awaitTask(c.fetchPayments()).finished);
      QVERIFY(awaitTask(c.markAsPaid()).finished);
      QVERIFY(awaitTask(c.voidOrder()).finished);
      QVERIFY(awaitTask(c.refundOrder()).finished);
      QCOMPARE(awaitTask(c.addPayment(10, QStringLiteral("Cash"))).value, std::optional<bool>(false));
      QCOMPARE(awaitTask(c.deletePayment(Id::ofInteger(1))).value, std::optional<bool>(false));
      QVERIFY(!c.isLoading() && c.deletingPaymentIds().isEmpty());
    }
    QTest::qWait(50);
    QVERIFY2(_server->requests().isEmpty(), _server->lastRequest().target.constData());
  }

  // The seeded row stays on a reply without an order and on a failure; the error texts; the
  // payments load whatever became of the order, and a failed payments load empties the list.
  void loadsKeepTheOrderAndSetTheirErrors() {
    OrderState c(QStringLiteral("c/5"), Id::ofInteger(41));
    c.setOrder(Order::fromJson(orderJson(Json{{"status", "Unpaid"}, {"total", 100}})));
    c.setViewContext(_context.get());

    _server->on("GET", kOrderPath).reply(200, Json{{"data", Json::object()}});
    QVERIFY(awaitTask(c.fetchOrderDetails()).finished);
    QCOMPARE(c.order()->reference, std::optional<QString>(QStringLiteral("OR-41")));
    QVERIFY(!c.error());
    QCOMPARE(paymentIds(c.payments()), QStringLiteral("1,2"));

    _server->on("GET", kOrderPath).reply(500, Json{{"message", "Down"}});
    _server->on("GET", kPaymentsPath).reply(500, Json{{"message", "Down too"}});
    QVERIFY(awaitTask(c.fetchOrderDetails()).finished);
    QVERIFY(c.order());
    QCOMPARE(c.error(), std::optional<QString>(OrderState::kLoadFailed));
    QVERIFY(c.payments().isEmpty());
    QVERIFY(!c.isLoading());
    QCOMPARE(_server->hits("GET", kPaymentsPath), 2);

    _server->on("GET", kOrderPath).reply(200, orderReply(Json{{"status", "Paid"}}));
    QVERIFY(awaitTask(c.fetchOrderDetails()).finished);
    QCOMPARE(c.statusWord(), QStringLiteral("paid"));
    QVERIFY(!c.error());

    // Without a held order: an empty reply is "Order not found", a failure the load's text.
    OrderState bare(QStringLiteral("c/5"), Id::ofInteger(41));
    bare.setViewContext(_context.get());
    _server->on("GET", kOrderPath).reply(200, Json{{"data", Json{{"order", nullptr}}}});
    QVERIFY(awaitTask(bare.fetchOrderDetails()).finished);
    QVERIFY(!bare.order());
    QCOMPARE(bare.error(), std::optional<QString>(OrderState::kOrderNotFound));
    _server->on("GET", kOrderPath).reply(500, Json{{"message", "Down"}});
    QVERIFY(awaitTask(bare.fetchOrderDetails()).finished);
    QCOMPARE(bare.error(), std::optional<QString>(OrderState::kLoadFailed));
  }

  // A payments answer that arrives after a newer request's is dropped.
  void anOlderPaymentsAnswerIsDropped() {
    OrderState c(QStringLiteral("c/5"), Id::ofInteger(41));
    c.setViewContext(_context.get());
    _server->on("GET", kPaymentsPath).reply(200, paymentsReply(Json::array({1}))).delay(300ms);
    TaskOutcome<void> older;
    auto run = captureTask(c.fetchPayments(), &older);
    QVERIFY(_server->waitForRequests(1));
    _server->on("GET", kPaymentsPath).reply(200, paymentsReply(Json::array({2}))).delay(0ms);
    QVERIFY(awaitTask(c.fetchPayments()).finished);
    QCOMPARE(paymentIds(c.payments()), QStringLiteral("2"));
    QTRY_VERIFY(older.finished);
    QCOMPARE(paymentIds(c.payments()), QStringLiteral("2"));
  }

  // Mark as paid reloads the payments, void and refund do not; each takes the answered order. A
  // refused change answers false with the server's message shown, the flag cleared and the order
  // as it was.
  void changesReloadWhatTheyShouldAndPassFailuresOn() {
    struct Change {
      const char* name;
      QByteArray suffix;
      QCoro::Task<bool> (OrderState::*run)();
      bool (OrderState::*busy)() const;
      int paymentsReloads;
    };
    const Change changes[] = {
        {"mark as paid", "/mark-as-paid", &OrderState::markAsPaid, &OrderState::isMarkingPaid, 1},
        {"void", "/void", &OrderState::voidOrder, &OrderState::isVoidingOrRefunding, 0},
        {"refund", "/refund", &OrderState::refundOrder, &OrderState::isVoidingOrRefunding, 0},
    };
    for (const Change& change : changes) {
      OrderState c(QStringLiteral("c/5"), Id::ofInteger(41));
      c.setOrder(Order::fromJson(orderJson(Json{{"status", "Unpaid"}, {"total", 100}})));
      c.setViewContext(_context.get());
      _server->clearRequests();
      const QByteArray path = kOrderPath + change.suffix;
      // The answered order bare, without the "order" wrapper.
      _server->on("POST", path).reply(200, Json{{"message", "Done"}, {"data", orderJson(Json{{"status", change.name}})}});
      auto done = awaitTask((c.*change.run)());
      QVERIFY2(done.finished && done.value == std::optional<bool>(true), change.name);
      QCOMPARE(c.statusWord(), QString::fromLatin1(change.name));
      QCOMPARE(lastBody(*_server, "POST", path), QByteArray("{}"));
      QVERIFY2(_server->hits("GET", kPaymentsPath) == change.paymentsReloads, change.name);
      QVERIFY(!(c.*change.busy)());

      _server->on("POST", path).reply(422, Json{{"message", "Not allowed"}});
      _toasts.clear();
      auto refused = awaitTask((c.*change.run)());
      QVERIFY2(refused.finished && !refused.error && refused.value == std::optional<bool>(false), change.name);
      QCOMPARE(_toasts, QStringList{QStringLiteral("Not allowed")});
      QCOMPARE(c.statusWord(), QString::fromLatin1(change.name));
      QVERIFY(!(c.*change.busy)());
      QVERIFY2(_server->hits("GET", kPaymentsPath) == change.paymentsReloads, change.name);
    }
  }

  // A change the server accepted whose answer holds no order ({"message":"ok"} alone) keeps the
  // order on show (never a blank one), reads it and its payments again, and says the answer could
  // not be read; a payment and a removal count as done.
  void answersWithoutTheOrderKeepIt() {
    struct Change {
      const char* name;
      QByteArray method;
      QByteArray suffix;
    };
    const Change changes[] = {{"mark as paid", "POST", "/mark-as-paid"}, {"void", "POST", "/void"},
                              {"refund", "POST", "/refund"},             {"payment", "POST", "/payments"},
                              {"removal", "DELETE", "/payments/1"}};
    for (const Change& change : changes) {
      OrderState c(QStringLiteral("c/5"), Id::ofInteger(41));
      c.setOrder(Order::fromJson(orderJson(Json{{"status", "Unpaid"}, {"total", 100}})));
      c.setViewContext(_context.get());
      _server->on(change.method, kOrderPath + change.suffix).reply(201, Json{{"message", "ok"}});
      _server->on("GET", kOrderPath).reply(200, orderReply(Json{{"status", "Partially Paid"}, {"total", 100},
                                                                {"payment_received", 10}}));
      _server->clearRequests();
      _toasts.clear();
      const QString name = QString::fromLatin1(change.name);
      if (name == "payment") {
        QCOMPARE(awaitTask(c.addPayment(10, QStringLiteral("Cash"))).value, std::optional<bool>(true));
      } else if (name == "removal") {
        QCOMPARE(awaitTask(c.deletePayment(Id::ofInteger(1))).value, std::optional<bool>(true));
      } else {
        TaskOutcome<bool> done;
        if (name == "mark as paid") done = awaitTask(c.markAsPaid());
        else if (name == "void") done = awaitTask(c.voidOrder());
        else done = awaitTask(c.refundOrder());
        QVERIFY2(done.finished && done.value == std::optional<bool>(true), change.name);
      }
      QVERIFY2(c.order() && c.order()->id.toText() == QStringLiteral("41"), change.name);
      QCOMPARE(c.order()->reference, std::optional<QString>(QStringLiteral("OR-41")));
      QCOMPARE(c.statusWord(), QStringLiteral("partially paid"));
      QCOMPARE(_toasts, QStringList{api_messages::kRecordedUnreadable});
      QStringList sent;
      for (const RecordedRequest& request : _server->requests()) sent << request.method + " " + request.path;
      QCOMPARE(sent, (QStringList{change.method + " " + kOrderPath + change.suffix, "GET " + kOrderPath,
                                  "GET " + kPaymentsPath}));
    }
  }

  // A payment sent without an answer back keeps the form's values (false), says it may have been
  // recorded, and reads the order and its payments again before another can be sent; a payments
  // load that fails is an error with its text until one succeeds, never an empty list to read as
  // "no payments".
  void paymentWithoutAnAnswerAndFailedPayments() {
    OrderState c(QStringLiteral("c/5"), Id::ofInteger(41));
    c.setOrder(Order::fromJson(orderJson(Json{{"status", "Unpaid"}, {"total", 100}})));
    c.setViewContext(_context.get());
    _server->on("POST", kPaymentsPath).closeBeforeReply();
    _server->on("GET", kOrderPath).reply(200, orderReply(Json{{"status", "Partially Paid"}, {"total", 100},
                                                              {"payment_received", 40}}));
    _server->on("GET", kPaymentsPath).reply(503, Json{{"message", "Service unavailable"}});
    QCOMPARE(awaitTask(c.addPayment(40, QStringLiteral("Cash"))).value, std::optional<bool>(false));
    QVERIFY(!c.isAddingPayment());
    QCOMPARE(c.balanceDue(), 60.0);
    QCOMPARE(_server->hits("POST", kPaymentsPath), 1);
    QVERIFY(_toasts.contains(api_messages::kMayHaveBeenRecorded));
    QVERIFY(c.payments().isEmpty());
    QCOMPARE(c.paymentsError(), std::optional<QString>(QStringLiteral("Service unavailable")));
    _server->on("GET", kPaymentsPath).reply(200, paymentsReply(Json::array({1})));
    QVERIFY(awaitTask(c.fetchPayments()).finished);
    QVERIFY(!c.paymentsError());
    QCOMPARE(paymentIds(c.payments()), QStringLiteral("1"));
  }

  // A void or a refund while a void runs, and a second mark as paid while one runs, send nothing.
  void aSecondChangeWhileOneRunsSendsNothing() {
    _server->on("POST", kOrderPath + "/void").reply(200, orderReply(Json{{"status", "Voided"}})).delay(300ms);
    _server->on("POST", kOrderPath + "/mark-as-paid").reply(200, orderReply(Json{{"status", "Paid"}})).delay(300ms);
    OrderState c(QStringLiteral("c/5"), Id::ofInteger(41));
    c.setOrder(Order::fromJson(orderJson(Json{{"status", "Unpaid"}, {"total", 100}})));
    c.setViewContext(_context.get());
    runDetached(c.voidOrder(), QStringLiteral("test"));
    runDetached(c.markAsPaid(), QStringLiteral("test"));
    QVERIFY(c.isVoidingOrRefunding() && c.isMarkingPaid());
    auto secondVoid = awaitTask(c.voidOrder(), 100ms);
    auto refund = awaitTask(c.refundOrder(), 100ms);
    auto secondMark = awaitTask(c.markAsPaid(), 100ms);
    QVERIFY(secondVoid.finished && !secondVoid.error && refund.finished && !refund.error);
    QVERIFY(secondMark.finished && !secondMark.error);
    QTRY_VERIFY(!c.isVoidingOrRefunding() && !c.isMarkingPaid());
    QCOMPARE(_server->hits("POST", kOrderPath + "/void"), 1);
    QCOMPARE(_server->hits("POST", kOrderPath + "/refund"), 0);
    QCOMPARE(_server->hits("POST", kOrderPath + "/mark-as-paid"), 1);
  }

  // Two removals at once: both ids are held while they run, removing the first again answers
  // false at once, both are sent; a refused removal answers false and drops its id only.
  void twoRemovalsRunSideBySide() {
    _server->on("DELETE", kPaymentsPath + "/1").reply(200, orderReply(Json{{"payment_received", 10}})).delay(300ms);
    _server->on("DELETE", kPaymentsPath + "/p%2F2").reply(200, orderReply(Json{{"payment_received", 0}})).delay(200ms);
    OrderState c(QStringLiteral("c/5"), Id::ofInteger(41));
    c.setOrder(Order::fromJson(orderJson(Json{{"status", "Paid"}, {"total", 20}, {"payment_received", 20}})));
    c.setViewContext(_context.get());
    QVERIFY(awaitTask(c.fetchPayments()).finished);
    TaskOutcome<bool> first;
    TaskOutcome<bool> second;
    auto firstRun = captureTask(c.deletePayment(Id::ofInteger(1)), &first);
    auto secondRun = captureTask(c.deletePayment(Id::ofText(QStringLiteral("p/2"))), &second);
    QCOMPARE(c.deletingPaymentIds(), (QSet<QString>{QStringLiteral("1"), QStringLiteral("p/2")}));
    QVERIFY(c.isDeletingPayment(Id::ofInteger(1)));
    QCOMPARE(awaitTask(c.deletePayment(Id::ofInteger(1)), 100ms).value, std::optional<bool>(false));
    QTRY_VERIFY(first.finished && second.finished);
    QCOMPARE(first.value, std::optional<bool>(true));
    QCOMPARE(second.value, std::optional<bool>(true));
    QVERIFY(c.deletingPaymentIds().isEmpty());
    QCOMPARE(_server->hits("DELETE", kPaymentsPath + "/1"), 1);
    QCOMPARE(_server->hits("DELETE", kPaymentsPath + "/p%2F2"), 1);
    QCOMPARE(_server->hits("GET", kPaymentsPath), 3);
    QCOMPARE(c.order()->paymentReceived, std::optional<double>(10));  // the last answer

    _server->on("GET", kPaymentsPath).reply(200, paymentsReply(Json::array({7})));
    QVERIFY(awaitTask(c.fetchPayments()).finished);
    _server->on("DELETE", kPaymentsPath + "/7").reply(409, Json{{"message", "Locked"}});
    QCOMPARE(awaitTask(c.deletePayment(Id::ofInteger(7))).value, std::optional<bool>(false));
    QVERIFY(c.deletingPaymentIds().isEmpty());
    QCOMPARE(paymentIds(c.payments()), QStringLiteral("7"));
    QCOMPARE(_toasts.last(), QStringLiteral("Locked"));
  }

  // The body the server received: the amount rounded to cents, the method's code, the reference
  // and notes only when given. The amount as entered is checked against the balance (60) with half
  // a cent of slack: 60.004 goes out as 60.0, 60.006 and 0.004 are refused with a message and not
  // sent. A refused
  // payment answers false and keeps the order; a second one while one runs sends nothing.
  void addPaymentSendsTheRoundedAmount() {
    OrderState c(QStringLiteral("c/5"), Id::ofInteger(41));
    c.setOrder(Order::fromJson(orderJson(Json{{"status", "Partially Paid"}, {"total", 100}, {"payment_received", 40}})));
    c.setViewContext(_context.get());
    _server->on("POST", kPaymentsPath)
        .reply(201, orderReply(Json{{"status", "Partially Paid"}, {"total", 100}, {"payment_received", 52.35}}))
        .delay(200ms);
    TaskOutcome<bool> added;
    auto run = captureTask(c.addPayment(12.3456, QStringLiteral("GCASH"), QStringLiteral("R1")), &added);
    QVERIFY(c.isAddingPayment());
    QCOMPARE(awaitTask(c.addPayment(5, QStringLiteral("Cash")), 100ms).value, std::optional<bool>(false));
    QTRY_VERIFY(added.finished);
    QCOMPARE(added.value, std::optional<bool>(true));
    QVERIFY(!c.isAddingPayment());
    QCOMPARE(_server->hits("POST", kPaymentsPath), 1);
    QCOMPARE(lastBody(*_server, "POST", kPaymentsPath), QByteArray(R"({"amount":12.35,"payment_method":"GCASH","reference_number":"R1"})"));
    QCOMPARE(c.order()->paymentReceived, std::optional<double>(52.35));
    QCOMPARE(_server->hits("GET", kPaymentsPath), 1);
    QCOMPARE(paymentIds(c.payments()), QStringLiteral("1,2"));

    c.setOrder(Order::fromJson(orderJson(Json{{"status", "Partially Paid"}, {"total", 100}, {"payment_received", 40}})));
    _server->on("POST", kPaymentsPath).reply(201, orderReply(Json{{"status", "Paid"}}));
    QCOMPARE(awaitTask(c.addPayment(60.004, QStringLiteral("Cash"), std::nullopt, QStringLiteral("n"))).value,
             std::optional<bool>(true));
    QCOMPARE(lastBody(*_server, "POST", kPaymentsPath), QByteArray(R"({"amount":60.0,"payment_method":"Cash","notes":"n"})"));

    c.setOrder(Order::fromJson(orderJson(Json{{"status", "Partially Paid"}, {"total", 100}, {"payment_received", 40}})));
    _toasts.clear();
    QCOMPARE(awaitTask(c.addPayment(60.006, QStringLiteral("Cash"))).value, std::optional<bool>(false));
    QCOMPARE(awaitTask(c.addPayment(0.004, QStringLiteral("Cash"))).value, std::optional<bool>(false));
    QCOMPARE(_toasts, (QStringList{OrderState::kAmountAboveBalance + FormatHelper::currency(60),
                                   OrderState::kAmountAboveZero}));
    QCOMPARE(_server->hits("POST", kPaymentsPath), 2);

    _server->on("POST", kPaymentsPath).reply(422, Json{{"message", "Closed"}});
    QCOMPARE(awaitTask(c.addPayment(10, QStringLiteral("Cash"))).value, std::optional<bool>(false));
    QVERIFY(!c.isAddingPayment());
    QCOMPARE(c.balanceDue(), 60.0);
    QCOMPARE(_server->hits("GET", kPaymentsPath), 2);
  }

  // Against 100 due: within half a cent over the balance pays the balance itself, beyond it is
  // refused and nothing goes out.
  void paymentAtTheBalance_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QByteArray>("body");  // empty: refused
    QTest::newRow("half a cent over") << 100.005 << QByteArray(R"({"amount":100.0,"payment_method":"Cash"})");
    QTest::newRow("under half a cent over") << 100.004 << QByteArray(R"({"amount":100.0,"payment_method":"Cash"})");
    QTest::newRow("beyond half a cent") << 100.006 << QByteArray();
  }
  void paymentAtTheBalance() {
    QFETCH(double, amount);
    QFETCH(QByteArray, body);
    OrderState c(QStringLiteral("c/5"), Id::ofInteger(41));
    c.setOrder(Order::fromJson(orderJson(Json{{"status", "Unpaid"}, {"total", 100}, {"payment_received", 0}})));
    c.setViewContext(_context.get());
    _server->on("POST", kPaymentsPath).reply(201, orderReply(Json{{"status", "Paid"}, {"total", 100}, {"payment_received", 100}}));
    QCOMPARE(awaitTask(c.addPayment(amount, QStringLiteral("Cash"))).value, std::optional<bool>(!body.isEmpty()));
    QCOMPARE(lastBody(*_server, "POST", kPaymentsPath), body);
    if (body.isEmpty()) QCOMPARE(_toasts, QStringList{OrderState::kAmountAboveBalance + FormatHelper::currency(100)});
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstCustomerOrderDetailsController)
#include "tst_customer_order_details_controller.moc"
