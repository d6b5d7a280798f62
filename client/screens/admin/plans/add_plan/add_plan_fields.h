#pragma once
// The add-plan fields over an `AddPlanFormController`, in the page's order (one column: service,
// name, description, price, membership, interval, duration, session limit, sessions) or the
// dialog's (service, membership, then name | price, interval | duration, limit | sessions as
// pairs, last the description). Typing goes to the controller; what the controller changes
// (a name filled from a service, the duration, the sessions' state) is shown back.
#include <QList>
#include <QPointer>
#include <QWidget>

#include "screens/admin/plans/add_plan/add_plan_controller.h"

class QLabel;

namespace tavoro {

class AppSwitchListTile;
class FormFieldRow;
class FormInput;
template <typename T>
class FormSearchPickerField;

class AddPlanFields : public QWidget {
  Q_OBJECT
 public:
  enum class Arrangement { page, dialog };

  AddPlanFields(AddPlanFormController* controller, Arrangement arrangement, QWidget* parent = nullptr);

  // A control with a small grey note under it.
  static QWidget* _field(QWidget* control, QLabel* note);

  // Every field's check, messages under the fields; true when all pass.
  bool validate();
  // The dialog's pairs: side by side (16 px apart) or stacked (12 px apart).
  void setSideBySide(bool sideBySide);
  // The fewest lines the description shows.
  void setDescriptionLines(int lines);
  void focusName();

  FormSearchPickerField<ServiceProductOption>* serviceField() const { return _service; }
  QLabel* serviceNote() const { return _serviceNote; }
  FormInput* nameField() const { return _name; }
  FormInput* descriptionField() const { return _description; }
  FormInput* priceField() const { return _price; }
  AppSwitchListTile* membershipTile() const { return _membership; }
  FormSearchPickerField<QString>* billingIntervalField() const { return _billingInterval; }
  FormInput* durationField() const { return _duration; }
  FormSearchPickerField<QString>* sessionLimitField() const { return _sessionLimit; }
  FormInput* sessionsField() const { return _sessions; }
  QLabel* sessionsNote() const { return _sessionsNote; }
  const QList<FormFieldRow*>& pairs() const { return _pairs; }

 private:
  void _show();

  QPointer<AddPlanFormController> _controller;
  Arrangement _arrangement;
  FormSearchPickerField<ServiceProductOption>* _service = nullptr;
  QLabel* _serviceNote = nullptr;
  FormInput* _name = nullptr;
  FormInput* _description = nullptr;
  FormInput* _price = nullptr;
  AppSwitchListTile* _membership = nullptr;
  FormSearchPickerField<QString>* _billingInterval = nullptr;
  FormInput* _duration = nullptr;
  QLabel* _durationNote = nullptr;
  FormSearchPickerField<QString>* _sessionLimit = nullptr;
  FormInput* _sessions = nullptr;
  QLabel* _sessionsNote = nullptr;
  QList<FormFieldRow*> _pairs;
  bool _showing = false;
};

}  // namespace tavoro
