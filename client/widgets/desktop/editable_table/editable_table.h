// The desktop grid in which a document's lines are edited in place: a header of column titles,
// one painted row per line, and at the bottom a row for adding lines (an inline row of text boxes
// or a tap-to-add row that hands control to the caller). The grid keeps no data: every change
// goes to a callback and the caller sets the table again with the new rows.
//
// Rows are painted by a delegate over a model; live widgets exist only for the editing cell, the
// add row's boxes and the cells a column builds itself (`cellBuilder`).
#pragma once

#include "shared/editable_table/editable_table_rules.h"

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QLabel;
class QPainter;
class QStyleOptionViewItem;
class QTableView;
class QVariantAnimation;

namespace tavoro {

template <class Row>
struct EditableTableColumn {
  QString header;
  std::function<QString(const Row&)> valueOf;
  // A custom cell (e.g. a picker cell); never edited by the grid.
  std::function<QWidget*(const Row&)> cellBuilder;
  // What a built cell shows. With it, a cell built before is kept while its row's key and this
  // text stay the same (a long grid then rebuilds only the cells that changed); without it every
  // build makes the column's cells anew.
  std::function<QString(const Row&)> cellSignature;
  // Saves an edited text: the row and the trimmed text, which differs from the row's value. None
  // makes the column read-only.
  std::function<QCoro::Task<void>(Row, QString)> onCommit;
  // A painted cell whose click goes to the caller (a picker opened for the row); the grid edits
  // nothing. Ignored with `cellBuilder` or `onCommit`, and while the table or column is not editable.
  std::function<void(Row)> onTap;
  // As `onTap`, with the cell's rectangle and the click's point, both in the view's viewport (a
  // popover anchored at the cell, a mark painted inside it).
  std::function<void(Row, QRect, QPoint)> onTapAt;
  // Paints the cell's content (the grid has painted the row's tint and line): cells showing more
  // than one text, icons or marks without a widget per row. `valueOf` then names what it paints,
  // so that a rebuild repaints the cell when that changes.
  std::function<void(QPainter*, const QStyleOptionViewItem&, const Row&)> paint;
  std::function<QString(const Row&)> toolTipOf;
  // Off: the inline add row has no box in this column (its text is empty).
  bool addBox = true;
  std::optional<double> width;  // none: flexible
  int flex = 1;
  double minWidth = 60;
  EditableTableValidator validator;
  QString hint;     // in an empty cell and in its box, in italics
  QString addHint;  // the add row's box; `hint` when empty
  bool editable = true;
  bool resizable = true;
  bool alignEnd = false;  // values at the cell's right edge (amounts)
};

template <class Row>
struct EditableTableConfig {
  QList<Row> rows;
  std::vector<EditableTableColumn<Row>> columns;
  std::function<QString(const Row&)> rowKey;  // unique within the table
  std::function<QCoro::Task<void>(Row)> onDelete;  // none: no delete buttons
  // The trimmed texts of a completed inline add row, one per column.
  std::function<QCoro::Task<void>(QStringList)> onAddRow;
  std::function<void()> onTapAdd;  // when set, the tap-to-add row replaces the inline add row
  QString addLabel = QStringLiteral("Add an item");
  std::function<QWidget*()> addRowContent;  // built at every build of the tap-to-add row
  // What the add row's content shows: with it the content is kept while this text is unchanged.
  std::function<QString()> addRowSignature;
  bool editable = true;
  QString emptyText;
  bool resizableColumns = true;
  double minTableWidth = 0;
};

// The table as the grid works with it: rows by index.
struct EditableTableShape {
  struct Column {
    QString header;
    std::function<QString(int)> valueOf;
    std::function<QWidget*(int)> cellBuilder;
    std::function<QString(int)> cellSignature;
    std::function<QCoro::Task<void>(int, QString)> onCommit;
    std::function<void(int)> onTap;
    std::function<void(int, QRect, QPoint)> onTapAt;
    std::function<void(QPainter*, const QStyleOptionViewItem&, int)> paint;
    std::function<QString(int)> toolTipOf;
    bool addBox = true;
    EditableTableRules::ColumnSizing sizing;
    EditableTableValidator validator;
    QString hint;
    QString addHint;
    bool editable = true;
    bool resizable = true;
    bool alignEnd = false;
  };
  int rowCount = 0;
  std::function<QString(int)> rowKey;
  std::vector<Column> columns;
  std::function<QCoro::Task<void>(int)> onDelete;
  std::function<QCoro::Task<void>(QStringList)> onAddRow;
  std::function<void()> onTapAdd;
  QString addLabel;
  std::function<QWidget*()> addRowContent;
  std::function<QString()> addRowSignature;
  bool editable = true;
  QString emptyText;
  bool resizableColumns = true;
  double minTableWidth = 0;
};

enum class EditableTableAddKind { none, inlineRow, tapRow };

class EditableTableModel;
class EditableTableHeader;
class EditableTableBox;

class EditableTable : public QWidget {
  Q_OBJECT
 public:
  explicit EditableTable(QWidget* parent = nullptr);
  ~EditableTable() override;

  template <class Row>
  void setTable(EditableTableConfig<Row> config);
  void setShape(EditableTableShape shape);

  // State, for the screens' tests and the gallery.
  const EditableTableShape& shape() const { return _shape; }
  EditableTableAddKind addKind() const;
  bool hasActionColumn() const;
  QString editingKey() const { return _editingKey; }
  static QString cellKey(const QString& rowKey, int column);
  bool isCellBusy(int row, int column) const;
  bool isAddRowBusy() const { return _addBusy; }
  QString hoveredKey() const { return _hoveredKey; }
  // Whether a row's delete button is shown and usable now.
  bool deleteShown(int row) const;
  const EditableTableRules::Widths& resolvedWidths() const { return _widths; }
  std::optional<double> userWidth(int column) const;
  QTableView* view() const { return _view; }
  QLabel* emptyLabel() const { return _empty; }
  EditableTableHeader* header() const { return _header; }
  // The editing cell's box, or none.
  EditableTableBox* editor() const;
  // The inline add row's box of a column, or none (also for a column without one).
  EditableTableBox* addBox(int column) const;
  // The view column that shows a table column.
  int viewColumn(int column) const { return column + (hasActionColumn() ? 1 : 0); }

  // Makes a cell the editing cell (as a click on it does); ignored for a cell that cannot edit.
  void openCell(int row, int column);
  // A resize drag's move on a column's handle.
  void resizeColumnBy(int column, double delta);
  // The inline add row's submit (`force`: Enter in its last box).
  void submitAddRow(bool force);

  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class EditableTableDelegate;

  bool cellEditable(int column) const;
  bool cellTappable(int column) const;
  QModelIndex indexOfCell(const QString& key) const;
  void relayoutColumns();
  void rebuildIndexWidgets();
  void buildAddRow();
  void closeEditor();
  void dropAddBoxes();
  void commitEditor();
  void setHovered(const QString& key);
  void handleClick(const QPoint& pos);
  // A click on the cell at `index`, at `pos` in viewport coordinates (the cell's centre for a key).
  void activateCell(const QModelIndex& index, const QPoint& pos);
  // Delete on the keyboard: the row's delete action when the table offers it.
  void deleteRowByKey(int row);
  void updateRowHeight(int viewRow, QWidget* widget);
  void updateEmpty();
  // What the cells look like beside their values (editable flag, headers, hints).
  static QString lookOf(const EditableTableShape& shape);
  // Reports the shown text cells whose value changed since the last build.
  void announceChangedCells();
  void addBoxFocusLost();
  double deleteOpacity(int row) const;

  QCoro::Task<void> runCommit(QString key, QCoro::Task<void> commit, QString text);
  QCoro::Task<void> runAddRow(int generation, QCoro::Task<void> add);

  EditableTableShape _shape;
  EditableTableModel* _model;
  QTableView* _view;
  EditableTableHeader* _header;
  QLabel* _empty;
  EditableTableRules::Widths _widths;
  std::vector<std::optional<double>> _userWidths;
  QString _hoveredKey;
  QString _fadingKey;  // the row whose delete button is fading out
  QVariantAnimation* _deleteFade;
  QString _editingKey;
  QPointer<EditableTableBox> _editor;
  QSet<QString> _busyCells;
  std::vector<QPointer<EditableTableBox>> _addBoxes;
  int _addGeneration = 0;  // bumped when the add row's boxes are made anew
  bool _addBusy = false;
  QList<QPointer<QWidget>> _builtCells;
  // The built cells by place (view row, table column) with the signature they were built for.
  struct BuiltCell {
    QString signature;
    QPointer<QWidget> holder;
  };
  QHash<quint64, BuiltCell> _cellWidgets;
  BuiltCell _addRowCell;  // the tap-to-add row's content and its signature
  int _hintRows = -1;  // the rows the size hint was last asked for
  QHash<QString, QString> _shownValues;  // the values of the text cells in view, by cell key
};

template <class Row>
void EditableTable::setTable(EditableTableConfig<Row> config) {
  auto rows = std::make_shared<const QList<Row>>(std::move(config.rows));
  EditableTableShape shape;
  shape.rowCount = static_cast<int>(rows->size());
  if (config.rowKey) {
    shape.rowKey = [rows, key = config.rowKey](int i) { return key(rows->at(i)); };
  } else {
    shape.rowKey = [](int i) { return QString::number(i); };
  }
  for (auto& c : config.columns) {
    EditableTableShape::Column column;
    column.header = c.header;
    if (c.valueOf) column.valueOf = [rows, f = c.valueOf](int i) { return f(rows->at(i)); };
    if (c.cellBuilder) column.cellBuilder = [rows, f = c.cellBuilder](int i) { return f(rows->at(i)); };
    if (c.cellSignature) column.cellSignature = [rows, f = c.cellSignature](int i) { return f(rows->at(i)); };
    if (c.onCommit) {
      column.onCommit = [rows, f = c.onCommit](int i, QString text) { return f(rows->at(i), std::move(text)); };
    }
    if (c.onTap) column.onTap = [rows, f = c.onTap](int i) { f(rows->at(i)); };
    if (c.onTapAt) {
      column.onTapAt = [rows, f = c.onTapAt](int i, QRect cell, QPoint pos) { f(rows->at(i), cell, pos); };
    }
    if (c.paint) {
      column.paint = [rows, f = c.paint](QPainter* painter, const QStyleOptionViewItem& option, int i) {
        f(painter, option, rows->at(i));
      };
    }
    if (c.toolTipOf) column.toolTipOf = [rows, f = c.toolTipOf](int i) { return f(rows->at(i)); };
    column.addBox = c.addBox;
    column.sizing = {std::nullopt, c.width, c.flex, c.minWidth};
    column.validator = c.validator;
    column.hint = c.hint;
    column.addHint = c.addHint.isEmpty() ? c.hint : c.addHint;
    column.editable = c.editable;
    column.resizable = c.resizable;
    column.alignEnd = c.alignEnd;
    shape.columns.push_back(std::move(column));
  }
  if (config.onDelete) shape.onDelete = [rows, f = config.onDelete](int i) { return f(rows->at(i)); };
  shape.onAddRow = std::move(config.onAddRow);
  shape.onTapAdd = std::move(config.onTapAdd);
  shape.addLabel = config.addLabel;
  shape.addRowContent = std::move(config.addRowContent);
  shape.addRowSignature = std::move(config.addRowSignature);
  shape.editable = config.editable;
  shape.emptyText = config.emptyText;
  shape.resizableColumns = config.resizableColumns;
  shape.minTableWidth = config.minTableWidth;
  setShape(std::move(shape));
}

}  // namespace tavoro
