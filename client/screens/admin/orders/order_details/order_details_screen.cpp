/*
 * Shows one store order on a Details and a Payments tab and runs the actions offered for it.
 * Showing the page, a theme change or a change of layout mode binds the controller and starts a
 * load if no order is held and none is loading. Controller signals and tab changes only schedule a
 * sync, which brings title, actions and body in line with the controller's state. The title and
 * the actions are compared by key, and the Details tab by a dirty flag and its layout mode, so
 * unchanged parts keep their widgets. Actions run as detached coroutines, which check that the
 * page still exists before using it after a wait.
 */
#include "screens/admin/orders/order_details/order_details_screen.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/state_error.h"
#include "app/navigator/session_chrome.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "app/services/theme_service.h"
#include "screens/admin/orders/order_details/widgets/order_details_compact_view.h"
#include "screens/admin/order_page/order_action_rules.h"
#include "screens/admin/order_page/order_page_frame.h"
#include "screens/admin/order_page/order_print_action.h"
#include "screens/admin/orders/order_details/widgets/order_payments_tab.h"
#include "screens/admin/orders/orders_screen.h"
#include "screens/admin/orders/widgets/order_invoice_document.h"
#include "screens/admin/orders/widgets/order_status_badge.h"
#include "screens/admin/shared/details_page_frame.h"
#include "shared/helpers/order_rules.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/receipt/receipt_print_service.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/toaster.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const PageRegistration kOrderDetailsPage(QStringLiteral("OrderDetailsScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
  const QString reference = route.argument(QStringLiteral("reference")).toString();
  // An empty reference becomes none, not an empty string: `_syncTitle` shows its loading title
  // only when the route gave no reference.
  return new OrderDetailsScreen(route.params.value(QStringLiteral("orderId")),
                                reference.isEmpty() ? std::nullopt : std::optional<QString>(reference), parent);
});

// Each page gets its own number, so that its controller's tag is its own.
int nextOrderDetailsNumber() {
  static int number = 0;
  return ++number;
}

// Empty without an auth state or a role name.
QString orderDetailsRole() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->roleName().value_or(QString()) : QString();
}

// What the skeleton shows while the first load runs.
Order orderDetailsPlaceholder() {
  // Only sample data for the skeleton: it has no id and never reaches the controller.
  Order order;
  order.reference = QStringLiteral("DTXN0000000000");
  order.total = 0;
  order.status = QStringLiteral("Paid");
  return order;
}

// Wraps both the real document and the skeleton's sample, so the two share the same scroll area
// setup.
QScrollArea* orderDetailsDocumentArea(QWidget* document) {
  QScrollArea* area = orderDocumentArea(document, QStringLiteral("order_details_document"));
  area->setAccessibleName(QStringLiteral("Order receipt"));
  return area;
}

}  // namespace

// The first page opened, for order 42, gets the tag "order-details-42-1"; a second page on the
// same order gets "order-details-42-2" and so a controller of its own. `_tag` reads `_orderId` and
// `_lease` reads `_tag`, so the class must declare these members in that order.
OrderDetailsScreen::OrderDetailsScreen(QString orderId, std::optional<QString> reference, QWidget* parent)
    : QWidget(parent),
      _orderId(std::move(orderId)),
      _reference(std::move(reference)),
      _tag(QStringLiteral("order-details-") + _orderId + QLatin1Char('-') + QString::number(nextOrderDetailsNumber())),
      _lease(Locator::instance().lease(std::make_unique<OrderDetailsController>(), _tag)) {
  setObjectName(QStringLiteral("order_details_screen"));
  kit::followPageBackground(this);
  kit::onThemeChange(this, [this] {
    // The Payments tab is recoloured in place, while the dirty flag has the Details tab built
    // again although the order is the same.
    if (_payments) _payments->setTextColors(ColorsConfig::dynamicTextPrimary(), ColorsConfig::dynamicTextSecondary());
    _orderDirty = true;
    _bindAndLoad();
    _scheduleSync();
  });
  // The callbacks below hold this weak pointer, so one that runs after the page is gone does
  // nothing.
  QPointer<OrderDetailsScreen> self(this);
  const auto backToList = [self] {
    if (self) popOrGoPos(self, OrdersScreen::basePath);
  };
  // App bar: back, title, (actions), print, refresh, assistant; the tabs; the breadcrumb.
  _frame = new OrderPageFrame(
      this, {QStringLiteral("order_details"), backToList,
             PullToRefresh::calling(this, [](OrderDetailsScreen* page) { return page->reload(); }),
             [self, backToList]() -> QList<BreadcrumbItem> {
               // Read on each call, so the breadcrumb can move from the route's reference to the
               // loaded order's own.
               if (!self) return {};
               return {{QStringLiteral("Orders"), backToList}, {self->displayReference(), {}}};
             },
             {QStringLiteral("order_details_print_slot")}, [this] { _sync(); }});
  _tabController = _frame->tabController();
  _titleSlot = _frame->titleSlot();
  _actionsSlot = _frame->actionsSlot();
  _actionsSlot->layout()->setSpacing(8);
  // Asks for the order when it is needed instead of keeping a copy, so a print uses the order held
  // at that moment.
  _printAction = new OrderPrintAction(
      [self]() -> std::optional<Order> { return self && self->controller() ? self->controller()->order() : std::nullopt; },
      QStringLiteral("order_details"));
  _frame->barSlot(0)->layout()->addWidget(_printAction);

  // Body: the skeleton, "Order not found", or the two tabs.
  _body = _frame->body();
  _errorPage = detailsErrorState(QStringLiteral("Order not found"), ColorsConfig::dynamicTextSecondary(), [self] {
    if (self) runDetached(self->reload(), QStringLiteral("loading an order again"));
  });
  _errorPage->setObjectName(QStringLiteral("order_details_not_found"));
  _body->addWidget(_errorPage);
  // Three stacks are nested: `_body` picks the skeleton, the error page or the tabs; `_tabs` picks
  // Details or Payments; `_details` picks the compact cards or the desktop document. Details must
  // be added to `_tabs` before Payments, because the tab controller's index is used directly as
  // the page index and `_syncBody` takes 0 for Details.
  _tabs = new QStackedWidget();
  _details = new QStackedWidget();
  _details->setObjectName(QStringLiteral("order_details_details_tab"));
  // Made once and refreshed with `rebuild`, unlike the desktop document, which is replaced each
  // time. It gets the actions through a callback because the app bar shows them with desktop
  // chrome only.
  _compact = new OrderDetailsCompactView(
      controller(), [self] { return self ? self->availableActions() : QList<OrderAction>{}; },
      [self](const QString& key) {
        if (self) self->_runAction(key);
      });
  new PullToRefresh(_compact, PullToRefresh::calling(this, [](OrderDetailsScreen* page) { return page->reload(); }),
                                   QStringLiteral("refreshing an order"));
  _details->addWidget(_compact);
  _tabs->addWidget(_details);
  _payments = storeOrderPaymentsTab(controller(), ColorsConfig::dynamicTextPrimary(), ColorsConfig::dynamicTextSecondary());
  _tabs->addWidget(_payments);
  _body->addWidget(_tabs);

  if (OrderDetailsController* ctrl = controller()) {
    // Also emitted with an unchanged order when it has become too old to void or refund; the
    // rebuild then works out its actions again.
    connect(ctrl, &OrderDetailsController::orderChanged, this, [this] {
      _orderDirty = true;
      _scheduleSync();
    });
    connect(ctrl, &OrderDetailsController::busyChanged, this, [this] {
      // The customer picker is not editable while a change of customer runs.
      if (controller() && controller()->isChangingCustomer() != _shownChangingCustomer) {
        // The flag differs once when the change starts and once when it ends, so the Details tab
        // is rebuilt both times. Other busy changes do not mark it dirty.
        _shownChangingCustomer = controller()->isChangingCustomer();
        _orderDirty = true;
      }
      // Needed for every busy change: the app bar's buttons carry a busy mark, and the controller
      // also signals here when an invoice was made without its id, after which no second one may
      // be offered.
      _scheduleSync();
    });
  }
  // The tab switches at once; the sync scheduled by the next connection then builds the Details
  // tab if it went stale while Payments was on show.
  connect(_tabController, &TabController::indexChanged, _tabs, &QStackedWidget::setCurrentIndex);
  connect(_tabController, &TabController::indexChanged, this, &OrderDetailsScreen::_scheduleSync);
  // Comes last because `_sync` uses the print action, the error page and the stacks made above.
  _frame->sync();
}

OrderDetailsScreen::~OrderDetailsScreen() = default;

QString OrderDetailsScreen::displayReference() const {
  return orderDetailsDisplayReference(controller() ? controller()->order() : std::nullopt, _reference);
}

QList<OrderAction> OrderDetailsScreen::availableActions() const {
  const OrderDetailsController* ctrl = controller();
  if (!ctrl || !ctrl->order()) return {};
  const Order& order = *ctrl->order();
  const QString role = orderDetailsRole();
  OrderActionInput input;
  input.hasOrder = true;
  // Production roles see the order read-only.
  input.readOnly = RoleHelper::isProductionRole(role);
  input.voided = ctrl->getIsVoided();
  input.canMarkAsPaid = ctrl->canMarkAsPaid();
  // An invoice made without its id coming back is on the invoices list: never a second one here.
  input.mayInvoice = PackageModuleHelper::showBillings(role) && !ctrl->invoiceUnseen();
  // A customer record without an id counts as no customer.
  input.hasCustomer = order.customer && !order.customer->id.isNone();
  // Depends on the order's age, so it is worked out on each call. `processOrderAction` works it
  // out again when the action is sent, as the day may have changed in between.
  input.actionType = ctrl->getActionType();
  input.creatingInvoice = _isCreatingInvoice;
  return orderActions(input);
}

// The first load starts here, since `_bindAndLoad` does nothing on a hidden page. Showing the page
// again binds it again but does not read an order already held.
void OrderDetailsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _bindAndLoad();
  _scheduleSync();
}

void OrderDetailsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A change of layout mode is a change of what the page depends on.
  const bool desktop = kit::hasDesktopChrome(this);
  // `_bindAndLoad` records the new mode only on a visible page. While hidden, the difference
  // remains and `showEvent` takes it up.
  if (_boundDesktop != desktop) {
    _bindAndLoad();
    _scheduleSync();
  }
}

// Binds the page to its controller and, while no order is held and none loads, loads it.
void OrderDetailsScreen::_bindAndLoad() {
  OrderDetailsController* ctrl = controller();
  if (!ctrl || !isVisible()) return;
  _boundDesktop = kit::hasDesktopChrome(this);
  // Must come before the load, as the controller requests nothing without a context.
  ctrl->bindContext(QPointer<QObject>(this));
  // After a failed load no order is held and nothing is loading, so the next show, theme change or
  // layout change tries again.
  if (!ctrl->order() && !ctrl->isLoading()) runDetached(reload(), QStringLiteral("loading an order"));
}

// Reads the order even when one is held, which is what refresh, pull and retry need;
// `_bindAndLoad` makes that check before calling it.
QCoro::Task<void> OrderDetailsScreen::reload() {
  QPointer<OrderDetailsScreen> self{this};
  if (!controller()) co_return;
  co_await controller()->fetchOrderDetails(_orderId);
}

void OrderDetailsScreen::_scheduleSync() {
  if (_frame) _frame->scheduleSync();
}

void OrderDetailsScreen::_sync() {
  _syncTitle();
  _syncActions();
  _syncBody();
}

void OrderDetailsScreen::_syncTitle() {
  const OrderDetailsController* ctrl = controller();
  // With a reference from the route the title can be shown at once, so the loading title is only
  // for a page opened without one.
  const bool loadingTitle = ctrl && ctrl->isLoading() && !ctrl->order() && !_reference;
  const QString title = displayReference();
  // The control character in front keeps this key apart from an order whose reference is the word
  // "loading".
  const QString key = loadingTitle ? QStringLiteral("\x01loading") : title;
  if (key == _shownTitleKey) return;
  _shownTitleKey = key;
  OrderPageFrame::clearSlot(_titleSlot);
  QWidget* shown = nullptr;
  if (loadingTitle) {
    shown = new SkeletonPlaceholder(new AppBarTitle(QStringLiteral("Loading order")));
  } else {
    shown = new AppBarTitle(title, QStringLiteral("Order Details"));
  }
  shown->setObjectName(QStringLiteral("order_details_title"));
  _titleSlot->layout()->addWidget(shown);
}

void OrderDetailsScreen::_syncActions() {
  const OrderDetailsController* ctrl = controller();
  const bool desktop = kit::hasDesktopChrome(this);
  // Empty without desktop chrome, where the compact view shows the actions itself.
  const QList<OrderAction> actions = desktop ? availableActions() : QList<OrderAction>{};
  // Print once an order is on show.
  _printAction->setVisible(ctrl && ctrl->order());
  // With desktop chrome, a busy `mark_paid` and an idle `create_invoice` give
  // "d|mark_paid*|create_invoice"; otherwise the key is just "p". Label, icon and style are not
  // part of it, so a change in those alone does not redraw the buttons.
  QString key = desktop ? QStringLiteral("d") : QStringLiteral("p");
  for (const OrderAction& action : actions) key += QLatin1Char('|') + action.key + (action.busy ? QStringLiteral("*") : QString());
  if (key == _shownActionsKey) return;
  _shownActionsKey = key;

  OrderPageFrame::clearSlot(_actionsSlot);
  QPointer<OrderDetailsScreen> self(this);
  for (const OrderAction& action : actions) {
    // Copied for the button's callback, because `action` belongs to a local list that is gone by
    // the time of a press.
    const QString actionKey = action.key;
    auto press = [self, actionKey] {
      if (self) self->_runAction(actionKey);
    };
    QWidget* button = nullptr;
    if (action.primary) {
      button = new AppBarPrimaryAction(action.label, press, action.icon, std::nullopt, action.busy);
    } else {
      // Other actions pass a default `QColor`, which is invalid rather than black.
      const QColor accent = action.destructive ? StatusPalette::foreground(StatusTone::danger) : QColor();
      button = new AppBarSecondaryAction(action.label, press, action.icon, accent, action.busy);
    }
    button->setObjectName(QStringLiteral("order_action_") + actionKey);
    button->setAccessibleName(action.label);
    _actionsSlot->layout()->addWidget(button);
  }
}

// Follows the layout mode, so the skeleton has the shape of what replaces it: the receipt document
// or the compact cards.
QWidget* OrderDetailsScreen::_skeleton(bool desktop) {
  QWidget* sample = desktop ? static_cast<QWidget*>(new OrderInvoiceDocument(orderDetailsPlaceholder(), orderRecordLabel() +
                                                                                                         QStringLiteral(" Receipt")))
                            : new OrderDetailsCompactView(orderDetailsPlaceholder());
  auto* skeleton = new SkeletonPlaceholder(desktop ? orderDetailsDocumentArea(sample) : sample);
  skeleton->setObjectName(QStringLiteral("order_details_skeleton"));
  return skeleton;
}

void OrderDetailsScreen::_syncBody() {
  const OrderDetailsController* ctrl = controller();
  const bool desktop = kit::hasDesktopChrome(this);
  const bool hasOrder = ctrl && ctrl->order();
  // Only without an order: a reload keeps the order on show instead of going back to the skeleton.
  if (!hasOrder && ctrl && ctrl->isLoading()) {
    // Kept for later loads and replaced only when the layout mode has changed.
    if (!_skeletonPage || _skeletonDesktop != desktop) {
      if (_skeletonPage) _skeletonPage->deleteLater();
      _skeletonPage = _skeleton(desktop);
      _skeletonDesktop = desktop;
      _body->addWidget(_skeletonPage);
    }
    _body->setCurrentWidget(_skeletonPage);
    return;
  }
  if (!hasOrder) {
    _body->setCurrentWidget(_errorPage);
    return;
  }
  // The Details tab: the document with desktop chrome, else the cards. Built while that tab is
  // shown: laying out a long order's document costs a frame or more, which the Payments tab need
  // not wait for.
  const bool detailsShown = _tabController->index() == 0;
  // A payment taken on the Payments tab leaves the flag set. Going back to Details schedules a
  // sync, which then builds once for all the changes since the last build.
  if ((_orderDirty || _detailsDesktop != desktop) && detailsShown) {
    // Also dropped when the layout turns compact, so at most one document is kept. `deleteLater`
    // lets it finish an event it may still be handling.
    if (_document) {
      _document->deleteLater();
      _document = nullptr;
    }
    if (desktop) {
      // `hasOrder` was checked above, so the controller and its order are both there.
      const Order& order = *ctrl->order();
      auto* area = orderDetailsDocumentArea(new OrderInvoiceDocument(order, orderRecordLabel() + QStringLiteral(" Receipt"),
                                                                     OrderStatusBadge::forOrder(order)));
      new PullToRefresh(area, PullToRefresh::calling(this, [](OrderDetailsScreen* page) { return page->reload(); }),
                        QStringLiteral("refreshing an order"));
      _document = area;
      _details->addWidget(_document);
      _details->setCurrentWidget(_document);
    } else {
      _compact->rebuild();
      _details->setCurrentWidget(_compact);
    }
    // Cleared only after a build, so changes that arrive while Payments is on show are not lost.
    _orderDirty = false;
    _detailsDesktop = desktop;
  }
  // Comes after the build, so the skeleton gives way to finished content.
  _body->setCurrentWidget(_tabs);
  _tabs->setCurrentIndex(_tabController->index());
}

void OrderDetailsScreen::_runAction(const QString& key) {
  runDetached(_handleAction(key), QStringLiteral("running an order action"));
}

// Takes the key by value: the coroutine keeps its own copy, while the reference given to
// `_runAction` may end before the dialog is answered.
QCoro::Task<void> OrderDetailsScreen::_handleAction(QString key) {
  QPointer<OrderDetailsScreen> self{this};
  OrderDetailsController* ctrl = controller();
  if (!ctrl || !ctrl->order()) co_return;
  // Starts without a confirmation, unlike the actions below.
  if (key == QLatin1String("create_invoice")) {
    co_await _createInvoice();
    co_return;
  }
  const std::optional<OrderActionConfirmation> confirmation = orderActionConfirmation(key, ctrl->balanceDue());
  // A key without a confirmation text runs nothing.
  if (!confirmation) co_return;
  const std::optional<bool> proceed = co_await showWarningDialog(this, confirmation->title, confirmation->message);
  // The dialog may stay open for long, so the page and the controller are checked again. A dialog
  // closed without a choice counts as no.
  if (!self || !proceed.value_or(false) || !controller()) co_return;
  // Any other confirmed key ends in `voidOrder`, which chooses by the order's age now: void on the
  // company day of creation, refund 1 to 7 company days later. A new confirmed action therefore
  // needs its own branch here.
  if (key == QLatin1String("mark_paid")) co_await controller()->markAsPaid();
  else co_await controller()->voidOrder();
}

QCoro::Task<void> OrderDetailsScreen::_createInvoice() {
  QPointer<OrderDetailsScreen> self{this};
  OrderDetailsController* ctrl = controller();
  // `_isCreatingInvoice` refuses a second press while the first request runs, and also marks the
  // action busy.
  if (!ctrl || !ctrl->order() || ctrl->order()->id.isNone() || _isCreatingInvoice) co_return;
  _isCreatingInvoice = true;
  _scheduleSync();
  std::optional<QString> billingId;
  try {
    billingId = co_await ctrl->createBillingFromOrder();
  } catch (...) {
    // Without this reset the action would stay busy and each later press would be refused. The
    // error is then passed on to the detached runner. An invoice made without its id does not come
    // this way, as the controller turns that into an empty result.
    if (self) {
      _isCreatingInvoice = false;
      _scheduleSync();
    }
    throw;
  }
  if (!self) co_return;
  // Three outcomes follow: an id opens that invoice, an unseen invoice opens the list, and neither
  // (after a 401, for example) stays on this page.
  _isCreatingInvoice = false;
  _scheduleSync();
  // The invoice opens; the order itself is not reloaded. One made (or maybe made) without its id
  // coming back shows on the invoices list, which opens and reads it.
  if (billingId && !billingId->isEmpty()) co_await pushPos(this, posSubPath(QStringLiteral("/pos/billings"), *billingId));
  else if (controller() && controller()->invoiceUnseen()) co_await pushPos(this, QStringLiteral("/pos/billings"));
}

bool OrderDetailsScreen::isPrinting() const { return _printAction->isPrinting(); }

QCoro::Task<void> OrderDetailsScreen::_print() { co_await _printAction->_print(); }

}  // namespace tavoro
