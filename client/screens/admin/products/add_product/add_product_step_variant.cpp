#include "screens/admin/products/add_product/add_product_step_variant.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/products/add_product/add_product_controller.h"
#include "screens/admin/products/add_product/add_product_summary_model.h"
#include "screens/admin/products/add_product/wizard_image_picker.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/toaster.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

namespace tavoro {

namespace {

QLabel* variantStepText(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent) {
  return makeLabel(text, LabelStyle(pixelSize, QFont::Weight(weight)).wrapped().coloured(color), parent);
}

FormInput* variantStepInput(const QString& label, const QString& identifier, QWidget* parent) {
  auto* input = new FormInput(label, parent);
  input->setHint(label);
  input->setObjectName(identifier);
  input->setSemanticsIdentifier(identifier);
  input->setUnfocusOnTapOutside(true);
  return input;
}

std::optional<QString> variantStepNameRule(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
  return std::nullopt;
}

QString variantStepImageCaption(bool picked) {
  return picked ? QStringLiteral("Tap image to change, or camera to replace")
                : QStringLiteral("Optional — tap to upload a variant image");
}

}  // namespace

AddProductStepVariant::AddProductStepVariant(AddProductSummaryModel* model, Id productId, QString productName,
                                             AddProductController* controller, QWidget* parent)
    : QWidget(parent),
      _model(model),
      _ctrl(controller ? controller : new AddProductController(this)),
      _productId(std::move(productId)),
      _productName(std::move(productName)) {
  setObjectName(QStringLiteral("add_product_step_variant"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _stack = new QStackedWidget(this);
  column->addWidget(_stack);
  auto* loading = new QWidget(_stack);
  loading->setObjectName(QStringLiteral("variant_step_loading"));
  auto* loadingColumn = new QVBoxLayout(loading);
  loadingColumn->addStretch(1);
  loadingColumn->addWidget(new FieldSpinner(28, loading), 0, Qt::AlignCenter);
  loadingColumn->addStretch(1);
  _stack->addWidget(loading);
}

AddProductStepVariant::~AddProductStepVariant() = default;

void AddProductStepVariant::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_loadStarted) return;
  _loadStarted = true;
  // After the step's first frame.
  QPointer<AddProductStepVariant> self{this};
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_loadData(), QStringLiteral("loading the variant step"));
  });
}

void AddProductStepVariant::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeCards();
}

QCoro::Task<void> AddProductStepVariant::_loadData() {
  QPointer<AddProductStepVariant> self{this};
  AddProductController::VariantFormLookups read =
      co_await AddProductController::variantFormLookups(QPointer<QObject>(this), _productId);
  if (!self) co_return;
  _loading = false;
  if (read.error) {
    // A failed read is no step without types: its text, and "Retry" to read again.
    _buildFailed(*read.error);
    co_return;
  }
  _types = createVariantKeptTypes(read.types.data.value_or(QList<ProductVariantType>()));
  _displayTypes = createVariantDisplayOrder(_types);
  _units = read.units;
  _selectedUnit = _units.isEmpty() ? std::nullopt : std::optional<ProductUnitOption>(_units.first());
  _showWholesale = read.settings.showWholesalePrice;
  if (_types.isEmpty()) {
    _buildEmpty();
    co_return;
  }
  _buildReady();
  _syncGeneratedFields();
  _emitSummary();
}

void AddProductStepVariant::_buildFailed(const QString& message) {
  auto* failed = new QWidget(_stack);
  failed->setObjectName(QStringLiteral("variant_step_error"));
  auto* column = new QVBoxLayout(failed);
  column->addStretch(1);
  QPointer<AddProductStepVariant> self{this};
  column->addWidget(detailsErrorState(message, ColorsConfig::dynamicTextSecondary(), [self, failed] {
    if (!self) return;
    self->_loading = true;
    self->_stack->setCurrentIndex(0);  // the spinner
    failed->deleteLater();
    runDetached(self->_loadData(), QStringLiteral("loading the variant step again"));
  }, failed));
  column->addStretch(1);
  _stack->addWidget(failed);
  _stack->setCurrentWidget(failed);
}

QCoro::Task<QList<ProductUnitOption>> AddProductStepVariant::_fetchUnits(QString keyword) {
  QPointer<AddProductStepVariant> self{this};
  QList<ProductUnitOption> found = co_await _ctrl->units(QPointer<QObject>(this), keyword);
  if (self) _units = found;
  co_return found;
}

void AddProductStepVariant::_buildEmpty() {
  auto* empty = new QWidget(_stack);
  empty->setObjectName(QStringLiteral("variant_step_empty"));
  auto* column = new QVBoxLayout(empty);
  column->addStretch(1);
  auto* title = variantStepText(QStringLiteral("No active variant types found"), 16, 700,
                                ColorsConfig::dynamicTextPrimary(), empty);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  column->addSpacing(6);
  auto* hint = variantStepText(QStringLiteral("Go back to Variant Type and add at least one type with options."), 13,
                               400, ColorsConfig::dynamicTextSecondary(), empty);
  hint->setAlignment(Qt::AlignCenter);
  column->addWidget(hint);
  column->addStretch(1);
  _stack->addWidget(empty);
  _stack->setCurrentWidget(empty);
}

QWidget* AddProductStepVariant::_buildImageCard() {
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 16, 16, 16);
  QPointer<AddProductStepVariant> self{this};
  _imagePicker = new WizardImagePicker(
      _pickedBytes, std::nullopt, _productName, _productId,
      [self](std::optional<PickedImage> image) {
        if (!self) return;
        if (image) self->setPickedImage(image->bytes, image->fileName);
        else self->setPickedImage(std::nullopt);
      },
      variantStepImageCaption(_pickedBytes.has_value()), body);
  _imagePicker->setObjectName(QStringLiteral("variant_image_picker"));
  column->addWidget(_imagePicker, 0, Qt::AlignHCenter);
  auto* card = new SectionCard(body, SectionCardOptions{});
  card->setObjectName(QStringLiteral("variant_image_card"));
  return card;
}

void AddProductStepVariant::_buildReady() {
  auto* scroll = new QScrollArea(_stack);
  scroll->setObjectName(QStringLiteral("variant_step_form"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  _ready = new QWidget();
  _readyColumn = new QVBoxLayout(_ready);
  _readyColumn->setContentsMargins(16, 16, 16, 16);
  _readyColumn->setSpacing(16);

  _imageCard = _buildImageCard();

  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 4, 16, 16);
  column->setSpacing(12);
  column->addWidget(variantStepText(QStringLiteral("Options"), 12, 600, ColorsConfig::dynamicTextSecondary(), body));
  _optionPickers.clear();
  for (int i = 0; i < _displayTypes.size(); i += 2) {
    QList<QWidget*> pair{_buildOptionPicker(_displayTypes.at(i))};
    if (i + 1 < _displayTypes.size()) pair << _buildOptionPicker(_displayTypes.at(i + 1));
    column->addWidget(new FormFieldRow(pair, {}, 16, 12, std::nullopt, body));
  }
  _sku = variantStepInput(QStringLiteral("SKU"), QStringLiteral("variant_sku_field"), body);
  _sku->setEnabled(false);
  _name = variantStepInput(QStringLiteral("Name"), QStringLiteral("variant_name_field"), body);
  _name->setRequired(true);
  _name->setValidator(&variantStepNameRule);
  _name->setOnChanged([this](const QString&) {
    if (_writingGenerated) return;
    _syncGeneratedFields(true);
    _emitSummary();
  });
  _sku->setOnChanged([this](const QString&) {
    if (!_writingGenerated) _emitSummary();
  });
  column->addWidget(new FormFieldRow({_sku, _name}, {}, 16, 12, std::nullopt, body));
  _description = variantStepInput(QStringLiteral("Description"), QStringLiteral("variant_description_field"), body);
  _description->setMultiline(true);
  _description->setMaxLines(3);  // from 3 lines, growing with the text
  column->addWidget(_description);
  _price = variantStepInput(QStringLiteral("Selling Price"), QStringLiteral("variant_price_field"), body);
  _price->setKeyboardType(FormKeyboardType::decimal);
  _price->setOnChanged([this](const QString&) { _emitSummary(); });
  _unitPicker = new FormSearchPickerField<ProductUnitOption>(body);
  _unitPicker->setObjectName(QStringLiteral("variant_unit_picker"));
  _unitPicker->setSemanticsIdentifier(QStringLiteral("variant_unit_picker"));
  _unitPicker->setLabel(QStringLiteral("Base Unit"));
  _unitPicker->setHint(QStringLiteral("Base Unit"));
  _unitPicker->setSearchHint(QStringLiteral("Search unit"));
  _unitPicker->setPickerTitle(QStringLiteral("Select Unit"));
  _unitPicker->setClearable(true);
  _unitPicker->setLabelOf([](const ProductUnitOption& unit) { return unit.displayLabel(); });
  _unitPicker->setItems(_units);
  _unitPicker->setValue(_selectedUnit);
  QPointer<AddProductStepVariant> self{this};
  _unitPicker->setFetch([self](QString keyword) -> QCoro::Task<QList<ProductUnitOption>> {
    if (!self) return []() -> QCoro::Task<QList<ProductUnitOption>> { co_return {}; }();
    return self->_fetchUnits(std::move(keyword));
  });
  _unitPicker->setOnChanged([this](const std::optional<ProductUnitOption>& unit) {
    _selectedUnit = unit;
    if (_unitPicker) _unitPicker->setValue(unit);
    _emitSummary();
  });
  column->addWidget(new FormFieldRow({_price, _unitPicker}, {}, 16, 12, std::nullopt, body));
  if (_showWholesale) {
    _wholesale = variantStepInput(QStringLiteral("Wholesale Price"), QStringLiteral("variant_wholesale_price_field"), body);
    _wholesale->setKeyboardType(FormKeyboardType::decimal);
    column->addWidget(_wholesale);
  }
  _variantCard = new SectionCard(body, SectionCardOptions{.title = QStringLiteral("New Variant")});
  _variantCard->setObjectName(QStringLiteral("variant_card"));

  _cardsRow = new QWidget(_ready);
  _readyColumn->addWidget(_cardsRow);
  _readyColumn->addStretch(1);
  auto* row = new QBoxLayout(QBoxLayout::TopToBottom, _cardsRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  row->addWidget(_imageCard, 0, Qt::AlignTop);
  row->addWidget(_variantCard, 1);
  scroll->setWidget(_ready);
  _stack->addWidget(scroll);
  _stack->setCurrentWidget(scroll);
  _placeCards();
}

void AddProductStepVariant::_placeCards() {
  if (!_cardsRow || !_imageCard) return;
  auto* row = qobject_cast<QBoxLayout*>(_cardsRow->layout());
  if (!row) return;
  const bool sideBySide = width() >= sideBySideWidth;
  _sideBySide = sideBySide;
  row->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  _imageCard->setMinimumWidth(sideBySide ? imageCardWidth : 0);
  _imageCard->setMaximumWidth(sideBySide ? imageCardWidth : QWIDGETSIZE_MAX);
}

QWidget* AddProductStepVariant::_buildOptionPicker(const ProductVariantType& type) {
  const QString name = type.variantType ? type.variantType->name.value_or(QString()).trimmed() : QString();
  auto* picker = new FormSearchPickerField<ProductVariantValue>();
  picker->setObjectName(QStringLiteral("variant_value_picker"));
  picker->setSemanticsIdentifier(QStringLiteral("variant_value_picker"));
  picker->setLabel(name.isEmpty() ? QStringLiteral("Option") : name);
  picker->setHint(name.isEmpty() ? QStringLiteral("Option") : name);
  picker->setSearchHint(QStringLiteral("Search ") + (name.isEmpty() ? QStringLiteral("Type") : name));
  picker->setPickerTitle(name.isEmpty() ? QStringLiteral("Select Option") : name);
  picker->setClearable(true);
  picker->setLabelOf([](const ProductVariantValue& value) { return value.value.value_or(QString()); });
  const QList<ProductVariantValue> values = createVariantPickerValues(type);
  picker->setItems(values);
  if (const std::optional<QString> picked = _selections.valueFor(type.id.toText()))
    for (const ProductVariantValue& value : values)
      if (value.id.toText() == *picked) picker->setValue(value);
  picker->setOnChanged([this, type](const std::optional<ProductVariantValue>& value) { pickOption(type, value); });
  _optionPickers << picker;
  return picker;
}

void AddProductStepVariant::pickOption(const ProductVariantType& type, const std::optional<ProductVariantValue>& value) {
  const QString typeId = type.id.toText();
  // A value without an id counts as a clear.
  if (value && !value->id.isNone()) _selections.pick(typeId, value->id.toText());
  else _selections.clear(typeId);
  for (int i = 0; i < _displayTypes.size() && i < _optionPickers.size(); ++i)
    if (_displayTypes.at(i).id.toText() == typeId) _optionPickers.at(i)->setValue(value);
  _syncGeneratedFields();
  _emitSummary();
}

void AddProductStepVariant::setPickedImage(std::optional<QByteArray> bytes, QString fileName) {
  _pickedBytes = std::move(bytes);
  _pickedFileName = _pickedBytes ? std::move(fileName) : QString();
  if (_imagePicker) {
    _imagePicker->setImage(_pickedBytes, std::nullopt);
    if (QLabel* caption = _imagePicker->captionLabel()) caption->setText(variantStepImageCaption(_pickedBytes.has_value()));
  }
}

QStringList AddProductStepVariant::_selectedOptionLabels() const {
  QStringList labels;
  for (const ProductVariantType& type : _displayTypes) {
    const std::optional<QString> picked = _selections.valueFor(type.id.toText());
    if (!picked) continue;
    for (const ProductVariantValue& value : type.values) {
      if (value.id.toText() != *picked) continue;
      const QString label = value.value.value_or(QString()).trimmed();
      if (!label.isEmpty()) labels << label;
      break;
    }
  }
  return labels;
}

void AddProductStepVariant::_syncGeneratedFields(bool fromNameEdit) {
  if (!_sku || !_name) return;
  const CreateVariantGenerated generated =
      createVariantGeneratedFields(_productName, _displayTypes, _selections, _name->text(), fromNameEdit);
  _writingGenerated = true;
  _sku->setText(generated.sku);
  if (generated.name) _name->setText(*generated.name);
  _writingGenerated = false;
}

void AddProductStepVariant::_emitSummary() {
  if (!_model || !_sku || !_name || !_price) return;
  ProductVariantDraft draft;
  draft.sku = _sku->text();
  draft.name = _name->text();
  draft.price = _price->text();
  if (_selectedUnit) draft.unitLabel = _selectedUnit->displayLabel();
  draft.selectedOptionLabels = _selectedOptionLabels();
  _model->setVariant(std::move(draft));
}

QCoro::Task<bool> AddProductStepVariant::submit() {
  QPointer<AddProductStepVariant> self{this};
  if (_saving || _types.isEmpty() || !_name) co_return false;
  if (!validateForm(this) || _name->text().trimmed().isEmpty()) co_return false;
  _saving = true;
  CreateVariantForm form;
  form.sku = _sku->text();
  form.name = _name->text();
  form.description = _description->text();
  form.sellingPrice = _price->text();
  form.wholesaleShown = _showWholesale;
  form.wholesalePrice = _wholesale ? _wholesale->text() : QString();
  if (_selectedUnit) form.baseUnitId = _selectedUnit->id;
  form.selections = _selections;
  const bool autoSku = form.sku.trimmed().isEmpty();
  QList<Json> variants{addProductVariantMap(form)};
  QList<Variant> created;
  try {
    created = co_await _ctrl->createVariants(QPointer<QObject>(this), _productId, std::move(variants),
                                                           autoSku, true);
  } catch (...) {
    if (self) _saving = false;
    throw;
  }
  if (!self) co_return !created.isEmpty();
  if (created.isEmpty()) {
    Toaster::error(QStringLiteral("Failed to create variant"));
    _saving = false;
    co_return false;
  }
  if (_pickedBytes && !created.first().id.isNone()) {
    try {
      co_await _ctrl->uploadImage(QPointer<QObject>(this), _productId, *_pickedBytes, _pickedFileName,
                                               created.first().id);
    } catch (...) {
      logCaught(QStringLiteral("AddProductStepVariant::submit"));
      Toaster::error(QStringLiteral("Variant created, but image upload failed"));
    }
  }
  if (self) _saving = false;
  co_return true;
}

}  // namespace tavoro
