/*
 * Works out how tall a picker sheet opens, which rows its search text leaves and what the create
 * row says. The functions keep no state, and the filter returns positions in the list of labels it
 * was given.
 */
#include "shared/helpers/search_picker_rules.h"

#include <algorithm>

namespace tavoro {

PickerSheetSizes pickerSheetSizes(std::optional<double> initial, std::optional<double> minimum) {
  PickerSheetSizes sizes;
  sizes.initial = std::clamp(initial.value_or(0.6), 0.25, 0.92);
  // Clamped after the initial height, which is its upper bound: an initial of 0.3 with no minimum
  // lowers the default 0.35 to 0.3.
  sizes.minimum = std::clamp(minimum.value_or(0.35), 0.15, sizes.initial);
  sizes.maximum = 0.92;
  return sizes;
}

QList<int> pickerFilter(const QStringList& labels, const QString& searchText) {
  const QString q = searchText.toLower();
  QList<int> shown;
  shown.reserve(labels.size());
  for (int i = 0; i < labels.size(); ++i) {
    if (q.isEmpty() || labels.at(i).toLower().contains(q)) shown.append(i);
  }
  return shown;
}

QString pickerCreateLabel(const QString& searchText, bool nothingShown, const std::optional<QString>& createLabel) {
  const QString trimmed = searchText.trimmed();
  if (!trimmed.isEmpty() && nothingShown) return QStringLiteral("Create \"%1\"").arg(trimmed);
  return createLabel.value_or(QStringLiteral("Add new"));
}

}  // namespace tavoro
