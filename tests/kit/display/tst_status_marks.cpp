// Status pills, ribbons, status labels and the alert box: words from the server to text and tone
// colours, the ribbon's band and text contrast, the label's look per theme.
#include "app/services/theme_service.h"
#include "app/storage/preferences.h"
#include "display_test_types.h"
#include "test_registry.h"
#include "widgets/shared/bootstrap_alert.h"
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/status_label.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/status_ribbon.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>
#include <optional>

using namespace tavoro;

// The data tables below use these enums as column types, and Qt Test stores each cell by its meta
// type. The declaration has to stand at global scope, outside the unnamed namespace that follows.
Q_DECLARE_METATYPE(StatusTone)
Q_DECLARE_METATYPE(StatusPillSize)

namespace {

// A status whose label and tone are whatever the test passes in, so the StatusLabel test depends
// on no real status type or its wording.
class FixedStatus final : public AllStatus {
 public:
  FixedStatus(QString label, StatusTone tone) : _label(std::move(label)), _tone(tone) {}
  QString label() const override { return _label; }
  StatusTone tone() const override { return _tone; }

 private:
  QString _label;
  StatusTone _tone;
};

// Compares channel by channel, bounds included, and ignores alpha. With the default 24, the red
// 0xB91C1C (185, 28, 28) accepts red from 161 to 209 and green and blue from 4 to 52, so smoothed
// edges still match while a white background does not.
bool near(QRgb a, QRgb b, int tolerance = 24) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

}  // namespace

// Qt Test runs the private slots in order and calls a slot once per row when a slot of the same
// name with _data exists. Each test builds its own widgets; what they share is the loaded fonts,
// the preferences path and the temporary directory.
class TestStatusMarks : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before the other slots. The fonts come first because later tests compare font
  // heights, and the preferences are pointed into the temporary directory before any ThemeService
  // is created here.
  void initTestCase() {
    QVERIFY(AppFonts::load());
    QVERIFY(_dir.isValid());
    Preferences::setPathForTesting(_dir.filePath(QStringLiteral("prefs.ini")));
  }

  // Columns up to size are the input, the rest the expected result. The label is optional because
  // the server may send none: a missing label and one of blanks both end in the fallback with the
  // neutral tone. The foreground is written as ARGB.
  void pillForLabel_data() {
    QTest::addColumn<std::optional<QString>>("label");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<bool>("outlined");
    QTest::addColumn<StatusPillSize>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<StatusTone>("tone");
    QTest::addColumn<uint>("foreground");
    const QString dash = QStringLiteral("—");
    const auto regular = StatusPillSize::regular;
    QTest::newRow("snake case") << std::optional<QString>(QStringLiteral("partially_paid")) << dash << false << regular
                                << QStringLiteral("Partially Paid") << StatusTone::warning << 0xFFB45309u;
    QTest::newRow("blanks only") << std::optional<QString>(QStringLiteral("   ")) << dash << false << regular << dash
                                 << StatusTone::neutral << 0xFF4B5563u;
    QTest::newRow("none") << std::optional<QString>() << dash << false << regular << dash << StatusTone::neutral
                          << 0xFF4B5563u;
    QTest::newRow("own fallback") << std::optional<QString>(QString()) << QStringLiteral("N/A") << false << regular
                                  << QStringLiteral("N/A") << StatusTone::neutral << 0xFF4B5563u;
    QTest::newRow("outlined active") << std::optional<QString>(QStringLiteral("Active")) << dash << true << regular
                                     << QStringLiteral("Active") << StatusTone::success << 0xFF15803Du;
    // Runs of separators collapse to one space and words in capitals are recased: "OUT  OF STOCK"
    // gives "Out Of Stock", the same text and tone as "out--of-stock" in the next row.
    QTest::newRow("capitals with spaces") << std::optional<QString>(QStringLiteral("OUT  OF STOCK")) << dash << false
                                          << regular << QStringLiteral("Out Of Stock") << StatusTone::danger << 0xFFB91C1Cu;
    QTest::newRow("hyphens") << std::optional<QString>(QStringLiteral("out--of-stock")) << dash << false << regular
                             << QStringLiteral("Out Of Stock") << StatusTone::danger << 0xFFB91C1Cu;
    QTest::newRow("mixed case kept, trimmed") << std::optional<QString>(QStringLiteral("  In Transit ")) << dash << false
                                              << regular << QStringLiteral("In Transit") << StatusTone::warning
                                              << 0xFFB45309u;
    QTest::newRow("compact info") << std::optional<QString>(QStringLiteral("pre-order")) << dash << false
                                  << StatusPillSize::compact << QStringLiteral("Pre Order") << StatusTone::info
                                  << 0xFF1D4ED8u;
    // A word without a tone of its own still shows as text; only the tone falls back to neutral,
    // not the label.
    QTest::newRow("unknown word") << std::optional<QString>(QStringLiteral("Mystery")) << dash << false << regular
                                  << QStringLiteral("Mystery") << StatusTone::neutral << 0xFF4B5563u;
  }

  void pillForLabel() {
    QFETCH(std::optional<QString>, label);
    QFETCH(QString, fallback);
    QFETCH(bool, outlined);
    QFETCH(StatusPillSize, size);
    QFETCH(QString, text);
    QFETCH(StatusTone, tone);
    QFETCH(uint, foreground);
    // The factory is given no parent, so the test owns the pill and the unique_ptr deletes it at
    // the end of each row.
    std::unique_ptr<StatusPill> pill(
        StatusPill::forLabel(label, {.fallback = fallback, .outlined = outlined, .size = size}));
    QCOMPARE(pill->label(), text);
    QCOMPARE(pill->tone(), tone);
    QCOMPARE(pill->isOutlined(), outlined);
    QCOMPARE(pill->textColor().rgba(), foreground);
    // The tint is the text colour at 12 % opacity: 0.12 * 255 = 30.6, rounded to an alpha of 31.
    // The next check uses rgb(), which reports full opacity on both sides, so it compares the
    // colour alone.
    QCOMPARE(pill->fillColor().alpha(), qRound(0.12 * 255));
    QCOMPARE(pill->fillColor().rgb(), QColor::fromRgba(foreground).rgb());
    QCOMPARE(pill->labelFont().weight(), QFont::DemiBold);
    const bool compact = size == StatusPillSize::compact;
    QCOMPARE(pill->labelFont().pixelSize(), compact ? 10 : 12);
    QCOMPARE(pill->padding(), compact ? QMargins(7, 2, 7, 2) : QMargins(10, 4, 10, 4));
    // The height is the font's height plus the top and bottom padding: 2 + 2 = 4 for compact, 4 +
    // 4 = 8 for regular.
    QCOMPARE(pill->sizeHint().height(), QFontMetrics(pill->labelFont()).height() + (compact ? 4 : 8));
  }

  // The outline is painted only for outlined pills; the override colour replaces the tone's.
  void pillPaintsItsBorderAndOverride() {
    StatusPill plain(QStringLiteral("Active"), StatusTone::success);
    StatusPill outlined(QStringLiteral("Active"), StatusTone::success, StatusPillSize::regular, true);
    // The pills are never shown or put in a layout, so nothing else gives them their natural size
    // before they are grabbed.
    plain.resize(plain.sizeHint());
    outlined.resize(outlined.sizeHint());
    // Mid-left edge: the 1 px border shows as a darker pixel than the tinted fill.
    const QImage a = plain.grab().toImage();
    const QImage b = outlined.grab().toImage();
    // One row serves both images, since the pills have the same label and size and differ only in
    // the outline flag.
    const int y = a.height() / 2;
    QVERIFY(a.pixel(0, y) != b.pixel(0, y));

    // The danger tone is chosen so that its own red, 0xB91C1C in the table above, would fail these
    // checks: text, fill and border must all come from the override.
    StatusPill custom(QStringLiteral("VIP"), StatusTone::danger, StatusPillSize::regular, true, QColor(0xFF7C3AED));
    QCOMPARE(custom.textColor().rgba(), 0xFF7C3AEDu);
    QCOMPARE(custom.fillColor().alpha(), qRound(0.12 * 255));
    QCOMPARE(custom.borderColor().alpha(), qRound(0.30 * 255));
    QCOMPARE(custom.borderColor().rgb(), QColor(0xFF7C3AED).rgb());
  }

  void ribbonForLabel_data() {
    QTest::addColumn<std::optional<QString>>("label");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("text");
    QTest::addColumn<StatusTone>("tone");
    QTest::newRow("empty, fallback") << std::optional<QString>(QString()) << QStringLiteral("Unknown")
                                     << QStringLiteral("Unknown") << StatusTone::neutral;
    QTest::newRow("none, no fallback") << std::optional<QString>() << QString() << QString() << StatusTone::neutral;
    // Unlike the pill, the ribbon only trims: the underscore and the small letters stay, yet the
    // word is still recognised as a warning.
    QTest::newRow("not reformatted") << std::optional<QString>(QStringLiteral("  partially_paid ")) << QString()
                                     << QStringLiteral("partially_paid") << StatusTone::warning;
    // The fallback replaces the blank label before the tone is chosen, so "Sold" brings its own
    // info tone, whereas "Unknown" above stays neutral.
    QTest::newRow("fallback's own tone") << std::optional<QString>(QStringLiteral(" ")) << QStringLiteral("Sold")
                                         << QStringLiteral("Sold") << StatusTone::info;
  }

  void ribbonForLabel() {
    QFETCH(std::optional<QString>, label);
    QFETCH(QString, fallback);
    QFETCH(QString, text);
    QFETCH(StatusTone, tone);
    std::unique_ptr<StatusRibbon> ribbon(StatusRibbon::forLabel(label, fallback));
    QCOMPARE(ribbon->label(), text);
    QCOMPARE(ribbon->tone(), tone);
    QCOMPARE(ribbon->side(), StatusRibbonSide::right);
  }

  // The two warning fills need opposite text colours, so the choice has to follow the fill's
  // brightness and not the tone.
  void ribbonTextContrast_data() {
    QTest::addColumn<uint>("fill");
    QTest::addColumn<bool>("darkText");
    QTest::newRow("dark-theme warning") << 0xFFFBBF24u << true;
    QTest::newRow("light-theme success") << 0xFF15803Du << false;
    QTest::newRow("light-theme warning") << 0xFFB45309u << false;
    QTest::newRow("white") << 0xFFFFFFFFu << true;
    QTest::newRow("black") << 0xFF000000u << false;
  }

  void ribbonTextContrast() {
    QFETCH(uint, fill);
    QFETCH(bool, darkText);
    const QColor text = StatusRibbon::textColorOn(QColor::fromRgba(fill));
    if (darkText) {
      // Dark text is black at 87 % opacity, 0.87 * 255 = 221.85, rounded to an alpha of 222. Light
      // text is fully opaque white.
      QCOMPARE(text.rgba(), qRgba(0, 0, 0, qRound(0.87 * 255)));
    } else {
      QCOMPARE(text.rgba(), 0xFFFFFFFFu);
    }
  }

  // The band lies over the card's corner, follows the card's size and paints in its fill.
  void ribbonBandOnTheCard() {
    QWidget card;
    card.resize(200, 120);
    // A plain white card gives the pixel search below a background that cannot be taken for the
    // danger red.
    card.setAutoFillBackground(true);
    card.setPalette(QPalette(Qt::white));
    card.show();
    auto* right = new StatusRibbon(QStringLiteral("SOLD"), StatusTone::danger, std::nullopt, StatusRibbonSide::right, &card);
    // The ribbon covers the whole card, not just its band, so without this attribute it would take
    // the clicks meant for the card.
    QVERIFY(right->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(right->geometry(), card.rect());
    // The band is placed from the card's right edge: 200 + 26 - 84 = 142. After the resize to 300
    // below it must move to 242.
    QCOMPARE(right->bandRect().left(), 200.0 + 26 - 84);
    QCOMPARE(right->bandRect().top(), 10.0);
    QCOMPARE(right->angle(), 45.0);
    // Beside the centred text, along the band (turned 45 degrees clockwise).
    const QPointF centre = right->bandRect().center();
    const QImage image = card.grab().toImage();
    bool filled = false;
    for (int along = 16; along <= 22 && !filled; ++along) {
      // Steps of 16 to 22 px from the centre along the diagonal; 0.7071 is the cosine of 45
      // degrees, so 16 px becomes about 11 px in x and in y. One matching point is enough, which
      // leaves room for differences in text width.
      const QPoint at = (centre + QPointF(along, along) * 0.7071).toPoint();
      filled = near(image.pixel(at), 0xFFB91C1C);
    }
    QVERIFY(filled);

    card.resize(300, 160);
    QCOMPARE(right->geometry(), card.rect());
    QCOMPARE(right->bandRect().left(), 300.0 + 26 - 84);

    // Declared after the card, so it is destroyed first and leaves the card's child list. In the
    // other order the card would delete an object that lives on the stack.
    StatusRibbon left(QStringLiteral("NEW"), StatusTone::info, std::nullopt, StatusRibbonSide::left, &card);
    QCOMPARE(left.bandRect().left(), -26.0);
    QCOMPARE(left.angle(), -45.0);
    // The white fill replaces the info colour, and the text colour follows that fill: dark at
    // alpha 222, as in the contrast table.
    StatusRibbon custom(QStringLiteral("VIP"), StatusTone::info, QColor(0xFFFFFFFF));
    QCOMPARE(custom.fillColor().rgba(), 0xFFFFFFFFu);
    QCOMPARE(custom.textColor().alpha(), qRound(0.87 * 255));
  }

  // The status label switches between the tinted and the solid look with the theme, same text.
  void statusLabelFollowsTheTheme() {
    // The label is not handed the service, yet has to react to it. Being declared first, the
    // service outlives the label.
    ThemeService theme;
    const FixedStatus status(QStringLiteral("Expired"), StatusTone::danger);
    StatusLabel label(status);
    QVERIFY(!label.isSolid());
    QCOMPARE(label.shown()->text(), QStringLiteral("Expired"));
    QCOMPARE(qobject_cast<LightLabel*>(label.shown())->color().rgba(), 0xFFB91C1Cu);
    theme.toggleTheme();
    QVERIFY(label.isSolid());
    QCOMPARE(label.shown()->text(), QStringLiteral("Expired"));
    // shown() is asked again after the toggle because the two looks are different classes; a
    // pointer kept from before would not be the current one. The danger tone also has a lighter
    // red here than in the tinted look.
    QCOMPARE(qobject_cast<DarkLabel*>(label.shown())->color().rgba(), 0xFFF87171u);
    theme.toggleTheme();
    QVERIFY(!label.isSolid());
  }

  // A server message is shown as text (never as markup) and wraps in a narrow window.
  void alertShowsTheMessageAsTextAndWraps() {
    QWidget window;
    window.resize(320, 400);
    auto* column = new QVBoxLayout(&window);
    // Holds both a tag and an ampersand, and is long enough to need several lines in a 320 px
    // window.
    const QString message = QStringLiteral("Invalid <b>credentials</b> & the account is locked for the next fifteen minutes.");
    auto* alert = new BootstrapAlert(message, BootstrapAlertType::danger);
    column->addWidget(alert);
    // Takes up the spare height. Without it the alert could be stretched to fill the 400 px
    // window, and the height check below could pass with no wrapping.
    column->addStretch();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(alert->message(), message);
    QCOMPARE(alert->messageLabel()->accessibleName(), message);
    // Only the label's text is escaped; message() and the accessible name keep the raw string, so
    // a screen reader does not read out entities.
    QVERIFY(alert->messageLabel()->text().contains(QStringLiteral("&lt;b&gt;")));
    QCOMPARE(alert->width(), 320 - column->contentsMargins().left() - column->contentsMargins().right());
    QVERIFY(alert->messageLabel()->height() > 2 * QFontMetrics(alert->messageLabel()->font()).height());
    const QImage image = alert->grab().toImage();
    // Three pixels below the top edge, above the text, so the plain fill is sampled. A tolerance
    // of 6 is enough where no glyph edges blend in.
    QVERIFY(near(image.pixel(image.width() / 2, 3), BootstrapAlert::fill, 6));
  }

 private:
  // A member, so the directory holding the preferences file lasts for all tests and is removed
  // with the test object.
  QTemporaryDir _dir;
};

TAVORO_TEST_MAIN(TestStatusMarks)
#include "tst_status_marks.moc"
