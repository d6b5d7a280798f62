#pragma once
// The texts, order and request bodies of the weekly availability windows, shared by the
// availability page and the window editor.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "shared/models/booking_models.h"
#include "shared/models/json.h"

namespace tavoro {

// "Sunday" .. "Saturday" (index = day of week); "?" outside 0..6.
QString availabilityDayName(qint64 dayOfWeek);
// "Sun" .. "Sat".
const QStringList& availabilityDayShortLabels();
// With a label: day name + " · " + time range; else the time range.
QString availabilitySubtitle(const BookingAvailability& window);
// "Remove Monday 8:00 AM – 5:00 PM?"
QString availabilityDeleteMessage(const BookingAvailability& window);
// Hours × 60 + minutes of "HH:mm" (a third part such as seconds ignored, no range check); none
// with fewer than two parts or a part that is no integer.
std::optional<int> availabilityMinutesOf(const QString& text);
// By day of week, then by start time as text.
QList<BookingAvailability> sortedAvailabilities(QList<BookingAvailability> windows);

// The slot length and capacity rule: blank is accepted (no value); otherwise an integer above 0,
// else "Enter a number above zero".
std::optional<QString> validateAvailabilityNumber(const QString& text);
inline const QString kAvailabilityNumberMessage = QStringLiteral("Enter a number above zero");

// A window being created, as the form holds it.
struct NewAvailabilityWindow {
  QString label;
  qint64 dayOfWeek = 0;
  QString startTime;
  QString endTime;
  std::optional<qint64> slotDurationMinutes;
  std::optional<qint64> capacity;
  bool isActive = true;
};

// The create body: "label" (trimmed, "" when blank), "day_of_week", "start_time", "end_time"
// (trimmed), "is_active", then "slot_duration_minutes" and "capacity" when given.
Json availabilityCreateBody(const NewAvailabilityWindow& window);
// The whole window as every edit sends it: "label" (trimmed, "" when none), "day_of_week",
// "start_time", "end_time" (as stored), the slot length and capacity when set, "is_active" last.
Json availabilityUpdateBody(const BookingAvailability& window);

}  // namespace tavoro
