/*
 * Builds the add-plan inputs and keeps them in step with an `AddPlanFormController`. Input goes
 * out through the controls' change handlers into the controller; its `changed` signal comes back
 * into `_show`, which writes the values into the controls. `_showing` is true during that write
 * and the handlers then drop what they get, so a redraw never counts as an edit. The controls are
 * the same in both arrangements, but only the dialog one groups some into pairs. Nothing is sent
 * from here: the owner calls `validate` and then saves through the controller.
 */
#include "screens/admin/plans/add_plan/add_plan_fields.h"

#include "app/config/colors_config.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/kit_context.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Makes a small wrapping label in the secondary text colour. The colour is written into the style
// sheet as a fixed name, so `paint` runs once now and again whenever the theme changes.
QLabel* addPlanNote() {
  auto* note = new QLabel();
  note->setWordWrap(true);
  auto paint = [note] {
    note->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ColorsConfig::dynamicTextSecondary().name()));
  };
  paint();
  kit::onThemeChange(note, paint);
  return note;
}

void addPlanSetText(FormInput* input, const QString& text) {
  // `_show` runs on each `changed`, so text that is already there is not written again; a needless
  // `setText` could move the cursor in a field being edited.
  if (input->text() != text) input->setText(text);
}

}  // namespace

// Stacks a control over its note in one holder, so a row or column can place the two as a single
// item. The holder becomes the parent of both, and has no parent itself until a layout takes it.
QWidget* AddPlanFields::_field(QWidget* control, QLabel* note) {
  auto* holder = new QWidget();
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(control);
  note->setContentsMargins(4, 0, 4, 0);
  column->addWidget(note);
  return holder;
}

AddPlanFields::AddPlanFields(AddPlanFormController* controller, Arrangement arrangement, QWidget* parent)
    : QWidget(parent), _controller(controller), _arrangement(arrangement) {
  setObjectName(QStringLiteral("add_plan_fields"));
  const bool dialog = arrangement == Arrangement::dialog;

  _service = new FormSearchPickerField<ServiceProductOption>();
  _service->setSemanticsIdentifier(QStringLiteral("plan_service_picker"));
  _service->setLabel(QStringLiteral("Service"));
  _service->setHint(QStringLiteral("None"));
  _service->setLabelOf([](const ServiceProductOption& option) { return option.displayLabel(); });
  _service->setClearable(true);
  _service->setPickerTitle(QStringLiteral("Select Service"));
  _service->setSearchHint(QStringLiteral("Search services..."));
  // Opening the picker asks the server again. `fetchServices` also stores what it gets, which
  // emits `changed` and so runs `_show` before the picker receives its list.
  _service->setLoader([this] { return _controller->fetchServices(QPointer<QObject>(this)); });
  _service->setOnChanged([this](const std::optional<ServiceProductOption>& option) {
    // `_show` writes this picker's value too. If that write reached the controller,
    // `chooseService` would emit `changed` and call `_show` from inside itself.
    if (_showing || !_controller) return;
    _controller->chooseService(option);
  });
  _serviceNote = addPlanNote();
  _serviceNote->setObjectName(QStringLiteral("plan_service_note"));

  _name = new FormInput(QStringLiteral("Plan name"));
  _name->setSemanticsIdentifier(QStringLiteral("plan_name_field"));
  _name->setHint(QStringLiteral("Plan name"));
  _name->setRequired(true);
  _name->setValidator(&AddPlanFormController::validateName);
  _name->setOnChanged([this](const QString& text) {
    if (!_showing && _controller) _controller->setName(text);
  });

  _description = new FormInput(QStringLiteral("Description"));
  _description->setSemanticsIdentifier(QStringLiteral("plan_description_field"));
  _description->setHint(QStringLiteral("Description"));
  _description->setKeyboardType(FormKeyboardType::multiline);
  _description->setMultiline(true);
  // A starting value only; `setDescriptionLines` can replace it once the real presentation is
  // known.
  _description->setMaxLines(dialog ? 4 : 2);
  _description->setOnChanged([this](const QString& text) {
    if (!_showing && _controller) _controller->setDescription(text);
  });

  _price = new FormInput(QStringLiteral("Price"));
  _price->setSemanticsIdentifier(QStringLiteral("plan_price_field"));
  _price->setHint(QStringLiteral("0.00"));
  _price->setKeyboardType(FormKeyboardType::decimal);
  _price->setRequired(true);
  _price->setValidator(&AddPlanFormController::validatePrice);
  _price->setOnChanged([this](const QString& text) {
    if (!_showing && _controller) _controller->setPrice(text);
  });

  // `controller` must not be null: it is read here at once and connected to below, while the
  // handlers test `_controller` on each call.
  _membership = new AppSwitchListTile(
      controller->isMembership(),
      [this](bool on) {
        if (!_showing && _controller) _controller->setMembership(on);
      },
      QStringLiteral("Membership"), QStringLiteral("Customers who purchase this plan are permanently marked as members."));
  _membership->setObjectName(QStringLiteral("plan_membership_switch"));

  _billingInterval = new FormSearchPickerField<QString>();
  _billingInterval->setSemanticsIdentifier(QStringLiteral("plan_billing_interval_picker"));
  _billingInterval->setLabel(QStringLiteral("Billing interval"));
  _billingInterval->setHint(QStringLiteral("Select billing interval"));
  _billingInterval->setItems(billingIntervalOptions());
  _billingInterval->setLabelOf([](const QString& value) { return formatBillingInterval(value); });
  // `chooseBillingInterval` ignores an empty choice, so a cleared picker would no longer match the
  // interval the controller would send.
  _billingInterval->setClearable(false);
  _billingInterval->setPickerTitle(QStringLiteral("Select Billing Interval"));
  _billingInterval->setSearchHint(QStringLiteral("Search interval..."));
  // The choice also sets the controller's duration text, and the `changed` that follows brings it
  // into `_duration` through `_show`.
  _billingInterval->setOnChanged([this](const std::optional<QString>& value) {
    if (!_showing && _controller) _controller->chooseBillingInterval(value);
  });

  _duration = new FormInput(QStringLiteral("Duration (days)"));
  _duration->setSemanticsIdentifier(QStringLiteral("plan_duration_field"));
  _duration->setHint(QStringLiteral("Open-ended"));
  // The field has no change handler either: its text follows from the interval, and
  // `newPlanFields` computes the days without reading it.
  _duration->setReadOnly(true);
  // The stacked arrangement leaves the field enabled, though still read-only.
  if (dialog) _duration->setEnabled(false);
  _durationNote = addPlanNote();
  _durationNote->setObjectName(QStringLiteral("plan_duration_note"));
  _durationNote->setText(QStringLiteral("Set automatically by the billing interval"));

  _sessionLimit = new FormSearchPickerField<QString>();
  _sessionLimit->setSemanticsIdentifier(QStringLiteral("plan_session_limit_picker"));
  _sessionLimit->setLabel(QStringLiteral("Session limit"));
  _sessionLimit->setHint(QStringLiteral("Select session limit"));
  _sessionLimit->setItems(sessionLimitOptions());
  _sessionLimit->setLabelOf([](const QString& value) { return formatSessionLimit(value); });
  _sessionLimit->setClearable(false);
  _sessionLimit->setPickerTitle(QStringLiteral("Select Session Limit"));
  _sessionLimit->setSearchHint(QStringLiteral("Search..."));
  _sessionLimit->setOnChanged([this](const std::optional<QString>& value) {
    if (!_showing && _controller) _controller->chooseSessionLimit(value);
  });

  _sessions = new FormInput(QStringLiteral("Sessions"));
  _sessions->setSemanticsIdentifier(QStringLiteral("plan_sessions_field"));
  _sessions->setHint(QStringLiteral("10"));
  _sessions->setKeyboardType(FormKeyboardType::number);
  // The limit is looked up at each check and not captured, so the validator follows a later
  // switch. While limited, "" and "-1" fail and "0" passes; while unlimited, any text passes.
  _sessions->setValidator([this](const QString& text) {
    return AddPlanFormController::validateSessions(!_controller || _controller->isUnlimitedSessions(), text);
  });
  _sessions->setOnChanged([this](const QString& text) {
    if (!_showing && _controller) _controller->setSessionsText(text);
  });
  _sessionsNote = addPlanNote();
  _sessionsNote->setObjectName(QStringLiteral("plan_sessions_note"));

  QWidget* service = _field(_service, _serviceNote);
  QWidget* duration = _field(_duration, _durationNote);
  QWidget* sessions = _field(_sessions, _sessionsNote);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  if (dialog) {
    auto* namePrice = new FormFieldRow({_name, _price}, {}, 16, 12, true);
    auto* interval = new FormFieldRow({_billingInterval, duration}, {}, 16, 12, true);
    auto* limit = new FormFieldRow({_sessionLimit, sessions}, {}, 16, 12, true);
    // Kept so that `setSideBySide` can rearrange the rows later. In the stacked arrangement the
    // list stays empty and that call does nothing.
    _pairs = {namePrice, interval, limit};
    column->addWidget(service);
    column->addWidget(_membership);
    column->addWidget(namePrice);
    column->addWidget(interval);
    column->addWidget(limit);
    column->addWidget(_description);
  } else {
    column->addWidget(service);
    column->addWidget(_name);
    column->addWidget(_description);
    column->addWidget(_price);
    column->addWidget(_membership);
    column->addWidget(_billingInterval);
    column->addWidget(duration);
    column->addWidget(_sessionLimit);
    column->addWidget(sessions);
  }
  // Takes up spare height, so the controls stay together at the top.
  column->addStretch(1);

  connect(controller, &AddPlanFormController::changed, this, [this] { _show(); });
  // The starting values, such as "monthly" and "30", were set without a signal, so they are shown
  // once by hand.
  _show();
}

// Covers the validators set in the constructor; `AddPlanDialog::_save` sends nothing when this is
// false.
bool AddPlanFields::validate() { return validateForm(this); }

void AddPlanFields::setSideBySide(bool sideBySide) {
  for (FormFieldRow* pair : _pairs) pair->setSideBySide(sideBySide);
}

void AddPlanFields::setDescriptionLines(int lines) { _description->setMaxLines(lines); }

void AddPlanFields::focusName() {
  QPointer<FormInput> name = _name;
  // `AddPlanDialog` calls this right after making the fields visible, so the focus waits for the
  // event loop. By then the input may be gone or hidden, hence both tests.
  QTimer::singleShot(0, this, [name] {
    if (name && name->isVisible()) name->editor()->setFocus(Qt::OtherFocusReason);
  });
}

// Shows the controller's values; the fields' own change handlers stay quiet meanwhile.
void AddPlanFields::_show() {
  if (!_controller) return;
  // Must be cleared again after the last write: a return in between would leave the handlers
  // muted, and later typing would not reach the controller.
  _showing = true;
  const bool dialog = _arrangement == Arrangement::dialog;
  const bool limited = !_controller->isUnlimitedSessions();
  // The items go in before the value, so the picker already holds the list that the choice comes
  // from.
  _service->setItems(_controller->services());
  _service->setValue(_controller->selectedService());
  // A failed load also leaves the list empty, so it shows the same note as a server without
  // services.
  _serviceNote->setText(_controller->services().isEmpty()
                            ? QStringLiteral("No services found. Create a Service product first.")
                            : QStringLiteral("Link this plan to a Service."));
  addPlanSetText(_name, _controller->name());
  addPlanSetText(_price, _controller->price());
  addPlanSetText(_description, _controller->description());
  _membership->setValue(_controller->isMembership());
  _billingInterval->setValue(_controller->billingInterval());
  addPlanSetText(_duration, _controller->durationText());
  _sessionLimit->setValue(_controller->sessionLimit());
  // A typed "12" is kept while sessions are unlimited and is there again when the limit returns;
  // `newPlanFields` leaves it out in the meantime.
  addPlanSetText(_sessions, _controller->sessionsText());
  _sessions->setEnabled(limited);
  // Only the required mark depends on the arrangement; the validator demands a count in both while
  // sessions are limited.
  if (dialog) _sessions->setRequired(limited);
  // An error from an earlier check, such as "Sessions is required", no longer applies once
  // sessions are unlimited.
  if (!limited) _sessions->clearError();
  _sessionsNote->setText(!limited ? QStringLiteral("No attendance limit")
                         : dialog ? QStringLiteral("Set to 0 when sessions are not tracked")
                                  : QStringLiteral("Set to 0 when sessions are not tracked for this plan"));
  _showing = false;
}

}  // namespace tavoro
