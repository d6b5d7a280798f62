#include "screens/admin/products/add_product/add_product_step_variant.h"

namespace tavoro {

AddProductStepVariant::AddProductStepVariant(AddProductSummaryModel* model, Id productId, QString productName,
                                             QWidget* parent)
    : QWidget(parent), _model(model), _productId(std::move(productId)), _productName(std::move(productName)) {
  setObjectName(QStringLiteral("add_product_step_variant"));
}

QCoro::Task<bool> AddProductStepVariant::submit() { co_return false; }

}  // namespace tavoro
