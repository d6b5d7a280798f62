/*
 * Builds the supplier fields for both presentations and hands their texts out as one entry. The
 * kind passed to the constructor settles labels, checks and spacing once; afterwards only the
 * arrangement of e-mail and phone changes, at the owner's request.
 */
#include "screens/admin/suppliers/widgets/supplier_form_fields.h"

#include <QVBoxLayout>

#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_validatable.h"

namespace tavoro {

namespace {

// The input is made without a parent; the layouts it is added to give it one, and with that an
// owner.
FormInput* supplierFormInput(const QString& label, const QString& identifier, const QString& hint,
                             FormKeyboardType keyboard) {
  auto* input = new FormInput(label);
  input->setSemanticsIdentifier(identifier);
  input->setHint(hint);
  input->setKeyboardType(keyboard);
  input->setTextCapitalization(FormTextCapitalization::none);
  input->setUnfocusOnTapOutside(true);
  return input;
}

}  // namespace

SupplierFormFields::SupplierFormFields(Kind kind, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("supplier_form_fields"));
  const bool page = kind == Kind::page;
  _name = supplierFormInput(page ? QStringLiteral("Name *") : QStringLiteral("Name"),
                            QStringLiteral("supplier_name_field"), QStringLiteral("Supplier name"),
                            FormKeyboardType::text);
  // The page has the asterisk in its label text already, so only the dialog sets the required
  // flag.
  _name->setRequired(!page);
  _name->setAutofocus(true);
  // The rule lives in the form controller as a static function, so the field needs no controller
  // instance.
  _name->setValidator(&SupplierFormController::nameError);
  _email = supplierFormInput(QStringLiteral("Email"), QStringLiteral("supplier_email_field"),
                             QStringLiteral("supplier@example.com"), FormKeyboardType::email);
  if (!page) _email->setValidator(&SupplierFormController::emailError);
  _phone = supplierFormInput(QStringLiteral("Phone"), QStringLiteral("supplier_phone_field"),
                             QStringLiteral("Phone number"), FormKeyboardType::phone);
  _address = supplierFormInput(QStringLiteral("Address"), QStringLiteral("supplier_address_field"),
                               QStringLiteral("Address"), FormKeyboardType::multiline);
  _address->setMultiline(true);
  _address->setMaxLines(2);

  // One value serves the column and the contact row: 16 on the page, 12 in the dialog.
  const int spacing = page ? 16 : 12;
  _contactRow = new FormFieldRow({_email, _phone}, {}, 16, spacing, false);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  column->addWidget(_name);
  column->addWidget(_contactRow);
  column->addWidget(_address);
}

bool SupplierFormFields::validate() { return validateForm(this); }

NewSupplierEntry SupplierFormFields::entry() const {
  // The order must match the entry's members; all are strings, so a swap would compile. Texts are
  // passed on as typed, untrimmed.
  return {_name->text(), _email->text(), _phone->text(), _address->text()};
}

void SupplierFormFields::setSideBySide(bool sideBySide) { _contactRow->setSideBySide(sideBySide); }

// The focus goes to the editor inside the input, not to the surrounding widget.
void SupplierFormFields::focusName() { _name->editor()->setFocus(Qt::OtherFocusReason); }

}  // namespace tavoro
