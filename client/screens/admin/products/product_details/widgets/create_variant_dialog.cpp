/*
 * Builds the form that posts one new variant and keeps its submit buttons in step with its state.
 * The constructor shows a spinner; the first show event queues `_loadData`, which reads the
 * product and the lookups and hands the outcome to `_buildBody`. That picks one of three bodies:
 * an error with a retry, an empty note or the fields. Edits, resizes and state changes lead to
 * `_applyGate`, while `submit` goes through `_submit` to the controller. The coroutines hold a
 * `QPointer` to the dialog, as it may close while they wait.
 */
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
#include "widgets/shared/forms/form_input.h"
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
  // Keeps QLabel from guessing the format, so a text with tag-like signs shows as written.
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

CreateVariantFieldsOptions createVariantDialogFieldsOptions() {
  CreateVariantFieldsOptions options;
  options.skuId = QStringLiteral("create_variant_sku");
  options.nameId = QStringLiteral("create_variant_name");
  options.descriptionId = QStringLiteral("create_variant_description");
  options.priceId = QStringLiteral("create_variant_price");
  options.wholesaleId = QStringLiteral("create_variant_wholesale_price");
  options.unitId = QStringLiteral("create_variant_unit");
  // Each option picker gets an id of its own: a type whose id text is 7 gives
  // `create_variant_option_7`.
  options.optionId = [](const ProductVariantType& type) {
    return QStringLiteral("create_variant_option_") + type.id.toText();
  };
  options.unnamedOptionHint = QStringLiteral("Select Option");
  options.unitHint = QStringLiteral("Select Unit");
  options.checkPrices = true;
  return options;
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
  // The scaffold base is given only its options, so a parent is set afterwards.
  if (parent) setParent(parent);
}

CreateVariantDialog::~CreateVariantDialog() = default;

namespace {

QCoro::Task<bool> createVariantDialogOutcome(QCoro::Task<std::optional<bool>> dialog) {
  // A form closed without a result gives no value, which counts as not created.
  const std::optional<bool> created = co_await std::move(dialog);
  co_return created.value_or(false);
}

}  // namespace

// A plain function, not a coroutine: GCC 12 frees a lambda that captures a coroutine's parameters
// inside a co_await expression twice, which corrupted the heap after a create.
QCoro::Task<bool> CreateVariantDialog::show(QWidget* context, Id productId, std::optional<QString> productName) {
  ResponsiveFormModalOptions size;
  size.dialogWidth = dialogWidth;
  // The lambda holds copies of the id and the name, so it does not depend on this function's
  // parameters, which are gone once it returns.
  return createVariantDialogOutcome(ResponsiveFormModal::show<bool>(
      context, [productId, productName] { return new CreateVariantDialog(productId, productName); }, size));
}

void CreateVariantDialog::showEvent(QShowEvent* event) {
  ResponsiveFormModalScaffold::showEvent(event);
  _applyGate();
  // A widget can be shown again after being hidden; the flag keeps that from starting a second
  // load, while the gate above is set each time.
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
  // The failure is kept and not passed on, because the lookups are already under way and are still
  // awaited below.
  try {
    product = co_await std::move(productTask);
  } catch (...) {
    logCaught(QStringLiteral("CreateVariantDialog::_loadData"));
    failure = PaginatedListControllerBase::failureText(std::current_exception());
  }
  AddProductController::VariantFormLookups read = co_await std::move(lookupsTask);
  // The dialog may have closed during either wait. No member is touched between the first
  // `co_await` and this test.
  if (!self) co_return;
  _loading = false;
  // The product's failure wins; the lookups' own error, which comes back as a value, counts only
  // when the product was read.
  if (!failure) failure = read.error;
  if (failure) {
    // A failed read is no product without types: its text, and "Retry" to read again.
    _loadError = failure;
    _buildBody();
    co_return;
  }
  _loadError.reset();
  _product = product;
  _choices = CreateVariantChoices::from(read);
  _buildBody();
}

void CreateVariantDialog::_retryLoad() {
  _loadError.reset();
  // Puts the form back into its loading state for the gate. `_loadStarted` stays set, so a show
  // event in the meantime does not start a load beside this one.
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

void CreateVariantDialog::_buildBody() {
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  // Dropped first, as the error and empty bodies have no fields; `_canSubmit` then sees empty
  // texts instead of those of an earlier form.
  _fields = nullptr;
  if (_loadError) {
    body->setObjectName(QStringLiteral("create_variant_error"));
    column->setContentsMargins(0, 24, 0, 24);
    QPointer<CreateVariantDialog> self{this};
    column->addWidget(detailsErrorState(*_loadError, secondary, [self] {
      // Waits for the event loop, because `_retryLoad` replaces the body holding the button whose
      // click is still being handled. Both steps test the pointer, as the dialog may close in
      // between.
      if (self) QTimer::singleShot(0, self, [self] {
        if (self) self->_retryLoad();
      });
    }, body));
  } else if (_choices.keptTypes.isEmpty()) {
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
    const QString productName =
        createVariantProductName(_product ? _product->name : std::optional<QString>(), _givenName);
    _fields = new CreateVariantFields(_ctrl, _choices, productName, createVariantDialogFieldsOptions(), body);
    connect(_fields, &CreateVariantFields::edited, this, &CreateVariantDialog::_applyGate);
    column->addWidget(_fields);
  }
  column->addStretch(1);
  _body = body;
  setChild(body);
  // Comes last, so that the buttons are judged by the new fields' texts.
  _applyGate();
}

void CreateVariantDialog::pickOption(const ProductVariantType& type, const std::optional<ProductVariantValue>& value) {
  if (_fields) _fields->pickOption(type, value);
}

bool CreateVariantDialog::_canSubmit() const {
  return createVariantCanSubmit(_loading, _submitting, int(_choices.keptTypes.size()),
                                _fields ? _fields->skuField()->text() : QString(),
                                _fields ? _fields->nameField()->text() : QString());
}

void CreateVariantDialog::_applyGate() {
  const bool enabled = _canSubmit();
  // Either button may be missing, so both are looked up anew and tested on each call instead of
  // being kept.
  if (DialogFooter* footer = dialogFooter())
    if (QAbstractButton* primary = footer->primaryButton()) primary->setEnabled(enabled);
  if (QAbstractButton* button = submitButton()) button->setEnabled(enabled);
}

void CreateVariantDialog::_setSubmitting(bool submitting) {
  // The flag is set before the gate is worked out, as `_canSubmit` reads it.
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
    // Error texts may have changed the form's height, so the overlay is laid out again.
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  // Set before the first wait, so that a second press meets the gate with `_submitting` already
  // true.
  _setSubmitting(true);
  QList<Json> maps;
  maps.append(createVariantMap(_fields->form()));
  bool created = false;
  try {
    const QList<Variant> answer =
        co_await _ctrl->createVariants(QPointer<QObject>(this), _productId, std::move(maps), std::nullopt,
                               std::nullopt);
    // An answer without variants counts as a failure, the same as an exception.
    created = !answer.isEmpty();
  } catch (...) {
    Debug::dLog(QStringLiteral("Creating a variant failed — ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  if (created && closeRouteOf(this, std::any(true))) co_return;
  Toaster::error(QStringLiteral("Failed to create variant"));
  // Ends the submitting state with the fields untouched, so the user can try again.
  _setSubmitting(false);
}

}  // namespace tavoro
