// The order page against the fake server, opened through the router at "/pos/orders/42": the
// actions offered by role, status, age and the invoices module (app bar and compact buttons);
// "Cancel" sends nothing and "Proceed" marks as paid; the title while loading and its fall-backs;
// "Order not found" and "Retry"; "Create Invoice" opening the invoice, and the invoices list when
// the answer named none or never came; the compact cards; print
// failures toasted without their prefix, one print at a time.
#include "screens/admin/orders/order_details/order_details_screen.h"

#include "app/interceptor/api/api_messages.h"
#include "app/platform/printing_client.h"
#include "orders_screen_test_env.h"
#include "screens/admin/orders/order_details/widgets/order_details_compact_view.h"
#include "screens/admin/order_page/order_lines_view.h"
#include "screens/admin/orders/orders_api.h"
#include "shared/helpers/format_helper.h"
#include "support/await_task.h"
#include "support/overlay_test_window.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Opens the order page in a router window against a scripted server and checks what it shows,
// offers and sends. A test builds a DetailsScreenEnv, whose openDetails scripts the order and
// payments replies, opens the location and waits for the page to load; the test then clicks or
// calls the page and reads widgets, toasts and request counts. Replies have to be scripted before
// the step that triggers the request. Short fixed waits come before checks that nothing was sent,
// and delayed replies hold a loading or busy state open long enough to be seen. The lines' view is
// tested on its own in a plain window.
const QByteArray kDetailsScreenOrderPath = "/admin/5/orders/42";
const QByteArray kDetailsScreenPaymentsPath = "/admin/5/orders/42/payments";
const QString kDetailsScreenLocation = QStringLiteral("/pos/orders/42?reference=ORD-42");

// Builds the order that the tests share, and several of their expectations rest on its numbers. Of
// the total of 300, 100 is received, which leaves the balance of 200 asked for in the payment
// dialog. The spaces around GCash and Ria check trimming. Mocha has no quantity, so its text falls
// back to 1, and it is marked as returned.
Json detailsScreenOrder(const char* status, const char* createdAt, bool customer = true) {
  Json order{{"id", 42},
             {"reference", "ORD-42"},
             {"status", status},
             {"total", 300},
             {"amount", 300},
             {"payment_received", 100},
             {"payment_method", " GCash "},
             {"created_at", createdAt},
             {"cashier", Json{{"id", 3}, {"first_name", " Ria "}, {"last_name", ""}, {"username", "ria"}}},
             {"items", Json::array({Json{{"id", 1}, {"product_name", "Latte"}, {"quantity", 2}, {"unit_name", "pieces"},
                                         {"price", 150}, {"total", 300}},
                                    Json{{"id", 2}, {"product_name", "Mocha"}, {"price", 90}, {"total", 90},
                                         {"is_returned", true}}})}};
  // Without a customer the key is left out altogether, which is the case where an admin is not
  // offered "Create Invoice".
  if (customer) order["customer"] = Json{{"id", 7}, {"name", "Ana Cruz"}};
  return order;
}

// Lists the actions on offer inside one named container, as the part of the object name after the
// prefix: "order_action_void" gives "void". A missing container gives a one-entry list such as "no
// order_details_compact", so a comparison fails with a readable reason instead of passing for an
// empty list.
QStringList detailsActionNames(QWidget* root, const char* within) {
  QStringList names;
  QWidget* slot = root->findChild<QWidget*>(QString::fromLatin1(within));
  if (!slot) return {QStringLiteral("no ") + QString::fromLatin1(within)};
  for (QWidget* child : slot->findChildren<QWidget*>()) {
    // Visibility is judged relative to the page, so buttons in a container that the page has
    // hidden are skipped, whatever the state of the window itself. The 13 cut off below is the
    // length of this prefix and has to change with it.
    if (child->objectName().startsWith(QLatin1String("order_action_")) && child->isVisibleTo(root))
      names << child->objectName().mid(13);
  }
  return names;
}

struct DetailsScreenEnv : OrdersScreenEnv {
  using OrdersScreenEnv::OrdersScreenEnv;

  // Scripts a successful order and an empty payment list, then opens the location. Null means that
  // the window or the page never appeared. If the wait for the order and payments runs out, the
  // page is still returned, so a non-null result does not prove that the order loaded. A test that
  // needs another reply for the order scripts it after this call, as this one sets its own.
  OrderDetailsScreen* openDetails(const Json& order, QSize size, const QString& location = kDetailsScreenLocation) {
    server.on("GET", kDetailsScreenOrderPath).reply(200, Json{{"data", order}});
    server.on("GET", kDetailsScreenPaymentsPath).reply(200, Json{{"data", Json::array()}});
    serve(Json::array());
    if (!openRouterWindow(window, router, auth->auth(), size, location)) return nullptr;
    OrderDetailsScreen* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = window->findChild<OrderDetailsScreen*>()) != nullptr; })) return nullptr;
    if (!QTest::qWaitFor([&] { return page->controller()->order().has_value() && !page->controller()->isLoadingPayments(); }))
      return page;
    // Gives the event loop a moment to carry out work queued by the finished loads before a test
    // looks at the widgets.
    QTest::qWait(30);
    return page;
  }
};

}  // namespace

class TstOrderDetailsScreen : public QObject {
  Q_OBJECT

 private slots:
  // The override is held in a member so that it lasts through all the tests of the class; a local
  // one would end with this function.
  void initTestCase() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanupTestCase() { _timings.reset(); }
  // Runs after each test and each data row. The history outlives a single test, so a toast left
  // from one could otherwise satisfy or break the toast checks of the next.
  void cleanup() { Toaster::clearHistory(); }

  void actionsByRoleStatusAndAge_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("createdAt");
    QTest::addColumn<bool>("customer");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QStringList>("actions");
    // The other rows' dates count back from this day: 2 March is three days earlier and 25
    // February is eight.
    const QString today = QStringLiteral("2025-03-05T01:00:00Z");
    const QStringList billings{QStringLiteral("pos"), QStringLiteral("orders"), QStringLiteral("billings")};
    const QStringList noBillings{QStringLiteral("pos"), QStringLiteral("orders")};
    QTest::newRow("cashier, unpaid today") << "cashier" << "Unpaid" << today << true << billings
                                           << QStringList{"mark_paid", "void"};
    QTest::newRow("admin with invoices") << "admin" << "Unpaid" << today << true << billings
                                         << QStringList{"mark_paid", "create_invoice", "void"};
    // Differs from the row above only in the customer, so the missing create_invoice can be put
    // down to that alone.
    QTest::newRow("admin, no customer") << "admin" << "Unpaid" << today << false << billings
                                        << QStringList{"mark_paid", "void"};
    QTest::newRow("manager, no invoices module") << "manager" << "Unpaid" << today << true << noBillings
                                                 << QStringList{"mark_paid", "void"};
    // This row and the next differ only in age and lie on either side of the refund limit: offered
    // after three days, gone after eight.
    QTest::newRow("paid three days ago") << "admin" << "Paid" << "2025-03-02T01:00:00Z" << true << noBillings
                                         << QStringList{"refund"};
    QTest::newRow("paid eight days ago") << "admin" << "Paid" << "2025-02-25T01:00:00Z" << true << noBillings
                                         << QStringList{};
    QTest::newRow("refunded yesterday") << "admin" << "Refunded" << "2025-03-04T01:00:00Z" << true << billings
                                        << QStringList{};
    // Status, age, customer and modules are those of the admin row that gets three actions, so the
    // empty list here comes from the role.
    QTest::newRow("production staff") << "production staff" << "Unpaid" << today << true << billings << QStringList{};
  }
  // The app bar's buttons with desktop chrome and the compact buttons on a phone offer the same;
  // print stays for everyone.
  void actionsByRoleStatusAndAge() {
    QFETCH(QString, role);
    QFETCH(QString, status);
    QFETCH(QString, createdAt);
    QFETCH(bool, customer);
    QFETCH(QStringList, modules);
    QFETCH(QStringList, actions);
    DetailsScreenEnv env(role);
    AuthStoreOption option;
    option.effectiveModules = modules;
    // The modules are put in place before the page opens, so that its first build already works
    // with them.
    env.auth->auth().applyModulesFromStoreOption(option, false);
    OrderDetailsScreen* page = env.openDetails(
        detailsScreenOrder(status.toUtf8().constData(), createdAt.toUtf8().constData(), customer), kOrdersDesktopSize);
    QVERIFY(page && page->controller()->order());
    QTRY_COMPARE(detailsActionNames(page, "order_details_actions_slot"), actions);
    QTRY_VERIFY(page->findChild<CompactIconButton*>(QStringLiteral("order_details_print")));
    // Shrinking the same window moves the page to its compact layout without a reload, so both
    // layouts are checked against one loaded order.
    env.window->resize(kOrdersPhoneSize);
    QTRY_COMPARE(detailsActionNames(page, "order_details_compact"), actions);
    // The empty list also proves that the slot still exists and only hides its buttons; had it
    // been removed, the helper would return its "no ..." entry.
    QTRY_COMPARE(detailsActionNames(page, "order_details_actions_slot"), QStringList{});
  }

  // "Cancel" sends nothing; "Proceed" marks the order paid, reloads the payments and drops the
  // action.
  void markAsPaidAsksFirst() {
    DetailsScreenEnv env;
    OrderDetailsScreen* page = env.openDetails(detailsScreenOrder("Partially Paid", "2025-03-05T01:00:00Z"), kOrdersDesktopSize);
    QVERIFY(page);
    // The server's answer to the payment is a complete order with status Paid and 300 received, so
    // the page has a new state from which to drop the action.
    Json paid = detailsScreenOrder("Paid", "2025-03-05T01:00:00Z");
    paid["payment_received"] = 300;
    env.server.on("POST", "/admin/5/orders/42/mark-as-paid").reply(200, Json{{"data", paid}});
    // Presses "mark as paid", answers the dialog with the named button and returns the question
    // that was shown. A step that fails returns a short text such as "no dialog", which then shows
    // up in the caller's comparison.
    auto answer = [&](const char* button) -> QString {
      QAbstractButton* action = nullptr;
      if (!QTest::qWaitFor([&] { return (action = page->findChild<QAbstractButton*>(QStringLiteral("order_action_mark_paid"))); }))
        return QStringLiteral("no action");
      action->click();
      QWidget* dialog = nullptr;
      if (!QTest::qWaitFor([&] { return (dialog = env.window->findChild<QWidget*>(QStringLiteral("warning_dialog"))) && dialog->isVisible(); }))
        return QStringLiteral("no dialog");
      // The text is read before the click, because the choice closes the dialog and its label goes
      // with it.
      const QString message = dialog->findChild<QLabel*>(QStringLiteral("warning_dialog_message"))->text();
      QAbstractButton* choice = dialog->findChild<QAbstractButton*>(QString::fromLatin1(button));
      if (!choice) return QStringLiteral("no button");
      choice->click();
      // Waits until the dialog is gone, so that the next call cannot find the old one and click in
      // it.
      QTest::qWaitFor([&] { return !env.window->findChild<QWidget*>(QStringLiteral("warning_dialog")); }, 2000);
      return message;
    };
    // The amount is the remaining balance, not the total: 300 less the 100 received gives 200.
    QCOMPARE(answer("dialog_secondary"),
             QStringLiteral("Record a payment of ") + FormatHelper::currency(200) +
                 QStringLiteral(" for the remaining balance and mark this order as paid?"));
    // A request sent by mistake would arrive a little later, so the count of zero means something
    // only after a pause.
    QTest::qWait(100);
    QCOMPARE(env.server.hits("POST", "/admin/5/orders/42/mark-as-paid"), 0);
    // The page has already loaded the payments on opening, so the reload is checked as one more
    // than this count rather than as a fixed number.
    const int paymentLoads = env.server.hits("GET", kDetailsScreenPaymentsPath);
    answer("form_submit");
    QTRY_COMPARE(env.server.hits("POST", "/admin/5/orders/42/mark-as-paid"), 1);
    QCOMPARE(QByteArray::fromStdString(env.server.requests().last().json().dump()).isEmpty(), false);
    QTRY_COMPARE(env.server.hits("GET", kDetailsScreenPaymentsPath), paymentLoads + 1);
    QTRY_VERIFY(!detailsActionNames(page, "order_details_actions_slot").contains(QStringLiteral("mark_paid")));
  }

  // No reference: the title skeleton while loading; a reference shows at once; a blank loaded
  // reference falls back to the route's, then to "Order Details".
  void titleRules() {
    DetailsScreenEnv env;
    Json blank = detailsScreenOrder("Paid", "2025-03-05T01:00:00Z");
    blank["reference"] = "  ";
    // The title is checked further down while the order is still on its way, so the reply has to
    // be slow enough for those checks to run first.
    env.server.on("GET", kDetailsScreenOrderPath).delay(std::chrono::milliseconds(400));
    OrderDetailsScreen* page = env.openDetails(blank, kOrdersDesktopSize, QStringLiteral("/pos/orders/42"));
    QVERIFY(page);
    // Both sources are empty here, a blank reference in the order and none in the route, so only
    // the fixed text is left.
    QCOMPARE(page->displayReference(), QStringLiteral("Order Details"));
    env.router->go(QStringLiteral("/pos/orders"));
    // The old page must be gone before the next one is opened, or findChild could return it and
    // the checks would read the wrong page.
    QTRY_VERIFY(!env.window->findChild<OrderDetailsScreen*>());
    env.router->push(QStringLiteral("/pos/orders/42?reference=ORD-42"));
    QTRY_VERIFY((page = env.window->findChild<OrderDetailsScreen*>()) != nullptr);
    // Guards the check that follows: the title has to be read before the order has arrived.
    QVERIFY(page->controller()->isLoading() || !page->controller()->order());
    auto* title = page->findChild<AppBarTitle*>(QStringLiteral("order_details_title"));
    QVERIFY(title);
    // The order's own reference is blank, so "ORD-42" can come only from the route.
    QCOMPARE(title->titleLabel()->text(), QStringLiteral("ORD-42"));
    QTRY_VERIFY(page->controller()->order());
    QCOMPARE(page->displayReference(), QStringLiteral("ORD-42"));

    env.router->go(QStringLiteral("/pos/orders"));
    QTRY_VERIFY(!env.window->findChild<OrderDetailsScreen*>());
    env.router->push(QStringLiteral("/pos/orders/42"));
    // A QPointer turns null if the page is deleted while the waits below run the event loop, so
    // the condition can test it before using it.
    QPointer<OrderDetailsScreen> loading;
    QTRY_VERIFY((loading = env.window->findChild<OrderDetailsScreen*>()) != nullptr);
    // The same object name belongs to an AppBarTitle when the route carries a reference and to a
    // placeholder when it does not; the type passed to findChild tells them apart.
    QTRY_VERIFY(loading && loading->findChild<SkeletonPlaceholder*>(QStringLiteral("order_details_title")));
    QVERIFY(loading->findChild<QWidget*>(QStringLiteral("order_details_skeleton")));
  }

  // A failed load shows "Order not found"; "Retry" shows the order, its cards and its lines.
  void notFoundThenRetry() {
    DetailsScreenEnv env;
    OrderDetailsScreen* page = env.openDetails(detailsScreenOrder("Unpaid", "2025-03-05T01:00:00Z"), kOrdersPhoneSize);
    QVERIFY(page);
    // The first load has succeeded by now, so the 404 also has to replace an order that is already
    // on show.
    env.server.on("GET", kDetailsScreenOrderPath).reply(404, Json{{"message", "Order not found."}});
    QVERIFY(awaitTask(page->reload()).finished);
    // This pointer is used again after the retry, so the test relies on the page hiding the panel
    // rather than deleting it.
    QWidget* notFound = page->findChild<QWidget*>(QStringLiteral("order_details_not_found"));
    QTRY_VERIFY(notFound && notFound->isVisible());
    env.server.on("GET", kDetailsScreenOrderPath).reply(200, Json{{"data", detailsScreenOrder("Unpaid", "2025-03-05T01:00:00Z")}});
    // The button is found by type alone, so a second button in this panel would make it unclear
    // which one gets clicked.
    QAbstractButton* retry = notFound->findChild<QAbstractButton*>();
    QVERIFY(retry);
    retry->click();
    QTRY_VERIFY(page->controller()->order());
    QTRY_VERIFY(!notFound->isVisible());
    auto* compact = page->findChild<OrderDetailsCompactView*>(QStringLiteral("order_details_compact"));
    QVERIFY(compact && compact->itemsView());
    const OrderLinesModel* items = compact->itemsView()->linesModel();
    // Both lines are listed, as the returned Mocha stays in the view and counts in "Items (2)".
    QCOMPARE(items->rowCount(), 2);
    // The unit "pieces" is shortened to "pcs", and the figure after the sign is the price of one,
    // 150, not the line's total of 300.
    QCOMPARE(items->index(0).data(OrderLinesModel::quantityRole).toString(),
             QStringLiteral("2 pcs \u00d7 ") + FormatHelper::currency(150));
    QCOMPARE(items->index(1).data(OrderLinesModel::quantityRole).toString(),
             QStringLiteral("1 \u00d7 ") + FormatHelper::currency(90));
    // The accessible text joins name, return mark, quantity line and total. The last two amounts
    // are equal only because one Mocha costs 90.
    QCOMPARE(items->index(1).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Mocha, Returned, 1 \u00d7 ") + FormatHelper::currency(90) + QStringLiteral(", ") +
                 FormatHelper::currency(90));
    QStringList texts;
    // The labels are gathered first and searched by text, so the checks do not depend on where in
    // the cards a value stands.
    for (QLabel* label : compact->findChildren<QLabel*>()) texts << label->text();
    for (const QString& expected : {QStringLiteral("Items (2)"), QStringLiteral("GCash"), QStringLiteral("Ria"),
                                    FormatHelper::currency(300), QStringLiteral("Amount Paid")})
      QVERIFY2(texts.contains(expected), qPrintable(expected));
    QVERIFY(compact->findChild<QWidget*>(QStringLiteral("order_customer_field")));
  }

  // The lines' view is as tall as its rows at its width: narrower, the long name wraps and it
  // grows; given other lines, it follows them.
  void itemsViewIsAsTallAsItsRows() {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* view = new OrderLinesView(OrderLinesLook::storeOrder());
    column->addWidget(view);
    column->addStretch(1);
    window.resize(600, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Quantity and price are the same for all the lines, so differences in row height come from
    // the names.
    const auto line = [](const char* name) {
      return OrderLine{QString::fromUtf8(name), QStringLiteral("1 \u00d7 ") + FormatHelper::currency(10),
                       FormatHelper::currency(10)};
    };
    // Adds up what the delegate asks for at the view's present viewport width. The width is read
    // anew on each call, so the same function gives the right sum before and after the resize.
    const auto rowsHeight = [view] {
      QStyleOptionViewItem option;
      option.rect = QRect(0, 0, view->viewport()->width(), 0);
      int height = 0;
      for (int row = 0; row < view->model()->rowCount(); ++row)
        height += view->itemDelegate()->sizeHint(option, view->model()->index(row, 0)).height();
      return height;
    };
    view->setLines({line("Arabica Beans Single Origin Medium Roast")});
    QTRY_COMPARE(view->height(), rowsHeight());
    const int wide = view->height();
    // At 170 pixels the long name no longer fits on one line, whereas at 600 it had far more room.
    window.resize(170, 500);
    // The new height arrives with a later layout pass, so the growth is waited for before the
    // exact height is compared.
    QTRY_VERIFY(view->height() > wide);
    QCOMPARE(view->height(), rowsHeight());
    view->setLines({line("Latte"), line("Mocha"), line("Arabica Beans Single Origin Medium Roast")});
    QTRY_COMPARE(view->height(), rowsHeight());
    // Three rows, one of them wrapped, must exceed twice the height of the single wide row; a view
    // that kept its old height would fail here.
    QVERIFY(view->height() > wide * 2);
  }

  // "Create Invoice" posts once, shows busy meanwhile and opens the new invoice's page.
  void createInvoiceOpensIt() {
    DetailsScreenEnv env;
    OrderDetailsScreen* page = env.openDetails(detailsScreenOrder("Unpaid", "2025-03-05T01:00:00Z"), kOrdersDesktopSize);
    QVERIFY(page);
    env.server.on("POST", "/admin/5/orders/42/billing")
        .reply(201, Json{{"data", Json{{"billing", Json{{"id", 77}}}}}})
        .delay(std::chrono::milliseconds(300));
    QAbstractButton* action = nullptr;
    QTRY_VERIFY((action = page->findChild<QAbstractButton*>(QStringLiteral("order_action_create_invoice"))) != nullptr);
    action->click();
    // The reply is held back for 300 ms, which leaves time to see the busy state and to start the
    // second attempt while the first is still running.
    QTRY_VERIFY(page->isCreatingInvoice());
    // Calls the page directly, as a second press would, without depending on whether the button
    // can still be clicked. The single POST counted below shows that this attempt sent nothing.
    runDetached(page->_createInvoice(), QStringLiteral("test"));
    // The 77 is taken from data.billing.id in the reply.
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/billings/77"));
    QCOMPARE(env.server.hits("POST", "/admin/5/orders/42/billing"), 1);
    QCOMPARE(QByteArray::fromStdString(env.server.requests().at(env.server.requests().size() - 1).json().dump()),
             QByteArray(R"({"issue":true})"));
  }

  // An invoice made without its id in the answer (a 201 {"message":"ok"}), or sent without an
  // answer back, was or may have been made: the message says which (not "ok"), the invoices list
  // opens (it reads them afresh), and the order page offers "Create Invoice" no more: a second
  // press sends nothing.
  void invoiceWithoutItsIdOrAnAnswer_data() {
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("said");
    // The expected texts are the application's own constants, so rewording a message does not
    // break the test.
    QTest::newRow("accepted without its id") << true << OrdersApi::kInvoiceUnreadable;
    QTest::newRow("no answer back") << false << api_messages::kMayHaveBeenRecorded;
  }
  void invoiceWithoutItsIdOrAnAnswer() {
    QFETCH(bool, answered);
    QFETCH(QString, said);
    DetailsScreenEnv env;
    OrderDetailsScreen* page = env.openDetails(detailsScreenOrder("Unpaid", "2025-03-05T01:00:00Z"), kOrdersDesktopSize);
    QVERIFY(page);
    const QByteArray billing = "/admin/5/orders/42/billing";
    // The status reports success but the body holds no invoice id, so there is no single invoice
    // page to open.
    if (answered) env.server.on("POST", billing).reply(201, Json{{"message", "ok"}});
    else env.server.on("POST", billing).closeBeforeReply();
    QAbstractButton* action = nullptr;
    QTRY_VERIFY((action = page->findChild<QAbstractButton*>(QStringLiteral("order_action_create_invoice"))) != nullptr);
    action->click();
    // The location ends without an id: the list is opened in place of one invoice. The test goes
    // on using the page afterwards, so it relies on the page staying alive beneath the list.
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/billings"));
    QCOMPARE(env.server.hits("POST", billing), 1);
    QVERIFY(env.toasts().contains(said));
    QVERIFY(!env.toasts().contains(QStringLiteral("ok")));
    QVERIFY(!page->isCreatingInvoice());
    // The order is still unpaid and still has a customer, so the lost action comes from the
    // attempt itself and not from the order's data.
    QStringList offered;
    for (const OrderAction& a : page->availableActions()) offered << a.key;
    QCOMPARE(offered, (QStringList{"mark_paid", "void"}));
    // Goes past the missing button straight to the method, which has to refuse by itself; the
    // pause then gives a stray request time to show up.
    runDetached(page->_createInvoice(), QStringLiteral("test"));
    QTest::qWait(100);
    QCOMPARE(env.server.hits("POST", billing), 1);
  }

  // A failing printer's text is toasted without "Bad state: "; a second press while printing
  // prints nothing more.
  void printFailureIsToastedCleanly() {
    DetailsScreenEnv env;
    CapturingPrintingClient printing;
    printing.failure = QStringLiteral("Printer is offline");
    // The client is a local object registered by address, so it has to be unregistered before it
    // goes out of scope.
    PrintingClient::setCurrent(&printing);
    env.server.on("GET", "/admin/settings/receipt-setting")
        .reply(200, Json{{"data", Json{{"connection_type", "System"}, {"printer_ip", "ipp://office"}, {"show_logo", false}}}})
        .delay(std::chrono::milliseconds(200));
    OrderDetailsScreen* page = env.openDetails(detailsScreenOrder("Paid", "2025-03-05T01:00:00Z"), kOrdersDesktopSize);
    QVERIFY(page);
    runDetached(page->_print(), QStringLiteral("test"));
    // Started while the first print still waits for the receipt settings, which take 200 ms to
    // arrive; without that delay the first might be over already.
    runDetached(page->_print(), QStringLiteral("test"));
    QTRY_VERIFY(!page->isPrinting());
    PrintingClient::setCurrent(nullptr);
    // One settings request for two calls shows that the second stopped before doing any work.
    QCOMPARE(env.server.hits("GET", "/admin/settings/receipt-setting"), 1);
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Printer is offline")));
    for (const QString& toast : env.toasts()) QVERIFY2(!toast.contains(QLatin1String("Bad state")), qPrintable(toast));
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(TstOrderDetailsScreen)
#include "tst_order_details_screen.moc"
