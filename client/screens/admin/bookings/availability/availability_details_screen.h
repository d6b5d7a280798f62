#pragma once
// One availability window as a full-screen page (phones): its rows edited in place and a delete.
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "shared/models/booking_models.h"

namespace tavoro {

class AvailabilityDetailsScreen {
 public:
  // The page's changed flag when it closes: true after a save or a delete.
  static QCoro::Task<bool> push(QWidget* context, BookingAvailability window);
};

}  // namespace tavoro
