// Times of day as the app stores and shows them: "HH:mm" on a 24-hour clock (the form's value and
// what the pickers return) and "h:mm AM" / "h:mm PM" (what fields and lists show).
#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace tavoro {

struct TimeTexts {
  // A trimmed "H:m" text with exactly one ":" and whole numbers for an hour of 0–23 and a minute
  // of 0–59 (one digit each is enough: "8:5" is 08:05); anything else, seconds included, is none.
  static std::optional<QTime> parse(const QString& text);
  // "HH:mm", both parts with two digits. The seconds of the time are dropped.
  static QString format(QTime time);
};

// "HH:mm" of the value's own hour and minute.
QString formatSheetTime(const QDateTime& value);
// "h:mm AM" / "h:mm PM" of a time text (midnight is 12:00 AM, noon 12:00 PM); empty when the
// text does not parse.
QString formatSheetTimeLabel(const QString& text);

}  // namespace tavoro
