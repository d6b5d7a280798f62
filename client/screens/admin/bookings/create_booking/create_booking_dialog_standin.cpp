// Stand-in until the booking form lands: closes without creating.
#include "screens/admin/bookings/create_booking/create_booking_dialog.h"

namespace tavoro {

QCoro::Task<std::optional<Booking>> CreateBookingDialog::show(QWidget*) { co_return std::nullopt; }

}  // namespace tavoro
