// The date range panel's rules, apart from its widgets: the draft period, the highlighted preset,
// the mode, the months the calendars show, the month grid's year, and what the calendars select.
// The panel feeds it the user's actions (a preset, a mode, a day click, a month shift, a month of
// the grid) and shows the result; nothing here is handed back until the host applies `draft()`.
#pragma once

#include "shared/date_range/app_date_range.h"

#include <QList>

#include <optional>

namespace tavoro {

// What a calendar selects: nothing, one day (day mode), or a range whose end may be missing.
struct AppDateRangeCalendarSelection {
  enum class Kind { none, single, range };
  Kind kind = Kind::none;
  std::optional<QDate> start;
  std::optional<QDate> end;

  static AppDateRangeCalendarSelection single(QDate day) { return {Kind::single, day, day}; }
  static AppDateRangeCalendarSelection span(std::optional<QDate> start, std::optional<QDate> end) {
    return {Kind::range, start, end};
  }
  bool contains(QDate day) const;
  friend bool operator==(const AppDateRangeCalendarSelection&, const AppDateRangeCalendarSelection&) = default;
};

// A range calendar's own click rule: a lone start, or a start and an end on the same day, is
// completed to the span between it and the clicked day (the earlier day first); otherwise
// (nothing, or a span of two or more days) the click starts a new range at that day.
AppDateRangeCalendarSelection appDateRangeAfterClick(const AppDateRangeCalendarSelection& current, QDate clicked);

class AppDateRangePanelState {
 public:
  struct MonthCell {
    int month = 1;
    bool selected = false;
    bool current = false;
    bool disabled = false;
  };

  // `modes` must not be empty (the host does not open a panel without one).
  AppDateRangePanelState(const AppDateRange& value, QList<AppDateRangePreset> presets, QList<AppDateRangeMode> modes,
                         QDate minDate, QDate maxDate, QDate today);

  // Read side ----------------------------------------------------------------------------------
  const AppDateRange& draft() const { return _draft; }
  std::optional<AppDateRangePreset> preset() const { return _preset; }
  AppDateRangeMode mode() const { return _mode; }
  QDate leftMonth() const { return _leftMonth; }
  QDate rightMonth() const { return _leftMonth.addMonths(1); }
  int gridYear() const { return _gridYear; }
  QDate today() const { return _today; }
  QDate minDate() const { return _minDate; }
  QDate maxDate() const { return _maxDate; }
  const QList<AppDateRangePreset>& presets() const { return _presets; }
  const QList<AppDateRangeMode>& modes() const { return _modes; }
  // Only a month chooser: modes exactly [month] and no presets. Picking a month applies it.
  bool monthOnly() const;
  bool showsModeControl() const { return _modes.size() >= 2; }
  // What both calendars select (they always agree).
  const AppDateRangeCalendarSelection& calendarSelection() const { return _selection; }

  // Month grid
  bool canShowPreviousYear() const { return _minDate.year() < _gridYear; }
  bool canShowNextYear() const { return _gridYear < _maxDate.year(); }
  MonthCell monthCell(int month) const;

  // Events ---------------------------------------------------------------------------------------
  void switchMode(AppDateRangeMode mode);
  void applyPreset(AppDateRangePreset preset);
  // A click on a day of either calendar (days outside the bounds never reach here).
  void clickDay(QDate day);
  // A selection a calendar reports; ignored while the panel is applying its own update.
  void calendarChanged(const AppDateRangeCalendarSelection& selection);
  // Shifts both calendars by whole months; the draft stays and the bounds do not limit it.
  void shiftMonths(int months);
  // The grid's year arrows (ignored where the arrow is hidden).
  void stepGridYear(int years);
  // Picks a month of the grid's year; false when it is disabled. True means month-only use
  // applies the draft at once.
  bool pickMonth(int month);

  bool isSyncing() const { return _syncing; }

 private:
  void synchronise();
  void setDraft(const AppDateRange& draft);
  QDate anchor() const;

  QList<AppDateRangePreset> _presets;
  QList<AppDateRangeMode> _modes;
  QDate _minDate;
  QDate _maxDate;
  QDate _today;
  AppDateRange _draft;
  std::optional<AppDateRangePreset> _preset;
  AppDateRangeMode _mode = AppDateRangeMode::range;
  QDate _leftMonth;
  int _gridYear = 0;
  AppDateRangeCalendarSelection _selection;
  bool _syncing = false;
};

}  // namespace tavoro
