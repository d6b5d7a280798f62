#pragma once
// "Verify Items": the lines read from a receipt, matched, corrected and recorded as one order. The
// page presents `SaleScanReviewController` and runs its operations: the sale details card, the
// items (an editable grid under desktop chrome, painted swipe rows otherwise) with the grand total,
// the scan result, and "Record " + the record label.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "shared/scan_document/scanned_document.h"

namespace tavoro {

class SaleScanReviewController;

class SaleScanReviewScreen : public QWidget {
  Q_OBJECT
 public:
  explicit SaleScanReviewScreen(ScannedDocument document, QWidget* parent = nullptr);

  // Pushes the review as a page: completes with true once the order was recorded, false when the
  // page was left any other way.
  static QCoro::Task<bool> pushPage(QWidget* context, ScannedDocument document);

  SaleScanReviewController* controller() const { return _controller; }

 private:
  SaleScanReviewController* _controller = nullptr;
};

}  // namespace tavoro
