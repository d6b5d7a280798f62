// Creating a customer without leaving checkout: the form (name, phone, e-mail; checked on save;
// saved through the checkout controller) and `showCreateCustomerSheet`, which places it in a
// centred dialog on desktop chrome and in a draggable bottom sheet elsewhere.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/customer_models.h"

class QAbstractButton;

namespace tavoro {

class BootstrapAlert;
class CheckoutController;
class DialogFooter;
class FormInput;
class PrimaryButton;

struct CheckoutCreateCustomerFormOptions {
  // The dialog footer's "Cancel".
  std::function<void()> onCancel;
  // Runs once with the customer the server created; the caller closes or replaces the form.
  std::function<void(const Customer&)> onCreated;
  bool requireEmail = false;
  // True: "Cancel" and "Save Customer" in a dialog footer; false: one full-width button.
  bool dialogFooter = true;
};

class CheckoutCreateCustomerForm : public QWidget {
  Q_OBJECT
 public:
  CheckoutCreateCustomerForm(CheckoutController* controller, CheckoutCreateCustomerFormOptions options,
                             QWidget* parent = nullptr);

  FormInput* nameField() const { return _name; }
  FormInput* phoneField() const { return _phone; }
  FormInput* emailField() const { return _email; }
  BootstrapAlert* errorAlert() const { return _alert; }
  QAbstractButton* saveButton() const;
  // The dialog footer's "Cancel"; null with the full-width footer.
  QAbstractButton* cancelButton() const;
  bool isSaving() const { return _saving; }

  // Checks the fields and saves; nothing while a save runs.
  void save();

 private:
  QCoro::Task<void> _save();
  void _setSaving(bool saving);

  QPointer<CheckoutController> _controller;
  CheckoutCreateCustomerFormOptions _options;
  FormInput* _name = nullptr;
  FormInput* _phone = nullptr;
  FormInput* _email = nullptr;
  BootstrapAlert* _alert = nullptr;
  DialogFooter* _footer = nullptr;
  PrimaryButton* _fullWidthSave = nullptr;
  bool _saving = false;
};

// The form in a dialog (desktop chrome: min(W − 80, 520) × min(H − 80, 660)) or a draggable
// sheet; the created customer, or none when closed without one.
QCoro::Task<std::optional<Customer>> showCreateCustomerSheet(QWidget* context, CheckoutController* controller,
                                                             bool requireEmail = false);

}  // namespace tavoro
