/*
 * Opens checkout for the counter as a pushed page or as a right sidebar, chosen by the size of the
 * view around the given widget. Either way is awaited, so the caller resumes once checkout has
 * closed.
 */
#include "screens/counter/checkout/checkout_sidebar.h"

#include <QPointer>

#include "app/layout/app_layout.h"
#include "app/router/app_router.h"
#include "screens/counter/checkout/checkout_controller.h"
#include "screens/counter/checkout/checkout_presentation.h"
#include "screens/counter/checkout/checkout_screen_desktop.h"
#include "screens/counter/counter_checkout_entry.h"

namespace tavoro {

namespace {
// Nothing here reads this constant: it exists for its constructor, which takes the address of show
// during static initialisation.
const CounterCheckoutRegistration kCounterCheckout(&CheckoutSidebar::show);
}  // namespace

AppRightSidebarOptions CheckoutSidebar::sidebarOptions() {
  AppRightSidebarOptions options;
  options.includeHeader = false;  // the desktop checkout draws its own header
  options.initialWidth = 520;
  options.minWidth = 320;
  options.widthPrefsKey = widthPrefsKey;
  options.nestedRoutes = true;
  return options;
}

QCoro::Task<void> CheckoutSidebar::show(QWidget* context) {
  if (!context) co_return;
  if (!AppLayout::isFullOrMid(AppLayout::viewSize(context))) {
    co_await pushPos(context, QStringLiteral("/pos/checkout"));
    co_return;
  }
  auto* content = new CheckoutScreenDesktop(CheckoutPresentation::sidebar, true);
  co_await AppRightSidebar::show<bool>(context, content, sidebarOptions());
}

}  // namespace tavoro
