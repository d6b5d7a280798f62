/*
 * Holds a draft range and keeps the highlighted preset, mode, visible months and calendar
 * selection in line with it. User actions change the draft, mostly through setDraft, which matches
 * the preset again; synchronise then rebuilds the selection from the draft where an action needs
 * it. Calendar reports travel the other way, from selection to draft. Today is fixed at
 * construction, so presets keep their meaning for the life of the object.
 */
#include "shared/date_range/app_date_range_panel_state.h"

namespace tavoro {

namespace {

QDate firstOfMonthOf(QDate day) {
  return QDate(day.year(), day.month(), 1);
}

AppDateRange wholeMonthOf(int year, int month) {
  return {appCalendarDate(year, month, 1), appCalendarDate(year, month + 1, 0)};
}

}  // namespace

bool AppDateRangeCalendarSelection::contains(QDate day) const {
  if (kind == Kind::none || !start) return false;
  // A missing end counts as the start day, so a lone start contains just itself.
  const QDate last = end.value_or(*start);
  return day >= *start && day <= last;
}

AppDateRangeCalendarSelection appDateRangeAfterClick(const AppDateRangeCalendarSelection& current, QDate clicked) {
  // Equal ends count as open because calendarChanged stores a first click as a one-day span;
  // without this test the second click would start again. Clicks on March 5, then March 2, give
  // March 2 to 5, and a third click starts a new range.
  const bool open = current.kind == AppDateRangeCalendarSelection::Kind::range && current.start &&
                    (!current.end || *current.end == *current.start);
  if (!open) return AppDateRangeCalendarSelection::span(clicked, std::nullopt);
  const QDate other = *current.start;
  return AppDateRangeCalendarSelection::span(std::min(other, clicked), std::max(other, clicked));
}

AppDateRangePanelState::AppDateRangePanelState(const AppDateRange& value, QList<AppDateRangePreset> presets,
                                               QList<AppDateRangeMode> modes, QDate minDate, QDate maxDate,
                                               QDate today)
    : _presets(std::move(presets)), _modes(std::move(modes)), _minDate(minDate), _maxDate(maxDate), _today(today) {
  if (_modes.isEmpty()) _modes = {AppDateRangeMode::range};
  if (value.isComplete()) {
    _draft = value;
    _preset = matchAppDateRangePreset(_draft, _today);
  } else {
    // A value with one end missing is dropped whole, so the draft starts either complete or empty.
    _draft = {};
    _preset = AppDateRangePreset::all;
  }
  const QDate start = anchor();
  _leftMonth = firstOfMonthOf(start);
  _gridYear = start.year();
  _mode = appDateRangeModeOf(_draft);
  if (_modes.contains(_mode)) {
    synchronise();
  } else {
    // The value's natural mode is not offered, so the first offered mode reshapes the draft: March
    // 5 to 9 in a month-only panel becomes March 1 to 31.
    switchMode(_modes.first());
  }
}

bool AppDateRangePanelState::monthOnly() const {
  return _modes == QList<AppDateRangeMode>{AppDateRangeMode::month} && _presets.isEmpty();
}

QDate AppDateRangePanelState::anchor() const {
  return _draft.start().value_or(_today);
}

void AppDateRangePanelState::setDraft(const AppDateRange& draft) {
  _draft = draft;
  _preset = matchAppDateRangePreset(_draft, _today);
}

void AppDateRangePanelState::synchronise() {
  // While this flag is set calendarChanged returns at once, so a report arriving during the update
  // cannot overwrite the draft.
  _syncing = true;
  if (_mode == AppDateRangeMode::day) {
    _selection = _draft.start() ? AppDateRangeCalendarSelection::single(*_draft.start()) : AppDateRangeCalendarSelection{};
  } else if (_draft.isComplete()) {
    _selection = AppDateRangeCalendarSelection::span(_draft.start(), _draft.end());
  } else {
    _selection = {};
  }
  _syncing = false;
}

void AppDateRangePanelState::switchMode(AppDateRangeMode mode) {
  // Read before the draft is replaced, so the new draft, the calendars and the grid year share one
  // starting day. From March 5 to 9, day mode gives March 5 alone, and range mode keeps both ends.
  const QDate start = anchor();
  _mode = mode;
  if (mode == AppDateRangeMode::month) {
    setDraft(wholeMonthOf(start.year(), start.month()));
  } else if (mode == AppDateRangeMode::day) {
    setDraft({start, start});
  } else {
    _preset = matchAppDateRangePreset(_draft, _today);
  }
  _leftMonth = firstOfMonthOf(start);
  _gridYear = start.year();
  synchronise();
}

void AppDateRangePanelState::applyPreset(AppDateRangePreset preset) {
  _draft = AppDateRangePresetX::resolve(preset, _today);
  _preset = preset;
  _mode = appDateRangeModeOf(_draft);
  // The preset all has no start day to show, so the calendars and grid stay where they are.
  if (_draft.isComplete()) {
    _leftMonth = firstOfMonthOf(*_draft.start());
    _gridYear = _draft.start()->year();
  }
  synchronise();
}

void AppDateRangePanelState::clickDay(QDate day) {
  if (!day.isValid()) return;
  if (_mode == AppDateRangeMode::day) {
    calendarChanged(AppDateRangeCalendarSelection::single(day));
  } else {
    calendarChanged(appDateRangeAfterClick(_selection, day));
  }
}

void AppDateRangePanelState::calendarChanged(const AppDateRangeCalendarSelection& selection) {
  if (_syncing) return;
  _syncing = true;
  using Kind = AppDateRangeCalendarSelection::Kind;
  // A selection of kind none, or one without a start, matches neither branch and leaves the draft
  // as it was.
  if (selection.kind == Kind::single && selection.start) {
    const QDate d = *selection.start;
    setDraft({d, d});
    _selection = AppDateRangeCalendarSelection::single(d);
  } else if (selection.kind == Kind::range && selection.start) {
    const QDate s = *selection.start;
    const QDate e = selection.end.value_or(s);
    setDraft({s, e});
    _selection = AppDateRangeCalendarSelection::span(s, e);
  }
  _syncing = false;
}

void AppDateRangePanelState::shiftMonths(int months) {
  // The sum may pass 12: November 2024 shifted by 3 is month 14, which becomes February 2025.
  _leftMonth = appCalendarDate(_leftMonth.year(), _leftMonth.month() + months, 1);
  synchronise();
}

void AppDateRangePanelState::stepGridYear(int years) {
  // These checks look at the year now shown, so they hold the grid within the bounds for steps of
  // one year.
  if (years < 0 && !canShowPreviousYear()) return;
  if (years > 0 && !canShowNextYear()) return;
  _gridYear += years;
}

AppDateRangePanelState::MonthCell AppDateRangePanelState::monthCell(int month) const {
  MonthCell cell;
  cell.month = month;
  const QDate first(_gridYear, month, 1);
  const QDate last = appCalendarDate(_gridYear, month + 1, 0);
  cell.selected = isAppDateRangeFullMonth(_draft) && _draft.start()->year() == _gridYear &&
                  _draft.start()->month() == month;
  cell.current = _today.year() == _gridYear && _today.month() == month;
  // Disabled means wholly outside the bounds. With a minimum of March 15, March stays available
  // because its last day is later, while February is disabled.
  cell.disabled = first > _maxDate || last < _minDate;
  return cell;
}

bool AppDateRangePanelState::pickMonth(int month) {
  // The range test must come first, since monthCell builds a date from the month number.
  if (month < 1 || month > 12 || monthCell(month).disabled) return false;
  setDraft(wholeMonthOf(_gridYear, month));
  _leftMonth = QDate(_gridYear, month, 1);
  return monthOnly();
}

}  // namespace tavoro
