#pragma once
// The report utilities: the date formats of the requests and labels, the chart granularity of a
// period and the phrase that follows words such as "sold"; the drill-down sheets' texts; and the
// display rules of the report widgets (tones, payment colours, captions, quantity lines).
#include <QColor>
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

#include "shared/date_range/app_date_range.h"
#include "shared/models/report_models.h"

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

// ---- Display widgets and sales breakdown lists ----------------------------------------------

// The change text of an overview figure: every "%" removed and the rest read as a decimal; a text
// that is no number counts as 0. Zero and above (-0.0 too) is the positive tone.
bool reportsChangeIsPositive(const QString& change);
// "↑ 12.5%" or "↓ -3.2%": the tone's arrow, a blank and the change as given.
QString reportsChangeLine(const QString& change);
// Green for the positive tone, red for the negative.
QColor reportsChangeColor(bool positive);

// The methods with at least one order or a total above 0, in the order received.
std::vector<SalesPaymentMethodBreakdown> reportsKeptPaymentMethods(
    const std::vector<SalesPaymentMethodBreakdown>& methods);
// #0369A1, #23A26D, #EAA000, #7C3AED by the kept position, again from the first after four.
QColor reportsPaymentMethodColor(int position);
// The filled part of the share bar: the percentage over 100, held between 0 and 1.
double reportsPaymentShare(double percentage);
// "12 orders · 38%": the percentage rounded to a whole number; "orders" for one order too.
QString reportsPaymentCaption(const SalesPaymentMethodBreakdown& method);

// "No discounts applied" stands in for a summary without items whose total is 0 or less.
bool reportsDiscountSummaryIsEmpty(const SalesDiscountSummary& summary);
// "4× · avg ₱ 12.50" (the average as compact money).
QString reportsDiscountItemCaption(const SalesDiscountSummaryItem& item);

// "3 pcs sold", or "3 sold" without a unit.
QString soldItemQuantityText(const SoldItem& item);
// "12 sold".
QString soldCategoryQuantityText(const SoldCategory& category);

// ---- Financial report -----------------------------------------------------------------------

// The value with one decimal and "%": 23.456 → "23.5%" (a value that rounds to zero reads "0.0%").
QString reportsOneDecimalPercent(double value);
// A revenue stream's change is the positive tone at zero or more.
bool reportsStreamChangeIsPositive(double change);
// "↑ 2.3%" at zero or more, "↓ 3.0%" (the absolute value) below zero.
QString reportsStreamChangeLine(double change);

}  // namespace tavoro
