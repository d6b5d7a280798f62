#pragma once
// One availability window in a right-side panel (560 px, at least 420): its rows edited in place.
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "shared/models/booking_models.h"

namespace tavoro {

class AvailabilityDetailsSidebar {
 public:
  // True once a save succeeded (also when the panel is dismissed afterwards).
  static QCoro::Task<bool> showForAvailability(QWidget* context, BookingAvailability window);
};

}  // namespace tavoro
