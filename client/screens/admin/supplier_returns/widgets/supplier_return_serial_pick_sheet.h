#pragma once
// The picker of the serial numbers a supplier return sends back for one goods-receipt line: a
// search over the line's serials, between 1 and `maxCount` of them ticked by click or by an exact
// scan. A modal dialog over the whole window whose barrier does not close it. The search and the
// choice live in `SupplierReturnSerialPickController`; the dialog shows them.
#include <QAbstractListModel>
#include <QList>
#include <QListView>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/supplier_returns/supplier_return_serial_selection.h"
#include "shared/lists/paginated_list_model.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace tavoro {

class FormInput;
class OverlayRoute;
class PrimaryButton;
class SupplierReturnSerialPickController;
class WrapLayout;

// The rows of the last search, read from the controller: the number, the status, whether it is
// chosen, selectable and reacting to the pointer. The automation id is "return_serial_row_<i>".
class SupplierReturnSerialRowModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    numberRole = ListRoles::firstListRole,  // trimmed; the display text is "—" when it is empty
    statusRole,                             // trimmed; empty when blank
    selectableRole,
    interactiveRole,
  };

  explicit SupplierReturnSerialRowModel(const SupplierReturnSerialPickController* controller, QObject* parent = nullptr);
  // New rows reset the model; the same rows again only repaint their ticks and states.
  void refresh();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  const SupplierReturnSerialPickController* _controller;
  quint64 _version = 0;
  int _rows = 0;
};

// Paints a row: the tick box (or the block mark of a serial that cannot be chosen), the number
// (struck through when it cannot be chosen) and the status pill; a divider above all but the first.
class SupplierReturnSerialRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The rows' list: the pointing hand over a row that reacts, the forbidden cursor over one that
// does not; a click or Enter on a reacting row emits `activated`.
class SupplierReturnSerialRowList : public QListView {
  Q_OBJECT
 public:
  explicit SupplierReturnSerialRowList(QWidget* parent = nullptr);
  // The cursor for the row under the pointer (rows change state under a still pointer).
  void updateCursor();

 signals:
  void rowActivated(int row);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void _activate(const QModelIndex& index);
};

class SupplierReturnSerialPickSheet : public QWidget {
  Q_OBJECT
 public:
  static constexpr int dialogMaxWidth = 460;
  static constexpr int dialogMaxHeight = 620;
  static constexpr int windowMargin = 24;

  SupplierReturnSerialPickSheet(QList<Id> excludedSerialIds, Id goodsReceiptItemId, QString productName, int maxCount,
                                QList<SupplierReturnSerialSelection> initial, QWidget* parent = nullptr);

  using QWidget::show;
  // The chosen serials in the order they were chosen, or none when closed or cancelled. None at
  // once, with nothing shown, without a line id or with a maximum below 1.
  static QCoro::Task<std::optional<QList<SupplierReturnSerialSelection>>> show(
      QPointer<QWidget> context, QList<Id> excludedSerialIds, Id goodsReceiptItemId, QString productName, int maxCount,
      QList<SupplierReturnSerialSelection> initial = {});
  // Opens the dialog; null where `show` shows nothing.
  static OverlayRoute* open(QWidget* context, QList<Id> excludedSerialIds, Id goodsReceiptItemId,
                            QString productName, int maxCount, QList<SupplierReturnSerialSelection> initial = {});

  SupplierReturnSerialPickController* controller() const { return _controller; }
  QLineEdit* searchEdit() const;
  SupplierReturnSerialRowList* resultList() const { return _list; }
  QAbstractButton* useButton() const;
  // The result area's shown page: "return_serial_loading", "_error", "_empty" or "_results".
  QString shownState() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _onSearchChanged(const QString& text);
  void _clearSearch();
  void _toggleRow(int row);
  void _save();
  void _redraw();
  void _redrawChips();

  SupplierReturnSerialPickController* _controller = nullptr;
  bool _started = false;
  // Set while the dialog itself changes the field's text (no search follows).
  bool _settingText = false;
  FormInput* _search = nullptr;
  QWidget* _clear = nullptr;
  QLabel* _note = nullptr;
  QWidget* _chips = nullptr;
  WrapLayout* _chipLayout = nullptr;
  QStackedWidget* _area = nullptr;
  QWidget* _loading = nullptr;
  QLabel* _error = nullptr;
  QLabel* _empty = nullptr;
  SupplierReturnSerialRowList* _list = nullptr;
  SupplierReturnSerialRowModel* _model = nullptr;
  PrimaryButton* _use = nullptr;
};

}  // namespace tavoro
