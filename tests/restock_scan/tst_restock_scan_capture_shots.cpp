// Screenshots of the restock capture for review (build/tests/restock_scan/screenshots): empty,
// hovered by a drag, with a receipt and notes, and scanning, at 1366 × 768 (the dialog) and
// 390 × 844 (the page), light and dark.
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "product_scan/product_scan_capture_env.h"
#include "product_scan/product_scan_pages_env.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_screen.h"
#include "screenshots.h"
#include "test_registry.h"
#include "widgets/shared/forms/form_input.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Draws a receipt photo in memory, then takes one scan screen through four states and grabs a
// screenshot of each, repeating this for the theme and size cases. The states build on one another
// in a single window, so their order matters: the note and the scan need the photo that was
// dropped before them. The test server answers the scan request with id "shot", and the later
// status message carries the same id. Where a step finishes asynchronously, the test waits for the
// screen to show its result before the next grab.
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
  // Rows are 56 pixels apart, so the five lines start at 210, 266, 322, 378 and 434. The loop
  // leaves y at 490, where the rule is drawn, with the total at 506.
  int y = 210;
  for (const QString& row : rows) {
    painter.drawText(QRect(210, y, 380, 30), Qt::AlignLeft, row);
    y += 56;
  }
  painter.drawLine(210, y, 590, y);
  painter.drawText(QRect(210, y + 16, 380, 30), Qt::AlignRight, QStringLiteral("TOTAL  1,083.50"));
  // The painter must let go of the image before it is encoded.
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

 private slots:
  // The override is held in a member so that it outlives init and stays in force until cleanup.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  void captureInBothThemesAndSizes() {
    const Screenshots shots{QStringLiteral("restock-scan")};
    const QByteArray photo = restockShotsReceipt();
    forEachScreenshotCase([&](bool dark, QSize size) {
      // The 1366 wide case opens the dialog and the 390 wide one the page.
      const bool desktop = size.width() > 900;
      ProductScanCaptureEnv capture;
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      capture.env->server.on("POST", kRestockShotsScanPath).reply(202, scanEnvelope(Json{{"request_id", "shot"}}));
      ScanPageWindow<std::optional<ScannedDocument>> page(size, [desktop](QWidget* context) -> QCoro::Task<std::optional<ScannedDocument>> {
        if (desktop) return ScanDocumentScreen::showDialog(context);
        // The pushed page yields no document, so this coroutine adapts it to the dialog's result
        // type. The widget is passed as a parameter, which the coroutine frame keeps, because the
        // temporary lambda is gone before the task ends.
        return [](QWidget* where) -> QCoro::Task<std::optional<ScannedDocument>> {
          co_await ScanDocumentScreen::pushPage(where);
          co_return std::nullopt;
        }(context);
      });
      ScanDocumentScreen* screen = nullptr;
      QTRY_VERIFY((screen = page.find<ScanDocumentScreen>("restock_scan_document_screen")) != nullptr);
      shots.grab(page.window.window.get(), QStringLiteral("capture-empty"), size, dark);
      // Emitting the signal directly gives the hover look without a real drag.
      emit screen->dropZone()->dragEntered();
      shots.grab(page.window.window.get(), QStringLiteral("capture-hover"), size, dark);
      emit screen->dropZone()->dragExited();
      // The drop runs detached, so the bytes may arrive later; the wait below holds back the grab
      // until they equal the photo.
      runDetached(screen->_onDrop({capture.dropped(QStringLiteral("receipt.jpg"), photo)}), QStringLiteral("shot drop"));
      QTRY_VERIFY(screen->imageBytes() == photo);
      screen->notesField()->setText(QStringLiteral("Prices include VAT; skip the freight line."));
      shots.grab(page.window.window.get(), QStringLiteral("capture-photo"), size, dark);
      // The next status message is pushed over the socket, so the connection is checked before the
      // scan starts.
      QVERIFY(capture.socketUp());
      QTest::mouseClick(screen->extractButton(), Qt::LeftButton);
      QTRY_COMPARE(screen->status(), QStringLiteral("Document received…"));
      capture.emitScan("restock_scan:status", Json{{"request_id", "shot"}, {"message", "Matching 5 lines to your inventory…"}});
      QTRY_COMPARE(screen->status(), QStringLiteral("Matching 5 lines to your inventory…"));
      shots.grab(page.window.window.get(), QStringLiteral("capture-scanning"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstRestockScanCaptureShots)
#include "tst_restock_scan_capture_shots.moc"
