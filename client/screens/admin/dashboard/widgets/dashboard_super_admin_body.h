// The platform operator's subscription business: "Earnings" and "Subscriptions" cards, the
// twelve-month charts of collected revenue and new companies, and the recurring revenue of each
// plan when the server sends plans. No filter and no drill-downs. The body reads the controller
// and rebuilds when a load stores figures, starts or ends.
#pragma once

#include "screens/admin/dashboard/dashboard_models.h"
#include "screens/admin/dashboard/widgets/dashboard_body_frame.h"

#include <QList>

#include <vector>

namespace tavoro {

class DashboardController;
class DashboardShareBar;
class DashboardText;

class DashboardSuperAdminBody : public DashboardBodyFrame {
  Q_OBJECT
 public:
  explicit DashboardSuperAdminBody(DashboardController* controller, QWidget* parent = nullptr);

 protected:
  void build(QVBoxLayout* column, const DashboardController& controller) override;
};

// One row per plan in the order received: the name (one elided line) and the money of its MRR
// (bold); a bar filled to its share of the total MRR within 0..1 in the primary colour; then
// "N companies · P% of MRR", the percentage not clamped.
class DashboardPackageRevenueList : public QWidget {
  Q_OBJECT
 public:
  DashboardPackageRevenueList(const std::vector<PackageRevenue>& plans, double totalMrr, QWidget* parent = nullptr);

  struct Row {
    DashboardText* name;
    DashboardText* mrr;
    DashboardShareBar* bar;
    DashboardText* share;
  };
  const QList<Row>& rows() const { return _rows; }

 private:
  QList<Row> _rows;
};

}  // namespace tavoro
