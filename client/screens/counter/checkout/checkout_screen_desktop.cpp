#include "screens/counter/checkout/checkout_screen_desktop.h"

#include "screens/counter/checkout/checkout_controller.h"
#include "screens/counter/counter_controller.h"

namespace tavoro {

CheckoutScreenDesktop::CheckoutScreenDesktop(CheckoutPresentation presentation, bool ownsController,
                                             CheckoutController* controller, QWidget* parent)
    : QWidget(parent), _presentation(presentation), _ownsController(ownsController) {
  setObjectName(QStringLiteral("checkout_screen_desktop"));
  if (ownsController) {
    if (auto* counter = Locator::instance().find<CounterController>()) {
      _lease = Locator::instance().lease(std::make_unique<CheckoutController>(counter));
      _cc = _lease.get();
    }
  } else {
    _cc = controller ? controller : Locator::instance().find<CheckoutController>();
  }
}

CheckoutScreenDesktop::~CheckoutScreenDesktop() = default;

}  // namespace tavoro
