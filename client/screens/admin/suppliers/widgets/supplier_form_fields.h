#pragma once
// The four fields of the add-supplier form, top to bottom: name, e-mail beside phone (stacked on
// a narrow form), address. Both presentations use them: the dialog marks the name as required
// and checks the e-mail's shape; the page writes "Name *" into the label and checks only the
// name. Messages show when a save is tried, not while typing.
#include <QWidget>

#include "screens/admin/suppliers/suppliers/supplier_form_controller.h"

namespace tavoro {

class FormFieldRow;
class FormInput;

class SupplierFormFields : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { dialog, page };

  explicit SupplierFormFields(Kind kind, QWidget* parent = nullptr);

  // Runs every field's check and shows the messages; true when all pass.
  bool validate();
  NewSupplierEntry entry() const;
  void setSideBySide(bool sideBySide);
  void focusName();

  FormInput* nameField() const { return _name; }
  FormInput* emailField() const { return _email; }
  FormInput* phoneField() const { return _phone; }
  FormInput* addressField() const { return _address; }
  FormFieldRow* contactRow() const { return _contactRow; }

 private:
  FormInput* _name = nullptr;
  FormInput* _email = nullptr;
  FormInput* _phone = nullptr;
  FormInput* _address = nullptr;
  FormFieldRow* _contactRow = nullptr;
};

}  // namespace tavoro
