/*
 * Resolves the text an edit-in-place field shows and converts its time between text and QTime. The
 * display functions report emptiness through an optional out-pointer, separately from the text
 * they return. A time is read strictly into a QTime, which can then be written as a 12-hour label
 * or as a 24-hour value.
 */
#include "shared/helpers/edit_in_place_rules.h"

#include <QStringList>

namespace tavoro {

QString editInPlaceDialogDisplayText(const QString& value, const std::optional<QString>& emptyDisplayText,
                                     const std::optional<QString>& placeholder, bool* isEmpty) {
  const bool empty = value.trimmed().isEmpty();
  // Written before the early returns, so a caller that passes a pointer gets it set on each path.
  if (isEmpty) *isEmpty = empty;
  if (!empty) return value;
  if (emptyDisplayText) return *emptyDisplayText;
  if (placeholder) return *placeholder;
  return QStringLiteral("-");
}

QString editInPlaceSearchDisplayText(const QString& valueText, const std::optional<QString>& placeholder,
                                     bool* isEmpty) {
  const bool empty = valueText.trimmed().isEmpty();
  if (isEmpty) *isEmpty = empty;
  if (!empty) return valueText;
  return placeholder.value_or(QStringLiteral("-"));
}

std::optional<QTime> readEditInPlaceTime(const QString& text) {
  const QStringList parts = text.trimmed().split(QLatin1Char(':'));
  // Guards the two index reads below; "09:05:00" splits into three parts and is refused.
  if (parts.size() != 2) return std::nullopt;
  bool hOk = false;
  bool mOk = false;
  const int h = parts[0].toInt(&hOk);
  const int m = parts[1].toInt(&mOk);
  if (!hOk || !mOk || h < 0 || h > 23 || m < 0 || m > 59) return std::nullopt;
  return QTime(h, m);
}

QString formatEditInPlaceTime(QTime time) {
  const int h = time.hour();
  // Hours 0 and 12 both leave remainder 0 and show as 12; hour 13 shows as 1.
  const int h12 = h % 12 == 0 ? 12 : h % 12;
  return QStringLiteral("%1:%2 %3")
      .arg(h12)
      .arg(time.minute(), 2, 10, QLatin1Char('0'))
      .arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString editInPlaceTimeValue(QTime time) { return time.toString(QStringLiteral("HH:mm")); }

}  // namespace tavoro
