/*
 * Connects the shared stock filter sheet to the inventory controller. The sheet starts from the
 * controller's current sort and filters and edits only `_working`; the controller's lists and
 * settings flow in through signals, and the choices go back in one step on apply or clear. The
 * controller is held by a guarded pointer, so the code that uses it checks for null first and
 * falls back to empty choices and lists.
 */
#include "screens/admin/inventory/widgets/inventory_filter_sheet.h"

#include "app/layout/app_layout.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

StockFilterChoices inventorySheetChoices(const InventoryController::SheetStart& start) {
  // The braces fill by position: sort, category, brand, availability, status. `working()` is the
  // reverse mapping, so a new filter has to be added in both.
  return {AppSortValue{start.sortKey, start.sortAscending}, start.categoryId, start.brandId, start.availability,
          start.status};
}

QList<StockFilterSheet::AvailabilityChoice> inventorySheetAvailability() {
  QList<StockFilterSheet::AvailabilityChoice> choices;
  for (const InventoryAvailabilityOption& option : inventoryAvailabilityOptions()) {
    choices.append({option.label, option.value, option.colour});
  }
  return choices;
}

}  // namespace

bool InventoryFilterSheet::showsClearAll(const Choices& working) {
  return StockFilterSheet::showsClearAll(inventorySheetChoices(working));
}

bool InventoryFilterSheet::canApply(const Choices& working, const Choices& current) {
  if (!sameId(working.categoryId, current.categoryId)) return true;
  if (!sameId(working.brandId, current.brandId)) return true;
  if (working.availability != current.availability || working.status != current.status) return true;
  // A blank key against none is no difference, but the direction counts even when neither side has
  // a key: ascending against descending still enables the button.
  return sortKeyOrNone(working.sortKey) != sortKeyOrNone(current.sortKey) ||
         working.sortAscending != current.sortAscending;
}

InventoryFilterSheet::InventoryFilterSheet(InventoryController* controller, int windowHeight, QWidget* parent)
    : StockFilterSheet(QStringLiteral("inventory"), inventorySheetAvailability(), windowHeight, parent),
      _controller(controller) {
  // Read here because `_current()` needs `_controller`, which is set only after the base
  // constructor has finished.
  _working = inventorySheetChoices(_current());
  _rebuildSortSection();
  if (_controller) {
    connect(_controller, &InventoryController::lookupsChanged, this, [this] { _rebuildLookupSections(); });
    // The "Wholesale" option follows the store's setting.
    connect(_controller, &InventoryController::settingsChanged, this, [this] {
      _rebuildSortSection();
      refresh();
    });
  }
  _rebuildLookupSections();
}

InventoryFilterSheet::Choices InventoryFilterSheet::working() const {
  Choices choices;
  choices.categoryId = _working.categoryId;
  choices.brandId = _working.brandId;
  choices.availability = _working.availability;
  choices.status = _working.status;
  choices.sortKey = _working.sort.key;
  choices.sortAscending = _working.sort.ascending;
  return choices;
}

InventoryFilterSheet::Choices InventoryFilterSheet::_current() const {
  return _controller ? _controller->filterSheetStart() : Choices{};
}

void InventoryFilterSheet::_rebuildSortSection() {
  setSortOptions(_controller ? _controller->stocksSortOptions() : QList<AppSortOption>());
}

// Runs once at construction and again on `lookupsChanged`, handing over both lists and both
// failure texts together. An option without a name is passed with an empty one.
void InventoryFilterSheet::_rebuildLookupSections() {
  QList<LookupChoice> categories;
  QList<LookupChoice> brands;
  LookupFailures failures;
  if (_controller) {
    for (const InventoryCategoryOption& option : _controller->categories()) {
      categories.append({option.id, option.name.value_or(QString())});
    }
    for (const InventoryBrandOption& option : _controller->brands()) {
      brands.append({option.id, option.name.value_or(QString())});
    }
    failures = {_controller->categoriesFailureText(), _controller->brandsFailureText()};
  }
  setLookups(categories, brands, failures);
}

void InventoryFilterSheet::_retryLookups() {
  if (_controller) _controller->retryFailedLookups();
}

// Compares with the controller's state at the time of the call, not with a copy from when the
// sheet opened.
bool InventoryFilterSheet::_canApplyNow() const { return canApply(working(), _current()); }

void InventoryFilterSheet::_applyFilters() {
  if (!_controller) return;
  // The sort is staged first because applying the filters is what reloads the list; in the other
  // order the reload would miss the new sort.
  _controller->stageSort(_working.sort.ascending, _working.sort.key);
  _controller->applySheetFilters(_working.availability, _working.brandId, _working.categoryId, _working.status);
  closeRouteOf(this);
}

void InventoryFilterSheet::_clearAll() {
  if (!_controller) return;
  _working = StockFilterChoices{};
  // A default `StockFilterChoices` is not the cleared state: the list's resting filter is status
  // "Active" with an ascending direction, so both are set by hand.
  _working.status = QStringLiteral("Active");
  _working.sort.ascending = true;
  _controller->stageSort(true, std::nullopt);
  _controller->clearFilters();
  closeRouteOf(this);
}

OverlayRoute* InventoryFilterSheet::show(QWidget* context, InventoryController* controller) {
  const QSizeF area = AppLayout::viewSize(context);
  auto* body = new InventoryFilterSheet(controller, int(area.height()));
  return FittedBottomSheet::open(context, body);
}

}  // namespace tavoro
