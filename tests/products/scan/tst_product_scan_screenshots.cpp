// Screenshots of the document import for review (build/tests/products/screenshots): the
// capture (empty, hovered, with a photo, scanning), the review (grid, phone rows, edit sheet) and the
// details step, at 1366 × 768 and 390 × 844, light and dark.
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "products/scan/scan_capture_shots.h"
#include "screens/admin/products/scan_document/product_scan_details_screen.h"
#include "screens/admin/products/scan_document/product_scan_review_screen.h"
#include "screenshots.h"
#include "test_registry.h"
#include "widgets/mobile/lists/swipe_remove_list_view.h"

#include <QDir>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// A photographed price list.
QByteArray shotsPriceListPhoto() {
  // The six rows are the same goods as the six items of shotsDocument(), so the photo and the
  // review tell one story. Green Tea has a price here, 120.00, but none in the document, which
  // gives the review a row without a price.
  return scanShotPhoto(QStringLiteral("ACME TRADING — PRICE LIST"),
                       {"Shirt Red M ........ 250.00", "Shirt Blue M ....... 250.00", "Baseball Cap ....... 80.00",
                        "Green Tea 500g ..... 120.00", "Lemon Soap bar ..... 35.00", "Dish Sponge 3s ..... 45.00"});
}

ScannedDocument shotsDocument() {
  // The two Shirt items share a product_name, so the six lines form five products: Shirt with Red
  // M and Blue M, then four with one line. The other fields are filled unevenly so that set and
  // empty cells both show up.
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

class TstProductScanScreenshots : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  // QtTest calls this before each test function, so the override is in place before a window or
  // route exists.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  // QtTest runs this after a failed test too, so the override ends with the test that set it.
  void cleanup() { _timings.reset(); }

  void bothThemesAndSizes() {
    const Screenshots shots{QStringLiteral("product-scan")};
    const QByteArray photo = shotsPriceListPhoto();
    forEachScreenshotCase([&](bool dark, QSize size) {
      // 1366 takes the desktop branch with the picker over the grid, 390 the phone branch with the
      // edit sheet.
      const bool desktop = size.width() > 900;
      ProductScanCaptureEnv capture;
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      // This search answers with two brands and the by-store call below with one. The wait for two
      // brands on the review relies on that difference.
      capture.env->server.on("POST", kScanBrandsSearchPath)
          .reply(200, scanLookupPage(Json::array({Json{{"id", 1}, {"name", "Acme"}}, Json{{"id", 2}, {"name", "Clean Co"}}})));
      capture.env->server.on("POST", kScanBrandsByStorePath)
          .reply(200, scanEnvelope(Json{{"brands", Json::array({Json{{"id", 1}, {"name", "Acme"}}})}}));
      // The suggestion is registered with the name of the first item, the lead line of the first
      // product, which is the one the details step opens on.
      capture.env->server.on("POST", kScanLookupPath, Json{{"name", "Shirt Red M"}})
          .reply(200, scanEnvelope(Json{{"suggestion", Json{{"category", "Apparel"}, {"description", "Cotton shirt, medium"},
                                                            {"source", "Acme catalog"}}}}));
      shootScanCapture<ProductScanScreen>(capture, size, "product_scan_screen", kScanPath, photo,
                                          QStringLiteral("Reading line 4 of 6…"),
                                          [&](const QString& what) { return shots.path(what, size, dark); });
      // A failed check inside the helper returns only from the helper, so the failure has to be
      // asked for here. The return leaves this lambda, not the test function.
      if (QTest::currentTestFailed()) return;

      // The review.
      {
        // The page lives in its own block, so its window is destroyed before the theme is switched
        // back and before the capture environment goes.
        ScanPageWindow<bool> page(size, [](QWidget* context) { return ProductScanReviewScreen::pushPage(context, shotsDocument()); });
        ProductScanReviewScreen* review = nullptr;
        // QTRY_VERIFY evaluates the assignment again on each try, so the pointer is set once the
        // screen has been found.
        QTRY_VERIFY((review = page.find<ProductScanReviewScreen>("product_scan_review_screen")) != nullptr);
        // Waits for the brands reply, so the picture is not taken while they are still loading.
        QTRY_COMPARE(review->brands().size(), 2);
        shots.grab(page.window.window.get(), QStringLiteral("review"), size, dark);
        if (!desktop) {
          // The edit sheet of the second line.
          SwipeRemoveListView* list = review->rowList();
          // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
          // the list itself.
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(review->rowModel()->index(1)).center());
          QTRY_VERIFY(page.find<QWidget>("product_scan_edit_sheet"));
          shots.grab(page.window.window.get(), QStringLiteral("review-sheet"), size, dark);
          page.top()->close(std::any());
          // One route left means that only the review remains, so the overlay cannot cover the
          // next picture.
          QTRY_COMPARE(page.routes().size(), 1);
        } else {
          // A brand picker over the grid.
          runDetached(review->pick(review->lines().at(2), ProductScanReviewScreen::PickKind::brand), QStringLiteral("shot pick"));
          // The pick runs detached because it finishes only when its picker closes; awaiting it
          // here would block the picture.
          QVERIFY(scanOpenPicker(page.window));
          shots.grab(page.window.window.get(), QStringLiteral("review-picker"), size, dark);
          page.top()->close(std::any());
          QTRY_COMPARE(page.routes().size(), 1);
        }
        // The details step over it.
        runDetached(review->_submit(), QStringLiteral("shot submit"));
        ProductScanDetailsScreen* details = nullptr;
        QTRY_VERIFY((details = page.find<ProductScanDetailsScreen>("product_scan_details_screen")) != nullptr);
        // Both the lookup of the current product and the units must be in, or the form would be
        // shot half filled.
        QTRY_VERIFY(details->lookups()->isLookedUp(details->currentLead()) && !details->unitsLoading());
        // Runs the event loop a little longer, so that the arrived data is laid out and painted.
        QTest::qWait(100);
        shots.grab(page.window.window.get(), QStringLiteral("details"), size, dark);
        details->goTo(2);
        QTRY_VERIFY(details->lookups()->isLookedUp(details->currentLead()));
        shots.grab(page.window.window.get(), QStringLiteral("details-third"), size, dark);
      }
      // A dark case goes back to light here, while its ThemeService still exists.
      if (theme.isDarkMode()) theme.toggleTheme();
    });
  }
};

TAVORO_TEST_MAIN(TstProductScanScreenshots)
#include "tst_product_scan_screenshots.moc"
