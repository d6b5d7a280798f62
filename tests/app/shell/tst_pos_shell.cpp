// The shell: docked sidebar widths, drag and collapse rules and their preferences, the side
// panels, the phone bottom bar and drawer (also over a page not built yet), the sidebar mode, and
// its controller keeping the store's modules and counter settings fresh against a fake server;
// also the assistant panel host and the hub page.
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include "app/config/timings.h"
#include "app/helpers/app_clock.h"
#include "app/navigator/pos_shell.h"
#include "app/navigator/pos_shell_controller.h"
#include "app/router/page_registry.h"
#include "screens/admin/zelka/zelka_panel_host.h"
#include "app/storage/preferences.h"
#include "locator.h"
#include "screens/admin/zelka/zelka_chat_controller.h"
#include "screens/pos_hub/pos_hub_screen.h"
#include "shared/states/shell_scopes.h"
#include "shell_test_env.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_drawer_button.h"
#include "widgets/shared/drawers/app_sidebar_drawer.h"

// Lets an optional velocity be a column type in the flick table below: QTest::addColumn and QFETCH
// carry values by meta type. An empty optional stays distinct from a velocity of zero, which is
// how the row without a velocity is told apart.
Q_DECLARE_METATYPE(std::optional<double>)

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The three window sizes pick the shell's three layouts. Some tests also compare a row's size with
// phone to derive what they expect, so a phone row must use this very constant and not another
// narrow size.
const QSize desktop(1366, 768);
const QSize tablet(1000, 700);
const QSize phone(390, 844);

// The payload sits under "data", as in the other answers here. A shell that reads this answer
// takes over the module list, so it has to agree with the modules a test signed in with unless the
// change is the point.
Json modulesAnswer(const std::vector<std::string>& modules) {
  return Json{{"data", Json{{"effective_modules", modules}, {"module_labels", Json::object()}}}};
}

Json counterAnswer(bool autoComplete) {
  return Json{{"data", Json{{"counter_setting", Json{{"auto_complete_zero_stock_order", autoComplete}}}}}};
}

// A shell shown as its own window, with a page inside.
struct ShellWindow {
  // A raw pointer that this struct never deletes; it is handed to the shell in the constructor.
  // Tests start their PosShellScope lookups from it, because that is where a real page would ask
  // for the shell's actions.
  QWidget* page = new QLabel(QStringLiteral("page"));
  std::unique_ptr<PosShell> shell;
  explicit ShellWindow(QSize size) {
    shell = std::make_unique<PosShell>(page);
    shell->resize(size);
    // The spy has to exist before show(), since the signal may come while the window is still
    // being exposed. The wait is entered only when nothing was caught yet; waiting for a signal
    // that has already passed would cost the full two seconds.
    QSignalSpy restored(shell.get(), &PosShell::sidebarPrefsRestored);
    shell->show();
    QTest::qWaitForWindowExposed(shell.get());
    if (restored.isEmpty()) restored.wait(2000);
  }
  // Reads the maximum width because that is the value the shell moves when it drags or animates
  // the column. It is current at once, while the laid-out width would lag until the next layout
  // pass.
  int columnWidth() const { return shell->sidebarColumn()->maximumWidth(); }
};

// Counts the children a widget loses (a sidebar thrown away for a new one).
struct RemovedChildren : QObject {
  // Starts at zero and counts direct children only, since Qt sends ChildRemoved to the parent that
  // loses the child. Adding the first sidebar therefore leaves it at zero, and replacing that
  // sidebar raises it.
  int count = 0;
  explicit RemovedChildren(QWidget* watched) { watched->installEventFilter(this); }
  // Returns false for each event so that the watched widget still handles it; returning true would
  // swallow its events and change the behaviour under test.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildRemoved) ++count;
    return false;
  }
};

// Waits until no request has come for a while.
void settle(FakeRestServer& server, int quietMs = 250) {
  // No request count equals -1, so at least one quiet period is always waited out. With two
  // requests at the start and a third during the first wait, the loop sees 2, then 3, and ends
  // only after a further period in which the count stays at 3.
  int seen = -1;
  while (seen != int(server.requests().size())) {
    seen = int(server.requests().size());
    QTest::qWait(quietMs);
  }
}

}  // namespace

// Every test function and every data row runs between its own init() and cleanup(), so
// preferences, sign-in state, recorded requests and navigation start afresh. Tests sign in before
// they build a shell, and most call settle() before taking a request count as a baseline.
class TstPosShell : public QObject {
  Q_OBJECT

  std::unique_ptr<ShellTestEnv> _env;

  // Sets both answers a shell reads for a store. A test that signs in with other modules than
  // "orders" and depends on them must call this again for store 4, or the shell's own refresh
  // would bring back "orders" and take away the feature being checked.
  void answerStore(int id, const std::vector<std::string>& modules, bool autoComplete = false) {
    const QByteArray sid = QByteArray::number(id);
    _env->server.on("GET", "/admin/stores/" + sid + "/modules").reply(200, modulesAnswer(modules));
    _env->server.on("GET", "/admin/" + sid + "/counter/settings").reply(200, counterAnswer(autoComplete));
  }

 private slots:
  // Store 4 is answered here because signIn() selects it by default. A failed check in init()
  // makes Qt Test skip the test function, so no test runs against an API base that was not set.
  void init() {
    _env = std::make_unique<ShellTestEnv>();
    QVERIFY(_env->ready());
    answerStore(4, {"orders"});
    _env->server.on("POST", "/admin/store-selection/stores").reply(200, Json{{"data", Json{{"total", 1}}}});
  }
  // Runs after the test function has returned, when its local shells are already destroyed. The
  // environment can then go, which also uninstalls the recording navigation.
  void cleanup() { _env.reset(); }

  // ---- docked sidebar ----

  void firstStartWidths() {
    _env->signIn("admin", {"orders"});
    ShellWindow onDesktop(desktop);
    QCOMPARE(onDesktop.shell->navMode(), AppNavMode::desktop);
    // With no stored preferences a desktop starts expanded at 280, while a tablet below starts as
    // the 72 wide rail.
    QCOMPARE(onDesktop.columnWidth(), 280);
    QVERIFY(!onDesktop.shell->isSidebarCollapsed());
    QVERIFY(onDesktop.shell->sidebar()->isDocked());

    ShellWindow onTablet(tablet);
    QCOMPARE(onTablet.shell->navMode(), AppNavMode::tablet);
    QCOMPARE(onTablet.columnWidth(), 72);
    QVERIFY(onTablet.shell->sidebar()->isCompact());
    QVERIFY(!onTablet.shell->resizeHandle()->isVisible());
    // No drag on tablets.
    onTablet.shell->dragSidebarEdge(40);
    // A velocity of -900 is the fast flick that collapses a desktop sidebar near its minimum. Here
    // neither it nor the 40 wide drag may move the rail.
    onTablet.shell->endSidebarDrag(-900);
    QCOMPARE(onTablet.columnWidth(), 72);

    ShellWindow onPhone(phone);
    QVERIFY(!onPhone.shell->sidebarColumn()->isVisible());
    // A phone has no docked sidebar object at all, not just a hidden one, so callers of sidebar()
    // must expect null there.
    QVERIFY(!onPhone.shell->sidebar());
  }

  void restoredWidthIsClamped_data() {
    QTest::addColumn<double>("stored");
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<int>("width");
    // The allowed range is 200 to 360, so 500 comes back as 360 and 150 as 200. A fractional width
    // is rounded, not cut: 250.5 becomes 251. The collapsed row shows that the flag wins over the
    // stored width.
    QTest::newRow("too wide") << 500.0 << false << 360;
    QTest::newRow("too narrow") << 150.0 << false << 200;
    QTest::newRow("in range") << 250.5 << false << 251;
    QTest::newRow("collapsed") << 300.0 << true << 72;
  }
  void restoredWidthIsClamped() {
    QFETCH(double, stored);
    QFETCH(bool, collapsed);
    QFETCH(int, width);
    // The preferences are written before the shell exists because it restores them while it opens;
    // ShellWindow returns after that restore.
    Preferences::settings().setValue("pos_sidebar_width", stored);
    Preferences::setFlag("pos_sidebar_collapsed", collapsed);
    _env->signIn("admin", {"orders"});
    ShellWindow w(desktop);
    QCOMPARE(w.columnWidth(), width);
    QCOMPARE(w.shell->isSidebarCollapsed(), collapsed);
  }

  // The sidebar is built once, for the window the shell is shown in and at the stored state:
  // never first at another size or state and then again.
  void theSidebarIsBuiltOnce() {
    Preferences::settings().setValue("pos_sidebar_width", 320.0);
    _env->signIn("admin", {"orders"});
    auto shell = std::make_unique<PosShell>(new QLabel(QStringLiteral("page")));
    // Installed before the resize and the show, so a sidebar built for an interim size or state
    // and then replaced would be counted. It is declared after the shell and so destroyed first,
    // which keeps the shell's own teardown out of the count.
    RemovedChildren removed(shell->sidebarColumn());
    shell->resize(desktop);
    shell->show();
    QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
    settle(_env->server);
    QVERIFY(shell->sidebar());
    QCOMPARE(removed.count, 0);
    QCOMPARE(shell->sidebarColumn()->maximumWidth(), 320);
  }

  void flickLeftCollapsesOnlyNearTheMinimum_data() {
    QTest::addColumn<double>("dragTo");
    QTest::addColumn<std::optional<double>>("velocity");
    QTest::addColumn<int>("width");
    // Two conditions must hold together for a collapse: a fast leftward velocity and a width close
    // to the 200 minimum. The rows at 204 and 210 bracket the width limit, and those at -900 and
    // -150 bracket the speed.
    QTest::newRow("fast flick at 202") << 202.0 << std::optional<double>(-900) << 72;
    QTest::newRow("slow release at 202") << 202.0 << std::optional<double>(-150) << 202;
    QTest::newRow("no velocity") << 202.0 << std::optional<double>() << 202;
    QTest::newRow("fast flick at 210") << 210.0 << std::optional<double>(-900) << 210;
    QTest::newRow("fast flick at 204") << 204.0 << std::optional<double>(-900) << 72;
  }
  void flickLeftCollapsesOnlyNearTheMinimum() {
    QFETCH(double, dragTo);
    QFETCH(std::optional<double>, velocity);
    QFETCH(int, width);
    _env->signIn("admin", {"orders"});
    ShellWindow w(desktop);
    // dragSidebarEdge() takes a change, not a position. The first step brings 280 to 230 and the
    // second adds dragTo - 230, so for 202 it is -28 and the column stands at 202.
    w.shell->dragSidebarEdge(-50);
    w.shell->dragSidebarEdge(dragTo - 230);
    // While dragging the column follows at once.
    QVERIFY(w.shell->isDragging());
    QCOMPARE(w.columnWidth(), int(dragTo));
    w.shell->endSidebarDrag(velocity);
    QVERIFY(!w.shell->isDragging());
    // Polled because a collapse animates the column towards 72. In the rows that stay expanded the
    // width already matches at the first look.
    QTRY_COMPARE(w.columnWidth(), width);
    // A collapse keeps the width for the next expansion.
    QCOMPARE(w.shell->sidebarWidth(), dragTo);
    // The collapsed flag is stored only for the rows that end as a rail; the dragged width is kept
    // apart from it, so 202 survives a collapse to 72.
    QCOMPARE(Preferences::flag("pos_sidebar_collapsed"), width == 72);
  }

  // The real grip: a quick flick left from 280 to 202 collapses, a drag that rests before the
  // release stays; a double click toggles.
  void handleGestures_data() {
    QTest::addColumn<int>("restMs");
    QTest::addColumn<int>("width");
    // Both rows make the same moves to 202 and differ only in the pause before the release, so the
    // outcome rests on the speed at the moment of release and not on the distance.
    QTest::newRow("flick") << 0 << 72;
    QTest::newRow("rest, then release") << 250 << 202;
  }
  void handleGestures() {
    QFETCH(int, restMs);
    QFETCH(int, width);
    _env->signIn("admin", {"orders"});
    ShellWindow w(desktop);
    QWidget* handle = w.shell->resizeHandle();
    QVERIFY(handle && handle->isVisible());
    // The grip is 12 wide and centred on the sidebar's edge: 280 - 6 gives its left side at 274.
    QCOMPARE(handle->geometry(), QRect(274, 0, 12, w.shell->height()));
    // The local position stays at (6, 100) while the global one moves, as when the grip travels
    // along with the pointer. The drag therefore has to be worked out from global coordinates;
    // local ones would show no movement.
    auto send = [handle](QEvent::Type type, double globalX, Qt::MouseButton button, Qt::MouseButtons buttons) {
      QMouseEvent event(type, QPointF(6, 100), QPointF(6, 100), QPointF(globalX, 100), button, buttons, Qt::NoModifier);
      QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, 1000, Qt::LeftButton, Qt::LeftButton);
    // Six moves of 13 make 78, which brings the column from 280 to 202, and the pointer from 1000
    // to 922, where the release is sent. The short waits give the moves distinct times, which a
    // velocity needs.
    for (int i = 1; i <= 6; ++i) {
      send(QEvent::MouseMove, 1000 - 13 * i, Qt::NoButton, Qt::LeftButton);
      QTest::qWait(4);
    }
    QCOMPARE(w.columnWidth(), 202);
    // A pause of 250 ms makes the earlier fast moves too old to count as a flick, so the width of
    // 202 stays.
    if (restMs) QTest::qWait(restMs);
    send(QEvent::MouseButtonRelease, 922, Qt::LeftButton, Qt::NoButton);
    QTRY_COMPARE(w.columnWidth(), width);

    QTest::mouseDClick(handle, Qt::LeftButton);
    // The double click toggles whatever state the drag left: after the flick (72) the sidebar is
    // expanded again, after the rest (202) it is collapsed.
    QCOMPARE(w.shell->isSidebarCollapsed(), width != 72);
    QCOMPARE(Preferences::flag("pos_sidebar_collapsed"), width != 72);
  }

  void dragClampsToTheRange() {
    _env->signIn("admin", {"orders"});
    ShellWindow w(desktop);
    // 280 + 500 stops at 360, and 360 - 1000 stops at 200. The excess is not remembered in either
    // direction.
    w.shell->dragSidebarEdge(500);
    QCOMPARE(w.columnWidth(), 360);
    w.shell->dragSidebarEdge(-1000);
    QCOMPARE(w.columnWidth(), 200);
    w.shell->endSidebarDrag(std::nullopt);
    // The width written when the drag ends is the clamped one, not the one the pointer asked for.
    QCOMPARE(Preferences::settings().value("pos_sidebar_width").toDouble(), 200.0);
  }

  void smallMovesNeverExpandACollapsedRail() {
    Preferences::setFlag("pos_sidebar_collapsed", true);
    _env->signIn("admin", {"orders"});
    ShellWindow w(desktop);
    QCOMPARE(w.columnWidth(), 72);
    // Ten moves of 3 add up to 30 and still do not expand the rail, so each move is judged alone
    // and small ones are not summed. The move of -8 is large enough but goes the wrong way.
    for (int i = 0; i < 10; ++i) w.shell->dragSidebarEdge(3);
    w.shell->dragSidebarEdge(-8);
    QVERIFY(w.shell->isSidebarCollapsed());
    QCOMPARE(w.columnWidth(), 72);
    // A single move of 5 to the right is enough. The sidebar then opens at the minimum of 200, not
    // at 72 + 5 nor at its earlier width, and the same gesture goes on as a drag.
    w.shell->dragSidebarEdge(5);
    QVERIFY(!w.shell->isSidebarCollapsed());
    QVERIFY(w.shell->isDragging());
    QCOMPARE(w.columnWidth(), 200);
    QVERIFY(!w.shell->sidebar()->isCollapsed());
  }

  void toggleAnimatesAndWritesAllThreeKeys() {
    _env->signIn("admin", {"orders"});
    ShellWindow w(desktop);
    // Confirms that merely opening the shell stores no width, so the key found after the toggle
    // was written by the toggle.
    QVERIFY(!Preferences::contains("pos_sidebar_width"));
    // The scope's action is the same toggle as the handle's double tap and the sidebar's button.
    PosShellScope::maybeOf(w.page)->fields().toggleSidebarCollapse();
    QVERIFY(w.shell->isSidebarCollapsed());
    QVERIFY(Preferences::contains("pos_sidebar_width"));
    QVERIFY(Preferences::flag("pos_sidebar_collapsed"));
    QVERIFY(Preferences::contains("pos_sidebar_tablet_expanded"));
    QVERIFY(w.shell->sidebar()->isCollapsed());
    // State, preferences and the sidebar's own look change at once; only the column width takes
    // time. Code that needs the final width has to wait for it.
    QVERIFY(w.columnWidth() > 72);  // animating, not there yet
    QTRY_COMPARE(w.columnWidth(), 72);
    QVERIFY(PosShellScope::maybeOf(w.page)->fields().sidebarCollapsed);

    // Expanding through the sidebar's own button returns to 280, the width held from before the
    // collapse.
    QTest::mouseClick(w.shell->sidebar()->findChild<QAbstractButton*>("sidebar_collapse"), Qt::LeftButton);
    QTRY_COMPARE(w.columnWidth(), 280);
    QVERIFY(!Preferences::flag("pos_sidebar_collapsed"));
  }

  void tabletToggleFlipsItsOwnFlag() {
    _env->signIn("admin", {"orders"});
    ShellWindow w(tablet);
    w.shell->toggleSidebarCollapse();
    QTRY_COMPARE(w.columnWidth(), 280);
    // The tablet keeps its state under a separate key, so expanding it must leave the desktop's
    // collapsed flag alone.
    QVERIFY(Preferences::flag("pos_sidebar_tablet_expanded"));
    QVERIFY(!Preferences::flag("pos_sidebar_collapsed"));
  }

  void sidebarIsRebuiltOnlyWhenItsKeyChanges() {
    AuthState& auth = _env->signIn("admin", {"orders"});
    ShellWindow w(desktop);
    // Lets the requests of the first frame finish. An answer that arrived later could itself
    // change the sign-in state and blur which change led to a rebuild.
    settle(_env->server);
    // A guarded pointer, because the old sidebar is going to be deleted; a plain one would dangle
    // in the checks below.
    QPointer<AppSidebarDrawer> first = w.shell->sidebar();
    auth.setAccessibleStoreCount(5);  // not part of the key
    QCOMPARE(w.shell->sidebar(), first.data());
    auth.setAutoCompleteZeroStockOrder(true);
    // The new sidebar is in place as soon as the setter returns, while the old one may live until
    // the event loop runs. That is why its end is polled on the next line.
    QVERIFY(w.shell->sidebar() != first.data());
    QTRY_VERIFY(!first);
  }

  // ---- side panels ----

  void sidePanelsByRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("zelka");
    QTest::addColumn<bool>("notifications");
    QTest::newRow("cashier") << "cashier" << QStringList{"orders", "ai_analyst"} << desktop << false << false;
    // The assistant appears only in the row that combines admin, the ai_analyst module and a
    // desktop size; the manager with the same module does not get it. Notifications do not depend
    // on the module, yet the cashier and the tablet have none.
    QTest::newRow("admin with the analyst") << "admin" << QStringList{"ai_analyst"} << desktop << true << true;
    QTest::newRow("admin without it") << "admin" << QStringList{"orders"} << desktop << false << true;
    QTest::newRow("manager") << "manager" << QStringList{"ai_analyst"} << desktop << false << true;
    QTest::newRow("no desktop chrome") << "admin" << QStringList{"ai_analyst"} << tablet << false << false;
  }
  void sidePanelsByRole() {
    QFETCH(QString, role);
    QFETCH(QStringList, modules);
    QFETCH(QSize, size);
    QFETCH(bool, zelka);
    QFETCH(bool, notifications);
    _env->signIn(role, modules);
    ShellWindow w(size);
    QCOMPARE(w.shell->canShowZelkaPanel(), zelka);
    QCOMPARE(w.shell->canShowNotificationsPanel(), notifications);
    // An unavailable panel yields an empty function, so pages can decide whether to show a button
    // by testing the function itself. Calling it without that test would throw.
    QCOMPARE(bool(PosShellScope::toggleZelkaPanelOf(w.page)), zelka);
    QCOMPARE(bool(PosShellScope::toggleNotificationsPanelOf(w.page)), notifications);
    // Each panel sits in a parent slot, and the slot is what gets hidden or given a width. The
    // panel widget itself exists in every row, also where the role may not see it.
    QCOMPARE(w.shell->zelkaPanel()->parentWidget()->isVisible(), zelka);
    QCOMPARE(w.shell->notificationsPanel()->parentWidget()->isVisible(), notifications);
  }

  void onePanelAtATime() {
    AuthState& auth = _env->signIn("admin", {"ai_analyst"});
    // Keeps the refresh after the first frame in line with the sign-in. With the default answer of
    // "orders" the assistant would be withdrawn in the middle of the test.
    answerStore(4, {"ai_analyst"});
    ShellWindow w(desktop);
    auto* zelkaSlot = w.shell->zelkaPanel()->parentWidget();
    auto* bellSlot = w.shell->notificationsPanel()->parentWidget();
    PosShellScope::toggleZelkaPanelOf(w.page)();
    QVERIFY(w.shell->isZelkaPanelOpen());
    // An open slot is 380 wide and a closed one 0. Opening either panel closes the other, so at
    // most one of them takes room from the page.
    QCOMPARE(zelkaSlot->maximumWidth(), 380);
    QVERIFY(PosShellScope::maybeOf(w.page)->fields().zelkaPanelOpen);
    PosShellScope::toggleNotificationsPanelOf(w.page)();
    QVERIFY(w.shell->isNotificationsPanelOpen());
    QVERIFY(!w.shell->isZelkaPanelOpen());
    QCOMPARE(zelkaSlot->maximumWidth(), 0);
    QCOMPARE(bellSlot->maximumWidth(), 380);
    w.shell->openZelkaPanel();
    QVERIFY(!w.shell->isNotificationsPanelOpen());
    // The panel closes itself through the scope; it stays built while closed.
    QPointer<QWidget> panel = w.shell->zelkaPanel();
    QTest::mouseClick(panel->findChild<QAbstractButton*>("zelka_panel_close"), Qt::LeftButton);
    QVERIFY(!w.shell->isZelkaPanelOpen());
    // The guarded pointer is still set, so closing did not delete the panel.
    QVERIFY(panel);
    // Losing the module closes the assistant panel.
    w.shell->openZelkaPanel();
    // Replaces the modules through the sign-in state rather than through the shell. The open panel
    // must close and its slot hide as a result of that change alone.
    auth.applyModulesFromStoreOption(AuthStoreOption::fromJson(Json{{"id", 4}, {"effective_modules", {"orders"}}}));
    QVERIFY(!w.shell->isZelkaPanelOpen());
    QVERIFY(!zelkaSlot->isVisible());
  }

  void disposalRemovesTheSharedAssistantController() {
    _env->signIn("admin", {"ai_analyst"});
    // Registered under the shell panel's tag, where the shell looks when it is destroyed. The
    // inner block ends the shell's life before the last check while the environment is still
    // there.
    Locator::instance().put(std::make_unique<ZelkaChatController>(), ZelkaChatController::shellPanelTag());
    {
      ShellWindow w(desktop);
      QVERIFY(Locator::instance().isRegistered<ZelkaChatController>(ZelkaChatController::shellPanelTag()));
    }
    QVERIFY(!Locator::instance().isRegistered<ZelkaChatController>(ZelkaChatController::shellPanelTag()));
  }

  // ---- phone ----

  void bottomBarOnPhoneOnly_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("productSetupDone");
    QTest::addColumn<bool>("bar");
    // The bar needs all three: a phone size, product set-up still due, and a role other than
    // cashier. Each of the other rows breaks exactly one of these.
    QTest::newRow("phone, set-up due") << phone << "manager" << false << true;
    QTest::newRow("phone, set-up done") << phone << "admin" << true << false;
    QTest::newRow("phone, cashier") << phone << "cashier" << false << false;
    QTest::newRow("desktop, set-up due") << desktop << "admin" << false << false;
  }
  void bottomBarOnPhoneOnly() {
    QFETCH(QSize, size);
    QFETCH(QString, role);
    QFETCH(bool, productSetupDone);
    QFETCH(bool, bar);
    _env->signIn(role, {"products"}, 4, productSetupDone);
    answerStore(4, {"products"});
    ShellWindow w(size);
    QCOMPARE(ShellBottomNavScope::isVisibleOf(w.page), bar);
    QCOMPARE(w.shell->bottomBar()->isVisible(), bar);
    // The two menu actions exclude each other: a phone offers the drawer and no collapse, the
    // wider layouts the reverse.
    QCOMPARE(bool(PosShellScope::openDrawerOf(w.page)), size == phone);
    QCOMPARE(bool(PosShellScope::maybeOf(w.page)->fields().toggleSidebarCollapse), size != phone);
  }

  void phoneDrawerOpensFreshAndClosesOnNavigation() {
    _env->signIn("admin", {"orders"});
    ShellWindow w(phone);
    settle(_env->server);
    // Taken after settle() so that the fetches of the opening shell are in the baseline; the
    // drawer then has to add exactly one, although the last fetch is only moments old.
    const int fetches = _env->count("GET", "/admin/stores/4/modules");
    PosShellScope::openDrawerOf(w.page)();
    QPointer<AppSidebarDrawer> drawer = w.shell->modalDrawer();
    QVERIFY(drawer);
    QVERIFY(!drawer->isDocked());
    QTRY_COMPARE(_env->count("GET", "/admin/stores/4/modules"), fetches + 1);  // forced
    QTest::mouseClick(drawer->findChild<QAbstractButton*>("sidebar_item:/pos/orders"), Qt::LeftButton);
    QCOMPARE(_env->navigation.gone, QStringList{"/pos/orders"});
    // The shell lets go of the drawer at once, so it can be opened again right away, while the
    // widget itself may be deleted a little later.
    QVERIFY(!w.shell->modalDrawer());
    QTRY_VERIFY(!drawer);
  }

  // ---- sidebar mode ----

  void kitchenSidebarForProductionRolesOnKitchenPages_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("kitchen");
    QTest::newRow("production head on kitchen orders") << "production head" << "/kitchen/orders" << true;
    QTest::newRow("production staff on kitchen") << "production staff" << "/kitchen" << true;
    // The path alone is not enough: an admin on the same kitchen page keeps the POS sidebar, as
    // does a production head on another page.
    QTest::newRow("admin on kitchen orders") << "admin" << "/kitchen/orders" << false;
    QTest::newRow("production head elsewhere") << "production head" << "/dashboard" << false;
  }
  void kitchenSidebarForProductionRolesOnKitchenPages() {
    QFETCH(QString, role);
    QFETCH(QString, path);
    QFETCH(bool, kitchen);
    _env->signIn(role, {"kitchen", "orders"});
    // Each row starts on a path outside the kitchen, so the POS mode is certain first and a later
    // kitchen mode must come from the change of path.
    _env->navigation.path = "/pos";
    ShellWindow w(desktop);
    QCOMPARE(w.shell->sidebar()->mode(), AppSidebarMode::pos);
    _env->navigation.path = path;
    // RecordingNavigation only stores the path and tells nobody, so the test reports the change to
    // the shell itself.
    w.shell->locationChanged();
    QCOMPARE(w.shell->sidebar()->mode(), kitchen ? AppSidebarMode::kitchen : AppSidebarMode::pos);
  }

  // ---- store modules and counter settings ----

  void moduleRefreshIsThrottled() {
    QDateTime now = QDateTime::fromString("2026-03-01T10:00:00Z", Qt::ISODate);
    // The clock reads the local variable by reference, so time for the throttle stands still until
    // the test moves it, however long the real waits take.
    ClockOverride clock([&now] { return now; });
    AuthState& auth = _env->signIn("admin", {"orders"});
    ShellWindow w(desktop);
    QTRY_VERIFY(_env->count("GET", "/admin/stores/4/modules") >= 1);  // forced after the first frame
    settle(_env->server);
    const int start = _env->count("GET", "/admin/stores/4/modules");
    QCOMPARE(w.shell->controller()->modulesStore(), std::optional<QString>("4"));

    // Back in the foreground 5 s later: forced.
    now = now.addSecs(5);
    // The signals are emitted by hand because a test window cannot rely on real focus changes. The
    // return to the foreground skips the throttle, so 5 s after the last fetch is enough.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    QTRY_COMPARE(_env->count("GET", "/admin/stores/4/modules"), start + 1);
    settle(_env->server);

    // A change of the sign-in state 10 s after that fetch: too recent.
    now = now.addSecs(10);
    // The store count is used as a change that notifies but alters neither store nor modules. At
    // 10 s it fetches nothing and at 25 s it does, so the throttle lies between the two.
    auth.setAccessibleStoreCount(7);
    settle(_env->server);
    QCOMPARE(_env->count("GET", "/admin/stores/4/modules"), start + 1);

    // 25 s after it: fetched again.
    now = now.addSecs(15);
    auth.setAccessibleStoreCount(8);
    QTRY_COMPARE(_env->count("GET", "/admin/stores/4/modules"), start + 2);
    settle(_env->server);
    QCOMPARE(_env->count("GET", "/admin/stores/4/modules"), start + 2);
  }

  // The first frame already has the layout the show built: the page beside the sidebar (not
  // under it at the window's full width) and the sidebar's short list without a scroll bar.
  void theFirstFrameIsLaidOut() {
    _env->signIn("admin", {"orders"});
    auto* page = new QLabel(QStringLiteral("page"));
    struct FirstPaint : QObject {
      QRect pageArea;
      // Starts as true so that a paint that never came, or a sidebar that was not found, cannot
      // pass for a hidden scroll bar.
      bool scrollBarShown = true;
      bool seen = false;
      bool eventFilter(QObject* watched, QEvent* event) override {
        // An event filter runs before the widget handles the event, so this records the layout the
        // first paint is about to use. Later paints are ignored, since by then a late layout would
        // have hidden the problem.
        if (event->type() == QEvent::Paint && !seen) {
          auto* label = static_cast<QWidget*>(watched);
          seen = true;
          // The area is taken from the page's parent, the part of the shell that holds the page,
          // in the coordinates of its own parent.
          pageArea = label->parentWidget()->geometry();
          auto* scroll = label->window()->findChild<QScrollArea*>(QStringLiteral("sidebar_scroll"));
          scrollBarShown = !scroll || scroll->verticalScrollBar()->isVisible();
        }
        return false;
      }
    } watch;
    page->installEventFilter(&watch);
    // Inside a window, as the app has it.
    QWidget window;
    // The window is declared after the watcher and is therefore destroyed before it, so the filter
    // is still valid while the window tears down its children.
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new PosShell(page));
    window.resize(desktop);
    // Shown from a timer, as the engine shows its window at its first frame, and busy until the
    // window's exposure has come, as the app is with the work that follows the show.
    QTimer::singleShot(0, &window, [&window] {
      window.show();
      QThread::msleep(100);
    });
    QTRY_VERIFY(watch.seen);
    // The page begins where the 280 wide sidebar ends and takes the remaining 1366 - 280 = 1086 at
    // full height.
    QCOMPARE(watch.pageArea, QRect(280, 0, desktop.width() - 280, desktop.height()));
    QVERIFY(!watch.scrollBarShown);
  }

  // The store's modules and counter settings are asked for after the shell's first frame, not
  // while it is being built and shown.
  void nothingIsFetchedBeforeTheFirstPaint() {
    _env->signIn("admin", {"orders"});
    auto shell = std::make_unique<PosShell>(new QLabel(QStringLiteral("page")));
    shell->resize(desktop);
    // Runs the event loop for a while with the shell built but not shown, so that a request queued
    // by the constructor would be sent and counted.
    QTest::qWait(100);
    QCOMPARE(_env->count("GET", "/admin/stores/4/modules"), 0);
    QCOMPARE(_env->count("GET", "/admin/4/counter/settings"), 0);
    shell->show();
    QTRY_COMPARE(_env->count("GET", "/admin/stores/4/modules"), 1);
    QTRY_COMPARE(_env->count("GET", "/admin/4/counter/settings"), 1);
  }

  void triggersDuringAFetchAreDropped() {
    // The slow answer holds the fetch open for 400 ms, long enough for both triggers below to fall
    // inside it.
    _env->server.on("GET", "/admin/stores/4/modules").reply(200, modulesAnswer({"orders"})).delay(std::chrono::milliseconds(400));
    _env->signIn("admin", {"orders"});
    ShellWindow w(desktop);
    QTRY_VERIFY(w.shell->controller()->isModulesFetchRunning());
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    w.shell->toggleSidebarCollapse();
    QTRY_VERIFY_WITH_TIMEOUT(!w.shell->controller()->isModulesFetchRunning(), 3000);
    settle(_env->server);
    // Still one after settling: a trigger during a fetch is neither run in parallel nor kept for
    // later.
    QCOMPARE(_env->count("GET", "/admin/stores/4/modules"), 1);
  }

  void counterSettingsOncePerStore() {
    AuthState& auth = _env->signIn("admin", {"orders"});
    answerStore(5, {"orders"}, true);
    ShellWindow w(desktop);
    QTRY_COMPARE(w.shell->controller()->counterSettingsStore(), std::optional<QString>("4"));
    QVERIFY(!auth.autoCompleteZeroStockOrder());
    auth.setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "B"}}));
    QTRY_COMPARE(w.shell->controller()->counterSettingsStore(), std::optional<QString>("5"));
    QTRY_VERIFY(auth.autoCompleteZeroStockOrder());
    auth.setSelectedStore(Store::fromJson(Json{{"id", 4}, {"name", "A"}}));
    QTRY_COMPARE(w.shell->controller()->counterSettingsStore(), std::optional<QString>("4"));
    settle(_env->server);
    // Only the last store is remembered, so going from 4 to 5 and back reads store 4 twice and
    // store 5 once. The flag follows each answer: off, on, off.
    QCOMPARE(_env->count("GET", "/admin/4/counter/settings"), 2);
    QCOMPARE(_env->count("GET", "/admin/5/counter/settings"), 1);
    QVERIFY(!auth.autoCompleteZeroStockOrder());
    // Further rebuilds for the same store do not ask again.
    w.shell->toggleSidebarCollapse();
    settle(_env->server);
    QCOMPARE(_env->count("GET", "/admin/4/counter/settings"), 2);
  }

  void settingsOfAStoreLeftDuringTheReadAreNotApplied() {
    AuthState& auth = _env->signIn("admin", {"orders"});
    _env->server.on("GET", "/admin/4/counter/settings")
        .reply(200, counterAnswer(true))
        .delay(std::chrono::milliseconds(400));
    answerStore(5, {"orders"}, false);
    ShellWindow w(desktop);
    // The request for store 4 must have reached the server before the store changes; otherwise
    // there would be no late answer to reject.
    QTRY_COMPARE(_env->count("GET", "/admin/4/counter/settings"), 1);
    bool everOn = false;  // store 4's "on" must never reach store 5, not even for a moment
    // Checked at each change notice, because looking only at the end would miss a value that was
    // set and then overwritten by store 5's answer.
    connect(&auth, &AuthState::changed, this, [&] { everOn = everOn || auth.autoCompleteZeroStockOrder(); });
    auth.setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "B"}}));
    QTRY_COMPARE(w.shell->controller()->counterSettingsStore(), std::optional<QString>("5"));
    // Longer than the 400 ms delay, so the late answer has had its chance to do harm before the
    // checks.
    QTest::qWait(500);  // the slow answer for store 4 has come in
    QCOMPARE(w.shell->controller()->counterSettingsStore(), std::optional<QString>("5"));
    QVERIFY(!everOn);
    // The lambda refers to a local variable, but its context is the test object, which outlives
    // this function. Left connected, a later notice would write to a variable that is gone.
    disconnect(&auth, &AuthState::changed, this, nullptr);
  }

  // A failed modules read is not taken for a done one: the next trigger reads again.
  void failedModulesReadIsAskedAgain() {
    _env->server.on("GET", "/admin/stores/4/modules").reply(500, Json{{"message", "down"}});
    _env->signIn("admin", {"orders"});
    ShellWindow w(desktop);
    // The shell may rebuild more than once while it opens; each rebuild after a failure reads.
    QTRY_VERIFY(_env->count("GET", "/admin/stores/4/modules") >= 1);
    QTRY_VERIFY(!w.shell->controller()->isModulesFetchRunning());
    // After a failure no store is recorded as read, and this empty value is what lets the next
    // trigger fetch without waiting for the throttle.
    QVERIFY(!w.shell->controller()->modulesStore().has_value());
    const int before = _env->count("GET", "/admin/stores/4/modules");
    w.shell->toggleSidebarCollapse();
    QTRY_COMPARE(_env->count("GET", "/admin/stores/4/modules"), before + 1);
  }

  void failedCounterSettingsReadAsOffOnce() {
    AuthState& auth = _env->signIn("admin", {"orders"});
    _env->server.on("GET", "/admin/4/counter/settings").reply(500, Json{{"message", "down"}});
    // Switched on beforehand, so that the "off" seen later can only come from the failed read.
    auth.setAutoCompleteZeroStockOrder(true);
    ShellWindow w(desktop);
    QTRY_COMPARE(w.shell->controller()->counterSettingsStore(), std::optional<QString>("4"));
    QVERIFY(!auth.autoCompleteZeroStockOrder());
    w.shell->toggleSidebarCollapse();
    settle(_env->server);
    // Unlike the modules, a failed read of the counter settings counts as done for the store: the
    // setting is off and a rebuild does not ask again.
    QCOMPARE(_env->count("GET", "/admin/4/counter/settings"), 1);
  }

  void withoutAStoreNothingIsFetched() {
    _env->signIn("admin", {"orders"}, std::nullopt);
    ShellWindow w(desktop);
    settle(_env->server);
    QCOMPARE(_env->count("GET", "/admin/stores/4/modules"), 0);
    // Store 4 is checked by name because it is the one signIn() would select by default.
    QCOMPARE(_env->count("GET", "/admin/4/counter/settings"), 0);
  }

  // The controller alone, without a shell: it waits for the first frame, then follows store
  // changes by itself (the sign-in state's store-changed notice, not a rebuild of a view).
  void controllerFetchesForEachStoreItEnters() {
    AuthState& auth = _env->signIn("admin", {"orders"});
    answerStore(5, {"orders", "kitchen"}, true);
    PosShellController controller(&auth);
    // The store changes before the first frame, so store 4 is never asked for at this point; once
    // painted, the controller starts with the store that is selected then.
    auth.setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "B"}}));
    QTest::qWait(150);
    QCOMPARE(int(_env->server.requests().size()), 0);  // nothing before the first frame

    // Stands in for the shell's report of its first paint. Without this call the controller would
    // go on holding back its requests.
    controller.shellPainted();
    QTRY_COMPARE(controller.modulesStore(), std::optional<QString>("5"));
    QTRY_COMPARE(controller.counterSettingsStore(), std::optional<QString>("5"));
    QVERIFY(auth.autoCompleteZeroStockOrder());
    QVERIFY(auth.packageModules().contains("kitchen"));

    auth.setSelectedStore(Store::fromJson(Json{{"id", 4}, {"name", "A"}}));
    // Checked without waiting: the flag is off the moment the store changes, so the new store
    // never runs on the old store's setting.
    QVERIFY(!auth.autoCompleteZeroStockOrder());  // cleared by the store change until read again
    QTRY_COMPARE(controller.modulesStore(), std::optional<QString>("4"));
    QTRY_COMPARE(controller.counterSettingsStore(), std::optional<QString>("4"));
    settle(_env->server);
    QCOMPARE(_env->count("GET", "/admin/stores/5/modules"), 1);
    QCOMPARE(_env->count("GET", "/admin/stores/4/modules"), 1);
    QCOMPARE(_env->count("GET", "/admin/4/counter/settings"), 1);
    // A notification that changes no store asks for nothing (the last fetch is recent).
    auth.setAccessibleStoreCount(3);
    settle(_env->server);
    // Two stores with two reads each make four. The total also rules out requests to other paths,
    // which the counts by path would miss.
    QCOMPARE(int(_env->server.requests().size()), 4);
  }

  void controllerGivesTheDrawerItsSession() {
    AuthState& auth = _env->signIn("manager", {"orders"});
    auth.updateCompany(Company::fromJson(Json{{"id", 3},
                                                        {"name", "Harbor Goods"},
                                                        {"logo", "https://cdn.example.com/logo.png"},
                                                        {"updated_at", "2026-03-01T10:00:00.000Z"}}));
    PosShellController controller(&auth);
    const SidebarSession session = controller.sidebarSession();
    QCOMPARE(session.role, QStringLiteral("manager"));
    QCOMPARE(session.modules, QStringList{"orders"});
    QCOMPARE(session.companyName, QStringLiteral("Harbor Goods"));
    QCOMPARE(session.companyLogo, std::optional<QString>("https://cdn.example.com/logo.png"));
    // The version is the update time in milliseconds since the epoch, written as text, so it
    // changes whenever the company is updated.
    const qint64 ms = QDateTime::fromString("2026-03-01T10:00:00.000Z", Qt::ISODateWithMs).toMSecsSinceEpoch();
    QCOMPARE(session.companyLogoVersion, std::optional<QString>(QString::number(ms)));
    QCOMPARE(session.storeName, QStringLiteral("Main Street"));
    // Without the company's update time there is no version.
    auth.updateCompany(Company::fromJson(Json{{"id", 3}, {"logo", "https://cdn.example.com/logo.png"}}));
    // Empty rather than "0", so a caller can tell an unknown update time from a real one.
    QCOMPARE(controller.sidebarSession().companyLogoVersion, std::nullopt);
  }

  // A page no feature has built yet keeps the standard app bar: on a phone its drawer button
  // opens the menu (and so the sign-out); on a desktop the docked sidebar is there instead.
  void placeholderPageCanOpenTheDrawer_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("phone") << phone;
    QTest::newRow("desktop") << desktop;
  }
  void placeholderPageCanOpenTheDrawer() {
    QFETCH(QSize, size);
    _env->signIn("admin", {"orders"});
    PageRoute route;
    route.pageType = QStringLiteral("PriceIncreasesScreen");
    route.location = QStringLiteral("/pos/products/price-increases");
    auto* placeholder = PageRegistry::build(route);
    QCOMPARE(placeholder->objectName(), QStringLiteral("placeholder_page"));
    auto shell = std::make_unique<PosShell>(placeholder);
    shell->resize(size);
    shell->show();
    QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
    auto* bar = placeholder->findChild<AppBar*>();
    QVERIFY(bar);
    auto* menu = placeholder->findChild<QAbstractButton*>(QStringLiteral("nav_drawer_button"));
    QVERIFY(menu);
    if (size == phone) {
      QTRY_VERIFY(menu->isVisible());
      // The title has no spacing of its own while the drawer button leads the bar, and 16 when
      // nothing does.
      QCOMPARE(bar->titleSpacing(), 0);
      QTest::mouseClick(menu, Qt::LeftButton);
      QVERIFY(shell->modalDrawer());
      QVERIFY(shell->modalDrawer()->findChild<QAbstractButton*>(QStringLiteral("sidebar_group:Settings")));
    } else {
      QVERIFY(!menu->isVisible());
      // On a desktop the button object is still in the bar but draws nothing, so its presence
      // alone does not tell whether it is shown.
      QVERIFY(!bar->drawerButton()->rendersContent());
      QCOMPARE(bar->titleSpacing(), 16);
      QVERIFY(shell->sidebar());
    }
    // Resized across the phone width, the bar follows.
    shell->resize(size == phone ? desktop : phone);
    // The size variable still holds the starting size, so the expectation is turned round: a start
    // on the desktop has become a phone and must now show the button.
    QTRY_COMPARE(bar->drawerButton()->rendersContent(), size != phone);
    QCOMPARE(bar->titleSpacing(), size == phone ? 16 : 0);
  }

  // A page pushed over a list leads with its back button: on a phone inside the shell it shows no
  // drawer button beside it (the drawer opens from the list pages).
  void pushedPageShowsOnlyItsBackButton() {
    _env->signIn("admin", {"orders"});
    auto* page = new QWidget();
    auto* titleRow = new QWidget();
    auto* row = new QHBoxLayout(titleRow);
    row->addWidget(new AppBackButton({}, {}, titleRow));
    row->addWidget(new QLabel(QStringLiteral("Add Supply"), titleRow));
    auto* bar = new AppBar(titleRow, {}, {}, page);
    (new QVBoxLayout(page))->addWidget(bar);
    auto shell = std::make_unique<PosShell>(page);
    shell->resize(phone);
    shell->show();
    QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
    QVERIFY(PosShellScope::openDrawerOf(page));  // the shell offers its drawer here
    // Here the bar has no drawer button object at all, unlike the placeholder page on a desktop,
    // where it exists but stays empty.
    QVERIFY(!bar->drawerButton());
    QVERIFY(!page->findChild<QAbstractButton*>(QStringLiteral("nav_drawer_button")));
    // The back button is part of the title row, not a leading button of the bar, so the title
    // keeps its usual 16.
    QCOMPARE(bar->titleSpacing(), 16);
    QVERIFY(titleRow->findChild<AppBackButton*>()->isVisible());
  }

  // ---- the assistant panel host and the hub page ----

  void assistantPanelBesideAPageOutsideTheShell() {
    AuthState& auth = _env->signIn("admin", {"ai_analyst"});
    auto* page = new QLabel(QStringLiteral("counter"));
    ZelkaPanelHost host(page);
    host.resize(desktop);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(host.canShowPanel());
    auto toggle = PosShellScope::toggleZelkaPanelOf(page);
    QVERIFY(toggle);
    // The host offers the assistant only. A page inside it must find the shell's other actions
    // empty and do without them.
    QVERIFY(!PosShellScope::toggleNotificationsPanelOf(page));
    QVERIFY(!PosShellScope::openDrawerOf(page));
    toggle();
    QVERIFY(host.isPanelOpen());
    QCOMPARE(host.panel()->parentWidget()->maximumWidth(), 380);
    PosShellScope::toggleZelkaPanelOf(page)();
    QVERIFY(!host.isPanelOpen());
    // Opened once more so that losing the module has an open panel to close. After that the scope
    // gives no toggle either, as for a user who never had the module.
    PosShellScope::toggleZelkaPanelOf(page)();
    auth.applyModulesFromStoreOption(AuthStoreOption::fromJson(Json{{"id", 4}, {"effective_modules", {"orders"}}}));
    QVERIFY(!host.isPanelOpen());
    QVERIFY(!PosShellScope::toggleZelkaPanelOf(page));
  }

  void hubPage_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<bool>("store");
    QTest::addColumn<bool>("card");
    QTest::addColumn<QString>("hint");
    const QString cashierHint = "Use the counter to process sales.";
    const QString otherHint = "Open the menu to manage products, orders, inventory, and more.";
    QTest::newRow("inventory clerk") << "inventory clerk" << QStringList{"pos"} << true << false << otherHint;
    // The hint follows the role alone: both cashiers get the counter hint, with or without the
    // card. The card follows role and modules: "pos" brings it to the cashier but not to the
    // inventory clerk, and the admin has it with no modules and no store.
    QTest::newRow("cashier with pos") << "cashier" << QStringList{"pos"} << true << true << cashierHint;
    QTest::newRow("cashier without pos") << "cashier" << QStringList{"orders"} << true << false << cashierHint;
    QTest::newRow("admin, no store") << "admin" << QStringList{} << false << true << otherHint;
  }
  void hubPage() {
    QFETCH(QString, role);
    QFETCH(QStringList, modules);
    QFETCH(bool, store);
    QFETCH(bool, card);
    QFETCH(QString, hint);
    _env->signIn(role, modules, store ? std::optional<int>(4) : std::nullopt);
    PosHubScreen hub;
    QCOMPARE(hub.findChild<QLabel*>("pos_hub_greeting")->text(), QStringLiteral("Welcome, there"));
    QCOMPARE(hub.findChild<QLabel*>("pos_hub_store")->text(),
             store ? QStringLiteral("Main Street") : QStringLiteral("Select a module from the menu"));
    QCOMPARE(hub.findChild<QLabel*>("pos_hub_hint")->text(), hint);
    auto* open = hub.findChild<QAbstractButton*>("pos_hub_open_counter");
    QCOMPARE(bool(open), card);
    // Rows without the card have no button to click, so the null case must be skipped here.
    if (open) {
      QTest::mouseClick(open, Qt::LeftButton);
      // The counter is pushed over the hub rather than replacing it; RecordingNavigation keeps
      // pushes apart from go(), so a replacement would fail this check.
      QCOMPARE(_env->navigation.pushed, QStringList{"/counter"});
    }
    QCOMPARE(PosHubScreen::greeting(QStringLiteral("Ana")), QStringLiteral("Welcome, Ana"));
  }
};

// The moc include after this line is needed because a class with Q_OBJECT is defined in this
// source file; it must come after the class it describes.
TAVORO_TEST_MAIN(TstPosShell)
#include "tst_pos_shell.moc"
