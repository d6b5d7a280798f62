// The drawer widget: compact rendering, navigation, the store count, sign-out and the rail's
// group flyouts (hover grace, taps, placement).
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "shell_test_env.h"
#include "shared/services/session_api.h"
#include "widgets/shared/drawers/app_sidebar_drawer.h"
#include "widgets/shared/drawers/sidebar_flyout.h"
#include "widgets/shared/drawers/sidebar_tile.h"
#include "widgets/shared/overlay_host.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// A window holding one drawer at the given width.
struct DrawerWindow {
  // The window is a member and the drawer its child, so the drawer is freed with the struct. The
  // tests keep DrawerWindow on the stack, which means it is gone before cleanup() drops the
  // environment the drawer was built on.
  QWidget window;
  AppSidebarDrawer* drawer;
  // A toggle left out stays an empty std::function. Tests that look for the collapse control pass
  // a do-nothing lambda instead, so that the drawer has a toggle to offer.
  DrawerWindow(AppSidebarMode mode, bool docked, bool collapsed, int width, std::function<void()> toggle = {}) {
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    drawer = new AppSidebarDrawer(mode, docked, collapsed, std::move(toggle), &window);
    // The width is fixed before show(), so the drawer's first layout already has the width under
    // test. The stretch after it takes the rest of the 1366 pixels and keeps the drawer at the
    // left edge.
    drawer->setFixedWidth(width);
    row->addWidget(drawer);
    row->addStretch(1);
    window.resize(1366, 768);
    window.show();
  }
  // The lookup needs both the object name and the type to match and gives null otherwise. Tests
  // use that to prove absence, and to tell a rail's CollapsedNavGroup from the wide drawer's
  // SidebarTile, since both carry the name "sidebar_group:...".
  template <typename T = QAbstractButton>
  T* find(const QString& name) const {
    return drawer->findChild<T*>(name);
  }
};

}  // namespace

// Drives the real drawer inside a real window. A test signs in with a role and a list of names,
// sets navigation.path where the active entry matters, builds the drawer, then compares what was
// clicked with navigation.gone, the recorded requests and the auth state. The sign-in has to come
// before the drawer is built, because the drawer's entries are expected to match it.
class TstSidebarDrawer : public QObject {
  Q_OBJECT

  std::unique_ptr<ShellTestEnv> _env;

 private slots:
  // Runs before each test and each data row. The logout hook is static and would carry over from
  // one test to the next, so it is emptied here; with no hook set, the drawer shows its own
  // dialog. A failed check in init() makes QtTest skip the test body.
  void init() {
    _env = std::make_unique<ShellTestEnv>();
    QVERIFY(_env->ready());
    AppSidebarDrawer::setLogoutConfirm({});
  }
  // Runs after a failed test too. flyoutTapsAndChoices installs a hook that captures a local
  // counter by reference, so the hook must be gone before anything could call it again.
  void cleanup() {
    AppSidebarDrawer::setLogoutConfirm({});
    _env.reset();
  }

  void rendersAsRailWhenCollapsedOrNarrow() {
    _env->signIn("admin", {"products", "services"});
    // Not collapsed by flag, but 140 pixels wide: the width alone has to make it a rail. The later
    // step to 280 must undo that without a rebuild by the test.
    DrawerWindow w(AppSidebarMode::pos, true, false, 140, [] {});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QTRY_VERIFY(w.drawer->isCompact());
    // Groups become flyout anchors; the collapse control offers to expand.
    QVERIFY(w.find<CollapsedNavGroup>("sidebar_group:Catalog"));
    QCOMPARE(w.find("sidebar_collapse")->toolTip(), QStringLiteral("Expand sidebar"));
    w.drawer->setFixedWidth(280);
    QTRY_VERIFY(!w.drawer->isCompact());
    // Polled, because the wide layout has to replace the anchor and the old object may go away
    // only once the event loop runs.
    QTRY_VERIFY(!w.find<CollapsedNavGroup>("sidebar_group:Catalog"));
    QCOMPARE(w.find("sidebar_collapse")->toolTip(), QStringLiteral("Collapse sidebar"));

    // The reverse case: 280 pixels would be wide enough, as shown just above, yet the collapsed
    // flag wins.
    DrawerWindow collapsed(AppSidebarMode::pos, true, true, 280, [] {});
    QVERIFY(collapsed.drawer->isCompact());
    // A modal drawer has no collapse control.
    DrawerWindow modal(AppSidebarMode::pos, false, false, 304, [] {});
    QVERIFY(!modal.find("sidebar_collapse"));
  }

  void navigatesOnlyAwayFromTheCurrentPage() {
    _env->signIn("admin", {"orders"});
    _env->navigation.path = "/dashboard";
    // One counter serves both drawers: the modal one raises it to 2, and the docked one must then
    // leave it at 2.
    int dismissed = 0;
    DrawerWindow modal(AppSidebarMode::pos, false, false, 304);
    modal.drawer->setDismissHandler([&] { ++dismissed; });
    QVERIFY(QTest::qWaitForWindowExposed(&modal.window));
    QVERIFY(modal.find("sidebar_item:/dashboard"));
    // A tap on the current page still closes the modal drawer, but must not navigate: the counter
    // goes to 1 while gone stays empty.
    QTest::mouseClick(modal.find("sidebar_item:/dashboard"), Qt::LeftButton);
    QCOMPARE(dismissed, 1);
    QVERIFY(_env->navigation.gone.isEmpty());
    QTest::mouseClick(modal.find("sidebar_item:/pos/orders"), Qt::LeftButton);
    QCOMPARE(dismissed, 2);
    QCOMPARE(_env->navigation.gone, QStringList{"/pos/orders"});

    // Docked: nothing to close, the active entry follows the location.
    DrawerWindow docked(AppSidebarMode::pos, true, false, 280, [] {});
    docked.drawer->setDismissHandler([&] { ++dismissed; });
    // The path was set to /dashboard at the start, so this tap counts as leaving only because the
    // tap on orders moved the location in between.
    QTest::mouseClick(docked.find("sidebar_item:/dashboard"), Qt::LeftButton);
    QCOMPARE(dismissed, 2);
    QCOMPARE(_env->navigation.gone, (QStringList{"/pos/orders", "/dashboard"}));
    docked.drawer->refreshActive();
    QVERIFY(docked.find<SidebarTile>("sidebar_item:/dashboard")->isActive());
    QVERIFY(!docked.find<SidebarTile>("sidebar_item:/pos/orders")->isActive());
  }

  void groupsUnfoldOnTapAndStartFolded() {
    _env->signIn("admin", {"customer_returns", "supplier_returns"});
    // The location is a record below the entry's path: /pos/supplier-returns/5 has to light up the
    // entry /pos/supplier-returns, so the match cannot be plain equality.
    _env->navigation.path = "/pos/supplier-returns/5";
    DrawerWindow w(AppSidebarMode::pos, true, false, 280, [] {});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // A folded body exists but is hidden, so the test can hold one pointer and watch its
    // visibility. isVisible() is true only with the window shown, hence the wait for exposure
    // above.
    auto* body = w.find<QWidget>("sidebar_group_body:Returns");
    auto* header = w.find<SidebarTile>("sidebar_group:Returns");
    QVERIFY(!body->isVisible());
    QVERIFY(header->isActive());  // a folded group with the active child is highlighted
    QTest::mouseClick(header, Qt::LeftButton);
    QVERIFY(body->isVisible());
    QVERIFY(w.find<SidebarTile>("sidebar_item:/pos/supplier-returns")->isActive());
  }

  // "total" is raw JSON text, so a row can send the string "3" as well as the number 5. "asks"
  // tells whether a request is expected, "count" what the auth state holds afterwards. The switch
  // is offered to an admin with more than one store. In "count known" the server would answer 9,
  // so a final count of 2 shows that nobody asked.
  void storeCount_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("startCount");
    QTest::addColumn<QByteArray>("total");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("offersSwitch");
    QTest::newRow("admin, count as text") << "admin" << 0 << QByteArray("\"3\"") << true << 3 << true;
    QTest::newRow("admin, number") << "admin" << 0 << QByteArray("5") << true << 5 << true;
    QTest::newRow("admin, one store") << "admin" << 0 << QByteArray("1") << true << 1 << false;
    QTest::newRow("admin, not a number") << "admin" << 0 << QByteArray("\"many\"") << true << 0 << false;
    QTest::newRow("manager asks but cannot switch") << "manager" << 0 << QByteArray("3") << true << 3 << false;
    QTest::newRow("count known") << "admin" << 2 << QByteArray("9") << false << 2 << true;
    QTest::newRow("cashier") << "cashier" << 0 << QByteArray("3") << false << 0 << false;
  }
  void storeCount() {
    QFETCH(QString, role);
    QFETCH(int, startCount);
    QFETCH(QByteArray, total);
    QFETCH(bool, asks);
    QFETCH(int, count);
    QFETCH(bool, offersSwitch);
    AuthState& auth = _env->signIn(role, {"orders"});
    // Set before the drawer is built, since a count that is already known has to stop the drawer
    // from asking.
    auth.setAccessibleStoreCount(startCount);
    _env->server.on("POST", "/admin/store-selection/stores")
        .replyRaw(200, "{\"data\":{\"data\":[],\"total\":" + total + ",\"page\":1}}", "application/json");
    DrawerWindow w(AppSidebarMode::pos, false, false, 304);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    if (asks) {
      QVERIFY(_env->server.waitForRequests(1));
      // One row of one page is requested: the number comes from "total", not from the rows, which
      // this reply leaves empty.
      QVERIFY(_env->server.lastRequest().json() == (Json{{"page", 1}, {"limit", 1}}));
      QTRY_COMPARE(auth.accessibleStoreCount(), count);
    } else {
      // An absent request cannot be waited for, so the test gives it 100 ms to appear and then
      // counts.
      QTest::qWait(100);
      QCOMPARE(_env->count("POST", "/admin/store-selection/stores"), 0);
      QCOMPARE(auth.accessibleStoreCount(), count);
    }
    // The header follows the count live.
    QTRY_COMPARE(bool(w.find<QWidget>("sidebar_store_switch")), offersSwitch);
    int dismissed = 0;
    w.drawer->setDismissHandler([&] { ++dismissed; });
    // The header is a button in both cases. Without the switch, a tap must neither navigate nor
    // dismiss, which the two comparisons below check together.
    QTest::mouseClick(w.find("sidebar_header"), Qt::LeftButton);
    QCOMPARE(_env->navigation.gone, offersSwitch ? QStringList{"/store-selection"} : QStringList{});
    QCOMPARE(dismissed, offersSwitch ? 1 : 0);
  }

  void failedStoreCountKeepsTheCount() {
    AuthState& auth = _env->signIn("admin", {"orders"});
    _env->server.on("POST", "/admin/store-selection/stores").reply(500, Json{{"message", "Nope"}});
    DrawerWindow w(AppSidebarMode::pos, true, false, 280, [] {});
    // waitForRequests() returns once the request has arrived; the 100 ms after it leave time for
    // the 500 answer to be handled before the count is read.
    QVERIFY(_env->server.waitForRequests(1));
    QTest::qWait(100);
    QCOMPARE(auth.accessibleStoreCount(), 0);
  }

  void signOutAsksFirstAndSurvivesADeadServer() {
    AuthState& auth = _env->signIn("cashier", {"orders"});
    _env->server.on("POST", "/auth/logout").closeBeforeReply();
    DrawerWindow w(AppSidebarMode::pos, true, false, 280, [] {});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // The wide drawer starts with its groups folded, so Settings is unfolded first to make the
    // logout entry clickable.
    QTest::mouseClick(w.find("sidebar_group:Settings"), Qt::LeftButton);

    // Cancel changes nothing.
    QTest::mouseClick(w.find("sidebar_logout"), Qt::LeftButton);
    OverlayHost* host = OverlayHost::find(&w.window);
    QVERIFY(host);
    auto* cancel = host->findChild<QAbstractButton*>("dialog_secondary");
    QVERIFY(cancel);
    // The spy is set up before the click, so the signal cannot be missed even if it is emitted at
    // once. Its one argument tells whether the sign-out went ahead.
    QSignalSpy finished(w.drawer, &AppSidebarDrawer::logoutFinished);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_COMPARE(finished.count(), 1);
    // The first dialog must be gone before the second is opened, or the search for "form_submit"
    // could find a button of the old one.
    QTRY_VERIFY(!host->findChild<QWidget*>("warning_dialog"));
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(auth.isAuthenticated());
    QCOMPARE(_env->count("POST", "/auth/logout"), 0);

    // Proceed: the server call fails, the local sign-out happens all the same.
    QTest::mouseClick(w.find("sidebar_logout"), Qt::LeftButton);
    QTRY_VERIFY(host->findChild<QAbstractButton*>("form_submit"));
    QTest::mouseClick(host->findChild<QAbstractButton*>("form_submit"), Qt::LeftButton);
    // Twice the usual five seconds, because the local sign-out may come only after the dropped
    // call has been given up.
    QTRY_VERIFY_WITH_TIMEOUT(!auth.isAuthenticated(), 10000);
    // A request cut off before its answer is not sent again.
    QCOMPARE(_env->count("POST", "/auth/logout"), 1);
  }

  // ---- rail flyouts ----

  void flyoutHoverGrace() {
    _env->signIn("admin", {"products", "services"});
    DrawerWindow w(AppSidebarMode::pos, true, true, 72, [] {});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto* anchor = w.find<CollapsedNavGroup>("sidebar_group:Catalog");
    QVERIFY(anchor);
    // The enter and leave handlers are called directly, so the timing does not depend on where the
    // real cursor is.
    anchor->anchorEntered();
    QVERIFY(anchor->isOpen());
    // Crossing from the anchor into the flyout within the grace keeps it open.
    anchor->anchorLeft();
    QTest::qWait(40);
    anchor->flyoutEntered();
    // 200 ms is longer than the 120 ms grace: a closing timer that flyoutEntered() had failed to
    // stop would have fired by now.
    QTest::qWait(200);
    QVERIFY(anchor->isOpen());
    // Leaving both closes it 120 ms after the last exit, not before.
    anchor->flyoutLeft();
    // 60 ms is half of the grace, which leaves room on a slow machine before the "still open"
    // check.
    QTest::qWait(60);
    QVERIFY(anchor->isOpen());
    QTRY_VERIFY_WITH_TIMEOUT(!anchor->isOpen(), 400);
    QVERIFY(OverlayHost::find(&w.window)->items().isEmpty());
  }

  void flyoutTapsAndChoices() {
    _env->signIn("admin", {"products", "services"});
    _env->navigation.path = "/pos/services/3";
    DrawerWindow w(AppSidebarMode::pos, true, true, 72, [] {});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto* anchor = w.find<CollapsedNavGroup>("sidebar_group:Catalog");
    // The host is fetched while the drawer is alive and used again after the drawer is deleted at
    // the end, so it must not belong to the drawer.
    OverlayHost* host = OverlayHost::of(&w.window);

    // A tap opens, a second tap on the anchor closes, a tap elsewhere closes.
    QTest::mouseClick(anchor, Qt::LeftButton);
    QVERIFY(anchor->isOpen());
    QTest::mouseClick(anchor, Qt::LeftButton);
    QVERIFY(!anchor->isOpen());
    QTest::mouseClick(anchor, Qt::LeftButton);
    QVERIFY(anchor->isOpen());
    // Sent to the native window, not to a widget, so Qt itself picks the receiver at that point,
    // as with a real tap. At x 900 it is far from the 72 pixel rail and its flyout.
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, QPoint(900, 400));
    QTRY_VERIFY(!anchor->isOpen());

    // The flyout sits beside the anchor and marks the active child; choosing navigates.
    QTest::mouseClick(anchor, Qt::LeftButton);
    SidebarFlyoutPanel* flyout = anchor->flyout();
    QVERIFY(flyout);
    // The flyout's geometry is relative to its host, so the anchor is mapped to the window to
    // compare the two. The flyout starts 4 pixels right of the anchor's edge and 8 below its top.
    const QPoint anchorInHost = anchor->mapTo(&w.window, QPoint(0, 0));
    QCOMPARE(flyout->geometry().x(), anchorInHost.x() + anchor->width() + 4);
    QCOMPARE(flyout->geometry().y(), anchorInHost.y() + 8);
    QVERIFY(flyout->width() >= 180 && flyout->width() <= 240);
    QVERIFY(flyout->findChild<SidebarTile*>("sidebar_flyout_item:/pos/services")->isActive());
    QVERIFY(!flyout->findChild<SidebarTile*>("sidebar_flyout_item:/pos/products")->isActive());
    QTest::mouseClick(flyout->findChild<SidebarTile*>("sidebar_flyout_item:/pos/products"), Qt::LeftButton);
    QVERIFY(!anchor->isOpen());
    QCOMPARE(_env->navigation.gone, QStringList{"/pos/products"});

    // The settings flyout ends with Logout in its own colour; choosing it asks first.
    auto* settings = w.find<CollapsedNavGroup>("sidebar_group:Settings");
    QTest::mouseClick(settings, Qt::LeftButton);
    auto* logout = settings->flyout()->findChild<SidebarTile*>("sidebar_flyout_logout");
    QVERIFY(logout);
    int asked = 0;
    // Replaces the dialog for this test. Answering false counts the question but keeps the
    // session, so the steps below still run signed in.
    AppSidebarDrawer::setLogoutConfirm([&](QWidget*, std::function<void(bool)> done) {
      ++asked;
      done(false);
    });
    QTest::mouseClick(logout, Qt::LeftButton);
    QCOMPARE(asked, 1);
    QVERIFY(!settings->isOpen());

    // A flyout never outlives its anchor.
    QTest::mouseClick(anchor, Qt::LeftButton);
    QVERIFY(anchor->isOpen());
    // Deleting a child also removes it from its parent, so the window will not free it twice. From
    // here on w.drawer dangles and w.find() must not be called.
    delete w.drawer;
    QTRY_VERIFY(host->items().isEmpty());
  }

  void flyoutFollowsTheRailScroll() {
    // Enough groups to make a short rail scroll.
    _env->signIn("admin", {"products", "services", "customer_returns", "billings", "expenses", "reservations",
                           "hub_reservations", "subscriptions", "member_attendance"});
    DrawerWindow w(AppSidebarMode::pos, true, true, 72, [] {});
    // At 360 pixels high the groups no longer fit, which gives the scroll bar the range that is
    // polled for below.
    w.window.resize(600, 360);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto* scroll = w.drawer->findChild<QScrollArea*>("sidebar_scroll");
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // A group whose flyout opens beside it (not pinned to the window's top or bottom edge), so
    // scrolling the rail must move it.
    CollapsedNavGroup* anchor = nullptr;
    // There is no break, so the last group within the band is taken.
    for (auto* group : w.drawer->findChildren<CollapsedNavGroup*>()) {
      const int y = group->mapTo(&w.window, QPoint(0, 0)).y();
      if (y >= 70 && y <= 140) anchor = group;
    }
    QVERIFY(anchor);
    QTest::mouseClick(anchor, Qt::LeftButton);
    QVERIFY(anchor->flyout());
    const int before = anchor->flyout()->y();
    QCOMPARE(before, anchor->mapTo(&w.window, QPoint(0, 0)).y() + 8);
    // setValue() clamps to the maximum, so the rail must be able to scroll at least 40 pixels. An
    // anchor at y 100 has its flyout at 108, and after the scroll at 68.
    scroll->verticalScrollBar()->setValue(40);
    QTRY_COMPARE(anchor->flyout()->y(), before - 40);
  }

  // The window is 800 high with an 8 pixel margin. Beside: x = 10 + 52 + 4 = 66, y = 100 + 8 =
  // 108. Near the bottom: 708 + 300 would pass 792, so y = 792 - 300 = 492. Too tall: the height
  // is cut to 800 - 16 = 784 and y is 8.
  void flyoutPlacement_data() {
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QSize>("flyout");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("beside the anchor") << QRect(10, 100, 52, 38) << QSize(200, 150) << QRect(66, 108, 200, 150);
    QTest::newRow("near the bottom opens upwards") << QRect(10, 700, 52, 38) << QSize(200, 300) << QRect(66, 492, 200, 300);
    QTest::newRow("taller than the window") << QRect(10, 300, 52, 38) << QSize(200, 2000) << QRect(66, 8, 200, 784);
  }
  void flyoutPlacement() {
    QFETCH(QRect, anchor);
    QFETCH(QSize, flyout);
    QFETCH(QRect, expected);
    QCOMPARE(sidebarFlyoutGeometry(anchor, flyout, QSize(1366, 800), 0, 0), expected);
  }

  void flyoutPlacementWithInsets() {
    // The top limit wins over the bottom one.
    QCOMPARE(sidebarFlyoutGeometry(QRect(0, 50, 52, 38), QSize(200, 400), QSize(800, 400), 30, 20).y(), 38);
    // 400 - 30 - 20 leaves 350, less 8 at each end gives 334. In the 10 pixel window the same sum
    // would be -6; the result there is the window's 10, not a negative height.
    QCOMPARE(sidebarFlyoutMaxHeight(QSize(800, 400), 30, 20), 334);
    QCOMPARE(sidebarFlyoutMaxHeight(QSize(800, 10), 0, 0), 10);
  }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TstSidebarDrawer)
#include "tst_sidebar_drawer.moc"
