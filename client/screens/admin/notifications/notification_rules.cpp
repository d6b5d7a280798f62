/*
 * Turns a notice and its figures into the texts, icons and colours the widgets show. The functions
 * keep no state of their own; timeAgo and dayLabel read the app clock, so their results change as
 * time passes. A figure takes two separate paths from numericValue(): _formatted picks its text
 * and _valueColor its colour. Input that is absent or matches no case falls back to a fixed text,
 * a default colour or none.
 */
#include "screens/admin/notifications/notification_rules.h"

#include <cmath>

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/app_clock.h"
#include "shared/helpers/format_helper.h"

namespace tavoro {

// The tests run from the smallest unit up and units are cut, not rounded: 59,999 ms is "now",
// 60,000 ms is "1m" and 119,999 ms is still "1m".
QString NotificationsUtil::timeAgo(const QDateTime& at) {
  if (!at.isValid()) return QStringLiteral("N/A");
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
  // Years are tested before the week fallback: 364 days give "52w", 365 give "1y".
  if (days > 364) return QString::number(days / 365) + u'y';
  return QString::number(days / 7) + u'w';
}

QString NotificationsUtil::dayLabel(const QDateTime& at) {
  // A time not known sorts after every dated notice, with the oldest.
  if (!at.isValid()) return QStringLiteral("Older");
  // Calendar days between the two local dates. (Midnight to midnight in microseconds would read
  // a day across the spring clock change, 23 hours, as none.)
  const QDate today = AppClock::now().toLocalTime().date();
  // Dates are compared, not elapsed time: a notice from 23:59 read at 00:01 is "Yesterday", while
  // timeAgo says "2m".
  const qint64 back = at.toLocalTime().date().daysTo(today);
  if (back < 1) return QStringLiteral("Today");
  if (back == 1) return QStringLiteral("Yesterday");
  if (back < 7) return QStringLiteral("Earlier this week");
  if (back > 29) return QStringLiteral("Older");
  return QStringLiteral("Earlier this month");
}

// The kind wins over the bucket, so a critical-stock notice in the attention bucket shows the
// stock icon, not the warning.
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
    // Below 1e15 a whole double fits qint64 exactly; larger ones are printed as doubles, since
    // converting a value outside qint64's range is undefined.
    return std::fabs(*value) < 1e15 ? QString::number(qint64(*value)) : QString::number(*value, 'f', 0);
  }
  QString text = QString::number(*value, 'f', 1);
  // 2.96 is rounded to "3.0" and cut to "3"; 2.5 stays "2.5".
  if (text.endsWith(QLatin1String(".0"))) text.chop(2);
  // -0.04 rounds to "-0": a zero has no sign.
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

namespace {

// The value as sent, as text: a string itself, anything else its JSON form.
QString detailMetricText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

// A whole number without decimals, otherwise exactly one decimal (2.96 is "3.0").
QString detailTrimmed(double n) {
  if (n == std::round(n) && std::fabs(n) < 1e15) return QString::number(qint64(n));
  return QString::number(n, 'f', 1);
}

}  // namespace

QString NotificationsUtil::_formatted(const NotificationMetric& metric) {
  if (metric.value.is_null()) return QStringLiteral("—");
  const std::optional<double> numeric = metric.numericValue();
  // Text and non-finite numbers leave here as sent, so the formats below work on finite numbers
  // only.
  if (!numeric || !std::isfinite(*numeric)) return detailMetricText(metric.value);
  const double n = *numeric;
  switch (metric.format) {
    case NotificationMetricFormat::currency: return FormatHelper::currency(n);
    case NotificationMetricFormat::percent: return detailTrimmed(n) + QLatin1Char('%');
    case NotificationMetricFormat::points:
      // Only a gain gets an added sign: 3 is "+3 pts", 0 is "0 pts", and -3 brings its own minus.
      return (n > 0 ? QStringLiteral("+") : QString()) + detailTrimmed(n) + QStringLiteral(" pts");
    case NotificationMetricFormat::number: return detailTrimmed(n);
    case NotificationMetricFormat::days:
      // The unit goes by the unrounded number, so only exactly 1 is a "day"; 1.5 gives "1.5 days".
      return detailTrimmed(n) + (n == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
    case NotificationMetricFormat::text: break;
  }
  return detailMetricText(metric.value);
}

QColor NotificationsUtil::_valueColor(const NotificationMetric& metric) {
  NotificationMetricTone tone = metric.tone;
  if (tone == NotificationMetricTone::auto_) {
    const std::optional<double> numeric = metric.numericValue();
    // With no sign to go by, the plain text colour is used. NaN needs its own test: it is neither
    // equal to 0 nor above it, and would count as negative below.
    if (!numeric || *numeric == 0 || std::isnan(*numeric)) return ColorsConfig::dynamicTextPrimary();
    tone = *numeric > 0 ? NotificationMetricTone::positive : NotificationMetricTone::negative;
  }
  switch (tone) {
    case NotificationMetricTone::positive: return StatusPalette::foreground(StatusTone::success);
    case NotificationMetricTone::negative: return StatusPalette::foreground(StatusTone::danger);
    case NotificationMetricTone::warning: return StatusPalette::foreground(StatusTone::warning);
    case NotificationMetricTone::neutral:
    case NotificationMetricTone::auto_: break;
  }
  return ColorsConfig::dynamicTextPrimary();
}

QString NotificationsUtil::_headerSummary(const AppNotification& notification) {
  if (!notification.isCriticalStock()) return notification.message;
  const QString store = notification.storeName().value_or(QString());
  const QString storePart = store.isEmpty() ? QString() : QStringLiteral(" at ") + store;
  // A notice with a tier names its siblings instead of a total, or points to the list below when
  // it has none.
  if (notification.criticalStockTier()) {
    const std::optional<QString> siblings = notification.criticalStockSiblings();
    if (!siblings) return QStringLiteral("Worst first, below.");
    return QStringLiteral("Also") + storePart + QStringLiteral(": ") + *siblings +
           QStringLiteral(" — each in its own notification.");
  }
  const qint64 total = notification.totalFlaggedCount();
  const std::optional<QString> breakdown = notification.criticalStockBreakdown();
  // Without a count or a breakdown the sentence cannot be built, so the notice's own message
  // stands in.
  if (total == 0 || !breakdown) return notification.message;
  // Total 3, store "North" and breakdown "1 out, 2 low" give "3 products need attention at North —
  // 1 out, 2 low."; a total of 1 starts with "1 product needs".
  return QString::number(total) + QLatin1Char(' ') +
         (total == 1 ? QStringLiteral("product needs") : QStringLiteral("products need")) +
         QStringLiteral(" attention") + storePart + QStringLiteral(" — ") + *breakdown + QLatin1Char('.');
}

// No tier, or one without a title of its own, ends at the general title.
QString NotificationsUtil::_riskTitle(std::optional<CriticalStockSeverity> tier) {
  if (tier) {
    switch (*tier) {
      case CriticalStockSeverity::outOfStock: return QStringLiteral("Out of stock");
      case CriticalStockSeverity::critical: return QStringLiteral("Running out");
      case CriticalStockSeverity::atRisk: return QStringLiteral("Low stock");
      default: break;
    }
  }
  return QStringLiteral("Products at risk");
}

std::optional<QString> NotificationsUtil::_riskSubtitle(qint64 shown, qint64 total) {
  if (shown <= 0) return std::nullopt;
  // Tested before the single case, so "The one flagged" appears only when nothing was left out: 5
  // of 12 is "The 5 most urgent", 1 of 1 is "The one flagged", 4 of 4 is "All 4".
  if (shown < total) return QStringLiteral("The %1 most urgent").arg(shown);
  if (shown == 1) return QStringLiteral("The one flagged");
  return QStringLiteral("All %1").arg(shown);
}

}  // namespace tavoro
