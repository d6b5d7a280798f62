/*
 * Builds the services page and its two faces, a table and a card list, over one controller that
 * the page leases. Filter choices are stored in the page, which signals the faces and starts a
 * reload; the request's filters are worked out from those values each time. Longer work runs as
 * detached coroutines, which check through QPointers that the page still exists before they use it
 * after a wait. The table is rebuilt whole from the state of the page and the controller when
 * either signals a change, while the card list is built once and then updated in parts.
 */
#include "screens/admin/services/services_screen.h"

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/services/add_service/add_service_dialog.h"
#include "screens/admin/services/service_details/service_details_sidebar.h"
#include "screens/admin/services/widgets/service_card.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "shared/helpers/package_module_helper.h"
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

// The constructor of this namespace-scope object registers the page during static initialisation,
// so no other code here has to call it. The parent given to the factory owns the page it makes.
const PageRegistration kServicesPage(QStringLiteral("ServicesScreen"),
                                     [](const PageRoute&, QWidget* parent) -> QWidget* {
                                       return new ServicesScreen(parent);
                                     });

const QString kAddServiceLabel = QStringLiteral("Add Service");
const QString kAddServiceObject = QStringLiteral("add_service_button");

// Draft, Active, Archived, Discontinued, Coming Soon.
QList<ProductStatus> servicesAllStatuses() {
  QList<ProductStatus> all;
  for (const auto& word : ProductStatus::words()) all << ProductStatus(word.value);
  return all;
}

PrimaryButton* servicesAddButton(ServicesScreen* screen, QWidget* parent) {
  // The click handler holds a QPointer because the button belongs to a face, not to the page, and
  // a click must do nothing once the page is gone.
  QPointer<ServicesScreen> page(screen);
  auto* button = new PrimaryButton(kAddServiceLabel, [page] {
    if (page) page->startFlow(page->_openAddService(), "adding a service");
  }, parent);
  button->setLeadingIcon(AppIcon::add);
  button->setObjectName(kAddServiceObject);
  button->setAccessibleName(kAddServiceLabel);
  return button;
}

// The first cell: the picture, the name ("Unnamed service" when blank) and the trimmed code.
DatatableCell servicesNameCell(const Product& service) {
  const QString title = displayServiceValue(service.name, QStringLiteral("Unnamed service"));
  const QString code = service.code.value_or(QString()).trimmed();
  const QString image = service.completeThumbnailUrl();
  // A blank code or picture address is passed as none, not as empty text.
  DatatableCell cell = DatatableCell::thumbnail(title, code.isEmpty() ? std::nullopt : std::optional<QString>(code),
                                                image.isEmpty() ? std::nullopt : std::optional<QString>(image),
                                                QVariant(title), AppIcon::inventoryBox);
  cell.fontWeight = 600;
  return cell;
}

QList<AppDataTableColumn<Product>> servicesColumns(bool membership,
                                                   std::function<QList<DatatableRowAction>(const Product&)> actions) {
  QList<AppDataTableColumn<Product>> columns;
  addDatatableColumn<Product>(columns, QStringLiteral("Service"), 280, QStringLiteral("name"), &servicesNameCell);
  addDatatableColumn<Product>(columns, QStringLiteral("Category"), 160, std::nullopt, [](const Product& s) {
    // A service without a category and one whose category has a missing or blank name both end up
    // as the dash.
    const std::optional<QString> name = s.category ? s.category->name : std::nullopt;
    return DatatableCell::twoLine(displayServiceValue(name, QStringLiteral("\u2014")));
  });
  addDatatableColumn<Product>(columns, QStringLiteral("Price"), 140, std::nullopt, [](const Product& s) {
    // The flag is set on the column just added, before the next call can grow the list and move
    // its elements.
    return DatatableCell::twoLine(s.getPriceRange(), std::nullopt, 1, 1, true);
  }).numeric = true;
  if (membership) {
    addDatatableColumn<Product>(columns, QStringLiteral("Membership"), 130, std::nullopt, [](const Product& s) {
      // A missing membership flag counts as "Standard".
      return DatatableCell::statusPill(s.isMembership.value_or(false) ? QStringLiteral("Member")
                                                                      : QStringLiteral("Standard"));
    });
  }
  addDatatableColumn<Product>(columns, QStringLiteral("Status"), 130, QStringLiteral("status"), [](const Product& s) {
    return DatatableCell::statusPill(displayServiceValue(s.status, QStringLiteral("Draft")));
  });
  // The cell builder keeps its own copy of `actions`, since it is called long after this function
  // has returned. An empty function gives a row without actions.
  addDatatableColumn<Product>(columns, QString(), 56, std::nullopt, [actions](const Product& s) {
    return DatatableCell::rowActions(actions ? actions(s) : QList<DatatableRowAction>{});
  }).alignRight = true;
  return columns;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

ServicesScreen::ServicesScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<ServicesController>())) {
  setObjectName(QStringLiteral("ServicesScreen"));
  // Both keys are present from the start, with no value. The seed worked out from them is
  // therefore just "exclude_status" with "Archived", without a category.
  _filterValues = AppFilterValues{{service_rules::kCategoryKey, std::nullopt}, {service_rules::kStatusKey, std::nullopt}};
  // Every load, the phone list's own first one included, hides archived services until asked.
  if (controller()) controller()->seedFilters(_apiFiltersFromUi());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The host gets factories, not finished faces, and is created after the filters are seeded
  // because a face may start loading as soon as it is built. The `this` given to each face is its
  // screen argument; its Qt parent is left null here.
  _host = new ResponsiveHost([this] { return new ServicesPhoneView(this); },
                             [this] { return new ServicesTableView(this); }, this);
  column->addWidget(_host);
}

// Members are destroyed before the QWidget base deletes the child widgets, so the lease ends while
// a face may still exist. The table's QPointer reads null if the controller went with it.
ServicesScreen::~ServicesScreen() = default;

QString ServicesScreen::title() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->moduleLabel(QStringLiteral("services"), QStringLiteral("Services")) : QStringLiteral("Services");
}

QList<AppFilterField> ServicesScreen::_filterFields() const {
  QStringList categories;
  // The options are labels, not ids; servicesApiFilters later finds the id by comparing the same
  // displayLabel text, so both sides must build it the same way.
  if (controller())
    for (const ServiceCategoryOption& option : controller()->categories()) categories << option.displayLabel();
  AppFilterField category{service_rules::kCategoryKey, QStringLiteral("Category"), AppFilterFieldType::select,
                          categories};
  QStringList statuses;
  for (const ProductStatus& status : servicesAllStatuses()) statuses << status.label();
  AppFilterField status{service_rules::kStatusKey, QStringLiteral("Status"), AppFilterFieldType::select, statuses};
  status.showSearch = false;
  return {category, status};
}

QList<AppSortOption> ServicesScreen::sortOptions() {
  const QString az = QStringLiteral("A to Z");
  const QString za = QStringLiteral("Z to A");
  // The keys are the ones the table's Service and Status columns sort by, so both faces ask for
  // the same order.
  return {AppSortOption{QStringLiteral("name"), QStringLiteral("Service"), az, za},
          AppSortOption{QStringLiteral("status"), QStringLiteral("Status"), az, za}};
}

Json ServicesScreen::_apiFiltersFromUi() const {
  // A named list of the same type lets the conditional yield a reference, so the loaded categories
  // are not copied. It is static, so the reference stays valid.
  static const QList<ServiceCategoryOption> none;
  return service_rules::servicesApiFilters(_filterValues, controller() ? controller()->categories() : none);
}

// A QCoro task starts running when it is called, so it has already reached its first wait when it
// arrives here. `what` is copied into a QString at once and need not outlive the call.
void ServicesScreen::startFlow(QCoro::Task<void> task, const char* what) {
  runDetached(std::move(task), QString::fromLatin1(what));
}

void ServicesScreen::_onFilterValuesChanged(const AppFilterValues& values) {
  _filterValues = values;
  // A face may hand back values without one of the keys. Putting it back as none keeps both keys
  // present for _clearFilters and the filter fields.
  for (const QString& key : {service_rules::kCategoryKey, service_rules::kStatusKey})
    if (!_filterValues.contains(key)) _filterValues.set(key, std::nullopt);
  // The faces are told before the reload starts, so they can show the new choice while the request
  // is still running.
  emit filterValuesChanged();
  startFlow(reload(), "filtering the services");
}

void ServicesScreen::_clearFilters() {
  // The keys stay and only their values go, so the reload hides archived services again.
  for (const QString& key : _filterValues.keys()) _filterValues.set(key, std::nullopt);
  emit filterValuesChanged();
  startFlow(reload(), "clearing the services filters");
}

QCoro::Task<void> ServicesScreen::reload() {
  if (!controller()) co_return;
  // Worked out at each call, so a refresh or a retry uses the filters as they stand now.
  const std::optional<Json> filters = _apiFiltersFromUi();
  co_await controller()->load(QPointer<QObject>(this), filters, true);
}

QCoro::Task<void> ServicesScreen::start() {
  if (!controller()) co_return;
  // Taken before init fetches the categories, so a category value is looked up among the options
  // the controller already holds.
  const std::optional<Json> filters = _apiFiltersFromUi();
  co_await controller()->init(QPointer<QObject>(this), filters);
}

QList<DatatableRowAction> ServicesScreen::_rowActions(const Product& service, bool managerRights) {
  QPointer<ServicesScreen> page(this);
  QList<DatatableRowAction> actions;
  DatatableRowAction quick;
  quick.label = QStringLiteral("Quick View");
  // Each action keeps its own copy of the service, so a menu left open still acts on the row it
  // was opened for, even if the list has been reloaded since.
  quick.onTap = [page, service] {
    if (page) page->startFlow(page->_openServiceQuickView(service), "opening a service's quick view");
  };
  DatatableRowAction details;
  details.label = QStringLiteral("View Details");
  details.onTap = [page, service] {
    if (page) page->startFlow(page->_openServiceScreen(service), "opening a service");
  };
  actions << quick << details;
  // The rights are passed in by the caller, which reads them once for a whole rebuild instead of
  // once for each row.
  if (!managerRights) return actions;
  for (const ProductStatus& status : servicesAllStatuses()) {
    DatatableRowAction set;
    set.label = QStringLiteral("Set as ") + status.label();
    // The current status keeps its entry, disabled: for a service that is "Active", "Set as
    // Active" cannot be chosen and the others can.
    set.enabled = service_rules::listStatusActionEnabled(service.status, status);
    set.tone = DatatableRowActionTone::normal;
    set.onTap = [page, service, status] {
      if (page) page->startFlow(page->_setServiceStatus(service, status), "changing a service's status");
    };
    actions << set;
  }
  return actions;
}

// The service is taken by value because the coroutine needs it across the wait, when the caller's
// copy may be gone.
QCoro::Task<void> ServicesScreen::_setServiceStatus(Product service, ProductStatus status) {
  QPointer<ServicesScreen> self{this};
  // A service without an id cannot be addressed, and setting the status it already has would be a
  // request for nothing.
  if (service.id.toText().isEmpty() || status == service.productStatus()) co_return;
  const QString label = status.label();
  std::optional<Product> updated;
  // The handler only sets a flag, so success and failure both pass the check that the page still
  // exists before anything is shown or changed.
  bool failed = false;
  try {
    QPointer<QObject> context(this);
    updated = co_await ServicesController::setStatus(context, service.id, status);
  } catch (...) {
    failed = true;  // the REST client toasted the server's message
  }
  if (!self) co_return;
  // An answer without a service is reported like a failure, because there is no row to put into
  // the list.
  if (failed || !updated) {
    Toaster::error(statusFailed);
    co_return;
  }
  // The row takes the server's version of the service. No filter is applied here, so a service
  // just archived keeps its row until the next load.
  if (controller()) controller()->upsertService(*updated);
  Toaster::normal(QStringLiteral("Service set as ") + label);
}

QCoro::Task<void> ServicesScreen::_openServiceScreen(Product service) {
  QPointer<ServicesScreen> self{this};
  // An empty name is passed as none, so the query carries no empty text as a name.
  const std::optional<QString> name =
      service.name && !service.name->isEmpty() ? service.name : std::nullopt;
  const SubPathQuery query{{QStringLiteral("name"), name}};
  const QString location = posSubPath(basePath, service.id.toText(), query);
  const QVariant result = co_await pushPos(this, location);
  // The details page can close with any result or none. Only a result that is exactly a Product
  // updates the list; otherwise the rows stay as they are.
  if (!self || !controller() || result.metaType() != QMetaType::fromType<Product>()) co_return;
  controller()->upsertService(result.value<Product>());
}

QCoro::Task<void> ServicesScreen::_openServiceQuickView(Product service) {
  // Nothing of the page is used after this wait, so there is no check for it here.
  co_await ServiceDetailsSidebar::showForService(this, std::move(service));
}

QCoro::Task<void> ServicesScreen::_openAddService() {
  QPointer<ServicesScreen> self{this};
  // The dialog hands back the created service, so one row is added without a reload. The separate
  // page's result is not used, which is why that path loads the list again.
  if (kit::hasDesktopChrome(this)) {
    const std::optional<Product> created = co_await AddServiceDialog::show(this);
    if (!self || !created || !controller()) co_return;
    controller()->upsertService(*created);
    co_return;
  }
  co_await pushPos(this, basePath + QStringLiteral("/add"));
  if (!self || !controller()) co_return;
  // Any way back reloads (the page may have created a service before it was left).
  co_await controller()->load(QPointer<QObject>(this), std::nullopt, true);
}

// ---------------------------------------------------------------------------------------------
// Desktop

ServicesTableView::ServicesTableView(ServicesScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("services_desktop_view"));
  kit::followPageBackground(this);
  // Of what the builder returns, only the table is kept; later rebuilds feed it new props.
  _table = buildDatatablePage(this, {QStringLiteral("services"), ServicesScreen::title(), ServicesScreen::subtitle,
                                     [this]() -> QCoro::Task<void> {
                                       // Not a coroutine: hands back the page's reload.
                                       if (!_screen) return []() -> QCoro::Task<void> { co_return; }();
                                       // The task is returned, not awaited, because a lambda that
                                       // is itself a coroutine reads its captures through the
                                       // lambda object, which may be gone when it resumes.
                                       return _screen->reload();
                                     },
                                     {}, QStringLiteral("Services")})
               .table;

  // Made once and handed to the table again at each rebuild, so its size and shape are set only
  // here.
  _addButton = servicesAddButton(screen, this);
  _addButton->setButtonWidth(160);
  _addButton->setButtonHeight(40);
  _addButton->setBorderRadius(14);

  // The page's own 400 ms after the table's.
  QPointer<ServicesController> ctrl(_ctrl);
  QPointer<ServicesScreen> page(screen);
  // One callback runs the search and the other asks for a rebuild. The search one holds QPointers,
  // because a delayed search can come due after the controller or page has gone.
  _search = new DatatablePageSearch(
      _table, timings().listSearchDebounce,
      [ctrl, page](const QString& text) {
        if (ctrl) runDetached(ctrl->search(QPointer<QObject>(page.data()), text), QStringLiteral("searching the services"));
      },
      [this] { _scheduleRebuild(); }, this);

  // One load can raise several of these signals, so they all go to _scheduleRebuild, which merges
  // them, and not to rebuild itself.
  if (_ctrl) {
    for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                        &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
      connect(_ctrl, signal, this, &ServicesTableView::_scheduleRebuild);
    connect(_ctrl, &ServicesController::categoriesChanged, this, &ServicesTableView::_scheduleRebuild);
  }
  connect(screen, &ServicesScreen::filterValuesChanged, this, &ServicesTableView::_scheduleRebuild);
  // Called directly this once, so the table has its columns and handlers before the first load
  // begins.
  rebuild();

  // Waits for the event loop, so the load starts after this constructor and its caller have
  // finished. With `this` as context, the call is dropped if the view is deleted first.
  QTimer::singleShot(0, this, [page] {
    if (page) page->startFlow(page->start(), "loading the services");
  });
}

void ServicesTableView::_scheduleRebuild() {
  // Three signals in a row queue one rebuild: the first sets the flag and the other two return
  // here.
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void ServicesTableView::rebuild() {
  // Cleared before the work, so a change signalled during the rebuild queues another one and is
  // not lost.
  _rebuildQueued = false;
  if (!_ctrl || !_screen) return;
  QPointer<ServicesScreen> page(_screen);
  // Read again at each rebuild, so a changed role takes effect the next time the table is rebuilt.
  const bool managerRights = service_rules::signedInCanManageServices();
  // The same function serves the actions column and the context menu, so both offer the same
  // entries for a row.
  auto actions = [page, managerRights](const Product& service) {
    return page ? page->_rowActions(service, managerRights) : QList<DatatableRowAction>{};
  };
  AppDataTableProps<Product> props;
  props.columns = servicesColumns(PackageModuleHelper::hasMembershipFeatures(), actions);
  fillDatatableListProps(props, *_ctrl);
  props.searchHint = ServicesScreen::searchHint;
  // Taken from the input box, so text typed but not yet searched for already counts.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  _search->wire(props);
  wireDatatablePaging(props, _ctrl.data(), QPointer<QObject>(_screen.data()), QStringLiteral("services"));
  props.filterFields = _screen->_filterFields();
  props.filterValues = _screen->filterValues();
  props.onFilterValuesChanged = [page](const AppFilterValues& values) {
    if (page) page->_onFilterValuesChanged(values);
  };
  props.onClearFilters = [page] {
    if (page) page->_clearFilters();
  };
  // The button lives as long as the view, so without the rights it is hidden as well as left out
  // of the toolbar.
  _addButton->setVisible(managerRights);
  if (managerRights) props.toolbarActions = {_addButton};
  props.emptyText = QStringLiteral("No services found.");
  // A retry loads the services only; the categories are fetched by start().
  props.onRetry = [page] {
    if (page) page->startFlow(page->reload(), "loading the services");
  };
  props.onRowTap = [page](const Product& service) {
    if (page) page->startFlow(page->_openServiceQuickView(service), "opening a service's quick view");
  };
  props.rowContextMenuItems = actions;
  // Sorting goes to the controller directly, without the page, since the sort is kept there and
  // fetchPage adds it to each request.
  props.onSort = [this](const QString& key, bool ascending) {
    if (_ctrl)
      runDetached(_ctrl->applySort(QPointer<QObject>(_screen.data()), key, ascending), QStringLiteral("sorting the services"));
  };
  _table->build(props);
}

// ---------------------------------------------------------------------------------------------
// Phone

ServicesPhoneView::ServicesPhoneView(ServicesScreen* screen, QWidget* parent) : QWidget(parent), _screen(screen) {
  setObjectName(QStringLiteral("services_phone_view"));
  kit::followPageBackground(this);
  QPointer<ServicesScreen> page(screen);
  ServicesController* ctrl = screen->controller();

  CatalogListScreenOptions options;
  options.title = ServicesScreen::title();
  options.subtitle = ServicesScreen::subtitle;
  options.searchHint = ServicesScreen::searchHint;
  options.emptyMessage = QStringLiteral("No services found");
  // Unlike the table, this face reads the rights once, when it is built. Without them `_fab` stays
  // null, so floatingButton() can return null.
  if (service_rules::signedInCanManageServices()) {
    // Created without a parent and handed over through the options.
    _fab = servicesAddButton(screen, nullptr);
    _fab->setBorderRadius(16);
    _fab->setButtonHeight(48);
    _fab->setElevation(3);
    options.floatingButton = _fab;
  }
  // The Category options may still be empty here; the categoriesChanged handler below fills them
  // in.
  options.filterFields = screen->_filterFields();
  options.sortOptions = ServicesScreen::sortOptions();
  options.filterValues = screen->filterValues();
  options.onFiltersChanged = [page](const AppFilterValues& values) {
    if (page) page->_onFilterValuesChanged(values);
  };
  options.onClearFilters = [page] {
    if (page) page->_clearFilters();
  };
  // Read once and captured by value, so all cards of this face agree on whether to show
  // membership.
  const bool membership = PackageModuleHelper::hasMembershipFeatures();
  _list = CatalogListScreen::create<Product>(
      std::move(options), ctrl, [membership](const Product& s) { return ServiceCard::data(s, membership); },
      [] { return catalogListItemSkeletonCardData({true, false, true}); }, {},
      [page](Product service) -> QCoro::Task<void> {
        // Not a coroutine: hands back the page's flow.
        if (!page) return []() -> QCoro::Task<void> { co_return; }();
        // The task goes back to the list, which decides how to run it, so startFlow is not
        // involved.
        return page->_openServiceScreen(std::move(service));
      },
      this);
  _list->setObjectName(QStringLiteral("services_list"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_list);

  connect(screen, &ServicesScreen::filterValuesChanged, this, &ServicesPhoneView::_sync);
  // With options already held, for instance because the table loaded them earlier, no lookup is
  // made and the fields set above are already complete.
  if (ctrl) {
    connect(ctrl, &ServicesController::categoriesChanged, this, [this] {
      if (_screen) _list->setFilterFields(_screen->_filterFields());
    });
    // The list makes its own first load with the seeded filters; the Category filter needs the
    // categories beside it.
    if (ctrl->categories().isEmpty())
      runDetached(ctrl->_loadCategories(QPointer<QObject>(screen)), QStringLiteral("loading the service categories"));
  }
}

void ServicesPhoneView::_sync() {
  if (!_screen) return;
  // The page's values are the ones requests are built from, so the list is given them after each
  // change, whichever side made it.
  _list->setFilterValues(_screen->filterValues());
}

}  // namespace tavoro
