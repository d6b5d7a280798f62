#pragma once
// The wizard's specifications step: a grid of name/value rows saved as they are edited.
#include <QWidget>

#include "shared/models/json_id.h"

namespace tavoro {

class AddProductSummaryModel;

class AddProductStepSpecs : public QWidget {
  Q_OBJECT
 public:
  AddProductStepSpecs(AddProductSummaryModel* model, Id productId, QWidget* parent = nullptr);

 private:
  AddProductSummaryModel* _model;
  Id _productId;
};

}  // namespace tavoro
