/*
 * Lays out the inputs for a new warranty policy and writes each edit straight into the shared
 * controller. Values start from the controller, and afterwards edits flow from the inputs to its
 * setters; only the default flag also flows back, through defaultChanged. The arrangement decides
 * who controls the layout: a page calls setSideBySide, while in a dialog the rows and the height
 * of Notes follow the modal's presentation. The owner calls validate before it asks the controller
 * to save.
 */
#include "screens/admin/warranties/create_policy/create_policy_fields.h"

#include "screens/admin/warranties/create_policy/create_policy_form_controller.h"
#include "widgets/shared/dialog/responsive_form_modal.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

// The controller must not be null: its current values are read during construction. Later
// callbacks go through the QPointer member instead.
CreatePolicyFields::CreatePolicyFields(CreatePolicyFormController* controller, Arrangement arrangement,
                                       QWidget* parent)
    : QWidget(parent), _controller(controller), _arrangement(arrangement) {
  setObjectName(QStringLiteral("create_policy_fields"));

  _name = new FormInput(QStringLiteral("Name"));
  _name->setSemanticsIdentifier(QStringLiteral("policy_name_field"));
  _name->setHint(QStringLiteral("e.g. 1-Year Manufacturer"));
  _name->setRequired(true);
  _name->setValidator(&CreatePolicyFormController::validateName);
  // The controller belongs to the surrounding view and may be destroyed before these fields, so
  // each callback tests the QPointer before storing a value.
  _name->setOnChanged([this](const QString& text) {
    if (_controller) _controller->setName(text);
  });

  _duration = new FormInput(QStringLiteral("Duration Value"));
  _duration->setSemanticsIdentifier(QStringLiteral("policy_duration_field"));
  _duration->setHint(QStringLiteral("12"));
  _duration->setRequired(true);
  _duration->setKeyboardType(FormKeyboardType::number);
  _duration->setValidator(&CreatePolicyFormController::validateDuration);
  _duration->setOnChanged([this](const QString& text) {
    if (_controller) _controller->setDurationValue(text);
  });

  // The three pickers take their starting words from the controller, so what is shown and what
  // would be sent agree before the user picks anything.
  _unit = choice(QStringLiteral("Duration Unit"), QStringLiteral("Select unit"), QStringLiteral("policy_unit_picker"),
                 CreatePolicyFormController::durationUnitWords(), controller->durationUnit(),
                 &CreatePolicyFormController::setDurationUnit);
  _coverage = choice(QStringLiteral("Coverage Type"), QStringLiteral("Select coverage"),
                     QStringLiteral("policy_coverage_picker"), CreatePolicyFormController::coverageTypeWords(),
                     controller->coverageType(), &CreatePolicyFormController::setCoverageType);
  _status = choice(QStringLiteral("Status"), QStringLiteral("Select status"), QStringLiteral("policy_status_picker"),
                   CreatePolicyFormController::statusWords(), controller->status(),
                   &CreatePolicyFormController::setStatus);

  _default = new AppSwitchListTile(
      controller->isDefault(),
      [this](bool on) {
        if (_controller) _controller->setDefault(on);
      },
      CreatePolicyFormController::defaultTitle(controller->isDefault()));
  _default->setObjectName(QStringLiteral("policy_default_switch"));
  // A flip of the switch goes to setDefault and comes back here to update the title. setDefault
  // ignores an unchanged value, so the round trip ends there. A change made on the controller
  // directly reaches the switch the same way.
  connect(controller, &CreatePolicyFormController::defaultChanged, _default, [this](bool on) {
    _default->setValue(on);
    _default->titleLabel()->setText(CreatePolicyFormController::defaultTitle(on));
  });

  _notes = new FormInput(QStringLiteral("Notes"));
  _notes->setSemanticsIdentifier(QStringLiteral("policy_notes_field"));
  _notes->setHint(QStringLiteral("Optional notes"));
  _notes->setMultiline(true);
  // Three lines is the starting height. A page keeps it, while a dialog may lower it in event().
  _notes->setMaxLines(3);
  _notes->setOnChanged([this](const QString& text) {
    if (_controller) _controller->setNotes(text);
  });

  // The dialog leaves its pairs to the window: side by side exactly when it shows as a dialog.
  const std::optional<bool> sideBySide =
      arrangement == Arrangement::dialog ? std::nullopt : std::optional<bool>(true);
  // On a page the rows start side by side (true) and setSideBySide changes them later. In a dialog
  // the option is empty.
  _durationRow = new FormFieldRow({_duration, _unit}, {}, 16, 12, sideBySide);
  _durationRow->setObjectName(QStringLiteral("policy_duration_row"));
  _coverageRow = new FormFieldRow({_coverage, _status}, {}, 16, 12, sideBySide);
  _coverageRow->setObjectName(QStringLiteral("policy_coverage_row"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(_name);
  column->addSpacing(12);
  column->addWidget(_durationRow);
  column->addSpacing(12);
  column->addWidget(_coverageRow);
  column->addSpacing(8);
  column->addWidget(_default);
  column->addSpacing(12);
  column->addWidget(_notes);
  // The stretch takes any spare height, which keeps the fields together at the top.
  column->addStretch(1);
}

// Builds one required picker. store is a pointer to the controller setter for that choice, so the
// same callback serves unit, coverage and status.
FormSearchPickerField<QString>* CreatePolicyFields::choice(
    const QString& label, const QString& hint, const QString& identifier, const QStringList& words,
    const std::optional<QString>& value, void (CreatePolicyFormController::*store)(const std::optional<QString>&)) {
  auto* picker = new FormSearchPickerField<QString>();
  picker->setSemanticsIdentifier(identifier);
  picker->setLabel(label);
  picker->setHint(hint);
  picker->setRequired(true);
  picker->setItems(words);
  picker->setLabelOf([](const QString& word) { return word; });
  picker->setShowSearch(false);
  picker->setClearable(false);
  picker->setOpenOnFocus(true);
  // Set before the change callback is installed, so the starting value cannot be written back to
  // the controller.
  picker->setValue(value);
  picker->setOnChanged([this, picker, store](const std::optional<QString>& word) {
    if (!_controller) return;
    (_controller.data()->*store)(word);
    // The word is stored first and then given to the picker, so both hold the same choice.
    picker->setValue(word);
  });
  return picker;
}

bool CreatePolicyFields::validate() { return validateForm(this); }

void CreatePolicyFields::setSideBySide(bool sideBySide) {
  _durationRow->setSideBySide(sideBySide);
  _coverageRow->setSideBySide(sideBySide);
}

void CreatePolicyFields::focusName() {
  // Later, so a route opening around the form has taken the focus it takes first.
  QTimer::singleShot(0, this, [name = QPointer<FormInput>(_name)] {
    // The timer is dropped if these fields are destroyed first, and the QPointer covers the input
    // itself. A hidden input is left alone, so a form that is not on screen takes no focus.
    if (name && name->isVisible()) name->editor()->setFocus(Qt::OtherFocusReason);
  });
}

// The base class handles the event first, and its answer is returned unchanged; the height of
// Notes is only adjusted on the side.
bool CreatePolicyFields::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  const QEvent::Type type = event->type();
  // Being shown, moved to another parent or resized are the moments when the modal's presentation
  // may have changed.
  if (_arrangement == Arrangement::dialog &&
      (type == QEvent::Show || type == QEvent::ParentChange || type == QEvent::Resize)) {
    const int lines =
        ResponsiveFormModal::presentationOf(this) == ResponsiveFormModalPresentation::dialog ? 2 : 3;
    // Only a real change is applied, because a new height can cause another Resize that comes back
    // here. For example, Notes starts at 3; shown as a dialog it is set to 2, and the next Resize
    // compares 2 with 2 and does nothing.
    if (_notes->maxLines() != lines) _notes->setMaxLines(lines);
  }
  return handled;
}

}  // namespace tavoro
