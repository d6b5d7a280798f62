// The one interface through which a form checks its fields: every field that takes part in form
// validation (text inputs, picker fields) implements it, and `validateForm` reaches them all.
#pragma once

class QWidget;

namespace tavoro {

class FormValidatable {
 public:
  virtual ~FormValidatable() = default;
  // Runs the field's check on its current value and shows its message (or clears it). True when
  // the value is valid or the field has no check.
  virtual bool validate() = 0;
};

// Validates every field inside `form`, and `form` itself when it is one (all of them, so each
// shows its message). True when all are valid.
bool validateForm(QWidget* form);

}  // namespace tavoro
