/*
 * Keeps one column with the current control on top and an error message under it, and swaps the
 * control when the subclass builds another kind. A window watch set up in the constructor calls
 * the subclass's `rebuild()`, which hands a new control to `setControl`.
 */
#include "widgets/shared/forms/form_search_picker_field.h"

#include "widgets/shared/forms/form_input.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

FormSearchPickerFieldBase::FormSearchPickerFieldBase(QWidget* parent) : QWidget(parent) {
  _column = new QVBoxLayout(this);
  _column->setContentsMargins(0, 0, 0, 0);
  _column->setSpacing(0);
  _errorLabel = new QLabel(this);
  _errorLabel->setObjectName(QStringLiteral("field_error"));
  _errorLabel->setWordWrap(true);
  _errorLabel->setContentsMargins(4, 6, 0, 0);
  QFont f = _errorLabel->font();
  f.setPixelSize(12);
  _errorLabel->setFont(f);
  _errorLabel->hide();
  _column->addWidget(_errorLabel);
  // The look follows the window: desktop chrome or not, decided again on every resize.
  new kit::WindowWatch(this, [this] { rebuild(); });
}

FormSearchPickerFieldBase::~FormSearchPickerFieldBase() = default;

void FormSearchPickerFieldBase::clearError() { setError(QString()); }

// The colour is asked for on every call, and an empty message hides the line so that it takes no
// room.
void FormSearchPickerFieldBase::setError(const QString& error) {
  _error = error;
  QPalette pal = _errorLabel->palette();
  pal.setColor(QPalette::WindowText, FormInput::errorTextColor());
  _errorLabel->setPalette(pal);
  _errorLabel->setText(error);
  _errorLabel->setVisible(!error.isEmpty());
}

FormSearchSelectBase* FormSearchPickerFieldBase::desktopSelect() const {
  return qobject_cast<FormSearchSelectBase*>(_control.data());
}

SearchPickerField* FormSearchPickerFieldBase::phoneBox() const {
  return qobject_cast<SearchPickerField*>(_control.data());
}

void FormSearchPickerFieldBase::setSemanticsIdentifier(const QString& identifier) { setObjectName(identifier); }

void FormSearchPickerFieldBase::setControl(QWidget* control) {
  // The old control may still be handling an event, so it is hidden now and deleted once control
  // returns to the event loop.
  if (_control) {
    _control->hide();
    _control->deleteLater();
  }
  _control = control;
  _column->insertWidget(0, control);
}

}  // namespace tavoro
