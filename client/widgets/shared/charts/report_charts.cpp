/*
 * Builds the specs for three report charts: a single money trend, revenue against expenses, and
 * stock in against stock out. Each setter stores its data and calls specChanged(), after which
 * ChartView asks buildSpec() for scale, series, labels and tooltip. The stock chart differs in
 * grouping its points once, in the setter, and working from the groups afterwards. Empty data
 * becomes one zero "N/A" entry at display time, so index 0 exists in each parallel list.
 */
#include "widgets/shared/charts/report_charts.h"

namespace tavoro {

namespace {
// Covers the plot and its category labels; the stock chart's legend row comes on top of this.
constexpr double kReportChartHeight = 220;
}

ReportsTrendChart::ReportsTrendChart(QWidget* parent) : ChartView(parent) {
  setObjectName(QStringLiteral("reportsTrendChart"));
  specChanged();
}

void ReportsTrendChart::setPoints(const QList<ReportsTrendPoint>& points) {
  _points = points;
  specChanged();
}

void ReportsTrendChart::setValueFormatter(charts::ValueFormatter formatter) {
  _formatter = std::move(formatter);
  specChanged();
}

// The placeholder goes into a local copy, leaving _points empty. Values and categories are filled
// in one loop, so they share indices with the copy that the tooltip captures.
ChartSpec ReportsTrendChart::buildSpec() const {
  QList<ReportsTrendPoint> points = _points;
  if (points.isEmpty()) points.append({QStringLiteral("N/A"), 0});
  QList<double> values;
  ChartSpec spec;
  for (const ReportsTrendPoint& point : points) {
    values.append(point.value);
    spec.categories.append(point.label);
  }
  spec.scale = charts::trendScale(values);
  spec.tickText = charts::trendMoneyTick;
  // Fill opacity and line width are left at the ChartSeries defaults: the gradient runs from 0.35
  // at the plot's top to 0.02 at its bottom, and a width of 0 gives a solid line of 2.5.
  spec.series.append(ChartSeries{ChartSeries::Kind::line, values, ChartColor::primary, false,
                                 ChartSeries::Fill::gradient, ChartSeries::Dots::ringed});
  spec.height = kReportChartHeight;
  spec.pinnedIndex = charts::peakIndex(values);
  spec.keepBubbleInside = false;
  spec.tooltip = [points, formatter = _formatter](int index, int) {
    return charts::labelledValueTooltip(points[index].label, points[index].value, formatter);
  };
  return spec;
}

ReportsDualTrendChart::ReportsDualTrendChart(QWidget* parent) : ChartView(parent) {
  setObjectName(QStringLiteral("reportsDualTrendChart"));
  specChanged();
}

void ReportsDualTrendChart::setPoints(const QList<RevenueVsExpensePoint>& points) {
  _points = points;
  specChanged();
}

// No tickText is set, which leaves out the value axis, and no index is pinned, so a bubble needs a
// hover. The scale is computed from both lists so that the two lines share one vertical range.
ChartSpec ReportsDualTrendChart::buildSpec() const {
  QList<RevenueVsExpensePoint> points = _points;
  if (points.isEmpty()) points.append({QStringLiteral("N/A"), 0, 0});
  QList<double> revenue, expenses;
  ChartSpec spec;
  for (const RevenueVsExpensePoint& point : points) {
    revenue.append(point.revenue);
    expenses.append(point.expenses);
    spec.categories.append(point.label);
  }
  spec.scale = charts::dualTrendScale(revenue, expenses);
  spec.series.append(ChartSeries{ChartSeries::Kind::line, revenue, ChartColor::primary});
  spec.series.append(ChartSeries{ChartSeries::Kind::line, expenses, ChartColor::expenses});
  spec.height = kReportChartHeight;
  // Captures the two value lists, not the points: the bubble shows both amounts for the index and
  // no category label.
  spec.tooltip = [revenue, expenses](int index, int) {
    return charts::dualTrendTooltip(revenue[index], expenses[index]);
  };
  return spec;
}

ReportsStockMovementChart::ReportsStockMovementChart(QWidget* parent) : ChartView(parent) {
  setObjectName(QStringLiteral("reportsStockMovementChart"));
  specChanged();
}

void ReportsStockMovementChart::setPoints(const QList<StockMovementPoint>& points) {
  // Only the bucketed groups are kept, so bar and tooltip indices refer to groups and not to
  // positions in the list passed in.
  _groups = charts::bucketStockMovementPoints(points);
  specChanged();
}

// The placeholder's "N/A" sits in the date field, so buildSpec() sends it through the label
// formatter like a real date.
QList<StockMovementPoint> ReportsStockMovementChart::groups() const {
  if (_groups.isEmpty()) return {StockMovementPoint{QStringLiteral("N/A"), 0, 0}};
  return _groups;
}

ChartSpec ReportsStockMovementChart::buildSpec() const {
  const QList<StockMovementPoint> shown = groups();
  QList<double> in, out;
  ChartSpec spec;
  for (const StockMovementPoint& group : shown) {
    in.append(group.stockIn);
    out.append(group.stockOut);
    spec.categories.append(charts::formatStockMovementChartLabel(group.date));
  }
  // The + joins the lists and adds no values: in {3, 5} and out {2, 7} give {3, 5, 2, 7}. The bars
  // stand side by side, so the scale has to fit the tallest single bar, not the sum of a pair.
  spec.scale = charts::stockScale(in + out);
  spec.tickText = charts::stockAxisTick;
  spec.axisWidth = charts::kStockAxisWidth;
  spec.barLayout = ChartSpec::BarLayout::stockPairs;
  // The order of these two appends fixes the series numbers, in as 0 and out as 1, and the tooltip
  // below depends on them.
  spec.series.append(ChartSeries{ChartSeries::Kind::bars, in, ChartColor::primary});
  spec.series.append(ChartSeries{ChartSeries::Kind::bars, out, ChartColor::stockOut});
  // The false and true select a solid, square chip, which suits bars better than a line swatch.
  spec.legend = {ChartLegendEntry{ChartColor::primary, QStringLiteral("Stock In"), false, true},
                 ChartLegendEntry{ChartColor::stockOut, QStringLiteral("Stock Out"), false, true}};
  spec.height = kReportChartHeight;
  spec.hit = ChartSpec::Hit::bars;
  spec.tooltip = [in, out](int index, int series) {
    return charts::stockBarTooltip(series == 1 ? out[index] : in[index], series == 1);
  };
  return spec;
}

}  // namespace tavoro
