#pragma once
// Without desktop chrome: the order's lines as a painted, reorderable list over the form
// controller (tap: the "Edit Item" sheet; swipe: remove), growing inside the page's scroll, and
// the "Add an item" row (the variant picker, then the new line's sheet).
#include <QAbstractListModel>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form_controller.h"
#include "widgets/mobile/lists/line_item_list_view.h"

class QAbstractButton;
class QLabel;

namespace tavoro {

// The form's lines as rows: the variant's name, its sku, "<qty> <unit> × <cost>", the line total
// and a drag handle. Rows are off while the form saves.
class PurchaseOrderLinesModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit PurchaseOrderLinesModel(PurchaseOrderFormController* form, QObject* parent = nullptr);

  // "line_" + the line object's identity number: the row's automation identifier.
  static QString lineKey(const DraftLinePtr& line);
  // "5 pcs × ₱ 12.50": the quantity, the unit when the variant has one, "×" and the cost.
  static QString summaryOf(const DraftLine& line);

  DraftLinePtr lineAt(int row) const;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  // The same lines in the same order only repaint; others reset the rows.
  void _sync();

  QPointer<PurchaseOrderFormController> _form;
  QList<DraftLinePtr> _lines;
  bool _saving = false;
};

// The rows: a press on a row's drag handle and a move drag it to a gap between rows (a line marks
// the gap); the release asks for the move. Elsewhere rows tap and swipe as the kit's do.
class PurchaseOrderLinesView : public LineItemListView {
  Q_OBJECT
 public:
  explicit PurchaseOrderLinesView(QWidget* parent = nullptr);

  // The gap a drag at `y` (viewport coordinates) drops into: the number of rows whose middle lies
  // above it.
  int dropGapAt(int y) const;
  bool isDragging() const { return _dragging; }

 signals:
  // A reorderable list's convention: `newIndex` is the gap, counting the moved row still in place.
  void reorderRequested(int oldIndex, int newIndex);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int _dragRow = -1;
  QPoint _dragStart;
  bool _dragging = false;
  int _dropGap = -1;
};

class PurchaseOrderLinesList : public QWidget {
  Q_OBJECT
 public:
  explicit PurchaseOrderLinesList(PurchaseOrderFormController* form, QWidget* parent = nullptr);

  PurchaseOrderLinesView* listView() const { return _view; }
  PurchaseOrderLinesModel* linesModel() const { return _model; }
  // "Nothing on this <label> yet.", shown without lines.
  QLabel* emptyLabel() const { return _empty; }
  QAbstractButton* addRow() const { return _add; }

  // The variant picker (variants on the order disabled); a pick becomes a new line whose sheet
  // opens at once.
  QCoro::Task<void> _addLineViaPicker();
  // The line's "Edit Item" sheet; its answer replaces the line's variant and texts in one change,
  // or removes it.
  QCoro::Task<void> _editLine(DraftLinePtr line);

 private:
  void _refresh();
  void _applySaving(bool saving);

  QPointer<PurchaseOrderFormController> _form;
  PurchaseOrderLinesModel* _model = nullptr;
  PurchaseOrderLinesView* _view = nullptr;
  QLabel* _empty = nullptr;
  QAbstractButton* _add = nullptr;
  // A picker or sheet of the list is open: further taps wait for it.
  bool _opening = false;
};

}  // namespace tavoro
