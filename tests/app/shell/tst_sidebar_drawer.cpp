// The drawer widget as the shell wires it to its controller: compact rendering, navigation, the
// header (logo, store switch) and the store count, sign-out, the group animations and tool-tip
// delays, and the rail's group flyouts (hover grace, taps, placement); screenshots of the sidebar
// with a logo.
#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include "app/navigator/pos_shell_controller.h"
#include "app/services/network_image_loader.h"
#include "app/services/theme_service.h"
#include "shell_test_env.h"
#include "test_registry.h"
#include "widgets/shared/delayed_tool_tip.h"
#include "widgets/shared/drawers/app_sidebar_drawer.h"
#include "widgets/shared/drawers/sidebar_group_body.h"
#include "widgets/shared/drawers/sidebar_flyout.h"
#include "widgets/shared/drawers/sidebar_tile.h"
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/pos_company_logo.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// A window holding one drawer at the given width, fed by a shell controller as the shell does.
struct DrawerWindow {
  // Declared before the controller, so it is destroyed after it: the controller goes first, then
  // the window deletes the drawer as its child.
  QWidget window;
  PosShellController controller{Locator::instance().find<AuthState>()};
  // Owned by the window through Qt's parent link, so nothing here frees it. Deleting it by hand is
  // allowed, since a deleted child leaves its parent's list, but the pointer and find() are
  // unusable from then on.
  AppSidebarDrawer* drawer;
  // An empty toggle stands for a drawer that cannot be collapsed. The drawer is attached to the
  // controller before the window shows, and its width is fixed so that a test decides between rail
  // and full column; the stretch takes the rest of the 1366 px.
  DrawerWindow(AppSidebarMode mode, bool docked, bool collapsed, int width, std::function<void()> toggle = {}) {
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    drawer = new AppSidebarDrawer(controller.sidebarSession(), mode, docked, collapsed, std::move(toggle), &window);
    controller.attachDrawer(drawer);
    drawer->setFixedWidth(width);
    row->addWidget(drawer);
    row->addStretch(1);
    window.resize(1366, 768);
    window.show();
  }
  // Looks below the drawer by type and object name, and gives null when either differs. Dialogs
  // and flyouts live in the window's OverlayHost, so they have to be looked up through the host or
  // the anchor. The default type suits mouse clicks.
  template <typename T = QAbstractButton>
  T* find(const QString& name) const {
    return drawer->findChild<T*>(name);
  }
};

// A company logo: a round orange mark with a white "H" on a transparent square.
QByteArray logoPng() {
  QImage image(96, 96, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xF5, 0x7C, 0x00));
  p.drawEllipse(QRectF(0, 0, 96, 96));
  p.setPen(QPen(Qt::white, 12, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(32, 26), QPointF(32, 70));
  p.drawLine(QPointF(64, 26), QPointF(64, 70));
  p.drawLine(QPointF(32, 48), QPointF(64, 48));
  // The painter has to let go of the image before it is read for encoding.
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Shared by the company record and the expected logo address, so the two cannot drift apart.
const QString kUpdatedAt = QStringLiteral("2026-03-01T10:00:00.000Z");
// The logo address carries the company's update time as milliseconds since the epoch, here
// 1772359200000. The trailing Z makes the parse UTC, so the machine's time zone does not change
// the result.
QString updatedAtMs() {
  return QString::number(QDateTime::fromString(kUpdatedAt, Qt::ISODateWithMs).toMSecsSinceEpoch());
}

// Delivers the enter event straight to the widget, synchronously and without moving the real
// cursor. The cursor may therefore rest on some other tile meanwhile, which tests that look at
// tool tips have to allow for.
void enter(QWidget* widget) {
  QEnterEvent event(QPointF(4, 4), QPointF(4, 4), widget->mapToGlobal(QPointF(4, 4)));
  QApplication::sendEvent(widget, &event);
}

}  // namespace

class TstSidebarDrawer : public QObject {
  Q_OBJECT

  std::unique_ptr<ShellTestEnv> _env;
  // Removed from disk together with the test object.
  QTemporaryDir _cacheDir;
  // Numbers the cache sub-directories, one for each init(). A logo stored by one test then cannot
  // answer for the next, which would upset the request counts.
  int _cacheSerial = 0;

  // Signs in a user of a company whose logo the fake server serves.
  AuthState& signInWithLogo(const QString& role, const QStringList& modules) {
    // The order matters: the route exists before the company record names the logo, so a fetch set
    // off by the update finds its answer.
    AuthState& auth = _env->signIn(role, modules);
    _env->server.on("GET", "/files/logo.png").replyRaw(200, logoPng(), "image/png");
    auth.updateCompany(Company::fromJson(
        Json{{"id", 3},
             {"name", "Harbor Goods Co."},
             {"logo", (_env->server.apiUrl() + QStringLiteral("/files/logo.png")).toStdString()},
             {"updated_at", kUpdatedAt.toStdString()}}));
    return auth;
  }

 private slots:
  // When this fails, Qt Test runs none of the test functions, so no size or screenshot is judged
  // with substitute fonts.
  void initTestCase() { QVERIFY(AppFonts::load()); }
  void init() {
    _env = std::make_unique<ShellTestEnv>();
    QVERIFY(_env->ready());
    // With no handler set, Logout opens the built-in confirmation dialog, which the sign-out test
    // relies on.
    AppSidebarDrawer::setLogoutConfirm({});
    // The image loader is a single instance that outlives each environment, so both its disk and
    // its memory cache have to be renewed here.
    NetworkImageLoader::instance()->setCacheDirectory(_cacheDir.filePath(QString::number(++_cacheSerial)));
    NetworkImageLoader::instance()->clearMemoryCache();
  }
  void cleanup() {
    // A handler may capture a test's local variables by reference. cleanup() also runs after a
    // failed check has left the test early, so such a handler does not outlast those variables.
    AppSidebarDrawer::setLogoutConfirm({});
    _env.reset();
  }

  void rendersAsRailWhenCollapsedOrNarrow() {
    _env->signIn("admin", {"products", "services"});
    // Not collapsed by flag: at 140 px the width alone turns the drawer into a rail. The width
    // reaches the drawer through layout and resize events, hence the retrying check.
    DrawerWindow w(AppSidebarMode::pos, true, false, 140, [] {});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QTRY_VERIFY(w.drawer->isCompact());
    // Groups become flyout anchors; the collapse control offers to expand.
    QVERIFY(w.find<CollapsedNavGroup>("sidebar_group:Catalog"));
    QCOMPARE(w.find("sidebar_collapse")->toolTip(), QStringLiteral("Expand sidebar"));
    // Widening swaps the flyout anchors for ordinary group tiles. Both kinds use the same object
    // name, so it is the type given to find() that tells them apart.
    w.drawer->setFixedWidth(280);
    QTRY_VERIFY(!w.drawer->isCompact());
    QTRY_VERIFY(!w.find<CollapsedNavGroup>("sidebar_group:Catalog"));
    QCOMPARE(w.find("sidebar_collapse")->toolTip(), QStringLiteral("Collapse sidebar"));

    // The flag makes a rail even at 280 px, and does so from construction, so no wait is needed.
    DrawerWindow collapsed(AppSidebarMode::pos, true, true, 280, [] {});
    QVERIFY(collapsed.drawer->isCompact());
    // A modal drawer has no collapse control.
    DrawerWindow modal(AppSidebarMode::pos, false, false, 304, [] {});
    QVERIFY(!modal.find("sidebar_collapse"));
  }

  void navigatesOnlyAwayFromTheCurrentPage() {
    _env->signIn("admin", {"orders"});
    _env->navigation.path = "/dashboard";
    // Counts over both windows below, as does the gone list, so the later expectations include the
    // earlier clicks.
    int dismissed = 0;
    DrawerWindow modal(AppSidebarMode::pos, false, false, 304);
    modal.drawer->setDismissHandler([&] { ++dismissed; });
    QVERIFY(QTest::qWaitForWindowExposed(&modal.window));
    QVERIFY(modal.find("sidebar_item:/dashboard"));
    // Tapping the entry of the page already shown still closes the modal drawer, but must not
    // navigate.
    QTest::mouseClick(modal.find("sidebar_item:/dashboard"), Qt::LeftButton);
    QCOMPARE(dismissed, 1);
    QVERIFY(_env->navigation.gone.isEmpty());
    QTest::mouseClick(modal.find("sidebar_item:/pos/orders"), Qt::LeftButton);
    QCOMPARE(dismissed, 2);
    QCOMPARE(_env->navigation.gone, QStringList{"/pos/orders"});

    // Docked: nothing to close, the active entry follows the location.
    DrawerWindow docked(AppSidebarMode::pos, true, false, 280, [] {});
    // A handler is set on the docked drawer too, to prove that it goes uncalled: the count stays
    // at 2.
    docked.drawer->setDismissHandler([&] { ++dismissed; });
    QTest::mouseClick(docked.find("sidebar_item:/dashboard"), Qt::LeftButton);
    QCOMPARE(dismissed, 2);
    QCOMPARE(_env->navigation.gone, (QStringList{"/pos/orders", "/dashboard"}));
    docked.drawer->refreshActive();
    QVERIFY(docked.find<SidebarTile>("sidebar_item:/dashboard")->isActive());
    QVERIFY(!docked.find<SidebarTile>("sidebar_item:/pos/orders")->isActive());
  }

  void groupsUnfoldOnTapAndStartFolded() {
    _env->signIn("admin", {"customer_returns", "supplier_returns"});
    // A detail page below the entry's own path. The entry /pos/supplier-returns has to count as
    // active for it, so matching goes by more than equal paths.
    _env->navigation.path = "/pos/supplier-returns/5";
    DrawerWindow w(AppSidebarMode::pos, true, false, 280, [] {});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto* body = w.find<QWidget>("sidebar_group_body:Returns");
    auto* header = w.find<SidebarTile>("sidebar_group:Returns");
    QVERIFY(!body->isVisible());
    QVERIFY(header->isActive());  // a folded group with the active child is highlighted
    QTest::mouseClick(header, Qt::LeftButton);
    // Visible straight after the tap, although the unfolding animation is still running.
    QVERIFY(body->isVisible());
    QVERIFY(w.find<SidebarTile>("sidebar_item:/pos/supplier-returns")->isActive());
  }

  // The total is spliced into the reply as raw JSON, so "\"3\"" arrives as a string and 5 as a
  // number. The switch is offered to an admin with more than one store: 3 stores give true, 1
  // gives false, and a total that cannot be read leaves 0 and false.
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
    // The manager's count is fetched and stored like an admin's; it is the role that withholds the
    // switch.
    QTest::newRow("manager asks but cannot switch") << "manager" << 0 << QByteArray("3") << true << 3 << false;
    // The server would say 9, so a count that stays at 2 shows that a known count is not asked for
    // again.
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
    // Set before the drawer exists, because the starting count decides whether it asks the server
    // at all.
    auth.setAccessibleStoreCount(startCount);
    _env->server.on("POST", "/admin/store-selection/stores")
        .replyRaw(200, "{\"data\":{\"data\":[],\"total\":" + total + ",\"page\":1}}", "application/json");
    DrawerWindow w(AppSidebarMode::pos, false, false, 304);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    if (asks) {
      QVERIFY(_env->server.waitForRequests(1));
      // One entry per page is enough: the total in the reply is what counts, not the list.
      QVERIFY(_env->server.lastRequest().json() == (Json{{"page", 1}, {"limit", 1}}));
      QTRY_COMPARE(auth.accessibleStoreCount(), count);
    } else {
      // That nothing is sent can only be shown by giving a request time to arrive.
      QTest::qWait(100);
      QCOMPARE(_env->count("POST", "/admin/store-selection/stores"), 0);
      QCOMPARE(auth.accessibleStoreCount(), count);
    }
    // The header follows the count live.
    QTRY_COMPARE(bool(w.find<QWidget>("sidebar_store_switch")), offersSwitch);
    int dismissed = 0;
    w.drawer->setDismissHandler([&] { ++dismissed; });
    // Clicked in every row: without the switch the header must neither navigate nor dismiss the
    // drawer.
    QTest::mouseClick(w.find("sidebar_header"), Qt::LeftButton);
    QCOMPARE(_env->navigation.gone, offersSwitch ? QStringList{"/store-selection"} : QStringList{});
    QCOMPARE(dismissed, offersSwitch ? 1 : 0);
  }

  void failedStoreCountKeepsTheCount() {
    AuthState& auth = _env->signIn("admin", {"orders"});
    _env->server.on("POST", "/admin/store-selection/stores").reply(500, Json{{"message", "Nope"}});
    DrawerWindow w(AppSidebarMode::pos, true, false, 280, [] {});
    QVERIFY(_env->server.waitForRequests(1));
    // waitForRequests() tells that the request has reached the server, not that the drawer has
    // handled the reply. The pause lets the error come back before the count is checked.
    QTest::qWait(100);
    QCOMPARE(auth.accessibleStoreCount(), 0);
  }

  void signOutAsksFirstAndSurvivesADeadServer() {
    AuthState& auth = _env->signIn("cashier", {"orders"});
    // The connection drops without an answer, so the client sees a network failure instead of an
    // error status.
    _env->server.on("POST", "/auth/logout").closeBeforeReply();
    DrawerWindow w(AppSidebarMode::pos, true, false, 280, [] {});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Logout sits inside the folded Settings group. The click on it has to wait until the group
    // has finished growing, so that the tile is in its final place.
    QTest::mouseClick(w.find("sidebar_group:Settings"), Qt::LeftButton);
    QTRY_VERIFY(!w.find<SidebarGroupBody>("sidebar_group_body:Settings")->isAnimating());

    // Cancel changes nothing.
    QTest::mouseClick(w.find("sidebar_logout"), Qt::LeftButton);
    // The dialog is hosted in the window's overlay, outside the drawer, so w.find() would not see
    // it.
    OverlayHost* host = OverlayHost::find(&w.window);
    QVERIFY(host);
    auto* cancel = host->findChild<QAbstractButton*>("dialog_secondary");
    QVERIFY(cancel);
    // Connected before Cancel is clicked, so the signal cannot slip by unseen. Its argument says
    // whether the sign-out went ahead.
    QSignalSpy finished(w.drawer, &AppSidebarDrawer::logoutFinished);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_COMPARE(finished.count(), 1);
    // The first dialog has to be gone before Logout is clicked again, or the next lookup could
    // find the old dialog's buttons.
    QTRY_VERIFY(!host->findChild<QWidget*>("warning_dialog"));
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(auth.isAuthenticated());
    QCOMPARE(_env->count("POST", "/auth/logout"), 0);

    // Proceed: the server call fails, the local sign-out happens all the same.
    QTest::mouseClick(w.find("sidebar_logout"), Qt::LeftButton);
    QTRY_VERIFY(host->findChild<QAbstractButton*>("form_submit"));
    QTest::mouseClick(host->findChild<QAbstractButton*>("form_submit"), Qt::LeftButton);
    // Ten seconds instead of the macro's usual five, leaving room for the broken connection to be
    // noticed.
    QTRY_VERIFY_WITH_TIMEOUT(!auth.isAuthenticated(), 10000);
    // A request cut off before its answer is not sent again.
    QCOMPARE(_env->count("POST", "/auth/logout"), 1);
  }

  // ---- the header's logo ----

  void headerShowsTheCompanyLogo() {
    AuthState& auth = signInWithLogo("admin", {"orders"});
    // A count already known keeps the drawer from asking for the stores, so that request cannot
    // become the server's last one, which is examined further down.
    auth.setAccessibleStoreCount(2);
    DrawerWindow w(AppSidebarMode::pos, true, false, 280, [] {});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto* logo = w.find<PosCompanyLogo>("pos_company_logo");
    QVERIFY(logo);
    QCOMPARE(logo->logoSize(), 28);
    // The version is appended to the plain address as a query, so a changed update time makes a
    // different address and the cached picture no longer matches.
    QCOMPARE(logo->resolvedAddress(), _env->server.apiUrl() + "/files/logo.png?v=" + updatedAtMs());
    QTRY_COMPARE(logo->state(), PosCompanyLogo::State::loaded);
    QCOMPARE(_env->count("GET", "/files/logo.png"), 1);
    QCOMPARE(w.find<QLabel>("sidebar_company_name")->text(), QStringLiteral("Harbor Goods Co."));

    // A company updated since is fetched anew (its version changed); the header follows live.
    auth.updateCompany(Company::fromJson(
        Json{{"id", 3},
             {"name", "Harbor Goods"},
             {"logo", (_env->server.apiUrl() + QStringLiteral("/files/logo.png")).toStdString()},
             {"updated_at", "2026-03-02T08:30:00.000Z"}}));
    QTRY_COMPARE(w.find<QLabel>("sidebar_company_name")->text(), QStringLiteral("Harbor Goods"));
    // The server's count is cumulative: one fetch for the first version and one for the new.
    QTRY_COMPARE(_env->count("GET", "/files/logo.png"), 2);
    QVERIFY(_env->server.lastRequest().query.startsWith("v="));
    QVERIFY(_env->server.lastRequest().query != "v=" + updatedAtMs().toUtf8());

    // The rail shows the logo alone, centred.
    DrawerWindow rail(AppSidebarMode::pos, true, true, 72, [] {});
    QVERIFY(QTest::qWaitForWindowExposed(&rail.window));
    auto* small = rail.find<PosCompanyLogo>("pos_company_logo");
    QVERIFY(small);
    QVERIFY(!rail.find<QLabel>("sidebar_company_name"));
    // A 28 px logo in a 72 px rail leaves 44 px, so 22 px on each side.
    QCOMPARE(small->mapTo(rail.drawer, QPoint(0, 0)).x(), (72 - 28) / 2);
  }

  // ---- group animations and tool-tip delays, at their real values ----

  void groupBodyCrossFadesAndTheChevronTurns() {
    _env->signIn("admin", {"customer_returns", "supplier_returns"});
    DrawerWindow w(AppSidebarMode::pos, true, false, 280, [] {});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto* header = w.find<SidebarTile>("sidebar_group:Returns");
    auto* body = w.find<SidebarGroupBody>("sidebar_group_body:Returns");
    QVERIFY(header && body);
    QCOMPARE(header->chevronAngle(), 0.0);

    QElapsedTimer clock;
    // Started before the click, so the time measured covers the whole animation and the lower
    // bound below holds even on a slow machine.
    clock.start();
    QTest::mouseClick(header, Qt::LeftButton);
    // Under way: shown, partly grown and faded, the chevron partly turned.
    QVERIFY(body->isVisible());
    // No wait lies between the click and these checks, so they catch the animation near its
    // beginning. The body grows by raising its maximum height towards the layout's size hint.
    QVERIFY(body->isAnimating());
    QVERIFY(body->graphicsEffect());
    QVERIFY(body->maximumHeight() < body->layout()->sizeHint().height());
    QVERIFY(header->chevronAngle() < 180);
    QTRY_VERIFY_WITH_TIMEOUT(!body->isAnimating(), 1000);
    QVERIFY(clock.elapsed() >= 150);
    QCOMPARE(body->progress(), 1.0);
    QCOMPARE(header->chevronAngle(), 180.0);
    QVERIFY(!body->graphicsEffect());  // at rest nothing renders off-screen
    // The height cap is lifted at the end; a cap left at the animated height would cut off content
    // that grows later.
    QCOMPARE(body->maximumHeight(), QWIDGETSIZE_MAX);

    // Folding fades out, then hides.
    QTest::mouseClick(header, Qt::LeftButton);
    // Hiding comes last: if the body vanished at the click, there would be nothing left to fade.
    QVERIFY(body->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!body->isVisible(), 1000);
    QCOMPARE(header->chevronAngle(), 0.0);
  }

  // Entries and the header wait 350 ms, a rail group 600 ms. The text column is also what tells
  // this widget's tip from another's.
  void toolTipsWaitTheirOwnDelay_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("delay");
    QTest::newRow("rail entry") << "sidebar_item:/pos/orders" << "Orders" << 350;
    QTest::newRow("store switch") << "sidebar_header" << "Switch store" << 350;
    QTest::newRow("rail group") << "sidebar_group:Returns" << "Returns" << 600;
  }
  void toolTipsWaitTheirOwnDelay() {
    QFETCH(QString, widget);
    QFETCH(QString, text);
    QFETCH(int, delay);
    AuthState& auth = _env->signIn("admin", {"orders", "customer_returns"});
    // More than one store for an admin makes the header a switch, which gives it the "Switch
    // store" tip of the second row.
    auth.setAccessibleStoreCount(3);
    DrawerWindow w(AppSidebarMode::pos, true, true, 72, [] {});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto* target = w.find<QWidget>(widget);
    QVERIFY(target);
    QCOMPARE(target->toolTip(), text);
    QVERIFY(DelayedToolTip::of(target));
    // Clears a tip left over from an earlier row, which could otherwise pass for this one.
    QToolTip::hideText();
    // Only this widget's tip counts: another tile the real cursor rests on may show its own.
    const auto shown = [&] { return QToolTip::isVisible() && QToolTip::text() == text; };
    QElapsedTimer clock;
    clock.start();
    enter(target);
    // Wakes 100 ms ahead of time: after 250 ms for an entry, 500 ms for a group.
    QTest::qWait(delay - 100);
    // A busy machine may wake late; only a wake before the delay says anything.
    if (clock.elapsed() < delay) QVERIFY(!shown());
    QTRY_VERIFY_WITH_TIMEOUT(shown(), 1000);
    // The clock started before the enter event, so a tip that waits its full delay cannot be seen
    // with less than that elapsed.
    QVERIFY(clock.elapsed() >= delay);
    // Leaving takes it away; leaving before the delay shows none.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(target, &leave);
    QTRY_VERIFY(!shown());
    clock.restart();
    enter(target);
    QTest::qWait(delay / 2);
    // Noted before the leave event, since it decides which checks are fair. After half the delay
    // (175 or 300 ms) the tip should still be pending, unless the machine woke too late.
    const bool early = clock.elapsed() < delay;
    if (early) QVERIFY(DelayedToolTip::of(target)->isPending());
    QApplication::sendEvent(target, &leave);
    // Holds for an early and a late wake alike: after leaving, no timer may remain that could show
    // a tip.
    QVERIFY(!DelayedToolTip::of(target)->isPending());
    // A tip that a late wake let show fades out on Qt's own hide timer.
    if (early) QVERIFY(!shown());
    else QTRY_VERIFY(!shown());
  }

  // ---- rail flyouts ----

  void flyoutHoverGrace() {
    _env->signIn("admin", {"products", "services"});
    DrawerWindow w(AppSidebarMode::pos, true, true, 72, [] {});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto* anchor = w.find<CollapsedNavGroup>("sidebar_group:Catalog");
    QVERIFY(anchor);
    // The hover steps are called directly instead of moving a pointer, so the test controls the
    // time between them.
    anchor->anchorEntered();
    QVERIFY(anchor->isOpen());
    // Crossing from the anchor into the flyout within the grace keeps it open.
    anchor->anchorLeft();
    // 40 ms is well inside the 120 ms grace. The 200 ms after entering the flyout go past it, so a
    // closing timer that was not cancelled would show.
    QTest::qWait(40);
    anchor->flyoutEntered();
    QTest::qWait(200);
    QVERIFY(anchor->isOpen());
    // Leaving both closes it 120 ms after the last exit, not before.
    anchor->flyoutLeft();
    QTest::qWait(60);
    QVERIFY(anchor->isOpen());
    QTRY_VERIFY_WITH_TIMEOUT(!anchor->isOpen(), 400);
    // Closing also has to take the flyout out of the overlay, not merely mark the anchor as
    // closed.
    QVERIFY(OverlayHost::find(&w.window)->items().isEmpty());
  }

  void flyoutTapsAndChoices() {
    _env->signIn("admin", {"products", "services"});
    _env->navigation.path = "/pos/services/3";
    DrawerWindow w(AppSidebarMode::pos, true, true, 72, [] {});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto* anchor = w.find<CollapsedNavGroup>("sidebar_group:Catalog");
    // Kept in a variable because it is still needed after the drawer has been deleted at the end.
    OverlayHost* host = OverlayHost::of(&w.window);

    // A tap opens, a second tap on the anchor closes, a tap elsewhere closes.
    QTest::mouseClick(anchor, Qt::LeftButton);
    QVERIFY(anchor->isOpen());
    QTest::mouseClick(anchor, Qt::LeftButton);
    QVERIFY(!anchor->isOpen());
    QTest::mouseClick(anchor, Qt::LeftButton);
    QVERIFY(anchor->isOpen());
    // Sent to the native window, so Qt itself picks the receiver at that point, far to the right
    // of the 72 px rail. Such an event may be handled a little later, hence the retry.
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, QPoint(900, 400));
    QTRY_VERIFY(!anchor->isOpen());

    // The flyout sits beside the anchor and marks the active child; choosing navigates.
    QTest::mouseClick(anchor, Qt::LeftButton);
    // Fetched anew after opening, and used only while the flyout is open.
    SidebarFlyoutPanel* flyout = anchor->flyout();
    QVERIFY(flyout);
    const QPoint anchorInHost = anchor->mapTo(&w.window, QPoint(0, 0));
    // The flyout starts 4 px to the right of the anchor and 8 px below its top, with its width
    // kept between 180 and 240 px.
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
    // Takes the place of the dialog. Answering false ends the matter there, so the user stays
    // signed in for the rest of the test.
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
    // Deleted while its flyout is open: the flyout lives in the overlay, not below the drawer, so
    // it does not vanish merely as a child of it.
    delete w.drawer;
    QTRY_VERIFY(host->items().isEmpty());
  }

  void flyoutFollowsTheRailScroll() {
    // Enough groups to make a short rail scroll.
    _env->signIn("admin", {"products", "services", "customer_returns", "billings", "expenses", "reservations",
                           "hub_reservations", "subscriptions", "member_attendance"});
    DrawerWindow w(AppSidebarMode::pos, true, true, 72, [] {});
    // The height of 360 px is what makes the rail overflow; at the usual 768 px there might be
    // nothing to scroll.
    w.window.resize(600, 360);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto* scroll = w.drawer->findChild<QScrollArea*>("sidebar_scroll");
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // A group whose flyout opens beside it (not pinned to the window's top or bottom edge), so
    // scrolling the rail must move it.
    CollapsedNavGroup* anchor = nullptr;
    // When several groups lie in the range, the last one found is used.
    for (auto* group : w.drawer->findChildren<CollapsedNavGroup*>()) {
      const int y = group->mapTo(&w.window, QPoint(0, 0)).y();
      if (y >= 70 && y <= 140) anchor = group;
    }
    QVERIFY(anchor);
    QTest::mouseClick(anchor, Qt::LeftButton);
    QVERIFY(anchor->flyout());
    // At y = 100 the flyout starts at 108 and, with the rail scrolled by 40, has to end at 68.
    // Even an anchor at 70 gives 78 - 40 = 38, still clear of the 8 px margin at the top, so the
    // move is not cut short.
    const int before = anchor->flyout()->y();
    QCOMPARE(before, anchor->mapTo(&w.window, QPoint(0, 0)).y() + 8);
    scroll->verticalScrollBar()->setValue(40);
    QTRY_COMPARE(anchor->flyout()->y(), before - 40);
  }

  // Worked for a window 800 px high. Beside the anchor: x = 10 + 52 + 4 = 66 and y = 100 + 8 =
  // 108. Near the bottom, 708 + 300 would pass the limit of 800 - 8 = 792, so y = 792 - 300 = 492.
  // The tall one is cut to 800 - 16 = 784 and starts at 8.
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
    // The last two arguments are the insets at the top and the bottom, none here.
    QCOMPARE(sidebarFlyoutGeometry(anchor, flyout, QSize(1366, 800), 0, 0), expected);
  }

  void flyoutPlacementWithInsets() {
    // The top limit wins over the bottom one.
    QCOMPARE(sidebarFlyoutGeometry(QRect(0, 50, 52, 38), QSize(200, 400), QSize(800, 400), 30, 20).y(), 38);
    // 400 less the insets of 30 and 20 and a margin of 8 at each end leaves 334. The y of 38 above
    // is likewise the top inset plus its margin.
    QCOMPARE(sidebarFlyoutMaxHeight(QSize(800, 400), 30, 20), 334);
    // Two margins of 8 do not fit into 10 px and would give a negative height, so the window's own
    // height is returned instead.
    QCOMPARE(sidebarFlyoutMaxHeight(QSize(800, 10), 0, 0), 10);
  }

  // ---- screenshots for review ----

  // The sidebar with a logo from the fake server, light and dark: the docked column, the rail and
  // the phone's drawer. Written to $TAVORO_SCREENSHOT_DIR, else to screenshots/ in the working
  // directory.
  void screenshotsWithALogo() {
    AuthState& auth = signInWithLogo("admin", {"products", "services", "orders", "inventory", "customers",
                                               "customer_returns", "supplier_returns", "reports"});
    auth.setAccessibleStoreCount(3);
    _env->navigation.path = "/pos/orders";
    ThemeService themeService;  // as start-up makes it (the sidebar's colours follow it)
    ThemeService* theme = &themeService;
    theme->ensureLoaded();
    theme->attachToApplication();
    const QString dir = qEnvironmentVariableIsSet("TAVORO_SCREENSHOT_DIR")
                            ? qEnvironmentVariable("TAVORO_SCREENSHOT_DIR")
                            : QDir::current().filePath(QStringLiteral("screenshots"));
    QVERIFY(QDir().mkpath(dir));
    for (bool dark : {false, true}) {
      // Toggled only when the mode differs, so the first pass gives the light picture whichever
      // mode was loaded.
      if (theme->isDarkMode() != dark) theme->toggleTheme();
      // A new window and new drawers for each theme, so each picture shows a sidebar built under
      // its own colours.
      QWidget window;
      window.setFixedSize(700, 640);
      auto* row = new QHBoxLayout(&window);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(24);
      PosShellController controller(&auth);
      auto add = [&](bool docked, bool collapsed, int width) {
        auto* drawer = new AppSidebarDrawer(controller.sidebarSession(), AppSidebarMode::pos, docked, collapsed,
                                            docked ? std::function<void()>([] {}) : std::function<void()>(), &window);
        controller.attachDrawer(drawer);
        drawer->setFixedWidth(width);
        row->addWidget(drawer);
        return drawer;
      };
      AppSidebarDrawer* docked = add(true, false, 280);
      add(true, true, 72);
      add(false, false, 304);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      // Unfolds Catalog in the docked column, so the picture also shows a group's entries.
      docked->findChild<QAbstractButton*>(QStringLiteral("sidebar_group:Catalog"))->click();
      for (auto* logo : window.findChildren<PosCompanyLogo*>()) {
        // All three logos must have arrived before the window is grabbed, or the picture would
        // show the fallback.
        QTRY_COMPARE(logo->state(), PosCompanyLogo::State::loaded);
      }
      QTest::qWait(300);  // the group's unfolding has ended
      const QImage shot = window.grab().toImage();
      const QString file = QDir(dir).filePath(dark ? QStringLiteral("sidebar-logo-dark.png")
                                                   : QStringLiteral("sidebar-logo-light.png"));
      QVERIFY(shot.save(file));
      // The logo is drawn where the header has it (its orange, not the fallback's white).
      auto* logo = docked->findChild<PosCompanyLogo*>();
      // The point is taken in the 28 px logo and lies at about (48, 69) on the 96 px original:
      // between the legs of the H and below its bar, so on orange. The grabbed image is in device
      // pixels, hence the factor.
      const QPoint centre = logo->mapTo(&window, QPoint(14, 20)) * shot.devicePixelRatio();
      const QColor seen(shot.pixel(centre));
      // A few steps of tolerance allow for rounding when the picture is scaled. Green is the
      // telling channel: 0x7C for the mark against 0xFF for white.
      QVERIFY2(qAbs(seen.red() - 0xF5) <= 3 && qAbs(seen.green() - 0x7C) <= 3, qPrintable(seen.name()));
    }
    // The loop ends in dark mode, so this puts the application back to light.
    if (theme->isDarkMode()) theme->toggleTheme();
  }
};

TAVORO_TEST_MAIN(TstSidebarDrawer)
#include "tst_sidebar_drawer.moc"
