// Empty tabs until their views land, so the feature links.
#include "screens/admin/services/service_details/service_details_controller.h"
#include "screens/admin/services/service_details/widgets/service_details_tab.h"
#include "screens/admin/services/service_details/widgets/service_images_tab.h"

namespace tavoro {

ServiceDetailsTab::ServiceDetailsTab(ServiceDetailsController* controller, bool editor, bool wide, QWidget* parent)
    : QWidget(parent), _controller(controller), _editor(editor), _wide(wide) {}
ServiceDetailsTab::~ServiceDetailsTab() = default;

ServiceImagesTab::ServiceImagesTab(ServiceDetailsController* controller, bool editor, QWidget* parent)
    : QWidget(parent), _controller(controller), _editor(editor) {}
ServiceImagesTab::~ServiceImagesTab() = default;

}  // namespace tavoro
