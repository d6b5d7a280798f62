#pragma once
// The phone rows of the review of a sale read from a receipt (`ScanReviewRowList`): a row's
// automation identifier is "sale_line_" + the identity number of its line object.
#include "screens/admin/document_scan/scan_review_rows.h"

namespace tavoro {

// "sale_line_" + the line object's identity number: the phone row's and the grid row's key.
QString saleLineKey(const ScannedDocumentLine& line);

class SaleScanReviewRowModel : public ScanReviewRowModel {
  Q_OBJECT
 public:
  explicit SaleScanReviewRowModel(QObject* parent = nullptr);

  // The row's texts: the title (the matched label, else the name), the note (the SKU of a matched
  // line, "Tap to match" for an unmatched one, with the error icon in red), the detail
  // ("2 pcs × ₱150.00") and the amount.
  static ScanReviewRowParts partsOf(const ScannedDocumentItem& line);
  static QString titleOf(const ScannedDocumentItem& line);
  static QString noteOf(const ScannedDocumentItem& line);
};

class SaleScanReviewRowList : public ScanReviewRowList {
  Q_OBJECT
 public:
  explicit SaleScanReviewRowList(QWidget* parent = nullptr);
  SaleScanReviewRowModel* rowModel() const { return static_cast<SaleScanReviewRowModel*>(baseModel()); }
};

}  // namespace tavoro
