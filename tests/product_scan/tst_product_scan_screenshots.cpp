// Screenshots of the document import for review (build/tests/product_scan/screenshots): the
// capture (empty, with a photo, scanning), the review (grid, phone rows, edit sheet) and the
// details step, at 1366 × 768 and 390 × 844, light and dark.
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "product_scan/product_scan_capture_env.h"
#include "product_scan/product_scan_pages_env.h"
#include "screens/admin/products/scan_document/product_scan_details_screen.h"
#include "screens/admin/products/scan_document/product_scan_review_screen.h"
#include "screenshots.h"
#include "test_registry.h"
#include "widgets/mobile/lists/swipe_remove_list_view.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// A photographed price list: a sheet of paper with ruled lines of text.
QByteArray shotsPriceListPhoto() {
  QImage image(900, 1200, QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, so the whole area is filled first. This tan stays
  // visible as the table around the sheet.
  image.fill(QColor(0x9E, 0x8C, 0x76));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0xFA, 0xF7, 0xF0));
  painter.setPen(Qt::NoPen);
  // Centred on the image: 70 px are left at each side and 60 px above and below. The pen is off so
  // that the sheet has no outline.
  painter.drawRect(QRect(70, 60, 760, 1080));
  QFont font = painter.font();
  font.setPixelSize(34);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(0x22, 0x22, 0x22));
  painter.drawText(QRect(110, 100, 680, 60), Qt::AlignLeft, QStringLiteral("ACME TRADING — PRICE LIST"));
  font.setPixelSize(26);
  font.setBold(false);
  painter.setFont(font);
  const QStringList rows{"Shirt Red M ........ 250.00", "Shirt Blue M ....... 250.00", "Baseball Cap ....... 80.00",
                         "Green Tea 500g ..... 120.00", "Lemon Soap bar ..... 35.00", "Dish Sponge 3s ..... 45.00"};
  // Rows start at 220 and step by 80, so the sixth is at 620 and its rule at 668, well inside the
  // sheet, which ends at 1140.
  int y = 220;
  for (const QString& row : rows) {
    painter.drawText(QRect(110, y, 680, 40), Qt::AlignLeft, row);
    painter.setPen(QColor(0xCC, 0xC4, 0xB5));
    painter.drawLine(110, y + 48, 790, y + 48);
    // Back to the dark pen, or the next row's text would be drawn in the pale colour of the rule.
    painter.setPen(QColor(0x22, 0x22, 0x22));
    y += 80;
  }
  // Painting has to be finished before the image is saved below.
  painter.end();
  QByteArray bytes;
  // The buffer writes straight into bytes, and it must be open for writing before save() can use
  // it.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 85);
  return bytes;
}

// Holds the same six goods as the photo, filled in unevenly on purpose of variety: the first line
// has nearly every field, the tea has no price and the last has just a name and a price. The two
// shirts share a product name and differ by variant.
ScannedDocument shotsDocument() {
  return ScannedDocument::fromJson(Json{
      {"reference_code", "INV-2024-0518"},
      {"document_date", "May 18, 2024"},
      {"supplier", Json{{"name", "Acme Trading"}, {"address", "12 Rizal Ave, Manila"}, {"phone", "0917 555 0101"}}},
      {"warnings", Json::array({"Line 7 was too faint to read"})},
      {"items", Json::array({Json{{"name", "Shirt Red M"}, {"product_name", "Shirt"}, {"variant_name", "Red M"}, {"variant_type", "Color"},
                                  {"brand", "Acme"}, {"unit", "pc"}, {"selling_price", 250}},
                             Json{{"name", "Shirt Blue M"}, {"product_name", "Shirt"}, {"variant_name", "Blue M"}, {"selling_price", 250}},
                             Json{{"name", "Baseball Cap"}, {"category", "Accessories"}, {"selling_price", 80}},
                             Json{{"name", "Green Tea 500g"}, {"product_name", "Green Tea"}, {"variant_name", "500g"}, {"unit", "box"}},
                             Json{{"name", "Lemon Soap bar"}, {"brand", "Clean Co"}, {"selling_price", 35}},
                             Json{{"name", "Dish Sponge 3s"}, {"selling_price", 45}}})}});
}

}  // namespace

// Walks one document import through its screens for every theme and size, saving a picture at each
// stop. The server replies are set up first, then the capture and the review run in separate
// windows, and the details step opens on top of the review. Most steps finish on the event loop,
// so each picture is preceded by a wait for the state it should show.
class TstProductScanScreenshots : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  // The override lasts as long as this pointer holds it, which is one test, until cleanup() drops
  // it.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  void bothThemesAndSizes() {
    const Screenshots shots{QStringLiteral("product-scan")};
    // Painted once and shared by all the cases, as the photo does not depend on theme or size.
    const QByteArray photo = shotsPriceListPhoto();
    // QVERIFY and QTRY_VERIFY return from the function they stand in, which here is the lambda. A
    // failed check therefore ends this case, not bothThemesAndSizes() itself.
    forEachScreenshotCase([&](bool dark, QSize size) {
      // The width picks the form: 1366 gives the dialog and the grid, 390 gives the page and the
      // phone rows.
      const bool desktop = size.width() > 900;
      ProductScanCaptureEnv capture;
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      capture.env->server.on("POST", kScanBrandsSearchPath)
          .reply(200, scanLookupPage(Json::array({Json{{"id", 1}, {"name", "Acme"}}, Json{{"id", 2}, {"name", "Clean Co"}}})));
      capture.env->server.on("POST", kScanBrandsByStorePath)
          .reply(200, scanEnvelope(Json{{"brands", Json::array({Json{{"id", 1}, {"name", "Acme"}}})}}));
      capture.env->server.on("POST", kScanLookupPath, Json{{"name", "Shirt Red M"}})
          .reply(200, scanEnvelope(Json{{"suggestion", Json{{"category", "Apparel"}, {"description", "Cotton shirt, medium"},
                                                            {"source", "Acme catalog"}}}}));
      // The upload is answered at once with an id and no result. The status message sent over the
      // socket further down carries the same id, "shot".
      capture.env->server.on("POST", kScanPath).reply(202, scanEnvelope(Json{{"request_id", "shot"}}));

      // The capture: empty, with the photo and notes, scanning.
      {
        // This outer lambda is a plain function that returns a task, so its captured flag is read
        // right away and not after a suspension.
        ScanPageWindow<std::optional<ScannedDocument>> dialog(size, [desktop](QWidget* context) -> QCoro::Task<std::optional<ScannedDocument>> {
          if (desktop) return ProductScanScreen::showDialog(context);
          // The widget is passed as a parameter, not captured: a coroutine copies its parameters
          // into its frame, while captures would die with this temporary lambda. The page has no
          // document to hand back here, so the coroutine gives an empty optional to match the
          // dialog's type.
          return [](QWidget* where) -> QCoro::Task<std::optional<ScannedDocument>> {
            co_await ProductScanScreen::pushPage(where);
            co_return std::nullopt;
          }(context);
        });
        ProductScanScreen* screen = nullptr;
        QTRY_VERIFY((screen = dialog.find<ProductScanScreen>("product_scan_screen")) != nullptr);
        shots.grab(dialog.window.window.get(), QStringLiteral("capture-empty"), size, dark);
        // The signals are emitted directly, which gives the hover look without a real drag. It is
        // switched off again below before the photo is dropped.
        emit screen->dropZone()->dragEntered();
        shots.grab(dialog.window.window.get(), QStringLiteral("capture-hover"), size, dark);
        emit screen->dropZone()->dragExited();
        runDetached(screen->_onDrop({capture.dropped(QStringLiteral("price-list.jpg"), photo)}), QStringLiteral("shot drop"));
        // The drop runs as a detached task, so the bytes are polled for until they equal the
        // photo.
        QTRY_VERIFY(screen->imageBytes() == photo);
        screen->notesField()->setText(QStringLiteral("Prices include VAT; skip the freight line."));
        shots.grab(dialog.window.window.get(), QStringLiteral("capture-photo"), size, dark);
        // The status line arrives over the socket, so the connection has to be up before the scan
        // starts.
        QVERIFY(capture.socketUp());
        QTest::mouseClick(screen->extractButton(), Qt::LeftButton);
        // Waiting for this first status makes sure that the message from the peer comes second and
        // is the one left on screen.
        QTRY_COMPARE(screen->status(), QStringLiteral("Document received…"));
        capture.emitScan("restock_scan:status", Json{{"request_id", "shot"}, {"message", "Reading line 4 of 6…"}});
        QTRY_COMPARE(screen->status(), QStringLiteral("Reading line 4 of 6…"));
        shots.grab(dialog.window.window.get(), QStringLiteral("capture-scanning"), size, dark);
      }

      // The review.
      {
        // The review gets its document directly and does not depend on the capture above, whose
        // window is already gone with its block.
        ScanPageWindow<bool> page(size, [](QWidget* context) { return ProductScanReviewScreen::pushPage(context, shotsDocument()); });
        ProductScanReviewScreen* review = nullptr;
        QTRY_VERIFY((review = page.find<ProductScanReviewScreen>("product_scan_review_screen")) != nullptr);
        // Two brands come from the search reply, against one from the by-store reply, so this
        // waits for the search to be in.
        QTRY_COMPARE(review->brands().size(), 2);
        shots.grab(page.window.window.get(), QStringLiteral("review"), size, dark);
        if (!desktop) {
          // The edit sheet of the second line.
          SwipeRemoveListView* list = review->rowList();
          // visualRect() gives viewport coordinates, so the click goes to the viewport and not to
          // the list. Row 1 is the second line, the blue shirt.
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(review->rowModel()->index(1)).center());
          QTRY_VERIFY(page.find<QWidget>("product_scan_edit_sheet"));
          shots.grab(page.window.window.get(), QStringLiteral("review-sheet"), size, dark);
          page.top()->close(std::any());
          // The sheet has to be off the route stack, leaving just the review, before the submit
          // below opens the next step.
          QTRY_COMPARE(page.routes().size(), 1);
        } else {
          // A brand picker over the grid.
          runDetached(review->pick(review->lines().at(2), ProductScanReviewScreen::PickKind::brand), QStringLiteral("shot pick"));
          QVERIFY(scanOpenPicker(page.window));
          shots.grab(page.window.window.get(), QStringLiteral("review-picker"), size, dark);
          page.top()->close(std::any());
          QTRY_COMPARE(page.routes().size(), 1);
        }
        // The details step over it.
        runDetached(review->_submit(), QStringLiteral("shot submit"));
        ProductScanDetailsScreen* details = nullptr;
        QTRY_VERIFY((details = page.find<ProductScanDetailsScreen>("product_scan_details_screen")) != nullptr);
        // Both the suggestion lookup and the units have to be in, or the picture could catch the
        // step while it is still loading.
        QTRY_VERIFY(details->lookups()->isLookedUp(details->currentLead()) && !details->unitsLoading());
        QTest::qWait(100);
        shots.grab(page.window.window.get(), QStringLiteral("details"), size, dark);
        details->goTo(2);
        // Moving on changes the current lead, and the lookup is tracked per lead, so it has to be
        // waited for again.
        QTRY_VERIFY(details->lookups()->isLookedUp(details->currentLead()));
        shots.grab(page.window.window.get(), QStringLiteral("details-third"), size, dark);
      }
      // Toggling flips the mode, so it is done in the dark case alone. In a light case it would
      // switch to dark.
      if (theme.isDarkMode()) theme.toggleTheme();
    });
  }
};

TAVORO_TEST_MAIN(TstProductScanScreenshots)
#include "tst_product_scan_screenshots.moc"
