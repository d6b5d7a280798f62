// The chips of a list's active-filters bar and the rules that build them from the list's state:
// one chip per set filter, one for a chosen sort, and the map that resets every filter at once.
#pragma once

#include "shared/filters/filter_definitions.h"

#include <functional>

namespace tavoro {

// One chip: its text and what removing it does (none: the chip has no remove mark).
struct ActiveFilter {
  QString label;
  std::function<void()> onRemove;
};

using FilterValuesChanged = std::function<void(const AppFilterValues&)>;

// One chip per field, in field order, whose value is set and not empty: "<label>: <value>".
// Removing it calls `onChanged` with a copy of `values` in which that field's key maps to none.
QList<ActiveFilter> activeFilterChips(const QList<AppFilterField>& fields, FilterValuesChanged onChanged,
                                      const AppFilterValues& values);

// The sort chip, "Sorted: <label> · <direction label>", when the sort is active and one of the
// options has its key; else no chip. Removing it runs `onRemove`.
QList<ActiveFilter> activeSortChips(std::function<void()> onRemove, const QList<AppSortOption>& options,
                                    const AppSortValue& value);

// Each field's key, in field order, mapped to none.
AppFilterValues clearedFilterValues(const QList<AppFilterField>& fields);

}  // namespace tavoro
