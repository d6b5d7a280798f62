// Stand-in until the quick view lands: reports no change.
#include "screens/admin/bookings/booking_details/booking_details_sidebar.h"

namespace tavoro {

QCoro::Task<bool> BookingDetailsSidebar::showForBooking(QWidget*, Booking) { co_return false; }

}  // namespace tavoro
