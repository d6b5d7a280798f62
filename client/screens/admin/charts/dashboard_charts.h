#pragma once
// The dashboard's two charts: one bar per point, and a smooth area line with an optional dashed
// comparison. Both take points and a value formatter; the caller maps a tapped index back to its
// own data.
#include "widgets/shared/charts/chart_view.h"

namespace tavoro {

struct DashboardChartPoint {
  QString label;
  double value = 0;
};

// Bars from 0 to the largest value × 1.38; the first largest bar keeps its tooltip, hovering a bar
// shows its own, and releasing a tap over a bar (not a drag) reports its index.
class DashboardBarChart : public ChartView {
  Q_OBJECT
 public:
  explicit DashboardBarChart(QWidget* parent = nullptr);

  void setPoints(const QList<DashboardChartPoint>& points);
  // The whole chart's height.
  void setChartHeight(double height);
  void setOnBarTap(std::function<void(int index)> onBarTap);
  void setValueFormatter(charts::ValueFormatter formatter);

  QList<DashboardChartPoint> shownPoints() const;  // the points, or the one "N/A" point

 protected:
  ChartPlan buildPlan() const override;

 private:
  QList<DashboardChartPoint> _points;
  double _height = 220;
  std::function<void(int)> _onBarTap;
  charts::ValueFormatter _formatter;
};

// A smooth line over the main points (filled below without a comparison), a dashed comparison
// line, red dots on negative points and a zero line when there are negatives, and a legend only
// with a comparison. Pinned: the tooltip sits at the hovered point, else at the peak; otherwise it
// shows only on hover.
class DashboardAreaChart : public ChartView {
  Q_OBJECT
 public:
  explicit DashboardAreaChart(QWidget* parent = nullptr);

  void setPoints(const QList<DashboardChartPoint>& points);
  void setPinnedTooltip(bool pinned);
  void setComparisonPoints(const std::optional<QList<DashboardChartPoint>>& points);
  void setSeriesLabel(const std::optional<QString>& label);
  void setComparisonLabel(const std::optional<QString>& label);
  // The plot's height; the legend adds to it.
  void setChartHeight(double height);
  void setValueFormatter(charts::ValueFormatter formatter);
  void setOnPointTap(std::function<void(int index)> onPointTap);

  QList<DashboardChartPoint> shownPoints() const;
  bool hasComparison() const;

 protected:
  ChartPlan buildPlan() const override;

 private:
  QList<DashboardChartPoint> _points;
  bool _pinned = false;
  std::optional<QList<DashboardChartPoint>> _comparison;
  std::optional<QString> _seriesLabel;
  std::optional<QString> _comparisonLabel;
  double _height = 220;
  charts::ValueFormatter _formatter;
  std::function<void(int)> _onPointTap;
};

}  // namespace tavoro
