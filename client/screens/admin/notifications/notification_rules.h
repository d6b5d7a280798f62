#pragma once
// The inbox's small formatting rules: a notice's age and day group (from the app clock, in the
// machine's local time), its kind icon and bucket pill, and the figures of critical-stock rows.
#include <QDateTime>
#include <QString>

#include <optional>

#include "screens/admin/notifications/notifications_models.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

class NotificationsUtil {
 public:
  // "now" under a minute (and for a time ahead of now), then "5m", "3h", "6d", "2w", "1y".
  static QString timeAgo(const QDateTime& at);
  // "Today" (also ahead of today), "Yesterday", "Earlier this week" (2 to 6 days back),
  // "Earlier this month" (7 to 29), "Older" (30 and more): local calendar days back from today.
  static QString dayLabel(const QDateTime& at);
  // Critical stock, booking, then the bucket's icon (an empty bell for other buckets).
  static AppIcon iconFor(const AppNotification& notification);
  // The bucket's label; none for other buckets.
  static std::optional<QString> pillLabel(const AppNotification& notification);
  // "—" for none; a whole value without decimals; else one decimal with a trailing ".0" dropped.
  static QString number(std::optional<double> value);
};

}  // namespace tavoro
