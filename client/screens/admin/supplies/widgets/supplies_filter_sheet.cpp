/*
 * Stages sort and filter choices in `_working` and hands them to the controller together when the
 * user applies or clears. The constructor fills `_working` from the controller, and `canApply`
 * later compares it with the controller's state at that moment, so a change made elsewhere while
 * the sheet is open counts as a difference too. The controller is held by a guarded pointer: once
 * it is gone, nothing can be applied and the lookup lists come out empty.
 */
#include "screens/admin/supplies/widgets/supplies_filter_sheet.h"

#include "app/layout/app_layout.h"
#include "screens/admin/supplies/supplies_controller.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro::supplies {

namespace {

QList<StockFilterSheet::AvailabilityChoice> suppliesSheetAvailability() {
  QList<StockFilterSheet::AvailabilityChoice> choices;
  for (const InventoryAvailabilityOption& option : availabilityOptions()) {
    choices.append({option.label, option.value, option.colour});
  }
  return choices;
}

}  // namespace

SuppliesFilterSheet::Choices SuppliesFilterSheet::choicesOf(const SuppliesController& controller) {
  return {AppSortValue{controller.sortBy(), controller.sortAscending()}, controller.selectedCategoryId,
          controller.selectedBrandId, controller.selectedAvailability, controller.selectedStatus};
}

bool SuppliesFilterSheet::canApply(const Choices& working, const Choices& current) {
  if (!sameId(working.categoryId, current.categoryId)) return true;
  if (!sameId(working.brandId, current.brandId)) return true;
  if (working.availability != current.availability || working.status != current.status) return true;
  // A blank key and no key compare as equal. A working key of "" descending against no key
  // ascending gives false: the keys match, and the missing key ends the last test before the
  // directions are compared.
  const std::optional<QString> key = sortKeyOrNone(working.sort.key);
  if (key != sortKeyOrNone(current.sort.key)) return true;
  // The default order has no direction.
  return key && working.sort.ascending != current.sort.ascending;
}

SuppliesFilterSheet::SuppliesFilterSheet(SuppliesController* controller, int windowHeight, QWidget* parent)
    : StockFilterSheet(QStringLiteral("supplies"), suppliesSheetAvailability(), windowHeight, parent),
      _controller(controller) {
  // Filled before the sections below are set up, so they start from the controller's choices and
  // not from an empty set.
  if (_controller) _working = choicesOf(*_controller);
  setSortOptions(SuppliesController::sortOptions());
  // The lists can arrive or fail while the sheet is open, so the sections are built again on each
  // change.
  if (_controller)
    connect(_controller, &SuppliesController::lookupsChanged, this, [this] { _rebuildLookupSections(); });
  _rebuildLookupSections();
}

void SuppliesFilterSheet::_rebuildLookupSections() {
  QList<LookupChoice> categories;
  QList<LookupChoice> brands;
  LookupFailures failures;
  if (_controller) {
    // An option without a name stays in the list with empty text, so its id can still be chosen.
    for (const InventoryCategoryOption& option : _controller->categories())
      categories.append({option.id, option.name.value_or(QString())});
    for (const InventoryBrandOption& option : _controller->brands())
      brands.append({option.id, option.name.value_or(QString())});
    failures = {_controller->categoriesFailureText(), _controller->brandsFailureText()};
  }
  setLookups(categories, brands, failures);
}

void SuppliesFilterSheet::_retryLookups() {
  if (_controller) _controller->retryFailedLookups();
}

bool SuppliesFilterSheet::_canApplyNow() const { return _controller && canApply(_working, choicesOf(*_controller)); }

void SuppliesFilterSheet::_applyFilters() {
  if (!_controller) return;
  // Must come before the filters: the reload they start is the one that carries the staged sort.
  _controller->stageSort(_working.sort.ascending, _working.sort.key.value_or(QString()));
  // Brand goes before category here, the reverse of their order in `Choices`.
  _controller->applySheetFilters(_working.availability, _working.brandId, _working.categoryId, _working.status);
  closeRouteOf(this);
}

void SuppliesFilterSheet::_clearAll() {
  if (!_controller) return;
  _working = Choices{};
  _working.sort.ascending = true;
  // `clearFilters` goes back to "Active", while an empty status would mean all of them.
  _working.status = QStringLiteral("Active");
  _controller->stageSort(true, QString());
  _controller->clearFilters();
  closeRouteOf(this);
}

OverlayRoute* SuppliesFilterSheet::show(QWidget* context, SuppliesController* controller) {
  const QSizeF area = AppLayout::viewSize(context);
  auto* body = new SuppliesFilterSheet(controller, int(area.height()));
  return FittedBottomSheet::open(context, body);
}

}  // namespace tavoro::supplies
