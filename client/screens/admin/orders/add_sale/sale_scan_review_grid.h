#pragma once
// The desktop items table of the review of a sale read from a receipt: an `EditableTable` of the
// review's lines (Item, Qty, Unit, Price, Amount) with its delete action and inline add row. Every
// cell is painted; the only live widgets are the editing cell's box and the add row's boxes. The
// grid keeps no data: it reads the review's controller and runs its operations, on the turn after
// the table's own callback.
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "shared/scan_document/scanned_document.h"

namespace tavoro {

class EditableTable;
class SaleScanReviewController;

class SaleScanReviewGrid : public QWidget {
  Q_OBJECT
 public:
  enum Column { itemColumn, qtyColumn, unitColumn, priceColumn, amountColumn };
  static constexpr double minTableWidth = 580;

  explicit SaleScanReviewGrid(SaleScanReviewController* controller, QWidget* parent = nullptr);

  EditableTable* table() const { return _table; }
  // The row of a line in the table, or -1.
  int rowOf(const ScannedDocumentLine& line) const;
  // Where a matched line's painted clear-match mark ("clear_match") lies in the view's viewport;
  // empty for an unmatched line or a line not shown.
  QRect clearMatchRect(const ScannedDocumentLine& line) const;
  // The item cell's texts: the title, and the SKU (matched) or "Tap to match" (unmatched).
  static QString itemTitle(const ScannedDocumentItem& line);
  static QString itemSubtitle(const ScannedDocumentItem& line);

  // The table again from the controller.
  void refresh();

 private:
  QPointer<SaleScanReviewController> _controller;
  EditableTable* _table = nullptr;
};

}  // namespace tavoro
