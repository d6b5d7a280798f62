/*
 * Supplies the restock wording and the request type to the shared capture screen, then opens it in
 * one of two modes. The constructor's flag and the base call belong together: true goes with the
 * dialog, which yields a document or none, and false with the pushed page, which yields a bool.
 */
#include "screens/admin/inventory/restock/scan_document/scan_document_screen.h"

#include "screens/admin/inventory/restock/scan_document/scan_document_api.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_screen.h"

namespace tavoro {

ScanCaptureTexts ScanDocumentScreen::restockTexts() {
  ScanCaptureTexts t;
  t.objectName = QStringLiteral("restock_scan_document_screen");
  t.subtitle = QStringLiteral("Restock from a supplier receipt");
  t.chooseTitle = QStringLiteral("Choose the receipt from your computer");
  t.scanningNotice = QStringLiteral("Reading the document and matching it to your inventory…");
  t.dropRefused = QStringLiteral("Drop a PNG, JPEG, or HEIC image of the receipt.");
  return t;
}

ScanCaptureRequest ScanDocumentScreen::restockRequest() {
  // The two type arguments tie the capture to the restock API and to the review screen, so another
  // kind of document needs its own pair.
  return ScanCaptureRequest::of<ScanDocumentApi, ScanDocumentReviewScreen>();
}

ScanDocumentScreen::ScanDocumentScreen(bool returnDocument, QWidget* parent)
    : ScanCaptureScreen(returnDocument, restockTexts(), restockRequest(), parent) {}

QCoro::Task<std::optional<ScannedDocument>> ScanDocumentScreen::showDialog(QWidget* context) {
  co_return co_await ScanCaptureScreen::showDialog(context, new ScanDocumentScreen(true));
}

QCoro::Task<bool> ScanDocumentScreen::pushPage(QWidget* context) {
  co_return co_await ScanCaptureScreen::pushPage(context, new ScanDocumentScreen(false));
}

}  // namespace tavoro
