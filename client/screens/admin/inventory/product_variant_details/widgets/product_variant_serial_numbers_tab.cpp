#include "screens/admin/inventory/product_variant_details/widgets/product_variant_serial_numbers_tab.h"

#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/inventory/widgets/add_serial_numbers_form.h"
#include "widgets/shared/buttons/outline_button.h"

#include <QHBoxLayout>

namespace tavoro {

ProductVariantSerialNumbersTab::ProductVariantSerialNumbersTab(ProductVariantDetailsController* controller,
                                                               QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("product_variant_serial_numbers_tab"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 16, 12);
  auto* add = new OutlineButton(QStringLiteral("Add Serial Numbers"), [this] { _openAddSerialNumbers(); }, this);
  add->setObjectName(QStringLiteral("add_serial_numbers_button"));
  _add = add;
  row->addStretch(1);
  row->addWidget(_add);
  auto follow = [this] { _add->setVisible(_controller && _controller->canAddSerialNumbers()); };
  if (_controller) connect(_controller, &ProductVariantDetailsController::changed, this, follow);
  follow();
}

OverlayRoute* ProductVariantSerialNumbersTab::_openAddSerialNumbers() {
  if (!_controller || !_controller->canAddSerialNumbers()) return nullptr;
  return AddSerialNumbersForm::open(this, _controller, _controller->missingSerialNumberCount());
}

}  // namespace tavoro
