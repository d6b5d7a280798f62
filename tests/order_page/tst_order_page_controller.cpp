// The one order page controller under each of its three sources (the store's order, a customer's
// order, an invoice), each the page's real controller against the fake server: a load, a payment
// recorded (the body the server received) and one removed; and the rules the three now share: a
// removal accepted without the record counts and reads it again, a read without the record keeps
// the one shown, a failed first load is flagged (never thrown), the newest payments read wins, and
// a failed action of the page answers false with the server's message shown.
#include "screens/admin/billings/billing_details/billing_details_controller.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_details_controller.h"
#include "screens/admin/order_page/order_page_controller.h"
#include "screens/admin/orders/order_details/order_details_controller.h"

#include "app/helpers/app_clock.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// What differs per source: its paths, how the server wraps the record and the payments, how the
// controller is made, and the page's own action that may fail (mark as paid, or issue).
struct PageSource {
  QByteArray recordPath;
  QByteArray paymentsPath;
  QByteArray actionPath;
  std::function<Json(const char* status)> record;
  std::function<Json(const Json& record)> recordReply;
  std::function<Json(const Json& list)> paymentsReply;
  Json payment;  // one, in the source's own shape, its id `removedId`
  QString removedId;
  std::function<std::unique_ptr<OrderPageController>(const Json& seed)> make;
  std::function<QString(const OrderPageController&)> status;
  std::function<QCoro::Task<bool>(OrderPageController&)> action;
  std::function<int(const OrderPageController&)> paymentCount;
};

Json pageOrderJson(const char* status) {
  return Json{{"id", 42}, {"reference", "ORD-42"}, {"status", status}, {"total", 100}, {"sub_total", 100},
              {"payment_received", 0}, {"created_at", "2026-03-04T01:00:00Z"}};
}

PageSource pageSource(const QString& name) {
  if (name == QLatin1String("store") || name == QLatin1String("customer")) {
    const bool store = name == QLatin1String("store");
    const QByteArray base = store ? "/admin/5/orders/42" : "/admin/customers/7/orders/41";
    PageSource source{base, base + "/payments", base + "/mark-as-paid",
                      [store](const char* status) {
                        Json order = pageOrderJson(status);
                        if (!store) order["id"] = 41;
                        return order;
                      },
                      [](const Json& order) { return Json{{"data", Json{{"order", order}}}}; },
                      [store](const Json& list) {
                        return store ? Json{{"data", list}} : Json{{"data", Json{{"payments", list}}}};
                      },
                      Json{{"id", 901}, {"amount", 10}, {"payment_method", "Cash"}}, QStringLiteral("901")};
    if (store) {
      source.make = [](const Json&) { return std::make_unique<OrderDetailsController>(); };
      source.status = [](const OrderPageController& c) {
        const auto& order = static_cast<const OrderDetailsController&>(c).order();
        return order ? order->status.value_or(QString()) : QString();
      };
      source.action = [](OrderPageController& c) { return static_cast<OrderDetailsController&>(c).markAsPaid(); };
      source.paymentCount = [](const OrderPageController& c) {
        return int(static_cast<const OrderDetailsController&>(c).payments().size());
      };
    } else {
      source.make = [](const Json&) {
        return std::make_unique<CustomerOrderDetailsController>(QStringLiteral("7"), Id::ofInteger(41));
      };
      source.status = [](const OrderPageController& c) {
        const auto& order = static_cast<const CustomerOrderDetailsController&>(c).order();
        return order ? order->status.value_or(QString()) : QString();
      };
      source.action = [](OrderPageController& c) {
        return static_cast<CustomerOrderDetailsController&>(c).markAsPaid();
      };
      source.paymentCount = [](const OrderPageController& c) {
        return int(static_cast<const CustomerOrderDetailsController&>(c).payments().size());
      };
    }
    return source;
  }
  const QByteArray base = "/admin/5/billings/77";
  PageSource source{base, base + "/payments", base + "/issue",
                    [](const char* status) {
                      return Json{{"id", 77}, {"invoice_number", "INV-0077"}, {"status", status},
                                  {"total", 100}, {"paid", 0}, {"balance", 100}};
                    },
                    [](const Json& invoice) { return Json{{"data", Json{{"billing", invoice}}}}; },
                    [](const Json& list) { return Json{{"data", Json{{"allocations", list}}}}; },
                    Json{{"id", 501}, {"amount", 10}, {"payment", Json{{"payment_method", "Cash"}}}},
                    QStringLiteral("501")};
  // The invoice page opens with the list's row.
  source.make = [](const Json& seed) { return std::make_unique<BillingDetailsController>(Billing::fromJson(seed)); };
  source.status = [](const OrderPageController& c) {
    const auto& invoice = static_cast<const BillingDetailsController&>(c).invoice();
    return invoice ? invoice->status : QString();
  };
  source.action = [](OrderPageController& c) { return static_cast<BillingDetailsController&>(c).issue(); };
  source.paymentCount = [](const OrderPageController& c) {
    return int(static_cast<const BillingDetailsController&>(c).payments().size());
  };
  return source;
}

struct PageEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  ClockOverride clock{QDateTime(QDate(2026, 3, 4), QTime(6, 0), Qt::UTC)};
  QObject context;
  PageSource source;
  std::unique_ptr<OrderPageController> controller;
  QStringList toasts;

  explicit PageEnv(const QString& name) : source(pageSource(name)) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { toasts << text; });
    server.on("GET", source.recordPath).reply(200, source.recordReply(source.record("Unpaid")));
    server.on("GET", source.paymentsPath).reply(200, source.paymentsReply(Json::array({source.payment})));
    controller = source.make(source.record("Unpaid"));
  }
  ~PageEnv() {
    UserMessages::connectSink({});
    controller.reset();
  }

  // The controller given its context and loaded as the page does.
  bool open() {
    controller->setViewContext(&context);
    return awaitTask(controller->load(QString::fromUtf8(source.recordPath.mid(source.recordPath.lastIndexOf('/') + 1))))
        .finished;
  }
  QByteArrayList trace() const {
    QByteArrayList sent;
    for (const RecordedRequest& request : server.requests()) sent << request.method + ' ' + request.path;
    return sent;
  }
  QString status() const { return source.status(*controller); }
  int payments() const { return source.paymentCount(*controller); }
};

void pageSourcesTable() {
  QTest::addColumn<QString>("source");
  QTest::newRow("store order") << QStringLiteral("store");
  QTest::newRow("customer order") << QStringLiteral("customer");
  QTest::newRow("invoice") << QStringLiteral("invoice");
}

}  // namespace

class TstOrderPageController : public QObject {
  Q_OBJECT

 private slots:
  void loadRecordAndRemove_data() { pageSourcesTable(); }
  // A load reads the record, then its payments; a payment goes out in cents with what was typed
  // and the payments are read again; a removal goes to the payment's path and reads them again.
  void loadRecordAndRemove() {
    QFETCH(QString, source);
    PageEnv env(source);
    QVERIFY(env.open());
    QCOMPARE(env.trace(), (QByteArrayList{"GET " + env.source.recordPath, "GET " + env.source.paymentsPath}));
    QCOMPARE(env.status(), QStringLiteral("Unpaid"));
    QCOMPARE(env.payments(), 1);
    QCOMPARE(env.controller->paymentRows().first().amount, 10.0);
    QVERIFY(!env.controller->isLoading() && !env.controller->error());

    env.server.clearRequests();
    env.server.on("POST", env.source.paymentsPath).reply(201, env.source.recordReply(env.source.record("Partially Paid")));
    QCOMPARE(awaitTask(env.controller->recordPayment(QStringLiteral("first half"), QStringLiteral("CASH"),
                                                     QStringLiteral("R1"), 20.004))
                 .value,
             std::optional<bool>(true));
    QCOMPARE(env.trace(), (QByteArrayList{"POST " + env.source.paymentsPath, "GET " + env.source.paymentsPath}));
    QCOMPARE(QByteArray::fromStdString(env.server.requests().first().json().dump()),
             QByteArray(R"({"amount":20.0,"payment_method":"CASH","reference_number":"R1","notes":"first half"})"));
    QCOMPARE(env.status(), QStringLiteral("Partially Paid"));
    QVERIFY(!env.controller->isAddingPayment());

    env.server.clearRequests();
    const QByteArray removal = env.source.paymentsPath + '/' + env.source.removedId.toUtf8();
    env.server.on("DELETE", removal).reply(200, env.source.recordReply(env.source.record("Unpaid")));
    env.server.on("GET", env.source.paymentsPath).reply(200, env.source.paymentsReply(Json::array()));
    QCOMPARE(awaitTask(env.controller->removePayment(Id::ofText(env.source.removedId))).value, std::optional<bool>(true));
    QCOMPARE(env.trace(), (QByteArrayList{"DELETE " + removal, "GET " + env.source.paymentsPath}));
    QCOMPARE(env.payments(), 0);
    QVERIFY(env.controller->removingPayments().isEmpty());
  }

  void refusedPaymentChangesNothing_data() { pageSourcesTable(); }
  // A refused payment answers false, reads nothing again and leaves the record as it was.
  void refusedPaymentChangesNothing() {
    QFETCH(QString, source);
    PageEnv env(source);
    QVERIFY(env.open());
    env.server.clearRequests();
    env.server.on("POST", env.source.paymentsPath).reply(422, Json{{"message", "Amount exceeds the balance"}});
    QCOMPARE(awaitTask(env.controller->recordPayment(std::nullopt, QStringLiteral("CASH"), std::nullopt, 20)).value,
             std::optional<bool>(false));
    QCOMPARE(env.trace(), QByteArrayList{"POST " + env.source.paymentsPath});
    QCOMPARE(env.status(), QStringLiteral("Unpaid"));
    QVERIFY(!env.controller->isAddingPayment());
  }

  void removalWithoutTheRecordCounts_data() { pageSourcesTable(); }
  // A removal the server accepted without the record is done: true, and the record and its
  // payments are read again.
  void removalWithoutTheRecordCounts() {
    QFETCH(QString, source);
    PageEnv env(source);
    QVERIFY(env.open());
    env.server.clearRequests();
    const QByteArray removal = env.source.paymentsPath + '/' + env.source.removedId.toUtf8();
    env.server.on("DELETE", removal).reply(200, Json{{"message", "ok"}});
    env.server.on("GET", env.source.recordPath).reply(200, env.source.recordReply(env.source.record("Partially Paid")));
    env.server.on("GET", env.source.paymentsPath).reply(200, env.source.paymentsReply(Json::array()));
    QCOMPARE(awaitTask(env.controller->removePayment(Id::ofText(env.source.removedId))).value, std::optional<bool>(true));
    QCOMPARE(env.trace(),
             (QByteArrayList{"DELETE " + removal, "GET " + env.source.recordPath, "GET " + env.source.paymentsPath}));
    QCOMPARE(env.status(), QStringLiteral("Partially Paid"));
    QCOMPARE(env.payments(), 0);
  }

  void readWithoutTheRecordKeepsIt_data() { pageSourcesTable(); }
  // A read answered without the record keeps the one shown (never a blank page).
  void readWithoutTheRecordKeepsIt() {
    QFETCH(QString, source);
    PageEnv env(source);
    QVERIFY(env.open());
    env.server.on("GET", env.source.recordPath).reply(200, Json{{"data", Json::object()}});
    QVERIFY(!awaitTask(env.controller->load()).error);
    QVERIFY(env.controller->hasRecord());
    QCOMPARE(env.status(), QStringLiteral("Unpaid"));
  }

  void failedFirstLoadIsFlagged_data() { pageSourcesTable(); }
  // A failed load is the page's error (never thrown), the shown record stays, and "Retry" (a load
  // again) clears it.
  void failedFirstLoadIsFlagged() {
    QFETCH(QString, source);
    PageEnv env(source);
    env.server.on("GET", env.source.recordPath).reply(500, Json{{"message", "Down"}});
    env.controller->setViewContext(&env.context);
    const auto failed = awaitTask(env.controller->load(QString::fromUtf8(
        env.source.recordPath.mid(env.source.recordPath.lastIndexOf('/') + 1))));
    QVERIFY(failed.finished && !failed.error);
    QVERIFY(env.controller->error());
    QVERIFY(!env.controller->error()->isEmpty());
    QVERIFY(!env.controller->isLoading());
    // The invoice page opens with the list's row, which stays.
    QCOMPARE(env.controller->hasRecord(), source == QLatin1String("invoice"));

    env.server.on("GET", env.source.recordPath).reply(200, env.source.recordReply(env.source.record("Unpaid")));
    QVERIFY(awaitTask(env.controller->load()).finished);
    QVERIFY(!env.controller->error());
    QCOMPARE(env.status(), QStringLiteral("Unpaid"));
  }

  void newestPaymentsReadWins_data() { pageSourcesTable(); }
  // A read of the payments while one runs: the newest one's answer is shown, the older one's,
  // arriving last, is dropped.
  void newestPaymentsReadWins() {
    QFETCH(QString, source);
    PageEnv env(source);
    QVERIFY(env.open());
    Json two = Json::array({env.source.payment, env.source.payment});
    two[1]["id"] = 902;
    env.server.on("GET", env.source.paymentsPath).reply(200, env.source.paymentsReply(Json::array())).delay(300ms);
    env.server.clearRequests();
    TaskOutcome<void> older;
    auto running = captureTask(env.controller->reloadPayments(), &older);
    QVERIFY(env.server.waitForRequests(1));
    env.server.on("GET", env.source.paymentsPath).reply(200, env.source.paymentsReply(two)).delay(0ms);
    QVERIFY(awaitTask(env.controller->reloadPayments()).finished);
    QCOMPARE(env.payments(), 2);
    QTRY_VERIFY(older.finished);
    QCOMPARE(env.payments(), 2);
    QVERIFY(!env.controller->isLoadingPayments());
    QCOMPARE(env.server.hits("GET", env.source.paymentsPath), 2);
  }

  void failedActionAnswersFalse_data() { pageSourcesTable(); }
  // The page's own action refused by the server (mark as paid; an invoice's issue) answers false
  // with the server's message shown, its flag cleared and the record as it was; nothing is thrown.
  void failedActionAnswersFalse() {
    QFETCH(QString, source);
    PageEnv env(source);
    QVERIFY(env.open());
    env.server.on("POST", env.source.actionPath).reply(422, Json{{"message", "Not allowed"}});
    env.toasts.clear();
    const auto outcome = awaitTask(env.source.action(*env.controller));
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(outcome.value, std::optional<bool>(false));
    QCOMPARE(env.toasts, QStringList{QStringLiteral("Not allowed")});
    QCOMPARE(env.status(), QStringLiteral("Unpaid"));
    QVERIFY(!env.controller->isLoading());
  }
};

TAVORO_TEST_MAIN(TstOrderPageController)
#include "tst_order_page_controller.moc"
