#include "screens/admin/products/add_product/add_product_step_image.h"

namespace tavoro {

AddProductStepImage::AddProductStepImage(AddProductSummaryModel* model, std::optional<Product> product,
                                         QWidget* parent)
    : QWidget(parent), _model(model), _product(std::move(product)) {
  setObjectName(QStringLiteral("add_product_step_image"));
}

QCoro::Task<std::optional<Product>> AddProductStepImage::submit() { co_return _product; }

}  // namespace tavoro
