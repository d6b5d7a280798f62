#pragma once
// Restocking from a photographed or uploaded supplier document, as small stand-ins until the
// scan itself lands: the pages keep how they open and what they close with, and say that
// scanning is not available yet.
//
//   - `ScanDocumentScreen`(returning flag): in its returning mode (a dialog with desktop chrome)
//     it closes with the read `ScannedDocument`, or none; in its normal mode (a pushed page) it
//     opens the review itself and closes with true when the review committed.
//   - `ScanDocumentReviewScreen`(document): closes with true after a commit.
// The stand-ins close with none / false from their "Close" button, Escape or the barrier.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/scan_document/scanned_document.h"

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
