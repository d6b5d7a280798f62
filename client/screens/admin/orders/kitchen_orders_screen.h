#pragma once
// The page at "/kitchen/orders": the store's orders seen from the kitchen, as day-grouped cards
// without totals at every window size. Its own `OrdersController` (registered by type while the
// page lives) keeps "today_only" on the "Today" tab; the "All" tab turns it off and sends no
// dates at all. The only other control is the search by reference; no filters, sort, dates or
// adding sales. The skeleton shows whenever a first page loads. A card opens
// "/pos/orders/<id>?reference=…".
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/orders/orders_controller.h"

namespace tavoro {

class AppTabBar;
class OrderListView;
class OrderSearchToggle;
class TabController;

class KitchenOrdersScreen : public QWidget {
  Q_OBJECT
 public:
  explicit KitchenOrdersScreen(QWidget* parent = nullptr);
  ~KitchenOrdersScreen() override;

  OrdersController* controller() const { return _lease.get(); }
  TabController* tabController() const { return _tabController; }
  AppTabBar* tabBar() const { return _tabBar; }
  OrderListView* list() const { return _list; }
  OrderSearchToggle* search() const { return _search; }

 private:
  void _onTabChanged(int index);

  Locator::Lease<OrdersController> _lease;
  TabController* _tabController = nullptr;
  AppTabBar* _tabBar = nullptr;
  OrderListView* _list = nullptr;
  OrderSearchToggle* _search = nullptr;
};

}  // namespace tavoro
