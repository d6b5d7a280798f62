#pragma once
// The add-payment form of a customer order: the orders' shared payment form over the order's
// `CustomerOrderDetailsController`, with its texts and rules ("Add Payment", "Record Payment",
// the balance banner, amount, method, reference and notes; the amount rounded to cents and
// checked against the balance of the moment it opens; no clear control on the method).
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class CustomerOrderDetailsController;

class AddCustomerOrderPaymentDialog {
 public:
  // True once a payment was recorded; none when the form was closed without one.
  static QCoro::Task<std::optional<bool>> show(QWidget* context, CustomerOrderDetailsController* controller);
};

}  // namespace tavoro
