#pragma once
// The last step of the add-product wizard: the product's first variant. One value of each active
// variant type (pickers in reverse fetch order, two per row), the SKU and name generated from the
// values (the SKU always, the name unless typed), a selling price, a wholesale price while the
// store shows those, a base unit, a description and an optional image. `submit` creates the
// variant and asks the server to activate the product; the picked image is uploaded after it.
// Every relevant change goes to the wizard summary as a `ProductVariantDraft`.
#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/products/create_variant_rules.h"
#include "screens/admin/products/product_option_models.h"
#include "screens/admin/products/widgets/create_variant_fields.h"
#include "shared/models/catalog_models.h"
#include "shared/models/json_id.h"

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace tavoro {

class AddProductController;
class AddProductSummaryModel;
class FormInput;
class WizardImagePicker;

class AddProductStepVariant : public QWidget {
  Q_OBJECT
 public:
  static constexpr int sideBySideWidth = 820;
  static constexpr int imageCardWidth = 300;

  AddProductStepVariant(AddProductSummaryModel* model, Id productId, QString productName,
                        AddProductController* controller = nullptr, QWidget* parent = nullptr);
  ~AddProductStepVariant() override;

  // True when the variant was created; false when nothing was sent or no variant came back. A
  // failed create request propagates after its toast.
  QCoro::Task<bool> submit();

  bool isLoading() const { return _loading; }
  bool isSaving() const { return _saving; }
  const QList<ProductVariantType>& types() const { return _choices.keptTypes; }
  // Empty until the form shows.
  CreateVariantSelections selections() const { return _fields ? _fields->selections() : CreateVariantSelections(); }

  // A picked value of a type (none clears it): the generated fields follow, then the summary.
  void pickOption(const ProductVariantType& type, const std::optional<ProductVariantValue>& value);
  // The image the picker hands over (none: removed).
  void setPickedImage(std::optional<QByteArray> bytes, QString fileName = QString());

  // The fields: null until the form shows.
  FormInput* skuField() const { return _fields ? _fields->skuField() : nullptr; }
  FormInput* nameField() const { return _fields ? _fields->nameField() : nullptr; }
  FormInput* descriptionField() const { return _fields ? _fields->descriptionField() : nullptr; }
  FormInput* priceField() const { return _fields ? _fields->priceField() : nullptr; }
  FormInput* wholesaleField() const { return _fields ? _fields->wholesaleField() : nullptr; }
  WizardImagePicker* imagePicker() const { return _imagePicker; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<void> _loadData();
  void _buildReady();
  void _buildEmpty();
  void _buildFailed(const QString& message);
  QWidget* _buildImageCard();
  void _emitSummary();
  void _placeCards();

  QPointer<AddProductSummaryModel> _model;
  // The page's, or the step's own when built without one.
  AddProductController* _ctrl;
  Id _productId;
  QString _productName;
  QStackedWidget* _stack = nullptr;
  QWidget* _ready = nullptr;
  QWidget* _imageCard = nullptr;
  QWidget* _variantCard = nullptr;
  QVBoxLayout* _readyColumn = nullptr;
  QWidget* _cardsRow = nullptr;
  WizardImagePicker* _imagePicker = nullptr;
  QPointer<CreateVariantFields> _fields;

  CreateVariantChoices _choices;
  std::optional<QByteArray> _pickedBytes;
  QString _pickedFileName;
  bool _loading = true;
  bool _saving = false;
  bool _loadStarted = false;
  bool _sideBySide = false;
};

}  // namespace tavoro
