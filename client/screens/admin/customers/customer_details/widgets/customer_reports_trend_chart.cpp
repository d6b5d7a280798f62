/*
 * Turns a customer's trend points into a ChartPlan with a single filled line; setPoints() stores
 * changed points and calls planChanged() on the chart base.
 */
#include "screens/admin/customers/customer_details/widgets/customer_reports_trend_chart.h"

namespace tavoro {

CustomerReportsTrendChart::CustomerReportsTrendChart(QWidget* parent) : ChartView(parent) {
  setObjectName(QStringLiteral("customerReportsTrendChart"));
  // Called here because a virtual call from the base's constructor would not reach this class's
  // buildPlan().
  planChanged();
}

void CustomerReportsTrendChart::setPoints(const QList<CustomerReportsTrendPoint>& points) {
  if (points == _points) return;  // the same figures again: no animation from them to themselves
  _points = points;
  planChanged();
}

ChartPlan CustomerReportsTrendChart::buildPlan() const {
  QList<CustomerReportsTrendPoint> points = _points;
  if (points.isEmpty()) points.append({QStringLiteral("N/A"), 0});
  QList<double> values;
  ChartPlan plan;
  // Values and categories grow together, so equal indexes belong to the same point.
  for (const CustomerReportsTrendPoint& point : points) {
    values.append(point.value);
    plan.categories.append(point.label);
  }
  plan.scale = customerReportsTrendScale(values);
  plan.tickText = customerReportsAxisTick;
  plan.axisWidth = kAxisWidth;
  plan.axisGap = 2;  // "₱ 500" takes nearly all of the 34 px
  plan.categoryBand = kLabelBand;
  ChartSeries line{ChartSeries::Kind::line, values, ChartColor::primary, false, ChartSeries::Fill::gradient,
                   ChartSeries::Dots::ringed};
  line.lineWidth = kLineWidth;
  line.dotRadius = kDotRadius;
  line.fillTopAlpha = 0.22;
  line.fillBottomAlpha = 0.03;
  plan.series.append(line);
  plan.height = kHeight;
  return plan;
}

}  // namespace tavoro
