// Screenshots of the restock capture for review (build/tests/restock_scan/screenshots): empty,
// hovered by a drag, with a receipt and notes, and scanning, at 1366 × 768 (the dialog) and
// 390 × 844 (the page), light and dark.
#include "app/services/theme_service.h"
#include "product_scan/scan_capture_shots.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_screen.h"
#include "test_registry.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kRestockShotsScanPath = "/admin/7/inventory/restock-documents/scan";

// A photographed delivery receipt: a narrow slip on a table.
QByteArray restockShotsReceipt() {
  QImage image(800, 1000, QImage::Format_RGB32);
  image.fill(QColor(0x6D, 0x5A, 0x48));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0xFB, 0xFA, 0xF5));
  painter.setPen(Qt::NoPen);
  painter.drawRect(QRect(180, 40, 440, 920));
  QFont font = painter.font();
  font.setPixelSize(28);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(0x20, 0x20, 0x20));
  painter.drawText(QRect(180, 80, 440, 40), Qt::AlignHCenter, QStringLiteral("ACME TRADING"));
  font.setPixelSize(18);
  font.setBold(false);
  painter.setFont(font);
  painter.drawText(QRect(180, 124, 440, 30), Qt::AlignHCenter, QStringLiteral("Delivery receipt DR-2041 · 2024-05-01"));
  const QStringList rows{"Cola 1.5L        2 x 120.00", "Ube Jam 250g     3 x  45.50", "Cola 330ml      12 x  18.00",
                         "Dish Sponge 3s   5 x  22.00", "Lemon Soap bar   6 x  35.00"};
  int y = 210;
  for (const QString& row : rows) {
    painter.drawText(QRect(210, y, 380, 30), Qt::AlignLeft, row);
    y += 56;
  }
  painter.drawLine(210, y, 590, y);
  painter.drawText(QRect(210, y + 16, 380, 30), Qt::AlignRight, QStringLiteral("TOTAL  1,083.50"));
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 85);
  return bytes;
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
