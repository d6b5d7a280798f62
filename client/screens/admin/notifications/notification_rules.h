#pragma once
// The inbox's small formatting rules: a notice's age and day group (from the app clock, in the
// machine's local time), its kind icon and bucket pill, and the figures of critical-stock rows.
#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

#include "screens/admin/notifications/notifications_models.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

class NotificationsUtil {
 public:
  // "now" under a minute (and for a time ahead of now), then "5m", "3h", "6d", "2w", "1y"; "N/A"
  // for a time not known (invalid).
  static QString timeAgo(const QDateTime& at);
  // "Today" (also ahead of today), "Yesterday", "Earlier this week" (2 to 6 days back),
  // "Earlier this month" (7 to 29), "Older" (30 and more): local calendar days back from today. A
  // time not known (invalid) is "Older": it sorts after every dated notice.
  static QString dayLabel(const QDateTime& at);
  // Critical stock, booking, then the bucket's icon (an empty bell for other buckets).
  static AppIcon iconFor(const AppNotification& notification);
  // The bucket's label; none for other buckets.
  static std::optional<QString> pillLabel(const AppNotification& notification);
  // "—" for none; a whole value without decimals; else one decimal with a trailing ".0" dropped.
  static QString number(std::optional<double> value);

  // The details page's texts and colours.
  // A figure's value as shown: "—" for none, a text that is no number as sent, else by format
  // ("1,250.00" with the company's symbol, "12.5%", "+3 pts", "1 day", "1.5 days"; "text" as sent).
  static QString _formatted(const NotificationMetric& metric);
  // The text colour of a figure's value by its tone; "auto" follows the number's sign.
  static QColor _valueColor(const NotificationMetric& metric);
  // The header's line: the message, or for critical stock the tier's siblings or the breakdown.
  static QString _headerSummary(const AppNotification& notification);
  // The flagged-products card's title by tier and its subtitle for `shown` of `total` items.
  static QString _riskTitle(std::optional<CriticalStockSeverity> tier);
  static std::optional<QString> _riskSubtitle(qint64 shown, qint64 total);
};

}  // namespace tavoro
