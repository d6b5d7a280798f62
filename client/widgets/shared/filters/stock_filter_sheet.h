// The body of a stock list's sort and filter sheet on phone layouts ("Filter Inventory"), shared
// by the inventory and the supplies lists: the title row with "Clear All", "Sort by", the status
// and availability chips, the category and brand sections (absent while their lists are empty;
// a list that failed to load shows its section with the failure's text and "Retry"), and "Apply
// Filters". It edits a working copy of the choices; the chip rules are the same for
// every list (a status or availability chip tapped again goes back to "All", a category or brand
// chip stays chosen until "All"). A list's own sheet decides when "Apply Filters" is enabled and
// what Apply and Clear All do.
//
// Automation identifiers, after the list's prefix P: "P_filter_sheet", "P_filter_title",
// "P_filter_clear_all", "P_filter_apply", "P_filter_content", "P_filter_scroll",
// "P_filter_lookups", "P_filter_caption", "P_filter_divider"; the sort section's
// "sort_chip_default", "sort_chip_<key>", "sort_direction_ascending" / "_descending"; the chips
// "P_filter_status_all", "P_filter_status_<i>" (i in the order Draft, Active, Archived,
// Discontinued, Coming Soon), "P_filter_availability_all", "P_filter_availability_<KEY>",
// "P_filter_category_all", "P_filter_category_<id>", "P_filter_brand_all", "P_filter_brand_<id>"
// (ids in text form); the sections "P_filter_section_<status|availability|category|brand>"; a
// failed list's "P_filter_<category|brand>_failure" text and "P_filter_<category|brand>_retry".
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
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
class PrimaryButton;

// What a stock filter sheet edits: the sort and the four filters.
struct StockFilterChoices {
  AppSortValue sort{std::nullopt, false};
  Id categoryId;
  Id brandId;
  std::optional<QString> availability;
  std::optional<QString> status;
};

class StockFilterSheet : public QWidget {
  Q_OBJECT

 public:
  struct AvailabilityChoice {
    QString label;
    QString value;  // the key
    QColor colour;
  };
  struct LookupChoice {
    Id id;
    QString name;
  };
  // The texts of lookup lists that failed to load; none for a list that loaded.
  struct LookupFailures {
    std::optional<QString> categories;
    std::optional<QString> brands;
  };

  // Ids compare by their text form, so 12 and "12" are the same choice.
  static bool sameId(const Id& a, const Id& b);
  // A blank sort key is the default order (none).
  static std::optional<QString> sortKeyOrNone(const std::optional<QString>& key);
  // "Clear All" shows while a category, brand, availability or status is chosen (not for a sort
  // alone).
  static bool showsClearAll(const StockFilterChoices& working);

  QAbstractButton* clearAllButton() const;
  PrimaryButton* applyButton() const { return _apply; }

 protected:
  // `prefix` starts every identifier; `availability` gives the availability chips in order.
  StockFilterSheet(const QString& prefix, QList<AvailabilityChoice> availability, int windowHeight,
                   QWidget* parent);

  // Builds the sort section anew over `options` (never from its own tap).
  void setSortOptions(const QList<AppSortOption>& options);
  // Builds the category and brand sections anew, then refreshes. A list with a failure shows its
  // text and "Retry" (`_retryLookups`) in place of its chips.
  void setLookups(const QList<LookupChoice>& categories, const QList<LookupChoice>& brands,
                  const LookupFailures& failures = {});
  // Shows the working copy: chips, sort, "Clear All" and whether "Apply Filters" acts.
  void refresh();

  // Whether the working copy differs enough from the list's for "Apply Filters".
  virtual bool _canApplyNow() const = 0;
  virtual void _applyFilters() = 0;
  virtual void _clearAll() = 0;
  // "Retry" of a failed lookup list: asks the list's owner to load it again.
  virtual void _retryLookups() {}

  StockFilterChoices _working;

 private:
  QString _prefix;
  QList<AvailabilityChoice> _availability;
  QWidget* _sortHolder = nullptr;
  QPointer<AppSortSection> _sortSection;
  QPushButton* _clearAllButton = nullptr;
  PrimaryButton* _apply = nullptr;
  FilterChoiceChip* _statusAll = nullptr;
  QList<DotFilterChip*> _statusChips;  // in the status order
  FilterChoiceChip* _availabilityAll = nullptr;
  QList<DotFilterChip*> _availabilityChips;  // in the choice order
  QWidget* _lookupSections = nullptr;
  QVBoxLayout* _lookupLayout = nullptr;
  QList<FilterChoiceChip*> _categoryChips;  // "All" first
  QList<FilterChoiceChip*> _brandChips;     // "All" first
  QList<Id> _categoryIds;                   // of the chips after "All"
  QList<Id> _brandIds;
};

}  // namespace tavoro
