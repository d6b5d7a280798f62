#pragma once
// The form that creates a customer, in two hosts with the same fields, checks and save:
// `AddCustomerDialog` (opened with desktop chrome through `show`) and `AddCustomerScreen` (the page
// "/pos/customers/add"). Name and e-mail are required; the fields are checked only on save, the
// texts go as typed to `CustomersController::createCustomer`, and one request runs at a time.
//
// Each host closes with the `CustomerCreateResult` once the server took the customer: with the
// created record, or without one when the reply held none (the customer exists all the same, so
// the form does not stay open to create it twice; the opener reloads its list). A failed create
// keeps the form open with everything typed.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/customers/customers_controller.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

namespace tavoro {

class FormFieldRow;
class FormInput;
class FormPageFrame;
class PrimaryButton;

// The five fields, top to bottom: name, e-mail beside phone, address, note. `markInLabel`: the
// page's " *" in the label text; otherwise the label's required mark.
class AddCustomerFields : public QWidget {
  Q_OBJECT
 public:
  AddCustomerFields(bool markInLabel, int spacing, QWidget* parent = nullptr);

  // "Email is required" for an empty (or all-blank) text, "Enter a valid email address" for one
  // that is not an address, none when valid.
  static std::optional<QString> _validateEmail(const QString& text);

  // Runs every field's check and shows the messages; true when all pass.
  bool validate();
  NewCustomerEntry entry() const;
  void setSideBySide(bool sideBySide);

  // The one save of both hosts: nothing while a create runs or when a field is refused; else the
  // create, with `savingChanged` around it. The result once the server took the customer; none
  // when nothing was sent, the create failed (already toasted) or the session ended.
  QCoro::Task<std::optional<CustomerCreateResult>> save();
  bool isSaving() const { return _saving; }

  FormInput* nameField() const { return _name; }
  FormInput* emailField() const { return _email; }
  FormInput* phoneField() const { return _phone; }
  FormInput* addressField() const { return _address; }
  FormInput* noteField() const { return _note; }
  FormFieldRow* contactRow() const { return _contactRow; }

 signals:
  void savingChanged(bool saving);

 private:
  FormInput* _name = nullptr;
  FormInput* _email = nullptr;
  FormInput* _phone = nullptr;
  FormInput* _address = nullptr;
  FormInput* _note = nullptr;
  FormFieldRow* _contactRow = nullptr;
  bool _saving = false;
};

class AddCustomerDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  explicit AddCustomerDialog(QWidget* parent = nullptr);

  // How the create ended once the server took it; none when closed without saving.
  static QCoro::Task<std::optional<CustomerCreateResult>> show(QWidget* context);

  AddCustomerFields* fields() const { return _fields; }
  bool isSaving() const;
  QCoro::Task<void> _save();

 protected:
  bool event(QEvent* event) override;

 private:
  AddCustomerFields* _fields = nullptr;
  bool _focused = false;
};

class AddCustomerScreen : public QWidget {
  Q_OBJECT
 public:
  explicit AddCustomerScreen(QWidget* parent = nullptr);

  AddCustomerFields* fields() const { return _fields; }
  bool isSaving() const;
  // "Submit" in the app bar off the mobile view; the bottom "Save" on it.
  PrimaryButton* appBarSubmit() const;
  PrimaryButton* bottomSave() const;
  QWidget* bottomBar() const;
  // Pops the page with the `CustomerCreateResult` (as a QVariant) once the server took it.
  QCoro::Task<void> _save();

 private:
  AddCustomerFields* _fields = nullptr;
  FormPageFrame* _frame = nullptr;
};

}  // namespace tavoro
