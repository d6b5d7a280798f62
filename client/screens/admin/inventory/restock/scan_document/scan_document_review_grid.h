#pragma once
// The desktop items table of the restock review of a scanned document, on the review's grid base:
// Item, Qty, Unit, Cost, Amount, New. Every cell is painted; the only live widgets are the editing
// cell's box, the add row's three boxes and, while one is open, the dropdown of the cell whose
// product or unit popover shows.
#include <QPointer>

#include "screens/admin/document_scan/scan_review_grid.h"

namespace tavoro {

class ScanDocumentReviewState;
template <typename T>
struct DesktopEditInPlaceDropdownParams;

class ScanDocumentReviewGrid : public ScanReviewGrid {
  Q_OBJECT
 public:
  enum Column { itemColumn, qtyColumn, unitColumn, costColumn, amountColumn, newColumn };
  static constexpr double minTableWidth = 700;

  explicit ScanDocumentReviewGrid(ScanDocumentReviewState* state, QWidget* parent = nullptr);

  // The dropdown opened over a cell (the product or unit popover), or null.
  QWidget* liveField() const { return _live; }

  // A click on a line's item cell (the product popover), unit cell (its menu or the single unit)
  // and New toggle; ignored while submitting.
  void openItemPopover(const ScannedDocumentLine& line);
  void openUnitCell(const ScannedDocumentLine& line);
  void toggleNew(const ScannedDocumentLine& line);

  // The table again from the state.
  void refresh() override;

 private:
  template <typename T>
  void _openDropdown(const ScannedDocumentLine& line, int column, const QString& name, DesktopEditInPlaceDropdownParams<T> params);
  void _openReceiveUnitMenu(const ScannedDocumentLine& line);
  void _openCompanyUnitMenu(const ScannedDocumentLine& line);
  void _closeLive();

  QPointer<ScanDocumentReviewState> _state;
  QPointer<QWidget> _live;
};

}  // namespace tavoro
