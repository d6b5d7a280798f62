#pragma once
// The report utilities: the date formats of the requests and labels, the chart granularity of a
// period and the phrase that follows words such as "sold". Pure rules over `AppDateRange`.
#include <QDate>
#include <QString>

#include <optional>

#include "shared/date_range/app_date_range.h"

namespace tavoro {

// "yyyy-MM-dd" from the date's own fields.
QString formatReportsApiDate(QDate date);
// n = whole days of (end - start) + 1: n <= 1 "hourly", <= 7 "daily", <= 31 "weekly", <= 366
// "monthly", else "yearly".
QString reportsGranularityForRange(QDate start, QDate end);
// Both dates as "MMM d, yyyy" joined by " - ".
QString formatReportsDateRange(QDate start, QDate end);

struct ReportsPeriodX {
  // The granularity of the period's ends; "yearly" when either is missing.
  static QString chartGranularity(const AppDateRange& period);
  // A preset's label in lower case; else "on " (one day), "in " (one whole month) or "from " +
  // the range's label.
  static QString phrase(const AppDateRange& period);
};

// ---- Drill-down sheets: their texts, the fast movers' dates and the print refetch ----------------

enum class ReportSheet { itemsSold, soldByCategory, fastMoving };

// The period's label, then " · " + the count ("1 product", "42 categories", "7 items") when
// the total is at least 1.
QString reportSheetSubtitle(ReportSheet sheet, const AppDateRange& period, qint64 total);
// "Nothing sold " + the period's phrase for the sales lists; "No fast moving items".
QString reportSheetEmptyText(ReportSheet sheet, const AppDateRange& period);
// What a sheet shows when its first page failed.
QString reportSheetErrorText(ReportSheet sheet);
// Told when the complete list for a print could not be fetched.
QString reportSheetPrintPrepareError();

// The fast movers' dates: the period when both ends are set, else 2000-01-01 through `today`.
AppDateRange reportsFastMovingRange(const AppDateRange& period, QDate today);

// The "limit" of the one request that fetches a whole list for printing: none while every page
// is loaded (the loaded rows are printed), else the total, or `rowsPerPage` when the total is
// below 1.
std::optional<qint64> reportsPrintRefetchLimit(bool morePages, qint64 total, qint64 rowsPerPage);

}  // namespace tavoro
