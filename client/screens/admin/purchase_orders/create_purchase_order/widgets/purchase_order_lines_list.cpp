/*
 * Shows the lines of an order being written as a phone list and sends the user's actions back to
 * the form controller. The model keeps a copy of the controller's line pointers and renews it on
 * the controller's signals; the view adds dragging by the handle on top of the base list's
 * gestures. The list widget joins the two with an empty text and an add row, and runs the picker
 * and edit sheet as coroutines. Changes travel one way: a gesture calls the controller, whose
 * signal then updates the model, the view and the widget's layout.
 */
#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_lines_list.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/purchase_orders/create_purchase_order/widgets/edit_line_sheet.h"
#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_variant_picker.h"
#include "shared/helpers/stock_unit_helper.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// A move this long from the press starts a handle drag.
constexpr int kPoLinesDragStart = 4;

}  // namespace

// Without a form the model stays empty and connects to nothing. Otherwise it takes the present
// lines and saving state first, since the signals report later changes alone.
PurchaseOrderLinesModel::PurchaseOrderLinesModel(PurchaseOrderFormController* form, QObject* parent)
    : QAbstractListModel(parent), _form(form) {
  if (!form) return;
  _lines = form->lines();
  _saving = form->isSaving();
  connect(form, &PurchaseOrderFormController::changed, this, [this] { _sync(); });
  // A line that isn't in the model's copy gives row -1 and is ignored.
  connect(form, &PurchaseOrderFormController::lineChanged, this, [this](const DraftLinePtr& line) {
    const int row = int(_lines.indexOf(line));
    if (row >= 0) emit dataChanged(index(row), index(row));
  });
  // Saving changes what `flags` returns for the whole list, so every row is announced as changed.
  connect(form, &PurchaseOrderFormController::savingChanged, this, [this](bool saving) {
    _saving = saving;
    if (!_lines.isEmpty()) emit dataChanged(index(0), index(int(_lines.size()) - 1));
  });
}

// The key is the line object's address, so it stays the same when the line is moved or its texts
// and variant are edited.
QString PurchaseOrderLinesModel::lineKey(const DraftLinePtr& line) {
  return QStringLiteral("line_") + QString::number(quintptr(line.get()));
}

// Joins quantity, unit, "×" and unit cost with single spaces. A missing or blank unit is left out
// as a part, so no double space appears.
QString PurchaseOrderLinesModel::summaryOf(const DraftLine& line) {
  QStringList parts{formatStockQuantity(line.quantity())};
  const QString unit = line.variant.unitAbbreviation.value_or(QString()).trimmed();
  if (!unit.isEmpty()) parts << unit;
  parts << QStringLiteral("×") << formatPurchaseOrderAmount(line.cost());
  return parts.join(u' ');
}

// Compares pointers, not contents. The same lines in the same order mean that at most their
// contents changed, so the rows are announced and the view keeps its state; going from A, B to B,
// A, or adding or removing a line, resets the model.
void PurchaseOrderLinesModel::_sync() {
  if (!_form) return;
  if (_form->lines() == _lines) {
    if (!_lines.isEmpty()) emit dataChanged(index(0), index(int(_lines.size()) - 1));
    return;
  }
  beginResetModel();
  _lines = _form->lines();
  endResetModel();
}

// Gives null for a row outside the list, which `data` and the widget's handlers test for.
DraftLinePtr PurchaseOrderLinesModel::lineAt(int row) const {
  return row >= 0 && row < _lines.size() ? _lines.at(row) : nullptr;
}

int PurchaseOrderLinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_lines.size()); }

// While saving, rows lose the enabled flag, which also keeps `mousePressEvent` from starting a
// drag.
Qt::ItemFlags PurchaseOrderLinesModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return _saving ? Qt::NoItemFlags : Qt::ItemIsEnabled;
}

QVariant PurchaseOrderLinesModel::data(const QModelIndex& index, int role) const {
  const DraftLinePtr line = lineAt(index.row());
  if (!index.isValid() || !line) return {};
  switch (role) {
    case Qt::DisplayRole: return line->variant.name;
    case ListRoles::automationId: return lineKey(line);
    case Qt::AccessibleTextRole: {
      QStringList parts{line->variant.name};
      if (const QString sku = line->variant.sku.value_or(QString()).trimmed(); !sku.isEmpty()) parts << sku;
      parts << summaryOf(*line) << formatPurchaseOrderAmount(line->total());
      return parts.join(QStringLiteral(", "));
    }
    case LineItemRoles::note: return line->variant.sku.value_or(QString()).trimmed();
    case LineItemRoles::detail: return summaryOf(*line);
    case LineItemRoles::amount: return formatPurchaseOrderAmount(line->total());
    case LineItemRoles::leadingIcon: return int(AppIcon::dragHandle);
    default: return {};
  }
}

PurchaseOrderLinesView::PurchaseOrderLinesView(QWidget* parent) : LineItemListView(parent) {
  setObjectName(QStringLiteral("purchase_order_lines"));
}

// Counts the rows whose centre lies above `y`, giving a gap from 0 (before the first row) to the
// row count (after the last). With three rows 40 pixels high starting at 0, `y` 5 gives 0, 70
// gives 2 and 200 gives 3.
int PurchaseOrderLinesView::dropGapAt(int y) const {
  const int rows = model() ? model()->rowCount() : 0;
  int gap = 0;
  while (gap < rows && visualRect(model()->index(gap, 0)).center().y() < y) ++gap;
  return gap;
}

// Claims a left press on an enabled row's handle and records it in `_dragRow`; other presses go to
// the base list. While `_dragRow` is 0 or more, moves and the left release are handled here and
// don't reach the base class.
void PurchaseOrderLinesView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  if (event->button() == Qt::LeftButton && isInteractive() && index.isValid() && (index.flags() & Qt::ItemIsEnabled) &&
      leadingIconZone(visualRect(index)).contains(at)) {
    _dragRow = index.row();
    _dragStart = at;
    _dragging = false;
    event->accept();
    return;
  }
  LineItemListView::mousePressEvent(event);
}

void PurchaseOrderLinesView::mouseMoveEvent(QMouseEvent* event) {
  if (_dragRow < 0) return LineItemListView::mouseMoveEvent(event);
  const QPoint at = event->position().toPoint();
  // Horizontal and vertical distance are added, so a move of 2 by 2 is enough. Once started, the
  // drag stays on even if the pointer returns to where it was pressed.
  if (!_dragging && (at - _dragStart).manhattanLength() >= kPoLinesDragStart) _dragging = true;
  if (_dragging) {
    _dropGap = dropGapAt(at.y());
    viewport()->update();
  }
  event->accept();
}

// The drag state is copied and cleared before any signal goes out, so a handler that changes the
// model or opens a sheet meets a view with no drag in progress.
void PurchaseOrderLinesView::mouseReleaseEvent(QMouseEvent* event) {
  if (_dragRow < 0 || event->button() != Qt::LeftButton) return LineItemListView::mouseReleaseEvent(event);
  const int row = _dragRow;
  const bool dragged = _dragging;
  const int gap = dropGapAt(event->position().toPoint().y());
  _dragRow = -1;
  _dragging = false;
  _dropGap = -1;
  viewport()->update();
  event->accept();
  if (!dragged) {
    emit rowTapped(row);  // a press on the handle without a move is a tap on the row
  } else if (gap != row && gap != row + 1 && isInteractive()) {
    emit reorderRequested(row, gap);
  }
}

void PurchaseOrderLinesView::paintEvent(QPaintEvent* event) {
  LineItemListView::paintEvent(event);
  if (!_dragging || !model() || model()->rowCount() == 0) return;
  QPainter painter(viewport());
  const QColor primary = ColorsConfig::dynamicPrimary();
  painter.fillRect(visualRect(model()->index(_dragRow, 0)), ColorsConfig::withAlpha(primary, 0.08));
  const int rows = model()->rowCount();
  // The gap after the last row has no row of its own, so its position comes from that row's bottom
  // edge, plus 1 because `QRect::bottom` is the last pixel inside. The 2-pixel marker straddles
  // the boundary, and at the very top it is held at 0 to stay fully visible.
  const int y = _dropGap < rows ? visualRect(model()->index(_dropGap, 0)).top()
                                : visualRect(model()->index(rows - 1, 0)).bottom() + 1;
  painter.fillRect(QRect(0, std::max(0, y - 1), viewport()->width(), 2), primary);
}

PurchaseOrderLinesList::PurchaseOrderLinesList(PurchaseOrderFormController* form, QWidget* parent)
    : QWidget(parent), _form(form) {
  setObjectName(QStringLiteral("purchase_order_lines_list"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _empty = makeLabel(QStringLiteral("Nothing on this ") + PurchaseOrderFormController::_recordLabel().toLower() +
                         QStringLiteral(" yet."),
                     LabelStyle(13).coloured(ColorsConfig::dynamicTextSecondary()).wrapped(), this,
                     QStringLiteral("lines_empty"));
  _empty->setContentsMargins(16, 14, 16, 14);
  column->addWidget(_empty);

  _model = new PurchaseOrderLinesModel(form, this);
  _view = new PurchaseOrderLinesView(this);
  _view->setModel(_model);
  column->addWidget(_view);

  auto* add = new LineItemAddRow(QStringLiteral("Add an item"), this);
  add->setObjectName(QStringLiteral("lines_add_item"));
  _add = add;
  column->addWidget(add);

  QPointer<PurchaseOrderLinesList> self(this);
  connect(add, &QAbstractButton::clicked, this, [self] {
    if (self) runDetached(self->_addLineViaPicker(), QStringLiteral("adding a purchase order line"));
  });
  // Arrives both from the base list and from a handle press released without dragging.
  connect(_view, &SwipeRemoveListView::rowTapped, this, [self](int row) {
    if (self) runDetached(self->_editLine(self->_model->lineAt(row)), QStringLiteral("editing a purchase order line"));
  });
  connect(_view, &SwipeRemoveListView::removeRequested, this, [this](int row) {
    if (const DraftLinePtr line = _model->lineAt(row); line && _form && !_form->isSaving()) _form->_removeLineOf(line);
  });
  connect(_view, &PurchaseOrderLinesView::reorderRequested, this, [this](int oldIndex, int newIndex) {
    if (_form && !_form->isSaving()) _form->_reorderLines(oldIndex, newIndex);
  });
  // The view received the model earlier, so it has handled a reset itself before `_refresh` fits
  // its height.
  connect(_model, &QAbstractItemModel::modelReset, this, [this] { _refresh(); });
  connect(_model, &QAbstractItemModel::dataChanged, this, [this] { _refresh(); });
  if (form) connect(form, &PurchaseOrderFormController::savingChanged, this, [this](bool saving) { _applySaving(saving); });
  // Applied by hand once, because the form may already be saving and the model was filled before
  // these connections existed.
  _applySaving(form && form->isSaving());
  _refresh();
}

void PurchaseOrderLinesList::_refresh() {
  const bool empty = _model->rowCount() == 0;
  _empty->setVisible(empty);
  _view->setVisible(!empty);
  _view->fitAllRows();
}

void PurchaseOrderLinesList::_applySaving(bool saving) {
  _view->setInteractive(!saving);
  _add->setEnabled(!saving);
}

// `_opening` is shared with `_editLine`, so one picker or sheet is open at a time. It must be
// cleared before `_editLine` is awaited, or that call would return at once. The line is added
// before its sheet opens, so closing the sheet without an answer leaves it on the order with its
// starting quantity and cost.
QCoro::Task<void> PurchaseOrderLinesList::_addLineViaPicker() {
  QPointer<PurchaseOrderLinesList> self(this);
  if (!_form || _form->isSaving() || _opening) co_return;
  _opening = true;
  const std::optional<PurchaseOrderOption> picked = co_await _pickVariantOption(this, _form, std::nullopt);
  if (!self) co_return;
  _opening = false;
  if (!picked || !_form) co_return;
  const DraftLinePtr line = _form->_appendLine(*picked);
  co_await _editLine(line);
}

// Holds the line by shared pointer, so it outlives the wait even if the order drops it. The sheet
// gets a copy of its contents, and the controller is changed only after an answer arrives.
QCoro::Task<void> PurchaseOrderLinesList::_editLine(DraftLinePtr line) {
  QPointer<PurchaseOrderLinesList> self(this);
  QPointer<PurchaseOrderFormController> form(_form);
  if (!form || !line || form->isSaving() || _opening) co_return;
  _opening = true;
  EditLineSheetHooks hooks;
  QPointer<QWidget> where(this);
  hooks.onPickVariant = [where, form, line](std::optional<PurchaseOrderOption> current) {
    return _pickVariantOption(where, form, std::move(current), line);
  };
  hooks.formatCost = &PurchaseOrderFormController::_formatCost;
  const std::optional<LineEdit> edit = co_await EditLineSheet::show(this, *line, std::move(hooks));
  if (!self) co_return;
  _opening = false;
  // A line removed meanwhile (it cannot be from the page under the sheet) is left alone.
  if (!form || !edit || !form->lines().contains(line)) co_return;
  // Tested first because a removal carries no variant; a saved edit does, and replaces all three
  // values together.
  if (edit->remove) {
    form->_removeLineOf(line);
  } else if (edit->variant) {
    form->replaceLine(line, *edit->variant, edit->quantity, edit->cost);
  }
}

}  // namespace tavoro
