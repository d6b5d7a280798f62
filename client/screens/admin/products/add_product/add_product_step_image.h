#pragma once
// The wizard's image step: picks one picture and uploads it as the product's thumbnail.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/product_models.h"

namespace tavoro {

class AddProductSummaryModel;

class AddProductStepImage : public QWidget {
  Q_OBJECT
 public:
  AddProductStepImage(AddProductSummaryModel* model, std::optional<Product> product, QWidget* parent = nullptr);

  // The product, with its new thumbnail when an image was uploaded; none on failure.
  QCoro::Task<std::optional<Product>> submit();

 private:
  AddProductSummaryModel* _model;
  std::optional<Product> _product;
};

}  // namespace tavoro
