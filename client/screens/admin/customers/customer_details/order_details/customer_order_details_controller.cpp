/*
 * Binds the generic order page controller to the orders of one customer. The base runs the loads
 * and payment changes and calls the `request...` overrides here, which add the customer id and
 * pass the call on to `CustomersApi`. Marking as paid, voiding and refunding start here instead:
 * each checks its guard, then hands its flag, signal and request to the base's `runChange` and
 * turns the outcome into a bool.
 */
#include "screens/admin/customers/customer_details/order_details/customer_order_details_controller.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_response.h"
#include "app/services/user_messages.h"
#include "screens/admin/customers/customers_api.h"
#include "screens/admin/customers/customers_rules.h"
#include "screens/admin/order_page/order_balance.h"
#include "screens/admin/order_page/payment_rules.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/format_helper.h"
#include "shared/services/session_api.h"

namespace tavoro {

CustomerOrderDetailsController::CustomerOrderDetailsController(QString customerId, Id orderId, QObject* parent)
    : OrderRecordPageController(
          OrderPageOptions{.loadFailed = kLoadFailed, .notFound = kOrderNotFound, .noun = QStringLiteral("customer order")},
          parent),
      _customerId(std::move(customerId)),
      _orderId(std::move(orderId)) {
  // The views listen to `isLoadingChanged`, so the base's signal is passed on under that name;
  // without this the Details tab would not hear a load start or end.
  connect(this, &OrderPageController::loadingChanged, this, &CustomerOrderDetailsController::isLoadingChanged);
}

// ---- derived values ---------------------------------------------------------------------------

bool CustomerOrderDetailsController::getIsVoided() const { return order() && customerOrderIsVoidedOrRefunded(&*order()); }

// With no order held the rule gets a null pointer and decides the answer itself.
QString CustomerOrderDetailsController::getActionType() const {
  return customerOrderActionType(order() ? &*order() : nullptr);
}

// ---- the source -------------------------------------------------------------------------------

QCoro::Task<std::optional<Order>> CustomerOrderDetailsController::requestRecord(QPointer<QObject> context, QString id) {
  // The customer id is copied, since later requests need it too; the arguments of this one call
  // are moved on.
  return CustomersApi::getCustomerOrder(std::move(context), _customerId, std::move(id));
}

QCoro::Task<QList<OrderPayment>> CustomerOrderDetailsController::requestPayments(QPointer<QObject> context, QString id) {
  return CustomersApi::getCustomerOrderPayments(std::move(context), _customerId, std::move(id));
}

// Reference and notes stay optional all the way, so a value that was not given remains distinct
// from an empty text.
QCoro::Task<Order> CustomerOrderDetailsController::requestPayment(QPointer<QObject> context, QString id, double amount,
                                                                  QString methodCode, std::optional<QString> referenceNumber,
                                                                  std::optional<QString> notes) {
  return CustomersApi::addCustomerOrderPayment(std::move(context), _customerId, std::move(id), amount, std::move(methodCode),
                                               std::move(referenceNumber), std::move(notes));
}

QCoro::Task<Order> CustomerOrderDetailsController::requestRemoval(QPointer<QObject> context, QString id, QString paymentId) {
  return CustomersApi::deleteCustomerOrderPayment(std::move(context), _customerId, std::move(id), std::move(paymentId));
}

// ---- changes ----------------------------------------------------------------------------------

QCoro::Task<bool> CustomerOrderDetailsController::markAsPaid() {
  // A second tap while the first request runs ends here with false and sends nothing.
  if (!canSend() || _isMarkingPaid) co_return false;
  // The server records the rest of the balance as a payment: the payments are read again.
  const std::optional<OrderChange> outcome = co_await runChange(
      _isMarkingPaid, [this] { emit isMarkingPaidChanged(); }, QStringLiteral("marking customer order ") + recordId() + QStringLiteral(" paid"),
      send(CustomersApi::markCustomerOrderAsPaid(viewContext(), _customerId, recordId())), true);
  // True needs an outcome that is also known. No outcome gives false, and so does
  // `outcomeUnknown`, so false does not prove that the server left the order unchanged.
  co_return outcome && *outcome != OrderChange::outcomeUnknown;
}

// Void and refund differ only in the API function and the log text handed to `_reverse`; both
// functions must keep the `ReverseCall` signature.
QCoro::Task<bool> CustomerOrderDetailsController::voidOrder() {
  co_return co_await _reverse(&CustomersApi::voidCustomerOrder, QStringLiteral("voiding customer order "));
}

QCoro::Task<bool> CustomerOrderDetailsController::refundOrder() {
  co_return co_await _reverse(&CustomersApi::refundCustomerOrder, QStringLiteral("refunding customer order "));
}

// `what` is taken by value, so the coroutine has its own copy across suspensions. It ends in a
// blank because the id is appended: order 42 gives "voiding customer order 42".
QCoro::Task<bool> CustomerOrderDetailsController::_reverse(ReverseCall change, QString what) {
  // A void and a refund never run together.
  if (!canSend() || _isVoidingOrRefunding) co_return false;
  // The last argument is false where `markAsPaid` passes true: the payments are not read again
  // after a void or refund.
  const std::optional<OrderChange> outcome =
      co_await runChange(_isVoidingOrRefunding, [this] { emit isVoidingOrRefundingChanged(); }, what + recordId(),
                         send(change(viewContext(), _customerId, recordId())), false);
  co_return outcome && *outcome != OrderChange::outcomeUnknown;
}

}  // namespace tavoro
