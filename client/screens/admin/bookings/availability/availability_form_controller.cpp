#include "screens/admin/bookings/availability/availability_form_controller.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_response.h"
#include "app/services/user_messages.h"
#include "locator.h"
#include "screens/admin/bookings/availability/booking_availability_controller.h"
#include "screens/admin/bookings/bookings_api.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// The optional number of a field that passed the rule: none when blank.
std::optional<qint64> avFormNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return integerParse(trimmed);
}

// The availability page open under the form loads its windows again, so a window the server
// may have taken shows there before the same one can be sent again.
QCoro::Task<void> avFormReadWindowsAgain() {
  QPointer<BookingAvailabilityController> page = Locator::instance().find<BookingAvailabilityController>();
  if (page) co_await page->load(QPointer<QObject>(page.data()));
}

}  // namespace

AvailabilityFormController::AvailabilityFormController(QObject* parent) : QObject(parent) {}

void AvailabilityFormController::setActive(bool active) {
  if (_active == active) return;
  _active = active;
  emit changed();
}

std::optional<QString> AvailabilityFormController::validateTime(const QString& shown) {
  if (shown.trimmed().isEmpty()) return kRequired;
  return std::nullopt;
}

std::optional<NewAvailabilityWindow> AvailabilityFormController::window() const {
  if (_startTime.trimmed().isEmpty() || _endTime.trimmed().isEmpty()) return std::nullopt;
  if (validateAvailabilityNumber(_slotDuration) || validateAvailabilityNumber(_capacity)) return std::nullopt;
  NewAvailabilityWindow window;
  window.label = _label;
  window.dayOfWeek = _dayOfWeek;
  window.startTime = _startTime;
  window.endTime = _endTime;
  window.slotDurationMinutes = avFormNumber(_slotDuration);
  window.capacity = avFormNumber(_capacity);
  window.isActive = _active;
  return window;
}

std::optional<Json> AvailabilityFormController::body() const {
  const std::optional<NewAvailabilityWindow> typed = window();
  if (!typed) return std::nullopt;
  return availabilityCreateBody(*typed);
}

QCoro::Task<bool> AvailabilityFormController::save(QPointer<QObject> context) {
  QPointer<AvailabilityFormController> self{this};
  if (_saving) co_return false;
  std::optional<Json> body = this->body();
  if (!body) co_return false;
  // The request layer sends nothing without a store and would answer as if it had.
  if (!BookingsApi::_base()) {
    UserMessages::error(BookingsApi::kNoStoreSelected);
    co_return false;
  }
  _saving = true;
  emit savingChanged(true);
  bool created = false;
  bool unknown = false;
  try {
    const Json sent = *body;
    (void)co_await BookingsApi::createAvailability(context, sent);
    created = true;
  } catch (const RecordMissing&) {
    // Taken by the server (the request layer said its answer could not be read).
    logCaught(QStringLiteral("Creating an availability window"));
    created = true;
  } catch (const OutcomeUnknown&) {
    // Maybe taken (said so): the values stay, and the page's windows are read again first.
    logCaught(QStringLiteral("Creating an availability window"));
    unknown = true;
  } catch (...) {
    reportActionFailure(QStringLiteral("Creating an availability window"), std::current_exception());
  }
  if (!self) co_return false;
  if (unknown) {
    co_await avFormReadWindowsAgain();
    if (!self) co_return false;
  }
  _saving = false;
  emit savingChanged(false);
  co_return created;
}

}  // namespace tavoro
