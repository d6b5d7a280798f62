// Periods of calendar days for list and report filters: the value `AppDateRange`, the named
// periods `AppDateRangePreset` resolved against the company's date, the chooser modes, and the
// rules that recognise a preset, a single day or a whole month and turn a range into its label.
//
// Dates are date-only. "Today" is the company's calendar date (`TextHelper::companyNow`), weeks
// run Sunday to Saturday, and labels are English whatever the machine's locale.
#pragma once

#include "shared/filters/active_filters.h"

#include <QDate>
#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavoro {

// A period with optional first and last days, both included. Both ends missing is "no
// restriction"; a range with one end missing counts as that for labels, chips and the dot.
class AppDateRange {
 public:
  AppDateRange() = default;
  // Invalid dates count as missing.
  AppDateRange(std::optional<QDate> start, std::optional<QDate> end);
  // Only the calendar day of each end is kept.
  static AppDateRange fromDateTimes(std::optional<QDateTime> start, std::optional<QDateTime> end);

  std::optional<QDate> start() const { return _start; }
  std::optional<QDate> end() const { return _end; }
  bool isComplete() const { return _start && _end; }
  bool isEmpty() const { return !_start && !_end; }

  friend bool operator==(const AppDateRange&, const AppDateRange&) = default;

 private:
  std::optional<QDate> _start;
  std::optional<QDate> _end;
};

size_t qHash(const AppDateRange& range, size_t seed = 0) noexcept;

// In this order; it is also the order in which a range is matched.
enum class AppDateRangePreset { today, last3Days, thisWeek, thisMonth, last3Months, last6Months, year, all };

// The three ways of picking: any span of days, one day, one calendar month.
enum class AppDateRangeMode { range, day, month };

struct AppDateRangePresetX {
  // All eight presets in table order.
  static QList<AppDateRangePreset> all();
  // The preset's period for the company's date today.
  static AppDateRange resolve(AppDateRangePreset preset);
  // The same for a given "today".
  static AppDateRange resolve(AppDateRangePreset preset, QDate today);
  static QString label(AppDateRangePreset preset);
};

// The company's calendar date now.
QDate appDateRangeToday();

// The date for a year, a month that may lie outside 1..12 (rolling into the neighbouring years:
// 0 is December of the year before) and a day that may be 0 (the last day of the month before)
// or past the month's end. Written out because QDate::addMonths clamps days instead.
QDate appCalendarDate(int year, int month, int day);

// The first preset, in table order, whose period for today has the same two days as `range`;
// the empty range matches `all`. All presets are tried, whatever a chooser offers.
std::optional<AppDateRangePreset> matchAppDateRangePreset(const AppDateRange& range);
std::optional<AppDateRangePreset> matchAppDateRangePreset(const AppDateRange& range, QDate today);

// Both ends set, the start the 1st of a month and the end that same month's last day.
bool isAppDateRangeFullMonth(const AppDateRange& range);
// range when an end is missing; day for one day; month for a whole month; else range.
AppDateRangeMode appDateRangeModeOf(const AppDateRange& range);
QString appDateRangeModeLabel(AppDateRangeMode mode);

// A preset's label when one matches; "All Time" for an incomplete range; "Mar 5, 2024" for one
// day; "March 2024" for a whole month; else "Mar 5 - Mar 9, 2024" (the start with its year when
// the years differ).
QString formatAppDateRangeLabel(const AppDateRange& range);
QString formatAppDateRangeLabel(const AppDateRange& range, QDate today);

// English date texts ("MMM d, yyyy", "MMMM yyyy", …) whatever the machine's locale.
QString formatAppDate(QDate date, const QString& pattern);

// Empty unless both ends are set; else the one chip "Date: <label>" removed by `onRemove`.
QList<ActiveFilter> appDateRangeFilterChips(const AppDateRange& range, std::function<void()> onRemove);

}  // namespace tavoro

template <>
struct std::hash<tavoro::AppDateRange> {
  size_t operator()(const tavoro::AppDateRange& range) const noexcept { return tavoro::qHash(range); }
};
