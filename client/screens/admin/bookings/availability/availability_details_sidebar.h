#pragma once
// One availability window in a right-side panel (560 px, at least 420, no panel header of its
// own): the details body in sidebar mode, its rows edited in place. No delete here: on desktop a
// window is deleted from the table.
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "shared/models/booking_models.h"

namespace tavoro {

class AvailabilityDetailsSidebar {
 public:
  static constexpr double initialWidth = 560;
  static constexpr double minWidth = 420;

  // True once a save succeeded (also when the panel is dismissed afterwards); else the changed
  // flag of the close mark, false when dismissed without a save.
  static QCoro::Task<bool> showForAvailability(QWidget* context, BookingAvailability window);
};

}  // namespace tavoro
