// The pieces of `EditableTable`: the model over its rows, the painting delegate, the header with
// its resize handles and the text box of the editing cell and of the inline add row.
#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <vector>

#include "shared/lists/paginated_list_model.h"

class QLabel;
class QLineEdit;

namespace tavoro {

class EditableTable;

// A borderless text box on a light tint with an error message under it. Boxes of one tap group
// (the add row's) count a press on another box of the group as inside.
class EditableTableBox : public QWidget {
  Q_OBJECT
 public:
  explicit EditableTableBox(const QString& text, const QString& hint, QWidget* parent = nullptr);
  ~EditableTableBox() override;

  QLineEdit* lineEdit() const { return _edit; }
  QString text() const;
  void setText(const QString& text);
  QString error() const { return _errorText; }
  void setError(const QString& message);
  void setTapGroup(std::function<bool(QWidget*)> insideGroup) { _insideGroup = std::move(insideGroup); }

  std::function<void()> onEnter;
  std::function<void()> onEscape;
  std::function<void()> onFocusLost;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* _edit;
  QLabel* _error;
  QString _errorText;
  std::function<bool(QWidget*)> _insideGroup;
  bool _watchingTaps = false;
};

class EditableTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Role { HintRole = ListRoles::firstListRole, KindRole, KeyRole };
  enum class RowKind { data, addRow };

  explicit EditableTableModel(EditableTable* table);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Brings the model to the table's shape: rows added or removed at the end of the lines keep the
  // live widgets of the others (the add row's boxes among them); a change of columns resets.
  // With `announceAll` every cell is reported changed; without it the table reports the cells
  // whose shown values changed (`cellChanged`). True when rows or columns came or went.
  bool sync(int dataRows, int columns, bool addRow, bool announceAll = true);
  void cellChanged(const QModelIndex& index) { emit dataChanged(index, index); }
  int dataRows() const { return _dataRows; }
  bool hasAddRow() const { return _addRow; }

 private:
  EditableTable* _table;
  int _dataRows = 0;
  int _columns = 0;
  bool _addRow = false;
};

class EditableTableDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit EditableTableDelegate(EditableTable* table);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Built cells take the cell's rectangle as it is: no text is laid out for them (a long grid
  // places every built cell on each layout).
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  EditableTable* _table;
};

// Column titles (12 px semi-bold, muted, elided), lines between them and a resize handle on the
// right edge of each resizable column but the last: 8 px and invisible with desktop chrome, 22 px
// with a grip otherwise. A drag reports each move's horizontal distance.
class EditableTableHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit EditableTableHeader(EditableTable* table);

  // The view column whose handle lies under `x` (viewport coordinates), or -1.
  int handleAt(int x) const;
  int handleWidth() const;
  bool hasHandle(int viewColumn) const;

 signals:
  void dragged(int viewColumn, double delta);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 public:
  QSize sizeHint() const override;

 private:
  EditableTable* _table;
  int _dragColumn = -1;
  int _lastX = 0;
};

}  // namespace tavoro
