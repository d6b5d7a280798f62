/*
 * Shows a supply variant's unit conversions as a list on phones and as a searchable table on
 * desktop, with actions to add, delete and choose the default for those who may edit. It keeps no
 * rows of its own: the controller's and the role's change signals queue one rebuild, which reads
 * the controller again and fills whichever views exist. While the tab is hidden it only notes that
 * it is stale and catches up when shown. User actions go to the controller as detached tasks, and
 * the result comes back through the same change signal.
 */
#include "screens/admin/supplies/product_variant_details/widgets/product_variant_unit_conversions_tab.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "locator.h"
#include "screens/admin/products/variant_details/widgets/variant_details_tab_parts.h"
#include "screens/admin/supplies/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/supplies/supply_variant_rules.h"
#include "shared/helpers/variant_units_ingredients_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace tavoro::supplies {

namespace {

const QString kSupplyUnitsEmpty = QStringLiteral("No unit conversions found.");
const QString kSupplyUnitsNoMatch = QStringLiteral("No unit conversions match your search.");
const QString kSupplySetDefault = QStringLiteral("Set as default");
const QString kSupplyDelete = QStringLiteral("Delete");

// A row may come without its conversion record; the naming helper then gets no unit and picks the
// text. `conversionSide` chooses the target unit over the source unit.
QString supplyUnitName(const VariantUnit& row, bool conversionSide) {
  if (!row.unitConversion) return variantUnitDisplayName(std::nullopt);
  return variantUnitDisplayName(conversionSide ? row.unitConversion->conversionUnit : row.unitConversion->unit);
}

// The action list comes in as a function, not as data, since it differs per row: the default row
// has one action fewer.
QList<AppDataTableColumn<VariantUnit>> supplyUnitsColumns(
    bool canManage, std::function<QList<DatatableRowAction>(const VariantUnit&)> actions) {
  QList<AppDataTableColumn<VariantUnit>> columns;
  AppDataTableColumn<VariantUnit> unit;
  unit.label = QStringLiteral("Unit");
  unit.cellBuilder = [](const VariantUnit& row) {
    // The second line carries "Default" on the default row only; the other rows pass no second
    // line.
    return DatatableCell::twoLine(supplyUnitName(row, false),
                                  row.isDefault ? std::optional<QString>(QStringLiteral("Default")) : std::nullopt, 1, 1,
                                  false, 600);
  };
  unit.width = 200;
  columns << unit;
  AppDataTableColumn<VariantUnit> conversion;
  conversion.label = QStringLiteral("Conversion Unit");
  conversion.cellBuilder = [](const VariantUnit& row) { return DatatableCell::twoLine(supplyUnitName(row, true)); };
  conversion.width = 200;
  columns << conversion;
  AppDataTableColumn<VariantUnit> quantity;
  quantity.label = QStringLiteral("Qty");
  quantity.cellBuilder = [](const VariantUnit& row) {
    return DatatableCell::twoLine(supplyUnitQuantityText(row, QStringLiteral("—")), std::nullopt, 1, 1, true);
  };
  quantity.numeric = true;
  quantity.width = 120;
  columns << quantity;
  // Without the edit right the column is not added at all, so viewers get three columns and no
  // empty 56-wide strip at the end.
  if (canManage) {
    AppDataTableColumn<VariantUnit> menu;
    menu.cellBuilder = [actions](const VariantUnit& row) { return DatatableCell::rowActions(actions(row)); };
    menu.alignRight = true;
    menu.width = 56;
    columns << menu;
  }
  return columns;
}

// One page holding every shown row: no footer, no paging.
PaginationResponse<VariantUnit> supplyUnitsOnePage(const QList<VariantUnit>& rows) {
  PaginationResponse<VariantUnit> page;
  page.data = rows;
  page.total = rows.size();
  page.page = 1;
  page.lastPage = 1;
  // Keeps the page size above zero: three rows give a limit of 3 and a total of 3, no rows give a
  // limit of 25 and a total of 0. Either way it is page 1 of 1.
  page.limit = rows.isEmpty() ? 25 : rows.size();
  page.hasNextPage = false;
  page.hasPreviousPage = false;
  return page;
}

}  // namespace

ProductVariantUnitConversionsTab::ProductVariantUnitConversionsTab(ProductVariantDetailsController* controller,
                                                                   QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("supply_variant_units_tab"));
  _searchTimer = new QTimer(this);
  _searchTimer->setSingleShot(true);
  // Reads the field when the timer fires, not when the key was pressed, so the latest text is what
  // gets applied. `_table` is null until the desktop view has been made.
  connect(_searchTimer, &QTimer::timeout, this, [this] {
    if (_table) _applyKeyword(_table->searchInput()->text());
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  if (_controller)
    connect(_controller, &ProductVariantDetailsController::changed, this, &ProductVariantUnitConversionsTab::_scheduleRebuild);
  if (auto* auth = Locator::instance().find<AuthState>())
    connect(auth, &AuthState::changed, this, &ProductVariantUnitConversionsTab::_scheduleRebuild);
  // With no host yet this builds nothing; given a controller, it marks the tab stale so that the
  // first show does the work.
  _rebuild();
}

void ProductVariantUnitConversionsTab::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The presentations are made the first time the tab shows.
  if (!_host) {
    // The host gets two builder functions instead of two finished views, so a view need not exist
    // before it is wanted.
    _host = new ResponsiveHost([this] { return _buildPhone(); }, [this] { return _buildDesktop(); }, this);
    layout()->addWidget(_host);
    // Forces the rebuild just below even if no change signal has arrived since construction.
    _stale = true;
  }
  if (_stale) _rebuild();
}

bool ProductVariantUnitConversionsTab::canManage() const {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return supplyVariantCanEdit(auth ? auth->roleName() : std::nullopt);
}

// Filters the controller's rows with the applied keyword on each call, so there is no second list
// to keep in step. This serves the table; the phone list reads the controller directly.
QList<VariantUnit> ProductVariantUnitConversionsTab::shownRows() const {
  if (!_controller) return {};
  return filterSupplyVariantUnits(_controller->variantUnits(), _keyword);
}

// Null before the first show and as long as the phone view has not been made; `_rebuildPhone`
// relies on that to skip its work.
VariantTabPhoneList* ProductVariantUnitConversionsTab::phoneList() const {
  return _host ? qobject_cast<VariantTabPhoneList*>(_host->phoneView()) : nullptr;
}

QWidget* ProductVariantUnitConversionsTab::_buildPhone() {
  auto* list = new VariantTabPhoneList();
  list->setObjectName(QStringLiteral("supply_variant_units_phone"));
  // Queued because the host can only hand out this list after the builder has returned. A direct
  // call would not find it through `phoneList()` and would leave it empty.
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
  return list;
}

QWidget* ProductVariantUnitConversionsTab::_buildDesktop() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("supply_variant_units_desktop"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 16, 16, 16);
  _table = new AppDataTable(box);
  _table->setObjectName(QStringLiteral("supply_variant_units_table"));
  column->addWidget(_table);
  // Queued as above, so the table is filled after the host has taken the box.
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
  return box;
}

void ProductVariantUnitConversionsTab::_scheduleRebuild() {
  // Several changes in one pass of the event loop, such as a busy flag going off and new rows
  // arriving, end in a single rebuild. `_rebuild` clears the flag first, so a change raised during
  // the rebuild queues another.
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
}

void ProductVariantUnitConversionsTab::_rebuild() {
  _rebuildQueued = false;
  // Tested first because both rebuild steps read the controller.
  if (!_controller) return;
  // Hidden (the Details tab is shown): built when it shows.
  if (!isVisible() || !_host) {
    // Remembers the missed change; `showEvent` sees the flag and rebuilds then.
    _stale = true;
    return;
  }
  _stale = false;
  // Both are called regardless of the current layout, and each returns at once if its view has not
  // been made. A view that exists but is not the current one therefore stays up to date for the
  // next resize.
  _rebuildPhone();
  _rebuildDesktop();
}

void ProductVariantUnitConversionsTab::_rebuildPhone() {
  VariantTabPhoneList* list = phoneList();
  if (!list) return;
  // The unfiltered rows: a keyword typed into the desktop search does not narrow the phone list.
  const QList<VariantUnit>& rows = _controller->variantUnits();
  VariantTabPhoneState s;
  s.loading = _controller->isLoadingUnits();
  s.error = _controller->unitsError();
  s.emptyText = kSupplyUnitsEmpty;
  s.header = {QStringLiteral("Unit"), QStringLiteral("Conversion Unit"), QStringLiteral("Qty")};
  s.stretches = {2, 2, 1};
  for (const VariantUnit& row : rows) {
    s.lines.append({{supplyUnitName(row, false), supplyUnitName(row, true), supplyUnitQuantityText(row, QStringLiteral("-"))},
                    row.isDefault ? std::optional<QString>(QStringLiteral("Default")) : std::nullopt});
  }
  s.canManage = canManage();
  s.saving = _controller->isUpdatingUnits();
  QPointer<ProductVariantUnitConversionsTab> self(this);
  // A snapshot shared by the builder's copies. `rows` refers to the controller's own list, which a
  // reload may replace, while the index passed to the builder belongs to the lines made above.
  auto held = std::make_shared<const QList<VariantUnit>>(rows);
  const bool saving = s.saving;
  s.trailingBuilder = [self, held, saving](int index) -> QWidget* {
    if (index < 0 || index >= held->size()) return nullptr;
    // Copied again so that the menu's handler owns its row and still works after the snapshot has
    // been dropped.
    const VariantUnit row = held->at(index);
    std::vector<ActionMenuItem> items;
    // The default row gets only "Delete", as setting it again would change nothing.
    if (!row.isDefault) items.push_back(ActionMenuItem{.value = QStringLiteral("default"), .label = kSupplySetDefault});
    items.push_back(ActionMenuItem{.value = QStringLiteral("delete"), .label = kSupplyDelete,
                                   .color = QColor(0xD3, 0x2F, 0x2F)});
    auto* menu = new ActionDropdownButton(
        QStringLiteral("Unit actions"), std::move(items),
        [self, row](const QString& value) {
          if (!self) return;
          if (value == QStringLiteral("default")) self->_setDefault(row);
          else if (value == QStringLiteral("delete")) self->_confirmDelete(row);
        },
        ColorsConfig::dynamicTextSecondary(),
        ActionDropdownOptions{.tooltip = QStringLiteral("Unit actions"), .iconOnly = true});
    menu->setObjectName(QStringLiteral("supply_unit_menu_") + QString::number(index));
    menu->setFixedWidth(40);
    // The value is fixed when the list is built. The end of a unit change raises the controller's
    // signal, and the rebuild that follows makes the menus usable again.
    menu->setEnabled(!saving);
    return menu;
  };
  s.onRefresh = PullToRefresh::calling(_controller.data(), [](ProductVariantDetailsController* c) {
    return c->loadUnitConversions();
  });
  s.refreshWhat = QStringLiteral("reloading supply unit conversions");
  list->apply(std::move(s));
}

void ProductVariantUnitConversionsTab::_rebuildDesktop() {
  if (!_table) return;
  const bool manage = canManage();
  const bool busy = _controller->isUpdatingUnits();
  QPointer<ProductVariantUnitConversionsTab> self(this);
  // One list for the actions cell and the right-click menu.
  const auto actionsOf = [self](const VariantUnit& row) {
    // The handlers outlive this call and the row reference it was given, so they share one owned
    // copy.
    auto held = std::make_shared<const VariantUnit>(row);
    QList<DatatableRowAction> actions;
    if (!row.isDefault) {
      actions << DatatableRowAction{kSupplySetDefault, [self, held] {
                                      if (self) self->_setDefault(*held);
                                    }};
    }
    actions << DatatableRowAction{kSupplyDelete,
                                  [self, held] {
                                    if (self) self->_confirmDelete(*held);
                                  },
                                  true, DatatableRowActionTone::danger};
    return actions;
  };
  AppDataTableProps<VariantUnit> props;
  props.columns = supplyUnitsColumns(manage, actionsOf);
  // Set only for editors, so a viewer's right click offers no actions, just as the menu column is
  // missing for them.
  if (manage) props.rowContextMenuItems = actionsOf;
  props.rows = shownRows();
  props.pagination = supplyUnitsOnePage(props.rows);
  // Counts as loading only while there is nothing to show; a reload with rows present keeps them
  // on screen.
  props.isLoading = _controller->isLoadingUnits() && _controller->variantUnits().isEmpty();
  props.showFooter = false;
  props.searchHint = QStringLiteral("Search unit conversions...");
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  // Each keystroke restarts the single-shot timer, so "box" typed quickly filters once, after the
  // last letter.
  props.onSearchChanged = [this](const QString&) { _searchTimer->start(timings().detailTabSearchDebounce); };
  props.onSearchSubmitted = [this](const QString& text) {
    // Enter applies the text at once; the pending run is stopped because it would only read the
    // same field again later.
    _searchTimer->stop();
    _applyKeyword(text);
  };
  props.onSearchCleared = [this] {
    _searchTimer->stop();
    _table->searchInput()->clear();
    _applyKeyword(QString());
  };
  // A load error takes precedence over the "no match" text, so a failed load is not presented as a
  // search without results.
  if (_controller->unitsError()) props.emptyText = *_controller->unitsError();
  else if (!_keyword.isEmpty()) props.emptyText = kSupplyUnitsNoMatch;
  else props.emptyText = kSupplyUnitsEmpty;
  if (manage) {
    // Made once and reused by later rebuilds, which only switch it on or off; this method runs on
    // every change, so making it anew would replace a button that may be in use.
    if (!_addButton) {
      _addButton = new PrimaryButton(QStringLiteral("Add Unit"), [this] { _startAdd(); });
      _addButton->setObjectName(QStringLiteral("supply_variant_add_unit_button"));
      _addButton->setLeadingIcon(AppIcon::add);
      _addButton->setButtonWidth(140);
      _addButton->setButtonHeight(40);
      _addButton->setBorderRadius(14);
    }
    _addButton->setEnabled(!busy);
    props.toolbarActions = {_addButton.data()};
  } else if (_addButton) {
    // `deleteLater` keeps the button alive until control is back in the event loop, past the
    // `build` call below that no longer lists it. Clearing the pointer lets a regained edit right
    // make a new one.
    _addButton->deleteLater();
    _addButton = nullptr;
  }
  _table->build(props);
}

void ProductVariantUnitConversionsTab::_applyKeyword(const QString& text) {
  const QString keyword = text.trimmed();
  // Compared after trimming, so going from "box" to "box " leaves the table alone.
  if (keyword == _keyword) return;
  _keyword = keyword;
  _rebuildDesktop();
}

void ProductVariantUnitConversionsTab::_startAdd() {
  // The button is disabled during a unit change, but only from the next queued rebuild on; this
  // test covers a click that comes before it.
  if (!_controller || _controller->isUpdatingUnits()) return;
  runDetached(_controller->pickAndAddUnitConversion(QPointer<QWidget>(this)),
              QStringLiteral("adding a supply unit conversion"));
}

void ProductVariantUnitConversionsTab::_setDefault(const VariantUnit& row) {
  // The row is the copy taken when the menu was built, so `isDefault` reflects that moment, while
  // the busy flag is read live.
  if (!_controller || row.isDefault || _controller->isUpdatingUnits()) return;
  runDetached(_controller->setDefaultUnitConversion(row.id), QStringLiteral("setting the default supply unit"));
}

void ProductVariantUnitConversionsTab::_confirmDelete(const VariantUnit& row) {
  // Tested before the dialog opens, so nobody is asked to confirm a deletion that could not start.
  if (!_controller || _controller->isUpdatingUnits()) return;
  runDetached(_deleteFlow(row), QStringLiteral("deleting a supply unit conversion"));
}

// The row is taken by value: the coroutine goes on after `_confirmDelete` has returned, when a
// reference to the handler's copy could be gone.
QCoro::Task<void> ProductVariantUnitConversionsTab::_deleteFlow(VariantUnit row) {
  QPointer<ProductVariantUnitConversionsTab> self{this};
  const std::optional<bool> confirmed =
      co_await showWarningDialog(this, QStringLiteral("Delete unit conversion?"),
                                 QStringLiteral("This unit conversion will be removed from the variant."));
  // Everything is tested again because the dialog may stay open for a long time: the tab or the
  // controller can be gone, or another unit change may have begun. A dialog closed without an
  // answer counts as "no". `self` has to be tested before any member is read.
  if (!self || !confirmed.value_or(false) || !self->_controller || self->_controller->isUpdatingUnits()) co_return;
  co_await self->_controller->deleteUnitConversion(row.id);
}

}  // namespace tavoro::supplies
