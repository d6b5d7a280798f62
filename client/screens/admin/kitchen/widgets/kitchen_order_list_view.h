#pragma once
// The phone queue: the kit's paged painted list over `KitchenOrderListModel`, painted by
// `KitchenOrderListDelegate`.
//   - while a full load runs: the skeleton, six placeholder cards under a shimmer;
//   - without rows: a large flame (Pending) or check-mark seal (Completed) over "No pending orders
//     today" / "No completed orders today", filling the height;
//   - otherwise the cards, and a centred spinner row under them while a next page loads.
// Pull to refresh (both lists), the next page within 200 px of the end and the list keys are the
// kit list's. A card reports its order.
#include "shared/models/order_models.h"
#include "widgets/shared/lists/paged_painted_list_view.h"

namespace tavoro {

class KitchenController;
class KitchenOrderListModel;

class KitchenOrderListView : public PagedPaintedListView {
  Q_OBJECT
 public:
  static constexpr int emptyIconSide = 72;

  explicit KitchenOrderListView(KitchenOrderListModel* model, QWidget* parent = nullptr);

  KitchenOrderListModel* listModel() const { return _model; }
  // What the empty state says on the active tab.
  QString emptyText() const;

 signals:
  void orderTapped(const Order& order);

 private:
  KitchenController* _controller() const;

  KitchenOrderListModel* _model;
};

}  // namespace tavoro
