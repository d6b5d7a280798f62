/*
 * Computes what the data table's toolbar and filter popover show, and holds the popover's draft.
 * The maps the draft stores go through `normalizedFilterValues`, so they can be compared whole
 * with `==`, which also looks at key order. When the fields change, `setFields` has to come before
 * `appliedChanged` and `resync`, since both normalise by the stored fields.
 */
#include "shared/filters/datatable_filters.h"

#include <algorithm>

namespace tavoro {

AppFilterValues normalizedFilterValues(const QList<AppFilterField>& fields, const AppFilterValues& values) {
  AppFilterValues out;
  for (const AppFilterField& field : fields) out.set(field.key, values.value(field.key));
  return out;
}

bool hasActiveDatatableFilters(const AppFilterValues& values) {
  return activeFilterCount(values) > 0;
}

QList<ActiveFilter> datatableActiveFilters(const QList<ActiveFilter>& extra, const QList<AppFilterField>& fields,
                                           const AppFilterValues& values, FilterValuesChanged onChanged) {
  QList<ActiveFilter> chips = extra;
  chips << activeFilterChips(fields, std::move(onChanged), values);
  return chips;
}

bool datatableShowsToolbar(bool showSearch, bool hasFilterFields, bool hasToolbarActions, bool hasDateRangePicker) {
  return showSearch || hasFilterFields || hasToolbarActions || hasDateRangePicker;
}

int datatableFilterPopoverWidth(int windowWidth) {
  // A window of 600 gives 552, one of 1000 is held to 720, and one of 340 still gives 320.
  return std::clamp(windowWidth - 48, kDatatablePopoverMinWidth, kDatatablePopoverMaxWidth);
}

QPoint datatableFilterPopoverTopLeft(const QRect& filterButton) {
  return filterButton.topLeft() + QPoint(0, kDatatablePopoverOffset);
}

int datatableOptionListWidth(std::optional<int> controlWidth) {
  const int width = controlWidth && *controlWidth > 0 ? *controlWidth : 180;
  return std::clamp(width, 160, 320);
}

DatatableOptionEntries datatableOptionEntries(const QStringList& options, bool showSearch, const QString& query) {
  DatatableOptionEntries entries;
  if (!showSearch || query.trimmed().isEmpty()) {
    entries.options = options;
    return entries;
  }
  entries.options = visibleFilterOptions(options, query);
  entries.noResults = entries.options.isEmpty();
  return entries;
}

// The member order matters: `_applied` is built from `_fields`, and `_draft` copies `_applied`.
DatatableFilterDraft::DatatableFilterDraft(QList<AppFilterField> fields, const AppFilterValues& applied)
    : _fields(std::move(fields)),
      _applied(normalizedFilterValues(_fields, applied)),
      _draft(_applied) {}

void DatatableFilterDraft::change(const AppFilterValues& edited) {
  _draft = normalizedFilterValues(_fields, edited);
}

void DatatableFilterDraft::setFields(QList<AppFilterField> fields) {
  if (fields == _fields) return;
  _fields = std::move(fields);
  // A field that is new here starts as none in both maps, so if the applied values already hold a
  // text for it, the next `appliedChanged` is true and `resync` replaces the draft.
  _applied = normalizedFilterValues(_fields, _applied);
  _draft = normalizedFilterValues(_fields, _draft);
}

bool DatatableFilterDraft::appliedChanged(const AppFilterValues& applied) const {
  return normalizedFilterValues(_fields, applied) != _applied;
}

bool DatatableFilterDraft::resync(const AppFilterValues& applied) {
  if (!appliedChanged(applied)) return false;
  _applied = normalizedFilterValues(_fields, applied);
  // Edits not yet applied are dropped here.
  _draft = _applied;
  return true;
}

}  // namespace tavoro
