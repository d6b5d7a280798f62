// The orders of one day (today's without a date): the count and the day's money over one row
// per order (reference, status pill, customer · items · payment method; money and time). Rows
// open nothing.
#pragma once

#include "screens/admin/dashboard/widgets/dashboard_panel.h"

namespace tavoro {

class DashboardTodayOrdersBody : public DashboardPanelBody {
  Q_OBJECT
 public:
  explicit DashboardTodayOrdersBody(std::optional<QString> date, QWidget* parent = nullptr);
  const std::optional<QString>& date() const;
  // The order row `row` paints: the sample under the skeleton, else the answer's order.
  const DashboardTodayOrder& orderAt(int row, bool skeleton) const;
  static DashboardTodayOrder sampleOrder();

 protected:
  int loadedRowCount() const override;
  QString rowText(int row) const override;
  QString summaryCount() const override;
  double summaryAmount() const override;

 private:
  DashboardTodayOrdersController* _orders;
};

class DashboardTodayOrdersPanel {
 public:
  static constexpr double kSheetSize = 0.66;
  static QCoro::Task<void> show(QWidget* context, std::optional<QString> date = std::nullopt,
                                QString title = QStringLiteral("Today's Sales"));
};

namespace dashboard {
// "h:mm a" in the machine's zone ("3:05 PM"); empty without a time.
QString orderTimeText(const std::optional<QDateTime>& createdAt);
}  // namespace dashboard

}  // namespace tavoro
