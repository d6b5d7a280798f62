#include "screens/admin/products/product_details/widgets/create_variant_dialog.h"

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/products/add_product/add_product_controller.h"
#include "shared/lists/paginated_list_controller.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions createVariantScaffoldOptions() {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::stackedSquares;
  options.title = QStringLiteral("Create Variant");
  options.submitLabel = QStringLiteral("Create");
  options.cancelLabel = QStringLiteral("Cancel");
  options.scrollable = true;
  return options;
}

QLabel* createVariantText(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Weight(weight));
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

FormInput* createVariantInput(const QString& label, const QString& identifier, QWidget* parent) {
  auto* input = new FormInput(label, parent);
  input->setHint(label);
  input->setSemanticsIdentifier(identifier);
  input->setUnfocusOnTapOutside(true);
  return input;
}

}  // namespace

CreateVariantDialog::CreateVariantDialog(Id productId, std::optional<QString> productName, QWidget* parent)
    : ResponsiveFormModalScaffold(createVariantScaffoldOptions()),
      _ctrl(new AddProductController(this)),
      _productId(std::move(productId)),
      _givenName(std::move(productName)) {
  setObjectName(QStringLiteral("create_variant_dialog"));
  auto* loading = new QWidget();
  loading->setObjectName(QStringLiteral("create_variant_loading"));
  auto* column = new QVBoxLayout(loading);
  column->setContentsMargins(0, 32, 0, 32);
  column->addWidget(new FieldSpinner(28, loading), 0, Qt::AlignCenter);
  _body = loading;
  setChild(loading);
  setOnSubmit([this] { submit(); });
  if (parent) setParent(parent);
}

CreateVariantDialog::~CreateVariantDialog() = default;

namespace {

QCoro::Task<bool> createVariantDialogOutcome(QCoro::Task<std::optional<bool>> dialog) {
  const std::optional<bool> created = co_await std::move(dialog);
  co_return created.value_or(false);
}

}  // namespace

// A plain function, not a coroutine: GCC 12 frees a lambda that captures a coroutine's parameters
// inside a co_await expression twice, which corrupted the heap after a create.
QCoro::Task<bool> CreateVariantDialog::show(QWidget* context, Id productId, std::optional<QString> productName) {
  ResponsiveFormModalOptions size;
  size.dialogWidth = dialogWidth;
  return createVariantDialogOutcome(ResponsiveFormModal::show<bool>(
      context, [productId, productName] { return new CreateVariantDialog(productId, productName); }, size));
}

void CreateVariantDialog::showEvent(QShowEvent* event) {
  ResponsiveFormModalScaffold::showEvent(event);
  _applyGate();
  if (_loadStarted) return;
  _loadStarted = true;
  // After the first frame, as the route has placed the form.
  QPointer<CreateVariantDialog> self{this};
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_loadData(), QStringLiteral("loading the create-variant form"));
  });
}

void CreateVariantDialog::resizeEvent(QResizeEvent* event) {
  ResponsiveFormModalScaffold::resizeEvent(event);
  // A change of layout mode rebuilds the frame with its own button states.
  _applyGate();
}

QCoro::Task<void> CreateVariantDialog::_loadData() {
  QPointer<CreateVariantDialog> self{this};
  const QPointer<QObject> context(this);
  // All four go out before the first is awaited: the product, then the form's three lookups.
  auto productTask = _ctrl->product(context, _productId);
  auto lookupsTask = AddProductController::variantFormLookups(context, _productId);
  std::optional<Product> product;
  std::optional<QString> failure;
  try {
    product = co_await std::move(productTask);
  } catch (...) {
    logCaught(QStringLiteral("CreateVariantDialog::_loadData"));
    failure = PaginatedListControllerBase::failureText(std::current_exception());
  }
  AddProductController::VariantFormLookups read = co_await std::move(lookupsTask);
  if (!self) co_return;
  _loading = false;
  if (!failure) failure = read.error;
  if (failure) {
    // A failed read is no product without types: its text, and "Retry" to read again.
    _loadError = failure;
    _buildBody();
    co_return;
  }
  _loadError.reset();
  _product = product;
  _keptTypes = createVariantKeptTypes(read.types.data.value_or(QList<ProductVariantType>()));
  _displayTypes = createVariantDisplayOrder(_keptTypes);
  _units = read.units;
  _selectedUnit = _units.isEmpty() ? std::nullopt : std::optional<ProductUnitOption>(_units.first());
  _wholesaleShown = read.settings.showWholesalePrice;
  _buildBody();
  _syncGeneratedFields();
}

void CreateVariantDialog::_retryLoad() {
  _loadError.reset();
  _loading = true;
  auto* loading = new QWidget();
  loading->setObjectName(QStringLiteral("create_variant_loading"));
  auto* column = new QVBoxLayout(loading);
  column->setContentsMargins(0, 32, 0, 32);
  column->addWidget(new FieldSpinner(28, loading), 0, Qt::AlignCenter);
  _body = loading;
  setChild(loading);
  _applyGate();
  runDetached(_loadData(), QStringLiteral("loading the create-variant form again"));
}

QCoro::Task<QList<ProductUnitOption>> CreateVariantDialog::_fetchUnits(QString keyword) {
  QPointer<CreateVariantDialog> self{this};
  QList<ProductUnitOption> found = co_await _ctrl->units(QPointer<QObject>(this), keyword);
  if (self) {
    _units = found;
    if (_unitPicker) _unitPicker->setItems(_units);
  }
  co_return found;
}

void CreateVariantDialog::_buildBody() {
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  _optionPickers.clear();
  _sku = _name = _description = _sellingPrice = _wholesalePrice = nullptr;
  _unitPicker = nullptr;
  if (_loadError) {
    body->setObjectName(QStringLiteral("create_variant_error"));
    column->setContentsMargins(0, 24, 0, 24);
    QPointer<CreateVariantDialog> self{this};
    column->addWidget(detailsErrorState(*_loadError, secondary, [self] {
      if (self) QTimer::singleShot(0, self, [self] {
        if (self) self->_retryLoad();
      });
    }, body));
  } else if (_keptTypes.isEmpty()) {
    body->setObjectName(QStringLiteral("create_variant_empty"));
    column->setContentsMargins(0, 24, 0, 24);
    auto* title = createVariantText(QStringLiteral("No active variant types found"), 15, 600,
                                    ColorsConfig::dynamicTextPrimary(), body);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(6);
    auto* hint = createVariantText(
        QStringLiteral("Add variant types first from Product Details, then create variants."), 13, 400, secondary, body);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
  } else {
    body->setObjectName(QStringLiteral("create_variant_form"));
    column->addWidget(createVariantText(QStringLiteral("Create a single variant for this product."), 13, 400,
                                        secondary, body));
    column->addSpacing(16);
    for (int i = 0; i < _displayTypes.size(); i += 2) {
      if (i > 0) column->addSpacing(12);
      QList<QWidget*> pair{_buildOptionPicker(_displayTypes.at(i))};
      if (i + 1 < _displayTypes.size()) pair << _buildOptionPicker(_displayTypes.at(i + 1));
      column->addWidget(new FormFieldRow(pair, {}, 16, 12, std::nullopt, body));
    }
    column->addSpacing(12);
    _sku = createVariantInput(QStringLiteral("SKU"), QStringLiteral("create_variant_sku"), body);
    _sku->setEnabled(false);
    _name = createVariantInput(QStringLiteral("Name"), QStringLiteral("create_variant_name"), body);
    _name->setRequired(true);
    _name->setOnChanged([this](const QString&) {
      if (_writingGenerated) return;
      _syncGeneratedFields(true);
    });
    column->addWidget(new FormFieldRow({_sku, _name}, {}, 16, 12, std::nullopt, body));
    column->addSpacing(12);
    _description = createVariantInput(QStringLiteral("Description"), QStringLiteral("create_variant_description"), body);
    _description->setMultiline(true);
    _description->setMaxLines(3);  // from 3 lines, growing with the text
    column->addWidget(_description);
    column->addSpacing(12);
    _sellingPrice = createVariantInput(QStringLiteral("Selling Price"), QStringLiteral("create_variant_price"), body);
    _sellingPrice->setKeyboardType(FormKeyboardType::decimal);
    _sellingPrice->setValidator(&createVariantPriceError);
    _unitPicker = new FormSearchPickerField<ProductUnitOption>(body);
    _unitPicker->setSemanticsIdentifier(QStringLiteral("create_variant_unit"));
    _unitPicker->setLabel(QStringLiteral("Base Unit"));
    _unitPicker->setHint(QStringLiteral("Select Unit"));
    _unitPicker->setSearchHint(QStringLiteral("Search unit"));
    _unitPicker->setClearable(true);
    _unitPicker->setLabelOf([](const ProductUnitOption& unit) { return unit.displayLabel(); });
    _unitPicker->setItems(_units);
    _unitPicker->setValue(_selectedUnit);
    QPointer<CreateVariantDialog> self{this};
    _unitPicker->setFetch([self](QString keyword) -> QCoro::Task<QList<ProductUnitOption>> {
      if (!self) return []() -> QCoro::Task<QList<ProductUnitOption>> { co_return {}; }();
      return self->_fetchUnits(std::move(keyword));
    });
    _unitPicker->setOnChanged([this](const std::optional<ProductUnitOption>& unit) {
      _selectedUnit = unit;
      if (_unitPicker) _unitPicker->setValue(unit);
    });
    column->addWidget(new FormFieldRow({_sellingPrice, _unitPicker}, {}, 16, 12, std::nullopt, body));
    if (_wholesaleShown) {
      column->addSpacing(12);
      _wholesalePrice =
          createVariantInput(QStringLiteral("Wholesale Price"), QStringLiteral("create_variant_wholesale_price"), body);
      _wholesalePrice->setKeyboardType(FormKeyboardType::decimal);
      _wholesalePrice->setValidator(&createVariantPriceError);
      column->addWidget(_wholesalePrice);
    }
  }
  column->addStretch(1);
  _body = body;
  setChild(body);
  _applyGate();
}

QWidget* CreateVariantDialog::_buildOptionPicker(const ProductVariantType& type) {
  const QString name = type.variantType ? type.variantType->name.value_or(QString()) : QString();
  auto* picker = new FormSearchPickerField<ProductVariantValue>();
  picker->setSemanticsIdentifier(QStringLiteral("create_variant_option_") + type.id.toText());
  picker->setLabel(name.isEmpty() ? QStringLiteral("Option") : name);
  picker->setHint(name.isEmpty() ? QStringLiteral("Select Option") : name);
  picker->setSearchHint(QStringLiteral("Search ") + (name.isEmpty() ? QStringLiteral("Type") : name));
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

void CreateVariantDialog::pickOption(const ProductVariantType& type, const std::optional<ProductVariantValue>& value) {
  const QString typeId = type.id.toText();
  if (value) _selections.pick(typeId, value->id.toText());
  else _selections.clear(typeId);
  for (int i = 0; i < _displayTypes.size() && i < _optionPickers.size(); ++i)
    if (_displayTypes.at(i).id.toText() == typeId) _optionPickers.at(i)->setValue(value);
  _syncGeneratedFields();
}

void CreateVariantDialog::_syncGeneratedFields(bool fromNameEdit) {
  if (!_sku || !_name) return;
  const QString productName =
      createVariantProductName(_product ? _product->name : std::optional<QString>(), _givenName);
  const CreateVariantGenerated generated =
      createVariantGeneratedFields(productName, _displayTypes, _selections, _name->text(), fromNameEdit);
  _writingGenerated = true;
  _sku->setText(generated.sku);
  if (generated.name) _name->setText(*generated.name);
  _writingGenerated = false;
  _applyGate();
}

bool CreateVariantDialog::_canSubmit() const {
  return createVariantCanSubmit(_loading, _submitting, int(_keptTypes.size()), _sku ? _sku->text() : QString(),
                                _name ? _name->text() : QString());
}

void CreateVariantDialog::_applyGate() {
  const bool enabled = _canSubmit();
  if (DialogFooter* footer = dialogFooter())
    if (QAbstractButton* primary = footer->primaryButton()) primary->setEnabled(enabled);
  if (QAbstractButton* button = submitButton()) button->setEnabled(enabled);
}

void CreateVariantDialog::_setSubmitting(bool submitting) {
  _submitting = submitting;
  setBusy(submitting);
  _applyGate();
}

void CreateVariantDialog::submit() {
  if (!_canSubmit()) return;
  runDetached(_submit(), QStringLiteral("creating a variant"));
}

QCoro::Task<void> CreateVariantDialog::_submit() {
  QPointer<CreateVariantDialog> self{this};
  if (!_canSubmit()) co_return;
  if (!validateForm(this)) {
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  _setSubmitting(true);
  CreateVariantForm form;
  form.sku = _sku->text();
  form.name = _name->text();
  form.description = _description->text();
  form.sellingPrice = _sellingPrice->text();
  form.wholesaleShown = _wholesaleShown;
  form.wholesalePrice = _wholesalePrice ? _wholesalePrice->text() : QString();
  if (_selectedUnit) form.baseUnitId = _selectedUnit->id;
  form.selections = _selections;
  QList<Json> maps;
  maps.append(createVariantMap(form));
  bool created = false;
  try {
    const QList<Variant> answer =
        co_await _ctrl->createVariants(QPointer<QObject>(this), _productId, std::move(maps), std::nullopt,
                               std::nullopt);
    created = !answer.isEmpty();
  } catch (...) {
    Debug::dLog(QStringLiteral("Creating a variant failed — ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  if (created && closeRouteOf(this, std::any(true))) co_return;
  Toaster::error(QStringLiteral("Failed to create variant"));
  _setSubmitting(false);
}

}  // namespace tavoro
