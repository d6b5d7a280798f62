#pragma once
// The review of a scanned supplier document, as a small stand-in until the review lands: it keeps
// how it opens and what it closes with (true after a commit; false from its "Close" button,
// Escape or the barrier).
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "shared/scan_document/scanned_document.h"

namespace tavoro {

class ScanDocumentReviewScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ScanDocumentReviewScreen(ScannedDocument document, QWidget* parent = nullptr);

  const ScannedDocument& document() const { return _document; }

  // Pushes the review as a page: completes with true after a commit.
  static QCoro::Task<bool> pushPage(QWidget* context, ScannedDocument document);

 private:
  ScannedDocument _document;
};

}  // namespace tavoro
