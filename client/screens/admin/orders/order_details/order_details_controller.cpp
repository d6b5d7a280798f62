#include "screens/admin/orders/order_details/order_details_controller.h"

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_response.h"
#include "app/services/user_messages.h"
#include "locator.h"
#include "screens/admin/order_page/order_balance.h"
#include "screens/admin/orders/order_details/order_payment_rules.h"
#include "screens/admin/orders/orders_api.h"
#include "screens/admin/orders/orders_controller.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/order_rules.h"
#include "shared/helpers/role_helper.h"
#include "shared/services/session_api.h"
#include "shared/states/auth_state.h"

#include <algorithm>

namespace tavoro {


OrderDetailsController::OrderDetailsController(QObject* parent) : QObject(parent) {}

QString OrderDetailsController::_status() const {
  return _order ? _order->status.value_or(QString()).trimmed().toLower() : QString();
}

QString OrderDetailsController::_orderId() const { return _order ? _order->id.toText() : QString(); }

double OrderDetailsController::balanceDue() const { return _order ? orderBalanceDue(*_order) : 0; }

bool OrderDetailsController::canMarkAsPaid() const { return _order && orderCanMarkAsPaid(*_order); }

bool OrderDetailsController::getIsVoided() const { return _order && orderIsVoidedOrRefunded(&*_order); }

QString OrderDetailsController::getActionType() const {
  switch (orderReceiptActionType(_order ? &*_order : nullptr)) {
    case OrderReceiptActionType::voidOrder: return kVoid;
    case OrderReceiptActionType::refund: return kRefund;
    case OrderReceiptActionType::none: return kNone;
  }
  return kNone;
}

bool OrderDetailsController::canEditCustomer() const {
  const QString status = _status();
  if (status != QLatin1String("unpaid") && status != QLatin1String("partially paid")) return false;
  const AuthState* auth = Locator::instance().find<AuthState>();
  const QString role = auth ? auth->roleName().value_or(QString()) : QString();
  return RoleHelper::isAdmin(role) || RoleHelper::isManager(role);
}

bool OrderDetailsController::canDiscount() const { return _status() == QLatin1String("unpaid"); }

void OrderDetailsController::watchPayments(QObject* receiver, std::function<void(bool)> changed) {
  connect(this, &OrderDetailsController::paymentsChanged, receiver, [changed] { changed(true); });
  connect(this, &OrderDetailsController::orderChanged, receiver, [changed] { changed(false); });
  connect(this, &OrderDetailsController::busyChanged, receiver, [changed] { changed(false); });
}

QList<OrderPaymentRow> OrderDetailsController::paymentRows() const {
  QList<OrderPaymentRow> rows;
  for (const OrderPayment& payment : _payments) rows << orderPaymentRowOf(payment);
  return rows;
}

bool OrderDetailsController::canAddPayment() const { return _order && orderTakesPayment(*_order); }

double OrderDetailsController::maxDiscount() const {
  if (!_order) return 0;
  const double subTotal = _order->subTotal.value_or(0);
  const double room = subTotal + _order->tax.value_or(0) + _order->shippingFee.value_or(0) - _order->paymentReceived.value_or(0);
  return std::clamp(room, 0.0, std::max(0.0, subTotal));
}

void OrderDetailsController::_setFlag(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  emit busyChanged();
}

void OrderDetailsController::_takeOrder(const Order& order) {
  _order = order;
  emit orderChanged();
  _syncOrderToList(order);
}

void OrderDetailsController::_syncOrderToList(const Order& order) {
  Locator& locator = Locator::instance();
  if (!locator.isRegistered<OrdersController>()) return;
  if (OrdersController* list = locator.find<OrdersController>()) list->updateOrder(order);
}

QCoro::Task<void> OrderDetailsController::fetchOrderDetails(QString orderId) {
  QPointer<OrderDetailsController> self{this};
  if (!_context) co_return;
  _setFlag(_isLoading, true);
  std::optional<Order> loaded;
  try {
    loaded = co_await OrdersApi::getOrderById(_context, orderId);
  } catch (...) {
    // The REST client has shown why; the page shows "Order not found".
    if (self) Debug::dLog(QStringLiteral("loading order ") + orderId + QStringLiteral(" failed: ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  _order = loaded;
  emit orderChanged();
  _setFlag(_isLoading, false);
  co_await fetchPayments(orderId);
}

QCoro::Task<void> OrderDetailsController::fetchPayments(QString orderId) {
  QPointer<OrderDetailsController> self{this};
  if (!_context) co_return;
  _setFlag(_isLoadingPayments, true);
  QList<OrderPayment> loaded;
  std::optional<QString> error;
  try {
    loaded = co_await OrdersApi::getPayments(_context, orderId);
  } catch (...) {
    // Toasted by the REST client; the tab shows the failure with "Retry", never "no payments".
    error = errorText(std::current_exception());
    if (self) Debug::dLog(QStringLiteral("loading the payments of order ") + orderId + QStringLiteral(" failed: ") + *error);
  }
  if (!self) co_return;
  _payments = std::move(loaded);
  _paymentsError = std::move(error);
  emit paymentsChanged();
  _setFlag(_isLoadingPayments, false);
}

QCoro::Task<void> OrderDetailsController::reloadPayments() {
  if (!_order || _order->id.isNone()) co_return;
  co_await fetchPayments(_orderId());
}

QCoro::Task<void> OrderDetailsController::_readBack(QString orderId) {
  QPointer<OrderDetailsController> self{this};
  if (!_context) co_return;
  try {
    const Order fresh = co_await OrdersApi::getOrderById(_context, orderId);
    if (!self) co_return;
    if (!fresh.id.isNone()) _takeOrder(fresh);
  } catch (...) {
    // Toasted by the REST client; the order on show stays.
    if (self) logCaught(QStringLiteral("reading order ") + orderId + QStringLiteral(" again"));
  }
  if (!self) co_return;
  co_await fetchPayments(orderId);
}

QCoro::Task<OrderDetailsController::Change> OrderDetailsController::_change(QString orderId, QCoro::Task<Order> request,
                                                                            bool reloadsPayments) {
  QPointer<OrderDetailsController> self{this};
  const Change outcome =
      co_await awaitOrderChange(this, std::move(request), [this](const Order& changed) { _takeOrder(changed); });
  if (!self) co_return outcome;
  if (outcome != Change::applied) co_await _readBack(orderId);
  else if (reloadsPayments) co_await fetchPayments(orderId);
  co_return outcome;
}

QCoro::Task<void> OrderDetailsController::voidOrder() { co_await processOrderAction(); }

QCoro::Task<void> OrderDetailsController::processOrderAction() {
  QPointer<OrderDetailsController> self{this};
  if (!_order || !_context) co_return;
  // The order's age now, not when the page offered the action.
  const QString type = getActionType();
  if (type == kNone) {
    // Too old for either since the page showed the action: nothing is sent, and the page shows
    // the order without it.
    emit orderChanged();
    co_return;
  }
  const QString id = _orderId();
  _setFlag(_isProcessingAction, true);
  try {
    // A local task rather than a conditional inside the co_await (GCC 12 mishandles the temporaries
    // of a conditional in a coroutine's expression).
    QCoro::Task<Order> request = type == kRefund ? OrdersApi::refundOrder(_context, id) : OrdersApi::voidOrder(_context, id);
    co_await _change(id, std::move(request), false);
  } catch (...) {
    if (self) _setFlag(_isProcessingAction, false);
    throw;
  }
  if (self) _setFlag(_isProcessingAction, false);
}

QCoro::Task<void> OrderDetailsController::markAsPaid() {
  QPointer<OrderDetailsController> self{this};
  if (!_order || !_context || _isMarkingPaid) co_return;
  const QString id = _orderId();
  _setFlag(_isMarkingPaid, true);
  try {
    // The server records the rest of the balance as a payment: the payments are read again.
    co_await _change(id, OrdersApi::markAsPaid(_context, id), true);
  } catch (...) {
    if (self) _setFlag(_isMarkingPaid, false);
    throw;
  }
  if (self) _setFlag(_isMarkingPaid, false);
}

QCoro::Task<bool> OrderDetailsController::_flagChange(bool& flag, QString what, QString orderId,
                                                      QCoro::Task<Order> request, bool reloadsPayments) {
  QPointer<OrderDetailsController> self{this};
  _setFlag(flag, true);
  bool done = false;
  try {
    // An accepted change whose answer was unread is done all the same; one whose outcome is not
    // known is not, and the order was read again before the flag clears.
    done = co_await _change(orderId, std::move(request), reloadsPayments) != Change::outcomeUnknown;
  } catch (...) {
    if (self) reportActionFailure(what, std::current_exception());
  }
  if (!self) co_return false;
  _setFlag(flag, false);
  co_return done;
}

QCoro::Task<bool> OrderDetailsController::addPayment(std::optional<QString> notes, QString paymentMethod,
                                                     std::optional<QString> referenceNumber, double amount) {
  if (!_order || !_context || _isAddingPayment) co_return false;
  const order_payment::PaymentToRecord sent = order_payment::paymentToRecord(amount, balanceDue());
  if (!sent.amount) {
    UserMessages::error(sent.refusal);
    co_return false;
  }
  const QString id = _orderId();
  co_return co_await _flagChange(
      _isAddingPayment, QStringLiteral("adding a payment"), id,
      OrdersApi::addPayment(_context, id, *sent.amount, paymentMethod, referenceNumber, notes), true);
}

QCoro::Task<bool> OrderDetailsController::applyDiscount(std::optional<QString> discountSource, QString discountType,
                                                        double value) {
  if (!_order || !_context || _isApplyingDiscount) co_return false;
  const QString id = _orderId();
  co_return co_await _flagChange(_isApplyingDiscount, QStringLiteral("applying a discount"), id,
                                 OrdersApi::applyDiscount(_context, id, discountType, value, discountSource), true);
}

QCoro::Task<bool> OrderDetailsController::deletePayment(Id paymentId) {
  QPointer<OrderDetailsController> self{this};
  const QString key = paymentId.toText();
  if (!_order || !_context || _deletingPaymentIds.contains(key)) co_return false;
  const QString id = _orderId();
  _deletingPaymentIds.insert(key);
  emit busyChanged();
  bool deleted = false;
  try {
    deleted = co_await _change(id, OrdersApi::deletePayment(_context, id, key), true) != Change::outcomeUnknown;
  } catch (...) {
    if (self) reportActionFailure(QStringLiteral("deleting a payment"), std::current_exception());
  }
  if (!self) co_return false;
  _deletingPaymentIds.remove(key);
  emit busyChanged();
  co_return deleted;
}

namespace {

// The customer change's answer as an order; a 401 or a missing store (no answer) fails.
QCoro::Task<Order> orderDetailsCustomerChange(QPointer<QObject> context, QString id, Id customerId) {
  std::optional<Order> changed = co_await OrdersApi::changeCustomer(std::move(context), std::move(id), std::move(customerId));
  if (!changed) throw ApiException(OrdersApi::kNoStoreSelected);
  co_return std::move(*changed);
}

}  // namespace

QCoro::Task<bool> OrderDetailsController::changeCustomer(Id customerId) {
  QPointer<OrderDetailsController> self{this};
  if (!_order || !_context || _isChangingCustomer) co_return false;
  const QString id = _orderId();
  _setFlag(_isChangingCustomer, true);
  bool changed = false;
  try {
    changed = co_await _change(id, orderDetailsCustomerChange(_context, id, std::move(customerId)), false) !=
              Change::outcomeUnknown;
  } catch (const ApiException&) {
    // Told by the REST client, or nothing came back (a 401 or no store): the order stays.
    if (self) logCaught(QStringLiteral("changing the customer"));
  } catch (...) {
    if (self) reportActionFailure(QStringLiteral("changing the customer"), std::current_exception());
  }
  if (!self) co_return false;
  _setFlag(_isChangingCustomer, false);
  co_return changed;
}

QCoro::Task<QList<Customer>> OrderDetailsController::searchCustomers(QString query) {
  if (!_context) co_return QList<Customer>{};
  co_return co_await OrdersApi::searchCustomers(_context, query);
}

QCoro::Task<std::optional<QString>> OrderDetailsController::createBillingFromOrder() {
  QPointer<OrderDetailsController> self{this};
  if (!_order || !_context || _order->id.isNone() || _invoiceUnseen) co_return std::nullopt;
  const QString id = _orderId();
  try {
    co_return co_await OrdersApi::createBillingFromOrder(_context, id);
  } catch (const RecordMissing&) {
    // Made, but the answer did not name it (the REST client said so).
    if (self) logCaught(QStringLiteral("creating an invoice from order ") + id);
  } catch (const OutcomeUnknown&) {
    // Sent without an answer back: it may have been made (the REST client said so).
    if (self) logCaught(QStringLiteral("creating an invoice from order ") + id);
  }
  if (self) {
    _invoiceUnseen = true;
    emit busyChanged();
  }
  co_return std::nullopt;
}

QCoro::Task<bool> OrderDetailsController::recordPayment(std::optional<QString> notes, QString methodCode,
                                                        std::optional<QString> referenceNumber, double amount) {
  co_return co_await addPayment(std::move(notes), std::move(methodCode), std::move(referenceNumber), amount);
}

}  // namespace tavoro
