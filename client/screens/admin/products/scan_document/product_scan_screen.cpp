/*
 * Sets up the shared capture screen for the products import, handing its texts, upload API and
 * review screen to the base class at construction. Each opener creates its own screen and leaves
 * showing it, and the result, to the base opener of the same name.
 */
#include "screens/admin/products/scan_document/product_scan_screen.h"

#include "screens/admin/products/scan_document/product_scan_api.h"
#include "screens/admin/products/scan_document/product_scan_review_screen.h"

namespace tavoro {

ScanCaptureTexts ProductScanScreen::productTexts() {
  ScanCaptureTexts t;
  t.objectName = QStringLiteral("product_scan_screen");
  t.subtitle = QStringLiteral("Restock from a supplier receipt");
  t.chooseTitle = QStringLiteral("Choose the document from your computer");
  t.dropRefused = QStringLiteral("Drop a PNG, JPEG, or HEIC image of the document.");
  return t;
}

ScanCaptureRequest ProductScanScreen::productRequest() {
  return ScanCaptureRequest::of<ProductScanApi, ProductScanReviewScreen>();
}

ProductScanScreen::ProductScanScreen(bool dialog, QWidget* parent)
    : ScanCaptureScreen(dialog, productTexts(), productRequest(), parent) {}

QCoro::Task<std::optional<ScannedDocument>> ProductScanScreen::showDialog(QWidget* context) {
  // The flag must fit the opener: true for the dialog here, false for the page in pushPage.
  co_return co_await ScanCaptureScreen::showDialog(context, new ProductScanScreen(true));
}

QCoro::Task<bool> ProductScanScreen::pushPage(QWidget* context) {
  co_return co_await ScanCaptureScreen::pushPage(context, new ProductScanScreen(false));
}

}  // namespace tavoro
