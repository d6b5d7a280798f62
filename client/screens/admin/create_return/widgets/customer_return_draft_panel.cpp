#include "screens/admin/create_return/widgets/customer_return_draft_panel.h"

namespace tavoro {

// Stand-in until the panel lands: an empty panel.
CustomerReturnDraftPanel::CustomerReturnDraftPanel(CreateCustomerReturnController* controller, Submit onSubmit, QWidget* parent)
    : QWidget(parent), _controller(controller), _onSubmit(std::move(onSubmit)) {}

QWidget* CustomerReturnDraftPanel::itemsCard() const { return nullptr; }

}  // namespace tavoro
