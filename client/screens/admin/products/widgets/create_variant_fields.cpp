/*
 * Builds the input fields for one new variant and keeps the generated SKU and name in step with
 * the picks. An option pick goes through `pickOption`, which updates `_selections`, reruns
 * `_syncGeneratedFields` and emits `edited`; a Name edit takes the same last two steps.
 * `_writingGenerated` separates the form's own writes from the user's. The caller reads the result
 * through `form`, which collects the current texts, unit and picks without checking them.
 */
#include "screens/admin/products/widgets/create_variant_fields.h"

#include <QVBoxLayout>

#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"

namespace tavoro {

namespace {

FormInput* createVariantFieldInput(const QString& label, const QString& identifier, QWidget* parent) {
  auto* input = new FormInput(label, parent);
  input->setHint(label);
  input->setSemanticsIdentifier(identifier);
  input->setUnfocusOnTapOutside(true);
  return input;
}

}  // namespace

// Display order is derived from the kept types, so a type dropped there gets no picker. Missing
// type data counts as an empty list, and without units `firstUnit` stays unset.
CreateVariantChoices CreateVariantChoices::from(const AddProductController::VariantFormLookups& read) {
  CreateVariantChoices choices;
  choices.keptTypes = createVariantKeptTypes(read.types.data.value_or(QList<ProductVariantType>()));
  choices.displayTypes = createVariantDisplayOrder(choices.keptTypes);
  choices.units = read.units;
  if (!choices.units.isEmpty()) choices.firstUnit = choices.units.first();
  choices.showWholesale = read.settings.showWholesalePrice;
  return choices;
}

CreateVariantFields::CreateVariantFields(AddProductController* controller, CreateVariantChoices choices,
                                         QString productName, CreateVariantFieldsOptions options, QWidget* parent)
    : QWidget(parent),
      _ctrl(controller),
      _choices(std::move(choices)),
      _productName(std::move(productName)),
      _options(std::move(options)),
      _selectedUnit(_choices.firstUnit) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // Steps by two: five types give rows (0, 1), (2, 3) and (4), the last with a single picker.
  for (int i = 0; i < _choices.displayTypes.size(); i += 2) {
    QList<QWidget*> pair{_buildOptionPicker(_choices.displayTypes.at(i))};
    if (i + 1 < _choices.displayTypes.size()) pair << _buildOptionPicker(_choices.displayTypes.at(i + 1));
    column->addWidget(new FormFieldRow(pair, {}, 16, 12, std::nullopt, this));
  }

  _sku = createVariantFieldInput(QStringLiteral("SKU"), _options.skuId, this);
  _sku->setEnabled(false);
  _sku->setOnChanged([this](const QString&) {
    if (!_writingGenerated) emit edited();
  });
  _name = createVariantFieldInput(QStringLiteral("Name"), _options.nameId, this);
  _name->setRequired(true);
  if (const std::optional<QString> blank = _options.blankNameError)
    _name->setValidator([blank](const QString& text) -> std::optional<QString> {
      if (text.trimmed().isEmpty()) return blank;
      return std::nullopt;
    });
  _name->setOnChanged([this](const QString&) {
    // A generated name must not count as a user edit, or it would start the generation again from
    // inside itself.
    if (_writingGenerated) return;
    _syncGeneratedFields(true);
    emit edited();
  });
  column->addWidget(new FormFieldRow({_sku, _name}, {}, 16, 12, std::nullopt, this));

  _description = createVariantFieldInput(QStringLiteral("Description"), _options.descriptionId, this);
  _description->setMultiline(true);
  _description->setMaxLines(3);  // from 3 lines, growing with the text
  column->addWidget(_description);

  _price = createVariantFieldInput(QStringLiteral("Selling Price"), _options.priceId, this);
  _price->setKeyboardType(FormKeyboardType::decimal);
  if (_options.checkPrices) _price->setValidator(&createVariantPriceError);
  _price->setOnChanged([this](const QString&) { emit edited(); });
  _unitPicker = new FormSearchPickerField<UnitOption>(this);
  _unitPicker->setSemanticsIdentifier(_options.unitId);
  _unitPicker->setLabel(QStringLiteral("Base Unit"));
  _unitPicker->setHint(_options.unitHint);
  _unitPicker->setSearchHint(QStringLiteral("Search unit"));
  if (_options.unitPickerTitle) _unitPicker->setPickerTitle(*_options.unitPickerTitle);
  _unitPicker->setClearable(true);
  _unitPicker->setLabelOf([](const UnitOption& unit) { return unit.displayLabel(); });
  _unitPicker->setItems(_choices.units);
  _unitPicker->setValue(_selectedUnit);
  QPointer<CreateVariantFields> self{this};
  // This lambda is not a coroutine; it returns the task of another one, so its capture is not read
  // after a suspension. A destroyed form answers with an empty list.
  _unitPicker->setFetch([self](QString keyword) -> QCoro::Task<QList<UnitOption>> {
    if (!self) return []() -> QCoro::Task<QList<UnitOption>> { co_return {}; }();
    return self->_fetchUnits(std::move(keyword));
  });
  _unitPicker->setOnChanged([this](const std::optional<UnitOption>& unit) {
    _selectedUnit = unit;
    if (_unitPicker) _unitPicker->setValue(unit);
    emit edited();
  });
  column->addWidget(new FormFieldRow({_price, _unitPicker}, {}, 16, 12, std::nullopt, this));

  if (_choices.showWholesale) {
    _wholesale = createVariantFieldInput(QStringLiteral("Wholesale Price"), _options.wholesaleId, this);
    _wholesale->setKeyboardType(FormKeyboardType::decimal);
    if (_options.checkPrices) _wholesale->setValidator(&createVariantPriceError);
    column->addWidget(_wholesale);
  }
  // Runs last because it reads and writes `_sku` and `_name`, which must exist; it gives the
  // starting SKU and name before any pick.
  _syncGeneratedFields();
}

QWidget* CreateVariantFields::_buildOptionPicker(const ProductVariantType& type) {
  // With `typeNameTitles`, " Size " becomes "Size" and a name of spaces becomes empty, so the
  // fallbacks below apply. Without it the spaces stay and the name counts as given.
  QString name = type.variantType ? type.variantType->name.value_or(QString()) : QString();
  if (_options.typeNameTitles) name = name.trimmed();
  auto* picker = new FormSearchPickerField<ProductVariantValue>(this);
  picker->setSemanticsIdentifier(_options.optionId(type));
  picker->setLabel(name.isEmpty() ? QStringLiteral("Option") : name);
  picker->setHint(name.isEmpty() ? _options.unnamedOptionHint : name);
  picker->setSearchHint(QStringLiteral("Search ") + (name.isEmpty() ? QStringLiteral("Type") : name));
  if (_options.typeNameTitles) picker->setPickerTitle(name.isEmpty() ? QStringLiteral("Select Option") : name);
  picker->setClearable(true);
  picker->setLabelOf([](const ProductVariantValue& value) { return value.value.value_or(QString()); });
  picker->setItems(createVariantPickerValues(type));
  picker->setOnChanged([this, type](const std::optional<ProductVariantValue>& value) { pickOption(type, value); });
  _optionPickers << picker;
  return picker;
}

QCoro::Task<QList<UnitOption>> CreateVariantFields::_fetchUnits(QString keyword) {
  QPointer<CreateVariantFields> self{this};
  QList<UnitOption> found = co_await _ctrl->units(QPointer<QObject>(this), keyword);
  // The form may be destroyed during the search, so members are touched only if it still exists;
  // the result is returned either way.
  if (self) {
    // The answer replaces the options; the chosen unit stays.
    _choices.units = found;
    if (_unitPicker) _unitPicker->setItems(_choices.units);
  }
  co_return found;
}

void CreateVariantFields::pickOption(const ProductVariantType& type, const std::optional<ProductVariantValue>& value) {
  const QString typeId = type.id.toText();
  // A value without an id cannot be recorded as a pick, so it clears the type like an empty
  // choice.
  if (value && !value->id.isNone()) _selections.pick(typeId, value->id.toText());
  else _selections.clear(typeId);
  // `_optionPickers` was filled in `displayTypes` order, so one index serves both lists. Writing
  // the value back keeps the picker right when `pickOption` is called from outside it.
  for (int i = 0; i < _choices.displayTypes.size() && i < _optionPickers.size(); ++i)
    if (_choices.displayTypes.at(i).id.toText() == typeId) _optionPickers.at(i)->setValue(value);
  _syncGeneratedFields();
  emit edited();
}

QStringList CreateVariantFields::selectedOptionLabels() const {
  return createVariantOptionLabels(_choices.displayTypes, _selections);
}

// The SKU is rewritten on each run, the name only when the generator returns one; otherwise the
// user's text stays. `fromNameEdit` tells the generator that the current name was just typed.
void CreateVariantFields::_syncGeneratedFields(bool fromNameEdit) {
  const CreateVariantGenerated generated =
      createVariantGeneratedFields(_productName, _choices.displayTypes, _selections, _name->text(), fromNameEdit);
  _writingGenerated = true;
  _sku->setText(generated.sku);
  if (generated.name) _name->setText(*generated.name);
  _writingGenerated = false;
}

CreateVariantForm CreateVariantFields::form() const {
  CreateVariantForm form;
  form.sku = _sku->text();
  form.name = _name->text();
  form.description = _description->text();
  form.sellingPrice = _price->text();
  form.wholesaleShown = _choices.showWholesale;
  // The wholesale field exists only while that price is shown, so its text falls back to empty.
  form.wholesalePrice = _wholesale ? _wholesale->text() : QString();
  // A cleared unit leaves `baseUnitId` at its default.
  if (_selectedUnit) form.baseUnitId = _selectedUnit->id;
  form.selections = _selections;
  return form;
}

}  // namespace tavoro
