// The cashier's day (two cards and today's payment methods) and the inventory clerk's stock cards.
// Neither follows the dashboard's year and month, and no card opens anything. Each body reads the
// controller and rebuilds when a load stores figures, starts or ends.
#pragma once

#include "screens/admin/dashboard/widgets/dashboard_body_frame.h"

namespace tavoro {

class DashboardController;

// "Overview" with today's sales and the orders waiting (pre-orders with the kitchen, else unpaid
// orders) in one 92 px row, then "Sales by Payment Method" of today.
class DashboardCashierBody : public DashboardBodyFrame {
  Q_OBJECT
 public:
  explicit DashboardCashierBody(DashboardController* controller, QWidget* parent = nullptr);

 protected:
  void build(QVBoxLayout* column, const DashboardController& controller) override;
};

// "Overview" with the seven stock cards, and nothing else.
class DashboardInventoryClerkBody : public DashboardBodyFrame {
  Q_OBJECT
 public:
  explicit DashboardInventoryClerkBody(DashboardController* controller, QWidget* parent = nullptr);

 protected:
  void build(QVBoxLayout* column, const DashboardController& controller) override;
};

}  // namespace tavoro
