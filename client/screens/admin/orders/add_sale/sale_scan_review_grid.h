#pragma once
// The desktop items table of the review of a sale read from a receipt, on the review's grid base:
// Item, Qty, Unit, Price, Amount. Every cell is painted; the only live widgets are the editing
// cell's box and the add row's boxes.
#include <QRect>

#include "screens/admin/document_scan/scan_review_grid.h"

namespace tavoro {

class SaleScanReviewController;

class SaleScanReviewGrid : public ScanReviewGrid {
  Q_OBJECT
 public:
  enum Column { itemColumn, qtyColumn, unitColumn, priceColumn, amountColumn };
  static constexpr double minTableWidth = 580;

  explicit SaleScanReviewGrid(SaleScanReviewController* controller, QWidget* parent = nullptr);

  // Where a matched line's painted clear-match mark ("clear_match") lies in the view's viewport;
  // empty for an unmatched line or a line not shown.
  QRect clearMatchRect(const ScannedDocumentLine& line) const;
  // The item cell's texts: the title, and the SKU (matched) or "Tap to match" (unmatched).
  static QString itemTitle(const ScannedDocumentItem& line);
  static QString itemSubtitle(const ScannedDocumentItem& line);

  // The table again from the controller.
  void refresh() override;

 private:
  SaleScanReviewController* _controller() const;
};

}  // namespace tavoro
