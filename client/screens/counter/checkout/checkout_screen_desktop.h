// The checkout on layouts with desktop chrome: one scrolling column (amount paid; customer,
// payment method and discount; the order lines) above a fixed bar with the totals and
// "Place Order". Shown in the counter's right sidebar (`sidebar`, owning its controller, asking
// before it places the order) or as the body of the "/pos/checkout" page (`screen`, using the
// page's controller). Every figure and action is the checkout controller's; the screen keeps only
// focus, the sidebar panel and the payment-reference field. After a sale it closes itself and,
// after a frame, starts the automatic receipt print beside the warranty registration (store
// module "warranties") or the receipt dialog.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/counter/checkout/checkout_presentation.h"
#include "shared/models/customer_models.h"
#include "shared/models/order_models.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tavoro {

class AppSwitch;
class BootstrapAlert;
class CheckoutController;
class CheckoutSectionCard;
class CounterController;
class FormInput;
class PrimaryButton;

class CheckoutScreenDesktop : public QWidget {
  Q_OBJECT
 public:
  // The sidebar's panels.
  enum class SidebarPanel { checkout, createCustomer };

  // `ownsController` true: creates a `CheckoutController` over the registered `CounterController`,
  // registers it (its `onInit` runs) and removes it again when the screen goes (its `onClose`
  // runs); `controller` is ignored then and may be null. False: uses `controller`, or the
  // registered `CheckoutController` when that is null, and leaves it alone on dispose.
  CheckoutScreenDesktop(CheckoutPresentation presentation, bool ownsController,
                        CheckoutController* controller = nullptr, QWidget* parent = nullptr);
  ~CheckoutScreenDesktop() override;

  CheckoutPresentation presentation() const { return _presentation; }
  bool ownsController() const { return _ownsController; }
  // The controller in use; null only when none was given or registered.
  CheckoutController* controller() const { return _cc; }
  SidebarPanel sidebarPanel() const { return _panel; }
  // True while the post-sale chain (print and post-sale screen) of a placed order still runs.
  bool isPostSaleRunning() const { return _postSaleRunning; }

 signals:
  // A sale was placed and the checkout closed itself; the post-sale chain starts after a frame.
  void orderPlaced(const Order& order);
  // Both the printing and the post-sale screen have finished (the printing flag is freed).
  void postSaleFinished();

 private:
  CheckoutPresentation _presentation;
  bool _ownsController = false;
  QPointer<CheckoutController> _cc;
  Locator::Lease<CheckoutController> _lease;
  SidebarPanel _panel = SidebarPanel::checkout;
  bool _postSaleRunning = false;
};

}  // namespace tavoro
