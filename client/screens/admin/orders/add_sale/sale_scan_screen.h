#pragma once
// Recording a past sale from a photographed receipt, its first page: the capture widget with this
// road's texts ("Choose the receipt from your computer", "Record a <order> from a receipt", …), the
// upload under the orders' "/sale-documents" and the decoding of its reading, and, as a pushed
// page, the review (`SaleScanReviewScreen`) as its next step.
//
//   - dialog (desktop chrome): a centred dialog that closes with the read `ScannedDocument`, or
//     none; the orders list then pushes the review itself.
//   - page: opens the review and closes with true when the review recorded the sale; leaving the
//     review without recording comes back here with the image and the notes kept.
#include "screens/admin/document_scan/scan_capture_screen.h"

namespace tavoro {

class SaleScanScreen : public ScanCaptureScreen {
  Q_OBJECT
 public:
  explicit SaleScanScreen(bool asDialog, QWidget* parent = nullptr);

  // The texts read the store's word for an order when they are made.
  static ScanCaptureTexts saleTexts();
  static ScanCaptureRequest saleRequest();

  // The dialog form: completes with the read document, or none.
  static QCoro::Task<std::optional<ScannedDocument>> showDialog(QWidget* context);
  // The page form: completes with true when the review recorded the sale.
  static QCoro::Task<bool> pushPage(QWidget* context);
};

}  // namespace tavoro
