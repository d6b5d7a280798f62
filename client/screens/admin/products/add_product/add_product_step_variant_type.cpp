#include "screens/admin/products/add_product/add_product_step_variant_type.h"

namespace tavoro {

AddProductStepVariantType::AddProductStepVariantType(AddProductSummaryModel* model, Id productId, QWidget* parent)
    : QWidget(parent), _model(model), _productId(std::move(productId)) {
  setObjectName(QStringLiteral("add_product_step_variant_type"));
}

QCoro::Task<bool> AddProductStepVariantType::submit() { co_return false; }

}  // namespace tavoro
