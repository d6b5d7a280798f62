#pragma once
// The order page's "Add Payment": the shared payment form over the page's controller, which answers
// the order's balance and the store's methods and records the payment against the order.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class OrderDetailsController;

class AddOrderPaymentDialog {
 public:
  // True after a recorded payment (the controller then holds the new order and its payments);
  // none when closed without one.
  static QCoro::Task<std::optional<bool>> show(QWidget* context, OrderDetailsController* controller);
};

}  // namespace tavoro
