// An invoice's Payments tab in a shown window over a real controller that was given the invoice
// and loaded it from the fake server, driven with the mouse: "Add Payment" by whether the invoice
// takes a payment (both forms) and off while one is recorded; a payment through the form (the POST
// body the server received, then the payments read again), with the form following a balance that
// changes while it is open; a removal asked first (Cancel sends nothing, Proceed sends one DELETE
// of the percent-encoded allocation id, a second press on the card while it runs sends nothing);
// the table's cells and its empty text; the phone cards; the form's amount check; and the
// pictures (build/tests/billings/screenshots).
#include "screens/admin/billings/billing_details/billing_payments_tab.h"

#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/interceptor/api/api_messages.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "create_billing_test_env.h"
#include "screens/admin/billings/billing_details/add_billing_payment_dialog.h"
#include "screens/admin/billings/billing_details/billing_details_controller.h"
#include "screens/admin/order_page/payment_cards.h"
#include "screens/admin/order_page/record_payment_dialog.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/screenshots.h"
#include "screens/admin/billings/billings_api.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/app_data_table_model.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

const QByteArray kPaymentsInvoicePath = "/admin/5/billings/77";
const QByteArray kPaymentsTabPath = "/admin/5/billings/77/payments";
const QByteArray kPaymentsSettingsPath = "/admin/5/counter/settings";
const QSize kPaymentsDesktop{1366, 768};
const QSize kPaymentsPhone{390, 844};

Json paymentsInvoice(const char* status, double balance, double paid = 0) {
  return Json{{"id", 77},      {"invoice_number", "INV-0077"}, {"status", status}, {"total", balance + paid},
              {"paid", paid},  {"balance", balance},           {"customer", Json{{"id", 31}, {"name", "Ana Cruz"}}}};
}
Json paymentsInvoiceReply(const Json& billing) { return Json{{"message", "Saved"}, {"data", Json{{"billing", billing}}}}; }

// Two payments; the second's id needs percent-encoding in a path.
Json paymentsAllocations() {
  return Json::array({
      Json{{"id", 501}, {"amount", 100}, {"created_at", "2026-03-04T01:00:00Z"},
           {"payment", Json{{"payment_method", "Cash"}, {"paid_at", "2026-03-04T02:30:00Z"}}}},
      Json{{"id", "al/2 b"}, {"amount", 49.5},
           {"payment", Json{{"payment_method", "GCash"}, {"reference_number", "GC-778812"}, {"notes", "Second half"}}}},
  });
}
Json paymentsReply(const Json& list) { return Json{{"data", Json{{"allocations", list}}}}; }

struct BillingPaymentsEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  TimingsOverride timings{instantOverlays()};
  ClockOverride clock{QDateTime(QDate(2026, 3, 4), QTime(6, 0), Qt::UTC)};
  std::unique_ptr<QWidget> window;
  std::unique_ptr<BillingDetailsController> controller;
  OrderPaymentsTab* tab = nullptr;
  QStringList messages;

  explicit BillingPaymentsEnv(const Json& billing, const Json& payments = paymentsAllocations()) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    server.on("GET", kPaymentsInvoicePath).reply(200, Json{{"data", Json{{"billing", billing}}}});
    server.on("GET", kPaymentsTabPath).reply(200, paymentsReply(payments));
    server.on("GET", kPaymentsSettingsPath)
        .reply(200, Json{{"data", Json{{"payment_methods", Json::array({
                                            Json{{"code", "GCASH"}, {"label", "GCash"}, {"requires_reference", true}},
                                            Json{{"code", "CASH"}, {"label", "Cash"}, {"is_default", true}},
                                        })}}}});
  }
  ~BillingPaymentsEnv() {
    window.reset();
    controller.reset();
    UserMessages::connectSink({});
  }

  // The tab filling a window of `size`, over a controller given the invoice (as the list passes
  // it) and the window as its context, then loaded as the page does.
  OrderPaymentsTab* open(QSize size, const Json& passed) {
    window = std::make_unique<QWidget>();
    window->setProperty("tavoroRole", QStringLiteral("page"));
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    controller = std::make_unique<BillingDetailsController>(Billing::fromJson(passed));
    tab = billingPaymentsTab(controller.get());
    column->addWidget(tab);
    window->resize(size);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    controller->setViewContext(window.get());
    if (!awaitTask(controller->fetch(QStringLiteral("77"))).finished) qWarning("the invoice did not load");
    QTest::qWait(20);
    return tab;
  }

  QList<RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == method && request.path == path) found << request;
    return found;
  }
  RecordPaymentDialog* openForm(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    RecordPaymentDialog* dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = window->findChild<RecordPaymentDialog*>()) && !dialog->isLoadingMethods(); }))
      return nullptr;
    return dialog;
  }
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

void typePaymentAmount(RecordPaymentDialog* dialog, const QString& text) {
  dialog->amountField()->lineEdit()->selectAll();
  dialog->amountField()->lineEdit()->del();
  QTest::keyClicks(dialog->amountField()->lineEdit(), text);
}

void clickPaymentRemove(PaymentCardListView* list, int row) {
  const QRect rect = list->visualRect(list->model()->index(row, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, PaymentCardDelegate::removeButton(rect).center());
}

// The open warning's title and message joined by "|", after pressing Proceed or Cancel; "<no
// dialog>" without one.
QString answerPaymentWarning(QWidget* window, bool proceed) {
  WarningDialog* dialog = nullptr;
  if (!QTest::qWaitFor([&] { return (dialog = window->findChild<WarningDialog*>()) != nullptr && dialog->isVisible(); }, 2000))
    return QStringLiteral("<no dialog>");
  QStringList texts;
  if (auto* header = dialog->findChild<DialogHeader*>()) texts << header->titleLabel()->text();
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (label->text().contains(QStringLiteral("applied"))) texts << label->text();
  QTest::mouseClick(proceed ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton(), Qt::LeftButton);
  if (!QTest::qWaitFor([&] { return window->findChild<WarningDialog*>() == nullptr; })) texts << QStringLiteral("<still open>");
  return texts.join(QLatin1Char('|'));
}

QString paymentCellText(AppDataTable* table, int row, int column) {
  const DatatableCell* cell = table->body()->tableModel()->cell(row, column);
  if (!cell) return QStringLiteral("<none>");
  return cell->subtitle ? cell->title + QLatin1Char('/') + *cell->subtitle : cell->title;
}

}  // namespace

class TstBillingPaymentsTab : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // Offered only while the invoice is not cancelled and has a balance above 0, in both forms.
  void addPaymentOfferedByTheInvoice_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("balance");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("offered");
    for (const auto& [form, size] : {std::pair{"desktop", kPaymentsDesktop}, std::pair{"phone", kPaymentsPhone}}) {
      const QByteArray f(form);
      QTest::newRow(f + ", issued with a balance") << "Issued" << 250.0 << size << true;
      QTest::newRow(f + ", issued, settled") << "Issued" << 0.0 << size << false;
      QTest::newRow(f + ", cancelled with a balance") << "Cancelled" << 250.0 << size << false;
    }
  }
  void addPaymentOfferedByTheInvoice() {
    QFETCH(QString, status);
    QFETCH(double, balance);
    QFETCH(QSize, size);
    QFETCH(bool, offered);
    const Json billing = paymentsInvoice(status.toUtf8().constData(), balance);
    BillingPaymentsEnv env(billing);
    OrderPaymentsTab* tab = env.open(size, billing);
    QTRY_VERIFY(env.controller->payments().size() == 2);
    QTest::qWait(20);
    if (size == kPaymentsDesktop) {
      QVERIFY(tab->table());
      QCOMPARE(bool(tab->toolbarAddPaymentButton()), offered);
      if (offered) {
        QVERIFY(tab->toolbarAddPaymentButton()->isVisible());
        QCOMPARE(tab->toolbarAddPaymentButton()->size(), QSize(170, 40));
      }
    } else {
      QVERIFY(tab->addPaymentButton());
      QCOMPARE(tab->addPaymentButton()->isVisible(), offered);
    }
  }

  // 20.004 through the form goes out as 20.0 with the method's code (not its label); the button is off while it
  // runs; the changed invoice is taken and the payments are read again.
  void paymentThroughTheForm() {
    const Json billing = paymentsInvoice("Issued", 150, 149.5);
    BillingPaymentsEnv env(billing);
    OrderPaymentsTab* tab = env.open(kPaymentsDesktop, billing);
    QTRY_VERIFY(tab->toolbarAddPaymentButton());
    QPointer<PrimaryButton> add = tab->toolbarAddPaymentButton();
    RecordPaymentDialog* dialog = env.openForm(add);
    QVERIFY(dialog);
    QCOMPARE(dialog->amountField()->text(), QStringLiteral("150.00"));
    QCOMPARE(dialog->balanceLabel()->text(), FormatHelper::currency(150));
    QCOMPARE(dialog->methodField()->value(), std::optional<QString>(QStringLiteral("CASH")));

    env.server.on("POST", kPaymentsTabPath).reply(201, paymentsInvoiceReply(paymentsInvoice("Issued", 130, 169.5))).delay(300ms);
    Json more = paymentsAllocations();
    more.push_back(Json{{"id", 503}, {"amount", 20}, {"payment", Json{{"payment_method", "GCASH"}}}});
    env.server.on("GET", kPaymentsTabPath).reply(200, paymentsReply(more));
    typePaymentAmount(dialog, QStringLiteral("20.004"));
    QTest::keyClicks(dialog->referenceField()->lineEdit(), QStringLiteral(" GC-1 "));
    // The notes start on one line and grow with their text.
    QWidget* notes = dialog->notesField()->editor();
    const int oneLine = notes->height();
    const QString note = QStringLiteral("Paid at the counter by the customer's accountant, balance to follow next week");
    QTest::keyClicks(notes, note);
    QTRY_VERIFY(notes->height() > oneLine);
    QCOMPARE(dialog->referenceField()->text(), QStringLiteral(" GC-1 "));
    QTest::mouseClick(formScaffoldSubmit(dialog), Qt::LeftButton);
    QTRY_VERIFY(env.controller->isAddingPayment());
    QTRY_VERIFY(add && !add->isEnabled());
    QTRY_VERIFY(!env.window->findChild<RecordPaymentDialog*>());
    const QList<RecordedRequest> posts = env.sent("POST", kPaymentsTabPath);
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first().body, QByteArray(R"({"amount":20.0,"payment_method":"CASH","reference_number":"GC-1","notes":"%1"})").replace("%1", note.toUtf8()));
    QCOMPARE(env.sent("GET", kPaymentsTabPath).size(), 2);
    QTRY_COMPARE(tab->table()->body()->tableModel()->dataRowCount(), 3);
    QCOMPARE(env.controller->balanceDue(), 130.0);
    QTRY_VERIFY(tab->toolbarAddPaymentButton() && tab->toolbarAddPaymentButton()->isEnabled());
  }

  // Against a balance of 100: 100.005 is within half a cent, so it is taken and pays the balance.
  // Sent, then the connection closed: the form keeps what was typed, and "Record Payment" comes
  // back only after the invoice and its payments were read again. Then a 201 without the
  // invoice: it was booked, so the form closes (no second POST), says the answer could not be
  // read, and the invoice and payments are read again.
  void paymentWithoutAnAnswerOrItsInvoice() {
    const Json billing = paymentsInvoice("Issued", 100, 50);
    BillingPaymentsEnv env(billing);
    OrderPaymentsTab* tab = env.open(kPaymentsDesktop, billing);
    QTRY_VERIFY(tab->toolbarAddPaymentButton());
    QPointer<RecordPaymentDialog> dialog = env.openForm(tab->toolbarAddPaymentButton());
    QVERIFY(dialog);
    typePaymentAmount(dialog, QStringLiteral("100.005"));
    QVERIFY(dialog->amountField()->validate());
    QAbstractButton* submit = formScaffoldSubmit(dialog);

    env.server.on("POST", kPaymentsTabPath).closeBeforeReply();
    env.server.on("GET", kPaymentsInvoicePath).reply(200, Json{{"data", Json{{"billing", billing}}}}).delay(300ms);
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_COMPARE(env.sent("GET", kPaymentsInvoicePath).size(), 2);
    QVERIFY(!submit->isEnabled());  // the invoice is still being read
    QTRY_VERIFY(submit->isEnabled());
    QCOMPARE(env.sent("GET", kPaymentsTabPath).size(), 2);
    QVERIFY(dialog);
    QCOMPARE(dialog->amountField()->text(), QStringLiteral("100.005"));
    QVERIFY(env.toasts().contains(api_messages::kMayHaveBeenRecorded));
    QCOMPARE(env.sent("POST", kPaymentsTabPath).size(), 1);
    QCOMPARE(env.sent("POST", kPaymentsTabPath).first().body, QByteArray(R"({"amount":100.0,"payment_method":"CASH"})"));

    env.server.on("POST", kPaymentsTabPath).reply(201, Json{{"message", "ok"}});
    env.server.on("GET", kPaymentsInvoicePath).reply(200, Json{{"data", Json{{"billing", paymentsInvoice("Issued", 0, 150)}}}});
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_VERIFY(!dialog);
    QTRY_COMPARE(env.sent("GET", kPaymentsInvoicePath).size(), 3);
    QTRY_COMPARE(env.sent("GET", kPaymentsTabPath).size(), 3);
    QVERIFY(env.toasts().contains(BillingsApi::kNoRecordReturned));
    QVERIFY(!env.toasts().contains(QStringLiteral("ok")));
    QTRY_COMPARE(env.controller->balanceDue(), 0.0);
    QTest::qWait(100);
    QCOMPARE(env.sent("POST", kPaymentsTabPath).size(), 2);
    QVERIFY(!tab->toolbarAddPaymentButton());  // settled: nothing more to pay
  }

  // A removal that ends while the form is open raises the balance: the banner and the amount
  // check follow it, so an amount above the opening balance but within the new one is sent.
  void formFollowsTheBalance() {
    const Json billing = paymentsInvoice("Issued", 50, 149.5);
    BillingPaymentsEnv env(billing);
    OrderPaymentsTab* tab = env.open(kPaymentsPhone, billing);
    QTRY_COMPARE(tab->cardList()->model()->rowCount(), 2);
    env.server.on("DELETE", kPaymentsTabPath + "/501").reply(200, paymentsInvoiceReply(paymentsInvoice("Issued", 150, 49.5))).delay(400ms);
    clickPaymentRemove(tab->cardList(), 0);
    answerPaymentWarning(env.window.get(), true);
    QTRY_VERIFY(env.controller->isRemoving(Id::ofInteger(501)));
    RecordPaymentDialog* dialog = env.openForm(tab->addPaymentButton());
    QVERIFY(dialog);
    QCOMPARE(dialog->amountField()->text(), QStringLiteral("50.00"));
    typePaymentAmount(dialog, QStringLiteral("120"));
    QVERIFY(!dialog->amountField()->validate());
    QTRY_COMPARE(dialog->balanceLabel()->text(), FormatHelper::currency(150));
    QVERIFY(dialog->amountField()->validate());
    env.server.on("POST", kPaymentsTabPath).reply(201, paymentsInvoiceReply(paymentsInvoice("Issued", 30, 169.5)));
    QTest::mouseClick(formScaffoldSubmit(dialog), Qt::LeftButton);
    QTRY_COMPARE(env.sent("POST", kPaymentsTabPath).size(), 1);
    QCOMPARE(env.sent("POST", kPaymentsTabPath).first().body, QByteArray(R"({"amount":120.0,"payment_method":"CASH"})"));
  }

  // Cancel sends nothing; Proceed sends one DELETE of the encoded id and the card turns its ring,
  // which takes no second press; then the payments are read again.
  void removalAsksFirstAndRunsOnce() {
    const Json billing = paymentsInvoice("Issued", 0, 149.5);
    BillingPaymentsEnv env(billing);
    OrderPaymentsTab* tab = env.open(kPaymentsPhone, billing);
    PaymentCardListView* list = tab->cardList();
    QTRY_COMPARE(list->model()->rowCount(), 2);
    const QByteArray encoded = kPaymentsTabPath + "/al%2F2%20b";

    clickPaymentRemove(list, 1);
    QCOMPARE(answerPaymentWarning(env.window.get(), false),
             QStringLiteral("Remove payment?|") + FormatHelper::currency(49.5) +
                 QStringLiteral(" will no longer be applied to this invoice."));
    QTest::qWait(50);
    QVERIFY(env.sent("DELETE", encoded).isEmpty());

    env.server.on("DELETE", encoded).reply(200, paymentsInvoiceReply(paymentsInvoice("Issued", 49.5, 100))).delay(400ms);
    env.server.on("GET", kPaymentsTabPath).reply(200, paymentsReply(Json::array({paymentsAllocations()[0]})));
    clickPaymentRemove(list, 1);
    answerPaymentWarning(env.window.get(), true);
    QTRY_VERIFY(list->model()->index(1, 0).data(PaymentCardModel::removingRole).toBool());
    QVERIFY(list->isSpinning());
    clickPaymentRemove(list, 1);
    QTest::qWait(50);
    QVERIFY(!env.window->findChild<WarningDialog*>());
    QTRY_COMPARE(list->model()->rowCount(), 1);
    QCOMPARE(env.sent("DELETE", encoded).size(), 1);
    QVERIFY(env.sent("DELETE", encoded).first().body.isEmpty());
    QCOMPARE(env.sent("GET", kPaymentsTabPath).size(), 2);
    QVERIFY(!list->isSpinning());
    // The settled invoice now has a balance again.
    QTRY_VERIFY(tab->addPaymentButton()->isVisible());
  }

  // The table's cells ("—" for what is missing, the reference under the method, the amount
  // bold), its "Remove" action asking first, its one page; a 503 shows its message with "Retry"
  // (never the empty text) until a read succeeds.
  void tableCellsAndEmptyText() {
    const Json billing = paymentsInvoice("Issued", 10, 149.5);
    BillingPaymentsEnv env(billing);
    OrderPaymentsTab* tab = env.open(kPaymentsDesktop, billing);
    AppDataTable* table = tab->table();
    QTRY_COMPARE(table->body()->tableModel()->dataRowCount(), 2);
    QCOMPARE(paymentCellText(table, 0, 0), FormatHelper::dateTime(QDateTime(QDate(2026, 3, 4), QTime(2, 30), Qt::UTC).toLocalTime()));
    QCOMPARE(paymentCellText(table, 0, 1), QStringLiteral("Cash"));
    QCOMPARE(paymentCellText(table, 0, 2), QStringLiteral("\u2014"));
    QCOMPARE(paymentCellText(table, 0, 3), FormatHelper::currency(100));
    QCOMPARE(paymentCellText(table, 1, 0), QStringLiteral("\u2014"));
    QCOMPARE(paymentCellText(table, 1, 1), QStringLiteral("GCash/GC-778812"));
    QCOMPARE(paymentCellText(table, 1, 2), QStringLiteral("Second half"));
    QCOMPARE(table->body()->tableModel()->cell(1, 3)->fontWeight, 700);
    const DatatableCell* actions = table->body()->tableModel()->cell(1, 4);
    QCOMPARE(actions->kind, DatatableCellKind::rowActions);
    QCOMPARE(actions->actions.size(), 1);
    QCOMPARE(actions->actions.first().label, QStringLiteral("Remove"));
    actions->actions.first().onTap();
    QCOMPARE(answerPaymentWarning(env.window.get(), false).section(QLatin1Char('|'), 0, 0), QStringLiteral("Remove payment?"));
    QVERIFY(env.sent("DELETE", kPaymentsTabPath + "/al%2F2%20b").isEmpty());

    env.server.on("GET", kPaymentsTabPath).reply(503, Json{{"message", "Payments unavailable"}});
    awaitTask(env.controller->fetchPayments(QStringLiteral("77")));
    QWidget* failure = nullptr;
    QTRY_VERIFY((failure = table->findChild<QWidget*>(QStringLiteral("datatable_error_state"))) != nullptr &&
                failure->isVisibleTo(table));
    QCOMPARE(table->body()->tableModel()->dataRowCount(), 0);
    QVERIFY(failure->findChild<QLabel*>());
    QCOMPARE(failure->findChild<QLabel*>()->text(), QStringLiteral("Payments unavailable"));
    QVERIFY(env.toasts().contains(QStringLiteral("Payments unavailable")));

    env.server.on("GET", kPaymentsTabPath).reply(200, paymentsReply(paymentsAllocations()));
    QTest::mouseClick(failure->findChild<QPushButton*>(QStringLiteral("details_retry")), Qt::LeftButton);
    QTRY_COMPARE(table->body()->tableModel()->dataRowCount(), 2);
    QCOMPARE(env.sent("GET", kPaymentsTabPath).size(), 3);
  }

  // The phone cards: method over date ("—" without one), the amount, and the empty text.
  void phoneCards() {
    const Json billing = paymentsInvoice("Issued", 10, 149.5);
    BillingPaymentsEnv env(billing);
    OrderPaymentsTab* tab = env.open(kPaymentsPhone, billing);
    PaymentCardListView* list = tab->cardList();
    QTRY_COMPARE(list->model()->rowCount(), 2);
    const QModelIndex second = list->model()->index(1, 0);
    QCOMPARE(second.data(PaymentCardModel::methodRole).toString(), QStringLiteral("GCash"));
    QCOMPARE(second.data(PaymentCardModel::dateRole).toString(), QStringLiteral("\u2014"));
    QCOMPARE(second.data(PaymentCardModel::amountRole).toString(), FormatHelper::currency(49.5));
    QCOMPARE(second.data(ListRoles::automationId).toString(), QStringLiteral("billing_payment_card_al/2 b"));
    QVERIFY(!tab->emptyText()->isVisible());
    QCOMPARE(list->height(), 2 * list->cardDelegate()->rowHeight() + 2 * list->frameWidth());

    env.server.on("GET", kPaymentsTabPath).reply(200, paymentsReply(Json::array()));
    awaitTask(env.controller->fetchPayments(QStringLiteral("77")));
    QTRY_VERIFY(tab->emptyText()->isVisible());
    QCOMPARE(tab->emptyText()->text(), QStringLiteral("No payments applied to this invoice yet."));
    QVERIFY(!list->isVisible());

    // A 503, then an answer that cannot be read: the failure and "Retry", never the empty text.
    for (const auto& [status, reply, said] :
         {std::tuple<int, Json, QString>{503, Json{{"message", "Payments unavailable"}}, "Payments unavailable"},
          std::tuple<int, Json, QString>{200, Json{{"data", "none"}}, BillingsApi::kUnreadableReply}}) {
      env.server.on("GET", kPaymentsTabPath).reply(status, reply);
      awaitTask(env.controller->fetchPayments(QStringLiteral("77")));
      QTRY_VERIFY(tab->errorState() && tab->errorState()->isVisible());
      QCOMPARE(tab->errorState()->findChild<QLabel*>()->text(), said);
      QVERIFY(!tab->emptyText()->isVisible());
      QVERIFY(!list->isVisible());
    }
    env.server.on("GET", kPaymentsTabPath).reply(200, paymentsReply(paymentsAllocations()));
    QTest::mouseClick(tab->errorState()->findChild<QPushButton*>(QStringLiteral("details_retry")), Qt::LeftButton);
    QTRY_COMPARE(list->model()->rowCount(), 2);
    QTRY_VERIFY(list->isVisible());
    QVERIFY(!tab->errorState());
  }

  // The amount as entered against the balance with half a cent of slack, neither side rounded;
  // an amount that is nothing once taken to cents is refused; 0 sets no bound.
  void amountCheck_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("balance");
    QTest::addColumn<QString>("error");
    const QString aboveZero = QStringLiteral("Enter an amount greater than 0");
    QTest::newRow("zero") << "0" << 100.0 << aboveZero;
    QTest::newRow("negative") << "-5" << 100.0 << aboveZero;
    QTest::newRow("no number") << "abc" << 100.0 << aboveZero;
    QTest::newRow("blank") << "  " << 100.0 << aboveZero;
    QTest::newRow("under a cent") << "0.004" << 100.0 << aboveZero;
    QTest::newRow("a cent over") << "100.01" << 100.004 << QStringLiteral("Cannot exceed the balance due of ") +
                                                                FormatHelper::currency(100.004);
    QTest::newRow("the balance in cents") << "100.00" << 100.004 << QString();
    QTest::newRow("under half a cent over") << "100.004" << 100.0 << QString();
    QTest::newRow("half a cent over: the limit") << "100.005" << 100.0 << QString();
    QTest::newRow("beyond half a cent") << "100.006" << 100.0 << QStringLiteral("Cannot exceed the balance due of ") +
                                                                   FormatHelper::currency(100.0);
    QTest::newRow("no balance, no bound") << "5000" << 0.0 << QString();
  }
  void amountCheck() {
    QFETCH(QString, text);
    QFETCH(double, balance);
    QFETCH(QString, error);
    QCOMPARE(billingPaymentAmountError(text, balance).value_or(QString()), error);
  }

  void screenshots() {
    Screenshots shots{QStringLiteral("billing-payments")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      const Json billing = paymentsInvoice("Issued", 350.75, 149.5);
      BillingPaymentsEnv env(billing);
      OrderPaymentsTab* tab = env.open(size, billing);
      QTRY_COMPARE(env.controller->payments().size(), 2);
      QTest::qWait(50);
      shots.grab(env.window.get(), QStringLiteral("tab"), size, dark);
      if (size != kPaymentsDesktop) {
        env.server.on("DELETE", kPaymentsTabPath + "/501").reply(200, paymentsInvoiceReply(billing)).delay(2s);
        runDetached(env.controller->removePayment(Id::ofInteger(501)), QStringLiteral("test"));
        QTRY_VERIFY(tab->cardList()->isSpinning());
        shots.grab(env.window.get(), QStringLiteral("removing"), size, dark);
      }
      QWidget* add = size == kPaymentsDesktop ? static_cast<QWidget*>(tab->toolbarAddPaymentButton()) : tab->addPaymentButton();
      RecordPaymentDialog* dialog = env.openForm(add);
      QVERIFY(dialog);
      QTest::qWait(350);  // the phone's page slide
      shots.grab(env.window.get(), QStringLiteral("form"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstBillingPaymentsTab)
#include "tst_billing_payments_tab.moc"
