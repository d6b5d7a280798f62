#pragma once
// The reports tab's pure rules: the twelve monthly trend points, the trend chart's scale and
// value-axis texts, the figures' texts, the period filter's labels and the chart card's title,
// and the placeholder report the skeleton draws.
#include <QList>
#include <QString>

#include <optional>

#include "screens/admin/customers/customers_models.h"
#include "widgets/shared/charts/chart_rules.h"

namespace tavoro {

struct CustomerReportsTrendPoint {
  QString label;
  double value = 0;
  bool operator==(const CustomerReportsTrendPoint&) const = default;
};

// "Jan" to "Dec", point i taking the amount of month i (0 when absent); a later entry for a month
// replaces an earlier one; months outside 1..12 are ignored.
QList<CustomerReportsTrendPoint> customerReportsTrendPoints(const QList<CustomerMonthlySpending>& spending);

// 0 to 1.2 × the largest value when it is above 0, else 1000; a grid step of a third of the top
// above 2000, else half.
charts::ChartScale customerReportsTrendScale(const QList<double>& values);
// "₱ 0" for 0; from 1000 "₱ " + thousands without decimals + "K" ("₱ 2K"); else "₱ " + the value
// without decimals. Halves round away from zero.
QString customerReportsAxisTick(double value);

// "×" + the quantity: no decimals when whole, else two ("×2", "×2.50").
QString customerReportsQuantityText(double quantity);
// One decimal and "%" ("83.3%").
QString customerReportsRateText(double rate);

// 0: "Whole year"; 1..12: the month's English name ("March").
QString customerReportsMonthLabel(int month);
// The year shown in the filter: `statsYear` when it is an option, else the first option.
int customerReportsShownYear(int statsYear, const QList<int>& yearOptions);
// "Monthly Spending" with two or more year options and the whole year; otherwise
// "Monthly Spending - " + the year.
QString customerReportsChartTitle(qsizetype yearOptionCount, std::optional<int> statsMonth, int statsYear);
// With no top products: "Nothing bought this year" for the whole year, else "... this month".
QString customerReportsNoProductsText(std::optional<int> statsMonth);

// The report drawn as the skeleton while the first one loads.
CustomerReportStats customerReportsPlaceholder();

}  // namespace tavoro
