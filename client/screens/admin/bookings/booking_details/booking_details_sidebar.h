#pragma once
// One booking as a quick view in a right-side panel (560 px, at least 420, resizable, no panel
// header of its own): shown at once from the row, then reloaded; the status actions for admins
// and managers.
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "shared/models/booking_models.h"

namespace tavoro {

class BookingDetailsSidebar {
 public:
  // True when the booking was changed or deleted while the panel was open.
  static QCoro::Task<bool> showForBooking(QWidget* context, Booking booking);
};

}  // namespace tavoro
