#include "screens/admin/dashboard/widgets/dashboard_super_admin_body.h"

#include "screens/admin/dashboard/dashboard_controller.h"

namespace tavoro {

DashboardSuperAdminBody::DashboardSuperAdminBody(DashboardController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {}

}  // namespace tavoro
