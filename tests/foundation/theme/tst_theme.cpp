/*
 * Checks how colours, status tones and theme settings are worked out, stored and shown.
 * ColorsConfig keeps the custom colour and sidebar style in static state, while a ThemeService
 * built on a test's stack supplies the mode and writes choices to Preferences. Because that state
 * outlives a single test, init resets it and points Preferences at an empty file before each run.
 * Tests then change the service and read the result back through ColorsConfig, StatusPalette, the
 * stored keys or, in the last test, live widgets.
 */
#include "app/config/app_theme_preset.h"
#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/services/theme_service.h"
#include "app/storage/preferences.h"
#include "shared/constants/list_card_text.h"
#include "test_registry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace tavoro;

// QFETCH and addColumn pass values through QVariant, which needs the enum known as a metatype.
Q_DECLARE_METATYPE(tavoro::StatusTone)

class ThemeTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> _dir;

  // Compares as a plain number, since the default colours are QRgb constants and a QColor
  // comparison would also take the colour's spec into account.
  static QRgb primaryRgba() { return ColorsConfig::dynamicPrimary().rgba(); }

 private slots:
  // Runs before each test function and again before each data row. Assigning a new QTemporaryDir
  // deletes the previous one with its prefs.ini, so no stored key carries over; the static colour
  // and sidebar style have to be reset by hand.
  void init() {
    _dir = std::make_unique<QTemporaryDir>();
    Preferences::setPathForTesting(_dir->filePath(QStringLiteral("prefs.ini")));
    ColorsConfig::clearCustomPrimary();
    ColorsConfig::sidebarStyle = AppSidebarStyle::filled;
  }

  // Six digits get full alpha, so 1B4444 becomes 0xFF1B4444, while eight digits are read with
  // alpha first. In rejected rows the argb column is only a filler that the test does not compare.
  void colourTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<uint>("argb");
    QTest::newRow("lower case with hash") << "#1b4444" << true << 0xFF1B4444u;
    QTest::newRow("upper case bare") << "1B4444" << true << 0xFF1B4444u;
    QTest::newRow("eight digits carry alpha") << "80FF0000" << true << 0x80FF0000u;
    QTest::newRow("empty") << "" << false << 0u;
    QTest::newRow("not hexadecimal") << "#12G456" << false << 0u;
    QTest::newRow("only the first hash is dropped") << "##123456" << false << 0u;
    QTest::newRow("more than 32 bits") << "FF1B44440" << false << 0u;
  }
  void colourTexts() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(uint, argb);
    // A known green goes in first, so a rejected text can be seen to leave the current colour
    // alone: after "#12G456" the value must still be 0xFF00AA00.
    ColorsConfig::setCustomPrimary(QColor::fromRgba(0xFF00AA00));
    QCOMPARE(ColorsConfig::initFromHex(text), accepted);
    QCOMPARE(ColorsConfig::customPrimary()->rgba(), accepted ? argb : 0xFF00AA00u);
    QVERIFY(!ColorsConfig::initFromHex(std::nullopt));
  }

  // The rows fit a rise of 0.3 with a ceiling of 0.85: 0.2 gives 0.5, 0.55 lands exactly on the
  // ceiling, and 0.7 would reach 1.0 but stops at 0.85.
  void darkVariantLightness_data() {
    QTest::addColumn<double>("lightness");
    QTest::addColumn<double>("expected");
    QTest::newRow("0.7 clamps at 0.85") << 0.7 << 0.85;
    QTest::newRow("0.2 rises to 0.5") << 0.2 << 0.5;
    QTest::newRow("0.55 clamps at 0.85") << 0.55 << 0.85;
  }
  void darkVariantLightness() {
    QFETCH(double, lightness);
    QFETCH(double, expected);
    const QColor base = QColor::fromHslF(0.5f, 0.6f, float(lightness), 0.8f);
    ColorsConfig::setCustomPrimary(base);
    const QColor dark = ColorsConfig::customPrimaryDark()->toHsl();
    // Only lightness may change; hue, saturation and alpha must come through. The margins absorb
    // the rounding of QColor's integer components and of the conversion to HSL, so exact
    // comparison would not do here.
    QVERIFY(qAbs(dark.lightnessF() - expected) < 0.01);
    QVERIFY(qAbs(dark.hslHueF() - 0.5) < 0.01);
    QVERIFY(qAbs(dark.hslSaturationF() - 0.6) < 0.02);
    QVERIFY(qAbs(dark.alphaF() - 0.8) < 0.01);
    // A grey keeps no hue and still lightens.
    ColorsConfig::setCustomPrimary(QColor(0x33, 0x33, 0x33));
    // 0x33 is a lightness of 0.2, so the dark variant should come out near 0.5, above the 0.45
    // asked for.
    QVERIFY(ColorsConfig::customPrimaryDark()->isValid());
    QVERIFY(ColorsConfig::customPrimaryDark()->lightnessF() > 0.45);
  }

  void modeColoursFollowTheService() {
    // No service registered: light values.
    QVERIFY(!ThemeService::to());
    QCOMPARE(ColorsConfig::dynamicBackground().rgba(), 0xFFF4F7F6u);
    QCOMPARE(primaryRgba(), ColorsConfig::defaultPrimary);
    QCOMPARE(StatusPalette::foreground(StatusTone::success).rgba(), 0xFF15803Du);

    // No reference to this object is passed on: merely being alive makes it the service that the
    // static colour functions consult. That is why the check for no service has to come before
    // this line.
    ThemeService theme;
    theme.toggleTheme();
    QCOMPARE(ColorsConfig::dynamicBackground().rgba(), 0xFF121212u);
    QCOMPARE(primaryRgba(), ColorsConfig::defaultPrimaryDark);
    QCOMPARE(StatusPalette::foreground(StatusTone::success).rgba(), 0xFF4ADE80u);
    // Alpha is a fraction turned into a byte: 0.18 * 255 = 45.9 gives 46, and 0.42 * 255 = 107.1
    // gives 107.
    QCOMPARE(StatusPalette::background(StatusTone::danger).alpha(), qRound(0.18 * 255));
    QCOMPARE(StatusPalette::border(StatusTone::danger).alpha(), qRound(0.42 * 255));
    QCOMPARE(ColorsConfig::sidebarBgColor().rgba(), 0xFF1A1A1Au);
    // The filled sidebar has no edge colour at all, so the optional is empty; only after the
    // switch to minimal may it be dereferenced.
    QVERIFY(!ColorsConfig::sidebarEdge());
    theme.setSidebarStyle(AppSidebarStyle::minimal);
    QCOMPARE(ColorsConfig::sidebarBgColor().rgba(), 0xFF141414u);
    QCOMPARE(ColorsConfig::sidebarEdge()->rgba(), 0xFF2D2D2Du);
    QCOMPARE(ColorsConfig::sidebarForegroundActive(), ColorsConfig::dynamicPrimary());
  }

  void deviceColourWinsOverCompanyColour() {
    ThemeService theme;
    theme.ensureLoaded();
    // The surrounding spaces are trimmed before the text is stored.
    theme.setPrimaryColor(QStringLiteral("  #112233 "));
    QCOMPARE(Preferences::text(QStringLiteral("primary_color_hex")), QStringLiteral("#112233"));

    // The company colour is accepted but stays behind the one chosen on this device, so the
    // primary does not move.
    theme.applyCompanyColor(QStringLiteral("#445566"));  // sign-in
    QCOMPARE(primaryRgba(), 0xFF112233u);

    // Mode and sidebar style are moved off their defaults so the reset has something to undo. The
    // mode has to be light again before the primary can equal 0xFF445566, since dark mode shows a
    // lightened variant.
    theme.toggleTheme();
    theme.setSidebarStyle(AppSidebarStyle::minimal);
    theme.resetTheme(QStringLiteral("#445566"));
    QCOMPARE(primaryRgba(), 0xFF445566u);
    QVERIFY(!theme.isDarkMode());
    QVERIFY(!theme.userPrimaryHex());
    QCOMPARE(theme.sidebarStyle(), AppSidebarStyle::filled);
    QVERIFY(!Preferences::contains(QStringLiteral("primary_color_hex")));
    QVERIFY(!Preferences::contains(QStringLiteral("sidebar_style")));
    // The reset removes the colour and style keys but writes the mode out as "false".
    QCOMPARE(Preferences::text(QStringLiteral("isDarkMode")), QStringLiteral("false"));

    // Neither colour: the defaults come back.
    theme.applyCompanyColor(std::nullopt);
    QCOMPARE(primaryRgba(), ColorsConfig::defaultPrimary);

    // Blank and non-colour texts change and store nothing.
    const int revision = theme.colorRevision();
    theme.setPrimaryColor(QStringLiteral("   "));
    theme.setPrimaryColor(QStringLiteral("teal"));
    QCOMPARE(theme.colorRevision(), revision);
    QVERIFY(!Preferences::contains(QStringLiteral("primary_color_hex")));
  }

  // The style text is matched with its case: "Minimal" is not "minimal" and falls back to filled.
  // A blank or unreadable colour counts as no choice, so userPrimaryHex stays empty.
  void storedChoiceLoads_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<AppSidebarStyle>("expectedStyle");
    QTest::addColumn<bool>("hasColour");
    QTest::newRow("minimal and a colour") << "minimal" << "#AA0000" << AppSidebarStyle::minimal << true;
    QTest::newRow("unknown style, blank colour") << "Minimal" << "  " << AppSidebarStyle::filled << false;
    QTest::newRow("colour that is no colour") << "filled" << "oops" << AppSidebarStyle::filled << false;
  }
  void storedChoiceLoads() {
    QFETCH(QString, style);
    QFETCH(QString, colour);
    QFETCH(AppSidebarStyle, expectedStyle);
    QFETCH(bool, hasColour);
    // Written before the service exists, because loading reads these keys once.
    Preferences::setFlag(QStringLiteral("isDarkMode"), true);
    Preferences::setText(QStringLiteral("sidebar_style"), style);
    Preferences::setText(QStringLiteral("primary_color_hex"), colour);
    ThemeService theme;
    theme.onInit();
    theme.ensureLoaded();  // a second call does not load again
    QVERIFY(theme.isDarkMode());
    QCOMPARE(theme.sidebarStyle(), expectedStyle);
    QCOMPARE(ColorsConfig::sidebarStyle, expectedStyle);
    QCOMPARE(theme.userPrimaryHex().has_value(), hasColour);
    // A revision of exactly 1 shows that the stored colour was applied by onInit and not applied
    // again by ensureLoaded.
    QCOMPARE(theme.colorRevision(), hasColour ? 1 : 0);
    // Reads the custom colour itself, not dynamicPrimary: the stored mode is dark, which would
    // give the lightened variant.
    if (hasColour) QCOMPARE(ColorsConfig::customPrimary()->rgba(), 0xFFAA0000u);
  }

  // init has left the style at filled, so the first call asks for what is already set and must
  // neither signal nor write a key. The second is a real change and does both, once.
  void sameSidebarStyleStoresNothing() {
    ThemeService theme;
    QSignalSpy revisions(&theme, &ThemeService::colorRevisionChanged);
    theme.setSidebarStyle(AppSidebarStyle::filled);
    QCOMPARE(revisions.count(), 0);
    QVERIFY(!Preferences::contains(QStringLiteral("sidebar_style")));
    theme.setSidebarStyle(AppSidebarStyle::minimal);
    QCOMPARE(revisions.count(), 1);
    QCOMPARE(Preferences::text(QStringLiteral("sidebar_style")), QStringLiteral("minimal"));
  }

  void presets() {
    ThemeService theme;
    theme.applyThemePreset(AppThemePreset::minimalDark);
    QVERIFY(theme.isDarkMode());
    QCOMPARE(theme.sidebarStyle(), AppSidebarStyle::minimal);
    QVERIFY(Preferences::flag(QStringLiteral("isDarkMode")));
    // Going from one dark preset to another must leave the mode dark; a preset that simply toggled
    // the mode would end up light here.
    theme.applyThemePreset(AppThemePreset::classicDark);
    QVERIFY(theme.isDarkMode());
    QCOMPARE(theme.sidebarStyle(), AppSidebarStyle::filled);

    // resolve goes the other way, from a mode and a style to the preset. Two modes times two
    // styles make the four presets counted below.
    QCOMPARE(AppThemePresets::resolve(true, AppSidebarStyle::filled), AppThemePreset::classicDark);
    QCOMPARE(AppThemePresets::resolve(false, AppSidebarStyle::minimal), AppThemePreset::minimalLight);
    QCOMPARE(AppThemePresets::all().size(), 4);
    QCOMPARE(AppThemePresets::info(AppThemePreset::minimalDark).label, QStringLiteral("Minimal Dark"));
    QCOMPARE(AppThemePresets::info(AppThemePreset::classicLight).description,
             QStringLiteral("Brand-coloured navigation on a light app"));
  }

  // Case does not matter, and any run of spaces, hyphens or underscores counts as one separator,
  // with outer spaces dropped: "  partially - paid " reads like "Partially Paid". A word that is
  // not listed, or an empty one, gets the neutral tone.
  void statusTones_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<StatusTone>("tone");
    QTest::newRow("title case with space") << "In Progress" << StatusTone::warning;
    QTest::newRow("hyphen") << "in-progress" << StatusTone::warning;
    QTest::newRow("upper with underscore") << "IN_PROGRESS" << StatusTone::warning;
    QTest::newRow("spaces and hyphens run") << "  partially - paid " << StatusTone::warning;
    QTest::newRow("Partially Paid") << "Partially Paid" << StatusTone::warning;
    QTest::newRow("paid") << "PAID" << StatusTone::success;
    QTest::newRow("out of stock") << "out of stock" << StatusTone::danger;
    QTest::newRow("canceled") << "canceled" << StatusTone::danger;
    QTest::newRow("coming soon") << "Coming-Soon" << StatusTone::info;
    QTest::newRow("refunded") << "refunded" << StatusTone::neutral;
    QTest::newRow("unlisted") << "shipped" << StatusTone::neutral;
    QTest::newRow("empty") << "" << StatusTone::neutral;
  }
  void statusTones() {
    QFETCH(QString, word);
    QFETCH(StatusTone, tone);
    QCOMPARE(StatusPalette::fromLabel(word), tone);
  }

  // Text with a separator, or entirely in upper case, is split and recased word by word, so
  // "Low_STOCK" becomes "Low Stock". Mixed case without a separator is taken as intended and
  // returned untouched, as "inProgress" shows.
  void statusLabels_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("label");
    QTest::newRow("underscores") << "partially_paid" << "Partially Paid";
    QTest::newRow("all upper") << "PENDING" << "Pending";
    QTest::newRow("mixed case stays") << "inProgress" << "inProgress";
    QTest::newRow("blank") << "   " << "";
    QTest::newRow("hyphens and spaces") << " out-of  stock " << "Out Of Stock";
    QTest::newRow("mixed with underscore") << "Low_STOCK" << "Low Stock";
  }
  void statusLabels() {
    QFETCH(QString, word);
    QFETCH(QString, label);
    QCOMPARE(StatusPalette::formatLabel(word), label);
    QCOMPARE(StatusPalette::formatLabel(std::nullopt), QString());
  }

  // Both sizes are 800 high, so the width alone makes the difference. The test fixes one wide and
  // one narrow case, not the width at which the title changes.
  void listCardTitle() {
    QCOMPARE(ListCardText::title(QSizeF(1280, 800)), 15);
    QCOMPARE(ListCardText::titleWeight(QSizeF(1280, 800)), QFont::DemiBold);
    QCOMPARE(ListCardText::title(QSizeF(390, 800)), 14);
    QCOMPARE(ListCardText::titleWeight(QSizeF(390, 800)), QFont::Medium);
  }

  void themesFollowModeAndColour() {
    ThemeService theme;
    // Sets the colour past the service, so nothing is stored. Both themes can then be asked of one
    // service without switching its mode.
    ColorsConfig::initFromHex(QStringLiteral("#336699"));
    const AppTheme light = theme.lightTheme();
    const AppTheme dark = theme.darkTheme();
    QCOMPARE(light.primary.rgba(), 0xFF336699u);
    QCOMPARE(dark.primary, *ColorsConfig::customPrimaryDark());
    QCOMPARE(light.palette.color(QPalette::Window).rgba(), 0xFFF8FAFCu);
    QCOMPARE(dark.palette.color(QPalette::Window).rgba(), 0xFF121212u);
    QCOMPARE(dark.palette.color(QPalette::Base).rgba(), 0xFF2D2D2Du);
    // Text on the highlight flips with the mode, since the dark theme's highlight is the lightened
    // primary and needs black on it.
    QCOMPARE(light.palette.color(QPalette::HighlightedText), QColor(Qt::white));
    QCOMPARE(dark.palette.color(QPalette::HighlightedText), QColor(Qt::black));
    // Colours appear in the style sheet as lower-case #aarrggbb, so the alpha ff comes before the
    // six colour digits.
    QVERIFY(light.styleSheet.contains(QStringLiteral("#ff336699")));
    QVERIFY(dark.styleSheet.contains(QStringLiteral("#ff1e1e1e")));
  }

  // The window is built and shown before the service attaches to the application, so these checks
  // cover widgets that already exist and not just those created afterwards. The comparisons follow
  // each change directly, without a turn of the event loop, so the repaint of palettes and cursors
  // has to be done by the time the call returns.
  void changesRepaintOpenWindows() {
    ThemeService theme;
    QWidget window;
    window.setObjectName(QStringLiteral("themedWindow"));
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Sales"), &window);
    label->setObjectName(QStringLiteral("themedLabel"));
    layout->addWidget(label);
    auto* button = new QPushButton(QStringLiteral("Save"), &window);
    button->setObjectName(QStringLiteral("themedButton"));
    layout->addWidget(button);
    window.resize(320, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    theme.attachToApplication();
    QCOMPARE(label->palette().color(QPalette::Window).rgba(), 0xFFF8FAFCu);
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    // The pointing hand marks only a button that can be pressed, so disabling it has to bring the
    // arrow back.
    button->setEnabled(false);
    QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);

    theme.toggleTheme();
    QCOMPARE(window.palette().color(QPalette::Window).rgba(), 0xFF121212u);
    QCOMPARE(label->palette().color(QPalette::WindowText).rgba(), 0xFFE0E0E0u);

    theme.setPrimaryColor(QStringLiteral("#1b4444"));
    // The mode is dark by now, so the highlight is the lightened variant and not #1b4444 itself.
    QCOMPARE(label->palette().color(QPalette::Highlight), *ColorsConfig::customPrimaryDark());

    const QString dir = qEnvironmentVariable("TAVORO_TEST_BIN_DIR", QDir::tempPath());
    // QPixmap::save does not create folders, so the path is made first. The picture is for looking
    // at; no check depends on it.
    QDir().mkpath(dir + QStringLiteral("/screenshots"));
    window.grab().save(dir + QStringLiteral("/screenshots/theme_dark.png"));
    // The style sheet belongs to the application and would otherwise stay in force after this
    // test's service is gone.
    qApp->setStyleSheet(QString());
  }
};

TAVORO_TEST_MAIN(ThemeTest)
#include "tst_theme.moc"
