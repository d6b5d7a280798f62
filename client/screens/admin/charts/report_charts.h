#pragma once
// The report tabs' charts: the sales trend (one line, gradient area, the peak pinned), revenue
// against expenses (two plain lines) and the stock movement (pairs of bars, in beside out, long
// series merged into at most twelve groups). Each takes its points; none has a tap action.
#include "widgets/shared/charts/chart_view.h"

namespace tavoro {

struct ReportsTrendPoint {
  QString label;
  double value = 0;
};

// 220 px; the value axis in "₱ " and K; white dots ringed in primary; the first peak keeps its
// tooltip and hovering shows the nearest point's, whose bubble may leave the plot.
class ReportsTrendChart : public ChartView {
  Q_OBJECT
 public:
  explicit ReportsTrendChart(QWidget* parent = nullptr);
  void setPoints(const QList<ReportsTrendPoint>& points);
  void setValueFormatter(charts::ValueFormatter formatter);

 protected:
  ChartPlan buildPlan() const override;

 private:
  QList<ReportsTrendPoint> _points;
  charts::ValueFormatter _formatter;
};

// 220 px; revenue in primary and expenses in amber, no value axis, the grid at the automatic
// spacing, plain hover tooltips.
class ReportsDualTrendChart : public ChartView {
  Q_OBJECT
 public:
  explicit ReportsDualTrendChart(QWidget* parent = nullptr);
  void setPoints(const QList<RevenueVsExpensePoint>& points);

 protected:
  ChartPlan buildPlan() const override;

 private:
  QList<RevenueVsExpensePoint> _points;
};

// A 220 px plot under the "Stock In" / "Stock Out" legend; the caller's list is copied, then
// grouped; plain bar tooltips.
class ReportsStockMovementChart : public ChartView {
  Q_OBJECT
 public:
  explicit ReportsStockMovementChart(QWidget* parent = nullptr);
  void setPoints(const QList<StockMovementPoint>& points);

  // The groups drawn: the grouped points, or the one "N/A" pair.
  QList<StockMovementPoint> groups() const;

 protected:
  ChartPlan buildPlan() const override;

 private:
  QList<StockMovementPoint> _groups;
};

}  // namespace tavoro
