// The value display's styles, pencil mark and click, by the four combinations that matter.
#include "app/config/colors_config.h"
#include "test_registry.h"
#include "widgets/shared/edit_in_place/edit_in_place_value_display.h"
#include "widgets/shared/icons/app_icons.h"

#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace tavoro;

// Builds the value display from a parameter struct and checks what it resolves to and how it lays
// itself out. The style table covers the eight combinations of enabled, empty and error, then
// clicks the label to see whether a tap is reported. The later tests place the display in a host
// window and change the host's size or the parameters. Layout may follow such a change with a
// delay, so those checks retry rather than measure once.
class TestEditInPlaceDisplay : public QObject {
  Q_OBJECT
 private slots:
  void styles_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("isEmpty");
    QTest::addColumn<bool>("isError");
    QTest::addColumn<QString>("color");  // "primary", "primary85", "red", "text", "grey"
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("icon");  // "", "primary90", "red"
    QTest::newRow("disabled value") << false << false << false << "text" << false << false << "";
    // The error flag counts only together with an empty value: here the colour stays that of plain
    // text, and in the last row the same flag turns it red.
    QTest::newRow("disabled value, error ignored") << false << false << true << "text" << false << false << "";
    QTest::newRow("enabled value") << true << false << false << "primary" << true << false << "primary90";
    QTest::newRow("enabled value, error ignored") << true << false << true << "primary" << true << false << "primary90";
    QTest::newRow("enabled empty") << true << true << false << "primary85" << true << true << "primary90";
    QTest::newRow("enabled empty error") << true << true << true << "red" << true << true << "red";
    QTest::newRow("disabled empty") << false << true << false << "grey" << false << true << "";
    QTest::newRow("disabled empty error") << false << true << true << "red" << false << true << "";
  }
  void styles() {
    QFETCH(bool, enabled);
    QFETCH(bool, isEmpty);
    QFETCH(bool, isError);
    QFETCH(QString, color);
    QFETCH(bool, underline);
    QFETCH(bool, italic);
    QFETCH(QString, icon);
    QColor primary = ColorsConfig::dynamicPrimary();
    auto alpha = [](QColor c, double a) {
      c.setAlphaF(a);
      return c;
    };
    // Maps the colour names in the table to real colours at run time, because the primary and text
    // colours come from the configuration and can't be written into the rows.
    const QHash<QString, QColor> colors{{"primary", primary},
                                        {"primary85", alpha(primary, 0.85)},
                                        {"primary90", alpha(primary, 0.9)},
                                        {"red", QColor::fromRgba(0xFFEF5350)},
                                        {"text", ColorsConfig::dynamicTextPrimary()},
                                        {"grey", ColorsConfig::dynamicTextSecondary()}};
    EditInPlaceValueDisplayParams p;
    p.text = QStringLiteral("Value");
    p.enabled = enabled;
    p.isEmpty = isEmpty;
    p.isError = isError;
    EditInPlaceValueDisplay display(p);
    display.resize(300, 40);
    display.show();
    QVERIFY(QTest::qWaitForWindowExposed(&display));

    const EditInPlaceTextStyle s = display.resolvedStyle();
    // Comparing rgba() settles equality on eight bits a channel, alpha included, so "primary" and
    // "primary85" count as different.
    QCOMPARE(s.color.rgba(), colors.value(color).rgba());
    QCOMPARE(s.underline, underline);
    QCOMPARE(s.font.italic(), italic);
    QCOMPARE(s.font.pixelSize(), 13);
    QCOMPARE(s.font.weight(), isEmpty ? QFont::Medium : QFont::DemiBold);
    QCOMPARE(display.showsIcon(), !icon.isEmpty());
    // The colour is asked of the static function with the same parameters, and only where a pencil
    // is expected, as the other rows name no colour.
    if (!icon.isEmpty()) QCOMPARE(EditInPlaceValueDisplay::iconColor(p).rgba(), colors.value(icon).rgba());
    QCOMPARE(display.tapArea()->cursor().shape(), enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The label is never a text-selection start.
    QCOMPARE(display.textLabel()->textInteractionFlags(), Qt::NoTextInteraction);

    QSignalSpy taps(&display, &EditInPlaceValueDisplay::tapped);
    // The click lands on the label rather than on the tap area, so the label must let it through
    // for the signal to be sent once.
    QTest::mouseClick(display.textLabel(), Qt::LeftButton);
    QCOMPARE(taps.count(), enabled ? 1 : 0);
  }

  void callerStyleKeepsItsFontWhenEnabled() {
    QFont big = QApplication::font();
    big.setPixelSize(18);
    big.setWeight(QFont::Bold);
    EditInPlaceValueDisplayParams p;
    p.text = QStringLiteral("Big");
    // The caller's green and its missing underline are both overridden while enabled, giving the
    // primary colour and an underline; font size 18, bold weight and line height 1.0 survive.
    p.valueStyle = EditInPlaceTextStyle{big, QColor(Qt::green), false, 1.0};
    const EditInPlaceTextStyle s = EditInPlaceValueDisplay::resolvedStyle(p);
    QCOMPARE(s.font.pixelSize(), 18);
    QCOMPARE(s.font.weight(), QFont::Bold);
    QCOMPARE(s.lineHeight, 1.0);
    QCOMPARE(s.color.rgba(), ColorsConfig::dynamicPrimary().rgba());
    QVERIFY(s.underline);
    // Once disabled, the caller's colour is used as given.
    p.enabled = false;
    QCOMPARE(EditInPlaceValueDisplay::resolvedStyle(p).color, QColor(Qt::green));
  }

  void pencilSitsBesideTheFirstLineOfAMultiLineValue() {
    EditInPlaceValueDisplayParams p;
    p.text = QStringLiteral("First line\nsecond line\nthird line");
    p.multiLine = true;
    QWidget host;
    host.resize(300, 200);
    auto* display = new EditInPlaceValueDisplay(p, &host);
    // The host has no layout, so this geometry stays put and leaves far more height than three
    // lines need.
    display->setGeometry(0, 0, 300, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Measured anew at each call, because the pencil moves when the parameters change below; the
    // label's top is read once and stays the reference.
    auto iconTop = [&] { return display->iconView()->mapTo(display, QPoint(0, 0)).y(); };
    const int labelTop = display->textLabel()->mapTo(display, QPoint(0, 0)).y();
    QVERIFY2(iconTop() - labelTop <= 4, qPrintable(QString::number(iconTop() - labelTop)));
    // A single-line value centres the pencil on the text instead.
    p.multiLine = false;
    display->setParams(p);
    // The label's text still has three lines, so centring puts the pencil well below the first
    // one.
    QTRY_VERIFY(iconTop() - labelTop > 10);
  }

  // A short text in a wide row stays on one line; in a narrow row it wraps inside the row.
  void textWrapsOnlyWhereTheRowIsNarrower() {
    EditInPlaceValueDisplayParams p;
    p.text = QStringLiteral("No description provided.");
    p.multiLine = true;
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* display = new EditInPlaceValueDisplay(p, &host);
    column->addWidget(display);
    // The stretch takes the spare height, so the label's height tells how many lines it has.
    column->addStretch(1);
    host.resize(600, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QLabel* label = display->textLabel();
    // One line spacing is the yardstick: under two of them means one line, two or more means the
    // text has wrapped.
    const int line = label->fontMetrics().lineSpacing();
    QTRY_VERIFY2(label->height() < 2 * line, qPrintable(QString::number(label->height())));
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(p.text));
    host.resize(110, 200);
    QTRY_VERIFY2(label->height() >= 2 * line, qPrintable(QString::number(label->height())));
    // right() is the last pixel inside the rectangle, so a value below 110 keeps the tap area
    // within the 110 wide host.
    QVERIFY(display->tapArea()->geometry().right() < 110);
  }

  // A long value takes the row's width before it wraps, and a short one keeps its tap area (and
  // pencil) next to its text.
  void longValueWrapsAtTheRowsWidth() {
    EditInPlaceValueDisplayParams p;
    p.text = QStringLiteral("Long grain, fragrant rice from the northern terraces.");
    p.multiLine = true;
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* display = new EditInPlaceValueDisplay(p, &host);
    column->addWidget(display);
    host.resize(700, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QFontMetrics metrics(display->textLabel()->font());
    // On failure the message gives the label's width and height, which shows whether it was
    // squeezed or wrapped.
    QTRY_VERIFY2(display->textLabel()->height() < 2 * metrics.lineSpacing(),
                 qPrintable(QStringLiteral("%1 x %2").arg(display->textLabel()->width()).arg(display->textLabel()->height())));
    host.resize(220, 300);
    QTRY_VERIFY(display->textLabel()->height() >= 2 * metrics.lineSpacing());
    QVERIFY(display->tapArea()->width() <= 220);

    // The same display goes from a wrapped text to a short one while the host grows back to 700,
    // so a width kept from the long text would show here.
    p.text = QStringLiteral("Rice");
    display->setParams(p);
    host.resize(700, 200);
    QTRY_VERIFY(display->tapArea()->width() < 150);
  }
};

TAVORO_TEST_MAIN(TestEditInPlaceDisplay)
#include "tst_edit_in_place_display.moc"
