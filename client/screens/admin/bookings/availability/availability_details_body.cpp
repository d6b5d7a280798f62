/*
 * Lays out the rows of one availability window in two cards and keeps them in step with the
 * controller. The constructor makes the controller first, then the widgets with empty parameters,
 * and `sync` fills the editable rows. An edit goes from a row's `onSave` through the shared
 * `saving` lambda to the controller's `save`, whose `stateChanged` signal leads back to `sync`.
 * The switch has its own path through `_onActiveChanged` and `saveSwitch`. The window's values
 * live in the controller, and the body keeps no copy of them.
 */
#include "screens/admin/bookings/availability/availability_details_body.h"

#include <QHBoxLayout>
#include <QTime>
#include <QVBoxLayout>

#include <stdexcept>

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/bookings/availability/availability_details_controller.h"
#include "screens/admin/bookings/availability/availability_rules.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

namespace {

// One width for the rows of both cards, so their values line up in a single column.
constexpr int kAvDetLabelWidth = 120;

QString avDetActiveLabel(bool active) { return active ? QStringLiteral("Active") : QStringLiteral("Inactive"); }

// A text the row's validator refused never goes out in another form.
QCoro::Task<void> avDetRefused(QString message) {
  // Thrown inside a coroutine, so the exception is kept in the task and reaches the code that
  // awaits it, not the code that merely calls `onSave`.
  throw std::invalid_argument(message.toStdString());
  // Not reached, but its presence makes this function a coroutine; without it the throw would
  // leave the call directly.
  co_return;
}

// An unset number gives an empty text while 0 gives "0", so the two stay apart in the row.
QString avDetNumberText(const std::optional<qint64>& value) { return value ? QString::number(*value) : QString(); }

SectionCard* avDetCard(const QString& title, const std::vector<QWidget*>& rows, const QString& name) {
  SectionCardOptions options;
  options.title = title;
  auto* card = new SectionCard(new QuickViewDetailRows(rows), options);
  card->setObjectName(name);
  return card;
}

}  // namespace

AvailabilityDetailsBody::AvailabilityDetailsBody(BookingAvailability window, bool inSidebar, OnChanged onChanged,
                                                 QWidget* parent)
    : QWidget(parent), _inSidebar(inSidebar), _onChanged(std::move(onChanged)) {
  setObjectName(QStringLiteral("availability_details_body"));
  // Must exist before `buildCards`, which reads the day and the active flag from it. As a child of
  // the body it is destroyed together with it.
  _ctrl = new AvailabilityDetailsController(std::move(window), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QWidget* cards = buildCards();
  // Only sidebar mode has a header slot. It is still empty here and gets its first header from the
  // `sync` call at the end; in the other mode `_headerSlot` and `_header` stay null.
  if (_inSidebar) {
    auto* headerHost = new QWidget();
    _headerSlot = new QVBoxLayout(headerHost);
    _headerSlot->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QuickViewSidebarScaffold(headerHost, cards));
  } else {
    layout->addWidget(cards);
  }
  // A successful `save` emits this before `saved`, so the rows already show the new window when
  // `_onChanged` runs.
  connect(_ctrl, &AvailabilityDetailsController::stateChanged, this, &AvailabilityDetailsBody::sync);
  connect(_ctrl, &AvailabilityDetailsController::saved, this, [this](const BookingAvailability& saved) {
    // The panel answers true from now on, however it closes.
    if (_inSidebar) AppRightSidebar::setResult(this, true);
    // The callback is optional and the sidebar passes none; calling an empty `std::function` would
    // throw.
    if (_onChanged) _onChanged(saved);
  });
  // Gives the fields built with empty parameters their first values and save handlers.
  sync();
}

// Creates the row widgets once. Later changes reach them through `setParams` and `setValue`, so
// the pointers the getters hand out stay the same; only the sidebar header is replaced.
QWidget* AvailabilityDetailsBody::buildCards() {
  _label = new EditInPlaceDialogField({});
  _label->setObjectName(QStringLiteral("availability_details_label"));
  // The day of a window cannot be changed.
  _day = new QuickViewValue(availabilityDayName(_ctrl->window().dayOfWeek));
  _day->setObjectName(QStringLiteral("availability_details_day"));
  _start = new EditInPlaceTimePickerField({});
  _start->setObjectName(QStringLiteral("availability_details_start"));
  _end = new EditInPlaceTimePickerField({});
  _end->setObjectName(QStringLiteral("availability_details_end"));
  _slotDuration = new EditInPlaceDialogField({});
  _slotDuration->setObjectName(QStringLiteral("availability_details_slot_duration"));
  _capacity = new EditInPlaceDialogField({});
  _capacity->setObjectName(QStringLiteral("availability_details_capacity"));

  // The switch keeps its callback, so the callback holds a guarded pointer and does nothing once
  // the body is gone.
  QPointer<AvailabilityDetailsBody> self{this};
  _active = new AppSwitch(_ctrl->window().isActive, [self](bool on) {
    if (self) self->_onActiveChanged(on);
  });
  _active->setObjectName(QStringLiteral("availability_details_active"));
  // The stretch takes the spare width of the row, so the switch keeps its own size at the row's
  // start.
  auto* switchHost = new QWidget();
  auto* switchRow = new QHBoxLayout(switchHost);
  switchRow->setContentsMargins(0, 0, 0, 0);
  switchRow->addWidget(_active);
  switchRow->addStretch(1);

  auto* scheduleCard = avDetCard(QStringLiteral("Schedule"),
                             {new QuickViewDetailRow(QStringLiteral("Label"), _label, kAvDetLabelWidth),
                              new QuickViewDetailRow(QStringLiteral("Day"), _day, kAvDetLabelWidth),
                              new QuickViewDetailRow(QStringLiteral("Start time"), _start, kAvDetLabelWidth),
                              new QuickViewDetailRow(QStringLiteral("End time"), _end, kAvDetLabelWidth)},
                             QStringLiteral("availability_details_schedule"));
  auto* slotsCard = avDetCard(QStringLiteral("Slots"),
                          {new QuickViewDetailRow(QStringLiteral("Slot length"), _slotDuration, kAvDetLabelWidth),
                           new QuickViewDetailRow(QStringLiteral("Capacity"), _capacity, kAvDetLabelWidth),
                           new QuickViewDetailRow(QStringLiteral("Active"), switchHost, kAvDetLabelWidth)},
                          QStringLiteral("availability_details_slots"));
  auto* cards = new QuickViewSidebarCards({scheduleCard, slotsCard});
  cards->setObjectName(QStringLiteral("availability_details_cards"));
  return cards;
}

// Runs once at construction and then on each `stateChanged`. An update that goes out brings it
// here twice: at the start with the merged window and disabled rows, at the end with the accepted
// window or, after a failure, the restored one.
void AvailabilityDetailsBody::sync() {
  const BookingAvailability& w = _ctrl->window();
  // A running delete disables the rows too, since the controller refuses a save during either
  // request.
  const bool enabled = !_ctrl->isBusy() && !_ctrl->isDeleting();
  QPointer<AvailabilityDetailsBody> self{this};
  QPointer<AvailabilityDetailsController> ctrl = _ctrl;
  // Each row hands its edit to the controller; nothing when the body is gone.
  auto saving = [self, ctrl](std::optional<AvailabilityEdit> edit) -> QCoro::Task<void> {
    if (!self || !ctrl) return SaveInProgress::task();
    // Only the two number rows can deliver none; label and time edits are always filled.
    if (!edit) return avDetRefused(kAvailabilityNumberMessage);
    // The lambda hands on the controller's task and is no coroutine itself. As one it would reach
    // its captures through the lambda object, which may be gone after a suspension.
    return ctrl->save(QPointer<QObject>(self.data()), std::move(*edit));
  };

  EditInPlaceDialogFieldParams label;
  // An unset label is edited as an empty text, and saving a blank text unsets it again.
  label.value = w.label.value_or(QString());
  label.title = QStringLiteral("Label");
  label.emptyDisplayText = QStringLiteral("Not set");
  label.onSave = [saving](QString text) { return saving(AvailabilityDetailsController::labelEdit(text)); };
  label.enabled = enabled;
  _label->setParams(std::move(label));

  EditInPlaceTimePickerFieldParams start;
  start.value = w.startTime;
  start.title = QStringLiteral("Start Time");
  start.placeholder = QStringLiteral("Add time");
  start.defaultTime = QTime(8, 0);
  start.enabled = enabled;
  start.onSave = [saving](QString time) {
    // Only the start time is filled in, so `merge` keeps the end time and the other values as they
    // are.
    AvailabilityEdit edit;
    edit.startTime = time;
    return saving(edit);
  };
  _start->setParams(std::move(start));

  EditInPlaceTimePickerFieldParams end;
  end.value = w.endTime;
  end.title = QStringLiteral("End Time");
  end.placeholder = QStringLiteral("Add time");
  end.defaultTime = QTime(8, 0);
  end.enabled = enabled;
  end.onSave = [saving](QString time) {
    AvailabilityEdit edit;
    edit.endTime = time;
    return saving(edit);
  };
  _end->setParams(std::move(end));

  EditInPlaceDialogFieldParams slot;
  slot.value = avDetNumberText(w.slotDurationMinutes);
  slot.title = QStringLiteral("Slot Duration (minutes)");
  slot.emptyDisplayText = QStringLiteral("Not set");
  slot.inputType = EditInPlaceKeyboard::number;
  // `slotDurationEdit` tests the same rule again on the trimmed text, so a text that breaks it
  // there ends in `avDetRefused` and no request goes out.
  slot.validator = [](const QString& text) { return validateAvailabilityNumber(text); };
  slot.onSave = [saving](QString text) { return saving(AvailabilityDetailsController::slotDurationEdit(text)); };
  slot.enabled = enabled;
  _slotDuration->setParams(std::move(slot));

  EditInPlaceDialogFieldParams capacity;
  // No cap is an unset capacity, not 0: a blank text travels as `clearCapacity` and comes back
  // here as none.
  capacity.value = avDetNumberText(w.capacity);
  capacity.title = QStringLiteral("Capacity");
  capacity.emptyDisplayText = QStringLiteral("No cap");
  capacity.inputType = EditInPlaceKeyboard::number;
  capacity.validator = [](const QString& text) { return validateAvailabilityNumber(text); };
  capacity.onSave = [saving](QString text) { return saving(AvailabilityDetailsController::capacityEdit(text)); };
  capacity.enabled = enabled;
  _capacity->setParams(std::move(capacity));

  // After a failed request the controller holds the saved window again, so this also puts the
  // switch back.
  _active->setValue(w.isActive);
  if (_inSidebar) rebuildHeader();
}

// Needs `_headerSlot`, so it may run in sidebar mode only. A fresh header is built each time,
// which means a pointer taken from `header()` is good only until the next `stateChanged`.
void AvailabilityDetailsBody::rebuildHeader() {
  if (_header) {
    _headerSlot->removeWidget(_header);
    // The old header leaves the layout now but is destroyed only when control returns to the event
    // loop, so a handler of it that is still running can finish.
    _header->deleteLater();
  }
  const BookingAvailability& w = _ctrl->window();
  QuickViewSidebarHeaderConfig config;
  config.icon = AppIcon::schedule;
  config.title = availabilityDayName(w.dayOfWeek);
  // The stored texts, as the server holds them.
  config.subtitle = w.startTime + QStringLiteral(" \u2013 ") + w.endTime;
  auto* pill = StatusPill::forLabel(avDetActiveLabel(w.isActive));
  pill->setObjectName(QStringLiteral("availability_details_status"));
  config.status = pill;
  QPointer<AvailabilityDetailsBody> self{this};
  config.onClose = [self] {
    if (self) self->_close();
  };
  _header = new QuickViewSidebarHeader(std::move(config));
  _header->setObjectName(QStringLiteral("availability_details_header"));
  _headerSlot->addWidget(_header);
}

void AvailabilityDetailsBody::_onActiveChanged(bool active) {
  // While an update runs the switch does not react.
  if (_ctrl->isBusy() || _ctrl->isDeleting()) return;
  // The switch callback cannot await a task, so the save runs detached.
  runDetached(saveSwitch(active), QStringLiteral("switching an availability window"));
}

QCoro::Task<void> AvailabilityDetailsBody::saveSwitch(bool active) {
  AvailabilityEdit edit;
  edit.isActive = active;
  const QPointer<QObject> context{this};
  try {
    // No member is used after this wait, so the body may be destroyed while the request runs.
    co_await _ctrl->save(context, edit);
  } catch (...) {
    // Told to the user already (toast or message); the switch shows the saved flag again.
    logCaught(QStringLiteral("Switching an availability window"));
  }
}

// The flag travels as a `bool` inside `std::any`, the type the sidebar's `show<bool>` waits for.
void AvailabilityDetailsBody::_close() { closeRouteOf(this, std::any(_ctrl->hasChanged())); }

}  // namespace tavoro
