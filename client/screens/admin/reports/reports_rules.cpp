#include "screens/admin/reports/reports_rules.h"

namespace tavoro {

namespace {

const QString kReportsApiDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kReportsRangeDateFormat = QStringLiteral("MMM d, yyyy");

}  // namespace

QString formatReportsApiDate(QDate date) { return date.toString(kReportsApiDateFormat); }

QString reportsGranularityForRange(QDate start, QDate end) {
  const qint64 days = start.daysTo(end) + 1;
  if (days <= 1) return QStringLiteral("hourly");
  if (days <= 7) return QStringLiteral("daily");
  if (days <= 31) return QStringLiteral("weekly");
  if (days <= 366) return QStringLiteral("monthly");
  return QStringLiteral("yearly");
}

QString formatReportsDateRange(QDate start, QDate end) {
  return formatAppDate(start, kReportsRangeDateFormat) + QStringLiteral(" - ") +
         formatAppDate(end, kReportsRangeDateFormat);
}

QString ReportsPeriodX::chartGranularity(const AppDateRange& period) {
  if (!period.start() || !period.end()) return QStringLiteral("yearly");
  return reportsGranularityForRange(*period.start(), *period.end());
}

QString ReportsPeriodX::phrase(const AppDateRange& period) {
  if (const auto preset = matchAppDateRangePreset(period))
    return AppDateRangePresetX::label(*preset).toLower();
  const QString label = formatAppDateRangeLabel(period);
  if (period.start() && period.end() && *period.start() == *period.end()) return QStringLiteral("on ") + label;
  if (isAppDateRangeFullMonth(period)) return QStringLiteral("in ") + label;
  return QStringLiteral("from ") + label;
}

}  // namespace tavoro
