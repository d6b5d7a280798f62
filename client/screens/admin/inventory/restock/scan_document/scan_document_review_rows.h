#pragma once
// The phone rows of the restock review of a scanned document (`ScanReviewRowList`): a row's
// automation identifier is "restock_line_" + the identity number of its line object.
#include <QFont>

#include "screens/admin/document_scan/scan_review_rows.h"

namespace tavoro {

// "restock_line_" + the line object's identity number.
QString scanDocumentLineKey(const ScannedDocumentLine& line);
// The fonts of the review's painted cells and rows, by pixel size (fractions allowed).
QFont scanDocumentReviewFont(double pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false);

class ScanDocumentReviewRowModel : public ScanReviewRowModel {
  Q_OBJECT
 public:
  // The painted parts are the line rows' roles: the subtitle is the note, the quantity line the detail.
  enum Role {
    keyRole = ScanReviewRowModel::keyRole,
    subtitleRole = LineItemRoles::note,
    subtitleItalicRole = LineItemRoles::noteItalic,
    quantityRole = LineItemRoles::detail,
    amountRole = LineItemRoles::amount,
  };
  explicit ScanDocumentReviewRowModel(QObject* parent = nullptr);

  // A matched line: its matched label ("Matched product" without one), its SKU, the quantity with
  // its unit × the cost; a new one: its name, "New · tap to match instead" in italics, the
  // quantity × the cost.
  static ScanReviewRowParts partsOf(const ScannedDocumentItem& line);
};

// The rows' list, sized to all its rows (the page scrolls, not the list).
class ScanDocumentReviewRowList : public ScanReviewRowList {
  Q_OBJECT
 public:
  explicit ScanDocumentReviewRowList(QWidget* parent = nullptr);
  ScanDocumentReviewRowModel* rowModel() const { return static_cast<ScanDocumentReviewRowModel*>(baseModel()); }
};

}  // namespace tavoro
