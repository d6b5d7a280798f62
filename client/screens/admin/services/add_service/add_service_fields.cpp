/*
 * Lays out the add-service inputs for either the dialog or the page and passes typed text to the
 * form controller. One helper creates each input, and the two arrangements differ in where the
 * label stands and how the blocks are stacked. Text flows one way, from input to controller, so a
 * value set on the controller does not show up here. The name and price checks belong to the
 * controller and run through validate.
 */
#include "screens/admin/services/add_service/add_service_fields.h"

#include "app/config/colors_config.h"
#include "screens/admin/services/add_service/add_service_form_controller.h"
#include "widgets/shared/accessible_parts.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/kit_context.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// A caption (page only) over the field and anything under it, as one block.
QWidget* addServiceBlock(const QString& caption, const QList<QWidget*>& parts) {
  // Created without a parent: the layout the block is added to gives it one, and the block in turn
  // takes over its parts.
  auto* block = new QWidget();
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  // The dialog passes an empty caption, which leaves no gap above the field.
  if (!caption.isEmpty()) column->addWidget(new FormFieldLabel(caption));
  for (QWidget* part : parts) column->addWidget(part);
  return block;
}

}  // namespace

AddServiceFields::AddServiceFields(AddServiceFormController* controller, Arrangement arrangement, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("add_service_fields"));
  const bool dialog = arrangement == Arrangement::dialog;
  // The dialog labels its fields itself; the page's captions stand above them, and a screen
  // reader hears the caption, not the hint.
  auto field = [dialog](const QString& label, const QString& hint, const QString& identifier) {
    // On the page the input gets an empty label, otherwise the name would show both above the
    // field and in it.
    auto* input = new FormInput(dialog ? label : QString());
    kit::setFieldCaption(input, label);
    input->setHint(hint);
    input->setSemanticsIdentifier(identifier);
    return input;
  };

  _name = field(QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("service_name_field"));
  // The page carries the star in its caption text instead ("Name *"); the validator is set for
  // both arrangements.
  _name->setRequired(dialog);
  _name->setValidator(&AddServiceFormController::validateName);
  _name->setOnChanged([this](const QString& text) {
    // The controller is held by a QPointer, so typing after it has been destroyed does nothing.
    if (_controller) _controller->setName(text);
  });

  _variant = field(QStringLiteral("Variant"), QStringLiteral("e.g. Standard, 30 min, Small"),
                   QStringLiteral("service_variant_field"));
  // There is no validator here because a blank variant is allowed, as the note under the field
  // says.
  _variant->setOnChanged([this](const QString& text) {
    if (_controller) _controller->setVariantName(text);
  });
  _variantNote = new QLabel(QStringLiteral("Optional. Defaults to \"Standard\" if left blank."));
  _variantNote->setObjectName(QStringLiteral("service_variant_note"));
  _variantNote->setWordWrap(true);
  _variantNote->setContentsMargins(4, 0, 4, 0);
  // The colour is written into the style sheet as text, so it would keep the old theme's value.
  // The same function therefore runs once now and again on each theme change.
  auto paintNote = [note = _variantNote] {
    note->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 12px; }")
                            .arg(ColorsConfig::dynamicTextSecondary().name()));
  };
  paintNote();
  kit::onThemeChange(_variantNote, paintNote);

  _price = field(QStringLiteral("Price"), QStringLiteral("0.00"), QStringLiteral("service_price_field"));
  _price->setRequired(dialog);
  _price->setKeyboardType(FormKeyboardType::decimal);
  _price->setValidator(&AddServiceFormController::validatePrice);
  _price->setOnChanged([this](const QString& text) {
    if (_controller) _controller->setPrice(text);
  });

  _description = field(QStringLiteral("Description"), QStringLiteral("Description"),
                       QStringLiteral("service_description_field"));
  _description->setKeyboardType(FormKeyboardType::multiline);
  _description->setMaxLines(3);
  _description->setOnChanged([this](const QString& text) {
    if (_controller) _controller->setDescription(text);
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  if (dialog) {
    column->addWidget(_name);
    // Grouping the note with its field keeps them 6 pixels apart; added to the column directly,
    // the note would sit 16 below, as far away as the next field.
    column->addWidget(addServiceBlock({}, {_variant, _variantNote}));
    column->addWidget(_price);
    column->addWidget(_description);
  } else {
    column->addWidget(addServiceBlock(QStringLiteral("Name *"), {_name}));
    QWidget* variant = addServiceBlock(QStringLiteral("Variant"), {_variant, _variantNote});
    QWidget* price = addServiceBlock(QStringLiteral("Price *"), {_price});
    // The row is created only for the page. In the dialog the pointer stays null, and
    // setSideBySide relies on that to do nothing there.
    _pair = new FormFieldRow({variant, price}, {}, 16, 16, true);
    column->addWidget(_pair);
    column->addWidget(addServiceBlock(QStringLiteral("Description"), {_description}));
  }
  // Takes up spare height, so the fields stay together at the top.
  column->addStretch(1);
}

bool AddServiceFields::validate() { return validateForm(this); }

void AddServiceFields::setSideBySide(bool sideBySide) {
  if (_pair) _pair->setSideBySide(sideBySide);
}

void AddServiceFields::focusName() {
  // Later, so a route opening around the form has taken the focus it takes first.
  QTimer::singleShot(0, this, [name = QPointer<FormInput>(_name)] {
    // The field may be gone or hidden by the time the timer fires. Focus goes to the inner editor,
    // which takes the typing.
    if (name && name->isVisible()) name->editor()->setFocus(Qt::OtherFocusReason);
  });
}

}  // namespace tavoro
