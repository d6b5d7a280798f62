// The page of the route "/pos/checkout". It owns the checkout's `CheckoutController`: created
// over the registered `CounterController` and registered by type while the page lives (removing
// it closes it). A `ResponsiveHost` shows the phone checkout, or the desktop checkout (page
// presentation, using this controller) when the window has desktop chrome; resizing across the
// rule swaps them with every entry kept, as the entries live in the controller. After the first
// frame it loads the store's payment methods while none are loaded.
#pragma once

#include <QPointer>
#include <QWidget>

#include "locator.h"

namespace tavoro {

class CheckoutController;
class ResponsiveHost;

class CheckoutScreen : public QWidget {
  Q_OBJECT
 public:
  explicit CheckoutScreen(QWidget* parent = nullptr);
  ~CheckoutScreen() override;

  // Null when no counter controller is registered (checkout opens only from the counter).
  CheckoutController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

 private:
  Locator::Lease<CheckoutController> _lease;
  ResponsiveHost* _host = nullptr;
};

}  // namespace tavoro
