/*
 * Turns a chat's time into a short age text, testing the spans from shortest to longest so that
 * each branch can rely on the earlier limits.
 */
#include "screens/admin/zelka/zelka_rules.h"

#include "shared/helpers/text_helper.h"

namespace tavoro {

QString formatZelkaChatRelativeDate(const QDateTime& time) {
  if (!time.isValid()) return QStringLiteral("N/A");
  const QDateTime companyTime = TextHelper::toCompanyTime(time);
  const qint64 seconds = companyTime.secsTo(TextHelper::companyNow());
  if (seconds < 60) return QStringLiteral("Just now");
  if (seconds < 3600) return QStringLiteral("%1m ago").arg(seconds / 60);
  if (seconds < 86400) return QStringLiteral("%1h ago").arg(seconds / 3600);
  // Spans of 86400 seconds, not calendar days: 172799 seconds still gives 1, "Yesterday".
  const qint64 days = seconds / 86400;
  if (days == 1) return QStringLiteral("Yesterday");
  if (days < 7) return QStringLiteral("%1d ago").arg(days);
  const QDate date = companyTime.date();
  return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

}  // namespace tavoro
