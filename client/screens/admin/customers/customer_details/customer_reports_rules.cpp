/*
 * Computes the report's chart points, axis scale, labels and placeholder figures from its
 * arguments alone, with nothing shared between calls. The whole year is written in two ways, as
 * month 0 where a plain int is taken and as an empty optional elsewhere, so a caller has to
 * convert between them.
 */
#include "screens/admin/customers/customer_details/customer_reports_rules.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>

namespace tavoro {

QList<CustomerReportsTrendPoint> customerReportsTrendPoints(const QList<CustomerMonthlySpending>& spending) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Keyed by month, so neither the order of the entries nor gaps matter: March with 50 and then
  // March with 80 leaves 80, and the other months read 0.
  std::map<qint64, double> byMonth;
  for (const CustomerMonthlySpending& entry : spending) {
    if (entry.month >= 1 && entry.month <= 12) byMonth[entry.month] = entry.amount;
  }
  QList<CustomerReportsTrendPoint> points;
  for (int month = 1; month <= 12; ++month) {
    const auto found = byMonth.find(month);
    points.append({QString::fromLatin1(kMonths[month - 1]), found == byMonth.end() ? 0.0 : found->second});
  }
  return points;
}

charts::ChartScale customerReportsTrendScale(const QList<double>& values) {
  const double largest = values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
  // A largest value of 500 gives a top of 600 and a step of 300; 5000 gives 6000 and 2000. An
  // empty or all-zero list gives 1000 and 500, so the axis never has zero height.
  const double top = largest > 0 ? largest * 1.2 : 1000;
  return {0, top, top > 2000 ? top / 3 : top / 2};
}

QString customerReportsAxisTick(double value) {
  const QString peso = QStringLiteral("₱ ");
  if (value == 0) return peso + QStringLiteral("0");
  // The limit is tested before rounding, so 999.6 does not get the "K" form, while 1500 becomes
  // 1.5 and then "₱ 2K".
  if (value >= 1000) return peso + charts::roundedText(value / 1000) + QStringLiteral("K");
  return peso + charts::roundedText(value);
}

QString customerReportsQuantityText(double quantity) {
  // Infinity equals its own truncation, so without the finite test it would count as whole.
  const bool whole = std::isfinite(quantity) && quantity == std::trunc(quantity);
  return QStringLiteral("×") + QString::number(quantity, 'f', whole ? 0 : 2);
}

QString customerReportsRateText(double rate) { return QString::number(rate, 'f', 1) + QStringLiteral("%"); }

QString customerReportsMonthLabel(int month) {
  // Anything outside 1..12 counts as the whole year, so monthName gets valid months only.
  if (month < 1 || month > 12) return QStringLiteral("Whole year");
  // The locale is fixed, so the name does not follow the system language.
  return QLocale(QLocale::English, QLocale::UnitedStates).monthName(month, QLocale::LongFormat);
}

int customerReportsShownYear(int statsYear, const QList<int>& yearOptions) {
  // An empty list returns here as well, which first() below depends on.
  if (yearOptions.contains(statsYear) || yearOptions.isEmpty()) return statsYear;
  return yearOptions.first();
}

QString customerReportsChartTitle(qsizetype yearOptionCount, std::optional<int> statsMonth, int statsYear) {
  const QString title = QStringLiteral("Monthly Spending");
  if (yearOptionCount >= 2 && !statsMonth) return title;
  return title + QStringLiteral(" - ") + QString::number(statsYear);
}

QString customerReportsNoProductsText(std::optional<int> statsMonth) {
  return statsMonth ? QStringLiteral("Nothing bought this month") : QStringLiteral("Nothing bought this year");
}

// The figures agree with each other: 1500 / 12 is 125, 10 + 2 is 12, and 10 of 12 is 83.3 %. No
// monthly spending is set here.
CustomerReportStats customerReportsPlaceholder() {
  CustomerReportStats report;
  report.totalSpent = 1500;
  report.totalOrders = 12;
  report.avgOrderValue = 125;
  report.completedOrders = 10;
  report.cancelledOrders = 2;
  report.completionRate = 83.3;
  report.totalUnpaid = 250;
  const double quantities[] = {12, 8, 5, 3};
  const double amounts[] = {900, 640, 375, 210};
  for (int i = 0; i < 4; ++i) {
    CustomerTopProduct product;
    product.name = QStringLiteral("Placeholder item");
    product.quantity = quantities[i];
    product.amount = amounts[i];
    report.topProducts.append(product);
  }
  return report;
}

}  // namespace tavoro
