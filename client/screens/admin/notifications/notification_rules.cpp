#include "screens/admin/notifications/notification_rules.h"

#include <cmath>

#include "app/helpers/app_clock.h"

namespace tavoro {

QString NotificationsUtil::timeAgo(const QDateTime& at) {
  // Whole units, each truncated towards zero, so a time ahead of now reads "now".
  const qint64 ms = at.msecsTo(AppClock::now());
  const qint64 seconds = ms / 1000;
  if (seconds < 60) return QStringLiteral("now");
  const qint64 minutes = ms / 60'000;
  if (minutes < 60) return QString::number(minutes) + u'm';
  const qint64 hours = ms / 3'600'000;
  if (hours < 24) return QString::number(hours) + u'h';
  const qint64 days = ms / 86'400'000;
  if (days < 7) return QString::number(days) + u'd';
  if (days > 364) return QString::number(days / 365) + u'y';
  return QString::number(days / 7) + u'w';
}

QString NotificationsUtil::dayLabel(const QDateTime& at) {
  // Calendar days between the two local dates. (Midnight to midnight in microseconds would read
  // a day across the spring clock change, 23 hours, as none.)
  const QDate today = AppClock::now().toLocalTime().date();
  const qint64 back = at.toLocalTime().date().daysTo(today);
  if (back < 1) return QStringLiteral("Today");
  if (back == 1) return QStringLiteral("Yesterday");
  if (back < 7) return QStringLiteral("Earlier this week");
  if (back > 29) return QStringLiteral("Older");
  return QStringLiteral("Earlier this month");
}

AppIcon NotificationsUtil::iconFor(const AppNotification& notification) {
  if (notification.isCriticalStock()) return AppIcon::inventory2;
  if (notification.isBooking()) return AppIcon::calendarMonth;
  switch (notification.bucket()) {
    case NotificationBucket::attention: return AppIcon::warning;
    case NotificationBucket::opportunity: return AppIcon::trendingUp;
    case NotificationBucket::insight: return AppIcon::insights;
    case NotificationBucket::recommendation: return AppIcon::lightbulb;
    case NotificationBucket::other: break;
  }
  return AppIcon::notificationsNone;
}

std::optional<QString> NotificationsUtil::pillLabel(const AppNotification& notification) {
  switch (notification.bucket()) {
    case NotificationBucket::attention: return QStringLiteral("Attention");
    case NotificationBucket::opportunity: return QStringLiteral("Opportunity");
    case NotificationBucket::insight: return QStringLiteral("Insight");
    case NotificationBucket::recommendation: return QStringLiteral("Recommendation");
    case NotificationBucket::other: break;
  }
  return std::nullopt;
}

QString NotificationsUtil::number(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return QStringLiteral("—");
  if (*value == std::round(*value)) {
    return std::fabs(*value) < 1e15 ? QString::number(qint64(*value)) : QString::number(*value, 'f', 0);
  }
  QString text = QString::number(*value, 'f', 1);
  if (text.endsWith(QLatin1String(".0"))) text.chop(2);
  // -0.04 rounds to "-0": a zero has no sign.
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

}  // namespace tavoro
