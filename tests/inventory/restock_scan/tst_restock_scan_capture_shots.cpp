// Screenshots of the restock capture for review (build/tests/inventory/screenshots): empty,
// hovered by a drag, with a receipt and notes, and scanning, at 1366 × 768 (the dialog) and
// 390 × 844 (the page), light and dark.
#include "app/services/theme_service.h"
#include "products/scan/scan_capture_shots.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_screen.h"
#include "screenshots.h"
#include "test_registry.h"

#include <QDir>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kRestockShotsScanPath = "/admin/7/inventory/restock-documents/scan";

// A photographed delivery receipt.
QByteArray restockShotsReceipt() {
  // The five item lines agree with the "Matching 5 lines" status shown during the scan; change
  // both together.
  return scanShotPhoto(QStringLiteral("ACME TRADING — DR-2041"),
                       {"Cola 1.5L ........ 2 x 120.00", "Ube Jam 250g ..... 3 x 45.50", "Cola 330ml ....... 12 x 18.00",
                        "Dish Sponge 3s ... 5 x 22.00", "Lemon Soap bar ... 6 x 35.00"});
}

}  // namespace

class TstRestockScanCaptureShots : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  // The override lives as long as one test: it is made here and released in `cleanup`.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  void captureInBothThemesAndSizes() {
    const Screenshots shots{QStringLiteral("restock-scan")};
    // The photo is made once, so every theme and size shows the same receipt.
    const QByteArray photo = restockShotsReceipt();
    // Runs once per screenshot case, with a new capture environment each time, so no image, notes
    // or scan carries over into the next picture.
    forEachScreenshotCase([&](bool dark, QSize size) {
      ProductScanCaptureEnv capture;
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      shootScanCapture<ScanDocumentScreen>(capture, size, "restock_scan_document_screen", kRestockShotsScanPath, photo,
                                           QStringLiteral("Matching 5 lines to your inventory…"),
                                           [&](const QString& what) { return shots.path(what, size, dark); });
      // A dark case is switched back to light before its `ThemeService` goes out of scope, so it
      // does not leave the dark theme on.
      if (theme.isDarkMode()) theme.toggleTheme();
    });
  }
};

TAVORO_TEST_MAIN(TstRestockScanCaptureShots)
#include "tst_restock_scan_capture_shots.moc"
