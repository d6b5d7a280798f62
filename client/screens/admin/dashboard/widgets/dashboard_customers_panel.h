// One month's customers, bought or added in the month as the answer's basis says: the count over
// one row per customer (name, contact, the month's orders; money spent and, for customers added
// in the month, the day they were added). Rows open nothing.
#pragma once

#include "screens/admin/dashboard/widgets/dashboard_panel.h"

namespace tavoro {

class DashboardCustomersBody : public DashboardPanelBody {
  Q_OBJECT
 public:
  DashboardCustomersBody(int year, int month, QWidget* parent = nullptr);
  int year() const;
  int month() const;
  // The customer row `row` paints: the sample under the skeleton, else the answer's customer.
  const DashboardMonthCustomer& customerAt(int row, bool skeleton) const;
  // The basis rows are drawn on: the answer's, the purchased one under the skeleton.
  bool isPurchased(bool skeleton) const;
  static DashboardMonthCustomer sampleCustomer();

 protected:
  int loadedRowCount() const override;
  QString rowText(int row) const override;
  QString summaryCount() const override;
  // No money side: 0.
  double summaryAmount() const override;
  // The count in semi-bold; at the right "showing N" while fewer customers arrived than the
  // count, else nothing.
  SummaryText summaryLeft() const override;
  SummaryText summaryRight() const override;

 private:
  DashboardMonthCustomersController* _customers;
};

class DashboardCustomersPanel {
 public:
  static constexpr double kSheetSize = 0.7;
  static QCoro::Task<void> show(QWidget* context, int year, int month);
};

}  // namespace tavoro
