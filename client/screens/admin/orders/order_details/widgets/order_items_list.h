#pragma once
// The lines of an order on the compact Details tab, painted by one view: the full display name
// (two lines at most; a returned line struck through in the secondary colour with a "Returned"
// badge), under it the quantity, unit and unit price, and at the right the line total. The view is
// as tall as its rows (the tab scrolls), and only shows. Each row's height is measured once per
// width and set of lines (a measure lays the name out): the view's own height and its list layout,
// which ask several times a pass, read the same heights.
#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <vector>

#include "shared/models/order_models.h"

namespace tavoro {

class OrderItemsModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Roles { nameRole = Qt::UserRole + 16, quantityLineRole, totalRole, returnedRole };

  explicit OrderItemsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  void setItems(std::vector<OrderItem> items);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<OrderItem> _items;
};

class OrderItemDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The height its `OrderItemsView` measured for that width, else measured now.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The row's height at `width`, laid out now.
  static int measureHeight(const QModelIndex& index, int width);
};

class OrderItemsView : public QListView {
  Q_OBJECT
 public:
  explicit OrderItemsView(QWidget* parent = nullptr);

  OrderItemsModel* itemsModel() const { return _model; }
  void setItems(std::vector<OrderItem> items);
  QSize sizeHint() const override;
  // The height of `row` at the viewport width `width` (measured once per width and set of lines).
  int rowHeight(int row, int width) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int _rowsHeight() const;
  void _measure(int width) const;
  void _forgetHeights();

  OrderItemsModel* _model;
  mutable int _measuredWidth = -1;  // the width `_heights` hold for; -1: none
  mutable std::vector<int> _heights;
  mutable int _measuredTotal = 0;
};

}  // namespace tavoro
