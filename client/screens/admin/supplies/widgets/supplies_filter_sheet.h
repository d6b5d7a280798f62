// The supplies list's sort and filter sheet on phone layouts ("Filter Inventory"): a working copy
// of the sort and of the status, availability, category and brand filters, taken from the
// `SuppliesController` when it opens. "Apply Filters" (enabled while anything differs from the
// list's, the sort alone too) stages the sort and applies the four filters in one reload; "Clear
// All" (shown while any filter is staged, the default "Active" too) removes the sort and clears the
// filters (status back to "Active", one reload); both close. Any other way out changes nothing.
// The category and brand sections follow the controller's lists and are absent while they are
// empty; a list that failed to load shows "Failed to load categories: <error>" (brands) with
// "Retry", which asks the controller for it again. The sheet is the kit's `StockFilterSheet` with
// the prefix "supplies".
//
// Automation identifiers: "supplies_filter_sheet", "supplies_filter_clear_all",
// "supplies_filter_apply"; the sort section's "sort_chip_default", "sort_chip_<key>",
// "sort_direction_ascending" / "_descending"; the chips "supplies_filter_status_all",
// "supplies_filter_status_<i>" (Draft, Active, Archived, Discontinued, Coming Soon),
// "supplies_filter_availability_all", "supplies_filter_availability_<KEY>",
// "supplies_filter_category_all", "supplies_filter_category_<id>", "supplies_filter_brand_all",
// "supplies_filter_brand_<id>"; the sections "supplies_filter_section_<category|brand>"; a failed
// list's "supplies_filter_<category|brand>_failure" and "supplies_filter_<category|brand>_retry".
#pragma once

#include <QPointer>

#include "widgets/shared/filters/stock_filter_sheet.h"

namespace tavoro {
class OverlayRoute;
}  // namespace tavoro

namespace tavoro::supplies {

class SuppliesController;

class SuppliesFilterSheet : public StockFilterSheet {
  Q_OBJECT

 public:
  using Choices = StockFilterChoices;
  static Choices choicesOf(const SuppliesController& controller);
  // A filter differs (ids by their text form), or the sort does: its key (blank counts as none),
  // and with a key its direction.
  static bool canApply(const Choices& working, const Choices& current);

  SuppliesFilterSheet(SuppliesController* controller, int windowHeight, QWidget* parent = nullptr);

  // Opens the sheet over `context` as a modal bottom sheet; it closes itself.
  static OverlayRoute* show(QWidget* context, SuppliesController* controller);
  using QWidget::show;

  const Choices& working() const { return _working; }

  void _applyFilters() override;
  void _clearAll() override;
  void _retryLookups() override;

 private:
  void _rebuildLookupSections();
  bool _canApplyNow() const override;

  QPointer<SuppliesController> _controller;
};

}  // namespace tavoro::supplies
