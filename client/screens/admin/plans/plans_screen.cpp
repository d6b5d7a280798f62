/*
 * Registers the plans page and runs it as a desktop table or a phone card list over one leased
 * controller. A filter change is stored in the page, announced by signal so the current view
 * follows, and then sent to the controller by a reload that converts the stored values into API
 * filters. Taps, row actions and the add button start coroutines through startFlow. A plan that
 * comes back from a status change, the details page or the add dialog is put into the controller's
 * list by id, without a reload. The table view gathers controller signals into queued rebuilds,
 * while the phone view only passes on filter values.
 */
#include "screens/admin/plans/plans_screen.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/plans/add_plan/add_plan_dialog.h"
#include "screens/admin/plans/plan_details/plan_details_sidebar.h"
#include "screens/admin/plans/widgets/plan_card.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "screens/admin/shared/datatable_page.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/toaster.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The constant's constructor does the registering during static initialization, before any page is
// asked for. The factory ignores the route, since the page takes nothing from it.
const PageRegistration kPlansPage(QStringLiteral("PlansScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new PlansScreen(parent);
});

const QString kPlansStatusKey = QStringLiteral("status");
const QString kPlansStatusFailed = QStringLiteral("Failed to update plan status");

PrimaryButton* plansAddButton(PlansScreen* screen, QWidget* parent) {
  // The click handler holds a guarded pointer, so a click that arrives after the page is destroyed
  // does nothing.
  QPointer<PlansScreen> page(screen);
  auto* button = new PrimaryButton(QStringLiteral("Add Plan"), [page] {
    if (page) page->startFlow(page->_openAddPlan(), "adding a plan");
  }, parent);
  button->setLeadingIcon(AppIcon::add);
  return button;
}

// Identity is the id alone, so an updated copy with another name or status still finds the row it
// must replace.
bool plansSameId(const MembershipPlan& a, const MembershipPlan& b) { return a.id == b.id; }

// The desktop name cell: the picture, the name ("Untitled plan" when blank) and the trimmed code.
DatatableCell plansNameCell(const MembershipPlan& plan) {
  const QString name = plan.name.value_or(QString()).trimmed();
  const QString code = plan.code.value_or(QString()).trimmed();
  const QString title = name.isEmpty() ? QStringLiteral("Untitled plan") : name;
  const QString image = plan.completeThumbnailUrl();
  // Empty code and picture texts become nullopt, so the cell is told there is no second line or
  // image rather than given a blank one.
  DatatableCell cell = DatatableCell::thumbnail(title, code.isEmpty() ? std::nullopt : std::optional<QString>(code),
                                                image.isEmpty() ? std::nullopt : std::optional<QString>(image),
                                                QVariant(title), AppIcon::inventoryBox);
  cell.fontWeight = 600;
  return cell;
}

DatatableCell plansNumberCell(const QString& text) {
  return DatatableCell::twoLine(text, std::nullopt, 1, 1, true, 400);
}

// An explicit count wins over the loaded list: itemCount 0 gives 0 even with items present, no
// itemCount and 3 items give 3, and neither gives 0.
qint64 plansBenefitCount(const MembershipPlan& plan) {
  if (plan.itemCount) return *plan.itemCount;
  if (plan.items) return qint64(plan.items->size());
  return 0;
}

// The four sort keys used here are the same as those in PlansScreen::sortOptions, so both layouts
// sort by the same fields; a column with nullopt has no key to sort by. Settings such as numeric
// are made on the returned reference at once, because a later append may move the list's elements.
QList<AppDataTableColumn<MembershipPlan>> plansTableColumns(
    std::function<QList<DatatableRowAction>(const MembershipPlan&)> actions) {
  QList<AppDataTableColumn<MembershipPlan>> columns;
  auto add = [&columns](QString label, int width, std::optional<QString> sortKey,
                        std::function<DatatableCell(const MembershipPlan&)> cell) -> AppDataTableColumn<MembershipPlan>& {
    return addDatatableColumn(columns, std::move(label), width, std::move(sortKey), std::move(cell));
  };
  add(QStringLiteral("Plan"), 280, QStringLiteral("name"), &plansNameCell);
  add(QStringLiteral("Billing"), 140, QStringLiteral("billing_interval"),
      [](const MembershipPlan& p) { return DatatableCell::twoLine(p.billingLabel()); });
  add(QStringLiteral("Price"), 120, QStringLiteral("price"),
      [](const MembershipPlan& p) { return plansNumberCell(p.priceLabel()); })
      .numeric = true;
  add(QStringLiteral("Subscribers"), 110, std::nullopt, [](const MembershipPlan& p) {
    return plansNumberCell(FormatHelper::number(p.activeSubscribers.value_or(0)));
  }).numeric = true;
  add(QStringLiteral("Benefits"), 100, std::nullopt, [](const MembershipPlan& p) {
    return plansNumberCell(FormatHelper::number(plansBenefitCount(p)));
  }).numeric = true;
  add(QStringLiteral("Status"), 120, QStringLiteral("status"), [](const MembershipPlan& p) {
    // Goes through the page's own status rule, so the pill agrees with the entry that _rowActions
    // disables, also for a plan with a blank status.
    const MembershipPlanStatus status = PlansScreen::_planStatus(p);
    return DatatableCell::statusPill(status.label(), status.tone());
  });
  // The callback is copied into the cell function, which is used after this function has returned.
  // It is tested first because calling an empty std::function throws.
  add(QString(), 56, std::nullopt, [actions](const MembershipPlan& p) {
    return DatatableCell::rowActions(actions ? actions(p) : QList<DatatableRowAction>{});
  }).alignRight = true;
  return columns;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

PlansScreen::PlansScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<PlansController>())) {
  setObjectName(QStringLiteral("PlansScreen"));
  // The status key is present from the start with no value, meaning nothing chosen. The filter
  // handlers below keep that shape.
  _filterValues = AppFilterValues{{kPlansStatusKey, std::nullopt}};
  // Every load, the phone list's own first one included, hides archived plans until asked.
  if (controller()) controller()->seedFilters(apiFilters());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The host receives factories rather than finished views, and each view reads the controller and
  // filter values from the page as it is built. The page is passed as the screen, not as the Qt
  // parent, which keeps its null default.
  _host = new ResponsiveHost([this] { return new PlansPhoneView(this); }, [this] { return new PlansTableView(this); },
                             this);
  column->addWidget(_host);
}

PlansScreen::~PlansScreen() = default;

QString PlansScreen::title() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->moduleLabel(QStringLiteral("membership_plans"), QStringLiteral("Membership Plans"))
              : QStringLiteral("Membership Plans");
}

QList<AppFilterField> PlansScreen::_filterFields() {
  QStringList options;
  // The choices are label texts taken from the same three enum values as the "Set as" row actions,
  // so a new status has to be added in both lists.
  for (MembershipPlanStatus::Value value :
       {MembershipPlanStatus::active, MembershipPlanStatus::inactive, MembershipPlanStatus::archived}) {
    options << MembershipPlanStatus(value).label();
  }
  AppFilterField field{kPlansStatusKey, QStringLiteral("Status"), AppFilterFieldType::select, options};
  field.allLabel = QStringLiteral("All");
  field.anyDateLabel = QStringLiteral("Any date");
  field.showSearch = false;
  return {field};
}

QList<AppSortOption> PlansScreen::sortOptions() {
  const QString az = QStringLiteral("A to Z");
  const QString za = QStringLiteral("Z to A");
  return {
      AppSortOption{QStringLiteral("name"), QStringLiteral("Plan"), az, za},
      AppSortOption{QStringLiteral("billing_interval"), QStringLiteral("Billing"), az, za},
      AppSortOption{QStringLiteral("price"), QStringLiteral("Price"), QStringLiteral("Low to high"), QStringLiteral("High to low")},
      AppSortOption{QStringLiteral("status"), QStringLiteral("Status"), az, za},
  };
}

// Without an auth state or a role name, the checks run on an empty role instead of failing. The
// table asks at each rebuild, but the phone view asks only in its constructor.
bool PlansScreen::hasManagerRights() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  const QString role = auth ? auth->roleName().value_or(QString()) : QString();
  return RoleHelper::isAdmin(role) || RoleHelper::isManager(role);
}

// Trims before testing, so "  " becomes "Inactive" and " Active " is looked up as "Active". The
// pill, the disabled row action and the early exit in _setPlanStatus all depend on this one
// reading.
MembershipPlanStatus PlansScreen::_planStatus(const MembershipPlan& plan) {
  const QString label = plan.status.value_or(QString()).trimmed();
  return MembershipPlanStatus::fromLabel(label.isEmpty() ? QStringLiteral("Inactive") : label);
}

void PlansScreen::startFlow(QCoro::Task<void> task, const char* what) {
  runDetached(std::move(task), QString::fromLatin1(what));
}

// The values must be stored before the signal and the reload, because both the listening views and
// apiFilters() read _filterValues.
void PlansScreen::_onFilterValuesChanged(const AppFilterValues& values) {
  _filterValues = values;
  // A map that arrives without the status key gets it back as unset, so the key is there for later
  // reads and for _clearFilters.
  if (!_filterValues.contains(kPlansStatusKey)) _filterValues.set(kPlansStatusKey, std::nullopt);
  emit filterValuesChanged();
  startFlow(reload(), "filtering the plans");
}

void PlansScreen::_clearFilters() {
  // Unsets the values but leaves the keys in place, giving the same state as a newly built page.
  for (const QString& key : _filterValues.keys()) _filterValues.set(key, std::nullopt);
  emit filterValuesChanged();
  startFlow(reload(), "clearing the plans filters");
}

QCoro::Task<void> PlansScreen::reload() {
  if (!controller()) co_return;
  // The filters are taken before the wait, so a change made while this load is pending does not
  // alter it; that change starts a reload of its own.
  const std::optional<Json> filters = apiFilters();
  co_await controller()->load(QPointer<QObject>(this), filters, true);
}

// Each action holds its own copy of the plan and a guarded page pointer, so a menu left open still
// acts on the right plan after the list has been reloaded, and does nothing once the page is gone.
QList<DatatableRowAction> PlansScreen::_rowActions(const MembershipPlan& plan, bool managerRights) {
  QPointer<PlansScreen> page(this);
  QList<DatatableRowAction> actions;
  DatatableRowAction quick;
  quick.label = QStringLiteral("Quick View");
  quick.onTap = [page, plan] {
    if (page) page->startFlow(page->_openPlanQuickView(plan), "opening a plan's quick view");
  };
  actions << quick;
  DatatableRowAction details;
  details.label = QStringLiteral("View Details");
  details.onTap = [page, plan] {
    if (page) page->startFlow(page->_openPlanScreen(plan), "opening a plan");
  };
  actions << details;
  // Rights are passed in, not looked up per row. Without them the list ends at two actions; with
  // them it has five.
  if (!managerRights) return actions;
  const MembershipPlanStatus current = _planStatus(plan);
  for (MembershipPlanStatus::Value value :
       {MembershipPlanStatus::active, MembershipPlanStatus::inactive, MembershipPlanStatus::archived}) {
    const MembershipPlanStatus status(value);
    DatatableRowAction set;
    set.label = QStringLiteral("Set as ") + status.label();
    // A plan with a blank status counts as inactive, so "Set as Inactive" is the disabled entry
    // for it.
    set.enabled = !(status == current);
    set.tone = DatatableRowActionTone::normal;
    set.onTap = [page, plan, status] {
      if (page) page->startFlow(page->_setPlanStatus(plan, status), "changing a plan's status");
    };
    actions << set;
  }
  return actions;
}

// Plan and status are taken by value because the coroutine goes on after the caller's arguments
// may have gone. The page is checked after the request and before any toast or list change.
QCoro::Task<void> PlansScreen::_setPlanStatus(MembershipPlan plan, MembershipPlanStatus status) {
  QPointer<PlansScreen> self{this};
  // Choosing the status the plan already has ends here, with no request and no toast.
  if (status == _planStatus(plan)) co_return;
  const QString label = status.label();
  std::optional<MembershipPlan> updated;
  bool failed = false;
  try {
    QPointer<QObject> context(this);
    updated = co_await PlansController::setPlanStatus(context, plan.id, status);
  } catch (...) {
    // The failure is only noted at this point. Showing it has to wait for the check that the page
    // still exists, and catching it keeps the error from ending the flow without a message to the
    // user.
    failed = true;
  }
  if (!self) co_return;
  // An answer without a plan counts as a failure too, since there would be no record to put in the
  // row.
  if (failed || !updated) {
    Toaster::error(kPlansStatusFailed);
    co_return;
  }
  if (controller()) {
    const MembershipPlan row = *updated;
    // The predicate refers to the local row by reference, so it is valid only while this call
    // runs.
    controller()->upsertItem(row, [&row](const MembershipPlan& item) { return plansSameId(item, row); });
  }
  Toaster::normal(QStringLiteral("Plan set as ") + label);
}

QCoro::Task<void> PlansScreen::_openPlanScreen(MembershipPlan plan) {
  QPointer<PlansScreen> self{this};
  const SubPathQuery query{{QStringLiteral("name"), plan.name}};
  const QString location = posSubPath(basePath, plan.id, query);
  const QVariant result = co_await pushPos(this, location);
  // A result that holds no plan, such as the invalid variant of a page closed without a change,
  // leaves the row as it was.
  if (!self || !controller() || !result.canConvert<MembershipPlan>()) co_return;
  const MembershipPlan row = result.value<MembershipPlan>();
  // canConvert looks at the type and not the content, so a default-made plan would get this far;
  // without an id it could match no real row.
  if (row.id.isEmpty()) co_return;
  controller()->upsertItem(row, [&row](const MembershipPlan& item) { return plansSameId(item, row); });
}

QCoro::Task<void> PlansScreen::_openPlanQuickView(MembershipPlan plan) {
  // Nothing touches the page after this wait, so no check for its existence is needed. Adding code
  // below would require one.
  co_await PlanDetailsSidebar::showForPlan(this, std::move(plan));
}

QCoro::Task<void> PlansScreen::_openAddPlan() {
  QPointer<PlansScreen> self{this};
  // The two paths return different things. The dialog hands back the created plan, which goes
  // straight into the list; the pushed page only signals by a valid result that something was
  // done, so the list is read again.
  if (kit::hasDesktopChrome(this)) {
    const std::optional<MembershipPlan> created = co_await AddPlanDialog::show(this);
    if (!self || !created || !controller()) co_return;
    const MembershipPlan row = *created;
    controller()->upsertItem(row, [&row](const MembershipPlan& item) { return plansSameId(item, row); });
    co_return;
  }
  const QVariant result = co_await pushPos(this, basePath + QStringLiteral("/add"));
  // Any valid variant counts, whatever its type, and an invalid one ends the flow without a
  // request.
  if (!self || !result.isValid()) co_return;
  co_await reload();
}

// ---------------------------------------------------------------------------------------------
// Desktop

PlansTableView::PlansTableView(PlansScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  // The table, the add button and the search object must all exist before rebuild() is called
  // below, because it uses the three without checking them.
  setObjectName(QStringLiteral("plans_desktop_view"));
  kit::followPageBackground(this);
  _table = buildDatatablePage(this, {QStringLiteral("plans"), PlansScreen::title(), PlansScreen::subtitle,
                                     [this]() -> QCoro::Task<void> {
                                       // Not a coroutine: hands back the page's reload.
                                       if (!_screen) return []() -> QCoro::Task<void> { co_return; }();
                                       // Handing the task back directly matters: a coroutine
                                       // lambda keeps its captures in the closure object and not
                                       // in the coroutine frame, so it could read them after the
                                       // closure was destroyed.
                                       return _screen->reload();
                                     },
                                     {}, QStringLiteral("Plans")})
               .table;

  _addButton = plansAddButton(screen, this);
  _addButton->setObjectName(QStringLiteral("plans_add_button"));
  _addButton->setButtonWidth(140);
  _addButton->setButtonHeight(40);
  _addButton->setBorderRadius(14);

  // The page's own wait after the table's.
  QPointer<PlansController> ctrl(_ctrl);
  // The search callback works on guarded pointers because the typing delay may end after the
  // controller or page has gone. The rebuild callback captures this view plainly and so relies on
  // the search object not outliving it.
  _search = new DatatablePageSearch(
      _table, timings().listSearchDebounce,
      [ctrl, page = QPointer<PlansScreen>(screen)](const QString& text) {
        if (ctrl) runDetached(ctrl->search(QPointer<QObject>(page.data()), text), QStringLiteral("searching the plans"));
      },
      [this] { _scheduleRebuild(); }, this);

  if (_ctrl) {
    // Changes to items, loading, sorting and errors all lead to the same full rebuild. They often
    // come close together, which is why the slot queues the work instead of doing it at once.
    for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                        &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
      connect(_ctrl, signal, this, &PlansTableView::_scheduleRebuild);
  }
  connect(screen, &PlansScreen::filterValuesChanged, this, &PlansTableView::_scheduleRebuild);
  // Built directly rather than queued, so the table has its columns and handlers before the first
  // load begins.
  rebuild();

  // Page 1 after the first frame, while the page is still there.
  QPointer<PlansScreen> page(screen);
  // A zero timer fires once control is back in the event loop. With this view as its context, it
  // is dropped if the view is destroyed first.
  QTimer::singleShot(0, this, [page] {
    if (page) page->startFlow(page->reload(), "loading the plans");
  });
}

void PlansTableView::_scheduleRebuild() {
  // The flag folds a burst into one: four signals in the same turn queue a single rebuild. The
  // queued call is bound to this view and is discarded with it.
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void PlansTableView::rebuild() {
  // Cleared before anything else, so a signal that arrives during the build queues another one
  // instead of being lost, and the early return below cannot leave the flag stuck.
  _rebuildQueued = false;
  if (!_ctrl || !_screen) return;
  QPointer<PlansScreen> page(_screen);
  // Read once per rebuild and copied into the row actions, so a changed role shows at the next
  // rebuild and not in actions already handed out.
  const bool managerRights = PlansScreen::hasManagerRights();
  auto actions = [page, managerRights](const MembershipPlan& plan) {
    return page ? page->_rowActions(plan, managerRights) : QList<DatatableRowAction>{};
  };
  AppDataTableProps<MembershipPlan> props;
  props.columns = plansTableColumns(actions);
  // The general list state goes in before the page's own settings below, so those win wherever
  // both set the same field.
  fillDatatableListProps(props, *_ctrl);
  props.searchHint = PlansScreen::searchHint;
  // Taken from the input and not from the controller, so text still waiting out the typing delay
  // already counts.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  _search->wire(props);
  wireDatatablePaging(props, _ctrl.data(), QPointer<QObject>(_screen.data()), QStringLiteral("plans"));
  props.filterFields = PlansScreen::_filterFields();
  props.filterValues = _screen->filterValues();
  props.onFilterValuesChanged = [page](const AppFilterValues& values) {
    if (page) page->_onFilterValuesChanged(values);
  };
  props.onClearFilters = [page] {
    if (page) page->_clearFilters();
  };
  // The button is a child of this view, so leaving it out of the toolbar is not enough to hide it;
  // its visibility is set on every rebuild.
  _addButton->setVisible(managerRights);
  if (managerRights) props.toolbarActions = {_addButton};
  props.emptyText = QStringLiteral("No plans found.");
  props.onRetry = [page] {
    if (page) page->startFlow(page->reload(), "loading the plans");
  };
  props.onRowTap = [page](const MembershipPlan& plan) {
    if (page) page->startFlow(page->_openPlanQuickView(plan), "opening a plan's quick view");
  };
  // The context menu uses the same callback as the action column, so both offer the same entries
  // with the same rights.
  props.rowContextMenuItems = actions;
  props.onSort = [this](const QString& key, bool ascending) {
    if (_ctrl) runDetached(_ctrl->applySort(QPointer<QObject>(_screen.data()), key, ascending), QStringLiteral("sorting the plans"));
  };
  _table->build(props);
}

// ---------------------------------------------------------------------------------------------
// Phone

PlansPhoneView::PlansPhoneView(PlansScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("plans_phone_view"));
  kit::followPageBackground(this);
  QPointer<PlansScreen> page(screen);

  CatalogListScreenOptions options;
  options.title = PlansScreen::title();
  options.subtitle = PlansScreen::subtitle;
  options.searchHint = PlansScreen::searchHint;
  options.emptyMessage = QStringLiteral("No plans found");
  // Decided once, as this view has no rebuild. For other users _fab stays null, so callers of
  // floatingButton() must expect that.
  if (PlansScreen::hasManagerRights()) {
    _fab = plansAddButton(screen, nullptr);
    _fab->setObjectName(QStringLiteral("add_plan_button"));
    _fab->setBorderRadius(16);
    _fab->setButtonHeight(48);
    _fab->setElevation(3);
    options.floatingButton = _fab;
  }
  options.filterFields = PlansScreen::_filterFields();
  options.sortOptions = PlansScreen::sortOptions();
  // This is the state at the time of building; later changes reach the list through _sync.
  options.filterValues = screen->filterValues();
  options.onFiltersChanged = [page](const AppFilterValues& values) {
    if (page) page->_onFilterValuesChanged(values);
  };
  options.onClearFilters = [page] {
    if (page) page->_clearFilters();
  };
  // The options are moved away here, so each setting has to be made above. _fab remains usable
  // because it is a separate pointer to the button.
  _list = CatalogListScreen::create<MembershipPlan>(
      std::move(options), _ctrl.data(), &PlanCard::data, [] { return catalogListItemSkeletonCardData(); }, {},
      [page](MembershipPlan plan) -> QCoro::Task<void> {
        // Not a coroutine: hands back the page's flow.
        if (!page) return []() -> QCoro::Task<void> { co_return; }();
        return page->_openPlanScreen(std::move(plan));
      },
      this);
  _list->setObjectName(QStringLiteral("plans_list"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_list);

  // Connected only after _list is set, since _sync uses it without a check.
  connect(screen, &PlansScreen::filterValuesChanged, this, &PlansPhoneView::_sync);
}

void PlansPhoneView::_sync() {
  if (!_screen) return;
  // Only the filter values need passing on, because the list was created with the controller
  // itself.
  _list->setFilterValues(_screen->filterValues());
}

}  // namespace tavoro
