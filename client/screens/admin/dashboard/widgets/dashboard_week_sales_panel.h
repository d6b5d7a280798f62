// The current week day by day: the week's count and money over one row per day (the date, a bar
// against the best day, the day's count or "Not yet"; money and a chevron). A day with orders
// opens that day's orders over the week.
#pragma once

#include "screens/admin/dashboard/widgets/dashboard_panel.h"

#include <QDate>

namespace tavoro {

class DashboardWeekSalesBody : public DashboardPanelBody {
  Q_OBJECT
 public:
  explicit DashboardWeekSalesBody(QWidget* parent = nullptr);
  // The machine's date ("yyyy-MM-dd") when the first row was built, kept for the body's life.
  QString today() const { return _today; }
  const DashboardWeekSalesDay& dayAt(int row, bool skeleton) const;
  double busiestTotal() const;
  bool isToday(const DashboardWeekSalesDay& day) const;
  bool isFuture(const DashboardWeekSalesDay& day) const;

 protected:
  int loadedRowCount() const override;
  QString rowText(int row) const override;
  bool isDrillRow(int row) const override;
  void openRow(int row) override;
  QString summaryCount() const override;
  double summaryAmount() const override;

 private:
  DashboardWeekSalesController* _week;
  QString _today;
};

class DashboardWeekSalesPanel {
 public:
  static constexpr double kSheetSize = 0.62;
  static QCoro::Task<void> show(QWidget* context);
};

namespace dashboard {
// The day's row text "ddd, MMM d" in English ("Wed, Mar 5"); the raw text when it does not parse.
QString weekDayText(const DashboardWeekSalesDay& day);
// The title of the day's orders: "dddd, MMM d" ("Wednesday, Mar 5"), else "Sales".
QString weekDayTitle(const DashboardWeekSalesDay& day);
}  // namespace dashboard

}  // namespace tavoro
