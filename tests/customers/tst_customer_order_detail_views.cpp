// A customer order's page and panel against the fake server: the panel's Details tab showing the
// document from 560 px of tab width and the compact cards below it as the panel is resized, with
// the actions staying in its header, and each panel's own controller gone with it; the page's compact cards and 46 px buttons; "Cancel" on every
// question sending nothing; "Proceed" on a refund posting it and the header losing its actions; the
// first load's skeleton, its error with "Retry"; print failures toasted without their prefixes, one
// print at a time; and pictures of both views in both themes.
#include "screens/admin/customers/customer_details/order_details/customer_order_detail_screen.h"

#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/platform/printing_client.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "locator.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_actions.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_detail_body.h"
#include "screens/admin/order_page/order_print_action.h"
#include "screens/admin/order_page/order_lines_view.h"
#include "screens/admin/order_page/payment_cards.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_payments_tab.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

const QByteArray kCovOrderPath = "/admin/customers/7/orders/42";
// Built from kCovOrderPath during static initialisation, which runs from top to bottom within a
// file, so it has to stay below that constant.
const QByteArray kCovPaymentsPath = kCovOrderPath + "/payments";
// The desktop size leaves room for a 780 px panel, and the phone size is narrower than the 560 px
// the document needs, so a page there shows the compact cards.
const QSize kCovDesktop{1366, 768};
const QSize kCovPhone{390, 844};
// Now: Mar 5 2026, 10:00 company time (+08:00).
const char* const kCovToday = "2026-03-05T01:00:00Z";
// Three company days before the fixed clock. For a paid order this age offers a refund, where an
// order of today offers a void.
const char* const kCovThreeDaysAgo = "2026-03-02T01:00:00Z";

// The figures fit together: lines of 300 and 90 make the total of 390, and the default 100
// received leaves 290 due. The third line is returned and has no total of its own, so its 120 is
// not part of the order's total and its amount has to be worked out from quantity and price.
Json covOrder(const char* status, const char* createdAt, double received = 100) {
  return Json{{"id", 42},
              {"reference", "OR-2026-00042"},
              {"status", status},
              {"sub_total", 390},
              {"discount", 0},
              {"total", 390},
              {"payment_received", received},
              {"change_amount", 0},
              {"payment_method", "GCash"},
              {"payment_reference", "GC-5521"},
              {"created_at", createdAt},
              {"cashier", Json{{"id", 3}, {"first_name", "Ria"}, {"last_name", "Santos"}, {"username", "ria"}}},
              {"items", Json::array({Json{{"id", 1}, {"product_name", "Iced Latte"}, {"brand", "Kapé"}, {"quantity", 2},
                                          {"unit_name", "pieces"}, {"price", 150}, {"total", 300}},
                                     Json{{"id", 2}, {"product_name", "Blueberry Muffin"}, {"quantity", 1}, {"price", 90},
                                          {"total", 90}},
                                     Json{{"id", 3}, {"product_name", "Cold Brew Concentrate 1L"}, {"quantity", 1},
                                          {"unit_name", "bottle"}, {"price", 120}, {"is_returned", true}}})}};
}

// The order's read and both of its POST actions are answered in this same envelope, with the order
// under "data" and "order".
Json covOrderReply(const Json& order) { return Json{{"data", Json{{"order", order}}}}; }

// An admin signed in, the clock fixed, the window shown and the order's reads answered.
struct CovEnv {
  // Declared first and so destroyed last: the server outlives the other members, which may still
  // use it while they go.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<ClockOverride> clock;
  // Set by its initialiser, so the overlay timings are already in force when the constructor's
  // body creates the window.
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<OverlayTestWindow> window;
  // The pages already handed out by openPage. The pointers are only compared, never followed, so
  // an entry may outlive its page.
  QList<QObject*> opened;

  // The order counts: the API address points at the fake server before the signed-in environment
  // is built, and the user and the clock are in place before the window that will hold the views.
  // The toast history is emptied so that toasts() starts from nothing.
  explicit CovEnv(QSize size) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    clock = std::make_unique<ClockOverride>(QDateTime(QDate(2026, 3, 5), QTime(2, 0), Qt::UTC));
    Toaster::clearHistory();
    window = std::make_unique<OverlayTestWindow>(size);
    // Payments are answered with an empty list by default. The order's own read has no answer yet:
    // openPanel and openPage add it, or the test does when it opens a page without a row.
    server.on("GET", kCovPaymentsPath).reply(200, Json{{"data", Json::array()}});
  }
  // Destroys the window, and the views in it, while the server, the sign-in, the clock and the
  // timings still exist.
  ~CovEnv() { window.reset(); }

  QWidget* context() const { return window->window.get(); }

  // Waits until the view's first load (order and payments) has ended.
  template <typename View>
  View* loaded(View* view) {
    if (!QTest::qWaitFor([&] { return view->isVisible(); })) return nullptr;
    // Not loading alone would also be true before the load has begun, so a request for the
    // payments must have reached the server as well.
    if (!QTest::qWaitFor([&] { return server.hits("GET", kCovPaymentsPath) > 0 && !view->controller()->isLoading(); }))
      return nullptr;
    // A short turn of the event loop lets posted layout and repaint events run before the test
    // reads the view.
    QTest::qWait(30);
    return view;
  }

  // The reply is registered before the panel is shown, because its load may start at once. The
  // same order is also passed in as the row the panel starts from.
  CustomerOrderDetailSidebarBody* openPanel(const Json& order) {
    server.on("GET", kCovOrderPath).reply(200, covOrderReply(order));
    auto* body = new CustomerOrderDetailSidebarBody(QStringLiteral("7"), Id::ofText(QStringLiteral("42")), Order::fromJson(order));
    // Guards against the body being deleted while the panel opens: the caller then gets null
    // instead of a dangling pointer.
    QPointer<CustomerOrderDetailSidebarBody> guard(body);
    AppRightSidebarOptions options;
    options.includeHeader = false;
    // At 1366 px the limit of 0.62 is about 847 px, so the panel really opens at 780. The minimum
    // of 420 lets a drag take it below the 560 px where the cards replace the document.
    options.initialWidth = 780;
    options.minWidth = 420;
    options.maxWidthFraction = 0.62;
    // The result of show is not awaited here. The test goes on at once and waits for the body to
    // become visible and loaded instead.
    runDetached(AppRightSidebar::show<bool>(context(), body, options), QStringLiteral("test panel"));
    return guard ? loaded(body) : nullptr;
  }

  // Without an order no reply is registered, so the caller has to do that first, and the page
  // starts with only the id. With `wait` false it returns as soon as the page is visible, while
  // its first load may still be running.
  CustomerOrderDetailScreen* openPage(const std::optional<Json>& order, bool wait = true) {
    if (order) server.on("GET", kCovOrderPath).reply(200, covOrderReply(*order));
    runDetached(CustomerOrderDetailScreen::show(context(), QStringLiteral("7"),
                                                order ? std::optional(Order::fromJson(*order)) : std::nullopt,
                                                Id::ofText(QStringLiteral("42"))),
                QStringLiteral("test page"));
    QPointer<CustomerOrderDetailScreen> guard;
    // The page is created inside show, so it is looked up among the window's children. Pages
    // opened earlier may still be there, and skipping those in `opened` finds the new one.
    if (!QTest::qWaitFor([&] {
          for (auto* found : context()->findChildren<CustomerOrderDetailScreen*>())
            if (!opened.contains(found)) guard = found;
          return guard != nullptr;
        }))
      return nullptr;
    // Remembered so that the next openPage does not take this page for its own.
    opened << guard.data();
    CustomerOrderDetailScreen* page = guard;
    if (!wait) return QTest::qWaitFor([&] { return guard && guard->isVisible(); }) ? page : nullptr;
    return guard ? loaded(page) : nullptr;
  }

  // Counts POSTs to every path, so it also catches a request sent to the wrong address, which a
  // count for one path would miss.
  int posts() const {
    int count = 0;
    for (const RecordedRequest& request : server.requests()) count += request.method == "POST" ? 1 : 0;
    return count;
  }

  // Read from the toaster's history, so a toast that has already left the screen is still found.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all;
  }

  // Presses the action and answers its question with `button`; gives the question's text.
  QString answer(QWidget* view, const QString& key, const char* button) {
    // Each step that fails returns its own text, such as "no dialog". The caller compares the
    // result with the expected question, so a failed comparison shows how far it got.
    QAbstractButton* action = nullptr;
    if (!QTest::qWaitFor([&] {
          action = view->findChild<QAbstractButton*>(QStringLiteral("customer_order_action_") + key);
          return action && action->isVisible();
        }))
      return QStringLiteral("no action");
    action->click();
    QWidget* dialog = nullptr;
    // The dialog is looked for under the window and not under the view.
    if (!QTest::qWaitFor([&] { return (dialog = context()->findChild<QWidget*>(QStringLiteral("warning_dialog"))) && dialog->isVisible(); }))
      return QStringLiteral("no dialog");
    // Copied before the click, because the dialog and its label go away once it is answered.
    const QString message = dialog->findChild<QLabel*>(QStringLiteral("warning_dialog_message"))->text();
    QAbstractButton* choice = dialog->findChild<QAbstractButton*>(QString::fromLatin1(button));
    if (!choice) return QStringLiteral("no button");
    choice->click();
    // Waits up to two seconds for the dialog to be gone, so that a later question is not mistaken
    // for this one.
    QTest::qWaitFor([&] { return !context()->findChild<QWidget*>(QStringLiteral("warning_dialog")); }, 2000);
    return message;
  }
};

QString covTitle(CustomerOrderDetailView* view) { return view->titleBlock()->titleLabel()->text(); }

// A view may have no subtitle label at all, which reads as an empty subtitle.
QString covSubtitle(CustomerOrderDetailView* view) {
  return view->titleBlock()->subtitleLabel() ? view->titleBlock()->subtitleLabel()->text() : QString();
}

// A label gives its text; any other widget of that name gives its accessible name, which is how a
// whole row can read "Payment: GCash". A name that is not found returns "no " and the name, so the
// failed comparison says what is missing.
QString covText(QWidget* root, const QString& name) {
  if (auto* label = root->findChild<QLabel*>(name)) return label->text();
  if (QWidget* widget = root->findChild<QWidget*>(name)) return widget->accessibleName();
  return QStringLiteral("no ") + name;
}

}  // namespace

class TstCustomerOrderDetailViews : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this after each test function and each data row, so no toast carries over into
  // the next one.
  void cleanup() { Toaster::clearHistory(); }

  // The panel at 780 px shows the document; narrowed below 560 px of tab width the compact cards
  // without buttons (the header keeps the actions); widened again the document. Two panels of
  // one order hold two controllers under their own tags.
  void panelSwitchesAcross560() {
    CovEnv env(kCovDesktop);
    CustomerOrderDetailSidebarBody* panel = env.openPanel(covOrder("Partially Paid", kCovToday));
    QVERIFY(panel);
    // Only the start of the tag is fixed. What follows sets apart two panels showing the same
    // order.
    QVERIFY2(panel->tag().startsWith(QStringLiteral("customer-order-sidebar-42-")), qPrintable(panel->tag()));
    QVERIFY(Locator::instance().isRegistered<CustomerOrderDetailsController>(panel->tag()));
    CustomerOrderDetailBody* details = panel->tabs()->detailBody();
    // Retried because the choice follows the laid-out width, which may settle after the load.
    QTRY_COMPARE(details->shown(), CustomerOrderDetailBody::Shown::document);
    QVERIFY(details->width() >= CustomerOrderDetailBody::documentMinWidth);
    QCOMPARE(panel->barActions()->shownKeys(), (QStringList{"mark_paid", "void"}));
    QCOMPARE(covTitle(panel), QStringLiteral("OR-2026-00042"));
    // 01:00 UTC shown in company time, +08:00.
    QCOMPARE(covSubtitle(panel), QStringLiteral("Mar 5, 2026 9:00 AM"));
    QCOMPARE(panel->statusSlot()->status(), QStringLiteral("Partially Paid"));

    auto* sidebar = env.context()->findChild<AppRightSidebarPanel*>();
    QVERIFY(sidebar);
    // A positive drag narrows the panel: 780 − 260 = 520 px, so the tab inside it is surely below
    // 560.
    sidebar->onResizeDrag(260);  // narrower
    QTRY_VERIFY(details->width() < CustomerOrderDetailBody::documentMinWidth);
    QTRY_COMPARE(details->shown(), CustomerOrderDetailBody::Shown::compact);
    QVERIFY(details->compactView());
    // The compact view has its row of buttons in the panel too, but it must be empty and hidden,
    // or each action would be offered twice. isVisibleTo asks whether it would show inside the
    // tab, whatever the state of the window around it.
    QCOMPARE(panel->tabs()->actionButtons()->shownKeys(), QStringList{});
    QVERIFY(!panel->tabs()->actionButtons()->isVisibleTo(details));
    QCOMPARE(panel->barActions()->shownKeys(), (QStringList{"mark_paid", "void"}));
    // A negative drag widens the panel again, far enough for the tab to pass 560 px.
    sidebar->onResizeDrag(-120);
    QTRY_COMPARE(details->shown(), CustomerOrderDetailBody::Shown::document);

    const QString firstTag = panel->tag();
    // The same order again, with the first panel still open. If the tag came from the order's id
    // alone, the two would share one controller, and closing either would take it from the other.
    CustomerOrderDetailSidebarBody* second = env.openPanel(covOrder("Partially Paid", kCovToday));
    QVERIFY(second);
    QVERIFY(second->tag() != firstTag);
    QVERIFY(second->controller() != panel->controller());
    QVERIFY(Locator::instance().isRegistered<CustomerOrderDetailsController>(firstTag));
    // Closing a panel removes its own controller only.
    const QString secondTag = second->tag();
    // The tag was copied beforehand because closing may destroy the second panel, after which it
    // can no longer be asked.
    auto* close = second->findChild<QAbstractButton*>(QStringLiteral("quick_view_close"));
    QVERIFY(close);
    close->click();
    // Retried, since the controller goes when the panel is torn down and not necessarily within
    // the click.
    QTRY_VERIFY(!Locator::instance().isRegistered<CustomerOrderDetailsController>(secondTag));
    QVERIFY(Locator::instance().isRegistered<CustomerOrderDetailsController>(firstTag));
  }

  // The page on a phone: the header's texts, the cards (information rows, the painted lines with
  // the returned one, the totals) and the buttons under them; no header actions; print offered.
  void pageShowsCardsAndButtons() {
    CovEnv env(kCovPhone);
    CustomerOrderDetailScreen* page = env.openPage(covOrder("Partially Paid", kCovToday));
    QVERIFY(page);
    QVERIFY2(page->tag().startsWith(QStringLiteral("customer-order-42-")), qPrintable(page->tag()));
    CustomerOrderDetailBody* details = page->tabs()->detailBody();
    QTRY_COMPARE(details->shown(), CustomerOrderDetailBody::Shown::compact);
    QCOMPARE(covTitle(page), QStringLiteral("OR-2026-00042"));
    // The page is the reverse of the panel: here the header stays without actions and the tab's
    // buttons carry them.
    QCOMPARE(page->barActions()->shownKeys(), QStringList{});
    QTRY_COMPARE(page->tabs()->actionButtons()->shownKeys(), (QStringList{"mark_paid", "void"}));
    QVERIFY(page->tabs()->actionButtons()->isVisible());
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("customer_order_print")));

    CustomerOrderCompactView* compact = details->compactView();
    QCOMPARE(covText(compact, "customer_order_detail_payment"), QStringLiteral("Payment: GCash"));
    QCOMPARE(covText(compact, "customer_order_detail_reference"), QStringLiteral("Reference: GC-5521"));
    QCOMPARE(covText(compact, "customer_order_detail_cashier"), QStringLiteral("Cashier: Ria Santos"));
    auto* items = compact->findChild<QWidget*>(QStringLiteral("customer_order_items_card"));
    QVERIFY(items);
    QCOMPARE(items->findChild<QLabel*>(QStringLiteral("section_card_title"))->text(), QStringLiteral("Items (3)"));
    // The lines are painted from a model and have no labels of their own, so their texts are read
    // through the model's roles.
    OrderLinesModel* lines = compact->linesView()->linesModel();
    QCOMPARE(lines->rowCount(), 3);
    const QString symbol = FormatHelper::currency(0).chopped(4);
    QCOMPARE(lines->index(0).data(OrderLinesModel::quantityRole).toString(), "x2 pcs · " + symbol + "150.00");
    QCOMPARE(lines->index(2).data(OrderLinesModel::returnedRole).toBool(), true);
    // This line has no total, so the amount is 1 × 120, shown even though the line was returned.
    QCOMPARE(lines->index(2).data(OrderLinesModel::amountRole).toString(), symbol + "120.00");
    QVERIFY(lines->index(2).data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("RETURNED")));
    // The identifier counts from 0, so the second line ends in 1.
    QCOMPARE(lines->index(1).data(OrderLinesModel::identifierRole).toString(), QStringLiteral("customer_order_line_1"));
    // Discount 0: no row; change 0: in the normal colour.
    QVERIFY(!compact->findChild<QWidget*>(QStringLiteral("customer_order_detail_discount")));
    QCOMPARE(covText(compact, "customer_order_detail_total_value"), symbol + "390.00");
    QCOMPARE(covText(compact, "customer_order_detail_paid_value"), symbol + "100.00");
  }

  // Each question's text with the balance of the moment; "Cancel" sends nothing.
  void cancelSendsNothing_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("createdAt");
    QTest::addColumn<double>("received");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");
    const QString symbol = FormatHelper::currency(0).chopped(4);
    // 390 − 100 = 290 is the balance the question must name.
    QTest::newRow("mark as paid, 290 due")
        << "Partially Paid" << kCovToday << 100.0 << "mark_paid"
        << "Record a payment of " + symbol + "290.00 for the remaining balance and mark this order as paid?";
    // 400 received against a total of 390: an overpaid order counts as nothing due, and the
    // question must not name a negative amount.
    QTest::newRow("mark as paid, nothing due") << "Unpaid" << kCovToday << 400.0 << "mark_paid"
                                               << "Mark this order as fully paid?";
    // Both this row and the next are a fully paid order. Only its age differs, and it turns the
    // void of today into a refund after three days.
    QTest::newRow("void") << "Paid" << kCovToday << 390.0 << "void" << "Void this order? This cannot be undone.";
    QTest::newRow("refund") << "Paid" << kCovThreeDaysAgo << 390.0 << "refund" << "Refund this order? This cannot be undone.";
  }
  void cancelSendsNothing() {
    QFETCH(QString, status);
    QFETCH(QString, createdAt);
    QFETCH(double, received);
    QFETCH(QString, key);
    QFETCH(QString, message);
    CovEnv env(kCovPhone);
    // The temporary byte arrays live until the end of this whole expression, and covOrder copies
    // their text into the JSON, so no pointer is kept for too long.
    CustomerOrderDetailScreen* page =
        env.openPage(covOrder(status.toUtf8().constData(), createdAt.toUtf8().constData(), received));
    QVERIFY(page);
    QCOMPARE(env.answer(page, key, "dialog_secondary"), message);
    // Gives a request sent by mistake time to reach the server. Counting at once could find 0
    // simply because it had not arrived.
    QTest::qWait(150);
    QCOMPARE(env.posts(), 0);
    QVERIFY(page->tabs()->actionButtons()->shownKeys().contains(key));
  }

  // "Proceed" on the panel's refund posts {} once; the refunded order leaves the header without
  // actions, and it can still be printed.
  void refundProceedsAndDropsTheActions() {
    CovEnv env(kCovDesktop);
    CustomerOrderDetailSidebarBody* panel = env.openPanel(covOrder("Paid", kCovThreeDaysAgo, 390));
    QVERIFY(panel);
    QCOMPARE(panel->barActions()->shownKeys(), QStringList{"refund"});
    // The delay keeps the POST under way long enough for the test to see isVoidingOrRefunding
    // before the reply changes the order.
    env.server.on("POST", kCovOrderPath + "/refund")
        .reply(200, covOrderReply(covOrder("Refunded", kCovThreeDaysAgo, 390)))
        .delay(200ms);
    QCOMPARE(env.answer(panel, QStringLiteral("refund"), "form_submit"), QStringLiteral("Refund this order? This cannot be undone."));
    QTRY_VERIFY(panel->controller()->isVoidingOrRefunding());
    // "Refunded" offers no action at all, so an empty header shows that the replied order has
    // replaced the old one.
    QTRY_COMPARE(panel->barActions()->shownKeys(), QStringList{});
    QCOMPARE(env.server.hits("POST", kCovOrderPath + "/refund"), 1);
    // Looks at the last request recorded, so it relies on the refund being followed by no other
    // request. The body must be an empty object and not missing.
    QCOMPARE(QByteArray::fromStdString(env.server.requests().last().json().dump()), QByteArray("{}"));
    QCOMPARE(panel->statusSlot()->status(), QStringLiteral("Refunded"));
    QVERIFY(panel->findChild<QWidget*>(QStringLiteral("customer_order_print")));
    // One POST in total, on top of the one counted for the refund's path: nothing else was posted
    // on the way.
    QCOMPARE(env.posts(), 1);
  }

  // "Proceed" on the page's mark as paid: the paid order and its reloaded payments show at once in
  // the header, the Details tab's buttons and the Payments tab.
  void markAsPaidShowsInEveryTab() {
    CovEnv env(kCovPhone);
    CustomerOrderDetailScreen* page = env.openPage(covOrder("Partially Paid", kCovToday));
    QVERIFY(page);
    // Both replies are set after the page has loaded. The first load therefore saw no payments,
    // and a row in the Payments tab can only come from the reload after the POST.
    env.server.on("POST", kCovOrderPath + "/mark-as-paid").reply(200, covOrderReply(covOrder("Paid", kCovToday, 390)));
    env.server.on("GET", kCovPaymentsPath)
        .reply(200, Json{{"data", Json::array({Json{{"id", 5}, {"amount", 290}, {"payment_method", "Cash"}}})}});
    const QString symbol = FormatHelper::currency(0).chopped(4);
    QCOMPARE(env.answer(page, QStringLiteral("mark_paid"), "form_submit"),
             "Record a payment of " + symbol + "290.00 for the remaining balance and mark this order as paid?");
    QTRY_COMPARE(env.server.hits("POST", kCovOrderPath + "/mark-as-paid"), 1);
    QTRY_COMPARE(page->statusSlot()->status(), QStringLiteral("Paid"));
    // Paid and created today: marking as paid goes away and the void stays.
    QTRY_COMPARE(page->tabs()->actionButtons()->shownKeys(), QStringList{"void"});
    // Index 1 is the Payments tab. Its list must already hold the new payment without a load of
    // its own being asked for here.
    page->tabs()->tabController()->setIndex(1);
    QTRY_COMPARE(page->tabs()->paymentsTab()->cardList()->model()->rowCount(), 1);
    QVERIFY(page->tabs()->paymentsTab()->isVisible());
  }

  // Without a row: the placeholder under the skeleton while the first load runs, then the error
  // with "Retry", whose load shows the order (one without lines).
  void firstLoadSkeletonErrorAndRetry() {
    CovEnv env(kCovPhone);
    // The delay leaves time to see the skeleton before the failure arrives.
    env.server.on("GET", kCovOrderPath).reply(500, Json{{"message", "Server exploded"}}).delay(300ms);
    // No row and no waiting: openPage returns while the load still runs, which is the state
    // checked first.
    CustomerOrderDetailScreen* page = env.openPage(std::nullopt, false);
    QVERIFY(page);
    CustomerOrderDetailBody* details = page->tabs()->detailBody();
    QTRY_COMPARE(details->shown(), CustomerOrderDetailBody::Shown::skeleton);
    // With no order yet the header falls back to its general title, has no subtitle and hides the
    // status pill.
    QCOMPARE(covTitle(page), QStringLiteral("Order Details"));
    QCOMPARE(covSubtitle(page), QString());
    QVERIFY(page->statusSlot()->isHidden());
    QTRY_COMPARE(details->shown(), CustomerOrderDetailBody::Shown::error);
    // The view shows its own fixed text and not the server's message.
    QCOMPARE(covText(details, "details_message"), QStringLiteral("Failed to load order details"));
    Json noLines = covOrder("Paid", kCovToday, 390);
    noLines["items"] = Json::array();
    // Replaces the failing reply before "Retry" is pressed, so the second load succeeds.
    env.server.on("GET", kCovOrderPath).reply(200, covOrderReply(noLines));
    auto* retry = details->findChild<QAbstractButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry);
    retry->click();
    QTRY_COMPARE(details->shown(), CustomerOrderDetailBody::Shown::compact);
    QCOMPARE(covTitle(page), QStringLiteral("OR-2026-00042"));
    QCOMPARE(covSubtitle(page), QStringLiteral("Mar 5, 2026 9:00 AM"));
    QCOMPARE(page->statusSlot()->status(), QStringLiteral("Paid"));
    // An order without lines: the heading counts 0 over "No items".
    CustomerOrderCompactView* compact = details->compactView();
    auto* items = compact->findChild<QWidget*>(QStringLiteral("customer_order_items_card"));
    QCOMPARE(items->findChild<QLabel*>(QStringLiteral("section_card_title"))->text(), QStringLiteral("Items (0)"));
    QCOMPARE(covText(compact, "customer_order_no_items"), QStringLiteral("No items"));
    // Without lines no list is created, so code using the compact view must expect null here.
    QVERIFY(!compact->linesView());
  }

  // A failing printer's text is toasted without "Bad state: "; a second press while printing
  // prints nothing more, and the button comes back.
  void printFailureIsToastedCleanly() {
    CovEnv env(kCovDesktop);
    CapturingPrintingClient printing;
    // Makes this printing client fail with the given text, which is the text the toast must show.
    printing.failure = QStringLiteral("Printer is offline");
    // The current client is a pointer to this local object. It is set back to null once printing
    // has ended, while the object still exists.
    PrintingClient::setCurrent(&printing);
    // The receipt settings are read before anything is printed. Delaying them holds the action in
    // its printing state, so that the second press falls within it.
    env.server.on("GET", "/admin/settings/receipt-setting")
        .reply(200, Json{{"data", Json{{"connection_type", "System"}, {"printer_ip", "ipp://office"}, {"show_logo", false}}}})
        .delay(200ms);
    CustomerOrderDetailSidebarBody* panel = env.openPanel(covOrder("Paid", kCovToday, 390));
    QVERIFY(panel);
    OrderPrintAction* print = panel->printAction();
    auto* button = print->findChild<QAbstractButton*>(QStringLiteral("customer_order_print"));
    QVERIFY(button);
    button->click();
    QTRY_VERIFY(print->isPrinting());
    QVERIFY(print->findChild<QWidget*>(QStringLiteral("customer_order_printing")));
    // Calls the action directly, because the button gives way to the progress widget while
    // printing. This tests the guard inside the action and not just a button that cannot be
    // pressed.
    runDetached(print->_print(), QStringLiteral("test"));
    QTRY_VERIFY(!print->isPrinting());
    PrintingClient::setCurrent(nullptr);
    // One read of the settings shows that the second call stopped before doing any work.
    QCOMPARE(env.server.hits("GET", "/admin/settings/receipt-setting"), 1);
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Printer is offline")));
    for (const QString& toast : env.toasts()) {
      QVERIFY2(!toast.contains(QLatin1String("Bad state")), qPrintable(toast));
      QVERIFY2(!toast.contains(QLatin1String("Exception")), qPrintable(toast));
    }
    // Looked up afresh and not through the earlier pointer, since the button may have been rebuilt
    // after printing.
    QTRY_VERIFY(print->findChild<QAbstractButton*>(QStringLiteral("customer_order_print")));
  }

  // The panel (document, then narrowed to the cards) at 1366 × 768 and the page (loaded, and while
  // its first load runs) at 390 × 844.
  void pictures() {
    forEachScreenshotCase([](bool dark, QSize size) {
      // Created before the environment and so destroyed after it: the theme lasts as long as the
      // views drawn with it.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      CovEnv env(size);
      const Screenshots shots{QStringLiteral("customer-order")};
      Json order = covOrder("Partially Paid", kCovToday);
      // 410 − 20 = 390 keeps the total right while the pictures gain a discount row, which an
      // order with discount 0 does not have.
      order["discount"] = 20;
      order["sub_total"] = 410;
      // Tells the two sizes apart: 1366 px gets the panel, 390 px the page.
      if (size.width() > 900) {
        CustomerOrderDetailSidebarBody* panel = env.openPanel(order);
        QVERIFY(panel);
        shots.grab(env.context(), QStringLiteral("panel"), size, dark);
        // 780 − 300 = 480 px, below the 560 needed for the document and still above the panel's
        // minimum of 420.
        env.context()->findChild<AppRightSidebarPanel*>()->onResizeDrag(300);
        QTRY_COMPARE(panel->tabs()->detailBody()->shown(), CustomerOrderDetailBody::Shown::compact);
        shots.grab(env.context(), QStringLiteral("panel-narrow"), size, dark);
      } else {
        CustomerOrderDetailScreen* page = env.openPage(order);
        QVERIFY(page);
        shots.grab(env.context(), QStringLiteral("page"), size, dark);
        // The first load without a row: the placeholder under the skeleton.
        env.server.on("GET", kCovOrderPath).reply(200, covOrderReply(order)).delay(5s);
        CustomerOrderDetailScreen* loading = env.openPage(std::nullopt, false);
        QVERIFY(loading);
        // Waits for the skeleton, so the picture cannot be taken before it appears.
        QTRY_COMPARE(loading->tabs()->detailBody()->shown(), CustomerOrderDetailBody::Shown::skeleton);
        shots.grab(env.context(), QStringLiteral("page-loading"), size, dark);
      }
      // Puts the light theme back, so that a dark case does not colour what runs after it.
      useScreenshotTheme(theme, false);
    });
  }
};

TAVORO_TEST_MAIN(TstCustomerOrderDetailViews)
#include "tst_customer_order_detail_views.moc"
