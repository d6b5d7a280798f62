// Creates one variant of a product: one optional value per active variant type (the type added
// last first), the SKU and name generated from the product name and the picked values, a
// description, a selling price, a base unit and, when the store shows wholesale prices, a
// wholesale price. It builds no combinations and does not compare with the product's variants;
// the server decides. A 640 px dialog with desktop chrome, a full page otherwise; `show` answers
// true when the server created the variant, false when the form closed without one.
//
// On opening it loads the product, its variant types, the units and the store's counter settings
// at once. A failed or empty create toasts "Failed to create variant" and keeps the form open
// with its values.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/products/create_variant_rules.h"
#include "screens/admin/products/product_option_models.h"
#include "screens/admin/products/widgets/create_variant_fields.h"
#include "shared/models/catalog_models.h"
#include "shared/models/json_id.h"
#include "shared/models/product_models.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

namespace tavoro {

class AddProductController;
class FormInput;
template <typename T>
class FormSearchPickerField;

class CreateVariantDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  static constexpr int dialogWidth = 640;

  CreateVariantDialog(Id productId, std::optional<QString> productName, QWidget* parent = nullptr);
  ~CreateVariantDialog() override;

  static QCoro::Task<bool> show(QWidget* context, Id productId, std::optional<QString> productName);

  bool isLoading() const { return _loading; }
  bool isSubmitting() const { return _submitting; }
  bool wholesaleShown() const { return _choices.showWholesale; }
  // The kept types in display order.
  const QList<ProductVariantType>& displayTypes() const { return _choices.displayTypes; }
  // The fields' state and the fields themselves: empty or null while the form does not show.
  QList<UnitOption> unitOptions() const { return _fields ? _fields->units() : _choices.units; }
  std::optional<UnitOption> selectedUnit() const { return _fields ? _fields->selectedUnit() : std::nullopt; }
  CreateVariantSelections selections() const { return _fields ? _fields->selections() : CreateVariantSelections(); }

  FormInput* skuField() const { return _fields ? _fields->skuField() : nullptr; }
  FormInput* nameField() const { return _fields ? _fields->nameField() : nullptr; }
  FormInput* descriptionField() const { return _fields ? _fields->descriptionField() : nullptr; }
  FormInput* sellingPriceField() const { return _fields ? _fields->priceField() : nullptr; }
  // Null while wholesale prices are not shown.
  FormInput* wholesalePriceField() const { return _fields ? _fields->wholesaleField() : nullptr; }
  FormSearchPickerField<UnitOption>* unitPicker() const { return _fields ? _fields->unitPicker() : nullptr; }
  // One per kept type, in display order.
  QList<FormSearchPickerField<ProductVariantValue>*> optionPickers() const {
    return _fields ? _fields->optionPickers() : QList<FormSearchPickerField<ProductVariantValue>*>();
  }

  // A pick (or, with none, a clear) on the picker of a type, as the picker reports it.
  void pickOption(const ProductVariantType& type, const std::optional<ProductVariantValue>& value);
  bool _canSubmit() const;
  // Validates and posts (nothing unless `_canSubmit`).
  void submit();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<void> _loadData();
  QCoro::Task<void> _submit();
  void _buildBody();
  // "Retry" after a failed read: the spinner, then the reads again.
  void _retryLoad();
  void _applyGate();
  void _setSubmitting(bool submitting);

  // The same requests as the wizard's variant step.
  AddProductController* _ctrl;
  Id _productId;
  std::optional<QString> _givenName;
  std::optional<Product> _product;
  CreateVariantChoices _choices;
  bool _loading = true;
  // The failed read's text while the form shows it with "Retry".
  std::optional<QString> _loadError;
  bool _submitting = false;
  bool _loadStarted = false;

  QPointer<QWidget> _body;
  QPointer<CreateVariantFields> _fields;
};

}  // namespace tavoro
