// Navigation, desktop chrome and view mode by window size, at and around every limit.
#include <QTest>
#include <QWidget>

#include "app/layout/app_layout.h"
#include "test_registry.h"

using namespace tavoro;

// Lets the enum be used as a test data column; it has to stand outside any namespace, with the
// full name.
Q_DECLARE_METATYPE(tavoro::AppNavMode)

class TestAppLayout : public QObject {
  Q_OBJECT

 private slots:
  // The rows sit on both sides of the limits. Navigation changes at widths of 600 and 1100. The
  // tablet form factor needs a width from 600 to below 1100 and a height of at least 600. Desktop
  // chrome needs a width of at least 900 and no tablet form factor.
  void modesBySize_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<AppNavMode>("nav");
    QTest::addColumn<bool>("tabletFormFactor");
    QTest::addColumn<bool>("chrome");

    const auto phone = AppNavMode::phone;
    const auto tablet = AppNavMode::tablet;
    const auto desktop = AppNavMode::desktop;
    QTest::newRow("runner's first window 1280x720") << 1280.0 << 720.0 << desktop << false << true;
    QTest::newRow("phone portrait 390x844") << 390.0 << 844.0 << phone << false << false;
    QTest::newRow("599x900") << 599.0 << 900.0 << phone << false << false;
    // Fractions are not rounded: 599.5 is still a phone.
    QTest::newRow("599.5x300, fractional") << 599.5 << 300.0 << phone << false << false;
    QTest::newRow("600x900") << 600.0 << 900.0 << tablet << true << false;
    QTest::newRow("600x400") << 600.0 << 400.0 << tablet << false << false;
    QTest::newRow("899x500") << 899.0 << 500.0 << tablet << false << false;
    QTest::newRow("900x500") << 900.0 << 500.0 << tablet << false << true;
    QTest::newRow("900x599") << 900.0 << 599.0 << tablet << false << true;
    // One more pixel of height than the row above turns chrome off, since the window now counts as
    // a tablet.
    QTest::newRow("900x600") << 900.0 << 600.0 << tablet << true << false;
    QTest::newRow("1000x700") << 1000.0 << 700.0 << tablet << true << false;
    QTest::newRow("1000x599") << 1000.0 << 599.0 << tablet << false << true;
    QTest::newRow("1099x800") << 1099.0 << 800.0 << tablet << true << false;
    QTest::newRow("1099.9x800") << 1099.9 << 800.0 << tablet << true << false;
    QTest::newRow("1100x800") << 1100.0 << 800.0 << desktop << false << true;
    QTest::newRow("1200x400") << 1200.0 << 400.0 << desktop << false << true;
    QTest::newRow("1100x300") << 1100.0 << 300.0 << desktop << false << true;
  }
  void modesBySize() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(AppNavMode, nav);
    QFETCH(bool, tabletFormFactor);
    QFETCH(bool, chrome);
    const QSizeF size(width, height);

    QCOMPARE(AppLayout::navMode(size), nav);
    QCOMPARE(AppLayout::isPhoneNav(size), nav == AppNavMode::phone);
    QCOMPARE(AppLayout::isTabletFormFactor(size), tabletFormFactor);
    // Width alone decides this one, so 900 x 600 is wide and still has no desktop chrome.
    QCOMPARE(AppLayout::isWide(size), width >= 900);
    QCOMPARE(AppLayout::useDesktopChrome(size), chrome);
    // From here on the answers follow chrome alone, apart from the mid view, which is false for
    // every row. A screen that asks any of them gets a consistent layout.
    QCOMPARE(AppLayout::viewMode(size), chrome ? AppViewMode::full : AppViewMode::mobile);
    QCOMPARE(AppLayout::isFullView(size), chrome);
    QCOMPARE(AppLayout::isMobileView(size), !chrome);
    QCOMPARE(AppLayout::isMidView(size), false);
    QCOMPARE(AppLayout::isFullOrMid(size), chrome);
    QCOMPARE(AppLayout::isPhoneCanvas(size), !chrome);
    QCOMPARE(AppLayout::hasRoomForDialog(size), chrome);
    QCOMPARE(AppLayout::useDataTable(size), chrome);
  }

  // Screens ask with any widget of theirs; the answer follows the window it is shown in.
  void followsTheTopLevelWindow() {
    QWidget window;
    auto* child = new QWidget(&window);
    // Taken by itself, 200 x 100 would be a phone, so a mix-up of child and window shows at once.
    child->resize(200, 100);
    window.resize(1000, 599);
    QCOMPARE(AppLayout::viewSize(child), QSizeF(1000, 599));
    QVERIFY(AppLayout::useDesktopChrome(AppLayout::viewSize(child)));
    // Only the height changes, from 599 to 700, and chrome goes off. The size has to be read again
    // after a resize, as nothing is remembered here.
    window.resize(1000, 700);
    QVERIFY(!AppLayout::useDesktopChrome(AppLayout::viewSize(child)));
  }
};

TAVORO_TEST_MAIN(TestAppLayout)
#include "tst_app_layout.moc"
