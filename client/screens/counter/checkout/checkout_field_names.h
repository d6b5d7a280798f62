// The accessible names of the checkout's fields: the field's label ("Amount paid", "Discount"),
// never its placeholder or its identifier (the object name). The kit's field names its editor by
// its hint when it has no visible label, so this runs again after every hint change.
#pragma once

#include <QLineEdit>

#include "widgets/shared/forms/form_input.h"

namespace tavoro {

inline void nameCheckoutField(FormInput* field, const QString& name) {
  field->setAccessibleName(name);
  if (QLineEdit* editor = field->lineEdit()) editor->setAccessibleName(name);
}

}  // namespace tavoro
