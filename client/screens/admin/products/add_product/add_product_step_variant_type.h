#pragma once
// The wizard's variant-type step: attaches the product's variant types and their options.
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "shared/models/json_id.h"

namespace tavoro {

class AddProductSummaryModel;

class AddProductStepVariantType : public QWidget {
  Q_OBJECT
 public:
  AddProductStepVariantType(AddProductSummaryModel* model, Id productId, QWidget* parent = nullptr);

  // True when the step is complete and the wizard may go on.
  QCoro::Task<bool> submit();

 private:
  AddProductSummaryModel* _model;
  Id _productId;
};

}  // namespace tavoro
