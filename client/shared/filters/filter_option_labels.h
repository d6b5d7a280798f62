#pragma once

// Filters whose choices are kept as the labels a select field shows (the desktop tables' filter
// row), mapped to the records they name: an option list with `id` and `displayLabel()`.

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

#include "shared/filters/filter_definitions.h"
#include "shared/models/json_id.h"

namespace tavoro {

// An empty text is "no choice", as everywhere in the filter kit.
inline std::optional<QString> chosenFilterText(const std::optional<QString>& value) {
  if (!value || value->trimmed().isEmpty()) return std::nullopt;
  return value;
}

// The values with each of `keys` present, in that order (an absent key as none); others dropped.
inline AppFilterValues filterValuesWithKeys(const AppFilterValues& values, std::initializer_list<QString> keys) {
  AppFilterValues copy;
  for (const QString& key : keys) copy.set(key, values.value(key));
  return copy;
}

// The id of the first option whose display label is `label`; none without a label or a match.
template <class Option>
Id optionIdForLabel(const QList<Option>& options, const std::optional<QString>& label) {
  if (!chosenFilterText(label)) return Id();
  for (const Option& option : options)
    if (option.displayLabel() == *label) return option.id;
  return Id();
}

// A select field over `options` with "All" as the choice that switches it off.
inline AppFilterField selectFilterField(const QString& key, const QString& label, const QStringList& options,
                                        std::optional<bool> showSearch) {
  AppFilterField field;
  field.key = key;
  field.label = label;
  field.options = options;
  field.allLabel = QStringLiteral("All");
  field.showSearch = showSearch;
  return field;
}

// The display labels of the options, in their order.
template <class Option>
QStringList optionDisplayLabels(const QList<Option>& options) {
  QStringList labels;
  for (const Option& option : options) labels << option.displayLabel();
  return labels;
}

}  // namespace tavoro
