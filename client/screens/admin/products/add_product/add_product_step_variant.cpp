/*
 * Lets the user create one variant for the product, with an optional picture. The first time the
 * step is shown it reads the lookups, then builds one of three pages: an error with a retry, a
 * notice that there are no variant types, or the form. Edits in the form flow through _emitSummary
 * into the wizard's model. submit creates the variant first and uploads the picture second,
 * because the upload needs the new variant's id. _fields stays null until the form is built, and
 * the methods that need it test for that.
 */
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
#include "widgets/shared/forms/form_input.h"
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

CreateVariantFieldsOptions variantStepFieldsOptions() {
  CreateVariantFieldsOptions options;
  options.skuId = QStringLiteral("variant_sku_field");
  options.nameId = QStringLiteral("variant_name_field");
  options.descriptionId = QStringLiteral("variant_description_field");
  options.priceId = QStringLiteral("variant_price_field");
  options.wholesaleId = QStringLiteral("variant_wholesale_price_field");
  options.unitId = QStringLiteral("variant_unit_picker");
  // The same id is returned for every variant type, so it does not tell two option pickers apart.
  options.optionId = [](const ProductVariantType&) { return QStringLiteral("variant_value_picker"); };
  options.unnamedOptionHint = QStringLiteral("Option");
  options.typeNameTitles = true;
  options.unitHint = QStringLiteral("Base Unit");
  options.unitPickerTitle = QStringLiteral("Select Unit");
  options.blankNameError = QStringLiteral("Name is required");
  return options;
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
  // The spinner must be the first page: the retry in _buildFailed returns to it by index 0. The
  // other pages are added once the lookups have been read.
  _stack->addWidget(loading);
}

AddProductStepVariant::~AddProductStepVariant() = default;

// A step that is never shown sends no request. The flag makes later shows, such as coming back to
// this step, keep the page and the typed texts.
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
  // Also runs before the form exists; _placeCards then returns at once.
  _placeCards();
}

// A failed read arrives as a text in the result, so it is tested before the choices are built from
// it. The summary is filled only on the path that builds the form.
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
  _choices = CreateVariantChoices::from(read);
  if (_choices.keptTypes.isEmpty()) {
    _buildEmpty();
    co_return;
  }
  _buildReady();
  _emitSummary();
}

void AddProductStepVariant::_buildFailed(const QString& message) {
  auto* failed = new QWidget(_stack);
  failed->setObjectName(QStringLiteral("variant_step_error"));
  auto* column = new QVBoxLayout(failed);
  column->addStretch(1);
  QPointer<AddProductStepVariant> self{this};
  // The retry shows the spinner before it drops this page. deleteLater is needed because the
  // handler is called from a widget inside the page, which must outlive the call. Another failure
  // builds a new page.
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

// Leaves _fields null and the kept types empty, so submit returns false and the summary is not
// touched from here.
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
  // The picker starts from _pickedBytes, because setPickedImage can be called before this card
  // exists. Its callback leads back to setPickedImage, so a pick by the user and one made in code
  // take the same path.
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

// Builds the form from _choices, so those must be set first. The image card and the row are stored
// in members before _placeCards runs, since it does nothing without them.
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
  _fields = new CreateVariantFields(_ctrl, _choices, _productName, variantStepFieldsOptions(), body);
  // Connected after the fields are built, so the first summary comes from the call in _loadData.
  connect(_fields, &CreateVariantFields::edited, this, &AddProductStepVariant::_emitSummary);
  column->addWidget(_fields);
  _variantCard = new SectionCard(body, SectionCardOptions{.title = QStringLiteral("New Variant")});
  _variantCard->setObjectName(QStringLiteral("variant_card"));

  _cardsRow = new QWidget(_ready);
  _readyColumn->addWidget(_cardsRow);
  _readyColumn->addStretch(1);
  // The direction here is only a start value; _placeCards sets the real one from the step's width.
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

// Switches one layout between a row and a column instead of building the cards again, so typed
// texts survive a resize. The limit itself counts as wide enough for a row.
void AddProductStepVariant::_placeCards() {
  if (!_cardsRow || !_imageCard) return;
  auto* row = qobject_cast<QBoxLayout*>(_cardsRow->layout());
  if (!row) return;
  const bool sideBySide = width() >= sideBySideWidth;
  _sideBySide = sideBySide;
  row->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  _imageCard->setMinimumWidth(sideBySide ? imageCardWidth : 0);
  // Equal minimum and maximum fix the card's width in the row. In a column both are lifted again;
  // otherwise the card would keep the fixed width after the window is narrowed.
  _imageCard->setMaximumWidth(sideBySide ? imageCardWidth : QWIDGETSIZE_MAX);
}

void AddProductStepVariant::pickOption(const ProductVariantType& type, const std::optional<ProductVariantValue>& value) {
  // Ignored until the form has been built.
  if (_fields) _fields->pickOption(type, value);
}

void AddProductStepVariant::setPickedImage(std::optional<QByteArray> bytes, QString fileName) {
  _pickedBytes = std::move(bytes);
  // Tests the member after the move, as the parameter no longer holds the bytes. Without a picture
  // the file name is cleared too, so no old name stays behind.
  _pickedFileName = _pickedBytes ? std::move(fileName) : QString();
  if (_imagePicker) {
    _imagePicker->setImage(_pickedBytes, std::nullopt);
    if (QLabel* caption = _imagePicker->captionLabel()) caption->setText(variantStepImageCaption(_pickedBytes.has_value()));
  }
}

// Copies the texts as typed, without trimming or parsing, so a half-typed price shows as it is.
// Without a chosen unit the label keeps its default.
void AddProductStepVariant::_emitSummary() {
  if (!_model || !_fields) return;
  ProductVariantDraft draft;
  draft.sku = _fields->skuField()->text();
  draft.name = _fields->nameField()->text();
  draft.price = _fields->priceField()->text();
  if (const std::optional<UnitOption>& unit = _fields->selectedUnit()) draft.unitLabel = unit->displayLabel();
  draft.selectedOptionLabels = _fields->selectedOptionLabels();
  _model->setVariant(std::move(draft));
}

// False means nothing was created: a submit already runs, there is no form, a field is invalid or
// the reply was empty. An exception from the create request goes on to the caller, with _saving
// released so another try is possible.
QCoro::Task<bool> AddProductStepVariant::submit() {
  QPointer<AddProductStepVariant> self{this};
  if (_saving || _choices.keptTypes.isEmpty() || !_fields) co_return false;
  // The name is checked again after the validators, so a name made only of spaces never reaches
  // the server.
  if (!validateForm(this) || _fields->nameField()->text().trimmed().isEmpty()) co_return false;
  _saving = true;
  const CreateVariantForm form = _fields->form();
  // A blank SKU asks for an automatic one: "  " gives true, "A-1" gives false.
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
  // With the step gone its picture is gone too, so only the outcome of the create request is
  // reported.
  if (!self) co_return !created.isEmpty();
  if (created.isEmpty()) {
    Toaster::error(QStringLiteral("Failed to create variant"));
    _saving = false;
    co_return false;
  }
  // The picture belongs to the new variant, so without an id there is nothing to attach it to and
  // the upload is skipped.
  if (_pickedBytes && !created.first().id.isNone()) {
    try {
      co_await _ctrl->uploadImage(QPointer<QObject>(this), _productId, *_pickedBytes, _pickedFileName,
                                               created.first().id);
    } catch (...) {
      // The failure is not passed on, because the variant already exists. Reporting false would
      // invite a second submit and so a second variant.
      logCaught(QStringLiteral("AddProductStepVariant::submit"));
      Toaster::error(QStringLiteral("Variant created, but image upload failed"));
    }
  }
  // _saving covers the upload as well, so a second submit is refused until the picture has been
  // sent or has failed.
  if (self) _saving = false;
  co_return true;
}

}  // namespace tavoro
