#pragma once
// The reports tab's monthly spending chart, on the kit's chart base: 220 px high, one monotone
// line (3 px, primary) through every point with white dots ringed in primary, the area under it
// in a primary gradient from 22 % to 3 %, the value axis in "₱ " and K on 34 px, the points'
// labels below on 26 px; no bubbles, no taps. A change of points after the first paint moves
// there over the kit's 150 ms.
#include "screens/admin/customers/customer_details/customer_reports_rules.h"
#include "widgets/shared/charts/chart_view.h"

namespace tavoro {

class CustomerReportsTrendChart : public ChartView {
  Q_OBJECT
 public:
  static constexpr double kHeight = 220;
  static constexpr double kAxisWidth = 34;
  static constexpr double kLabelBand = 26;
  static constexpr double kLineWidth = 3;
  static constexpr double kDotRadius = 3.6;

  explicit CustomerReportsTrendChart(QWidget* parent = nullptr);

  // No points draw one "N/A" point at 0.
  void setPoints(const QList<CustomerReportsTrendPoint>& points);
  const QList<CustomerReportsTrendPoint>& points() const { return _points; }

 protected:
  ChartPlan buildPlan() const override;

 private:
  QList<CustomerReportsTrendPoint> _points;
};

}  // namespace tavoro
