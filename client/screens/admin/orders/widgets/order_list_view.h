#pragma once
// The phone order list of the orders and kitchen screens: the kit's paged painted list over
// `OrderListModel`, painted by `OrderListDelegate`.
//   - the loading skeleton (eight rows) while a first page loads and no row is loaded, or, with
//     `skeletonOnEveryFirstPage`, while any first page loads;
//   - the controller's failure with "Retry" (a refresh) when its last load failed and no row is
//     loaded, until a load succeeds;
//   - the empty state (a document icon over the empty text) when nothing loads and no row is
//     loaded;
//   - otherwise the rows, and a centred spinner row under them while a next page loads.
// Pull to refresh, the next page within 200 px of the end and the list keys are the kit list's.
// A card reports its order; headings do nothing.
#include "shared/models/order_models.h"
#include "widgets/shared/lists/paged_painted_list_view.h"

namespace tavoro {

class OrderListModel;

struct OrderListViewOptions {
  QString emptyText;
  int emptyIconSide = 64;
  bool skeletonOnEveryFirstPage = false;
  // Free room under the last row (a floating button must not cover the last card).
  int bottomPadding = 8;
};

class OrderListView : public PagedPaintedListView {
  Q_OBJECT
 public:
  OrderListView(OrderListModel* model, OrderListViewOptions options, QWidget* parent = nullptr);

  OrderListModel* listModel() const { return _model; }
  const QString& emptyText() const { return _options.emptyText; }
  void setEmptyText(const QString& text);

 signals:
  void orderTapped(const Order& order);

 private:
  OrderListModel* _model;
  OrderListViewOptions _options;
};

}  // namespace tavoro
