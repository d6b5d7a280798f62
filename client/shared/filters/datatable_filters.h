// The rules of the data table's toolbar and filter popover: the normalised values map, the
// filter button's active look, the chips row, the popover's and the option list's geometry, the
// option list's entries, and the popover's draft with its staging rules. Pure values; the
// toolbar and popover widgets carry them out.
#pragma once

#include "shared/filters/active_filters.h"

#include <QRect>

#include <optional>

namespace tavoro {

// One entry per field, in field order, holding the given map's value for the field's key (none
// when the key is missing); keys of no field are dropped.
AppFilterValues normalizedFilterValues(const QList<AppFilterField>& fields, const AppFilterValues& values);

// The filter button's active look without an open popover: some value is a non-empty text. An
// empty text switches a filter off, as on the list screens.
bool hasActiveDatatableFilters(const AppFilterValues& values);

// The chips row: `extra` first, in order, then one "<label>: <value>" chip per field with a
// non-empty value. Removing a filter chip hands `onChanged` a copy of `values` (every key kept)
// with that field's key set to none; without `onChanged` removal does nothing.
QList<ActiveFilter> datatableActiveFilters(const QList<ActiveFilter>& extra, const QList<AppFilterField>& fields,
                                           const AppFilterValues& values, FilterValuesChanged onChanged);

// The toolbar shows when it has any of a search box, filter fields, trailing actions or a
// date-range picker.
bool datatableShowsToolbar(bool showSearch, bool hasFilterFields, bool hasToolbarActions, bool hasDateRangePicker);

// Popover geometry: its top-left corner 44 below the filter button's top-left corner, left
// edges aligned; width the window width − 48 within 320…720.
inline constexpr int kDatatablePopoverOffset = 44;
inline constexpr int kDatatablePopoverMinWidth = 320;
inline constexpr int kDatatablePopoverMaxWidth = 720;
int datatableFilterPopoverWidth(int windowWidth);
QPoint datatableFilterPopoverTopLeft(const QRect& filterButton);

// A filter control's floating panel: 46 below the trigger's top, left edges aligned; the option
// list as wide as the control (180 when it has no width yet) within 160…320, at most 280 high.
inline constexpr int kDatatablePanelOffset = 46;
inline constexpr int kDatatableOptionListMaxHeight = 280;
int datatableOptionListWidth(std::optional<int> controlWidth);

// The entries of a select control's option list for a query: "All" first (none), then the
// options (only those containing the trimmed query, ignoring case, while the search box is on and
// the query is not blank), then `noResults` when the search box is on, the query is not blank and
// nothing matched.
struct DatatableOptionEntries {
  QStringList options;
  bool noResults = false;
};
DatatableOptionEntries datatableOptionEntries(const QStringList& options, bool showSearch, const QString& query);

// The popover's draft. It opens with the normalised applied values and remembers them; edits
// replace it with their normalised map. A rebuild of the toolbar with new applied values calls
// `appliedChanged`: only when they differ from the ones remembered (normalised) does the draft
// need replacing (after the frame, by `resync`); a draft that differs from unchanged applied
// values is the user's edit and stays.
class DatatableFilterDraft {
 public:
  DatatableFilterDraft(QList<AppFilterField> fields, const AppFilterValues& applied);

  const AppFilterValues& values() const { return _draft; }
  const AppFilterValues& appliedAtSync() const { return _applied; }
  void change(const AppFilterValues& edited);
  // The fields changed on a rebuild: the draft and the remembered values follow the new fields.
  void setFields(QList<AppFilterField> fields);
  // Whether these applied values differ from those the draft last took.
  bool appliedChanged(const AppFilterValues& applied) const;
  // Replaces the draft with the normalised applied values when they still differ from the
  // remembered ones; returns whether it did.
  bool resync(const AppFilterValues& applied);
  // What Apply reports: a new normalised map of the draft.
  AppFilterValues applyResult() const { return normalizedFilterValues(_fields, _draft); }

 private:
  QList<AppFilterField> _fields;
  AppFilterValues _applied;
  AppFilterValues _draft;
};

}  // namespace tavoro
