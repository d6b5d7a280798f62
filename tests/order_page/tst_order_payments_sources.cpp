// The shared Payments tab over each of its three sources (the store's order, a customer's order,
// an invoice), each a real controller loaded from the fake server in a shown phone-sized window:
// a payment recorded through the tab's button and the payment form (the POST body the server
// received, the payments read again, the new card shown), and a failed read of the payments (its
// message with "Retry" in place of the cards and the empty text, until "Retry" reads them), and a
// payment whose outcome is not in its answer (accepted without the record, or no answer at all):
// the record and its payments are read again, and only the accepted one counts as recorded.
#include "screens/admin/billings/billing_details/billing_details_controller.h"
#include "screens/admin/billings/billing_details/billing_payments_tab.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_details_controller.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_payments_tab.h"
#include "screens/admin/order_page/order_payments_tab.h"
#include "screens/admin/order_page/record_payment_dialog.h"
#include "screens/admin/orders/order_details/order_details_controller.h"
#include "screens/admin/orders/order_details/widgets/order_payments_tab.h"

#include "app/config/colors_config.h"
#include "app/interceptor/api/api_messages.h"
#include "app/helpers/app_clock.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QSize kPhone{390, 844};
const QByteArray kSettingsPath = "/admin/5/counter/settings";
const QByteArray kRecordedBody = R"({"amount":20.0,"payment_method":"CASH","reference_number":"R1","notes":"first half"})";

// What differs per source: its paths, how the server wraps the record and the payments, and how
// the controller is made and loaded.
struct Source {
  QByteArray recordPath;
  QByteArray paymentsPath;
  Json record;
  Json recordReply;
  std::function<Json(const Json& list)> paymentsReply;
  Json payments;  // two, in the source's own shape
  Json three;     // the same and one more
  QString listName;
};

Source sourceNamed(const QString& name) {
  if (name == QLatin1String("store")) {
    const Json order{{"id", 42}, {"reference", "ORD-42"}, {"status", "Unpaid"}, {"total", 100}, {"sub_total", 100},
                     {"payment_received", 0}, {"created_at", "2026-03-04T01:00:00Z"}};
    const Json a{{"id", 1}, {"amount", 10}, {"payment_method", "Cash"}};
    const Json b{{"id", 2}, {"amount", 29.5}, {"payment_method", "GCash"}};
    return {"/admin/5/orders/42", "/admin/5/orders/42/payments", order, Json{{"data", Json{{"order", order}}}},
            [](const Json& list) { return Json{{"data", list}}; }, Json::array({a, b}),
            Json::array({a, b, Json{{"id", 3}, {"amount", 20}}}), QStringLiteral("order_payments_list")};
  }
  if (name == QLatin1String("customer")) {
    const Json order{{"id", 41}, {"reference", "OR-41"}, {"status", "Partially Paid"}, {"total", 100},
                     {"payment_received", 39.5}, {"created_at", "2026-03-04T01:00:00Z"}};
    const Json a{{"id", 1}, {"amount", 10}, {"payment_method", "Cash"}};
    const Json b{{"id", 2}, {"amount", 29.5}, {"payment_method", "GCash"}};
    return {"/admin/customers/7/orders/41", "/admin/customers/7/orders/41/payments", order,
            Json{{"data", Json{{"order", order}}}},
            [](const Json& list) { return Json{{"data", Json{{"payments", list}}}}; }, Json::array({a, b}),
            Json::array({a, b, Json{{"id", 3}, {"amount", 20}}}), QStringLiteral("customer_order_payments_list")};
  }
  const Json invoice{{"id", 77},     {"invoice_number", "INV-0077"}, {"status", "Issued"}, {"total", 130},
                     {"paid", 0},    {"balance", 130},               {"customer", Json{{"id", 31}, {"name", "Ana Cruz"}}}};
  const Json a{{"id", 501}, {"amount", 10}, {"payment", Json{{"payment_method", "Cash"}}}};
  const Json b{{"id", 502}, {"amount", 29.5}, {"payment", Json{{"payment_method", "GCash"}}}};
  return {"/admin/5/billings/77", "/admin/5/billings/77/payments", invoice, Json{{"data", Json{{"billing", invoice}}}},
          [](const Json& list) { return Json{{"data", Json{{"allocations", list}}}}; }, Json::array({a, b}),
          Json::array({a, b, Json{{"id", 503}, {"amount", 20}}}), QStringLiteral("billing_payments_list")};
}

struct SourceEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  TimingsOverride timings{instantOverlays()};
  ClockOverride clock{QDateTime(QDate(2026, 3, 4), QTime(6, 0), Qt::UTC)};
  std::unique_ptr<QWidget> window;
  std::unique_ptr<QObject> controller;
  OrderPaymentsTab* tab = nullptr;
  Source source;

  explicit SourceEnv(const QString& name) : source(sourceNamed(name)) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    server.on("GET", source.recordPath).reply(200, source.recordReply);
    server.on("GET", source.paymentsPath).reply(200, source.paymentsReply(source.payments));
    server.on("GET", kSettingsPath)
        .reply(200, Json{{"data", Json{{"payment_methods", Json::array({
                                            Json{{"code", "GCASH"}, {"label", "GCash"}},
                                            Json{{"code", "CASH"}, {"label", "Cash"}, {"is_default", true}},
                                        })}}}});
  }
  ~SourceEnv() {
    window.reset();
    controller.reset();
  }

  // The page's tab over its controller, given the window as its context and loaded as the page does.
  OrderPaymentsTab* open(const QString& name) {
    window = std::make_unique<QWidget>();
    window->setProperty("tavoroRole", QStringLiteral("page"));
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    window->resize(kPhone);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    bool loaded = false;
    if (name == QLatin1String("store")) {
      auto* c = new OrderDetailsController();
      controller.reset(c);
      c->bindContext(window.get());
      loaded = awaitTask(c->fetchOrderDetails(QStringLiteral("42"))).finished;
      tab = storeOrderPaymentsTab(c, ColorsConfig::dynamicTextPrimary(), ColorsConfig::dynamicTextSecondary());
    } else if (name == QLatin1String("customer")) {
      auto* c = new CustomerOrderDetailsController(QStringLiteral("7"), Id::ofInteger(41));
      controller.reset(c);
      c->setViewContext(window.get());
      loaded = awaitTask(c->fetchOrderDetails()).finished;
      tab = customerOrderPaymentsTab(c, ColorsConfig::dynamicTextPrimary(), ColorsConfig::dynamicTextSecondary());
    } else {
      auto* c = new BillingDetailsController(Billing::fromJson(source.record));
      controller.reset(c);
      c->setViewContext(window.get());
      loaded = awaitTask(c->fetch(QStringLiteral("77"))).finished;
      tab = billingPaymentsTab(c);
    }
    if (!loaded) qWarning("the record did not load");
    column->addWidget(tab);
    if (!QTest::qWaitFor([&] { return tab->cardList() != nullptr; })) qWarning("the tab built no cards");
    QTest::qWait(20);
    return tab;
  }

  int sent(const QByteArray& method, const QByteArray& path) const { return server.hits(method, path); }
  QByteArray lastBody(const QByteArray& method, const QByteArray& path) const {
    QByteArray body;
    for (const RecordedRequest& request : server.requests())
      if (request.method == method && request.path == path) body = request.body;
    return body;
  }
};

void sourcesTable() {
  QTest::addColumn<QString>("source");
  QTest::newRow("store order") << QStringLiteral("store");
  QTest::newRow("customer order") << QStringLiteral("customer");
  QTest::newRow("invoice") << QStringLiteral("invoice");
}

}  // namespace

class TstOrderPaymentsSources : public QObject {
  Q_OBJECT

 private slots:
  void recordsAPaymentThroughTheTab_data() { sourcesTable(); }
  // "Add Payment" opens the shared form over the source; what it sends is the same body for all
  // three, and the new payment's card shows once the source has read the payments again.
  void recordsAPaymentThroughTheTab() {
    QFETCH(QString, source);
    SourceEnv env(source);
    OrderPaymentsTab* tab = env.open(source);
    QCOMPARE(tab->cardList()->objectName(), env.source.listName);
    QTRY_COMPARE(tab->cardList()->model()->rowCount(), 2);
    QVERIFY(tab->cardList()->isVisible());
    QVERIFY(!tab->emptyText()->isVisible());
    PrimaryButton* add = tab->addPaymentButton();
    QVERIFY(add && add->isVisible() && add->isEnabled());
    QCOMPARE(add->objectName(), QStringLiteral("add_payment_button"));

    env.server.on("POST", env.source.paymentsPath).reply(201, env.source.recordReply);
    env.server.on("GET", env.source.paymentsPath).reply(200, env.source.paymentsReply(env.source.three));
    const int readsBefore = env.sent("GET", env.source.paymentsPath);
    QTest::mouseClick(add, Qt::LeftButton);
    RecordPaymentDialog* dialog = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (dialog = env.window->findChild<RecordPaymentDialog*>()) && dialog->isVisible(); }));
    QTRY_VERIFY(!dialog->isLoadingMethods());
    dialog->amountField()->lineEdit()->selectAll();
    dialog->amountField()->lineEdit()->del();
    QTest::keyClicks(dialog->amountField()->lineEdit(), QStringLiteral("20.004"));
    QTest::keyClicks(dialog->referenceField()->lineEdit(), QStringLiteral("R1"));
    QTest::keyClicks(dialog->notesField()->editor(), QStringLiteral("first half"));
    // The phone frame submits from its own bar, a dialog from its footer.
    QTest::mouseClick(dialog->dialogFooter() ? dialog->dialogFooter()->primaryButton()
                                             : dialog->submitButton(),
                      Qt::LeftButton);
    QTRY_VERIFY(!env.window->findChild<RecordPaymentDialog*>());

    QCOMPARE(env.sent("POST", env.source.paymentsPath), 1);
    QCOMPARE(env.lastBody("POST", env.source.paymentsPath), kRecordedBody);
    QTRY_COMPARE(tab->cardList()->model()->rowCount(), 3);
    QVERIFY(env.sent("GET", env.source.paymentsPath) > readsBefore);
    QTRY_VERIFY(add->isEnabled());
  }

  void failedReadShowsRetryUntilARead_data() { sourcesTable(); }
  // A failed read of the payments shows its message and "Retry" in place of the cards and of the
  // empty text; "Retry" reads them again and the cards replace the message.
  void failedReadShowsRetryUntilARead() {
    QFETCH(QString, source);
    SourceEnv env(source);
    env.server.on("GET", env.source.paymentsPath).reply(503, Json{{"message", "Payments are resting"}});
    OrderPaymentsTab* tab = env.open(source);
    QTRY_VERIFY(tab->errorState() && tab->errorState()->isVisible());
    QVERIFY(!tab->emptyText()->isVisible());
    QVERIFY(!tab->cardList()->isVisible());
    auto* retry = tab->errorState()->findChild<QPushButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry);

    env.server.on("GET", env.source.paymentsPath).reply(200, env.source.paymentsReply(env.source.payments));
    const int readsBefore = env.sent("GET", env.source.paymentsPath);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(tab->cardList()->model()->rowCount(), 2);
    QTRY_VERIFY(!tab->errorState());
    QVERIFY(tab->cardList()->isVisible());
    QVERIFY(!tab->emptyText()->isVisible());
    QCOMPARE(env.sent("GET", env.source.paymentsPath), readsBefore + 1);
  }

  void paymentWithoutItsOutcomeReadsTheRecordAgain_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("accepted");
    for (const char* name : {"store", "customer", "invoice"}) {
      QTest::addRow("%s, accepted without the record", name) << QString::fromLatin1(name) << true;
      QTest::addRow("%s, no answer", name) << QString::fromLatin1(name) << false;
    }
  }
  // Accepted without the record, the payment counts as recorded (the form closes rather than
  // offering it twice); sent without an answer it may have been recorded: not counted, and said
  // so. Either way the record and then its payments are read again, so the page shows what the
  // server holds before the form offers another.
  void paymentWithoutItsOutcomeReadsTheRecordAgain() {
    QFETCH(QString, source);
    QFETCH(bool, accepted);
    SourceEnv env(source);
    OrderPaymentsTab* tab = env.open(source);
    QTRY_COMPARE(tab->cardList()->model()->rowCount(), 2);
    FakeRestServer::Route& post = env.server.on("POST", env.source.paymentsPath);
    if (accepted) post.reply(201, Json{{"data", Json::object()}});
    else post.closeBeforeReply();
    env.server.on("GET", env.source.paymentsPath).reply(200, env.source.paymentsReply(env.source.three));
    const int recordReads = env.sent("GET", env.source.recordPath);
    QStringList messages;
    UserMessages::connectSink([&messages](UserMessages::Kind, const QString& text) { messages << text; });
    const auto sinkBack = qScopeGuard([] { UserMessages::connectSink({}); });

    auto* host = dynamic_cast<OrderPaymentsSource*>(env.controller.get());
    QVERIFY(host);
    const auto outcome = awaitTask(host->recordPayment(std::nullopt, QStringLiteral("CASH"), std::nullopt, 20));
    QCOMPARE(outcome.value, std::optional<bool>(accepted));
    QCOMPARE(env.sent("POST", env.source.paymentsPath), 1);
    QCOMPARE(env.sent("GET", env.source.recordPath), recordReads + 1);
    QTRY_COMPARE(tab->cardList()->model()->rowCount(), 3);
    QVERIFY(!host->isAddingPayment());
    QCOMPARE(messages.contains(api_messages::kMayHaveBeenRecorded), !accepted);
  }
};

TAVORO_TEST_MAIN(TstOrderPaymentsSources)
#include "tst_order_payments_sources.moc"
