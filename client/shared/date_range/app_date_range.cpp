/*
 * Builds day ranges, resolves presets to concrete days and works backwards from a range to its
 * preset, mode and label. Most overloads without a date fetch the company's day and pass it to the
 * one that does the work, so a caller needing several consistent answers should fetch the day once
 * and pass it in. Recognition relies on plain equality between a range and each resolved preset.
 * Month arithmetic goes through appCalendarDate, which accepts months and days outside their usual
 * limits.
 */
#include "shared/date_range/app_date_range.h"

#include "shared/helpers/text_helper.h"

#include <QLocale>

#include <limits>

namespace tavoro {

namespace {

// Turning an invalid date into a missing one keeps equality, hashing and isComplete in agreement:
// a range has one form of "no day" to compare.
std::optional<QDate> validDayOrNone(std::optional<QDate> date) {
  if (date && !date->isValid()) return std::nullopt;
  return date;
}

}  // namespace

AppDateRange::AppDateRange(std::optional<QDate> start, std::optional<QDate> end)
    : _start(validDayOrNone(start)), _end(validDayOrNone(end)) {}

AppDateRange AppDateRange::fromDateTimes(std::optional<QDateTime> start, std::optional<QDateTime> end) {
  auto day = [](const std::optional<QDateTime>& t) -> std::optional<QDate> {
    if (!t || !t->isValid()) return std::nullopt;
    // Takes the day in the value's own time zone, without converting: 23:30 UTC on March 5 stays
    // March 5.
    return t->date();
  };
  return AppDateRange(day(start), day(end));
}

size_t qHash(const AppDateRange& range, size_t seed) noexcept {
  // A missing end hashes apart from every real day (Julian day numbers are never this large).
  constexpr qint64 kMissingDay = std::numeric_limits<qint64>::min();
  const qint64 start = range.start() ? range.start()->toJulianDay() : kMissingDay;
  const qint64 end = range.end() ? range.end()->toJulianDay() : kMissingDay;
  return qHashMulti(seed, start, end);
}

QDate appCalendarDate(int year, int month, int day) {
  // Months roll over into the neighbouring years, then days count from the 1st of that month.
  const int zeroBased = month - 1;
  // Integer division truncates towards zero, so negative months need their own rounding to reach
  // the earlier year. Month 0 gives zeroBased -1, a shift of -(12 / 12) = -1 and month 12; month
  // 13 gives a shift of 1 and month 1.
  const int yearShift = zeroBased >= 0 ? zeroBased / 12 : -((11 - zeroBased) / 12);
  const int normalMonth = zeroBased - yearShift * 12 + 1;
  const QDate first(year + yearShift, normalMonth, 1);
  return first.addDays(day - 1);
}

QDate appDateRangeToday() {
  return TextHelper::companyNow().date();
}

QList<AppDateRangePreset> AppDateRangePresetX::all() {
  using P = AppDateRangePreset;
  return {P::today, P::last3Days, P::thisWeek, P::thisMonth, P::last3Months, P::last6Months, P::year, P::all};
}

AppDateRange AppDateRangePresetX::resolve(AppDateRangePreset preset) {
  return resolve(preset, appDateRangeToday());
}

AppDateRange AppDateRangePresetX::resolve(AppDateRangePreset preset, QDate today) {
  const int y = today.year();
  const int m = today.month();
  switch (preset) {
    case AppDateRangePreset::today: return {today, today};
    // Today counts as one of the three days, hence two days back.
    case AppDateRangePreset::last3Days: return {today.addDays(-2), today};
    case AppDateRangePreset::thisWeek: {
      // dayOfWeek: Monday 1 … Sunday 7, so W mod 7 is the number of days since Sunday.
      const QDate sunday = today.addDays(-(today.dayOfWeek() % 7));
      return {sunday, sunday.addDays(6)};
    }
    // Day 0 of the next month is the last day of this one. In December m + 1 is 13, which rolls to
    // January 1 of the next year and then back one day to December 31.
    case AppDateRangePreset::thisMonth: return {appCalendarDate(y, m, 1), appCalendarDate(y, m + 1, 0)};
    // The current month counts as one of the three. On January 15, 2024 the month is 1 - 2 = -1,
    // so the range starts on November 1, 2023.
    case AppDateRangePreset::last3Months: return {appCalendarDate(y, m - 2, 1), today};
    case AppDateRangePreset::last6Months: return {appCalendarDate(y, m - 5, 1), today};
    case AppDateRangePreset::year: return {QDate(y, 1, 1), QDate(y, 12, 31)};
    case AppDateRangePreset::all: return {};
  }
  return {};
}

QString AppDateRangePresetX::label(AppDateRangePreset preset) {
  switch (preset) {
    case AppDateRangePreset::today: return QStringLiteral("Today");
    case AppDateRangePreset::last3Days: return QStringLiteral("Last 3 days");
    case AppDateRangePreset::thisWeek: return QStringLiteral("This Week");
    case AppDateRangePreset::thisMonth: return QStringLiteral("This Month");
    case AppDateRangePreset::last3Months: return QStringLiteral("Last 3 Months");
    case AppDateRangePreset::last6Months: return QStringLiteral("Last 6 Months");
    case AppDateRangePreset::year: return QStringLiteral("This Year");
    case AppDateRangePreset::all: return QStringLiteral("All Time");
  }
  return {};
}

std::optional<AppDateRangePreset> matchAppDateRangePreset(const AppDateRange& range) {
  return matchAppDateRangePreset(range, appDateRangeToday());
}

std::optional<AppDateRangePreset> matchAppDateRangePreset(const AppDateRange& range, QDate today) {
  for (AppDateRangePreset preset : AppDateRangePresetX::all()) {
    // Compares both ends, missing ones included, so a range with one end missing matches no
    // preset, not even all.
    if (AppDateRangePresetX::resolve(preset, today) == range) return preset;
  }
  return std::nullopt;
}

bool isAppDateRangeFullMonth(const AppDateRange& range) {
  if (!range.isComplete()) return false;
  const QDate s = *range.start();
  const QDate e = *range.end();
  // The length comes from the start's own month: February 1 to 28 is a whole month in 2023 but not
  // in 2024.
  return s.day() == 1 && e.year() == s.year() && e.month() == s.month() && e.day() == s.daysInMonth();
}

AppDateRangeMode appDateRangeModeOf(const AppDateRange& range) {
  if (!range.isComplete()) return AppDateRangeMode::range;
  if (*range.start() == *range.end()) return AppDateRangeMode::day;
  if (isAppDateRangeFullMonth(range)) return AppDateRangeMode::month;
  return AppDateRangeMode::range;
}

QString appDateRangeModeLabel(AppDateRangeMode mode) {
  switch (mode) {
    case AppDateRangeMode::range: return QStringLiteral("Range");
    case AppDateRangeMode::day: return QStringLiteral("Day");
    case AppDateRangeMode::month: return QStringLiteral("Month");
  }
  return {};
}

QString formatAppDate(QDate date, const QString& pattern) {
  static const QLocale english(QLocale::English, QLocale::UnitedStates);
  return english.toString(date, pattern);
}

QString formatAppDateRangeLabel(const AppDateRange& range) {
  return formatAppDateRangeLabel(range, appDateRangeToday());
}

QString formatAppDateRangeLabel(const AppDateRange& range, QDate today) {
  // Presets come first, so the current month reads "This Month" while an earlier one reads like
  // "March 2024". The same range can therefore change its label as today moves on.
  if (const auto preset = matchAppDateRangePreset(range, today)) return AppDateRangePresetX::label(*preset);
  if (!range.isComplete()) return AppDateRangePresetX::label(AppDateRangePreset::all);
  const QDate s = *range.start();
  const QDate e = *range.end();
  if (s == e) return formatAppDate(s, QStringLiteral("MMM d, yyyy"));
  if (isAppDateRangeFullMonth(range)) return formatAppDate(s, QStringLiteral("MMMM yyyy"));
  // Within one year the end's year serves both dates; across years the start carries its own, as
  // in "Dec 30, 2023 - Jan 2, 2024".
  const QString first = formatAppDate(s, s.year() == e.year() ? QStringLiteral("MMM d") : QStringLiteral("MMM d, yyyy"));
  return first + QStringLiteral(" - ") + formatAppDate(e, QStringLiteral("MMM d, yyyy"));
}

QList<ActiveFilter> appDateRangeFilterChips(const AppDateRange& range, std::function<void()> onRemove) {
  if (!range.isComplete()) return {};
  return {ActiveFilter{QStringLiteral("Date: ") + formatAppDateRangeLabel(range), std::move(onRemove)}};
}

}  // namespace tavoro
