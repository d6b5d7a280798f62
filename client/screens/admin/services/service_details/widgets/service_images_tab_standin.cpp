// Stand-in for the images tab until its own file lands: an empty view, so the module links.
#include "screens/admin/services/service_details/widgets/service_images_tab.h"

#include "screens/admin/services/service_details/service_details_controller.h"

namespace tavoro {

ServiceImagesTab::ServiceImagesTab(ServiceDetailsController* controller, bool editor, QWidget* parent)
    : QWidget(parent), _controller(controller), _editor(editor) {}

ServiceImagesTab::~ServiceImagesTab() = default;

}  // namespace tavoro
