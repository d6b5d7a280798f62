#include "screens/admin/products/add_product/add_product_step_specs.h"

namespace tavoro {

AddProductStepSpecs::AddProductStepSpecs(AddProductSummaryModel* model, Id productId, QWidget* parent)
    : QWidget(parent), _model(model), _productId(std::move(productId)) {
  setObjectName(QStringLiteral("add_product_step_specs"));
}

}  // namespace tavoro
