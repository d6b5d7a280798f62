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

}  // namespace tavoro
