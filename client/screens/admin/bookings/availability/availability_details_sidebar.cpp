/*
 * Opens the details body in sidebar mode inside the right-side panel and waits for the flag it
 * closes with.
 */
#include "screens/admin/bookings/availability/availability_details_sidebar.h"

#include "screens/admin/bookings/availability/availability_details_body.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

namespace tavoro {

QCoro::Task<bool> AvailabilityDetailsSidebar::showForAvailability(QWidget* context, BookingAvailability window) {
  auto* body = new AvailabilityDetailsBody(std::move(window), true);
  AppRightSidebarOptions options;
  // In this mode the body brings its own header, so one from the panel would be a second.
  options.includeHeader = false;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  const std::optional<bool> result = co_await AppRightSidebar::show<bool>(context, body, options);
  co_return result.value_or(false);
}

}  // namespace tavoro
