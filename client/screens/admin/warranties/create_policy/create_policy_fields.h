#pragma once
// The new-policy fields over a `CreatePolicyFormController`, in order: Name, Duration Value |
// Duration Unit, Coverage Type | Status, the default switch and Notes. The three choices have no
// search and cannot be cleared. The page sets its pairs side by side or stacked itself; in the
// dialog they follow the presentation (side by side as a dialog, stacked as a full page), and so
// does the height of Notes (2 lines as a dialog, 3 otherwise).
#include <QPointer>
#include <QWidget>

namespace tavoro {

class AppSwitchListTile;
class CreatePolicyFormController;
class FormFieldRow;
class FormInput;
template <typename T>
class FormSearchPickerField;

class CreatePolicyFields : public QWidget {
  Q_OBJECT
 public:
  enum class Arrangement { page, dialog };

  CreatePolicyFields(CreatePolicyFormController* controller, Arrangement arrangement, QWidget* parent = nullptr);

  // Every field's check, messages under the fields; true when all pass.
  bool validate();
  // The page's two pairs: two equal columns, or one under the other.
  void setSideBySide(bool sideBySide);
  // Name takes the keyboard focus once the event loop runs again.
  void focusName();

  FormInput* nameField() const { return _name; }
  FormInput* durationField() const { return _duration; }
  FormSearchPickerField<QString>* unitPicker() const { return _unit; }
  FormSearchPickerField<QString>* coveragePicker() const { return _coverage; }
  FormSearchPickerField<QString>* statusPicker() const { return _status; }
  AppSwitchListTile* defaultSwitch() const { return _default; }
  FormInput* notesField() const { return _notes; }
  FormFieldRow* durationRow() const { return _durationRow; }
  FormFieldRow* coverageRow() const { return _coverageRow; }

 protected:
  bool event(QEvent* event) override;

 private:
  FormSearchPickerField<QString>* choice(const QString& label, const QString& hint, const QString& identifier,
                                         const QStringList& words, const std::optional<QString>& value,
                                         void (CreatePolicyFormController::*store)(const std::optional<QString>&));

  QPointer<CreatePolicyFormController> _controller;
  Arrangement _arrangement;
  FormInput* _name = nullptr;
  FormInput* _duration = nullptr;
  FormSearchPickerField<QString>* _unit = nullptr;
  FormSearchPickerField<QString>* _coverage = nullptr;
  FormSearchPickerField<QString>* _status = nullptr;
  AppSwitchListTile* _default = nullptr;
  FormInput* _notes = nullptr;
  FormFieldRow* _durationRow = nullptr;
  FormFieldRow* _coverageRow = nullptr;
};

}  // namespace tavoro
