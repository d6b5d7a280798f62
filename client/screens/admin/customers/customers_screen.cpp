/*
 * Shows the customer list as a table on desktop and as cards on the phone, and leads to a
 * customer's details and the add form. The page owns what both views share: the leased controller
 * and the filter values. Views send user actions to the page or the controller, and changes come
 * back as signals. A filter change is stored first, then announced, then loaded, because the views
 * read the stored values when the signal arrives. Views and callbacks hold the page through
 * QPointer, since a click, timer or search may come after it is gone.
 */
#include "screens/admin/customers/customers_screen.h"

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/customers/add_customer/add_customer_form.h"
#include "screens/admin/customers/customers_rules.h"
#include "screens/admin/customers/widgets/customer_card.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "screens/admin/shared/datatable_page.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/text_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/responsive_host.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// A namespace-level object, so the page is registered under its name during static initialisation,
// before a route can ask for it.
const PageRegistration kCustomersPage(QStringLiteral("CustomersScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new CustomersScreen(parent);
});

QString customersTrimmed(const std::optional<QString>& value) { return value.value_or(QString()).trimmed(); }

DatatableCell customersNameCell(const Customer& customer) {
  // Trimmed before the test, so a name of spaces also shows as "Unnamed customer".
  const QString name = customersTrimmed(customer.name);
  DatatableCell cell = DatatableCell::name(name.isEmpty() ? QStringLiteral("Unnamed customer") : name,
                                           customersTrimmed(customer.code), std::nullopt, customerAvatarUrl(customer));
  cell.fontWeight = 600;
  return cell;
}

// The e-mail over the phone; the phone alone (or "—") without an e-mail.
DatatableCell customersContactCell(const Customer& customer) {
  const QString email = customersTrimmed(customer.email);
  const QString phone = customersTrimmed(customer.phone);
  if (email.isEmpty()) return DatatableCell::twoLine(phone.isEmpty() ? QStringLiteral("\u2014") : phone);
  return DatatableCell::twoLine(email, phone);
}

DatatableCell customersMembershipCell(const Customer& customer) {
  if (customerIsMember(customer)) return DatatableCell::statusPill(QStringLiteral("Member"), StatusTone::success);
  return DatatableCell::statusPill(QStringLiteral("Non-member"));
}

// The sort keys given here, "name" and "email", are the ones the phone's sort options use; columns
// without a key offer no sort. The membership column appears only with a membership module, like
// the filter.
QList<AppDataTableColumn<Customer>> customersTableColumns(bool membership) {
  QList<AppDataTableColumn<Customer>> columns;
  auto add = [&columns](QString label, int width, std::optional<QString> sortKey,
                        std::function<DatatableCell(const Customer&)> cell) -> AppDataTableColumn<Customer>& {
    return addDatatableColumn(columns, std::move(label), width, std::move(sortKey), std::move(cell));
  };
  add(QStringLiteral("Name"), 220, QStringLiteral("name"), &customersNameCell);
  add(QStringLiteral("Contact"), 220, QStringLiteral("email"), &customersContactCell);
  // The reference points into the column list, so its flags are set before the next add: growing
  // the list may move the columns and leave the reference dangling.
  AppDataTableColumn<Customer>& orders = add(QStringLiteral("Orders"), 90, std::nullopt, [](const Customer& c) {
    return DatatableCell::text(FormatHelper::number(c.totalOrders.value_or(0)), 400, true);
  });
  orders.numeric = true;
  orders.alignRight = true;
  AppDataTableColumn<Customer>& spent = add(QStringLiteral("Total Spent"), 120, std::nullopt, [](const Customer& c) {
    return DatatableCell::text(FormatHelper::currency(c.totalSpent.value_or(0)), 400, true);
  });
  spent.numeric = true;
  spent.alignRight = true;
  if (membership) add(QStringLiteral("Membership"), 130, std::nullopt, &customersMembershipCell);
  // The one action ("View Details") comes from the row's menu as the button opens it.
  add(QString(), 56, std::nullopt, [](const Customer&) { return DatatableCell::tableRowActions(); }).alignRight = true;
  return columns;
}

// Shared by both views, which differ only in label, size and parent. The flow runs on the page, so
// it does not depend on the button that started it.
PrimaryButton* customersAddButton(CustomersScreen* screen, const QString& label, QWidget* parent) {
  QPointer<CustomersScreen> page(screen);
  auto* button = new PrimaryButton(label, [page] {
    if (page) page->startFlow(page->_openAddCustomer(), "adding a customer");
  }, parent);
  button->setLeadingIcon(AppIcon::add);
  return button;
}

// Leaving the add page without saving may bring back an empty result or one of another type;
// either counts as not created.
bool customersCreatedOnPage(const QVariant& result) {
  return result.canConvert<CustomerCreateResult>() && result.value<CustomerCreateResult>().saved;
}

const QString kCustomersSubtitle = QStringLiteral("Manage customer profiles");
const QString kCustomersSearchHint = QStringLiteral("Search customers...");

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

CustomersScreen::CustomersScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<CustomersController>())) {
  setObjectName(QStringLiteral("customers_screen"));
  // The membership key is there from the start with no value, which means all customers. It is set
  // before the host is made, because the views read the filter values when they are built.
  _filterValues = AppFilterValues{{membershipKey, std::nullopt}};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Each factory builds its view around this page, so the state lives here and in the lease rather
  // than in either layout.
  _host = new ResponsiveHost([this] { return new CustomersPhoneView(this); },
                             [this] { return new CustomersTableView(this); }, this);
  column->addWidget(_host);
}

CustomersScreen::~CustomersScreen() = default;

QString customerDetailsPath(const Customer& customer) {
  // An empty path tells _openCustomerScreen that there is nothing to open.
  if (customer.id.isNone()) return {};
  // An empty name is left out of the query.
  return posSubPath(CustomersScreen::basePath, customer.id.toText(), {{QStringLiteral("name"), customer.name}});
}

QList<AppFilterField> CustomersScreen::_filterFields() {
  // The module is looked up on each call, so the filter follows the current package instead of the
  // one at start.
  if (!CustomersController::hasMembershipModule()) return {};
  AppFilterField field{membershipKey, QStringLiteral("Membership"), AppFilterFieldType::select,
                       {CustomersController::kMemberChoice, CustomersController::kNonMemberChoice}};
  field.allLabel = QStringLiteral("All");
  field.anyDateLabel = QStringLiteral("Any date");
  field.showSearch = false;
  return {field};
}

QString CustomersScreen::title() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->moduleLabel(QStringLiteral("customers"), QStringLiteral("Customers")) : QStringLiteral("Customers");
}

// Runs a page task without a waiting caller; the text names the task for the detached runner.
void CustomersScreen::startFlow(QCoro::Task<void> task, const char* what) {
  runDetached(std::move(task), QString::fromLatin1(what));
}

Json CustomersScreen::_apiFiltersFromUi() const {
  return CustomersController::membershipFilters(_filterValues.value(membershipKey),
                                                CustomersController::hasMembershipModule());
}

void CustomersScreen::_onFilterValuesChanged(const AppFilterValues& values) {
  // Stored before the signal and the reload, as both read _filterValues. Without a membership
  // module the key is dropped, so a leftover choice cannot reach the views.
  _filterValues = values;
  if (!CustomersController::hasMembershipModule()) _filterValues.remove(membershipKey);
  emit filterValuesChanged();
  startFlow(reload(), "filtering the customers");
}

void CustomersScreen::_clearFilters() {
  for (const QString& key : _filterValues.keys()) _filterValues.set(key, std::nullopt);
  emit filterValuesChanged();
  // An empty map, not nullopt: nullopt would keep the filters the list already holds, as the
  // reload after a create relies on.
  if (controller())
    startFlow(controller()->load(QPointer<QObject>(this), Json::object(), true), "clearing the customer filters");
}

// Applies the filters shown on the page and starts again at page 1. The first load, a retry and a
// filter change all come through here.
QCoro::Task<void> CustomersScreen::reload() {
  if (!controller()) co_return;
  co_await controller()->load(QPointer<QObject>(this), _apiFiltersFromUi(), true);
}

// Takes the customer by value, since the coroutine may outlive the row or card it was opened from.
QCoro::Task<void> CustomersScreen::_openCustomerScreen(Customer customer) {
  const QString path = customerDetailsPath(customer);
  if (path.isEmpty()) co_return;
  co_await pushPos(this, path);
}

QCoro::Task<void> CustomersScreen::_openAddCustomer() {
  // The page can be destroyed while the dialog or the add page is open, so after either wait no
  // member may be touched until this pointer has been checked.
  QPointer<CustomersScreen> self{this};
  bool created = false;
  // Desktop adds in a dialog with a typed result; the phone pushes a page whose result arrives as
  // a QVariant. Both come down to one flag.
  if (kit::hasDesktopChrome(this)) {
    const std::optional<CustomerCreateResult> result = co_await AddCustomerDialog::show(this);
    created = result && result->saved;
  } else {
    created = customersCreatedOnPage(co_await pushPos(this, basePath + QStringLiteral("/add")));
  }
  // The order matters: self is tested before controller(), which reads a member of the page.
  if (!self || !created || !controller()) co_return;
  // Page 1 again with the filters, keyword and sort the list holds.
  co_await controller()->load(QPointer<QObject>(this), std::nullopt, true);
}

// ---------------------------------------------------------------------------------------------
// Desktop

CustomersTableView::CustomersTableView(CustomersScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  // The table, the create button and the search are made before the first rebuild, which uses all
  // three.
  setObjectName(QStringLiteral("customers_desktop_view"));
  kit::followPageBackground(this);
  _table = buildDatatablePage(this, {QStringLiteral("customers"), CustomersScreen::title(), kCustomersSubtitle,
                                     [this]() -> QCoro::Task<void> {
                                       // Not a coroutine: hands back the page's reload.
                                       if (!_screen) return []() -> QCoro::Task<void> { co_return; }();
                                       // The task belongs to the page's own coroutine, so it does
                                       // not depend on this lambda's captures staying alive while
                                       // it runs.
                                       return _screen->reload();
                                     },
                                     {}, QStringLiteral("Customers")})
               .table;

  _createButton = customersAddButton(screen, QStringLiteral("Create Customer"), this);
  _createButton->setObjectName(QStringLiteral("customers_create_button"));
  _createButton->setButtonWidth(180);
  _createButton->setButtonHeight(40);

  // The page's own wait after the table's.
  QPointer<CustomersController> ctrl(_ctrl);
  // Controller and page are checked when the text arrives, because the wait gives either time to
  // go away.
  _search = new DatatablePageSearch(
      _table, timings().customersDesktopSearchDebounce,
      [ctrl, page = QPointer<CustomersScreen>(screen)](const QString& text) {
        if (ctrl && page)
          runDetached(ctrl->search(QPointer<QObject>(page.data()), text), QStringLiteral("searching the customers"));
      },
      [this] { _scheduleRebuild(); }, this);

  if (_ctrl) {
    // All four changes lead to the same queued rebuild, so the table is refreshed as a whole and
    // not patched by kind of change.
    for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                        &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
      connect(_ctrl, signal, this, &CustomersTableView::_scheduleRebuild);
  }
  connect(screen, &CustomersScreen::filterValuesChanged, this, &CustomersTableView::_scheduleRebuild);
  // Fills the table once straight away, so its columns, toolbar and filters are there before the
  // first load answers.
  rebuild();

  // Page 1 after the first frame, while the page is still there.
  QPointer<CustomersScreen> page(screen);
  // This view as the timer's context drops the load if the view is destroyed first; the pointer
  // covers the page.
  QTimer::singleShot(0, this, [page] {
    if (page) page->startFlow(page->reload(), "loading the customers");
  });
}

// Gathers a burst of signals into one rebuild: a loading change followed by new items in the same
// turn of the event loop builds the table once. The queued call is dropped if the view is
// destroyed.
void CustomersTableView::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void CustomersTableView::rebuild() {
  // Cleared before anything else, so a change signalled during the build queues another one, and
  // an early return does not block later ones.
  _rebuildQueued = false;
  if (!_ctrl || !_screen) return;
  QPointer<CustomersScreen> page(_screen);
  // One action for both the row tap and the menu. It captures only the page pointer, so the table
  // may keep copies of it beyond this rebuild.
  auto open = [page](const Customer& customer) {
    if (page) page->startFlow(page->_openCustomerScreen(customer), "opening a customer");
  };
  AppDataTableProps<Customer> props;
  props.columns = customersTableColumns(CustomersController::hasMembershipModule());
  fillDatatableListProps(props, *_ctrl);
  props.cellContext = TextHelper::currencySymbol();  // the totals' money
  props.searchHint = kCustomersSearchHint;
  // Read from the box and not from the controller, whose keyword trails the typing by the search
  // wait.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  _search->wire(props);
  wireDatatablePaging(props, _ctrl.data(), QPointer<QObject>(_screen.data()), QStringLiteral("customers"));
  props.filterFields = CustomersScreen::_filterFields();
  props.filterValues = _screen->filterValues();
  props.onFilterValuesChanged = [page](const AppFilterValues& values) {
    if (page) page->_onFilterValuesChanged(values);
  };
  props.onClearFilters = [page] {
    if (page) page->_clearFilters();
  };
  // The same button goes in at every rebuild; it is made once in the constructor and keeps its
  // size and name.
  props.toolbarActions = {_createButton};
  props.emptyText = QStringLiteral("No customers found.");
  props.onRetry = [page] {
    if (page) page->startFlow(page->reload(), "loading the customers");
  };
  props.onRowTap = open;
  props.rowContextMenuItems = [open](const Customer& customer) {
    DatatableRowAction view;
    view.label = QStringLiteral("View Details");
    // The customer is captured by copy, because the action runs later, when the row's reference
    // may no longer be valid.
    view.onTap = [open, customer] { open(customer); };
    return QList<DatatableRowAction>{view};
  };
  props.onSort = [this](const QString& key, bool ascending) {
    if (_ctrl)
      runDetached(_ctrl->applySort(QPointer<QObject>(_screen.data()), key, ascending),
                  QStringLiteral("sorting the customers"));
  };
  _table->build(props);
}

// ---------------------------------------------------------------------------------------------
// Phone

CustomersPhoneView::CustomersPhoneView(CustomersScreen* screen, QWidget* parent) : QWidget(parent), _screen(screen) {
  setObjectName(QStringLiteral("customers_phone_view"));
  kit::followPageBackground(this);
  QPointer<CustomersScreen> page(screen);

  // Made without a parent, since it is handed to the list below as its floating button.
  _fab = customersAddButton(screen, QStringLiteral("Add Customer"), nullptr);
  _fab->setObjectName(QStringLiteral("customers_add_fab"));
  _fab->setBorderRadius(16);
  _fab->setButtonHeight(48);
  _fab->setElevation(3);

  CatalogListScreenOptions options;
  options.title = CustomersScreen::title();
  options.subtitle = kCustomersSubtitle;
  options.searchHint = kCustomersSearchHint;
  options.emptyMessage = QStringLiteral("No customers found");
  options.floatingButton = _fab;
  // Fields and title are read once, when this view is built, whereas the table reads its fields
  // again at each rebuild.
  options.filterFields = CustomersScreen::_filterFields();
  options.sortOptions = CustomersController::sortOptions();
  options.filterValues = screen->filterValues();
  options.onFiltersChanged = [page](const AppFilterValues& values) {
    if (page) page->_onFilterValuesChanged(values);
  };
  options.onClearFilters = [page] {
    if (page) page->_clearFilters();
  };
  // The list gets the controller itself, so pages, search and sorting do not pass through this
  // view; only filters and opening a customer go by way of the page.
  _list = CatalogListScreen::create<Customer>(
      std::move(options), screen->controller(), &customerCardData, &customerSkeletonCardData,
      [page](const Customer& customer) {
        if (page) page->startFlow(page->_openCustomerScreen(customer), "opening a customer");
      },
      {}, this);
  _list->setObjectName(QStringLiteral("customers_list"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_list);

  // The list holds its own copy of the filter values, given at creation, so a change or a clearing
  // made on the page has to be pushed to it.
  connect(screen, &CustomersScreen::filterValuesChanged, this, [this] {
    if (_screen) _list->setFilterValues(_screen->filterValues());
  });
}

}  // namespace tavoro
