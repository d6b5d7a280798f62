#pragma once
// The products import's capture screen ("Scan Document" of the products list): the capture widget
// with the products texts, the products document upload and decoding, and, as a pushed page, the
// review (`ProductScanReviewScreen`) as its next step.
//
//   - dialog flag true (desktop chrome): a centred dialog that closes with the read document;
//     the products list then pushes the review itself.
//   - dialog flag false: a pushed page that opens the review and closes with true when the review
//     created products.
#include "screens/admin/document_scan/scan_capture_screen.h"

namespace tavoro {

class ProductScanScreen : public ScanCaptureScreen {
  Q_OBJECT
 public:
  explicit ProductScanScreen(bool dialog, QWidget* parent = nullptr);

  static ScanCaptureTexts productTexts();
  static ScanCaptureRequest productRequest();

  // The dialog form: completes with the scanned document, or none.
  static QCoro::Task<std::optional<ScannedDocument>> showDialog(QWidget* context);
  // The page form: completes with true when the import created products.
  static QCoro::Task<bool> pushPage(QWidget* context);
};

}  // namespace tavoro
