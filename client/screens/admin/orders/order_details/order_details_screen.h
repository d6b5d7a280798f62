#pragma once
// The page of one sales order ("/pos/orders/<id>?reference=…"): the app bar (back, the title,
// the offered actions with desktop chrome, print, refresh, the assistant), the "Details" and
// "Payments" tabs, and with desktop chrome the breadcrumb "Orders" › the reference.
//
// Its `OrderDetailsController` is registered under "order-details-" + id + "-" + the page's own
// number, so two open pages never share one. The order loads when the page is first shown and,
// while no order is held and none loads, again on every change of layout mode or theme (a failed
// load is retried that way too, besides "Retry"). Details is the order's document with desktop
// chrome, else its cards and action buttons, under pull-to-refresh; Payments is the payments tab.
//
// Actions come from `orderActions`: none for a production role or a voided or refunded
// order. Mark as paid, void and refund ask first ("Proceed" runs them); "Create Invoice" opens the
// new invoice's page; print sends the receipt, once at a time.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/orders/order_details/order_details_controller.h"
#include "screens/admin/orders/order_details/order_details_rules.h"

class QStackedWidget;

namespace tavoro {

class AppTabBar;
class OrderDetailsCompactView;
class OrderPageFrame;
class OrderPrintAction;
class OrderPaymentsTab;
class TabController;

class OrderDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  OrderDetailsScreen(QString orderId, std::optional<QString> reference, QWidget* parent = nullptr);
  ~OrderDetailsScreen() override;

  OrderDetailsController* controller() const { return _lease.get(); }
  const QString& tag() const { return _tag; }
  TabController* tabController() const { return _tabController; }
  const QString& orderId() const { return _orderId; }
  OrderPaymentsTab* paymentsTab() const { return _payments; }
  bool isPrinting() const;
  bool isCreatingInvoice() const { return _isCreatingInvoice; }

  QString displayReference() const;
  // What the page offers now (see `orderActions`).
  QList<OrderAction> availableActions() const;

  // Confirms where the action asks for it, then runs it; a failure ends at the page's boundary
  // (the REST client has shown it).
  QCoro::Task<void> _handleAction(QString key);
  QCoro::Task<void> _createInvoice();
  QCoro::Task<void> _print();
  QCoro::Task<void> reload();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _bindAndLoad();
  void _scheduleSync();
  void _sync();
  void _syncTitle();
  void _syncActions();
  void _syncBody();
  QWidget* _skeleton(bool desktop);
  void _runAction(const QString& key);

  QString _orderId;
  std::optional<QString> _reference;
  QString _tag;
  Locator::Lease<OrderDetailsController> _lease;
  // Gone before the page's widgets are (a child object made first).
  QPointer<OrderPageFrame> _frame;
  TabController* _tabController = nullptr;
  bool _isCreatingInvoice = false;

  QWidget* _titleSlot = nullptr;
  QWidget* _actionsSlot = nullptr;
  OrderPrintAction* _printAction = nullptr;
  QStackedWidget* _body = nullptr;
  QWidget* _skeletonPage = nullptr;
  QWidget* _errorPage = nullptr;
  QStackedWidget* _tabs = nullptr;
  QStackedWidget* _details = nullptr;
  OrderDetailsCompactView* _compact = nullptr;
  QWidget* _document = nullptr;
  OrderPaymentsTab* _payments = nullptr;

  QString _shownTitleKey;
  QString _shownActionsKey;
  QString _shownBreadcrumbKey;
  bool _orderDirty = true;
  std::optional<bool> _skeletonDesktop;
  std::optional<bool> _detailsDesktop;
  bool _shownChangingCustomer = false;
  std::optional<bool> _boundDesktop;
};

}  // namespace tavoro
