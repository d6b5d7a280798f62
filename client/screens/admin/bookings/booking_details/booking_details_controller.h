#pragma once
// The state of one booking's page or quick view and its only way to the server: the booking
// shown, the loading, busy and changed flags, the read by id and the status actions. One action
// runs at a time; a status move answered without a booking changes nothing, a payment answered
// without one (or not answered) reads the booking again. Each frame owns one.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/bookings/booking_details/booking_details_rules.h"
#include "shared/models/booking_models.h"

namespace tavoro {

class BookingDetailsController : public QObject {
  Q_OBJECT
 public:
  // `shown`: the copy the opener passed (the quick view), kept when a read brings none; without
  // it a read without a booking leaves none.
  BookingDetailsController(Id bookingId, std::optional<Booking> shown, QObject* parent = nullptr);

  // The frame requests run with (their toasts show over it).
  void setContext(QPointer<QObject> context) { _context = std::move(context); }

  const std::optional<Booking>& booking() const { return _booking; }
  // The shown booking's id, else the one opened with.
  Id bookingId() const;
  bool isLoading() const { return _loading; }
  bool isBusy() const { return _busy; }
  // Set once an action answered with a booking, a payment was taken without one, or the delete
  // succeeded.
  bool hasChanged() const { return _changed; }
  // A payment the server took, or may have taken, that no read of the booking has shown since:
  // "Mark Paid" is not offered meanwhile.
  bool paymentToConfirm() const { return _paymentToConfirm; }

  // Reads the booking. A failure keeps what is shown (the REST client has toasted).
  QCoro::Task<void> load();
  // Approve, complete or cancel; true when a booking came back and replaced the shown one.
  // Nothing is sent while another action runs or without a booking.
  QCoro::Task<bool> runAction(BookingAction action);
  // Marks paid with `method` and the shown booking's own amount (none sends no amount). A payment
  // taken without the booking in its answer (a change), or one that may have been taken (no
  // answer came back), reads the booking again before the action ends; both answer false.
  QCoro::Task<bool> markPaid(QString method);
  // True when the server deleted the booking.
  QCoro::Task<bool> deleteBooking();

 signals:
  void stateChanged();

 private:
  bool startAction();
  void endAction(std::optional<Booking> updated);

  Id _id;
  bool _keepShown = false;
  QPointer<QObject> _context;
  std::optional<Booking> _booking;
  bool _loading = true;
  bool _busy = false;
  bool _changed = false;
  bool _paymentToConfirm = false;
};

}  // namespace tavoro
