// The switch and its settings row: the caller owns the value, taps ask for the negation once,
// disabled controls do nothing, and the colours by state.
#include <QtTest>

#include <QLabel>

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "chrome_test_env.h"
#include "test_registry.h"
#include "widgets/shared/forms/app_switch.h"

using namespace tavoro;
using namespace tavoro::test;

// Clicks and keys go to a switch and to its settings row, and the values passed to the callback
// are collected in a list. Since the callback only records, the control's own value stays put
// until the test calls setValue(), which is how the tests tell asking from changing. The full list
// is compared, so a tap that reported twice would fail. Leaving out the callback is what disables
// either control.
class TstSwitch : public QObject {
  Q_OBJECT

 private slots:
  void tapAsksForTheNegationAndTheCallerDecides() {
    QList<bool> asked;
    auto* control = new AppSwitch(false, [&asked](bool v) { asked << v; });
    auto window = windowWith(control, desktopSize);
    QCOMPARE(control->size(), QSize(40, 40));  // 39.78 wide track, 40-high tap area
    QTest::mouseClick(control, Qt::LeftButton);
    QCOMPARE(asked, QList<bool>{true});
    QVERIFY(!control->value());  // not until the caller sets it
    // The caller accepts the change, so the next tap asks for false. The list holding just two
    // entries also shows that setValue() does not call back.
    control->setValue(true);
    QTest::mouseClick(control, Qt::LeftButton);
    QCOMPARE(asked, (QList<bool>{true, false}));
    // Space is delivered to the focused switch and must count as one more tap.
    control->setFocus();
    QTest::keyClick(control, Qt::Key_Space);
    QCOMPARE(asked.size(), 3);
    QCOMPARE(control->cursor().shape(), Qt::PointingHandCursor);
  }

  void thumbSlidesOver180Milliseconds() {
    auto* control = new AppSwitch(false, [](bool) {});
    auto window = windowWith(control, desktopSize);
    QElapsedTimer clock;
    clock.start();
    control->setValue(true);
    QVERIFY(control->isAnimating());
    // The upper limit is loose so that a busy machine does not fail the test. The lower one below
    // is the real check, with 10 ms of slack under the 180 for timer rounding.
    QTRY_VERIFY_WITH_TIMEOUT(!control->isAnimating(), 1000);
    QVERIFY(clock.elapsed() >= 170);
    QCOMPARE(control->thumbPosition(), 1.0);
  }

  // The custom colour applies to the on state, while off keeps its grey. Disabled controls keep
  // their state's colour but fade it, to 0.45 when on and 0.6 when off.
  void trackColourByState_data() {
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QColor>("colour");
    const QColor custom(0xE9, 0x1E, 0x63);
    const QColor primary = ColorsConfig::dynamicPrimary();
    const QColor off(0xE9, 0xE9, 0xEB);
    QTest::newRow("on") << true << true << false << primary;
    QTest::newRow("on, custom") << true << true << true << custom;
    QTest::newRow("off, custom keeps the grey") << false << true << true << off;
    QTest::newRow("disabled on") << true << false << false << ColorsConfig::withAlpha(primary, 0.45);
    QTest::newRow("disabled off") << false << false << false << ColorsConfig::withAlpha(off, 0.6);
  }
  void trackColourByState() {
    QFETCH(bool, value);
    QFETCH(bool, enabled);
    QFETCH(bool, custom);
    QFETCH(QColor, colour);
    // There is no enabled argument: an empty callback makes the control disabled.
    AppSwitch control(value, enabled ? AppSwitch::OnChanged([](bool) {}) : AppSwitch::OnChanged(),
                      custom ? QColor(0xE9, 0x1E, 0x63) : QColor());
    QCOMPARE(control.trackColor(), colour);
    QCOMPARE(control.cursor().shape(), enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }

  // A click on the inner switch could be reported by both the switch and the row, and three clicks
  // must still give three entries. All ask for false because the value stays true throughout.
  void listTileTogglesOnceFromAnywhere() {
    QList<bool> asked;
    auto* tile = new AppSwitchListTile(true, [&asked](bool v) { asked << v; }, QStringLiteral("Wholesale pricing"),
                                       QStringLiteral("Use wholesale prices at the counter"));
    tile->setFixedWidth(360);
    auto window = windowWith(tile, desktopSize);
    QTest::mouseClick(tile->titleLabel(), Qt::LeftButton);
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(200, tile->height() / 2));
    QTest::mouseClick(tile->switchControl(), Qt::LeftButton);
    QCOMPARE(asked, (QList<bool>{false, false, false}));
    QCOMPARE(tile->subtitleLabel()->font().pixelSize(), 12);
    QVERIFY(!(tile->titleLabel()->textInteractionFlags() & Qt::TextSelectableByMouse));
  }

  void disabledListTileDoesNothing() {
    auto* tile = new AppSwitchListTile(false, {}, QStringLiteral("Credit"));
    auto window = windowWith(tile, desktopSize);
    QTest::mouseClick(tile, Qt::LeftButton);
    QTest::mouseClick(tile->switchControl(), Qt::LeftButton);
    QVERIFY(!tile->value());
    QCOMPARE(tile->cursor().shape(), Qt::ArrowCursor);
    // The disabled title is the window text colour at half opacity, looked up in the style sheet
    // as an #AARRGGBB name.
    QVERIFY(tile->titleLabel()->styleSheet().contains(
        ColorsConfig::withAlpha(tile->palette().color(QPalette::WindowText), 0.5).name(QColor::HexArgb)));
    // No subtitle was passed, so there must be no label for it.
    QVERIFY(!tile->subtitleLabel());
  }
};

TAVORO_TEST_MAIN(TstSwitch)
#include "tst_switch.moc"
