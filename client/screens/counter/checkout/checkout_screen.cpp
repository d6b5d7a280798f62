/*
 * Registers the page builder under the name "CheckoutScreen" and wires up the page. The controller
 * is leased first, and both layout builders capture one guarded pointer to it, so either layout
 * works on the same sale. Without a counter the lease stays empty and the builders return a blank
 * widget.
 */
#include "screens/counter/checkout/checkout_screen.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "screens/counter/checkout/checkout_controller.h"
#include "screens/counter/checkout/checkout_presentation.h"
#include "screens/counter/checkout/checkout_screen_desktop.h"
#include "screens/counter/checkout/checkout_screen_phone.h"
#include "screens/counter/counter_controller.h"
#include "widgets/shared/responsive_host.h"

namespace tavoro {

namespace {

const PageRegistration kCheckoutPage(QStringLiteral("CheckoutScreen"),
                                     [](const PageRoute&, QWidget* parent) -> QWidget* {
                                       return new CheckoutScreen(parent);
                                     });

}  // namespace

CheckoutScreen::CheckoutScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("checkout_screen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  CounterController* counter = Locator::instance().find<CounterController>();
  if (counter) _lease = Locator::instance().lease(std::make_unique<CheckoutController>(counter));
  QPointer<CheckoutController> cc = _lease.get();
  _host = new ResponsiveHost(
      [cc]() -> QWidget* { return cc ? new CheckoutScreenPhone(cc) : new QWidget(); },
      [cc]() -> QWidget* {
        // `false` keeps the desktop screen from leasing a second controller: it works on the one
        // passed in.
        return cc ? new CheckoutScreenDesktop(CheckoutPresentation::screen, false, cc) : new QWidget();
      },
      this);
  _host->setObjectName(QStringLiteral("checkout_responsive_host"));
  column->addWidget(_host);

  // After the first frame, while the page is still shown.
  QPointer<CheckoutScreen> self(this);
  QTimer::singleShot(0, this, [self, cc] {
    if (self && cc && cc->storePaymentMethods().isEmpty()) {
      runDetached(cc->loadPaymentMethods(QPointer<QObject>(self.data())), QStringLiteral("checkout payment methods"));
    }
  });
}

// The views go first: they hold the controller until the lease removes it.
CheckoutScreen::~CheckoutScreen() {
  // Left to Qt, the host would be deleted by the QWidget base destructor, which runs only after
  // the members, the lease among them, are destroyed.
  delete _host;
  _host = nullptr;
  _lease.release();
}

}  // namespace tavoro
