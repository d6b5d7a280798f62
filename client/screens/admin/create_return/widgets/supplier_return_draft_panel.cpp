#include "screens/admin/create_return/widgets/supplier_return_draft_panel.h"

namespace tavoro {

// Stand-in until the panel lands: an empty panel.
SupplierReturnDraftPanel::SupplierReturnDraftPanel(CreateSupplierReturnController* controller, Submit onSubmit, QWidget* parent)
    : QWidget(parent), _controller(controller), _onSubmit(std::move(onSubmit)) {}

QWidget* SupplierReturnDraftPanel::itemsCard() const { return nullptr; }

}  // namespace tavoro
