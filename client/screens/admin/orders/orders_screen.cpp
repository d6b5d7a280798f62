/*
 * Registers the orders page, owns its controller through a lease and shows a phone or a desktop
 * layout over that same controller. Actions from both layouts land on the screen's methods, which
 * update `_filterValues`, emit a signal and start a detached controller task. Filter choices live
 * twice, in `_filterValues` for the widgets and in the controller for the request, so a change has
 * to reach both. The desktop view gathers the resulting signals into one queued `rebuild`, which
 * hands the table a complete new set of props.
 */
#include "screens/admin/orders/orders_screen.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/orders/add_sale/add_sale_entry_sheet.h"
#include "screens/admin/orders/add_sale/sale_scan_review_screen.h"
#include "screens/admin/orders/add_sale/sale_scan_screen.h"
#include "screens/admin/orders/widgets/order_search_toggle.h"
#include "screens/admin/shared/datatable_page.h"
#include "shared/date_range/app_date_range.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/order_rules.h"
#include "shared/helpers/role_helper.h"
#include "shared/helpers/text_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/responsive_host.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Registration happens as this namespace-scope object is constructed at program start. The factory
// ignores the route, so the page opens in the same state whatever the route carries.
const PageRegistration kOrdersPage(QStringLiteral("OrdersScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new OrdersScreen(parent);
});

// `_filterValues`, the filter fields and the lookups in `_onFilterValuesChanged` share these keys;
// a different spelling in one place would lose the choice.
const QString kOrdersStatusKey = QStringLiteral("status");
const QString kOrdersPaymentMethodKey = QStringLiteral("payment_method");

// Missing, empty and all-blank values give the fallback; " Cash " gives "Cash".
QString ordersTrimmedOr(const std::optional<QString>& value, const QString& fallback) {
  const QString trimmed = value.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

QList<AppDataTableColumn<Order>> ordersTableColumns() {
  QList<AppDataTableColumn<Order>> columns;
  // The returned reference points into `columns`, and the next `add` may reallocate the list. Set
  // a column's extra flags before adding another one, as is done for the total.
  auto add = [&columns](QString label, int width, std::optional<QString> sortKey,
                        std::function<DatatableCell(const Order&)> cell) -> AppDataTableColumn<Order>& {
    return addDatatableColumn(columns, std::move(label), width, std::move(sortKey), std::move(cell));
  };
  // A sort key reaches the request as "sort_by" through `onSort` and `applySort`, so it has to be
  // a name the server accepts. The sortable columns use the same four keys as `sortOptions`.
  // Columns given no key, such as the items, offer no sort.
  add(QStringLiteral("Reference"), 180, QStringLiteral("reference"), [](const Order& o) {
    return DatatableCell::twoLine(ordersTrimmedOr(o.reference, QStringLiteral("\u2014")), kitchenCustomerDisplay(o), 1, 1,
                                  false, 600);
  });
  add(QStringLiteral("Items"), 220, std::nullopt,
      [](const Order& o) { return DatatableCell::truncatedList(orderItemLabelsGroupedByName(o), 400); });
  add(QStringLiteral("Payment"), 140, std::nullopt,
      [](const Order& o) { return DatatableCell::text(ordersTrimmedOr(o.paymentMethod, QStringLiteral("\u2014"))); });
  AppDataTableColumn<Order>& total = add(QStringLiteral("Total"), 120, QStringLiteral("total"), [](const Order& o) {
    // An order without a total shows as a zero amount, not as a dash like the other missing
    // values.
    return DatatableCell::text(FormatHelper::currency(o.total.value_or(0)), 400, true);
  });
  total.numeric = true;
  total.descFirst = true;
  total.alignRight = true;
  // 180 rather than 160: "Dec 19, 2026 10:40 AM" in the shipped UI font needs it whole.
  add(QStringLiteral("Date"), 180, QStringLiteral("created_at"),
      [](const Order& o) { return DatatableCell::text(FormatHelper::dateTime(o.createdAt)); })
      .descFirst = true;
  add(QStringLiteral("Status"), 130, QStringLiteral("status"), [](const Order& o) {
    return DatatableCell::statusPill(ordersTrimmedOr(o.status, QStringLiteral("Unknown")));
  });
  // The one action ("View") comes from the row's menu as the button opens it, so no row keeps one.
  add(QString(), 56, std::nullopt, [](const Order&) { return DatatableCell::tableRowActions(); }).alignRight = true;
  return columns;
}

// Checks no role itself: the desktop view decides whether the button shows, and `_addSale` checks
// again on the tap.
PrimaryButton* ordersAddButton(OrdersScreen* screen, QWidget* parent) {
  QPointer<OrdersScreen> page(screen);
  auto* button = new PrimaryButton(QStringLiteral("Add ") + orderRecordLabel(), [page] {
    if (page) page->startFlow(page->_addSale(), "adding a sale");
  }, parent);
  button->setLeadingIcon(AppIcon::pointOfSale);
  return button;
}


}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

OrdersScreen::OrdersScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<OrdersController>())) {
  setObjectName(QStringLiteral("orders_screen"));
  // Both keys exist from the start with no value; `_clearFilters` returns to this same state.
  _filterValues = AppFilterValues{{kOrdersStatusKey, std::nullopt}, {kOrdersPaymentMethodKey, std::nullopt}};
  // The controller starts in today-only mode, which would override any picked range. Switching it
  // off here makes the range shown in the date picker the one that is sent. It starts no load, and
  // no view is connected yet to hear the signal.
  if (controller()) controller()->useDateRangeMode();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Both view constructors read `controller()`, so the lease has to be taken before a view is
  // built; the initializer list sees to that.
  _host = new ResponsiveHost([this] { return new OrdersPhoneView(this); }, [this] { return new OrdersTableView(this); },
                             this);
  column->addWidget(_host);
  // The first page once the page has had its first frame.
  QTimer::singleShot(0, this, [this] {
    // `init` stores the context that later loads depend on, so it has to be the first load. The
    // timer is bound to `this`, so nothing runs if the page is destroyed before the event loop
    // gets here.
    if (controller()) startFlow(controller()->init(QPointer<QObject>(this)), "loading the orders");
  });
}

OrdersScreen::~OrdersScreen() = default;

// The order and the wording both matter. Positions translate between tab and status in
// `paymentStatusTabIndex` and `_onPaymentStatusTab`, and the label itself is sent as "status", so
// renaming a tab changes the request.
QStringList OrdersScreen::paymentStatusTabs() {
  return {QStringLiteral("All"), QStringLiteral("Unpaid"), QStringLiteral("Partially Paid"), QStringLiteral("Paid"),
          QStringLiteral("Refunded")};
}

int OrdersScreen::paymentStatusTabIndex() const {
  const std::optional<QString> status = controller() ? controller()->paymentStatus() : std::nullopt;
  // "Paid" gives 3. No status or a text that isn't a tab gives -1, which falls back to 0, the
  // "All" tab.
  const qsizetype index = status ? paymentStatusTabs().indexOf(*status) : -1;
  return index > 0 ? int(index) : 0;
}

// The chosen values go into the request without any mapping, so the option texts double as request
// values. The status options share no text with the payment-status tabs, although both end up in
// the same "status" field.
QList<AppFilterField> OrdersScreen::filterFields() {
  auto field = [](const QString& key, const QString& label, QStringList options) {
    AppFilterField f;
    f.key = key;
    f.label = label;
    f.options = std::move(options);
    return f;
  };
  return {field(kOrdersStatusKey, QStringLiteral("Status"),
                {QStringLiteral("Pending"), QStringLiteral("Cancelled"), QStringLiteral("Voided"), QStringLiteral("Failed")}),
          field(kOrdersPaymentMethodKey, QStringLiteral("Payment"),
                {QStringLiteral("Cash"), QStringLiteral("GCash"), QStringLiteral("Maya"), QStringLiteral("Credit Card"),
                 QStringLiteral("Debit Card"), QStringLiteral("Mobile Payment"), QStringLiteral("Bank Transfer"),
                 QStringLiteral("Gift Card"), QStringLiteral("PayPal"), QStringLiteral("Other")})};
}

// The keys have to match the sortable table columns, because a sort chosen in either layout is
// kept in the shared controller and shown in both.
QList<AppSortOption> OrdersScreen::sortOptions() {
  const QString az = QStringLiteral("A to Z");
  const QString za = QStringLiteral("Z to A");
  return {
      AppSortOption{QStringLiteral("reference"), QStringLiteral("Reference"), az, za},
      AppSortOption{QStringLiteral("total"), QStringLiteral("Total"), QStringLiteral("Low to high"), QStringLiteral("High to low")},
      AppSortOption{QStringLiteral("created_at"), QStringLiteral("Date"), QStringLiteral("Oldest first"), QStringLiteral("Newest first")},
      AppSortOption{QStringLiteral("status"), QStringLiteral("Status"), az, za},
  };
}

QString OrdersScreen::title() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->moduleLabel(QStringLiteral("orders"), QStringLiteral("Orders")) : QStringLiteral("Orders");
}

// Without an `AuthState` or a role name, an empty role is tested. The role is read on every call,
// so a change shows the next time a caller asks.
bool OrdersScreen::canAddSale() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  const QString role = auth ? auth->roleName().value_or(QString()) : QString();
  return RoleHelper::isAdmin(role) || RoleHelper::isManager(role);
}

// `what` is read as Latin-1 and copied into a `QString` at once, so the pointer needn't outlive
// the call, but other characters would be garbled.
void OrdersScreen::startFlow(QCoro::Task<void> task, const char* what) {
  runDetached(std::move(task), QString::fromLatin1(what));
}

void OrdersScreen::_onFilterValuesChanged(const AppFilterValues& values) {
  const FilterValue status = values.value(kOrdersStatusKey);
  const FilterValue method = values.value(kOrdersPaymentMethodKey);
  // Only the two known keys are carried over; anything else in `values` is dropped.
  _filterValues = AppFilterValues{{kOrdersStatusKey, status}, {kOrdersPaymentMethodKey, method}};
  emit filterValuesChanged();
  // `applyFilters` takes the payment method first and the status second. Both have the same type,
  // so swapping them would still compile and filter on the wrong fields.
  if (controller()) startFlow(controller()->applyFilters(method, status), "filtering the orders");
}

void OrdersScreen::_onPaymentStatusTab(int index) {
  const QStringList tabs = paymentStatusTabs();
  // Index 3 gives "Paid"; 0 and anything outside the list give none, which means "All".
  const std::optional<QString> value =
      index > 0 && index < tabs.size() ? std::optional<QString>(tabs.at(index)) : std::nullopt;
  // The tab takes over the status: the status chip goes with the controller's status filter.
  if (value && _filterValues.isSet(kOrdersStatusKey)) {
    _filterValues.set(kOrdersStatusKey, std::nullopt);
    emit filterValuesChanged();
  }
  // Going back to "All" leaves a chosen status filter alone. Choosing the tab that is already
  // current ends in the controller without a request.
  if (controller()) startFlow(controller()->selectPaymentStatus(value), "choosing a payment status");
}

// Also brings the dates back to today, while the search text and the payment-status tab stay as
// they are.
void OrdersScreen::_clearFilters() {
  _filterValues = AppFilterValues{{kOrdersStatusKey, std::nullopt}, {kOrdersPaymentMethodKey, std::nullopt}};
  emit filterValuesChanged();
  if (!controller()) return;
  startFlow(controller()->clearFilters(), "clearing the orders filters");
  // Has to come second. Each task runs up to its first wait as soon as it is called, so the first
  // request still carries the old dates and this one carries both changes; the list shows the
  // answer to the newest request.
  startFlow(controller()->applyDateRange(AppDateRangePresetX::resolve(AppDateRangePreset::today)),
            "bringing back today's orders");
}

// Removing the date chip means all dates, not today: an empty range is never complete, so no dates
// are sent.
void OrdersScreen::_clearDateFilter() { _applyDateRange(AppDateRange()); }

void OrdersScreen::_applyDateRange(const AppDateRange& range) {
  if (controller()) startFlow(controller()->applyDateRange(range), "picking the orders period");
}

// An order without an id gives an empty path, which `_openOrder` takes as nothing to open.
QString orderDetailsPath(const Order& order) {
  if (order.id.isNone()) return {};
  // An empty reference is left out of the query.
  return posSubPath(OrdersScreen::basePath, order.id.toText(), {{QStringLiteral("reference"), order.reference}});
}

// Takes the order by value because the coroutine can outlive the row it was called with.
QCoro::Task<void> OrdersScreen::_openOrder(Order order) {
  const QString path = orderDetailsPath(order);
  if (path.isEmpty()) co_return;
  // The order page updates the row itself; nothing to do when it closes.
  co_await pushPos(this, path);
}

QCoro::Task<void> OrdersScreen::_addSale() {
  // The button may have been built under another role, so the role is read again at the moment of
  // the tap.
  if (!canAddSale()) co_return;
  QPointer<OrdersScreen> self{this};
  const std::optional<AddSaleEntryMode> mode = co_await AddSaleEntrySheet::show(this, orderRecordLabel());
  // No mode means the sheet was closed without a choice. `self` comes first because the page may
  // have been destroyed during the wait.
  if (!self || !mode) co_return;
  bool recorded = false;
  if (*mode == AddSaleEntryMode::manual) {
    co_await pushPos(this, QStringLiteral("/counter"));
    recorded = true;  // what happened at the counter is not reported back: the list is read again
  } else {
    recorded = co_await _openSaleScan();
  }
  // Tested again since the counter or the scan may have been open for long. `recorded` is false
  // when a scan was given up, and the list then isn't reloaded.
  if (!self || !recorded || !controller()) co_return;
  co_await controller()->refresh();
}

QCoro::Task<bool> OrdersScreen::_openSaleScan() {
  // The phone flow is one pushed page that reports whether a sale was recorded. The desktop flow
  // has two steps: a dialog yields the document, then the review page gives the answer.
  if (!AppLayout::useDesktopChrome(AppLayout::viewSize(this))) co_return co_await SaleScanScreen::pushPage(this);
  QPointer<OrdersScreen> self{this};
  std::optional<ScannedDocument> document = co_await SaleScanScreen::showDialog(this);
  if (!self || !document) co_return false;
  co_return co_await SaleScanReviewScreen::pushPage(this, std::move(*document));
}

// ---------------------------------------------------------------------------------------------
// Desktop

OrdersTableView::OrdersTableView(OrdersScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("orders_desktop_view"));
  kit::followPageBackground(this);
  _table = buildDatatablePage(this, {QStringLiteral("orders"), OrdersScreen::title(), QStringLiteral("Sales and order history"),
                                     [this]() -> QCoro::Task<void> {
                                       // Not a coroutine: hands back the controller's refresh.
                                       if (!_ctrl) return []() -> QCoro::Task<void> { co_return; }();
                                       return _ctrl->refresh();
                                     },
                                     {}, QStringLiteral("Orders")})
               .table;
  // The box shows its hint only while empty; a screen reader needs a name of its own.
  _table->searchInput()->setAccessibleName(QStringLiteral("Search orders by reference"));

  // The picker, the tabs and the add button are created once here and handed to the table again on
  // each `rebuild`, so they keep their own state while the props around them are replaced.
  _datePicker = new AppDateRangePicker(QStringLiteral("Date"), _ctrl ? _ctrl->dateRange() : AppDateRange(),
                                       AppDateRangePicker::listPresets(), AppDateRangePicker::allModes(), this);
  _datePicker->setObjectName(QStringLiteral("orders_date_picker"));
  _datePicker->setOnChanged([this](const AppDateRange& range) {
    if (_screen) _screen->_applyDateRange(range);
  });

  CategoryTabBarOptions tabOptions;
  tabOptions.indicatorColor = ColorsConfig::dynamicPrimary();
  tabOptions.selectedColor = ColorsConfig::dynamicPrimary();
  tabOptions.unselectedColor = ColorsConfig::dynamicTextSecondary();
  _tabs = new CategoryTabBar(OrdersScreen::paymentStatusTabs(), screen->paymentStatusTabIndex(), tabOptions,
                             [this](int index) {
                               if (_screen) _screen->_onPaymentStatusTab(index);
                             },
                             this);
  _tabs->setObjectName(QStringLiteral("orders_payment_tabs"));
  _tabs->setAutoFillBackground(false);

  _addButton = ordersAddButton(screen, this);
  _addButton->setObjectName(QStringLiteral("orders_add_button"));
  _addButton->setButtonWidth(150);
  _addButton->setButtonHeight(40);
  _addButton->setVisible(OrdersScreen::canAddSale());

  // The page's own wait after the table's.
  _searchTimer = new QTimer(this);
  _searchTimer->setSingleShot(true);
  _searchTimer->setTimerType(Qt::PreciseTimer);
  // Reads the box when the wait ends, not when it started, so the newest text is the one searched.
  connect(_searchTimer, &QTimer::timeout, this, [this] { _submit(_table->searchInput()->text()); });

  if (_ctrl) {
    // One load can emit several of these signals; they all go to `_scheduleRebuild`, which merges
    // them.
    for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                        &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
      connect(_ctrl, signal, this, &OrdersTableView::_scheduleRebuild);
    connect(_ctrl, &OrdersController::filtersChanged, this, &OrdersTableView::_scheduleRebuild);
  }
  connect(screen, &OrdersScreen::filterValuesChanged, this, &OrdersTableView::_scheduleRebuild);
  // The first build is direct, so the table has its columns before it is first shown.
  rebuild();
}

// The texts are compared trimmed, so a box holding "abc " isn't rewritten when the controller
// keeps "abc", and the typed space survives.
void OrdersTableView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A search kept from the phone list shows in the box (a text set here reports nothing).
  if (_ctrl && _table->searchInput()->text().trimmed() != _ctrl->searchText().trimmed())
    _table->searchInput()->setText(_ctrl->searchText());
  _scheduleRebuild();
}

// However many changes arrive in one pass of the event loop, only the first queues a call: three
// signals give one rebuild. The queued call is bound to `this` and is dropped if the view is
// destroyed first.
void OrdersTableView::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void OrdersTableView::rebuild() {
  // Cleared before anything else. A change during the rebuild can then queue another one, and the
  // early return below can't leave the flag set, which would block all later rebuilds.
  _rebuildQueued = false;
  if (!_ctrl || !_screen) return;
  QPointer<OrdersScreen> page(_screen);
  AppDataTableProps<Order> props;
  props.columns = ordersTableColumns();
  fillDatatableListProps(props, *_ctrl);
  props.cellContext = TextHelper::currencySymbol();  // the totals' money
  props.searchHint = OrderSearchToggle::hint;
  // Tests the raw text, so a box with only spaces counts as filled although its keyword is sent
  // empty.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  // This is the table's wait before it reports a change; `_onSearchChanged` then adds the page's
  // own, so typing reaches the server after both.
  props.searchDebounce = timings().datatableSearchDebounce;
  props.onSearchChanged = [this](const QString&) { _onSearchChanged(); };
  props.onSearchSubmitted = [this](const QString& text) {
    // Without this, a wait still running would submit the same text a second time.
    _searchTimer->stop();
    _submit(text);
  };
  props.onSearchCleared = [this] { _clearSearch(); };
  props.onLimitChanged = [this](qint64 limit) {
    if (_ctrl) runDetached(_ctrl->changeLimit(limit), QStringLiteral("changing the orders page size"));
  };
  props.onLoadMore = [this] {
    if (_ctrl) runDetached(_ctrl->loadMore(), QStringLiteral("loading more orders"));
  };
  props.filterFields = OrdersScreen::filterFields();
  props.filterValues = _screen->filterValues();
  props.onFilterValuesChanged = [page](const AppFilterValues& values) {
    if (page) page->_onFilterValuesChanged(values);
  };
  props.onClearFilters = [page] {
    if (page) page->_clearFilters();
  };
  // Copied from the controller on each rebuild, so the picker follows when the dates are reset by
  // a chip or by clearing the filters.
  _datePicker->setValue(_ctrl->dateRange());
  props.dateRangePicker = _datePicker;
  if (_tabs->controller()->index() != _screen->paymentStatusTabIndex())
    _tabs->controller()->setIndex(_screen->paymentStatusTabIndex());
  props.headerWidget = _tabs;
  props.extraActiveFilters = appDateRangeFilterChips(_ctrl->dateRange(), [page] {
    if (page) page->_clearDateFilter();
  });
  if (OrdersScreen::canAddSale()) props.toolbarActions = {_addButton};
  props.emptyText = QStringLiteral("No ") + OrdersScreen::title() + QStringLiteral(" found.");
  props.onRetry = [this] {
    if (_ctrl) runDetached(_ctrl->refresh(), QStringLiteral("loading the orders"));
  };
  // Captures only the guarded page pointer, so the table may keep copies of it. A row tap and the
  // "View" action share it and behave the same.
  auto open = [page](const Order& order) {
    if (page) page->startFlow(page->_openOrder(order), "opening an order");
  };
  props.onRowTap = open;
  props.rowContextMenuItems = [open](const Order& order) {
    DatatableRowAction view;
    view.label = QStringLiteral("View");
    // Copies the order, because the reference is good only during this call and the menu item is
    // tapped later.
    view.onTap = [open, order] { open(order); };
    return QList<DatatableRowAction>{view};
  };
  props.onSort = [this](const QString& key, bool ascending) {
    if (_ctrl) runDetached(_ctrl->applySort(key, ascending), QStringLiteral("sorting the orders"));
  };
  // The table gets complete props each time, so a setting left out above falls back to its default
  // and doesn't keep its earlier value.
  _table->build(props);
}

void OrdersTableView::_onSearchChanged() {
  _scheduleRebuild();
  // Starting a running timer restarts it, so the wait counts from the last reported change.
  _searchTimer->start(timings().ordersDesktopSearchDebounce);
}

void OrdersTableView::_submit(const QString& text) {
  // A wait begun here can end after the window has switched to the phone layout. The visibility
  // check keeps the hidden box from overwriting the search made there.
  if (!_ctrl || !isVisible()) return;
  runDetached(_ctrl->submitSearch(text.trimmed()), QStringLiteral("searching the orders"));
}

// Stops the wait first so that old text can't be submitted afterwards. The box is emptied before
// the rebuild is queued, because `hasSearchText` is read from the box.
void OrdersTableView::_clearSearch() {
  _searchTimer->stop();
  _table->searchInput()->clear();
  if (_ctrl) runDetached(_ctrl->submitSearch(QString()), QStringLiteral("searching the orders"));
  _scheduleRebuild();
}

}  // namespace tavoro
