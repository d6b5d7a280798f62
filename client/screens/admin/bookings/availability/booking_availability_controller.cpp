/*
 * Loads the windows, keeps them in server order and sorted, and deletes single ones. Each load
 * takes a number from `_generation`, and after its await it may touch the state only while that
 * number is still the latest. A delete leaves both lists alone, so the caller has to load again.
 */
#include "screens/admin/bookings/availability/booking_availability_controller.h"

#include <exception>
#include <optional>

#include "screens/admin/bookings/availability/availability_rules.h"
#include "screens/admin/bookings/bookings_api.h"

namespace tavoro {

BookingAvailabilityController::BookingAvailabilityController(QObject* parent) : QObject(parent) {}

void BookingAvailabilityController::_setLoading(bool loading) {
  // The first load finds the flag already true and so emits nothing when it starts.
  if (_loading == loading) return;
  _loading = loading;
  emit loadingChanged();
}

QCoro::Task<void> BookingAvailabilityController::load(QPointer<QObject> context) {
  QPointer<BookingAvailabilityController> self{this};
  const quint64 generation = ++_generation;
  _setLoading(true);
  std::optional<QList<BookingAvailability>> answer;
  std::exception_ptr failure;
  try {
    answer = co_await BookingsApi::getAvailabilities(context);
  } catch (...) {
    failure = std::current_exception();
  }
  // With loads 1 and 2 overlapping, load 1 ends here because 1 is not 2. Its exception, if it had
  // one, is dropped too.
  if (!self || generation != _generation) co_return;  // a newer load owns the state
  if (answer) {
    // Both lists are replaced before the signal, and listeners still see `isLoading()` as true
    // while they handle it.
    _windows = std::move(*answer);
    _sorted = sortedAvailabilities(_windows);
    emit windowsChanged();
  }
  _setLoading(false);
  // The failure was toasted by the REST client; the windows stay as they were.
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<bool> BookingAvailabilityController::deleteWindow(QPointer<QObject> context, BookingAvailability window) {
  const Id id = window.id;
  co_return co_await BookingsApi::deleteAvailability(std::move(context), id);
}

}  // namespace tavoro
