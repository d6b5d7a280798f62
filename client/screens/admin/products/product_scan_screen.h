#pragma once
// The document scan import of the products list, as small stand-ins until the import itself
// lands: the pages keep their interface (how they open and what they close with) so the list's
// flows are complete, and show that the import is not available yet.
//
//   - `ProductScanScreen`(return flag): with the flag (shown as a dialog with desktop chrome) it
//     closes with the read `ScannedDocument`, or with none; without it (pushed as a page) it would
//     continue to the review itself and closes with true when products were created.
//   - `ProductScanReviewScreen`(document): closes with true when products were created.
// The stand-ins close with none / false from their "Close" button, Escape or the barrier.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/scan_document/scanned_document.h"

namespace tavoro {

class ProductScanScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ProductScanScreen(bool returnDocument, QWidget* parent = nullptr);

  bool returnsDocument() const { return _returnDocument; }

  // The dialog form: completes with the scanned document, or none.
  static QCoro::Task<std::optional<ScannedDocument>> showDialog(QWidget* context);
  // The page form: completes with true when the import created products.
  static QCoro::Task<bool> pushPage(QWidget* context);

 private:
  bool _returnDocument;
};

class ProductScanReviewScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ProductScanReviewScreen(ScannedDocument document, QWidget* parent = nullptr);

  const ScannedDocument& document() const { return _document; }

  // Pushes the review as a page: completes with true when products were created.
  static QCoro::Task<bool> pushPage(QWidget* context, ScannedDocument document);

 private:
  ScannedDocument _document;
};

}  // namespace tavoro
