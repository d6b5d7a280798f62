// A year's revenue and net profit month by month: the year's revenue and net profit (red for a
// loss) over one row per month (the month's name, a revenue bar and a profit bar against the best
// revenue, the month's revenue; its net profit, margin and a chevron). A month that is not empty
// opens its profit and loss, of the panel's year, over the year.
#pragma once

#include "screens/admin/dashboard/widgets/dashboard_panel.h"

namespace tavoro {

class DashboardRevenueProfitBody : public DashboardPanelBody {
  Q_OBJECT
 public:
  explicit DashboardRevenueProfitBody(int year, QWidget* parent = nullptr);
  int year() const { return _year; }
  // The month row `row` paints: the sample under the skeleton, else the answer's month.
  const DashboardRevenueProfitMonth& monthAt(int row, bool skeleton) const;
  double busiestRevenue() const;
  static DashboardRevenueProfitMonth sampleMonth();

 protected:
  int loadedRowCount() const override;
  QString rowText(int row) const override;
  bool isDrillRow(int row) const override;
  void openRow(int row) override;
  QString summaryCount() const override;
  double summaryAmount() const override;
  SummaryText summaryRight() const override;

 private:
  DashboardRevenueProfitController* _months;
  int _year;
};

class DashboardRevenueProfitPanel {
 public:
  static constexpr double kSheetSize = 0.7;
  static QCoro::Task<void> show(QWidget* context, int year);
};

}  // namespace tavoro
