/*
 * Builds the plans of three report charts: one line, two lines, and pairs of bars. The two line
 * charts keep the caller's points and put in an "N/A" point while building when there are none;
 * the stock chart groups its points in the setter and keeps just the groups. buildPlan() splits
 * the points into parallel lists in one loop, so a category, its values and its tooltip share an
 * index. The tooltips hold copies of those lists and don't depend on later setter calls.
 */
#include "screens/admin/charts/report_charts.h"

namespace tavoro {

namespace {
constexpr double kReportChartHeight = 220;
}

ReportsTrendChart::ReportsTrendChart(QWidget* parent) : ChartView(parent) {
  setObjectName(QStringLiteral("reportsTrendChart"));
  planChanged();
}

void ReportsTrendChart::setPoints(const QList<ReportsTrendPoint>& points) {
  _points = points;
  planChanged();
}

void ReportsTrendChart::setValueFormatter(charts::ValueFormatter formatter) {
  _formatter = std::move(formatter);
  planChanged();
}

ChartPlan ReportsTrendChart::buildPlan() const {
  QList<ReportsTrendPoint> points = _points;
  if (points.isEmpty()) points.append({QStringLiteral("N/A"), 0});
  QList<double> values;
  ChartPlan plan;
  for (const ReportsTrendPoint& point : points) {
    values.append(point.value);
    plan.categories.append(point.label);
  }
  plan.scale = charts::trendScale(values);
  plan.tickText = charts::trendMoneyTick;
  plan.series.append(ChartSeries{ChartSeries::Kind::line, values, ChartColor::primary, false,
                                 ChartSeries::Fill::gradient, ChartSeries::Dots::ringed});
  plan.height = kReportChartHeight;
  plan.pinnedIndex = charts::peakIndex(values);
  plan.keepBubbleInside = false;
  plan.tooltip = [points, formatter = _formatter](int index, int) {
    return charts::labelledValueTooltip(points[index].label, points[index].value, formatter);
  };
  return plan;
}

ReportsDualTrendChart::ReportsDualTrendChart(QWidget* parent) : ChartView(parent) {
  setObjectName(QStringLiteral("reportsDualTrendChart"));
  planChanged();
}

void ReportsDualTrendChart::setPoints(const QList<RevenueVsExpensePoint>& points) {
  _points = points;
  planChanged();
}

ChartPlan ReportsDualTrendChart::buildPlan() const {
  QList<RevenueVsExpensePoint> points = _points;
  if (points.isEmpty()) points.append({QStringLiteral("N/A"), 0, 0});
  QList<double> revenue, expenses;
  ChartPlan plan;
  for (const RevenueVsExpensePoint& point : points) {
    revenue.append(point.revenue);
    expenses.append(point.expenses);
    plan.categories.append(point.label);
  }
  plan.scale = charts::dualTrendScale(revenue, expenses);
  plan.series.append(ChartSeries{ChartSeries::Kind::line, revenue, ChartColor::primary});
  plan.series.append(ChartSeries{ChartSeries::Kind::line, expenses, ChartColor::expenses});
  plan.height = kReportChartHeight;
  // Both lists gain one entry per point in the loop above, so an index valid for one is valid for
  // the other, also for the "N/A" point with its two zeros.
  plan.tooltip = [revenue, expenses](int index, int) {
    return charts::dualTrendTooltip(revenue[index], expenses[index]);
  };
  return plan;
}

ReportsStockMovementChart::ReportsStockMovementChart(QWidget* parent) : ChartView(parent) {
  setObjectName(QStringLiteral("reportsStockMovementChart"));
  planChanged();
}

void ReportsStockMovementChart::setPoints(const QList<StockMovementPoint>& points) {
  // Grouping is done once here and not on each plan. The ungrouped points are not kept, so
  // grouping them differently would need the caller's list again.
  _groups = charts::bucketStockMovementPoints(points);
  planChanged();
}

QList<StockMovementPoint> ReportsStockMovementChart::groups() const {
  // "N/A" takes the place of the date, so buildPlan() passes it through
  // formatStockMovementChartLabel() like any other date.
  if (_groups.isEmpty()) return {StockMovementPoint{QStringLiteral("N/A"), 0, 0}};
  return _groups;
}

ChartPlan ReportsStockMovementChart::buildPlan() const {
  const QList<StockMovementPoint> shown = groups();
  QList<double> in, out;
  ChartPlan plan;
  for (const StockMovementPoint& group : shown) {
    in.append(group.stockIn);
    out.append(group.stockOut);
    plan.categories.append(charts::formatStockMovementChartLabel(group.date));
  }
  // Adding two QLists joins them end to end and does not sum the pairs: in [3, 5] and out [2, 9]
  // give [3, 5, 2, 9]. The scale therefore sees a highest bar of 9, not a total of 14, which suits
  // bars standing side by side.
  plan.scale = charts::stockScale(in + out);
  plan.tickText = charts::stockAxisTick;
  plan.axisWidth = charts::kStockAxisWidth;
  plan.barLayout = ChartPlan::BarLayout::stockPairs;
  // The order of these two appends matters: stock in becomes series 0 and stock out series 1, and
  // the tooltip below picks its list by that number.
  plan.series.append(ChartSeries{ChartSeries::Kind::bars, in, ChartColor::primary});
  plan.series.append(ChartSeries{ChartSeries::Kind::bars, out, ChartColor::stockOut});
  plan.legend = {ChartLegendEntry{ChartColor::primary, QStringLiteral("Stock In"), false, true},
                 ChartLegendEntry{ChartColor::stockOut, QStringLiteral("Stock Out"), false, true}};
  plan.height = kReportChartHeight;
  plan.hit = ChartPlan::Hit::bars;
  plan.tooltip = [in, out](int index, int series) {
    return charts::stockBarTooltip(series == 1 ? out[index] : in[index], series == 1);
  };
  return plan;
}

}  // namespace tavoro
