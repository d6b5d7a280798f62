/*
 * Turns the dashboard's labelled points into a ChartSpec for a bar chart and an area chart;
 * layout, painting and hit testing stay in ChartView. Setters store their argument and call
 * specChanged(), and buildSpec() later derives scale, categories, series and tooltip together from
 * the stored fields. An empty point list is swapped for a single placeholder, so the tooltip
 * closures and the peak lookup have an index 0 to work with. The closures hold copies of the data,
 * which keeps a spec consistent with itself after a later setter call.
 */
#include "widgets/shared/charts/dashboard_charts.h"

namespace tavoro {

namespace {

// Keeps the stored list untouched and substitutes only for display: no points become one point
// "N/A" with value 0, so values, labels and tooltip each have exactly one entry.
QList<DashboardChartPoint> orNotAvailable(const QList<DashboardChartPoint>& points) {
  if (points.isEmpty()) return {DashboardChartPoint{QStringLiteral("N/A"), 0}};
  return points;
}

// Keeps the input's order and length, as does labelsOf(); position i in the series, the categories
// and the tooltip's points must mean the same point.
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

// The object name is set here and the first spec is requested through specChanged(), since
// ChartView's own constructor can't reach the buildSpec() override.
DashboardBarChart::DashboardBarChart(QWidget* parent) : ChartView(parent) {
  setObjectName(QStringLiteral("dashboardBarChart"));
  specChanged();
}

void DashboardBarChart::setPoints(const QList<DashboardChartPoint>& points) {
  _points = points;
  specChanged();
}

void DashboardBarChart::setChartHeight(double height) {
  _height = height;
  specChanged();
}

void DashboardBarChart::setOnBarTap(std::function<void(int)> onBarTap) {
  _onBarTap = std::move(onBarTap);
  specChanged();
}

void DashboardBarChart::setValueFormatter(charts::ValueFormatter formatter) {
  _formatter = std::move(formatter);
  specChanged();
}

QList<DashboardChartPoint> DashboardBarChart::shownPoints() const { return orNotAvailable(_points); }

// Works from shownPoints() rather than _points, so scale, bars, labels and tooltip agree on the
// placeholder when there is no data.
ChartSpec DashboardBarChart::buildSpec() const {
  const QList<DashboardChartPoint> points = shownPoints();
  const QList<double> values = valuesOf(points);
  ChartSpec spec;
  spec.scale = charts::dashboardBarScale(values);
  spec.categories = labelsOf(points);
  spec.tickText = charts::dashboardAxisTick;
  spec.series.append(ChartSeries{ChartSeries::Kind::bars, values, ChartColor::primary});
  spec.height = _height;
  spec.hit = ChartSpec::Hit::bars;
  // The peak bar keeps a bubble without any hover. hoverReplacesPinned stays false here, so
  // hovering another bar does not take the pinned bubble away.
  spec.pinnedIndex = charts::peakIndex(values);
  // Points and formatter are captured by value because the base calls this long after buildSpec()
  // has returned. The second argument is ignored, as there is one bar series; index must lie
  // within points.
  spec.tooltip = [points, formatter = _formatter](int index, int) {
    return charts::labelledValueTooltip(points[index].label, points[index].value, formatter);
  };
  if (_onBarTap) spec.onTap = _onBarTap;
  return spec;
}

DashboardAreaChart::DashboardAreaChart(QWidget* parent) : ChartView(parent) {
  setObjectName(QStringLiteral("dashboardAreaChart"));
  specChanged();
}

void DashboardAreaChart::setPoints(const QList<DashboardChartPoint>& points) {
  _points = points;
  specChanged();
}

void DashboardAreaChart::setPinnedTooltip(bool pinned) {
  _pinned = pinned;
  specChanged();
}

// Nullopt and an empty list both mean no comparison; see hasComparison().
void DashboardAreaChart::setComparisonPoints(const std::optional<QList<DashboardChartPoint>>& points) {
  _comparison = points;
  specChanged();
}

void DashboardAreaChart::setSeriesLabel(const std::optional<QString>& label) {
  _seriesLabel = label;
  specChanged();
}

void DashboardAreaChart::setComparisonLabel(const std::optional<QString>& label) {
  _comparisonLabel = label;
  specChanged();
}

void DashboardAreaChart::setChartHeight(double height) {
  _height = height;
  specChanged();
}

void DashboardAreaChart::setValueFormatter(charts::ValueFormatter formatter) {
  _formatter = std::move(formatter);
  specChanged();
}

void DashboardAreaChart::setOnPointTap(std::function<void(int)> onPointTap) {
  _onPointTap = std::move(onPointTap);
  specChanged();
}

QList<DashboardChartPoint> DashboardAreaChart::shownPoints() const { return orNotAvailable(_points); }

// The one test for whether a second line exists; the fill, the legend and the tooltip's form
// follow from it.
bool DashboardAreaChart::hasComparison() const { return _comparison && !_comparison->isEmpty(); }

// The scale comes first, since the dots and the zero line are chosen from its bottom. The
// comparison then decides between a filled single line and two unfilled lines with a legend.
ChartSpec DashboardAreaChart::buildSpec() const {
  const QList<DashboardChartPoint> points = shownPoints();
  const QList<DashboardChartPoint> comparison = hasComparison() ? *_comparison : QList<DashboardChartPoint>();
  const QList<double> values = valuesOf(points);
  const QList<double> comparisonValues = valuesOf(comparison);
  const bool withComparison = hasComparison();

  ChartSpec spec;
  spec.scale = charts::dashboardAreaScale(values, comparisonValues, _pinned);
  // Taken from the scale, which is given both series, and not from the main values alone. With a
  // bottom of -50 both lines get Dots::negatives and the zero line is drawn; with a bottom of 0
  // neither happens.
  const bool negatives = spec.scale.bottom < 0;
  spec.categories = labelsOf(points);
  spec.thinLabels = true;
  spec.tickText = charts::dashboardAxisTick;
  const auto dots = negatives ? ChartSeries::Dots::negatives : ChartSeries::Dots::none;
  // The flat fill is used only while this line stands alone; with a comparison it is dropped so
  // that the area doesn't sit behind the second line.
  spec.series.append(ChartSeries{ChartSeries::Kind::line, values, ChartColor::primary, false,
                                 withComparison ? ChartSeries::Fill::none : ChartSeries::Fill::flat, dots});
  if (withComparison) {
    spec.series.append(ChartSeries{ChartSeries::Kind::line, comparisonValues, ChartColor::comparison,
                                   true, ChartSeries::Fill::none, dots});
    // The trailing true makes the comparison's swatch dashed, matching its line. "Series" and
    // "Comparison" stand in only for labels that are unset; a label set to an empty string is used
    // as it is.
    spec.legend = {ChartLegendEntry{ChartColor::primary, _seriesLabel.value_or(QStringLiteral("Series"))},
                   ChartLegendEntry{ChartColor::comparison,
                                    _comparisonLabel.value_or(QStringLiteral("Comparison")), true}};
  }
  spec.zeroLine = negatives;
  spec.height = _height;
  spec.hit = ChartSpec::Hit::nearestX;
  // Pinned mode shows one bubble: at the hovered point, otherwise at the peak of the main series.
  // Releasing clears the hover, which brings the bubble back to the peak.
  if (_pinned) {
    spec.pinnedIndex = charts::peakIndex(values);
    spec.hoverReplacesPinned = true;
    spec.clearHoverOnRelease = true;
  }
  spec.tooltip = [points, comparison, withComparison, seriesLabel = _seriesLabel,
                  comparisonLabel = _comparisonLabel, formatter = _formatter](int index, int) {
    // The comparison may be shorter than the main series. With 7 points and 5 comparison values,
    // indices 5 and 6 pass nullopt instead of reading past the end, while withComparison still
    // tells the tooltip that a comparison exists.
    const std::optional<double> other =
        index < comparison.size() ? std::optional<double>(comparison[index].value) : std::nullopt;
    return charts::dashboardAreaTooltip(points[index].label, points[index].value, other,
                                        withComparison, seriesLabel, comparisonLabel, formatter);
  };
  if (_onPointTap) spec.onTap = _onPointTap;
  return spec;
}

}  // namespace tavoro
