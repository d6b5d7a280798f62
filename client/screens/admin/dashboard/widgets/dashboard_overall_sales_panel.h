// A year's sales month by month: the year's count and money over one row per month (the month's
// name, a bar against the best month, its transactions; money and a chevron). A month that is not
// empty opens its profit and loss, of the panel's year, over the year.
#pragma once

#include "screens/admin/dashboard/widgets/dashboard_panel.h"

namespace tavoro {

class DashboardOverallSalesBody : public DashboardPanelBody {
  Q_OBJECT
 public:
  explicit DashboardOverallSalesBody(int year, QWidget* parent = nullptr);
  int year() const { return _year; }
  // The month row `row` paints: the sample under the skeleton, else the answer's month.
  const DashboardOverallSalesMonth& monthAt(int row, bool skeleton) const;
  double busiestTotal() const;
  static DashboardOverallSalesMonth sampleMonth();

 protected:
  int loadedRowCount() const override;
  QString rowText(int row) const override;
  bool isDrillRow(int row) const override;
  void openRow(int row) override;
  QString summaryCount() const override;
  double summaryAmount() const override;

 private:
  DashboardOverallSalesController* _sales;
  int _year;
};

class DashboardOverallSalesPanel {
 public:
  static constexpr double kSheetSize = 0.7;
  static QCoro::Task<void> show(QWidget* context, int year);
};

}  // namespace tavoro
