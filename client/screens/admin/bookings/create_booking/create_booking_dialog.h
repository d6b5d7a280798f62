#pragma once
// The booking form as a 720 × 720 dialog on full layouts (a full-screen page otherwise).
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/booking_models.h"

namespace tavoro {

class CreateBookingDialog {
 public:
  // The created booking; none when the form was closed without creating, or when the server took
  // the booking but its answer held none (the open bookings list has been read again then).
  static QCoro::Task<std::optional<Booking>> show(QWidget* context);
};

}  // namespace tavoro
