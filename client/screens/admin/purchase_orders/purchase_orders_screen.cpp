/*
 * Builds the purchase order list page and ties its table and phone presentations to one leased
 * controller. A user action becomes a detached coroutine that calls the controller, directly or
 * through the page; the controller's change signals and the page's filterValuesChanged then make
 * the view on show read the current state again. The chosen status is held both in the page's
 * filter values and in the controller, while date range and sort are read from the controller
 * alone. Callbacks and flows can outlast the widgets they started from, so they hold QPointers and
 * test them before use, again after a wait.
 */
#include "screens/admin/purchase_orders/purchase_orders_screen.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/purchase_orders/create_purchase_order/create_purchase_order_screen.h"
#include "screens/admin/purchase_orders/widgets/purchase_order_card.h"
#include "screens/admin/purchase_orders/zelka_restock/zelka_restock_screen.h"
#include "screens/admin/shared/paginated_card_list.h"
#include "shared/filters/active_filters.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/module_labels.h"
#include "shared/helpers/text_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/choice_sheet.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/responsive_host.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The constructor of this namespace-scope object runs at program start, so the page is registered
// without a call from elsewhere. The factory ignores the route and gives the new page to `parent`,
// which then owns it.
const PageRegistration kPurchaseOrdersPage(QStringLiteral("PurchaseOrdersScreen"),
                                           [](const PageRoute&, QWidget* parent) -> QWidget* {
                                             return new PurchaseOrdersScreen(parent);
                                           });

// The key ties three places together: the filter field, the page's stored values and the status
// handed to the controller. All use this constant so that a chosen status is found again.
const QString kPurchaseOrdersStatusKey = QStringLiteral("status");
// Besides filling empty cells, the dash is compared with supplierName() in the Reference column to
// recognise an order without a supplier to show. A different text here would have to match there
// too.
const QString kPurchaseOrdersNoValue = QStringLiteral("\u2014");

// The type test comes before toBool() because QVariant converts: an int 1 or the string "true"
// would also give true. Here both count as no, as does an invalid variant from a page that closed
// without a result.
bool purchaseOrdersAnsweredTrue(const QVariant& result) {
  return result.isValid() && result.metaType() == QMetaType::fromType<bool>() && result.toBool();
}

// Shared by both views; each sets its own object name, height and radius afterwards. The label is
// read once, when the button is made. The tap handler holds a QPointer, so a tap after the page is
// gone does nothing.
PrimaryButton* purchaseOrdersCreateButton(PurchaseOrdersScreen* screen, QWidget* parent) {
  QPointer<PurchaseOrdersScreen> page(screen);
  auto* button = new PrimaryButton(PurchaseOrdersScreen::createLabel(), [page] {
    if (page) page->startFlow(page->_openCreate(), "creating a purchase order");
  }, parent);
  button->setLeadingIcon(AppIcon::add);
  return button;
}

// The refresh action's task: page 1 again while the page lives.
AppRefreshAction::Refresh purchaseOrdersReload(QPointer<PurchaseOrdersScreen> page) {
  return [page]() -> QCoro::Task<void> {
    // Not a coroutine: hands back the page's reload.
    if (!page) return []() -> QCoro::Task<void> { co_return; }();
    // The task of the reload itself is returned, not a detached one, so the refresh action can
    // wait until the load has ended.
    return page->reload();
  };
}

// Page 1 after the first frame of `view`, while the page is still there.
void purchaseOrdersLoadAfterFirstFrame(QWidget* view, QPointer<PurchaseOrdersScreen> page) {
  // The zero delay lets the view's constructor finish and control return to the event loop before
  // the load starts. With `view` as the context object, the shot is dropped if the view is
  // destroyed first; the QPointer covers the page separately.
  QTimer::singleShot(0, view, [page] {
    if (page) page->startFlow(page->reload(), "loading the purchase orders");
  });
}

// Tests for empty text alone: "" becomes the dash, while a text of blanks is shown as it is.
QString purchaseOrdersOrDash(const QString& text) { return text.isEmpty() ? kPurchaseOrdersNoValue : text; }

QString purchaseOrdersDate(const std::optional<QDateTime>& value) {
  return value ? FormatHelper::dateMedium(value) : kPurchaseOrdersNoValue;
}

// Describes the table's columns in display order. Columns given a sort key can be sorted from the
// header, and that key is what reaches the controller's applySort; the others pass nullopt.
QList<AppDataTableColumn<PurchaseOrder>> purchaseOrdersTableColumns() {
  QList<AppDataTableColumn<PurchaseOrder>> columns;
  auto add = [&columns](QString label, std::optional<double> width, std::optional<QString> sortKey,
                        std::function<DatatableCell(const PurchaseOrder&)> cell) -> AppDataTableColumn<PurchaseOrder>& {
    // The helper takes a plain number, so a column without a width passes 0 and the optional is
    // written back afterwards. For "Reference" that means 0 goes in and nullopt ends up in
    // `width`, leaving the column to its flex; "Created At" passes 160 and keeps 160.
    AppDataTableColumn<PurchaseOrder>& column =
        addDatatableColumn(columns, std::move(label), width.value_or(0), std::move(sortKey), std::move(cell));
    column.width = width;
    return column;
  };
  add(QStringLiteral("Reference"), std::nullopt, QStringLiteral("reference"), [](const PurchaseOrder& o) {
    // The second line is left out when the supplier name is the dash: reference "PO-7" with no
    // supplier gives one line, not "PO-7" above a lone dash.
    const QString supplier = o.supplierName();
    return DatatableCell::twoLine(purchaseOrdersOrDash(o.reference),
                                  supplier == kPurchaseOrdersNoValue ? std::nullopt : std::optional<QString>(supplier), 1, 1,
                                  false, 600);
  }).flex = 0.9;
  // createdBy can be null, so it is tested before fullName(); a missing creator and an empty name
  // both end as the dash.
  add(QStringLiteral("Created By"), std::nullopt, std::nullopt, [](const PurchaseOrder& o) {
    return DatatableCell::twoLine(purchaseOrdersOrDash(o.createdBy ? o.createdBy->fullName() : QString()));
  }).flex = 1.1;
  add(QStringLiteral("Created At"), 160, QStringLiteral("created_at"),
      [](const PurchaseOrder& o) { return DatatableCell::twoLine(purchaseOrdersDate(o.createdAt)); });
  add(QStringLiteral("Expected"), 160, std::nullopt,
      [](const PurchaseOrder& o) { return DatatableCell::twoLine(purchaseOrdersDate(o.expectedDeliveryAt)); });
  add(QStringLiteral("Items"), 120, std::nullopt,
      [](const PurchaseOrder& o) { return DatatableCell::twoLine(purchaseOrderItemCountText(o.itemCount())); });
  // The reference points into `columns`, and appending to a QList can move its elements. Finish
  // with `total` before the next add() call, or it may dangle.
  AppDataTableColumn<PurchaseOrder>& total = add(QStringLiteral("Total"), 150, QStringLiteral("total"), [](const PurchaseOrder& o) {
    return DatatableCell::twoLine(formatPurchaseOrderAmount(o.total), std::nullopt, 1, 1, true);
  });
  total.numeric = true;
  total.alignRight = true;
  add(QStringLiteral("Status"), 160, QStringLiteral("status"),
      [](const PurchaseOrder& o) { return DatatableCell::statusPill(o.status); });
  add(QString(), 52, std::nullopt, [](const PurchaseOrder&) { return DatatableCell::tableRowActions(); }).alignRight = true;
  return columns;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

PurchaseOrdersScreen::PurchaseOrdersScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<PurchaseOrdersController>())) {
  // The lease is taken in the initializer list, so the controller exists before any view asks for
  // it. Filter values and phone search are set before the host is created, because the view
  // constructors read both.
  setObjectName(QStringLiteral("purchase_orders_screen"));
  // The status key is present from the start with no value, which stands for every status. The
  // change and clear handlers keep the key in place.
  _filterValues = AppFilterValues{{kPurchaseOrdersStatusKey, std::nullopt}};
  _phoneSearch = new PhoneListSearch(
      this, searchHint,
      [this](QString keyword) -> QCoro::Task<void> {
        // Not a coroutine: hands back the controller's search.
        if (!controller()) return []() -> QCoro::Task<void> { co_return; }();
        return controller()->search(QPointer<QObject>(this), std::move(keyword));
      },
      QStringLiteral("searching the purchase orders"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return new PurchaseOrdersPhoneView(this); },
                             [this] { return new PurchaseOrdersTableView(this); }, this);
  column->addWidget(_host);
}

// The lease is a member, so it is released before the QWidget base destructor deletes the child
// views. The views therefore keep the controller in a QPointer and check it instead of relying on
// a raw pointer.
PurchaseOrdersScreen::~PurchaseOrdersScreen() = default;

QString PurchaseOrdersScreen::title() {
  const QString fallback = QStringLiteral("Purchase Orders");
  // AuthState is looked up on every call and may be absent; the fixed English name is used then.
  // The result is a copy, so a view shows the label that held when it asked.
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->moduleLabel(QStringLiteral("purchase_orders"), fallback) : fallback;
}

QString PurchaseOrdersScreen::createLabel() { return newModuleItemLabel(title()); }

QList<AppFilterField> PurchaseOrdersScreen::_filterFields() {
  AppFilterField field;
  field.key = kPurchaseOrdersStatusKey;
  field.label = QStringLiteral("Status");
  field.type = AppFilterFieldType::select;
  field.options = purchaseOrderStatusWords();
  field.allLabel = QStringLiteral("All");
  field.anyDateLabel = QStringLiteral("Any date");
  field.showSearch = false;
  return {field};
}

// The keys are the same words as the table columns' sort keys, so a sort picked in one view can be
// named in the other. The table can also sort by "created_at", which has no entry here.
QList<AppSortOption> PurchaseOrdersScreen::sortOptions() {
  const QString az = QStringLiteral("A to Z");
  const QString za = QStringLiteral("Z to A");
  return {
      AppSortOption{QStringLiteral("reference"), QStringLiteral("Reference"), az, za},
      AppSortOption{QStringLiteral("total"), QStringLiteral("Total"), QStringLiteral("Low to high"), QStringLiteral("High to low")},
      AppSortOption{QStringLiteral("status"), QStringLiteral("Status"), az, za},
  };
}

void PurchaseOrdersScreen::startFlow(QCoro::Task<void> task, const char* what) {
  runDetached(std::move(task), QString::fromLatin1(what));
}

// The values are copied and the key restored before the signal goes out, since the views read
// filterValues() when they answer it. Example: an empty set arrives, the key "status" is added
// with no value, and applyStatus gets nullopt, which lists every status.
void PurchaseOrdersScreen::_onFilterValuesChanged(const AppFilterValues& values) {
  _filterValues = values;
  if (!_filterValues.contains(kPurchaseOrdersStatusKey)) _filterValues.set(kPurchaseOrdersStatusKey, std::nullopt);
  emit filterValuesChanged();
  if (controller())
    startFlow(controller()->applyStatus(this, _filterValues.value(kPurchaseOrdersStatusKey)),
              "filtering the purchase orders");
}

// Only the status is reset here because the date range is not part of the filter values; the
// controller's clearFilters drops its own status and range together, with one reload.
void PurchaseOrdersScreen::_clearFilters() {
  _filterValues.set(kPurchaseOrdersStatusKey, std::nullopt);
  emit filterValuesChanged();
  if (controller()) startFlow(controller()->clearFilters(this), "clearing the purchase order filters");
}

void PurchaseOrdersScreen::_applyDateRange(const AppDateRange& range) {
  if (controller()) startFlow(controller()->applyDateRange(this, range), "picking the purchase orders period");
}

// Nothing of the page is touched after the wait, so no QPointer is needed here. Code added below
// the co_await would need one.
QCoro::Task<void> PurchaseOrdersScreen::reload() {
  if (!controller()) co_return;
  co_await controller()->load(QPointer<QObject>(this), std::nullopt, true);
}

// The order is taken by value: the coroutine keeps its own copy while the details page is open,
// when the list may have replaced the row it came from. An order without an id has no address to
// open and ends the flow at once.
QCoro::Task<void> PurchaseOrdersScreen::_openDetails(PurchaseOrder order) {
  if (order.id.isNone() || order.id.toText().isEmpty()) co_return;
  QPointer<PurchaseOrdersScreen> self{this};
  const QVariant result = co_await pushPos(this, posSubPath(basePath, order.id.toText()));
  // The page may have been closed during the wait, so `self` is tested first; a false or missing
  // answer leaves the list as it is.
  if (!self || !purchaseOrdersAnsweredTrue(result)) co_return;
  co_await reload();
}

QCoro::Task<void> PurchaseOrdersScreen::_openCreate() {
  QPointer<PurchaseOrdersScreen> self{this};
  const QList<ChoiceSheetOption<CreateMode>> options{
      {CreateMode::manual, AppIcon::edit, QStringLiteral("Manual Entry"),
       QStringLiteral("Pick the items and quantities yourself."), QStringLiteral("create_manual")},
      {CreateMode::suggested, AppIcon::autoAwesome, QStringLiteral("Create with Zelka"),
       QStringLiteral("Zelka reads your sales and stock, then drafts what needs reordering."),
       QStringLiteral("create_suggested")},
  };
  const std::optional<CreateMode> mode = co_await showChoiceSheet<CreateMode>(
      this, options, QStringLiteral("How would you like to start this order?"), createLabel(), AppIcon::receiptLong);
  // Closing the sheet without a choice gives no mode and ends the flow. The test of `self` must
  // precede the next steps, which pass `this` as their parent.
  if (!self || !mode) co_return;
  std::optional<bool> created;
  if (*mode == CreateMode::manual) {
    created = co_await CreatePurchaseOrderScreen::open(this);
  } else {
    // The drafted way waits twice, first for the options and then for the page, so the guard is
    // repeated between them. No options means the user backed out and no page opens.
    std::optional<ZelkaRestockOptions> restock = co_await ZelkaRestockOptions::ask(this);
    if (!self || !restock) co_return;
    created = co_await ZelkaRestockScreen::open(this, std::move(*restock));
  }
  // Comparing with an optional that holds true covers two cases in one test: nullopt (closed
  // without an answer) and false both differ from it and skip the reload.
  if (!self || created != std::optional<bool>(true)) co_return;
  co_await reload();
}

// ---------------------------------------------------------------------------------------------
// Desktop

PurchaseOrdersTableView::PurchaseOrdersTableView(PurchaseOrdersScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("purchase_orders_desktop_view"));
  kit::followPageBackground(this);
  _table = buildDatatablePage(this, {QStringLiteral("purchase_orders"), PurchaseOrdersScreen::title(),
                                     PurchaseOrdersScreen::subtitle, purchaseOrdersReload(screen), {},
                                     PurchaseOrdersScreen::title()})
               .table;
  _table->searchInput()->setAccessibleName(PurchaseOrdersScreen::searchHint);

  // The picker starts from the controller's range, not from all time, so a table built later in
  // the page's life shows the period already in force.
  _datePicker = new AppDateRangePicker(QStringLiteral("Date"), _ctrl ? _ctrl->dateRange() : AppDateRange(),
                                       AppDateRangePicker::listPresets(), AppDateRangePicker::allModes(), this);
  _datePicker->setObjectName(QStringLiteral("purchase_orders_date_picker"));
  _datePicker->setOnChanged([this](const AppDateRange& range) {
    if (_screen) _screen->_applyDateRange(range);
  });

  _createButton = purchaseOrdersCreateButton(screen, this);
  _createButton->setObjectName(QStringLiteral("purchase_orders_create_button"));
  _createButton->setButtonHeight(40);
  _createButton->setBorderRadius(14);

  // The page's own wait after the table's.
  QPointer<PurchaseOrdersController> ctrl(_ctrl);
  // The search runs after a delay, by which time the page may be gone, so its callback captures
  // guarded pointers to controller and page and not the view.
  _search = new DatatablePageSearch(
      _table, timings().purchaseOrdersDesktopSearchDebounce,
      [ctrl, page = QPointer<PurchaseOrdersScreen>(screen)](const QString& text) {
        if (ctrl && page)
          runDetached(ctrl->search(QPointer<QObject>(page.data()), text), QStringLiteral("searching the purchase orders"));
      },
      [this] { _scheduleRebuild(); }, this);

  if (_ctrl) {
    // The loop works because these four signals belong to the same base class and have one
    // signature. filtersChanged is declared in the derived controller and is connected apart.
    for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                        &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
      connect(_ctrl, signal, this, &PurchaseOrdersTableView::_scheduleRebuild);
    connect(_ctrl, &PurchaseOrdersController::filtersChanged, this, &PurchaseOrdersTableView::_scheduleRebuild);
  }
  connect(screen, &PurchaseOrdersScreen::filterValuesChanged, this, &PurchaseOrdersTableView::_scheduleRebuild);
  // Must come after the table, picker, button and search exist, as rebuild() uses them all without
  // null checks. The first load follows from the event loop.
  rebuild();
  purchaseOrdersLoadAfterFirstFrame(this, screen);
}

// Folds a burst of signals into one rebuild. If a load changes items, loading and error in one go,
// the first call queues the work and the other two return at the flag. The queued call has the
// view as its context and is dropped if the view is destroyed.
void PurchaseOrdersTableView::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void PurchaseOrdersTableView::rebuild() {
  // Cleared before the early return and before any work; otherwise one skipped rebuild would block
  // all later ones. A signal raised while building can also queue a fresh pass.
  _rebuildQueued = false;
  if (!_ctrl || !_screen) return;
  QPointer<PurchaseOrdersScreen> page(_screen);
  AppDataTableProps<PurchaseOrder> props;
  props.columns = purchaseOrdersTableColumns();
  fillDatatableListProps(props, *_ctrl);
  props.cellContext = TextHelper::currencySymbol();  // the totals' money
  props.searchHint = PurchaseOrdersScreen::searchHint;
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  _search->wire(props);
  wireDatatablePaging(props, _ctrl.data(), QPointer<QObject>(_screen.data()), QStringLiteral("purchase orders"));
  props.filterFields = PurchaseOrdersScreen::_filterFields();
  props.filterValues = _screen->filterValues();
  props.onFilterValuesChanged = [page](const AppFilterValues& values) {
    if (page) page->_onFilterValuesChanged(values);
  };
  props.onClearFilters = [page] {
    if (page) page->_clearFilters();
  };
  // The range is written back to the picker on each pass, so clearing it by its chip or by "Clear"
  // shows in the picker as well.
  _datePicker->setValue(_ctrl->dateRange());
  props.dateRangePicker = _datePicker;
  props.extraActiveFilters = appDateRangeFilterChips(_ctrl->dateRange(), [page] {
    if (page) page->_clearDateFilter();
  });
  props.toolbarActions = {_createButton};
  props.emptyText = PurchaseOrdersScreen::emptyText;
  props.onRetry = [page] {
    if (page) page->startFlow(page->reload(), "loading the purchase orders");
  };
  // One handler serves both the row tap and the menu entry, so the two cannot drift apart.
  auto open = [page](const PurchaseOrder& order) {
    if (page) page->startFlow(page->_openDetails(order), "opening a purchase order");
  };
  props.onRowTap = open;
  props.rowContextMenuItems = [open](const PurchaseOrder& order) {
    DatatableRowAction view;
    view.label = QStringLiteral("View Details");
    // The menu entry captures a copy of the order, since it is tapped after this callback has
    // returned and the row reference may no longer hold.
    view.onTap = [open, order] { open(order); };
    return QList<DatatableRowAction>{view};
  };
  props.onSort = [this](const QString& key, bool ascending) {
    if (_ctrl)
      runDetached(_ctrl->applySort(QPointer<QObject>(_screen.data()), key, ascending),
                  QStringLiteral("sorting the purchase orders"));
  };
  _table->build(props);
}

// ---------------------------------------------------------------------------------------------
// Phone

PurchaseOrdersPhoneView::PurchaseOrdersPhoneView(PurchaseOrdersScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("purchase_orders_phone_view"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  QPointer<PurchaseOrdersScreen> page(screen);
  QPointer<PurchaseOrdersController> ctrl(_ctrl);

  // App bar: the title or the search bar; search, date range, filter, refresh, assistant.
  _searchTitle = new ListSearchTitle(new AppBarTitle(PurchaseOrdersScreen::title(), PurchaseOrdersScreen::subtitle),
                                     QStringLiteral("purchase_orders_search_field"),
                                     QStringLiteral("purchase_orders_search_clear"));
  _searchTitle->field()->setAccessibleName(PurchaseOrdersScreen::searchHint);
  _searchButton = new CompactIconButton(AppIcon::search);
  _searchButton->setObjectName(QStringLiteral("purchase_orders_search_button"));
  // The search state belongs to the page, not to this view, so a phone view built later attaches
  // its own title and button to the same search.
  screen->phoneSearch()->attach(_searchTitle, _searchButton);
  _dateButton = new AppDateRangeIconButton(_ctrl ? _ctrl->dateRange() : AppDateRange(), [this] {
    runDetached(_pickDateRange(), QStringLiteral("picking the purchase orders period"));
  }, primary);
  _dateButton->setObjectName(QStringLiteral("purchase_orders_date_button"));
  _dateButton->setToolTip(QStringLiteral("Date range"));
  _filterButton = new AppFilterButton(
      PurchaseOrdersScreen::_filterFields(), screen->filterValues(),
      [page](const AppFilterValues& values) {
        if (page) page->_onFilterValuesChanged(values);
      },
      primary, QStringLiteral("Filter Purchase Orders"), PurchaseOrdersScreen::sortOptions(), {},
      [page, ctrl](const AppSortValue& sort) {
        if (!page || !ctrl) return;
        // The key is optional and is read only when a sort is active. Picking "reference"
        // ascending calls applySort with that key and true; an inactive value calls clearSort,
        // after which the request falls back to "created_at" and "DESC".
        if (sort.isActive())
          page->startFlow(ctrl->applySort(page.data(), *sort.key, sort.ascending), "sorting the purchase orders");
        else
          page->startFlow(ctrl->clearSort(page.data()), "clearing the purchase order sort");
      });
  _filterButton->setObjectName(QStringLiteral("purchase_orders_filter_button"));
  _filterButton->setAccessibleName(QStringLiteral("Filter Purchase Orders"));
  auto* refresh = new AppRefreshAction(purchaseOrdersReload(page), primary);
  refresh->setObjectName(QStringLiteral("purchase_orders_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* bar = new AppBar(_searchTitle, {_searchButton, _dateButton, _filterButton, refresh, zelka}, primary);
  bar->setObjectName(QStringLiteral("purchase_orders_app_bar"));

  _chips = new ActiveFiltersBar({}, [page] {
    if (page) page->_clearFilters();
  });
  _chips->setObjectName(QStringLiteral("purchase_orders_active_filters"));

  // The cards.
  _list = PaginatedCardList::create<PurchaseOrder>(_ctrl, &PurchaseOrderCard::data, PurchaseOrdersScreen::emptyText, this);
  _list->setObjectName(QStringLiteral("purchase_orders_list"));
  _list->setTitle(PurchaseOrdersScreen::title());
  // The cast is right only because the list was created for PurchaseOrder just above; the type in
  // both places has to change together.
  auto* model = static_cast<CardListModel<PurchaseOrder>*>(_list->model());
  connect(_list, &PaginatedCardList::rowTapped, this, [model, page](int row) {
    // itemAt can give null for a row, hence the test. The order is copied into _openDetails when
    // it is called, so the pointer need not stay valid afterwards.
    const PurchaseOrder* order = model->itemAt(row);
    if (order && page) page->startFlow(page->_openDetails(*order), "opening a purchase order");
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_chips);
  column->addWidget(_list, 1);

  // The button is not in the column layout: it floats over the cards and is placed by hand, here
  // and again on each resize.
  _fab = purchaseOrdersCreateButton(screen, this);
  _fab->setObjectName(QStringLiteral("purchase_orders_create_fab"));
  _fab->setBorderRadius(16);
  _fab->setButtonHeight(48);
  _fab->setElevation(3);
  _placeFloatingButton();

  // Rows are not connected here because the list was given the controller itself; these signals
  // concern the app bar buttons and the chips. The first _sync() comes after those widgets are
  // made, as it uses them unchecked.
  if (_ctrl) {
    connect(_ctrl, &PurchaseOrdersController::filtersChanged, this, &PurchaseOrdersPhoneView::_sync);
    connect(_ctrl, &PaginatedListControllerBase::sortChanged, this, &PurchaseOrdersPhoneView::_sync);
  }
  connect(screen, &PurchaseOrdersScreen::filterValuesChanged, this, &PurchaseOrdersPhoneView::_sync);
  _sync();
  purchaseOrdersLoadAfterFirstFrame(this, page);
}

QCoro::Task<void> PurchaseOrdersPhoneView::_pickDateRange() {
  QPointer<PurchaseOrdersPhoneView> self{this};
  if (!_ctrl) co_return;
  const std::optional<AppDateRange> range = co_await AppDateRangePicker::showSheet(this, _ctrl->dateRange());
  // No value means the sheet was closed without a choice and the present period stays. An empty
  // range is a value and is applied as all time.
  if (!self || !range || !_screen) co_return;
  _screen->_applyDateRange(*range);
}

// Copies the present state into the date button, filter button and chips in one pass, whichever
// signal came, so they cannot show different states. The chip list is built anew in the order
// sort, date, status.
void PurchaseOrdersPhoneView::_sync() {
  if (!_screen || !_ctrl) return;
  _dateButton->setValue(_ctrl->dateRange());

  const AppSortValue sort{_ctrl->sortBy(), _ctrl->sortAscending()};
  _filterButton->setValues(_screen->filterValues());
  _filterButton->setSort(sort);
  QPointer<PurchaseOrdersScreen> page(_screen);
  QPointer<PurchaseOrdersController> ctrl(_ctrl);
  QList<ActiveFilter> chips = activeSortChips(
      [page, ctrl] {
        if (page && ctrl) page->startFlow(ctrl->clearSort(page.data()), "clearing the purchase order sort");
      },
      PurchaseOrdersScreen::sortOptions(), sort);
  chips += appDateRangeFilterChips(_ctrl->dateRange(), [page] {
    if (page) page->_clearDateFilter();
  });
  chips += activeFilterChips(
      PurchaseOrdersScreen::_filterFields(),
      [page](const AppFilterValues& values) {
        if (page) page->_onFilterValuesChanged(values);
      },
      _screen->filterValues());
  _chips->setFilters(chips);
}

// Keeps a 16 pixel gap to the right and bottom edges. In a view of 390 by 700 with a hint of 180
// by 48, the button lands at x = 390 - 16 - 180 = 194 and y = 700 - 16 - 48 = 636. raise() keeps
// it above its sibling, the card list.
void PurchaseOrdersPhoneView::_placeFloatingButton() {
  const QSize hint = _fab->sizeHint();
  _fab->setGeometry(width() - 16 - hint.width(), height() - 16 - hint.height(), hint.width(), hint.height());
  _fab->raise();
}

void PurchaseOrdersPhoneView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeFloatingButton();
}

}  // namespace tavoro
