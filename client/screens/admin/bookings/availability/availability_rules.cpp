/*
 * Turns availability windows into display text, sorted lists and request bodies, and checks typed
 * numbers. The functions keep no state apart from constant name lists, so the page, the form and
 * the cards can call them in any order. The two body builders differ on purpose in the times: a
 * create trims what was typed, an update sends the stored text unchanged.
 */
#include "screens/admin/bookings/availability/availability_rules.h"

#include <algorithm>

#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

const QStringList& availabilityDayNames() {
  static const QStringList names{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  return names;
}

// A positive whole number of the trimmed text; none otherwise.
std::optional<qint64> availabilityPositive(const QString& text) {
  // " 60 " gives 60; "0" and "-5" parse but are turned into none by the next line.
  const std::optional<qint64> value = integerParse(text.trimmed());
  if (!value || *value <= 0) return std::nullopt;
  return value;
}

}  // namespace

QString availabilityDayName(qint64 dayOfWeek) {
  // The range is checked on the 64-bit value before the cast to int, so a huge number cannot wrap
  // round to a valid index. 7 gives "?".
  if (dayOfWeek < 0 || dayOfWeek >= availabilityDayNames().size()) return QStringLiteral("?");
  return availabilityDayNames().at(int(dayOfWeek));
}

const QStringList& availabilityDayShortLabels() {
  static const QStringList labels{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return labels;
}

QString availabilitySubtitle(const BookingAvailability& window) {
  if (window.labelOrNull()) return availabilityDayName(window.dayOfWeek) + QStringLiteral(" \u00b7 ") + window.timeRangeLabel();
  return window.timeRangeLabel();
}

QString availabilityDeleteMessage(const BookingAvailability& window) {
  return QStringLiteral("Remove ") + availabilityDayName(window.dayOfWeek) + u' ' + window.timeRangeLabel() + u'?';
}

std::optional<int> availabilityMinutesOf(const QString& text) {
  // "08:30:00" gives 8 * 60 + 30 = 510. "8" has one part and "08:30 AM" has "30 AM" as its
  // minutes, so both give none.
  const QStringList parts = text.trimmed().split(u':');
  if (parts.size() < 2) return std::nullopt;
  bool hourOk = false;
  bool minuteOk = false;
  const int hour = parts.at(0).toInt(&hourOk);
  const int minute = parts.at(1).toInt(&minuteOk);
  if (!hourOk || !minuteOk) return std::nullopt;
  return hour * 60 + minute;
}

QList<BookingAvailability> sortedAvailabilities(QList<BookingAvailability> windows) {
  // The stable sort keeps windows with the same day and start in the order they came in. Start
  // times compare as text, which matches clock order for zero-padded hours: "08:00" comes before
  // "17:00".
  std::stable_sort(windows.begin(), windows.end(), [](const BookingAvailability& a, const BookingAvailability& b) {
    if (a.dayOfWeek != b.dayOfWeek) return a.dayOfWeek < b.dayOfWeek;
    return a.startTime < b.startTime;
  });
  return windows;
}

std::optional<QString> validateAvailabilityNumber(const QString& text) {
  // Has to come first: `availabilityPositive` gives none for blank text as well as for a bad
  // number, and only the bad number is an error.
  if (text.trimmed().isEmpty()) return std::nullopt;
  if (!availabilityPositive(text)) return kAvailabilityNumberMessage;
  return std::nullopt;
}

Json availabilityCreateBody(const NewAvailabilityWindow& window) {
  Json body = Json::object();
  body["label"] = window.label.trimmed().toStdString();
  body["day_of_week"] = window.dayOfWeek;
  body["start_time"] = window.startTime.trimmed().toStdString();
  body["end_time"] = window.endTime.trimmed().toStdString();
  body["is_active"] = window.isActive;
  // An unset number leaves its key out of the body instead of sending null or 0.
  if (window.slotDurationMinutes) body["slot_duration_minutes"] = *window.slotDurationMinutes;
  if (window.capacity) body["capacity"] = *window.capacity;
  return body;
}

Json availabilityUpdateBody(const BookingAvailability& window) {
  Json body = Json::object();
  // A window without a label still sends the key, as an empty string.
  body["label"] = window.label ? window.label->trimmed().toStdString() : std::string();
  body["day_of_week"] = window.dayOfWeek;
  body["start_time"] = window.startTime.toStdString();
  body["end_time"] = window.endTime.toStdString();
  if (window.slotDurationMinutes) body["slot_duration_minutes"] = *window.slotDurationMinutes;
  if (window.capacity) body["capacity"] = *window.capacity;
  body["is_active"] = window.isActive;
  return body;
}

}  // namespace tavoro
