/*
 * Holds the booking form's state and runs its requests as coroutines. Each operation first stores
 * the new state and emits `changed`, so views show the loading state before the answer arrives.
 * After a wait it checks that the controller still exists, and loads and lookups also check that
 * their context does. Slot loads and member lookups carry a counter as well, which lets a newer
 * call outdate an older one. `save()` ties the values together: it runs `_passesChecks()`, builds
 * the body with `bookingBody()` and sends it. In member mode this needs a successful
 * `resolveMember()` first.
 */
#include "screens/admin/bookings/create_booking/create_booking_form_controller.h"

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"
#include "app/interceptor/api/api_response.h"
#include "app/services/user_messages.h"
#include "locator.h"
#include "screens/admin/bookings/bookings_api.h"
#include "screens/admin/bookings/bookings_controller.h"
#include "shared/helpers/text_helper.h"

#include <cmath>

namespace tavoro {

namespace {

// Failures the request layer did not toast (a decoding fault) are shown here; a server failure
// has been toasted already.
void createBookingReport(const std::exception_ptr& error, const QString& what) {
  Debug::dLog(what + QStringLiteral(" failed — ") + errorText(error));
  if (!isApiError(error)) UserMessages::error(errorText(error));
}

// The bookings list open under the form reads its first page again, so a booking the server
// may have taken shows there before the same one can be sent again.
QCoro::Task<void> createBookingReadListAgain() {
  // There may be no open list, in which case nothing is read. The list is its own context, so the
  // reload does not depend on the form's widgets staying open.
  QPointer<BookingsController> list = Locator::instance().find<BookingsController>();
  if (list) co_await list->reload(QPointer<QObject>(list.data()));
}

// Turns blank text into no value, which lets `bookingBody()` leave the key out instead of sending
// an empty string.
std::optional<QString> createBookingTrimmed(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

}  // namespace

CreateBookingFormController::CreateBookingFormController(QObject* parent) : QObject(parent) {}

QList<BookingSlot> CreateBookingFormController::_availableSlots() const {
  QList<BookingSlot> available;
  for (const BookingSlot& slot : _slots)
    if (slot.isAvailable) available << slot;
  return available;
}

// Goes back 24 hours and then drops the time, so at 09:00 on the 10th the first day is the 9th.
QDate CreateBookingFormController::firstDate() { return TextHelper::companyNow().addSecs(-24 * 3600).date(); }

QDate CreateBookingFormController::lastDate() { return TextHelper::companyNow().addDays(365).date(); }

void CreateBookingFormController::setMode(CustomerMode mode) {
  if (_mode == mode) return;
  _mode = mode;
  emit changed();
}

// The text is stored before the signal goes out. The view then reads back the same text it shows
// and leaves the field alone while the user types.
void CreateBookingFormController::setGuestName(const QString& text) {
  _guestName = text;
  if (_nameError) {
    _nameError.reset();
    emit changed();
  }
}

void CreateBookingFormController::setAmount(const QString& text) {
  _amount = text;
  if (_amountError) {
    _amountError.reset();
    emit changed();
  }
}

QCoro::Task<void> CreateBookingFormController::loadServices(QPointer<QObject> context) {
  QPointer<CreateBookingFormController> self{this};
  // The flag is set before the wait, so a second call returns even while the first is still
  // loading.
  if (_servicesRequested) co_return;
  _servicesRequested = true;
  _loadingServices = true;
  emit changed();
  QList<Product> loaded;
  try {
    loaded = co_await BookingsApi::searchServicesForBooking(context);
  } catch (...) {
    createBookingReport(std::current_exception(), QStringLiteral("Loading the booking services"));
  }
  // `self` must be tested before any member is touched, since the controller may have been
  // destroyed during the wait. After a failure `loaded` is empty, and the loading state still ends
  // here.
  if (!self || !context) co_return;
  _services = loaded;
  _loadingServices = false;
  emit changed();
}

void CreateBookingFormController::chooseService(const std::optional<Product>& product) {
  _service = product;
  if (product && _amount.trimmed().isEmpty() && product->minPrice)
    _amount = QString::number(*product->minPrice, 'f', 2);
  emit changed();
}

QCoro::Task<void> CreateBookingFormController::chooseDate(QPointer<QObject> context, std::optional<QDate> date) {
  QPointer<CreateBookingFormController> self{this};
  // Counted up even when the date is cleared, so a load still running for the earlier day is
  // outdated too. Picking the same day twice likewise leaves only the second load valid.
  const quint64 generation = ++_slotsGeneration;
  _date = date;
  // The old slot belongs to the old day. If it stayed, `save()` could send a time that does not
  // match the date shown.
  _slot.reset();
  _slots.clear();
  _loadingSlots = date.has_value();
  emit changed();
  if (!date) co_return;
  QList<BookingSlot> found;
  try {
    const QDate day = *date;
    found = co_await BookingsApi::getAvailableSlots(context, day);
  } catch (...) {
    createBookingReport(std::current_exception(), QStringLiteral("Loading the day's booking slots"));
  }
  // An answer for a day that is no longer the chosen one is dropped.
  if (!self || !context || generation != _slotsGeneration) co_return;
  _slots = found;
  _loadingSlots = false;
  emit changed();
}

void CreateBookingFormController::chooseSlot(const std::optional<BookingSlot>& slot) {
  _slot = slot;
  emit changed();
}

QCoro::Task<void> CreateBookingFormController::resolveMember(QPointer<QObject> context) {
  QPointer<CreateBookingFormController> self{this};
  // A copy of the code as it is now; the field can be edited during the wait, and the comparison
  // below needs the code that was sent.
  const QString code = _memberCode.trimmed();
  if (code.isEmpty()) {
    _memberMessage = kEnterMemberCode;
    emit changed();
    co_return;
  }
  const quint64 generation = ++_lookupGeneration;
  _lookingUp = true;
  _memberMessage.reset();
  // The previous member goes before the request starts, so a save during the lookup is refused.
  _member.reset();
  _memberFoundFor.clear();
  emit changed();
  std::optional<Customer> found;
  try {
    found = co_await BookingsApi::resolveMember(context, code);
  } catch (...) {
    // The lookup is silent: a failure reads as "not found" under the field.
    Debug::dLog(QStringLiteral("Looking up a member failed — ") + errorText(std::current_exception()));
  }
  // An outdated lookup must leave before the next line, because `_lookingUp` now belongs to the
  // newer one.
  if (!self || !context || generation != _lookupGeneration) co_return;
  _lookingUp = false;
  // If "AB1" was looked up and the field now holds "AB12", the answer sets neither a member nor a
  // message. "AB1" with a trailing space still matches, as both sides are trimmed.
  if (_memberCode.trimmed() == code) {
    if (found) {
      _member = found;
      _memberFoundFor = code;
    } else {
      _memberMessage = kMemberNotFound;
    }
  }
  emit changed();
}

std::optional<QString> CreateBookingFormController::validateGuestName(const QString& text) {
  if (text.trimmed().isEmpty()) return kNameRequired;
  return std::nullopt;
}

std::optional<QString> CreateBookingFormController::validateAmount(const QString& text) {
  const QString value = text.trimmed();
  if (value.isEmpty()) return std::nullopt;
  bool ok = false;
  const double amount = value.toDouble(&ok);
  if (!ok || !std::isfinite(amount)) return kInvalidAmount;
  return std::nullopt;
}

Json CreateBookingFormController::bookingBody() const {
  Json body = Json::object();
  if (_slot) {
    // Sent in UTC with milliseconds: a slot starting at 14:00 in a UTC+2 zone goes out as
    // 12:00:00.000Z.
    body["starts_at"] = _slot->startsAt.toUTC().toString(Qt::ISODateWithMs).toStdString();
    body["ends_at"] = _slot->endsAt.toUTC().toString(Qt::ISODateWithMs).toStdString();
  }
  if (_service) body["service_id"] = _service->id.toJson();
  if (const auto notes = createBookingTrimmed(_notes)) body["notes"] = notes->toStdString();
  if (const auto amount = createBookingTrimmed(_amount)) {
    bool ok = false;
    const double value = amount->toDouble(&ok);
    // Rounds to two decimals: 12.344 becomes 1234.4, then 1234, then 12.34.
    if (ok && std::isfinite(value)) body["amount"] = std::round(value * 100.0) / 100.0;
  }
  // Only the current mode's details are sent. Text typed in the other mode stays in the form but
  // out of the body.
  if (_mode == CustomerMode::member) {
    body["member_code"] = _memberCode.trimmed().toStdString();
  } else {
    body["customer_name"] = _guestName.trimmed().toStdString();
    if (const auto email = createBookingTrimmed(_guestEmail)) body["customer_email"] = email->toStdString();
    if (const auto phone = createBookingTrimmed(_guestPhone)) body["customer_phone"] = phone->toStdString();
  }
  return body;
}

bool CreateBookingFormController::_passesChecks() {
  if (!_service) {
    UserMessages::error(kSelectService);
    return false;
  }
  if (!_date || !_slot) {
    UserMessages::error(kSelectDateAndSlot);
    return false;
  }
  // Having a member is not enough: if the code was edited after the lookup, the card still shows
  // the earlier member, and the save must not go out under the new code.
  if (_mode == CustomerMode::member && (!_member || _memberFoundFor != _memberCode.trimmed())) {
    _memberMessage = kLookUpMemberFirst;
    emit changed();
    return false;
  }
  // Both fields are checked before returning, so both messages can appear at once. In member mode
  // an old name error is cleared, as it no longer applies.
  _nameError = _mode == CustomerMode::guest ? validateGuestName(_guestName) : std::nullopt;
  _amountError = validateAmount(_amount);
  if (_nameError || _amountError) {
    emit changed();
    return false;
  }
  return true;
}

QCoro::Task<std::optional<Booking>> CreateBookingFormController::save(QPointer<QObject> context) {
  QPointer<CreateBookingFormController> self{this};
  // The two flags come first, so a repeated click during or after a create shows no check
  // messages. The body is then built before the wait, and later edits do not alter the request.
  if (_saving || _recorded || !_passesChecks()) co_return std::nullopt;
  Json body = bookingBody();
  _saving = true;
  emit savingChanged(true);
  std::optional<Booking> created;
  bool readListAgain = false;
  try {
    const auto outcome = co_await createOutcome(BookingsApi::createBooking(context, body));
    created = outcome.answer;
    // Taken without its record (said so by the request layer): never sent again. Taken or maybe
    // taken: the list is read again (after an unknown outcome every value stays for a resend).
    if (outcome.accepted()) _recorded = true;
    readListAgain = outcome.readAgain();
  } catch (...) {
    // The request layer has toasted the server's message; the form keeps every value.
    createBookingReport(std::current_exception(), QStringLiteral("Creating a booking"));
  }
  // Only `self` is tested here, not the context, so `_saving` is still reset when the view has
  // gone but the controller lives on.
  if (!self) co_return std::nullopt;
  if (readListAgain) {
    co_await createBookingReadListAgain();
    // Tested again because the list reload was another wait in which the controller could be
    // destroyed.
    if (!self) co_return std::nullopt;
  }
  _saving = false;
  emit savingChanged(false);
  co_return created;
}

}  // namespace tavoro
