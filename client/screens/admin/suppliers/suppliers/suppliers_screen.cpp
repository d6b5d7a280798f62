/*
 * Shows the supplier list as a table or as phone cards and leads from it to the details and the
 * add form. Both views work on the page's one controller: they send it searches and sorts, and its
 * signals bring the table and the sort button up to date. Opening and adding run as detached tasks
 * on the page, which reload the list only when the page or dialog they waited for reports a
 * change. Callbacks hold the page and controller through QPointer, because either can be gone by
 * the time a click, timer or reply arrives.
 */
#include "screens/admin/suppliers/suppliers/suppliers_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "screens/admin/shared/datatable_page.h"
#include "screens/admin/suppliers/widgets/supplier_form_dialog.h"
#include "shared/filters/active_filters.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/responsive_host.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const PageRegistration kSuppliersPage(QStringLiteral("SuppliersScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new SuppliersScreen(parent);
});

const QString kSuppliersNoValue = QStringLiteral("\u2014");
const QString kSuppliersFallbackName = QStringLiteral("Supplier");

// A missing value and one of blanks both come out as "", so callers need a single isEmpty() test.
QString suppliersTrimmed(const std::optional<QString>& value) { return value.value_or(QString()).trimmed(); }

QString suppliersOrDash(const std::optional<QString>& value) {
  const QString text = suppliersTrimmed(value);
  return text.isEmpty() ? kSuppliersNoValue : text;
}

// The store becomes the second line only when it has text; a nullopt leaves the cell with the name
// alone.
DatatableCell suppliersNameCell(const SupplierListItem& supplier) {
  const QString name = suppliersTrimmed(supplier.name);
  const QString store = suppliersTrimmed(supplier.storeName);
  return DatatableCell::twoLine(name.isEmpty() ? kSuppliersFallbackName : name,
                                store.isEmpty() ? std::nullopt : std::optional<QString>(store), 1, 1, false, 600);
}

QList<AppDataTableColumn<SupplierListItem>> suppliersTableColumns() {
  QList<AppDataTableColumn<SupplierListItem>> columns;
  auto add = [&columns](QString label, int width, std::optional<QString> sortKey,
                        std::function<DatatableCell(const SupplierListItem&)> cell) -> AppDataTableColumn<SupplierListItem>& {
    return addDatatableColumn(columns, std::move(label), width, std::move(sortKey), std::move(cell));
  };
  // The third argument is the sort key, which the server gets as "sort_by". These four keys match
  // the ones in sortOptions(), so a sort chosen in one view can be shown in the other.
  add(QStringLiteral("Supplier"), 240, QStringLiteral("name"), &suppliersNameCell);
  add(QStringLiteral("Email"), 200, QStringLiteral("email"),
      [](const SupplierListItem& s) { return DatatableCell::twoLine(suppliersOrDash(s.email)); });
  add(QStringLiteral("Phone"), 150, QStringLiteral("phone"),
      [](const SupplierListItem& s) { return DatatableCell::twoLine(suppliersOrDash(s.phone)); });
  add(QStringLiteral("Address"), 260, QStringLiteral("address"),
      [](const SupplierListItem& s) { return DatatableCell::twoLine(suppliersOrDash(s.address)); });
  // The one action ("View Details") comes from the row's menu as the button opens it.
  add(QString(), 56, std::nullopt, [](const SupplierListItem&) { return DatatableCell::tableRowActions(); })
      .alignRight = true;
  return columns;
}

// Shared by both views, which set their own object name and size on it. The click goes through a
// weak pointer, so a button that outlives the page does nothing.
PrimaryButton* suppliersAddButton(SuppliersScreen* screen, QWidget* parent) {
  QPointer<SuppliersScreen> page(screen);
  auto* button = new PrimaryButton(SuppliersScreen::addLabel, [page] {
    if (page) page->startFlow(page->_openCreate(), "adding a supplier");
  }, parent);
  button->setLeadingIcon(AppIcon::add);
  return button;
}

// Gives the refresh action a callable that can be awaited in either case: with the page gone it
// returns a task that finishes at once instead of touching the page.
AppRefreshAction::Refresh suppliersReload(QPointer<SuppliersScreen> page) {
  return [page]() -> QCoro::Task<void> {
    // Not a coroutine: hands back the page's reload.
    if (!page) return []() -> QCoro::Task<void> { co_return; }();
    return page->reload();
  };
}

// The type is tested before the value because QVariant::toBool() also converts other types: a
// number 1 would otherwise count as a "changed" answer.
bool suppliersAnsweredTrue(const QVariant& result) {
  return result.isValid() && result.metaType() == QMetaType::fromType<bool>() && result.toBool();
}

// The add page pops with the created supplier (bare or as an optional holding one).
bool suppliersAnsweredRecord(const QVariant& result) {
  if (result.metaType() == QMetaType::fromType<SupplierDetail>()) return true;
  if (result.metaType() == QMetaType::fromType<std::optional<SupplierDetail>>())
    return result.value<std::optional<SupplierDetail>>().has_value();
  return false;
}

// Fills each text that supplierCardData() reads, so a placeholder card has the same lines as a
// full one. The id stays unset, which makes supplierDetailsPath() return "" for it.
SupplierListItem suppliersSkeletonSupplier() {
  SupplierListItem placeholder;
  placeholder.name = QStringLiteral("Loading supplier");
  placeholder.storeName = QStringLiteral("Main store");
  placeholder.email = QStringLiteral("supplier@example.com");
  placeholder.phone = QStringLiteral("0900 000 0000");
  placeholder.address = QStringLiteral("123 Supplier Street");
  return placeholder;
}

}  // namespace

// Returns "" for a supplier without a usable id; _openDetails() takes that as "nothing to open".
QString supplierDetailsPath(const SupplierListItem& supplier) {
  if (supplier.id.isNone() || supplier.id.toText().isEmpty()) return {};
  // An empty name is left out of the query.
  return posSubPath(SuppliersScreen::basePath, supplier.id.toText(), {{QStringLiteral("name"), supplier.name}});
}

CatalogListItemCardData supplierCardData(const SupplierListItem& supplier) {
  CatalogListItemCardData card;
  card.title = supplier.name ? supplier.name->trimmed() : kSuppliersFallbackName;
  const QString store = suppliersTrimmed(supplier.storeName);
  if (!store.isEmpty()) card.subtitle = store;
  QStringList contact;
  for (const std::optional<QString>* part : {&supplier.email, &supplier.phone}) {
    const QString text = suppliersTrimmed(*part);
    if (!text.isEmpty()) contact << text;
  }
  if (!contact.isEmpty()) card.secondSubtitle = contact.join(QStringLiteral(" \u00B7 "));
  const QString address = suppliersTrimmed(supplier.address);
  if (!address.isEmpty()) card.amount = address;
  card.leadingIcon = AppIcon::groups;
  return card;
}

// ---------------------------------------------------------------------------------------------
// The page

SuppliersScreen::SuppliersScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<SuppliersController>())) {
  setObjectName(QStringLiteral("suppliers_screen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The host gets factories, not widgets. Each view takes the page's controller when it is built,
  // so the items and the sort carry over when the other view is shown.
  _host = new ResponsiveHost([this] { return new SuppliersPhoneView(this); },
                             [this] { return new SuppliersTableView(this); }, this);
  column->addWidget(_host);
}

SuppliersScreen::~SuppliersScreen() = default;

QString SuppliersScreen::title() {
  const QString fallback = QStringLiteral("Suppliers");
  // Without a registered AuthState the page still has a title, the plain "Suppliers".
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->moduleLabel(QStringLiteral("suppliers"), fallback) : fallback;
}

QList<AppSortOption> SuppliersScreen::sortOptions() {
  const QString az = QStringLiteral("A to Z");
  const QString za = QStringLiteral("Z to A");
  return {
      AppSortOption{QStringLiteral("name"), QStringLiteral("Supplier"), az, za},
      AppSortOption{QStringLiteral("email"), QStringLiteral("Email"), az, za},
      AppSortOption{QStringLiteral("phone"), QStringLiteral("Phone"), az, za},
      AppSortOption{QStringLiteral("address"), QStringLiteral("Address"), az, za},
  };
}

// No AuthState means no adding, and a missing role name is checked as "". The views ask this while
// they are built, so a view already standing keeps the button it has or lacks.
bool SuppliersScreen::canAdd() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth && RoleHelper::canManageInventory(auth->roleName().value_or(QString()));
}

// Starts a page task that nobody awaits; the text names the task for runDetached().
void SuppliersScreen::startFlow(QCoro::Task<void> task, const char* what) {
  runDetached(std::move(task), QString::fromLatin1(what));
}

QCoro::Task<void> SuppliersScreen::reload() {
  if (!controller()) co_return;
  co_await controller()->load(QPointer<QObject>(this), std::nullopt, true);
}

// Takes the supplier by value, as the task outlives the click and a reload may replace the list's
// items meanwhile. The list reloads only when the details page answers a bool true; a plain back
// answers nothing of the kind and keeps the list as it is.
QCoro::Task<void> SuppliersScreen::_openDetails(SupplierListItem supplier) {
  const QString path = supplierDetailsPath(supplier);
  if (path.isEmpty()) co_return;
  QPointer<SuppliersScreen> self{this};
  const QVariant result = co_await pushPos(this, path);
  if (!self || !suppliersAnsweredTrue(result)) co_return;
  co_await reload();
}

// Both ways of adding end in one flag. With desktop chrome the dialog returns an optional record;
// otherwise the add page is pushed and its answer arrives as a QVariant whose type has to be
// checked.
QCoro::Task<void> SuppliersScreen::_openCreate() {
  QPointer<SuppliersScreen> self{this};
  bool created = false;
  if (kit::hasDesktopChrome(this)) {
    created = (co_await SupplierFormDialog::show(QPointer<QWidget>(this))).has_value();
  } else {
    created = suppliersAnsweredRecord(co_await pushPos(this, basePath + QStringLiteral("/add")));
  }
  // Tested after the wait, since the page may have closed while the form was open. A cancelled
  // form leaves the list untouched.
  if (!self || !created) co_return;
  co_await reload();
}

// ---------------------------------------------------------------------------------------------
// Desktop

SuppliersTableView::SuppliersTableView(SuppliersScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("suppliers_desktop_view"));
  kit::followPageBackground(this);
  _table = buildDatatablePage(this, {QStringLiteral("suppliers"), SuppliersScreen::title(),
                                     SuppliersScreen::desktopSubtitle, suppliersReload(screen), {},
                                     QStringLiteral("Suppliers")})
               .table;
  _table->searchInput()->setAccessibleName(SuppliersScreen::searchHint);

  if (SuppliersScreen::canAdd()) {
    _addButton = suppliersAddButton(screen, this);
    _addButton->setObjectName(QStringLiteral("suppliers_add_button"));
    _addButton->setButtonHeight(40);
  }

  // The page's own wait after the table's.
  QPointer<SuppliersController> ctrl(_ctrl);
  // The search runs on the controller with the page as its context, and is skipped when either has
  // gone.
  _search = new DatatablePageSearch(
      _table, SuppliersScreen::searchPause,
      [ctrl, page = QPointer<SuppliersScreen>(screen)](const QString& text) {
        if (ctrl && page)
          runDetached(ctrl->search(QPointer<QObject>(page.data()), text), QStringLiteral("searching the suppliers"));
      },
      [this] { _scheduleRebuild(); }, this);

  // One load can raise several of these signals. They all lead to _scheduleRebuild(), which folds
  // them into one rebuild.
  if (_ctrl) {
    for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                        &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
      connect(_ctrl, signal, this, &SuppliersTableView::_scheduleRebuild);
  }
  // Called directly so the table has its columns and texts before the first load answers. It has
  // to come after _search and _addButton are set up, because rebuild() uses both.
  rebuild();

  // Page 1 after the first frame, while the page is still there.
  QPointer<SuppliersScreen> page(screen);
  QTimer::singleShot(0, this, [page] {
    if (page) page->startFlow(page->reload(), "loading the suppliers");
  });
}

// Joins the requests of one event loop turn: if items, loading and sort change together, the first
// queues a rebuild and the other two return at the flag. The queued call is tied to this view and
// is dropped if the view is destroyed first.
void SuppliersTableView::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void SuppliersTableView::rebuild() {
  // Cleared before the work, so a change raised during the build queues another rebuild instead of
  // being lost.
  _rebuildQueued = false;
  if (!_ctrl || !_screen) return;
  QPointer<SuppliersScreen> page(_screen);
  // The row tap and the "View Details" entry share this one callable, so both open a supplier in
  // the same way.
  auto open = [page](const SupplierListItem& supplier) {
    if (page) page->startFlow(page->_openDetails(supplier), "opening a supplier");
  };
  AppDataTableProps<SupplierListItem> props;
  props.columns = suppliersTableColumns();
  fillDatatableListProps(props, *_ctrl);
  props.searchHint = SuppliersScreen::searchHint;
  // Read from the input itself, so the table knows of typed text even before that search has been
  // sent.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  _search->wire(props);
  // Infinite scroll and the rows-per-page menu; no page-change action, so no page buttons.
  wireDatatablePaging(props, _ctrl.data(), QPointer<QObject>(_screen.data()), QStringLiteral("suppliers"));
  // The same button is handed over at each rebuild; it is made once, in the constructor.
  if (_addButton) props.toolbarActions = {_addButton};
  props.emptyText = QStringLiteral("No suppliers found.");
  props.onRetry = [page] {
    if (page) page->startFlow(page->reload(), "loading the suppliers");
  };
  props.onRowTap = open;
  props.rowContextMenuItems = [open](const SupplierListItem& supplier) {
    DatatableRowAction view;
    view.label = QStringLiteral("View Details");
    // Captures a copy of the supplier, since the menu entry may be chosen long after this
    // reference has ended.
    view.onTap = [open, supplier] { open(supplier); };
    return QList<DatatableRowAction>{view};
  };
  // Only tells the controller. Its sortChanged signal then brings the new sort back into the table
  // through a rebuild.
  props.onSort = [this](const QString& key, bool ascending) {
    if (_ctrl)
      runDetached(_ctrl->applySort(QPointer<QObject>(_screen.data()), key, ascending),
                  QStringLiteral("sorting the suppliers"));
  };
  _table->build(props);
}

// ---------------------------------------------------------------------------------------------
// Phone

SuppliersPhoneView::SuppliersPhoneView(SuppliersScreen* screen, QWidget* parent) : QWidget(parent), _screen(screen) {
  setObjectName(QStringLiteral("suppliers_phone_view"));
  kit::followPageBackground(this);
  QPointer<SuppliersScreen> page(screen);
  QPointer<SuppliersController> ctrl(screen->controller());

  if (SuppliersScreen::canAdd()) {
    _fab = suppliersAddButton(screen, nullptr);
    _fab->setObjectName(QStringLiteral("add_supplier_button"));
    _fab->setAccessibleName(SuppliersScreen::addLabel);
    _fab->setBorderRadius(16);
    _fab->setButtonHeight(48);
    _fab->setElevation(3);
  }

  // The sort is its own "Sort" button (the list's filter button stays hidden: no filters, no
  // sorts handed to it); its chip comes through the extra chips.
  auto onSort = [page, ctrl](const AppSortValue& sort) {
    // An inactive value means the sort was taken off, so the key is read only in the active branch
    // and clearSort() handles the other.
    if (!page || !ctrl) return;
    if (sort.isActive())
      page->startFlow(ctrl->applySort(page.data(), *sort.key, sort.ascending), "sorting the suppliers");
    else
      page->startFlow(ctrl->clearSort(page.data()), "clearing the supplier sort");
  };
  // Starts from the controller's sort, so a phone view built after the user sorted the table shows
  // that sort on its button.
  const AppSortValue initialSort = ctrl ? AppSortValue{ctrl->sortBy(), ctrl->sortAscending()} : AppSortValue{};
  _sortButton = new AppSortButton(SuppliersScreen::sortOptions(), initialSort, onSort, ColorsConfig::dynamicPrimary());
  _sortButton->setObjectName(QStringLiteral("suppliers_sort_button"));

  CatalogListScreenOptions options;
  options.title = SuppliersScreen::title();
  options.subtitle = SuppliersScreen::phoneSubtitle;
  options.searchHint = SuppliersScreen::searchHint;
  options.emptyMessage = QStringLiteral("No suppliers found");
  options.floatingButton = _fab;
  options.extraActions = {_sortButton};
  // A function rather than a fixed list: each call reads the sort the controller has at that
  // moment, and the chip's own action clears it.
  options.extraChips = [page, ctrl]() -> QList<ActiveFilter> {
    if (!ctrl) return {};
    return activeSortChips(
        [page, ctrl] {
          if (page && ctrl) page->startFlow(ctrl->clearSort(page.data()), "clearing the supplier sort");
        },
        SuppliersScreen::sortOptions(), AppSortValue{ctrl->sortBy(), ctrl->sortAscending()});
  };
  _list = CatalogListScreen::create<SupplierListItem>(
      std::move(options), screen->controller(), &supplierCardData,
      [] { return supplierCardData(suppliersSkeletonSupplier()); },
      [page](const SupplierListItem& supplier) {
        if (page) page->startFlow(page->_openDetails(supplier), "opening a supplier");
      },
      {}, this);
  _list->setObjectName(QStringLiteral("suppliers_list"));
  // Six equal placeholder cards, made from the same skeleton supplier as the placeholder function
  // above.
  _list->view()->setSkeletonCards(QList<CatalogListItemCardData>(6, supplierCardData(suppliersSkeletonSupplier())));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_list);

  // The chip and the table's headers change the sort without going through this button, so its
  // value is taken again from the controller. The button is the connection's context, which ends
  // the connection with it.
  if (ctrl)
    connect(ctrl, &PaginatedListControllerBase::sortChanged, _sortButton, [this] {
      if (_screen && _screen->controller())
        _sortButton->setValue(AppSortValue{_screen->controller()->sortBy(), _screen->controller()->sortAscending()});
    });
}

}  // namespace tavoro
