#pragma once
// The new-warranty-item fields over a `CreateRegistrationFormController`, in two cards:
// "Warranty Item Details" (Policy ID, Customer ID, Serial Number, Product Name, Coverage Type,
// Purchase Date, Starts At, Expires At, Status) and "Notes". The choices have no search and
// cannot be cleared; Purchase Date cannot be cleared, the other two dates can.
#include <QPointer>
#include <QWidget>

namespace tavoro {

class CreateRegistrationFormController;
class FormDatePickerField;
class FormInput;
template <typename T>
class FormSearchPickerField;

class CreateRegistrationFields : public QWidget {
  Q_OBJECT
 public:
  explicit CreateRegistrationFields(CreateRegistrationFormController* controller, QWidget* parent = nullptr);

  // Every field's check, messages under the fields; true when all pass.
  bool validate();

  FormInput* policyField() const { return _policy; }
  FormInput* customerField() const { return _customer; }
  FormInput* serialField() const { return _serial; }
  FormInput* productField() const { return _product; }
  FormSearchPickerField<QString>* coveragePicker() const { return _coverage; }
  FormSearchPickerField<QString>* statusPicker() const { return _status; }
  FormDatePickerField* purchaseDateField() const { return _purchase; }
  FormDatePickerField* startsAtField() const { return _starts; }
  FormDatePickerField* expiresAtField() const { return _expires; }
  FormInput* notesField() const { return _notes; }

 private:
  FormInput* text(const QString& label, const QString& hint, const QString& identifier,
                  void (CreateRegistrationFormController::*store)(const QString&));
  FormSearchPickerField<QString>* choice(const QString& label, const QString& hint, const QString& identifier,
                                         const QStringList& words, const QString& value,
                                         void (CreateRegistrationFormController::*store)(const std::optional<QString>&));
  FormDatePickerField* day(const QString& label, const QString& hint, const QString& identifier);

  QPointer<CreateRegistrationFormController> _controller;
  FormInput* _policy = nullptr;
  FormInput* _customer = nullptr;
  FormInput* _serial = nullptr;
  FormInput* _product = nullptr;
  FormSearchPickerField<QString>* _coverage = nullptr;
  FormSearchPickerField<QString>* _status = nullptr;
  FormDatePickerField* _purchase = nullptr;
  FormDatePickerField* _starts = nullptr;
  FormDatePickerField* _expires = nullptr;
  FormInput* _notes = nullptr;
};

}  // namespace tavoro
