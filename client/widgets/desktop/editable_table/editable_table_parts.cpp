/*
 * Supplies the pieces the grid is drawn and typed with: a text box with an error line, a model, a
 * painting delegate and a header with drag handles. The model stores only counts; values, hints
 * and titles are read from the table's shape when the view asks, so the shape must cover the
 * counts given to `sync`. The delegate adds the table's hover, busy and delete-fade state as it
 * paints. With an action column, view columns run one ahead of table columns, and model, delegate
 * and header each subtract it. Box and header report input through callbacks and a signal and
 * change no table data themselves.
 */
#include "widgets/desktop/editable_table/editable_table_parts.h"

#include "app/config/colors_config.h"
#include "app/layout/app_layout.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/shared/icons/app_icons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Starts from the application font, so the family follows the app while size, weight and slant are
// set here.
QFont editableTableFont(int pixelSize, QFont::Weight weight, bool italic = false) {
  QFont font = QApplication::font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  font.setItalic(italic);
  return font;
}

bool editableTableDesktopChrome(const QWidget* widget) {
  return AppLayout::useDesktopChrome(AppLayout::viewSize(widget));
}

}  // namespace

// --- box -----------------------------------------------------------------------------------------

EditableTableBox::EditableTableBox(const QString& text, const QString& hint, QWidget* parent)
    : QWidget(parent), _edit(new QLineEdit(text, this)), _error(new QLabel(this)) {
  setAttribute(Qt::WA_StyledBackground, true);
  setAutoFillBackground(false);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 4, 6, 4);
  column->setSpacing(2);
  _edit->setObjectName(QStringLiteral("editable_table_box"));
  _edit->setPlaceholderText(hint);
  _edit->setFrame(false);
  _edit->setFont(editableTableFont(13, QFont::DemiBold));
  // The tint is worked out once, at construction: a box that is already open keeps its colour if
  // the primary colour changes later.
  const QColor tint = ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.06);
  // `HexArgb` keeps the alpha in the colour's name; the default name format would drop it and the
  // tint would come out opaque.
  _edit->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: none; border-radius: 4px; "
                                      "padding: 4px 6px; } QLineEdit:disabled { background: transparent; }")
                           .arg(tint.name(QColor::HexArgb)));
  // The hint shows in italics: the box is italic while empty.
  auto italicWhenEmpty = [edit = _edit] {
    QFont font = edit->font();
    font.setItalic(edit->text().isEmpty());
    font.setWeight(edit->text().isEmpty() ? QFont::Normal : QFont::DemiBold);
    edit->setFont(font);
  };
  // `textChanged` fires only on later changes, so the text given to the constructor needs this
  // first call.
  italicWhenEmpty();
  connect(_edit, &QLineEdit::textChanged, this, italicWhenEmpty);
  QPalette palette = _edit->palette();
  palette.setColor(QPalette::PlaceholderText, ColorsConfig::dynamicTextSecondary());
  _edit->setPalette(palette);
  _error->setObjectName(QStringLiteral("editable_table_box_error"));
  _error->setFont(editableTableFont(11, QFont::Normal));
  QPalette errorPalette = _error->palette();
  errorPalette.setColor(QPalette::WindowText, QColor(0xD3, 0x2F, 0x2F));
  _error->setPalette(errorPalette);
  _error->setWordWrap(true);
  _error->hide();
  column->addWidget(_edit);
  column->addWidget(_error);
  // The filter sees the line edit's keys and focus changes before the edit does. The focus proxy
  // below passes focus given to the box on to the edit, so callers can focus the box itself.
  _edit->installEventFilter(this);
  setFocusProxy(_edit);
}

EditableTableBox::~EditableTableBox() {
  // A box destroyed while it has the focus still has its filter on the application, because the
  // removal on focus loss has not run.
  if (_watchingTaps) qApp->removeEventFilter(this);
}

QString EditableTableBox::text() const { return _edit->text(); }

void EditableTableBox::setText(const QString& text) { _edit->setText(text); }

// An empty message hides the label, and the box shrinks back to the edit alone. `updateGeometry`
// tells the parent layout that the size hint changed.
void EditableTableBox::setError(const QString& message) {
  _errorText = message;
  _error->setText(message);
  _error->setVisible(!message.isEmpty());
  updateGeometry();
}

// Serves two sources: the line edit, watched for the box's whole life, and the entire application,
// watched only while the edit has the focus. Only handled keys return true; everything else
// travels on to its receiver.
bool EditableTableBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _edit) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Return is the main key and Enter the keypad's. Without an `onEnter` callback the key is
        // not consumed and goes on to the line edit; Escape below works the same way.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && onEnter) {
          onEnter();
          return true;
        }
        if (key->key() == Qt::Key_Escape && onEscape) {
          onEscape();
          return true;
        }
        break;
      }
      case QEvent::FocusIn:
        // The flag pairs each install with one removal and also tells the code below whether
        // presses elsewhere matter now.
        if (!_watchingTaps) {
          qApp->installEventFilter(this);
          _watchingTaps = true;
        }
        break;
      case QEvent::FocusOut:
        if (_watchingTaps) {
          qApp->removeEventFilter(this);
          _watchingTaps = false;
        }
        if (onFocusLost) {
          // The callback may close this box; let the focus change finish first.
          auto callback = onFocusLost;
          callback();
        }
        break;
      default:
        break;
    }
    return false;
  }
  // A press outside the box (and outside its tap group) takes the focus away, as a tap outside
  // a text field does.
  if (_watchingTaps && event->type() == QEvent::MouseButtonPress) {
    // Application-wide filtering also brings presses sent to objects that are not widgets, such as
    // a QWindow; the cast gives null for them and they are skipped.
    auto* target = qobject_cast<QWidget*>(watched);
    if (target && !target->isWindow()) {
      const bool inside = target == this || isAncestorOf(target) || (_insideGroup && _insideGroup(target));
      // Clearing the focus sends the edit a FocusOut, so the press ends in the same branch above
      // as any other loss of focus. The press itself is not consumed: the widget that was clicked
      // still gets it.
      if (!inside && _edit->hasFocus()) _edit->clearFocus();
    }
  }
  return false;
}

// --- model ---------------------------------------------------------------------------------------

EditableTableModel::EditableTableModel(EditableTable* table) : QAbstractTableModel(table), _table(table) {}

int EditableTableModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a cell, and cells have no children in a table. The add row counts as one
  // extra row after the data: 3 data rows with an add row give 4, the add row at index 3.
  return parent.isValid() ? 0 : _dataRows + (_addRow ? 1 : 0);
}

int EditableTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : _columns;
}

// Brings the counts in line with the shape and returns whether the structure changed. A different
// column count or an add row coming or going resets the whole model; otherwise rows are added or
// removed at the end of the data. If only values changed, the result is false, and the view hears
// of it here only with `announceAll`.
bool EditableTableModel::sync(int dataRows, int columns, bool addRow, bool announceAll) {
  if (columns != _columns || addRow != _addRow) {
    beginResetModel();
    _dataRows = dataRows;
    _columns = columns;
    _addRow = addRow;
    endResetModel();
    return true;
  }
  bool structural = false;
  if (dataRows > _dataRows) {
    // Going from 3 to 5 rows inserts 3 to 4, which pushes an add row from index 3 to 5. The count
    // must change between the begin and end calls, as Qt requires.
    beginInsertRows({}, _dataRows, dataRows - 1);
    _dataRows = dataRows;
    endInsertRows();
    structural = true;
  } else if (dataRows < _dataRows) {
    beginRemoveRows({}, dataRows, _dataRows - 1);
    _dataRows = dataRows;
    endRemoveRows();
    structural = true;
  }
  // Rows are matched by position, not by key: deleting the first of 3 rows arrives here as
  // removing index 2, while rows 0 and 1 now show other values. So a structural change also
  // announces all cells. The guards keep an empty table from building an invalid index.
  if ((announceAll || structural) && rowCount() > 0 && _columns > 0) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, _columns - 1));
  }
  return structural;
}

// `KindRole` is answered first because it is the one role the add row has a value for; that row
// has no entry in the shape, so a row lookup with its index would run past the data.
QVariant EditableTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto& shape = _table->shape();
  const bool addRow = index.row() >= _dataRows;
  if (role == KindRole) return static_cast<int>(addRow ? RowKind::addRow : RowKind::data);
  if (addRow) return {};
  if (role == KeyRole) return shape.rowKey(index.row());
  const int column = index.column() - (_table->hasActionColumn() ? 1 : 0);
  // The action column gives -1 here and must return before the column list is indexed.
  if (column < 0) {
    if (role == Qt::ToolTipRole && _table->deleteShown(index.row())) return QStringLiteral("Delete");
    return {};
  }
  const auto& c = shape.columns[size_t(column)];
  switch (role) {
    case Qt::DisplayRole:
      // A cell with a builder reports no text, since its widget does the showing; its accessible
      // text below is then the header alone.
      return c.valueOf && !c.cellBuilder ? c.valueOf(index.row()) : QString();
    case ListRoles::automationId:
      // The cell's automation identifier: the row key, "::" and the column.
      return EditableTable::cellKey(shape.rowKey(index.row()), column);
    case Qt::AccessibleTextRole: {
      // What a screen reader speaks: the column's name and the cell's value.
      const QString value = c.valueOf && !c.cellBuilder ? c.valueOf(index.row()) : QString();
      return value.isEmpty() ? c.header : c.header + QStringLiteral(": ") + value;
    }
    case HintRole:
      return c.hint;
    case Qt::ToolTipRole:
      return c.toolTipOf ? QVariant(c.toolTipOf(index.row())) : QVariant();
    default:
      return {};
  }
}

QVariant EditableTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  const int column = section - (_table->hasActionColumn() ? 1 : 0);
  if (column < 0 || column >= int(_table->shape().columns.size())) return {};
  return _table->shape().columns[size_t(column)].header;
}

// --- delegate ------------------------------------------------------------------------------------

EditableTableDelegate::EditableTableDelegate(EditableTable* table) : QStyledItemDelegate(table), _table(table) {}

QSize EditableTableDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // The same minimum for every cell, whatever it holds; a row that needs more height for a widget
  // must get it elsewhere.
  return {0, int(EditableTableRules::rowMinHeight)};
}

void EditableTableDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                 const QModelIndex& index) const {
  // The text boxes keep the style's placement; built cells fill their cell.
  if (qobject_cast<EditableTableBox*>(editor)) return QStyledItemDelegate::updateEditorGeometry(editor, option, index);
  if (editor->geometry() != option.rect) editor->setGeometry(option.rect);
}

void EditableTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const auto& shape = _table->shape();
  // The cast is unchecked: the delegate works only on a view that uses this model directly, with
  // no proxy in between.
  auto* model = static_cast<const EditableTableModel*>(index.model());
  const bool addRow = index.row() >= model->dataRows();
  const bool action = _table->hasActionColumn() && index.column() == 0;
  const int column = index.column() - (_table->hasActionColumn() ? 1 : 0);
  const QRect rect = option.rect;
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor muted = ColorsConfig::dynamicTextSecondary();

  // Every return below has to restore the painter first, or opacity, pen and font would leak into
  // the next cell.
  painter->save();
  if (addRow) {
    painter->fillRect(rect, ColorsConfig::withAlpha(primary, 0.04));
  } else if (shape.rowKey(index.row()) == _table->hoveredKey()) {
    painter->fillRect(rect, ColorsConfig::withAlpha(primary, 0.05));
  }
  // a line under every row but the last when no add row follows
  if (addRow || index.row() < model->dataRows() - 1 || model->hasAddRow()) {
    painter->setPen(ColorsConfig::dynamicBorder());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  }

  if (action) {
    const qreal dpr = painter->device()->devicePixelRatioF();
    if (addRow) {
      // The tap-to-add row is dimmed when the table is not editable, the inline row while an add
      // is running.
      const bool dim = shape.onTapAdd ? !shape.editable : _table->isAddRowBusy();
      painter->setOpacity(dim ? 0.4 : 1.0);
      const QPixmap plus = AppIcons::pixmap(AppIcon::add, 18, primary, dpr);
      painter->drawPixmap(QRect(rect.center() - QPoint(8, 8), QSize(18, 18)), plus);
    } else if (const double opacity = _table->deleteOpacity(index.row()); opacity > 0) {
      painter->setOpacity(opacity);
      const QPixmap bin = AppIcons::pixmap(AppIcon::deleteBin, 18, QColor(0xD3, 0x2F, 0x2F), dpr);
      painter->drawPixmap(QRect(rect.center() - QPoint(8, 8), QSize(18, 18)), bin);
    }
    painter->restore();
    return;
  }

  const QRect textRect = rect.adjusted(12, 0, -12, 0);
  if (addRow) {
    // The tap-to-add row's label (the inline row's boxes are live widgets).
    if (shape.onTapAdd && column == 0 && !shape.addRowContent) {
      painter->setFont(editableTableFont(13, QFont::Normal, true));
      painter->setPen(muted);
      // The 22 pixels leave room for the chevron: a gap of 4 and a width of 16. In a cell 200 wide
      // the text area is 176, so the label gets at most 154 and the chevron ends by 174.
      const QString label = painter->fontMetrics().elidedText(shape.addLabel, Qt::ElideRight, textRect.width() - 22);
      painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, label);
      const int x = textRect.left() + painter->fontMetrics().horizontalAdvance(label) + 4;
      const QPixmap chevron = AppIcons::pixmap(AppIcon::chevronDown, 16, muted, painter->device()->devicePixelRatioF());
      painter->drawPixmap(QRect(x, rect.center().y() - 7, 16, 16), chevron);
    }
    painter->restore();
    return;
  }

  // A built cell gets only the row's tint and line from here; its widget supplies the content.
  if (column < 0 || column >= int(shape.columns.size()) || shape.columns[size_t(column)].cellBuilder) {
    painter->restore();
    return;
  }
  const bool editable = _table->cellEditable(column) || _table->cellTappable(column);
  if (editable && option.state.testFlag(QStyle::State_MouseOver)) {
    painter->fillRect(rect.adjusted(2, 2, -2, -2), ColorsConfig::withAlpha(primary, 0.06));
  }
  // Set after the hover tint and before the column's own `paint`, so a busy cell fades its
  // content, custom painted or not, but not its tint.
  if (_table->isCellBusy(index.row(), column)) painter->setOpacity(0.5);
  if (const auto& paintCell = shape.columns[size_t(column)].paint) {
    paintCell(painter, option, index.row());
    painter->restore();
    return;
  }
  const QString value = index.data(Qt::DisplayRole).toString();
  // A value of spaces only counts as empty and shows the hint, which stays at the left even in a
  // column with `alignEnd`.
  if (value.trimmed().isEmpty()) {
    painter->setFont(editableTableFont(13, QFont::Normal, true));
    painter->setPen(muted);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(shape.columns[size_t(column)].hint, Qt::ElideRight,
                                                        textRect.width()));
  } else {
    painter->setFont(editableTableFont(13, QFont::DemiBold));
    painter->setPen(ColorsConfig::dynamicTextPrimary());
    const Qt::Alignment side = shape.columns[size_t(column)].alignEnd ? Qt::AlignRight : Qt::AlignLeft;
    painter->drawText(textRect, side | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(value, Qt::ElideRight, textRect.width()));
  }
  painter->restore();
}

// --- header --------------------------------------------------------------------------------------

EditableTableHeader::EditableTableHeader(EditableTable* table) : QHeaderView(Qt::Horizontal), _table(table) {
  setObjectName(QStringLiteral("editable_table_header"));
  setSectionsClickable(false);
  setSectionsMovable(false);
  setHighlightSections(false);
  setStretchLastSection(false);
  // With no minimum, QHeaderView does not widen sections that are given a small width.
  setMinimumSectionSize(0);
  setMouseTracking(true);
}

QSize EditableTableHeader::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  size.setHeight(std::max(size.height(), int(EditableTableRules::headerMinHeight)));
  return size;
}

// The width is the whole grab zone, centred on the column's edge: 8 pixels with desktop chrome, 22
// without.
int EditableTableHeader::handleWidth() const { return editableTableDesktopChrome(this) ? 8 : 22; }

bool EditableTableHeader::hasHandle(int viewColumn) const {
  const int column = viewColumn - (_table->hasActionColumn() ? 1 : 0);
  const auto& columns = _table->shape().columns;
  // The last column never has a handle. With 3 columns and an action column, view columns 1 and 2
  // can have one, 0 and 3 cannot.
  if (column < 0 || column >= int(columns.size()) - 1) return false;
  return _table->shape().resizableColumns && columns[size_t(column)].resizable;
}

// Returns a view column, action column included, or -1. With desktop chrome an edge at 200 is hit
// from 196 to 203. Where narrow columns make zones overlap, the left one wins.
int EditableTableHeader::handleAt(int x) const {
  const int half = handleWidth() / 2;
  for (int section = 0; section < count(); ++section) {
    if (!hasHandle(section)) continue;
    const int edge = sectionViewportPosition(section) + sectionSize(section);
    if (x >= edge - half && x < edge + half) return section;
  }
  return -1;
}

void EditableTableHeader::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), ColorsConfig::dynamicSurface());
  // The first painter must end before the base class opens its own on the same viewport. The
  // bottom line is drawn last so that the sections do not cover it.
  painter.end();
  QHeaderView::paintEvent(event);
  QPainter line(viewport());
  line.setPen(ColorsConfig::dynamicBorder());
  line.drawLine(0, viewport()->height() - 1, viewport()->width(), viewport()->height() - 1);
}

void EditableTableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const int column = logicalIndex - (_table->hasActionColumn() ? 1 : 0);
  if (column < 0) return;
  painter->save();
  const auto& columns = _table->shape().columns;
  painter->setFont(editableTableFont(12, QFont::DemiBold));
  painter->setPen(ColorsConfig::dynamicTextSecondary());
  // A narrow column keeps its title whole with smaller insets where that is enough.
  const QString title = model()->headerData(logicalIndex, Qt::Horizontal).toString();
  // In a section 100 wide, a title of up to 76 pixels keeps the inset of 12. One of 80 gets an
  // inset of 6 and fits in the 88 left; longer ones are elided.
  const int inset = painter->fontMetrics().horizontalAdvance(title) > rect.width() - 24 ? 6 : 12;
  const QRect textRect = rect.adjusted(inset, 0, -inset, 0);
  painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                    painter->fontMetrics().elidedText(title, Qt::ElideRight, textRect.width()));
  if (column < int(columns.size()) - 1) {
    painter->setPen(ColorsConfig::dynamicBorder());
    painter->drawLine(rect.topRight() + QPoint(0, 8), rect.bottomRight() - QPoint(0, 8));
  }
  // With desktop chrome no grip is drawn, and only the cursor over the handle shows that the
  // column can be dragged.
  if (hasHandle(logicalIndex) && !editableTableDesktopChrome(this)) {
    const QPixmap grip =
        AppIcons::pixmap(AppIcon::dragIndicator, 16, ColorsConfig::dynamicTextSecondary(), painter->device()->devicePixelRatioF());
    painter->drawPixmap(QRect(rect.right() - 8, rect.center().y() - 8, 16, 16), grip);
  }
  painter->restore();
}

// The base class is not called here or in the other mouse handlers, so QHeaderView's own resizing
// never starts and widths change only through `dragged`.
void EditableTableHeader::mousePressEvent(QMouseEvent* event) {
  const int x = int(event->position().x());
  _dragColumn = event->button() == Qt::LeftButton ? handleAt(x) : -1;
  _lastX = x;
  event->accept();
}

void EditableTableHeader::mouseMoveEvent(QMouseEvent* event) {
  const int x = int(event->position().x());
  if (_dragColumn >= 0) {
    // Sends the step since the last move, not the distance from the press: pressed at 200 and
    // moved to 203, then 207, it sends 3 and 4. Purely vertical moves send nothing.
    if (x != _lastX) emit dragged(_dragColumn, x - _lastX);
    _lastX = x;
  } else if (handleAt(x) >= 0) {
    viewport()->setCursor(Qt::SplitHCursor);
  } else {
    viewport()->unsetCursor();
  }
  event->accept();
}

void EditableTableHeader::mouseReleaseEvent(QMouseEvent* event) {
  _dragColumn = -1;
  event->accept();
}

// Qt sends this in place of the second press, so a double click on a handle starts no drag.
void EditableTableHeader::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace tavoro
