// The welcome page: "Get Started" stores the flag (also for the router's synchronous read) and
// opens the sign-in page; the button's width rule; the colours; closing it early.
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include <QSignalSpy>
#include <QtTest>

#include "app/config/colors_config.h"
#include "app/services/app_navigation.h"
#include "app/storage/preferences.h"
#include "login_test_env.h"
#include "screens/welcome/welcome_screen.h"
#include "shared/storage/welcome_storage.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Records where the page asked to go.
class RecordingNavigation : public AppNavigation {
 public:
  // Holds the locations in call order, so comparing it with a one-element list also proves that go
  // ran exactly once. The object outlives a single test, which is why init empties it.
  QStringList gone;
  QString currentPath() const override { return QStringLiteral("/welcome"); }
  void go(const QString& location, const QVariant&) override { gone << location; }
  // push and pop leave no record: a page that used push in place of go would leave gone empty and
  // fail the comparison with "/login".
  void push(const QString&, const QVariant&) override {}
  bool canPop() const override { return false; }
  void pop(const QVariant&) override {}
};

}  // namespace

class TstWelcomeScreen : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _env = std::make_unique<LoginTestEnv>();
    // The cached flag, the custom colour and the installed navigation are static state, so init
    // puts them back; a click in one test would otherwise leave the flag set for the next.
    WelcomeStorage::cachedSeen = false;
    ColorsConfig::clearCustomPrimary();
    AppNavigation::install(&_navigation);
    _navigation.gone.clear();
  }
  void cleanup() {
    // Takes the pointer to _navigation out again, so the static slot does not outlast the member
    // it points to.
    AppNavigation::install(nullptr);
    _env.reset();
  }

  void getStartedStoresTheFlagAndOpensSignIn() {
    WelcomeScreen page;
    page.resize(390, 844);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* button = page.findChild<PrimaryButton*>(QStringLiteral("welcome_get_started"));
    QVERIFY(button);
    // Checked before the click, so the true values after it can only come from the click.
    QVERIFY(!WelcomeStorage::hasSeen());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(Preferences::flag(WelcomeStorage::kSeen));
    QVERIFY(WelcomeStorage::cachedSeen);
    QCOMPARE(_navigation.gone, QStringList{QStringLiteral("/login")});

    // A later start reads the flag back.
    WelcomeStorage::cachedSeen = false;
    // The cache was cleared by hand and the stored flag left alone, so a true value can only have
    // been read from storage.
    WelcomeStorage::warmCache();
    QVERIFY(WelcomeStorage::cachedSeen);
  }

  void buttonWidthFollowsTheShorterSide_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("width");
    // With a shorter side below 600 the button is the page width less 64, so 390 gives 326 and
    // 1000 x 599 gives 936; from 600 up it is fixed at 420.
    QTest::newRow("phone") << QSize(390, 844) << 390 - 64;
    QTest::newRow("shorter side 599") << QSize(1000, 599) << 1000 - 64;
    QTest::newRow("shorter side 600") << QSize(1000, 600) << 420;
    QTest::newRow("narrow tablet") << QSize(600, 900) << 420;
  }
  void buttonWidthFollowsTheShorterSide() {
    QFETCH(QSize, size);
    QFETCH(int, width);
    WelcomeScreen page;
    page.resize(size);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.findChild<PrimaryButton*>(QStringLiteral("welcome_get_started"))->width(), width);
  }

  void backgroundTakesTheCustomColour() {
    QCOMPARE(WelcomeScreen::backgroundColor(), QColor(0x1B, 0x44, 0x44));
    ColorsConfig::initFromHex(QStringLiteral("#AA3300"));
    QCOMPARE(WelcomeScreen::backgroundColor(), QColor(0xAA, 0x33, 0x00));
    WelcomeScreen page;
    page.resize(390, 844);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QImage shot = page.grab().toImage();
    // A corner far from the orbs and dots shows the colour itself.
    QCOMPARE(QColor(shot.pixel(20, shot.height() / 2 + 5)).name(), QStringLiteral("#aa3300"));
    auto* button = page.findChild<PrimaryButton*>(QStringLiteral("welcome_get_started"));
    QCOMPARE(button->foregroundColor(), QColor(0xAA, 0x33, 0x00));
    QCOMPARE(button->fillColor(), QColor(Qt::white));
  }

  void entranceStartsAfterItsDelayAndOrbsRun() {
    auto page = std::make_unique<WelcomeScreen>();
    page->resize(390, 844);
    page->show();
    // Asserted before the test waits on the event loop, so the start is seen to be delayed.
    QVERIFY(!page->entranceStarted());
    QTRY_VERIFY(page->entranceStarted());
    const double before = page->orbValue();
    QTest::qWait(120);
    QVERIFY(page->orbValue() != before);

    // Closed within the delay: no entrance, no error.
    auto early = std::make_unique<WelcomeScreen>();
    early->show();
    early.reset();
    // Runs the event loop after the page is gone, so a callback still aimed at it would run inside
    // this test.
    QTest::qWait(150);
  }

 private:
  std::unique_ptr<LoginTestEnv> _env;
  RecordingNavigation _navigation;
};

TAVORO_TEST_MAIN(TstWelcomeScreen)
#include "tst_welcome_screen.moc"
