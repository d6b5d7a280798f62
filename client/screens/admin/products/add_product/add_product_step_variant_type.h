// The wizard's Type step: attaches company variant types, each with the product's own options
// for it, to the draft product. Each attachment is sent at once ("Add Variant Type"), the attached
// types are listed and can be removed after a confirmation. `submit` (the wizard's Continue)
// attaches a filled-in form first and is true only when the product has an attached type.
//
// The form: the type picker ("variant_type_picker") with its quick add ("add_variant_type_button"),
// "Add Option" ("add_variant_option_button"), the option fields ("variant_option_field_<i>", each
// with a delete button "variant_option_delete_<i>" while there are two or more) and the attach
// button ("submit_variant_type_card"). Attached types are cards "attached_variant_type_<id>" with a
// delete button "delete_variant_type_<id>".
#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/products/product_option_models.h"
#include "shared/models/catalog_models.h"
#include "shared/models/json_id.h"

class QHBoxLayout;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

namespace tavoro {

class AddProductController;
class AddProductSummaryModel;
class FormInput;
class PrimaryButton;
template <typename T>
class FormSearchPickerField;

class AddProductStepVariantType : public QWidget {
  Q_OBJECT
 public:
  AddProductStepVariantType(AddProductSummaryModel* model, Id productId,
                            AddProductController* controller = nullptr, QWidget* parent = nullptr);
  ~AddProductStepVariantType() override;

  // A form with a type or any option text is attached first (false when that fails or the form
  // is invalid); then true when at least one type is attached.
  QCoro::Task<bool> submit();

  // The form's attach ("Add Variant Type"): false while saving or loading, for an invalid form or
  // when nothing was attached.
  QCoro::Task<bool> attachFromForm();
  // The quick add beside the picker: the created type becomes the selected one.
  QCoro::Task<void> quickAddVariantType();
  // The confirmation, then the removal.
  QCoro::Task<void> removeAttached(ProductVariantType type);

  void addOptionField();
  // Ignored with a single field left.
  void removeOptionField(int index);

  bool isLoading() const { return _loading; }
  bool isSaving() const { return _saving; }
  const QList<ProductVariantTypeOption>& typeOptions() const { return _typeOptions; }
  const std::optional<ProductVariantTypeOption>& selectedType() const { return _selected; }
  void setSelectedType(std::optional<ProductVariantTypeOption> type);
  const QList<ProductVariantType>& attachedTypes() const { return _attached; }
  FormSearchPickerField<ProductVariantTypeOption>* picker() const { return _picker; }
  QList<FormInput*> optionFields() const;
  // The option texts trimmed, blank ones left out, in field order.
  QStringList optionTexts() const;
  PrimaryButton* attachButton() const { return _attachButton; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<void> _loadLookups();
  QCoro::Task<QList<ProductVariantTypeOption>> _reloadTypeOptions();
  void _emitSummary();
  void _setSaving(bool saving);
  void _relabelOptionFields();
  void _rebuildAttached();
  void _arrange();
  QWidget* _buildFormCard();
  QWidget* _attachedCard(const ProductVariantType& type);

  QPointer<AddProductSummaryModel> _model;
  // The page's, or the step's own when built without one.
  AddProductController* _ctrl;
  Id _productId;
  QList<ProductVariantTypeOption> _typeOptions;
  std::optional<ProductVariantTypeOption> _selected;
  QList<ProductVariantType> _attached;
  bool _loading = true;
  bool _saving = false;
  std::optional<bool> _arrangedFull;

  QStackedLayout* _stack = nullptr;
  QWidget* _spinner = nullptr;
  QWidget* _body = nullptr;
  QWidget* _formCard = nullptr;
  QWidget* _attachedList = nullptr;
  QVBoxLayout* _attachedColumn = nullptr;
  FormSearchPickerField<ProductVariantTypeOption>* _picker = nullptr;
  QVBoxLayout* _optionsColumn = nullptr;
  QList<QPointer<QWidget>> _optionRows;
  QList<FormInput*> _optionFields;
  QList<QToolButton*> _optionDeletes;
  PrimaryButton* _attachButton = nullptr;
};

}  // namespace tavoro
