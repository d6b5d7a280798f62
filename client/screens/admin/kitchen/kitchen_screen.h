#pragma once
// The kitchen queue at "/kitchen": today's orders still to prepare and those done, under the tabs
// "Pending" and "Completed". The route page (`KitchenScreen`) is the controller's one owner: it
// leases the `KitchenController` while it lives and shows, in one `ResponsiveHost`, its phone
// layout (`KitchenScreenPhone`, cards) or with desktop chrome `KitchenScreenDesktop` (the table);
// both show that one controller, so a resize across the desktop width keeps the lists, the
// search, the tab and the live listener. Both lists load once, after the first frame.
//
// An order opens without waiting: its details sheet on phones, its sidebar on desktop, each
// handing the orders the server returns back to the controller (`updateOrder`).
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/kitchen/kitchen_controller.h"
#include "screens/admin/kitchen/kitchen_order_opening.h"

class QTimer;

namespace tavoro {

class AppBarTitle;
class AppDataTable;
class AppTabBar;
class CompactIconButton;
class KitchenOrderListView;
class ResponsiveHost;
class TabController;

class KitchenScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString path = QStringLiteral("/kitchen");
  static inline const QString searchHint = QStringLiteral("Search by reference or customer...");

  explicit KitchenScreen(QWidget* parent = nullptr);
  ~KitchenScreen() override;

  KitchenController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

  // The store's label of the "kitchen" module, else "Kitchen".
  static QString title();
  static QString tabLabel(KitchenTab tab);
  // "No pending orders today" / "No completed orders today".
  static QString emptyText(KitchenTab tab);

  // A keyword from the search page is applied (the phone's search button then clears it).
  bool isSearching() const;
  // The keyword applied last, offered again when the search page opens.
  QString searchText() const;
  // Clears an applied search, else opens the search page.
  void _toggleSearch();
  QCoro::Task<void> _openSearch();

  // Opens the order in `view` on its own; the Completed tab's orders open read only.
  void openOrder(const Order& order, KitchenOrderView view);
  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  // The applied search changed (the phone's search button follows it).
  void searchChanged();

 private:
  Locator::Lease<KitchenController> _lease;
  ResponsiveHost* _host = nullptr;
  bool _searchPageShown = false;
};

// Without desktop chrome: the app bar (title with "Pending kitchen orders", the search button,
// refresh, assistant), the tabs, and the cards.
class KitchenScreenPhone : public QWidget {
  Q_OBJECT
 public:
  explicit KitchenScreenPhone(KitchenScreen* screen, QWidget* parent = nullptr);

  KitchenOrderListView* list() const { return _list; }
  CompactIconButton* searchButton() const { return _searchButton; }
  AppTabBar* tabBar() const { return _tabBar; }
  TabController* tabController() const { return _tabController; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _syncSearchButton();
  void _syncTab();

  QPointer<KitchenScreen> _screen;
  QPointer<KitchenController> _ctrl;
  CompactIconButton* _searchButton = nullptr;
  TabController* _tabController = nullptr;
  AppTabBar* _tabBar = nullptr;
  KitchenOrderListView* _list = nullptr;
};

// With desktop chrome: the app bar (title with the tab's subtitle, refresh, assistant), the
// start-aligned tabs under a divider, the table with its search and footer, and the breadcrumb
// "Kitchen". A typed search waits for the table's pause and then the page's own; Enter searches
// at once.
class KitchenScreenDesktop : public QWidget {
  Q_OBJECT
 public:
  explicit KitchenScreenDesktop(KitchenScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  AppBarTitle* titleBlock() const { return _title; }
  AppTabBar* tabBar() const { return _tabBar; }
  TabController* tabController() const { return _tabController; }
  // The item labels of a row: its lines not returned (on Pending also not completed), as
  // "name (variant)" or the name alone; blank and "—" labels left out.
  static QStringList itemLabels(const Order& order, bool completed);

  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _scheduleRebuild();
  void _syncTab();
  void _onSearchChanged();
  void _onSearchSubmit(const QString& text);
  void _clearSearch();

  QPointer<KitchenScreen> _screen;
  QPointer<KitchenController> _ctrl;
  AppBarTitle* _title = nullptr;
  TabController* _tabController = nullptr;
  AppTabBar* _tabBar = nullptr;
  AppDataTable* _table = nullptr;
  QTimer* _searchTimer = nullptr;
  bool _rebuildQueued = false;
};

}  // namespace tavoro
