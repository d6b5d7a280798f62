// The invoice page's controller against the fake server: a load reads the invoice, then its
// payments; a failed load keeps what is shown and is flagged; a reply without an invoice keeps the
// one shown; one issue,
// one payment addition and one removal per allocation at a time; the payment's body in cents and
// checked against the balance; a changed invoice put into the open list's row; and a change
// accepted without its invoice reads the invoice and its payments again.
#include "screens/admin/billings/billing_details/billing_details_controller.h"
#include "screens/admin/billings/billings_api.h"
#include "screens/admin/billings/billings_controller.h"

#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "locator.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QTest>

#include <functional>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kInvoicePath = "/admin/5/billings/b1";
const QByteArray kPaymentsPath = "/admin/5/billings/b1/payments";

Json detailsInvoice(const char* status = "Issued", double balance = 100) {
  return Json{{"id", "b1"},       {"invoice_number", "INV-1"}, {"total", 100},     {"paid", 100 - balance},
              {"balance", balance}, {"status", status},        {"payment_status", "Unpaid"}};
}

Json detailsPayments() {
  return Json{{"allocations", Json::array({Json{{"id", 5}, {"amount", 20}, {"payment", Json{{"payment_method", "cash"}}}}})}};
}

Json detailsOk(const Json& data) { return Json{{"message", "Done"}, {"data", data}}; }

QByteArrayList detailsTrace(const QList<RecordedRequest>& requests) {
  QByteArrayList trace;
  for (const RecordedRequest& request : requests) trace << request.method + ' ' + request.path;
  return trace;
}

using DetailsChange = std::function<QCoro::Task<bool>(BillingDetailsController&)>;

struct DetailsChangeCall {
  QByteArray method;
  QByteArray path;
  DetailsChange run;
};

DetailsChangeCall detailsIssue() {
  return {"POST", kInvoicePath + "/issue", [](BillingDetailsController& c) { return c.issue(); }};
}
DetailsChangeCall detailsCancel() {
  return {"POST", kInvoicePath + "/cancel", [](BillingDetailsController& c) { return c.cancel(); }};
}
DetailsChangeCall detailsAdd() {
  return {"POST", kPaymentsPath, [](BillingDetailsController& c) {
            return c.addPayment(20, QStringLiteral("cash"), std::nullopt, std::nullopt);
          }};
}
DetailsChangeCall detailsRemove() {
  return {"DELETE", kPaymentsPath + "/5", [](BillingDetailsController& c) { return c.removePayment(Id::fromJson(Json(5))); }};
}

}  // namespace

Q_DECLARE_METATYPE(DetailsChangeCall)

class TstBillingDetailsController : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    _context = std::make_unique<QObject>();
    _messages.clear();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _messages << text; });
  }
  void cleanup() {
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // Nothing without a context; then the invoice, then its payments, both shown.
  void fetchReadsTheInvoiceThenItsPayments() {
    _server->on("GET", kInvoicePath).reply(200, detailsOk(Json{{"billing", detailsInvoice()}}));
    _server->on("GET", kPaymentsPath).reply(200, detailsOk(detailsPayments()));
    BillingDetailsController controller;
    QVERIFY(awaitTask(controller.fetch(QStringLiteral("b1"))).finished);
    QCOMPARE(_server->requests().size(), 0);

    controller.setViewContext(_context.get());
    const auto outcome = awaitTask(controller.fetch(QStringLiteral("b1")));
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(detailsTrace(_server->requests()), (QByteArrayList{"GET " + kInvoicePath, "GET " + kPaymentsPath}));
    QVERIFY(controller.invoice());
    QCOMPARE(controller.invoice()->invoiceNumber, std::optional<QString>(QStringLiteral("INV-1")));
    QCOMPARE(controller.payments().size(), 1);
    QCOMPARE(controller.payments().first().amount, 20.0);
    QVERIFY(!controller.isLoading());
    QVERIFY(!controller.isPaymentsLoading());
  }

  // A failed load keeps the passed invoice, sets the page's error and does not read the payments;
  // a reply without an invoice keeps the one shown; a failed payments read is an error (never "no
  // payments") until a read succeeds.
  void failedAndEmptyLoads() {
    BillingDetailsController controller(Billing::fromJson(detailsInvoice("Draft")));
    controller.setViewContext(_context.get());
    _server->on("GET", kInvoicePath).reply(500, Json{{"message", "Down"}});
    const auto failed = awaitTask(controller.fetch(QStringLiteral("b1")));
    QVERIFY(failed.finished && !failed.error);
    QVERIFY(controller.error());
    QVERIFY(controller.invoice());
    QCOMPARE(controller.invoice()->status, QStringLiteral("Draft"));
    QCOMPARE(_server->hits("GET", kPaymentsPath), 0);
    QVERIFY(!controller.isLoading());

    _server->on("GET", kInvoicePath).reply(200, detailsOk(Json::object()));
    _server->on("GET", kPaymentsPath).reply(200, detailsOk(detailsPayments()));
    QVERIFY(!awaitTask(controller.fetch(QStringLiteral("b1"))).error);
    QVERIFY(controller.invoice());
    QCOMPARE(controller.invoice()->status, QStringLiteral("Draft"));
    QCOMPARE(controller.payments().size(), 1);

    _server->on("GET", kPaymentsPath).reply(503, Json{{"message", "Down"}});
    QVERIFY(!awaitTask(controller.fetchPayments(QStringLiteral("b1"))).error);
    QCOMPARE(controller.paymentsError(), std::optional<QString>(QStringLiteral("Down")));
    QCOMPARE(controller.payments().size(), 1);
    QVERIFY(!controller.isPaymentsLoading());
    _server->on("GET", kPaymentsPath).reply(200, detailsOk(Json{{"allocations", "none"}}));
    QVERIFY(!awaitTask(controller.fetchPayments(QStringLiteral("b1"))).error);
    QCOMPARE(controller.paymentsError(), std::optional<QString>(BillingsApi::kUnreadableReply));
    _server->on("GET", kPaymentsPath).reply(200, detailsOk(Json{{"allocations", Json::array()}}));
    QVERIFY(!awaitTask(controller.fetchPayments(QStringLiteral("b1"))).error);
    QVERIFY(!controller.paymentsError());
    QVERIFY(controller.payments().isEmpty());
  }

  // While a change runs, the same change again answers false at once and sends nothing.
  void oneChangeAtATime_data() {
    QTest::addColumn<DetailsChangeCall>("call");
    QTest::newRow("issue") << detailsIssue();
    QTest::newRow("cancel while issue runs") << detailsCancel();
    QTest::newRow("add payment") << detailsAdd();
    QTest::newRow("removal of the same allocation") << detailsRemove();
  }
  void oneChangeAtATime() {
    QFETCH(DetailsChangeCall, call);
    const bool crossed = QByteArray(QTest::currentDataTag()).startsWith("cancel");
    // The first change: the issue when the second is a cancel (they share one flag).
    const DetailsChangeCall first = crossed ? detailsIssue() : call;
    _server->on(first.method, first.path)
        .reply(200, detailsOk(Json{{"billing", detailsInvoice("Issued", 80)}}))
        .delay(std::chrono::milliseconds(300));
    _server->on("GET", kPaymentsPath).reply(200, detailsOk(detailsPayments()));
    BillingDetailsController controller(Billing::fromJson(detailsInvoice("Draft")));
    controller.setViewContext(_context.get());
    QCoro::Task<bool> running = first.run(controller);
    const auto second = awaitTask(call.run(controller));
    QVERIFY(second.finished);
    QCOMPARE(second.value, std::optional<bool>(false));
    const auto done = awaitTask(std::move(running));
    QCOMPARE(done.value, std::optional<bool>(true));
    QCOMPARE(_server->hits(first.method, first.path), 1);
    QCOMPARE(_server->hits(call.method, call.path), crossed ? 0 : 1);
    QCOMPARE(controller.invoice()->balance, 80.0);
    QVERIFY(!controller.isLifecycleRunning() && !controller.isAddingPayment() && controller.removing().isEmpty());
  }

  // What is sent is the amount rounded to cents; a cent above the balance, or nothing above 0,
  // sends nothing and says why. A booked payment shows the returned invoice and reloads the list.
  void addPaymentSendsCentsWithinTheBalance() {
    _server->on("POST", kPaymentsPath).reply(200, detailsOk(Json{{"billing", detailsInvoice("Issued", 0)}}));
    _server->on("GET", kPaymentsPath).reply(200, detailsOk(detailsPayments()));
    BillingDetailsController controller(Billing::fromJson(detailsInvoice("Issued", 25.5)));
    controller.setViewContext(_context.get());
    QCOMPARE(awaitTask(controller.addPayment(25.51, QStringLiteral("cash"), std::nullopt, std::nullopt)).value,
             std::optional<bool>(false));
    QCOMPARE(awaitTask(controller.addPayment(0.004, QStringLiteral("cash"), std::nullopt, std::nullopt)).value,
             std::optional<bool>(false));
    QCOMPARE(_server->requests().size(), 0);
    QCOMPARE(_messages.size(), 2);

    QCOMPARE(awaitTask(controller.recordPayment(QStringLiteral("Front desk"), QStringLiteral("gcash"),
                                                QStringLiteral("R-9"), 25.504))
                 .value,
             std::optional<bool>(true));
    QCOMPARE(detailsTrace(_server->requests()), (QByteArrayList{"POST " + kPaymentsPath, "GET " + kPaymentsPath}));
    QCOMPARE(QByteArray::fromStdString(_server->requests().first().json().dump()),
             QByteArray(R"({"amount":25.5,"payment_method":"gcash","reference_number":"R-9","notes":"Front desk"})"));
    QCOMPARE(controller.balanceDue(), 0.0);
    QVERIFY(!controller.canAddPayment());
    QCOMPARE(controller.payments().size(), 1);
  }

  // With the invoice list open, the changed invoice replaces its row without a search.
  void changedInvoiceReachesTheOpenList() {
    _server->on("POST", "/admin/5/billings/search")
        .reply(200, Json{{"data", Json{{"data", Json::array({detailsInvoice("Draft")})}, {"total", 1}, {"page", 1},
                                       {"last_page", 1}, {"limit", 20}, {"has_next_page", false},
                                       {"has_previous_page", false}}}});
    _server->on("POST", kInvoicePath + "/issue").reply(200, detailsOk(Json{{"billing", detailsInvoice("Issued")}}));
    auto list = Locator::instance().lease(std::make_unique<BillingsController>());
    QVERIFY(awaitTask(list->load(_context.get(), std::nullopt, true)).finished);
    QCOMPARE(list->items().size(), 1);
    QCOMPARE(list->items().at(0).status, QStringLiteral("Draft"));

    BillingDetailsController controller(Billing::fromJson(detailsInvoice("Draft")));
    controller.setViewContext(_context.get());
    QCOMPARE(awaitTask(controller.issue()).value, std::optional<bool>(true));
    QCOMPARE(list->items().at(0).status, QStringLiteral("Issued"));
    QCOMPARE(controller.invoice()->status, QStringLiteral("Issued"));
    QCOMPARE(_server->hits("POST", "/admin/5/billings/search"), 1);
  }

  // A change answered with success but without the invoice reads the invoice and its payments
  // again, so the page shows what the server holds; a booked payment and a removal answer true
  // (the form closes rather than offering to book it twice), issue and cancel false.
  void changeWithoutTheInvoiceReadsItAgain_data() {
    QTest::addColumn<DetailsChangeCall>("call");
    QTest::addColumn<bool>("result");
    QTest::newRow("issue") << detailsIssue() << false;
    QTest::newRow("cancel") << detailsCancel() << false;
    QTest::newRow("add payment") << detailsAdd() << true;
    QTest::newRow("remove payment") << detailsRemove() << true;
  }
  void changeWithoutTheInvoiceReadsItAgain() {
    QFETCH(DetailsChangeCall, call);
    QFETCH(bool, result);
    _server->on(call.method, call.path).reply(200, detailsOk(Json{{"ok", true}}));
    _server->on("GET", kInvoicePath).reply(200, detailsOk(Json{{"billing", detailsInvoice("Issued", 0)}}));
    _server->on("GET", kPaymentsPath).reply(200, detailsOk(detailsPayments()));
    BillingDetailsController controller(Billing::fromJson(detailsInvoice("Draft")));
    controller.setViewContext(_context.get());
    const auto outcome = awaitTask(call.run(controller));
    QCOMPARE(outcome.value, std::optional<bool>(result));
    QCOMPARE(detailsTrace(_server->requests()),
             (QByteArrayList{call.method + ' ' + call.path, "GET " + kInvoicePath, "GET " + kPaymentsPath}));
    QCOMPARE(controller.invoice()->balance, 0.0);
    QCOMPARE(controller.payments().size(), 1);
    QVERIFY(!controller.isLifecycleRunning() && !controller.isAddingPayment() && controller.removing().isEmpty());
  }

  // A refused change changes nothing and reads nothing again.
  void refusedChangeKeepsTheInvoice() {
    _server->on("POST", kInvoicePath + "/cancel").reply(422, Json{{"message", "Has payments"}});
    BillingDetailsController controller(Billing::fromJson(detailsInvoice("Issued")));
    controller.setViewContext(_context.get());
    QCOMPARE(awaitTask(controller.cancel()).value, std::optional<bool>(false));
    QCOMPARE(controller.invoice()->status, QStringLiteral("Issued"));
    QCOMPARE(_server->requests().size(), 1);
    QVERIFY(!controller.isLifecycleRunning());
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  QStringList _messages;
};

TAVORO_TEST_MAIN(TstBillingDetailsController)
#include "tst_billing_details_controller.moc"
