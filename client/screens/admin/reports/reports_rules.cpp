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

// ---- Drill-down sheets: their texts, the fast movers' dates and the print refetch ----------------

QString reportSheetSubtitle(ReportSheet sheet, const AppDateRange& period, qint64 total) {
  const QString label = formatAppDateRangeLabel(period);
  if (total < 1) return label;
  const bool one = total == 1;
  QString noun;
  switch (sheet) {
    case ReportSheet::itemsSold: noun = one ? QStringLiteral("product") : QStringLiteral("products"); break;
    case ReportSheet::soldByCategory: noun = one ? QStringLiteral("category") : QStringLiteral("categories"); break;
    case ReportSheet::fastMoving: noun = one ? QStringLiteral("item") : QStringLiteral("items"); break;
  }
  return label + QStringLiteral(" · ") + QString::number(total) + QLatin1Char(' ') + noun;
}

QString reportSheetEmptyText(ReportSheet sheet, const AppDateRange& period) {
  if (sheet == ReportSheet::fastMoving) return QStringLiteral("No fast moving items");
  return QStringLiteral("Nothing sold ") + ReportsPeriodX::phrase(period);
}

QString reportSheetErrorText(ReportSheet sheet) {
  switch (sheet) {
    case ReportSheet::itemsSold: return QStringLiteral("Failed to load sold items");
    case ReportSheet::soldByCategory: return QStringLiteral("Failed to load categories");
    case ReportSheet::fastMoving: break;
  }
  return QStringLiteral("Failed to load fast moving items");
}

QString reportSheetPrintPrepareError() { return QStringLiteral("Could not prepare the list for printing."); }

AppDateRange reportsFastMovingRange(const AppDateRange& period, QDate today) {
  if (period.isComplete()) return period;
  return AppDateRange(QDate(2000, 1, 1), today);
}

std::optional<qint64> reportsPrintRefetchLimit(bool morePages, qint64 total, qint64 rowsPerPage) {
  if (!morePages) return std::nullopt;
  return total >= 1 ? total : rowsPerPage;
}

}  // namespace tavoro
