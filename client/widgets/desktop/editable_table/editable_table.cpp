/*
 * Shows a caller's table description, `_shape`, in a QTableView and runs its cell editing, add
 * row, row deletion and column resizing. `setShape` swaps the description, decides whether the
 * open editor and the add boxes survive, then syncs the model before it places widgets and lays
 * out columns. Clicks and activation keys meet in `activateCell`, which opens an editor, taps or
 * deletes. Saves and adds run as coroutines that can outlast the shape they began with, or the
 * table itself, so a cell is remembered by its row key and column, and the add row by a generation
 * number.
 */
#include "widgets/desktop/editable_table/editable_table.h"

#include "app/helpers/error_text.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/layout/app_layout.h"
#include "widgets/desktop/editable_table/editable_table_parts.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/selection/non_selectable.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tavoro {

EditableTable::EditableTable(QWidget* parent)
    : QWidget(parent),
      _model(new EditableTableModel(this)),
      _view(new QTableView(this)),
      _header(new EditableTableHeader(this)),
      _empty(new QLabel(this)),
      _deleteFade(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("editable_table"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 1, 0, 0);  // the line along the top
  column->setSpacing(0);

  _view->setObjectName(QStringLiteral("editable_table_view"));
  _view->setModel(_model);
  _view->setHorizontalHeader(_header);
  _view->setItemDelegate(new EditableTableDelegate(this));
  _view->verticalHeader()->hide();
  _view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  _view->verticalHeader()->setMinimumSectionSize(int(EditableTableRules::rowMinHeight));
  _view->verticalHeader()->setDefaultSectionSize(int(EditableTableRules::rowMinHeight));
  _header->setSectionResizeMode(QHeaderView::Fixed);
  _view->setShowGrid(false);
  _view->setFrameShape(QFrame::NoFrame);
  _view->setSelectionMode(QAbstractItemView::NoSelection);
  _view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The arrows move a ring over the cells; Enter or Space does what a click on the current cell
  // does (opens it for editing, taps it, adds or deletes), Delete deletes its row.
  kit::setUpPaintedListKeys(_view, {.activate = [this](const QModelIndex& index) {
                                      // The action cell of a data row skips `activateCell`, whose
                                      // delete branch asks `deleteShown` and can therefore need
                                      // the pointer over the row.
                                      if (hasActionColumn() && index.column() == 0 && index.row() < _model->dataRows()) {
                                        deleteRowByKey(index.row());
                                      } else {
                                        activateCell(index, _view->visualRect(index).center());
                                      }
                                    },
                                    .radius = 4});
  _view->setMouseTracking(true);
  _view->setWordWrap(false);
  _view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  _view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The viewport receives the mouse events and the view the key presses, so `eventFilter` is
  // installed on both and tells them apart by `watched`.
  _view->viewport()->installEventFilter(this);
  _view->installEventFilter(this);
  column->addWidget(_view);

  _empty->setObjectName(QStringLiteral("editable_table_empty"));
  QFont italic = _empty->font();
  italic.setItalic(true);
  italic.setPixelSize(13);
  _empty->setFont(italic);
  _empty->setAlignment(Qt::AlignCenter);
  _empty->setWordWrap(true);
  _empty->setContentsMargins(16, 24, 16, 24);
  QPalette palette = _empty->palette();
  palette.setColor(QPalette::WindowText, ColorsConfig::dynamicTextSecondary());
  _empty->setPalette(palette);
  _empty->setTextInteractionFlags(Qt::TextSelectableByMouse);
  _empty->hide();
  column->addWidget(_empty);

  // `dragged` gives a view column. With an action column, view column 0 turns into -1, which
  // `resizeColumnBy` turns away.
  connect(_header, &EditableTableHeader::dragged, this,
          [this](int viewColumn, double delta) { resizeColumnBy(viewColumn - (hasActionColumn() ? 1 : 0), delta); });
  _deleteFade->setStartValue(0.0);
  _deleteFade->setEndValue(1.0);
  // One animation serves both the button that fades in and the one that fades out; `deleteOpacity`
  // reads its value at each repaint.
  connect(_deleteFade, &QVariantAnimation::valueChanged, _view->viewport(), qOverload<>(&QWidget::update));
  connect(_deleteFade, &QVariantAnimation::finished, this, [this] { _fadingKey.clear(); });
}

EditableTable::~EditableTable() {
  // The boxes die with the view; their focus changes must not call back into a table going away.
  for (auto& box : _addBoxes) {
    if (box) box->onFocusLost = nullptr;
  }
  if (_editor) _editor->onFocusLost = nullptr;
}

// Names a cell by its row's key, so the name still fits after rows are inserted or sorted. Row key
// "a::b" and column 2 give "a::b::2"; `indexOfCell` splits at the last "::", so a row key may hold
// that mark itself.
QString EditableTable::cellKey(const QString& rowKey, int column) {
  return rowKey + QStringLiteral("::") + QString::number(column);
}

// A shape that sets both callbacks gets the tap row, as `onTapAdd` is asked first.
EditableTableAddKind EditableTable::addKind() const {
  if (_shape.onTapAdd) return EditableTableAddKind::tapRow;
  if (_shape.onAddRow) return EditableTableAddKind::inlineRow;
  return EditableTableAddKind::none;
}

// When this is true the view has one extra column at its left, so shape column 2 is view column 3.
// Code that starts from a view index takes the 1 off again, and -1 then means the action column.
bool EditableTable::hasActionColumn() const {
  return bool(_shape.onDelete) || addKind() != EditableTableAddKind::none;
}

bool EditableTable::cellEditable(int column) const {
  if (column < 0 || column >= int(_shape.columns.size())) return false;
  const auto& c = _shape.columns[size_t(column)];
  return _shape.editable && c.editable && bool(c.onCommit) && !c.cellBuilder;
}

// The counterpart of `cellEditable`, and never true together with it: a column with `onCommit` is
// edited even if it has a tap callback too, and a column with `cellBuilder` is neither edited nor
// tapped here.
bool EditableTable::cellTappable(int column) const {
  if (column < 0 || column >= int(_shape.columns.size())) return false;
  const auto& c = _shape.columns[size_t(column)];
  return _shape.editable && c.editable && (bool(c.onTap) || bool(c.onTapAt)) && !c.onCommit && !c.cellBuilder;
}

bool EditableTable::isCellBusy(int row, int column) const {
  return row >= 0 && row < _shape.rowCount && _busyCells.contains(cellKey(_shape.rowKey(row), column));
}

// Outside the full view the button shows on all data rows; in the full view only the hovered row
// has it.
bool EditableTable::deleteShown(int row) const {
  if (!_shape.editable || !_shape.onDelete || row < 0 || row >= _shape.rowCount) return false;
  if (!AppLayout::isFullView(AppLayout::viewSize(this))) return true;
  return _shape.rowKey(row) == _hoveredKey;
}

// At fade value 0.25 the hovered row's button has opacity 0.25 and the row just left has 0.75.
// With the animation stopped the value counts as 1, which gives 1 for the hovered row and 0 for
// the others.
double EditableTable::deleteOpacity(int row) const {
  if (!_shape.editable || !_shape.onDelete || row < 0 || row >= _shape.rowCount) return 0;
  if (!AppLayout::isFullView(AppLayout::viewSize(this))) return 1;
  const QString key = _shape.rowKey(row);
  const bool running = _deleteFade->state() == QAbstractAnimation::Running;
  const double progress = running ? _deleteFade->currentValue().toDouble() : 1.0;
  if (key == _hoveredKey) return progress;
  if (key == _fadingKey) return 1.0 - progress;
  return 0;
}

std::optional<double> EditableTable::userWidth(int column) const {
  if (column < 0 || column >= int(_userWidths.size())) return std::nullopt;
  return _userWidths[size_t(column)];
}

EditableTableBox* EditableTable::editor() const { return _editor.data(); }

void EditableTable::dropAddBoxes() {
  for (auto& box : _addBoxes) {
    if (!box) continue;
    // Unhooked before `hide`, because hiding a focused box takes its focus away and would submit a
    // row that is being dropped.
    box->onFocusLost = nullptr;
    box->hide();
    // Deferred, since this can run while one of the box's own callbacks is still on the stack.
    box->deleteLater();
  }
  _addBoxes.clear();
}

EditableTableBox* EditableTable::addBox(int column) const {
  if (column < 0 || column >= int(_addBoxes.size())) return nullptr;
  return _addBoxes[size_t(column)];
}

// Walks the rows and asks each for its key, so the cost grows with the row count. The first row
// with the key wins; an index that is not valid, with row and column -1, means that the row is
// gone.
QModelIndex EditableTable::indexOfCell(const QString& key) const {
  const qsizetype split = key.lastIndexOf(QStringLiteral("::"));
  if (split < 0) return {};
  const QString rowKey = key.left(split);
  const int column = key.mid(split + 2).toInt();
  for (int r = 0; r < _shape.rowCount; ++r) {
    if (_shape.rowKey(r) == rowKey) return _model->index(r, viewColumn(column));
  }
  return {};
}

void EditableTable::setShape(EditableTableShape shape) {
  const size_t oldColumns = _shape.columns.size();
  // The editing cell's row, to see whether it is still where its editor is.
  const QString oldEditing = _editingKey;
  int oldEditingRow = -1;
  // Looked up before `_shape` is replaced, because `indexOfCell` reads the row keys of the current
  // shape.
  if (_editor) oldEditingRow = indexOfCell(_editingKey).row();

  const QString oldLook = lookOf(_shape);
  _shape = std::move(shape);
  // Dragged widths belong to column positions, so they last only while the number of columns stays
  // the same. The loop below writes them over the `userWidth` in the new shape, whatever the
  // caller put there.
  if (_shape.columns.size() != oldColumns) _userWidths.assign(_shape.columns.size(), std::nullopt);
  // The add row's boxes are made for the columns present when it is first shown.
  if (_shape.columns.size() != oldColumns || addKind() != EditableTableAddKind::inlineRow) dropAddBoxes();
  for (size_t i = 0; i < _shape.columns.size(); ++i) _shape.columns[i].sizing.userWidth = _userWidths[i];

  // The editing cell stays open when its row is still there at the same place.
  if (!_editingKey.isEmpty()) {
    // With rows a, b and the editor on "b::1" in row 1, a new row x on top puts a in row 1. "b::1"
    // does not start with "a::", so the editor closes and its text is dropped without a save.
    const bool stays = oldEditingRow >= 0 && oldEditingRow < _shape.rowCount &&
                       oldEditing.startsWith(_shape.rowKey(oldEditingRow) + QStringLiteral("::")) &&
                       _shape.columns.size() == oldColumns;
    if (!stays) closeEditor();
  }

  const int viewColumns = int(_shape.columns.size()) + (hasActionColumn() ? 1 : 0);
  const bool addRowShown = addKind() != EditableTableAddKind::none;
  // A rebuild that only changed values repaints only the shown cells whose text changed: a long
  // grid redraws one line for one commit, not everything in view.
  const bool sameLook = oldColumns == _shape.columns.size() && oldLook == lookOf(_shape);
  // The model takes the new row and column counts first, because the widgets placed next are
  // addressed through its indexes.
  const bool structural = _model->sync(_shape.rowCount, viewColumns, addRowShown, !sameLook);
  rebuildIndexWidgets();
  relayoutColumns();
  updateEmpty();
  if (!sameLook || structural) {
    _view->viewport()->update();
    _header->viewport()->update();
    // An empty map makes `announceChangedCells` report each text cell in view as changed, since
    // none has an earlier value to compare with.
    _shownValues.clear();
  }
  announceChangedCells();
}

// Joins what the table shows apart from its row values, so two shapes can be compared as strings.
// The separator keeps neighbouring texts apart: header "ab" with hint "c" must not equal header
// "a" with hint "bc".
QString EditableTable::lookOf(const EditableTableShape& shape) {
  QStringList parts{shape.editable ? QStringLiteral("e") : QStringLiteral("r"), shape.addLabel, shape.emptyText};
  for (const auto& column : shape.columns) parts << column.header << column.hint << (column.editable ? QStringLiteral("1") : QStringLiteral("0"));
  return parts.join(QChar(0x1f));
}

void EditableTable::announceChangedCells() {
  // Only the rows in view: the others paint what they hold when they scroll in.
  const QRect shown = _view->viewport()->visibleRegion().boundingRect();
  QHash<QString, QString> values;
  // With nothing visible the old values are forgotten, so the first pass after the table is shown
  // reports the cells in view anew.
  if (shown.isEmpty() || _shape.rowCount == 0) {
    _shownValues = values;
    return;
  }
  int first = _view->rowAt(shown.top());
  int last = _view->rowAt(shown.bottom());
  // `rowAt` gives -1 where there is no row, and the last visible row may be the add row, which has
  // no row key; both ends are brought back to data rows.
  if (first < 0) first = 0;
  if (last < 0 || last >= _shape.rowCount) last = _shape.rowCount - 1;
  for (int r = first; r <= last; ++r) {
    const QString key = _shape.rowKey(r);
    for (int c = 0; c < int(_shape.columns.size()); ++c) {
      const auto& column = _shape.columns[size_t(c)];
      if (column.cellBuilder || !column.valueOf) continue;
      const QString cell = cellKey(key, c);
      const QString value = column.valueOf(r);
      const auto before = _shownValues.constFind(cell);
      // A cell with no remembered value, such as one that has scrolled in since the last pass,
      // counts as changed.
      if (before == _shownValues.constEnd() || *before != value) _model->cellChanged(_model->index(r, viewColumn(c)));
      values.insert(cell, value);
    }
  }
  // Replaced and not merged, so the map holds no more than the rows in view.
  _shownValues = std::move(values);
}

void EditableTable::rebuildIndexWidgets() {
  // The add row's own content is made anew below; a data cell is kept while what it shows is
  // unchanged (its signature), else built again in place (the view deletes the one it replaces).
  _builtCells.clear();
  QHash<quint64, BuiltCell> built;
  for (int c = 0; c < int(_shape.columns.size()); ++c) {
    const auto& column = _shape.columns[size_t(c)];
    if (!column.cellBuilder) continue;
    for (int r = 0; r < _shape.rowCount; ++r) {
      const QModelIndex index = _model->index(r, viewColumn(c));
      // Packs the row into the upper 32 bits and the column into the lower: row 3, column 2 gives
      // 0x0000000300000002. `updateRowHeight` builds the same value, and the clean-up loop below
      // takes it apart, so the three must agree.
      const quint64 slot = (quint64(quint32(r)) << 32) | quint32(c);
      QString signature;
      // The row key is part of the signature, so another row arriving at this place does not
      // inherit the old row's widget. A column without `cellSignature` leaves it empty, and its
      // cells are built again on each pass.
      if (column.cellSignature) signature = _shape.rowKey(r) + QChar(0x1f) + column.cellSignature(r);
      const auto previous = _cellWidgets.constFind(slot);
      if (!signature.isEmpty() && previous != _cellWidgets.constEnd() && previous->holder &&
          previous->signature == signature && _view->indexWidget(index) == previous->holder) {
        built.insert(slot, *previous);
        _builtCells << previous->holder;
        continue;
      }
      QWidget* content = column.cellBuilder(r);
      if (!content) {
        if (_view->indexWidget(index)) _view->setIndexWidget(index, nullptr);
        continue;
      }
      auto* holder = new QWidget();
      auto* centre = new QHBoxLayout(holder);
      centre->setContentsMargins(0, 0, 0, 0);
      centre->addWidget(content, 0, Qt::AlignVCenter);
      _view->setIndexWidget(index, holder);
      built.insert(slot, {signature, holder});
      _builtCells << holder;
    }
  }
  // Cells whose place is gone (fewer rows, a column without a builder now).
  for (auto it = _cellWidgets.cbegin(); it != _cellWidgets.cend(); ++it) {
    if (built.contains(it.key()) || !it->holder) continue;
    const QModelIndex index = _model->index(int(it.key() >> 32), viewColumn(int(it.key() & 0xffffffffu)));
    // The view deletes a widget it still holds when the cell is set to null. One whose index is
    // gone, or whose cell now holds something else, has to be deleted here.
    if (index.isValid() && _view->indexWidget(index) == it->holder) {
      _view->setIndexWidget(index, nullptr);
    } else {
      it->holder->deleteLater();
    }
  }
  _cellWidgets = std::move(built);
  if (addKind() == EditableTableAddKind::inlineRow) {
    buildAddRow();
  } else if (addKind() == EditableTableAddKind::tapRow) {
    const int row = _model->dataRows();
    if (_shape.addRowContent && !_shape.columns.empty()) {
      const QModelIndex index = _model->index(row, viewColumn(0));
      const QString signature = _shape.addRowSignature ? _shape.addRowSignature() : QString();
      // A new widget in a cell makes the view lay every cell out again: keep the one in place.
      if (!signature.isEmpty() && _addRowCell.holder && _addRowCell.signature == signature &&
          _view->indexWidget(index) == _addRowCell.holder) {
        _builtCells << _addRowCell.holder;
      } else if (QWidget* content = _shape.addRowContent()) {
        // Reached without a signature, after a changed one, or when the view no longer holds the
        // old widget; a null result from `addRowContent` leaves the cell as it is.
        _view->setIndexWidget(index, content);
        _builtCells << content;
        _addRowCell = {signature, content};
      }
    }
    // Cells added later are marked as they arrive: the subtree is walked only once.
    if (!NonSelectable::isMarked(_view->viewport())) NonSelectable::apply(_view->viewport(), false);
  }
}

void EditableTable::buildAddRow() {
  const int row = _model->dataRows();
  // The boxes are kept from one shape to the next so that half-typed text survives a refresh. They
  // are made again only when the number of columns differs or a column now wants a box it does not
  // have.
  bool make = _addBoxes.size() != _shape.columns.size();
  for (size_t c = 0; c < _addBoxes.size() && !make; ++c) make = _shape.columns[c].addBox && !_addBoxes[c];
  if (make) {
    // An add still running belongs to the old boxes. The new number tells `runAddRow` to leave
    // these ones alone, which is why the busy flag can be cleared right away.
    ++_addGeneration;
    _addBusy = false;
    dropAddBoxes();
    for (int c = 0; c < int(_shape.columns.size()); ++c) {
      if (!_shape.columns[size_t(c)].addBox) {
        // The null entry keeps positions in `_addBoxes` equal to shape columns.
        _addBoxes.emplace_back(nullptr);
        continue;
      }
      auto* box = new EditableTableBox({}, _shape.columns[size_t(c)].addHint);
      box->setObjectName(QStringLiteral("editable_table_add_%1").arg(c));
      box->setTapGroup([this](QWidget* target) {
        for (const auto& other : _addBoxes) {
          if (other && (other == target || other->isAncestorOf(target))) return true;
        }
        return false;
      });
      box->onEnter = [this, c] {
        // The next column with a box; Enter in the last box submits.
        for (size_t next = size_t(c) + 1; next < _addBoxes.size(); ++next) {
          if (_shape.columns[next].addBox) {
            if (_addBoxes[next]) _addBoxes[next]->lineEdit()->setFocus(Qt::TabFocusReason);
            return;
          }
        }
        submitAddRow(true);
      };
      box->onEscape = [box] { box->lineEdit()->clearFocus(); };
      box->onFocusLost = [this] { addBoxFocusLost(); };
      _addBoxes.emplace_back(box);
    }
  }
  for (int c = 0; c < int(_addBoxes.size()); ++c) {
    auto* box = _addBoxes[size_t(c)].data();
    if (!box) continue;
    const QModelIndex index = _model->index(row, viewColumn(c));
    // The view deletes the widget it replaces, so setting the same box again would destroy it.
    if (_view->indexWidget(index) != box) _view->setIndexWidget(index, box);
    box->setEnabled(_shape.editable && !_addBusy);
  }
  updateRowHeight(row, nullptr);
}

void EditableTable::addBoxFocusLost() {
  // Moving between the row's boxes is not leaving the row: look once the focus has settled.
  QTimer::singleShot(0, this, [this] {
    for (const auto& box : _addBoxes) {
      if (box && box->lineEdit()->hasFocus()) return;
    }
    submitAddRow(false);
  });
}

// `force` is true for Enter in the last box and false when the focus has left the row. The busy
// test keeps the second of these from sending a row that the first has already sent.
void EditableTable::submitAddRow(bool force) {
  if (!_shape.editable || _addBusy || !_shape.onAddRow || addKind() != EditableTableAddKind::inlineRow) return;
  // Only the columns with a box take part; the others give an empty text in the values.
  QStringList texts;
  std::vector<EditableTableValidator> validators;
  std::vector<size_t> boxed;
  for (size_t c = 0; c < _addBoxes.size(); ++c) {
    if (!_shape.columns[c].addBox) continue;
    boxed.push_back(c);
    texts << (_addBoxes[c] ? _addBoxes[c]->text() : QString());
    validators.push_back(_shape.columns[c].validator);
  }
  auto result = EditableTableRules::addSubmit(texts, validators, force);
  if (result.kind == EditableTableRules::AddSubmit::Kind::nothing) return;
  // The messages follow the compact list of boxed columns, so message i belongs to the box at
  // `boxed[i]`, not to column i.
  if (result.kind == EditableTableRules::AddSubmit::Kind::invalid) {
    for (size_t i = 0; i < boxed.size(); ++i) {
      if (_addBoxes[boxed[i]]) _addBoxes[boxed[i]]->setError(result.messages[qsizetype(i)]);
    }
    updateRowHeight(_model->dataRows(), nullptr);
    return;
  }
  // Spreads the compact results over all columns: with boxes in columns 0 and 2, `boxed` is {0, 2}
  // and the results "x", "y" become "x", "", "y".
  QStringList values;
  for (size_t c = 0, i = 0; c < _addBoxes.size(); ++c) {
    const bool hasBox = i < boxed.size() && boxed[i] == c;
    values << (hasBox ? result.values[qsizetype(i++)] : QString());
  }
  result.values = values;
  // Set before the boxes are disabled: a disabled box loses the focus, and a submit that follows
  // from that must find the row busy.
  _addBusy = true;
  for (auto& box : _addBoxes) {
    if (box) box->setEnabled(false);
  }
  _view->viewport()->update();
  runDetached(runAddRow(_addGeneration, _shape.onAddRow(result.values)), QStringLiteral("adding a line"),
              ShowFailure::apiMessage);
}

// Waits for the caller's add and then frees the row. A failure is held back until the boxes work
// again and is thrown on at the end, for `runDetached` to show. The table may be destroyed during
// the wait, so `self` is tested before a member is touched.
QCoro::Task<void> EditableTable::runAddRow(int generation, QCoro::Task<void> add) {
  QPointer self{this};
  std::exception_ptr failure;
  try {
    co_await std::move(add);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  // The row may have gone (or been made anew) meanwhile.
  if (generation == _addGeneration && addKind() == EditableTableAddKind::inlineRow) {
    // Only a successful add empties the boxes; after a failure the typed texts stay for another
    // try.
    if (!failure) {
      for (auto& box : _addBoxes) {
        if (!box) continue;
        box->setText({});
        box->setError({});
      }
    }
    _addBusy = false;
    for (auto& box : _addBoxes) {
      if (box) box->setEnabled(_shape.editable);
    }
    updateRowHeight(_model->dataRows(), nullptr);
    _view->viewport()->update();
  }
  if (failure) std::rethrow_exception(failure);
}

void EditableTable::openCell(int row, int column) {
  if (row < 0 || row >= _shape.rowCount || !cellEditable(column)) return;
  const QString key = cellKey(_shape.rowKey(row), column);
  // Activating the cell that is already open must not rebuild its box, which would lose the typed
  // text.
  if (key == _editingKey) return;
  closeEditor();
  _editingKey = key;
  const auto& c = _shape.columns[size_t(column)];
  auto* box = new EditableTableBox(c.valueOf ? c.valueOf(row) : QString(), c.hint);
  box->setObjectName(QStringLiteral("editable_table_editor"));
  // A cell whose save is still running opens disabled; `runCommit` enables the box when the save
  // ends.
  box->setEnabled(!_busyCells.contains(key));
  box->onEnter = [this] { commitEditor(); };
  box->onEscape = [this] { closeEditor(); };
  // The key is captured so that a late focus loss from this box cannot commit an editor opened
  // since on another cell.
  box->onFocusLost = [this, key] {
    if (_editingKey == key && !_busyCells.contains(key)) commitEditor();
  };
  _editor = box;
  _view->setIndexWidget(_model->index(row, viewColumn(column)), box);
  updateRowHeight(row, box);
  QPointer<EditableTableBox> opened = box;
  // The focus waits for the next turn of the event loop, when the click or key that opened the
  // cell has been dealt with. The box may have been closed by then, hence the QPointer.
  QTimer::singleShot(0, this, [opened] {
    if (!opened) return;
    opened->lineEdit()->setFocus(Qt::MouseFocusReason);
    opened->lineEdit()->selectAll();
  });
}

// Takes the editor away without saving; `commitEditor` reads the text before it calls this.
// `_editor` and the three callbacks are cleared first, because hiding the focused box makes it
// lose the focus, and that would otherwise start a commit from inside the closing.
void EditableTable::closeEditor() {
  QPointer<EditableTableBox> box = _editor;
  _editor = nullptr;
  if (!box) {
    _editingKey.clear();
    return;
  }
  box->onFocusLost = nullptr;
  box->onEnter = nullptr;
  box->onEscape = nullptr;
  // The box's own place: its row may have moved or gone since it opened.
  QModelIndex index = indexOfCell(_editingKey);
  if (index.isValid() && _view->indexWidget(index) != box) index = {};
  for (int r = 0; r < _model->rowCount() && !index.isValid(); ++r) {
    for (int c = 0; c < _model->columnCount(); ++c) {
      if (_view->indexWidget(_model->index(r, c)) == box) {
        index = _model->index(r, c);
        break;
      }
    }
  }
  _editingKey.clear();
  // Enter or Escape in the box gives the keyboard back to the table, on the same cell.
  const bool hadFocus = box->isAncestorOf(QApplication::focusWidget());
  // `hadFocus` has to be read before this line, since hiding the box moves the focus elsewhere.
  box->hide();
  if (hadFocus) _view->setFocus(Qt::OtherFocusReason);
  if (index.isValid() && _view->indexWidget(index) == box) {
    _view->setIndexWidget(index, nullptr);
    updateRowHeight(index.row(), nullptr);
  }
  // Covers a box found in no cell, which the view will not delete; a second `deleteLater` on one
  // it has already scheduled does no harm.
  if (box) box->deleteLater();
  if (index.isValid()) {
    _view->viewport()->update(_view->visualRect(index));
  } else {
    _view->viewport()->update();
  }
}

// Decides what happens to the typed text: a refused one keeps the editor open, an unchanged one
// just closes it, and a new one closes it and starts the save. The row is found again from the
// key, as it may have moved since the cell was opened; a row that is gone gives -1 and ends the
// commit.
void EditableTable::commitEditor() {
  if (!_editor || _editingKey.isEmpty()) return;
  const QString key = _editingKey;
  if (_busyCells.contains(key)) return;
  const QModelIndex index = indexOfCell(key);
  const int row = index.row();
  const int column = index.column() - (hasActionColumn() ? 1 : 0);
  if (row < 0 || row >= _shape.rowCount || column < 0 || column >= int(_shape.columns.size())) return;
  const auto& c = _shape.columns[size_t(column)];
  const auto decision = EditableTableRules::commit(_editor->text(), c.valueOf ? c.valueOf(row) : QString(), c.validator);
  switch (decision.kind) {
    case EditableTableRules::Commit::Kind::refused: {
      _editor->setError(decision.message);
      updateRowHeight(row, _editor);
      // The refusal may itself come from a focus loss, so the box takes the focus back only after
      // that change has finished.
      QPointer<EditableTableBox> box = _editor;
      QTimer::singleShot(0, this, [box] {
        if (box) box->lineEdit()->setFocus(Qt::OtherFocusReason);
      });
      return;
    }
    case EditableTableRules::Commit::Kind::unchanged:
      closeEditor();
      return;
    case EditableTableRules::Commit::Kind::save:
      // Marked before the save starts, so another commit of the same cell is turned away until
      // `runCommit` removes the mark.
      _busyCells.insert(key);
      closeEditor();
      runDetached(runCommit(key, c.onCommit(row, decision.text), decision.text), QStringLiteral("saving a cell"),
                  ShowFailure::apiMessage);
      return;
  }
}

// The key and the text are taken by value because the coroutine outlives the call that started it,
// and references would dangle after the first wait.
QCoro::Task<void> EditableTable::runCommit(QString key, QCoro::Task<void> commit, QString text) {
  QPointer self{this};
  std::exception_ptr failure;
  try {
    co_await std::move(commit);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  _busyCells.remove(key);
  // The user may have opened the cell again during the save, in which case `openCell` left its box
  // disabled.
  if (_editor && _editingKey == key) _editor->setEnabled(true);
  if (const QModelIndex cell = indexOfCell(key); cell.isValid()) {
    _view->viewport()->update(_view->visualRect(cell));
  } else {
    _view->viewport()->update();
  }
  if (failure) {
    // A failed or refused save leaves the cell editing with what was typed, unless another cell
    // has been opened meanwhile.
    if (!_editor) {
      const QModelIndex index = indexOfCell(key);
      const int column = index.column() - (hasActionColumn() ? 1 : 0);
      if (index.isValid() && column >= 0) openCell(index.row(), column);
      // `openCell` refuses a cell that the current shape no longer lets be edited, so the editor
      // is checked before the text and the message go in.
      if (_editor && _editingKey == key) {
        _editor->setText(text);
        _editor->setError(errorText(failure));
        updateRowHeight(index.row(), _editor);
      }
    }
    std::rethrow_exception(failure);
  }
}

// Sets a row to the tallest of the minimum height, `widget` and the row's own widgets. An open
// editor is not in `_cellWidgets`, so callers pass it in; null lets the row shrink back once the
// editor is gone.
void EditableTable::updateRowHeight(int viewRow, QWidget* widget) {
  if (viewRow < 0 || viewRow >= _model->rowCount()) return;
  int height = int(EditableTableRules::rowMinHeight);
  if (widget) height = std::max(height, widget->sizeHint().height());
  if (viewRow >= _model->dataRows()) {
    for (const auto& box : _addBoxes) {
      if (box) height = std::max(height, box->sizeHint().height());
    }
  }
  if (viewRow < _model->dataRows()) {
    for (int c = 0; c < int(_shape.columns.size()); ++c) {
      const auto found = _cellWidgets.constFind((quint64(quint32(viewRow)) << 32) | quint32(c));
      if (found != _cellWidgets.constEnd() && found->holder) height = std::max(height, found->holder->sizeHint().height());
    }
  } else {
    // `_builtCells` does not record rows, so the add row's content is picked out by where its
    // centre lies in the view.
    for (const auto& built : _builtCells) {
      if (built && _view->indexAt(built->geometry().center()).row() == viewRow) {
        height = std::max(height, built->sizeHint().height());
      }
    }
  }
  // `sizeHint` adds up the row heights, so a changed height also has to reach the surrounding
  // layout; an unchanged one causes no new layout.
  if (_view->verticalHeader()->sectionSize(viewRow) != height) {
    _view->verticalHeader()->resizeSection(viewRow, height);
    updateGeometry();
  }
}

void EditableTable::relayoutColumns() {
  std::vector<EditableTableRules::ColumnSizing> sizing;
  for (const auto& c : _shape.columns) sizing.push_back(c.sizing);
  const double available = _view->viewport()->width();
  _widths = EditableTableRules::resolveWidths(sizing, available, _shape.minTableWidth, hasActionColumn());
  // Whole pixels whose running sum follows the exact one, so the lines of all rows meet.
  double exact = 0;
  int placed = 0;
  int section = 0;
  auto place = [&](double width) {
    exact += width;
    // Three columns of 33.4 end at 33.4, 66.8 and 100.2, rounded to 33, 67 and 100, so they become
    // 33, 34 and 33 px wide. Rounded one by one they would add up to 99.
    const int next = int(std::lround(exact));
    _header->resizeSection(section++, next - placed);
    placed = next;
  };
  if (hasActionColumn()) place(_widths.action);
  for (double w : _widths.columns) place(w);
  // With the bar off while the columns fit, a pixel gained by rounding cannot bring it up.
  _view->setHorizontalScrollBarPolicy(_widths.scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Starts from the width on screen when the column has been laid out. A step that leaves the width
// as it was, for example at the lower limit, ends before any layout.
void EditableTable::resizeColumnBy(int column, double delta) {
  if (column < 0 || column >= int(_shape.columns.size())) return;
  auto& c = _shape.columns[size_t(column)];
  if (!_shape.resizableColumns || !c.resizable) return;
  const std::optional<double> laidOut =
      column < int(_widths.columns.size()) ? std::optional<double>(_widths.columns[size_t(column)]) : std::nullopt;
  const double current = EditableTableRules::currentWidth(c.sizing, laidOut);
  const double next = EditableTableRules::resizedWidth(current, delta, c.sizing.minWidth);
  if (next == current) return;
  // Stored twice: `_userWidths` carries the width into the next `setShape`, and the copy in the
  // shape is what `relayoutColumns` reads now.
  _userWidths[size_t(column)] = next;
  c.sizing.userWidth = next;
  relayoutColumns();
}

void EditableTable::updateEmpty() {
  // A table with an add row is not empty even without data, as the view has to stay visible for
  // the user to add the first line.
  const bool empty = _shape.rowCount == 0 && addKind() == EditableTableAddKind::none;
  _empty->setText(_shape.emptyText);
  // The size asked for changes with the rows and the empty text only: a rebuild that changed
  // values alone lays nothing out again.
  const bool changed = empty != _empty->isVisibleTo(this) || _model->rowCount() != _hintRows;
  _empty->setVisible(empty);
  _view->setVisible(!empty);
  _hintRows = _model->rowCount();
  if (changed) updateGeometry();
}

// Restarts the fade with the row just left as the one fading out; an empty key means no row. Only
// one row can fade out at a time: if the pointer goes from a to b and on to c during a fade, a's
// button goes at once while b's fades.
void EditableTable::setHovered(const QString& key) {
  if (key == _hoveredKey) return;
  _fadingKey = _hoveredKey;
  _hoveredKey = key;
  _deleteFade->stop();
  _deleteFade->setDuration(int(timings().editableTableDeleteFade.count()));
  _deleteFade->start();
  _view->viewport()->update();
}

void EditableTable::handleClick(const QPoint& pos) { activateCell(_view->indexAt(pos), pos); }

// Serves the Delete key, the activation key and the click on the button. The range test also turns
// away the add row, which lies after the data rows.
void EditableTable::deleteRowByKey(int row) {
  // The button shows only under the pointer on a desktop: the keyboard reaches it wherever the
  // table offers deleting.
  if (!_shape.editable || !_shape.onDelete || row < 0 || row >= _shape.rowCount) return;
  runDetached(_shape.onDelete(row), QStringLiteral("deleting a line"), ShowFailure::apiMessage);
}

void EditableTable::activateCell(const QModelIndex& index, const QPoint& pos) {
  if (!index.isValid()) return;
  const int row = index.row();
  if (row >= _model->dataRows()) {
    // With `addRowContent` set, that widget fills the row and handles its own presses. In an
    // inline add row the boxes do so, and nothing happens here.
    if (addKind() == EditableTableAddKind::tapRow && _shape.editable && !_shape.addRowContent && _shape.onTapAdd) {
      _shape.onTapAdd();
    }
    return;
  }
  if (hasActionColumn() && index.column() == 0) {
    if (deleteShown(row)) deleteRowByKey(row);
    return;
  }
  const int column = index.column() - (hasActionColumn() ? 1 : 0);
  if (cellTappable(column)) {
    // A copy: the caller may set the table again while it runs.
    const auto& c = _shape.columns[size_t(column)];
    // A column with both callbacks gets `onTapAt`, which is also told the cell's rectangle and the
    // point pressed.
    if (c.onTapAt) {
      const auto tap = c.onTapAt;
      tap(row, _view->visualRect(index), pos);
    } else {
      const auto tap = c.onTap;
      tap(row);
    }
    return;
  }
  // Read-only cells come through here too; `openCell` turns them away.
  openCell(row, column);
}

bool EditableTable::eventFilter(QObject* watched, QEvent* event) {
  // Put off to the next turn, when the view has given its viewport the new width that
  // `relayoutColumns` measures.
  if (watched == _view && event->type() == QEvent::Resize) {
    QTimer::singleShot(0, this, [this] { relayoutColumns(); });
  }
  if (watched == _view && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Works from any cell of the row. The key is consumed even when `deleteRowByKey` then finds
    // that the table offers no deleting.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && _view->currentIndex().isValid()) {
      deleteRowByKey(_view->currentIndex().row());
      return true;
    }
  }
  if (watched != _view->viewport()) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Resize:
      relayoutColumns();
      break;
    case QEvent::MouseMove: {
      const QModelIndex index = _view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      const bool dataRow = index.isValid() && index.row() < _model->dataRows();
      setHovered(dataRow ? _shape.rowKey(index.row()) : QString());
      const int column = index.column() - (hasActionColumn() ? 1 : 0);
      // A negative column on a data row is the action column. `setHovered` has run just above, so
      // `deleteShown` already answers for the row under the pointer.
      const bool clickable = dataRow ? (cellEditable(column) || cellTappable(column) ||
                                        (column < 0 && deleteShown(index.row())))
                                     : (index.isValid() && addKind() == EditableTableAddKind::tapRow &&
                                        _shape.editable && !_shape.addRowContent);
      if (clickable) {
        _view->viewport()->setCursor(Qt::PointingHandCursor);
      } else {
        _view->viewport()->unsetCursor();
      }
      break;
    }
    case QEvent::Leave: {
      const QString left = _hoveredKey;
      // The hover is cleared a turn later, and only if no mouse move has named another row by
      // then, so a new row's fade is not cut off.
      QTimer::singleShot(0, this, [this, left] {
        if (_hoveredKey == left) setHovered({});
      });
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) handleClick(mouse->position().toPoint());
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// Asks for enough height to show all rows without scrolling: a header of 32 and three rows of 40
// give 32 + 1 + 120 = 153, where the 1 is the top margin set in the constructor. A sideways scroll
// bar adds its own height.
QSize EditableTable::sizeHint() const {
  if (_empty->isVisible()) return _empty->sizeHint();
  int height = _header->sizeHint().height() + 1;
  for (int r = 0; r < _model->rowCount(); ++r) height += _view->rowHeight(r);
  // Narrower than `minTableWidth` scrolls sideways, so the width asked for is modest.
  const int width = 240;
  return {width, height + (_widths.scrolls ? _view->horizontalScrollBar()->sizeHint().height() : 0)};
}

}  // namespace tavoro
