#pragma once
// What the booking dialog and page share: the form's values, the services, the picked day's
// slots, the member lookup, the save's checks and the one create request. The views show the
// values and hand back what was typed or picked; only this controller talks to `BookingsApi`.
//
// Late answers are dropped: a day's slots count only while that day is still the chosen one, a
// lookup only while it is the latest and the code in the form is still the one looked up. A
// member booking sends only the code the shown member was found for: a code edited after its
// lookup asks for a new lookup first.
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/booking_models.h"
#include "shared/models/customer_models.h"
#include "shared/models/json.h"
#include "shared/models/product_models.h"

namespace tavoro {

class CreateBookingFormController : public QObject {
  Q_OBJECT
 public:
  enum class CustomerMode { member, guest };

  static inline const QString kSelectService = QStringLiteral("Please select a service");
  static inline const QString kSelectDateAndSlot = QStringLiteral("Please select a date and time slot");
  static inline const QString kLookUpMemberFirst = QStringLiteral("Please look up a valid member first");
  static inline const QString kEnterMemberCode = QStringLiteral("Enter a member code");
  static inline const QString kMemberNotFound = QStringLiteral("Member not found for this code");
  static inline const QString kNameRequired = QStringLiteral("Name is required");
  static inline const QString kInvalidAmount = QStringLiteral("Enter a valid amount");

  explicit CreateBookingFormController(QObject* parent = nullptr);

  CustomerMode mode() const { return _mode; }
  const QString& memberCode() const { return _memberCode; }
  const std::optional<Customer>& member() const { return _member; }
  bool isLookingUp() const { return _lookingUp; }
  const std::optional<QString>& memberMessage() const { return _memberMessage; }
  const QString& guestName() const { return _guestName; }
  const QString& guestEmail() const { return _guestEmail; }
  const QString& guestPhone() const { return _guestPhone; }
  const QList<Product>& services() const { return _services; }
  bool isLoadingServices() const { return _loadingServices; }
  const std::optional<Product>& service() const { return _service; }
  const std::optional<QDate>& date() const { return _date; }
  const QList<BookingSlot>& daySlots() const { return _slots; }
  // The day's slots that can be booked, in the server's order.
  QList<BookingSlot> _availableSlots() const;
  bool isLoadingSlots() const { return _loadingSlots; }
  const std::optional<BookingSlot>& chosenSlot() const { return _slot; }
  const QString& amount() const { return _amount; }
  const QString& notes() const { return _notes; }
  bool isSaving() const { return _saving; }
  // The server took a create whose answer held no booking: the form is done and sends nothing
  // more; the open bookings list has been read again to show it.
  bool isRecorded() const { return _recorded; }
  // The messages under the guest name and the amount after a refused save; none otherwise.
  const std::optional<QString>& nameError() const { return _nameError; }
  const std::optional<QString>& amountError() const { return _amountError; }

  // The days that can be picked: from 24 hours before now to 365 days after, in company time.
  static QDate firstDate();
  static QDate lastDate();

  // Switching keeps what was typed and found in either mode.
  void setMode(CustomerMode mode);
  // What was typed; no `changed` (the field already shows it) unless a message goes away.
  void setMemberCode(const QString& text) { _memberCode = text; }
  void setGuestName(const QString& text);
  void setGuestEmail(const QString& text) { _guestEmail = text; }
  void setGuestPhone(const QString& text) { _guestPhone = text; }
  void setAmount(const QString& text);
  void setNotes(const QString& text) { _notes = text; }

  // The services once, when the form is first shown; a failure (already toasted) leaves the list
  // empty.
  QCoro::Task<void> loadServices(QPointer<QObject> context);
  // A picked service fills a blank amount with its minimum price ("150.00"); a typed amount stays,
  // and the date and slot are not touched.
  void chooseService(const std::optional<Product>& product);
  // At once: the date, no slot and no slots (loading when a day was picked); then that calendar
  // day's slots, kept only while it is still the chosen day.
  QCoro::Task<void> chooseDate(QPointer<QObject> context, std::optional<QDate> date);
  void chooseSlot(const std::optional<BookingSlot>& slot);
  // Looks the trimmed code up; an empty code only shows "Enter a member code".
  QCoro::Task<void> resolveMember(QPointer<QObject> context);

  static std::optional<QString> validateGuestName(const QString& text);
  // Blank is valid (the amount is optional); anything else must read as a finite number.
  static std::optional<QString> validateAmount(const QString& text);

  // The create body from the current values, keys in the server's order; blanks left out.
  Json bookingBody() const;

  // The save: the checks in order (service, date and slot, member, guest name, amount), then
  // one create. None when a check stopped it (its message shown), a create already runs or has
  // been recorded, the request failed (toasted; every value kept) or the reply held no booking
  // (`isRecorded`). A create that may have been recorded (no answer came back) keeps every value
  // and stays saving until the open bookings list has been read again, so the same booking is
  // only offered again once the list can show it.
  QCoro::Task<std::optional<Booking>> save(QPointer<QObject> context);

 signals:
  // Any value the views show changed.
  void changed();
  void savingChanged(bool saving);

 private:
  bool _passesChecks();

  CustomerMode _mode = CustomerMode::member;
  QString _memberCode;
  std::optional<Customer> _member;
  QString _memberFoundFor;  // the trimmed code `_member` was found for
  bool _lookingUp = false;
  quint64 _lookupGeneration = 0;
  std::optional<QString> _memberMessage;
  QString _guestName;
  QString _guestEmail;
  QString _guestPhone;
  QList<Product> _services;
  bool _loadingServices = true;
  bool _servicesRequested = false;
  std::optional<Product> _service;
  std::optional<QDate> _date;
  QList<BookingSlot> _slots;
  bool _loadingSlots = false;
  quint64 _slotsGeneration = 0;
  std::optional<BookingSlot> _slot;
  QString _amount;
  QString _notes;
  bool _saving = false;
  bool _recorded = false;
  std::optional<QString> _nameError;
  std::optional<QString> _amountError;
};

}  // namespace tavoro
