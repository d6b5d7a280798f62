// Form inputs, labels, the drop-down and the field row.
#include "../gallery.h"

#include "app/config/colors_config.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/form_dropdown.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_input_decoration.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace tavoro;

namespace {

// Lays out form inputs, drop-downs, decorated text areas and labels in their various states on one
// page. The small helper makes an input with a label and a starting text, and the section then
// sets what is special about each sample. Error states are produced by calling validate() or
// setError() directly, since no form is submitted here. Nearly all samples are paired in field
// rows to keep the page short.
FormInput* input(const QString& label, const QString& text = {}) {
  auto* field = new FormInput(label);
  field->setText(text);
  return field;
}

}  // namespace

TAVORO_GALLERY_SECTION(forms, QStringLiteral("Form inputs")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(24);

  auto* email = input(QStringLiteral("Email"));
  email->setKeyboardType(FormKeyboardType::email);
  email->setRequired(true);
  auto* password = input(QStringLiteral("Password"), QStringLiteral("secret"));
  password->setObscureText(true);
  password->addVisibilityToggle();
  auto* invalid = input(QStringLiteral("Store code"), QStringLiteral("12"));
  // The validator ignores the text and returns its message for whatever is typed, so the sample
  // stays in error even after an edit.
  invalid->setValidator([](const QString&) -> std::optional<QString> {
    return QStringLiteral("Store code must have 4 characters");
  });
  // Needs the validator set first, as this call is what brings up the message without user input.
  invalid->validate();
  auto* focused = input(QStringLiteral("Focused, with an error"), QStringLiteral("x"));
  focused->setValidator([](const QString&) -> std::optional<QString> {
    return QStringLiteral("The outline stays primary while focused");
  });
  focused->validate();
  // A zero timer runs once control is back in the event loop, after this function has returned the
  // page, whereas a field that is not yet in a window cannot take the keyboard focus. Passing the
  // field as context drops the call if the field is destroyed first.
  QTimer::singleShot(0, focused, [focused] { focused->editor()->setFocus(); });
  auto* price = input(QStringLiteral("Price"), QStringLiteral("1,250.00"));
  // The sign is a separate label, so it is not part of the field's text, which stays "1,250.00".
  price->setPrefix(new QLabel(QStringLiteral("₱")));
  price->setKeyboardType(FormKeyboardType::decimal);
  auto* search = new FormInput();
  search->setHint(QStringLiteral("Search products"));
  search->setPrefixIcon(AppIcon::search);
  auto* disabled = input(QStringLiteral("Disabled"), QStringLiteral("Cannot change"));
  disabled->setEnabled(false);
  auto* white = input(QStringLiteral("White fill on any theme"));
  white->setFillColor(Qt::white);
  auto* notes = input(QStringLiteral("Notes (three lines, grows)"),
                      QStringLiteral("First line\nSecond line"));
  notes->setMultiline(true);
  notes->setMaxLines(3);

  // The second list gives the row's proportions: with {1, 2} the search field gets twice the share
  // of the price field.
  column->addWidget(gallery::sampleGroup(
      QStringLiteral("FormInput"),
      {new FormFieldRow({email, password}), new FormFieldRow({invalid, focused}),
       new FormFieldRow({price, search}, {1, 2}), new FormFieldRow({disabled, white}), notes}));

  auto* unit = new FormDropdown();
  unit->setHint(QStringLiteral("Choose a unit"));
  unit->setItems({{QStringLiteral("pc"), QStringLiteral("Piece")},
                  {QStringLiteral("kg"), QStringLiteral("Kilogram")},
                  {QStringLiteral("box"), QStringLiteral("Box")}});
  auto* chosen = new FormDropdown();
  chosen->setItems({{1, QStringLiteral("Main branch")}, {2, QStringLiteral("Warehouse")}});
  // The value is matched to an item's key and not to its position, so 2 selects "Warehouse". The
  // keys here are ints, unlike the strings in the drop-down above.
  chosen->setValue(2);
  auto* dropdownLabel = new FieldLabel(QStringLiteral("Unit"), true);
  // The drop-down is given no label of its own here, so label and control are stacked in a plain
  // widget, which then counts as one field in the row. Zero margins and spacing add no extra gap.
  auto* dropdownColumn = new QWidget();
  auto* dc = new QVBoxLayout(dropdownColumn);
  dc->setContentsMargins(0, 0, 0, 0);
  dc->setSpacing(0);
  dc->addWidget(dropdownLabel);
  dc->addWidget(unit);
  column->addWidget(gallery::sampleGroup(QStringLiteral("FormDropdown"),
                                         {new FormFieldRow({dropdownColumn, chosen})}));

  auto* area = new QPlainTextEdit();
  area->setFixedHeight(90);
  // The decoration can also be applied to a bare Qt editor, which is how a field that is not a
  // FormInput gets the same look. The theme is passed in from the gallery context.
  formInputDecoration(ColorsConfig::dynamicInputBorder(), QStringLiteral("Write a note"), ctx.dark)
      .applyTo(area);
  auto* areaError = new QPlainTextEdit(QStringLiteral("Too short"));
  areaError->setFixedHeight(90);
  formInputDecoration(ColorsConfig::dynamicInputBorder(), {}, ctx.dark).applyTo(areaError);
  // Set after applyTo(), so the error state is put on an editor that already has its decoration.
  FormInputDecoration::setError(areaError, true);
  column->addWidget(gallery::sampleGroup(QStringLiteral("formInputDecoration"),
                                         {new FormFieldRow({area, areaError})}));

  // FieldLabel takes the required mark as a flag, while for FormFieldLabel the star is part of the
  // text.
  column->addWidget(gallery::sampleGroup(
      QStringLiteral("Labels"),
      {new FieldLabel(QStringLiteral("Field label")),
       new FieldLabel(QStringLiteral("Required field label"), true),
       new FormFieldLabel(QStringLiteral("Name *"), ColorsConfig::dynamicTextSecondary())}));
  column->addStretch();
  return page;
}
