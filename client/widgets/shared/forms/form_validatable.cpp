/*
 * Validates a form widget and its descendants at any depth, calling validate() left of && so that
 * an earlier failure cannot skip later fields.
 */
#include "widgets/shared/forms/form_validatable.h"

#include <QWidget>

namespace tavoro {

bool validateForm(QWidget* form) {
  if (!form) return true;
  bool valid = true;
  if (auto* self = dynamic_cast<FormValidatable*>(form)) valid = self->validate() && valid;
  const auto children = form->findChildren<QWidget*>();
  for (QWidget* child : children) {
    if (auto* field = dynamic_cast<FormValidatable*>(child)) valid = field->validate() && valid;
  }
  return valid;
}

}  // namespace tavoro
