// The orders awaiting payment now, whatever the dashboard's period: the count over one row per
// order (reference, customer · items; money and age, red from a week on). A row with an id closes
// the panel and opens the order's page.
#pragma once

#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_panel.h"

namespace tavoro {

class DashboardUnpaidOrdersBody : public DashboardPanelBody {
  Q_OBJECT
 public:
  explicit DashboardUnpaidOrdersBody(QWidget* parent = nullptr);
  // The order row `row` paints: the sample under the skeleton, else the answer's order.
  const DashboardUnpaidOrder& orderAt(int row, bool skeleton) const;
  // The skeleton's sample: no id, "TXN0000000000", "Customer name", 0 items, 0, created when the
  // body was built (so it shows a clock time).
  const DashboardUnpaidOrder& sampleOrder() const { return _sample; }
  // The row's age by the machine's clock now; none for an order without a creation time.
  std::optional<dashboard::UnpaidOrderAge> ageAt(int row, bool skeleton) const;

 protected:
  int loadedRowCount() const override;
  QString rowText(int row) const override;
  bool isDrillRow(int row) const override;
  void openRow(int row) override;
  QString summaryCount() const override;
  // The sum of the totals that arrived.
  double summaryAmount() const override;
  // The count in semi-bold; at the right "showing N" while fewer orders arrived than the count,
  // else the money of the sum.
  SummaryText summaryLeft() const override;
  SummaryText summaryRight() const override;

 private:
  DashboardUnpaidOrdersController* _unpaid;
  DashboardUnpaidOrder _sample;
};

class DashboardUnpaidOrdersPanel {
 public:
  static constexpr double kSheetSize = 0.7;
  // Titled with the dashboard's unpaid-orders label.
  static QCoro::Task<void> show(QWidget* context);
};

namespace dashboard {
// The order page's location: "/pos/orders/" + the id as one encoded segment, "reference" in the
// query.
QString unpaidOrderLocation(const DashboardUnpaidOrder& order);
}  // namespace dashboard

}  // namespace tavoro
