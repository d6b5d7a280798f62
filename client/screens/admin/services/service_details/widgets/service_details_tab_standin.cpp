// Stands in for the Details tab, which another branch builds, so this target links; dropped at merge.
#include "screens/admin/services/service_details/widgets/service_details_tab.h"

namespace tavoro {

ServiceDetailsTab::ServiceDetailsTab(ServiceDetailsController* controller, bool editor, bool wide, QWidget* parent)
    : QWidget(parent), _controller(controller), _editor(editor), _wide(wide) {}

ServiceDetailsTab::~ServiceDetailsTab() = default;

}  // namespace tavoro
