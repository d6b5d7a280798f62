/*
 * Shows a variant's unit conversions as a phone list or a desktop table, and runs adding, deleting
 * and re-defaulting through the callbacks in `_source`. Source changes, auth changes and newly
 * built views end in `_scheduleRebuild()`, which folds them into one queued `_rebuild()`; that one
 * waits until the tab is visible and then refills the views that exist. Search text goes from the
 * table through `_searchTimer` to `_applyQuery()` and filters the table alone. Row callbacks hold
 * a `QPointer` to the tab and their own copy of the row, so they can outlive a rebuild and the
 * tab.
 */
#include "screens/admin/variant_page/widgets/variant_units_tab.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "locator.h"
#include "screens/admin/variant_page/widgets/variant_details_tab_parts.h"
#include "shared/helpers/variant_units_ingredients_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_row_actions.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace tavoro {

namespace {

// `unitConversion` may be empty, so it is tested before either side is read; such a row gets the
// helper's text for "no unit" in both columns.
QString unitsTabName(const VariantUnit& row, bool conversionSide) {
  if (!row.unitConversion) return variantUnitDisplayName(std::nullopt);
  return variantUnitDisplayName(conversionSide ? row.unitConversion->conversionUnit : row.unitConversion->unit);
}

// `isDefault` alone is not enough: on a page that keeps no default, `marked` is false and even a
// row flagged as default gets no second line.
std::optional<QString> unitsTabDefaultLine(const VariantUnit& row, bool marked) {
  return marked && row.isDefault ? std::optional<QString>(QStringLiteral("Default")) : std::nullopt;
}

// The cell builders capture by value because the table calls them after this function has
// returned. With the menu column the widths add up to 200 + 200 + 120 + 56 = 576, without it to
// 520.
QList<AppDataTableColumn<VariantUnit>> unitsTabColumns(bool canManage, bool markDefault, const QString& noQuantity,
                                                       std::function<QList<DatatableRowAction>(const VariantUnit&)> actions) {
  QList<AppDataTableColumn<VariantUnit>> columns;
  AppDataTableColumn<VariantUnit> unit;
  unit.label = QStringLiteral("Unit");
  unit.cellBuilder = [markDefault](const VariantUnit& row) {
    return DatatableCell::twoLine(unitsTabName(row, false), unitsTabDefaultLine(row, markDefault), 1, 1, false, 600);
  };
  unit.width = 200;
  columns << unit;
  AppDataTableColumn<VariantUnit> conversion;
  conversion.label = QStringLiteral("Conversion Unit");
  conversion.cellBuilder = [](const VariantUnit& row) { return DatatableCell::twoLine(unitsTabName(row, true)); };
  conversion.width = 200;
  columns << conversion;
  AppDataTableColumn<VariantUnit> quantity;
  quantity.label = QStringLiteral("Qty");
  quantity.cellBuilder = [noQuantity](const VariantUnit& row) {
    return DatatableCell::twoLine(variantUnitQuantityText(row, noQuantity), std::nullopt, 1, 1, true);
  };
  quantity.numeric = true;
  quantity.width = 120;
  columns << quantity;
  if (canManage) {
    AppDataTableColumn<VariantUnit> menu;
    menu.cellBuilder = [actions](const VariantUnit& row) { return DatatableCell::rowActions(actions(row)); };
    menu.alignRight = true;
    menu.width = 56;
    columns << menu;
  }
  return columns;
}

}  // namespace

VariantUnitsTab::VariantUnitsTab(VariantUnitsSource source, VariantUnitsTabOptions options, QWidget* parent)
    : QWidget(parent), _source(std::move(source)), _options(std::move(options)) {
  setObjectName(_options.name);
  _searchTimer = new QTimer(this);
  _searchTimer->setSingleShot(true);
  // The text is read when the timer fires, not when it was started, so whatever stands in the
  // field by then is what gets applied.
  connect(_searchTimer, &QTimer::timeout, this, [this] {
    if (_table) _applyQuery(_table->searchInput()->text());
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Both builders call `_scheduleRebuild()`, which only queues. `_host` is therefore set by the
  // time `_rebuild()` reaches `phoneList()`, which dereferences it.
  _host = new ResponsiveHost([this] { return _buildPhone(); }, [this] { return _buildDesktop(); }, this);
  column->addWidget(_host);
  if (_live() && _source.watch) _source.watch(this, [this] { _scheduleRebuild(); });
  // Rights may change with the signed-in user without any signal from the owner, so the auth state
  // asks for a rebuild too, and `canManage()` is evaluated afresh there.
  if (auto* auth = Locator::instance().find<AuthState>())
    connect(auth, &AuthState::changed, this, &VariantUnitsTab::_scheduleRebuild);
  _scheduleRebuild();
}

VariantUnitsTab::~VariantUnitsTab() { _searchTimer->stop(); }

// The rebuild runs directly instead of being queued. Qt has already marked the widget visible when
// the show event arrives, so the visibility check in `_rebuild()` passes and `_stale` is reset.
void VariantUnitsTab::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Changes while hidden (another tab shown) are drawn when the tab shows.
  if (_stale) _rebuild();
}

// The order matters: the owner is checked before the callback runs, because callbacks made by
// `VariantUnitsSource::of` hold a raw controller pointer. A page that sets no `canManage` gives
// nobody the right.
bool VariantUnitsTab::canManage() const { return _live() && _source.canManage && _source.canManage(); }

// Only the desktop table uses this filtered list; the phone list reads `units()` directly. Pages
// with a default unit take the other filter, which also finds the marked row.
QList<VariantUnit> VariantUnitsTab::shownRows() const {
  if (!_live()) return {};
  return _source.makeDefault ? filterMarkedVariantUnits(_source.units(), _query) : filterVariantUnits(_source.units(), _query);
}

VariantTabPhoneList* VariantUnitsTab::phoneList() const { return qobject_cast<VariantTabPhoneList*>(_host->phoneView()); }

QList<DatatableRowAction> VariantUnitsTab::rowActions(const VariantUnit& row) {
  QPointer<VariantUnitsTab> self(this);
  // The actions can run after the source has replaced its list, when a reference to `row` would
  // dangle, so they share one copy of it. Rights and the busy state are not checked here but at
  // the tap, in `setDefault()` and `confirmDelete()`.
  auto held = std::make_shared<const VariantUnit>(row);
  QList<DatatableRowAction> actions;
  if (_source.makeDefault && !row.isDefault) {
    actions << DatatableRowAction{QStringLiteral("Set as default"), [self, held] {
                                    if (self) self->setDefault(*held);
                                  }};
  }
  DatatableRowAction remove{QStringLiteral("Delete"), [self, held] {
                              if (self) self->confirmDelete(*held);
                            }};
  if (_options.dangerDelete) remove.tone = DatatableRowActionTone::danger;
  actions << remove;
  return actions;
}

// The list is returned empty. It can be filled only once the host holds it, since
// `_rebuildPhone()` finds it through the host, hence the queued rebuild.
QWidget* VariantUnitsTab::_buildPhone() {
  auto* list = new VariantTabPhoneList();
  list->setObjectName(_options.viewPrefix + QStringLiteral("_phone"));
  _scheduleRebuild();
  return list;
}

QWidget* VariantUnitsTab::_buildDesktop() {
  auto* box = new QWidget();
  box->setObjectName(_options.viewPrefix + QStringLiteral("_desktop"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 16, 16, 16);
  _table = new AppDataTable(box);
  _table->setObjectName(_options.viewPrefix + QStringLiteral("_table"));
  _table->setTitle(QStringLiteral("Units"));
  column->addWidget(_table);
  _scheduleRebuild();
  return box;
}

// Several changes before the event loop runs again cost one rebuild: the first queues it, the
// others return at the flag. With `this` as context, Qt drops the queued call if the tab is
// destroyed first.
void VariantUnitsTab::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
}

void VariantUnitsTab::_rebuild() {
  // Reset before any drawing, so a change that arrives during the rebuild can queue another one
  // instead of being lost.
  _rebuildQueued = false;
  if (!_live()) return;
  if (!isVisible()) {
    _stale = true;
    return;
  }
  _stale = false;
  _rebuildPhone();
  _rebuildDesktop();
}

void VariantUnitsTab::_rebuildPhone() {
  VariantTabPhoneList* list = phoneList();
  if (!list) return;
  const bool marked = bool(_source.makeDefault);
  const QList<VariantUnit>& rows = _source.units();
  VariantTabPhoneState s;
  s.loading = _source.loading();
  s.error = _source.error();
  // No error and no query are passed: the error travels separately in `s.error`, and phones have
  // no search.
  s.emptyText = variantUnitsEmptyText(std::nullopt, QString());
  s.header = {QStringLiteral("Unit"), QStringLiteral("Conversion Unit"), QStringLiteral("Qty")};
  s.stretches = _options.phoneStretches;
  for (const VariantUnit& row : rows)
    s.lines.append({{unitsTabName(row, false), unitsTabName(row, true), variantUnitQuantityText(row)},
                    unitsTabDefaultLine(row, marked)});
  s.canManage = canManage();
  s.saving = _source.saving();
  QPointer<VariantUnitsTab> self(this);
  // `rows` refers to the source's own list, which may change after this. The callbacks get an
  // index into the lines drawn now, so they need this snapshot: index 2 stays the row shown third,
  // whatever the source holds by then.
  auto held = std::make_shared<const QList<VariantUnit>>(rows);
  switch (_options.phoneAction) {
    case VariantUnitsPhoneAction::deleteButton:
      s.actionToolTip = QStringLiteral("Delete");
      s.actionPrefix = QStringLiteral("unit_conversion_delete_");
      s.onAction = [self, held](int index) {
        if (self && index >= 0 && index < held->size()) self->confirmDelete(held->at(index));
      };
      break;
    case VariantUnitsPhoneAction::moreMenu:
      s.actionIcon = AppIcon::moreVertical;
      s.actionToolTip = QStringLiteral("More");
      s.actionPrefix = QStringLiteral("unit_conversion_more_");
      s.onAction = [self, held](int index) {
        VariantTabPhoneList* phone = self ? self->phoneList() : nullptr;
        if (!phone || index < 0 || index >= held->size()) return;
        // The button is looked up by name at the tap, because a rebuild may have replaced the one
        // that existed when this callback was made. The name must match `actionPrefix` plus the
        // index.
        auto* button = phone->findChild<QWidget*>(QStringLiteral("unit_conversion_more_") + QString::number(index));
        if (button) showDatatableRowActionsMenu(button, self->rowActions(held->at(index)), button->rect());
      };
      break;
    case VariantUnitsPhoneAction::dropdown: {
      // Copied out because `s` is moved into the list before the builder may run.
      const bool saving = s.saving;
      s.trailingBuilder = [self, held, saving](int index) -> QWidget* {
        if (!self || index < 0 || index >= held->size()) return nullptr;
        return self->_phoneMenu(index, held->at(index), saving);
      };
      break;
    }
  }
  s.onRefresh = PullToRefresh::calling(_source.owner.data(), [reload = _source.reload](QObject*) { return reload(); });
  s.refreshWhat = QStringLiteral("reloading the variant's unit conversions");
  list->apply(std::move(s));
}

// Menu values are positions in `actions`, written as text. A non-default row on a page with a
// default gives "0" for "Set as default" and "1" for "Delete"; the default row gives "0" for
// "Delete". The shared list keeps the actions alive as long as the menu's callback.
QWidget* VariantUnitsTab::_phoneMenu(int index, const VariantUnit& row, bool saving) {
  auto actions = std::make_shared<const QList<DatatableRowAction>>(rowActions(row));
  std::vector<ActionMenuItem> items;
  for (const DatatableRowAction& action : *actions) {
    items.push_back(ActionMenuItem{.value = QString::number(items.size()), .label = action.label});
    if (action.tone == DatatableRowActionTone::danger) items.back().color = QColor(0xD3, 0x2F, 0x2F);
  }
  auto* menu = new ActionDropdownButton(
      QStringLiteral("Unit actions"), std::move(items),
      [actions](const QString& value) {
        const int at = value.toInt();
        if (at >= 0 && at < actions->size()) actions->at(at).onTap();
      },
      ColorsConfig::dynamicTextSecondary(),
      ActionDropdownOptions{.tooltip = QStringLiteral("Unit actions"), .iconOnly = true});
  menu->setObjectName(QStringLiteral("supply_unit_menu_") + QString::number(index));
  menu->setFixedWidth(40);
  menu->setEnabled(!saving);
  return menu;
}

void VariantUnitsTab::_rebuildDesktop() {
  if (!_table) return;
  const bool manage = canManage();
  QPointer<VariantUnitsTab> self(this);
  const auto actionsOf = [self](const VariantUnit& row) {
    return self ? self->rowActions(row) : QList<DatatableRowAction>();
  };
  AppDataTableProps<VariantUnit> props;
  props.columns = unitsTabColumns(manage, bool(_source.makeDefault), _options.noQuantity, actionsOf);
  if (manage && _options.rowContextMenu) props.rowContextMenuItems = actionsOf;
  props.rows = shownRows();
  // Loading shows only while there are no rows at all, so a reload keeps the present rows on
  // screen. The unfiltered list is tested, so a search without hits is not taken for a first load.
  props.isLoading = _source.loading() && _source.units().isEmpty();
  props.showFooter = false;
  props.searchHint = QStringLiteral("Search unit conversions...");
  // Taken from the field, not from `_query`, which lags behind the typing until the timer fires.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  props.onSearchChanged = [self](const QString&) {
    // After the table's own pause, the tab's.
    if (self) self->_searchTimer->start(timings().detailTabSearchDebounce);
  };
  props.onSearchSubmitted = [self](const QString& text) {
    if (!self) return;
    self->_searchTimer->stop();
    self->_applyQuery(text);
  };
  // If clearing the field starts the timer again, nothing more happens: it then reads an empty
  // text, which equals `_query`.
  props.onSearchCleared = [self] {
    if (!self) return;
    self->_searchTimer->stop();
    if (self->_table) self->_table->searchInput()->clear();
    self->_applyQuery(QString());
  };
  props.emptyText = variantUnitsEmptyText(_source.error(), _query);
  if (manage) {
    // The button is kept across rebuilds and only its enabled state is refreshed, so it is created
    // once for as long as the right lasts.
    if (!_addButton) {
      _addButton = new PrimaryButton(_options.addText, [self] {
        if (self) self->_startAdd();
      });
      _addButton->setObjectName(_options.addButtonName);
      _addButton->setLeadingIcon(AppIcon::add);
      _addButton->setButtonWidth(_options.addWidth);
      _addButton->setButtonHeight(40);
      _addButton->setBorderRadius(14);
    }
    _addButton->setEnabled(!_source.saving());
    props.toolbarActions = {_addButton.data()};
  } else if (_addButton) {
    // Deletion is deferred because the table may still hold the button until `build()` below runs.
    // Clearing the pointer at once lets a regained right create a new one.
    _addButton->deleteLater();
    _addButton = nullptr;
  }
  _table->build(props);
}

// Comparing trimmed texts avoids needless redraws: "box " after "box" changes nothing.
void VariantUnitsTab::_applyQuery(const QString& text) {
  const QString query = text.trimmed();
  if (query == _query) return;
  _query = query;
  _rebuildDesktop();
}

void VariantUnitsTab::_startAdd() {
  // The button's enabled state dates from the last rebuild, so a change may have started since; it
  // is checked again at the click.
  if (!_live() || _busy() || !_source.add) return;
  runDetached(_source.add(QPointer<QWidget>(this)), QStringLiteral("adding a unit conversion"));
}

void VariantUnitsTab::setDefault(const VariantUnit& row) {
  // The row is a copy from an earlier rebuild and the rights may have changed since, so everything
  // is checked again before the request.
  if (!_live() || !_source.makeDefault || !canManage() || row.isDefault || _busy()) return;
  runDetached(_source.makeDefault(row.id), QStringLiteral("making a unit the default"));
}

void VariantUnitsTab::confirmDelete(const VariantUnit& row) {
  if (!_live() || !canManage() || _busy()) return;
  runDetached(_deleteFlow(row), QStringLiteral("deleting a unit conversion"));
}

// `row` is taken by value because the coroutine goes on after `confirmDelete()` has returned, when
// the caller's reference may be gone.
QCoro::Task<void> VariantUnitsTab::_deleteFlow(VariantUnit row) {
  QPointer<VariantUnitsTab> self{this};
  const std::optional<bool> confirmed =
      co_await showWarningDialog(this, QStringLiteral("Delete unit conversion?"),
                                 QStringLiteral("This unit conversion will be removed from the variant."));
  // The tab, its owner and the busy state can all change while the dialog is open. `self` comes
  // first, since members can't be read without it; a dialog closed without an answer counts as no.
  if (!self || !confirmed.value_or(false) || !self->_live() || self->_busy()) co_return;
  co_await self->_source.remove(row.id);
}

}  // namespace tavoro
