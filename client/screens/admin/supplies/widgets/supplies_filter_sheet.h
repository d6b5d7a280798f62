// The supplies list's sort and filter sheet on phone layouts ("Filter Inventory"): a working copy
// of the sort and of the status, availability, category and brand filters, taken from the
// `SuppliesController` when it opens. "Apply Filters" (enabled while anything differs from the
// list's, the sort alone too) stages the sort and applies the four filters in one reload; "Clear
// All" (shown while any filter is staged, the default "Active" too) removes the sort and clears the
// filters (status back to "Active", one reload); both close. Any other way out changes nothing.
// The category and brand sections follow the controller's lists and are absent while they are
// empty.
//
// Automation identifiers: "supplies_filter_sheet", "supplies_filter_clear_all",
// "supplies_filter_apply"; the sort section's "sort_chip_default", "sort_chip_<key>",
// "sort_direction_ascending" / "_descending"; the chips "supplies_filter_status_all",
// "supplies_filter_status_<i>" (Draft, Active, Archived, Discontinued, Coming Soon),
// "supplies_filter_availability_all", "supplies_filter_availability_<KEY>",
// "supplies_filter_category_all", "supplies_filter_category_<id>", "supplies_filter_brand_all",
// "supplies_filter_brand_<id>"; the sections "supplies_filter_section_<category|brand>".
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "shared/filters/filter_definitions.h"
#include "shared/models/json_id.h"

class QAbstractButton;
class QPushButton;
class QVBoxLayout;

namespace tavoro {
class AppSortSection;
class DotFilterChip;
class FilterChoiceChip;
class OverlayRoute;
class PrimaryButton;
}  // namespace tavoro

namespace tavoro::supplies {

class SuppliesController;

class SuppliesFilterSheet : public QWidget {
  Q_OBJECT

 public:
  struct Choices {
    AppSortValue sort{std::nullopt, false};
    Id categoryId;
    Id brandId;
    std::optional<QString> availability;
    std::optional<QString> status;
  };
  static Choices choicesOf(const SuppliesController& controller);
  static bool showsClearAll(const Choices& working);
  // A filter differs (ids by their text form), or the sort does: its key (blank counts as none),
  // and with a key its direction.
  static bool canApply(const Choices& working, const Choices& current);

  SuppliesFilterSheet(SuppliesController* controller, int windowHeight, QWidget* parent = nullptr);

  // Opens the sheet over `context` as a modal bottom sheet; it closes itself.
  static OverlayRoute* show(QWidget* context, SuppliesController* controller);
  using QWidget::show;

  const Choices& working() const { return _working; }
  QAbstractButton* clearAllButton() const;
  PrimaryButton* applyButton() const { return _apply; }

  void _applyFilters();
  void _clearAll();

 private:
  void _rebuildLookupSections();
  void _refresh();

  QPointer<SuppliesController> _controller;
  Choices _working;
  AppSortSection* _sortSection = nullptr;
  QPushButton* _clearAllButton = nullptr;
  PrimaryButton* _apply = nullptr;
  FilterChoiceChip* _statusAll = nullptr;
  QList<DotFilterChip*> _statusChips;
  FilterChoiceChip* _availabilityAll = nullptr;
  QList<DotFilterChip*> _availabilityChips;
  QWidget* _lookupSections = nullptr;
  QVBoxLayout* _lookupLayout = nullptr;
  QList<FilterChoiceChip*> _categoryChips;  // "All" first
  QList<FilterChoiceChip*> _brandChips;     // "All" first
  QList<Id> _categoryIds;                   // of the chips after "All"
  QList<Id> _brandIds;
};

}  // namespace tavoro::supplies
