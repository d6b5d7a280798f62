// The charts: dashboard bars and areas (N/A, negatives, a comparison with its legend, the pinned
// peak), the sales trend over 31 points, revenue against expenses, and the stock movement of a
// year grouped into twelve, on a 100 px and an 800 px plot; a customer's monthly spending, with
// figures and without.
#include "../gallery.h"

#include "screens/admin/customers/customer_details/widgets/customer_reports_trend_chart.h"

#include "screens/admin/charts/dashboard_charts.h"
#include "screens/admin/charts/report_charts.h"

#include <QDate>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

using namespace tavoro;

namespace {

// Labels are dealt out by position from January and wrap after twelve: nine values run from Jan to
// Sep, and a thirteenth would be Jan again. The label list is static, so it is built once.
QList<DashboardChartPoint> chartsGalleryMonths(const QList<double>& values) {
  static const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  QList<DashboardChartPoint> points;
  for (int i = 0; i < values.size(); ++i) points.append({months[i % 12], values[i]});
  return points;
}

// The sign goes before the currency mark and the digits come from the absolute value, so -4000
// gives "-₱4000.00"; formatting the raw value would put a second minus after the mark. There is no
// thousands separator.
QString chartsGalleryPeso(double value) {
  return (value < 0 ? QStringLiteral("-₱") : QStringLiteral("₱")) +
         QString::number(std::abs(value), 'f', 2);
}

// Stacks the charts on the phone and sets them side by side elsewhere. The equal stretch shares
// the space, and the top alignment keeps charts of different heights level at their upper edge.
QWidget* chartsGalleryRow(const QList<QWidget*>& items, bool phone) {
  auto* box = new QWidget();
  QBoxLayout* layout = phone ? static_cast<QBoxLayout*>(new QVBoxLayout(box))
                             : static_cast<QBoxLayout*>(new QHBoxLayout(box));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  for (QWidget* item : items) layout->addWidget(item, 1, Qt::AlignTop);
  return box;
}

}  // namespace

TAVORO_GALLERY_SECTION(charts, QStringLiteral("Charts")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);

  // setPoints is never called on this chart, so it shows the state before any data arrives.
  auto* empty = new DashboardBarChart();
  empty->setTitle(QStringLiteral("No data"));
  empty->setChartHeight(200);
  auto* sales = new DashboardBarChart();
  sales->setTitle(QStringLiteral("Monthly Sales"));
  sales->setValueFormatter(chartsGalleryPeso);
  // The highest value, 30000, is July's and occurs only once, so there is a single clear peak to
  // pin. The 18500 appears twice, in February and April, which gives two equal bars to compare.
  sales->setPoints(chartsGalleryMonths({12000, 18500, 9000, 18500, 22000, 15000, 30000, 27000,
                                        8000, 14000, 19000, 25000}));
  column->addWidget(gallery::sampleGroup(QStringLiteral("Bars: N/A, pinned peak"),
                                         {chartsGalleryRow({empty, sales}, ctx.phone)}));

  // The values come from the index, not from a random source, so each run draws the same picture.
  // The remainders keep the first series within 20 to 69 and the second within 10 to 79: for i = 2
  // they are 20 + 24 = 44 and 10 + 36 = 46. The last index, 364, falls on 31 December 2025.
  QList<StockMovementPoint> year;
  for (int i = 0; i < 365; ++i)
    year.append({QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate), double(20 + (i * 37) % 50),
                 double(10 + (i * 53) % 70)});
  // This chart and the wide one below get the same 365 points, so any difference between them
  // comes from the width alone.
  auto* narrow = new ReportsStockMovementChart();
  narrow->setTitle(QStringLiteral("Stock Movement, 100 px"));
  narrow->setPoints(year);
  narrow->setFixedWidth(142);  // a 100 px plot beside the 30 px axis
  auto* wide = new ReportsStockMovementChart();
  wide->setTitle(QStringLiteral("Stock Movement, 365 days"));
  wide->setPoints(year);
  // On the phone no width is forced, as 842 px would not fit; the chart then takes what the layout
  // gives it, and its plot is not 800 px.
  if (!ctx.phone) wide->setFixedWidth(842);  // an 800 px plot
  auto* none = new ReportsStockMovementChart();
  none->setTitle(QStringLiteral("Stock Movement, N/A"));
  if (!ctx.phone) none->setFixedWidth(240);
  // wide is passed beside the row, not inside it, because it needs a line to itself.
  column->addWidget(gallery::sampleGroup(QStringLiteral("Stock movement: 100 px, 800 px, N/A"),
                                         {chartsGalleryRow({narrow, none}, ctx.phone), wide}));
  auto* revenue = new DashboardAreaChart();
  revenue->setTitle(QStringLiteral("Revenue vs Net Profit"));
  revenue->setPinnedTooltip(true);
  revenue->setSeriesLabel(QStringLiteral("Revenue"));
  revenue->setComparisonLabel(QStringLiteral("Net Profit"));
  revenue->setValueFormatter(chartsGalleryPeso);
  revenue->setPoints(chartsGalleryMonths({42000, 51000, 38000, 60500, 58000, 71000, 66000,
                                          73000, 52000, 49000, 64000, 80000}));
  // Twelve values again, so each lines up by position with a revenue point. March (-4000) and
  // October (-2500) fall below zero, which makes the scale reach under the axis while revenue
  // stays positive.
  revenue->setComparisonPoints(chartsGalleryMonths({9000, 12000, -4000, 15000, 11000, 18000,
                                                    14000, 20000, 6000, -2500, 13000, 22000}));
  auto* losses = new DashboardAreaChart();
  losses->setTitle(QStringLiteral("Negatives only"));
  // Nothing here is above zero, and March is exactly zero, so the highest value of the chart is 0.
  // With nine values the labels end at Sep.
  losses->setPoints(chartsGalleryMonths({-1200, -400, 0, -2500, -800, -300, -1500, -900, -100}));
  column->addWidget(gallery::sampleGroup(QStringLiteral("Areas: comparison with legend, negatives"),
                                         {chartsGalleryRow({revenue, losses}, ctx.phone)}));

  auto* trend = new ReportsTrendChart();
  trend->setTitle(QStringLiteral("Sales Trend"));
  trend->setValueFormatter(chartsGalleryPeso);
  QList<ReportsTrendPoint> days;
  // A sine wave between 1500 and 6500 with 5000 added on one day in seven: i = 5, 12, 19 and 26,
  // labelled 6, 13, 20 and 27. The spikes break the smooth curve, and 31 points put the day labels
  // under pressure for room.
  for (int i = 0; i < 31; ++i)
    days.append({QString::number(i + 1), 4000 + 2500 * std::sin(i / 3.0) + (i % 7 == 5 ? 5000 : 0)});
  trend->setPoints(days);
  auto* dual = new ReportsDualTrendChart();
  dual->setTitle(QStringLiteral("Revenue vs Expenses"));
  QList<RevenueVsExpensePoint> months;
  // chartsGalleryMonths is called only for its label; the zeros are there to make twelve entries,
  // so i must stay below 12. Dividing i by 2.0 and 3.0 keeps the fractions, which whole-number
  // division would drop and turn the curves into steps.
  for (int i = 0; i < 12; ++i)
    months.append({chartsGalleryMonths({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})[i].label,
                   30000 + 8000 * std::sin(i / 2.0), 18000 + 5000 * std::cos(i / 3.0)});
  dual->setPoints(months);
  column->addWidget(gallery::sampleGroup(QStringLiteral("Trends: 31 points, revenue and expenses"),
                                         {chartsGalleryRow({trend, dual}, ctx.phone)}));

  auto* spending = new CustomerReportsTrendChart();
  spending->setTitle(QStringLiteral("Monthly Spending"));
  QList<CustomerMonthlySpending> bought;
  // April and August are zero, so the line must come down to the axis and rise again within the
  // year. The loop below reads exactly twelve entries, so the two have to change together.
  const double amounts[] = {1200, 800, 2600, 0, 1900, 3400, 2100, 0, 900, 4200, 3100, 2500};
  // The index starts at 0 but the month number at 1, hence m + 1.
  for (int m = 0; m < 12; ++m) bought.append({m + 1, amounts[m]});
  spending->setPoints(customerReportsTrendPoints(bought));
  auto* nothing = new CustomerReportsTrendChart();
  nothing->setTitle(QStringLiteral("Monthly Spending, no figures"));
  // An empty list goes through the same conversion as the real figures, so this shows what that
  // function and the chart make of a customer with no spending, unlike the earlier bar chart that
  // is given no points at all.
  nothing->setPoints(customerReportsTrendPoints({}));
  column->addWidget(gallery::sampleGroup(QStringLiteral("Customer monthly spending: twelve months, none bought"),
                                         {chartsGalleryRow({spending, nothing}, ctx.phone)}));

  column->addStretch(1);
  return page;
}
