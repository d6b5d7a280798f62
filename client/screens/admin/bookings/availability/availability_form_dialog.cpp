/*
 * Builds the form's fields once, wires each to the controller and turns a submit into one create.
 * Edits flow from a field's change callback into the controller, whose values are the ones saved;
 * the day and time pickers also get the picked value set back on them. Submit runs `_save`, which
 * checks the visible fields, awaits the controller's create and closes the route with true, and
 * `show` turns that route result into a plain bool. The busy state comes back through
 * `savingChanged`, not from `_save` itself.
 */
#include "screens/admin/bookings/availability/availability_form_dialog.h"

#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/detached_task.h"
#include "screens/admin/bookings/availability/availability_form_controller.h"
#include "screens/admin/bookings/availability/availability_rules.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_time_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions avFormOptions() {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::schedule;
  options.title = QStringLiteral("Add Availability");
  options.submitLabel = QStringLiteral("Save");
  options.cancelLabel = QStringLiteral("Cancel");
  options.scrollable = true;
  return options;
}

// These are the stored day numbers; the picker shows them through `availabilityDayName`, so 1
// reads "Monday" but 1 is what the controller gets.
QList<qint64> avFormDays() { return {0, 1, 2, 3, 4, 5, 6}; }

// `opensAt` goes to the field alone. The controller's time stays empty until a pick, so an
// untouched field still counts as missing.
FormTimePickerField* avFormTimeField(const QString& label, QTime opensAt, const QString& name) {
  auto* field = new FormTimePickerField(label, opensAt);
  field->setObjectName(name);
  field->setPlaceholder(QStringLiteral("hh:mm AM"));
  field->setRequired(true);
  field->setValidator([](const QString& shown) { return AvailabilityFormController::validateTime(shown); });
  return field;
}

// The keyboard type is no check of the text; the validator is. Blank and "60" pass, while "0" gets
// the message.
FormInput* avFormNumberField(const QString& label, const QString& hint, const QString& name) {
  auto* field = new FormInput(label);
  field->setSemanticsIdentifier(name);
  field->setHint(hint);
  field->setKeyboardType(FormKeyboardType::number);
  field->setValidator([](const QString& text) { return validateAvailabilityNumber(text); });
  return field;
}

}  // namespace

AvailabilityFormDialog::AvailabilityFormDialog(QWidget* parent) : ResponsiveFormModalScaffold(avFormOptions()) {
  setObjectName(QStringLiteral("availability_form_dialog"));
  // Comes before the fields because the day picker and the switch take their first values from it.
  _controller = new AvailabilityFormController(this);

  auto* form = new QWidget();
  form->setObjectName(QStringLiteral("availability_form"));
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  _label = new FormInput(QStringLiteral("Label"));
  _label->setSemanticsIdentifier(QStringLiteral("availability_form_label"));
  _label->setHint(QStringLiteral("e.g. Evening Game"));
  _label->setOnChanged([this](const QString& text) { _controller->setLabel(text); });

  _day = new FormSearchPickerField<qint64>();
  _day->setSemanticsIdentifier(QStringLiteral("availability_form_day"));
  _day->setLabel(QStringLiteral("Day of Week"));
  _day->setHint(QStringLiteral("Select a day"));
  _day->setPickerTitle(QStringLiteral("Select Day"));
  _day->setRequired(true);
  _day->setShowSearch(false);
  _day->setClearable(false);
  _day->setItems(avFormDays());
  _day->setLabelOf([](const qint64& day) { return availabilityDayName(day); });
  _day->setValue(_controller->dayOfWeek());
  // A change without a day is ignored, so the controller keeps the last picked day and has one at
  // every submit.
  _day->setOnChanged([this](const std::optional<qint64>& day) {
    if (!day) return;
    _controller->setDayOfWeek(*day);
    _day->setValue(*day);
  });

  _start = avFormTimeField(QStringLiteral("Start Time"), QTime(8, 0), QStringLiteral("availability_form_start"));
  // The picked text goes to both places: the controller sends it, and the field's validator looks
  // at what the field shows.
  _start->setOnChanged([this](const QString& value) {
    _controller->setStartTime(value);
    _start->setValue(value);
  });
  _end = avFormTimeField(QStringLiteral("End Time"), QTime(17, 0), QStringLiteral("availability_form_end"));
  _end->setOnChanged([this](const QString& value) {
    _controller->setEndTime(value);
    _end->setValue(value);
  });

  _slotDuration = avFormNumberField(QStringLiteral("Slot Duration (min)"), QStringLiteral("e.g. 60"),
                                    QStringLiteral("availability_form_slot_duration"));
  _slotDuration->setOnChanged([this](const QString& text) { _controller->setSlotDuration(text); });
  _capacity = avFormNumberField(QStringLiteral("Capacity"), QStringLiteral("e.g. 5"),
                                QStringLiteral("availability_form_capacity"));
  _capacity->setOnChanged([this](const QString& text) { _controller->setCapacity(text); });

  _active = new AppSwitchListTile(_controller->isActive(), [this](bool on) { _controller->setActive(on); },
                                  QStringLiteral("Active"));
  _active->setObjectName(QStringLiteral("availability_form_active"));
  // A click goes to `setActive`, and `changed` brings the held value back, so the switch shows
  // what would be sent.
  connect(_controller, &AvailabilityFormController::changed, this, [this] { _active->setValue(_controller->isActive()); });

  column->addWidget(_label);
  column->addWidget(_day);
  column->addWidget(new FormFieldRow({_start, _end}, {}, 16, 12, true));
  column->addWidget(new FormFieldRow({_slotDuration, _capacity}, {}, 16, 12, true));
  column->addWidget(_active);
  setChild(form);

  // A submit callback cannot await, so the coroutine runs detached, with a text naming the task.
  setOnSubmit([this] { runDetached(_save(), QStringLiteral("adding an availability window")); });
  connect(_controller, &AvailabilityFormController::savingChanged, this, [this](bool saving) { setBusy(saving); });
  // The base constructor is given no parent, so one passed in is applied at the end; the builder
  // in `show` passes none.
  if (parent) setParent(parent);
}

QCoro::Task<bool> AvailabilityFormDialog::show(QWidget* context) {
  ResponsiveFormModalOptions options;
  options.dialogWidth = dialogWidth;
  const ResponsiveFormModal::Builder builder = [] { return new AvailabilityFormDialog(); };
  // A route closed without a result gives no value, which counts as "not created", so the caller
  // has nothing to reload.
  const std::optional<bool> created = co_await ResponsiveFormModal::show<bool>(context, builder, options);
  co_return created.value_or(false);
}

QCoro::Task<void> AvailabilityFormDialog::_save() {
  // The dialog can be destroyed while the create is awaited; this pointer is how the code after
  // the await finds out before it touches a member.
  QPointer<AvailabilityFormDialog> self{this};
  // A second submit during a running create stops here, before the fields are checked again.
  if (_controller->isSaving()) co_return;
  // Every field shows its message at once; once laid out, the messages change the form's height.
  const bool valid = validateForm(this);
  // Posted before the result of the check is acted on, so it runs for both outcomes: messages that
  // appeared need more height, messages that went away need less. The zero delay lets the event
  // loop come round first.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    if (OverlayRoute* route = OverlayRoute::of(self)) route->relayout();
  });
  if (!valid) co_return;
  const bool created = co_await _controller->save(QPointer<QObject>(this));
  // On false the route stays open with the typed values, ready for another submit.
  if (!self || !created) co_return;
  // The value is boxed as a bool because `show` asks the modal for a `bool` result.
  closeRouteOf(this, std::any(true));
}

}  // namespace tavoro
