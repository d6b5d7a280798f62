#include "screens/admin/dashboard/widgets/dashboard_admin_body.h"

#include "screens/admin/dashboard/dashboard_controller.h"

namespace tavoro {

DashboardAdminBody::DashboardAdminBody(DashboardController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {}

DashboardManagerBody::DashboardManagerBody(DashboardController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {}

}  // namespace tavoro
