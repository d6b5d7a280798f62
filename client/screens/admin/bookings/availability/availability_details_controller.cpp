/*
 * Turns row texts into edits and carries out the update and delete requests of one availability
 * window. `merge` lays an edit over the shown window; `save` shows the result at once, sends it,
 * then either records it as saved or returns to the saved copy. The `_busy` and `_deleting` flags
 * are tested by both requests, so one excludes the other. After each wait a guarded pointer is
 * tested before a member is touched.
 */
#include "screens/admin/bookings/availability/availability_details_controller.h"

#include <stdexcept>

#include "app/helpers/error_text.h"
#include "app/services/user_messages.h"
#include "screens/admin/bookings/availability/availability_rules.h"
#include "screens/admin/bookings/bookings_api.h"
#include "shared/models/json_rules.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"

namespace tavoro {

namespace {

const QString kAvDetNoId = QStringLiteral("This availability window cannot be changed: it has no id.");

// A number row's edit: blank clears; a text breaking the rule gives none.
std::optional<qint64> avDetNumber(const QString& text, bool& clear, bool& valid) {
  // Trimming comes first, so a text of spaces counts as blank.
  const QString trimmed = text.trimmed();
  clear = trimmed.isEmpty();
  valid = !validateAvailabilityNumber(trimmed);
  // None stands for both cases; the caller tells a cleared number from a refused one by the two
  // flags.
  if (clear || !valid) return std::nullopt;
  return integerParse(trimmed);
}

}  // namespace

// `_window` is declared before `_saved` and so is initialised first: it copies the argument while
// that is still whole, and `_saved` then takes it over.
AvailabilityDetailsController::AvailabilityDetailsController(BookingAvailability window, QObject* parent)
    : QObject(parent), _window(window), _saved(std::move(window)) {}

// An unset field means "keep", so removing a value needs its own flag, and that flag wins over a
// value. With 08:00 to 17:00 and an edit holding only the end time 18:00, the result is 08:00 to
// 18:00.
BookingAvailability AvailabilityDetailsController::merge(const BookingAvailability& window, const AvailabilityEdit& edit) {
  BookingAvailability merged = window;
  if (edit.clearLabel) merged.label.reset();
  else if (edit.label) merged.label = edit.label;
  if (edit.startTime) merged.startTime = *edit.startTime;
  if (edit.endTime) merged.endTime = *edit.endTime;
  if (edit.clearDuration) merged.slotDurationMinutes.reset();
  else if (edit.slotDurationMinutes) merged.slotDurationMinutes = edit.slotDurationMinutes;
  if (edit.clearCapacity) merged.capacity.reset();
  else if (edit.capacity) merged.capacity = edit.capacity;
  if (edit.isActive) merged.isActive = *edit.isActive;
  return merged;
}

AvailabilityEdit AvailabilityDetailsController::labelEdit(const QString& text) {
  AvailabilityEdit edit;
  edit.label = text.trimmed();
  // A blank text leaves an empty label in the edit as well, but `merge` looks at the flag first
  // and unsets the label.
  edit.clearLabel = edit.label->isEmpty();
  return edit;
}

std::optional<AvailabilityEdit> AvailabilityDetailsController::slotDurationEdit(const QString& text) {
  AvailabilityEdit edit;
  bool valid = false;
  edit.slotDurationMinutes = avDetNumber(text, edit.clearDuration, valid);
  // None means the text was refused; a cleared slot length is an edit with `clearDuration` set.
  if (!valid) return std::nullopt;
  return edit;
}

std::optional<AvailabilityEdit> AvailabilityDetailsController::capacityEdit(const QString& text) {
  AvailabilityEdit edit;
  bool valid = false;
  edit.capacity = avDetNumber(text, edit.clearCapacity, valid);
  if (!valid) return std::nullopt;
  return edit;
}

std::optional<QString> AvailabilityDetailsController::requestBlocker() const {
  // The request layer sends nothing in these cases and would answer as if it had.
  if (!BookingsApi::_base()) return BookingsApi::kNoStoreSelected;
  if (_window.id.toText().trimmed().isEmpty()) return kAvDetNoId;
  return std::nullopt;
}

QCoro::Task<void> AvailabilityDetailsController::save(QPointer<QObject> context, AvailabilityEdit edit) {
  QPointer<AvailabilityDetailsController> self{this};
  if (_busy || _deleting) throw SaveInProgress();
  // Tested before the window or a flag changes, so a refusal here leaves nothing to undo.
  if (const std::optional<QString> blocker = requestBlocker()) {
    UserMessages::error(*blocker);
    throw std::runtime_error(blocker->toStdString());
  }
  const BookingAvailability merged = merge(_window, edit);
  _window = merged;
  _busy = true;
  emit stateChanged();
  const Id id = merged.id;
  const Json body = availabilityUpdateBody(merged);
  // Kept rather than rethrown at once, so the flag and the shown window are put right before the
  // caller sees the failure.
  std::exception_ptr failure;
  try {
    (void)co_await BookingsApi::updateAvailability(context, id, body);
  } catch (...) {
    failure = std::current_exception();
    reportActionFailure(QStringLiteral("Updating an availability window"), failure);
  }
  // The controller was destroyed during the request: only locals may be used, but the caller still
  // learns the outcome.
  if (!self) {
    if (failure) std::rethrow_exception(failure);
    co_return;
  }
  // Cleared before the signal, because the rows read it in `sync` and would otherwise stay
  // disabled.
  _busy = false;
  if (failure) {
    // What the server holds is shown again; the editor that asked keeps its text.
    _window = _saved;
    emit stateChanged();
    std::rethrow_exception(failure);
  }
  _saved = merged;
  _changed = true;
  emit stateChanged();
  emit saved(merged);
}

// Unlike `save`, this answers a failed request with false and does not rethrow it.
QCoro::Task<bool> AvailabilityDetailsController::deleteWindow(QPointer<QObject> context) {
  QPointer<AvailabilityDetailsController> self{this};
  if (_deleting || _busy) co_return false;
  if (const std::optional<QString> blocker = requestBlocker()) {
    UserMessages::error(*blocker);
    co_return false;
  }
  _deleting = true;
  emit stateChanged();
  const Id id = _window.id;
  bool deleted = false;
  try {
    deleted = co_await BookingsApi::deleteAvailability(context, id);
  } catch (...) {
    reportActionFailure(QStringLiteral("Deleting an availability window"), std::current_exception());
  }
  if (!self) co_return deleted;
  _deleting = false;
  // The window itself stays in place after a delete; closing the view is left to the caller.
  if (deleted) _changed = true;
  emit stateChanged();
  co_return deleted;
}

}  // namespace tavoro
