#include "screens/admin/orders/order_details/order_details_controller.h"

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "locator.h"
#include "screens/admin/orders/orders_api.h"
#include "screens/admin/orders/orders_controller.h"
#include "shared/helpers/checkout_rules.h"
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

double OrderDetailsController::balanceDue() const {
  if (!_order) return 0;
  const double due = _order->total.value_or(0) - _order->paymentReceived.value_or(0);
  return due > 0 ? due : 0;
}

bool OrderDetailsController::canMarkAsPaid() const {
  if (!_order) return false;
  const QString status = _status();
  if (status == QLatin1String("unpaid") || status == QLatin1String("partially paid")) return true;
  const double total = _order->total.value_or(0);
  return status == QLatin1String("pending") && total > 0 && total > _order->paymentReceived.value_or(0);
}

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

bool OrderDetailsController::canAddPayment() const {
  if (!_order) return false;
  const QString status = _status();
  if (status == QLatin1String("voided") || status == QLatin1String("refunded") || status == QLatin1String("cancelled"))
    return false;
  return balanceDue() > 0;
}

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
  try {
    loaded = co_await OrdersApi::getPayments(_context, orderId);
  } catch (...) {
    if (self) Debug::dLog(QStringLiteral("loading the payments of order ") + orderId + QStringLiteral(" failed: ") +
                          errorText(std::current_exception()));
  }
  if (!self) co_return;
  _payments = std::move(loaded);
  emit paymentsChanged();
  _setFlag(_isLoadingPayments, false);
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
    Order changed;
    if (type == kRefund) changed = co_await OrdersApi::refundOrder(_context, id);
    else changed = co_await OrdersApi::voidOrder(_context, id);
    if (!self) co_return;
    _takeOrder(changed);
  } catch (...) {
    if (self) _setFlag(_isProcessingAction, false);
    throw;
  }
  _setFlag(_isProcessingAction, false);
}

QCoro::Task<void> OrderDetailsController::markAsPaid() {
  QPointer<OrderDetailsController> self{this};
  if (!_order || !_context || _isMarkingPaid) co_return;
  const QString id = _orderId();
  _setFlag(_isMarkingPaid, true);
  try {
    const Order changed = co_await OrdersApi::markAsPaid(_context, id);
    if (!self) co_return;
    _takeOrder(changed);
    // The server records the rest of the balance as a payment.
    co_await fetchPayments(id);
  } catch (...) {
    if (self) _setFlag(_isMarkingPaid, false);
    throw;
  }
  if (self) _setFlag(_isMarkingPaid, false);
}

QCoro::Task<bool> OrderDetailsController::addPayment(std::optional<QString> notes, QString paymentMethod,
                                                     std::optional<QString> referenceNumber, double amount) {
  QPointer<OrderDetailsController> self{this};
  if (!_order || !_context || _isAddingPayment) co_return false;
  const QString id = _orderId();
  _setFlag(_isAddingPayment, true);
  try {
    const Order changed = co_await OrdersApi::addPayment(_context, id, amount, paymentMethod, referenceNumber, notes);
    if (!self) co_return false;
    _takeOrder(changed);
    co_await fetchPayments(id);
  } catch (...) {
    if (!self) co_return false;
    reportActionFailure(QStringLiteral("adding a payment"), std::current_exception());
    _setFlag(_isAddingPayment, false);
    co_return false;
  }
  if (!self) co_return false;
  _setFlag(_isAddingPayment, false);
  co_return true;
}

QCoro::Task<bool> OrderDetailsController::applyDiscount(std::optional<QString> discountSource, QString discountType,
                                                        double value) {
  QPointer<OrderDetailsController> self{this};
  if (!_order || !_context || _isApplyingDiscount) co_return false;
  const QString id = _orderId();
  _setFlag(_isApplyingDiscount, true);
  try {
    const Order changed = co_await OrdersApi::applyDiscount(_context, id, discountType, value, discountSource);
    if (!self) co_return false;
    _takeOrder(changed);
    co_await fetchPayments(id);
  } catch (...) {
    if (!self) co_return false;
    reportActionFailure(QStringLiteral("applying a discount"), std::current_exception());
    _setFlag(_isApplyingDiscount, false);
    co_return false;
  }
  if (!self) co_return false;
  _setFlag(_isApplyingDiscount, false);
  co_return true;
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
    const Order changed = co_await OrdersApi::deletePayment(_context, id, key);
    if (!self) co_return false;
    _takeOrder(changed);
    co_await fetchPayments(id);
    deleted = true;
  } catch (...) {
    if (!self) co_return false;
    reportActionFailure(QStringLiteral("deleting a payment"), std::current_exception());
  }
  if (!self) co_return false;
  _deletingPaymentIds.remove(key);
  emit busyChanged();
  co_return deleted;
}

QCoro::Task<bool> OrderDetailsController::changeCustomer(Id customerId) {
  QPointer<OrderDetailsController> self{this};
  if (!_order || !_context || _isChangingCustomer) co_return false;
  const QString id = _orderId();
  _setFlag(_isChangingCustomer, true);
  std::optional<Order> changed;
  try {
    changed = co_await OrdersApi::changeCustomer(_context, id, customerId);
  } catch (...) {
    if (!self) co_return false;
    reportActionFailure(QStringLiteral("changing the customer"), std::current_exception());
  }
  if (!self) co_return false;
  if (changed) _takeOrder(*changed);
  _setFlag(_isChangingCustomer, false);
  co_return changed.has_value();
}

QCoro::Task<QList<Customer>> OrderDetailsController::searchCustomers(QString query) {
  if (!_context) co_return QList<Customer>{};
  co_return co_await OrdersApi::searchCustomers(_context, query);
}

QCoro::Task<std::optional<QString>> OrderDetailsController::createBillingFromOrder() {
  if (!_order || !_context || _order->id.isNone()) co_return std::nullopt;
  co_return co_await OrdersApi::createBillingFromOrder(_context, _orderId());
}

QCoro::Task<QList<StorePaymentMethod>> OrderDetailsController::paymentMethods(QPointer<QObject> context) {
  co_return co_await enabledStoreMethods(std::move(context));
}

QCoro::Task<bool> OrderDetailsController::recordPayment(std::optional<QString> notes, QString methodCode,
                                                        std::optional<QString> referenceNumber, double amount) {
  co_return co_await addPayment(std::move(notes), std::move(methodCode), std::move(referenceNumber), amount);
}

}  // namespace tavoro
