#pragma once
// The wizard's last step: creates the product's first variant and activates the product.
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "shared/models/json_id.h"

namespace tavoro {

class AddProductSummaryModel;

class AddProductStepVariant : public QWidget {
  Q_OBJECT
 public:
  AddProductStepVariant(AddProductSummaryModel* model, Id productId, QString productName, QWidget* parent = nullptr);

  // True when the first variant was created.
  QCoro::Task<bool> submit();

 private:
  AddProductSummaryModel* _model;
  Id _productId;
  QString _productName;
};

}  // namespace tavoro
