// Stand-in until the details tabs land: empty tabs.
#include "screens/admin/services/service_details/widgets/service_details_tab.h"
#include "screens/admin/services/service_details/widgets/service_images_tab.h"

#include "screens/admin/services/service_details/service_details_controller.h"

namespace tavoro {

// Builds no child widgets, so the pointers keep their nullptr defaults and accessors such as
// scrollArea() and codeField() return null.
ServiceDetailsTab::ServiceDetailsTab(ServiceDetailsController* controller, bool editor, bool wide, QWidget* parent)
    : QWidget(parent), _controller(controller), _editor(editor), _wide(wide) {}
// Defined out of the header, which only forward-declares the controller; its full type is included
// here.
ServiceDetailsTab::~ServiceDetailsTab() = default;

ServiceImagesTab::ServiceImagesTab(ServiceDetailsController* controller, bool editor, QWidget* parent)
    : QWidget(parent), _controller(controller), _editor(editor) {}
ServiceImagesTab::~ServiceImagesTab() = default;

}  // namespace tavoro
