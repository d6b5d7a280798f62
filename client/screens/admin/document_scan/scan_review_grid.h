#pragma once
// The desktop items table of a scanned document's review: an `EditableTable` of the review's lines
// with its delete action and inline add row, and the columns every review has (the quantity, the
// line's price, the amount). A use adds its own item and unit cells and any more, then sets the
// table. The grid keeps no data: it reads the review and runs its operations on the turn after the
// table's own callback, never under it.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "screens/admin/document_scan/scan_review_controller.h"
#include "widgets/desktop/editable_table/editable_table.h"

namespace tavoro {

class ScanReviewGrid : public QWidget {
  Q_OBJECT
 public:
  using Line = ScannedDocumentLine;
  using GridColumn = EditableTableColumn<ScannedDocumentLine>;

  // `name` and `tableName` are the grid's and its table's object names.
  ScanReviewGrid(ScanReviewController* review, const QString& name, const QString& tableName, QWidget* parent);

  EditableTable* table() const { return _table; }
  // The row of a line in the table, or -1.
  int rowOf(const ScannedDocumentLine& line) const;
  // The table again from the review.
  virtual void refresh() = 0;

 protected:
  // `change` on the next turn, while the review is there and no commit is out.
  template <typename Review>
  void later(std::function<void(Review&)> change) {
    QPointer<ScanReviewGrid> self{this};
    QTimer::singleShot(0, this, [self, change] {
      if (self && self->_review && !self->_review->submitting()) change(static_cast<Review&>(*self->_review));
    });
  }
  // The rows, their keys, removing and the add row (which adds through `ScanReviewController::_addItem`).
  EditableTableConfig<ScannedDocumentLine> tableConfig(std::function<QString(const ScannedDocumentLine&)> keyOf,
                                                       double minTableWidth);
  // "Qty" shown by `format`: a number above 0, written through `setLineQuantityText`.
  GridColumn makeQuantityColumn(std::function<QString(double)> format);
  // The priced field shown by `format` (blank for none): blank or a number not under 0, else
  // `invalidText`; `commit` writes it.
  GridColumn makePriceColumn(const QString& header, const QString& invalidText, std::function<QString(double)> format,
                     std::function<void(ScanReviewController&, const ScannedDocumentLine&, const QString&)> commit);
  // "Amount": the line's amount in the currency, worked out, never typed.
  GridColumn makeAmountColumn();

  QPointer<ScanReviewController> _review;
  EditableTable* _table = nullptr;
};

}  // namespace tavoro
