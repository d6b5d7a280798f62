/*
 * Lists a variant's unit conversions in a searchable desktop table or a plain phone list, and
 * starts the changes a user makes to them. As in the stocks tab, builders and the controller's
 * changed signal lead to one queued _rebuild that refreshes whichever presentations exist. Search
 * text passes through a single-shot timer to _apply, which stores the trimmed query and rebuilds
 * the table alone. Row actions run as detached tasks on the controller, and its isUpdatingUnits
 * state keeps a second change from being started while one is running.
 */
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_unit_conversions_tab.h"

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/products/variant_details/widgets/variant_details_tab_parts.h"
#include "screens/admin/products/variant_details/widgets/variant_unit_conversions_tab.h"
#include "screens/admin/inventory/variant_stock_details_rules.h"
#include "shared/helpers/variant_units_ingredients_rules.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace tavoro {

namespace {

// Picks one side of a conversion for display. A unit without a conversion passes nullopt to the
// name helper, so both sides of its line get the same text for a missing unit.
QString unitsTabName(const std::optional<UnitConversion>& conversion, bool target) {
  return variantUnitDisplayName(conversion ? (target ? conversion->conversionUnit : conversion->unit) : std::nullopt);
}

}  // namespace

ProductVariantUnitConversionsTab::ProductVariantUnitConversionsTab(ProductVariantDetailsController* controller,
                                                                   bool canManage, QWidget* parent)
    : QWidget(parent), _controller(controller), _canManage(canManage) {
  setObjectName(QStringLiteral("product_variant_units_tab"));
  _searchTimer = new QTimer(this);
  _searchTimer->setSingleShot(true);
  // Reads the input when the timer fires, not when typing started it, so the query applied is the
  // text as it stands after the pause.
  connect(_searchTimer, &QTimer::timeout, this, [this] {
    if (_table) _apply(_table->searchInput()->text());
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return _buildPhone(); }, [this] { return _buildDesktop(); }, this);
  column->addWidget(_host);
  if (_controller)
    connect(_controller, &ProductVariantDetailsController::changed, this, &ProductVariantUnitConversionsTab::_scheduleRebuild);
  _scheduleRebuild();
}

// The timer is a child object and is deleted after this class's own members. Stopping it first
// keeps its callback from running against a half-destroyed tab.
ProductVariantUnitConversionsTab::~ProductVariantUnitConversionsTab() { _searchTimer->stop(); }

// Filters by the applied query, not by what is being typed, so rows stay as they are until _apply
// runs. The phone list reads the controller directly and is not filtered.
QList<VariantUnit> ProductVariantUnitConversionsTab::_filteredItems() const {
  return _controller ? filterVariantUnitsTab(_controller->variantUnits(), _query) : QList<VariantUnit>();
}

QList<DatatableRowAction> ProductVariantUnitConversionsTab::_rowActions(const VariantUnit& unit) {
  QPointer<ProductVariantUnitConversionsTab> self(this);
  // The menu may still be open when the controller's list is replaced, so the callbacks share a
  // copy of the unit rather than refer to an element of that list.
  auto held = std::make_shared<const VariantUnit>(unit);
  QList<DatatableRowAction> actions;
  if (!unit.isDefault) {
    actions << DatatableRowAction{QStringLiteral("Set as default"), [self, held] {
                                    if (self) self->_setDefault(*held);
                                  }};
  }
  DatatableRowAction remove{QStringLiteral("Delete"), [self, held] {
                              if (self) self->_confirmDelete(*held);
                            }};
  remove.tone = DatatableRowActionTone::danger;
  actions << remove;
  return actions;
}

// Checks everything again at the time of the tap, since an update may have begun after the menu
// was built.
void ProductVariantUnitConversionsTab::_setDefault(const VariantUnit& unit) {
  if (!_controller || !_canManage || _controller->isUpdatingUnits() || unit.isDefault) return;
  runDetached(_controller->setDefaultUnitConversion(unit.id), QStringLiteral("making a unit the default"));
}

void ProductVariantUnitConversionsTab::_confirmDelete(const VariantUnit& unit) {
  if (!_controller || !_canManage || _controller->isUpdatingUnits()) return;
  runDetached(_deleteFlow(unit), QStringLiteral("deleting a unit conversion"));
}

// Takes the unit by value on purpose: the coroutine is suspended while the dialog is open, and a
// reference could dangle by the time the id is used below.
QCoro::Task<void> ProductVariantUnitConversionsTab::_deleteFlow(VariantUnit unit) {
  QPointer<ProductVariantUnitConversionsTab> self{this};
  const std::optional<bool> confirmed =
      co_await showWarningDialog(this, QStringLiteral("Delete unit conversion?"),
                                 QStringLiteral("This unit conversion will be removed from the variant."));
  // The tab or its controller may be gone once the dialog closes, so self is tested before any
  // member is touched. A dialog that ends without an answer gives nullopt and counts as a refusal.
  if (!self || !confirmed.value_or(false) || !self->_controller) co_return;
  co_await self->_controller->deleteUnitConversion(unit.id);
}

QWidget* ProductVariantUnitConversionsTab::_buildPhone() {
  _phone = new VariantTabPhoneList();
  _phone->setObjectName(QStringLiteral("variant_units_phone"));
  _scheduleRebuild();
  return _phone;
}

QWidget* ProductVariantUnitConversionsTab::_buildDesktop() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("variant_units_desktop"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 16, 16, 16);
  _table = new AppDataTable(box);
  _table->setObjectName(QStringLiteral("variant_units_table"));
  column->addWidget(_table);
  _scheduleRebuild();
  return box;
}

void ProductVariantUnitConversionsTab::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
}

void ProductVariantUnitConversionsTab::_rebuild() {
  _rebuildQueued = false;
  if (!_controller) return;
  _rebuildPhone();
  _rebuildDesktop();
}

void ProductVariantUnitConversionsTab::_rebuildPhone() {
  if (!_phone) return;
  const QList<VariantUnit>& units = _controller->variantUnits();
  VariantTabPhoneState s;
  s.loading = _controller->isLoadingUnitConversions();
  s.error = _controller->unitConversionsError();
  s.emptyText = QStringLiteral("No unit conversions found.");
  s.header = {QStringLiteral("Unit"), QStringLiteral("Conversion Unit"), QStringLiteral("Qty")};
  s.stretches = {2, 2, 1};
  for (const VariantUnit& unit : units) {
    s.lines.append({{unitsTabName(unit.unitConversion, false), unitsTabName(unit.unitConversion, true),
                     variantUnitQuantityText(unit)},
                    unit.isDefault ? std::optional<QString>(QStringLiteral("Default")) : std::nullopt});
  }
  s.canManage = _canManage;
  s.saving = _controller->isUpdatingUnits();
  s.actionIcon = AppIcon::moreVertical;
  s.actionToolTip = QStringLiteral("More");
  s.actionPrefix = QStringLiteral("unit_conversion_more_");
  QPointer<ProductVariantUnitConversionsTab> self(this);
  // Keeps the list these lines were built from, so an index from a tapped line refers to the unit
  // shown there, even if the controller has since loaded a different list.
  auto held = std::make_shared<const QList<VariantUnit>>(units);
  s.onAction = [self, held](int index) {
    if (!self || !self->_phone || index < 0 || index >= held->size()) return;
    // Finds the button by prefix and index, for instance "unit_conversion_more_2" for the third
    // line. The prefix has to stay equal to actionPrefix above, or no menu opens.
    auto* button = self->_phone->findChild<QWidget*>(QStringLiteral("unit_conversion_more_") + QString::number(index));
    if (button) showDatatableRowActionsMenu(button, self->_rowActions(held->at(index)), button->rect());
  };
  s.onRefresh = PullToRefresh::calling(_controller.data(), [](ProductVariantDetailsController* c) {
    return c->loadUnitConversions();
  });
  s.refreshWhat = QStringLiteral("reloading the variant's units");
  _phone->apply(std::move(s));
}

void ProductVariantUnitConversionsTab::_rebuildDesktop() {
  if (!_table) return;
  QPointer<ProductVariantUnitConversionsTab> self(this);
  const auto actions = [self](const VariantUnit& unit) {
    return self ? self->_rowActions(unit) : QList<DatatableRowAction>();
  };
  AppDataTableProps<VariantUnit> props;
  props.columns = variantUnitConversionColumns(_canManage, actions,
                                               VariantUnitColumnTexts{.markDefault = true, .noQuantity = QStringLiteral("—")});
  props.rows = _filteredItems();
  // Reports loading just while there are no units at all, so a reload leaves the present rows on
  // screen.
  props.isLoading = _controller->isLoadingUnitConversions() && _controller->variantUnits().isEmpty();
  props.showFooter = false;
  props.searchHint = QStringLiteral("Search unit conversions...");
  // Looks at the raw input, whereas the rows use the trimmed query: three typed spaces count as
  // search text here but filter nothing.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  props.onSearchChanged = [self](const QString& text) {
    if (self) self->_onSearchChanged(text);
  };
  props.onSearchSubmitted = [self](const QString& text) {
    if (!self) return;
    // Enter applies the text at once; a timer left running would apply the input a second time.
    self->_searchTimer->stop();
    self->_apply(text);
  };
  props.onSearchCleared = [self] {
    if (self) self->_clearSearch();
  };
  props.emptyText = variantUnitsTabEmptyText(_controller->unitConversionsError(), _query);
  if (_canManage) {
    // The button is made once and handed to the table again on later rebuilds. Should it have been
    // destroyed meanwhile, the guarded pointer is null and a new one is made.
    if (!_addButton) {
      _addButton = new PrimaryButton(QStringLiteral("Add Unit"), [self] {
        if (self && self->_controller && !self->_controller->isUpdatingUnits())
          runDetached(self->_controller->pickAndAddUnitConversion(QPointer<QWidget>(self.data())),
                      QStringLiteral("adding a unit conversion"));
      });
      _addButton->setObjectName(QStringLiteral("variant_units_add_button"));
      _addButton->setLeadingIcon(AppIcon::add);
      _addButton->setButtonWidth(140);
      _addButton->setButtonHeight(40);
      _addButton->setBorderRadius(14);
    }
    // Refreshed on each rebuild, because the button outlives the state it was created in.
    _addButton->setEnabled(!_controller->isUpdatingUnits());
    props.toolbarActions = {_addButton.data()};
  }
  _table->build(props);
}

void ProductVariantUnitConversionsTab::_onSearchChanged(const QString&) {
  // After the table's own pause, the tab's.
  _searchTimer->start(timings().detailTabSearchDebounce);
}

void ProductVariantUnitConversionsTab::_clearSearch() {
  _searchTimer->stop();
  if (_table) _table->searchInput()->clear();
  _apply(QString());
}

// An unchanged query still rebuilds the table, because hasSearchText follows the raw input: going
// from "box" to "box " leaves the query alone. A new query is stored before the rebuild, which
// reads it for the rows and the empty text.
void ProductVariantUnitConversionsTab::_apply(const QString& text) {
  const QString query = text.trimmed();
  if (query == _query) {
    _rebuildDesktop();
    return;
  }
  _query = query;
  _rebuildDesktop();
}

VariantTabPhoneList* ProductVariantUnitConversionsTab::phoneList() const { return _phone; }

}  // namespace tavoro
