// A customer order's Payments tab in a shown window over a controller loaded from the fake
// server, driven with the mouse: a payment recorded through the form (the POST body the server
// received, the button off while it runs, the cards and balance after it); a removal asked first
// (Cancel sends nothing, Proceed sends the DELETE with the card's ring meanwhile, a second card
// removable while the first runs); the balance card and the button by the order's status and
// amounts; and the tab's pictures (build/tests/customers/screenshots).
#include "screens/admin/customers/customer_details/order_details/customer_order_payments_tab.h"

#include "app/config/colors_config.h"
#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_details_controller.h"
#include "screens/admin/order_page/payment_cards.h"
#include "screens/admin/order_page/record_payment_dialog.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/toaster.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// The ids in these paths tie the fixtures together: customer 7 and order 41 are what open() gives
// the controller, and 5 is the store selected in PaymentsTabEnv. Change an id in one place and the
// requests no longer meet the registered replies. The payments path serves the GET of the list and
// the POST of a new payment; a DELETE adds "/1" or "/2" to it.
const QByteArray kTabOrderPath = "/admin/customers/7/orders/41";
const QByteArray kTabPaymentsPath = "/admin/customers/7/orders/41/payments";
const QByteArray kTabSettingsPath = "/admin/5/counter/settings";
// Applied by open() when the window is wider than 900: at 1366 the tab is a 560 px panel on the
// right, at 390 it fills the window.
constexpr int kTabPanelWidth = 560;

Json tabOrder(const char* status, double total, double received) {
  return Json{{"id", 41}, {"reference", "OR-41"}, {"status", status}, {"total", total}, {"payment_received", received},
              {"created_at", "2026-03-04T01:00:00Z"}};
}
// The envelope used for the order's GET, for the POST and for the successful DELETEs. It carries
// the order without its payments, so a changed card list has to come from the payments GET.
Json tabOrderReply(const Json& order) { return Json{{"message", "Done"}, {"data", Json{{"order", order}}}}; }

// The two amounts add up to 39.5, the received figure of the orders they are used with. Their
// order matters too: row 0 is payment 1 (Cash) and row 1 is payment 2 (GCash), and the removal
// test picks rows by that.
const Json kTabPayments = Json::array({
    Json{{"id", 1}, {"amount", 10}, {"payment_method", "Cash"}, {"paid_at", "2026-03-04T02:30:00Z"}},
    Json{{"id", 2}, {"amount", 29.5}, {"payment_method", "GCash"}, {"reference_number", "GC-778812"},
         {"paid_at", "2026-03-04T03:15:00Z"}},
});

// Fake server, signed-in cashier, fixed clock and window for one test. The constructor registers
// the replies, open() then builds and loads the tab, so a reply needed by the first load must be
// in place before open(). The server is declared first and is therefore destroyed last, after the
// objects that send requests to it.
struct PaymentsTabEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  TimingsOverride timings{instantOverlays()};
  // Later on the same UTC day as the order (01:00) and its payments (02:30 and 03:15).
  ClockOverride clock{QDateTime(QDate(2026, 3, 4), QTime(6, 0), Qt::UTC)};
  std::unique_ptr<QWidget> window;
  std::unique_ptr<CustomerOrderDetailsController> controller;
  // Not owned here: the window's layout makes the tab a child of the window, so the pointer
  // dangles once the window is reset.
  OrderPaymentsTab* tab = nullptr;
  // Texts caught by the UserMessages sink; toasts() joins them with the Toaster's history.
  QStringList messages;

  // Pass an empty array as payments to get the tab without cards.
  explicit PaymentsTabEnv(const Json& order, const Json& payments = kTabPayments) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("cashier")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    // The sink holds `this`, which is why the destructor has to replace it.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    server.on("GET", kTabOrderPath).reply(200, tabOrderReply(order));
    server.on("GET", kTabPaymentsPath).reply(200, Json{{"data", Json{{"payments", payments}}}});
    // Cash is the default, which is what the form is expected to preselect; it has no label, while
    // GCASH has one and asks for a reference.
    server.on("GET", kTabSettingsPath)
        .reply(200, Json{{"data", Json{{"payment_methods", Json::array({
                                            Json{{"code", "GCASH"}, {"label", "GCash"}, {"requires_reference", true}},
                                            Json{{"code", "Cash"}, {"is_default", true}},
                                        })}}}});
  }
  // The window goes first because the tab inside it was built on the controller pointer. Left to
  // the members' reverse order, the controller would be destroyed while the tab still exists. The
  // empty sink then drops the callback that captured this object.
  ~PaymentsTabEnv() {
    window.reset();
    controller.reset();
    UserMessages::connectSink({});
  }

  // The window at `size` with the tab in it (in a panel's width at a desktop size), the
  // controller seeded, given the window as its context and loaded, as the views do.
  OrderPaymentsTab* open(QSize size) {
    window = std::make_unique<QWidget>();
    window->setProperty("tavoroRole", QStringLiteral("page"));
    auto* row = new QHBoxLayout(window.get());
    row->setContentsMargins(0, 0, 0, 0);
    controller = std::make_unique<CustomerOrderDetailsController>(QStringLiteral("7"), Id::ofInteger(41));
    // The seed differs from what the tests load: "Pending" with a balance of 0. A later wait for
    // 60.50 or for a row's status can therefore be met by the fetched order, not by the seed.
    controller->setOrder(Order::fromJson(tabOrder("Pending", 0, 0)));
    tab = customerOrderPaymentsTab(controller.get(), ColorsConfig::dynamicTextPrimary(),
                                   ColorsConfig::dynamicTextSecondary());
    if (size.width() > 900) {
      // The stretch takes the spare width and pushes the fixed-width tab to the right edge.
      row->addStretch(1);
      tab->setFixedWidth(kTabPanelWidth);
    }
    row->addWidget(tab);
    window->resize(size);
    window->show();
    window->activateWindow();
    // A warning instead of QVERIFY, whose bare return does not fit a function returning a pointer.
    // The test goes on and fails at its own first check.
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    controller->setViewContext(window.get());
    if (!awaitTask(controller->fetchOrderDetails()).finished) qWarning("the order did not load");
    // Runs the event loop a little longer, so that updates queued by the load can reach the
    // widgets.
    QTest::qWait(20);
    return tab;
  }

  // The path must match exactly, so asking for the payments path does not count requests to "/1"
  // or "/2" below it. The result is a copy in the order the server recorded them.
  QList<RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == method && request.path == path) found << request;
    return found;
  }
  // A message may arrive by either channel, so both are searched. The Toaster's entries come
  // first, so the list is not in order of time.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

// Gives null for an unknown name, and the callers use the result unchecked: the name must be that
// of a label in the tab.
QLabel* tabLabel(QWidget* tab, const char* name) { return tab->findChild<QLabel*>(QString::fromLatin1(name)); }

// A mouse click on the remove button of a card.
void clickRemove(PaymentCardListView* list, int row) {
  // The button is an area computed by the delegate, not a widget, so the click goes to the
  // viewport, in whose coordinates visualRect() answers.
  const QRect rect = list->visualRect(list->model()->index(row, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, PaymentCardDelegate::removeButton(rect).center());
}

// The open warning's title and message joined by "|", after pressing Proceed or Cancel; "<no
// dialog>" without one.
QString answerWarning(QWidget* window, bool proceed) {
  WarningDialog* dialog = nullptr;
  // The dialog may appear some time after the click, so it is polled for up to 2 s; the assignment
  // comes first in the condition so that the visibility check sees the dialog just found.
  if (!QTest::qWaitFor([&] { return (dialog = window->findChild<WarningDialog*>()) != nullptr && dialog->isVisible(); }, 2000))
    return QStringLiteral("<no dialog>");
  QStringList texts;
  if (auto* header = dialog->findChild<DialogHeader*>()) texts << header->titleLabel()->text();
  // The dialog has other labels besides the message; "taken by" picks out the message. The texts
  // are read before the click, since the dialog is gone afterwards.
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (label->text().contains(QStringLiteral("taken by"))) texts << label->text();
  QTest::mouseClick(proceed ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton(), Qt::LeftButton);
  // Waiting until the dialog is gone keeps the next call from finding this one. If it stays, the
  // extra text makes an exact comparison of the result fail.
  if (!QTest::qWaitFor([&] { return window->findChild<WarningDialog*>() == nullptr; })) texts << QStringLiteral("<still open>");
  return texts.join(QLatin1Char('|'));
}

}  // namespace

class TstCustomerOrderPaymentsTab : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each test function and data row; the history is static and would otherwise carry
  // over.
  void cleanup() { Toaster::clearHistory(); }

  // "Add Payment" opens the shared form on the balance of the moment (60.50) with the store's
  // methods and Cash chosen; 20.004 with a reference and notes goes out as 20.0 with the code
  // and the trimmed texts, the button is off while it runs, and after it the form is closed, the
  // balance and the cards are the server's.
  void addPaymentThroughTheForm() {
    PaymentsTabEnv env(tabOrder("Partially Paid", 100, 39.5));
    OrderPaymentsTab* tab = env.open(QSize(1366, 768));
    QTRY_COMPARE(tabLabel(tab, "customer_order_payments_balance")->text(), FormatHelper::currency(60.5));
    auto* add = tab->findChild<PrimaryButton*>(QStringLiteral("add_payment_button"));
    QVERIFY(add && add->isVisible() && add->isEnabled());
    QCOMPARE(add->height(), 44);
    QCOMPARE(add->label(), QStringLiteral("Add Payment"));

    // The 300 ms delay keeps the request running long enough to observe the disabled button. The
    // reply raises received from 39.5 to 59.5.
    env.server.on("POST", kTabPaymentsPath).reply(201, tabOrderReply(tabOrder("Partially Paid", 100, 59.5))).delay(300ms);
    // Registered before the form is used, so the reload after the POST finds the third payment.
    env.server.on("GET", kTabPaymentsPath)
        .reply(200, Json{{"data", Json{{"payments", Json::array({kTabPayments[0], kTabPayments[1],
                                                                  Json{{"id", 3}, {"amount", 20}, {"payment_method", "GCASH"}}})}}}});
    QTest::mouseClick(add, Qt::LeftButton);
    RecordPaymentDialog* dialog = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (dialog = env.window->findChild<RecordPaymentDialog*>()) && dialog->isVisible(); }));
    QTRY_VERIFY(!dialog->isLoadingMethods());
    QCOMPARE(dialog->amountField()->text(), QStringLiteral("60.50"));
    QCOMPARE(dialog->balanceLabel()->text(), FormatHelper::currency(60.5));
    QCOMPARE(dialog->methodField()->value(), std::optional<QString>(QStringLiteral("Cash")));
    QCOMPARE(dialog->methods().size(), 2);
    // The only other press while the form shows opens nothing more.
    QTest::mouseClick(add, Qt::LeftButton);
    // Gives a second form time to appear; counting at once would prove nothing.
    QTest::qWait(50);
    QCOMPARE(env.window->findChildren<RecordPaymentDialog*>().size(), 1);

    // The field already holds 60.50; without the selection the typed digits would be added to it.
    dialog->amountField()->lineEdit()->selectAll();
    QTest::keyClicks(dialog->amountField()->lineEdit(), QStringLiteral("20.004"));
    QTest::keyClicks(dialog->referenceField()->lineEdit(), QStringLiteral(" R1 "));
    QTest::keyClicks(dialog->notesField()->textEdit(), QStringLiteral("  first half "));
    QTest::mouseClick(dialog->dialogFooter()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY(env.controller->isAddingPayment());
    QTRY_VERIFY(!add->isEnabled());
    QTRY_VERIFY(!env.window->findChild<RecordPaymentDialog*>());
    const QList<RecordedRequest> posts = env.sent("POST", kTabPaymentsPath);
    QCOMPARE(posts.size(), 1);
    // Compared as raw bytes, so the key order and the form "20.0" count as well as the values.
    QCOMPARE(posts.first().body,
             QByteArray(R"({"amount":20.0,"payment_method":"Cash","reference_number":"R1","notes":"first half"})"));
    // 100 - 59.5 = 40.5, from the order in the POST's reply.
    QTRY_COMPARE(tabLabel(tab, "customer_order_payments_balance")->text(), FormatHelper::currency(40.5));
    QTRY_COMPARE(tab->cardList()->model()->rowCount(), 3);
    QVERIFY(add->isEnabled());
  }

  // A removal asks "Remove payment?" with the amount and the method; Cancel sends nothing. Proceed
  // sends the DELETE and the card shows its ring meanwhile (its button takes no click); the other
  // card can be removed at the same time. A refused removal brings the button back.
  void removeAsksFirstAndShowsTheRing() {
    PaymentsTabEnv env(tabOrder("Paid", 39.5, 39.5));
    OrderPaymentsTab* tab = env.open(QSize(390, 844));
    PaymentCardListView* list = tab->cardList();
    QTRY_COMPARE(list->model()->rowCount(), 2);
    QCOMPARE(list->model()->index(1, 0).data(ListRoles::automationId).toString(),
             QStringLiteral("customer_order_payment_card_2"));

    clickRemove(list, 0);
    QCOMPARE(answerWarning(env.window.get(), false),
             QStringLiteral("Remove payment?|") + FormatHelper::currency(10) +
                 QStringLiteral(" taken by Cash will be removed and the order's balance recalculated."));
    QTest::qWait(50);
    QVERIFY(env.sent("DELETE", kTabPaymentsPath + "/1").isEmpty());

    // Both replies are held for 400 ms so that the removals overlap: the second has to be
    // confirmed while the first is still running, or the two ids are not seen together below.
    env.server.on("DELETE", kTabPaymentsPath + "/1").reply(200, tabOrderReply(tabOrder("Partially Paid", 39.5, 29.5))).delay(400ms);
    env.server.on("DELETE", kTabPaymentsPath + "/2").reply(200, tabOrderReply(tabOrder("Unpaid", 39.5, 0))).delay(400ms);
    clickRemove(list, 0);
    QCOMPARE(answerWarning(env.window.get(), true).section(QLatin1Char('|'), 0, 0), QStringLiteral("Remove payment?"));
    QTRY_VERIFY(list->model()->index(0, 0).data(PaymentCardModel::removingRole).toBool());
    QVERIFY(list->isSpinning());
    QVERIFY(!list->model()->index(1, 0).data(PaymentCardModel::removingRole).toBool());
    clickRemove(list, 0);  // the ring takes no click
    QTest::qWait(50);
    QVERIFY(!env.window->findChild<WarningDialog*>());
    clickRemove(list, 1);
    QVERIFY(answerWarning(env.window.get(), true).contains(QStringLiteral(" taken by GCash ")));
    QTRY_COMPARE(env.controller->deletingPaymentIds().size(), 2);
    QTRY_COMPARE(env.sent("DELETE", kTabPaymentsPath + "/2").size(), 1);
    // Still one request for payment 1, although its card was clicked again during the removal.
    QCOMPARE(env.sent("DELETE", kTabPaymentsPath + "/1").size(), 1);
    // The payments GET still answers with both payments, so the cards are listed again and row 0
    // can be used for the refused removal.
    QTRY_VERIFY(env.controller->deletingPaymentIds().isEmpty());
    QTRY_VERIFY(!list->isSpinning());
    QVERIFY(env.sent("DELETE", kTabPaymentsPath + "/1").first().body.isEmpty());

    // Replaces the successful reply for payment 1; the server's own message is expected to reach
    // the user.
    env.server.on("DELETE", kTabPaymentsPath + "/1").reply(409, Json{{"message", "Locked"}});
    clickRemove(list, 0);
    answerWarning(env.window.get(), true);
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Locked")));
    QTRY_VERIFY(!list->model()->index(0, 0).data(PaymentCardModel::removingRole).toBool());
    QCOMPARE(list->model()->rowCount(), 2);
  }

  // The balance card and the button by the order's status and figures; no payments (or a failed
  // payments load) show the empty text.
  void balanceCardAndButton_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("received");
    QTest::addColumn<QString>("pill");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("bar");
    QTest::addColumn<bool>("button");
    // The bar is received divided by total: 40 / 100 = 0.4.
    QTest::newRow("partly paid") << "Partially Paid" << 100.0 << 40.0 << "Partially Paid" << "Balance Due" << 0.4 << true;
    QTest::newRow("nothing paid") << "Unpaid" << 80.0 << 0.0 << "Unpaid" << "Balance Due" << 0.0 << true;
    QTest::newRow("nothing due") << "Paid" << 80.0 << 80.0 << "Fully Paid" << "Balance Settled" << 1.0 << false;
    // With total 0 there is nothing to divide by and nothing due, so the bar is full. The pill
    // follows the figures, not the "Unpaid" status.
    QTest::newRow("total 0") << "Unpaid" << 0.0 << 0.0 << "Fully Paid" << "Balance Settled" << 1.0 << false;
    // 120 of 100 would be 1.2; the bar stops at 1.0.
    QTest::newRow("overpaid") << "Paid" << 100.0 << 120.0 << "Fully Paid" << "Balance Settled" << 1.0 << false;
    // Here the status decides: 100 is still due, yet a voided or cancelled order takes no payment,
    // so the button is hidden.
    QTest::newRow("voided, still due") << "Voided" << 100.0 << 0.0 << "Unpaid" << "Balance Due" << 0.0 << false;
    QTest::newRow("cancelled, still due") << "Cancelled" << 100.0 << 30.0 << "Partially Paid" << "Balance Due" << 0.3
                                          << false;
  }
  void balanceCardAndButton() {
    QFETCH(QString, status);
    QFETCH(double, total);
    QFETCH(double, received);
    PaymentsTabEnv env(tabOrder(status.toUtf8().constData(), total, received), Json::array());
    OrderPaymentsTab* tab = env.open(QSize(390, 844));
    // No row uses the seed's "Pending", so a match shows that the fetched order has arrived.
    QTRY_COMPARE(env.controller->order()->status, std::optional<QString>(status));
    QFETCH(QString, pill);
    // Looked up anew on each call, so the polling below does not hold on to a pill that has been
    // replaced.
    const auto shownPill = [tab] { return tab->findChild<StatusPill*>(QStringLiteral("customer_order_payments_status_pill")); };
    QTRY_VERIFY(shownPill() && shownPill()->label() == pill);
    QCOMPARE(shownPill()->tone(), orderBalanceStatus(env.controller->balanceDue(), received).tone);
    QVERIFY(shownPill()->isOutlined() && shownPill()->pillSize() == StatusPillSize::compact);
    QTEST(tabLabel(tab, "customer_order_payments_caption")->text(), "caption");
    QCOMPARE(tabLabel(tab, "customer_order_payments_total")->text(), FormatHelper::currency(total));
    QCOMPARE(tabLabel(tab, "customer_order_payments_paid")->text(), FormatHelper::currency(received));
    QFETCH(double, bar);
    // The value comes from a floating-point division, hence a tolerance instead of equality.
    QVERIFY(qAbs(tab->findChild<OrderPaymentProgressBar*>()->value() - bar) < 1e-9);
    QCOMPARE(tab->findChild<OrderPaymentProgressBar*>()->height(), 8);
    QTEST(tab->findChild<PrimaryButton*>(QStringLiteral("add_payment_button"))->isVisible(), "button");
    QVERIFY(tabLabel(tab, "customer_order_payments_empty")->isVisible());
    QVERIFY(!tab->cardList()->isVisible());
  }

  void screenshots() {
    Screenshots shots{QStringLiteral("customer-order-payments")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      // Created before the environment, so the theme is in place when the widgets are built and
      // outlives them.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      PaymentsTabEnv env(tabOrder("Partially Paid", 100, 39.5));
      OrderPaymentsTab* tab = env.open(size);
      QTRY_COMPARE(tab->cardList()->model()->rowCount(), 2);
      shots.grab(env.window.get(), QStringLiteral("tab"), size, dark);
      // Two seconds keep the ring turning while the "removing" picture is taken.
      env.server.on("DELETE", kTabPaymentsPath + "/2").reply(200, tabOrderReply(tabOrder("Partially Paid", 100, 10))).delay(2s);
      // Started on the controller directly, so no warning dialog covers the card in the picture.
      runDetached(env.controller->deletePayment(Id::ofInteger(2)), QStringLiteral("test"));
      QTRY_VERIFY(tab->cardList()->isSpinning());
      shots.grab(env.window.get(), QStringLiteral("removing"), size, dark);
      QTest::mouseClick(tab->addPaymentButton(), Qt::LeftButton);
      RecordPaymentDialog* dialog = nullptr;
      // The form can show before its methods have loaded; waiting puts the loaded state in the
      // picture. A failed check in here leaves just this lambda, not the whole test function.
      QVERIFY(QTest::qWaitFor([&] { return (dialog = env.window->findChild<RecordPaymentDialog*>()) && !dialog->isLoadingMethods(); }));
      shots.grab(env.window.get(), QStringLiteral("form"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstCustomerOrderPaymentsTab)
#include "tst_customer_order_payments_tab.moc"
