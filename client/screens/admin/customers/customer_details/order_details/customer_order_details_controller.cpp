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
    : QObject(parent), _customerId(std::move(customerId)), _orderId(std::move(orderId)) {}

void CustomerOrderDetailsController::setOrder(Order order) { _takeOrder(std::move(order)); }

void CustomerOrderDetailsController::setViewContext(QPointer<QObject> context) {
  if (_viewContext == context) return;
  _viewContext = std::move(context);
  emit viewContextChanged();
}

void CustomerOrderDetailsController::_takeOrder(Order order) {
  _order = std::move(order);
  emit orderChanged();
}

void CustomerOrderDetailsController::_setError(std::optional<QString> error) {
  if (_error == error) return;
  _error = std::move(error);
  emit errorChanged();
}

void CustomerOrderDetailsController::_setFlag(bool& flag, bool value,
                                              void (CustomerOrderDetailsController::*changed)()) {
  if (flag == value) return;
  flag = value;
  emit(this->*changed)();
}

// ---- derived values ---------------------------------------------------------------------------

QString CustomerOrderDetailsController::statusWord() const {
  return _order ? _order->status.value_or(QString()).trimmed().toLower() : QString();
}

double CustomerOrderDetailsController::balanceDue() const { return _order ? orderBalanceDue(*_order) : 0; }

bool CustomerOrderDetailsController::canMarkAsPaid() const { return _order && orderCanMarkAsPaid(*_order); }

void CustomerOrderDetailsController::watchPayments(QObject* receiver, std::function<void(bool)> changed) {
  connect(this, &CustomerOrderDetailsController::paymentsChanged, receiver, [changed] { changed(true); });
  for (auto signal : {&CustomerOrderDetailsController::orderChanged, &CustomerOrderDetailsController::isAddingPaymentChanged,
                      &CustomerOrderDetailsController::deletingPaymentIdsChanged})
    connect(this, signal, receiver, [changed] { changed(false); });
}

QList<OrderPaymentRow> CustomerOrderDetailsController::paymentRows() const {
  QList<OrderPaymentRow> rows;
  for (const OrderPayment& payment : _payments) rows << orderPaymentRowOf(payment);
  return rows;
}

bool CustomerOrderDetailsController::canAddPayment() const { return _order && orderTakesPayment(*_order); }

bool CustomerOrderDetailsController::getIsVoided() const {
  return _order && customerOrderIsVoidedOrRefunded(&*_order);
}

QString CustomerOrderDetailsController::getActionType() const {
  return customerOrderActionType(_order ? &*_order : nullptr);
}

// ---- loads ------------------------------------------------------------------------------------

QCoro::Task<void> CustomerOrderDetailsController::fetchOrderDetails() {
  QPointer<CustomerOrderDetailsController> self{this};
  if (!_viewContext) co_return;
  _setFlag(_isLoading, true, &CustomerOrderDetailsController::isLoadingChanged);
  _setError(std::nullopt);
  try {
    std::optional<Order> loaded = co_await CustomersApi::getCustomerOrder(_viewContext, _customerId, _orderIdText());
    if (!self) co_return;
    // A reply without an order keeps the one on show.
    if (loaded) _takeOrder(std::move(*loaded));
    if (!_order) _setError(kOrderNotFound);
  } catch (...) {
    if (!self) co_return;
    // The REST client has toasted why; the order on show stays.
    logCaught(QStringLiteral("loading customer order ") + _orderIdText());
    if (!_error) _setError(kLoadFailed);
  }
  _setFlag(_isLoading, false, &CustomerOrderDetailsController::isLoadingChanged);
  co_await fetchPayments();
}

QCoro::Task<void> CustomerOrderDetailsController::fetchPayments() {
  QPointer<CustomerOrderDetailsController> self{this};
  if (!_viewContext) co_return;
  const quint64 request = ++_paymentsRequest;
  QList<OrderPayment> loaded;
  std::optional<QString> error;
  try {
    loaded = co_await CustomersApi::getCustomerOrderPayments(_viewContext, _customerId, _orderIdText());
  } catch (...) {
    if (!self) co_return;
    // Toasted by the REST client; the tab shows the failure with "Retry", never "no payments".
    error = errorText(std::current_exception());
    logCaught(QStringLiteral("loading the payments of customer order ") + _orderIdText());
  }
  if (!self || request != _paymentsRequest) co_return;
  _payments = std::move(loaded);
  _paymentsError = std::move(error);
  emit paymentsChanged();
}

// ---- changes ----------------------------------------------------------------------------------

QCoro::Task<CustomerOrderDetailsController::Change> CustomerOrderDetailsController::_change(QCoro::Task<Order> request,
                                                                                          bool reloadsPayments) {
  QPointer<CustomerOrderDetailsController> self{this};
  const Change outcome =
      co_await awaitOrderChange(this, std::move(request), [this](Order changed) { _takeOrder(std::move(changed)); });
  if (!self) co_return outcome;
  // The order and then its payments; a failed read keeps the order on show.
  if (outcome != Change::applied) co_await fetchOrderDetails();
  else if (reloadsPayments) co_await fetchPayments();
  co_return outcome;
}

QCoro::Task<void> CustomerOrderDetailsController::markAsPaid() {
  QPointer<CustomerOrderDetailsController> self{this};
  if (!_viewContext || _isMarkingPaid) co_return;
  _setFlag(_isMarkingPaid, true, &CustomerOrderDetailsController::isMarkingPaidChanged);
  try {
    // The server records the rest of the balance as a payment: the payments are read again.
    co_await _change(CustomersApi::markCustomerOrderAsPaid(_viewContext, _customerId, _orderIdText()), true);
  } catch (...) {
    if (self) _setFlag(_isMarkingPaid, false, &CustomerOrderDetailsController::isMarkingPaidChanged);
    throw;
  }
  if (self) _setFlag(_isMarkingPaid, false, &CustomerOrderDetailsController::isMarkingPaidChanged);
}

QCoro::Task<void> CustomerOrderDetailsController::voidOrder() {
  co_await _reverse(&CustomersApi::voidCustomerOrder);
}

QCoro::Task<void> CustomerOrderDetailsController::refundOrder() {
  co_await _reverse(&CustomersApi::refundCustomerOrder);
}

QCoro::Task<void> CustomerOrderDetailsController::_reverse(ReverseCall change) {
  QPointer<CustomerOrderDetailsController> self{this};
  // A void and a refund never run together.
  if (!_viewContext || _isVoidingOrRefunding) co_return;
  _setFlag(_isVoidingOrRefunding, true, &CustomerOrderDetailsController::isVoidingOrRefundingChanged);
  try {
    co_await _change(change(_viewContext, _customerId, _orderIdText()), false);
  } catch (...) {
    if (self) _setFlag(_isVoidingOrRefunding, false, &CustomerOrderDetailsController::isVoidingOrRefundingChanged);
    throw;
  }
  if (self) _setFlag(_isVoidingOrRefunding, false, &CustomerOrderDetailsController::isVoidingOrRefundingChanged);
}

QCoro::Task<bool> CustomerOrderDetailsController::addPayment(double amount, QString paymentMethod,
                                                             std::optional<QString> referenceNumber,
                                                             std::optional<QString> notes) {
  QPointer<CustomerOrderDetailsController> self{this};
  if (!_viewContext || _isAddingPayment) co_return false;
  // The amount as entered against the balance with half a cent of slack; what goes out is taken
  // to cents, and the balance itself for an amount within that half cent over it.
  const order_payment::PaymentToRecord sent = order_payment::paymentToRecord(amount, balanceDue());
  if (!sent.amount) {
    UserMessages::error(sent.refusal);
    co_return false;
  }
  _setFlag(_isAddingPayment, true, &CustomerOrderDetailsController::isAddingPaymentChanged);
  bool recorded = false;
  try {
    // An accepted payment whose answer was unread is recorded all the same; one whose outcome is
    // not known is not, and the order was read again before the flag clears.
    recorded = co_await _change(CustomersApi::addCustomerOrderPayment(_viewContext, _customerId, _orderIdText(), *sent.amount,
                                                                      std::move(paymentMethod), std::move(referenceNumber),
                                                                      std::move(notes)),
                                true) != Change::outcomeUnknown;
  } catch (...) {
    if (self)
      reportActionFailure(QStringLiteral("adding a payment to customer order ") + _orderIdText(),
                          std::current_exception());
  }
  if (!self) co_return false;
  _setFlag(_isAddingPayment, false, &CustomerOrderDetailsController::isAddingPaymentChanged);
  co_return recorded;
}

QCoro::Task<bool> CustomerOrderDetailsController::deletePayment(Id paymentId) {
  QPointer<CustomerOrderDetailsController> self{this};
  const QString key = paymentId.toText();
  if (!_viewContext || _deletingPaymentIds.contains(key)) co_return false;
  _deletingPaymentIds.insert(key);
  emit deletingPaymentIdsChanged();
  bool removed = false;
  try {
    removed = co_await _change(CustomersApi::deleteCustomerOrderPayment(_viewContext, _customerId, _orderIdText(), key),
                               true) != Change::outcomeUnknown;
  } catch (...) {
    if (self) reportActionFailure(QStringLiteral("removing payment ") + key, std::current_exception());
  }
  if (!self) co_return false;
  _deletingPaymentIds.remove(key);
  emit deletingPaymentIdsChanged();
  co_return removed;
}

// ---- the shared payment form ------------------------------------------------------------------

QCoro::Task<bool> CustomerOrderDetailsController::recordPayment(std::optional<QString> notes, QString methodCode,
                                                                std::optional<QString> referenceNumber,
                                                                double amount) {
  co_return co_await addPayment(amount, std::move(methodCode), std::move(referenceNumber), std::move(notes));
}

}  // namespace tavoro
