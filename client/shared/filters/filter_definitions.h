// How list screens declare and hold their filters and sorting: the filter definition, the
// filter-values map, the sort option and sort value, the state of an open filter sheet and the
// API date reader. Pure values and rules; the sheet and the buttons that show them are widgets.
#pragma once

#include "shared/models/json_fwd.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

namespace tavoro {

// One filter value: a text, or none. None, an absent key and an empty text all leave the list
// unfiltered by that key, but none and "" are different values (the sheet reports a change
// between them).
using FilterValue = std::optional<QString>;

// The filter-values map: filter key → value, in insertion order. Setting a key that is already
// there keeps its place; a new key goes to the end.
class AppFilterValues {
 public:
  using Entry = std::pair<QString, FilterValue>;

  AppFilterValues() = default;
  AppFilterValues(std::initializer_list<Entry> entries);

  // The key's value; none when the key is absent.
  FilterValue value(const QString& key) const;
  bool contains(const QString& key) const;
  // The key maps to a non-empty text.
  bool isSet(const QString& key) const;
  void set(const QString& key, FilterValue value);
  void remove(const QString& key);

  QStringList keys() const;
  const QList<Entry>& entries() const { return _entries; }
  qsizetype size() const { return _entries.size(); }
  bool isEmpty() const { return _entries.isEmpty(); }

  // Same keys in the same order with the same values.
  bool operator==(const AppFilterValues& other) const = default;

  // A JSON object in key order, none as null (a list request's "filters").
  Json toJson() const;
  // The text members of an object (null as none; other kinds are skipped); not an object: empty.
  static AppFilterValues fromJson(const Json& json);

 private:
  QList<Entry> _entries;
};

enum class AppFilterFieldType { select, date };

struct AppFilterField {
  // Key in the values map and in the list request's "filters".
  QString key;
  // Section title in the sheet and prefix of the active chip.
  QString label;
  AppFilterFieldType type = AppFilterFieldType::select;
  // Offered values in display order; the chosen option's text is the stored value.
  QStringList options;
  // Caption of the choice that switches the filter off.
  QString allLabel = QStringLiteral("All");
  // Caption of an empty date-kind filter.
  QString anyDateLabel = QStringLiteral("Any date");
  // Forces the searchable option list on or off; none lets `effectiveShowSearch` decide.
  std::optional<bool> showSearch;

  // `showSearch` when set; otherwise a searchable list for more than 16 options.
  bool effectiveShowSearch() const;

  bool operator==(const AppFilterField& other) const = default;
};

struct AppSortOption {
  QString key;  // the list's sort_by
  QString label;
  QString ascendingLabel;
  QString descendingLabel;

  bool operator==(const AppSortOption& other) const = default;
};

struct AppSortValue {
  // The chosen option's key; none or empty: the list's default order.
  std::optional<QString> key;
  bool ascending = true;

  bool isActive() const { return key && !key->isEmpty(); }
  AppSortValue copyWith(bool newAscending) const { return {key, newAscending}; }
  bool operator==(const AppSortValue& other) const = default;
};

// What an applied filter sheet hands back.
struct AppFilterResult {
  AppSortValue sort;
  AppFilterValues values;

  bool operator==(const AppFilterResult& other) const = default;
};

// The options shown for a search text: all of them for a blank text, else those whose lower-case
// text contains the trimmed, lower-cased search text, in their order.
QStringList visibleFilterOptions(const QStringList& options, const QString& searchText);

// The hint of a field's search box: "Search " + the label in lower case + "...".
QString filterSearchHint(const QString& label);

// For every field key the two maps hold the same value (none equals only none; "" is not none).
// Keys of no field are not compared.
bool sameFilterValues(const QList<AppFilterField>& fields, const AppFilterValues& a, const AppFilterValues& b);

// How many values of the map (over all its keys) are set and not empty.
int activeFilterCount(const AppFilterValues& values);

// The sort the sort section reports when an option chip is tapped: that option with the current
// direction, or the default value when the option is already chosen.
AppSortValue sortAfterOptionTap(const AppSortValue& current, const QString& optionKey);

// The sort option whose key the value holds, or none.
std::optional<AppSortOption> chosenSortOption(const QList<AppSortOption>& options, const AppSortValue& value);

// The state of one open filter sheet: a copy of the values and sort it was opened with, edited by
// the user's taps until the sheet is applied or dismissed.
class AppFilterSheetState {
 public:
  AppFilterSheetState(QList<AppFilterField> fields, AppSortValue sort, AppFilterValues values);

  const QList<AppFilterField>& fields() const { return _fields; }
  const AppFilterValues& values() const { return _values; }
  const AppSortValue& sort() const { return _sort; }
  FilterValue value(const QString& key) const { return _values.value(key); }

  // The all chip or row: the filter off.
  void chooseAll(const QString& key);
  // An option chip: that option, or off when it is already the value (a second tap).
  void toggleOption(const QString& key, const QString& option);
  // An option row of the searchable list: that option (a selected row stays selected).
  void chooseOption(const QString& key, const QString& option);
  void setSort(AppSortValue sort);
  // "Clear All": every field's key maps to none (the keys stay), the sort goes to the default.
  void clearAll();

  // The sort or a field's value differs from what the sheet was opened with (none ≠ "").
  bool hasChanges() const;
  // Any value (over all keys) is set and not empty, or a sort key is chosen.
  bool hasAny() const;

  AppFilterResult result() const { return {_sort, _values}; }

 private:
  QList<AppFilterField> _fields;
  AppSortValue _initialSort;
  AppFilterValues _initialValues;
  AppSortValue _sort;
  AppFilterValues _values;
};

// Reads an API date. A text of exactly three "-"-separated whole numbers is that year, month and
// day as a calendar date, parts out of range rolling over into the next month or year (month 13
// is January of the next year, day 0 the last day of the month before); three parts that are not
// all whole numbers give none. Any other text is read as an ISO 8601 date-time (for example
// "20240307" or "20240307T101500Z") and gives its date (in UTC when it names a zone), or none.
std::optional<QDate> parseApiDate(const QString& text);

}  // namespace tavoro
