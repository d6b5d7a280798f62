/*
 * Shows the expenses list as a table or as phone cards over one controller that the screen leases.
 * User actions in either view go back to the screen, which keeps the category filter value and
 * starts the matching controller call as a detached task. The period lives in the controller
 * alone, and both views read it from there. Changes return as signals: the table answers with one
 * queued rebuild, the phone view by syncing its date button and filter values. Callbacks and
 * coroutines can outlive the widgets, so they hold QPointers and test them before use.
 */
#include "screens/admin/expenses/expenses_screen.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "app/services/theme_service.h"
#include "screens/admin/expenses/create_expense/create_expense_form.h"
#include "screens/admin/expenses/expense_details/expense_details_sidebar.h"
#include "screens/admin/expenses/widgets/expense_card.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "screens/admin/shared/datatable_page.h"
#include "shared/filters/active_filters.h"
#include "shared/helpers/expense_rules.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/text_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/responsive_host.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// A namespace-scope object, so the registration needs no call from elsewhere. The lambda makes the
// page later and ignores the route, as the list takes nothing from it.
const PageRegistration kExpensesPage(QStringLiteral("ExpensesScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new ExpensesScreen(parent);
});

const QString kExpensesBase = QStringLiteral("/pos/expenses");
// Shared by the filter field, the stored values and the lookup in _onFilterValuesChanged. With
// differing keys a picked category would not reach the controller.
const QString kExpensesCategoryKey = QStringLiteral("category");

// A page closed without an answer gives an invalid QVariant, which counts as false. The type test
// is strict because toBool also converts other types: an int 1 would otherwise pass as true.
bool expensesPageResultIsTrue(const QVariant& result) {
  return result.isValid() && result.metaType() == QMetaType::fromType<bool>() && result.toBool();
}

// Paints the view in the theme's background and repaints it when the theme changes. The view is
// also the context object of the connection, so Qt drops the connection when the view is destroyed
// and apply never runs on a dead pointer.
void followExpensesPageBackground(QWidget* view) {
  auto apply = [view] {
    QPalette pal = view->palette();
    pal.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
    view->setPalette(pal);
  };
  // Without this a plain child widget does not fill itself with its palette's Window colour.
  view->setAutoFillBackground(true);
  apply();
  if (ThemeService* theme = ThemeService::to()) QObject::connect(theme, &ThemeService::themeChanged, view, apply);
}

// Used by both views, which then set their own size and shape. The tap goes through a QPointer to
// the screen, so it does nothing once the screen is gone.
PrimaryButton* expensesCreateButton(ExpensesScreen* screen, QWidget* parent) {
  QPointer<ExpensesScreen> page(screen);
  auto* button = new PrimaryButton(QStringLiteral("New Expense"), [page] {
    if (page) page->startFlow(page->_openCreate(), "creating an expense");
  }, parent);
  button->setLeadingIcon(AppIcon::add);
  return button;
}

DatatableCell expensesStatusCell(const Expense& expense) {
  return DatatableCell::statusPill(expense.status ? expense.status->label() : QString());
}

// Builds the table's columns in display order. A column without a sort key, such as Recurring or
// the unnamed actions column, passes nullopt. The other keys are the same ones that sortOptions
// offers.
QList<AppDataTableColumn<Expense>> expensesTableColumns(std::function<QList<DatatableRowAction>(const Expense&)> actions) {
  QList<AppDataTableColumn<Expense>> columns;
  // Returns a reference to the column just added, so that a flag can be set on it in the same
  // statement. Don't keep that reference: the next add may reallocate the list and leave it
  // dangling.
  auto add = [&columns](QString label, int width, std::optional<QString> sortKey,
                        std::function<DatatableCell(const Expense&)> cell) -> AppDataTableColumn<Expense>& {
    return addDatatableColumn(columns, std::move(label), width, std::move(sortKey), std::move(cell));
  };
  add(QStringLiteral("Label"), 240, QStringLiteral("title"), [](const Expense& e) {
    DatatableCell cell = DatatableCell::twoLine(displayExpenseValue(e.title, QStringLiteral("Untitled")), e.category);
    cell.fontWeight = 600;
    return cell;
  });
  add(QStringLiteral("Amount"), 120, QStringLiteral("amount"), [](const Expense& e) {
    // A missing amount shows a dash, so it can be told apart from an amount of zero, which is
    // formatted as money.
    return DatatableCell::twoLine(e.amount ? FormatHelper::currency(*e.amount) : QStringLiteral("\u2014"), std::nullopt, 1, 1, true);
  }).numeric = true;
  add(QStringLiteral("Date"), 140, QStringLiteral("expense_date"),
      [](const Expense& e) { return DatatableCell::twoLine(FormatHelper::dateMedium(e.expenseDate)); })
      .descFirst = true;
  add(QStringLiteral("Payment"), 130, QStringLiteral("payment_method"),
      [](const Expense& e) { return DatatableCell::twoLine(displayExpenseValue(e.paymentMethod)); });
  add(QStringLiteral("Recurring"), 130, std::nullopt,
      [](const Expense& e) { return DatatableCell::statusPill(ExpenseRecurringInfo::fromFlag(e.isRecurring).label); });
  add(QStringLiteral("Status"), 120, QStringLiteral("status"), &expensesStatusCell);
  // The actions function is copied into the cell builder because the columns outlive this call. An
  // empty function gives a row with no actions.
  add(QString(), 56, std::nullopt, [actions](const Expense& e) {
    return DatatableCell::rowActions(actions ? actions(e) : QList<DatatableRowAction>{});
  }).alignRight = true;
  return columns;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

ExpensesScreen::ExpensesScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<ExpensesController>())) {
  setObjectName(QStringLiteral("expenses_screen"));
  // The category key is present from the start with no value, so the views have an entry to show
  // before the user picks anything.
  _filterValues = AppFilterValues{{kExpensesCategoryKey, std::nullopt}};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The lease is taken in the initialiser list, before this host exists, because both views read
  // controller() in their constructors.
  _host = new ResponsiveHost([this] { return new ExpensesPhoneView(this); },
                             [this] { return new ExpensesTableView(this); }, this);
  column->addWidget(_host);
}

// Members are destroyed before the QWidget base deletes the child views, so the lease ends while
// the views still exist. That is why they hold the controller through a QPointer.
ExpensesScreen::~ExpensesScreen() = default;

QList<AppFilterField> ExpensesScreen::_filterFields() {
  AppFilterField field{kExpensesCategoryKey, QStringLiteral("Category"), AppFilterFieldType::select,
                       expenseCategoryFilterOptions()};
  field.allLabel = QStringLiteral("All");
  field.anyDateLabel = QStringLiteral("Any date");
  return {field};
}

// The keys match the sort keys of the table columns, so both presentations sort by the same
// fields. A sortable column added there needs its entry here too.
QList<AppSortOption> ExpensesScreen::sortOptions() {
  const QString az = QStringLiteral("A to Z");
  const QString za = QStringLiteral("Z to A");
  return {
      AppSortOption{QStringLiteral("title"), QStringLiteral("Label"), az, za},
      AppSortOption{QStringLiteral("amount"), QStringLiteral("Amount"), QStringLiteral("Low to high"), QStringLiteral("High to low")},
      AppSortOption{QStringLiteral("expense_date"), QStringLiteral("Date"), QStringLiteral("Oldest first"), QStringLiteral("Newest first")},
      AppSortOption{QStringLiteral("payment_method"), QStringLiteral("Payment"), az, za},
      AppSortOption{QStringLiteral("status"), QStringLiteral("Status"), az, za},
  };
}

// Falls back to the plain word when no AuthState is registered.
QString ExpensesScreen::title() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->moduleLabel(QStringLiteral("expenses"), QStringLiteral("Expenses")) : QStringLiteral("Expenses");
}

void ExpensesScreen::startFlow(QCoro::Task<void> task, const char* what) {
  runDetached(std::move(task), QString::fromLatin1(what));
}

void ExpensesScreen::_onFilterValuesChanged(const AppFilterValues& values) {
  _filterValues = values;
  // Reading the category and setting it again puts the key back when the incoming values lack it.
  const FilterValue category = values.value(kExpensesCategoryKey);
  _filterValues.set(kExpensesCategoryKey, category);
  // The views are told before the request starts, so they show the new choice while the answer is
  // still on its way.
  emit filterValuesChanged();
  if (controller()) startFlow(controller()->applyCategory(this, category), "filtering the expenses");
}

void ExpensesScreen::_clearFilters() {
  _filterValues.set(kExpensesCategoryKey, std::nullopt);
  emit filterValuesChanged();
  // The controller also resets the period to the current month. It emits filtersChanged itself, so
  // the views pick up that part from there.
  if (controller()) startFlow(controller()->clearFilters(this), "clearing the expenses filters");
}

// An empty range means all time. This differs from _clearFilters, which goes back to the current
// month.
void ExpensesScreen::_clearDateFilter() { _applyDateRange(AppDateRange()); }

void ExpensesScreen::_applyDateRange(const AppDateRange& range) {
  // The range is not stored in _filterValues, so filterValuesChanged is not emitted; the
  // controller's filtersChanged updates the views.
  if (controller()) startFlow(controller()->applyDateRange(this, range), "picking the expenses period");
}

QCoro::Task<void> ExpensesScreen::reload() {
  QPointer<ExpensesScreen> self{this};
  if (!controller()) co_return;
  co_await controller()->load(QPointer<QObject>(this), std::nullopt, true);
  if (!self) co_return;
}

// Takes the expense by value because the coroutine waits while the details are open. A reference
// into the list could dangle after a reload in the meantime.
QCoro::Task<void> ExpensesScreen::_openDetails(Expense expense) {
  QPointer<ExpensesScreen> self{this};
  if (kit::hasDesktopChrome(this)) {
    const std::optional<bool> changed = co_await ExpenseDetailsSidebar::showForExpense(this, expense);
    // Closing the sidebar without an answer gives none, which counts as unchanged. The self test
    // comes first, since the screen may have been destroyed during the wait.
    if (!self || !changed.value_or(false)) co_return;
  } else {
    // The phone page is reached by a path built from the id, so an expense without one cannot be
    // opened there. The sidebar gets the whole expense instead.
    if (expense.id.isNone()) co_return;
    const QVariant result = co_await pushPos(this, posSubPath(kExpensesBase, expense.id.toText()));
    if (!self || !expensesPageResultIsTrue(result)) co_return;
  }
  co_await reload();
}

// The two ways of creating answer differently: the dialog gives the new expense or none, the
// pushed page gives a bool in a QVariant. Both end in the same reload of page 1.
QCoro::Task<void> ExpensesScreen::_openCreate() {
  QPointer<ExpensesScreen> self{this};
  if (kit::hasDesktopChrome(this)) {
    const std::optional<Expense> created = co_await CreateExpenseDialog::show(this);
    if (!self || !created) co_return;
  } else {
    const QVariant result = co_await pushPos(this, kExpensesBase + QStringLiteral("/create"));
    if (!self || !expensesPageResultIsTrue(result)) co_return;
  }
  co_await reload();
}

// ---------------------------------------------------------------------------------------------
// Desktop

ExpensesTableView::ExpensesTableView(ExpensesScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("expenses_desktop_view"));
  followExpensesPageBackground(this);
  _table = buildDatatablePage(this, {QStringLiteral("expenses"), ExpensesScreen::title(),
                                     expensesCurrentMonthYearLabel(),
                                     [this]() -> QCoro::Task<void> {
                                       // Not a coroutine: hands back the page's reload.
                                       if (!_screen) return []() -> QCoro::Task<void> { co_return; }();
                                       // Because the lambda only returns this task, its captured
                                       // pointer is not needed after the call. The coroutine frame
                                       // of reload keeps its own guard.
                                       return _screen->reload();
                                     },
                                     {}, QStringLiteral("Expenses")})
               .table;

  // The picker, the create button and the search are made once here and handed to the table again
  // on each rebuild. They must exist before the first rebuild below, which uses all three.
  _datePicker = new AppDateRangePicker(QStringLiteral("Date"), _ctrl ? _ctrl->dateRange() : AppDateRange(),
                                       AppDateRangePicker::listPresets(), AppDateRangePicker::allModes(), this);
  _datePicker->setObjectName(QStringLiteral("expenses_date_picker"));
  _datePicker->setOnChanged([this](const AppDateRange& range) {
    if (_screen) _screen->_applyDateRange(range);
  });

  _createButton = expensesCreateButton(screen, this);
  _createButton->setObjectName(QStringLiteral("expenses_create_button"));
  _createButton->setButtonWidth(160);
  _createButton->setButtonHeight(40);
  _createButton->setBorderRadius(14);

  // The page's own wait after the table's.
  QPointer<ExpensesController> ctrl(_ctrl);
  // The search callback captures QPointers instead of this, so a search that fires after the wait
  // does nothing if the controller is gone.
  _search = new DatatablePageSearch(
      _table, timings().listSearchDebounce,
      [ctrl, page = QPointer<ExpensesScreen>(screen)](const QString& text) {
        if (ctrl) runDetached(ctrl->search(QPointer<QObject>(page.data()), text), QStringLiteral("searching the expenses"));
      },
      [this] { _scheduleRebuild(); }, this);

  if (_ctrl) {
    // These four signals share one member pointer type and can be looped over. filtersChanged
    // belongs to the derived controller and is connected on its own.
    for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                        &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
      connect(_ctrl, signal, this, &ExpensesTableView::_scheduleRebuild);
    connect(_ctrl, &ExpensesController::filtersChanged, this, &ExpensesTableView::_scheduleRebuild);
  }
  connect(screen, &ExpensesScreen::filterValuesChanged, this, &ExpensesTableView::_scheduleRebuild);
  // Called directly, not queued, so the table has its columns and toolbar before the first page is
  // requested.
  rebuild();

  // Page 1 after the first frame, while the page is still there.
  QPointer<ExpensesScreen> page(screen);
  QTimer::singleShot(0, this, [page] {
    if (page) page->startFlow(page->reload(), "loading the expenses");
  });
}

// Merges a burst of signals into one rebuild. Picking a category, for example, emits
// filterValuesChanged and then filtersChanged: the first queues the rebuild and the second finds
// _rebuildQueued set and returns. Qt discards the queued call if the view is destroyed first.
void ExpensesTableView::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void ExpensesTableView::rebuild() {
  // Cleared before the work and before the early return, so a change signalled during this rebuild
  // can queue the next one.
  _rebuildQueued = false;
  if (!_ctrl || !_screen) return;
  QPointer<ExpensesScreen> page(_screen);
  // One function serves both the actions column and the row's context menu, so the two offer the
  // same entries. Each tap handler keeps its own copy of the expense, since the row may be
  // replaced while a menu is open.
  auto actions = [page](const Expense& expense) {
    DatatableRowAction view;
    view.label = QStringLiteral("View Details");
    view.onTap = [page, expense] {
      if (page) page->startFlow(page->_openDetails(expense), "opening an expense");
    };
    return QList<DatatableRowAction>{view};
  };
  AppDataTableProps<Expense> props;
  props.columns = expensesTableColumns(actions);
  fillDatatableListProps(props, *_ctrl);
  props.cellContext = TextHelper::currencySymbol();  // the amounts' money
  props.searchHint = QStringLiteral("Search expenses...");
  // Read from the input itself, so text typed during the search wait already counts.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  _search->wire(props);
  wireDatatablePaging(props, _ctrl.data(), QPointer<QObject>(_screen.data()), QStringLiteral("expenses"));
  props.filterFields = ExpensesScreen::_filterFields();
  props.filterValues = _screen->filterValues();
  props.onFilterValuesChanged = [page](const AppFilterValues& values) {
    if (page) page->_onFilterValuesChanged(values);
  };
  props.onClearFilters = [page] {
    if (page) page->_clearFilters();
  };
  // The range can also change through the chip or a filter reset, so the picker is brought back in
  // line with the controller here.
  _datePicker->setValue(_ctrl->dateRange());
  props.dateRangePicker = _datePicker;
  props.extraActiveFilters = appDateRangeFilterChips(_ctrl->dateRange(), [page] {
    if (page) page->_clearDateFilter();
  });
  props.toolbarActions = {_createButton};
  props.emptyText = QStringLiteral("No expenses found.");
  props.onRetry = [page] {
    if (page) page->startFlow(page->reload(), "loading the expenses");
  };
  props.onRowTap = [page](const Expense& expense) {
    if (page) page->startFlow(page->_openDetails(expense), "opening an expense");
  };
  props.rowContextMenuItems = actions;
  // Sorting goes straight to the controller, because the screen keeps no sort state of its own.
  props.onSort = [this](const QString& key, bool ascending) {
    if (_ctrl) runDetached(_ctrl->applySort(QPointer<QObject>(_screen.data()), key, ascending), QStringLiteral("sorting the expenses"));
  };
  _table->build(props);
}

// ---------------------------------------------------------------------------------------------
// Phone

ExpensesPhoneView::ExpensesPhoneView(ExpensesScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("expenses_phone_view"));
  followExpensesPageBackground(this);
  QPointer<ExpensesScreen> page(screen);

  _dateButton = new AppDateRangeIconButton(_ctrl ? _ctrl->dateRange() : AppDateRange(), [this] {
    runDetached(_pickDateRange(), QStringLiteral("picking the expenses period"));
  }, ColorsConfig::dynamicPrimary());
  _dateButton->setObjectName(QStringLiteral("expenses_date_button"));
  _dateButton->setToolTip(QStringLiteral("Date range"));

  // Made without a parent and handed to the list through the options below.
  _fab = expensesCreateButton(screen, nullptr);
  _fab->setObjectName(QStringLiteral("expenses-create-fab"));
  _fab->setBorderRadius(16);
  _fab->setButtonHeight(48);
  _fab->setElevation(3);

  CatalogListScreenOptions options;
  options.title = ExpensesScreen::title();
  options.subtitle = expensesCurrentMonthYearLabel();
  options.searchHint = QStringLiteral("Search expenses...");
  options.emptyMessage = QStringLiteral("No expenses found");
  options.floatingButton = _fab;
  options.filterFields = ExpensesScreen::_filterFields();
  options.sortOptions = ExpensesScreen::sortOptions();
  // The values come from the screen, not from this view, so a newly made phone view starts with
  // the filter already in force.
  options.filterValues = screen->filterValues();
  options.onFiltersChanged = [page](const AppFilterValues& values) {
    if (page) page->_onFilterValuesChanged(values);
  };
  options.onClearFilters = [page] {
    if (page) page->_clearFilters();
  };
  options.extraActions = {_dateButton};
  // A function rather than a fixed list: the chips are worked out from the controller's range at
  // the time of the call.
  options.extraChips = [this, page]() -> QList<ActiveFilter> {
    if (!_ctrl) return {};
    return appDateRangeFilterChips(_ctrl->dateRange(), [page] {
      if (page) page->_clearDateFilter();
    });
  };
  // The options are moved in here, so they must be complete by this line.
  _list = CatalogListScreen::create<Expense>(
      std::move(options), _ctrl.data(), &expenseCardData, [] { return catalogListItemSkeletonCardData(); },
      [page](const Expense& expense) {
        if (page) page->startFlow(page->_openDetails(expense), "opening an expense");
      },
      {}, this);
  _list->setObjectName(QStringLiteral("expenses_list"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_list);

  // Connected after the list and the date button exist, because _sync uses both without a test.
  // The list is given the controller itself, so item and loading signals are not wired here.
  if (_ctrl) connect(_ctrl, &ExpensesController::filtersChanged, this, &ExpensesPhoneView::_sync);
  connect(screen, &ExpensesScreen::filterValuesChanged, this, &ExpensesPhoneView::_sync);
}

void ExpensesPhoneView::_sync() {
  if (!_screen || !_ctrl) return;
  _dateButton->setValue(_ctrl->dateRange());
  _list->setFilterValues(_screen->filterValues());
}

QCoro::Task<void> ExpensesPhoneView::_pickDateRange() {
  QPointer<ExpensesPhoneView> self{this};
  if (!_ctrl) co_return;
  const std::optional<AppDateRange> range = co_await AppDateRangePicker::showSheet(this, _ctrl->dateRange());
  // None means the sheet was closed without a choice and leaves the period alone, while an empty
  // range is a real choice, all time. self is tested before _screen, which is a member of this
  // view and cannot be read once the view is gone.
  if (!self || !range || !_screen) co_return;
  _screen->_applyDateRange(*range);
}

}  // namespace tavoro
