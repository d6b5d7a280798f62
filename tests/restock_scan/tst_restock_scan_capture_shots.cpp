// Screenshots of the restock capture for review (build/tests/restock_scan/screenshots): empty,
// hovered by a drag, with a receipt and notes, and scanning, at 1366 × 768 (the dialog) and
// 390 × 844 (the page), light and dark.
#include "app/services/theme_service.h"
#include "product_scan/scan_capture_shots.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_screen.h"
#include "test_registry.h"

#include <QDir>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kRestockShotsScanPath = "/admin/7/inventory/restock-documents/scan";

// A photographed delivery receipt.
QByteArray restockShotsReceipt() {
  return scanShotPhoto(QStringLiteral("ACME TRADING — DR-2041"),
                       {"Cola 1.5L ........ 2 x 120.00", "Ube Jam 250g ..... 3 x 45.50", "Cola 330ml ....... 12 x 18.00",
                        "Dish Sponge 3s ... 5 x 22.00", "Lemon Soap bar ... 6 x 35.00"});
}

}  // namespace

class TstRestockScanCaptureShots : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

  static QString shot(const QString& what, QSize size, bool dark) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/restock-scan-%1-%2-%3.png")
                                                        .arg(what, size.width() > 900 ? QStringLiteral("desktop") : QStringLiteral("phone"),
                                                             dark ? QStringLiteral("dark") : QStringLiteral("light"));
  }

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  void captureInBothThemesAndSizes() {
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    const QByteArray photo = restockShotsReceipt();
    for (const bool dark : {false, true}) {
      for (const QSize size : {QSize(1366, 768), QSize(390, 844)}) {
        ProductScanCaptureEnv capture;
        ThemeService theme;
        if (theme.isDarkMode() != dark) theme.toggleTheme();
        theme.attachToApplication();
        shootScanCapture<ScanDocumentScreen>(capture, size, "restock_scan_document_screen", kRestockShotsScanPath, photo,
                                             QStringLiteral("Matching 5 lines to your inventory…"),
                                             [&](const QString& what) { return shot(what, size, dark); });
        if (theme.isDarkMode()) theme.toggleTheme();
        if (QTest::currentTestFailed()) return;
      }
    }
  }
};

TAVORO_TEST_MAIN(TstRestockScanCaptureShots)
#include "tst_restock_scan_capture_shots.moc"
