// The wizard's Image step: one optional picture for the product. A pick only previews it (and
// goes into the summary); `submit` uploads it as the product's thumbnail and gives the product
// with its new thumbnail. Removing the picture only clears the preview: nothing is deleted on the
// server, and a saved thumbnail shows again in the summary at the wizard's next seeding.
#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/helpers/image_helper.h"
#include "shared/models/product_models.h"

namespace tavoro {

class AddProductController;
class AddProductSummaryModel;
class WizardImagePicker;

class AddProductStepImage : public QWidget {
  Q_OBJECT
 public:
  AddProductStepImage(AddProductSummaryModel* model, std::optional<Product> product,
                      AddProductController* controller = nullptr, QWidget* parent = nullptr);

  // No picked image: the product unchanged, without a request. Otherwise the upload; the product
  // with the uploaded picture as its thumbnail (unchanged when the reply's address is blank), or
  // none when the upload failed ("Image upload failed") or one is already running.
  QCoro::Task<std::optional<Product>> submit();

  const std::optional<PickedImage>& pickedImage() const { return _picked; }
  const std::optional<QString>& savedImageUrl() const { return _savedImageUrl; }
  bool isUploading() const { return _uploading; }
  WizardImagePicker* picker() const { return _picker; }

 private:
  void _onPicked(std::optional<PickedImage> image);

  QPointer<AddProductSummaryModel> _model;
  // The page's, or the step's own when built without one.
  AddProductController* _ctrl;
  std::optional<Product> _product;
  std::optional<PickedImage> _picked;
  std::optional<QString> _savedImageUrl;
  bool _uploading = false;
  WizardImagePicker* _picker = nullptr;
};

}  // namespace tavoro
