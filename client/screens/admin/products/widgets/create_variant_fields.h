#pragma once
// The fields of one new variant, as the wizard's variant step and the create-variant dialog both
// show them: one value picker per kept variant type (display order, two to a row), a row of the
// generated SKU (disabled) and the Name, the Description, a row of the Selling Price and the Base
// Unit, and the Wholesale Price while the store shows it. Picks and Name edits rewrite the
// generated SKU and name; `form` gives what the caller posts. The callers set the automation
// identifiers and the few texts and checks in which they differ (`CreateVariantFieldsOptions`).
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/products/add_product/add_product_controller.h"
#include "screens/admin/products/create_variant_rules.h"
#include "screens/admin/products/product_option_models.h"
#include "shared/models/catalog_models.h"

namespace tavoro {

class FormInput;
template <class T>
class FormSearchPickerField;

// What the form offers once its lookups are read: the kept types (in the server's order and in
// display order), the unit options with the first one chosen, and whether wholesale shows.
struct CreateVariantChoices {
  QList<ProductVariantType> keptTypes;
  QList<ProductVariantType> displayTypes;
  QList<UnitOption> units;
  std::optional<UnitOption> firstUnit;
  bool showWholesale = false;

  // From an answered read (the caller shows a failed one itself).
  static CreateVariantChoices from(const AddProductController::VariantFormLookups& read);
};

struct CreateVariantFieldsOptions {
  // Automation identifiers of the fields.
  QString skuId;
  QString nameId;
  QString descriptionId;
  QString priceId;
  QString wholesaleId;
  QString unitId;
  std::function<QString(const ProductVariantType&)> optionId;
  // The hint of a type's picker when the type has no name.
  QString unnamedOptionHint;
  // The type's name trimmed, and the picker's title (else "Select Option"); otherwise the name as
  // given and the picker's own title ("Select " + its label).
  bool typeNameTitles = false;
  QString unitHint;
  // None: the picker's own ("Select Base Unit").
  std::optional<QString> unitPickerTitle;
  // The message a blank Name is refused with; none: it is only marked required (the caller's
  // gate keeps a blank name from being sent).
  std::optional<QString> blankNameError;
  // A price that is no number or below 0 is refused under its field.
  bool checkPrices = false;
};

class CreateVariantFields : public QWidget {
  Q_OBJECT
 public:
  // `controller` answers the unit search; `productName` is what the SKU and name start from.
  CreateVariantFields(AddProductController* controller, CreateVariantChoices choices, QString productName,
                      CreateVariantFieldsOptions options, QWidget* parent = nullptr);

  const QList<ProductVariantType>& displayTypes() const { return _choices.displayTypes; }
  const QList<UnitOption>& units() const { return _choices.units; }
  const std::optional<UnitOption>& selectedUnit() const { return _selectedUnit; }
  const CreateVariantSelections& selections() const { return _selections; }

  FormInput* skuField() const { return _sku; }
  FormInput* nameField() const { return _name; }
  FormInput* descriptionField() const { return _description; }
  FormInput* priceField() const { return _price; }
  // Null while wholesale prices are not shown.
  FormInput* wholesaleField() const { return _wholesale; }
  FormSearchPickerField<UnitOption>* unitPicker() const { return _unitPicker; }
  // One per kept type, in display order.
  const QList<FormSearchPickerField<ProductVariantValue>*>& optionPickers() const { return _optionPickers; }

  // A pick (or, with none or a value without an id, a clear) of a type's value: the generated
  // fields follow.
  void pickOption(const ProductVariantType& type, const std::optional<ProductVariantValue>& value);
  // The picked values' labels in display order, blank ones dropped.
  QStringList selectedOptionLabels() const;
  // The texts, the unit and the picks as the caller posts them.
  CreateVariantForm form() const;

 signals:
  // A pick, a unit, or an edit of the Name, the Selling Price or (other than by the generation)
  // the SKU.
  void edited();

 private:
  QWidget* _buildOptionPicker(const ProductVariantType& type);
  QCoro::Task<QList<UnitOption>> _fetchUnits(QString keyword);
  void _syncGeneratedFields(bool fromNameEdit = false);

  AddProductController* _ctrl;
  CreateVariantChoices _choices;
  QString _productName;
  CreateVariantFieldsOptions _options;
  std::optional<UnitOption> _selectedUnit;
  CreateVariantSelections _selections;
  bool _writingGenerated = false;

  FormInput* _sku = nullptr;
  FormInput* _name = nullptr;
  FormInput* _description = nullptr;
  FormInput* _price = nullptr;
  FormInput* _wholesale = nullptr;
  FormSearchPickerField<UnitOption>* _unitPicker = nullptr;
  QList<FormSearchPickerField<ProductVariantValue>*> _optionPickers;
};

}  // namespace tavoro
