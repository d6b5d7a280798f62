#include "screens/admin/create_return/widgets/return_order_panel.h"

namespace tavoro {

// Stand-in until the panel lands: an empty panel.
ReturnOrderPanel::ReturnOrderPanel(CreateCustomerReturnController* controller, ReturnItem onReturnItem, ReturnAll onReturnAll, QWidget* parent)
    : QWidget(parent), _controller(controller), _onReturnItem(std::move(onReturnItem)), _onReturnAll(std::move(onReturnAll)) {}

}  // namespace tavoro
