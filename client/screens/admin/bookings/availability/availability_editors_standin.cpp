// Stand-ins for the window editor's entry points until the editor lands: each opens nothing and
// reports no change.
#include "screens/admin/bookings/availability/availability_details_screen.h"
#include "screens/admin/bookings/availability/availability_details_sidebar.h"
#include "screens/admin/bookings/availability/availability_form_dialog.h"

#include <QDebug>

namespace tavoro {

QCoro::Task<bool> AvailabilityFormDialog::show(QWidget*) {
  qWarning("the availability form is not built yet");
  co_return false;
}

QCoro::Task<bool> AvailabilityDetailsSidebar::showForAvailability(QWidget*, BookingAvailability) {
  qWarning("the availability quick view is not built yet");
  co_return false;
}

QCoro::Task<bool> AvailabilityDetailsScreen::push(QWidget*, BookingAvailability) {
  qWarning("the availability page is not built yet");
  co_return false;
}

}  // namespace tavoro
