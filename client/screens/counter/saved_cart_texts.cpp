/*
 * Builds the display strings of a saved-cart row as free functions without state; subtitle puts
 * its parts together with the help of itemCount and clock.
 */
#include "screens/counter/saved_cart_texts.h"


#include <QStringList>

namespace tavoro::saved_cart_texts {

QString title(const std::optional<QString>& name, const QString& status) {
  // Trimming only decides whether the name counts as blank; the name itself is returned with its
  // spaces.
  if (name && !name->trimmed().isEmpty()) return *name;
  return status == QLatin1String("Active") ? QStringLiteral("Active cart") : QStringLiteral("Held cart");
}

QString itemCount(qint64 count) {
  return QStringLiteral("%1 item%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

QString clock(const QTime& time) {
  // Hours 0 and 12 both leave remainder 0 and show as 12, while 13 shows as 1.
  const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  return QStringLiteral("%1:%2 %3")
      .arg(hour)
      .arg(time.minute(), 2, 10, QLatin1Char('0'))
      .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString subtitle(const std::optional<QString>& cashierName, const QString& status, qint64 count,
                 const std::optional<QDateTime>& updatedAt) {
  QStringList parts;
  if (cashierName && !cashierName->trimmed().isEmpty()) parts.append(cashierName->trimmed());
  parts.append(status);
  parts.append(itemCount(count));
  if (updatedAt && updatedAt->isValid()) parts.append(clock(updatedAt->toLocalTime().time()));
  return parts.join(QStringLiteral(" \u00B7 "));
}

}  // namespace tavoro::saved_cart_texts
