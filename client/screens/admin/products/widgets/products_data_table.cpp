/*
 * Keeps the desktop products table in step with its controller. rebuild gathers rows, lookups,
 * filters and the user's rights into one props object and gives it to the table. The callbacks in
 * those props call the controller or the screen, and the controller's signals come back through
 * _scheduleRebuild, which folds a burst of them into one queued pass. Filters are ids in the
 * controller but labels or tab positions on screen, so helpers translate both ways. Status changes
 * and duplicates run as coroutines that check guarded pointers after the wait.
 */
#include "screens/admin/products/widgets/products_data_table.h"

#include "app/config/colors_config.h"
#include "app/helpers/error_text.h"
#include "app/services/theme_service.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/products/products_controller.h"
#include "screens/admin/products/products_screen.h"
#include "screens/admin/shared/datatable_page.h"
#include "shared/helpers/product_display_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/toaster.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace tavoro {

namespace {

bool productsTableCanManage() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return productsCanManage(auth ? auth->roleName() : std::nullopt);
}

// Keeps one entry per option, unnamed ones included, so a position in the names is the same
// position in the options. _brandIdForLabel and _categoryIdForLabel turn an index back into an id
// on that basis; skipping an entry here would make them pick the wrong option.
template <class Option>
QList<std::optional<QString>> productsOptionNames(const QList<Option>& options) {
  QList<std::optional<QString>> names;
  for (const Option& option : options) names << option.name;
  return names;
}

// The trimmed name of the first option whose id equals `id`; none when no id or no match.
template <class Option>
std::optional<QString> productsOptionLabelFor(const QList<Option>& options, const Id& id) {
  if (id.isNone()) return std::nullopt;
  for (const Option& option : options)
    if (option.id == id) return option.name.value_or(QString()).trimmed();
  return std::nullopt;
}

DatatableCell productsNameCell(const Product& product) {
  DatatableCell cell = DatatableCell::name(productTableName(product), productTableCode(product),
                                           product.name, product.completeThumbnailUrl());
  cell.fontWeight = 600;
  return cell;
}

}  // namespace

// The sort keys "name" and "status" are also the ones ProductsFilterSheet::sortOptions offers; a
// key changed in one place has to change in the other to keep them alike.
QList<AppDataTableColumn<Product>> productsTableColumns() {
  QList<AppDataTableColumn<Product>> columns;
  {
    AppDataTableColumn<Product> c;
    c.label = QStringLiteral("Product");
    c.cellBuilder = &productsNameCell;
    c.sortKey = QStringLiteral("name");
    c.width = 280;
    columns << c;
  }
  {
    AppDataTableColumn<Product> c;
    c.label = QStringLiteral("Category");
    c.cellBuilder = [](const Product& p) {
      return DatatableCell::twoLine(productLookupCellText(p.category ? p.category->name : std::nullopt));
    };
    c.width = 160;
    columns << c;
  }
  {
    AppDataTableColumn<Product> c;
    c.label = QStringLiteral("Brand");
    c.cellBuilder = [](const Product& p) {
      return DatatableCell::twoLine(productLookupCellText(p.brand ? p.brand->name : std::nullopt));
    };
    c.width = 140;
    columns << c;
  }
  {
    AppDataTableColumn<Product> c;
    c.label = QStringLiteral("Price");
    c.cellBuilder = [](const Product& p) {
      return DatatableCell::twoLine(p.getPriceRange(), std::nullopt, 1, 1, true);
    };
    c.numeric = true;
    c.width = 140;
    columns << c;
  }
  {
    AppDataTableColumn<Product> c;
    c.label = QStringLiteral("Status");
    c.cellBuilder = [](const Product& p) { return DatatableCell::statusPill(productStatusCellWord(p)); };
    c.sortKey = QStringLiteral("status");
    c.width = 130;
    columns << c;
  }
  {
    AppDataTableColumn<Product> c;
    c.cellBuilder = [](const Product&) { return DatatableCell::tableRowActions(); };
    c.alignRight = true;
    c.width = 56;
    columns << c;
  }
  return columns;
}

// screen is dereferenced in the initialiser list and must not be null. The controller it returns
// may be, and is tested before use.
ProductsDataTable::ProductsDataTable(ProductsScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("products_desktop_view"));
  kit::followPageBackground(this);
  AuthState* auth = Locator::instance().find<AuthState>();
  const QString title = auth ? auth->moduleLabel(QStringLiteral("products"), QStringLiteral("Products"))
                             : QStringLiteral("Products");
  _table = buildDatatablePage(this, {QStringLiteral("products"), title, QStringLiteral("Catalog and product details"),
                                     [this]() -> QCoro::Task<void> {
                                       // Not a coroutine: hands back the controller's refresh.
                                       if (!_ctrl) return []() -> QCoro::Task<void> { co_return; }();
                                       return _ctrl->refreshAll(QPointer<QObject>(_screen.data()));
                                     },
                                     {}, QStringLiteral("Products")})
               .table;
  _table->searchInput()->setAccessibleName(QStringLiteral("Search products"));

  _searchTimer = new QTimer(this);
  // Starting a running timer restarts it, so the search runs once typing pauses. The text is read
  // from the box at that moment, not kept from the keystroke.
  _searchTimer->setSingleShot(true);
  connect(_searchTimer, &QTimer::timeout, this, [this] {
    if (_table) _search(_table->searchInput()->text());
  });

  if (_ctrl) {
    for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                        &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
      connect(_ctrl, signal, this, &ProductsDataTable::_scheduleRebuild);
    connect(_ctrl, &ProductsController::lookupsChanged, this, &ProductsDataTable::_scheduleRebuild);
    connect(_ctrl, &ProductsController::filtersChanged, this, &ProductsDataTable::_scheduleRebuild);
  }
  if (auth) connect(auth, &AuthState::changed, this, &ProductsDataTable::_scheduleRebuild);
  rebuild();
}

// Five signals raised by one change lead to one rebuild: the first sets the flag and queues the
// call, the rest return at once. Queuing also lets a callback that came from the table finish
// before the table is built again, and the call is dropped if this widget is destroyed first.
void ProductsDataTable::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void ProductsDataTable::rebuild() {
  // Cleared before the work, so a change signalled while the table is being built queues another
  // pass instead of being lost.
  _rebuildQueued = false;
  if (!_ctrl) return;
  const bool manage = productsTableCanManage();
  AppDataTableProps<Product> props;
  QPointer<ProductsDataTable> self(this);
  props.columns = productsTableColumns();
  fillDatatableListProps(props, *_ctrl);
  props.cellContext = manage ? QStringLiteral("manage") : QStringLiteral("view");  // the rows' actions
  props.searchHint = QStringLiteral("Search products...");
  // Read from the box and not from the controller, which has not been given the new text while the
  // search timer is still running.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  props.searchDebounce = Milliseconds(400);
  props.onSearchChanged = [this](const QString& text) { _onDesktopSearchChanged(text); };
  props.onSearchSubmitted = [this](const QString& text) {
    // Otherwise the pending timer would fire afterwards and search the same text again.
    _searchTimer->stop();
    _search(text);
  };
  props.onSearchCleared = [this] {
    // A pending timer is stopped for the same reason as on Enter. The rebuild is asked for here so
    // that hasSearchText follows the emptied box.
    _searchTimer->stop();
    _table->searchInput()->clear();
    _search(QString());
    _scheduleRebuild();
  };
  props.onLimitChanged = [this](qint64 limit) {
    if (_ctrl) runDetached(_ctrl->changeLimit(QPointer<QObject>(_screen.data()), limit), QStringLiteral("changing the products page size"));
  };
  props.onLoadMore = [this] {
    if (_ctrl) _ctrl->startLoadMore(QPointer<QObject>(_screen.data()));
  };
  props.filterFields = productFilterFields(productsOptionNames(_ctrl->brands()), productsOptionNames(_ctrl->categories()));
  // The popover works with labels, so the selected ids are turned into names. With brands 3 "Oak"
  // and 7 " Elm " and brand 7 selected, the value is "Elm"; with no brand selected it is nullopt.
  props.filterValues = AppFilterValues{
      {QStringLiteral("status"), _ctrl->selectedStatus()},
      {QStringLiteral("brand"), productsOptionLabelFor(_ctrl->brands(), _ctrl->selectedBrandId())},
      {QStringLiteral("category"), productsOptionLabelFor(_ctrl->categories(), _ctrl->selectedCategoryId())},
  };
  props.onFilterValuesChanged = [this](const AppFilterValues& values) { _onFilterValuesChanged(values); };
  props.onClearFilters = [this] { _clearFilters(); };

  // The category strip: made when categories exist, handed back (and so deleted) when none do.
  const auto& categories = _ctrl->categories();
  if (categories.isEmpty()) {
    _strip = nullptr;
    _stripBox = nullptr;
  } else {
    QList<std::optional<QString>> names = productsOptionNames(categories);
    std::optional<int> selected;
    // The isNone test keeps a category that has no id from matching when nothing is selected.
    for (int i = 0; i < categories.size(); ++i)
      if (!_ctrl->selectedCategoryId().isNone() && categories.at(i).id == _ctrl->selectedCategoryId()) {
        selected = i;
        break;
      }
    const QStringList labels = productCategoryTabLabels(names);
    const int index = productCategoryTabIndex(selected, int(names.size()));
    // An existing strip is kept over rebuilds and just given new labels and a new index. The box
    // is held by a QPointer, so once the old one has been deleted this test is true and both are
    // made again.
    if (!_stripBox) {
      _stripBox = new QWidget();
      _stripBox->setObjectName(QStringLiteral("products_category_strip"));
      auto* stripColumn = new QVBoxLayout(_stripBox);
      stripColumn->setContentsMargins(8, 0, 8, 0);
      CategoryTabBarOptions options;
      options.indicatorColor = ColorsConfig::dynamicPrimary();
      options.selectedColor = ColorsConfig::dynamicPrimary();
      options.unselectedColor = ColorsConfig::dynamicTextSecondary();
      options.scrollable = true;
      _strip = new CategoryTabBar(labels, index, options, [this](int i) { _onDesktopCategoryChanged(i); }, _stripBox);
      _strip->setObjectName(QStringLiteral("products_category_tabs"));
      stripColumn->addWidget(_strip);
    } else {
      _strip->setParameters(labels, index);
    }
    props.headerWidget = _stripBox.data();
  }

  if (manage) {
    // The buttons are made once and passed again on later rebuilds. When the user may not manage,
    // the pointers are dropped and toolbarActions stays empty.
    if (!_copyButton) {
      _copyButton = new PrimaryButton(QStringLiteral("Copy Products"), [this] {
        if (_screen) _screen->startFlow(_screen->_openCopyProducts(), "copying products");
      });
      _copyButton->setObjectName(QStringLiteral("products_copy_button"));
      _copyButton->setLeadingIcon(AppIcon::copy);
    }
    if (!_addButton) {
      _addButton = new PrimaryButton(QStringLiteral("Add Product"), [this] {
        if (_screen) _screen->startFlow(_screen->_openAddProduct(), "adding a product");
      });
      _addButton->setObjectName(QStringLiteral("products_add_button"));
      _addButton->setLeadingIcon(AppIcon::add);
    }
    props.toolbarActions = {_copyButton.data(), _addButton.data()};
  } else {
    _copyButton = nullptr;
    _addButton = nullptr;
  }
  props.emptyText = QStringLiteral("No products found.");
  props.onRetry = [this] {
    if (_ctrl && _screen) _screen->startFlow(_ctrl->refreshAll(QPointer<QObject>(_screen.data())), "reloading the products");
  };
  props.onRowTap = [this](const Product& p) {
    if (_screen) _screen->startFlow(_screen->_openProduct(p), "opening a product");
  };
  props.rowContextMenuItems = [self, manage](const Product& p) {
    return self ? self->_rowActions(p, manage) : QList<DatatableRowAction>{};
  };
  props.onSort = [this](const QString& key, bool ascending) {
    if (_ctrl) runDetached(_ctrl->applySort(QPointer<QObject>(_screen.data()), key, ascending), QStringLiteral("sorting the products"));
  };
  _table->build(props);
}

// productRowActionSpecs decides which actions a row has, their order and whether they are enabled;
// this adds what a tap does. The lambdas hold guarded pointers, since a tap comes later, when the
// table or the screen may be gone.
QList<DatatableRowAction> ProductsDataTable::_rowActions(const Product& product, bool canManage) {
  using Kind = ProductRowActionSpec::Kind;
  QList<DatatableRowAction> actions;
  QPointer<ProductsDataTable> self(this);
  // Built as a row's menu opens: the actions share one copy of the product.
  const auto row = std::make_shared<const Product>(product);
  for (const ProductRowActionSpec& spec : productRowActionSpecs(product, canManage)) {
    DatatableRowAction action;
    action.label = spec.label;
    action.enabled = spec.enabled;
    // There is no default case: a kind added to the specs without a case here would be listed with
    // no tap handler.
    switch (spec.kind) {
      case Kind::continueDraft:
        action.onTap = [self, row] {
          if (self && self->_screen) self->_screen->startFlow(self->_screen->_continueDraftProduct(*row), "continuing a draft");
        };
        break;
      case Kind::viewDetails:
        action.onTap = [self, row] {
          if (self && self->_screen) self->_screen->startFlow(self->_screen->_openProduct(*row), "opening a product");
        };
        break;
      case Kind::duplicate:
        action.onTap = [self, row] {
          if (self) runDetached(self->_duplicateProduct(*row), QStringLiteral("duplicating a product"));
        };
        break;
      case Kind::setStatus: {
        // A setStatus spec must carry a status, since it is dereferenced here. The value is copied
        // because the spec is gone when the tap comes.
        const ProductStatus status = *spec.status;
        action.onTap = [self, row, status] {
          if (self) runDetached(self->_setProductStatus(*row, status), QStringLiteral("changing a product's status"));
        };
        break;
      }
    }
    actions << action;
  }
  return actions;
}

// product is taken by value so that the coroutine frame owns it; the caller's reference may be
// gone by the time the request ends. A product without an id, or a status it already has, ends
// here with no request and no toast.
QCoro::Task<void> ProductsDataTable::_setProductStatus(Product product, ProductStatus status) {
  QPointer<ProductsDataTable> self{this};
  if (product.id.isNone() || status == productCurrentStatus(product)) co_return;
  const QString label = status.label();
  std::optional<Product> updated;
  try {
    updated = co_await ProductsController::setProductStatus(QPointer<QObject>(_screen.data()), product.id, label);
  } catch (...) {
    logCaught(QStringLiteral("ProductsDataTable::_setProductStatus"));
    // An exception and an empty answer end the same way, in the error toast below.
    updated.reset();
  }
  // self comes first because _screen is a member and cannot be read once this table is destroyed.
  // Nothing is shown when either is gone.
  if (!self || !_screen) co_return;
  if (updated) {
    if (_ctrl) _ctrl->upsertProduct(*updated);
    Toaster::normal(QStringLiteral("Product set as ") + label);
  } else {
    Toaster::error(QStringLiteral("Failed to update product status"));
  }
}

// The flag that bars a second duplicate sits on the screen, not here, so it also holds if this
// table is replaced during the request. The screen is copied to a local so it can be reached
// without this.
QCoro::Task<void> ProductsDataTable::_duplicateProduct(Product product) {
  QPointer<ProductsDataTable> self{this};
  QPointer<ProductsScreen> screen = _screen;
  if (product.id.isNone() || !screen || screen->isDuplicating()) co_return;
  screen->setDuplicating(true);
  std::optional<Product> copy;
  // Tells an exception, which gets a toast, from an empty answer, which ends with none.
  bool failed = false;
  try {
    copy = co_await ProductsController::duplicateProduct(QPointer<QObject>(screen.data()), product.id);
  } catch (...) {
    logCaught(QStringLiteral("ProductsDataTable::_duplicateProduct"));
    failed = true;
  }
  // Cleared before the check of self: the screen can outlive this table, and a flag left set would
  // make later duplicates return at the top.
  if (screen) screen->setDuplicating(false);
  if (!self || !screen) co_return;
  if (failed) {
    Toaster::error(QStringLiteral("Failed to duplicate product"));
    co_return;
  }
  if (!copy) co_return;
  if (_ctrl) _ctrl->upsertProduct(*copy);
  Toaster::normal(QStringLiteral("Duplicated as ") + copy->name.value_or(QString()));
}

// The rebuild updates hasSearchText soon after the change, while the search itself waits for the
// timer, which begins again each time.
void ProductsDataTable::_onDesktopSearchChanged(const QString&) {
  _scheduleRebuild();
  _searchTimer->start(timings().productsDesktopSearchDebounce);
}

void ProductsDataTable::_search(const QString& text) {
  if (!_ctrl) return;
  runDetached(_ctrl->search(QPointer<QObject>(_screen.data()), text.trimmed()), QStringLiteral("searching the products"));
}

void ProductsDataTable::_onFilterValuesChanged(const AppFilterValues& values) {
  if (!_ctrl) return;
  std::optional<QString> status = values.value(QStringLiteral("status"));
  // An empty text is "no status" here as everywhere in the filter kit.
  if (status && status->trimmed().isEmpty()) status.reset();
  // The three filters go to the controller in one call. A label that is missing or matches no
  // option becomes an empty id, which stands for no choice in that lookup.
  _ctrl->applySheetFilters(_brandIdForLabel(values.value(QStringLiteral("brand"))),
                           _categoryIdForLabel(values.value(QStringLiteral("category"))), status);
}

void ProductsDataTable::_clearFilters() {
  if (_ctrl) _ctrl->clearSheetFilters();
}

// With categories 4 "Chairs" and 9 "Lamps", the label "Lamps" is index 1 and gives id 9. No match
// gives an empty id.
Id ProductsDataTable::_categoryIdForLabel(const std::optional<QString>& label) const {
  if (!_ctrl) return Id();
  const std::optional<int> index = productOptionIndexForLabel(productsOptionNames(_ctrl->categories()), label);
  return index ? _ctrl->categories().at(*index).id : Id();
}

Id ProductsDataTable::_brandIdForLabel(const std::optional<QString>& label) const {
  if (!_ctrl) return Id();
  const std::optional<int> index = productOptionIndexForLabel(productsOptionNames(_ctrl->brands()), label);
  return index ? _ctrl->brands().at(*index).id : Id();
}

void ProductsDataTable::_onDesktopCategoryChanged(int index) {
  if (!_ctrl) return;
  const auto& categories = _ctrl->categories();
  // Tab 0 stands for no category, so tab n is category n - 1. With two categories, tab 2 gives the
  // second one, while 0, a negative index or 3 gives an empty id instead of reading outside the
  // list.
  const Id wanted = (index <= 0 || index - 1 >= categories.size()) ? Id() : categories.at(index - 1).id;
  // A tab change that repeats the current selection stops here and does not reach the controller.
  if (wanted == _ctrl->selectedCategoryId()) return;
  _ctrl->selectCategory(wanted);
}

}  // namespace tavoro
