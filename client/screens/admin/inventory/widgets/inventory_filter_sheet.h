// The inventory list's sort and filter sheet on phone layouts ("Filter Inventory"): it edits a
// working copy of the current tab's sort and of the status, availability, category and brand
// filters, taken from the `InventoryController` when it opens. "Apply Filters" stages the sort
// and applies the four filters (one reload); "Clear All" removes the sort and clears the filters
// (status back to "Active", one reload); both close. Any other way out leaves the list as it was.
// The category and brand sections follow the controller's lists and are absent while those are
// empty; a list that failed to load shows "Failed to load categories: <error>" (brands) with
// "Retry", which asks the controller for it again. The sheet is the kit's `StockFilterSheet` with
// the prefix "inventory".
//
// Automation identifiers: "inventory_filter_sheet", "inventory_filter_title",
// "inventory_filter_clear_all", "inventory_filter_apply"; the sort section's
// "sort_chip_default", "sort_chip_<key>", "sort_direction_ascending" / "_descending"; the chips
// "inventory_filter_status_all", "inventory_filter_status_<i>" (i in the order Draft, Active,
// Archived, Discontinued, Coming Soon), "inventory_filter_availability_all",
// "inventory_filter_availability_<KEY>", "inventory_filter_category_all",
// "inventory_filter_category_<id>", "inventory_filter_brand_all", "inventory_filter_brand_<id>"
// (ids in text form); the sections "inventory_filter_section_<status|availability|category|brand>";
// a failed list's "inventory_filter_<category|brand>_failure" and "inventory_filter_<category|brand>_retry".
#pragma once

#include <QPointer>

#include "screens/admin/inventory/inventory_controller.h"
#include "widgets/shared/filters/stock_filter_sheet.h"

namespace tavoro {

class OverlayRoute;

class InventoryFilterSheet : public StockFilterSheet {
  Q_OBJECT

 public:
  using Choices = InventoryController::SheetStart;

  // "Clear All" shows while a category, brand, availability or status is chosen (not for a sort
  // alone).
  static bool showsClearAll(const Choices& working);
  // "Apply Filters" is enabled while one of the four filters differs from the list's (ids by their
  // text form), or, with those equal, the sort key (blank counts as none) or its direction does.
  static bool canApply(const Choices& working, const Choices& current);

  InventoryFilterSheet(InventoryController* controller, int windowHeight, QWidget* parent = nullptr);

  // Opens the sheet over `context` as a modal bottom sheet; it closes itself.
  static OverlayRoute* show(QWidget* context, InventoryController* controller);
  using QWidget::show;

  Choices working() const;

 private:
  Choices _current() const;
  void _rebuildSortSection();
  void _rebuildLookupSections();
  bool _canApplyNow() const override;
  void _applyFilters() override;
  void _retryLookups() override;
  void _clearAll() override;

  QPointer<InventoryController> _controller;
};

}  // namespace tavoro
