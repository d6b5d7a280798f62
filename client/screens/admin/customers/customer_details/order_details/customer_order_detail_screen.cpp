/*
 * Builds the page and the panel that show one customer order, both on a shared base that leases
 * the controller and makes the header parts and tabs. The base seeds the controller with the
 * tapped row, and the derived constructor then places the parts in its frame and hands back the
 * title block, which fills the header. The first show event leads to the load one event-loop turn
 * later. From then on the controller's signals drive the header directly and the Details tab
 * through a queued, merged update. The parts hold the controller by guarded pointer or by signal,
 * and are deleted before its lease ends.
 */
#include "screens/admin/customers/customer_details/order_details/customer_order_detail_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_actions.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_detail_body.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_detail_rules.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_payments_tab.h"
#include "screens/admin/order_page/order_print_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/status_pill.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Every view gets its own number, so that its controller's tag is its own.
int nextCustomerOrderViewNumber() {
  // The count is shared by pages and panels and is not reset. The first view of order 42, opened
  // as a page, is tagged "customer-order-42-1"; a panel opened next on the same order ends in
  // "-2".
  static int number = 0;
  return ++number;
}

}  // namespace

// ---- tabs ---------------------------------------------------------------------------------

CustomerOrderTabs::CustomerOrderTabs(CustomerOrderDetailsController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("customer_order_tabs"));
  _tabController = new TabController(2, 0, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  AppTabBarOptions options;
  options.showBottomBorder = true;
  _tabBar = new AppTabBar(_tabController, {QStringLiteral("Details"), QStringLiteral("Payments")}, options);
  _tabBar->setObjectName(QStringLiteral("customer_order_tab_bar"));
  column->addWidget(_tabBar);
  _pages = new QStackedWidget();
  _pages->setObjectName(QStringLiteral("customer_order_tab_pages"));
  // Made before the body, which takes them as an argument; the view also reaches them through
  // `actionButtons()` to sync them on first show.
  _buttons = new CustomerOrderActionButtons(controller);
  // The reload callback holds a guarded pointer, so a call after the controller is gone does
  // nothing.
  QPointer<CustomerOrderDetailsController> ctrl(controller);
  _details = new CustomerOrderDetailBody(
      [ctrl] {
        if (ctrl) runDetached(ctrl->fetchOrderDetails(), QStringLiteral("loading a customer order again"));
      },
      _buttons);
  // Pages are added in the order of the tab labels, because the tab index is used directly as the
  // stack index: 0 is Details, 1 is Payments.
  _pages->addWidget(_details);
  _payments = customerOrderPaymentsTab(controller, ColorsConfig::dynamicTextPrimary(), ColorsConfig::dynamicTextSecondary());
  _pages->addWidget(_payments);
  // The payments tab was given its text colours as arguments, so a theme change has to hand it the
  // new ones.
  kit::onThemeChange(this, [this] {
    _payments->setTextColors(ColorsConfig::dynamicTextPrimary(), ColorsConfig::dynamicTextSecondary());
  });
  column->addWidget(_pages, 1);
  connect(_tabController, &TabController::indexChanged, _pages, &QStackedWidget::setCurrentIndex);
  if (controller) {
    // Only this signal marks the order dirty. Loading and error changes schedule the same update
    // but leave the flag alone, so the body can tell a new order from a mere change of state.
    connect(controller, &CustomerOrderDetailsController::orderChanged, this, [this] {
      _orderDirty = true;
      _scheduleDetails();
    });
    connect(controller, &CustomerOrderDetailsController::isLoadingChanged, this, &CustomerOrderTabs::_scheduleDetails);
    connect(controller, &CustomerOrderDetailsController::errorChanged, this, &CustomerOrderTabs::_scheduleDetails);
  }
  // The first update runs directly, not queued, so the body has its state before it is shown.
  // `_orderDirty` starts as true, so an order seeded before the tabs were made counts as new here.
  _syncDetails();
}

// The changes of one turn of the event loop (a load sets its flag, the order and the flag again)
// reach the Details tab together.
void CustomerOrderTabs::_scheduleDetails() {
  // One update is pending at most. If loading, order and loading again are signalled in one turn,
  // the first queues the call, the other two return here, and the body gets one `setState` with
  // the final values and the dirty flag set.
  if (_detailsQueued) return;
  _detailsQueued = true;
  // Qt drops the queued call if this widget is destroyed first.
  QMetaObject::invokeMethod(this, &CustomerOrderTabs::_syncDetails, Qt::QueuedConnection);
}

void CustomerOrderTabs::_syncDetails() {
  _detailsQueued = false;
  if (!_controller) return;
  // The values are read now, not when the signal came, so the body gets the latest state even if
  // several changes were merged.
  _details->setState(_controller->order(), _controller->isLoading(), _controller->error(), _orderDirty);
  _orderDirty = false;
}

// ---- status -------------------------------------------------------------------------------

CustomerOrderStatusSlot::CustomerOrderStatusSlot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("customer_order_status"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // Starts hidden, so the header's layout gives it no room until a status arrives.
  hide();
}

void CustomerOrderStatusSlot::setStatus(const QString& status) {
  // An unchanged status keeps its pill, so an order reload with the same status does not rebuild
  // it. Without a pill the code runs on, which for an empty status just leaves the slot hidden.
  if (_pill && status == _status) return;
  _status = status;
  // The old pill is hidden at once because `deleteLater` leaves it alive until the event loop
  // runs; a layout skips hidden widgets, so the two pills do not stand side by side meanwhile.
  if (_pill) {
    _pill->hide();
    _pill->deleteLater();
    _pill = nullptr;
  }
  if (!status.isEmpty()) {
    _pill = StatusPill::forLabel(status);
    _pill->setObjectName(QStringLiteral("customer_order_status_pill"));
    layout()->addWidget(_pill);
  }
  setVisible(_pill != nullptr);
}

// ---- the shared view ----------------------------------------------------------------------

CustomerOrderDetailView::CustomerOrderDetailView(const QString& tagPrefix, QString customerId, Id orderId,
                                                 std::optional<Order> order, QWidget* parent)
    : QWidget(parent),
      _tag(tagPrefix + orderId.toText() + QLatin1Char('-') + QString::number(nextCustomerOrderViewNumber())),
      _lease(Locator::instance().lease(
          std::make_unique<CustomerOrderDetailsController>(std::move(customerId), std::move(orderId)), _tag)) {
  // The initialisers rely on `_tag` being declared before `_lease`: the tag reads `orderId`, which
  // is then moved into the controller. Swapping the two members would build the tag from a
  // moved-from id.
  CustomerOrderDetailsController* ctrl = controller();
  // The tapped row shows at once.
  if (ctrl && order) ctrl->setOrder(std::move(*order));
  // This and the other parts are made without a parent; the derived constructors put them into
  // their frame. They come after the seeding, so that the tabs' first update already finds the
  // tapped row.
  _barActions = new CustomerOrderBarActions(ctrl);
  // The print action gets a callback instead of a copy of the order, so it can read the order held
  // at that moment, or none once the controller is gone.
  _printAction = new OrderPrintAction(
      [live = QPointer<CustomerOrderDetailsController>(ctrl)] { return live ? live->order() : std::nullopt; },
      QStringLiteral("customer_order"));
  _statusSlot = new CustomerOrderStatusSlot();
  _tabs = new CustomerOrderTabs(ctrl);
  if (ctrl) connect(ctrl, &CustomerOrderDetailsController::orderChanged, this, &CustomerOrderDetailView::_syncHeader);
}

// C++ destroys the members, the lease among them, after this body but before the `QWidget` base,
// which would otherwise delete the children. Leaving the deletion to the base would let the
// children outlive the lease.
CustomerOrderDetailView::~CustomerOrderDetailView() {
  // The views that follow the controller go before its lease does.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
}

// Each derived constructor calls this last, once its frame exists. The call also fills the
// subtitle and status from the seeded row, whose own change signal came before `_syncHeader` was
// connected.
void CustomerOrderDetailView::setTitleBlock(AppBarTitle* title) {
  _titleBlock = title;
  _syncHeader();
}

// Without an order the title falls back to "Order Details", the subtitle is emptied and the status
// slot hides itself.
void CustomerOrderDetailView::_syncHeader() {
  const CustomerOrderDetailsController* ctrl = controller();
  const std::optional<Order> order = ctrl ? ctrl->order() : std::nullopt;
  if (_titleBlock) _titleBlock->setTexts(customerOrderDetailTitle(order), customerOrderDetailSubtitle(order).value_or(QString()));
  _statusSlot->setStatus(customerOrderDetailStatus(order));
}

void CustomerOrderDetailView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown many times, for instance after being hidden; the flag keeps the load to
  // the first time.
  if (_started) return;
  _started = true;
  // Now in its window: where the actions go follows the window's layout mode.
  _barActions->sync();
  _tabs->actionButtons()->sync();
  QPointer<CustomerOrderDetailView> self(this);
  // After the first frame.
  QTimer::singleShot(0, this, [self] {
    if (self) self->_start();
  });
}

void CustomerOrderDetailView::_start() {
  CustomerOrderDetailsController* ctrl = controller();
  if (!ctrl) return;
  // The context must be set before the fetch, since the controller's operations do nothing without
  // one.
  ctrl->setViewContext(QPointer<QObject>(this));
  runDetached(ctrl->fetchOrderDetails(), QStringLiteral("loading a customer order"));
}

// ---- page ---------------------------------------------------------------------------------

CustomerOrderDetailScreen::CustomerOrderDetailScreen(QString customerId, std::optional<Order> order, Id orderId,
                                                     QWidget* parent)
    : CustomerOrderDetailView(QStringLiteral("customer-order-"), std::move(customerId), std::move(orderId), std::move(order),
                              parent) {
  // The order comes before the id in this constructor, while the base and the panel take the id
  // first.
  setObjectName(QStringLiteral("customer_order_detail_screen"));
  QuickViewDetailsScreenConfig config;
  // The frame needs a title when it is made; `setTitleBlock` below sets it again together with the
  // subtitle and status.
  config.title = customerOrderDetailTitle(controller() ? controller()->order() : std::nullopt);
  config.actions = {barActions(), printAction()};
  config.status = statusSlot();
  config.body = tabs();
  auto* screen = new QuickViewDetailsScreen(std::move(config));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(screen);
  setTitleBlock(screen->appBar()->titleBlock());
}

QCoro::Task<void> CustomerOrderDetailScreen::show(QWidget* context, QString customerId, std::optional<Order> order, Id orderId) {
  // Without a context there is nothing to push over, so the task completes at once and no page is
  // made.
  if (!context) co_return;
  auto* page = new CustomerOrderDetailScreen(std::move(customerId), std::move(order), std::move(orderId));
  (void)co_await QuickViewDetailsScreen::push<bool>(context, page);
}

// ---- panel --------------------------------------------------------------------------------

CustomerOrderDetailSidebarBody::CustomerOrderDetailSidebarBody(QString customerId, Id orderId, std::optional<Order> order,
                                                               QWidget* parent)
    : CustomerOrderDetailView(QStringLiteral("customer-order-sidebar-"), std::move(customerId), std::move(orderId),
                              std::move(order), parent) {
  // Same assembly as the page, with the parts in a sidebar header over the tabs. `setTitleBlock`
  // again comes last, after the header and its title block exist.
  setObjectName(QStringLiteral("customer_order_detail_sidebar"));
  QuickViewSidebarHeaderConfig config;
  config.icon = AppIcon::description;
  config.title = customerOrderDetailTitle(controller() ? controller()->order() : std::nullopt);
  config.status = statusSlot();
  config.actions = {barActions(), printAction()};
  auto* header = new QuickViewSidebarHeader(std::move(config));
  // In a narrow panel the actions give up their labels before the reference goes.
  header->titleBlock()->setMinimumWidth(120);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new QuickViewSidebarScaffold(header, tabs()));
  setTitleBlock(header->titleBlock());
}

}  // namespace tavoro
