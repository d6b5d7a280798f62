// Stand-in until the images tab lands: an empty widget with the tab's constructor.
#include "screens/admin/services/service_details/widgets/service_images_tab.h"

#include "screens/admin/services/service_details/service_details_controller.h"

namespace tavoro {

ServiceImagesTab::ServiceImagesTab(ServiceDetailsController* controller, bool editor, QWidget* parent)
    : QWidget(parent), _controller(controller), _editor(editor) {
  setObjectName(QStringLiteral("service_images_tab"));
}

ServiceImagesTab::~ServiceImagesTab() = default;

}  // namespace tavoro
