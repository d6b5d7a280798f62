// The booking page and the booking quick view: which actions a booking offers to whom, the
// payment status label, and both frames against the fake server: their questions, the request
// each action sends (mark paid's body read back), what an answer without a booking or a refused
// delete leaves on screen, and what each frame answers its opener.
#include "screens/admin/bookings/booking_details/booking_details_controller.h"
#include "screens/admin/bookings/booking_details/booking_details_rules.h"
#include "screens/admin/bookings/booking_details/booking_details_screen.h"
#include "screens/admin/bookings/booking_details/booking_details_sidebar.h"
#include "screens/admin/bookings/widgets/booking_payment_chip.h"
#include "screens/admin/bookings/widgets/booking_payment_status_info.h"

#include "app/helpers/detached_task.h"
#include "app/interceptor/api/api_messages.h"
#include "screens/admin/bookings/bookings_api.h"
#include "app/services/app_navigation.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "screens/admin/shared/details_page_frame.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/buttons/app_button_base.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/line_elided_label.h"
#include "app/services/user_messages.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/search_picker_body.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QListView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Holds the same store and booking ids as the rest of the setup: BkDetEnv selects store 7, while
// bkDetBooking and openPage use booking 41. The routes set on the fake server are matched by this
// path, so the ids have to change together.
const QByteArray kBkDetPath = "/admin/7/bookings/41";
const QSize kBkDetDesktop{1366, 768};
const QSize kBkDetPhone{390, 844};

// Lays `changes` over a complete pending booking, one top-level key at a time. A key the base
// lacks, such as payment_status, is added, and a nested object replaces the old one whole. A null
// value stays in the JSON as null, so a test that needs a key to be absent must erase it, as the
// mark paid test does with "amount".
Json bkDetBooking(const Json& changes = Json::object()) {
  Json booking{{"id", 41},
               {"reference", "BK-41"},
               {"customer_name", "Walk-in Ana"},
               {"customer_email", "ana@example.ph"},
               {"customer_phone", "0917 555 0101"},
               {"starts_at", "2025-03-01T01:00:00Z"},
               {"ends_at", "2025-03-01T02:00:00Z"},
               {"status", "pending"},
               {"amount", 150.5},
               {"notes", "Window seat"},
               {"created_at", "2025-02-20T03:15:00Z"},
               {"service", Json{{"id", 3}, {"name", "Deep Tissue Massage"}}}};
  for (auto it = changes.begin(); it != changes.end(); ++it) booking[it.key()] = it.value();
  return booking;
}

// The envelope of a successful answer, with the booking under data.booking. Tests about an answer
// that carries no booking build their own body instead.
Json bkDetReply(const Json& booking) { return Json{{"message", "Booking updated"}, {"data", Json{{"booking", booking}}}}; }

// The page stack the page closes through: each pop's result is kept.
class BkDetNavigation : public AppNavigation {
 public:
  // Starts two deep, list then booking, so canPop() is true when the page opens and false after
  // one pop.
  QStringList stack{QStringLiteral("/pos/bookings"), QStringLiteral("/pos/bookings/41")};
  QList<QVariant> pops;

  // Installs itself as the app's navigation for as long as it lives, and the destructor clears it,
  // so no call goes through a destroyed object.
  BkDetNavigation() { AppNavigation::install(this); }
  ~BkDetNavigation() override { AppNavigation::install(nullptr); }
  QString currentPath() const override { return stack.last(); }
  void go(const QString& location, const QVariant& = {}) override { stack = {location}; }
  void push(const QString& location, const QVariant& = {}) override { stack << location; }
  bool canPop() const override { return stack.size() > 1; }
  void pop(const QVariant& result = {}) override {
    // The result is recorded before the depth is looked at, so a pop on the last entry still
    // counts in `pops`. That entry itself stays, because currentPath() reads stack.last() and
    // needs a stack that is never empty.
    pops << result;
    if (stack.size() > 1) stack.removeLast();
  }
};

// An admin (or `role`) of store 7, the fake server, a shown window of a size.
struct BkDetEnv {
  // Declared first and so destroyed last: the window with its frames goes before the navigation,
  // the sign-in and the server that those frames use.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  BkDetNavigation navigation;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QStringList messages;  // toasts and snack bars, in order

  explicit BkDetEnv(QSize size = kBkDetDesktop, const QString& role = QStringLiteral("admin")) {
    // Points the API at this environment's own server before anything signs in or loads. When two
    // environments exist at once, the one built later has set the base address last.
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Spa"}}), false);
    auto* layout = new QVBoxLayout(window.get());
    // Without margins the frame gets the whole window, so its width is exactly the desktop or
    // phone width asked for.
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
    // The toast history is static and outlives an environment, so a test that builds several of
    // them in turn would otherwise find the messages of the one before.
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
  }
  // The sink's lambda holds `this` and writes to `messages`, so it is disconnected here, before
  // the members are destroyed.
  ~BkDetEnv() { UserMessages::connectSink({}); }
  // Toast history first, then the sink's messages. The order between the two groups says nothing
  // about time, so tests ask whether a text is contained, not where it stands.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
  void show(QWidget* content) {
    window->layout()->addWidget(content);
    window->show();
    // QVERIFY returns only from this helper. A window that is never exposed marks the test as
    // failed, but the caller still runs on.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  // The page of booking 41 answered with `booking`, loaded.
  BookingDetailsScreen* openPage(const Json& booking, std::optional<QString> name = std::nullopt) {
    // The route is set before the page exists, so its first read already finds an answer. A test
    // that wants later reads to differ must set the GET route again after this call, since this
    // one sets it too.
    server.on("GET", kBkDetPath).reply(200, bkDetReply(booking));
    auto* page = new BookingDetailsScreen(QStringLiteral("41"), std::move(name));
    show(page);
    (void)QTest::qWaitFor([&] { return !page->controller()->isLoading(); });
    // Runs the event loop a little longer after loading has ended, so that work queued by the last
    // state change is done before the caller looks for buttons or rows.
    QTest::qWait(20);
    return page;
  }
  // Everything except GET counts, whatever its path. An empty list therefore shows that no action
  // of any kind was sent, not just that the expected one is absent.
  QList<RecordedRequest> writes() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server.requests())
      if (r.method != "GET") found << r;
    return found;
  }
};

// The quick view opened over the window; its answer lands in `answer`.
struct BkDetSidebar {
  BookingDetailsSidebarBody* body = nullptr;
  // Shared with the waiting coroutine, which can outlast this struct. Empty means the quick view
  // has not answered yet, which differs from an answer of false.
  std::shared_ptr<std::optional<bool>> answer = std::make_shared<std::optional<bool>>();
};

// The booking and the answer are taken by value, so they live in the coroutine's own frame while
// it is suspended and the caller has long returned. `context` is a plain pointer and has to stay
// alive until the panel closes.
QCoro::Task<void> bkDetAwaitSidebar(QWidget* context, Booking booking, std::shared_ptr<std::optional<bool>> answer) {
  const bool result = co_await BookingDetailsSidebar::showForBooking(context, std::move(booking));
  *answer = result;
}

// `given` is the booking the opener already holds and passes in; `fetched` is what the server
// answers when the quick view reads it. The panel opens over an empty page, and the function comes
// back once the body exists and its loading has ended. `body` is null if the panel never appears.
BkDetSidebar bkDetOpenSidebar(BkDetEnv& env, const Json& given, const Json& fetched) {
  env.server.on("GET", kBkDetPath).reply(200, bkDetReply(fetched));
  env.show(new QWidget());
  BkDetSidebar opened;
  // Started without being awaited, because the task ends only when the panel closes, and the test
  // has to act on the open panel first.
  runDetached(bkDetAwaitSidebar(env.window.get(), Booking::fromJson(given), opened.answer), QStringLiteral("test panel"));
  (void)QTest::qWaitFor([&] { return (opened.body = env.window->findChild<BookingDetailsSidebarBody*>()) != nullptr; });
  if (opened.body) (void)QTest::qWaitFor([&] { return !opened.body->controller()->isLoading(); });
  return opened;
}

// Finds a button by object name and keeps looking until it is visible, since the buttons follow
// the booking's state and may appear only after an answer. Null means that no button of that name
// turned up in time. Look it up again after each action instead of keeping the pointer.
AppButtonBase* bkDetButton(QWidget* root, const char* name) {
  AppButtonBase* found = nullptr;
  (void)QTest::qWaitFor([&] {
    found = root->findChild<AppButtonBase*>(QString::fromLatin1(name));
    return found && found->isVisible();
  });
  return found;
}

// The question on screen: its texts joined by "|" and its confirm label; then confirmed or not.
QString bkDetAnswer(QWidget* window, bool confirm) {
  WarningDialog* dialog = nullptr;
  (void)QTest::qWaitFor([&] { return (dialog = window->findChild<WarningDialog*>()) != nullptr && dialog->isVisible(); });
  // A marker text in place of a null pointer: a comparison with the expected question then fails
  // and shows what was wrong.
  if (!dialog) return QStringLiteral("<no question>");
  QStringList texts;
  if (auto* header = dialog->findChild<DialogHeader*>()) texts << header->titleLabel()->text();
  // Blank labels and those of a single character are left out, which leaves the wording. An
  // approval on the page gives "Approve Booking|Approve this booking?|[Approve]". All texts are
  // read before the click, because the click closes the dialog and its widgets go with it.
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (!label->text().trimmed().isEmpty() && label->text().size() > 1) texts << label->text();
  auto* primary = dialog->footer()->primaryButton();
  texts << QStringLiteral("[") + qobject_cast<AppButtonBase*>(primary)->label() + QStringLiteral("]");
  // The primary button confirms and the secondary one declines. The wait after it lasts until the
  // dialog is gone from the window, so a later lookup can't find this one again.
  QTest::mouseClick(confirm ? primary : dialog->footer()->secondaryButton(), Qt::LeftButton);
  (void)QTest::qWaitFor([&] { return window->findChild<WarningDialog*>() == nullptr; });
  return texts.join(QLatin1Char('|'));
}

// Picks `method` in the payment method picker (or closes it without a pick when empty); the
// picker's row labels come back.
QStringList bkDetPickMethod(QWidget* window, const QString& method) {
  SearchPickerBody* picker = nullptr;
  (void)QTest::qWaitFor([&] { return (picker = window->findChild<SearchPickerBody*>()) != nullptr && picker->isVisible(); });
  if (!picker) return {QStringLiteral("<no picker>")};
  QStringList labels;
  QListView* list = picker->listView();
  // The labels are collected before the pick, as the list disappears with the picker.
  for (int row = 0; row < list->model()->rowCount(); ++row) labels << list->model()->index(row, 0).data().toString();
  // Adds an extra entry when a search field is visible, so a comparison with the plain list of
  // methods fails in that case.
  if (picker->searchField() && picker->searchField()->isVisible()) labels << QStringLiteral("<search shown>");
  // An empty or unknown name gives -1 and closes the picker without a pick. "GCash" gives 1, and
  // the second row is clicked.
  const int row = int(labels.indexOf(method));
  if (row < 0) {
    closeRouteOf(picker);
  } else {
    const QModelIndex index = list->model()->index(row, 0);
    // Item views take mouse events on their viewport, and visualRect is in viewport coordinates,
    // so the click goes there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
  }
  (void)QTest::qWaitFor([&] { return window->findChild<SearchPickerBody*>() == nullptr; });
  return labels;
}

}  // namespace

class TstBookingDetails : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this after every test function and after every data row, so no row sees the
  // toasts of the row before.
  void cleanup() { Toaster::clearHistory(); }

  // Status × paid × role: admins and managers (any case) only; the super admin sees nothing.
  void actionTable_data() {
    // An empty `payment` leaves payment_status out of the JSON and an empty `role` becomes no role
    // at all. `offered` holds the labels joined by "|", so their order is tested as well.
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("offered");
    const QString all = QStringLiteral("Approve|Cancel Booking");
    QTest::newRow("pending admin") << "pending" << "" << "admin" << all;
    QTest::newRow("pending MANAGER") << "pending" << "" << "MANAGER" << all;
    QTest::newRow("pending cashier") << "pending" << "" << "cashier" << "";
    QTest::newRow("pending inventory clerk") << "pending" << "" << "inventory clerk" << "";
    QTest::newRow("pending super admin") << "pending" << "" << "super admin" << "";
    QTest::newRow("pending no role") << "pending" << "" << "" << "";
    // An approved booking asks for payment until its status reads paid in any letter case; only
    // then does Complete take that place. A missing status and partially_paid both count as not
    // yet paid, and Cancel Booking is offered either way.
    QTest::newRow("approved unpaid") << "approved" << "unpaid" << "admin" << "Mark as Paid|Cancel Booking";
    QTest::newRow("approved no payment status") << "approved" << "" << "Admin" << "Mark as Paid|Cancel Booking";
    QTest::newRow("approved PAID") << "approved" << "PAID" << "manager" << "Complete|Cancel Booking";
    QTest::newRow("approved partially paid") << "approved" << "partially_paid" << "admin"
                                             << "Mark as Paid|Cancel Booking";
    // Deletion is the only action left after cancelling. Completed and no-show bookings offer
    // nothing, even to an admin.
    QTest::newRow("cancelled") << "cancelled" << "paid" << "admin" << "Delete Booking";
    QTest::newRow("completed") << "completed" << "paid" << "admin" << "";
    QTest::newRow("no-show") << "no-show" << "" << "admin" << "";
  }
  void actionTable() {
    QFETCH(QString, status);
    QFETCH(QString, payment);
    QFETCH(QString, role);
    QFETCH(QString, offered);
    Json json = bkDetBooking(Json{{"status", status.toStdString()}});
    if (!payment.isEmpty()) json["payment_status"] = payment.toStdString();
    const Booking booking = Booking::fromJson(json);
    const std::optional<QString> roleName = role.isEmpty() ? std::nullopt : std::optional<QString>(role);
    QStringList labels;
    for (BookingAction action : bookingActionsFor(booking, roleName)) labels << bookingActionLabel(action);
    QCOMPARE(labels.join(QLatin1Char('|')), offered);
  }

  // The label and colour of a payment status; "paid" keeps the light primary in dark mode.
  void paymentStatusInfo() {
    const QColor primary = QColor::fromRgba(0xFF1B4444);
    const QColor orange(0xFF, 0x98, 0x00);
    struct Case {
      std::optional<QString> raw;
      QString label;
      QColor colour;
    };
    // The raw text is trimmed and lowered, and then only its first letter is raised: " PAID "
    // becomes "Paid", while "partially_paid" becomes "Partially_paid" with its underscore kept.
    // Blank and missing values both give a dash, and everything but paid is orange.
    const QList<Case> cases{{QStringLiteral("paid"), QStringLiteral("Paid"), primary},
                            {QStringLiteral(" PAID "), QStringLiteral("Paid"), primary},
                            {QStringLiteral("partially_paid"), QStringLiteral("Partially_paid"), orange},
                            {QStringLiteral("UNPAID"), QStringLiteral("Unpaid"), orange},
                            {QStringLiteral("   "), QStringLiteral("\u2014"), orange},
                            {std::nullopt, QStringLiteral("\u2014"), orange}};
    for (const bool dark : {false, true}) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      for (const Case& c : cases) {
        const BookingPaymentStatusInfo info = BookingPaymentStatusInfo::fromRaw(c.raw);
        QCOMPARE(info.label, c.label);
        QCOMPARE(info.color, c.colour);
        BookingPaymentChip chip(c.raw);
        QCOMPARE(chip.text(), c.label);
      }
    }
    // The loop ends in dark mode, so the light theme is set again at the end.
    ThemeService light;
    useScreenshotTheme(light, false);
  }

  // Each frame's question for each action; declining sends nothing.
  void questionsOfBothFrames() {
    // `button` is an object name; `page` and `sidebar` are the texts bkDetAnswer should return.
    // They are kept apart because the frames differ: the page confirms an approval with [Approve]
    // and the quick view with [Proceed], and their cancel questions are worded differently.
    struct Case {
      const char* status;
      const char* payment;
      const char* button;
      QString page;
      QString sidebar;
    };
    const QList<Case> cases{
        {"pending", "", "booking_action_approve", "Approve Booking|Approve this booking?|[Approve]",
         "Approve Booking|Approve this booking?|[Proceed]"},
        {"approved", "paid", "booking_action_complete", "Complete Booking|Mark this booking as completed?|[Complete]",
         "Complete Booking|Mark this booking as completed?|[Proceed]"},
        {"pending", "", "booking_action_cancel", "Cancel Booking|Are you sure you want to cancel this booking?|[Proceed]",
         "Cancel Booking|Cancel this booking? This cannot be undone.|[Proceed]"},
        {"cancelled", "", "booking_action_delete",
         "Delete Booking|Delete this cancelled booking? It will be removed from your bookings.|[Proceed]",
         "Delete Booking|Delete this cancelled booking? It will be removed from your bookings.|[Proceed]"},
    };
    for (const Case& c : cases) {
      const Json booking = bkDetBooking(Json{{"status", c.status}, {"payment_status", c.payment}});
      {
        // Each frame gets its own environment in its own block, so the page's server, window and
        // recorded requests are gone before the quick view is tested.
        BkDetEnv env;
        BookingDetailsScreen* page = env.openPage(booking);
        AppButtonBase* button = bkDetButton(page, c.button);
        QVERIFY2(button, c.button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(bkDetAnswer(env.window.get(), false), c.page);
        // Gives a request that should not be sent the time to reach the server. Without this pause
        // the check for no writes could pass before such a request was recorded.
        QTest::qWait(50);
        QVERIFY2(env.writes().isEmpty(), c.button);
      }
      {
        BkDetEnv env;
        BkDetSidebar opened = bkDetOpenSidebar(env, booking, booking);
        QVERIFY(opened.body);
        AppButtonBase* button = bkDetButton(opened.body, c.button);
        QVERIFY2(button, c.button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(bkDetAnswer(env.window.get(), false), c.sidebar);
        QTest::qWait(50);
        QVERIFY2(env.writes().isEmpty(), c.button);
      }
    }
  }

  // The page approves after its confirmation: one PATCH, the new status shown, back gives true.
  void pageApprovesAndAnswersChanged() {
    BkDetEnv env;
    // Only the PATCH answer says approved, while the GET route keeps saying pending. The approved
    // status checked below can therefore come only from the action's own answer.
    env.server.on("PATCH", kBkDetPath + "/approve").reply(200, bkDetReply(bkDetBooking(Json{{"status", "approved"}})));
    BookingDetailsScreen* page = env.openPage(bkDetBooking());
    QTest::mouseClick(bkDetButton(page, "booking_action_approve"), Qt::LeftButton);
    bkDetAnswer(env.window.get(), true);
    QTRY_VERIFY(page->controller()->hasChanged());
    QCOMPARE(env.server.hits("PATCH", kBkDetPath + "/approve"), 1);
    QVERIFY(env.server.lastRequest().body.isEmpty());
    QCOMPARE(page->controller()->booking()->status->value(), BookingStatus::approved);
    QVERIFY(bkDetButton(page, "booking_action_mark_paid"));
    QVERIFY(!page->findChild<AppButtonBase*>(QStringLiteral("booking_action_approve")));
    QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("booking_details_back")), Qt::LeftButton);
    // Comparing the whole list shows that the page was popped exactly once, and with true.
    QCOMPARE(env.navigation.pops, QList<QVariant>{QVariant(true)});
  }

  // The quick view approves after its warning, refusing a second action meanwhile; its answer is
  // true however it closes.
  void sidebarApprovesAndAnswersTrue() {
    BkDetEnv env;
    // The delay keeps the approval under way long enough to see the busy state and to try a second
    // action during it.
    env.server.on("PATCH", kBkDetPath + "/approve")
        .reply(200, bkDetReply(bkDetBooking(Json{{"status", "approved"}})))
        .delay(std::chrono::milliseconds(300));
    BkDetSidebar opened = bkDetOpenSidebar(env, bkDetBooking(), bkDetBooking());
    QVERIFY(opened.body);
    QTest::mouseClick(bkDetButton(opened.body, "booking_action_approve"), Qt::LeftButton);
    bkDetAnswer(env.window.get(), true);
    QTRY_VERIFY(opened.body->controller()->isBusy());
    QVERIFY(opened.body->findChild<QWidget*>(QStringLiteral("booking_actions_busy")));
    // Calls the action directly, without a button, so the refusal has to come from the body
    // itself. Had it been accepted, its warning would show up within the wait that follows.
    runDetached(opened.body->runAction(BookingAction::cancel), QStringLiteral("second action"));
    QTest::qWait(50);
    QVERIFY(!env.window->findChild<WarningDialog*>());
    QTRY_VERIFY(opened.body->controller()->hasChanged());
    QCOMPARE(env.server.hits("PATCH", kBkDetPath + "/cancel"), 0);
    QCOMPARE(env.server.hits("PATCH", kBkDetPath + "/approve"), 1);
    auto* pill = opened.body->findChild<QWidget*>(QStringLiteral("booking_sidebar_status"));
    QTRY_VERIFY(pill);
    // Dismissing passes no result along, so the true that arrives must come from the change the
    // quick view has remembered.
    AppRightSidebar::dismiss(opened.body);
    QTRY_VERIFY(opened.answer->has_value());
    QCOMPARE(**opened.answer, true);
  }

  // Mark paid sends the picked method and the booking's own amount (none without one); the seven
  // methods without search; closing the picker sends nothing.
  void markPaidSendsMethodAndOwnAmount() {
    const QStringList methods{"Cash", "GCash", "Maya", "Credit Card", "Debit Card", "Bank Transfer", "Other"};
    const Json approved = bkDetBooking(Json{{"status", "approved"}});
    Json noAmount = approved;
    // Erased, not set to null: the case is a booking without any amount.
    noAmount.erase("amount");
    struct Case {
      const char* name;
      Json booking;
      bool sidebar;
      QByteArray body;
    };
    // The body is compared as text, so key order and number format count too: payment_method comes
    // first, and 150.5 is a number without quotes. Without an amount the key is missing altogether
    // instead of being sent as null.
    const QList<Case> cases{{"page with amount", approved, false, R"({"payment_method":"GCash","amount":150.5})"},
                            {"sidebar without amount", noAmount, true, R"({"payment_method":"GCash"})"}};
    for (const Case& c : cases) {
      BkDetEnv env;
      // The answer marks the booking as paid, which is what makes Complete appear at the end.
      // Seeing that button shows that the frame took over the booking from the answer.
      Json paid = c.booking;
      paid["payment_status"] = "paid";
      env.server.on("PATCH", kBkDetPath + "/mark-paid").reply(200, bkDetReply(paid));
      QWidget* frame = nullptr;
      BkDetSidebar opened;
      if (c.sidebar) {
        opened = bkDetOpenSidebar(env, c.booking, c.booking);
        frame = opened.body;
      } else {
        frame = env.openPage(c.booking);
      }
      QVERIFY2(frame, c.name);
      QTest::mouseClick(bkDetButton(frame, "booking_action_mark_paid"), Qt::LeftButton);
      // The empty name closes the picker without a pick. The button is then looked up and pressed
      // a second time, which also shows that giving up leaves the action available.
      QCOMPARE(bkDetPickMethod(env.window.get(), QString()), methods);
      QTest::qWait(50);
      QVERIFY2(env.writes().isEmpty(), c.name);
      QTest::mouseClick(bkDetButton(frame, "booking_action_mark_paid"), Qt::LeftButton);
      bkDetPickMethod(env.window.get(), QStringLiteral("GCash"));
      QTRY_COMPARE(env.writes().size(), 1);
      QCOMPARE(env.writes().first().path, kBkDetPath + "/mark-paid");
      QCOMPARE(QByteArray::fromStdString(env.writes().first().json().dump()), c.body);
      QVERIFY2(bkDetButton(frame, "booking_action_complete"), c.name);
    }
  }

  // A payment the server took without the booking in its answer, or sent without an answer: the
  // booking is read again before the action ends, and "Mark Paid" comes back only once a read
  // shows the booking unpaid (never after a taken payment whose read failed). Only a taken
  // payment counts as a change.
  void aPaymentWithoutItsBookingReadsTheBookingAgain_data() {
    QTest::addColumn<bool>("answered");  // false: the connection closes after the request
    QTest::addColumn<QString>("reread");  // "paid", "unpaid" or "fails"
    QTest::addColumn<bool>("offeredAgain");
    QTest::addColumn<QString>("message");
    // The message depends on the payment's answer and not on the read after it. A taken payment
    // gives the same text whether that read succeeds or fails, and a lost answer keeps its own
    // text even when the read shows the booking as paid.
    QTest::newRow("taken, read paid") << true << "paid" << false << BookingsApi::kPaidUnreadable;
    QTest::newRow("taken, read fails") << true << "fails" << false << BookingsApi::kPaidUnreadable;
    QTest::newRow("no answer, read unpaid") << false << "unpaid" << true << api_messages::kMayHaveBeenRecorded;
    QTest::newRow("no answer, read paid") << false << "paid" << false << api_messages::kMayHaveBeenRecorded;
  }
  void aPaymentWithoutItsBookingReadsTheBookingAgain() {
    QFETCH(bool, answered);
    QFETCH(QString, reread);
    QFETCH(bool, offeredAgain);
    QFETCH(QString, message);
    BkDetEnv env;
    const Json approved = bkDetBooking(Json{{"status", "approved"}});
    BookingDetailsScreen* page = env.openPage(approved);
    QVERIFY(page);
    if (answered) env.server.on("PATCH", kBkDetPath + "/mark-paid").reply(201, Json{{"message", "ok"}});
    else env.server.on("PATCH", kBkDetPath + "/mark-paid").closeBeforeReply();
    Json paid = approved;
    paid["payment_status"] = "paid";
    // Set only after the page has loaded, so the opening read succeeds and just the second one
    // follows the row's scenario. Doing it earlier would have no effect, because openPage sets the
    // same route.
    if (reread == "fails") env.server.on("GET", kBkDetPath).reply(500, Json{{"message", "Server down"}});
    else env.server.on("GET", kBkDetPath).reply(200, bkDetReply(reread == "paid" ? paid : approved));
    QTest::mouseClick(bkDetButton(page, "booking_action_mark_paid"), Qt::LeftButton);
    bkDetPickMethod(env.window.get(), QStringLiteral("Cash"));
    // Two reads: the one that opened the page and the one after the payment.
    QTRY_COMPARE(env.server.hits("GET", kBkDetPath), 2);
    QTRY_VERIFY(!page->controller()->isBusy() && !page->controller()->isLoading());
    QTest::qWait(50);
    // One request only: the payment is not sent again by itself, even when no answer came.
    QCOMPARE(env.server.hits("PATCH", kBkDetPath + "/mark-paid"), 1);
    // Looked up once and directly, since in most rows the button should be absent and bkDetButton
    // would wait out its whole time for it. Missing and hidden both count as not offered.
    const auto* markPaid = page->findChild<AppButtonBase*>(QStringLiteral("booking_action_mark_paid"));
    QCOMPARE(markPaid && markPaid->isVisible(), offeredAgain);
    QCOMPARE(page->controller()->hasChanged(), answered);
    QVERIFY(env.toasts().contains(message));
    QVERIFY(!env.toasts().contains(QStringLiteral("ok")));
  }

  // A delete closes either frame with true; a refused one keeps the booking and its button.
  void deleteClosesWithTrueRefusedKeeps() {
    const Json cancelled = bkDetBooking(Json{{"status", "cancelled"}});
    {
      BkDetEnv env;
      env.server.on("DELETE", kBkDetPath).reply(200, Json{{"message", "Booking deleted"}});
      BookingDetailsScreen* page = env.openPage(cancelled);
      QTest::mouseClick(bkDetButton(page, "booking_action_delete"), Qt::LeftButton);
      bkDetAnswer(env.window.get(), true);
      // The page closes itself after the delete, with no click on back, and hands true to the
      // list.
      QTRY_COMPARE(env.navigation.pops, QList<QVariant>{QVariant(true)});
    }
    {
      BkDetEnv env;
      env.server.on("DELETE", kBkDetPath).reply(200, Json{{"message", "Booking deleted"}});
      BkDetSidebar opened = bkDetOpenSidebar(env, cancelled, cancelled);
      QTest::mouseClick(bkDetButton(opened.body, "booking_action_delete"), Qt::LeftButton);
      bkDetAnswer(env.window.get(), true);
      QTRY_VERIFY(opened.answer->has_value());
      QCOMPARE(**opened.answer, true);
      QCOMPARE(env.server.hits("DELETE", kBkDetPath), 1);
    }
    // The refusal runs once per frame. For the page `opened` stays as it was built, with a null
    // body and an empty answer, so the check that nothing was answered holds for both rounds.
    for (const bool sidebar : {false, true}) {
      BkDetEnv env;
      env.server.on("DELETE", kBkDetPath).reply(409, Json{{"message", "Booking has payments"}});
      BkDetSidebar opened;
      QWidget* frame = nullptr;
      if (sidebar) {
        opened = bkDetOpenSidebar(env, cancelled, cancelled);
        frame = opened.body;
      } else {
        frame = env.openPage(cancelled);
      }
      QTest::mouseClick(bkDetButton(frame, "booking_action_delete"), Qt::LeftButton);
      bkDetAnswer(env.window.get(), true);
      QTRY_COMPARE(env.server.hits("DELETE", kBkDetPath), 1);
      QVERIFY(bkDetButton(frame, "booking_action_delete"));
      auto* ctrl = frame->findChild<BookingDetailsController*>();
      // The frame's accessor is used when the controller is not found as a child object. The cast
      // is valid because without the sidebar `frame` came from openPage.
      if (!ctrl) ctrl = sidebar ? opened.body->controller() : static_cast<BookingDetailsScreen*>(frame)->controller();
      QVERIFY(ctrl->booking().has_value());
      QVERIFY(!ctrl->hasChanged());
      QVERIFY(env.navigation.pops.isEmpty());
      QVERIFY(!opened.answer->has_value());
      QTRY_VERIFY(env.toasts().contains(QStringLiteral("Booking has payments")));
    }
  }

  // Approve answered without a booking: the old status stays and back gives false.
  void answerWithoutBookingChangesNothing() {
    BkDetEnv env;
    env.server.on("PATCH", kBkDetPath + "/approve").reply(200, Json{{"message", "Approved"}, {"data", Json::object()}});
    BookingDetailsScreen* page = env.openPage(bkDetBooking());
    QTest::mouseClick(bkDetButton(page, "booking_action_approve"), Qt::LeftButton);
    bkDetAnswer(env.window.get(), true);
    // Waits for the request first: the controller is also not busy before the action starts, so
    // checking only that would pass too early.
    QTRY_COMPARE(env.server.hits("PATCH", kBkDetPath + "/approve"), 1);
    QTRY_VERIFY(!page->controller()->isBusy());
    QCOMPARE(page->controller()->booking()->status->value(), BookingStatus::pending);
    QVERIFY(bkDetButton(page, "booking_action_approve"));
    // Delivers the back key straight to the page and handles it before the next line runs, so
    // neither focus nor a wait is needed.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &back);
    QCOMPARE(env.navigation.pops, QList<QVariant>{QVariant(false)});
  }

  // The route's name is the title until the booking arrives; the rows follow the booking; a
  // booking that is not there says so.
  void titleRowsAndNotFound() {
    BkDetEnv env;
    // The delay leaves time to check the title and the skeleton before the booking arrives. The
    // nested customer name differs from customer_name, "Walk-in Ana", so the title "Ana Cruz"
    // shows which of the two wins.
    env.server.on("GET", kBkDetPath)
        .reply(200, bkDetReply(bkDetBooking(Json{{"ends_at", nullptr}, {"customer", Json{{"name", "Ana Cruz"}}}})))
        .delay(std::chrono::milliseconds(300));
    // Built by hand, because openPage waits until loading is over and the first checks are about
    // the time before that.
    auto* page = new BookingDetailsScreen(QStringLiteral("41"), QStringLiteral("Ana"));
    env.show(page);
    QCOMPARE(page->titleBlock()->titleLabel()->text(), QStringLiteral("Ana"));
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("booking_details_skeleton")));
    QTRY_COMPARE(page->titleBlock()->titleLabel()->text(), QStringLiteral("Ana Cruz"));
    QTRY_VERIFY(page->findChild<LabeledDetailRow*>(QStringLiteral("booking_row_time")));
    // Only the start without an end; the company is on +08:00.
    QCOMPARE(page->findChild<LabeledDetailRow*>(QStringLiteral("booking_row_time"))->value(), QStringLiteral("09:00 AM"));
    // The base booking has no payment_status, and the page leaves that row out, where the quick
    // view shows a dash.
    QVERIFY(!page->findChild<LabeledDetailRow*>(QStringLiteral("booking_row_payment_status")));
    QVERIFY(page->breadcrumbSlot()->isVisibleTo(page));

    BkDetEnv missing(kBkDetPhone);
    // A successful status with empty data is treated as a booking that is not there. With no name
    // from the route either, the title falls back to "Booking Details".
    missing.server.on("GET", kBkDetPath).reply(200, Json{{"data", Json::object()}});
    auto* none = new BookingDetailsScreen(QStringLiteral("41"), std::nullopt);
    missing.show(none);
    QTRY_VERIFY(none->findChild<QLabel*>(QStringLiteral("booking_details_not_found")));
    QCOMPARE(none->titleBlock()->titleLabel()->text(), QStringLiteral("Booking Details"));
    QVERIFY(!none->breadcrumbSlot()->isVisibleTo(none));
  }

  // The quick view's rows read "—" when empty; its Time needs both ends.
  void sidebarRowsShowDashes() {
    BkDetEnv env;
    // Has a start but no end: the page would show the start alone, while the quick view shows a
    // dash for the whole time.
    const Json sparse{{"id", 41}, {"status", "completed"}, {"starts_at", "2025-03-01T01:00:00Z"}};
    BkDetSidebar opened = bkDetOpenSidebar(env, sparse, sparse);
    QVERIFY(opened.body);
    for (const char* name : {"booking_sidebar_time", "booking_sidebar_reference", "booking_sidebar_amount",
                             "booking_sidebar_method", "booking_sidebar_email", "booking_sidebar_notes"}) {
      auto* value = opened.body->findChild<QuickViewValue*>(QString::fromLatin1(name));
      QVERIFY2(value && value->shownText() == QStringLiteral("\u2014"), name);
    }
    QCOMPARE(opened.body->findChild<QuickViewValue*>(QStringLiteral("booking_sidebar_name"))->shownText(),
             QStringLiteral("Guest"));
    QCOMPARE(opened.body->findChild<BookingPaymentChip*>()->text(), QStringLiteral("\u2014"));
    // A completed booking has no actions, so the area that would hold them is not built at all.
    QVERIFY(!opened.body->findChild<QWidget*>(QStringLiteral("booking_actions")));
  }

  // Pictures of the page (both sizes) and the quick view, light and dark.
  void screenshots() {
    Screenshots shots{QStringLiteral("booking-details")};
    // The folder is made before the first picture is taken; mkpath also succeeds when it already
    // exists.
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    const Json booking = bkDetBooking(Json{{"status", "approved"},
                                           {"payment_status", "unpaid"},
                                           {"payment_method", "Cash"},
                                           {"member_code", "M-0042"}});
    for (const bool dark : {false, true}) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      // Each picture gets a new environment, so the page is laid out at its size from the start
      // and not resized from the one before.
      for (const QSize size : {kBkDetDesktop, kBkDetPhone}) {
        BkDetEnv env(size);
        env.openPage(booking);
        shots.grab(env.window.get(), QStringLiteral("page"), size, dark);
      }
      BkDetEnv env(kBkDetDesktop);
      bkDetOpenSidebar(env, booking, booking);
      // Gives the panel time to settle after opening, since this environment does not shorten the
      // overlay timings.
      QTest::qWait(300);
      shots.grab(env.window.get(), QStringLiteral("sidebar"), kBkDetDesktop, dark);
    }
    ThemeService light;
    useScreenshotTheme(light, false);
  }
};

TAVORO_TEST_MAIN(TstBookingDetails)
#include "tst_booking_details.moc"
