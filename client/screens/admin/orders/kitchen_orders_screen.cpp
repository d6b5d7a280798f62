/*
 * Shows the order queue under two tabs, on an `OrdersController` leased from the locator and held
 * through `_lease`. The search, the list model, the refresh action and the tabs share that
 * controller, so the selected tab and its today-only setting have to agree. The constructor builds
 * the widgets first and queues the first load for a later turn of the event loop.
 */
#include "screens/admin/orders/kitchen_orders_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/orders/orders_screen.h"
#include "screens/admin/orders/widgets/order_list_model.h"
#include "screens/admin/orders/widgets/order_list_view.h"
#include "screens/admin/orders/widgets/order_search_toggle.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Constructed at namespace scope, so the name and its factory are handed over during static
// initialisation. The factory ignores the route, as the screen needs nothing from it.
const PageRegistration kKitchenOrdersPage(QStringLiteral("KitchenOrdersScreen"),
                                          [](const PageRoute&, QWidget* parent) -> QWidget* {
                                            return new KitchenOrdersScreen(parent);
                                          });

QCoro::Task<void> kitchenOpenOrder(QPointer<QWidget> context, Order order) {
  // The order is held by value and the page by a guarded pointer because this runs detached from
  // the tap. A page already gone, or an order without a path, ends it without a push.
  const QString path = orderDetailsPath(order);
  if (!context || path.isEmpty()) co_return;
  co_await pushPos(context.data(), path);
}

}  // namespace

KitchenOrdersScreen::KitchenOrdersScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<OrdersController>())) {
  setObjectName(QStringLiteral("kitchen_orders_screen"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  OrdersController* ctrl = controller();
  // "Today" keeps today-only on; "All" sends no dates.
  if (ctrl) ctrl->useAllDates();

  _search = new OrderSearchToggle(ctrl, new AppBarTitle(OrdersScreen::title(), QStringLiteral("Kitchen order queue")),
                                  QStringLiteral("kitchen_orders"), this);
  // The callback returns a task either way: the controller's own or, without a controller, an
  // empty one made by calling the inner lambda on the spot.
  auto* refresh = new AppRefreshAction(
      [this]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the controller's refresh.
        if (!controller()) return []() -> QCoro::Task<void> { co_return; }();
        return controller()->refresh();
      },
      primary);
  refresh->setObjectName(QStringLiteral("kitchen_orders_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* bar = new AppBar(_search->title(), {_search->button(), refresh, zelka}, primary);
  bar->setObjectName(QStringLiteral("kitchen_orders_app_bar"));

  // Two tabs, starting at index 0, "Today"; `_onTabChanged` compares that index with the
  // controller's today-only setting.
  _tabController = new TabController(2, 0, this);
  AppTabBarOptions tabOptions;
  tabOptions.height = 46;
  tabOptions.showBottomBorder = true;
  _tabBar = new AppTabBar(_tabController, {QStringLiteral("Today"), QStringLiteral("All")}, tabOptions);
  _tabBar->setObjectName(QStringLiteral("kitchen_orders_tabs"));
  connect(_tabController, &TabController::indexChanged, this, &KitchenOrdersScreen::_onTabChanged);

  auto* model = new OrderListModel(ctrl, false, this);
  OrderListViewOptions options;
  options.emptyText = QStringLiteral("No orders found");
  options.skeletonOnEveryFirstPage = true;
  _list = new OrderListView(model, options, this);
  _list->setObjectName(QStringLiteral("kitchen_orders_list"));
  _list->setAccessibleName(QStringLiteral("Kitchen orders"));
  connect(_list, &OrderListView::orderTapped, this, [this](const Order& order) {
    runDetached(kitchenOpenOrder(QPointer<QWidget>(this), order), QStringLiteral("opening an order"));
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_tabBar);
  column->addWidget(_list, 1);

  // The first page (today's) once the page has had its first frame.
  QTimer::singleShot(0, this, [this] {
    // The screen is the timer's context, so a screen destroyed before the turn loads nothing.
    // `init` gets a guarded pointer because its task is detached.
    if (controller()) runDetached(controller()->init(QPointer<QObject>(this)), QStringLiteral("loading the kitchen orders"));
  });
}

KitchenOrdersScreen::~KitchenOrdersScreen() = default;

// Tab changes jump, so every change is a settled one; only a tab that disagrees with today-only
// flips it (and reloads).
void KitchenOrdersScreen::_onTabChanged(int index) {
  OrdersController* ctrl = controller();
  // With today-only on, index 0 gives true == true and returns, while index 1 gives false == true
  // and goes on. The call below flips the setting rather than setting it, so without this test a
  // signal for a tab already in step would switch to the wrong orders.
  if (!ctrl || (index == 0) == ctrl->todayOnly()) return;
  runDetached(ctrl->toggleTodayOnly(), QStringLiteral("switching the kitchen orders tab"));
}

}  // namespace tavoro
