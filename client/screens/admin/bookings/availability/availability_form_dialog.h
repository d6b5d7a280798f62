#pragma once
// The "Add Availability" form: a 520 px dialog on full layouts, a full-screen page otherwise
// (clock icon, "Save" and "Cancel"). Top to bottom: "Label", "Day of Week" (Sunday first, no
// search, not clearable), "Start Time" and "End Time" (opening at 08:00 and 17:00, "Required"
// when empty), "Slot Duration (min)" and "Capacity" (blank or a number above zero), the "Active"
// switch. The fields are checked on submit only; a failed create keeps the form and its values.
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "widgets/shared/dialog/responsive_form_modal.h"

namespace tavoro {

class AppSwitchListTile;
class AvailabilityFormController;
class FormInput;
class FormTimePickerField;
template <typename T>
class FormSearchPickerField;

class AvailabilityFormDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  static constexpr int dialogWidth = 520;

  explicit AvailabilityFormDialog(QWidget* parent = nullptr);

  // True when a window was created; false when the form was closed without one.
  static QCoro::Task<bool> show(QWidget* context);

  AvailabilityFormController* controller() const { return _controller; }
  FormInput* labelField() const { return _label; }
  FormSearchPickerField<qint64>* dayField() const { return _day; }
  FormTimePickerField* startField() const { return _start; }
  FormTimePickerField* endField() const { return _end; }
  FormInput* slotDurationField() const { return _slotDuration; }
  FormInput* capacityField() const { return _capacity; }
  AppSwitchListTile* activeSwitch() const { return _active; }

  // The submit: checks every field, then one create; closes with true once it succeeded.
  QCoro::Task<void> _save();

 private:
  AvailabilityFormController* _controller = nullptr;
  FormInput* _label = nullptr;
  FormSearchPickerField<qint64>* _day = nullptr;
  FormTimePickerField* _start = nullptr;
  FormTimePickerField* _end = nullptr;
  FormInput* _slotDuration = nullptr;
  FormInput* _capacity = nullptr;
  AppSwitchListTile* _active = nullptr;
};

}  // namespace tavoro
