#include "screens/admin/supplier_returns/supplier_return_details_sidebar.h"

#include "screens/admin/supplier_returns/supplier_return_details_body.h"
#include "screens/admin/supplier_returns/supplier_return_details_controller.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

namespace tavoro {

QCoro::Task<std::optional<bool>> SupplierReturnDetailsSidebar::show(QPointer<QWidget> context, SupplierReturn record) {
  SupplierReturnDetailsBody::Loader loader;
  if (!record.id.isNone()) {
    const Id id = record.id;
    loader = [id](QPointer<QObject> ctx) { return SupplierReturnDetailsController::load(std::move(ctx), id); };
  }
  auto* body = new SupplierReturnDetailsBody(std::move(record), std::move(loader), true);
  AppRightSidebarOptions options;
  options.includeHeader = false;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  // The body sets the pending result to true after a change, so every way of closing gives it.
  co_return co_await AppRightSidebar::show<bool>(context.data(), body, options);
}

}  // namespace tavoro
