/*
 * Turns a list's filter and sort state into chips whose closures carry out the removal, and builds
 * the map that switches each field off.
 */
#include "shared/filters/active_filters.h"

namespace tavoro {

QList<ActiveFilter> activeFilterChips(const QList<AppFilterField>& fields, FilterValuesChanged onChanged,
                                      const AppFilterValues& values) {
  QList<ActiveFilter> chips;
  for (const AppFilterField& field : fields) {
    if (!values.isSet(field.key)) continue;
    ActiveFilter chip;
    chip.label = field.label + QStringLiteral(": ") + *values.value(field.key);
    // The closure keeps the values as they were when the chips were built, so the chips must be
    // rebuilt after a change: with A and B set, removing A and then B through the old chips would
    // hand back a map in which A is set again.
    chip.onRemove = [onChanged, values, key = field.key] {
      if (!onChanged) return;
      AppFilterValues next = values;
      next.set(key, std::nullopt);
      onChanged(next);
    };
    chips.append(std::move(chip));
  }
  return chips;
}

QList<ActiveFilter> activeSortChips(std::function<void()> onRemove, const QList<AppSortOption>& options,
                                    const AppSortValue& value) {
  if (!value.isActive()) return {};
  const std::optional<AppSortOption> option = chosenSortOption(options, value);
  if (!option) return {};
  const QString direction = value.ascending ? option->ascendingLabel : option->descendingLabel;
  return {ActiveFilter{QStringLiteral("Sorted: ") + option->label + QStringLiteral(" · ") + direction,
                       std::move(onRemove)}};
}

AppFilterValues clearedFilterValues(const QList<AppFilterField>& fields) {
  AppFilterValues values;
  for (const AppFilterField& field : fields) values.set(field.key, std::nullopt);
  return values;
}

}  // namespace tavoro
