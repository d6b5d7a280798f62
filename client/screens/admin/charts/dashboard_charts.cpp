/*
 * Turns lists of labelled numbers into a ChartPlan for a bar chart and an area chart. A setter
 * stores its value and calls planChanged(); buildPlan() works the plan out from the stored members
 * and changes none of them. Within a plan, the categories, the main values and the tooltip come
 * from the same point list, so one index fits all three. An empty list is swapped for a single
 * "N/A" point while the plan is built, and the stored list stays empty.
 */
#include "screens/admin/charts/dashboard_charts.h"

namespace tavoro {

namespace {

// Keeps the plan's main list non-empty: no points become one point "N/A" with value 0, so the
// values are [0] and index 0 exists for the tooltip.
QList<DashboardChartPoint> orNotAvailable(const QList<DashboardChartPoint>& points) {
  if (points.isEmpty()) return {DashboardChartPoint{QStringLiteral("N/A"), 0}};
  return points;
}

QList<double> valuesOf(const QList<DashboardChartPoint>& points) {
  QList<double> values;
  values.reserve(points.size());
  for (const DashboardChartPoint& point : points) values.append(point.value);
  return values;
}

QStringList labelsOf(const QList<DashboardChartPoint>& points) {
  QStringList labels;
  for (const DashboardChartPoint& point : points) labels.append(point.label);
  return labels;
}

}  // namespace

DashboardBarChart::DashboardBarChart(QWidget* parent) : ChartView(parent) {
  setObjectName(QStringLiteral("dashboardBarChart"));
  // Called from this constructor's body because a virtual call made while ChartView is being
  // constructed would not reach this class's buildPlan().
  planChanged();
}

void DashboardBarChart::setPoints(const QList<DashboardChartPoint>& points) {
  _points = points;
  planChanged();
}

void DashboardBarChart::setChartHeight(double height) {
  _height = height;
  planChanged();
}

// An empty function takes the tap away again, since buildPlan() then leaves plan.onTap at its
// default.
void DashboardBarChart::setOnBarTap(std::function<void(int)> onBarTap) {
  _onBarTap = std::move(onBarTap);
  planChanged();
}

void DashboardBarChart::setValueFormatter(charts::ValueFormatter formatter) {
  _formatter = std::move(formatter);
  planChanged();
}

QList<DashboardChartPoint> DashboardBarChart::shownPoints() const { return orNotAvailable(_points); }

ChartPlan DashboardBarChart::buildPlan() const {
  const QList<DashboardChartPoint> points = shownPoints();
  const QList<double> values = valuesOf(points);
  ChartPlan plan;
  plan.scale = charts::dashboardBarScale(values);
  plan.categories = labelsOf(points);
  plan.tickText = charts::dashboardAxisTick;
  plan.series.append(ChartSeries{ChartSeries::Kind::bars, values, ChartColor::primary});
  plan.height = _height;
  plan.hit = ChartPlan::Hit::bars;
  plan.pinnedIndex = charts::peakIndex(values);
  // The points and the formatter are captured by copy, so the tooltip stays in step with the plan
  // it belongs to even after setPoints() replaces _points. The series argument is ignored because
  // the plan has one series.
  plan.tooltip = [points, formatter = _formatter](int index, int) {
    return charts::labelledValueTooltip(points[index].label, points[index].value, formatter);
  };
  if (_onBarTap) plan.onTap = _onBarTap;
  return plan;
}

DashboardAreaChart::DashboardAreaChart(QWidget* parent) : ChartView(parent) {
  setObjectName(QStringLiteral("dashboardAreaChart"));
  planChanged();
}

void DashboardAreaChart::setPoints(const QList<DashboardChartPoint>& points) {
  _points = points;
  planChanged();
}

void DashboardAreaChart::setPinnedTooltip(bool pinned) {
  _pinned = pinned;
  planChanged();
}

void DashboardAreaChart::setComparisonPoints(const std::optional<QList<DashboardChartPoint>>& points) {
  _comparison = points;
  planChanged();
}

void DashboardAreaChart::setSeriesLabel(const std::optional<QString>& label) {
  _seriesLabel = label;
  planChanged();
}

void DashboardAreaChart::setComparisonLabel(const std::optional<QString>& label) {
  _comparisonLabel = label;
  planChanged();
}

void DashboardAreaChart::setChartHeight(double height) {
  _height = height;
  planChanged();
}

void DashboardAreaChart::setValueFormatter(charts::ValueFormatter formatter) {
  _formatter = std::move(formatter);
  planChanged();
}

void DashboardAreaChart::setOnPointTap(std::function<void(int)> onPointTap) {
  _onPointTap = std::move(onPointTap);
  planChanged();
}

QList<DashboardChartPoint> DashboardAreaChart::shownPoints() const { return orNotAvailable(_points); }

// A list that was set but is empty counts as no comparison, so it brings neither a second line nor
// a legend.
bool DashboardAreaChart::hasComparison() const { return _comparison && !_comparison->isEmpty(); }

ChartPlan DashboardAreaChart::buildPlan() const {
  const QList<DashboardChartPoint> points = shownPoints();
  const QList<DashboardChartPoint> comparison = hasComparison() ? *_comparison : QList<DashboardChartPoint>();
  const QList<double> values = valuesOf(points);
  const QList<double> comparisonValues = valuesOf(comparison);
  const bool withComparison = hasComparison();

  ChartPlan plan;
  // The scale is worked out from both lists, so the comparison line is taken into account as well
  // as the main one. Its bottom then serves as the test for negatives: below 0, the zero line and
  // the dots on negative points are switched on together, the dots for both lines.
  plan.scale = charts::dashboardAreaScale(values, comparisonValues, _pinned);
  const bool negatives = plan.scale.bottom < 0;
  plan.categories = labelsOf(points);
  plan.thinLabels = true;
  plan.tickText = charts::dashboardAxisTick;
  const auto dots = negatives ? ChartSeries::Dots::negatives : ChartSeries::Dots::none;
  // The area is filled only when the main line stands alone; with a comparison both lines go
  // unfilled.
  plan.series.append(ChartSeries{ChartSeries::Kind::line, values, ChartColor::primary, false,
                                 withComparison ? ChartSeries::Fill::none : ChartSeries::Fill::flat, dots});
  if (withComparison) {
    plan.series.append(ChartSeries{ChartSeries::Kind::line, comparisonValues, ChartColor::comparison,
                                   true, ChartSeries::Fill::none, dots});
    // The fallback names are for the legend alone; the tooltip receives the optional labels as
    // they were set.
    plan.legend = {ChartLegendEntry{ChartColor::primary, _seriesLabel.value_or(QStringLiteral("Series"))},
                   ChartLegendEntry{ChartColor::comparison,
                                    _comparisonLabel.value_or(QStringLiteral("Comparison")), true}};
  }
  plan.zeroLine = negatives;
  plan.height = _height;
  plan.hit = ChartPlan::Hit::nearestX;
  // Without pinning, pinnedIndex and the two hover flags keep the plan's defaults.
  if (_pinned) {
    plan.pinnedIndex = charts::peakIndex(values);
    plan.hoverReplacesPinned = true;
    plan.clearHoverOnRelease = true;
  }
  plan.tooltip = [points, comparison, withComparison, seriesLabel = _seriesLabel,
                  comparisonLabel = _comparisonLabel, formatter = _formatter](int index, int) {
    // The comparison may be shorter than the main list. With 7 points against 5, index 5 has no
    // counterpart and gives no value instead of reading past the end. withComparison is passed
    // separately, so a gap in the comparison can be told from having no comparison.
    const std::optional<double> other =
        index < comparison.size() ? std::optional<double>(comparison[index].value) : std::nullopt;
    return charts::dashboardAreaTooltip(points[index].label, points[index].value, other,
                                        withComparison, seriesLabel, comparisonLabel, formatter);
  };
  if (_onPointTap) plan.onTap = _onPointTap;
  return plan;
}

}  // namespace tavoro
