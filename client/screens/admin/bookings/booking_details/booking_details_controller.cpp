/*
 * Holds one booking and changes it through the bookings API, one action at a time. An action takes
 * the busy flag, waits for its request, then stores the result and clears the flag, with
 * stateChanged sent at both ends. Request errors are caught and logged, so callers see only false
 * or an unchanged booking. Loading has a flag of its own and does not need the busy one.
 */
#include "screens/admin/bookings/booking_details/booking_details_controller.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_response.h"
#include "screens/admin/bookings/bookings_api.h"

namespace tavoro {

// Whether a booking was handed in is remembered, because load() treats an empty answer differently
// then.
BookingDetailsController::BookingDetailsController(Id bookingId, std::optional<Booking> shown, QObject* parent)
    : QObject(parent), _id(std::move(bookingId)), _keepShown(shown.has_value()), _booking(std::move(shown)) {
  if (_id.isNone() && _booking) _id = _booking->id;
}

// The held booking's own id wins; the id given at construction serves until a booking with one is
// there.
Id BookingDetailsController::bookingId() const {
  if (_booking && !_booking->id.isNone()) return _booking->id;
  return _id;
}

QCoro::Task<void> BookingDetailsController::load() {
  QPointer<BookingDetailsController> self{this};
  _loading = true;
  emit stateChanged();
  QPointer<QObject> context = _context;
  const Id id = _id;
  std::optional<Booking> read;
  bool failed = false;
  try {
    read = co_await BookingsApi::getBookingById(context, id);
  } catch (...) {
    logCaught(QStringLiteral("BookingDetailsController::load"));
    failed = true;
  }
  if (!self) co_return;
  // Only a booking that was really read lifts the block on a second payment; an empty or failed
  // read leaves it.
  if (read) _paymentToConfirm = false;
  // A failed read never clears the booking. An empty answer clears it only if the page was opened
  // by id alone; a booking handed in at construction stays on show.
  if (read || (!failed && !_keepShown)) _booking = std::move(read);
  _loading = false;
  emit stateChanged();
}

// There is no wait between the test and the set, so a second action cannot slip in. After true,
// the caller must clear the flag on every path where the controller still lives.
bool BookingDetailsController::startAction() {
  if (_busy || !_booking) return false;
  _busy = true;
  emit stateChanged();
  return true;
}

// An empty value means the action gave no new booking: the held one stays and is not marked as
// changed.
void BookingDetailsController::endAction(std::optional<Booking> updated) {
  _busy = false;
  if (updated) {
    _booking = std::move(updated);
    _changed = true;
  }
  emit stateChanged();
}

QCoro::Task<bool> BookingDetailsController::runAction(BookingAction action) {
  QPointer<BookingDetailsController> self{this};
  // Refused before the busy flag is taken, so markPaid and remove cause no signal here.
  if (action != BookingAction::approve && action != BookingAction::complete && action != BookingAction::cancel)
    co_return false;
  if (!startAction()) co_return false;
  QPointer<QObject> context = _context;
  const Id id = bookingId();
  std::optional<Booking> updated;
  try {
    if (action == BookingAction::approve) {
      updated = co_await BookingsApi::approveBooking(context, id);
    } else if (action == BookingAction::complete) {
      updated = co_await BookingsApi::completeBooking(context, id);
    } else {
      updated = co_await BookingsApi::cancelBooking(context, id);
    }
  } catch (...) {
    logCaught(QStringLiteral("BookingDetailsController::runAction"));
    updated.reset();
  }
  if (!self) co_return false;
  const bool applied = updated.has_value();
  endAction(std::move(updated));
  co_return applied;
}

QCoro::Task<bool> BookingDetailsController::markPaid(QString method) {
  QPointer<BookingDetailsController> self{this};
  if (!startAction()) co_return false;
  QPointer<QObject> context = _context;
  const Id id = bookingId();
  const std::optional<double> amount = _booking->amount;
  std::optional<Booking> updated;
  bool readAgain = false;
  try {
    updated = co_await BookingsApi::markPaid(context, id, amount, method);
  } catch (const RecordMissing&) {
    // Paid: the request layer has said the answer could not be read.
    logCaught(QStringLiteral("BookingDetailsController::markPaid"));
    _changed = true;
    readAgain = true;
  } catch (const OutcomeUnknown&) {
    // Maybe paid (said so): the booking is read before the payment can be offered again.
    logCaught(QStringLiteral("BookingDetailsController::markPaid"));
    readAgain = true;
  } catch (...) {
    logCaught(QStringLiteral("BookingDetailsController::markPaid"));
    updated.reset();
  }
  if (!self) co_return false;
  if (readAgain) {
    // Set before the read because load() clears it on success. If that read fails, mark paid stays
    // hidden until a later load succeeds. The busy flag is still held during the read, and the
    // method then returns false even if the fresh booking shows the payment.
    _paymentToConfirm = true;
    co_await load();
    if (!self) co_return false;
  }
  const bool applied = updated.has_value();
  endAction(std::move(updated));
  co_return applied;
}

QCoro::Task<bool> BookingDetailsController::deleteBooking() {
  QPointer<BookingDetailsController> self{this};
  if (!startAction()) co_return false;
  QPointer<QObject> context = _context;
  const Id id = bookingId();
  bool deleted = false;
  try {
    deleted = co_await BookingsApi::deleteBooking(context, id);
  } catch (...) {
    logCaught(QStringLiteral("BookingDetailsController::deleteBooking"));
    deleted = false;
  }
  if (!self) co_return false;
  // Does not go through endAction, as there is no updated booking to store. The deleted booking
  // stays held, so the caller has to act on the result.
  _busy = false;
  if (deleted) _changed = true;
  emit stateChanged();
  co_return deleted;
}

}  // namespace tavoro
