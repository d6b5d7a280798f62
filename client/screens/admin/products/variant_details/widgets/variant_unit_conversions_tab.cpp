/*
 * Shows a variant's unit conversions as a phone card or a desktop table, rebuilding both from the
 * controller. Controller and auth changes go through `_scheduleRebuild`, which queues one
 * `_rebuild` that fills whichever presentation exists. The search text lives here as `_query` and
 * narrows the desktop rows, while the phone list ignores it. Adds and deletes run as detached
 * tasks on the controller, and the tab edits no rows itself: a finished write shows once the
 * controller reports a change. Pointers that may outlive their target are held as `QPointer` and
 * tested before use.
 */
#include "screens/admin/products/variant_details/widgets/variant_unit_conversions_tab.h"

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/products/variant_details/variant_details_controller.h"
#include "screens/admin/products/variant_details/widgets/add_variant_unit_conversion_dialog.h"
#include "screens/admin/products/variant_details/widgets/variant_details_tab_parts.h"
#include "shared/helpers/variant_units_ingredients_rules.h"
#include "shared/states/auth_state.h"
#include "locator.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace tavoro {

// Builds each column in its own block, so `c` starts fresh and no width or alignment leaks into
// the next one. `actions` is called when a row's actions cell is built, and never when `canManage`
// is false, since that column is then left out.
QList<AppDataTableColumn<VariantUnit>> variantUnitConversionColumns(
    bool canManage, std::function<QList<DatatableRowAction>(const VariantUnit&)> actions,
    VariantUnitColumnTexts texts) {
  QList<AppDataTableColumn<VariantUnit>> columns;
  {
    AppDataTableColumn<VariantUnit> c;
    c.label = QStringLiteral("Unit");
    c.cellBuilder = [texts](const VariantUnit& row) {
      // The second line needs both the caller's `markDefault` and the row's `isDefault`; with the
      // default `texts` it never appears.
      const std::optional<QString> second =
          texts.markDefault && row.isDefault ? std::optional<QString>(QStringLiteral("Default")) : std::nullopt;
      return DatatableCell::twoLine(
          variantUnitDisplayName(row.unitConversion ? row.unitConversion->unit : std::nullopt), second, 1, 1, false, 600);
    };
    c.width = 200;
    columns << c;
  }
  {
    AppDataTableColumn<VariantUnit> c;
    c.label = QStringLiteral("Conversion Unit");
    c.cellBuilder = [](const VariantUnit& row) {
      return DatatableCell::twoLine(
          variantUnitDisplayName(row.unitConversion ? row.unitConversion->conversionUnit : std::nullopt));
    };
    c.width = 200;
    columns << c;
  }
  {
    AppDataTableColumn<VariantUnit> c;
    c.label = QStringLiteral("Qty");
    c.cellBuilder = [texts](const VariantUnit& row) {
      const QString quantity = variantUnitQuantityText(row);
      // The quantity helper's "-" is the marker for no quantity and is swapped for the caller's
      // text: with `noQuantity` set to "None", "-" shows as "None" while "2.00" passes unchanged.
      return DatatableCell::twoLine(quantity == QLatin1String("-") ? texts.noQuantity : quantity, std::nullopt, 1, 1, true);
    };
    c.numeric = true;
    c.width = 120;
    columns << c;
  }
  if (canManage) {
    AppDataTableColumn<VariantUnit> c;
    c.cellBuilder = [actions](const VariantUnit& row) { return DatatableCell::rowActions(actions(row)); };
    c.alignRight = true;
    c.width = 56;
    columns << c;
  }
  return columns;
}

VariantUnitConversionsTab::VariantUnitConversionsTab(VariantDetailsController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("variant_units_tab"));
  _searchTimer = new QTimer(this);
  _searchTimer->setSingleShot(true);
  connect(_searchTimer, &QTimer::timeout, this, [this] {
    // Reads the input when the timer fires, not when it was started, so the latest text is
    // applied. The table may be gone by then, hence the check.
    if (_table) _applyQuery(_table->searchInput()->text());
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return _buildPhone(); }, [this] { return _buildDesktop(); }, this);
  column->addWidget(_host);
  if (_controller) connect(_controller, &VariantDetailsController::changed, this, &VariantUnitConversionsTab::_scheduleRebuild);
  if (auto* auth = Locator::instance().find<AuthState>())
    connect(auth, &AuthState::changed, this, &VariantUnitConversionsTab::_scheduleRebuild);
  // Fills whatever the host has built by now; with neither presentation present, both halves
  // return early.
  _rebuild();
}

bool VariantUnitConversionsTab::canManageProduct() const { return variantTabCanManage(); }

// Filters on each call instead of caching, so the rows follow both the controller's list and
// `_query`. Without a controller the result is empty.
QList<VariantUnit> VariantUnitConversionsTab::shownRows() const {
  if (!_controller) return {};
  return filterVariantUnits(_controller->variantUnits(), _query);
}

QWidget* VariantUnitConversionsTab::_buildPhone() {
  auto* list = new VariantTabPhoneList();
  list->setObjectName(QStringLiteral("variant_units_phone"));
  // Must be queued: the host learns of this list only after the return, so `_rebuildPhone` could
  // not find it through `phoneView()` yet. `_host` itself is still null if the host builds during
  // its own construction.
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
  return list;
}

QWidget* VariantUnitConversionsTab::_buildDesktop() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("variant_units_desktop"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 16, 16, 16);
  _table = new AppDataTable(box);
  _table->setObjectName(QStringLiteral("variant_units_table"));
  column->addWidget(_table);
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
  return box;
}

// Merges a burst of signals: three changes before the event loop runs again give one rebuild.
void VariantUnitConversionsTab::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
}

void VariantUnitConversionsTab::_rebuild() {
  // Cleared before the work, so a change reported during the rebuild queues another one instead of
  // being lost.
  _rebuildQueued = false;
  if (!_controller) return;
  _rebuildPhone();
  _rebuildDesktop();
}

void VariantUnitConversionsTab::_rebuildPhone() {
  auto* list = qobject_cast<VariantTabPhoneList*>(_host->phoneView());
  if (!list) return;
  const QList<VariantUnit>& rows = _controller->variantUnits();
  VariantTabPhoneState s;
  s.loading = _controller->isUnitConversionsLoading();
  s.error = _controller->unitConversionsError();
  s.emptyText = QStringLiteral("No unit conversions found.");
  s.header = {QStringLiteral("Unit"), QStringLiteral("Conversion Unit"), QStringLiteral("Qty")};
  s.stretches = {3, 3, 2};
  for (const VariantUnit& row : rows) {
    // A row may come without its conversion; the name helper then gets no unit for either column.
    const auto& conversion = row.unitConversion;
    s.lines.append({{variantUnitDisplayName(conversion ? conversion->unit : std::nullopt),
                     variantUnitDisplayName(conversion ? conversion->conversionUnit : std::nullopt),
                     variantUnitQuantityText(row)},
                    std::nullopt});
  }
  s.canManage = canManageProduct();
  s.saving = _controller->isSavingUnitConversion();
  s.actionToolTip = QStringLiteral("Delete");
  s.actionPrefix = QStringLiteral("unit_conversion_delete_");
  QPointer<VariantUnitConversionsTab> self(this);
  // The card reports a tap by index, so the handler keeps the list as it was drawn. Looking the
  // index up in the controller's current list could delete a different row after a reload.
  auto held = std::make_shared<const QList<VariantUnit>>(rows);
  s.onAction = [self, held](int index) {
    if (self && index >= 0 && index < held->size()) self->_startDelete(held->at(index));
  };
  s.onRefresh = PullToRefresh::calling(_controller.data(), [](VariantDetailsController* c) {
    return c->loadUnitConversions(true);
  });
  s.refreshWhat = QStringLiteral("reloading unit conversions");
  list->apply(std::move(s));
  _phoneList = qobject_cast<QScrollArea*>(list->area());
}

void VariantUnitConversionsTab::_rebuildDesktop() {
  if (!_table) return;
  const bool manage = canManageProduct();
  const bool saving = _controller->isSavingUnitConversion();
  QPointer<VariantUnitConversionsTab> self(this);
  AppDataTableProps<VariantUnit> props;
  props.columns = variantUnitConversionColumns(manage, [self](const VariantUnit& row) {
    DatatableRowAction remove;
    remove.label = QStringLiteral("Delete");
    // The row reference ends with this call, but the tap comes later, so the action owns a copy.
    auto held = std::make_shared<const VariantUnit>(row);
    remove.onTap = [self, held] {
      if (self) self->_startDelete(*held);
    };
    return QList<DatatableRowAction>{remove};
  });
  props.rows = shownRows();
  // A reload with rows present keeps them on screen. The test uses the unfiltered list, so a
  // search with no matches does not turn into a loading state.
  props.isLoading = _controller->isUnitConversionsLoading() && _controller->variantUnits().isEmpty();
  props.showFooter = false;
  props.searchHint = QStringLiteral("Search unit conversions...");
  // Uses the raw input, not `_query`: a lone space counts as search text although the applied
  // query is empty.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  // Starting a running timer restarts it, so the query is applied after typing pauses.
  props.onSearchChanged = [this](const QString&) { _searchTimer->start(timings().detailTabSearchDebounce); };
  props.onSearchSubmitted = [this](const QString& text) {
    _searchTimer->stop();
    _applyQuery(text);
  };
  props.onSearchCleared = [this] {
    // The pending timer is stopped first, so the old search cannot be applied after the clear.
    // Should clearing the input start it again, it finds an empty text and `_applyQuery` returns
    // early.
    _searchTimer->stop();
    _table->searchInput()->clear();
    _applyQuery(QString());
  };
  // The order decides the message: a load error wins over a search without matches, which wins
  // over an empty list.
  if (_controller->unitConversionsError()) props.emptyText = *_controller->unitConversionsError();
  else if (!_query.isEmpty()) props.emptyText = QStringLiteral("No unit conversions match your search.");
  else props.emptyText = QStringLiteral("No unit conversions found.");
  if (manage) {
    // The button is made once and reused by later rebuilds, which only update its enabled state.
    if (!_addButton) {
      _addButton = new PrimaryButton(QStringLiteral("Add Unit Conversion"), [this] { _startAdd(); });
      _addButton->setObjectName(QStringLiteral("variant_units_add_button"));
      _addButton->setLeadingIcon(AppIcon::add);
      _addButton->setButtonWidth(200);
      _addButton->setButtonHeight(40);
      _addButton->setBorderRadius(14);
    }
    _addButton->setEnabled(!saving);
    props.toolbarActions = {_addButton.data()};
  } else if (_addButton) {
    // `deleteLater` leaves the button alive until the event loop runs, so the pointer is nulled at
    // once; otherwise a rebuild in between could reuse a button about to vanish.
    _addButton->deleteLater();
    _addButton = nullptr;
  }
  _table->build(props);
}

void VariantUnitConversionsTab::_applyQuery(const QString& text) {
  const QString query = text.trimmed();
  // Compares trimmed texts: going from "box" to "box " rebuilds nothing.
  if (query == _query) return;
  _query = query;
  _rebuildDesktop();
}

void VariantUnitConversionsTab::_startAdd() {
  // Checked again although the button is disabled while saving: that happens in a queued rebuild,
  // so a second click can arrive first.
  if (!_controller || _controller->isSavingUnitConversion()) return;
  runDetached(_controller->pickAndAddUnitConversion(QPointer<QWidget>(this), &AddVariantUnitConversionDialog::show),
              QStringLiteral("adding a unit conversion"));
}

void VariantUnitConversionsTab::_startDelete(const VariantUnit& row) {
  if (!_controller || _controller->isSavingUnitConversion()) return;
  runDetached(_deleteFlow(row), QStringLiteral("deleting a unit conversion"));
}

// Takes the row by value because the coroutine outlives the caller's reference while the warning
// is open.
QCoro::Task<void> VariantUnitConversionsTab::_deleteFlow(VariantUnit row) {
  QPointer<VariantUnitConversionsTab> self{this};
  const std::optional<bool> confirmed =
      co_await showWarningDialog(this, QStringLiteral("Delete unit conversion?"),
                                 QStringLiteral("This unit conversion will be removed from the variant."));
  // The tab or the controller may be destroyed while the dialog waits, so `self` is tested before
  // any member is read. A dialog closed without an answer counts as a refusal.
  if (!self || !confirmed.value_or(false) || !self->_controller) co_return;
  co_await self->_controller->deleteUnitConversion(row.id);
}

}  // namespace tavoro
