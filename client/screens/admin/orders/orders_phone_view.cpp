/*
 * Builds the phone layout of the orders page once, then keeps its controls in step with the screen
 * and the controller. Filters, tabs, opening and adding go out through the screen, while sort and
 * refresh go straight to the controller. Changes come back as signals that all run `_sync`, which
 * reads the whole state afresh instead of patching single controls, so it may run at any time and
 * in any order. The add button sits outside the layout and is placed by hand on each resize.
 */
#include "screens/admin/orders/orders_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "screens/admin/orders/widgets/order_list_model.h"
#include "screens/admin/orders/widgets/order_list_view.h"
#include "screens/admin/orders/widgets/order_search_toggle.h"
#include "shared/date_range/app_date_range.h"
#include "shared/filters/active_filters.h"
#include "shared/helpers/order_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"

#include <QVBoxLayout>

namespace tavoro {

OrdersPhoneView::OrdersPhoneView(OrdersScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("orders_phone_view"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  // The callbacks below hold this guarded pointer, which turns null when the screen is destroyed,
  // so a late tap does nothing.
  QPointer<OrdersScreen> page(screen);

  // App bar: the title or the search field; search, date range, filter, refresh, assistant.
  _search = new OrderSearchToggle(_ctrl, new AppBarTitle(OrdersScreen::title(), QStringLiteral("Sales and order history")),
                                  QStringLiteral("orders"), this);
  _dateButton = new AppDateRangeIconButton(_ctrl ? _ctrl->dateRange() : AppDateRange(), [this] {
    runDetached(_pickDateRange(), QStringLiteral("picking the orders period"));
  }, primary);
  _dateButton->setObjectName(QStringLiteral("orders_date_button"));
  _dateButton->setAccessibleName(QStringLiteral("Date range"));
  _dateButton->setToolTip(QStringLiteral("Date range"));
  _filterButton = new AppFilterButton(
      OrdersScreen::filterFields(), screen->filterValues(),
      [page](const AppFilterValues& values) {
        if (page) page->_onFilterValuesChanged(values);
      },
      primary, QStringLiteral("Filter Orders"), OrdersScreen::sortOptions(), {},
      [this](const AppSortValue& sort) {
        if (!_ctrl) return;
        // A missing or empty key means no chosen sort, and `clearSort` brings back the default
        // order. "total" with ascending false becomes `applySort("total", false)`.
        if (sort.key && !sort.key->isEmpty()) runDetached(_ctrl->applySort(*sort.key, sort.ascending), QStringLiteral("sorting the orders"));
        else runDetached(_ctrl->clearSort(), QStringLiteral("clearing the orders sort"));
      });
  _filterButton->setObjectName(QStringLiteral("orders_filter_button"));
  _filterButton->setAccessibleName(QStringLiteral("Filter Orders"));
  auto* refresh = new AppRefreshAction(
      [this]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the controller's refresh.
        if (!_ctrl) return []() -> QCoro::Task<void> { co_return; }();
        // Returning the task itself lets the refresh action await the real load; without a
        // controller it gets an empty task that finishes at once.
        return _ctrl->refresh();
      },
      primary);
  refresh->setObjectName(QStringLiteral("orders_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* bar = new AppBar(_search->title(), {_search->button(), _dateButton, _filterButton, refresh, zelka}, primary);
  bar->setObjectName(QStringLiteral("orders_app_bar"));

  // The payment-status tabs, over a border.
  CategoryTabBarOptions tabOptions;
  tabOptions.indicatorColor = primary;
  tabOptions.selectedColor = primary;
  tabOptions.unselectedColor = ColorsConfig::dynamicTextSecondary();
  tabOptions.dividerColor = ColorsConfig::dynamicBorder();
  _tabs = new CategoryTabBar(OrdersScreen::paymentStatusTabs(), screen->paymentStatusTabIndex(), tabOptions,
                             [page](int index) {
                               if (page) page->_onPaymentStatusTab(index);
                             });
  _tabs->setObjectName(QStringLiteral("orders_payment_tabs"));

  // Starts without chips; the `_sync` at the end of the constructor fills them in.
  _chips = new ActiveFiltersBar({}, [page] {
    if (page) page->_clearFilters();
  });
  _chips->setObjectName(QStringLiteral("orders_active_filters"));

  auto* model = new OrderListModel(_ctrl, true, this);
  _list = new OrderListView(model, {QStringLiteral("No ") + OrdersScreen::title() + QStringLiteral(" found")}, this);
  _list->setAccessibleName(OrdersScreen::title());
  connect(_list, &OrderListView::orderTapped, this, [page](const Order& order) {
    // `_openOrder` takes the order by value, so its coroutine keeps a copy after the signal's
    // reference has ended.
    if (page) page->startFlow(page->_openOrder(order), "opening an order");
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_tabs);
  column->addWidget(_chips);
  // The stretch of 1 gives the list all the height that the bars above leave over.
  column->addWidget(_list, 1);

  // The floating "Add …" for admins and managers.
  if (OrdersScreen::canAddSale()) {
    // Created only for roles that may add a sale, so `_fab` can be null and `_placeFloatingButton`
    // has to check it.
    _fab = new PrimaryButton(QStringLiteral("Add ") + orderRecordLabel(), [page] {
      if (page) page->startFlow(page->_addSale(), "adding a sale");
    }, this);
    _fab->setObjectName(QStringLiteral("orders_add_fab"));
    _fab->setLeadingIcon(AppIcon::pointOfSale);
    _fab->setBorderRadius(16);
    _fab->setButtonHeight(48);
    _fab->setElevation(3);
    // Lets the last row scroll clear of the button: 48 high plus the 16 margin covers 64, and 88
    // leaves 24 to spare.
    _list->setBottomPadding(88);
    _placeFloatingButton();
  }

  if (_ctrl) {
    connect(_ctrl, &OrdersController::filtersChanged, this, &OrdersPhoneView::_sync);
    connect(_ctrl, &PaginatedListControllerBase::sortChanged, this, &OrdersPhoneView::_sync);
  }
  connect(screen, &OrdersScreen::filterValuesChanged, this, &OrdersPhoneView::_sync);
  _sync();
}

void OrdersPhoneView::_sync() {
  if (!_screen || !_ctrl) return;
  const AppSortValue sort{_ctrl->sortBy(), _ctrl->sortAscending()};
  _dateButton->setValue(_ctrl->dateRange());
  _filterButton->setValues(_screen->filterValues());
  _filterButton->setSort(sort);
  // Moves the bar only when it is out of step. If a status filter replaces the "Paid" tab, the
  // screen reports 0 and the bar goes from 3 to 0.
  if (_tabs->controller()->index() != _screen->paymentStatusTabIndex())
    _tabs->controller()->setIndex(_screen->paymentStatusTabIndex());
  _search->sync();

  QPointer<OrdersScreen> page(_screen);
  QPointer<OrdersController> ctrl(_ctrl);
  // The chips are rebuilt as a whole, in the order sort, dates, filters. Their callbacks outlive
  // this call, so they capture guarded pointers and not the raw members.
  QList<ActiveFilter> chips = activeSortChips(
      [ctrl] {
        if (ctrl) runDetached(ctrl->clearSort(), QStringLiteral("clearing the orders sort"));
      },
      OrdersScreen::sortOptions(), sort);
  chips += appDateRangeFilterChips(_ctrl->dateRange(), [page] {
    if (page) page->_clearDateFilter();
  });
  chips += activeFilterChips(
      OrdersScreen::filterFields(),
      [page](const AppFilterValues& values) {
        if (page) page->_onFilterValuesChanged(values);
      },
      _screen->filterValues());
  _chips->setFilters(chips);
}

QCoro::Task<void> OrdersPhoneView::_pickDateRange() {
  QPointer<OrdersPhoneView> self{this};
  if (!_ctrl) co_return;
  const std::optional<AppDateRange> range = co_await AppDateRangePicker::showSheet(this, _ctrl->dateRange());
  // The view may be destroyed while the sheet is open, so `self` has to be tested before
  // `_screen`, which is read through `this`. No range means nothing was picked, and the current
  // dates stay.
  if (!self || !range || !_screen) co_return;
  _screen->_applyDateRange(*range);
}

void OrdersPhoneView::_placeFloatingButton() {
  if (!_fab) return;
  const QSize hint = _fab->sizeHint();
  // Pins the button 16 from the right and bottom edges. In a 400 by 800 view, a 140 by 48 button
  // lands at x = 400 - 16 - 140 = 244 and y = 800 - 16 - 48 = 736.
  _fab->setGeometry(width() - 16 - hint.width(), height() - 16 - hint.height(), hint.width(), hint.height());
  // Keeps the button above the list, which is its sibling and covers the same area.
  _fab->raise();
}

void OrdersPhoneView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeFloatingButton();
}

void OrdersPhoneView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Catches up on whatever changed while this layout was hidden, such as a search made in the
  // desktop one.
  _sync();
}

}  // namespace tavoro
