// The page scaffold's bottom-inset decision and the app-bar title.
#include <QtTest>

#include "app/config/colors_config.h"
#include "app/navigator/session_chrome.h"
#include "chrome_test_env.h"
#include "shared/states/shell_scopes.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/scaffolds/app_scaffold.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

using namespace tavoro;
using namespace tavoro::test;

// Puts the scaffold and the app-bar title through their layout rules by building real widgets and
// reading back margins, geometry, fonts and text. The bottom inset depends on three inputs, which
// are the signed-in store, the shell's bottom bar scope and the page's own config, and the first
// tests change these one by one. The inset size and the sign-in state are set outside the widgets,
// so init() must run before a scaffold is built and cleanup() after it. The drawer and title tests
// need neither a shell nor a sign-in.
class TstScaffold : public QObject {
  Q_OBJECT

  std::unique_ptr<ChromeEnv> _env;

 private slots:
  void init() {
    _env = std::make_unique<ChromeEnv>();
    SystemInsets::set(0, 0, 20);  // a phone-like gesture bar, so the padding can be seen
  }
  // The insets are set through a static call and outlive the test object, so they go back to zero
  // here. Otherwise 20 px would leak into whatever is laid out next.
  void cleanup() {
    SystemInsets::set(0, 0, 0);
    _env.reset();
  }

  // Any one of the three reasons alone stops the padding. An override, when given, wins over them:
  // false brings the padding back in spite of an own bar or a pending set-up, and true removes it
  // though no bar is there.
  void bodyPadsTheBottomOnlyWhenNothingElseDoes_data() {
    QTest::addColumn<bool>("setupPending");
    QTest::addColumn<bool>("shellBottomBar");
    QTest::addColumn<bool>("pageBottomBar");
    QTest::addColumn<int>("override");  // -1 none, 0 false, 1 true
    QTest::addColumn<bool>("padsBottom");
    QTest::newRow("plain desktop page") << false << false << false << -1 << true;
    QTest::newRow("set-up pending") << true << false << false << -1 << false;
    QTest::newRow("shell shows a bottom bar") << false << true << false << -1 << false;
    QTest::newRow("own bottom bar") << false << false << true << -1 << false;
    QTest::newRow("own bottom bar, override false") << false << false << true << 0 << true;
    QTest::newRow("override true") << false << false << false << 1 << false;
    QTest::newRow("set-up pending, override false") << true << false << false << 0 << true;
  }
  void bodyPadsTheBottomOnlyWhenNothingElseDoes() {
    QFETCH(bool, setupPending);
    QFETCH(bool, shellBottomBar);
    QFETCH(bool, pageBottomBar);
    QFETCH(int, override);
    QFETCH(bool, padsBottom);
    // The last argument says that the set-up is done, hence the negation: a row with setupPending
    // true signs in with false.
    AuthState& auth = _env->signIn("admin", {"products"}, !setupPending);
    auto* shell = new QWidget();
    ShellBottomNavScope::provide(shell)->setVisible(shellBottomBar);
    AppScaffold::Config config;
    config.body = new QWidget();
    if (pageBottomBar) config.bottomNavigationBar = new QWidget();
    // With -1 the field is left untouched, which is a different case from storing false: the
    // own-bar row pads nothing at -1 but pads at 0.
    if (override >= 0) config.hasBottomNavigation = override == 1;
    auto* scaffold = new AppScaffold(config, shell);
    // The scaffold's constructor takes no sign-in state. It arrives through this call, which a
    // pending set-up needs to have any effect.
    SessionChrome::follow(scaffold, &auth);
    (new QVBoxLayout(shell))->addWidget(scaffold);
    auto window = windowWith(shell, desktopSize);
    QCOMPARE(scaffold->bodySafeArea()->padsBottom(), padsBottom);
    // The flag alone would not prove that the layout obeys it, so the real margin is compared too.
    // The 20 is the inset from init().
    QCOMPARE(scaffold->bodySafeArea()->layout()->contentsMargins(), QMargins(0, 0, 0, padsBottom ? 20 : 0));
  }

  // One scaffold lives through all four readings, which go pad, none, pad, none. They are checked
  // straight after each setter without waiting, so the change has to reach the scaffold
  // synchronously.
  void decisionFollowsTheSignInStateAndTheShell() {
    AuthState& auth = _env->signIn("admin", {"products"}, true);
    auto* shell = new QWidget();
    ShellBottomNavScope* scope = ShellBottomNavScope::provide(shell);
    AppScaffold::Config config;
    config.body = new QWidget();
    auto* scaffold = new AppScaffold(config, shell);
    SessionChrome::follow(scaffold, &auth);  // as the page does
    (new QVBoxLayout(shell))->addWidget(scaffold);
    auto window = windowWith(shell, desktopSize);
    QVERIFY(scaffold->bodySafeArea()->padsBottom());
    auth.setSelectedStore(Store::fromJson(Json{{"id", 4}, {"product_setup", false}}));
    QVERIFY(!scaffold->bodySafeArea()->padsBottom());
    auth.setSelectedStore(Store::fromJson(Json{{"id", 4}, {"product_setup", true}}));
    QVERIFY(scaffold->bodySafeArea()->padsBottom());
    // The set-up is done again by now, which leaves the shell's bar as the one reason for the
    // padding to go.
    scope->setVisible(true);
    QVERIFY(!scaffold->bodySafeArea()->padsBottom());
  }

  void bottomBarFramesPadAllButTheTop() {
    auto* bar = safeBottomNavigationBar(Qt::white, QColor(0xE2, 0xE8, 0xF0), new QWidget());
    QCOMPARE(bar->layout()->contentsMargins(), QMargins(0, 1, 0, 20));  // 1: the top line
    auto* body = new BottomNavBodySafeArea(new QWidget());
    QCOMPARE(body->layout()->contentsMargins(), QMargins(0, 0, 0, 20));
    // Neither widget was given a parent or put in a window, so the test has to delete them itself.
    delete bar;
    delete body;
  }

  void endDrawerOpensOverThePageAndClosesOnTheBackdrop() {
    AppScaffold::Config config;
    config.body = new QWidget();
    auto* drawer = new QWidget();
    drawer->setMinimumWidth(320);
    config.endDrawer = drawer;
    auto* scaffold = new AppScaffold(config);
    QWidget window;  // the scaffold fills the window, as a page does
    auto* layout = new QVBoxLayout(&window);
    // Default layout margins would make the scaffold smaller than the window, and the drawer's
    // expected full height would no longer match.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);
    window.resize(desktopSize);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!scaffold->isEndDrawerOpen());
    scaffold->openEndDrawer();
    QVERIFY(scaffold->isEndDrawerOpen());
    // The drawer keeps its minimum width and sits at the right edge: in a window 1000 wide it
    // would start at x = 680.
    QCOMPARE(drawer->geometry(), QRect(desktopSize.width() - 320, 0, 320, desktopSize.height()));
    // The point near the top left corner lies outside the drawer, so the click lands on the
    // backdrop.
    QTest::mouseClick(scaffold->findChild<QWidget*>("app_scaffold_drawer_backdrop"), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!scaffold->isEndDrawerOpen());
  }

  // Blanks count as no subtitle, and real text is trimmed. A subtitle also shrinks the title from
  // 18 to 16 px.
  void titleSizesAndSubtitle_data() {
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<bool>("hasSubtitle");
    QTest::addColumn<int>("titlePx");
    QTest::addColumn<QString>("shownSubtitle");
    QTest::newRow("none") << QString() << false << 18 << QString();
    QTest::newRow("blanks only") << "   " << false << 18 << QString();
    QTest::newRow("padded words") << "  Main branch  " << true << 16 << "Main branch";
  }
  void titleSizesAndSubtitle() {
    QFETCH(QString, subtitle);
    QFETCH(bool, hasSubtitle);
    QFETCH(int, titlePx);
    QFETCH(QString, shownSubtitle);
    AppBarTitle title(QStringLiteral("Customers"), subtitle);
    QCOMPARE(title.hasSubtitle(), hasSubtitle);
    QCOMPARE(title.titleLabel()->font().pixelSize(), titlePx);
    QCOMPARE(title.titleLabel()->font().weight(), QFont::Bold);
    QCOMPARE(title.titleLabel()->color(), ColorsConfig::dynamicPrimary());
    QCOMPARE(title.subtitleLabel() != nullptr, hasSubtitle);
    // Without a subtitle the label pointer is null, and the checks below would dereference it.
    if (!hasSubtitle) return;
    QCOMPARE(title.subtitleLabel()->text(), shownSubtitle);
    QCOMPARE(title.subtitleLabel()->font().pixelSize(), 12);
    // Alpha is stored as an integer, so 0.65 may not come back exactly. As 166 of 255 it would
    // read about 0.651, hence the tolerance.
    QVERIFY(qAbs(title.subtitleLabel()->color().alphaF() - 0.65) < 0.01);
  }

  void longTitleIsCutOnOneLine() {
    // 200 wide letters cannot fit in 180 px, whatever the font.
    auto* title = new AppBarTitle(QString(200, QChar('W')));
    title->setFixedWidth(180);
    auto window = windowWith(title, desktopSize);
    QVERIFY(title->titleLabel()->isElided());
    // U+2026 is the ellipsis character, so the cut has to be at the end of the text.
    QVERIFY(title->titleLabel()->displayedText().endsWith(QChar(0x2026)));
    QCOMPARE(title->titleLabel()->height(), title->titleLabel()->sizeHint().height());  // one line
  }
};

TAVORO_TEST_MAIN(TstScaffold)
#include "tst_scaffold.moc"
