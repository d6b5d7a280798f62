#include "shared/helpers/time_texts.h"

#include <QStringList>

namespace tavoro {

namespace {

// A part of a time text as a whole number: blanks around it allowed, then ASCII digits only, so
// signs and other scripts' digits do not read as times. Large numbers stop counting at 1000.
std::optional<int> timeTextPart(const QString& raw) {
  const QString part = raw.trimmed();
  if (part.isEmpty()) return std::nullopt;
  int value = 0;
  for (QChar c : part) {
    if (c < u'0' || c > u'9') return std::nullopt;
    if (value < 1000) value = value * 10 + (c.unicode() - u'0');
  }
  return value;
}

QString twoDigits(int value) {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

std::optional<QTime> TimeTexts::parse(const QString& text) {
  const QStringList parts = text.trimmed().split(u':');
  if (parts.size() != 2) return std::nullopt;
  const std::optional<int> hour = timeTextPart(parts[0]);
  const std::optional<int> minute = timeTextPart(parts[1]);
  if (!hour || !minute) return std::nullopt;
  if (*hour > 23 || *minute > 59) return std::nullopt;
  return QTime(*hour, *minute);
}

QString TimeTexts::format(QTime time) {
  return twoDigits(time.hour()) + u':' + twoDigits(time.minute());
}

QString formatSheetTime(const QDateTime& value) {
  const QTime time = value.time();
  return twoDigits(time.hour()) + u':' + twoDigits(time.minute());
}

QString formatSheetTimeLabel(const QString& text) {
  const std::optional<QTime> time = TimeTexts::parse(text);
  if (!time) return {};
  const int hour = time->hour();
  const int figure = hour % 12 == 0 ? 12 : hour % 12;
  return QString::number(figure) + u':' + twoDigits(time->minute()) +
         (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

}  // namespace tavoro
