/*
 * Builds the desktop inventory page: one table whose rows, columns and callbacks are filled afresh
 * from the controller for its current tab. Controller, screen and sign-in signals queue a single
 * rebuild, which first syncs the tab bar and then builds that tab's properties. User input runs
 * the other way, from table callbacks to the controller, whose signals bring the result back.
 * Stock filters are held twice, as labels here and as values in the controller, and
 * `_appliedFilters` tells an echo of this view's own change from one made elsewhere.
 */
#include "screens/admin/inventory/widgets/inventory_desktop_view.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/services/theme_service.h"
#include "screens/admin/inventory/inventory_controller.h"
#include "screens/admin/inventory/inventory_option_models.h"
#include "screens/admin/inventory/inventory_screen.h"
#include "screens/admin/inventory/inventory_util.h"
#include "screens/admin/inventory/records/goods_receipt_details.h"
#include "screens/admin/inventory/widgets/inventory_tab_tables.h"
#include "screens/admin/inventory/widgets/variant_serial_numbers_sidebar.h"
#include "screens/admin/shared/datatable_page.h"
#include "shared/filters/filter_option_labels.h"
#include "shared/helpers/catalog_detail_facts.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/text_helper.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/products_list_rules.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/selection/non_selectable.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// These keys tie the filter fields, the values map and the controller sync together; a field built
// under another key would never reach the controller.
const QString kInvStatusKey = QStringLiteral("status");
const QString kInvTypeKey = QStringLiteral("type");
const QString kInvAvailabilityKey = QStringLiteral("availability");
const QString kInvCategoryKey = QStringLiteral("category");
const QString kInvBrandKey = QStringLiteral("brand");
const QString kInvForSale = QStringLiteral("For Sale");
const QString kInvSupplies = QStringLiteral("Supplies");
// The controller's value for what the filter calls "Supplies". `_onFilterValuesChanged` translates
// one way and `_syncFiltersFromController` the other, so the two must change together.
const QString kInvConsumable = QStringLiteral("Consumable");

QString invDeskDesktopRole() {
  // Looked up on each call, so a changed role counts at once. Without a sign-in state or a role
  // the name is empty, which does not match "admin" in `_canCreateReceiptExpense`.
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->roleName().value_or(QString()) : QString();
}

// The stock filter values with each of the five keys present.
AppFilterValues invDeskStockFilterValuesOf(const AppFilterValues& values) {
  return filterValuesWithKeys(values, {kInvStatusKey, kInvTypeKey, kInvAvailabilityKey, kInvCategoryKey, kInvBrandKey});
}

// Turns a stored id into the label the filter shows. An empty id, or one that is not in the list,
// gives none, so the filter then appears unset.
template <class Option>
std::optional<QString> invDeskOptionLabelFor(const QList<Option>& options, const Id& id) {
  if (id.isNone()) return std::nullopt;
  for (const Option& option : options)
    if (option.id == id) return option.displayLabel();
  return std::nullopt;
}

// A finished "not saved" answer for the bar code cell, which expects a task even when there is no
// save callback or the controller is gone.
QCoro::Task<bool> invDeskNothingSaved() { co_return false; }

// A missing amount is shown as zero money, not as an empty cell.
QString invDeskMoneyOf(const std::optional<double>& amount) { return FormatHelper::currency(amount.value_or(0)); }

AppDataTableColumn<Variant> invDeskVariantColumn(const QString& label, double width,
                                                   std::function<DatatableCell(const Variant&)> cell,
                                                   bool numeric = false,
                                                   std::optional<QString> sortKey = std::nullopt) {
  // Sets only what the columns here share; a rarer setting such as `alignRight` is put on the
  // returned column by the caller.
  AppDataTableColumn<Variant> c;
  c.label = label;
  c.width = width;
  c.cellBuilder = std::move(cell);
  c.numeric = numeric;
  c.sortKey = std::move(sortKey);
  return c;
}

AppDataTableColumn<GoodsReceiptListItem> invDeskReceiptColumn(
    const QString& label, double width, std::function<DatatableCell(const GoodsReceiptListItem&)> cell,
    bool numeric = false, std::optional<QString> sortKey = std::nullopt) {
  AppDataTableColumn<GoodsReceiptListItem> c;
  c.label = label;
  c.width = width;
  c.cellBuilder = std::move(cell);
  c.numeric = numeric;
  c.sortKey = std::move(sortKey);
  return c;
}

// The receipts whose "Create Expense" this page is asking about or sending.
QString invDeskReceiptExpenseKey(const GoodsReceiptListItem& receipt) { return goodsReceiptExpenseKey(receipt.id); }

// One set for the whole process, made on first use, so two views cannot ask about the same receipt
// at once. A key stays here only while the question is open; the request itself is tracked in
// `goodsReceiptExpensesInFlight()`.
QSet<QString>& invDeskReceiptExpensesAsked() {
  static QSet<QString> keys;
  return keys;
}

// Keeps `key` in `keys` for its own lifetime.
struct InvDeskHeldKey {
  // Inserts the member through `this->key`, because the parameter of the same name has already
  // been moved from.
  InvDeskHeldKey(QSet<QString>& keys, QString key) : keys(keys), key(std::move(key)) { keys.insert(this->key); }
  ~InvDeskHeldKey() { keys.remove(key); }
  // A copy would remove the key when it is destroyed, while the first holder still counts on it.
  InvDeskHeldKey(const InvDeskHeldKey&) = delete;
  InvDeskHeldKey& operator=(const InvDeskHeldKey&) = delete;
  QSet<QString>& keys;
  QString key;
};

QString invDeskExpenseQuestion(const GoodsReceiptListItem& receipt) {
  // A code of " GR-7 " asks "Create expense for GR-7?"; a missing or blank one asks "Create
  // expense for this receipt?".
  const QString code = receipt.code.value_or(QString()).trimmed();
  return QStringLiteral("Create expense for ") + (code.isEmpty() ? QStringLiteral("this receipt") : code) +
         QStringLiteral("?");
}

}  // namespace

// ---- Columns --------------------------------------------------------------------------------------

QList<AppDataTableColumn<Variant>> inventoryStocksTableColumns(
    const InventoryStocksTableRules& rules, std::function<QCoro::Task<bool>(Variant, QString)> saveBarCode) {
  // The order of appending is the order on screen. With the scanner and the wholesale price both
  // on there are nine columns, with both off seven.
  QList<AppDataTableColumn<Variant>> columns;
  columns << invDeskVariantColumn(QStringLiteral("Product"), 340, &inventory_tables::productCell, false,
                                    QStringLiteral("product_name"));
  if (rules.itemScanner) {
    // Copied out of `rules` because the cell builders outlive this call, while the caller passes
    // the rules as a temporary.
    const bool editable = rules.canManage;
    columns << invDeskVariantColumn(QStringLiteral("Bar Code"), 180, [editable, saveBarCode](const Variant& v) {
      // The save callback keeps its own copy of the variant, so an edit goes to the row it was
      // typed in even if the list has changed since.
      return inventory_tables::barCodeCell(v, editable, [saveBarCode, v](QString text) {
        return saveBarCode ? saveBarCode(v, std::move(text)) : invDeskNothingSaved();
      });
    });
  }
  columns << invDeskVariantColumn(QStringLiteral("Brand"), 140, [](const Variant& v) {
    // Both the product and its brand may be missing; either gap is passed on as an empty optional,
    // and `displayInventoryValue` decides what is shown.
    return DatatableCell::text(displayInventoryValue(v.product && v.product->brand ? v.product->brand->name : std::nullopt));
  });
  columns << invDeskVariantColumn(QStringLiteral("Category"), 150, [](const Variant& v) {
    return DatatableCell::text(
        displayInventoryValue(v.product && v.product->category ? v.product->category->name : std::nullopt));
  });
  columns << invDeskVariantColumn(
      QStringLiteral("Price"), 120, [](const Variant& v) { return DatatableCell::text(invDeskMoneyOf(v.price), 400, true); },
      true, QStringLiteral("price"));
  if (rules.showWholesalePrice)
    columns << invDeskVariantColumn(
        QStringLiteral("Wholesale"), 130,
        [](const Variant& v) { return DatatableCell::text(invDeskMoneyOf(v.wholesalePrice), 400, true); }, true,
        QStringLiteral("wholesale_price"));
  columns << invDeskVariantColumn(
      QStringLiteral("Qty"), 120, [](const Variant& v) { return DatatableCell::text(stockQtyText(v), 400, true); }, true);
  columns << invDeskVariantColumn(QStringLiteral("Availability"), 140, [](const Variant& v) {
    // The variant's status takes over when `chosenFilterText` finds nothing in its availability,
    // so the pill still has a key to look up.
    const std::optional<QString> key = chosenFilterText(v.availability) ? v.availability : v.status;
    const AvailabilityInfo info = availabilityInfo(key);
    return DatatableCell::statusPill(info.label, info.tone);
  });
  AppDataTableColumn<Variant> actionsColumn =
      invDeskVariantColumn(QString(), 56, [](const Variant&) { return DatatableCell::tableRowActions(); });
  actionsColumn.alignRight = true;
  columns << actionsColumn;
  return columns;
}

QList<AppDataTableColumn<GoodsReceiptListItem>> inventoryGoodsReceiptsTableColumns(
    bool showMoney, std::function<QList<DatatableRowAction>(const GoodsReceiptListItem&)> actions) {
  // The three money columns are added as a block: five columns without them, eight with them.
  QList<AppDataTableColumn<GoodsReceiptListItem>> columns;
  columns << invDeskReceiptColumn(
      QStringLiteral("Code"), 180,
      [](const GoodsReceiptListItem& r) {
        // The receipt's own code stands on the first line, or "Goods receipt" when it has none,
        // with the reference code below it.
        return DatatableCell::twoLine(displayInventoryValue(r.code, QStringLiteral("Goods receipt")), r.referenceCode, 1,
                                      1, false, 600);
      },
      false, QStringLiteral("reference"));
  columns << invDeskReceiptColumn(QStringLiteral("Supplier"), 200, [](const GoodsReceiptListItem& r) {
    return DatatableCell::text(displayInventoryValue(r.supplierName));
  });
  columns << invDeskReceiptColumn(
      QStringLiteral("Items"), 100,
      [](const GoodsReceiptListItem& r) { return DatatableCell::text(QString::number(r.totalItems), 400, true); }, true);
  columns << invDeskReceiptColumn(
      QStringLiteral("Qty"), 100,
      [](const GoodsReceiptListItem& r) { return DatatableCell::text(QString::number(r.totalQuantity), 400, true); },
      true);
  if (showMoney) {
    columns << invDeskReceiptColumn(
        QStringLiteral("Subtotal"), 120,
        [](const GoodsReceiptListItem& r) { return DatatableCell::text(inventoryFormatMoney(r.subTotal), 400, true); },
        true);
    columns << invDeskReceiptColumn(
        QStringLiteral("Discount"), 110,
        [](const GoodsReceiptListItem& r) {
          return DatatableCell::text(inventoryFormatMoney(r.discountAmount.value_or(0)), 400, true);
        },
        true);
    columns << invDeskReceiptColumn(
        QStringLiteral("Total"), 120,
        [](const GoodsReceiptListItem& r) {
          // A receipt without a total shows its subtotal here, so the column is not left blank.
          return DatatableCell::text(inventoryFormatMoney(r.total ? r.total : r.subTotal), 600, true);
        },
        true);
  }
  AppDataTableColumn<GoodsReceiptListItem> actionsColumn =
      invDeskReceiptColumn(QString(), 56, [actions](const GoodsReceiptListItem& r) {
        // An empty callback is checked for first, as calling an empty `std::function` throws; the
        // row then simply has no actions.
        return DatatableCell::rowActions(actions ? actions(r) : QList<DatatableRowAction>{});
      });
  actionsColumn.alignRight = true;
  columns << actionsColumn;
  return columns;
}

// ---- The page ---------------------------------------------------------------------------------------

InventoryDesktopView::InventoryDesktopView(InventoryScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("inventory_desktop_view"));
  {
    // Kept as a lambda because it runs twice over: now, and again on each theme change, when the
    // palette colour has to be read anew.
    auto paint = [this] {
      QPalette pal = palette();
      pal.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
      setPalette(pal);
    };
    setAutoFillBackground(true);
    paint();
    if (ThemeService* theme = ThemeService::to()) connect(theme, &ThemeService::themeChanged, this, paint);
  }
  AuthState* auth = Locator::instance().find<AuthState>();
  const QString title = auth ? auth->moduleLabel(QStringLiteral("inventory"), QStringLiteral("Inventory"))
                             : QStringLiteral("Inventory");

  _tabDivider = new QWidget();
  _tabDivider->setObjectName(QStringLiteral("inventory_tab_divider"));
  _tabDivider->setFixedHeight(1);
  _tabDivider->setAutoFillBackground(true);
  {
    QPalette pal = _tabDivider->palette();
    pal.setColor(QPalette::Window, ColorsConfig::dynamicBorder());
    _tabDivider->setPalette(pal);
  }
  // The strip starts empty; `_syncTabBar` puts the bar into it, or hides strip and divider when
  // the role has no tabs to see.
  _tabStrip = new QWidget();
  _tabStrip->setObjectName(QStringLiteral("inventory_tab_strip"));
  _tabStrip->setFixedHeight(46);
  auto* stripRow = new QHBoxLayout(_tabStrip);
  stripRow->setContentsMargins(8, 0, 8, 0);
  stripRow->setSpacing(0);
  NonSelectable::apply(_tabStrip);

  const DatatablePageParts parts =
      buildDatatablePage(this, {QStringLiteral("inventory"), title, QStringLiteral("Stock levels and movements"),
                                [this]() -> QCoro::Task<void> {
                                  // Not a coroutine: hands back the reload of the current tab.
                                  if (!_ctrl) return []() -> QCoro::Task<void> { co_return; }();
                                  return _ctrl->_resetAndLoad();
                                },
                                {_tabDivider, _tabStrip}, QStringLiteral("Inventory")});
  // The search timer and the shared table wiring read the search box through `_table`, so it must
  // be set before any of them is connected or built.
  _table = parts.table;
  _refresh = parts.refresh;

  _searchTimer = new QTimer(this);
  _searchTimer->setSingleShot(true);
  // The text is read when the timer fires and not when it starts, so the search uses what the box
  // holds by then.
  connect(_searchTimer, &QTimer::timeout, this, [this] { _search(_table->searchInput()->text()); });
  _table->searchInput()->setAccessibleName(QStringLiteral("Search inventory"));

  // The preset is "Active" with the other filters unset. It stays only if the sync below finds the
  // controller's filters equal to `_appliedFilters`.
  _stockFilterValues = invDeskStockFilterValuesOf({{kInvStatusKey, QStringLiteral("Active")}});
  if (_ctrl) {
    // A view made after the phone layout changed the filters starts from the controller's.
    _syncFiltersFromController();
    // These signals can share one loop because their member pointers have the same type. Those
    // that carry a tab number are connected separately below.
    for (auto signal : {&InventoryController::tabIndexChanged, &InventoryController::loadingChanged,
                        &InventoryController::countsChanged, &InventoryController::lookupsChanged,
                        &InventoryController::settingsChanged, &InventoryController::sortChanged,
                        &InventoryController::performersChanged, &InventoryController::keywordChanged})
      connect(_ctrl, signal, this, &InventoryDesktopView::_scheduleRebuild);
    // Errors and rows of a tab that is not shown are ignored; switching to that tab rebuilds the
    // table anyway.
    connect(_ctrl, &InventoryController::loadErrorChanged, this, [this](int tab) {
      if (_ctrl && tab == _ctrl->tabIndex()) _scheduleRebuild();
    });
    connect(_ctrl, &InventoryController::tabRowsChanged, this, [this](int tab) {
      if (_ctrl && tab == _ctrl->tabIndex()) _scheduleRebuild();
    });
    connect(_ctrl, &InventoryController::filtersChanged, this, [this] {
      // The sync comes before the rebuild is queued, so the filter bar is built from the new
      // values.
      _syncFiltersFromController();
      _scheduleRebuild();
    });
  }
  connect(screen, &InventoryScreen::filterValuesChanged, this, &InventoryDesktopView::_scheduleRebuild);
  if (auth) connect(auth, &AuthState::changed, this, &InventoryDesktopView::_scheduleRebuild);
  // The first build is made directly and not queued, so the table has its content as soon as the
  // constructor returns.
  rebuild();
}

// Null while the role sees no tabs, because `_syncTabBar` deletes the bar then.
CategoryTabBar* InventoryDesktopView::tabBar() const { return _tabs.data(); }

void InventoryDesktopView::_scheduleRebuild() {
  // Loading more rows, for example, can raise several signals in a row. The first queues a rebuild
  // and the rest return here, so the table is built once with the final state. The queued call is
  // bound to this view and is dropped if the view is destroyed first.
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

// Serves the tabs whose columns come from a plain function. `fill` runs after the shared wiring,
// so it can add to or replace what `_wireShared` has set.
template <class T>
void InventoryDesktopView::_buildRecordTab(const QList<T>& rows, quint64 identity,
                                           void (*fill)(AppDataTableProps<T>&, InventoryScreen*)) {
  AppDataTableProps<T> props;
  _wireShared(props, rows, identity);
  fill(props, _screen.data());
  _table->build(props);
}

void InventoryDesktopView::rebuild() {
  // Cleared before any work, so a change that arrives during the build queues another one and is
  // not lost.
  _rebuildQueued = false;
  // Runs ahead of the null check because it also has to take the bar away when the controller is
  // gone.
  _syncTabBar();
  if (!_ctrl) return;
  switch (_ctrl->tabIndex()) {
    case InventoryController::fastMoving:
      _buildRecordTab(_ctrl->fastMovingItems(), _ctrl->fastMovingIdentity(), &inventory_tables::fastMoving);
      return;
    case InventoryController::variance:
      _buildRecordTab(_ctrl->varianceItems(), _ctrl->varianceIdentity(), &inventory_tables::variance);
      return;
    case InventoryController::movementsTab:
      _buildRecordTab(_ctrl->movements(), _ctrl->movementsIdentity(), &inventory_tables::movements);
      return;
    case InventoryController::transfersTab:
      _buildRecordTab(_ctrl->transfers(), _ctrl->transfersIdentity(), &inventory_tables::transfers);
      return;
    case InventoryController::stockCountTab:
      _buildRecordTab(_ctrl->stockCounts(), _ctrl->stockCountsIdentity(), &inventory_tables::stockCounts);
      return;
    case InventoryController::goodsReceiptsTab:
      _buildGoodsReceiptsTable();
      return;
    // Any other index lands on the stocks table, which makes it the fallback as well as a tab of
    // its own.
    default:
      _buildStocksTable();
      return;
  }
}

// Fills in what the tabs have in common. It reads `_ctrl` without a check, so callers must have
// made sure the controller exists.
template <class T>
void InventoryDesktopView::_wireShared(AppDataTableProps<T>& props, const QList<T>& rows, quint64 identity) {
  props.rows = rows;
  // Names the list these rows belong to; `_buildStocksTable` uses the same number to recognise
  // callbacks that outlived their list.
  props.listIdentity = identity;
  props.isLoading = _ctrl->isLoading();
  props.isLoadingMore = _ctrl->isLoadingMore();
  props.hasMore = _ctrl->hasMore();
  // The page is typed for variants, but only its counters are copied, so it serves the other tabs'
  // row types too.
  const PaginationResponse<Variant> page = _ctrl->pagination();
  props.pagination.total = page.total;
  props.pagination.page = page.page;
  props.pagination.lastPage = page.lastPage;
  props.pagination.limit = page.limit;
  props.pagination.hasNextPage = page.hasNextPage;
  props.pagination.hasPreviousPage = page.hasPreviousPage;
  props.paginationPayload = _ctrl->paginationPayload();
  props.searchHint = QStringLiteral("Search inventory...");
  // Taken from the box itself and not from the controller's keyword, which lags behind typing.
  // That is why a text change below also schedules a rebuild at once, ahead of the delayed search.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  props.searchDebounce = Milliseconds(400);
  props.onSearchChanged = [this](const QString& text) {
    _scheduleRebuild();
    _onDesktopSearchChanged(text);
  };
  props.onSearchSubmitted = [this](const QString& text) { _onDesktopSearchSubmit(text); };
  props.onSearchCleared = [this] {
    _clearDesktopSearch();
    _scheduleRebuild();
  };
  props.onLimitChanged = [this](qint64 limit) {
    if (_ctrl) _ctrl->changeLimit(limit);
  };
  props.onLoadMore = [this] {
    if (_ctrl) runDetached(_ctrl->loadMore(), QStringLiteral("loading more inventory rows"));
  };
  props.emptyText = _ctrl->currentEmptyMessage();
  props.errorMessage = _ctrl->currentLoadError();
  props.onRetry = [this] {
    if (_ctrl) _ctrl->refresh();
  };
  props.showSearch = true;
  props.showFooter = true;
  // The sort state comes from the controller on each build, so the header shows what the
  // controller holds and not merely what was clicked.
  props.sortBy = _ctrl->sortBy();
  props.sortAscending = _ctrl->sortAscending();
  props.onSort = [this](const QString& key, bool ascending) {
    if (_ctrl) runDetached(_ctrl->applySort(key, ascending), QStringLiteral("sorting the inventory"));
  };
}

void InventoryDesktopView::_buildStocksTable() {
  const InventoryRoleRules rules = InventoryRoleRules::current();
  AppDataTableProps<Variant> props;
  _wireShared(props, _ctrl->variants(), _ctrl->variantsIdentity());
  // The row callbacks are kept by the table and may run later, so they hold guarded pointers and
  // do nothing once the view or the controller is gone.
  QPointer<InventoryDesktopView> self(this);
  QPointer<InventoryController> ctrl = _ctrl;
  // Beyond the row, the cells show the currency and, by the role, an editable bar code.
  props.cellContext = TextHelper::currencySymbol() + QLatin1Char('|') + QString::number(rules.canManage);
  // The first braces set the rules by position: item scanner, wholesale price, then the right to
  // manage. Swapping two of them would still compile, as they are all flags.
  props.columns = inventoryStocksTableColumns(
      {_ctrl->itemScanner(), _ctrl->showWholesalePrice(), rules.canManage},
      [ctrl](Variant variant, QString text) {
        return ctrl ? ctrl->updateVariantBarCode(std::move(variant), std::move(text)) : invDeskNothingSaved();
      });
  props.filterFields = _stocksFilterFields();
  props.filterValues = _stockFilterValues;
  props.onFilterValuesChanged = [this](const AppFilterValues& values) { _onFilterValuesChanged(values); };
  props.onClearFilters = [this] { _clearDesktopFilters(); };
  props.toolbarActions = _stocksToolbarActions(rules);
  props.onRowTap = [self](const Variant& v) {
    if (self && self->_screen) self->_screen->_openVariantById(v.id);
  };
  props.rowContextMenuItems = [self](const Variant& v) {
    return self ? self->_variantRowActions(v) : QList<DatatableRowAction>{};
  };
  // The row callbacks read the controller's variants while they stay the lineage shown.
  props.rowAt = [ctrl, identity = props.listIdentity](int row) -> std::optional<Variant> {
    // If the table was built under identity 4 and the controller now reports 5, the row number
    // belongs to another list and the answer is none. The bounds check covers a list that has
    // become shorter.
    if (!ctrl || ctrl->variantsIdentity() != identity || row < 0 || row >= ctrl->variants().size()) return std::nullopt;
    return ctrl->variants().at(row);
  };
  _table->build(props);
}

QList<QPointer<QWidget>> InventoryDesktopView::_stocksToolbarActions(const InventoryRoleRules& rules) {
  // Made again only when what they depend on changed or the toolbar let them go (another tab),
  // so a rebuild for new rows leaves an open button menu alone.
  const QString key = rules.role + u'|' + QString::number(rules.multiStore) + u'|' +
                      QString::number(_ctrl && _ctrl->allowCashierRestock());
  // An empty list counts as not alive, so the buttons are also asked for when there were none the
  // last time.
  bool alive = !_toolbarButtons.isEmpty();
  // A single destroyed button is enough to have the whole set made again.
  for (const QPointer<QWidget>& button : _toolbarButtons) alive = alive && button;
  if (!alive || key != _toolbarKey) {
    // The old pointers are replaced together with the key, so the next comparison is against the
    // state these buttons were made for.
    _toolbarButtons = _screen ? _screen->_toolbarActions(rules.canManage, rules.isCashier, ColorsConfig::dynamicPrimary())
                              : QList<QPointer<QWidget>>{};
    _toolbarKey = key;
  }
  return _toolbarButtons;
}

void InventoryDesktopView::_buildGoodsReceiptsTable() {
  const InventoryRoleRules rules = InventoryRoleRules::current();
  AppDataTableProps<GoodsReceiptListItem> props;
  _wireShared(props, _ctrl->goodsReceipts(), _ctrl->goodsReceiptsIdentity());
  // Beyond the row, the cells show the currency and, by the role, the cost columns and actions.
  props.cellContext = TextHelper::currencySymbol() + QLatin1Char('|') + rules.role + QLatin1Char('|') +
                      QString::number(rules.canViewStockCost);
  QPointer<InventoryDesktopView> self(this);
  // The same right that shows the tab bar decides on the money columns; the actions are worked out
  // per row, since they depend on the receipt as well as the role.
  props.columns = inventoryGoodsReceiptsTableColumns(rules.canViewStockCost, [self](const GoodsReceiptListItem& r) {
    return self ? self->_goodsReceiptActions(r) : QList<DatatableRowAction>{};
  });
  props.onRowTap = [self](const GoodsReceiptListItem& r) {
    if (self) self->_openGoodsReceipt(r);
  };
  props.rowContextMenuItems = [self](const GoodsReceiptListItem& r) {
    return self ? self->_goodsReceiptActions(r) : QList<DatatableRowAction>{};
  };
  _table->build(props);
}

// ---- Tab bar ------------------------------------------------------------------------------------

void InventoryDesktopView::_syncTabBar() {
  const InventoryRoleRules rules = InventoryRoleRules::current();
  // Without the right to see stock cost, or without a controller, the strip is hidden altogether
  // and the page shows a table with no tabs.
  const bool shown = rules.canViewStockCost && _ctrl;
  _tabDivider->setVisible(shown);
  _tabStrip->setVisible(shown);
  if (!shown) {
    // Deleting the bar leaves `_tabs` null, so a role that gains the right later gets a new bar
    // from the branch below.
    delete _tabs.data();
    return;
  }
  const QStringList labels = _ctrl->moduleTabLabelsForRole(rules.role);
  // The bar counts only the tabs the role can see, while the controller numbers them all. This
  // maps controller to bar, and the tap handler maps back; mixing up the two would open the wrong
  // tab.
  const int selected = RoleHelper::inventoryVisibleTabIndex(rules.role, _ctrl->tabIndex(), rules.multiStore);
  // Moving the bar to the current tab reports a change; that one is not the user's.
  _syncingTabs = true;
  if (!_tabs) {
    CategoryTabBarOptions options;
    options.indicatorColor = ColorsConfig::dynamicPrimary();
    options.selectedColor = ColorsConfig::dynamicPrimary();
    options.unselectedColor = ColorsConfig::dynamicTextSecondary();
    options.scrollable = true;
    _tabs = new CategoryTabBar(labels, selected, options, [this](int position) {
      // Ends the loop in which the bar reports a position that was only just set from the
      // controller.
      if (_syncingTabs || !_ctrl) return;
      // The rules are read afresh at the tap, because the role may have changed since the bar was
      // made.
      const InventoryRoleRules now = InventoryRoleRules::current();
      _ctrl->selectTab(RoleHelper::inventoryControllerTabIndex(now.role, position, now.multiStore));
    });
    _tabs->setObjectName(QStringLiteral("inventory_tab_bar"));
    // `takeAt` hands over the layout item, so deleting it frees the entry and not the widget it
    // pointed to; the row is then empty for the new bar.
    QLayout* row = _tabStrip->layout();
    while (row->count() > 0) delete row->takeAt(0);
    row->addWidget(_tabs);
  } else if (_tabs->shownLabels() != labels || _tabs->controller()->index() != selected) {
    // An existing bar is updated in place, and only when its labels or position differ, so an
    // ordinary rebuild leaves it untouched.
    _tabs->setParameters(labels, selected);
  }
  _syncingTabs = false;
}

// ---- Stock filters ----------------------------------------------------------------------------------

QList<AppFilterField> InventoryDesktopView::_stocksFilterFields() const {
  QList<AppFilterField> fields;
  const auto select = &selectFilterField;
  fields << select(kInvStatusKey, QStringLiteral("Status"), productStatusLabels(), false);
  // The type filter is offered only to stores with the supplies module; without the field the type
  // value stays unset.
  if (PackageModuleHelper::hasStoreModule(QStringLiteral("supplies")))
    fields << select(kInvTypeKey, QStringLiteral("Type"), {kInvForSale, kInvSupplies}, false);
  QStringList availability;
  for (const InventoryAvailabilityOption& option : inventoryAvailabilityOptions()) availability << option.label;
  fields << select(kInvAvailabilityKey, QStringLiteral("Availability"), availability, false);
  // Category and brand choices come from the controller's lookups. They are empty until those
  // arrive, and `lookupsChanged` then rebuilds the fields.
  fields << select(kInvCategoryKey, QStringLiteral("Category"),
                   _ctrl ? optionDisplayLabels(_ctrl->categories()) : QStringList(), std::nullopt);
  fields << select(kInvBrandKey, QStringLiteral("Brand"), _ctrl ? optionDisplayLabels(_ctrl->brands()) : QStringList(),
                   std::nullopt);
  return fields;
}

void InventoryDesktopView::_onFilterValuesChanged(const AppFilterValues& values) {
  // The labels are stored first, so the bar shows the choice even when there is no controller to
  // pass it to.
  _stockFilterValues = invDeskStockFilterValuesOf(values);
  _scheduleRebuild();
  if (!_ctrl) return;
  _ctrl->selectedStatus = chosenFilterText(_stockFilterValues.value(kInvStatusKey));
  const std::optional<QString> type = _stockFilterValues.value(kInvTypeKey);
  // Comparing an empty optional with a string is simply false, so an unset type falls through to
  // the reset.
  if (type == kInvForSale)
    _ctrl->selectedClassification = kInvForSale;
  else if (type == kInvSupplies)
    _ctrl->selectedClassification = kInvConsumable;
  else
    _ctrl->selectedClassification.reset();
  // The loop below only writes on a match, so without this reset a cleared filter would keep its
  // former value.
  _ctrl->selectedAvailability.reset();
  const std::optional<QString> availability = _stockFilterValues.value(kInvAvailabilityKey);
  for (const InventoryAvailabilityOption& option : inventoryAvailabilityOptions())
    if (availability == option.label) _ctrl->selectedAvailability = option.value;
  // The table deals in labels and the controller in ids, so the chosen label is looked up in the
  // same list that supplied the choices.
  _ctrl->selectedCategoryId = optionIdForLabel(_ctrl->categories(), _stockFilterValues.value(kInvCategoryKey));
  _ctrl->selectedBrandId = optionIdForLabel(_ctrl->brands(), _stockFilterValues.value(kInvBrandKey));
  // Recorded before the reload, so a `filtersChanged` that reports these same values finds nothing
  // new in `_syncFiltersFromController` and leaves the user's labels alone.
  _appliedFilters = _controllerFilterState();
  runDetached(_ctrl->_resetAndLoad(), QStringLiteral("filtering the inventory"));
}

void InventoryDesktopView::_clearDesktopFilters() {
  _stockFilterValues = invDeskStockFilterValuesOf({{kInvStatusKey, QStringLiteral("Active")}});
  _scheduleRebuild();
  if (!_ctrl) return;
  // Must be empty before `clearFilters` reports, because the state recorded below has no
  // classification and a difference would count as a change made elsewhere.
  _ctrl->selectedClassification.reset();
  // `clearFilters` reports the change; the values above already say the same.
  _appliedFilters = {QStringLiteral("Active"), std::nullopt, std::nullopt, Id(), Id()};
  _ctrl->clearFilters();
}

InventoryDesktopView::StockFilterState InventoryDesktopView::_controllerFilterState() const {
  // Without a controller this is the default state, with no filter set.
  if (!_ctrl) return {};
  return {_ctrl->selectedStatus, _ctrl->selectedClassification, _ctrl->selectedAvailability, _ctrl->selectedCategoryId,
          _ctrl->selectedBrandId};
}

void InventoryDesktopView::_syncFiltersFromController() {
  const StockFilterState now = _controllerFilterState();
  // Stops the echo: a signal caused by this view's own change ends here, and only a real
  // difference rewrites the labels.
  if (now == _appliedFilters) return;
  // Changed elsewhere (the phone filter sheet or chips): show what the controller holds.
  _appliedFilters = now;
  // Reverses the translation in `_onFilterValuesChanged`: a held "Consumable" shows as "Supplies",
  // "For Sale" stays as it is, and anything else leaves the type unset.
  std::optional<QString> type;
  if (now.classification == kInvForSale) type = kInvForSale;
  if (now.classification == kInvConsumable) type = kInvSupplies;
  std::optional<QString> availability;
  // Matches on the stored value and takes the label, the opposite direction to the change handler.
  for (const InventoryAvailabilityOption& option : inventoryAvailabilityOptions())
    if (now.availability == option.value) availability = option.label;
  _stockFilterValues = AppFilterValues{{kInvStatusKey, now.status},
                                       {kInvTypeKey, type},
                                       {kInvAvailabilityKey, availability},
                                       {kInvCategoryKey, invDeskOptionLabelFor(_ctrl->categories(), now.categoryId)},
                                       {kInvBrandKey, invDeskOptionLabelFor(_ctrl->brands(), now.brandId)}};
}

// ---- Search ---------------------------------------------------------------------------------------

void InventoryDesktopView::_onDesktopSearchChanged(const QString&) {
  // Starting a running timer restarts it, so a burst of typing leads to one search after the last
  // key. The text parameter is unused because the timeout reads the box.
  _searchTimer->start(timings().inventoryDesktopSearchDebounce);
}

void InventoryDesktopView::_onDesktopSearchSubmit(const QString& text) {
  // Enter searches at once, and the waiting timer is stopped so the same text is not searched a
  // second time.
  _searchTimer->stop();
  _search(text);
  _scheduleRebuild();
}

void InventoryDesktopView::_clearDesktopSearch() {
  _searchTimer->stop();
  _table->searchInput()->clear();
  // Searches for the empty text straight away, so the full list returns without waiting for the
  // delay.
  _search(QString());
}

void InventoryDesktopView::_search(const QString& text) {
  // The timer, Enter and the clear button all come through here, so trimming is the same for each:
  // " milk " searches for "milk".
  if (_ctrl) _ctrl->search(text.trimmed());
}

// ---- Row actions ----------------------------------------------------------------------------------

QList<DatatableRowAction> InventoryDesktopView::_variantRowActions(const Variant& variant) {
  QList<DatatableRowAction> actions;
  QPointer<InventoryDesktopView> self(this);
  // The entries share one constant copy of the row, which stays valid when the list is reloaded
  // while the menu is open.
  const auto row = std::make_shared<const Variant>(variant);
  actions << DatatableRowAction{QStringLiteral("View Details"), [self, row] {
                                  if (self && self->_screen) self->_screen->_openVariantById(row->id);
                                }};
  // Offered only when the controller reports serialized inventory.
  if (_ctrl && _ctrl->serializedInventory())
    actions << DatatableRowAction{QStringLiteral("View Serial Numbers"), [self, row] {
                                    if (self) self->_openVariantSerialNumbers(*row);
                                  }};
  if (InventoryRoleRules::current().canManage)
    actions << DatatableRowAction{QStringLiteral("Edit Price"), [self, row] {
                                    // The menu can outlast the view, the screen or the controller,
                                    // so all three are checked at the click and not when the menu
                                    // is built.
                                    if (!self || !self->_screen || !self->_ctrl) return;
                                    self->_screen->startFlow(
                                        self->_screen->_editVariantPrice(*row, self->_ctrl->showWholesalePrice()),
                                        "editing a variant price");
                                  }};
  return actions;
}

void InventoryDesktopView::_openVariantSerialNumbers(const Variant& variant) {
  // A missing or blank id gives the sidebar nothing to look up, so the click has no effect.
  if (variant.id.isNone() || variant.id.toText().trimmed().isEmpty()) return;
  VariantSerialNumbersSidebar::showForVariant(this, variant);
}

QList<DatatableRowAction> InventoryDesktopView::_goodsReceiptActions(const GoodsReceiptListItem& receipt) {
  QList<DatatableRowAction> actions;
  QPointer<InventoryDesktopView> self(this);
  const auto row = std::make_shared<const GoodsReceiptListItem>(receipt);
  actions << DatatableRowAction{QStringLiteral("View Details"), [self, row] {
                                  if (self) self->_openGoodsReceipt(*row);
                                }};
  // Decided per receipt when the list is built, so a receipt that already has an expense does not
  // offer the entry.
  if (_canCreateReceiptExpense(receipt, invDeskDesktopRole()))
    actions << DatatableRowAction{QStringLiteral("Create Expense"), [self, row] {
                                    if (self)
                                      runDetached(self->_createGoodsReceiptExpense(*row),
                                                  QStringLiteral("creating a goods receipt expense"));
                                  }};
  return actions;
}

bool InventoryDesktopView::_canCreateReceiptExpense(const GoodsReceiptListItem& receipt, const QString& role) {
  // This comes before the role check, so not even an administrator is offered a second expense for
  // the same receipt.
  if (receipt.hasExpense) return false;
  // Letter case does not matter for this name: "Admin" passes just as "admin" does.
  return role.compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0 || PackageModuleHelper::isSuperAdmin(role);
}

// The receipt is taken by value because the coroutine goes on after the caller's reference may be
// gone.
QCoro::Task<void> InventoryDesktopView::_createGoodsReceiptExpense(GoodsReceiptListItem receipt) {
  QPointer<InventoryDesktopView> self{this};
  if (receipt.id.isNone() || receipt.id.toText().trimmed().isEmpty()) co_return;
  // One question and one request at a time per receipt, also against its details page.
  const QString key = invDeskReceiptExpenseKey(receipt);
  // Checks both sets: the first covers a question still open, the second a request already sent.
  if (invDeskReceiptExpensesAsked().contains(key) || goodsReceiptExpensesInFlight().contains(key)) co_return;
  const QString question = invDeskExpenseQuestion(receipt);
  // Declared outside the block so the answer outlives the key, which is released when the block
  // ends.
  std::optional<bool> answer;
  {
    // Held while the question is open, also when it fails.
    InvDeskHeldKey asking(invDeskReceiptExpensesAsked(), key);
    answer = co_await showWarningDialog(
        this, question,
        QStringLiteral("The lines are priced from their cost, falling back to the product's wholesale price and then its "
                       "price. The receipt totals are updated to match."));
  }
  // Things may have changed while the question was open. A dismissed dialog gives no value and
  // counts as a no, and a request for this receipt started elsewhere in the meantime ends this
  // one.
  if (!self || answer != true || goodsReceiptExpensesInFlight().contains(key)) co_return;
  // Follows the check above with no await in between, so two requests for one receipt cannot both
  // get past it.
  goodsReceiptExpensesInFlight().insert(key);
  bool created = false;
  try {
    created = co_await InventoryController::createGoodsReceiptExpense(QPointer<QObject>(_screen.data()), receipt.id);
  } catch (...) {
    // The exception is logged and goes no further, so the line that removes the key is still
    // reached; a key left behind would block this receipt from then on.
    logCaught(QStringLiteral("InventoryDesktopView::_createGoodsReceiptExpense"));
    created = false;  // the call answers false for its failures
  }
  // Done before the check for the view, because the set lives on without it and must be cleared
  // even if the page has closed.
  goodsReceiptExpensesInFlight().remove(key);
  if (!self || !created || !_ctrl) co_return;
  // Loads the list again so the row reflects the new expense and the updated totals.
  co_await _ctrl->_resetAndLoad();
}

void InventoryDesktopView::_openGoodsReceipt(const GoodsReceiptListItem& receipt) {
  // The dialog gets a guarded pointer to this view, since the detached task can outlive it.
  runDetached(GoodsReceiptDetailsDialog::showForReceipt(QPointer<QWidget>(this), receipt),
              QStringLiteral("opening a goods receipt"));
}

}  // namespace tavoro
