// The store administrator's board (eight cards, the two charts, payment methods, top products and
// the waiting orders) and the manager's shorter one.
// Each body reads the controller and redraws on its `figuresChanged`, and on `isLoadingChanged`
// (the skeleton goes over the figures while a load runs, and a failed load ends it).
//
// Object names: the cards "dashboard_card_<key>" (docs/dashboard.md lists the keys), the sections
// "dashboard_section_<key>", the charts "dashboard_monthly_sales_chart" and
// "dashboard_revenue_chart", the links "dashboard_monthly_sales_details",
// "dashboard_revenue_details" and "dashboard_top_products_view_all", the orders count
// "dashboard_orders_count".
#pragma once

#include "screens/admin/dashboard/widgets/dashboard_body_frame.h"

namespace tavoro {

class DashboardAdminBody : public DashboardBodyFrame {
  Q_OBJECT
 public:
  explicit DashboardAdminBody(DashboardController* controller, QWidget* parent = nullptr);

 protected:
  void build(QVBoxLayout* column, const DashboardController& controller) override;
};

class DashboardManagerBody : public DashboardBodyFrame {
  Q_OBJECT
 public:
  explicit DashboardManagerBody(DashboardController* controller, QWidget* parent = nullptr);

 protected:
  void build(QVBoxLayout* column, const DashboardController& controller) override;
};

}  // namespace tavoro
