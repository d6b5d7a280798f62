#include "screens/admin/dashboard/widgets/dashboard_staff_bodies.h"

#include "screens/admin/dashboard/dashboard_controller.h"

namespace tavoro {

DashboardCashierBody::DashboardCashierBody(DashboardController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {}

DashboardInventoryClerkBody::DashboardInventoryClerkBody(DashboardController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {}

}  // namespace tavoro
