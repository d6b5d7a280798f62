// The kit's foundations: the bundled fonts, the icon catalogue and the responsive host.
#include "app/layout/app_layout.h"
#include "test_registry.h"
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/responsive_host.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRawFont>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QVBoxLayout>

using namespace tavoro;

// Checks that the bundled fonts load, that icons draw as single glyphs in the requested colour,
// and that ResponsiveHost swaps its phone and desktop views with the window size. Qt Test runs
// initTestCase first and skips the other tests if it fails, so the font and icon cases can rely on
// a successful load. Each host test builds its own window and shares no state with the others.
class TestKitFoundation : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(AppFonts::load()); }

  void uiFontIsTheBundledOneAndHasThePesoSign() {
    QCOMPARE(AppFonts::uiFamily(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(QApplication::font().family(), AppFonts::uiFamily());
    // A raw font is one physical face without fallback, so a peso sign found only in another
    // installed font does not pass.
    const QRawFont raw = QRawFont::fromFont(QFont(AppFonts::uiFamily()));
    QVERIFY(raw.supportsCharacter(QChar(0x20B1)));
  }

  // Every catalogue entry must name a ligature of the font: an unknown name would draw as text.
  void everyIconIsOneGlyph() {
    const QFont font = AppIcons::font(24);
    QStringList broken;
    for (AppIcon icon : AppIcons::all()) {
      const QString name = AppIcons::glyph(icon);
      QTextLayout layout(name, font);
      layout.beginLayout();
      layout.createLine();
      layout.endLayout();
      const auto runs = layout.glyphRuns();
      // A known name shapes into one glyph index, while a four-letter name drawn as text gives
      // four. The size test comes before first(), which needs a non-empty list.
      if (name.isEmpty() || runs.size() != 1 || runs.first().glyphIndexes().size() != 1) broken << name;
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char(' '))));
  }

  void iconPixmapPaintsInTheColourAsked() {
    const QPixmap pm = AppIcons::pixmap(AppIcon::home, 24, Qt::red, 2.0);
    // At ratio 2.0 the logical 24 x 24 is 48 x 48 physical pixels, and the loop below walks the
    // physical ones.
    QCOMPARE(pm.deviceIndependentSize().toSize(), QSize(24, 24));
    const QImage image = pm.toImage();
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y)
      for (int x = 0; x < image.width() && !red; ++x) red = qAlpha(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) > 200;
    QVERIFY(red);
    // Zero means fully transparent, read at the middle of the 16 x 16 icon.
    QVERIFY(AppIcons::pixmap(AppIcon::none, 16, Qt::red).toImage().pixel(8, 8) == 0);
  }

  // Builds each presentation once, only when first needed, and switches on a mode change only.
  void responsiveHostSwitchesOnModeChange() {
    int phoneBuilt = 0, desktopBuilt = 0;
    QWidget window;
    window.resize(390, 844);
    auto* host = new ResponsiveHost([&] { ++phoneBuilt; return new QLabel(QStringLiteral("phone")); },
                                    [&] { ++desktopBuilt; return new QLabel(QStringLiteral("desktop")); },
                                    &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!host->isDesktop());
    QCOMPARE(phoneBuilt, 1);
    QCOMPARE(desktopBuilt, 0);
    QSignalSpy changes(host, &ResponsiveHost::modeChanged);
    window.resize(500, 844);  // still phone-sized
    // Delivers pending resize events first, so a count of zero means no switch rather than an
    // event not yet handled.
    QCoreApplication::processEvents();
    QCOMPARE(changes.count(), 0);
    window.resize(1366, 768);
    QTRY_VERIFY(host->isDesktop());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(host->currentWidget(), host->desktopView());
    QWidget* firstPhone = host->phoneView();
    window.resize(390, 844);
    QTRY_VERIFY(!host->isDesktop());
    QCOMPARE(host->phoneView(), firstPhone);  // kept, not rebuilt
    QCOMPARE(phoneBuilt, 1);
    QCOMPARE(desktopBuilt, 1);
  }

  // Back on a phone-sized window the hidden desktop view's minimum width leaves the host alone.
  void hiddenPresentationDoesNotWidenTheHost() {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    // Without margins the host is as wide as the window, which the final comparison with 390
    // needs.
    column->setContentsMargins(0, 0, 0, 0);
    auto* host = new ResponsiveHost([] { return new QLabel(QStringLiteral("phone")); },
                                    [] {
                                      auto* wide = new QLabel(QStringLiteral("desktop"));
                                      wide->setMinimumWidth(900);
                                      return wide;
                                    });
    column->addWidget(host);
    window.resize(1366, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(host->isDesktop());
    // Proves the 900 minimum counts while the desktop view shows; otherwise the later check below
    // 390 would prove nothing.
    QVERIFY(host->minimumSizeHint().width() >= 900);
    // The layout's minimum can hold this request near 900 wide, yet the host must still switch to
    // the phone view.
    window.resize(390, 844);
    QTRY_VERIFY(!host->isDesktop());
    QVERIFY(host->minimumSizeHint().width() < 390);
    // The window's own minimum followed the desktop view until the switch; it takes 390 now.
    window.resize(390, 844);
    QTRY_COMPARE(window.width(), 390);
    QTRY_COMPARE(host->width(), 390);
  }
};

TAVORO_TEST_MAIN(TestKitFoundation)
#include "tst_kit_foundation.moc"
