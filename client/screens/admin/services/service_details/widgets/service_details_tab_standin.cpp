// Stand-in until the details tab lands: an empty widget with the tab's constructor.
#include "screens/admin/services/service_details/widgets/service_details_tab.h"

#include "screens/admin/services/service_details/service_details_controller.h"

namespace tavoro {

ServiceDetailsTab::ServiceDetailsTab(ServiceDetailsController* controller, bool editor, bool wide, QWidget* parent)
    : QWidget(parent), _controller(controller), _editor(editor), _wide(wide) {
  setObjectName(QStringLiteral("service_details_tab"));
}

ServiceDetailsTab::~ServiceDetailsTab() = default;

}  // namespace tavoro
