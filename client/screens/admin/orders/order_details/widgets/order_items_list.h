#pragma once
// The lines of an order on the compact Details tab, painted by one view: the full display name
// (two lines at most; a returned line struck through in the secondary colour with a "Returned"
// badge), under it the quantity, unit and unit price, and at the right the line total. The view is
// as tall as its rows (the tab scrolls), and only shows.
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
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class OrderItemsView : public QListView {
  Q_OBJECT
 public:
  explicit OrderItemsView(QWidget* parent = nullptr);

  OrderItemsModel* itemsModel() const { return _model; }
  void setItems(std::vector<OrderItem> items);
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int _rowsHeight() const;

  OrderItemsModel* _model;
};

}  // namespace tavoro
