// App-bar buttons: who sees them, what a press reaches (the shell's scope or the router), the
// unread badge and the refresh action's busy state.
#include <QtTest>

#include <QCoreApplication>
#include <stdexcept>

#include "app/navigator/session_chrome.h"
#include "chrome_test_env.h"
#include "shared/services/notifications_badge_source.h"
#include "shared/states/shell_scopes.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_drawer_button.h"
#include "widgets/shared/app_bar/app_notification_button.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/kit_metrics.h"

#include <qcoro/qcorotimer.h>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The notifications centre as the bell sees it: a count the test sets, and the refreshes asked.
class CountingBadgeSource : public NotificationsBadgeSource {
 public:
  // Writing this field directly changes what unreadCount() returns but tells nobody; setCount() is
  // the way to change it for a bell that is already on screen.
  int count = 0;
  bool loaded = false;
  // One entry per refresh request, so its size is the number of requests. The fake never answers
  // one: the count stays as it is until the test calls setCount().
  QList<QWidget*> refreshContexts;

  int unreadCount() const override { return count; }
  bool isLoaded() const override { return loaded; }
  void refreshUnreadCount(QWidget* context) override { refreshContexts << context; }
  // Stores the number before emitting, so a slot that reads unreadCount() back during the signal
  // already gets the new value.
  void setCount(int n) {
    count = n;
    emit unreadCountChanged(n);
  }
};

// A shell widget with a scope, holding the control.
struct ShellHost {
  // Owns the whole tree: the layout in windowWith() reparents the shell, and the shell's own
  // layout reparents the control, so both go when this window does.
  std::unique_ptr<QWidget> window;
  PosShellScope* scope;
  // Filled by the scope's callbacks in the order they are called, so a test can compare sequence
  // as well as content.
  QStringList actions;

  // The callbacks capture `this`, so the host has to stay at the address where it was built. That
  // is why tests keep it as a local or behind a unique_ptr; after a move the lambdas would still
  // write to the old object.
  ShellHost(QWidget* control, QSize size, bool drawer, bool panels) {
    auto* shell = new QWidget();
    scope = PosShellScope::provide(shell);
    PosShellScope::Fields fields;
    // Without the flag the field keeps its default, which is how a test expresses a shell that has
    // no drawer to offer.
    if (drawer) fields.openDrawer = [this] { actions << QStringLiteral("drawer"); };
    if (panels) {
      fields.toggleNotificationsPanel = [this] { actions << QStringLiteral("notifications panel"); };
      fields.toggleZelkaPanel = [this] { actions << QStringLiteral("zelka panel"); };
    }
    // The fields are in place before the control joins the shell, so the control meets a filled
    // scope. A change that comes later is the subject of drawerButtonFollowsTheScope.
    scope->setFields(fields);
    auto* layout = new QHBoxLayout(shell);
    layout->addWidget(control);
    window = windowWith(shell, size);
  }
};

// Both halves are needed: a slot that claims content but asks for no width does not count as
// shown, and neither does one that keeps its width after dropping its content.
bool renders(ChromeSlot* slot) { return slot->rendersContent() && slot->sizeHint().width() > 0; }

// A refresh that finishes (or fails) when the test says.
struct GatedRefresh {
  // Rises when a run starts, before the wait, so runs that are still held at the gate or that fail
  // are counted too.
  int calls = 0;
  bool open = false;
  bool fail = false;

  // The gate arrives as a parameter because a coroutine copies its parameters into its frame,
  // while the captures of a coroutine lambda last only as long as the lambda object. The gate
  // itself must still outlive the run.
  static QCoro::Task<void> run(GatedRefresh* gate) {
    ++gate->calls;
    // Looks again every 5 ms and returns to the event loop in between, so the test goes on while
    // the refresh is pending. If the gate is already open, the body runs through without
    // suspending.
    while (!gate->open) {
      QTimer timer;
      timer.start(5);
      co_await timer;
    }
    // Read only after the gate opens, so a test can still choose the outcome while the run is
    // waiting.
    if (gate->fail) throw std::runtime_error("server down");
  }
};

}  // namespace

// Qt Test finds the private slots through the meta-object and pairs each `name_data` slot with
// `name`. Because the Q_OBJECT class is defined in a .cpp file, the .moc include at the end has to
// stay.
class TstAppBarButtons : public QObject {
  Q_OBJECT

  std::unique_ptr<ChromeEnv> _env;
  std::unique_ptr<CountingBadgeSource> _badges;

 private slots:
  // Runs before each test function and again before each data row, so no row sees the sign-in,
  // navigation log or badge count of another.
  void init() {
    _env = std::make_unique<ChromeEnv>();
    _badges = std::make_unique<CountingBadgeSource>();
    NotificationsBadgeSource::install(_badges.get());
  }
  void cleanup() {
    // Uninstalled first, so the installed pointer never refers to a destroyed source.
    NotificationsBadgeSource::install(nullptr);
    _badges.reset();
    _env.reset();
  }

  // The capitalised "Manager" row requires a role match that ignores case, and "super admin"
  // requires one on the whole role, since a search for "admin" inside it would show the bell.
  void bellShowsForRolesThatReadNotifications_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("shows");
    QTest::newRow("cashier") << "cashier" << false;
    QTest::newRow("inventory clerk") << "inventory clerk" << true;
    QTest::newRow("admin") << "admin" << true;
    QTest::newRow("Manager") << "Manager" << true;
    QTest::newRow("super admin") << "super admin" << false;
    QTest::newRow("production staff") << "production staff" << false;
  }
  void bellShowsForRolesThatReadNotifications() {
    QFETCH(QString, role);
    QFETCH(bool, shows);
    // The sign-in has to come before the button is built, because the bell settles its visibility
    // in its constructor.
    _env->signIn(role, {});
    auto* bell = new AppNotificationButton();
    auto window = windowWith(bell, desktopSize);
    QCOMPARE(AppNotificationButton::isVisible(), shows);
    QCOMPARE(renders(bell), shows);
    QCOMPARE(bell->findChild<QToolButton*>("app_notification_button") != nullptr, shows);
    // A visible bell asks the controller for the count while the inbox has not loaded.
    QCOMPARE(_badges->refreshContexts.size(), shows ? 1 : 0);
  }

  void bellDecidesOnceAtCreation() {
    _env->signIn("cashier", {});
    auto* bell = new AppNotificationButton();
    auto window = windowWith(bell, desktopSize);
    // This sign-in emits changed() while the bell exists, so a bell that listened to the session
    // would appear here.
    _env->signIn("admin", {});
    QVERIFY(!renders(bell));
    QVERIFY(!bell->source());
  }

  // The badge text stops at 99 while the tooltip keeps the exact number: 250 gives "99+" and "250
  // unread notifications". One character needs no side padding; two or more get 4.
  void badgeTextAndPadding_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("badge");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("padding");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("0") << 0 << false << "0" << 0 << "Notifications";
    QTest::newRow("1") << 1 << true << "1" << 0 << "1 unread notifications";
    QTest::newRow("9") << 9 << true << "9" << 0 << "9 unread notifications";
    QTest::newRow("10") << 10 << true << "10" << 4 << "10 unread notifications";
    QTest::newRow("99") << 99 << true << "99" << 4 << "99 unread notifications";
    QTest::newRow("100") << 100 << true << "99+" << 4 << "100 unread notifications";
    QTest::newRow("250") << 250 << true << "99+" << 4 << "250 unread notifications";
  }
  void badgeTextAndPadding() {
    QFETCH(int, count);
    QFETCH(bool, badge);
    QFETCH(QString, text);
    QFETCH(int, padding);
    QFETCH(QString, tooltip);
    _env->signIn("admin", {});
    _badges->loaded = true;
    auto* bell = new AppNotificationButton();
    auto window = windowWith(bell, desktopSize);
    QVERIFY(_badges->refreshContexts.isEmpty());  // loaded: the bell only shows what is there
    // Set after the window is shown, so the badge, icon and tooltip have to follow the signal and
    // not just the value read at creation.
    _badges->setCount(count);
    QCOMPARE(bell->badge()->isVisible(), badge);
    QCOMPARE(bell->button()->toolTip(), tooltip);
    QCOMPARE(bell->button()->iconKind(), count >= 1 ? AppIcon::notifications : AppIcon::notificationsNone);
    // For a count of 0 the badge is hidden, so the text and padding columns of that row are never
    // compared.
    if (!badge) return;
    QCOMPARE(bell->badge()->text(), text);
    QCOMPARE(AppUnreadBadge::horizontalPadding(text), padding);
    const QRect box = bell->badge()->geometry();
    QVERIFY(box.width() >= 15 && box.height() >= 15);
    // 3 above and 3 beyond the 24-px icon centred in the 40-px button.
    QCOMPARE(box.top(), 8 - 3);
    // The icon spans 8 to 32 in the button, since (40 - 24) / 2 = 8. QRect::right() is x + width -
    // 1, so the 1 is added back to get the real edge, 35.
    QCOMPARE(box.right() + 1, 32 + 3);
  }

  // The middle row has a scope whose panel toggles are unset: being inside a shell is not enough,
  // and the press must fall back to the router.
  void bellAndAssistantPressReachPanelOrPage_data() {
    QTest::addColumn<bool>("inShell");
    QTest::addColumn<bool>("panels");
    QTest::addColumn<QString>("bell");
    QTest::addColumn<QString>("zelka");
    QTest::newRow("desktop shell") << true << true << "notifications panel" << "zelka panel";
    QTest::newRow("shell without panels") << true << false << "push /pos/notifications" << "push /pos/zelka/chat";
    QTest::newRow("outside the shell") << false << false << "push /pos/notifications" << "push /pos/zelka/chat";
  }
  void bellAndAssistantPressReachPanelOrPage() {
    QFETCH(bool, inShell);
    QFETCH(bool, panels);
    QFETCH(QString, bell);
    QFETCH(QString, zelka);
    // The assistant button needs both the admin role and the ai_analyst module; without either
    // there would be nothing to press.
    _env->signIn("admin", {"ai_analyst"});
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    auto* bellButton = new AppNotificationButton();
    auto* zelkaButton = new AppZelkaButton();
    layout->addWidget(bellButton);
    layout->addWidget(zelkaButton);
    // Only one of the two is filled, and that one owns the row of buttons.
    std::unique_ptr<ShellHost> shell;
    std::unique_ptr<QWidget> window;
    if (inShell) {
      shell = std::make_unique<ShellHost>(row, desktopSize, false, panels);
    } else {
      window = windowWith(row, desktopSize);
    }
    QTest::mouseClick(bellButton->button(), Qt::LeftButton);
    QTest::mouseClick(zelkaButton->button(), Qt::LeftButton);
    // Scope actions and router calls are joined into one list, so a press that reached both the
    // panel and the page would add a third entry and fail the comparison.
    QStringList seen = shell ? shell->actions : QStringList();
    seen += _env->navigation.calls;
    QCOMPARE(seen, (QStringList{bell, zelka}));
  }

  void assistantFollowsModulesLive() {
    AuthState& auth = _env->signIn("admin", {"ai_analyst", "pos"});
    auto* zelka = new AppZelkaButton();
    SessionChrome::follow(zelka, &auth);  // as the page does
    auto window = windowWith(zelka, desktopSize);
    QVERIFY(renders(zelka));
    QCOMPARE(zelka->button()->toolTip(), QStringLiteral("ZELKA"));
    // The same button object has to vanish and come back as the modules change, unlike the bell,
    // which keeps its first decision.
    _env->setModules({"pos"});
    QVERIFY(!renders(zelka));
    _env->setModules({"pos", "ai_analyst"});
    QVERIFY(renders(zelka));

    // The module is present this time, so it is the manager role alone that hides the button.
    _env->signIn("manager", {"ai_analyst"});
    QVERIFY(!renders(zelka));
  }

  void drawerButtonOnlyWhereTheShellOffersADrawer_data() {
    QTest::addColumn<bool>("inShell");
    QTest::addColumn<bool>("opener");
    QTest::newRow("phone page in the shell") << true << true;
    QTest::newRow("desktop page in the shell") << true << false;
    QTest::newRow("page outside the shell") << false << false;
  }
  void drawerButtonOnlyWhereTheShellOffersADrawer() {
    QFETCH(bool, inShell);
    QFETCH(bool, opener);
    auto* drawer = new AppDrawerButton();
    std::unique_ptr<ShellHost> shell;
    std::unique_ptr<QWidget> window;
    if (inShell) {
      // The opener flag also picks the window size, so the drawer is offered at phone width and
      // withheld at desktop width.
      shell = std::make_unique<ShellHost>(drawer, opener ? phoneSize : desktopSize, opener, false);
    } else {
      window = windowWith(drawer, phoneSize);
    }
    QCOMPARE(renders(drawer), opener);
    // With a button the leading width is nullopt, which leaves it to the caller. Without one it is
    // 0, so no gap is reserved, and the title takes 16 of spacing instead.
    QCOMPARE(AppDrawerButton::leadingWidth(drawer), opener ? std::nullopt : std::optional<int>(0));
    QCOMPARE(AppDrawerButton::titleSpacing(drawer), opener ? 0 : 16);
    // Past this point the shell exists, because the only row with an opener is also inside the
    // shell.
    if (!opener) return;
    auto* button = drawer->findChild<QToolButton*>("nav_drawer_button");
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Menu"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(shell->actions, QStringList{"drawer"});
  }

  void drawerButtonFollowsTheScope() {
    auto* drawer = new AppDrawerButton();
    ShellHost shell(drawer, phoneSize, false, false);
    QVERIFY(!renders(drawer));
    PosShellScope::Fields fields;
    fields.openDrawer = [] {};
    // Replaces the fields on a live scope; the button must appear without being rebuilt.
    shell.scope->setFields(fields);
    QVERIFY(renders(drawer));
  }

  void refreshOnlyWithDesktopChrome() {
    GatedRefresh gate;
    auto* phone = new AppRefreshAction([&gate] { return GatedRefresh::run(&gate); });
    auto phoneWindow = windowWith(phone, phoneSize);
    QVERIFY(!renders(phone));
    // A window that grows into desktop chrome shows it.
    phoneWindow->resize(desktopSize);
    // Polled, because the change of chrome may need further events after the resize.
    QTRY_VERIFY(renders(phone));
  }

  void refreshIgnoresPressesWhileRunningAndRecoversFromFailure() {
    GatedRefresh gate;
    auto* action = new AppRefreshAction([&gate] { return GatedRefresh::run(&gate); });
    auto window = windowWith(action, desktopSize);
    QSignalSpy failures(action, &AppRefreshAction::refreshFailed);
    QToolButton* button = action->button();
    QCOMPARE(button->toolTip(), QStringLiteral("Refresh"));

    // A QCoro task starts at once and runs to its first co_await, so the click has already raised
    // gate.calls to 1 and left the run waiting at the gate.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(action->isRunning());
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->toolTip(), QStringLiteral("Refreshing…"));
    QTest::mouseClick(button, Qt::LeftButton);
    // Calling run() bypasses the disabled button, so the action itself has to refuse. The refused
    // task finishes right away; if it joined the pending run, this wait would hang on the closed
    // gate.
    awaitTask(action->run());  // a programmatic run is ignored too
    QCOMPARE(gate.calls, 1);

    // No events are processed between these two assignments, so the waiting run sees both at its
    // next check.
    gate.fail = true;
    gate.open = true;
    QTRY_VERIFY(!action->isRunning());
    QVERIFY(button->isEnabled());
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures.first().first().toString(), QStringLiteral("server down"));

    // The failure reaches an awaiting caller; the button is usable again after it.
    auto outcome = awaitTask(action->run());
    QVERIFY(outcome.finished);
    QVERIFY(bool(outcome.error));
    QVERIFY(button->isEnabled());
    // The gate was still open, so this run started and failed without waiting, which takes the
    // count from 1 to 2.
    QCOMPARE(gate.calls, 2);

    gate.fail = false;
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(!action->isRunning());
    QCOMPARE(gate.calls, 3);
    // Still the failure of the first press: the failed run() gave its error to the awaiting caller
    // without emitting, and the last press succeeded.
    QCOMPARE(failures.size(), 1);
  }

  void refreshRemovedWhileRunningEndsQuietly() {
    GatedRefresh gate;
    auto* action = new AppRefreshAction([&gate] { return GatedRefresh::run(&gate); });
    auto window = windowWith(action, desktopSize);
    QTest::mouseClick(action->button(), Qt::LeftButton);
    // Deleted while its refresh is suspended. Qt takes the widget out of its parent and layout, so
    // the window does not delete it again.
    delete action;
    gate.open = true;
    // Leaves time for several 5 ms checks, so a refresh that is still alive gets past the gate
    // after its button is gone, while the gate is still in scope.
    QTest::qWait(30);
    QCOMPARE(gate.calls, 1);
  }

  void backAndClosePopOnlyWhenTheRouterCan() {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    auto* back = new AppBackButton();
    auto* close = new AppCloseButton();
    int custom = 0;
    // A callback given to the button replaces the pop, which the final count of two pops confirms.
    auto* customBack = new AppBackButton([&custom] { ++custom; });
    layout->addWidget(back);
    layout->addWidget(close);
    layout->addWidget(customBack);
    auto window = windowWith(row, desktopSize);

    // The first page stays.
    QTest::mouseClick(back, Qt::LeftButton);
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(_env->navigation.stack, QStringList{"/pos/dashboard"});

    // The stack is now dashboard, customer, edit: back leads to the customer and close leads on to
    // the dashboard.
    _env->navigation.push("/pos/customers/3");
    _env->navigation.push("/pos/customers/3/edit");
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(_env->navigation.currentPath(), QStringLiteral("/pos/customers/3"));
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(_env->navigation.currentPath(), QStringLiteral("/pos/dashboard"));
    QTest::mouseClick(customBack, Qt::LeftButton);
    QCOMPARE(custom, 1);
    // RecordingNavigation logs a pop even when it cannot remove a page, so a count of 2 also
    // proves that the two clicks on the first page never called pop().
    QCOMPARE(_env->navigation.calls.count("pop"), 2);
  }

  // The text actions are kit buttons with the bar's metrics: busy shows the spinner and, as every
  // kit button, ignores presses until it is done; no callback disables them.
  void textActionsAreKitButtonsWithTheBarsMetrics() {
    int submitted = 0;
    // The second argument starts the button in its busy state, which the first click below relies
    // on.
    auto* submit = AppBarPrimaryAction::submit([&submitted] { ++submitted; }, true);
    auto* idle = new AppBarSecondaryAction(QStringLiteral("Cancel"));
    auto* discard = new AppBarSecondaryAction(QStringLiteral("Discard"), [] {}, AppIcon::none, kit::destructiveRed);
    auto* fitted = new AppBarPrimaryAction(QStringLiteral("Receive stock"), [] {});
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    // The casts give the braced list a single element type; the pointers differ in class and the
    // list's type could not be deduced otherwise.
    for (QWidget* w : {static_cast<QWidget*>(submit), static_cast<QWidget*>(idle), static_cast<QWidget*>(discard),
                       static_cast<QWidget*>(fitted)}) {
      layout->addWidget(w);
    }
    auto window = windowWith(row, desktopSize);
    QCOMPARE(submit->size(), QSize(96, 32));
    QCOMPARE(submit->text(), QStringLiteral("Submit"));
    QCOMPARE(submit->resolvedRadius(), 14);
    QCOMPARE(submit->labelPixelSize(), 12);
    QVERIFY(!submit->labelIsBold());
    QCOMPARE(submit->elevation(), 0.5);
    QCOMPARE(submit->foregroundColor(), QColor(Qt::white));
    QVERIFY(submit->isLoading());
    QTest::mouseClick(submit, Qt::LeftButton);
    QCOMPARE(submitted, 0);
    submit->setLoading(false);
    QTest::mouseClick(submit, Qt::LeftButton);
    QCOMPARE(submitted, 1);

    QVERIFY(!idle->isEnabled());
    QCOMPARE(idle->height(), 32);
    QVERIFY(!idle->labelIsBold());
    QCOMPARE(discard->foregroundColor(), kit::destructiveRed);
    QCOMPARE(discard->outlineColor(), std::optional<QColor>(kit::destructiveRed));
    // This label outgrows the fixed look of Submit, so the width comes from the content plus the
    // padding on both sides.
    QCOMPARE(fitted->width(), fitted->contentWidth() + 2 * fitted->horizontalPadding());

    // The metrics follow the window: the height asked for goes from 32 on the desktop to 40 on the
    // phone.
    window->resize(phoneSize);
    QTRY_COMPARE(submit->sizeHint().height(), 40);
  }
};

TAVORO_TEST_MAIN(TstAppBarButtons)
#include "tst_app_bar_buttons.moc"
