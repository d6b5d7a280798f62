/*
 * Opens a customer return in the right sidebar, with a loader for the full record when it has an
 * id.
 */
#include "screens/admin/customer_returns/customer_return_details_sidebar.h"

#include "screens/admin/customer_returns/customer_return_details_body.h"
#include "screens/admin/customer_returns/customer_return_details_controller.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

namespace tavoro {

QCoro::Task<void> CustomerReturnDetailsSidebar::show(QPointer<QWidget> context, CustomerReturn record) {
  CustomerReturnDetailsBody::Loader loader;
  if (!record.id.isNone()) {
    // Copied before `record` is moved into the body. Without an id the loader stays empty and the
    // given record is all that is shown.
    const Id id = record.id;
    loader = [id](QPointer<QObject> ctx) { return CustomerReturnDetailsController::load(std::move(ctx), id); };
  }
  auto* body = new CustomerReturnDetailsBody(std::move(record), std::move(loader), true);
  AppRightSidebarOptions options;
  // The body is built with its own header, so the sidebar's would be a second one.
  options.includeHeader = false;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  co_await AppRightSidebar::show<bool>(context.data(), body, options);
}

}  // namespace tavoro
