/*
 * Shows the controller's supplies in a data table. Controller and login changes queue one
 * `rebuild`, which makes a complete new set of table props; the callbacks in those props send
 * searches, sorting, paging and filters back to the controller, whose signals then start the next
 * rebuild. Filters are held in two forms: `_filterValues` has the labels the table shows, and
 * `_appliedFilters` has the keys and ids last exchanged with the controller, which tells the
 * view's own changes from those made elsewhere. Typed text waits in `_searchTimer` before it
 * becomes a search.
 */
#include "screens/admin/products/products_screen.h"
#include "screens/admin/supplies/widgets/supplies_desktop_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/inventory_util.h"
#include "screens/admin/shared/datatable_page.h"
#include "screens/admin/supplies/supplies_controller.h"
#include "screens/admin/supplies/supplies_screen.h"
#include "screens/admin/supplies/supplies_util.h"
#include "shared/filters/filter_option_labels.h"
#include "shared/helpers/catalog_detail_facts.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/products_list_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/catalog/stock_qty_label.h"
#include "widgets/shared/kit_context.h"

namespace tavoro::supplies {

namespace {

// These keys tie the filter fields to the entries of `_filterValues`; a field and its value must
// use the same key, or the choice cannot be read back.
const QString kSuppliesStatusKey = QStringLiteral("status");
const QString kSuppliesAvailabilityKey = QStringLiteral("availability");
const QString kSuppliesCategoryKey = QStringLiteral("category");
const QString kSuppliesBrandKey = QStringLiteral("brand");

// The filter values with each of the four keys, in their order.
AppFilterValues suppliesDeskFilterValuesOf(const AppFilterValues& values) {
  return filterValuesWithKeys(values,
                              {kSuppliesStatusKey, kSuppliesAvailabilityKey, kSuppliesCategoryKey, kSuppliesBrandKey});
}

template <class Option>
std::optional<QString> suppliesDeskLabelFor(const QList<Option>& options, const Id& id) {
  // No choice and an id that is not among the options both give no label. The ids are compared by
  // exact text here, without resolving them to integers.
  if (id.isNone()) return std::nullopt;
  for (const Option& option : options)
    if (option.id.toText() == id.toText()) return option.displayLabel();
  return std::nullopt;
}

// Without a `sortKey` the column carries none, as with Brand, Category, Qty and Availability;
// Product and SKU pass one.
AppDataTableColumn<Variant> suppliesDeskColumn(const QString& label, double width,
                                                 std::function<DatatableCell(const Variant&)> cell,
                                                 std::optional<QString> sortKey = std::nullopt) {
  AppDataTableColumn<Variant> c;
  c.label = label;
  c.width = width;
  c.cellBuilder = std::move(cell);
  c.sortKey = std::move(sortKey);
  return c;
}

DatatableCell suppliesDeskProductCell(const Variant& v) {
  // The product's id is preferred, so variants of one product share the same seed. The variant's
  // own id is used only when the product or its id is missing, and with neither the seed is a null
  // `QVariant`.
  const Id seed = v.product && !v.product->id.isNone() ? v.product->id : v.id;
  DatatableCell cell = DatatableCell::thumbnail(supplyProductCellTitle(v), supplyProductCellSubtitle(v),
                                                v.completeThumbnailUrl(),
                                                seed.isNone() ? QVariant() : QVariant(seed.toText()),
                                                AppIcon::inventoryBox);
  cell.fontWeight = 600;
  return cell;
}

// The on-hand quantity in the base unit; a link to the unit conversions where the variant has any.
DatatableCell suppliesDeskQtyCell(const Variant& v, QPointer<QWidget> context) {
  if (!StockQtyLabel::canOpenConversions(v)) return DatatableCell::text(stockQtyText(v), 400, true);
  // The variant is captured by copy, because the click comes long after this call and the
  // reference may no longer be valid then. The widget is held by a guarded pointer for the same
  // reason.
  DatatableCell cell = DatatableCell::link(stockQtyText(v), [context, v] {
    if (context) StockQtyLabel::openConversions(context.data(), v);
  });
  cell.fontWeight = 400;
  cell.alignRight = true;
  return cell;
}

}  // namespace

// ---- Columns --------------------------------------------------------------------------------------

QList<AppDataTableColumn<Variant>> suppliesTableColumns(std::function<QList<DatatableRowAction>(const Variant&)> actions,
                                                       QWidget* context) {
  QList<AppDataTableColumn<Variant>> columns;
  columns << suppliesDeskColumn(QStringLiteral("Product"), 280, &suppliesDeskProductCell, QStringLiteral("product_name"));
  columns << suppliesDeskColumn(
      QStringLiteral("SKU"), 140, [](const Variant& v) { return DatatableCell::twoLine(displayInventoryValue(v.sku)); },
      QStringLiteral("name"));
  columns << suppliesDeskColumn(QStringLiteral("Brand"), 140, [](const Variant& v) {
    return DatatableCell::twoLine(
        displayInventoryValue(v.product && v.product->brand ? v.product->brand->name : std::nullopt));
  });
  columns << suppliesDeskColumn(QStringLiteral("Category"), 150, [](const Variant& v) {
    return DatatableCell::twoLine(
        displayInventoryValue(v.product && v.product->category ? v.product->category->name : std::nullopt));
  });
  // The cell builders are stored in the column and run later, so they hold a guarded pointer to
  // the context instead of the raw one.
  QPointer<QWidget> owner(context);
  AppDataTableColumn<Variant> qty =
      suppliesDeskColumn(QStringLiteral("Qty"), 120, [owner](const Variant& v) { return suppliesDeskQtyCell(v, owner); });
  qty.numeric = true;
  columns << qty;
  columns << suppliesDeskColumn(QStringLiteral("Availability"), 140, [](const Variant& v) {
    const AvailabilityInfo info = availabilityInfo(supplyAvailabilityOrStatus(v));
    return DatatableCell::statusPill(info.label, info.tone);
  });
  // An empty `actions` function is allowed and gives a cell without actions, because calling an
  // empty `std::function` would throw.
  AppDataTableColumn<Variant> actionsColumn = suppliesDeskColumn(QString(), 56, [actions](const Variant& v) {
    return DatatableCell::rowActions(actions ? actions(v) : QList<DatatableRowAction>{});
  });
  actionsColumn.alignRight = true;
  columns << actionsColumn;
  return columns;
}

// ---- The page ---------------------------------------------------------------------------------------

SuppliesDesktopView::SuppliesDesktopView(SuppliesScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("supplies_desktop_view"));
  kit::followPageBackground(this);
  AuthState* auth = Locator::instance().find<AuthState>();
  const DatatablePageParts parts =
      buildDatatablePage(this, {QStringLiteral("supplies"), SuppliesScreen::title(),
                                QStringLiteral("Consumables, stock, and suppliers"),
                                [this]() -> QCoro::Task<void> {
                                  // Not a coroutine: hands back the controller's reload.
                                  if (!_ctrl) return []() -> QCoro::Task<void> { co_return; }();
                                  return _ctrl->refresh();
                                },
                                {}, QStringLiteral("Supplies")});
  _table = parts.table;
  _refresh = parts.refresh;

  // The page's own wait after the table's; it belongs to the view, so leaving the page before it
  // fires sends nothing.
  _searchTimer = new QTimer(this);
  // Being single-shot, it runs one search after the last start and then rests until the next
  // keystroke.
  _searchTimer->setSingleShot(true);
  connect(_searchTimer, &QTimer::timeout, this, [this] {
    // The text is read when the timer fires, not when it was started, so the search uses what the
    // field holds at that moment.
    if (_ctrl) _ctrl->search(_table->searchInput()->text().trimmed());
  });

  // The starting filter is status "Active" with the other three keys empty. It has to be set
  // before the sync below, which replaces it when the controller holds something else.
  _filterValues = suppliesDeskFilterValuesOf({{kSuppliesStatusKey, QStringLiteral("Active")}});
  if (_ctrl) {
    // A view made after the phone layout changed the filters starts from the controller's.
    _syncFiltersFromController();
    // These signals often arrive close together; all of them lead to `_scheduleRebuild`, which
    // folds them into one rebuild.
    for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                        &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
      connect(_ctrl, signal, this, &SuppliesDesktopView::_scheduleRebuild);
    for (auto signal : {&SuppliesController::lookupsChanged, &SuppliesController::settingsChanged,
                        &SuppliesController::keywordChanged})
      connect(_ctrl, signal, this, &SuppliesDesktopView::_scheduleRebuild);
    // Filter changes get their own handler because the labels in `_filterValues` must be brought
    // up to date before the queued rebuild reads them.
    connect(_ctrl, &SuppliesController::filtersChanged, this, [this] {
      _syncFiltersFromController();
      _scheduleRebuild();
    });
  }
  // A role change can grant or remove the right to manage, and the rebuild adds or deletes the
  // "Add Supply" button to match.
  if (auth) connect(auth, &AuthState::changed, this, &SuppliesDesktopView::_scheduleRebuild);
  // Called directly rather than queued, so the table already has its columns and callbacks when
  // the constructor returns.
  rebuild();
}

// Null while the user may not manage supplies, since the button exists only for those who may.
PrimaryButton* SuppliesDesktopView::addButton() const { return _addButton.data(); }

// Sets the flag and posts one call; further requests return at once until `rebuild` resets it.
// Three signals in one pass of the event loop therefore cost one rebuild. With `this` as the
// context object, Qt drops the posted call if the view is destroyed first.
void SuppliesDesktopView::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void SuppliesDesktopView::_syncAddButton() {
  const bool canManage = SuppliesScreen::canManage();
  if (!canManage) {
    // `_addButton` is a guarded pointer, so it turns null by itself after the delete, and
    // `rebuild` then adds no toolbar action. Deleting a null pointer does nothing, so repeated
    // calls are fine.
    delete _addButton.data();
    return;
  }
  // An existing button is kept across rebuilds, and its settings below are applied only once.
  if (_addButton) return;
  QPointer<SuppliesScreen> page(_screen);
  _addButton = new PrimaryButton(QStringLiteral("Add Supply"), [page] {
    // The flow is started through the page, not the view, so it can go on when a layout change
    // replaces this view.
    if (page) page->startFlow(page->_openAddSupply(), "adding a supply");
  });
  _addButton->setObjectName(QStringLiteral("supplies_add_button"));
  _addButton->setLeadingIcon(AppIcon::add);
  _addButton->setButtonWidth(150);
  _addButton->setButtonHeight(40);
  _addButton->setBorderRadius(14);
  _addButton->setFontSize(14);
  _addButton->setTextColor(QColor(Qt::white));
}

void SuppliesDesktopView::rebuild() {
  // Reset before any other work, so a change reported while the props are being built queues
  // another rebuild instead of being lost.
  _rebuildQueued = false;
  if (!_ctrl) return;
  // Must come before the toolbar actions are filled below, because it decides whether `_addButton`
  // exists.
  _syncAddButton();
  QPointer<SuppliesDesktopView> self(this);
  AppDataTableProps<Variant> props;
  props.columns = suppliesTableColumns(
      [self](const Variant& v) { return self ? self->_rowActions(v) : QList<DatatableRowAction>{}; }, this);
  fillDatatableListProps(props, *_ctrl);
  props.searchHint = QStringLiteral("Search supplies...");
  // Untrimmed on purpose of display: a field holding only spaces still counts as having text,
  // although the search itself trims it to an empty keyword.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  props.searchDebounce = timings().datatableSearchDebounce;
  // The rebuild updates `hasSearchText` without waiting for the search, while the search itself is
  // put off by the timer.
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
  // Loading more, retrying and sorting return coroutines, so they are run detached, each with a
  // short text naming the operation.
  props.onLoadMore = [this] {
    if (_ctrl) runDetached(_ctrl->loadMore(), QStringLiteral("loading more supplies"));
  };
  props.filterFields = _stocksFilterFields();
  props.filterValues = _filterValues;
  props.onFilterValuesChanged = [this](const AppFilterValues& values) { _onFilterValuesChanged(values); };
  props.onClearFilters = [this] { _clearDesktopFilters(); };
  if (_addButton) props.toolbarActions.append(QPointer<QWidget>(_addButton.data()));
  props.headerWidget = _syncLookupNotice();
  props.emptyText = _ctrl->currentEmptyMessage();
  props.onRetry = [this] {
    if (_ctrl) runDetached(_ctrl->refresh(), QStringLiteral("reloading the supplies"));
  };
  // Row callbacks are kept by the table, so both the view and its screen are checked when one
  // runs.
  props.onRowTap = [self](const Variant& v) {
    if (self && self->_screen) self->_screen->_openVariantById(v.id);
  };
  props.rowContextMenuItems = [self](const Variant& v) {
    return self ? self->_rowActions(v) : QList<DatatableRowAction>{};
  };
  props.showSearch = true;
  props.showFooter = true;
  props.onSort = [this](const QString& key, bool ascending) {
    if (_ctrl) runDetached(_ctrl->applySort(key, ascending), QStringLiteral("sorting the supplies"));
  };
  _table->build(props);
}

// Called on each rebuild to create, update or drop the one notice about filter lists that failed
// to load. It returns null when nothing failed, which leaves the table without a header widget.
QWidget* SuppliesDesktopView::_syncLookupNotice() {
  QStringList failures;
  if (_ctrl) {
    if (const std::optional<QString> text = _ctrl->categoriesFailureText()) failures << *text;
    if (const std::optional<QString> text = _ctrl->brandsFailureText()) failures << *text;
  }
  if (failures.isEmpty()) {
    _lookupNotice = nullptr;  // the table deletes the one it holds
    return nullptr;
  }
  if (!_lookupNotice) {
    // Created without a parent, because it is handed to the table through `headerWidget`. Later
    // rebuilds pass the same widget again while a failure lasts.
    _lookupNotice = new QWidget();
    _lookupNotice->setObjectName(QStringLiteral("supplies_filter_lists_failure"));
    auto* row = new QHBoxLayout(_lookupNotice);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    auto* text = new QLabel(_lookupNotice);
    text->setObjectName(QStringLiteral("supplies_filter_lists_failure_text"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(ColorsConfig::dynamicTextSecondary().name()));
    row->addWidget(text, 1);
    // The button needs only the controller, so it captures a guarded pointer to that and does not
    // depend on the view.
    QPointer<SuppliesController> ctrl = _ctrl;
    auto* retry = new OutlineButton(QStringLiteral("Retry"), [ctrl] {
      if (ctrl) ctrl->retryFailedLookups();
    }, _lookupNotice);
    retry->setObjectName(QStringLiteral("supplies_filter_lists_retry"));
    retry->setButtonHeight(36);
    row->addWidget(retry);
  }
  // Set on each call, since a reused notice may hold old text. If both lists failed it shows two
  // lines, and once the brands have loaded only the category line is left.
  _lookupNotice->findChild<QLabel*>(QStringLiteral("supplies_filter_lists_failure_text"))->setText(failures.join(u'\n'));
  return _lookupNotice;
}

QList<DatatableRowAction> SuppliesDesktopView::_rowActions(const Variant& variant) {
  QPointer<SuppliesScreen> page(_screen);
  // The id is copied out of the row, because the action may be chosen after `variant` is no longer
  // valid.
  const Id id = variant.id;
  return {DatatableRowAction{QStringLiteral("View Details"), [page, id] {
            if (page) page->_openVariantById(id);
          }}};
}

// ---- Filters ----------------------------------------------------------------------------------------

QList<AppFilterField> SuppliesDesktopView::_stocksFilterFields() const {
  // Status and availability offer fixed label lists, while category and brand take theirs from the
  // controller. Those two are empty without a controller and fill up through the rebuild that
  // `lookupsChanged` queues.
  const auto select = &selectFilterField;
  QStringList availability;
  for (const InventoryAvailabilityOption& option : availabilityOptions()) availability << option.label;
  return {select(kSuppliesStatusKey, QStringLiteral("Status"), productStatusLabels(), false),
          select(kSuppliesAvailabilityKey, QStringLiteral("Availability"), availability, false),
          select(kSuppliesCategoryKey, QStringLiteral("Category"),
                 _ctrl ? optionDisplayLabels(_ctrl->categories()) : QStringList(), std::nullopt),
          select(kSuppliesBrandKey, QStringLiteral("Brand"),
                 _ctrl ? optionDisplayLabels(_ctrl->brands()) : QStringList(), std::nullopt)};
}

// Translates the table's labels into what the controller works with: "Low Stock" becomes the key
// "LOW_STOCK", and category and brand labels become ids. The new labels are stored first, so the
// table shows the choice even when there is no controller to apply it to.
void SuppliesDesktopView::_onFilterValuesChanged(const AppFilterValues& values) {
  _filterValues = suppliesDeskFilterValuesOf(values);
  _scheduleRebuild();
  if (!_ctrl) return;
  std::optional<QString> availability;
  // With no label chosen, or one that is not among the options, no option matches and
  // `availability` stays empty, meaning no availability filter.
  const std::optional<QString> label = _filterValues.value(kSuppliesAvailabilityKey);
  for (const InventoryAvailabilityOption& option : availabilityOptions())
    if (label == option.label) availability = option.value;
  const FilterState chosen{chosenFilterText(_filterValues.value(kSuppliesStatusKey)), availability,
                           optionIdForLabel(_ctrl->categories(), _filterValues.value(kSuppliesCategoryKey)),
                           optionIdForLabel(_ctrl->brands(), _filterValues.value(kSuppliesBrandKey))};
  // Set before the controller reports the change, so it is not read back as someone else's.
  _appliedFilters = chosen;
  // The argument order differs from `FilterState`, which lists status, availability, category,
  // brand. Category and brand are both `Id`, so swapping them would still compile.
  _ctrl->applySheetFilters(chosen.availability, chosen.brandId, chosen.categoryId, chosen.status);
}

void SuppliesDesktopView::_clearDesktopFilters() {
  // Clearing goes back to status "Active", the same start as in the constructor, and not to an
  // empty status.
  _filterValues = suppliesDeskFilterValuesOf({{kSuppliesStatusKey, QStringLiteral("Active")}});
  _scheduleRebuild();
  if (!_ctrl) return;
  // Recorded before the call for the same reason as in `_onFilterValuesChanged`. If the controller
  // reports other values afterwards, the comparison in `_syncFiltersFromController` fails and the
  // labels are taken from it.
  _appliedFilters = {QStringLiteral("Active"), std::nullopt, Id(), Id()};
  _ctrl->clearFilters();
}

SuppliesDesktopView::FilterState SuppliesDesktopView::_controllerFilters() const {
  if (!_ctrl) return {};
  // Positional, so the order must stay that of `FilterState`: status, availability, category,
  // brand.
  return {_ctrl->selectedStatus, _ctrl->selectedAvailability, _ctrl->selectedCategoryId, _ctrl->selectedBrandId};
}

void SuppliesDesktopView::_syncFiltersFromController() {
  const FilterState now = _controllerFilters();
  // Equal values mean the view made this change itself or nothing changed, and the labels already
  // on show are kept.
  if (now == _appliedFilters) return;
  // Changed elsewhere (the phone filter sheet or chips): show what the controller holds.
  _appliedFilters = now;
  // The reverse of the lookup in `_onFilterValuesChanged`: here a key such as "LOW_STOCK" is
  // turned into the label the table shows.
  std::optional<QString> availability;
  for (const InventoryAvailabilityOption& option : availabilityOptions())
    if (now.availability == option.value) availability = option.label;
  _filterValues = AppFilterValues{{kSuppliesStatusKey, now.status},
                                  {kSuppliesAvailabilityKey, availability},
                                  {kSuppliesCategoryKey, suppliesDeskLabelFor(_ctrl->categories(), now.categoryId)},
                                  {kSuppliesBrandKey, suppliesDeskLabelFor(_ctrl->brands(), now.brandId)}};
}

// ---- Search -----------------------------------------------------------------------------------------

void SuppliesDesktopView::_onDesktopSearchChanged(const QString&) {
  // Starting a running timer restarts it, so each keystroke pushes the search back by the full
  // wait. The text argument is not needed, because the timeout reads the field.
  _searchTimer->start(timings().suppliesDesktopSearchDebounce);
}

void SuppliesDesktopView::_onDesktopSearchSubmit(const QString& text) {
  // Submitting searches at once; without the stop, the pending timer would send the same text a
  // second time.
  _searchTimer->stop();
  if (_ctrl) _ctrl->search(text.trimmed());
  _scheduleRebuild();
}

void SuppliesDesktopView::_clearDesktopSearch() {
  // Stops a search still waiting from earlier typing, so the empty keyword below is sent straight
  // away and not after the wait.
  _searchTimer->stop();
  _table->searchInput()->clear();
  if (_ctrl) _ctrl->search(QString());
}

}  // namespace tavoro::supplies
