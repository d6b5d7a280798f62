#pragma once
// Restocking from a photographed supplier document, its first page: the capture widget with this
// road's texts ("Choose the receipt from your computer", …), the restock-document upload and
// decoding, and, as a pushed page, the review (`ScanDocumentReviewScreen`) as its next step.
//
//   - returning mode (desktop chrome): a centred dialog that closes with the read
//     `ScannedDocument`, or none; the inventory screen then pushes the review itself.
//   - normal mode (a pushed page): opens the review and closes with true when the review
//     committed; leaving the review without a commit comes back here with the image kept.
#include "screens/admin/document_scan/scan_capture_screen.h"

namespace tavoro {

class ScanDocumentScreen : public ScanCaptureScreen {
  Q_OBJECT
 public:
  explicit ScanDocumentScreen(bool returnDocument, QWidget* parent = nullptr);

  bool returnsDocument() const { return isDialog(); }

  static ScanCaptureTexts restockTexts();
  static ScanCaptureRequest restockRequest();

  // The returning mode as a dialog: completes with the read document, or none.
  static QCoro::Task<std::optional<ScannedDocument>> showDialog(QWidget* context);
  // The normal mode as a page: completes with true when the review committed.
  static QCoro::Task<bool> pushPage(QWidget* context);
};

}  // namespace tavoro
