/*
 * Defines the add and edit dialogs for brands, categories, units and variant types as descriptors
 * over one shared text form. A static show opens a modal that constructs the dialog; its
 * constructor hands SetupTextFormDialog the descriptor and starting texts, then sets a saver that
 * remembers the record's id. Submitting validates the inputs, builds the JSON body, awaits the
 * saver and closes the route with the saved record, while a failure leaves the form open. Fields,
 * inputs and starting texts are matched by position, so their order has to agree.
 */
#include "screens/admin/settings/product_setup/setup_forms.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/settings/product_setup/product_setup_controller.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

const QString kSetupNameField = QStringLiteral("setup_name_field");
const QString kSetupSecondaryField = QStringLiteral("setup_secondary_field");

ResponsiveFormModalScaffoldOptions setupFormScaffoldOptions(const SetupFormDescriptor& form, bool editing) {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = form.icon;
  options.title = editing ? form.editTitle : form.addTitle;
  options.submitLabel = editing ? QStringLiteral("Save") : form.addSaveLabel;
  options.cancelLabel = QStringLiteral("Cancel");
  options.scrollable = true;
  return options;
}

// The controller's save of the kind (see `ProductSetupController::saveRecord`), as the form's
// answer.
template <typename T>
QCoro::Task<std::any> setupFormSaveRecord(QPointer<ProductSetupController> controller, std::optional<QString> id,
                                          QPointer<QObject> context, Json body) {
  co_return std::any(co_await ProductSetupController::saveRecord<T>(std::move(controller), std::move(id),
                                                                     std::move(context), std::move(body)));
}

// The id comes from the record being edited and stays empty for an add, which is what
// distinguishes the two for saveRecord. The controller is kept as a QPointer, so it reads as null
// once destroyed.
template <typename T>
SetupTextFormDialog::Saver setupFormSaver(ProductSetupController* controller, const std::optional<T>& initial) {
  QPointer<ProductSetupController> target{controller};
  std::optional<QString> id;
  if (initial) id = productSetupIdText(*initial);
  // A plain lambda rather than a coroutine: it copies target and id into the frame of
  // setupFormSaveRecord, so a running save doesn't rely on the captures.
  return [target, id](QPointer<QObject> context, Json body) {
    return setupFormSaveRecord<T>(target, id, std::move(context), std::move(body));
  };
}

// Takes the dialog class as a second type argument, unlike the launcher's template of the same
// name. The builder captures its values by copy because it can run after this function has
// returned.
template <typename T, typename Form>
QCoro::Task<std::optional<T>> setupShowForm(QWidget* context, ProductSetupController* controller,
                                            std::optional<T> initial, int width) {
  ResponsiveFormModalOptions options;
  // The width is the caller's argument, not the descriptor's dialogWidth. Both are 520, 520, 560
  // and 600 for brand, category, unit and variant type, so change them together.
  options.dialogWidth = width;
  options.dialogMaxHeight = 660;
  QPointer<ProductSetupController> target{controller};
  return ResponsiveFormModal::show<T>(
      context, [target, initial] { return new Form(target, initial); }, options);
}

SetupFormFieldDescriptor setupRequiredField(QString label, QString hint, QString key, QString message, QString identifier) {
  SetupFormFieldDescriptor field;
  field.label = std::move(label);
  field.hint = std::move(hint);
  field.key = std::move(key);
  field.required = true;
  field.requiredMessage = std::move(message);
  field.identifier = std::move(identifier);
  return field;
}

SetupFormFieldDescriptor setupOptionalField(QString label, QString hint, QString key, int lines, QString identifier = {}) {
  SetupFormFieldDescriptor field;
  field.label = std::move(label);
  field.hint = std::move(hint);
  field.key = std::move(key);
  field.lines = lines;
  field.identifier = std::move(identifier);
  return field;
}

// A missing text becomes an empty input, and body() turns an empty optional field back into null.
QString setupFormText(const std::optional<QString>& text) { return text.value_or(QString()); }

SetupFormDescriptor setupBrandFormDescriptor() {
  SetupFormDescriptor form;
  form.icon = AppIcon::label;
  form.addTitle = QStringLiteral("Add Brand");
  form.editTitle = QStringLiteral("Edit Brand");
  form.addSaveLabel = QStringLiteral("Add Brand");
  form.dialogWidth = 520;
  form.objectName = QStringLiteral("brand_form_dialog");
  // This order must match the starting texts in BrandFormDialog: name, then tagline.
  form.fields = {setupRequiredField(QStringLiteral("Brand Name"), QStringLiteral("Enter brand name"),
                                    QStringLiteral("name"), QStringLiteral("Brand name is required"), kSetupNameField),
                 setupOptionalField(QStringLiteral("Tagline"), QStringLiteral("Enter tagline (optional)"),
                                    QStringLiteral("tagline"), 2, kSetupSecondaryField)};
  return form;
}

SetupFormDescriptor setupCategoryFormDescriptor() {
  SetupFormDescriptor form;
  form.icon = AppIcon::category;
  form.addTitle = QStringLiteral("Add Category");
  form.editTitle = QStringLiteral("Edit Category");
  form.addSaveLabel = QStringLiteral("Add Category");
  form.dialogWidth = 520;
  form.objectName = QStringLiteral("category_form_dialog");
  form.fields = {setupRequiredField(QStringLiteral("Category Name"), QStringLiteral("Enter category name"),
                                    QStringLiteral("name"), QStringLiteral("Category name is required"),
                                    kSetupNameField),
                 setupOptionalField(QStringLiteral("Description"), QStringLiteral("Enter description (optional)"),
                                    QStringLiteral("description"), 3, kSetupSecondaryField)};
  return form;
}

SetupFormDescriptor setupUnitFormDescriptor() {
  SetupFormDescriptor form;
  form.icon = AppIcon::layers;
  form.addTitle = QStringLiteral("Add Unit");
  form.editTitle = QStringLiteral("Edit Unit");
  form.addSaveLabel = QStringLiteral("Add Unit");
  form.dialogWidth = 560;
  form.objectName = QStringLiteral("unit_form_dialog");
  SetupFormFieldDescriptor abbreviation =
      setupRequiredField(QStringLiteral("Abbreviation"), QStringLiteral("e.g. kg, pcs, L"),
                         QStringLiteral("abbreviation"), QStringLiteral("Abbreviation is required"), kSetupSecondaryField);
  // Runs after the required check, so here it in effect adds the 20-character limit.
  abbreviation.extraRule = setupAbbreviationError;
  form.fields = {setupRequiredField(QStringLiteral("Unit Name"), QStringLiteral("e.g. Kilogram, Piece, Liter"),
                                    QStringLiteral("name"), QStringLiteral("Unit name is required"), kSetupNameField),
                 abbreviation};
  // Exactly two weights make the constructor put the first two inputs side by side; the name gets
  // the larger share.
  form.firstRowFlex = {3, 2};
  return form;
}

SetupFormDescriptor setupVariantTypeFormDescriptor() {
  SetupFormDescriptor form;
  form.icon = AppIcon::tune;
  form.addTitle = QStringLiteral("Add Variant Type");
  form.editTitle = QStringLiteral("Edit Variant Type");
  form.addSaveLabel = QStringLiteral("Add Variant Type");
  form.dialogWidth = 600;
  form.objectName = QStringLiteral("variant_type_form_dialog");
  // Description has to stay third, since VariantTypeFormDialog::showEvent reaches it as field(2).
  form.fields = {
      setupRequiredField(QStringLiteral("Variant Type Name"), QStringLiteral("e.g. Size, Color, Material"),
                         QStringLiteral("name"), QStringLiteral("Variant type name is required"), kSetupNameField),
      setupRequiredField(QStringLiteral("Default Value"), QStringLiteral("e.g. Medium, Red, Cotton"),
                         QStringLiteral("default_value"), QStringLiteral("Default value is required"),
                         kSetupSecondaryField),
      setupOptionalField(QStringLiteral("Description"), QStringLiteral("Enter description (optional)"),
                         QStringLiteral("description"), 3)};
  form.firstRowFlex = {1, 1};
  return form;
}

}  // namespace

// Length is measured after trimming, as body() also sends the trimmed text: " kg " counts as 2, 20
// characters pass and 21 fail. QString::size counts UTF-16 units, so a character outside the basic
// plane counts as two.
std::optional<QString> setupAbbreviationError(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("Abbreviation is required");
  if (trimmed.size() > 20) return QStringLiteral("Abbreviation must not exceed 20 characters");
  return std::nullopt;
}

// The base class is initialized before _form, so the scaffold options are read from form before it
// is moved away.
SetupTextFormDialog::SetupTextFormDialog(SetupFormDescriptor form, bool editing, QList<QString> initialTexts, QWidget* parent)
    : ResponsiveFormModalScaffold(setupFormScaffoldOptions(form, editing)), _form(std::move(form)), _editing(editing) {
  setObjectName(_form.objectName);
  _body = new QWidget();
  _body->setObjectName(QStringLiteral("setup_form"));
  auto* column = new QVBoxLayout(_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  for (qsizetype i = 0; i < _form.fields.size(); ++i) {
    const SetupFormFieldDescriptor& field = _form.fields.at(i);
    auto* input = new FormInput(field.label);
    input->setHint(field.hint);
    input->setRequired(field.required);
    if (field.lines > 1) {
      input->setMultiline(true);
      input->setMaxLines(field.lines);
    }
    if (!field.identifier.isEmpty()) input->setSemanticsIdentifier(field.identifier);
    const bool required = field.required;
    // Message and rule are copied into the validator, which outlives the loop's field reference.
    // The required check goes first, so a blank required input shows its own message and never
    // reaches the extra rule.
    input->setValidator([required, message = field.requiredMessage,
                         rule = field.extraRule](const QString& text) -> std::optional<QString> {
      if (required && text.trimmed().isEmpty()) return message;
      if (rule) return rule(text);
      return std::nullopt;
    });
    // QList::value gives an empty string past the end, so the empty list of an add leaves the
    // inputs blank.
    input->setText(initialTexts.value(i));
    _inputs.append(input);
  }
  // Index of the first input not yet placed. The variant type form puts 0 and 1 in a row and
  // continues at 2 with the description; the brand form sets no weights, so it starts at 0.
  qsizetype next = 0;
  if (_form.firstRowFlex.size() == 2 && _inputs.size() >= 2) {
    column->addWidget(new FormFieldRow({_inputs.at(0), _inputs.at(1)}, _form.firstRowFlex));
    next = 2;
  }
  for (; next < _inputs.size(); ++next) column->addWidget(_inputs.at(next));
  setChild(_body);
  setOnSubmit([this] { submit(); });
  if (parent) setParent(parent);
}

void SetupTextFormDialog::showEvent(QShowEvent* event) {
  ResponsiveFormModalScaffold::showEvent(event);
  // Focus is moved on the first show only; a later show leaves it alone.
  if (_focused || _inputs.isEmpty()) return;
  _focused = true;
  // After the route has placed itself and taken the focus for its frame.
  QPointer<FormInput> first = _inputs.first();
  QTimer::singleShot(0, this, [first] {
    if (first) first->editor()->setFocus(Qt::OtherFocusReason);
  });
}

// Builds one JSON member per field from trimmed text. An emptied optional field is kept as null
// rather than left out: a brand named " Oak " without a tagline gives
// {"name":"Oak","tagline":null}.
Json SetupTextFormDialog::body() const {
  Json body = Json::object();
  for (qsizetype i = 0; i < _form.fields.size(); ++i) {
    const QString text = _inputs.at(i)->text().trimmed();
    const std::string key = _form.fields.at(i).key.toStdString();
    if (!_form.fields.at(i).required && text.isEmpty()) {
      body[key] = nullptr;
    } else {
      body[key] = text.toStdString();
    }
  }
  return body;
}

void SetupTextFormDialog::submit() { runDetached(_save(), QStringLiteral("saving a set-up record")); }

QCoro::Task<void> SetupTextFormDialog::_save() {
  QPointer<SetupTextFormDialog> self{this};
  // A second submit during a running save is dropped here, as is one without a saver.
  if (_saving || !_saver) co_return;
  if (!validateForm(this)) {
    // Error texts can change the form's height, so the route is laid out again.
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  _saving = true;
  setBusy(true);
  // Stays empty when the save throws, which keeps failure apart from a std::any that was returned.
  std::optional<std::any> saved;
  // Copied into the coroutine frame so that the callable survives if the dialog is destroyed
  // during the await.
  Saver saver = _saver;
  try {
    saved.emplace(co_await saver(QPointer<QObject>(this), body()));
  } catch (...) {
    // The client has shown the server's message; the form stays open with what was typed.
    Debug::dLog(QStringLiteral("Saving a set-up record failed — ") + errorText(std::current_exception()));
  }
  // The dialog may be gone after the await, so no member is touched before this test.
  if (!self) co_return;
  // On a successful close _saving stays true, so the closing form takes no further submit. After a
  // failed save, or when no route took the answer, the lines below make the form usable again.
  if (saved && closeRouteOf(this, *saved)) co_return;
  _saving = false;
  setBusy(false);
}

// ---- The four forms --------------------------------------------------------------------------

BrandFormDialog::BrandFormDialog(ProductSetupController* controller, std::optional<Brand> initial, QWidget* parent)
    : SetupTextFormDialog(setupBrandFormDescriptor(), initial.has_value(),
                          initial ? QList<QString>{setupFormText(initial->name), setupFormText(initial->tagline)}
                                  : QList<QString>{},
                          parent) {
  setSaver(setupFormSaver<Brand>(controller, initial));
}

QCoro::Task<std::optional<Brand>> BrandFormDialog::show(QWidget* context, ProductSetupController* controller,
                                                        std::optional<Brand> initial) {
  return setupShowForm<Brand, BrandFormDialog>(context, controller, std::move(initial), 520);
}

CategoryFormDialog::CategoryFormDialog(ProductSetupController* controller, std::optional<Category> initial,
                                       QWidget* parent)
    : SetupTextFormDialog(setupCategoryFormDescriptor(), initial.has_value(),
                          initial ? QList<QString>{setupFormText(initial->name), setupFormText(initial->description)}
                                  : QList<QString>{},
                          parent) {
  setSaver(setupFormSaver<Category>(controller, initial));
}

QCoro::Task<std::optional<Category>> CategoryFormDialog::show(QWidget* context, ProductSetupController* controller,
                                                              std::optional<Category> initial) {
  return setupShowForm<Category, CategoryFormDialog>(context, controller, std::move(initial), 520);
}

UnitFormDialog::UnitFormDialog(ProductSetupController* controller, std::optional<Unit> initial, QWidget* parent)
    : SetupTextFormDialog(setupUnitFormDescriptor(), initial.has_value(),
                          initial ? QList<QString>{setupFormText(initial->name), setupFormText(initial->abbreviation)}
                                  : QList<QString>{},
                          parent) {
  setSaver(setupFormSaver<Unit>(controller, initial));
}

QCoro::Task<std::optional<Unit>> UnitFormDialog::show(QWidget* context, ProductSetupController* controller,
                                                      std::optional<Unit> initial) {
  return setupShowForm<Unit, UnitFormDialog>(context, controller, std::move(initial), 560);
}

// Adds a default switch beneath the text fields. Its state lives in _isDefault, which starts off
// for an add and from the record for an edit, and body() reads it from there rather than from the
// widget.
VariantTypeFormDialog::VariantTypeFormDialog(ProductSetupController* controller, std::optional<VariantType> initial,
                                             QWidget* parent)
    : SetupTextFormDialog(setupVariantTypeFormDescriptor(), initial.has_value(),
                          initial ? QList<QString>{setupFormText(initial->name), setupFormText(initial->defaultValue),
                                                   setupFormText(initial->description)}
                                  : QList<QString>{},
                          parent),
      _isDefault(initial && initial->isDefault) {
  setSaver(setupFormSaver<VariantType>(controller, initial));

  auto* caption = new QLabel(QStringLiteral("Default Variant Type"));
  caption->setObjectName(QStringLiteral("variant_type_default_caption"));
  QFont captionFont = caption->font();
  captionFont.setWeight(QFont::DemiBold);
  caption->setFont(captionFont);
  auto* note = new QLabel(QStringLiteral("Only one variant type can be the default for new products."));
  note->setWordWrap(true);
  note->setStyleSheet(QStringLiteral("color: %1;").arg(ColorsConfig::dynamicTextSecondary().name()));
  const auto switchText = [](bool on) {
    return on ? QStringLiteral("Used by default in Add Product") : QStringLiteral("Not the default variant type");
  };
  _defaultSwitch = new AppSwitchListTile(_isDefault, {}, switchText(_isDefault));
  _defaultSwitch->setObjectName(QStringLiteral("variant_type_default_switch"));
  // Updates the field that body() sends along with the tile's value and text, so the three stay in
  // step.
  _defaultSwitch->setOnChanged([this, switchText](bool on) {
    _isDefault = on;
    _defaultSwitch->setValue(on);
    _defaultSwitch->titleLabel()->setText(switchText(on));
  });
  // The base constructor gives the form body a QVBoxLayout, which this cast relies on; appending
  // to it puts the switch after the inputs.
  auto* column = qobject_cast<QVBoxLayout*>(formBody()->layout());
  auto* group = new QVBoxLayout();
  group->setSpacing(4);
  group->addWidget(caption);
  group->addWidget(note);
  group->addWidget(_defaultSwitch);
  column->addLayout(group);
}

QCoro::Task<std::optional<VariantType>> VariantTypeFormDialog::show(QWidget* context,
                                                                    ProductSetupController* controller,
                                                                    std::optional<VariantType> initial) {
  return setupShowForm<VariantType, VariantTypeFormDialog>(context, controller, std::move(initial), 600);
}

// Overrides the three lines set by the descriptor. It is done at each show, before the base
// handler, so it follows the presentation in use at that time.
void VariantTypeFormDialog::showEvent(QShowEvent* event) {
  // The description is two lines high in the dialog view, three otherwise.
  field(2)->setMaxLines(presentation() == ResponsiveFormModalPresentation::dialog ? 2 : 3);
  SetupTextFormDialog::showEvent(event);
}

// Extends the base members with a boolean that is present for adds and edits alike, for example
// {"name":"Size","default_value":"Medium","description":null,"is_default":false}.
Json VariantTypeFormDialog::body() const {
  Json body = SetupTextFormDialog::body();
  body["is_default"] = _isDefault;
  return body;
}

}  // namespace tavoro
