#pragma once
// The views of one customer order, opened from the customer's Orders tab: a pushed page without
// desktop chrome (`CustomerOrderDetailScreen::show`) and the body of the wide right-hand panel
// with it (`CustomerOrderDetailSidebarBody`). Both show the same header (the reference or "Order
// Details", the date and time when there is one, the status pill when there is a status, the
// header actions and print) over the same tabs (`CustomerOrderTabs`: "Details" and "Payments").
//
// Each view leases its own `CustomerOrderDetailsController` under "customer-order-" (page) or
// "customer-order-sidebar-" (panel) + order id + "-" + the view's number, so two views of one
// order never share state; it is removed when the view goes. The controller shows the tapped row
// at once; after the view's first frame it gets the view as its context and loads the order.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_details_controller.h"
#include "shared/models/json_id.h"
#include "shared/models/order_models.h"

class QStackedWidget;

namespace tavoro {

class AppBarTitle;
class AppTabBar;
class CustomerOrderActionButtons;
class CustomerOrderBarActions;
class CustomerOrderDetailBody;
class OrderPaymentsTab;
class OrderPrintAction;
class TabController;

// "Details" and "Payments" over their pages, switched at once.
class CustomerOrderTabs : public QWidget {
  Q_OBJECT
 public:
  explicit CustomerOrderTabs(CustomerOrderDetailsController* controller, QWidget* parent = nullptr);

  TabController* tabController() const { return _tabController; }
  AppTabBar* tabBar() const { return _tabBar; }
  CustomerOrderDetailBody* detailBody() const { return _details; }
  CustomerOrderActionButtons* actionButtons() const { return _buttons; }
  OrderPaymentsTab* paymentsTab() const { return _payments; }

 private:
  void _scheduleDetails();
  void _syncDetails();

  QPointer<CustomerOrderDetailsController> _controller;
  bool _orderDirty = true;
  bool _detailsQueued = false;
  TabController* _tabController;
  AppTabBar* _tabBar;
  QStackedWidget* _pages;
  CustomerOrderActionButtons* _buttons;
  CustomerOrderDetailBody* _details;
  OrderPaymentsTab* _payments;
};

// The status pill of the header, or nothing (no room taken) without a status.
class CustomerOrderStatusSlot : public QWidget {
  Q_OBJECT
 public:
  explicit CustomerOrderStatusSlot(QWidget* parent = nullptr);
  void setStatus(const QString& status);
  QString status() const { return _status; }

 private:
  QString _status;
  QWidget* _pill = nullptr;
};

// What the page and the panel share: the leased controller, the start after the first frame, the
// header's parts (kept across changes: only their texts and the pill follow the order) and the tabs.
class CustomerOrderDetailView : public QWidget {
  Q_OBJECT
 public:
  ~CustomerOrderDetailView() override;

  CustomerOrderDetailsController* controller() const { return _lease.get(); }
  const QString& tag() const { return _tag; }
  CustomerOrderTabs* tabs() const { return _tabs; }
  CustomerOrderBarActions* barActions() const { return _barActions; }
  OrderPrintAction* printAction() const { return _printAction; }
  CustomerOrderStatusSlot* statusSlot() const { return _statusSlot; }
  AppBarTitle* titleBlock() const { return _titleBlock; }

 protected:
  // `tagPrefix`: "customer-order-" or "customer-order-sidebar-".
  CustomerOrderDetailView(const QString& tagPrefix, QString customerId, Id orderId, std::optional<Order> order,
                          QWidget* parent);
  // The frame's title block, which the header's texts go to.
  void setTitleBlock(AppBarTitle* title);
  void showEvent(QShowEvent* event) override;

 private:
  void _syncHeader();
  void _start();

  QString _tag;
  Locator::Lease<CustomerOrderDetailsController> _lease;
  CustomerOrderBarActions* _barActions = nullptr;
  OrderPrintAction* _printAction = nullptr;
  CustomerOrderStatusSlot* _statusSlot = nullptr;
  CustomerOrderTabs* _tabs = nullptr;
  AppBarTitle* _titleBlock = nullptr;
  bool _started = false;
};

// The page: `QuickViewDetailsScreen` with the header in its app bar and the tabs as body.
class CustomerOrderDetailScreen : public CustomerOrderDetailView {
  Q_OBJECT
 public:
  CustomerOrderDetailScreen(QString customerId, std::optional<Order> order, Id orderId, QWidget* parent = nullptr);

  // Pushes the page over `context`; completes when it is closed.
  static QCoro::Task<void> show(QWidget* context, QString customerId, std::optional<Order> order, Id orderId);
};

// The panel's body: `QuickViewSidebarScaffold` with a `QuickViewSidebarHeader` (document icon) over
// the tabs. The opener gives it to `AppRightSidebar::show` without the panel's own header.
class CustomerOrderDetailSidebarBody : public CustomerOrderDetailView {
  Q_OBJECT
 public:
  CustomerOrderDetailSidebarBody(QString customerId, Id orderId, std::optional<Order> order, QWidget* parent = nullptr);
};

}  // namespace tavoro
