#include "screens/admin/products/scan_document/product_scan_screen.h"

#include "screens/admin/products/scan_document/product_scan_api.h"
#include "screens/admin/products/scan_document/product_scan_review_screen.h"

namespace tavoro {

ScanCaptureTexts ProductScanScreen::productTexts() {
  ScanCaptureTexts t;
  t.objectName = QStringLiteral("product_scan_screen");
  t.title = QStringLiteral("Scan Document");
  t.subtitle = QStringLiteral("Restock from a supplier receipt");
  t.chooseTitle = QStringLiteral("Choose the document from your computer");
  t.chooseHint = QStringLiteral("Drop it here or click to browse. Use a clear image where every line is readable.");
  t.notesTitle = QStringLiteral("Anything to add?");
  t.notesExplanation = QStringLiteral(
      "Optional. Tell the reader what to pay attention to — \"prices include VAT\", \"skip the freight line\".");
  t.notesHint = QStringLiteral("Notes for the reader");
  t.extractLabel = QStringLiteral("Extract Items");
  t.dropRefused = QStringLiteral("Drop a PNG, JPEG, or HEIC image of the document.");
  t.notSent = QStringLiteral("The document could not be sent. Please try again.");
  t.timedOut = QStringLiteral(
      "The scan is taking longer than expected. Check Inventory in a moment, or try a clearer photo.");
  t.nothingRead = QStringLiteral("No items could be read from this document.");
  return t;
}

ScanCaptureRequest ProductScanScreen::productRequest() {
  ScanCaptureRequest r;
  r.upload = [](QPointer<QObject> context, QString base64, QString mimeType, QString prompt) {
    return ProductScanApi::requestScan(std::move(context), std::move(base64), std::move(mimeType), std::move(prompt));
  };
  r.decode = [](const Json& payload) { return ProductScanApi::documentFrom(payload); };
  r.openReview = [](QWidget* context, ScannedDocument document) {
    return ProductScanReviewScreen::pushPage(context, std::move(document));
  };
  return r;
}

ProductScanScreen::ProductScanScreen(bool dialog, QWidget* parent)
    : ScanCaptureScreen(dialog, productTexts(), productRequest(), parent) {}

QCoro::Task<std::optional<ScannedDocument>> ProductScanScreen::showDialog(QWidget* context) {
  co_return co_await ScanCaptureScreen::showDialog(context, new ProductScanScreen(true));
}

QCoro::Task<bool> ProductScanScreen::pushPage(QWidget* context) {
  co_return co_await ScanCaptureScreen::pushPage(context, new ProductScanScreen(false));
}

}  // namespace tavoro
