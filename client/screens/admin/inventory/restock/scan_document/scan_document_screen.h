#pragma once
// Restocking from a photographed or uploaded supplier document: the capture page, as a small
// stand-in until the scan itself lands: it keeps how it opens and what it closes with, and says
// that scanning is not available yet.
//
//   - `ScanDocumentScreen`(returning flag): in its returning mode (a dialog with desktop chrome)
//     it closes with the read `ScannedDocument`, or none; in its normal mode (a pushed page) it
//     opens the review itself and closes with true when the review committed.
// The stand-in closes with none / false from their "Close" button, Escape or the barrier.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/scan_document/scanned_document.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_screen.h"

namespace tavoro {

class ScanDocumentScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ScanDocumentScreen(bool returnDocument, QWidget* parent = nullptr);

  bool returnsDocument() const { return _returnDocument; }

  // The returning mode as a dialog: completes with the read document, or none.
  static QCoro::Task<std::optional<ScannedDocument>> showDialog(QWidget* context);
  // The normal mode as a page: completes with true when the review committed.
  static QCoro::Task<bool> pushPage(QWidget* context);

 private:
  bool _returnDocument;
};

}  // namespace tavoro
